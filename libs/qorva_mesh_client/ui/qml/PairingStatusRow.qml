import QtQuick
import Qorva.MeshClient

// The live status: a dot in the colour of the client's state and the state's text.
Row {
    id: status

    required property QorvaPairingScreenState pairing
    readonly property color roleColor: {
        switch (pairing.statusRole) {
        case "accent":
            return QorvaPairingTheme.accent;
        case "success":
            return QorvaPairingTheme.success;
        case "warning":
            return QorvaPairingTheme.warning;
        case "danger":
            return QorvaPairingTheme.danger;
        default:
            return QorvaPairingTheme.muted;
        }
    }

    spacing: 10

    PairingPulseDot {
        color: status.roleColor
        active: status.pairing.statusPulsing
    }
    PairingText {
        width: status.width - 28
        height: Math.max(18, implicitHeight)
        text: status.pairing.statusText
        font: QorvaPairingTheme.font(14, 600)
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
}
