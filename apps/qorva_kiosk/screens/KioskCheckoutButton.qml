import QtQuick
import QtQuick.Layouts
import Qorva.Kiosk

// The cart review's button to payment: accent, an arrow towards the reading direction and the
// label on one line; it casts the accent glow while enabled. Disabled, it is faded and does
// nothing.
Item {
    id: button

    property kioskThemeTokens tokens
    property string label
    property real fontSize: 17
    property bool isArabic: false

    signal tapped

    objectName: "kiosk_proceed_payment_cta"
    Accessible.role: Accessible.Button
    Accessible.name: label

    KioskBoxShadows {
        anchors.fill: parent
        visible: button.enabled
        shadows: button.tokens.accentGlow
        radius: button.tokens.buttonRadius
    }
    Rectangle {
        anchors.fill: parent
        radius: button.tokens.buttonRadius
        color: button.tokens.accent
        opacity: !button.enabled ? 0.38 : area.pressed ? 0.88 : 1
    }
    RowLayout {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 28)
        spacing: 10
        opacity: button.enabled ? 1 : 0.7

        Text {
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            text: button.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: button.tokens.onAccent
            font: button.tokens.priceStyle(button.fontSize, {
                    "color": button.tokens.onAccent
                }).font
        }
        KioskIcon {
            icon: KioskIcons.named("arrow_forward")
            size: 22
            color: button.tokens.onAccent
            // The arrow points the way the text reads.
            transform: Scale {
                origin.x: 11
                xScale: button.isArabic ? -1 : 1
            }
        }
    }
    MouseArea {
        id: area

        anchors.fill: parent
        enabled: button.enabled
        onClicked: button.tapped()
    }
}
