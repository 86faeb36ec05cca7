import QtQuick
import Qorva.MeshClient

// Connection by hand: a pairing payload (typed or pasted), or an address and a port.
Rectangle {
    id: form

    required property QorvaPairingScreenState pairing
    property bool narrow: false

    implicitHeight: column.implicitHeight + (narrow ? 32 : 44)
    radius: 16
    color: QorvaPairingTheme.panel
    border.color: QorvaPairingTheme.line
    border.width: 1

    Column {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: form.narrow ? 16 : 22
        spacing: form.narrow ? 10 : 14

        PairingText {
            width: parent.width
            text: "Code de jumelage (JSON / QR ou IP:Port)"
            color: QorvaPairingTheme.secondary
            font: QorvaPairingTheme.font(13, 600)
        }
        Row {
            width: parent.width
            spacing: 10

            PairingField {
                id: payloadField

                objectName: "qorva_pairing_payload_field"
                width: parent.width - pasteButton.width - parent.spacing
                text: form.pairing.payloadText
                onTextEdited: form.pairing.payloadText = text
                onAccepted: form.pairing.submitManualConnection(false)
                iconName: "qr_code"
                placeholderText: "{\"qorva_pair\":1,...} ou 192.168.1.42:8089"
                font: QorvaPairingTheme.font(14, 500, true)
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                EnterKey.type: Qt.EnterKeyDone
            }
            PairingButton {
                id: pasteButton

                objectName: "qorva_paste_pairing_code_btn"
                text: "Coller"
                iconName: "content_paste"
                iconOnly: form.narrow
                enabled: !form.pairing.busy
                minimumHeight: 48
                fill: QorvaPairingTheme.field
                focusFill: QorvaPairingTheme.tint(QorvaPairingTheme.accent, 0.18)
                ink: QorvaPairingTheme.text
                iconColor: QorvaPairingTheme.accent
                borderColor: QorvaPairingTheme.line
                focusBorderColor: QorvaPairingTheme.accent
                focusBorderWidth: 2
                onClicked: form.pairing.pastePairingPayload()
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: QorvaPairingTheme.line
        }
        Row {
            width: parent.width
            spacing: 12

            Column {
                width: (parent.width - parent.spacing) * 0.65
                spacing: 6

                PairingText {
                    width: parent.width
                    text: "Adresse IP de la caisse"
                    color: QorvaPairingTheme.secondary
                    font: QorvaPairingTheme.font(13, 600)
                }
                PairingField {
                    id: addressField

                    width: parent.width
                    text: form.pairing.ipText
                    onTextEdited: form.pairing.ipText = text
                    onAccepted: portField.forceActiveFocus()
                    placeholderText: "192.168.1.42"
                    font: QorvaPairingTheme.font(15, 500, true)
                    inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    EnterKey.type: Qt.EnterKeyNext
                }
            }
            Column {
                width: (parent.width - parent.spacing) * 0.35
                spacing: 6

                PairingText {
                    width: parent.width
                    text: "Port"
                    color: QorvaPairingTheme.secondary
                    font: QorvaPairingTheme.font(13, 600)
                }
                PairingField {
                    id: portField

                    width: parent.width
                    text: form.pairing.portText
                    onTextEdited: form.pairing.portText = text
                    onAccepted: form.pairing.submitManualConnection(false)
                    placeholderText: "8089"
                    validator: RegularExpressionValidator {
                        regularExpression: /[0-9]*/
                    }
                    font: QorvaPairingTheme.font(15, 500, true)
                    inputMethodHints: Qt.ImhDigitsOnly
                    EnterKey.type: Qt.EnterKeyDone
                }
            }
        }
        PairingButton {
            width: parent.width
            text: form.pairing.busy ? "Connexion en cours…" : "Connecter à la caisse"
            iconName: "link"
            spinning: form.pairing.busy
            enabled: !form.pairing.busy
            minimumHeight: 54
            fill: QorvaPairingTheme.accent
            focusFill: Qt.lighter(QorvaPairingTheme.accent, 1.15)
            ink: QorvaPairingTheme.accentInk
            focusBorderColor: QorvaPairingTheme.text
            focusBorderWidth: 2
            fontSize: 15
            onClicked: form.pairing.submitManualConnection(false)
        }
    }
}
