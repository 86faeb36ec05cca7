import QtQuick
import Qorva.Kiosk

// KioskIcon: one icon glyph of the Material Icons fonts, in a square box.
//   icon: kioskIcon        the glyph (from a record value or KioskIcons.named("..."))
//   size: real             the glyph's size and the box's side (default 20)
//   color: color           the glyph's colour (Text's own property)
Text {
    id: glyph

    property kioskIcon icon
    property real size: 20

    width: size
    height: size
    text: icon.glyph
    textFormat: Text.PlainText
    font.family: icon.fontFamily
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
