import QtQuick
import Qorva.Kiosk

// One payment method of the payment step: its drawing (the counter ticket, or the bank card when
// `isCard`), name and sentence on a tactile card. An unavailable method is dimmed and takes no
// tap; the only available method (`recommended`) has an accent border and a filled choose pill.
// The pill shows only on an available card outside the short layout.
KioskTactileCard {
    id: card

    required property kioskThemeTokens tokens
    // The card method's drawing instead of the counter's.
    property bool isCard: false
    property real drawingSide: 108
    property string title
    property string description
    property string badge
    property string chooseLabel
    property string arrowIcon: "arrow_forward"
    property real minHeight: 0
    property bool compact: false
    property bool available: true
    property bool recommended: false

    interactive: card.available
    radius: card.tokens.cardRadius
    color: card.available ? card.tokens.surface : card.tokens.surfaceAlt
    shadows: card.available ? card.tokens.cardShadows : []
    borderColor: card.available && card.recommended ? card.tokens.accent : card.tokens.outline
    borderWidth: card.available && card.recommended ? 2 : 1
    opacity: card.available ? 1 : 0.56
    padding: card.compact ? 14 : 20
    implicitHeight: Math.max(card.minHeight, column.implicitHeight + card.topPadding + card.bottomPadding)

    Column {
        id: column

        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        spacing: card.compact ? 6 : 10

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: card.badge.length > 0
            width: badgeText.implicitWidth + 20
            height: badgeText.implicitHeight + 8
            radius: height / 2
            color: card.available ? card.tokens.accentSoft : card.tokens.surfaceAlt
            border.color: card.available ? Qt.alpha(card.tokens.accent, 0.35) : card.tokens.outline
            border.width: 1

            Text {
                id: badgeText

                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: card.badge
                color: card.available ? card.tokens.accent : card.tokens.textMuted
                font: card.tokens.labelStyle(10.5, {
                        "fontWeight": 800
                    }).font
            }
        }
        KioskCounterPayIllustration {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !card.isCard
            tokens: card.tokens
            size: card.drawingSide
            enabled: card.available
        }
        KioskCardPayIllustration {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: card.isCard
            tokens: card.tokens
            size: card.drawingSide
            enabled: card.available
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: card.title
            color: card.available ? card.tokens.textPrimary : card.tokens.textSecondary
            font: card.tokens.displayStyle(card.compact ? 18 : 22).font
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: card.description
            color: card.tokens.textSecondary
            font: card.tokens.bodyStyle(card.compact ? 12.5 : 13.5).font
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: card.available && !card.compact
            width: pillRow.implicitWidth + 32
            height: 40
            radius: height / 2
            color: card.recommended ? card.tokens.accent : card.tokens.surfaceAlt
            border.color: card.recommended ? card.tokens.accent : card.tokens.outline
            border.width: 1

            Row {
                id: pillRow

                anchors.centerIn: parent
                spacing: 6

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: card.chooseLabel
                    color: card.recommended ? card.tokens.onAccent : card.tokens.textPrimary
                    font: card.tokens.titleStyle(700, 14).font
                }
                KioskIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: KioskIcons.named(card.arrowIcon)
                    size: 18
                    color: card.recommended ? card.tokens.onAccent : card.tokens.accent
                }
            }
        }
    }
}
