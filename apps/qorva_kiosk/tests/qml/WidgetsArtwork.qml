import QtQuick
import Qorva.Kiosk

Rectangle {
    id: root
    property kioskThemeTokens tokens
    property kioskProduct pizza
    property kioskProduct burger
    property kioskProduct broken
    color: tokens.background
    LayoutMirroring.enabled: tokens.isArabic
    LayoutMirroring.childrenInherit: true
    Row {
        x: 20
        y: 20
        spacing: 20
        KioskDishArtwork {
            objectName: "plate"
            width: 200
            height: 200
            product: root.pizza
            tokens: root.tokens
            cornerRadius: 20
        }
        KioskDishArtwork {
            objectName: "demo"
            width: 200
            height: 200
            product: root.burger
            tokens: root.tokens
            demoMode: true
            cornerRadius: 20
        }
        KioskDishArtwork {
            objectName: "broken"
            width: 120
            height: 120
            product: root.broken
            tokens: root.tokens
            compact: true
            cornerRadius: 14
        }
    }
    Row {
        x: 20
        y: 250
        spacing: 16
        Rectangle {
            width: 60
            height: 60
            radius: 30
            color: root.tokens.accent
            KioskCategoryThumbnail {
                anchors.centerIn: parent
                category: "Pizzas"
                tokens: root.tokens
                size: 42
                selected: true
            }
        }
        KioskCategoryThumbnail {
            category: "Burgers"
            imagePath: "assets/demo_food/smash_burger.jpg"
            tokens: root.tokens
            size: 42
        }
        KioskCategoryThumbnail {
            objectName: "thumb_broken"
            category: "Desserts"
            imagePath: "/missing.jpg"
            tokens: root.tokens
            size: 42
        }
    }
}
