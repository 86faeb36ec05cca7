// The catalogue screen with one category of N dishes (`catalog_probe N`), in a 1080x1920 window
// on whatever platform the environment names (offscreen: the software renderer; xcb under Xvfb:
// the OpenGL one). It prints, one line each:
//
//   build-ms <ms>                       making the view until its first frame is on screen
//   patch-ms <median> <max>             a STOCK_UPDATED message handed to the client until the
//                                       frame that shows the new price on its card
//   frame-ms <median> <p95> <max> <n>   each frame of a steady scroll through the whole grid
//                                       (48 px per frame), from the scroll step to the frame on
//                                       screen, on a second pass (images already decoded once)
//
// The catalogue benchmark runs it at two sizes and on both renderers.
#include "app/qorva_kiosk_app.h"
#include "controllers/kiosk_flow_controller.h"
#include "theme/kiosk_theme_tokens.h"
#include "utils/kiosk_demo_media.h"

#include "credential_store.h"
#include "preferences_store.h"
#include "qorva_satellite_client.h"
#include "qorva_sound_cue.h"
#include "time/scheduler.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace qorva;

namespace {

Json catalogue(int dishes) {
    const QStringList images = KioskDemoMedia::fileNames();
    Json products = Json::array();
    for (int i = 1; i <= dishes; ++i) {
        const QString image = KioskDemoMedia::folder() + images.at(i % (images.size() - 1));
        products.push_back({{"id", i},
                            {"ref", "PLT-" + std::to_string(i)},
                            {"label", "Plat maison numéro " + std::to_string(i)},
                            {"category", "Plats"},
                            {"price_ttc", 10.0 + i % 40},
                            {"image_path", image.toStdString()}});
    }
    for (int i = 0; i < 6; ++i)
        products.push_back({{"id", 100000 + i},
                            {"label", "Boisson " + std::to_string(i)},
                            {"category", "Boissons"},
                            {"price_ttc", 3.0}});
    return Json{{"products", products}, {"categories", Json::array({"Plats", "Boissons"})}};
}

double msSince(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Runs the event loop until the window has put a frame on screen after `change` ran; false when
// none came within 5 s.
bool frameAfter(QQuickWindow& window, const std::function<void()>& change) {
    bool swapped = false;
    const QMetaObject::Connection c =
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&swapped] { swapped = true; });
    change();
    window.requestUpdate();
    QElapsedTimer limit;
    limit.start();
    while (!swapped && limit.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(c);
    return swapped;
}

void pump(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const int dishes = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 500;
    QorvaKioskApp::prepareToolkit();
    QorvaSoundCueRecorder cues;

    QTemporaryDir dir;
    ManualScheduler scheduler;
    SatelliteClientEnvironment env;
    env.preferences = std::make_shared<SettingsPreferencesStore>(dir.filePath(QStringLiteral("prefs.ini")));
    env.credentials = std::make_shared<MemoryCredentialStore>();
    env.scheduler = &scheduler;
    env.mediaCacheBaseDirectory = dir.filePath(QStringLiteral("support"));
    QorvaSatelliteClient client(env);
    client._applySnapshot(catalogue(dishes));
    KioskFlowController flow(client, 45);
    QObject::connect(&client, &QorvaSatelliteClient::changed, &flow, &KioskFlowController::onCatalogUpdated);
    flow.startWithOrderType(HospitalityServiceChannel::dineIn);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(1080, 1920);
    window.show();
    pump(300);

    // Build: the view made, laid out and on screen.
    QQmlComponent component(&engine);
    component.setData("import Qorva.Kiosk\nKioskCatalogView {}\n", QUrl());
    QQuickItem* view = nullptr;
    QElapsedTimer timer;
    timer.start();
    const bool built = frameAfter(window, [&] {
        QObject* made = component.createWithInitialProperties(
            {{QStringLiteral("controller"), QVariant::fromValue(&flow)},
             {QStringLiteral("tokens"),
              QVariant::fromValue(KioskThemeTokens::from(client.visualIdentity(), false, false))}},
            engine.rootContext());
        view = qobject_cast<QQuickItem*>(made);
        if (!view)
            return;
        view->setSize(QSizeF(window.width(), window.height()));
        view->setParentItem(window.contentItem());
    });
    const double buildMs = msSince(timer);
    if (!built || !view) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    std::printf("build-ms %.2f\n", buildMs);
    pump(1500); // the visible images decode

    // Patch: a visible dish's price, alternately two values.
    std::vector<double> patches;
    for (int i = 0; i < 41; ++i) {
        const double price = (i % 2 == 0) ? 7.5 : 8.5;
        const QString message = QString::fromUtf8(dumpJsonUtf8(
            Json{{"event", "STOCK_UPDATED"}, {"payload", Json{{"productId", 2}, {"price_ttc", price}}}}));
        timer.restart();
        if (!frameAfter(window, [&] { client._handleWsMessage(message); }))
            return 1;
        if (i > 0)
            patches.push_back(msSince(timer));
    }
    std::printf("patch-ms %.3f %.3f\n", percentile(patches, 0.5), percentile(patches, 1.0));

    // Scroll: the whole grid down and up once to decode every picture, then measured.
    auto* grid = view->findChild<QQuickItem*>(QStringLiteral("kiosk_catalog_dishes"));
    if (!grid)
        return 1;
    const auto scrollPass = [&](std::vector<double>* frames) {
        const double end = std::max(0.0, grid->property("contentHeight").toDouble() - grid->height());
        const double origin = grid->property("originY").toDouble();
        for (int direction : {1, -1}) {
            double y = direction > 0 ? 0 : end;
            while (direction > 0 ? y < end : y > 0) {
                y = std::clamp(y + direction * 48.0, 0.0, end);
                QElapsedTimer frame;
                frame.start();
                if (!frameAfter(window, [&] { grid->setProperty("contentY", origin + y); }))
                    return false;
                if (frames)
                    frames->push_back(msSince(frame));
            }
            pump(frames ? 0 : 400);
        }
        return true;
    };
    if (!scrollPass(nullptr))
        return 1;
    std::vector<double> frames;
    if (!scrollPass(&frames))
        return 1;
    std::printf("frame-ms %.3f %.3f %.3f %zu\n", percentile(frames, 0.5), percentile(frames, 0.95),
                percentile(frames, 1.0), frames.size());
    std::fflush(stdout);
    delete view;
    flow.dispose();
    client.dispose();
    return 0;
}
