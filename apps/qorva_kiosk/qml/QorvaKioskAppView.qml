import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qorva.MeshClient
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

        Loader {
            anchors.fill: parent
            sourceComponent: root.app.connected ? connectedScreen : pairingScreen
        }
    }

    Component {
        id: pairingScreen

        QorvaPairingScreen {
            client: root.app.client
            title: root.app.title
            subtitle: root.app.pairingSubtitle
        }
    }
    Component {
        id: connectedScreen

        KioskConnectedScreen {
            app: root.app
        }
    }
}
