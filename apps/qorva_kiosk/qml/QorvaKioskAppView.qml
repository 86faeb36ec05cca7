import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qorva.MeshClient
import Qorva.Kiosk

// The root view: the theme of the master's branding, and the pairing screen whenever the client
// is not connected, the kiosk shell while it is. A lost link discards the shell with the order in
// progress; the next connection builds a new one on the attract step.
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

    // The chosen screen inside the update host, which floats the update pill over it.
    QorvaDesktopUpdateHost {
        id: content

        anchors.fill: parent
        updater: root.app.updater
        isArabic: root.app.isArabic

        // The screen gets its inputs when it is made; a change of the connection makes a new one.
        // The shell follows the language without being made again.
        Loader {
            id: screenLoader

            readonly property bool connected: root.app.connected
            // The shell while it is the screen shown.
            property Item shownShell: null

            function showScreen() {
                shownShell = null;
                if (connected)
                    setSource("qrc:/qt/qml/Qorva/Kiosk/KioskShellScreen.qml", {
                            "client": root.app.client,
                            "locale": root.app.locale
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
            onLoaded: shownShell = connected ? item : null
            Component.onCompleted: showScreen()
        }
        Binding {
            target: screenLoader.shownShell
            property: "locale"
            value: root.app.locale
            when: screenLoader.shownShell !== null
        }
        Connections {
            target: screenLoader.shownShell

            function onToggleLocale() {
                root.app.toggleLocale();
            }
        }
    }
}
