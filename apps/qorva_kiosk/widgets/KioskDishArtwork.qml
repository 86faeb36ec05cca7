import QtQuick
import Qorva.Kiosk

// KioskDishArtwork: the picture of a product wherever one is shown: its image (in demo mode a
// built-in one), cropped to fill the box, or the drawn stoneware plate when it has none or the
// image cannot be shown. It fills the box its parent gives it.
//   product: kioskProduct     the product shown
//   tokens: kioskThemeTokens  colours
//   mediaPathResolver: var    the client's resolveMediaPath (never used for "assets/" paths)
//   demoMode: bool            demo imagery allowed (the client's demo flag)
//   cornerRadius: real        the artwork's clip (the card's corners; 0: square)
//   compact: bool             a small box: the smaller icon
//   readonly path: string     the image path in use ("" for the plate alone)
//   readonly showingPlate: bool
Item {
    id: artwork

    property kioskProduct product
    property kioskThemeTokens tokens
    property var mediaPathResolver: null
    property bool demoMode: false
    property real cornerRadius: 0
    property bool compact: false

    readonly property string path: KioskDishArtworkRules.imagePath(product, demoMode)
    readonly property bool showingPlate: path === "" || media.showingFallback

    // The component reads this file's ids: Qt 6.4 refuses bound components inside a Loader, so
    // the lint's unqualified-access check is off for it.
    // qmllint disable unqualified
    Component {
        id: plateComponent

        KioskPlateFallback {
            category: artwork.product.category
            name: artwork.product.label
            tokens: artwork.tokens
            cornerRadius: artwork.cornerRadius
            compact: artwork.compact
        }
    }

    Loader {
        anchors.fill: parent
        active: artwork.path === ""
        sourceComponent: plateComponent
    }

    KioskMediaSurface {
        id: media

        anchors.fill: parent
        visible: artwork.path !== ""
        path: artwork.path
        mediaPathResolver: KioskMediaRules.isAssetPath(artwork.path) ? null : artwork.mediaPathResolver
        fit: "cover"
        cornerRadius: artwork.cornerRadius
        fallback: plateComponent
    }
}
