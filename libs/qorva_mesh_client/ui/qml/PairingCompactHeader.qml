import QtQuick
import Qorva.MeshClient

// The compact layout's header: the tile, the title and this kiosk's name, the live status.
Rectangle {
    id: header

    required property QorvaPairingScreenState pairing

    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: QorvaPairingTheme.rail
    border.color: QorvaPairingTheme.line
    border.width: 1

    Column {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 14

        Row {
            width: parent.width
            spacing: 14

            PairingIconTile {
                id: tile

                size: 46
            }
            Column {
                anchors.verticalCenter: tile.verticalCenter
                width: parent.width - tile.width - parent.spacing
                spacing: 2

                PairingText {
                    width: parent.width
                    text: header.pairing.title
                    font: QorvaPairingTheme.font(20, 800)
                }
                PairingText {
                    width: parent.width
                    text: header.pairing.deviceName
                    color: QorvaPairingTheme.muted
                    font: QorvaPairingTheme.font(13, 500, true)
                }
            }
        }
        PairingStatusRow {
            width: parent.width
            pairing: header.pairing
        }
    }
}
