import QtQuick
import Qorva.Ui
import Qorva.Kiosk

// KioskAttractCtaButton: the attract screen's call to action, a pill with a touch icon and the
// restaurant's call text on one line; filled with a glow, or outlined, as the identity chose.
//   backend: KioskAttractViewState   style, text and icon
//   tokens: kioskThemeTokens
//   minHeight: real
//   signal tapped()
KioskTactileCard {
    id: cta

    property KioskAttractViewState backend
    property kioskThemeTokens tokens
    property real minHeight: 64
    readonly property kioskAttractCtaStyle ctaStyle: backend.cta
    readonly property real sidePadding: ctaStyle.textSize * 1.6

    objectName: "kiosk_attract_start_cta"
    radius: height / 2
    color: ctaStyle.fill
    borderColor: ctaStyle.borderColor
    borderWidth: ctaStyle.borderWidth
    shadows: ctaStyle.glow
    leftPadding: sidePadding
    rightPadding: sidePadding
    implicitWidth: ctaStyle.iconSize + row.spacing + label.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(minHeight, row.implicitHeight + 20)

    Row {
        id: row

        readonly property real available: cta.width - cta.leftPadding - cta.rightPadding

        anchors.centerIn: parent
        spacing: 10

        KioskIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: cta.backend.ctaIcon
            size: cta.ctaStyle.iconSize
            color: cta.ctaStyle.ink
        }
        KioskScreenText {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, row.available - cta.ctaStyle.iconSize - row.spacing))
            maximumLineCount: 1
            text: cta.backend.strings.attractCta
            textStyle: cta.tokens.titleStyle(800, cta.ctaStyle.textSize, {
                    "color": cta.ctaStyle.ink
                })
        }
    }
}
