import QtQuick
import Qorva.Kiosk

// The frame of the current step's view: a new view, with its entrance, each time the step
// changes. The view fades in and slides from the end side of the reading direction over 220 ms;
// with animations disabled it shows at once. Rebuilds within a step do not replay it.
Item {
    id: frame

    property string step
    property bool isArabic: false
    property bool animationsDisabled: false
    property alias sourceComponent: loader.sourceComponent
    readonly property QtObject view: loader.item
    // 0 .. 1, eased.
    property real progress: 1

    clip: true
    onStepChanged: {
        entrance.stop();
        if (animationsDisabled) {
            progress = 1;
            return;
        }
        progress = 0;
        entrance.start();
    }
    onAnimationsDisabledChanged: {
        if (animationsDisabled) {
            entrance.stop();
            progress = 1;
        }
    }

    NumberAnimation {
        id: entrance

        target: frame
        property: "progress"
        from: 0
        to: 1
        duration: KioskShellRules.entranceDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: KioskEasing.easeOutCubic
    }

    Loader {
        id: loader

        width: frame.width
        height: frame.height
        opacity: KioskShellRules.entranceOpacity(frame.progress)
        transform: Translate {
            x: KioskShellRules.entranceShift(frame.progress, frame.isArabic)
        }
    }
}
