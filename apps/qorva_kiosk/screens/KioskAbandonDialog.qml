import QtQuick
import QtQuick.Controls
import Qorva.Kiosk

// The abandon confirmation: a modal card over the shell; a tap outside counts as no. It answers
// once through `answered`; closed otherwise (a reset of the order), it answers nothing.
Popup {
    id: dialog

    required property KioskShellScreenState shellState

    readonly property kioskThemeTokens tokens: shellState.tokens
    readonly property kioskShellTexts texts: shellState.texts

    signal answered(bool yes)

    function answer(yes) {
        dialog.answered(yes);
        dialog.close();
    }

    objectName: "kiosk_abandon_dialog"
    parent: Overlay.overlay
    modal: true
    focus: true
    padding: 28
    width: Math.min(parent ? parent.width - 40 : 440, 460)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.5)
    }

    background: Rectangle {
        radius: dialog.tokens.cardRadius
        color: dialog.tokens.surface
        border.width: 1
        border.color: dialog.tokens.outline
    }

    Column {
        width: parent.width
        LayoutMirroring.enabled: dialog.shellState.isArabic
        LayoutMirroring.childrenInherit: true
        spacing: 14

        Text {
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            text: dialog.texts.abandonTitle
            color: dialog.tokens.textPrimary
            font: dialog.tokens.displayStyle(24).font
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            text: dialog.shellState.strings.abandonBody(dialog.shellState.controller ? dialog.shellState.controller.totalItemCount : 0)
            color: dialog.tokens.textSecondary
            font: dialog.tokens.bodyStyle(16).font
        }
        Row {
            anchors.right: parent.right
            spacing: 10

            AbstractButton {
                id: keepButton

                objectName: "kiosk_abandon_keep_btn"
                height: 48
                leftPadding: 16
                rightPadding: 16
                focusPolicy: Qt.TabFocus
                onClicked: dialog.answer(false)

                background: Rectangle {
                    radius: dialog.tokens.buttonRadius
                    color: dialog.tokens.surfaceAlt
                    opacity: keepButton.down ? 1 : 0
                }
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: dialog.texts.abandonKeep
                    color: dialog.tokens.accent
                    verticalAlignment: Text.AlignVCenter
                    font: dialog.tokens.labelStyle(16, {
                            "fontWeight": 700
                        }).font
                }
            }
            AbstractButton {
                id: confirmButton

                objectName: "kiosk_abandon_confirm_btn"
                height: 48
                leftPadding: 18
                rightPadding: 18
                focusPolicy: Qt.TabFocus
                onClicked: dialog.answer(true)

                background: Rectangle {
                    radius: dialog.tokens.buttonRadius
                    color: dialog.tokens.danger
                    opacity: confirmButton.down ? 0.85 : 1
                }
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: dialog.texts.abandonConfirm
                    color: "white"
                    verticalAlignment: Text.AlignVCenter
                    font: dialog.tokens.labelStyle(16, {
                            "fontWeight": 800
                        }).font
                }
            }
        }
    }
}
