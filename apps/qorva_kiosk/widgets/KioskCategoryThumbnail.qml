import QtQuick
import Qorva.Kiosk

// KioskCategoryThumbnail: a category as a small circle: its image clipped to a circle inside a thin
// ring, or a disc with the category's icon (also when the image cannot be shown). It sets its own
// square size.
//   category: string          the category's name (its icon comes from the tokens' identity)
//   imagePath: var            the category's image (string), or null / ""
//   tokens: kioskThemeTokens  colours and the identity
//   mediaPathResolver: var    as for the artwork (never used for "assets/" paths)
//   size: real                the circle's diameter (default 42)
//   selected: bool            it sits on an accent-filled background
Item {
    id: thumbnail

    property string category
    property var imagePath: null
    property kioskThemeTokens tokens
    property var mediaPathResolver: null
    property real size: 42
    property bool selected: false

    readonly property kioskThumbnailLook look: KioskDishArtworkRules.thumbnail(category, imagePath, tokens, size, selected)

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    // The component reads this file's ids: Qt 6.4 refuses bound components inside a Loader, so
    // the lint's unqualified-access check is off for it.
    // qmllint disable unqualified
    Component {
        id: disc

        Rectangle {
            radius: width / 2
            color: thumbnail.look.discColor

            KioskIcon {
                anchors.centerIn: parent
                icon: thumbnail.look.icon
                size: thumbnail.look.iconSize
                color: thumbnail.look.iconColor
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: thumbnail.look.path === ""
        sourceComponent: disc
    }

    Rectangle {
        anchors.fill: parent
        visible: thumbnail.look.path !== ""
        radius: width / 2
        color: "transparent"
        border.color: thumbnail.look.ringColor
        border.width: thumbnail.look.ringWidth

        KioskMediaSurface {
            anchors.fill: parent
            anchors.margins: thumbnail.look.imageInset
            path: thumbnail.look.path
            mediaPathResolver: KioskMediaRules.isAssetPath(thumbnail.look.path) ? null : thumbnail.mediaPathResolver
            fit: "cover"
            oval: true
            fallback: disc
        }
    }
}
