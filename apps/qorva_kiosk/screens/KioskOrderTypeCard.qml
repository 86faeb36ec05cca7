pragma ComponentBehavior: Bound
import QtQuick
import Qorva.Ui
import Qorva.Kiosk

// KioskOrderTypeCard: one channel card of the order-type screen: its drawing, title, subtitle and
// a "choose" pill, drawn above the texts or (horizontal) beside them. The whole card is the touch
// target; the pill is decoration.
//   tokens: kioskThemeTokens   colours, radii, text styles
//   metrics: kioskOrderTypeMetrics   sizes and variant (compact, horizontal, pill)
//   channel: string            "dineIn" or "takeaway": the drawing (sized to metrics.drawingSize)
//   title, subtitle, actionLabel: string
//   arrowIcon: kioskIcon       the pill's arrow
//   signal tapped()
KioskTactileCard {
    id: card

    property kioskThemeTokens tokens
    property kioskOrderTypeMetrics metrics
    property string channel
    property string title
    property string subtitle
    property string actionLabel
    property kioskIcon arrowIcon
    readonly property real innerWidth: width - leftPadding - rightPadding
    readonly property Item activeContent: metrics.horizontal ? sideways : stacked

    radius: metrics.cardRadius
    color: tokens.surface
    borderColor: tokens.outline
    borderWidth: 1.2
    shadows: tokens.cardShadows
    padding: metrics.cardPadding
    implicitHeight: Math.max(metrics.cardMinHeight, activeContent.implicitHeight + topPadding + bottomPadding)

    component Pill: Rectangle {
        implicitWidth: pillRow.implicitWidth + 2 * pillRow.height * 0.9
        implicitHeight: pillRow.implicitHeight + 12
        radius: height / 2
        color: card.tokens.accentSoft

        Row {
            id: pillRow

            anchors.centerIn: parent
            spacing: 6

            KioskScreenText {
                anchors.verticalCenter: parent.verticalCenter
                text: card.actionLabel
                textStyle: card.tokens.labelStyle(card.metrics.pillLabelSize, {
                        "color": card.tokens.accent,
                        "fontWeight": 800,
                        "letterSpacing": card.metrics.pillLetterSpacing
                    })
            }
            KioskIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: card.arrowIcon
                size: 16
                color: card.tokens.accent
            }
        }
    }

    // Vertical variant: everything centred in a column.
    Column {
        id: stacked

        visible: !card.metrics.horizontal
        width: card.innerWidth
        y: Math.max(0, (card.height - card.topPadding - card.bottomPadding - implicitHeight) / 2)
        spacing: card.metrics.compact ? 6 : 10

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: card.metrics.drawingSize
            height: card.metrics.drawingSize

            KioskDineInIllustration {
                objectName: "kiosk_order_type_dine_in_illustration"
                anchors.fill: parent
                visible: card.channel === "dineIn"
                tokens: card.tokens
                size: card.metrics.drawingSize
            }
            KioskTakeawayIllustration {
                objectName: "kiosk_order_type_takeaway_illustration"
                anchors.fill: parent
                visible: card.channel !== "dineIn"
                tokens: card.tokens
                size: card.metrics.drawingSize
            }
        }
        KioskScreenText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            text: card.title
            textStyle: card.tokens.displayStyle(card.metrics.titleSize)
        }
        KioskScreenText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            text: card.subtitle
            textStyle: card.tokens.bodyStyle(card.metrics.subtitleSize)
        }
        Item {
            visible: card.metrics.showPill
            width: 1
            height: 2
        }
        Pill {
            visible: card.metrics.showPill
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }

    // Horizontal variant: the drawing, then the texts at the start edge.
    Row {
        id: sideways

        visible: card.metrics.horizontal
        width: card.innerWidth
        y: Math.max(0, (card.height - card.topPadding - card.bottomPadding - implicitHeight) / 2)
        spacing: card.metrics.compact ? 12 : 18

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: card.metrics.drawingSize
            height: card.metrics.drawingSize

            KioskDineInIllustration {
                objectName: "kiosk_order_type_dine_in_illustration"
                anchors.fill: parent
                visible: card.channel === "dineIn"
                tokens: card.tokens
                size: card.metrics.drawingSize
            }
            KioskTakeawayIllustration {
                objectName: "kiosk_order_type_takeaway_illustration"
                anchors.fill: parent
                visible: card.channel !== "dineIn"
                tokens: card.tokens
                size: card.metrics.drawingSize
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - card.metrics.drawingSize - parent.spacing
            spacing: card.metrics.compact ? 4 : 6

            KioskScreenText {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 1
                text: card.title
                textStyle: card.tokens.displayStyle(card.metrics.titleSize)
            }
            KioskScreenText {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                maximumLineCount: 2
                text: card.subtitle
                textStyle: card.tokens.bodyStyle(card.metrics.subtitleSize)
            }
            Item {
                width: 1
                height: 2
            }
            Pill {
            }
        }
    }
}
