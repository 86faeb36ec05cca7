import QtQuick
import Qorva.MeshClient

// A label on the left and its value on the right, on one line.
Item {
    id: row

    property string label
    property string value
    property bool tabular: false

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 8

    PairingText {
        id: labelText

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, parent.width - valueText.width - 12)
        text: row.label
        color: QorvaPairingTheme.muted
        font: QorvaPairingTheme.font(11, 700, false, 1.4)
    }
    PairingText {
        id: valueText

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width * 0.62)
        horizontalAlignment: Text.AlignRight
        text: row.value
        color: QorvaPairingTheme.text
        font: QorvaPairingTheme.font(13, 600, row.tabular)
    }
}
