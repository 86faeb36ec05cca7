import QtQuick
import QtQuick.Controls
import Qorva.MeshClient

// The screen's buttons: filled, outlined or plain, with an icon, an optional spinner in place of
// the icon, and an icon-only form whose text stays its tooltip and accessible label.
Button {
    id: button

    property string iconName
    property color fill: "transparent"
    property color focusFill: fill
    property color ink: QorvaPairingTheme.text
    property color iconColor: ink
    property color borderColor: "transparent"
    property color focusBorderColor: borderColor
    property real borderWidth: 1
    property real focusBorderWidth: borderWidth
    property real radius: 12
    property bool spinning: false
    property bool iconOnly: false
    property real minimumHeight: 44
    property real fontSize: 14
    property int fontWeight: 700

    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    padding: 0
    leftPadding: iconOnly ? 0 : 16
    rightPadding: iconOnly ? 0 : 16
    implicitHeight: Math.max(minimumHeight, contentItem.implicitHeight + 16)
    implicitWidth: iconOnly ? implicitHeight : contentItem.implicitWidth + leftPadding + rightPadding
    opacity: enabled || spinning ? 1 : 0.5

    ToolTip.visible: iconOnly && hovered
    ToolTip.text: text
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: button.radius
        color: button.activeFocus ? button.focusFill : button.fill
        border.color: button.activeFocus ? button.focusBorderColor : button.borderColor
        border.width: button.activeFocus ? button.focusBorderWidth : button.borderWidth
    }

    contentItem: PairingButtonContent {
        spinning: button.spinning
        iconName: button.iconName
        iconColor: button.iconColor
        iconOnly: button.iconOnly
        text: button.text
        ink: button.ink
        fontSize: button.fontSize
        fontWeight: button.fontWeight
    }
}
