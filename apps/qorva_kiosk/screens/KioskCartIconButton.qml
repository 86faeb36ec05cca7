import QtQuick
import QtQuick.Controls
import Qorva.Kiosk

// A square icon button of the cart review's lines.
Item {
    id: button

    property real size: 48
    property string glyph
    property color ink
    property string tooltip

    signal tapped

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    ToolTip.text: tooltip
    ToolTip.visible: area.containsMouse
    ToolTip.delay: 800

    KioskIcon {
        anchors.centerIn: parent
        icon: KioskIcons.named(button.glyph)
        size: 24
        color: button.ink
        opacity: area.pressed ? 0.6 : 1
    }
    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.tapped()
    }
}
