pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Qorva.Kiosk

// One modifier group of the dialog: a header with its position marker (a check once satisfied),
// its name and its badge, then its options as chips that wrap. A delegate of the dialog state's
// `groups` model; the look's colours come with the row.
Rectangle {
    id: card

    required property KioskModifierDialogState dialogState
    required property kioskModifierDialogMetrics metrics
    required property int index
    required property string groupId
    required property string name
    required property int position
    required property string look
    required property string badgeText
    required property bool singleChoice
    required property bool satisfied
    required property var options
    required property color cardFill
    required property color cardBorder
    required property real cardBorderWidth
    required property color markerFill
    required property color markerInk
    required property color badgeFill
    required property color badgeInk
    required property color badgeBorder

    readonly property kioskThemeTokens tokens: dialogState.tokens

    implicitHeight: column.implicitHeight + 2 * metrics.groupPadding
    radius: tokens.cardRadius
    color: cardFill
    border.color: cardBorder
    border.width: cardBorderWidth

    Column {
        id: column

        x: card.metrics.groupPadding
        y: card.metrics.groupPadding
        width: card.width - 2 * card.metrics.groupPadding
        spacing: 12

        RowLayout {
            width: parent.width
            spacing: 10

            Rectangle {
                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
                radius: 13
                color: card.markerFill

                Text {
                    anchors.centerIn: parent
                    visible: !card.satisfied
                    text: card.position
                    textFormat: Text.PlainText
                    color: card.markerInk
                    font: card.tokens.priceStyle(13).font
                }
                KioskIcon {
                    anchors.centerIn: parent
                    visible: card.satisfied
                    icon: KioskIcons.named("check")
                    size: 17
                    color: card.markerInk
                }
            }
            Text {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: card.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: card.tokens.textPrimary
                font: card.tokens.titleStyle(800, card.metrics.groupTitleSize).font
            }
            Rectangle {
                implicitWidth: badge.implicitWidth + 18
                implicitHeight: badge.implicitHeight + 8
                radius: height / 2
                color: card.badgeFill
                border.color: card.badgeBorder
                border.width: 1

                Text {
                    id: badge

                    anchors.centerIn: parent
                    text: card.badgeText
                    textFormat: Text.PlainText
                    color: card.badgeInk
                    font: card.tokens.labelStyle(card.metrics.textCompact ? 11 : 12, {
                            "fontWeight": 800
                        }).font
                }
            }
        }

        Flow {
            width: parent.width
            spacing: 8

            Repeater {
                model: card.options

                delegate: KioskModifierOptionChip {
                    dialogState: card.dialogState
                    metrics: card.metrics
                    groupIndex: card.index
                    maxWidth: column.width
                }
            }
        }
    }
}
