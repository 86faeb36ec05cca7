import QtQuick
import QtQuick.Controls
import Qorva.MeshClient

// One discovered master. Highlighted while focused or hovered; its border change always takes
// 120 ms, reduced motion or not.
AbstractButton {
    id: card

    required property string storeName
    required property string address
    required property bool pairingCodeRequired
    property bool busy: false
    property real windowWidth: width
    readonly property bool compact: QorvaPairingTheme.isCompactCard(windowWidth, width)
    readonly property bool highlighted: activeFocus || hovered

    enabled: !busy
    opacity: enabled ? 1 : 0.6
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    implicitHeight: Math.max(72, row.implicitHeight + 24)
    padding: 0

    background: Rectangle {
        radius: 16
        color: card.highlighted ? QorvaPairingTheme.highlightedCard : QorvaPairingTheme.panel
        border.color: card.activeFocus ? QorvaPairingTheme.accent : card.hovered ? QorvaPairingTheme.tint(QorvaPairingTheme.accent, 0.55) : QorvaPairingTheme.line
        border.width: card.activeFocus ? 2.4 : 1

        Behavior on border.color  {
            ColorAnimation {
                duration: 120
            }
        }
        Behavior on border.width  {
            NumberAnimation {
                duration: 120
            }
        }
    }

    contentItem: Item {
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
                width: card.compact ? 38 : 42
                height: width
                radius: 12
                color: QorvaPairingTheme.tint(QorvaPairingTheme.accent, 0.14)

                PairingIcon {
                    anchors.centerIn: parent
                    name: card.pairingCodeRequired ? "lock" : "point_of_sale"
                    size: card.compact ? 20 : 22
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - tile.width - cta.width - 2 * row.spacing
                spacing: 3

                PairingText {
                    width: parent.width
                    text: card.storeName
                    font: QorvaPairingTheme.font(15, 700)
                }
                PairingText {
                    width: parent.width
                    text: card.address
                    color: QorvaPairingTheme.secondary
                    font: QorvaPairingTheme.font(13, 500, true)
                }
            }
            Rectangle {
                id: cta

                anchors.verticalCenter: parent.verticalCenter
                width: card.compact ? 44 : Math.min(140, ctaRow.implicitWidth + 28)
                height: 44
                radius: card.compact ? 12 : 22
                ToolTip.visible: card.compact && card.hovered
                ToolTip.text: "Connecter"
                Accessible.role: Accessible.Button
                Accessible.name: "Connecter"
                color: card.highlighted ? QorvaPairingTheme.accent : QorvaPairingTheme.tint(QorvaPairingTheme.accent, 0.16)

                Row {
                    id: ctaRow

                    anchors.centerIn: parent
                    spacing: 6

                    PairingText {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !card.compact
                        text: "Connecter"
                        color: card.highlighted ? QorvaPairingTheme.accentInk : QorvaPairingTheme.accent
                        font: QorvaPairingTheme.font(13, 700)
                    }
                    PairingIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow_forward"
                        size: 18
                        color: card.highlighted ? QorvaPairingTheme.accentInk : QorvaPairingTheme.accent
                    }
                }
            }
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: storeName
}
