import QtQuick
import Qorva.Ui
import Qorva.Kiosk

// The brand block of the editorial and minimal attract layouts, centred in its column: the logo
// (the hidden staff entrance), the brand name in spaced capitals, the welcome headline (at most
// two lines) and the slogan (at most two lines).
//   backend: KioskAttractViewState, tokens: kioskThemeTokens
//   signal brandLogoTap()
Column {
    id: block

    property KioskAttractViewState backend
    property kioskThemeTokens tokens
    readonly property kioskAttractMetrics m: backend.metrics

    signal brandLogoTap

    spacing: m.isShort ? 6 : 10

    KioskAttractSecretLogo {
        anchors.horizontalCenter: parent.horizontalCenter
        backend: block.backend
        size: block.m.logoSize
        applyLogoScale: block.m.applyLogoScale
        darkStyle: block.backend.dark.logo
        onTapped: block.brandLogoTap()
    }
    KioskScreenText {
        visible: block.backend.showBrandName
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 1
        text: block.backend.brandNameText
        textStyle: block.tokens.labelStyle(block.m.brandNameSize, {
                "color": block.backend.textColors.brandName,
                "fontWeight": 800,
                "letterSpacing": block.backend.brandNameLetterSpacing
            })
    }
    KioskScreenText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        text: block.backend.strings.welcomeHeadline
        textStyle: block.tokens.displayStyle(block.m.headlineSize, {
                "color": block.backend.textColors.headline
            })
    }
    KioskScreenText {
        visible: block.m.showSlogan && text !== ""
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        text: block.backend.slogan
        textStyle: block.tokens.bodyStyle(block.m.isShort || block.m.compact ? 14 : 16, {
                "color": block.backend.textColors.slogan
            })
    }
}
