import QtQuick
import Qorva.Kiosk

// KioskTitleText: a block of text over pictures, with a blurred drop shadow and an optional light
// sweep across its glyphs; wraps at its width and ends a cut text with an ellipsis. Its height is
// the laid-out text's (implicitHeight); the shadow may overhang it.
//   text, font, color, horizontalAlignment (mirrored in right-to-left layouts)
//   maximumLineCount: int, maximumHeight: real (0: none), lineHeight: real (multiple of the size)
//   shadowColor, shadowOffsetY, shadowBlur (blur radius), sweepCenter, sweepOpacity (0: none)
Item {
    id: block

    property alias text: painted.text
    property alias font: painted.font
    property alias color: painted.color
    property alias horizontalAlignment: painted.horizontalAlignment
    property alias maximumLineCount: painted.maximumLineCount
    property alias maximumHeight: painted.maximumHeight
    property alias lineHeight: painted.lineHeight
    property alias shadowColor: painted.shadowColor
    property alias shadowOffsetY: painted.shadowOffsetY
    property alias shadowBlur: painted.shadowBlur
    property alias sweepCenter: painted.sweepCenter
    property alias sweepOpacity: painted.sweepOpacity
    readonly property alias lineCount: painted.lineCount
    readonly property alias truncated: painted.truncated
    readonly property alias contentWidth: painted.contentWidth

    implicitHeight: painted.textHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    KioskShadowText {
        id: painted

        x: -margin
        y: -margin
        width: block.width + 2 * margin
        height: textHeight + 2 * margin
        textWidth: block.width
        rightToLeft: block.LayoutMirroring.enabled
    }
}
