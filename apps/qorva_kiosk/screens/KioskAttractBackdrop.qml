import QtQuick
import Qorva.Kiosk

// KioskAttractBackdrop: the attract screen's background: the restaurant's own picture (cover,
// centred) under a black veil of the configured opacity, or the plain page colour. A picture
// that cannot be shown leaves the page colour under the veil.
//   backend: KioskAttractViewState   the backdrop's path, veil and resolver
//   tokens: kioskThemeTokens         the page colour
Item {
    id: backdrop

    property KioskAttractViewState backend
    property kioskThemeTokens tokens

    Rectangle {
        anchors.fill: parent
        color: backdrop.tokens.background
    }

    KioskMediaSurface {
        anchors.fill: parent
        visible: backdrop.backend.hasCustomBackground
        path: backdrop.backend.backgroundPath
        mediaPathResolver: backdrop.backend.mediaResolver
        fit: "cover"
        alignment: Qt.AlignCenter
    }

    Rectangle {
        anchors.fill: parent
        visible: backdrop.backend.hasCustomBackground
        color: backdrop.backend.veilColor
    }
}
