import QtQuick
import Qorva.Kiosk

// One step pill: a small disc with the number (a check mark once done) and the label.
Rectangle {
    id: pill

    property string label
    property int number: 1
    property bool current: false
    property bool done: false
    property kioskThemeTokens tokens

    objectName: "kiosk_step_pill_" + number
    implicitWidth: content.implicitWidth + 20
    width: implicitWidth
    radius: height / 2
    color: current ? tokens.surface : "transparent"
    border.width: current ? 1 : 0
    border.color: tokens.outline

    Row {
        id: content

        anchors.centerIn: parent
        spacing: 7

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            radius: 11
            color: pill.current ? pill.tokens.accent : pill.done ? pill.tokens.success : pill.tokens.outline

            Text {
                anchors.centerIn: parent
                visible: !pill.done
                textFormat: Text.PlainText
                text: pill.number
                color: pill.current ? pill.tokens.onAccent : pill.tokens.textSecondary
                font: pill.tokens.priceStyle(12, {
                        "fontWeight": 800
                    }).font
            }
            KioskIcon {
                anchors.centerIn: parent
                visible: pill.done
                icon: KioskIcons.named("check")
                size: 15
                color: "white"
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: pill.label
            color: pill.current ? pill.tokens.textPrimary : pill.done ? pill.tokens.textSecondary : pill.tokens.textMuted
            font: pill.tokens.labelStyle(14, {
                    "fontWeight": pill.current ? 800 : 600
                }).font
        }
    }
}
