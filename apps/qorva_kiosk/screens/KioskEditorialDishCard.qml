import QtQuick
import Qorva.Kiosk

// KioskEditorialDishCard: one dish as a row card, the artwork panel at the start (full height)
// and the body after it: label, category line, price and the action. It fills the tile it is
// given and decides its own compactness from its width.
//   The same inputs and signals as KioskGridDishCard, without imageHeight and compact, plus
//   category: string (the category line).
KioskTactileCard {
    id: card

    property kioskThemeTokens tokens
    property kioskCatalogTexts texts
    property real textScale: 1
    property var mediaPathResolver: null
    property bool demoMode: false
    property kioskProduct product
    property real productId: 0
    property string name
    property string category
    property string priceText
    property string basePriceText
    property bool isDiscounted: false
    property bool isSoldOut: false
    property int quantityInCart: 0
    property bool isInCart: false
    property bool isCustomisable: false
    property bool requiresCustomisation: false
    property bool hasBadge: false
    property string badgeLabel
    property color badgeColor
    property color badgeInk

    readonly property kioskDishCardLook look: KioskDishCardRules.editorial(isSoldOut, isInCart, requiresCustomisation, isCustomisable, width, tokens.cardRadius)

    signal productAction(bool forceCustomize)
    signal adjust(real delta)

    objectName: "kiosk_dish_card_" + productId
    interactive: look.tappable
    radius: tokens.cardRadius
    color: tokens.surface
    borderColor: look.accentBorder ? Qt.rgba(tokens.accent.r, tokens.accent.g, tokens.accent.b, look.borderOpacity) : tokens.outline
    borderWidth: look.borderWidth
    shadows: tokens.cardShadows
    opacity: look.opacity
    Accessible.name: name
    onTapped: card.productAction(false)

    // The artwork panel: rounded on the start side, square on the end side (the clip cuts the
    // artwork's end corners off; start and end follow the reading direction).
    Item {
        id: panel

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: card.look.artworkWidth
        clip: true

        KioskDishArtwork {
            anchors.left: parent.left
            width: parent.width + card.look.artworkRadius
            height: parent.height
            product: card.product
            tokens: card.tokens
            mediaPathResolver: card.mediaPathResolver
            demoMode: card.demoMode
            compact: card.look.compact
            cornerRadius: card.look.artworkRadius
        }

        Rectangle {
            anchors.fill: parent
            visible: card.look.showsSoldOutVeil
            color: Qt.rgba(0, 0, 0, 0.48)

            KioskDishPill {
                objectName: "kiosk_dish_out_of_stock_" + card.productId
                anchors.centerIn: parent
                text: card.texts.soldOut
                fill: card.tokens.danger
                ink: "white"
                font: card.tokens.labelStyle(12 * card.textScale, {
                        "fontWeight": 800
                    }).font
            }
        }

        KioskDishPill {
            visible: card.hasBadge && !card.isSoldOut
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: card.look.overlayInset
            text: card.badgeLabel
            fill: card.badgeColor
            ink: card.badgeInk
            font: card.tokens.labelStyle(10.5 * card.textScale, {
                    "fontWeight": 800
                }).font
        }

        KioskDishPill {
            objectName: "kiosk_dish_qty_badge_" + card.productId
            visible: card.look.showsQuantityBadge
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            anchors.margins: card.look.overlayInset
            text: card.texts.quantityBadge(card.quantityInCart)
            fill: card.tokens.accent
            ink: card.tokens.onAccent
            font: card.tokens.priceStyle(13 * card.textScale, {
                    "color": card.tokens.onAccent
                }).font
        }
    }

    Item {
        id: body

        anchors.left: panel.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: card.look.bodyHorizontalInset

        Column {
            width: parent.width
            spacing: 3

            Text {
                width: parent.width
                text: card.name
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: card.tokens.textPrimary
                font: card.tokens.titleStyle(700, (card.look.compact ? 15 : 16.5) * card.textScale, {
                        "decoration": card.look.struckLabel ? "lineThrough" : "none"
                    }).font
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            Text {
                width: parent.width
                text: card.texts.editorialSubline(card.category, card.look.showsCustomisableNote)
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: card.tokens.textMuted
                font: card.tokens.bodyStyle(12.5 * card.textScale).font
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        Row {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: parent.width - action.width - 8
            spacing: 8

            Text {
                id: price

                width: Math.min(implicitWidth, parent.width - (struck.visible ? struck.width + 8 : 0))
                text: card.priceText
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: card.isSoldOut ? card.tokens.textMuted : card.isDiscounted ? card.tokens.success : card.tokens.textPrimary
                font: card.tokens.priceStyle((card.look.compact ? 16 : 18) * card.textScale).font
                maximumLineCount: 1
                elide: Text.ElideRight
            }

            Text {
                id: struck

                // Hidden without a discount, and then empty: a price patch lays out the shown
                // price alone.
                visible: card.isDiscounted
                anchors.baseline: price.baseline
                text: card.isDiscounted ? card.basePriceText : ""
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: card.tokens.textMuted
                font: card.tokens.priceStyle(12.5 * card.textScale, {
                        "fontWeight": 600,
                        "decoration": "lineThrough"
                    }).font
                maximumLineCount: 1
            }
        }
    }

    KioskDishAction {
        id: action

        // Over the card's own tap area, at the bottom end corner of the body.
        parent: card
        z: 2
        x: LayoutMirroring.enabled ? card.look.bodyHorizontalInset : card.width - width - card.look.bodyHorizontalInset
        y: card.height - height - card.look.bodyHorizontalInset
        look: card.look
        tokens: card.tokens
        texts: card.texts
        textScale: card.textScale
        productId: card.productId
        quantity: card.quantityInCart
        onProductAction: force => card.productAction(force)
        onAdjust: delta => card.adjust(delta)
    }
}
