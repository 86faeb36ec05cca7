import QtQuick
import Qorva.Kiosk

Rectangle {
    id: root
    property kioskThemeTokens tokens
    property int taps: 0
    color: tokens.background
    KioskTactileCard {
        objectName: "card"
        x: 30
        y: 30
        width: 220
        height: 120
        radius: root.tokens.cardRadius
        color: root.tokens.surface
        shadows: root.tokens.cardShadows
        padding: 16
        onTapped: root.taps++
        Text {
            text: "Sur place"
            textFormat: Text.PlainText
            color: root.tokens.textPrimary
            font.pixelSize: 22
        }
    }
    KioskCountdownRing {
        x: 290
        y: 40
        size: 76
        strokeWidth: 5
        progress: 0.5
        color: root.tokens.accent
        trackColor: root.tokens.outline
        Text {
            text: "8"
            textFormat: Text.PlainText
            color: root.tokens.textPrimary
            font.pixelSize: 24
        }
    }
    KioskDashedDivider {
        x: 30
        y: 200
        width: 360
        color: root.tokens.outline
    }
}
