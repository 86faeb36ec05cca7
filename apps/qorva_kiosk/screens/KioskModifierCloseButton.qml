import QtQuick
import QtQuick.Controls
import Qorva.Kiosk

// A round 44 x 44 close button of the modifier dialog's headers: closes it without a result.
Rectangle {
    id: button

    required property KioskModifierDialogState dialogState
    property color fill
    property color ink

    objectName: "kiosk_modifier_close"
    implicitWidth: 44
    implicitHeight: 44
    radius: width / 2
    color: fill
    opacity: area.pressed ? 0.8 : 1
    Accessible.role: Accessible.Button
    Accessible.name: dialogState.closeTooltip
    ToolTip.text: dialogState.closeTooltip
    ToolTip.visible: area.containsMouse
    ToolTip.delay: 800

    KioskIcon {
        anchors.centerIn: parent
        icon: KioskIcons.named("close")
        size: 22
        color: button.ink
    }
    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.dialogState.dismiss()
    }
}
