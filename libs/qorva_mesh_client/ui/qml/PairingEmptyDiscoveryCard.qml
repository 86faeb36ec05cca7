import QtQuick
import Qorva.MeshClient

// What the list shows while no master has been found.
Rectangle {
    implicitHeight: Math.max(tile.height, texts.implicitHeight) + 36
    radius: 16
    color: QorvaPairingTheme.panel
    border.color: QorvaPairingTheme.line
    border.width: 1

    Rectangle {
        id: tile

        anchors.left: parent.left
        anchors.leftMargin: 18
        anchors.top: parent.top
        anchors.topMargin: 18
        width: 42
        height: 42
        radius: 12
        color: QorvaPairingTheme.page

        PairingIcon {
            anchors.centerIn: parent
            name: "wifi_tethering"
            size: 22
        }
    }
    Column {
        id: texts

        anchors.left: tile.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        anchors.rightMargin: 18
        anchors.top: parent.top
        anchors.topMargin: 18
        spacing: 6

        PairingText {
            width: parent.width
            text: "Écoute du réseau local en cours…"
            font: QorvaPairingTheme.font(15, 700)
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
        PairingText {
            width: parent.width
            text: "Assurez-vous que Qorva POS est lancé sur la caisse principale et connecté au même réseau Wi-Fi ou Ethernet, ou saisissez son adresse IP ci-dessous."
            color: QorvaPairingTheme.secondary
            font: QorvaPairingTheme.font(13, 400)
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
    }
}
