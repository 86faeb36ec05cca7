import QtQuick
import Qorva.Ui
import Qorva.Kiosk

// KioskScreenText: a plain text in one of the theme's text styles (font, colour, letter spacing
// and, when the style sets one, a line height in multiples of the size).
//   textStyle: qorvaTextStyle   from the tokens: tokens.displayStyle(34), tokens.bodyStyle(16), ...
Text {
    id: label

    property qorvaTextStyle textStyle

    textFormat: Text.PlainText
    font: textStyle.font
    color: textStyle.color
    lineHeightMode: textStyle.hasHeight ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: textStyle.hasHeight ? textStyle.lineHeightPixels : 1
    elide: Text.ElideRight
}
