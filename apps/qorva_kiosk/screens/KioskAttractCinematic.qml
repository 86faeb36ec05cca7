pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Qorva.Ui
import Qorva.Kiosk

// The cinematic full-bleed attract layout: the slideshow (or the backdrop with a static hero
// title) fills the screen, shaded at the top and the bottom, and every text and control floats
// over it in its dark style: the header at the top, the quick buttons and the call to action at
// the bottom.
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

    objectName: "kiosk_attract_cinematic_full_bleed"

    // 1. The picture: the slideshow, or the backdrop whose tap starts an order.
    Repeater {
        model: layout.backend.showCarousel ? 1 : 0

        delegate: KioskDiaporamaPlayer {
            anchors.fill: parent
            banners: layout.backend.banners
            identity: layout.backend.identity
            compact: layout.m.slideshowCompact
            showDots: true
            contentPadding: layout.backend.slideshowPadding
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
    KioskEditorialPoster {
        anchors.fill: parent
        visible: layout.backend.heroPoster
        banner: layout.backend.heroBanner
        identity: layout.backend.identity
        compact: layout.m.slideshowCompact
    }
    MouseArea {
        anchors.fill: parent
        visible: !layout.backend.showCarousel
        onClicked: layout.startOrder()
    }

    // 2. The shades, which take no touches.
    Rectangle {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: layout.m.topShadeHeight
        gradient: Gradient {
            GradientStop {
                position: 0
                color: layout.backend.topShadeColors[0]
            }
            GradientStop {
                position: 0.5
                color: layout.backend.topShadeColors[1]
            }
            GradientStop {
                position: 1
                color: layout.backend.topShadeColors[2]
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: layout.m.bottomShadeHeight
        gradient: Gradient {
            GradientStop {
                position: 0
                color: layout.backend.bottomShadeColors[2]
            }
            GradientStop {
                position: 0.5
                color: layout.backend.bottomShadeColors[1]
            }
            GradientStop {
                position: 1
                color: layout.backend.bottomShadeColors[0]
            }
        }
    }

    // 4. Without the slideshow, the static hero title centred in the free space.
    Item {
        id: heroSpace

        anchors.fill: parent
        anchors.topMargin: layout.m.topBand + 12
        anchors.bottomMargin: layout.m.bottomBand + 12
        anchors.leftMargin: layout.m.edgePadding
        anchors.rightMargin: layout.m.edgePadding
        visible: !layout.backend.showCarousel

        KioskMotionTitle {
            width: Math.min(parent.width, 760)
            anchors.centerIn: parent
            availableHeight: heroSpace.height
            motionKey: "attract_static_hero"
            banner: layout.backend.heroBanner
            identity: layout.backend.identity
            compact: layout.m.slideshowCompact
            textAlign: Text.AlignHCenter
            fontFamily: layout.tokens.fontFamily
        }
    }

    // 3. The header.
    Item {
        id: portraitHeader

        visible: layout.m.portrait
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: layout.m.edgePadding
        height: topUtilities.height + brandColumn.height

        KioskAttractUtilities {
            id: topUtilities

            anchors.top: parent.top
            anchors.right: parent.right
            backend: layout.backend
            tokens: layout.tokens
            isArabic: layout.isArabic
            compact: layout.m.utilitiesCompact
            showLowReach: layout.m.showLowReachToggle
            lowReachActive: layout.lowReachActive
            onToggleLocale: layout.toggleLocale()
            onToggleLowReach: layout.toggleLowReach()
        }
        Column {
            id: brandColumn

            anchors.top: topUtilities.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            spacing: 6

            KioskAttractSecretLogo {
                anchors.horizontalCenter: parent.horizontalCenter
                backend: layout.backend
                size: layout.m.logoSize
                applyLogoScale: layout.m.applyLogoScale
                darkStyle: layout.backend.dark.logo
                onTapped: layout.brandLogoTap()
            }
            KioskScreenText {
                visible: layout.backend.showBrandName
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 1
                text: layout.backend.brandNameText
                textStyle: layout.tokens.displayStyle(layout.m.brandNameSize, {
                        "color": layout.backend.textColors.brandName
                    })
            }
        }
    }
    RowLayout {
        visible: !layout.m.portrait
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: layout.m.edgePadding
        spacing: 16

        KioskAttractSecretLogo {
            Layout.alignment: Qt.AlignVCenter
            backend: layout.backend
            size: layout.m.logoSize
            applyLogoScale: layout.m.applyLogoScale
            darkStyle: layout.backend.dark.logo
            onTapped: layout.brandLogoTap()
        }
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            visible: layout.backend.showBrandName
            spacing: 2

            KioskScreenText {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 1
                text: layout.backend.brandNameText
                textStyle: layout.tokens.displayStyle(layout.m.brandNameSize, {
                        "color": layout.backend.textColors.brandName
                    })
            }
            KioskScreenText {
                visible: layout.m.showSlogan && text !== ""
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 1
                text: layout.backend.slogan
                textStyle: layout.tokens.bodyStyle(14, {
                        "color": layout.backend.textColors.slogan
                    })
            }
        }
        Item {
            Layout.fillWidth: true
            visible: !layout.backend.showBrandName
        }
        KioskAttractUtilities {
            Layout.alignment: Qt.AlignTop
            backend: layout.backend
            tokens: layout.tokens
            isArabic: layout.isArabic
            compact: layout.m.utilitiesCompact
            showLowReach: false
            lowReachActive: layout.lowReachActive
            onToggleLocale: layout.toggleLocale()
            onToggleLowReach: layout.toggleLowReach()
        }
    }

    // 5. The controls at the bottom.
    RowLayout {
        visible: !layout.m.portrait
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: layout.m.edgePadding
        anchors.bottomMargin: layout.m.controlsBottomInset
        spacing: 14

        KioskAttractQuickButton {
            objectName: "kiosk_attract_dine_in_btn"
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
            Layout.preferredHeight: layout.m.quickMinHeight
            tokens: layout.tokens
            chip: layout.backend.quickStyle
            icon: layout.backend.takeawayIcon
            label: layout.backend.strings.takeawayLabel
            compact: layout.m.quickCompact
            minHeight: layout.m.quickMinHeight
            onTapped: layout.selectOrderType("takeaway")
        }
        Item {
            Layout.fillWidth: true
        }
        KioskAttractCtaButton {
            Layout.preferredHeight: layout.m.ctaMinHeight
            Layout.maximumWidth: layout.width / 2
            backend: layout.backend
            tokens: layout.tokens
            minHeight: layout.m.ctaMinHeight
            onTapped: layout.startOrder()
        }
    }
    ColumnLayout {
        visible: layout.m.portrait
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: layout.m.edgePadding
        anchors.bottomMargin: layout.m.controlsBottomInset
        spacing: 12

        RowLayout {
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
