import QtQuick
import Qorva.Kiosk

// KioskGridDishCard: one dish as a tile, the artwork on top (exactly imageHeight high) and the
// body under it: label, customisable note, prices and the action. Everything it shows is given
// already computed (a row of the dish list); its look comes from KioskDishCardRules.
//   tokens: kioskThemeTokens; texts: kioskCatalogTexts; textScale: real
//   mediaPathResolver: var; demoMode: bool; imageHeight: real; compact: bool
//   product: kioskProduct (the artwork's), productId, name, priceText, basePriceText,
//   isDiscounted, isSoldOut, quantityInCart, isInCart, isCustomisable, requiresCustomisation,
//   hasBadge, badgeLabel, badgeColor, badgeInk
//   signal productAction(bool forceCustomize)   the card's tap (plain) and its buttons
//   signal adjust(real delta)                   the stepper's minus
KioskTactileCard {
    id: card

    property kioskThemeTokens tokens
    property kioskCatalogTexts texts
    property real textScale: 1
    property var mediaPathResolver: null
    property bool demoMode: false
    property real imageHeight: 140
    property bool compact: false
    property kioskProduct product
    property real productId: 0
    property string name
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

    readonly property kioskDishCardLook look: KioskDishCardRules.grid(isSoldOut, isInCart, requiresCustomisation, isCustomisable, compact, tokens.cardRadius)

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

    // The artwork stage: rounded at the top, square at the bottom (the clip cuts the artwork's
    // lower corners off).
    Item {
        id: stage

        width: parent.width
        height: card.imageHeight
        clip: true

        KioskDishArtwork {
            width: parent.width
            height: parent.height + card.look.artworkRadius
            product: card.product
            tokens: card.tokens
            mediaPathResolver: card.mediaPathResolver
            demoMode: card.demoMode
            compact: card.compact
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
            font: card.tokens.labelStyle(11 * card.textScale, {
                    "fontWeight": 800
                }).font
        }

        KioskDishPill {
            visible: card.isDiscounted
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.margins: card.look.overlayInset
            text: card.texts.happyHour
            fill: card.tokens.success
            ink: "white"
            font: card.tokens.labelStyle(11 * card.textScale, {
                    "fontWeight": 800
                }).font
        }

        KioskDishPill {
            objectName: "kiosk_dish_qty_badge_" + card.productId
            visible: card.look.showsQuantityBadge
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: card.look.overlayInset
            text: card.texts.quantityBadge(card.quantityInCart)
            fill: card.tokens.accent
            ink: card.tokens.onAccent
            shadows: card.tokens.cardShadows
            font: card.tokens.priceStyle(13 * card.textScale, {
                    "color": card.tokens.onAccent
                }).font
        }
    }

    // The body: label and note at the top, prices at the bottom start (the action stands at the
    // bottom end, over the card's tap area).
    Item {
        id: body

        anchors.top: stage.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: card.look.bodyHorizontalInset
        anchors.rightMargin: card.look.bodyHorizontalInset
        anchors.topMargin: card.look.bodyVerticalInset
        anchors.bottomMargin: card.look.bodyVerticalInset

        Column {
            width: parent.width
            spacing: 3

            Text {
                width: parent.width
                text: card.name
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: card.tokens.textPrimary
                font: card.tokens.titleStyle(700, (card.compact ? 14 : 15.5) * card.textScale, {
                        "decoration": card.look.struckLabel ? "lineThrough" : "none"
                    }).font
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            Text {
                width: parent.width
                visible: card.look.showsCustomisableNote
                text: card.texts.customisable
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: card.tokens.textMuted
                font: card.tokens.bodyStyle(12 * card.textScale).font
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        Column {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: parent.width - action.width - 8

            // Shown only with a discount: while hidden it keeps no text, so that a price patch
            // lays out the shown price alone.
            Text {
                width: parent.width
                visible: card.isDiscounted
                text: card.isDiscounted ? card.basePriceText : ""
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: card.tokens.textMuted
                font: card.tokens.priceStyle(12 * card.textScale, {
                        "fontWeight": 600,
                        "decoration": "lineThrough"
                    }).font
                maximumLineCount: 1
                elide: Text.ElideRight
            }

            Text {
                width: parent.width
                text: card.priceText
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: card.isSoldOut ? card.tokens.textMuted : card.isDiscounted ? card.tokens.success : card.tokens.textPrimary
                font: card.tokens.priceStyle((card.compact ? 15 : 17) * card.textScale).font
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }

    KioskDishAction {
        id: action

        // Over the card's own tap area, so that its buttons take their own presses; at the
        // bottom end corner of the body.
        parent: card
        z: 2
        x: LayoutMirroring.enabled ? card.look.bodyHorizontalInset : card.width - width - card.look.bodyHorizontalInset
        y: card.height - height - card.look.bodyVerticalInset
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
