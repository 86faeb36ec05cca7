pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qorva.Ui
import Qorva.Kiosk

// KioskModifierDialog: the customer customises one dish before it goes into the cart: the options
// of each modifier group, kitchen notes (quick-note chips and a free field) and the quantity. A
// popup over the whole window overlay, laid out right to left in Arabic. It answers once per
// opening through `resolved`: a kioskCustomizationResult, or null when the customer closed it
// (the barrier, a close button) or the order it was opened for is gone (an idle reset, a start
// over, the shell removed). Its barrier is its own, not the overlay's modal one, so an overlay
// placed above it (the idle warning) receives its own taps.
//   show(product, controller, tokens, isArabic) -> bool
//       product: a kioskProduct value or a catalogue id; controller: the KioskFlowController.
//       False (nothing opens) for a disposed controller or an unknown product.
//   signal resolved(var result)
//   addToCart(result) -> bool   adds this dialog's last answer through the controller, once, while
//                               the step that opened it is still shown
//   readonly property bool isOpen
Popup {
    id: dialog

    readonly property KioskModifierDialogState dialogState: KioskModifierDialogState {
        compact: dialog.metrics.textCompact
    }
    readonly property bool isOpen: dialogState.isOpen
    readonly property kioskThemeTokens tokens: dialogState.tokens
    readonly property kioskModifierDialogMetrics metrics: dialogState.metricsFor(width, height, 0, 0, dialogState.keyboardInset)

    signal resolved(var result)

    function show(product, controller, tokens, isArabic) {
        if (!dialogState.open(controller, product, tokens, isArabic))
            return false;
        body.contentY = 0;
        dialog.open();
        return true;
    }
    function addToCart(result) {
        return dialogState.addToCart(result);
    }

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: false
    dim: false
    focus: true
    closePolicy: Popup.CloseOnEscape
    // It shows and goes at once: the style's scale and fade would leave a half-drawn dialog on
    // screen under reduced motion.
    enter: Transition {
    }
    exit: Transition {
    }
    onClosed: dialogState.dismiss()

    Connections {
        target: dialog.dialogState

        function onOpenChanged() {
            if (!dialog.dialogState.isOpen)
                dialog.close();
        }
        function onResolved(result) {
            dialog.resolved(result);
        }
    }

    background: Item {
    }

    Item {
        anchors.fill: parent
        LayoutMirroring.enabled: dialog.dialogState.isArabic
        LayoutMirroring.childrenInherit: true

        // The barrier: a tap outside the dialog closes it without a result.
        Rectangle {
            anchors.fill: parent
            color: dialog.dialogState.barrierColor

            MouseArea {
                objectName: "kiosk_modifier_barrier"
                anchors.fill: parent
                onClicked: dialog.dialogState.dismiss()
            }
        }

        Item {
            id: card

            objectName: "kiosk_modifier_dialog"
            anchors.centerIn: parent
            width: Math.min(dialog.metrics.maxWidth, parent.width)
            height: Math.min(dialog.metrics.maxHeight, fixedHeader.height + bodyColumn.implicitHeight + footer.height)

            // Taps on the dialog itself never reach the barrier.
            MouseArea {
                anchors.fill: parent
            }

            Rectangle {
                anchors.fill: parent
                radius: dialog.metrics.cornerRadius
                color: dialog.tokens.surface
            }

            // Header fixed above the body (hero, or compact when the screen is short).
            Item {
                id: fixedHeader

                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                height: dialog.metrics.headerScrolls ? 0 : dialog.metrics.heroHeader ? dialog.metrics.heroHeight : compactFixed.height
                visible: !dialog.metrics.headerScrolls

                KioskModifierHeroHeader {
                    anchors.fill: parent
                    visible: dialog.metrics.heroHeader
                    dialogState: dialog.dialogState
                    metrics: dialog.metrics
                    radius: dialog.metrics.cornerRadius
                }
                KioskModifierCompactHeader {
                    id: compactFixed

                    width: parent.width
                    visible: !dialog.metrics.heroHeader
                    dialogState: dialog.dialogState
                    metrics: dialog.metrics
                    radius: dialog.metrics.cornerRadius
                }
            }

            Flickable {
                id: body

                anchors.top: fixedHeader.bottom
                anchors.bottom: footer.top
                anchors.left: parent.left
                anchors.right: parent.right
                contentWidth: width
                contentHeight: bodyColumn.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollIndicator.vertical: ScrollIndicator {
                }

                Column {
                    id: bodyColumn

                    width: body.width
                    bottomPadding: dialog.metrics.bodyPadding

                    // The compact header scrolls away with the options when the dialog is very low.
                    KioskModifierCompactHeader {
                        width: parent.width
                        visible: dialog.metrics.headerScrolls
                        dialogState: dialog.dialogState
                        metrics: dialog.metrics
                        radius: dialog.metrics.cornerRadius
                    }

                    Column {
                        x: dialog.metrics.bodyPadding
                        width: parent.width - 2 * dialog.metrics.bodyPadding
                        topPadding: dialog.metrics.bodyPadding
                        spacing: dialog.metrics.bodySpacing

                        Rectangle {
                            visible: !dialog.dialogState.hasGroups
                            width: parent.width
                            height: infoRow.implicitHeight + 24
                            radius: dialog.tokens.buttonRadius
                            color: dialog.tokens.surfaceAlt

                            RowLayout {
                                id: infoRow

                                anchors.fill: parent
                                anchors.margins: 12
                                spacing: 10

                                KioskIcon {
                                    icon: KioskIcons.named("check_circle")
                                    size: 22
                                    color: dialog.tokens.success
                                }
                                Text {
                                    horizontalAlignment: Text.AlignLeft
                                    Layout.fillWidth: true
                                    text: dialog.dialogState.infoText
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: dialog.tokens.textSecondary
                                    font: dialog.tokens.bodyStyle(14.5).font
                                }
                            }
                        }

                        Repeater {
                            model: dialog.dialogState.groups

                            delegate: KioskModifierGroupCard {
                                width: parent.width
                                dialogState: dialog.dialogState
                                metrics: dialog.metrics
                            }
                        }

                        KioskModifierKitchenBox {
                            width: parent.width
                            dialogState: dialog.dialogState
                            metrics: dialog.metrics
                        }
                    }
                }
            }

            KioskModifierFooter {
                id: footer

                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                dialogState: dialog.dialogState
                metrics: dialog.metrics
            }

            // The border, over the header's corners.
            Rectangle {
                anchors.fill: parent
                radius: dialog.metrics.cornerRadius
                color: "transparent"
                border.color: dialog.tokens.outline
                border.width: 1
            }
        }
    }
}
