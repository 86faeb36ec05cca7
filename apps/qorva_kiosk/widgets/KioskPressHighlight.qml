import QtQuick
import Qorva.Kiosk

// KioskPressHighlight: the house's one press highlight: a layer of the fill's contrast ink over a
// pressed surface, in the surface's rounded shape; it shows at once on press and fades out over
// 200 ms on release. Lay it over the surface (anchors.fill).
//   pressed: bool        shows the highlight
//   radius: real         the surface's corner radius
//   color: color         the highlight (KioskTactileRules.highlightOn(fill) suits any fill)
Rectangle {
    id: highlight

    property bool pressed: false

    opacity: pressed ? 1 : 0
    Accessible.ignored: true

    Behavior on opacity  {
        enabled: !highlight.pressed

        NumberAnimation {
            duration: KioskTactileRules.surfaceMs
        }
    }
}
