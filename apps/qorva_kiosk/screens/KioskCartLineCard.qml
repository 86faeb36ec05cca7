pragma ComponentBehavior: Bound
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

    // One row: artwork, name, controls, remove; two rows when compact: the controls below.
    GridLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        columnSpacing: 12
        rowSpacing: 10

        KioskDishArtwork {
            Layout.preferredWidth: line.metrics.artworkWidth
            Layout.preferredHeight: line.metrics.artworkHeight
            Layout.row: 0
            Layout.column: 0
            Layout.alignment: Qt.AlignTop
            product: line.reviewState.lineProduct(line.index)
            tokens: line.tokens
            mediaPathResolver: line.reviewState.mediaResolver
            demoMode: line.reviewState.demoMode
            cornerRadius: 12
            compact: true
        }

        ColumnLayout {
            Layout.row: 0
            Layout.column: 1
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

        KioskCartLineControls {
            Layout.row: line.compact ? 1 : 0
            Layout.column: line.compact ? 0 : 2
            Layout.columnSpan: line.compact ? 3 : 1
            Layout.fillWidth: line.compact
            controller: line.controller
            reviewState: line.reviewState
            metrics: line.metrics
            tokens: line.tokens
            lineIndex: line.index
            quantity: line.quantity
            lineTotalText: line.lineTotalText
            showsDeleteIcon: line.showsDeleteIcon
            compact: line.compact
        }
        KioskCartIconButton {
            objectName: "kiosk_cart_remove_" + line.index
            Layout.row: 0
            Layout.column: line.compact ? 2 : 3
            Layout.alignment: line.compact ? Qt.AlignTop : Qt.AlignVCenter
            size: line.metrics.stepperButtonSize
            glyph: "close"
            ink: line.tokens.textMuted
            tooltip: line.reviewState.removeTooltip
            onTapped: line.controller.removeItem(line.index)
        }
    }
}
