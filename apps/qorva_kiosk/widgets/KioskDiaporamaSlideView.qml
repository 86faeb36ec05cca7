import QtQuick
import Qorva.Kiosk

// KioskDiaporamaSlideView: the picture of one promo slide inside the slideshow's switcher: the
// editorial poster, and over it the slide's media (letterboxed behind a 34 % veil unless it
// covers or fills the slide), moved by the Ken Burns motion when the slide has it. enter() and
// exit() run the slide's transition (fade, slide from 10 % to the right, or zoom from 106 %).
//   slide: kioskDiaporamaSlide   what to draw
//   identity, compact, mediaPathResolver, cornerRadius: as the player's
//   kenBurnsProgress: real       the Ken Burns controller's value (0..1)
//   motionInside: bool           draw the Ken Burns motion inside the media's clip (rounded players)
Item {
    id: view

    property kioskDiaporamaSlide slide
    property kioskIdentity identity
    property bool compact: false
    property var mediaPathResolver: null
    property real cornerRadius: 0
    property real kenBurnsProgress: 0
    property bool motionInside: false
    property bool entering: true
    property real phase: 1

    readonly property real kenBurnsScale: slide.kenBurns ? KioskDiaporamaRules.kenBurnsScale(kenBurnsProgress) : 1
    readonly property real kenBurnsShift: slide.kenBurns ? KioskDiaporamaRules.kenBurnsShift(kenBurnsProgress, compact) : 0
    readonly property real t: entering ? KioskEasing.transform("easeOutCubic", phase) : KioskEasing.transform("easeInCubic", 1 - phase)

    function enter(durationMs) {
        view.entering = true;
        view._run(durationMs);
    }

    function exit(durationMs) {
        view.entering = false;
        view._run(durationMs);
    }

    function _run(durationMs) {
        switcher.stop();
        view.phase = 0;
        if (durationMs <= 0) {
            view.phase = 1;
            return;
        }
        switcher.duration = durationMs;
        switcher.start();
    }

    opacity: t
    transform: [
        Translate {
            x: view.slide.transition === "slide" ? (1 - view.t) * 0.1 * view.width : 0
        },
        Scale {
            origin.x: view.width / 2
            origin.y: view.height / 2
            xScale: view.slide.transition === "zoom" ? 1.06 - 0.06 * view.t : 1
            yScale: xScale
        }
    ]

    NumberAnimation {
        id: switcher

        target: view
        property: "phase"
        from: 0
        to: 1
    }

    // The component reads this file's ids: Qt 6.4 refuses bound components inside a Loader, so
    // the lint's unqualified-access check is off for it.
    // qmllint disable unqualified
    Component {
        id: posterComponent

        KioskEditorialPoster {
            banner: view.slide.banner
            identity: view.identity
            compact: view.compact
            cornerRadius: view.cornerRadius
        }
    }

    Loader {
        anchors.fill: parent
        active: !view.slide.banner.hasMedia || view.slide.letterboxed
        sourceComponent: posterComponent
    }

    Rectangle {
        anchors.fill: parent
        visible: view.slide.letterboxed
        radius: view.cornerRadius
        color: KioskDiaporamaRules.veilColor
    }

    Item {
        anchors.fill: parent
        visible: view.slide.banner.hasMedia
        transform: [
            Translate {
                x: view.motionInside ? 0 : view.kenBurnsShift
            },
            Scale {
                origin.x: view.width / 2
                origin.y: view.height / 2
                xScale: view.motionInside ? 1 : view.kenBurnsScale
                yScale: xScale
            }
        ]

        KioskMediaSurface {
            anchors.fill: parent
            path: view.slide.banner.imagePath
            mediaPathResolver: view.mediaPathResolver
            fit: view.slide.fit
            alignment: view.slide.alignment
            cornerRadius: view.cornerRadius
            contentScale: view.motionInside ? view.kenBurnsScale : 1
            contentShiftX: view.motionInside ? view.kenBurnsShift : 0
            fallback: view.slide.letterboxed ? null : posterComponent
        }
    }
}
