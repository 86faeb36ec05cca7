import QtQuick
import QtQuick.Layouts
import Qorva.Kiosk

// The modifier dialog's compact header: a bar with the dish's small picture, its name and base
// price, and the close button; no badge and no category. Its top corners follow the dialog's.
Item {
    id: bar

    required property KioskModifierDialogState dialogState
    required property kioskModifierDialogMetrics metrics
    property real radius: 0

    readonly property kioskThemeTokens tokens: dialogState.tokens

    implicitHeight: row.implicitHeight + 20
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: bar.radius
        color: bar.tokens.surface2
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(0, parent.height - bar.radius)
        color: bar.tokens.surface2
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: bar.tokens.outline
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: bar.metrics.bodyPadding
        anchors.rightMargin: 10
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 12

        KioskDishArtwork {
            Layout.preferredWidth: 58
            Layout.preferredHeight: 50
            product: bar.dialogState.product
            tokens: bar.tokens
            mediaPathResolver: bar.dialogState.mediaResolver
            demoMode: bar.dialogState.demoMode
            cornerRadius: 10
            compact: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: bar.dialogState.productLabel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: bar.tokens.textPrimary
                font: bar.tokens.titleStyle(800, bar.metrics.compactTitleSize).font
            }
            Text {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: bar.dialogState.basePriceText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: bar.tokens.textSecondary
                font: bar.tokens.priceStyle(13.5, {
                        "color": bar.tokens.textSecondary
                    }).font
            }
        }
        KioskModifierCloseButton {
            dialogState: bar.dialogState
            fill: bar.tokens.surfaceAlt
            ink: bar.tokens.textPrimary
        }
    }
}
