import QtQuick
import Qorva.Kiosk

// KioskEditorialPoster: the poster behind a promo slide: the slide's two-colour diagonal
// gradient, a soft light and a large faint emblem overhanging the top-right corner. It fills its
// box and cuts off what stands outside it.
//   banner: kioskPromoBanner   the gradient colours and the linked category
//   identity: kioskIdentity    the emblem (the linked category's icon, else the brand emblem)
//   compact: bool              the smaller emblem and offsets
//   cornerRadius: real         rounded corners of the poster (0: square)
Item {
    id: poster

    property kioskPromoBanner banner
    property kioskIdentity identity
    property bool compact: false
    property real cornerRadius: 0

    readonly property kioskPosterMetrics metrics: KioskBrandLogoRules.poster(banner, identity, compact)

    clip: true

    KioskPosterBackdrop {
        anchors.fill: parent
        startColor: poster.metrics.startColor
        middleColor: poster.metrics.middleColor
        endColor: poster.metrics.endColor
        cornerRadius: poster.cornerRadius
    }

    KioskIcon {
        x: poster.width + poster.metrics.emblemRightOverhang - width
        y: -poster.metrics.emblemTopOverhang
        icon: poster.metrics.emblem
        size: poster.metrics.emblemSize
        color: "white"
        opacity: 0.08
    }
}
