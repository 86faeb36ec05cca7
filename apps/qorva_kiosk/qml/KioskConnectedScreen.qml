import QtQuick
import QtQuick.Controls
import Qorva.Kiosk

// What the kiosk shows while connected, until the kiosk shell is built: the store's name and a
// way to leave the master.
Item {
    id: screen

    required property QorvaKioskApp app
    readonly property kioskThemeTokens tokens: app.tokens

    Rectangle {
        anchors.fill: parent
        color: screen.tokens.background
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 720)
        spacing: 32

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: screen.app.storeName
            color: screen.tokens.textPrimary
            font: screen.tokens.titleStyle(800, 44).font
        }
        Button {
            id: disconnectButton

            anchors.horizontalCenter: parent.horizontalCenter
            text: screen.app.strings.disconnectFromMasterLabel
            focusPolicy: Qt.TabFocus
            padding: 18
            leftPadding: 32
            rightPadding: 32
            onClicked: screen.app.disconnectFromMaster()

            background: Rectangle {
                radius: screen.tokens.buttonRadius
                color: screen.tokens.accent
                opacity: disconnectButton.down ? 0.85 : 1
            }
            contentItem: Text {
                textFormat: Text.PlainText
                text: disconnectButton.text
                color: screen.tokens.onAccent
                font: screen.tokens.labelStyle(18, {
                        "fontWeight": 700
                    }).font
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
