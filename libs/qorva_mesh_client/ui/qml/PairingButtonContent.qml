import QtQuick
import Qorva.MeshClient

// What a pairing button shows, centred: the spinner or the icon, then the text.
Item {
    id: content

    // The button's values.
    required property bool spinning
    required property string iconName
    required property color iconColor
    required property bool iconOnly
    required property string text
    required property color ink
    required property real fontSize
    required property int fontWeight

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 8

        // The spinner is made only while it turns.
        Loader {
            id: spinner

            anchors.verticalCenter: parent.verticalCenter
            active: content.spinning
            visible: active
            source: "PairingSpinner.qml"
        }
        Binding {
            target: spinner.item
            property: "color"
            value: content.iconColor
            when: spinner.item !== null
        }
        PairingIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !content.spinning && content.iconName.length > 0
            name: content.iconName
            color: content.iconColor
            size: 20
        }
        PairingText {
            anchors.verticalCenter: parent.verticalCenter
            visible: !content.iconOnly
            text: content.text
            color: content.ink
            font: QorvaPairingTheme.font(content.fontSize, content.fontWeight)
            elide: Text.ElideNone
        }
    }
}
