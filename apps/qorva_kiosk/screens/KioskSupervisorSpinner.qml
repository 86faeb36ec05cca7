import QtQuick
import QtQuick.Shapes
import Qorva.Kiosk

// A small turning ring: an action of the supervisor sheet is running.
Item {
    id: spinner

    property kioskSupervisorStyle look
    property color color
    property real size: 18

    implicitWidth: size
    implicitHeight: size

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: spinner.color
            strokeWidth: 2.4
            fillColor: spinner.look.clear
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: spinner.size / 2
                centerY: spinner.size / 2
                radiusX: spinner.size / 2 - 2.4
                radiusY: spinner.size / 2 - 2.4
                startAngle: 0
                sweepAngle: 270
            }
        }

        RotationAnimator on rotation  {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
}
