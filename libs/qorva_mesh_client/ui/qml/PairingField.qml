pragma ComponentBehavior: Bound
import QtQuick
import Qorva.MeshClient

// A text field of the screen: field colour, a line border that turns accent with the keyboard
// focus, an optional leading icon, a hint while it is empty, and a blinking accent cursor.
TextInput {
    id: field

    property string iconName
    property real focusBorderWidth: 1.6
    property string placeholderText
    property color placeholderTextColor: QorvaPairingTheme.muted

    color: QorvaPairingTheme.text
    selectionColor: QorvaPairingTheme.accent
    selectedTextColor: QorvaPairingTheme.accentInk
    font: QorvaPairingTheme.font(15, 500)
    leftPadding: iconName.length > 0 ? 44 : 14
    rightPadding: 14
    topPadding: 12
    bottomPadding: 12
    // At least 48 high (the implicit height of a text input is its text's).
    height: Math.max(48, contentHeight + topPadding + bottomPadding)
    verticalAlignment: TextInput.AlignVCenter
    activeFocusOnTab: true
    selectByMouse: true

    cursorDelegate: Rectangle {
        id: cursor

        color: QorvaPairingTheme.accent
        width: 2
        visible: field.activeFocus && !field.readOnly && field.selectionStart === field.selectionEnd

        // A moving cursor stays shown.
        Connections {
            function onCursorPositionChanged() {
                cursor.opacity = 1;
                blink.restart();
            }

            target: field
        }
        Timer {
            id: blink

            running: field.activeFocus && !field.readOnly && interval !== 0
            repeat: true
            interval: QorvaPairingTheme.cursorBlinkInterval()
            onTriggered: cursor.opacity = cursor.opacity === 0 ? 1 : 0
            onRunningChanged: cursor.opacity = 1
        }
    }

    Rectangle {
        anchors.fill: parent
        z: -1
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
    Text {
        x: field.leftPadding
        y: field.topPadding
        width: field.width - field.leftPadding - field.rightPadding
        height: field.height - field.topPadding - field.bottomPadding
        visible: !field.length && !field.preeditText && (!field.activeFocus || field.horizontalAlignment !== Qt.AlignHCenter)
        text: field.placeholderText
        textFormat: Text.PlainText
        font: field.font
        color: field.placeholderTextColor
        horizontalAlignment: field.horizontalAlignment
        verticalAlignment: field.verticalAlignment
        elide: Text.ElideRight
    }
}
