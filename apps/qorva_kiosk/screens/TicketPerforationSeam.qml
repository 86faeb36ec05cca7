pragma ComponentBehavior: Bound
import QtQuick
import Qorva.Kiosk

// The ticket's perforation: a dashed line across it, inset 18 from each side, and at each end a
// circle of the page's colour centred on the ticket's edge, so that the ticket shows two
// half-circle notches. The ticket clips the circles' outer halves.
Item {
    id: seam

    required property color notchColor
    required property color lineColor

    height: 24
    LayoutMirroring.enabled: false

    KioskDashedDivider {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        height: thickness
        color: seam.lineColor
        dashLength: 6
        gapLength: 5
        thickness: 1.4
    }
    Repeater {
        model: 2

        Rectangle {
            required property int index

            x: index === 0 ? -width / 2 : seam.width - width / 2
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            radius: 12
            color: seam.notchColor
            border.color: seam.lineColor
            border.width: 1
        }
    }
}
