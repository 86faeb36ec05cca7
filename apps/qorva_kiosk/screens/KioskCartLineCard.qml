import QtQuick
import QtQuick.Layouts
import Qorva.Kiosk

// One line of the cart review: the dish's picture, its name, its options as chips and its note,
// the quantity stepper, the line total and a remove button; in one row, or in two rows when the
// screen is narrow. A delegate of the controller's cart model: the line's position is `index`.
Item {
    id: line

    required property KioskFlowController controller
    required property KioskCartReviewState reviewState
    required property kioskCartReviewMetrics metrics
    required property kioskThemeTokens tokens
    required property int index
    required property string label
    required property int quantity
    required property string lineTotalText
    required property string note
    required property var modifierNames
    required property bool showsDeleteIcon

    readonly property bool compact: metrics.narrow
    readonly property string noteShown: line.reviewState.lineNoteText(note)

    implicitHeight: content.implicitHeight + 24

    KioskBoxShadows {
        anchors.fill: parent
        shadows: line.tokens.cardShadows
        radius: line.tokens.cardRadius
    }
    Rectangle {
        anchors.fill: parent
        radius: line.tokens.cardRadius
        color: line.tokens.surface
        border.color: line.tokens.outline
        border.width: 1
    }

    Component {
        id: stepperAndTotal

        RowLayout {
            spacing: 12

            Rectangle {
                implicitWidth: stepRow.implicitWidth + 8
                implicitHeight: line.metrics.stepperButtonSize + 8
                radius: height / 2
                color: line.tokens.surfaceAlt
                border.color: line.tokens.outline
                border.width: 1

                RowLayout {
                    id: stepRow

                    anchors.centerIn: parent
                    spacing: 2

                    KioskCartIconButton {
                        objectName: "kiosk_cart_qty_minus_" + line.index
                        size: line.metrics.stepperButtonSize
                        glyph: line.showsDeleteIcon ? "delete" : "remove"
                        ink: line.tokens.textPrimary
                        tooltip: line.reviewState.removeTooltip
                        onTapped: line.controller.updateItemQuantity(line.index, -1)
                    }
                    Text {
                        Layout.minimumWidth: 26
                        horizontalAlignment: Text.AlignHCenter
                        text: line.quantity
                        textFormat: Text.PlainText
                        color: line.tokens.textPrimary
                        font: line.tokens.priceStyle(17).font
                    }
                    KioskCartIconButton {
                        objectName: "kiosk_cart_qty_plus_" + line.index
                        size: line.metrics.stepperButtonSize
                        glyph: "add"
                        ink: line.tokens.accent
                        tooltip: line.reviewState.addTooltip
                        onTapped: line.controller.updateItemQuantity(line.index, 1)
                    }
                }
            }
            Text {
                Layout.preferredWidth: line.compact ? -1 : line.metrics.totalBoxWidth
                Layout.fillWidth: line.compact
                Layout.preferredHeight: line.metrics.stepperButtonSize
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                text: line.lineTotalText
                textFormat: Text.PlainText
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                color: line.tokens.textPrimary
                font: line.tokens.priceStyle(17).font
            }
        }
    }

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            KioskDishArtwork {
                Layout.preferredWidth: line.metrics.artworkWidth
                Layout.preferredHeight: line.metrics.artworkHeight
                Layout.alignment: Qt.AlignTop
                product: line.reviewState.lineProduct(line.index)
                tokens: line.tokens
                mediaPathResolver: line.reviewState.mediaResolver
                demoMode: line.reviewState.demoMode
                cornerRadius: 12
                compact: true
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                Text {
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                    text: line.label
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    color: line.tokens.textPrimary
                    font: line.tokens.titleStyle(800, line.metrics.lineTitleSize).font
                }
                Flow {
                    Layout.fillWidth: true
                    visible: line.modifierNames.length > 0
                    spacing: 6

                    Repeater {
                        model: line.modifierNames

                        delegate: Rectangle {
                            id: modifierChip

                            required property string modelData

                            implicitWidth: Math.min(chipRow.implicitWidth + 16, parent ? parent.width : 300)
                            implicitHeight: chipRow.implicitHeight + 8
                            radius: 8
                            color: line.tokens.surfaceAlt
                            border.color: line.tokens.outline
                            border.width: 1

                            Row {
                                id: chipRow

                                anchors.centerIn: parent
                                spacing: 4

                                KioskIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    icon: line.reviewState.modifierIcon(modifierChip.modelData)
                                    size: 14
                                    color: line.tokens.textSecondary
                                }
                                Text {
                                    horizontalAlignment: Text.AlignLeft
                                    width: Math.min(implicitWidth, modifierChip.parent ? modifierChip.parent.width - 40 : implicitWidth)
                                    text: modifierChip.modelData
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    color: line.tokens.textSecondary
                                    font: line.tokens.bodyStyle(12.5).font
                                }
                            }
                        }
                    }
                }
                Text {
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                    visible: line.noteShown !== ""
                    text: line.noteShown
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: line.reviewState.italic(line.tokens.bodyStyle(13).font)
                    color: line.tokens.textSecondary
                }
            }

            Loader {
                active: !line.compact
                visible: active
                sourceComponent: stepperAndTotal
            }

            KioskCartIconButton {
                objectName: "kiosk_cart_remove_" + line.index
                Layout.alignment: line.compact ? Qt.AlignTop : Qt.AlignVCenter
                size: line.metrics.stepperButtonSize
                glyph: "close"
                ink: line.tokens.textMuted
                tooltip: line.reviewState.removeTooltip
                onTapped: line.controller.removeItem(line.index)
            }
        }

        Loader {
            Layout.fillWidth: true
            active: line.compact
            visible: active
            sourceComponent: stepperAndTotal
        }
    }
}
