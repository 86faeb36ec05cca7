import QtQuick
import QtQuick.Controls
import Qorva.MeshClient

// A text field of the screen: field colour, a line border that turns accent with the keyboard
// focus, an optional leading icon.
TextField {
    id: field

    property string iconName
    property real focusBorderWidth: 1.6

    color: QorvaPairingTheme.text
    placeholderTextColor: QorvaPairingTheme.muted
    selectionColor: QorvaPairingTheme.accent
    selectedTextColor: QorvaPairingTheme.accentInk
    font: QorvaPairingTheme.font(15, 500)
    leftPadding: iconName.length > 0 ? 44 : 14
    rightPadding: 14
    topPadding: 12
    bottomPadding: 12
    implicitHeight: Math.max(48, contentHeight + topPadding + bottomPadding)
    verticalAlignment: TextInput.AlignVCenter

    background: Rectangle {
        radius: 12
        color: QorvaPairingTheme.field
        border.color: field.activeFocus ? QorvaPairingTheme.accent : QorvaPairingTheme.line
        border.width: field.activeFocus ? field.focusBorderWidth : 1

        PairingIcon {
            visible: field.iconName.length > 0
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            name: field.iconName
            color: QorvaPairingTheme.muted
        }
    }
}
