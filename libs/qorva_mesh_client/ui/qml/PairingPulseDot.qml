import QtQuick
import Qorva.Ui
import Qorva.MeshClient

// The status dot: a filled circle, and while active a ring that grows from 9 to 18 pixels and
// fades out, every 1600 ms. Still when inactive or when the platform asks for reduced motion.
Item {
    id: dot

    property color color: QorvaPairingTheme.muted
    property bool active: false
    property real progress: 0
    readonly property bool pulsing: active && !QorvaReducedMotion.animationsDisabled

    implicitWidth: 18
    implicitHeight: 18

    onPulsingChanged: syncAnimation()
    Component.onCompleted: syncAnimation()

    function syncAnimation() {
        if (!pulsing) {
            pulse.stop();
            progress = 0;
        } else if (!pulse.running) {
            pulse.start();
        }
    }

    NumberAnimation {
        id: pulse

        target: dot
        property: "progress"
        from: 0
        to: 1
        duration: 1600
        loops: Animation.Infinite
    }

    Rectangle {
        visible: dot.pulsing
        anchors.centerIn: parent
        width: 9 + 9 * dot.progress
        height: width
        radius: width / 2
        color: "transparent"
        border.width: 1.5
        border.color: QorvaPairingTheme.tint(dot.color, 0.55 * (1 - dot.progress))
    }
    Rectangle {
        anchors.centerIn: parent
        width: 9
        height: 9
        radius: 4.5
        color: dot.color
    }
}
