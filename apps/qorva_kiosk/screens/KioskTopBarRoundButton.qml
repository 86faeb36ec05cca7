import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qorva.Kiosk

// A circular icon button of the top bar (back, low reach, the narrow abandon). Active: the
// accent's soft fill and ring.
AbstractButton {
    id: button

    property real size: 46
    property kioskThemeTokens tokens
    property string iconName
    property real iconSize: 22
    property color iconColor: active ? tokens.accent : tokens.textSecondary
    property bool iconMirrored: false
    property bool active: false
    property string tooltip

    Layout.preferredWidth: size
    Layout.preferredHeight: size
    focusPolicy: Qt.TabFocus
    Accessible.name: tooltip
    ToolTip.text: tooltip
    ToolTip.visible: hovered && tooltip !== ""
    ToolTip.delay: 600

    background: Rectangle {
        radius: width / 2
        color: button.active ? button.tokens.accentSoft : button.tokens.surfaceAlt
        border.width: 1
        border.color: button.active ? button.tokens.accent : button.tokens.outline
        opacity: button.enabled ? (button.down ? 0.8 : 1) : 0.45
    }
    contentItem: Item {
        KioskIcon {
            anchors.centerIn: parent
            icon: KioskIcons.named(button.iconName)
            size: button.iconSize
            color: button.iconColor
            rotation: button.iconMirrored ? 180 : 0
            opacity: button.enabled ? 1 : 0.45
        }
    }
}
