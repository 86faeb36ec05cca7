import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qorva.Kiosk

// The modifier dialog's footer: the warning strip naming the first missing group once a
// confirmation was refused, then the quantity stepper and the confirm button with the line total.
Item {
    id: footer

    required property KioskModifierDialogState dialogState
    required property kioskModifierDialogMetrics metrics

    readonly property kioskThemeTokens tokens: dialogState.tokens

    implicitHeight: column.implicitHeight + 2 * metrics.footerPadding
    height: implicitHeight

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: footer.tokens.outline
    }

    Column {
        id: column

        x: footer.metrics.footerPadding
        y: footer.metrics.footerPadding
        width: footer.width - 2 * footer.metrics.footerPadding
        spacing: 10

        Rectangle {
            objectName: "kiosk_modifier_warning"
            visible: footer.dialogState.warningText !== ""
            width: parent.width
            height: warningRow.implicitHeight + 16
            radius: 12
            color: footer.dialogState.warningFill
            border.color: footer.tokens.danger
            border.width: 1

            RowLayout {
                id: warningRow

                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8

                KioskIcon {
                    icon: KioskIcons.named("warning")
                    size: 20
                    color: footer.tokens.danger
                }
                Text {
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                    text: footer.dialogState.warningText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: footer.tokens.danger
                    font: footer.tokens.bodyStyle(14, {
                            "fontWeight": 700,
                            "color": footer.tokens.danger
                        }).font
                }
            }
        }

        RowLayout {
            width: parent.width
            spacing: 12

            // The quantity stepper: "−", the quantity, "+".
            Rectangle {
                Layout.preferredHeight: footer.metrics.footerControlHeight
                Layout.preferredWidth: 2 * footer.metrics.quantityButtonWidth + figure.implicitWidth + 16
                radius: height / 2
                color: footer.tokens.surfaceAlt
                border.color: footer.tokens.outline
                border.width: 1

                RowLayout {
                    anchors.fill: parent
                    spacing: 0

                    KioskModifierStepButton {
                        objectName: "kiosk_modifier_qty_minus"
                        Layout.preferredWidth: footer.metrics.quantityButtonWidth
                        Layout.fillHeight: true
                        glyph: "remove"
                        tooltip: "\u2212"
                        enabled: footer.dialogState.canDecrement
                        ink: footer.tokens.textPrimary
                        disabledInk: footer.tokens.textMuted
                        onTapped: footer.dialogState.decrement()
                    }
                    Text {
                        id: figure

                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: footer.dialogState.quantityFigure
                        textFormat: Text.PlainText
                        color: footer.tokens.textPrimary
                        font: footer.tokens.priceStyle(footer.metrics.quantityFigureSize).font
                    }
                    KioskModifierStepButton {
                        objectName: "kiosk_modifier_qty_plus"
                        Layout.preferredWidth: footer.metrics.quantityButtonWidth
                        Layout.fillHeight: true
                        glyph: "add"
                        tooltip: "+"
                        ink: footer.tokens.accent
                        disabledInk: footer.tokens.textMuted
                        onTapped: footer.dialogState.increment()
                    }
                }
            }

            // Always enabled: a refused confirmation plays the alert and shows what is missing.
            Rectangle {
                id: confirm

                objectName: "kiosk_modifier_confirm_btn"
                Layout.fillWidth: true
                Layout.preferredHeight: footer.metrics.footerControlHeight
                radius: height / 2
                color: footer.dialogState.confirmFill
                opacity: confirmArea.pressed ? 0.88 : 1
                Accessible.role: Accessible.Button
                Accessible.name: footer.dialogState.confirmLabel

                RowLayout {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 28)
                    spacing: 8

                    KioskIcon {
                        visible: footer.metrics.showBagIcon
                        icon: KioskIcons.named("shopping_bag")
                        size: 21
                        color: footer.tokens.onAccent
                    }
                    Text {
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                        text: footer.dialogState.confirmLabel
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: footer.tokens.onAccent
                        font: footer.tokens.priceStyle(footer.metrics.confirmLabelSize, {
                                "color": footer.tokens.onAccent
                            }).font
                    }
                }
                MouseArea {
                    id: confirmArea

                    anchors.fill: parent
                    onClicked: footer.dialogState.confirm()
                }
            }
        }
    }
}
