import QtQuick
import Qorva.MeshClient

// The wide layout's left side: who this kiosk is and how it listens.
Column {
    id: rail

    required property QorvaPairingScreenState pairing

    spacing: 18

    PairingText {
        width: parent.width
        text: "QORVA SUITE · RÉSEAU LOCAL"
        color: QorvaPairingTheme.muted
        font: QorvaPairingTheme.font(11, 700, false, 2)
    }
    PairingIconTile {
        size: 56
    }
    PairingText {
        width: parent.width
        text: rail.pairing.title
        font: QorvaPairingTheme.font(32, 800)
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
    PairingText {
        width: parent.width
        visible: text.length > 0
        text: rail.pairing.subtitle
        color: QorvaPairingTheme.secondary
        font: QorvaPairingTheme.font(15, 400)
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
    Rectangle {
        width: parent.width
        height: 1
        color: QorvaPairingTheme.line
    }
    PairingStatusRow {
        width: parent.width
        pairing: rail.pairing
    }
    Column {
        width: parent.width
        spacing: 4

        PairingSpecRow {
            width: parent.width
            label: "TERMINAL"
            value: rail.pairing.deviceName
        }
        PairingSpecRow {
            width: parent.width
            label: "IDENTIFIANT"
            value: rail.pairing.deviceIdShort
            tabular: true
        }
        PairingSpecRow {
            width: parent.width
            label: "DÉCOUVERTE UDP"
            value: "Port 8090"
            tabular: true
        }
    }
}
