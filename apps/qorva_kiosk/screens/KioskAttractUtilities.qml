pragma ComponentBehavior: Bound
import QtQuick
import Qorva.Ui
import Qorva.Kiosk

// KioskAttractUtilities: the floating toggles of the attract screen, each a pill at least 44 x 44:
// the low-reach toggle (on tall portrait totems only; its label dropped when compact; filled with
// the accent while low reach is on) and the language toggle, which always shows both languages
// with the current one emphasised.
//   backend: KioskAttractViewState   texts, icons and the toggles' colours
//   tokens: kioskThemeTokens
//   isArabic, compact, showLowReach, lowReachActive: bool
//   signal toggleLowReach(), toggleLocale()
Row {
    id: utilities

    property KioskAttractViewState backend
    property kioskThemeTokens tokens
    property bool isArabic: false
    property bool compact: false
    property bool showLowReach: false
    property bool lowReachActive: false
    readonly property kioskAttractChipStyle chip: backend.utilityStyle
    readonly property real labelSize: compact ? 12.5 : 13.5

    signal toggleLowReach
    signal toggleLocale

    spacing: 10

    component Toggle: Rectangle {
        id: toggle

        property bool filled: false
        default property alias content: inner.data
        signal tapped

        implicitWidth: Math.max(44, inner.implicitWidth + 24)
        implicitHeight: Math.max(44, inner.implicitHeight + 16)
        radius: height / 2
        color: filled ? utilities.tokens.accent : utilities.chip.fill
        border.color: filled ? utilities.tokens.accent : utilities.chip.borderColor
        border.width: utilities.chip.borderWidth
        Accessible.role: Accessible.Button
        Accessible.onPressAction: toggle.tapped()

        Row {
            id: inner

            anchors.centerIn: parent
            spacing: 6
        }
        MouseArea {
            anchors.fill: parent
            onClicked: toggle.tapped()
        }
    }

    Toggle {
        objectName: "kiosk_low_reach_toggle_btn"
        visible: utilities.showLowReach
        filled: utilities.lowReachActive
        Accessible.name: utilities.backend.texts.lowReachLabel
        onTapped: utilities.toggleLowReach()

        KioskIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: utilities.backend.lowReachIcon
            size: 20
            color: utilities.lowReachActive ? utilities.tokens.onAccent : utilities.chip.emphasis
        }
        KioskScreenText {
            anchors.verticalCenter: parent.verticalCenter
            visible: !utilities.compact
            text: utilities.backend.texts.lowReachLabel
            textStyle: utilities.tokens.labelStyle(utilities.labelSize, {
                    "color": utilities.lowReachActive ? utilities.tokens.onAccent : utilities.chip.emphasis,
                    "fontWeight": 700
                })
        }
    }

    Toggle {
        objectName: "kiosk_lang_toggle_btn"
        Accessible.name: utilities.backend.texts.frenchLabel + " " + utilities.backend.texts.arabicLabel
        onTapped: utilities.toggleLocale()

        KioskIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: utilities.backend.languageIcon
            size: 20
            color: utilities.chip.emphasis
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: utilities.backend.texts.frenchLabel
            color: utilities.isArabic ? utilities.chip.dimmed : utilities.chip.emphasis
            font.family: utilities.tokens.fontFamily
            font.pixelSize: utilities.labelSize
            font.weight: utilities.isArabic ? Font.DemiBold : Font.ExtraBold
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: utilities.backend.texts.languageSeparator
            color: utilities.chip.dimmed
            font.family: utilities.backend.texts.separatorFontFamily
            font.pixelSize: utilities.labelSize
            font.weight: Font.DemiBold
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: utilities.backend.texts.arabicLabel
            color: utilities.isArabic ? utilities.chip.emphasis : utilities.chip.dimmed
            font.family: utilities.backend.texts.arabicLabelFontFamily
            font.pixelSize: utilities.labelSize
            font.weight: utilities.isArabic ? Font.ExtraBold : Font.DemiBold
        }
    }
}
