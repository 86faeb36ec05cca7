pragma ComponentBehavior: Bound
import QtQuick
import Qorva.Ui
import Qorva.Kiosk

// KioskAttractView: the attract step, the welcome poster between customers. It shows the
// restaurant's brand and, optionally, its promo slideshow in the layout the restaurant chose
// (cinematic full bleed, editorial split or minimal poster), and reports every action: the call
// to action, the two quick channel buttons, a slide, the brand logo (the hidden staff entrance:
// nothing visible happens), the language and low-reach toggles, and a tap on a background
// without slideshow. It keeps no state and plays no sound; the shell rebuilds it and wires the
// signals to the flow controller and its own handlers.
//   client: QtObject             the satellite client (store name, demo flag, media resolver)
//   identity: kioskIdentity      the restaurant's branding
//   tokens: kioskThemeTokens     colours, radii, text styles
//   lowReachActive: bool         the low-reach toggle is shown filled
//   isArabic: bool               Arabic texts
//   scheduler: kioskScheduler    the slideshow's clock (empty: the system's)
//   signals startOrder(), selectOrderType(string channel), promoBannerTap(kioskPromoBanner banner),
//           brandLogoTap(), toggleLocale(), toggleLowReach()
Item {
    id: view

    property QtObject client: null
    property kioskIdentity identity
    property kioskThemeTokens tokens
    property bool lowReachActive: false
    property bool isArabic: false
    property kioskScheduler scheduler
    readonly property KioskAttractViewState backend: attractState

    signal startOrder
    signal selectOrderType(string channel)
    signal promoBannerTap(kioskPromoBanner banner)
    signal brandLogoTap
    signal toggleLocale
    signal toggleLowReach

    KioskAttractViewState {
        id: attractState

        client: view.client
        identity: view.identity
        tokens: view.tokens
        isArabic: view.isArabic
        areaSize: Qt.size(view.width, view.height)
        screenSize: Qt.size(view.Window.width, view.Window.height)
    }

    Repeater {
        model: attractState.layout === "cinematicFullBleed" ? 1 : 0

        delegate: KioskAttractCinematic {
            anchors.fill: parent
            backend: attractState
            tokens: view.tokens
            isArabic: view.isArabic
            lowReachActive: view.lowReachActive
            scheduler: view.scheduler
            onStartOrder: view.startOrder()
            onSelectOrderType: channel => view.selectOrderType(channel)
            onPromoBannerTap: banner => view.promoBannerTap(banner)
            onBrandLogoTap: view.brandLogoTap()
            onToggleLocale: view.toggleLocale()
            onToggleLowReach: view.toggleLowReach()
        }
    }

    Repeater {
        model: attractState.layout === "editorialSplit" ? 1 : 0

        delegate: KioskAttractEditorial {
            anchors.fill: parent
            backend: attractState
            tokens: view.tokens
            isArabic: view.isArabic
            lowReachActive: view.lowReachActive
            scheduler: view.scheduler
            onStartOrder: view.startOrder()
            onSelectOrderType: channel => view.selectOrderType(channel)
            onPromoBannerTap: banner => view.promoBannerTap(banner)
            onBrandLogoTap: view.brandLogoTap()
            onToggleLocale: view.toggleLocale()
            onToggleLowReach: view.toggleLowReach()
        }
    }

    Repeater {
        model: attractState.layout === "minimalPoster" ? 1 : 0

        delegate: KioskAttractMinimal {
            anchors.fill: parent
            backend: attractState
            tokens: view.tokens
            isArabic: view.isArabic
            lowReachActive: view.lowReachActive
            scheduler: view.scheduler
            onStartOrder: view.startOrder()
            onSelectOrderType: channel => view.selectOrderType(channel)
            onPromoBannerTap: banner => view.promoBannerTap(banner)
            onBrandLogoTap: view.brandLogoTap()
            onToggleLocale: view.toggleLocale()
            onToggleLowReach: view.toggleLowReach()
        }
    }
}
