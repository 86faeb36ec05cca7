// The floor of the kiosk's memory: a minimal Qt Quick window (one Rectangle and one Text at
// 1080x1920) on the same platform plugin, held on screen as long as the shell probe holds the
// attract screen, then its peak resident memory: "rss-kb <peak> <current>".
#include "probe_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        Window {
            width: 1080
            height: 1920
            visible: true
            Rectangle {
                anchors.fill: parent
                color: "#090D14"
                Text { anchors.centerIn: parent; text: "Qorva Kiosk"; color: "white"; font.pixelSize: 32 }
            }
        }
    )");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    bool swapped = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&swapped] { swapped = true; });
    QElapsedTimer timer;
    timer.start();
    while (!swapped && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!swapped)
        return 1;
    timer.restart();
    while (timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::printf("rss-kb %ld %ld\n", qorva::bench::statusKb("VmHWM:"), qorva::bench::statusKb("VmRSS:"));
    std::fflush(stdout);
    return 0;
}
