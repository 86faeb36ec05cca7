import QtQuick
import Qorva.Kiosk

// Stands for a step whose view is not part of the kiosk yet: the page's background alone.
Item {
    id: placeholder

    required property KioskShellScreenState shellState

    objectName: "kiosk_step_placeholder_" + shellState.step
}
