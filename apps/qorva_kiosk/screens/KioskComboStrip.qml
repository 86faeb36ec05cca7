import QtQuick
import Qorva.Kiosk

// KioskComboStrip: the active set menus: a title row (the "Formule" pill and the strip's title)
// and one horizontally scrolling row of cards ("kiosk_combo_card_" + id), 274 wide, all as tall
// as the tallest. A tap on a card asks for the set-menu picker.
//   model: the controller's set-menu list; layout: kioskCatalogLayout
//   tokens: kioskThemeTokens; texts: kioskCatalogTexts
//   signal comboTapped(string comboId)
Column {
    id: strip

    property var model
    property kioskCatalogLayout layout
    property kioskThemeTokens tokens
    property kioskCatalogTexts texts

    readonly property real textScale: layout.textScale
    readonly property real cardHeight: Math.max(92, 16 + nameMetrics.height + 4 + slotsMetrics.height + 6 + priceMetrics.height + 16)

    signal comboTapped(string comboId)

    spacing: 10

    // The tallest card: every card holds the same three lines.
    Text {
        id: nameMetrics

        visible: false
        text: "Ag"
        font: strip.tokens.titleStyle(800, 16 * strip.textScale).font
    }
    Text {
        id: slotsMetrics

        visible: false
        text: "Ag"
        font: strip.tokens.bodyStyle(12.5 * strip.textScale).font
    }
    Text {
        id: priceMetrics

        visible: false
        text: "0"
        font: strip.tokens.priceStyle(16 * strip.textScale).font
    }

    Row {
        x: strip.layout.sideMargin
        width: parent.width - 2 * strip.layout.sideMargin
        spacing: 10

        Rectangle {
            id: pill

            anchors.verticalCenter: parent.verticalCenter
            width: pillText.implicitWidth + 18
            height: pillText.implicitHeight + 8
            radius: height / 2
            color: strip.tokens.accentSoft

            Text {
                id: pillText

                anchors.centerIn: parent
                text: strip.texts.setMenuPill
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: strip.tokens.accent
                font: strip.tokens.labelStyle(11.5 * strip.textScale, {
                        "color": strip.tokens.accent,
                        "fontWeight": 800
                    }).font
            }
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - pill.width - parent.spacing
            text: strip.texts.setMenuTitle
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
            color: strip.tokens.textPrimary
            font: strip.tokens.titleStyle(800, 18 * strip.textScale).font
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    ListView {
        width: parent.width
        height: strip.cardHeight + 16
        orientation: ListView.Horizontal
        spacing: 12
        leftMargin: strip.layout.sideMargin
        rightMargin: strip.layout.sideMargin
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: strip.model
        // The delegate reads this file's ids, so the lint's unqualified-access check is off for it.
        // qmllint disable unqualified
        delegate: KioskTactileCard {
            id: card

            required property string comboId
            required property string name
            required property string priceText
            required property string slotSummary

            objectName: "kiosk_combo_card_" + comboId
            width: 274
            height: strip.cardHeight
            radius: strip.tokens.cardRadius
            color: strip.tokens.surface
            borderColor: Qt.rgba(strip.tokens.accent.r, strip.tokens.accent.g, strip.tokens.accent.b, 0.28)
            borderWidth: 1.2
            shadows: strip.tokens.cardShadows
            Accessible.name: name
            onTapped: strip.comboTapped(comboId)

            Column {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: badge.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Text {
                    width: parent.width
                    text: card.name
                    horizontalAlignment: Text.AlignLeft
                    textFormat: Text.PlainText
                    color: strip.tokens.textPrimary
                    font: nameMetrics.font
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }

                Text {
                    width: parent.width
                    text: card.slotSummary
                    horizontalAlignment: Text.AlignLeft
                    textFormat: Text.PlainText
                    color: strip.tokens.textSecondary
                    font: slotsMetrics.font
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }

                Text {
                    width: parent.width
                    topPadding: 2
                    text: card.priceText
                    horizontalAlignment: Text.AlignLeft
                    textFormat: Text.PlainText
                    color: strip.tokens.accent
                    font: priceMetrics.font
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }

            Rectangle {
                id: badge

                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                radius: 20
                color: strip.tokens.accent

                KioskIcon {
                    anchors.centerIn: parent
                    icon: KioskIcons.named("add")
                    size: 22
                    color: strip.tokens.onAccent
                }
            }
        }
    }
}
