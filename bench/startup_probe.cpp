// A program that starts as the kiosk does (or, built without QORVA_PROBE_KIOSK, as a minimal Qt
// Quick window: the floor), prints "first-frame" once its window's first frame is out, and ends.
// The start-up benchmark times it from the moment it is started.
#ifdef QORVA_PROBE_KIOSK
#include "app/qorva_kiosk_app.h"
#include "qorva_pairing_screen_state.h"
#else
#include <QQmlApplicationEngine>
#endif

#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
#ifdef QORVA_PROBE_KIOSK
    qorva::QorvaKioskApp::prepareToolkitForStartup();
    qorva::QorvaKioskApp root;
    QQuickWindow* window = root.show();
    // The frame that counts is one that shows the pairing screen.
    const auto ready = [window] {
        return !window->findChildren<qorva::QorvaPairingScreenState*>().isEmpty();
    };
#else
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        Window {
            width: 1080
            height: 1920
            visible: true
            color: "#090D14"
            Text { anchors.centerIn: parent; text: "Qorva Kiosk"; color: "white"; font.pixelSize: 32 }
        }
    )");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    const auto ready = [] { return true; };
#endif
    if (!window)
        return 1;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &application,
        [ready] {
            if (!ready())
                return;
            std::fputs("first-frame\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
    return application.exec();
}
