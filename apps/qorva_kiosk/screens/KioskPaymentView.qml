import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qorva.Kiosk

// The payment step: the amount due, the table-tent strip of a dine-in order, the last error and
// the two payment cards, or the waiting panel while the order is on its way. Every action goes
// back to the flow controller through the view's state; the keypad opens above it.
Item {
    id: view

    required property KioskFlowController controller
    required property kioskThemeTokens tokens
    required property bool isArabic
    required property string currencySymbol

    objectName: "kiosk_payment_view"
    LayoutMirroring.enabled: view.isArabic
    LayoutMirroring.childrenInherit: true

    function _withAlpha(c, a) {
        return Qt.rgba(c.r, c.g, c.b, c.a * a);
    }

    Rectangle {
        anchors.fill: parent
        color: view.tokens.background
    }

    KioskPaymentViewState {
        id: paymentState

        controller: view.controller
        isArabic: view.isArabic
        currencySymbol: view.currencySymbol
        windowWidth: view.Window.width
        windowHeight: view.Window.height
        onTentPickerCancelled: picker.dismiss()
    }

    ChevaletTouchPickerDialog {
        id: picker

        tokens: view.tokens
        isArabic: view.isArabic
        onFinished: (hasResult, text) => paymentState.finishTentPicker(hasResult, text)
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: page.implicitHeight + 2 * page.y
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: page

            readonly property real margin: paymentState.isShort ? 12 : 24

            x: (scroller.width - width) / 2
            y: Math.max(margin, (scroller.height - implicitHeight) / 2)
            width: paymentState.pageWidth
            spacing: paymentState.isShort ? 12 : 18

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: paymentState.title
                color: view.tokens.textPrimary
                font: view.tokens.displayStyle(paymentState.titleSize).font
            }

            // The amount due.
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, amount.implicitWidth + 36)
                height: amount.implicitHeight + 16
                radius: height / 2
                color: view.tokens.surfaceAlt
                border.color: view.tokens.outline
                border.width: 1

                Text {
                    id: amount

                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 24)
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: paymentState.amountText
                    color: view.tokens.textPrimary
                    font: view.tokens.priceStyle(paymentState.amountSize, {
                            "fontWeight": 800
                        }).font
                }
            }

            // The table-tent strip.
            Item {
                id: tentStrip

                visible: paymentState.showTentStrip
                width: parent.width
                height: tentFrame.height

                KioskBoxShadows {
                    anchors.fill: tentFrame
                    shadows: view.tokens.cardShadows
                    radius: view.tokens.cardRadius
                }
                Rectangle {
                    id: tentFrame

                    width: parent.width
                    height: tentLayout.implicitHeight + 28
                    radius: view.tokens.cardRadius
                    color: view.tokens.surface
                    border.width: paymentState.tentBorderWidth
                    border.color: paymentState.tentMissing ? view.tokens.warning : paymentState.hasTent ? view._withAlpha(view.tokens.accent, 0.45) : view.tokens.outline

                    GridLayout {
                        id: tentLayout

                        anchors.fill: parent
                        anchors.margins: 14
                        columns: paymentState.narrow ? 2 : 3
                        columnSpacing: 14
                        rowSpacing: 12

                        KioskTableTentIllustration {
                            Layout.preferredWidth: paymentState.tentIllustrationSide
                            Layout.preferredHeight: paymentState.tentIllustrationSide
                            Layout.alignment: Qt.AlignVCenter
                            tokens: view.tokens
                            size: paymentState.tentIllustrationSide
                            tentNumber: paymentState.tentNumber
                            missingRequired: paymentState.tentMissing
                        }
                        Column {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            spacing: 4

                            Row {
                                width: parent.width
                                spacing: 8

                                Text {
                                    id: tentTitle

                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.min(implicitWidth, parent.width - (requiredBadge.visible ? requiredBadge.width + parent.spacing : 0))
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    textFormat: Text.PlainText
                                    text: paymentState.tentTitle
                                    color: view.tokens.textPrimary
                                    font: view.tokens.priceStyle(paymentState.tentTitleSize, {
                                            "fontWeight": 800
                                        }).font
                                }
                                Rectangle {
                                    id: requiredBadge

                                    objectName: "kiosk_tent_required_badge"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: paymentState.tentMissing
                                    width: badgeLabel.implicitWidth + 14
                                    height: badgeLabel.implicitHeight + 6
                                    radius: height / 2
                                    color: view._withAlpha(view.tokens.warning, 0.14)
                                    border.color: view._withAlpha(view.tokens.warning, 0.65)
                                    border.width: 1

                                    Text {
                                        id: badgeLabel

                                        anchors.centerIn: parent
                                        textFormat: Text.PlainText
                                        text: paymentState.requiredBadge
                                        color: view.tokens.warning
                                        font: view.tokens.labelStyle(10.5, {
                                                "fontWeight": 800
                                            }).font
                                    }
                                }
                            }
                            Text {
                                width: parent.width
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: paymentState.tentSentence
                                color: view.tokens.textSecondary
                                font: view.tokens.bodyStyle(13).font
                            }
                        }
                        Rectangle {
                            id: tentButton

                            objectName: "kiosk_chevalet_picker_btn"
                            Layout.columnSpan: paymentState.narrow ? 2 : 1
                            Layout.fillWidth: paymentState.narrow
                            Layout.preferredWidth: tentButtonRow.implicitWidth + 32
                            Layout.preferredHeight: 48
                            Layout.alignment: Qt.AlignVCenter
                            radius: 12
                            color: paymentState.tentMissing ? view.tokens.accent : view.tokens.surfaceAlt
                            border.color: view.tokens.outline
                            border.width: paymentState.tentMissing ? 0 : 1

                            Row {
                                id: tentButtonRow

                                anchors.centerIn: parent
                                spacing: 8

                                KioskIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    icon: KioskIcons.named("dialpad")
                                    size: 20
                                    color: paymentState.tentMissing ? view.tokens.onAccent : view.tokens.textPrimary
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    text: paymentState.tentButtonLabel
                                    color: paymentState.tentMissing ? view.tokens.onAccent : view.tokens.textPrimary
                                    font: view.tokens.titleStyle(700, 14).font
                                }
                            }
                            KioskPressHighlight {
                                anchors.fill: parent
                                radius: parent.radius
                                color: KioskTactileRules.highlightOn(parent.color)
                                pressed: tentButtonArea.pressed
                            }
                            MouseArea {
                                id: tentButtonArea

                                anchors.fill: parent
                                onClicked: picker.show(paymentState.beginTentPicker())
                            }
                        }
                    }
                }
            }

            // The error banner.
            Rectangle {
                visible: paymentState.showError
                width: parent.width
                height: Math.max(errorRow.implicitHeight, 44) + 12
                radius: 14
                color: view._withAlpha(view.tokens.danger, 0.10)
                border.color: view._withAlpha(view.tokens.danger, 0.45)
                border.width: 1

                RowLayout {
                    id: errorRow

                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 4
                    spacing: 10

                    KioskIcon {
                        icon: KioskIcons.named("error_outline")
                        size: 22
                        color: view.tokens.danger
                    }
                    Text {
                        objectName: "kiosk_payment_error_text"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: paymentState.errorText
                        color: view.tokens.danger
                        font: view.tokens.titleStyle(700, 13.5).font
                    }
                    Item {
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44

                        KioskIcon {
                            anchors.centerIn: parent
                            icon: KioskIcons.named("close")
                            size: 20
                            color: view.tokens.danger
                        }
                        MouseArea {
                            id: closeArea

                            objectName: "kiosk_payment_error_close"
                            anchors.fill: parent
                            hoverEnabled: true
                            ToolTip.visible: closeArea.containsMouse
                            ToolTip.text: paymentState.closeTooltip
                            onClicked: paymentState.clearSubmitError()
                        }
                    }
                }
            }

            // The waiting panel.
            Item {
                visible: paymentState.isSubmitting
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, paymentState.waitingMaxWidth)
                height: waitingFrame.height

                KioskBoxShadows {
                    anchors.fill: waitingFrame
                    shadows: view.tokens.cardShadows
                    radius: view.tokens.cardRadius
                }
                Rectangle {
                    id: waitingFrame

                    width: parent.width
                    height: waitingColumn.implicitHeight + 48
                    radius: view.tokens.cardRadius
                    color: view.tokens.surface
                    border.color: view._withAlpha(view.tokens.accent, 0.45)
                    border.width: 1.5

                    Column {
                        id: waitingColumn

                        anchors.centerIn: parent
                        width: parent.width - 48
                        spacing: 14

                        KioskCountdownRing {
                            anchors.horizontalCenter: parent.horizontalCenter
                            size: 52
                            strokeWidth: 4
                            progress: 0.28
                            color: view.tokens.accent
                            trackColor: "transparent"

                            RotationAnimator on rotation  {
                                from: 0
                                to: 360
                                duration: 1000
                                loops: Animation.Infinite
                                running: paymentState.isSubmitting
                            }
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: paymentState.submittingTitle
                            color: view.tokens.textPrimary
                            font: view.tokens.displayStyle(20).font
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: paymentState.submittingBody
                            color: view.tokens.textSecondary
                            font: view.tokens.bodyStyle(14).font
                        }
                    }
                }
            }

            // The two payment cards, the counter first.
            GridLayout {
                visible: !paymentState.isSubmitting
                width: parent.width
                columns: paymentState.stacked ? 1 : 2
                columnSpacing: 16
                rowSpacing: paymentState.isShort ? 10 : 14

                PaymentMethodCard {
                    objectName: "kiosk_pay_counter_btn"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    tokens: view.tokens
                    title: paymentState.counterTitle
                    description: paymentState.counterDescription
                    badge: paymentState.counterBadge
                    chooseLabel: paymentState.chooseLabel
                    arrowIcon: paymentState.forwardArrowIcon
                    minHeight: paymentState.cardMinHeight
                    compact: paymentState.compact
                    available: paymentState.counterAvailable
                    recommended: paymentState.counterRecommended
                    onTapped: paymentState.payAtCounter()
                    drawingSide: paymentState.cardDrawingSide
                }
                PaymentMethodCard {
                    objectName: "kiosk_pay_card_btn"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    tokens: view.tokens
                    title: paymentState.cardTitle
                    description: paymentState.cardDescription
                    badge: paymentState.cardBadge
                    chooseLabel: paymentState.chooseLabel
                    arrowIcon: paymentState.forwardArrowIcon
                    minHeight: paymentState.cardMinHeight
                    compact: paymentState.compact
                    available: paymentState.cardAvailable
                    recommended: paymentState.cardRecommended
                    onTapped: paymentState.payByCard()
                    drawingSide: paymentState.cardDrawingSide
                    isCard: true
                }
            }
        }
    }
}
