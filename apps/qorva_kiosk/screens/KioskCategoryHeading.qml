import QtQuick
import Qorva.Kiosk

// KioskCategoryHeading: the selected category's name (the display style, smaller when the
// layout's heading is compact) with the identity's subtitle under it, and at the end a pill with
// the number of dishes shown.
//   category: string; subtitle: string (empty: none); countText: string
//   layout: kioskCatalogLayout; tokens: kioskThemeTokens
Item {
    id: heading

    property string category
    property string subtitle
    property string countText
    property kioskCatalogLayout layout
    property kioskThemeTokens tokens

    readonly property real textScale: layout.textScale

    height: visible ? titles.height + 14 + 4 : 0

    Column {
        id: titles

        anchors.left: parent.left
        anchors.right: countPill.left
        anchors.leftMargin: heading.layout.sideMargin
        anchors.rightMargin: 12
        y: 14
        spacing: 2

        Text {
            width: parent.width
            text: heading.category
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
            color: heading.tokens.textPrimary
            font: heading.tokens.displayStyle((heading.layout.compactHeading ? 24 : 30) * heading.textScale).font
            maximumLineCount: 1
            elide: Text.ElideRight
        }

        Text {
            width: parent.width
            visible: heading.subtitle !== ""
            text: heading.subtitle
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
            color: heading.tokens.textSecondary
            font: heading.tokens.bodyStyle(14 * heading.textScale).font
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    Rectangle {
        id: countPill

        anchors.right: parent.right
        anchors.rightMargin: heading.layout.sideMargin
        anchors.bottom: titles.bottom
        width: countLabel.implicitWidth + 20
        height: countLabel.implicitHeight + 8
        radius: height / 2
        color: heading.tokens.surfaceAlt

        Text {
            id: countLabel

            anchors.centerIn: parent
            text: heading.countText
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
            color: heading.tokens.textSecondary
            font: heading.tokens.labelStyle(12.5 * heading.textScale).font
        }
    }
}
