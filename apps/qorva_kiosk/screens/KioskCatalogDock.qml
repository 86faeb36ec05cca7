import QtQuick
import Qorva.Kiosk

// KioskCatalogDock: the bottom dock with the full-width view-cart button ("kiosk_view_cart_cta"):
// the item count, "Voir ma commande", the subtotal and an arrow while the cart holds something;
// disabled with a hint while it is empty.
//   itemCount: int; subtotalText: string; layout: kioskCatalogLayout
//   tokens: kioskThemeTokens; texts: kioskCatalogTexts
//   signal viewCart()
Rectangle {
    id: dock

    property int itemCount: 0
    property string subtotalText
    property kioskCatalogLayout layout
    property kioskThemeTokens tokens
    property kioskCatalogTexts texts

    readonly property real textScale: layout.textScale
    readonly property bool active: itemCount > 0

    signal viewCart

    objectName: "kiosk_portrait_bottom_cart_bar"
    implicitHeight: button.height + 2 * 12
    color: tokens.surface2

    KioskBoxShadows {
        z: -1
        anchors.fill: parent
        shadows: dock.tokens.dockShadows
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: dock.tokens.outline
    }

    Rectangle {
        id: button

        objectName: "kiosk_view_cart_cta"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: dock.layout.sideMargin
        anchors.rightMargin: dock.layout.sideMargin
        height: dock.layout.dockButtonHeight
        radius: height / 2
        enabled: dock.active
        color: dock.active ? dock.tokens.accent : dock.tokens.surfaceAlt
        border.color: dock.active ? dock.tokens.accent : dock.tokens.outline
        border.width: dock.active ? 0 : 1
        Accessible.role: Accessible.Button
        Accessible.name: dock.active ? dock.texts.viewCart : dock.texts.dockEmpty

        Item {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 18
            visible: dock.active

            Rectangle {
                id: countPill

                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(height, countText.implicitWidth + 16)
                height: button.height - 16
                radius: height / 2
                color: Qt.rgba(dock.tokens.onAccent.r, dock.tokens.onAccent.g, dock.tokens.onAccent.b, 0.18)

                Text {
                    id: countText

                    anchors.centerIn: parent
                    text: dock.itemCount
                    horizontalAlignment: Text.AlignLeft
                    textFormat: Text.PlainText
                    color: dock.tokens.onAccent
                    font: dock.tokens.priceStyle(16 * dock.textScale, {
                            "color": dock.tokens.onAccent
                        }).font
                }
            }

            Text {
                anchors.left: countPill.right
                anchors.leftMargin: 12
                anchors.right: subtotal.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: dock.texts.viewCart
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: dock.tokens.onAccent
                font: dock.tokens.titleStyle(800, 17 * dock.textScale, {
                        "color": dock.tokens.onAccent
                    }).font
                maximumLineCount: 1
                elide: Text.ElideRight
            }

            Text {
                id: subtotal

                anchors.right: arrow.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: dock.subtotalText
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: dock.tokens.onAccent
                font: dock.tokens.priceStyle(18 * dock.textScale, {
                        "color": dock.tokens.onAccent
                    }).font
            }

            KioskIcon {
                id: arrow

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon: KioskIcons.named(dock.texts.isArabic ? "arrow_back" : "arrow_forward")
                size: 22
                color: dock.tokens.onAccent
            }
        }

        Row {
            anchors.centerIn: parent
            visible: !dock.active
            spacing: 10

            KioskIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: KioskIcons.named("shopping_bag")
                size: 22
                color: dock.tokens.textSecondary
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: dock.texts.dockEmpty
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: dock.tokens.textSecondary
                font: dock.tokens.titleStyle(700, 16 * dock.textScale, {
                        "color": dock.tokens.textSecondary
                    }).font
                maximumLineCount: 1
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: dock.viewCart()
        }
    }
}
