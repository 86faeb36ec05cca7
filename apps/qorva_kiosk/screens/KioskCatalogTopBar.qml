import QtQuick
import Qorva.Kiosk

// KioskCatalogTopBar: the categories as one horizontally scrolling row of pills
// ("kiosk_cat_pill_" + name); the selected pill in the accent. A tap selects the category.
//   model: the controller's category list; layout: kioskCatalogLayout
//   tokens: kioskThemeTokens; mediaPathResolver: var; textScale: real
//   signal categoryTapped(string name)
Rectangle {
    id: bar

    property var model
    property kioskCatalogLayout layout
    property kioskThemeTokens tokens
    property var mediaPathResolver: null

    signal categoryTapped(string name)

    objectName: "kiosk_top_category_pills"
    height: layout.topBarHeight
    color: tokens.surface2

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: bar.tokens.outline
    }

    ListView {
        id: pills

        anchors.fill: parent
        anchors.bottomMargin: 1
        orientation: ListView.Horizontal
        spacing: 10
        leftMargin: bar.layout.sideMargin
        rightMargin: bar.layout.sideMargin
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: bar.model
        delegate: pill
    }

    // The delegate reads this file's ids, so the lint's unqualified-access check is off for it.
    // qmllint disable unqualified
    Component {
        id: pill

        Rectangle {
            id: item

            required property string name
            required property bool isSelected
            required property string imagePath

            objectName: "kiosk_cat_pill_" + name
            y: bar.layout.pillVerticalInset
            height: Math.max(bar.layout.pillMinHeight, pills.height - 2 * bar.layout.pillVerticalInset)
            width: content.implicitWidth + 6 + 18
            radius: height / 2
            color: isSelected ? bar.tokens.accent : bar.tokens.surfaceAlt
            border.color: isSelected ? bar.tokens.accent : bar.tokens.outline
            border.width: 1
            Accessible.role: Accessible.Button
            Accessible.name: name

            Behavior on color  {
                KioskSelectionColorAnimation {
                }
            }
            Behavior on border.color  {
                KioskSelectionColorAnimation {
                }
            }

            Row {
                id: content

                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 6
                spacing: 10

                KioskCategoryThumbnail {
                    anchors.verticalCenter: parent.verticalCenter
                    category: item.name
                    imagePath: item.imagePath
                    tokens: bar.tokens
                    mediaPathResolver: bar.mediaPathResolver
                    size: bar.layout.pillThumbnailSize
                    selected: item.isSelected
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: item.name
                    horizontalAlignment: Text.AlignLeft
                    textFormat: Text.PlainText
                    color: item.isSelected ? bar.tokens.onAccent : bar.tokens.textPrimary
                    font: bar.tokens.titleStyle(item.isSelected ? 800 : 600, (bar.layout.isShort ? 14 : 15) * bar.layout.textScale).font
                    maximumLineCount: 1

                    Behavior on color  {
                        KioskSelectionColorAnimation {
                        }
                    }
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: bar.categoryTapped(item.name)
            }
        }
    }
}
