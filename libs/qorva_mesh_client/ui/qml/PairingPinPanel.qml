import QtQuick
import Qorva.MeshClient

// The pairing-code panel: the six digits the master shows, validate or cancel.
Rectangle {
    id: panel

    required property QorvaPairingScreenState pairing
    property bool narrow: false
    readonly property alias codeField: codeField

    implicitHeight: column.implicitHeight + (narrow ? 32 : 44)
    radius: 16
    color: QorvaPairingTheme.panel
    border.color: QorvaPairingTheme.warning
    border.width: 1

    // A flow that asks for the code gives the code field the keyboard focus.
    Connections {
        function onPinFocusRequested() {
            codeField.forceActiveFocus();
        }

        target: panel.pairing
    }

    Column {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: panel.narrow ? 16 : 22
        spacing: panel.narrow ? 12 : 16

        Row {
            width: parent.width
            spacing: 10

            PairingIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "pin"
                color: QorvaPairingTheme.warning
                size: 22
            }
            PairingText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 32
                text: panel.pairing.pinPanelTitle
                font: QorvaPairingTheme.font(16, 800)
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }
        }
        PairingText {
            width: parent.width
            text: panel.pairing.pinPanelMessage
            color: QorvaPairingTheme.secondary
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
        PairingField {
            id: codeField

            width: parent.width
            text: panel.pairing.pinText
            onTextEdited: panel.pairing.pinText = text
            onAccepted: panel.pairing.submitManualConnection(true)
            placeholderText: "000000"
            maximumLength: 6
            validator: RegularExpressionValidator {
                regularExpression: /[0-9]{0,6}/
            }
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
            EnterKey.type: Qt.EnterKeyDone
            horizontalAlignment: TextInput.AlignHCenter
            focusBorderWidth: 1.8
            font: QorvaPairingTheme.font(panel.narrow ? 24 : 30, 700, true, panel.narrow ? 6 : 8)
            height: panel.narrow ? 60 : 68
        }
        Flow {
            width: parent.width
            spacing: 10

            PairingButton {
                text: "Valider le code et connecter"
                iconName: "lock_open"
                spinning: panel.pairing.busy
                enabled: !panel.pairing.busy
                fill: QorvaPairingTheme.accent
                focusFill: Qt.lighter(QorvaPairingTheme.accent, 1.15)
                ink: QorvaPairingTheme.accentInk
                focusBorderColor: QorvaPairingTheme.text
                focusBorderWidth: 2
                minimumHeight: 48
                onClicked: panel.pairing.submitManualConnection(true)
            }
            PairingButton {
                text: "Annuler"
                enabled: !panel.pairing.busy
                ink: QorvaPairingTheme.secondary
                borderColor: QorvaPairingTheme.line
                focusBorderColor: QorvaPairingTheme.accent
                focusBorderWidth: 2
                minimumHeight: 48
                onClicked: panel.pairing.cancelPinPanel()
            }
        }
    }
}
