import QtQuick
import QtQuick.Controls
import Qorva.Kiosk

// One button of the modifier dialog's quantity stepper; a disabled one shows its icon faded and
// takes no tap.
Item {
    id: button

    property string glyph
    property string tooltip
    property color ink
    property color disabledInk

    signal tapped

    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    ToolTip.text: tooltip
    ToolTip.visible: area.containsMouse && enabled
    ToolTip.delay: 800

    KioskIcon {
        anchors.centerIn: parent
        icon: KioskIcons.named(button.glyph)
        size: 24
        color: button.enabled ? button.ink : button.disabledInk
        opacity: button.enabled ? (area.pressed ? 0.7 : 1) : 0.45
    }
    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.tapped()
    }
}
