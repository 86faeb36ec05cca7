import QtQuick
import Qorva.MeshClient

// What the card of a discovered master shows: its tile, its name and address, and the connect
// call to action.
Item {
    id: content

    // The card's values.
    required property string storeName
    required property string address
    required property bool pairingCodeRequired
    required property bool compact
    required property bool highlighted
    required property bool hovered

    implicitHeight: row.implicitHeight

    Row {
        id: row

        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14

        Rectangle {
            id: tile

            anchors.verticalCenter: parent.verticalCenter
            width: content.compact ? 38 : 42
            height: width
            radius: 12
            color: QorvaPairingTheme.tint(QorvaPairingTheme.accent, 0.14)

            PairingIcon {
                anchors.centerIn: parent
                name: content.pairingCodeRequired ? "lock" : "point_of_sale"
                size: content.compact ? 20 : 22
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - tile.width - cta.width - 2 * row.spacing
            spacing: 3

            PairingText {
                width: parent.width
                text: content.storeName
                font: QorvaPairingTheme.font(15, 700)
            }
            PairingText {
                width: parent.width
                text: content.address
                color: QorvaPairingTheme.secondary
                font: QorvaPairingTheme.font(13, 500, true)
            }
        }
        Rectangle {
            id: cta

            anchors.verticalCenter: parent.verticalCenter
            width: content.compact ? 44 : Math.min(140, ctaRow.implicitWidth + 28)
            height: 44
            radius: content.compact ? 12 : 22
            Accessible.role: Accessible.Button
            Accessible.name: "Connecter"
            color: content.highlighted ? QorvaPairingTheme.accent : QorvaPairingTheme.tint(QorvaPairingTheme.accent, 0.16)

            // Its tooltip while the call to action is an icon alone, made only while it shows.
            Loader {
                id: ctaToolTip

                anchors.fill: parent
                active: content.compact && content.hovered
                source: "PairingToolTip.qml"
            }
            Binding {
                target: ctaToolTip.item
                property: "text"
                value: "Connecter"
                when: ctaToolTip.item !== null
            }
            Row {
                id: ctaRow

                anchors.centerIn: parent
                spacing: 6

                PairingText {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !content.compact
                    text: "Connecter"
                    color: content.highlighted ? QorvaPairingTheme.accentInk : QorvaPairingTheme.accent
                    font: QorvaPairingTheme.font(13, 700)
                }
                PairingIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow_forward"
                    size: 18
                    color: content.highlighted ? QorvaPairingTheme.accentInk : QorvaPairingTheme.accent
                }
            }
        }
    }
}
