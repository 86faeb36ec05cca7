pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Qorva.Kiosk

// The cart review's suggestions: a heading and a horizontal list of suggested products, each a
// card whose tap, or its add button, goes to the shell's product action.
Rectangle {
    id: strip

    required property KioskCartReviewState reviewState
    required property kioskCartReviewMetrics metrics
    required property kioskThemeTokens tokens

    signal productTapped(var product)

    objectName: "kiosk_upsell_strip"
    implicitHeight: column.implicitHeight + 28
    radius: tokens.cardRadius
    color: tokens.surfaceAlt
    border.color: tokens.outline
    border.width: 1

    Column {
        id: column

        x: 14
        y: 14
        width: strip.width - 28
        spacing: 12

        RowLayout {
            width: parent.width
            spacing: 10

            Rectangle {
                Layout.preferredWidth: 30
                Layout.preferredHeight: 30
                radius: 15
                color: strip.tokens.accentSoft

                KioskIcon {
                    anchors.centerIn: parent
                    icon: KioskIcons.named("auto_awesome")
                    size: 18
                    color: strip.tokens.accent
                }
            }
            Text {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: strip.reviewState.upsellHeading
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: strip.tokens.textPrimary
                font: strip.tokens.titleStyle(800, strip.metrics.upsellHeadingSize).font
            }
        }

        ListView {
            id: list

            width: parent.width
            height: strip.metrics.upsellListHeight
            orientation: ListView.Horizontal
            spacing: 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: strip.reviewState.upsell

            delegate: KioskUpsellCard {
                id: upsellCard

                height: list.height - 8
                y: 2
                reviewState: strip.reviewState
                metrics: strip.metrics
                tokens: strip.tokens
                onAdd: strip.productTapped(strip.reviewState.upsellProduct(upsellCard.index))
            }
        }
    }
}
