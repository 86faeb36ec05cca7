import QtQuick
import QtQuick.Controls.Material
import Qorva.Kiosk

// The connected kiosk: the shell, under the Material settings of the application's theme that
// the toolkit's controls of its steps follow. It follows the language without being made again.
Item {
    id: scope

    // The root view: the application and the blended theme colours.
    required property QorvaKioskAppView view
    readonly property alias shell: shell

    Material.theme: view.app.theme.isDark ? Material.Dark : Material.Light
    Material.accent: view.accentColor
    Material.background: view.pageColor
    Material.foreground: view.textColor

    KioskShellScreen {
        id: shell

        anchors.fill: parent
        client: scope.view.app.client
        locale: scope.view.app.locale
        onToggleLocale: scope.view.app.toggleLocale()
    }
}
