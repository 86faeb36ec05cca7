import QtQuick
import Qorva.MeshClient

// The pairing screen, shown by the root whenever the client is not connected. Wide (identity
// rail beside the stage) from 860 pixels of available width, compact (a header above it) below.
Item {
    id: screen

    // The client it renders and drives (a QorvaSatelliteClient, owned by the root).
    required property QtObject client
    property string title
    property string subtitle

    readonly property QorvaPairingScreenState pairing: pairingState
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool wide: QorvaPairingTheme.isWide(width)
    readonly property bool narrow: QorvaPairingTheme.isNarrow(windowWidth)

    QorvaPairingScreenState {
        id: pairingState

        client: screen.client
        title: screen.title
        subtitle: screen.subtitle
    }

    Rectangle {
        anchors.fill: parent
        color: QorvaPairingTheme.page
    }

    // The layout gets the screen's state when it is made; a change of width class makes the
    // other one.
    Loader {
        id: layout

        readonly property bool wide: screen.wide

        function showLayout() {
            setSource(wide ? "PairingWideLayout.qml" : "PairingCompactLayout.qml", {
                    "pairing": pairingState
                });
        }

        anchors.fill: parent
        onWideChanged: showLayout()
        Component.onCompleted: showLayout()
    }
}
