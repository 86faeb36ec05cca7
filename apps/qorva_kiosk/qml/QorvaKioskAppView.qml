import QtQuick
import QtQuick.Controls.Material
import Qorva.Kiosk

// The root view: the theme of the master's branding, and the pairing screen whenever the client
// is not connected, the connected kiosk while it is. A lost link discards the connected screen;
// the next connection builds a new one.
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

    Material.theme: app.theme.isDark ? Material.Dark : Material.Light
    Material.accent: accentColor
    Material.background: pageColor
    Material.foreground: textColor

    Rectangle {
        anchors.fill: parent
        color: root.pageColor
    }

    // QorvaDesktopUpdateHost takes this place, with the chosen screen as its child, once it
    // exists.
    Item {
        id: content

        anchors.fill: parent

        // The screen gets its inputs when it is made (a made screen never looks outside itself);
        // a change of the connection makes a new one.
        Loader {
            id: screenLoader

            readonly property bool connected: root.app.connected

            function showScreen() {
                if (connected)
                    setSource("KioskConnectedScreen.qml", {
                            "app": root.app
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
