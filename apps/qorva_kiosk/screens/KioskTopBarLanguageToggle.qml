import QtQuick
import QtQuick.Controls
import Qorva.Kiosk

// The French/Arabic switch: a tap anywhere switches to the other language. The active label is
// extra bold in the primary text colour; the globe shows except on narrow screens.
AbstractButton {
    id: toggle

    property kioskTopBarLayout layout
    property kioskThemeTokens tokens
    property kioskShellTexts texts
    property bool isArabic: false

    objectName: "kiosk_lang_toggle_btn"
    implicitWidth: Math.max(layout.languageMinWidth, Math.min(layout.languageMaxWidth, implicitContentWidth + leftPadding + rightPadding))
    leftPadding: 10
    rightPadding: 10
    focusPolicy: Qt.TabFocus

    background: Rectangle {
        radius: height / 2
        color: toggle.tokens.surfaceAlt
        border.width: 1
        border.color: toggle.tokens.outline
        opacity: toggle.down ? 0.8 : 1
    }
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight

        Row {
            anchors.centerIn: parent
            spacing: 5
            scale: Math.min(1, parent.width / Math.max(1, implicitWidth))

            KioskIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: toggle.layout.showGlobe
                icon: KioskIcons.named("language")
                size: 18
                color: toggle.tokens.textSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: toggle.texts.frenchLabel
                color: toggle.isArabic ? toggle.tokens.textMuted : toggle.tokens.textPrimary
                font: toggle.tokens.labelStyle(14, {
                        "fontWeight": toggle.isArabic ? 600 : 800
                    }).font
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: toggle.texts.languageSeparator
                color: toggle.tokens.textMuted
                font: toggle.tokens.labelStyle(14).font
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: toggle.texts.arabicLabel
                color: toggle.isArabic ? toggle.tokens.textPrimary : toggle.tokens.textMuted
                font.family: "Cairo"
                font.pixelSize: 14
                font.weight: toggle.isArabic ? 800 : 600
            }
        }
    }
}
