import QtQuick
import Qorva.MeshClient

// An error notice: the client's message or one of the screen's own, alike.
Rectangle {
    id: notice

    property string message

    implicitHeight: messageText.implicitHeight + 28
    radius: 14
    color: QorvaPairingTheme.tint(QorvaPairingTheme.danger, 0.10)
    border.color: QorvaPairingTheme.tint(QorvaPairingTheme.danger, 0.45)
    border.width: 1

    PairingIcon {
        id: icon

        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.top: parent.top
        anchors.topMargin: 14
        name: "wifi_off"
        color: QorvaPairingTheme.danger
    }
    PairingText {
        id: messageText

        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.top: parent.top
        anchors.topMargin: 14
        text: notice.message
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
}
