import QtQuick
import Qorva.Kiosk

// One line of the supervisor diagnostics: the label on the start side, taking the free width,
// and the value at the end on one line in tabular figures.
Item {
    id: row

    required property string label
    required property string value
    required property kioskSupervisorStyle look

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 12

    Text {
        id: labelText

        anchors.left: parent.left
        anchors.right: valueText.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        text: row.label
        color: row.look.rowLabel
        font: KioskSupervisorTheme.font(14, 600)
        elide: Text.ElideRight
    }
    Text {
        id: valueText

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, row.width * 0.62)
        textFormat: Text.PlainText
        text: row.value
        color: row.look.rowValue
        font: KioskSupervisorTheme.font(14, 800, true)
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
