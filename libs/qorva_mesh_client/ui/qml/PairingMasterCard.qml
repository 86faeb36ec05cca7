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
    implicitHeight: Math.max(72, contentItem.implicitHeight + 24)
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

    contentItem: PairingMasterCardContent {
        storeName: card.storeName
        address: card.address
        pairingCodeRequired: card.pairingCodeRequired
        compact: card.compact
        highlighted: card.highlighted
        hovered: card.hovered
    }

    Accessible.role: Accessible.Button
    Accessible.name: storeName
}
