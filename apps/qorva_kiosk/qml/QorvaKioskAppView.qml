import QtQuick
import Qorva.MeshClient
import Qorva.Kiosk

// The root view: the theme of the master's branding, and the pairing screen whenever the client
// is not connected, the kiosk shell while it is. A lost link discards the shell with the order in
// progress; the next connection builds a new one on the attract step. Nothing here uses the
// toolkit's controls: the shell brings them, with their Material settings, once connected.
Item {
    id: root

    required property QorvaKioskApp app

    // Theme changes (identity, language, demo mode) blend over 200 ms, reduced motion or not.
    property color pageColor: app.theme.scaffoldBackgroundColor
    property color accentColor: app.theme.colorScheme.primary
    property color textColor: app.theme.textTheme.bodyColor

    Behavior on pageColor  {
        ColorAnimation {
            duration: 200
        }
    }
    Behavior on accentColor  {
        ColorAnimation {
            duration: 200
        }
    }
    Behavior on textColor  {
        ColorAnimation {
            duration: 200
        }
    }

    Rectangle {
        anchors.fill: parent
        color: root.pageColor
    }

    // The chosen screen inside the update host, which floats the update pill over it.
    QorvaDesktopUpdateHost {
        id: content

        anchors.fill: parent
        updater: root.app.updater
        isArabic: root.app.isArabic
        darkTheme: root.app.theme.isDark
        accent: root.accentColor

        // The screen gets its inputs when it is made; a change of the connection makes a new one.
        // The shell follows the language without being made again.
        Loader {
            id: screenLoader

            readonly property bool connected: root.app.connected

            function showScreen() {
                if (connected)
                    setSource("qrc:/qt/qml/Qorva/Kiosk/KioskConnectedScreen.qml", {
                            "view": root
                        });
                else
                    setSource("qrc:/qt/qml/Qorva/MeshClient/QorvaPairingScreen.qml", {
                            "client": root.app.client,
                            "title": root.app.title,
                            "subtitle": root.app.pairingSubtitle
                        });
            }

            anchors.fill: parent
            onConnectedChanged: showScreen()
            Component.onCompleted: showScreen()
        }
    }
}
