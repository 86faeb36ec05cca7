import QtQuick
import QtQuick.Layouts
import Qorva.Kiosk

// The modifier dialog's hero header: the dish's picture across the dialog's top under a darkening
// shade, the close button at the top end, and at the bottom start the badge and category, the
// dish's name and its base price.
Item {
    id: hero

    required property KioskModifierDialogState dialogState
    required property kioskModifierDialogMetrics metrics
    // The dialog's corner radius: the picture's top corners follow it.
    property real radius: 0

    readonly property kioskThemeTokens tokens: dialogState.tokens

    clip: true

    // Drawn one radius taller than the header so that only its top corners are rounded.
    KioskDishArtwork {
        width: parent.width
        height: parent.height + hero.radius
        product: hero.dialogState.product
        tokens: hero.tokens
        mediaPathResolver: hero.dialogState.mediaResolver
        demoMode: hero.dialogState.demoMode
        cornerRadius: hero.radius
        compact: false
    }
    Rectangle {
        width: parent.width
        height: parent.height + hero.radius
        radius: hero.radius
        gradient: Gradient {
            GradientStop {
                position: 0
                color: hero.dialogState.heroShadeTop
            }
            GradientStop {
                position: 0.45 * hero.height / (hero.height + hero.radius)
                color: hero.dialogState.heroShadeMiddle
            }
            GradientStop {
                position: hero.height / (hero.height + hero.radius)
                color: hero.dialogState.heroShadeBottom
            }
        }
    }

    KioskModifierCloseButton {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
        dialogState: hero.dialogState
        fill: hero.dialogState.heroCloseFill
        ink: hero.dialogState.heroInk
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: hero.metrics.bodyPadding
        anchors.rightMargin: hero.metrics.bodyPadding
        anchors.bottomMargin: hero.metrics.narrow ? 12 : 16
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                visible: hero.dialogState.hasBadge
                implicitWidth: badgeText.implicitWidth + 16
                implicitHeight: badgeText.implicitHeight + 6
                radius: height / 2
                color: hero.dialogState.badgeColor

                Text {
                    id: badgeText

                    anchors.centerIn: parent
                    text: hero.dialogState.badgeLabel
                    textFormat: Text.PlainText
                    color: hero.dialogState.badgeInk
                    font: hero.tokens.labelStyle(11, {
                            "fontWeight": 800
                        }).font
                }
            }
            Text {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: hero.dialogState.productCategoryUpper
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: hero.dialogState.heroInk
                opacity: 0.86
                font: hero.tokens.labelStyle(12, {
                        "color": hero.dialogState.heroInk
                    }).font
            }
        }
        Text {
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            text: hero.dialogState.productLabel
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
            color: hero.dialogState.heroInk
            font: hero.tokens.displayStyle(hero.metrics.heroTitleSize).font
        }
        Text {
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            text: hero.dialogState.basePriceText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: hero.dialogState.heroInk
            opacity: 0.92
            font: hero.tokens.priceStyle(15).font
        }
    }
}
