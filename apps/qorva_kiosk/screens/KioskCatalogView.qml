import QtQuick
import Qorva.Kiosk

// KioskCatalogView: the catalogue step. The category navigation (top pills or the left rail),
// one scrolling centre surface (promo strip, set-menu strip, category heading, the dishes of the
// selected category or an empty notice) and the bottom dock or, on wide landscape screens, the
// mini-cart rail. Every list is one of the flow controller's models, so a live change of one dish
// repaints its card alone; cards are made as they scroll into view. Geometry comes from
// KioskCatalogLayoutRules, texts from the view's backend; the view lays itself out right to left
// in Arabic.
//   controller: KioskFlowController     categories, dishes, set menus, cart
//   tokens: kioskThemeTokens            colours, radii, shadows, text styles
//   isArabic: bool                      the view's language
//   textScale: real                     the scaled size of a size-1 text (a setting; default 1)
//   screenSize: size                    the whole screen (the portrait flag); default the window
//   signal productAction(kioskProduct product, bool forceCustomize)   a dish card's add or
//                                       customise action, for the shell
//   signal promoBannerTap(kioskPromoBanner banner)                    a tap on the promo strip
//   readonly layout: kioskCatalogLayout; readonly state: KioskCatalogViewState
Item {
    id: view

    property KioskFlowController controller
    property kioskThemeTokens tokens
    property bool isArabic: false
    property real textScale: 1
    property size screenSize: Qt.size(Window.width, Window.height)

    readonly property alias state: backend
    readonly property kioskCatalogLayout layout: KioskCatalogLayoutRules.resolve(width, height, screenSize.width, screenSize.height, backend.menuLayout, controller ? controller.categoryModel.count : 0, textScale, tokens.cardRadius)
    readonly property kioskCatalogTexts texts: backend.texts

    signal productAction(kioskProduct product, bool forceCustomize)
    signal promoBannerTap(kioskPromoBanner banner)

    // Opens the set-menu picker of a card; its answer reaches the cart through the backend.
    function openComboPicker(comboId) {
        const picker = backend.openComboPicker(comboId);
        if (!picker)
            return;
        pickerDialog.createObject(view, {
                "picker": picker,
                "visible": true
            });
    }

    LayoutMirroring.enabled: isArabic
    LayoutMirroring.childrenInherit: true

    KioskCatalogViewState {
        id: backend

        controller: view.controller
        isArabic: view.isArabic
    }

    Rectangle {
        anchors.fill: parent
        color: view.tokens.background
    }

    Item {
        id: column

        objectName: "kiosk_catalog_" + view.layout.mode
        anchors.fill: parent

        KioskCatalogTopBar {
            id: topBar

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            visible: view.layout.showsTopBar
            height: visible ? view.layout.topBarHeight : 0
            model: view.controller ? view.controller.categoryModel : null
            layout: view.layout
            tokens: view.tokens
            mediaPathResolver: backend.mediaResolver
            onCategoryTapped: name => view.controller.selectCategory(name)
        }

        Item {
            id: middle

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: topBar.bottom
            anchors.bottom: dock.top

            KioskCatalogLeftRail {
                id: leftRail

                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                visible: view.layout.showsLeftRail
                width: visible ? view.layout.leftRailWidth : 0
                model: view.controller ? view.controller.categoryModel : null
                layout: view.layout
                tokens: view.tokens
                mediaPathResolver: backend.mediaResolver
                onCategoryTapped: name => view.controller.selectCategory(name)
            }

            KioskMiniCartRail {
                id: miniCart

                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                visible: view.layout.showsMiniCartRail
                width: visible ? view.layout.miniCartRailWidth : 0
                model: view.controller ? view.controller.cartModel : null
                itemCount: view.controller ? view.controller.totalItemCount : 0
                subtotalText: view.controller ? view.controller.subtotalText : ""
                layout: view.layout
                tokens: view.tokens
                texts: view.texts
                mediaPathResolver: backend.mediaResolver
                demoMode: backend.demoMode
                onChangeQuantity: (index, delta) => view.controller.updateItemQuantity(index, delta)
                onViewCart: view.controller.goToCartReview()
            }

            GridView {
                id: grid

                objectName: "kiosk_catalog_dishes"
                anchors.left: leftRail.right
                anchors.right: miniCart.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                clip: true
                cellWidth: view.layout.columnWidth + view.layout.gap
                cellHeight: view.layout.tileHeight + view.layout.gap
                cacheBuffer: Math.round(cellHeight)
                boundsBehavior: Flickable.DragAndOvershootBounds
                model: view.controller ? view.controller.dishModel : null
                delegate: view.layout.editorial ? editorialDelegate : gridDelegate
                header: centreHeader
                footer: centreFooter
            }
        }

        KioskCatalogDock {
            id: dock

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: view.layout.showsBottomDock
            height: visible ? implicitHeight : 0
            itemCount: view.controller ? view.controller.totalItemCount : 0
            subtotalText: view.controller ? view.controller.subtotalText : ""
            layout: view.layout
            tokens: view.tokens
            texts: view.texts
            onViewCart: view.controller.goToCartReview()
        }
    }

    // The components below read this file's ids, so the lint's unqualified-access check is off
    // for them.
    // qmllint disable unqualified

    // The sections above the dishes: promo strip, set-menu strip, category heading.
    Component {
        id: centreHeader

        Column {
            width: grid.width

            Item {
                width: parent.width
                height: view.layout.promoStripHeight + 12
                visible: backend.showsPromoStrip

                KioskBoxShadows {
                    x: promo.x
                    y: promo.y
                    width: promo.width
                    height: promo.height
                    shadows: view.tokens.cardShadows
                    radius: view.layout.promoStripRadius
                }

                KioskDiaporamaPlayer {
                    id: promo

                    objectName: "kiosk_catalog_promo_strip"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: view.layout.sideMargin
                    anchors.rightMargin: view.layout.sideMargin
                    height: view.layout.promoStripHeight
                    banners: backend.banners
                    identity: backend.identity
                    compact: true
                    showDots: backend.banners.length >= 2
                    contentAlignment: Qt.AlignBottom | Qt.AlignLeft
                    textAlign: Text.AlignLeft
                    cornerRadius: view.layout.promoStripRadius
                    mediaPathResolver: backend.mediaResolver
                    scheduler: backend.scheduler
                    fontFamily: view.tokens.fontFamily
                    onBannerTapped: banner => view.promoBannerTap(banner)
                }
            }

            Item {
                width: parent.width
                height: combos.height + 14
                visible: view.controller ? view.controller.comboModel.count > 0 : false

                KioskComboStrip {
                    id: combos

                    y: 14
                    width: parent.width
                    model: view.controller ? view.controller.comboModel : null
                    layout: view.layout
                    tokens: view.tokens
                    texts: view.texts
                    onComboTapped: comboId => view.openComboPicker(comboId)
                }
            }

            KioskCategoryHeading {
                width: parent.width
                visible: category !== ""
                category: view.controller ? view.controller.effectiveSelectedCategory : ""
                subtitle: backend.categorySubtitle(category)
                countText: backend.strings.itemCount(grid.count)
                layout: view.layout
                tokens: view.tokens
            }

            Item {
                width: parent.width
                height: view.layout.gridTopInset
            }
        }
    }

    // Below the dishes: the bottom inset, or the empty notice filling the free height.
    Component {
        id: centreFooter

        Item {
            width: grid.width
            height: grid.count > 0 ? Math.max(0, view.layout.gridBottomInset - view.layout.gap) : Math.max(notice.implicitHeight + 40, grid.height - (grid.headerItem ? grid.headerItem.height : 0))

            Column {
                id: notice

                anchors.centerIn: parent
                width: parent.width - 2 * view.layout.sideMargin
                visible: grid.count === 0
                spacing: 14

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 68
                    height: 68
                    radius: 34
                    color: view.tokens.surfaceAlt

                    KioskIcon {
                        anchors.centerIn: parent
                        icon: KioskIcons.named("restaurant_menu")
                        size: 30
                        color: view.tokens.textMuted
                    }
                }

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: view.texts.emptyCategory
                    textFormat: Text.PlainText
                    color: view.tokens.textSecondary
                    font: view.tokens.bodyStyle(15 * view.layout.textScale).font
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    Component {
        id: gridDelegate

        Item {
            id: cell

            required property var product
            required property real productId
            required property string name
            required property string priceText
            required property string basePriceText
            required property bool isDiscounted
            required property bool isSoldOut
            required property int quantityInCart
            required property bool isInCart
            required property bool isCustomisable
            required property bool requiresCustomisation
            required property bool hasBadge
            required property string badgeLabel
            required property color badgeColor
            required property color badgeInk

            width: grid.cellWidth
            height: grid.cellHeight

            KioskGridDishCard {
                anchors.left: parent.left
                anchors.leftMargin: view.layout.sideMargin
                width: view.layout.columnWidth
                height: view.layout.tileHeight
                tokens: view.tokens
                texts: view.texts
                textScale: view.layout.textScale
                mediaPathResolver: backend.mediaResolver
                demoMode: backend.demoMode
                imageHeight: view.layout.imageHeight
                compact: view.layout.compact
                product: cell.product
                productId: cell.productId
                name: cell.name
                priceText: cell.priceText
                basePriceText: cell.basePriceText
                isDiscounted: cell.isDiscounted
                isSoldOut: cell.isSoldOut
                quantityInCart: cell.quantityInCart
                isInCart: cell.isInCart
                isCustomisable: cell.isCustomisable
                requiresCustomisation: cell.requiresCustomisation
                hasBadge: cell.hasBadge
                badgeLabel: cell.badgeLabel
                badgeColor: cell.badgeColor
                badgeInk: cell.badgeInk
                onProductAction: force => view.productAction(backend.product(cell.productId), force)
                onAdjust: delta => view.controller.adjustProductQuantity(cell.productId, delta)
            }
        }
    }

    Component {
        id: editorialDelegate

        Item {
            id: cell

            required property var product
            required property real productId
            required property string name
            required property string category
            required property string priceText
            required property string basePriceText
            required property bool isDiscounted
            required property bool isSoldOut
            required property int quantityInCart
            required property bool isInCart
            required property bool isCustomisable
            required property bool requiresCustomisation
            required property bool hasBadge
            required property string badgeLabel
            required property color badgeColor
            required property color badgeInk

            width: grid.cellWidth
            height: grid.cellHeight

            KioskEditorialDishCard {
                anchors.left: parent.left
                anchors.leftMargin: view.layout.sideMargin
                width: view.layout.columnWidth
                height: view.layout.tileHeight
                tokens: view.tokens
                texts: view.texts
                textScale: view.layout.textScale
                mediaPathResolver: backend.mediaResolver
                demoMode: backend.demoMode
                product: cell.product
                productId: cell.productId
                name: cell.name
                category: cell.category
                priceText: cell.priceText
                basePriceText: cell.basePriceText
                isDiscounted: cell.isDiscounted
                isSoldOut: cell.isSoldOut
                quantityInCart: cell.quantityInCart
                isInCart: cell.isInCart
                isCustomisable: cell.isCustomisable
                requiresCustomisation: cell.requiresCustomisation
                hasBadge: cell.hasBadge
                badgeLabel: cell.badgeLabel
                badgeColor: cell.badgeColor
                badgeInk: cell.badgeInk
                onProductAction: force => view.productAction(backend.product(cell.productId), force)
                onAdjust: delta => view.controller.adjustProductQuantity(cell.productId, delta)
            }
        }
    }

    Component {
        id: pickerDialog

        KioskComboPickerDialog {
            tokens: view.tokens
            textScale: view.layout.textScale
            mediaPathResolver: backend.mediaResolver
            demoMode: backend.demoMode
            onReleased: backend.releasePicker(picker)
        }
    }
}
