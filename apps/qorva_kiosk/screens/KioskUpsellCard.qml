import QtQuick
import QtQuick.Layouts
import Qorva.Kiosk

// One suggested product of the cart review: its picture across the top, its name and price,
// and an add button; a tap anywhere on the card, or on the button, adds it.
KioskTactileCard {
    id: card

    required property KioskCartReviewState reviewState
    required property kioskCartReviewMetrics metrics
    required property kioskThemeTokens tokens
    required property int index
    required property string label
    required property string priceText
    required property string cardKey
    required property string addKey

    signal add

    readonly property real cardRadius: Math.min(tokens.cardRadius, 18)

    objectName: cardKey
    width: metrics.upsellCardWidth
    radius: cardRadius
    color: tokens.surface
    borderColor: tokens.outline
    borderWidth: 1
    shadows: tokens.cardShadows
    pressedScale: 0.968
    onTapped: card.add()

    // The picture's top corners follow the card's; it is drawn one radius taller and clipped.
    Item {
        id: picture

        x: 1
        y: 1
        width: card.width - 2
        height: card.metrics.upsellImageHeight
        clip: true

        KioskDishArtwork {
            width: parent.width
            height: parent.height + card.cardRadius
            product: card.reviewState.upsellProduct(card.index)
            tokens: card.tokens
            mediaPathResolver: card.reviewState.mediaResolver
            demoMode: card.reviewState.demoMode
            cornerRadius: card.cardRadius - 1
            compact: true
        }
    }

    // The name takes the room between the picture and the price, on at most its lines.
    Text {
        anchors.top: picture.bottom
        anchors.topMargin: 6
        anchors.bottom: price.top
        anchors.bottomMargin: 2
        x: 10
        width: card.width - 20
        horizontalAlignment: Text.AlignLeft
        text: card.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        maximumLineCount: card.metrics.upsellNameLines
        clip: true
        color: card.tokens.textPrimary
        font: card.tokens.titleStyle(700, 13).font
    }
    Text {
        id: price

        x: 10
        y: card.height - card.metrics.upsellAddHeight - 10 - 6 - height
        width: card.width - 20
        horizontalAlignment: Text.AlignLeft
        text: card.priceText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: card.tokens.textPrimary
        font: card.tokens.priceStyle(13.5).font
    }

    // Above the card's own press area, so that it takes its taps itself.
    Rectangle {
        parent: card
        z: 1
        objectName: card.addKey
        x: 10
        y: card.height - height - 10
        width: card.width - 20
        height: card.metrics.upsellAddHeight
        radius: 10
        color: card.tokens.accent
        opacity: addArea.pressed ? 0.85 : 1
        Accessible.role: Accessible.Button
        Accessible.name: card.reviewState.upsellAddLabel

        Row {
            anchors.centerIn: parent
            spacing: 6

            KioskIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: KioskIcons.named("add")
                size: 18
                color: card.tokens.onAccent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignLeft
                text: card.reviewState.upsellAddLabel
                textFormat: Text.PlainText
                color: card.tokens.onAccent
                font: card.tokens.labelStyle(14, {
                        "fontWeight": 800,
                        "color": card.tokens.onAccent
                    }).font
            }
        }
        MouseArea {
            id: addArea

            anchors.fill: parent
            onClicked: card.add()
        }
    }
}
