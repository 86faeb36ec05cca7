import QtQuick
import Qorva.Kiosk

// KioskPlateFallback: the drawn stand-in for a dish without a picture: a stoneware plate with the
// culinary icon of the dish's category and name, on the palette's background, in the caller's
// rounded corners. It fills its box; width or height of 0 or less counts as unbounded for the
// icon's size.
//   category, name: string   the dish's category and label (a keyword in either picks the icon)
//   tokens: kioskThemeTokens colours
//   cornerRadius: real       the box's corners
//   compact: bool            the smaller icon
Item {
    id: plate

    property string category
    property string name
    property kioskThemeTokens tokens
    property real cornerRadius: 0
    property bool compact: false

    readonly property kioskPlateColors colors: KioskDishArtworkRules.plateColors(tokens)

    Rectangle {
        anchors.fill: parent
        radius: plate.cornerRadius
        color: plate.colors.background
    }

    KioskStonewarePlate {
        anchors.fill: parent
        plateColor: plate.colors.plate
        rimColor: plate.colors.rim
        glazeColor: plate.colors.glaze
        isLight: plate.colors.isLight
    }

    KioskIcon {
        anchors.centerIn: parent
        icon: KioskDishArtworkRules.plateIcon(plate.category, plate.name)
        size: KioskDishArtworkRules.plateIconSize(plate.width, plate.height, plate.compact)
        color: plate.colors.icon
    }
}
