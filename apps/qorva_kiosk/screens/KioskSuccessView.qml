import QtQuick
import Qorva.Ui
import Qorva.Kiosk

// The success step: the order's ticket with its number, the table tent and either the bar
// pattern to show at the counter or the card confirmation; the countdown before the kiosk starts
// over by itself, and a button that starts a new order at once.
Item {
    id: view

    required property KioskFlowController controller
    required property kioskThemeTokens tokens
    required property bool isArabic
    required property string currencySymbol

    function _withAlpha(c, a) {
        return Qt.rgba(c.r, c.g, c.b, c.a * a);
    }

    objectName: "kiosk_success_view"
    LayoutMirroring.enabled: view.isArabic
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        color: view.tokens.background
    }

    KioskSuccessViewState {
        id: ticket

        controller: view.controller
        isArabic: view.isArabic
        currencySymbol: view.currencySymbol
        windowWidth: view.Window.width
        windowHeight: view.Window.height
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * content.y
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content

            x: (scroller.width - width) / 2
            y: Math.max(ticket.marginY, (scroller.height - implicitHeight) / 2)
            width: Math.min(scroller.width - 2 * ticket.marginX, ticket.contentMaxWidth)
            spacing: ticket.isShort ? 10 : 16

            // The success badge.
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: ticket.badgeOuter
                height: width
                radius: width / 2
                color: view._withAlpha(view.tokens.success, 0.14)

                Rectangle {
                    anchors.centerIn: parent
                    width: ticket.badgeInner
                    height: width
                    radius: width / 2
                    color: view.tokens.success

                    KioskIcon {
                        anchors.centerIn: parent
                        icon: KioskIcons.named("check")
                        size: ticket.badgeIcon
                        color: ticket.badgeCheckColor
                    }
                }
            }
            Column {
                width: parent.width
                spacing: 6

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: ticket.title
                    color: view.tokens.textPrimary
                    font: view.tokens.displayStyle(ticket.titleSize).font
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: ticket.subtitle
                    color: view.tokens.textSecondary
                    font: view.tokens.bodyStyle(ticket.subtitleSize).font
                }
            }

            // The ticket.
            Item {
                width: parent.width
                height: ticketBody.height

                KioskBoxShadows {
                    anchors.fill: parent
                    shadows: view.tokens.cardShadows
                    radius: 24
                }
                Item {
                    id: ticketBody

                    width: parent.width
                    height: ticketColumn.y + ticketColumn.implicitHeight + 22
                    clip: true

                    Rectangle {
                        anchors.fill: parent
                        radius: 24
                        color: view.tokens.surface
                        border.color: view.tokens.outline
                        border.width: 1
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 12
                        width: 48
                        height: 4
                        radius: 2
                        color: view.tokens.accent
                    }
                    Column {
                        id: ticketColumn

                        y: 28
                        width: parent.width
                        spacing: 14

                        // The order section.
                        Column {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: parent.width - 48
                            spacing: 6

                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                textFormat: Text.PlainText
                                text: ticket.numberLabel
                                color: view.tokens.textSecondary
                                font: view.tokens.labelStyle(12, {
                                        "letterSpacing": ticket.numberLabelSpacing
                                    }).font
                            }
                            Text {
                                objectName: "kiosk_success_order_number"
                                width: parent.width
                                height: ticket.orderNumberSize * 1.1
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 16
                                textFormat: Text.PlainText
                                text: ticket.orderDisplay
                                color: view.tokens.accent
                                font: view.tokens.priceStyle(ticket.orderNumberSize, {
                                        "letterSpacing": 0.5,
                                        "height": 1.02
                                    }).font
                            }
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: ticket.hasTent
                                width: Math.min(parent.width, tentRow.implicitWidth + 28)
                                height: tentRow.implicitHeight + 12
                                radius: height / 2
                                color: view.tokens.surfaceAlt
                                border.color: view.tokens.outline
                                border.width: 1

                                Row {
                                    id: tentRow

                                    anchors.centerIn: parent
                                    spacing: 8

                                    KioskIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        icon: KioskIcons.named("table_restaurant")
                                        size: 18
                                        color: view.tokens.accent
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        textFormat: Text.PlainText
                                        text: ticket.tentText
                                        color: view.tokens.textPrimary
                                        font: view.tokens.titleStyle(700, 14).font
                                    }
                                }
                            }
                        }

                        TicketPerforationSeam {
                            width: parent.width
                            notchColor: view.tokens.background
                            lineColor: view.tokens.outline
                        }

                        // The payment section.
                        Column {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: parent.width - 48
                            spacing: 12

                            Rectangle {
                                visible: ticket.showBarcode
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Math.min(parent.width, ticket.barcodeMaxWidth + 32)
                                height: barcodeColumn.implicitHeight + 28
                                radius: 14
                                color: ticket.barcodeBoxColor
                                border.color: ticket.barcodeBoxBorder
                                border.width: 1
                                LayoutMirroring.enabled: false
                                LayoutMirroring.childrenInherit: true

                                Column {
                                    id: barcodeColumn

                                    anchors.centerIn: parent
                                    width: parent.width - 32
                                    spacing: 8

                                    LinearBarcodePainter {
                                        objectName: "kiosk_success_barcode_bars"
                                        width: parent.width
                                        height: ticket.barcodeHeight
                                        code: ticket.barcodeText
                                    }
                                    Text {
                                        objectName: "kiosk_success_barcode_text"
                                        width: parent.width
                                        height: 22
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                        fontSizeMode: Text.HorizontalFit
                                        minimumPixelSize: 8
                                        textFormat: Text.PlainText
                                        text: ticket.barcodeText
                                        color: ticket.barcodeInk
                                        font: QorvaTypography.tabularFigures(ticket.barcodeInk, 16, {
                                                "fontWeight": 700,
                                                "letterSpacing": 2.2
                                            }).font
                                    }
                                }
                            }
                            Row {
                                visible: ticket.isCounterPayment
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 8

                                KioskIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    icon: KioskIcons.named("qr_code_scanner")
                                    size: 20
                                    color: view.tokens.accent
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.min(implicitWidth, content.width - 100)
                                    wrapMode: Text.Wrap
                                    textFormat: Text.PlainText
                                    text: ticket.scanNote
                                    color: view.tokens.textSecondary
                                    font: view.tokens.bodyStyle(13).font
                                }
                            }
                            Rectangle {
                                objectName: "kiosk_success_card_block"
                                visible: !ticket.isCounterPayment
                                width: parent.width
                                height: cardRow.implicitHeight + 24
                                radius: 14
                                color: view._withAlpha(view.tokens.success, 0.11)
                                border.color: view._withAlpha(view.tokens.success, 0.35)
                                border.width: 1

                                Row {
                                    id: cardRow

                                    anchors.centerIn: parent
                                    spacing: 8

                                    KioskIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        icon: KioskIcons.named("verified")
                                        size: 22
                                        color: view.tokens.success
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: Math.min(implicitWidth, content.width - 110)
                                        wrapMode: Text.Wrap
                                        horizontalAlignment: Text.AlignHCenter
                                        textFormat: Text.PlainText
                                        text: ticket.cardBlockText
                                        color: view.tokens.textPrimary
                                        font: view.tokens.titleStyle(700, 14).font
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // The countdown.
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10

                KioskCountdownRing {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 40
                    strokeWidth: 3.5
                    progress: ticket.countdownProgress
                    color: view.tokens.accent
                    trackColor: view.tokens.outline

                    Text {
                        textFormat: Text.PlainText
                        text: ticket.seconds
                        color: view.tokens.textPrimary
                        font: view.tokens.priceStyle(14, {
                                "fontWeight": 800
                            }).font
                    }
                }
                Text {
                    objectName: "kiosk_success_countdown_text"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, content.width - 60)
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: ticket.countdownText
                    color: view.tokens.textSecondary
                    font: view.tokens.bodyStyle(13.5).font
                }
            }

            // The new-order button.
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: ticket.newOrderFullWidth ? parent.width : Math.min(parent.width, newOrderRow.implicitWidth + 56)
                height: 62

                KioskBoxShadows {
                    anchors.fill: parent
                    shadows: view.tokens.accentGlow
                    radius: view.tokens.buttonRadius
                }
                Rectangle {
                    id: newOrderButton

                    objectName: "kiosk_new_order_btn"
                    anchors.fill: parent
                    radius: view.tokens.buttonRadius
                    color: view.tokens.accent

                    Row {
                        id: newOrderRow

                        anchors.centerIn: parent
                        spacing: 10

                        KioskIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: KioskIcons.named("add_circle")
                            size: 24
                            color: view.tokens.onAccent
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            maximumLineCount: 1
                            textFormat: Text.PlainText
                            text: ticket.newOrderLabel
                            color: view.tokens.onAccent
                            font: view.tokens.titleStyle(800, 18).font
                        }
                    }
                    KioskPressHighlight {
                        anchors.fill: parent
                        radius: parent.radius
                        color: KioskTactileRules.highlightOn(parent.color)
                        pressed: newOrderArea.pressed
                    }
                    MouseArea {
                        id: newOrderArea

                        anchors.fill: parent
                        onClicked: ticket.startNewOrder()
                    }
                }
            }
        }
    }
}
