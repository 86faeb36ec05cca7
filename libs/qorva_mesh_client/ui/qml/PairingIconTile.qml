import QtQuick
import Qorva.MeshClient

// The application's tile: a touch icon on an accent-tinted square.
Rectangle {
    property real size: 56

    width: size
    height: size
    radius: size * 0.28
    color: QorvaPairingTheme.tint(QorvaPairingTheme.accent, 0.14)
    border.color: QorvaPairingTheme.accent
    border.width: 1

    PairingIcon {
        anchors.centerIn: parent
        name: "touch_app"
        size: parent.size * 0.52
        color: QorvaPairingTheme.accent
    }
}
