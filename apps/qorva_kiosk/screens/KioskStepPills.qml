import QtQuick
import Qorva.Kiosk

// The progress through the three ordering steps: one pill-shaped container with the three pills
// and a chevron before the second and third, pointing to the end of the reading direction.
Rectangle {
    id: pills

    property int current: 0
    property kioskThemeTokens tokens
    property kioskShellTexts texts
    property bool isArabic: false

    implicitWidth: row.implicitWidth + 8
    width: implicitWidth
    radius: height / 2
    color: tokens.surfaceAlt
    border.width: 1
    border.color: tokens.outline

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 2

        // The delegate reads this file's ids (no bound components inside a Loader in Qt 6.4).
        // qmllint disable unqualified
        Repeater {
            model: 3

            Row {
                id: slot

                required property int index

                spacing: 2
                height: pills.height - 8

                KioskIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: slot.index > 0
                    icon: KioskIcons.named("chevron_right")
                    size: 16
                    color: pills.tokens.textMuted
                    rotation: pills.isArabic ? 180 : 0
                }
                KioskProgressStepPill {
                    anchors.verticalCenter: parent.verticalCenter
                    height: parent.height
                    label: pills.texts.pillLabel(slot.index)
                    number: slot.index + 1
                    current: slot.index === pills.current
                    done: slot.index < pills.current
                    tokens: pills.tokens
                }
            }
        }
    }
}
