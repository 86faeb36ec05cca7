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

        Loader {
            anchors.fill: parent
            sourceComponent: root.app.connected ? shellScreen : pairingScreen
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
        id: shellScreen

        KioskShellScreen {
            client: root.app.client
            locale: root.app.locale
            onToggleLocale: root.app.toggleLocale()
        }
    }
}
