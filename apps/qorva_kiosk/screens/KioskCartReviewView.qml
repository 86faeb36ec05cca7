pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Qorva.Ui
import Qorva.Kiosk

// KioskCartReviewView: the view of the cart-review step: every line of the cart with its options,
// note and quantity (plus, minus, remove), the suggestions strip, and a dock with the way back to
// the catalogue and the checkout. Every action goes to the controller, except a suggested product,
// which goes to the shell's product action through `productTapped`. Breakpoints come from the
// window's size.
//   controller: KioskFlowController
//   tokens: kioskThemeTokens
//   isArabic: bool               texts; the shell mirrors the layout
//   signal productTapped(var product)   a kioskProduct value
Item {
    id: view

    required property KioskFlowController controller
    property kioskThemeTokens tokens
    property bool isArabic: false

    readonly property kioskCartReviewMetrics metrics: review.metricsFor(Window.width, Window.height)
    readonly property real contentWidth: Math.min(metrics.contentMaxWidth, width - 2 * metrics.pageMargin)

    signal productTapped(var product)

    objectName: "kiosk_cart_review_view"

    KioskCartReviewState {
        id: review

        controller: view.controller
        isArabic: view.isArabic
    }

    Rectangle {
        anchors.fill: parent
        color: view.tokens.background
    }

    Flickable {
        id: page

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: dock.top
        contentWidth: width
        contentHeight: pageColumn.implicitHeight + 2 * view.metrics.pageMargin
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: pageColumn

            x: (page.width - width) / 2
            y: view.metrics.pageMargin
            width: view.contentWidth
            spacing: view.metrics.lineSpacing

            RowLayout {
                visible: view.metrics.showTitle
                width: parent.width
                spacing: 14

                Text {
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                    text: review.pageTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: view.tokens.textPrimary
                    font: view.tokens.displayStyle(view.metrics.titleSize).font
                }
                Rectangle {
                    implicitWidth: countText.implicitWidth + 24
                    implicitHeight: countText.implicitHeight + 10
                    radius: height / 2
                    color: view.tokens.accentSoft

                    Text {
                        id: countText

                        anchors.centerIn: parent
                        text: review.itemCountText
                        textFormat: Text.PlainText
                        color: view.tokens.accent
                        font: view.tokens.labelStyle(14, {
                                "fontWeight": 800,
                                "color": view.tokens.accent
                            }).font
                    }
                }
            }

            Repeater {
                model: view.controller ? view.controller.cartModel : null

                delegate: KioskCartLineCard {
                    width: pageColumn.width
                    controller: view.controller
                    reviewState: review
                    metrics: view.metrics
                    tokens: view.tokens
                }
            }

            KioskUpsellStrip {
                visible: review.hasUpsell
                width: parent.width
                reviewState: review
                metrics: view.metrics
                tokens: view.tokens
                onProductTapped: product => view.productTapped(product)
            }
        }
    }

    KioskCartReviewDock {
        id: dock

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        controller: view.controller
        reviewState: review
        metrics: view.metrics
        tokens: view.tokens
        isArabic: view.isArabic
    }
}
