import QtQuick
import Qorva.Kiosk

// The application's one window.
Window {
    id: window

    required property QorvaKioskApp app

    title: app.title
    color: app.theme.scaffoldBackgroundColor

    QorvaKioskAppView {
        anchors.fill: parent
        app: window.app
    }
}
