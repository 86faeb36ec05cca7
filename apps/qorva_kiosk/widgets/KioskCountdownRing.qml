import QtQuick
import Qorva.Kiosk

// KioskCountdownRing: a ring that empties as a countdown runs: the full track, and over it an arc
// from twelve o'clock clockwise for the share still left, with round ends. Content stands in its
// centre.
//   progress: real       the share still drawn (limited to 0..1; not a number: 0; 0 or below: no arc)
//   color: color         the arc
//   trackColor: color    the full circle under it
//   size: real           side of the square it occupies (default 40)
//   strokeWidth: real    (default 3.5); wider than the ring: nothing is drawn
//   default property: the content in the centre
Item {
    id: ring

    default property alias content: centre.data
    property real progress: 0
    property color color
    property color trackColor
    property real size: 40
    property real strokeWidth: 3.5

    implicitWidth: size
    implicitHeight: size

    KioskCountdownRingPainter {
        anchors.fill: parent
        progress: ring.progress
        color: ring.color
        trackColor: ring.trackColor
        strokeWidth: ring.strokeWidth
    }

    Item {
        id: centre

        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
    }
}
