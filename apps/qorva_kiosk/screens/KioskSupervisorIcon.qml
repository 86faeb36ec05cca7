import QtQuick
import Qorva.Kiosk

// One icon of the supervisor sheet, by name.
Text {
    property string name
    property real size: 20

    text: KioskSupervisorTheme.icon(name)
    textFormat: Text.PlainText
    font.family: KioskSupervisorTheme.iconFontFamily
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
