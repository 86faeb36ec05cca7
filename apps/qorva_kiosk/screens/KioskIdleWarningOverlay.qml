import QtQuick
import QtQuick.Controls
import Qorva.Kiosk

// The idle warning: while the flow controller's warning is visible, a dark veil over the whole
// window with a card counting down the seconds before the order is reset. It stands above every
// open kiosk dialog and takes its own taps (its veil is its own barrier); it has no timer: the
// controller counts and notifies.
Popup {
    id: overlay

    required property KioskShellScreenState shellState

    readonly property kioskThemeTokens tokens: shellState.tokens
    readonly property kioskShellTexts texts: shellState.texts

    parent: Overlay.overlay
    x: 0
    y: 0
    z: 1000
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: false
    dim: false
    closePolicy: Popup.NoAutoClose
    visible: shellState.controller !== null && shellState.controller.idleWarningVisible
    enter: Transition {
    }
    exit: Transition {
    }

    background: Item {
    }

    Item {
        objectName: "kiosk_idle_warning_overlay"
        anchors.fill: parent
        LayoutMirroring.enabled: overlay.shellState.isArabic
        LayoutMirroring.childrenInherit: true

        // The veil: black at 56 %, and every tap on it stays here.
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.56)
        }
        MouseArea {
            anchors.fill: parent
            onWheel: wheel => {
                wheel.accepted = true;
            }
        }

        Flickable {
            id: scroller

            anchors.fill: parent
            anchors.margins: 20
            contentWidth: width
            contentHeight: Math.max(height, card.height)
            interactive: card.height > height
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Item {
                width: scroller.width
                height: scroller.contentHeight

                KioskBoxShadows {
                    anchors.fill: card
                    shadows: overlay.tokens.cardShadows
                    radius: card.radius
                }
                Rectangle {
                    id: card

                    anchors.centerIn: parent
                    width: Math.min(parent.width, 440)
                    height: cardColumn.implicitHeight + 56
                    radius: overlay.tokens.cardRadius
                    color: overlay.tokens.surface
                    border.width: 1
                    border.color: overlay.tokens.outline

                    Column {
                        id: cardColumn

                        anchors.centerIn: parent
                        width: parent.width - 56
                        spacing: 14

                        KioskCountdownRing {
                            objectName: "kiosk_idle_warning_ring"
                            anchors.horizontalCenter: parent.horizontalCenter
                            progress: overlay.shellState.idleProgress
                            color: overlay.tokens.accent
                            trackColor: overlay.tokens.outline
                            size: 76
                            strokeWidth: 5

                            Text {
                                objectName: "kiosk_idle_warning_seconds"
                                textFormat: Text.PlainText
                                text: overlay.texts.idleSeconds(overlay.shellState.idleSeconds)
                                color: overlay.tokens.accent
                                font: overlay.tokens.priceStyle(21, {
                                        "fontWeight": 800
                                    }).font
                            }
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: overlay.texts.idleTitle
                            color: overlay.tokens.textPrimary
                            font: overlay.tokens.displayStyle(26).font
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: overlay.shellState.strings.idleWarningSubtitle(overlay.shellState.idleSeconds)
                            color: overlay.tokens.textSecondary
                            font: overlay.tokens.bodyStyle(16).font
                        }
                        Item {
                            width: 1
                            height: 4
                        }
                        AbstractButton {
                            id: continueButton

                            objectName: "kiosk_idle_continue_btn"
                            width: parent.width
                            height: 56
                            focusPolicy: Qt.TabFocus
                            onClicked: overlay.shellState.controller.dismissIdleWarning()

                            background: Rectangle {
                                radius: overlay.tokens.buttonRadius
                                color: overlay.tokens.accent
                                opacity: continueButton.down ? 0.85 : 1
                            }
                            contentItem: Text {
                                textFormat: Text.PlainText
                                text: overlay.texts.idleContinue
                                color: overlay.tokens.onAccent
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                                font: overlay.tokens.labelStyle(18, {
                                        "fontWeight": 800
                                    }).font
                            }
                        }
                        AbstractButton {
                            id: resetButton

                            objectName: "kiosk_idle_reset_btn"
                            width: parent.width
                            height: 48
                            focusPolicy: Qt.TabFocus
                            onClicked: overlay.shellState.controller.resetToAttract()

                            background: Rectangle {
                                radius: overlay.tokens.buttonRadius
                                color: overlay.tokens.surfaceAlt
                                opacity: resetButton.down ? 1 : 0
                            }
                            contentItem: Text {
                                textFormat: Text.PlainText
                                text: overlay.texts.idleReset
                                color: overlay.tokens.textSecondary
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font: overlay.tokens.labelStyle(16, {
                                        "fontWeight": 700
                                    }).font
                            }
                        }
                    }
                }
            }
        }
    }
}
