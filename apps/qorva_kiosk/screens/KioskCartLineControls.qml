import QtQuick
import QtQuick.Layouts
import Qorva.Kiosk

// The quantity stepper and the line total of one cart line: "−" (a bin while the quantity is 1
// or less; the same action), the quantity, "+", then the total aligned to the end.
RowLayout {
    id: controls

    required property KioskFlowController controller
    required property KioskCartReviewState reviewState
    required property kioskCartReviewMetrics metrics
    required property kioskThemeTokens tokens
    required property int lineIndex
    required property int quantity
    required property string lineTotalText
    required property bool showsDeleteIcon
    // The two-row line: the total fills the rest of the row.
    property bool compact: false

    spacing: 12

    Rectangle {
        implicitWidth: stepRow.implicitWidth + 8
        implicitHeight: controls.metrics.stepperButtonSize + 8
        radius: height / 2
        color: controls.tokens.surfaceAlt
        border.color: controls.tokens.outline
        border.width: 1

        RowLayout {
            id: stepRow

            anchors.centerIn: parent
            spacing: 2

            KioskCartIconButton {
                objectName: "kiosk_cart_qty_minus_" + controls.lineIndex
                size: controls.metrics.stepperButtonSize
                glyph: controls.showsDeleteIcon ? "delete" : "remove"
                ink: controls.tokens.textPrimary
                tooltip: controls.reviewState.removeTooltip
                onTapped: controls.controller.updateItemQuantity(controls.lineIndex, -1)
            }
            Text {
                Layout.minimumWidth: 26
                horizontalAlignment: Text.AlignHCenter
                text: controls.quantity
                textFormat: Text.PlainText
                color: controls.tokens.textPrimary
                font: controls.tokens.priceStyle(17).font
            }
            KioskCartIconButton {
                objectName: "kiosk_cart_qty_plus_" + controls.lineIndex
                size: controls.metrics.stepperButtonSize
                glyph: "add"
                ink: controls.tokens.accent
                tooltip: controls.reviewState.addTooltip
                onTapped: controls.controller.updateItemQuantity(controls.lineIndex, 1)
            }
        }
    }
    Text {
        Layout.preferredWidth: controls.compact ? -1 : controls.metrics.totalBoxWidth
        Layout.fillWidth: controls.compact
        Layout.preferredHeight: controls.metrics.stepperButtonSize
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: controls.lineTotalText
        textFormat: Text.PlainText
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        color: controls.tokens.textPrimary
        font: controls.tokens.priceStyle(17).font
    }
}
