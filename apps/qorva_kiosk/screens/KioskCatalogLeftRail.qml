import QtQuick
import Qorva.Kiosk

// KioskCatalogLeftRail: the categories as a vertically scrolling list on the start side
// ("kiosk_cat_rail_" + name); the selected item on the accent's soft tint with its indicator
// bar. A tap selects the category.
//   model: the controller's category list; layout: kioskCatalogLayout
//   tokens: kioskThemeTokens; mediaPathResolver: var
//   signal categoryTapped(string name)
Rectangle {
    id: rail

    property var model
    property kioskCatalogLayout layout
    property kioskThemeTokens tokens
    property var mediaPathResolver: null

    signal categoryTapped(string name)

    objectName: "kiosk_left_category_rail"
    width: layout.leftRailWidth
    color: tokens.surface2

    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: rail.tokens.outline
    }

    ListView {
        id: list

        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 13
        topMargin: 16
        bottomMargin: 16
        spacing: 8
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: rail.model
        delegate: railItem
    }

    // The delegate reads this file's ids, so the lint's unqualified-access check is off for it.
    // qmllint disable unqualified
    Component {
        id: railItem

        Rectangle {
            id: item

            required property string name
            required property bool isSelected
            required property string imagePath

            readonly property color ink: isSelected ? rail.tokens.accent : rail.tokens.textPrimary

            objectName: "kiosk_cat_rail_" + name
            width: ListView.view.width
            height: Math.max(62, label.implicitHeight + 20)
            radius: 14
            color: isSelected ? rail.tokens.accentSoft : "transparent"
            border.color: isSelected ? Qt.rgba(rail.tokens.accent.r, rail.tokens.accent.g, rail.tokens.accent.b, 0.45) : "transparent"
            border.width: isSelected ? 1.3 : 0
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

            Rectangle {
                id: indicator

                anchors.left: parent.left
                anchors.leftMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                width: 3.5
                height: item.isSelected ? 30 : 0
                radius: 2
                color: rail.tokens.accent

                Behavior on height  {
                    NumberAnimation {
                        duration: 180
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: KioskEasing.easeOutCubic
                    }
                }
            }

            KioskCategoryThumbnail {
                id: thumbnail

                anchors.left: indicator.right
                anchors.leftMargin: item.isSelected ? 8 : 2
                anchors.verticalCenter: parent.verticalCenter
                category: item.name
                imagePath: item.imagePath
                tokens: rail.tokens
                mediaPathResolver: rail.mediaPathResolver
                size: 42
                selected: false
            }

            Text {
                id: label

                anchors.left: thumbnail.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: item.name
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                color: item.ink
                font: rail.tokens.titleStyle(item.isSelected ? 800 : 600, 14.5 * rail.layout.textScale).font
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight

                Behavior on color  {
                    KioskSelectionColorAnimation {
                    }
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: rail.categoryTapped(item.name)
            }
        }
    }
}
