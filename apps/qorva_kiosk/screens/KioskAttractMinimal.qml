pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Qorva.Ui
import Qorva.Kiosk

// The minimal poster attract layout: the backdrop fills the screen (no tap of its own) under a
// centred scrollable column at most 880 wide: the brand block, a framed slideshow, the call to
// action and the quick buttons; the toggles float at the top end.
Item {
    id: layout

    property KioskAttractViewState backend
    property kioskThemeTokens tokens
    property bool isArabic: false
    property bool lowReachActive: false
    property kioskScheduler scheduler
    readonly property kioskAttractMetrics m: backend.metrics

    signal startOrder
    signal selectOrderType(string channel)
    signal promoBannerTap(kioskPromoBanner banner)
    signal brandLogoTap
    signal toggleLocale
    signal toggleLowReach

    objectName: "kiosk_attract_minimal_poster"

    KioskAttractBackdrop {
        anchors.fill: parent
        backend: layout.backend
        tokens: layout.tokens
    }

    Flickable {
        id: scroller

        readonly property real padding: layout.m.edgePadding
        readonly property real topRoom: 56

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 2 * padding + topRoom)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column

            width: Math.min(scroller.width - 2 * scroller.padding, layout.m.columnMaxWidth)
            x: (scroller.width - width) / 2
            y: Math.max(scroller.padding + scroller.topRoom, (scroller.height - implicitHeight) / 2)
            spacing: layout.m.isShort ? 12 : 22

            KioskAttractBrandBlock {
                Layout.fillWidth: true
                backend: layout.backend
                tokens: layout.tokens
                onBrandLogoTap: layout.brandLogoTap()
            }

            // The framed slideshow keeps its title at the bottom left in both languages.
            Item {
                visible: layout.backend.showCarousel
                Layout.fillWidth: true
                Layout.preferredHeight: layout.m.framedSlideshowHeight
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true

                KioskBoxShadows {
                    anchors.fill: parent
                    shadows: layout.tokens.cardShadows
                    radius: layout.tokens.cardRadius
                }
                Repeater {
                    model: layout.backend.showCarousel ? 1 : 0

                    delegate: KioskDiaporamaPlayer {
                        anchors.fill: parent
                        banners: layout.backend.banners
                        identity: layout.backend.identity
                        compact: layout.m.slideshowCompact
                        showDots: true
                        contentAlignment: Qt.AlignBottom | Qt.AlignLeft
                        textAlign: Text.AlignLeft
                        cornerRadius: layout.tokens.cardRadius
                        mediaPathResolver: layout.backend.mediaResolver
                        scheduler: layout.scheduler
                        fontFamily: layout.tokens.fontFamily
                        onBannerTapped: banner => layout.promoBannerTap(banner)
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: layout.tokens.cardRadius
                    color: "transparent"
                    border.width: 1
                    border.color: layout.backend.framedSlideshowBorder
                }
            }

            KioskAttractCtaButton {
                Layout.fillWidth: layout.m.ctaFullWidth
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: layout.m.ctaMinHeight
                Layout.maximumWidth: column.width
                backend: layout.backend
                tokens: layout.tokens
                minHeight: layout.m.ctaMinHeight
                onTapped: layout.startOrder()
            }

            // Compact width: side by side with equal widths; otherwise a centred wrapping row.
            RowLayout {
                visible: layout.m.quickSideBySide
                Layout.fillWidth: true
                spacing: 12

                KioskAttractQuickButton {
                    objectName: "kiosk_attract_dine_in_btn"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: layout.m.quickMinHeight
                    tokens: layout.tokens
                    chip: layout.backend.quickStyle
                    icon: layout.backend.dineInIcon
                    label: layout.backend.strings.dineInLabel
                    compact: layout.m.quickCompact
                    minHeight: layout.m.quickMinHeight
                    onTapped: layout.selectOrderType("dineIn")
                }
                KioskAttractQuickButton {
                    objectName: "kiosk_attract_takeaway_btn"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: layout.m.quickMinHeight
                    tokens: layout.tokens
                    chip: layout.backend.quickStyle
                    icon: layout.backend.takeawayIcon
                    label: layout.backend.strings.takeawayLabel
                    compact: layout.m.quickCompact
                    minHeight: layout.m.quickMinHeight
                    onTapped: layout.selectOrderType("takeaway")
                }
            }
            Flow {
                id: quickFlow

                visible: !layout.m.quickSideBySide
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(column.width, dineInWide.implicitWidth + takeawayWide.implicitWidth + spacing)
                spacing: layout.m.quickSpacing

                KioskAttractQuickButton {
                    id: dineInWide

                    objectName: "kiosk_attract_dine_in_btn"
                    height: layout.m.quickMinHeight
                    tokens: layout.tokens
                    chip: layout.backend.quickStyle
                    icon: layout.backend.dineInIcon
                    label: layout.backend.strings.dineInLabel
                    compact: layout.m.quickCompact
                    minHeight: layout.m.quickMinHeight
                    onTapped: layout.selectOrderType("dineIn")
                }
                KioskAttractQuickButton {
                    id: takeawayWide

                    objectName: "kiosk_attract_takeaway_btn"
                    height: layout.m.quickMinHeight
                    tokens: layout.tokens
                    chip: layout.backend.quickStyle
                    icon: layout.backend.takeawayIcon
                    label: layout.backend.strings.takeawayLabel
                    compact: layout.m.quickCompact
                    minHeight: layout.m.quickMinHeight
                    onTapped: layout.selectOrderType("takeaway")
                }
            }
        }
    }

    KioskAttractUtilities {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: layout.m.edgePadding
        backend: layout.backend
        tokens: layout.tokens
        isArabic: layout.isArabic
        compact: layout.m.utilitiesCompact
        showLowReach: layout.m.showLowReachToggle
        lowReachActive: layout.lowReachActive
        onToggleLocale: layout.toggleLocale()
        onToggleLowReach: layout.toggleLowReach()
    }
}
