import QtQuick
import Qorva.MeshClient

// One discovered master. Highlighted while focused or hovered; its border change always takes
// 120 ms, reduced motion or not.
QorvaPressable {
    id: card

    required property string storeName
    required property string address
    required property bool pairingCodeRequired
    property bool busy: false
    property real windowWidth: width
    readonly property bool compact: QorvaPairingTheme.isCompactCard(windowWidth, width)
    readonly property bool highlighted: activeFocus || hovered
    // The card's box, whose border follows the focus and the pointer.
    readonly property Item background: frame

    Accessible.name: storeName
    enabled: !busy
    opacity: enabled ? 1 : 0.6
    implicitHeight: Math.max(72, content.implicitHeight + 24)
    implicitWidth: content.implicitWidth

    Rectangle {
        id: frame

        anchors.fill: parent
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
    PairingMasterCardContent {
        id: content

        anchors.fill: parent
        storeName: card.storeName
        address: card.address
        pairingCodeRequired: card.pairingCodeRequired
        compact: card.compact
        highlighted: card.highlighted
        hovered: card.hovered
    }
}
