import QtQuick
import Qorva.Ui
import Qorva.Kiosk

// KioskMotionTitle: the texts of one promo banner over a slide: a row of pills (badge, price),
// the title in the restaurant's display style and the subtitle, with a 520 ms entrance chosen by
// the banner's titleAnimation ("slideUp" by default, "fade", "popImpact", "shimmer"). A new
// motionKey or another animation replays the entrance; under reduced motion the last frame shows
// at once. Sizes step down and texts drop out when availableHeight is low.
//   motionKey: string          identity of the appearance (a new key replays the entrance)
//   banner: kioskPromoBanner   texts, badge, price, icons and animation
//   identity: kioskIdentity    display style of the title, secondary colour of the pills
//   compact: bool              the small presentation whatever the height
//   textAlign: int             Text.AlignLeft (the leading edge, default), AlignHCenter, AlignRight
//   availableHeight: real      the height the title may take (below 0: unbounded, its natural height)
//   fontFamily: string         the surrounding text family (callers pass tokens.fontFamily)
// Its height is its content's (implicitHeight), at most availableHeight when that is bounded.
Item {
    id: title

    property string motionKey
    property kioskPromoBanner banner
    property kioskIdentity identity
    property bool compact: false
    property int textAlign: Text.AlignLeft
    property real availableHeight: -1
    property string fontFamily: "PlusJakartaSans"

    readonly property bool centred: textAlign === Text.AlignHCenter
    readonly property kioskMotionTitleLayout metrics: KioskMotionTitleRules.layout(compact, availableHeight, banner.cleanBadgeText, banner.priceText, banner.subtitle)
    readonly property kioskMotionTitleFrame frame: KioskMotionTitleRules.frame(banner.titleAnimation, progress, compact, QorvaReducedMotion.animationsDisabled)
    readonly property color pillColor: identity.secondaryColor
    readonly property color pillInk: KioskMotionTitleRules.inkOn(pillColor)
    property real progress: 0
    property string _playedKey
    property string _playedAnimation
    property bool _started: false

    implicitHeight: column.implicitHeight
    height: availableHeight >= 0 ? Math.min(implicitHeight, availableHeight) : implicitHeight

    function _play() {
        title._playedKey = title.motionKey;
        title._playedAnimation = title.banner.titleAnimation;
        if (QorvaReducedMotion.animationsDisabled) {
            entrance.stop();
            title.progress = 1;
        } else {
            title.progress = 0;
            entrance.restart();
        }
    }

    function _rebuilt() {
        if (title._started && KioskMotionTitleRules.replays(title._playedKey, title._playedAnimation, title.motionKey, title.banner.titleAnimation))
            title._play();
    }

    onMotionKeyChanged: _rebuilt()
    onBannerChanged: _rebuilt()
    Component.onCompleted: {
        title._started = true;
        title._play();
    }

    NumberAnimation {
        id: entrance

        target: title
        property: "progress"
        from: 0
        to: 1
        duration: KioskMotionTitleRules.entranceMs
    }

    Connections {
        function onChanged() {
            if (QorvaReducedMotion.animationsDisabled && entrance.running) {
                entrance.stop();
                title.progress = 1;
            }
        }

        target: QorvaReducedMotion
    }

    Column {
        id: column

        readonly property real pillsBlock: pills.visible ? pills.height + title.metrics.pillsGap : 0
        readonly property real subtitleBlock: subtitle.visible ? title.metrics.subtitleGap + subtitle.height : 0
        readonly property bool bounded: title.availableHeight >= 0

        width: title.width
        opacity: title.frame.opacity
        transform: [
            Scale {
                origin.x: title.centred ? column.width / 2 : 0
                origin.y: column.height / 2
                xScale: title.frame.scale
                yScale: title.frame.scale
            },
            Translate {
                y: title.frame.translateY
            }
        ]

        Item {
            id: pills

            visible: title.metrics.pillsShown
            width: column.width
            height: pillRow.height

            Row {
                id: pillRow

                x: title.centred ? (pills.width - width) / 2 : (LayoutMirroring.enabled ? pills.width - width : 0)
                spacing: title.metrics.pillSpacing

                KioskTitlePill {
                    visible: title.metrics.badgeShown
                    metrics: title.metrics
                    maximumWidth: pills.width
                    fill: KioskMotionTitleRules.badgeFill
                    borderColor: KioskMotionTitleRules.badgeBorder
                    icon: title.banner.badgeIcon
                    iconColor: title.pillColor
                    iconGap: title.metrics.badgeIconGap
                    text: title.banner.cleanBadgeText
                    textColor: "white"
                    font: Qt.font({
                            "family": title.fontFamily,
                            "pixelSize": title.metrics.badgeFontSize,
                            "weight": Font.Black,
                            "letterSpacing": 0.7,
                            "capitalization": Font.AllUppercase
                        })
                    frame: title.frame
                }

                KioskTitlePill {
                    visible: title.metrics.priceShown
                    metrics: title.metrics
                    maximumWidth: pills.width
                    fill: title.pillColor
                    icon: title.banner.priceIcon
                    iconColor: title.pillInk
                    iconGap: title.metrics.priceIconGap
                    text: title.banner.priceText
                    textColor: title.pillInk
                    font: QorvaPalette.tabularFigures(title.pillInk, 900, title.metrics.priceFontSize).fontOver(Qt.font({
                                "family": title.fontFamily
                            }))
                    frame: title.frame
                }
            }
        }

        Item {
            visible: pills.visible
            width: 1
            height: title.metrics.pillsGap
        }

        KioskTitleText {
            id: heading

            readonly property qorvaTextStyle style: title.identity.displayTextStyle(title.metrics.titleSize)

            width: column.width
            text: title.banner.title
            font: style.fontOver(Qt.font({
                        "family": title.fontFamily
                    }))
            color: style.color
            lineHeight: style.height
            horizontalAlignment: title.textAlign
            maximumLineCount: title.metrics.titleMaxLines
            maximumHeight: column.bounded ? Math.max(1, title.availableHeight - column.pillsBlock - (subtitle.visible ? title.metrics.subtitleGap + subtitle.lineHeight * title.metrics.subtitleSize : 0)) : 0
            shadowColor: KioskMotionTitleRules.titleShadow
            shadowOffsetY: 2
            shadowBlur: title.metrics.titleShadowBlur
            sweepCenter: title.frame.sweepCenter
            sweepOpacity: title.frame.sweepOpacity
        }

        Item {
            visible: subtitle.visible
            width: 1
            height: title.metrics.subtitleGap
        }

        KioskTitleText {
            id: subtitle

            visible: title.metrics.subtitleShown
            width: column.width
            text: title.banner.subtitle
            font: Qt.font({
                    "family": title.fontFamily,
                    "pixelSize": title.metrics.subtitleSize,
                    "weight": Font.Medium
                })
            color: KioskMotionTitleRules.subtitleColor
            lineHeight: 1.28
            horizontalAlignment: title.textAlign
            maximumLineCount: title.metrics.subtitleMaxLines
            maximumHeight: column.bounded ? Math.max(1, title.availableHeight - column.pillsBlock - heading.height - title.metrics.subtitleGap) : 0
            shadowColor: KioskMotionTitleRules.subtitleShadow
            shadowBlur: title.metrics.subtitleShadowBlur
            sweepCenter: title.frame.sweepCenter
            sweepOpacity: title.frame.sweepOpacity
        }
    }
}
