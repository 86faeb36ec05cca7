import QtQuick
import Qorva.MeshClient

// The screen's buttons: filled, outlined or plain, with an icon, an optional spinner in place of
// the icon, and an icon-only form whose text stays its tooltip and accessible label. The box is
// drawn 6 pixels inside the top and bottom edges, so a row of buttons keeps its air.
QorvaPressable {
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
    readonly property real leftPadding: iconOnly ? 0 : 16
    readonly property real rightPadding: iconOnly ? 0 : 16

    implicitHeight: Math.max(minimumHeight, content.implicitHeight + 16)
    implicitWidth: iconOnly ? implicitHeight : content.implicitWidth + leftPadding + rightPadding
    opacity: enabled || spinning ? 1 : 0.5

    Rectangle {
        y: 6
        width: parent.width
        height: parent.height - 12
        radius: button.radius
        color: button.activeFocus ? button.focusFill : button.fill
        border.color: button.activeFocus ? button.focusBorderColor : button.borderColor
        border.width: button.activeFocus ? button.focusBorderWidth : button.borderWidth
    }
    PairingButtonContent {
        id: content

        x: button.leftPadding
        width: button.width - button.leftPadding - button.rightPadding
        height: button.height
        spinning: button.spinning
        iconName: button.iconName
        iconColor: button.iconColor
        iconOnly: button.iconOnly
        text: button.text
        ink: button.ink
        fontSize: button.fontSize
        fontWeight: button.fontWeight
    }
    // The tooltip (a popup of the toolkit's controls) is made only while it shows.
    Loader {
        id: toolTip

        anchors.fill: parent
        active: button.iconOnly && button.hovered
        source: "PairingToolTip.qml"
    }
    Binding {
        target: toolTip.item
        property: "text"
        value: button.text
        when: toolTip.item !== null
    }
}
