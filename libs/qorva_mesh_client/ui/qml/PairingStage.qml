pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Qorva.MeshClient

// The stage: notices, the code panel, the discovered masters with refresh and subnet scan, the
// manual form and demo mode.
ColumnLayout {
    id: stage

    required property QorvaPairingScreenState pairing
    property bool narrow: false
    property real windowWidth: width

    spacing: 16

    // The banner, the notices and the code panel are made only while they show.
    Loader {
        id: revocationBanner

        Layout.fillWidth: true
        active: stage.pairing.revoked
        visible: active
        Component.onCompleted: setSource("PairingRevocationBanner.qml", {
                "pairing": stage.pairing
            })
    }
    Loader {
        id: clientNotice

        Layout.fillWidth: true
        active: !stage.pairing.revoked && stage.pairing.clientErrorNotice.length > 0
        visible: active
        source: "PairingNotice.qml"
    }
    Binding {
        target: clientNotice.item
        property: "message"
        value: stage.pairing.clientErrorNotice
        when: clientNotice.item !== null
    }
    Loader {
        id: localNotice

        Layout.fillWidth: true
        active: stage.pairing.localError.length > 0
        visible: active
        source: "PairingNotice.qml"
    }
    Binding {
        target: localNotice.item
        property: "message"
        value: stage.pairing.localError
        when: localNotice.item !== null
    }
    Loader {
        id: pinPanel

        Layout.fillWidth: true
        active: stage.pairing.showPinPanel
        visible: active
        Component.onCompleted: setSource("PairingPinPanel.qml", {
                "pairing": stage.pairing
            })
    }
    Binding {
        target: pinPanel.item
        property: "narrow"
        value: stage.narrow
        when: pinPanel.item !== null
    }

    GridLayout {
        id: heading

        readonly property bool oneLine: width >= headingText.implicitWidth + headingButtons.implicitWidth + 16

        Layout.fillWidth: true
        Layout.topMargin: 4
        columns: oneLine ? 2 : 1
        columnSpacing: 16
        rowSpacing: 8

        PairingText {
            id: headingText

            Layout.fillWidth: true
            text: "CAISSES PRINCIPALES DÉTECTÉES"
            color: QorvaPairingTheme.muted
            font: QorvaPairingTheme.font(12, 700, false, 1.6)
        }
        Row {
            id: headingButtons

            Layout.alignment: heading.oneLine ? Qt.AlignRight | Qt.AlignVCenter : Qt.AlignLeft
            spacing: 8

            PairingButton {
                text: "Actualiser"
                iconName: "radar"
                enabled: !stage.pairing.busy
                ink: QorvaPairingTheme.secondary
                focusFill: QorvaPairingTheme.tint(QorvaPairingTheme.accent, 0.18)
                focusBorderColor: QorvaPairingTheme.accent
                focusBorderWidth: 2
                fontSize: 13
                onClicked: stage.pairing.refreshDiscovery()
            }
            PairingButton {
                objectName: "qorva_subnet_scan_btn"
                text: stage.pairing.scanning ? "Scan LAN (/24)…" : "Scan réseau LAN (/24)"
                iconName: "lan"
                spinning: stage.pairing.scanning
                enabled: stage.pairing.scanEnabled
                fill: QorvaPairingTheme.panel
                focusFill: QorvaPairingTheme.tint(QorvaPairingTheme.accent, 0.18)
                ink: QorvaPairingTheme.text
                iconColor: QorvaPairingTheme.accent
                borderColor: QorvaPairingTheme.line
                focusBorderColor: QorvaPairingTheme.accent
                focusBorderWidth: 2
                fontSize: 13
                onClicked: stage.pairing.runSubnetScan()
            }
        }
    }
    PairingText {
        Layout.fillWidth: true
        visible: stage.pairing.scanStatus.length > 0
        text: stage.pairing.scanStatus
        color: QorvaPairingTheme.secondary
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }

    Repeater {
        model: stage.pairing.masters

        delegate: PairingMasterCard {
            required property int index

            Layout.fillWidth: true
            busy: stage.pairing.busy
            windowWidth: stage.windowWidth
            onClicked: stage.pairing.connectToDiscovered(index)
        }
    }
    PairingEmptyDiscoveryCard {
        Layout.fillWidth: true
        visible: !stage.pairing.hasMasters
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 8
        implicitHeight: 1
        color: QorvaPairingTheme.line
    }
    PairingText {
        Layout.fillWidth: true
        Layout.topMargin: 4
        text: "CONNEXION MANUELLE (IP LOCALE)"
        color: QorvaPairingTheme.muted
        font: QorvaPairingTheme.font(12, 700, false, 1.6)
    }
    PairingManualForm {
        Layout.fillWidth: true
        pairing: stage.pairing
        narrow: stage.narrow
    }
    PairingButton {
        objectName: "qorva_demo_mode_btn"
        Layout.fillWidth: true
        text: "Mode Démo (Aperçu hors ligne)"
        iconName: "play_arrow"
        enabled: !stage.pairing.busy
        minimumHeight: 52
        fill: QorvaPairingTheme.rail
        focusFill: QorvaPairingTheme.tint(QorvaPairingTheme.accent, 0.16)
        ink: QorvaPairingTheme.text
        iconColor: QorvaPairingTheme.accent
        borderColor: QorvaPairingTheme.line
        focusBorderColor: QorvaPairingTheme.accent
        focusBorderWidth: 2
        onClicked: stage.pairing.enterDemoMode()
    }
}
