import QtQuick
import Qorva.MeshClient

// Shown while the master has revoked this kiosk: its message, retry and change of master.
Rectangle {
    id: banner

    required property QorvaPairingScreenState pairing

    implicitHeight: column.implicitHeight + 36
    radius: 16
    color: QorvaPairingTheme.panel
    border.color: QorvaPairingTheme.danger
    border.width: 1
    clip: true

    Rectangle {
        width: 4
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        color: QorvaPairingTheme.danger
    }

    Column {
        id: column

        anchors.left: parent.left
        anchors.leftMargin: 22
        anchors.right: parent.right
        anchors.rightMargin: 18
        anchors.top: parent.top
        anchors.topMargin: 18
        spacing: 12

        Row {
            width: parent.width
            spacing: 10

            PairingIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "gpp_bad"
                color: QorvaPairingTheme.danger
                size: 22
            }
            PairingText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 32
                text: "Appareil révoqué par la caisse principale"
                font: QorvaPairingTheme.font(16, 800)
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
        }
        PairingText {
            width: parent.width
            text: banner.pairing.revocationMessage
            color: QorvaPairingTheme.secondary
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
        Flow {
            width: parent.width
            spacing: 10

            PairingButton {
                text: "Réessayer"
                iconName: "refresh"
                fill: QorvaPairingTheme.danger
                focusFill: Qt.lighter(QorvaPairingTheme.danger, 1.15)
                ink: QorvaPairingTheme.dangerInk
                focusBorderColor: QorvaPairingTheme.text
                focusBorderWidth: 2
                onClicked: banner.pairing.retryCurrentMaster()
            }
            PairingButton {
                text: "Changer de caisse"
                ink: QorvaPairingTheme.secondary
                borderColor: QorvaPairingTheme.line
                focusBorderColor: QorvaPairingTheme.accent
                focusBorderWidth: 2
                onClicked: banner.pairing.resetAndSearchAgain()
            }
        }
    }
}
