// A program that starts as the kiosk does (or, built without QORVA_PROBE_KIOSK, as a minimal Qt
// Quick window: the floor), prints "first-frame" once its window's first frame is out, and ends.
// The start-up benchmark times it from the moment it is started. With QORVA_PROBE_PHASES set, it
// also prints "phase <name> <ms>" lines, the milliseconds since main() began at each step of its
// start, to stderr.
#ifdef QORVA_PROBE_KIOSK
#include "app/qorva_kiosk_app.h"
#include "qorva_pairing_screen_state.h"
#else
#include <QQmlApplicationEngine>
#endif

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

namespace {

QElapsedTimer g_sinceMain;
bool g_phases = false;

void phase(const char* name) {
    if (g_phases)
        std::fprintf(stderr, "phase %s %.2f\n", name, static_cast<double>(g_sinceMain.nsecsElapsed()) / 1e6);
}

} // namespace

int main(int argc, char* argv[]) {
    g_sinceMain.start();
    g_phases = qEnvironmentVariableIsSet("QORVA_PROBE_PHASES");
    QGuiApplication application(argc, argv);
    phase("application");
#ifdef QORVA_PROBE_KIOSK
    qorva::QorvaKioskApp::prepareToolkitForStartup();
    phase("toolkit");
    qorva::QorvaKioskApp root;
    phase("root");
    QQuickWindow* window = root.show();
    phase("shown");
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
    phase("shown");
#endif
    if (!window)
        return 1;
    if (g_phases) {
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window, [] { phase("synchronizing"); },
            Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::beforeRendering, window, [] { phase("rendering"); }, Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [] { phase("swapped"); }, Qt::DirectConnection);
    }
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
