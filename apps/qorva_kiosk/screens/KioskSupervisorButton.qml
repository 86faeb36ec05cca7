import QtQuick
import QtQuick.Controls
import Qorva.Kiosk

// A full-width action of the supervisor sheet: filled or outlined, with an icon, or a small ring
// in its place while the action runs.
Button {
    id: button

    required property kioskSupervisorStyle look
    property string iconName
    property color fill: look.clear
    property color ink: look.onAction
    property color borderColor: look.clear
    property bool spinning: false

    focusPolicy: Qt.TabFocus
    implicitHeight: 50
    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    padding: 0
    topInset: 0
    bottomInset: 0
    leftPadding: 16
    rightPadding: 16
    opacity: enabled || spinning ? 1 : 0.55
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: 14
        color: button.fill
        border.color: button.borderColor
        border.width: 1.2
        opacity: button.down ? 0.85 : 1
    }

    // The label row stands over an empty content item, centred.
    contentItem: Item {
    }

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 10

        KioskSupervisorSpinner {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.spinning
            look: button.look
            color: button.ink
            size: 18
        }
        KioskSupervisorIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !button.spinning
            name: button.iconName
            color: button.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: button.text
            color: button.ink
            font: KioskSupervisorTheme.font(15, 700)
        }
    }
}
