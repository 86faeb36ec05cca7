import QtQuick
import Qorva.Kiosk

// KioskBrandLogo: the restaurant's logo in the frame style it chose, or its emblem when there is
// no logo or the logo cannot be shown. It sizes itself (implicitWidth x implicitHeight): S square,
// an unframed logo as wide as its image at height S, up to maxAspect x S.
//   identity: kioskIdentity    logo path, logo scale, frame style, colours, emblem
//   brandName: string          the name announced to accessibility; blank: the identity's
//   size: real                 the box's side before scaling (default 64)
//   applyLogoScale: bool       multiply size by the identity's logo scale factor
//   onDark: bool               on a dark or photographic background: white emblem, dark frames
//   maxAspect: real            widest width-to-height ratio of an unframed logo (0: 2.3)
//   mediaPathResolver: var     passed on to the media surface
//   readonly metrics: kioskBrandLogoMetrics
Item {
    id: logo

    property kioskIdentity identity
    property string brandName
    property real size: 64
    property bool applyLogoScale: false
    property bool onDark: false
    property real maxAspect: 0
    property var mediaPathResolver: null

    readonly property kioskBrandLogoMetrics metrics: KioskBrandLogoRules.metrics(identity, brandName, size, applyLogoScale, onDark, maxAspect)
    readonly property bool framed: metrics.frame !== "none"

    implicitWidth: metrics.hasLogo && !framed && !media.showingFallback ? KioskBrandLogoRules.unframedLogoWidth(metrics, media.naturalSize) : metrics.side
    implicitHeight: metrics.side
    Accessible.role: Accessible.Graphic
    Accessible.name: metrics.accessibleName
    Accessible.ignored: metrics.accessibleName === ""

    // The component reads this file's ids: Qt 6.4 refuses bound components inside a Loader, so
    // the lint's unqualified-access check is off for it.
    // qmllint disable unqualified
    Component {
        id: emblem

        Item {
            KioskIcon {
                anchors.centerIn: parent
                icon: logo.metrics.emblem
                size: logo.metrics.emblemSize
                color: logo.metrics.emblemColor
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: logo.framed
        radius: logo.metrics.frame === "circle" ? width / 2 : logo.metrics.cornerRadius
        color: logo.metrics.fill
        border.color: logo.metrics.borderColor
        border.width: logo.metrics.borderWidth
    }

    KioskMediaSurface {
        id: media

        anchors.fill: parent
        anchors.margins: logo.metrics.padding
        visible: logo.metrics.hasLogo
        path: logo.identity.logoPath
        mediaPathResolver: logo.mediaPathResolver
        fit: "contain"
        oval: logo.metrics.frame === "circle"
        cornerRadius: logo.metrics.imageCornerRadius
        fallback: emblem
    }

    KioskIcon {
        anchors.centerIn: parent
        visible: !logo.metrics.hasLogo
        icon: logo.metrics.emblem
        size: logo.metrics.emblemSize
        color: logo.metrics.emblemColor
    }
}
