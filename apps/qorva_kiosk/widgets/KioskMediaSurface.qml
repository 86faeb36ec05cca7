import QtQuick
import Qorva.Kiosk

// KioskMediaSurface: the one view through which configured media is drawn (logo, promo slides,
// attract background, dish and category images). It fills its own box; whatever cannot be
// shown (an empty path, a resolver that gives an empty text, a missing local file, a malformed
// file URI, a failed download, an undecodable image) shows the caller's fallback instead.
// When the path changes, the previous image stays until the new one is decoded.
//   path: string               the media path as configured ("" for none)
//   mediaPathResolver: var     a kioskMediaResolver, a function (path) -> string or null, or null
//   fit: string                "contain" (default), "cover", "fill", "fitWidth", "fitHeight"
//   alignment: int             Qt alignment flags of the image in its box (default centred)
//   fallback: Component        shown instead of the image (none: nothing)
//   cornerRadius: real         clips the image to rounded corners (0: square)
//   oval: bool                 clips the image to the inscribed oval
//   contentScale, contentShiftX: real   a motion drawn inside the clip (Ken Burns)
//   readonly source: kioskMediaSource   the effective path, its kind and whether it animates
//   readonly showingFallback: bool, naturalSize: size (the image's own size once known)
Item {
    id: surface

    property string path
    property var mediaPathResolver: null
    property string fit: "contain"
    property int alignment: Qt.AlignCenter
    property Component fallback: null
    property real cornerRadius: 0
    property bool oval: false
    property real contentScale: 1
    property real contentShiftX: 0

    readonly property kioskMediaSource source: KioskMediaRules.source(path, mediaPathResolver)
    readonly property bool showingFallback: source.showsFallback || image.status === KioskImageView.Error
    readonly property size naturalSize: image.naturalSize

    KioskImageView {
        id: image

        anchors.fill: parent
        visible: !surface.showingFallback
        source: surface.source.showsFallback ? "" : surface.source.url
        animated: surface.source.animated
        fit: surface.fit
        alignment: surface.alignment
        cornerRadius: surface.cornerRadius
        oval: surface.oval
        contentScale: surface.contentScale
        contentShiftX: surface.contentShiftX
    }

    Loader {
        anchors.fill: parent
        active: surface.showingFallback && surface.fallback !== null
        sourceComponent: surface.fallback
    }
}
