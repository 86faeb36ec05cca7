import QtQuick
import QtQuick.Controls
import Qorva.Kiosk

// The low-reach spacer: it lowers the whole screen on a tall portrait totem. It grows to its
// height in 240 ms (at once with animations disabled) and, while open, shows the low-reach banner
// with its close button.
Rectangle {
    id: spacer

    property real targetHeight: 0
    property kioskThemeTokens tokens
    property kioskShellTexts texts
    property bool animationsDisabled: false

    signal closeRequested

    height: targetHeight
    color: tokens.surfaceAlt
    clip: true

    Behavior on height  {
        enabled: !spacer.animationsDisabled

        NumberAnimation {
            duration: KioskShellRules.lowReachAnimationMs
            easing.type: Easing.BezierSpline
            easing.bezierCurve: KioskEasing.easeOutCubic
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: spacer.tokens.outline
        visible: spacer.height > 0
    }

    Column {
        objectName: "kiosk_low_reach_banner"
        anchors.centerIn: parent
        spacing: 12
        visible: spacer.height > 0

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10

            KioskIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: KioskIcons.named("accessibility_new")
                size: 28
                color: spacer.tokens.accent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: spacer.texts.lowReachTitle
                color: spacer.tokens.textPrimary
                font: spacer.tokens.displayStyle(22).font
            }
        }

        AbstractButton {
            id: closeButton

            objectName: "kiosk_low_reach_close_btn"
            anchors.horizontalCenter: parent.horizontalCenter
            height: 44
            leftPadding: 18
            rightPadding: 18
            focusPolicy: Qt.TabFocus
            onClicked: spacer.closeRequested()

            background: Rectangle {
                radius: height / 2
                color: spacer.tokens.surface
                border.color: spacer.tokens.outline
                border.width: 1
                opacity: closeButton.down ? 0.8 : 1
            }
            contentItem: Row {
                spacing: 8

                KioskIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: KioskIcons.named("expand_less")
                    size: 20
                    color: spacer.tokens.textPrimary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: spacer.texts.lowReachClose
                    color: spacer.tokens.textPrimary
                    font: spacer.tokens.labelStyle(16, {
                            "fontWeight": 700
                        }).font
                }
            }
        }
    }
}
