pragma ComponentBehavior: Bound
import QtQuick
import Qorva.Ui
import Qorva.Kiosk

// KioskOrderTypeView: the order-type step. A headline, a sub-headline and two channel cards,
// dine-in first; a tap on a card hands its channel to `select`, which the shell binds to the flow
// controller's selectOrderType. The cards stack below 560 wide (drawing beside the texts from
// 460 wide) and follow the text direction when side by side; the page scrolls when it does not
// fit. The view holds no state and plays no sound.
//   identity: kioskIdentity      the restaurant's branding (the channel texts)
//   tokens: kioskThemeTokens     colours, radii, text styles
//   isArabic: bool               Arabic texts
//   signal select(string channel)   "dineIn" or "takeaway"
Item {
    id: view

    property kioskIdentity identity
    property kioskThemeTokens tokens
    property bool isArabic: false
    readonly property kioskOrderTypeMetrics metrics: backend.metrics

    signal select(string channel)

    KioskOrderTypeViewState {
        id: backend

        identity: view.identity
        isArabic: view.isArabic
        cardRadius: view.tokens.cardRadius
        areaSize: Qt.size(view.width, view.height)
    }

    Flickable {
        id: page

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.implicitHeight + 2 * view.metrics.pagePadding)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content

            width: Math.min(view.metrics.contentMaxWidth, page.width - 2 * view.metrics.pagePadding)
            x: (page.width - width) / 2
            y: Math.max(view.metrics.pagePadding, (page.height - implicitHeight) / 2)
            spacing: view.metrics.isShort ? 8 : 12

            KioskScreenText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: backend.texts.headline
                textStyle: view.tokens.displayStyle(view.metrics.headlineSize)
            }
            KioskScreenText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: backend.texts.subheadline
                textStyle: view.tokens.bodyStyle(view.metrics.subheadlineSize)
            }
            Item {
                width: 1
                height: view.metrics.isShort ? 6 : 18
            }
            Grid {
                id: cards

                readonly property real cardWidth: view.metrics.stacked ? width : (width - columnSpacing) / 2
                readonly property real cardHeight: Math.max(dineIn.implicitHeight, takeaway.implicitHeight)

                width: parent.width
                columns: view.metrics.stacked ? 1 : 2
                columnSpacing: view.metrics.cardSpacing
                rowSpacing: view.metrics.cardSpacing

                KioskOrderTypeCard {
                    id: dineIn

                    objectName: "kiosk_order_type_dine_in"
                    channel: "dineIn"
                    width: cards.cardWidth
                    height: view.metrics.stacked ? implicitHeight : cards.cardHeight
                    tokens: view.tokens
                    metrics: view.metrics
                    title: backend.dineInTitle
                    subtitle: backend.dineInSubtitle
                    actionLabel: backend.texts.actionLabel
                    arrowIcon: backend.arrowIcon
                    onTapped: view.select("dineIn")
                }
                KioskOrderTypeCard {
                    id: takeaway

                    objectName: "kiosk_order_type_takeaway"
                    channel: "takeaway"
                    width: cards.cardWidth
                    height: view.metrics.stacked ? implicitHeight : cards.cardHeight
                    tokens: view.tokens
                    metrics: view.metrics
                    title: backend.takeawayTitle
                    subtitle: backend.takeawaySubtitle
                    actionLabel: backend.texts.actionLabel
                    arrowIcon: backend.arrowIcon
                    onTapped: view.select("takeaway")
                }
            }
        }
    }
}
