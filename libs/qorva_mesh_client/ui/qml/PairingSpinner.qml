import QtQuick
import QtQuick.Shapes

// A small turning arc: work in progress.
Item {
    id: spinner

    property color color: "white"
    property real size: 16

    implicitWidth: size
    implicitHeight: size

    Shape {
        id: arc

        anchors.fill: parent

        ShapePath {
            strokeColor: spinner.color
            strokeWidth: Math.max(2, spinner.size / 8)
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: spinner.size / 2
                centerY: spinner.size / 2
                radiusX: spinner.size / 2 - Math.max(2, spinner.size / 8)
                radiusY: radiusX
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
