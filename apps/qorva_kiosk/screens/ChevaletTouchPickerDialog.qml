pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Qorva.Kiosk

// The table-tent keypad: a modal dialog over the window with the typed number, a keypad of
// digits, backspace and confirm, and clear and cancel buttons. `show(number)` opens it with the
// number held; it answers once through `finished`: confirm gives the digits (also none), clear
// an empty text, cancel, a tap outside it or `dismiss()` no result. Its texts follow the
// language's direction; the keypad always reads 1-2-3 from the left.
Popup {
    id: dialog

    required property kioskThemeTokens tokens
    required property bool isArabic
    property bool _answered: true

    // `hasResult` false: the dialog was left without a result.
    signal finished(bool hasResult, string text)

    // A text-only button of the dialog.
    component TextButton: Text {
        id: button

        signal tapped

        padding: 10
        textFormat: Text.PlainText
        opacity: buttonArea.pressed ? 0.6 : 1

        MouseArea {
            id: buttonArea

            anchors.fill: parent
            onClicked: button.tapped()
        }
    }

    function show(initialNumber) {
        pickerState.begin(initialNumber);
        dialog._answered = false;
        dialog.open();
    }
    // Closes without a result.
    function dismiss() {
        dialog._closeWith(false, "");
    }
    function _closeWith(hasResult, text) {
        if (dialog._answered)
            return;
        dialog._answered = true;
        dialog.close();
        dialog.finished(hasResult, text);
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 22
    width: Math.min(pickerState.columnMaxWidth + leftPadding + rightPadding, (parent ? parent.width : 0) - 32)
    height: Math.min(implicitHeight, (parent ? parent.height : 0) - 32)
    onClosed: dialog._closeWith(false, "")

    ChevaletTouchPickerDialogState {
        id: pickerState

        isArabic: dialog.isArabic
        windowHeight: dialog.parent ? dialog.parent.height : 0
    }

    background: Rectangle {
        color: dialog.tokens.surface
        radius: 24
        border.color: dialog.tokens.outline
        border.width: 1
    }

    Flickable {
        id: scroller

        anchors.fill: parent

        objectName: "kiosk_chevalet_dialog"
        LayoutMirroring.enabled: dialog.isArabic
        LayoutMirroring.childrenInherit: true
        implicitHeight: column.implicitHeight
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column

            width: scroller.width
            spacing: 12

            KioskTableTentIllustration {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: pickerState.showIllustration
                tokens: dialog.tokens
                size: 64
                tentNumber: pickerState.buffer
                missingRequired: false
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: pickerState.title
                color: dialog.tokens.textPrimary
                font: dialog.tokens.displayStyle(pickerState.titleSize).font
            }
            Text {
                width: parent.width
                visible: pickerState.showSubtitle
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: pickerState.subtitle
                color: dialog.tokens.textSecondary
                font: dialog.tokens.bodyStyle(13).font
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, pickerState.displayMaxWidth)
                height: pickerState.displayHeight
                radius: 14
                color: dialog.tokens.surfaceAlt
                border.color: pickerState.hasDigits ? dialog.tokens.accent : dialog.tokens.outline
                border.width: pickerState.displayBorderWidth

                Text {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: pickerState.displayText
                    color: pickerState.hasDigits ? dialog.tokens.textPrimary : dialog.tokens.textMuted
                    font: dialog.tokens.priceStyle(pickerState.displayFontSize, {
                            "fontWeight": 800
                        }).font
                }
            }
            Grid {
                id: keypad

                readonly property real keyWidth: (width - 2 * pickerState.keySpacing) / 3

                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, pickerState.keypadMaxWidth)
                columns: 3
                spacing: pickerState.keySpacing
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true

                Repeater {
                    model: pickerState.keys

                    delegate: Rectangle {
                        id: key

                        required property string modelData
                        readonly property bool isDigit: modelData !== "backspace" && modelData !== "confirm"
                        readonly property bool isConfirm: modelData === "confirm"

                        objectName: key.isDigit ? "kiosk_tent_digit_" + key.modelData : ""
                        width: keypad.keyWidth
                        height: pickerState.keyHeight
                        radius: 14
                        color: key.isConfirm ? dialog.tokens.accent : dialog.tokens.surfaceAlt
                        border.color: key.isConfirm ? dialog.tokens.accent : dialog.tokens.outline
                        border.width: 1

                        Text {
                            anchors.centerIn: parent
                            visible: key.isDigit
                            textFormat: Text.PlainText
                            text: key.modelData
                            color: dialog.tokens.textPrimary
                            font: dialog.tokens.priceStyle(22, {
                                    "fontWeight": 800
                                }).font
                        }
                        KioskIcon {
                            anchors.centerIn: parent
                            visible: !key.isDigit
                            icon: KioskIcons.named(key.isConfirm ? "check" : "backspace")
                            size: 24
                            color: key.isConfirm ? dialog.tokens.onAccent : dialog.tokens.textSecondary
                        }
                        KioskPressHighlight {
                            anchors.fill: parent
                            radius: key.radius
                            color: KioskTactileRules.highlightOn(key.color)
                            pressed: keyArea.pressed
                        }
                        MouseArea {
                            id: keyArea

                            anchors.fill: parent
                            onClicked: {
                                if (key.isConfirm)
                                    dialog._closeWith(true, pickerState.buffer);
                                else if (key.isDigit)
                                    pickerState._appendDigit(key.modelData);
                                else
                                    pickerState._backspace();
                            }
                        }
                    }
                }
            }
            Item {
                width: parent.width
                height: Math.max(clearButton.implicitHeight, cancelButton.implicitHeight)

                TextButton {
                    id: clearButton

                    anchors.left: parent.left
                    text: pickerState.clearLabel
                    color: dialog.tokens.textSecondary
                    font: dialog.tokens.titleStyle(700, 13.5).font
                    onTapped: dialog._closeWith(true, "")
                }
                TextButton {
                    id: cancelButton

                    anchors.right: parent.right
                    text: pickerState.cancelLabel
                    color: dialog.tokens.textPrimary
                    font: dialog.tokens.titleStyle(700, 13.5).font
                    onTapped: dialog._closeWith(false, "")
                }
            }
        }
    }
}
