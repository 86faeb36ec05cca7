pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Qorva.Ui
import Qorva.Kiosk

// The editorial split attract layout: a media side (the slideshow, or the backdrop whose tap
// starts an order) above the text panel in portrait, at the start side in landscape, with a
// 1-wide line between them; the panel holds the brand block, the two quick buttons and the call
// to action in a centred scrollable column.
Item {
    id: layout

    property KioskAttractViewState backend
    property kioskThemeTokens tokens
    property bool isArabic: false
    property bool lowReachActive: false
    property kioskScheduler scheduler
    readonly property kioskAttractMetrics m: backend.metrics
    readonly property real mediaExtent: Math.round((m.portrait ? height : width) * m.mediaShare)

    signal startOrder
    signal selectOrderType(string channel)
    signal promoBannerTap(kioskPromoBanner banner)
    signal brandLogoTap
    signal toggleLocale
    signal toggleLowReach

    objectName: "kiosk_attract_editorial_split"

    Item {
        id: media

        anchors.top: parent.top
        anchors.left: parent.left
        width: layout.m.portrait ? parent.width : layout.mediaExtent
        height: layout.m.portrait ? layout.mediaExtent : parent.height
        clip: true

        Repeater {
            model: layout.backend.showCarousel ? 1 : 0

            delegate: KioskDiaporamaPlayer {
                anchors.fill: parent
                banners: layout.backend.banners
                identity: layout.backend.identity
                compact: layout.m.slideshowCompact
                showDots: true
                contentAlignment: layout.backend.slideshowAlignment
                textAlign: layout.backend.slideshowTextAlign
                mediaPathResolver: layout.backend.mediaResolver
                scheduler: layout.scheduler
                fontFamily: layout.tokens.fontFamily
                onBannerTapped: banner => layout.promoBannerTap(banner)
            }
        }
        KioskAttractBackdrop {
            anchors.fill: parent
            visible: !layout.backend.showCarousel
            backend: layout.backend
            tokens: layout.tokens
        }
        MouseArea {
            anchors.fill: parent
            visible: !layout.backend.showCarousel
            onClicked: layout.startOrder()
        }
    }

    Rectangle {
        id: divider

        x: layout.m.portrait ? 0 : (layout.LayoutMirroring.enabled ? media.x - 1 : media.width)
        y: layout.m.portrait ? media.height : 0
        width: layout.m.portrait ? parent.width : 1
        height: layout.m.portrait ? 1 : parent.height
        color: layout.tokens.outline
    }

    Rectangle {
        id: panel

        anchors.top: layout.m.portrait ? divider.bottom : parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: layout.m.portrait ? parent.width : parent.width - media.width - 1
        color: layout.tokens.background

        Flickable {
            id: scroller

            readonly property real padding: layout.m.edgePadding

            anchors.fill: parent
            contentWidth: width
            contentHeight: Math.max(height, column.implicitHeight + 2 * padding + topRoom)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // In landscape the toggles float over the panel's top.
            readonly property real topRoom: layout.m.portrait ? 0 : 56

            ColumnLayout {
                id: column

                width: scroller.width - 2 * scroller.padding
                x: (scroller.width - width) / 2
                y: Math.max(scroller.padding + scroller.topRoom, (scroller.height - implicitHeight) / 2)
                spacing: layout.m.isShort ? 10 : (layout.m.midHeight ? 14 : 22)

                KioskAttractBrandBlock {
                    Layout.fillWidth: true
                    backend: layout.backend
                    tokens: layout.tokens
                    onBrandLogoTap: layout.brandLogoTap()
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    KioskAttractQuickButton {
                        objectName: "kiosk_attract_dine_in_btn"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.fillHeight: true
                        Layout.minimumHeight: layout.m.quickMinHeight
                        tokens: layout.tokens
                        chip: layout.backend.quickStyle
                        icon: layout.backend.dineInIcon
                        label: layout.backend.strings.dineInLabel
                        subtitle: layout.backend.strings.dineInSubtitle
                        withSubtitle: layout.m.quickSubtitles
                        compact: layout.m.quickCompact
                        minHeight: layout.m.quickMinHeight
                        onTapped: layout.selectOrderType("dineIn")
                    }
                    KioskAttractQuickButton {
                        objectName: "kiosk_attract_takeaway_btn"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.fillHeight: true
                        Layout.minimumHeight: layout.m.quickMinHeight
                        tokens: layout.tokens
                        chip: layout.backend.quickStyle
                        icon: layout.backend.takeawayIcon
                        label: layout.backend.strings.takeawayLabel
                        subtitle: layout.backend.strings.takeawaySubtitle
                        withSubtitle: layout.m.quickSubtitles
                        compact: layout.m.quickCompact
                        minHeight: layout.m.quickMinHeight
                        onTapped: layout.selectOrderType("takeaway")
                    }
                }
                KioskAttractCtaButton {
                    Layout.fillWidth: true
                    Layout.preferredHeight: layout.m.ctaMinHeight
                    backend: layout.backend
                    tokens: layout.tokens
                    minHeight: layout.m.ctaMinHeight
                    onTapped: layout.startOrder()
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
