import QtQuick
import Qorva.Kiosk

// KioskMiniCartRail: the cart on the end side of wide landscape screens: a header with the item
// count, the lines (artwork, label, modifiers, line total and a stepper whose minus shows a
// delete icon at quantity 1), or an empty notice; then the total and the view-cart button
// ("kiosk_view_cart_cta").
//   model: the controller's cart lines; itemCount: int; subtotalText: string
//   layout: kioskCatalogLayout; tokens: kioskThemeTokens; texts: kioskCatalogTexts
//   mediaPathResolver: var; demoMode: bool
//   signal changeQuantity(int index, real delta)
//   signal viewCart()
Rectangle {
    id: rail

    property var model
    property int itemCount: 0
    property string subtotalText
    property kioskCatalogLayout layout
    property kioskThemeTokens tokens
    property kioskCatalogTexts texts
    property var mediaPathResolver: null
    property bool demoMode: false

    readonly property real textScale: layout.textScale
    readonly property bool hasLines: model ? model.count > 0 : false

    signal changeQuantity(int index, real delta)
    signal viewCart

    objectName: "kiosk_right_mini_cart_rail"
    width: layout.miniCartRailWidth
    color: tokens.surface2

    Rectangle {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: rail.tokens.outline
    }

    Item {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 1
        height: 64

        KioskIcon {
            id: bag

            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            icon: KioskIcons.named("shopping_bag")
            size: 24
            color: rail.tokens.accent
        }

        Text {
            anchors.left: bag.right
            anchors.leftMargin: 10
            anchors.right: countPill.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: rail.texts.railTitle
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
            color: rail.tokens.textPrimary
            font: rail.tokens.titleStyle(800, 18 * rail.textScale).font
            maximumLineCount: 1
            elide: Text.ElideRight
        }

        Rectangle {
            id: countPill

            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(height, countText.implicitWidth + 16)
            height: countText.implicitHeight + 8
            radius: height / 2
            color: rail.hasLines ? rail.tokens.accent : rail.tokens.surfaceAlt

            Text {
                id: countText

                anchors.centerIn: parent
                text: rail.itemCount
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: rail.hasLines ? rail.tokens.onAccent : rail.tokens.textSecondary
                font: rail.tokens.priceStyle(14 * rail.textScale).font
            }
        }

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: rail.tokens.outline
        }
    }

    ListView {
        id: lines

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: footer.top
        anchors.leftMargin: 15
        anchors.rightMargin: 14
        topMargin: 14
        bottomMargin: 14
        spacing: 10
        clip: true
        visible: rail.hasLines
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: rail.model
        delegate: lineDelegate
    }

    Column {
        anchors.centerIn: lines
        width: lines.width - 16
        visible: !rail.hasLines
        spacing: 10

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            radius: 32
            color: rail.tokens.surfaceAlt

            KioskIcon {
                anchors.centerIn: parent
                icon: KioskIcons.named("shopping_bag")
                size: 28
                color: rail.tokens.textMuted
            }
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: rail.texts.railEmptyTitle
            textFormat: Text.PlainText
            color: rail.tokens.textPrimary
            font: rail.tokens.titleStyle(800, 16 * rail.textScale).font
            wrapMode: Text.Wrap
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: rail.texts.railEmptyHint
            textFormat: Text.PlainText
            color: rail.tokens.textSecondary
            font: rail.tokens.bodyStyle(13.5 * rail.textScale).font
            wrapMode: Text.Wrap
        }
    }

    Item {
        id: footer

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 1
        height: totalRow.height + 56 + 16 * 2 + 12

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 1
            color: rail.tokens.outline
        }

        Item {
            id: totalRow

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            height: Math.max(totalLabel.implicitHeight, totalValue.height)

            Text {
                id: totalLabel

                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 2 / 5
                text: rail.texts.railTotal
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: rail.tokens.textSecondary
                font: rail.tokens.labelStyle(14 * rail.textScale).font
                maximumLineCount: 1
                elide: Text.ElideRight
            }

            Text {
                id: totalValue

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 3 / 5
                height: 34
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                text: rail.subtotalText
                textFormat: Text.PlainText
                color: rail.tokens.textPrimary
                font: rail.tokens.priceStyle(26 * rail.textScale).font
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                maximumLineCount: 1
            }
        }

        Rectangle {
            objectName: "kiosk_view_cart_cta"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            height: 56
            radius: 28
            enabled: rail.hasLines
            color: rail.hasLines ? rail.tokens.accent : rail.tokens.surfaceAlt
            Accessible.role: Accessible.Button
            Accessible.name: rail.texts.viewCart

            Row {
                anchors.centerIn: parent
                spacing: 10

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: rail.texts.viewCart
                    horizontalAlignment: Text.AlignLeft
                    textFormat: Text.PlainText
                    color: rail.hasLines ? rail.tokens.onAccent : rail.tokens.textMuted
                    font: rail.tokens.titleStyle(800, 16.5 * rail.textScale, {
                            "color": rail.hasLines ? rail.tokens.onAccent : rail.tokens.textMuted
                        }).font
                    maximumLineCount: 1
                }

                KioskIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: KioskIcons.named(rail.texts.isArabic ? "arrow_back" : "arrow_forward")
                    size: 22
                    color: rail.hasLines ? rail.tokens.onAccent : rail.tokens.textMuted
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: rail.viewCart()
            }
        }
    }

    // The delegate reads this file's ids, so the lint's unqualified-access check is off for it.
    // qmllint disable unqualified
    Component {
        id: lineDelegate

        Rectangle {
            id: line

            required property int index
            required property var product
            required property string label
            required property int quantity
            required property string lineTotalText
            required property string modifierSummary
            required property bool showsDeleteIcon

            width: ListView.view.width
            height: row.height + 8 + stepper.height + 24
            radius: 14
            color: rail.tokens.background
            border.color: rail.tokens.outline
            border.width: 1

            Item {
                id: row

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 12
                height: Math.max(46, texts.height)

                KioskDishArtwork {
                    id: artwork

                    anchors.left: parent.left
                    anchors.top: parent.top
                    width: 46
                    height: 46
                    product: line.product
                    tokens: rail.tokens
                    mediaPathResolver: rail.mediaPathResolver
                    demoMode: rail.demoMode
                    compact: true
                    cornerRadius: 10
                }

                Column {
                    id: texts

                    anchors.left: artwork.right
                    anchors.leftMargin: 10
                    anchors.right: total.left
                    anchors.rightMargin: 8
                    spacing: 2

                    Text {
                        width: parent.width
                        text: line.label
                        horizontalAlignment: Text.AlignLeft
                        textFormat: Text.PlainText
                        color: rail.tokens.textPrimary
                        font: rail.tokens.titleStyle(700, 14 * rail.textScale).font
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }

                    Text {
                        width: parent.width
                        visible: line.modifierSummary !== ""
                        text: line.modifierSummary
                        horizontalAlignment: Text.AlignLeft
                        textFormat: Text.PlainText
                        color: rail.tokens.textMuted
                        font: rail.tokens.bodyStyle(12 * rail.textScale).font
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }

                Text {
                    id: total

                    anchors.right: parent.right
                    anchors.top: parent.top
                    text: line.lineTotalText
                    horizontalAlignment: Text.AlignLeft
                    textFormat: Text.PlainText
                    color: rail.tokens.textPrimary
                    font: rail.tokens.priceStyle(14.5 * rail.textScale).font
                }
            }

            Rectangle {
                id: stepper

                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.top: row.bottom
                anchors.topMargin: 8
                width: stepperRow.width + 8
                height: 38
                radius: 19
                color: rail.tokens.surface
                border.color: rail.tokens.outline
                border.width: 1

                Row {
                    id: stepperRow

                    anchors.centerIn: parent

                    Item {
                        width: 38
                        height: 38
                        Accessible.role: Accessible.Button

                        KioskIcon {
                            anchors.centerIn: parent
                            icon: KioskIcons.named(line.showsDeleteIcon ? "delete_outline" : "remove")
                            size: 19
                            color: line.showsDeleteIcon ? rail.tokens.danger : rail.tokens.textPrimary
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: rail.changeQuantity(line.index, -1)
                        }
                    }

                    Text {
                        width: Math.max(22, implicitWidth)
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: line.quantity
                        textFormat: Text.PlainText
                        color: rail.tokens.textPrimary
                        font: rail.tokens.priceStyle(15 * rail.textScale).font
                    }

                    Item {
                        width: 38
                        height: 38
                        Accessible.role: Accessible.Button

                        KioskIcon {
                            anchors.centerIn: parent
                            icon: KioskIcons.named("add")
                            size: 19
                            color: rail.tokens.accent
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: rail.changeQuantity(line.index, 1)
                        }
                    }
                }
            }
        }
    }
}
