import QtQuick
import QtQuick.Layouts
import Qorva.Kiosk

// The cart review's dock at the bottom: the way back to the catalogue and the checkout with the
// subtotal; stacked with the checkout first when the screen is narrow, else in one row (3 : 5)
// with the way back first.
Item {
    id: dock

    required property KioskFlowController controller
    required property KioskCartReviewState reviewState
    required property kioskCartReviewMetrics metrics
    required property kioskThemeTokens tokens
    property bool isArabic: false

    implicitHeight: layout.implicitHeight + 2 * padding
    height: implicitHeight

    readonly property real padding: metrics.narrow ? 12 : 16

    KioskBoxShadows {
        anchors.fill: parent
        shadows: dock.tokens.dockShadows
        radius: 0
    }
    Rectangle {
        anchors.fill: parent
        color: dock.tokens.surface2
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: dock.tokens.outline
    }

    GridLayout {
        id: layout

        x: (dock.width - width) / 2
        y: dock.padding
        width: Math.min(dock.metrics.contentMaxWidth, dock.width - 2 * dock.metrics.pageMargin)
        rowSpacing: 10
        columnSpacing: 12

        // Stacked: checkout first; in a row: the way back first, 3 parts to the checkout's 5.
        KioskCheckoutButton {
            Layout.row: 0
            Layout.column: dock.metrics.stackedDock ? 0 : 1
            Layout.fillWidth: dock.metrics.stackedDock
            Layout.preferredWidth: dock.metrics.stackedDock ? -1 : (layout.width - layout.columnSpacing) * 5 / 8
            Layout.preferredHeight: dock.metrics.checkoutHeight
            tokens: dock.tokens
            label: dock.reviewState.checkoutLabel
            fontSize: dock.metrics.checkoutLabelSize
            enabled: dock.reviewState.canCheckout
            isArabic: dock.isArabic
            onTapped: dock.controller.goToPayment()
        }
        MouseArea {
            id: continueArea

            Layout.row: dock.metrics.stackedDock ? 1 : 0
            Layout.column: 0
            Layout.fillWidth: dock.metrics.stackedDock
            Layout.preferredWidth: dock.metrics.stackedDock ? -1 : (layout.width - layout.columnSpacing) * 3 / 8
            Layout.preferredHeight: dock.metrics.continueHeight
            Accessible.role: Accessible.Button
            Accessible.name: dock.reviewState.continueLabel
            onClicked: dock.controller.goToCatalog()

            Rectangle {
                anchors.fill: parent
                radius: dock.tokens.buttonRadius
                color: continueArea.pressed ? dock.tokens.surfaceAlt : dock.tokens.surface2
                border.color: dock.tokens.outline
                border.width: 1.2
            }
            RowLayout {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 24)
                spacing: 8

                KioskIcon {
                    icon: KioskIcons.named("add")
                    size: 20
                    color: dock.tokens.textPrimary
                }
                Text {
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                    text: dock.reviewState.continueLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: dock.tokens.textPrimary
                    font: dock.tokens.labelStyle(15, {
                            "fontWeight": 800,
                            "color": dock.tokens.textPrimary
                        }).font
                }
            }
        }
    }
}
