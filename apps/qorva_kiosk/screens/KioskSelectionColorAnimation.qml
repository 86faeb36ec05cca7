import QtQuick
import Qorva.Kiosk

// KioskSelectionColorAnimation: the category navigation's selection change, 180 ms with an
// ease-out cubic curve; it runs also under reduced motion.
ColorAnimation {
    duration: 180
    easing.type: Easing.BezierSpline
    easing.bezierCurve: KioskEasing.easeOutCubic
}
