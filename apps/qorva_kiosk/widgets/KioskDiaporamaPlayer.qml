import QtQuick
import Qorva.Ui
import Qorva.Kiosk

// KioskDiaporamaPlayer: the promotional slideshow. It shows the banners one after another, each
// for its own duration (3 to 20 s, on the scheduler), with a Ken Burns motion on photos, a 520 ms
// transition, a readability shade, the banner's animated title and a row of position dots
// ("kiosk_diaporama_dot_" + index). A tap anywhere but on a dot reports the banner on screen.
//   banners: var               a list of kioskPromoBanner; empty: the three built-in banners
//   identity: kioskIdentity    brand colours, emblem and display font
//   compact: bool              the small presentation (forces the compact layout)
//   showDots: bool             the position dots (only with two slides or more; default true)
//   contentPadding: var        null, or {left|start, top, right|end, bottom} around the title
//   contentAlignment: int      Qt alignment of the title block (default bottom, leading edge)
//   textAlign: int             Text.AlignLeft (leading edge), AlignHCenter or AlignRight
//   cornerRadius: real         rounded corners of the slideshow (0: square)
//   mediaPathResolver: var     resolves slide media paths (the client's resolveMediaPath)
//   scheduler: kioskScheduler  the advance timer's clock (empty: the system's)
//   fontFamily: string         the text family (callers pass tokens.fontFamily)
//   signal bannerTapped(kioskPromoBanner banner)
//   readonly slideshowState: KioskDiaporamaState (current index, slide, timer)
Item {
    id: player

    property var banners: []
    property kioskIdentity identity
    property bool compact: false
    property bool showDots: true
    property var contentPadding: null
    property int contentAlignment: Qt.AlignBottom | Qt.AlignLeft
    property int textAlign: Text.AlignLeft
    property real cornerRadius: 0
    property var mediaPathResolver: null
    property kioskScheduler scheduler
    property string fontFamily: "PlusJakartaSans"
    readonly property alias slideshowState: slideshow
    readonly property kioskDiaporamaLayout metrics: KioskDiaporamaRules.layout(width, height, compact, showDots, slideshow.slideCount, contentPadding, LayoutMirroring.enabled)
    readonly property int switchMs: QorvaReducedMotion.animationsDisabled ? 0 : KioskDiaporamaRules.transitionMs
    property Item _incoming: slotA

    signal bannerTapped(kioskPromoBanner banner)

    function _show(slide) {
        if (slide.key === player._incoming.slide.key) {
            player._incoming.slide = slide;
            return;
        }
        const outgoing = player._incoming;
        const next = outgoing === slotA ? slotB : slotA;
        next.slide = slide;
        next.kenBurnsProgress = 0;
        next.z = 2;
        outgoing.z = 1;
        player._incoming = next;
        next.enter(player.switchMs);
        outgoing.exit(player.switchMs);
    }

    function _syncMotion() {
        kenBurns.stop();
        if (slideshow.kenBurnsRunning) {
            kenBurns.target = player._incoming;
            kenBurns.duration = slideshow.kenBurnsDurationMs;
            kenBurns.start();
        } else {
            player._incoming.kenBurnsProgress = 0;
        }
    }

    clip: true
    Component.onCompleted: {
        slotA.slide = slideshow.currentSlide;
        slotA.enter(0);
        slotB.exit(0);
        slideshow.start();
    }
    Component.onDestruction: slideshow.stop()

    KioskDiaporamaState {
        id: slideshow

        banners: player.banners
        mediaPathResolver: player.mediaPathResolver
        scheduler: player.scheduler
        animationsDisabled: QorvaReducedMotion.animationsDisabled
        onCurrentChanged: player._show(currentSlide)
        onMotionChanged: player._syncMotion()
    }

    NumberAnimation {
        id: kenBurns

        property: "kenBurnsProgress"
        from: 0
        to: 1
    }

    MouseArea {
        objectName: "kiosk_diaporama_tap"
        anchors.fill: parent
        onClicked: player.bannerTapped(slideshow.activeBanner)
    }

    KioskDiaporamaSlideView {
        id: slotA

        anchors.fill: parent
        identity: player.identity
        compact: player.compact
        mediaPathResolver: player.mediaPathResolver
        cornerRadius: player.cornerRadius
        motionInside: player.cornerRadius > 0
    }

    KioskDiaporamaSlideView {
        id: slotB

        anchors.fill: parent
        identity: player.identity
        compact: player.compact
        mediaPathResolver: player.mediaPathResolver
        cornerRadius: player.cornerRadius
        motionInside: player.cornerRadius > 0
    }

    Rectangle {
        id: shade

        readonly property var stops: KioskDiaporamaRules.shadeOpacities(slideshow.activeBanner.clampedOverlayDarkness)

        anchors.fill: parent
        z: 3
        radius: player.cornerRadius
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(0, 0, 0, shade.stops[0])
            }
            GradientStop {
                position: 0.42
                color: Qt.rgba(0, 0, 0, shade.stops[1])
            }
            GradientStop {
                position: 1
                color: Qt.rgba(0, 0, 0, shade.stops[2])
            }
        }
    }

    Item {
        id: titleBox

        z: 4
        anchors.fill: parent
        anchors.leftMargin: player.metrics.paddingLeft
        anchors.rightMargin: player.metrics.paddingRight
        anchors.topMargin: player.metrics.paddingTop
        anchors.bottomMargin: player.metrics.paddingBottom

        KioskMotionTitle {
            readonly property int horizontal: player.contentAlignment & (Qt.AlignLeft | Qt.AlignRight | Qt.AlignHCenter)
            readonly property int vertical: player.contentAlignment & (Qt.AlignTop | Qt.AlignBottom | Qt.AlignVCenter)

            width: Math.min(titleBox.width, player.metrics.titleMaxWidth)
            availableHeight: titleBox.height
            x: horizontal === Qt.AlignHCenter ? (titleBox.width - width) / 2 : ((horizontal === Qt.AlignRight) !== titleBox.LayoutMirroring.enabled ? titleBox.width - width : 0)
            y: vertical === Qt.AlignTop ? 0 : (vertical === Qt.AlignBottom ? titleBox.height - height : (titleBox.height - height) / 2)
            motionKey: slideshow.currentSlide.titleMotionKey
            banner: slideshow.activeBanner
            identity: player.identity
            compact: player.metrics.compact
            textAlign: player.textAlign
            fontFamily: player.fontFamily
        }
    }

    Row {
        z: 5
        visible: player.metrics.dotsShown
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom

        Repeater {
            model: slideshow.dots

            // The component reads this file's ids: Qt 6.4 refuses bound components inside a Loader, so
            // the lint's unqualified-access check is off for it.
            // qmllint disable unqualified
            delegate: Item {
                id: dot

                required property int slideIndex
                required property bool active
                required property string label
                required property string key

                objectName: key
                width: pill.width + 2 * player.metrics.dotSideSpace
                height: player.metrics.dotTouchHeight
                Accessible.role: Accessible.Button
                Accessible.name: label
                Accessible.selectable: true
                Accessible.selected: active
                Accessible.onPressAction: slideshow.goToSlide(slideIndex)

                Rectangle {
                    id: pill

                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: player.metrics.dotBottomSpace
                    width: dot.active ? player.metrics.activeDotWidth : player.metrics.inactiveDotWidth
                    height: player.metrics.dotHeight
                    radius: height / 2
                    color: dot.active ? player.identity.primaryColor : KioskDiaporamaRules.inactiveDotColor

                    Behavior on width  {
                        NumberAnimation {
                            duration: QorvaReducedMotion.duration(KioskDiaporamaRules.dotAnimationMs)
                        }
                    }
                    Behavior on color  {
                        ColorAnimation {
                            duration: QorvaReducedMotion.duration(KioskDiaporamaRules.dotAnimationMs)
                        }
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: slideshow.goToSlide(dot.slideIndex)
                }
            }
        }
    }
}
