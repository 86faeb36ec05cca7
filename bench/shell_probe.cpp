// The kiosk as it starts (its root, full screen, with a fresh settings file), switched to the demo
// restaurant, on whatever platform the environment names (offscreen: the software renderer; xcb
// under Xvfb: the OpenGL one). Two modes:
//
//   shell_probe steps    walks the shell's road (shell_road.h) with real mouse taps and prints, for
//                        each step change, one line:
//     step <label> <view-ms> <first-frame-ms> <first-cost-ms> <max-interval-ms> <max-cost-ms> <n>
//          <view-to-sync-ms> <first-render-ms>
//                        view-ms: from the release of the tap to the new step's view made;
//                        first-frame-ms: from the release to the first frame swapped with that
//                        view in it; first-cost-ms: that frame's own work (from the window's
//                        afterAnimating to its swap); then, over the n frames of the entrance motion (up
//                        to the first frame drawn at its end), the longest interval between two
//                        swaps and the longest frame work; last, the first frame split in two:
//                        from the view made to the frame's sync (the wait for the frame, the
//                        animations and the polish), and its sync, render and swap.
//   shell_probe memory   waits on the attract screen for a few seconds and prints its peak
//                        resident memory: "rss-kb <peak> <current>", after the peaks on the way
//                        there: "phase-kb <toolkit> <pairing> <attract>" (fonts and QML modules
//                        loaded; the pairing screen shown; the attract screen's first frame).
//
// Both print "renderer <graphics api> <width>x<height>" first. A missing control, a step that
// does not come or a frame that does not show it ends the probe with status 1 and a line on
// standard error.
#include "app/qorva_kiosk_app.h"
#include "controllers/kiosk_flow_controller.h"
#include "probe_support.h"
#include "shell_road.h"

#include "preferences_store.h"
#include "qorva_desktop_updater.h"
#include "qorva_pairing_screen_state.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

using namespace qorva;
using qorva::bench::statusKb;

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kOrigin = Clock::now();

// Milliseconds since the probe started; callable from the render thread.
double now() {
    return std::chrono::duration<double, std::milli>(Clock::now() - kOrigin).count();
}

void pump(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool pumpUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return true;
}

bool isShown(const QQuickItem* item) {
    return item && item->isVisible() && item->isEnabled() && item->opacity() > 0 && item->width() > 0 &&
           item->height() > 0;
}

// Every item of the window's visual tree, parents first.
void collectItems(QQuickItem* item, QList<QQuickItem*>& out) {
    out.append(item);
    for (QQuickItem* child : item->childItems())
        collectItems(child, out);
}

QList<QQuickItem*> itemsOf(QQuickWindow& window) {
    QList<QQuickItem*> items;
    collectItems(window.contentItem(), items);
    return items;
}

// The first shown item of that name whose centre lies in the window.
QQuickItem* findShown(QQuickWindow& window, const char* objectName) {
    const QRectF screen(QPointF(0, 0), QSizeF(window.size()));
    for (QQuickItem* item : itemsOf(window)) {
        if (item->objectName() == QLatin1String(objectName) && isShown(item) &&
            screen.contains(item->mapToScene(QPointF(item->width() / 2, item->height() / 2))))
            return item;
    }
    return nullptr;
}

QQuickItem* findByType(QQuickWindow& window, const char* typeName) {
    for (QQuickItem* item : itemsOf(window)) {
        if (QByteArray(item->metaObject()->className()).startsWith(typeName))
            return item;
    }
    return nullptr;
}

// What the window's frames did: for each frame swapped, when its work began (after the
// animations advanced), when it synchronised, the entrance progress it drew, and when it was
// swapped. Written from the render thread where there is one; the GUI thread is blocked while a
// frame synchronises, so reading the entrance frame there is safe.
class FrameLog {
public:
    struct Frame {
        double begin = 0;
        double sync = 0;
        double swap = 0;
        double progress = -1;
    };

    void attach(QQuickWindow& window) {
        QObject::connect(
            &window, &QQuickWindow::afterAnimating, &window, [this] { _animated.store(now()); },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::beforeSynchronizing, &window,
            [this] {
                const std::lock_guard lock(_mutex);
                _pending.begin = _animated.load();
                _pending.sync = now();
                QObject* frame = _entrance.load();
                _pending.progress = frame ? frame->property("progress").toDouble() : -1;
            },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [this] {
                const std::lock_guard lock(_mutex);
                _pending.swap = now();
                _frames.push_back(_pending);
            },
            Qt::DirectConnection);
    }
    void watchEntrance(QObject* frame) { _entrance.store(frame); }
    void clear() {
        const std::lock_guard lock(_mutex);
        _frames.clear();
    }
    std::vector<Frame> frames() const {
        const std::lock_guard lock(_mutex);
        return _frames;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Frame> _frames;
    Frame _pending;
    std::atomic<double> _animated{0};
    std::atomic<QObject*> _entrance{nullptr};
};

// Notes when the entrance frame holds a new step view.
class ViewMark : public QObject {
    Q_OBJECT
public:
    explicit ViewMark(QObject* frame) : _frame(frame) {
        const QMetaObject* meta = frame->metaObject();
        const QMetaMethod changed = meta->property(meta->indexOfProperty("view")).notifySignal();
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("viewChanged()"));
        _connected = changed.isValid() && QObject::connect(frame, changed, this, slot);
    }
    bool connected() const { return _connected; }
    void reset() { _at.reset(); }
    std::optional<double> at() const { return _at; }
    QObject* view() const { return _frame->property("view").value<QObject*>(); }

public Q_SLOTS:
    void viewChanged() {
        if (view())
            _at = now();
    }

private:
    QObject* _frame;
    bool _connected = false;
    std::optional<double> _at;
};

struct Figures {
    double viewMs = 0;
    double firstFrameMs = 0;
    double firstCostMs = 0;
    double maxIntervalMs = 0;
    double maxCostMs = 0;
    std::size_t frames = 0;
    double viewToSyncMs = 0;
    double firstRenderMs = 0;
};

class ShellWalk {
public:
    ShellWalk(QQuickWindow& window, KioskFlowController& flow, QObject& entrance)
        : _window(window), _flow(flow), _mark(&entrance) {
        _log.attach(window);
        _log.watchEntrance(&entrance);
    }

    bool ready() const { return _mark.connected(); }

    // Taps the control, then waits for the new step's view, its first frame and the frames of its
    // entrance.
    std::optional<Figures> change(const bench::ShellRoadStep& step) {
        if (step.addsDish && !addDish())
            return std::nullopt;
        pump(700); // the previous entrance is over and the screen is at rest
        QQuickItem* control = findShown(_window, step.control);
        if (!control)
            return fail("no shown control", step.control);
        const QPoint point =
            control->mapToScene(QPointF(control->width() / 2, control->height() / 2)).toPoint();
        QTest::mouseMove(&_window, point);
        QTest::mousePress(&_window, Qt::LeftButton, Qt::NoModifier, point);
        pump(80); // a finger's press
        _log.clear();
        _mark.reset();
        const double released = now();
        QTest::mouseRelease(&_window, Qt::LeftButton, Qt::NoModifier, point);

        if (!pumpUntil([&] { return _mark.at() && _flow.stepName() == QLatin1String(step.to); }, 10000))
            return fail("the step did not come", step.to);
        const double viewAt = *_mark.at();
        // The entrance is over once a frame has drawn it at its end.
        const auto entranceDrawn = [&] {
            for (const FrameLog::Frame& frame : _log.frames())
                if (frame.sync >= viewAt && frame.progress >= 1)
                    return true;
            return false;
        };
        if (!pumpUntil(entranceDrawn, 5000))
            return fail("no frame drew the end of the entrance", step.to);

        std::vector<FrameLog::Frame> entrance;
        for (const FrameLog::Frame& frame : _log.frames()) {
            if (frame.sync < viewAt)
                continue;
            entrance.push_back(frame);
            if (frame.progress >= 1)
                break;
        }
        Figures figures;
        figures.viewMs = viewAt - released;
        figures.firstFrameMs = entrance.front().swap - released;
        figures.firstCostMs = entrance.front().swap - entrance.front().begin;
        figures.viewToSyncMs = entrance.front().sync - viewAt;
        figures.firstRenderMs = entrance.front().swap - entrance.front().sync;
        for (std::size_t i = 0; i < entrance.size(); ++i) {
            figures.maxCostMs = std::max(figures.maxCostMs, entrance[i].swap - entrance[i].begin);
            if (i > 0)
                figures.maxIntervalMs =
                    std::max(figures.maxIntervalMs, entrance[i].swap - entrance[i - 1].swap);
        }
        figures.frames = entrance.size();
        return figures;
    }

private:
    bool addDish() {
        pump(300);
        QQuickItem* add = findShown(_window, bench::kShellRoadDishControl);
        if (!add) {
            fail("no shown control", bench::kShellRoadDishControl);
            return false;
        }
        const int before = _flow.totalItemCount();
        const QPoint point = add->mapToScene(QPointF(add->width() / 2, add->height() / 2)).toPoint();
        QTest::mouseClick(&_window, Qt::LeftButton, Qt::NoModifier, point);
        if (!pumpUntil([&] { return _flow.totalItemCount() > before; }, 3000)) {
            fail("the dish did not go into the cart", bench::kShellRoadDishControl);
            return false;
        }
        return true;
    }

    static std::nullopt_t fail(const char* what, const char* name) {
        std::fprintf(stderr, "shell probe: %s: %s\n", what, name);
        return std::nullopt;
    }

    QQuickWindow& _window;
    KioskFlowController& _flow;
    FrameLog _log;
    ViewMark _mark;
};

const char* graphicsApiName(QQuickWindow& window) {
    switch (window.rendererInterface()->graphicsApi()) {
    case QSGRendererInterface::Software:
        return "software";
    case QSGRendererInterface::OpenGL:
        return "opengl";
    default:
        return "other";
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("steps");
    if (mode != "steps" && mode != "memory") {
        std::fprintf(stderr, "usage: %s steps|memory\n", argv[0]);
        return 2;
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // A fresh settings file without the periodic update check: nothing but the kiosk runs.
    auto preferences = std::make_shared<SettingsPreferencesStore>(dir.filePath(QStringLiteral("prefs.ini")));
    preferences->setBool(QString::fromLatin1(QorvaDesktopUpdater::kPreferenceKey), false);

    QorvaKioskApp::prepareToolkit();
    const long toolkitKb = statusKb("VmHWM:");
    QorvaKioskAppOptions options;
    options.preferences = preferences;
    QorvaKioskApp root(std::move(options));
    QQuickWindow* window = root.show();
    if (!window)
        return 1;
    // As staff do: the pairing screen first (the client's start-up is over), then demo mode.
    if (!pumpUntil([&] { return !window->findChildren<QorvaPairingScreenState*>().isEmpty(); }, 20000)) {
        std::fprintf(stderr, "shell probe: the pairing screen did not show\n");
        return 1;
    }
    pump(500);
    const long pairingKb = statusKb("VmHWM:");
    root.client()->enterDemoMode(DemoModeOptions{});

    // The attract screen of the demo restaurant, on screen.
    if (!pumpUntil([&] { return findShown(*window, "kiosk_attract_start_cta") != nullptr; }, 20000)) {
        std::fprintf(stderr, "shell probe: the attract screen did not show\n");
        return 1;
    }
    std::printf("renderer %s %dx%d\n", graphicsApiName(*window), window->width(), window->height());
    std::fflush(stdout);

    if (mode == "memory") {
        const long attractKb = statusKb("VmHWM:");
        pump(5000); // the backdrop and slides decode, the first slide changes
        std::printf("phase-kb %ld %ld %ld\n", toolkitKb, pairingKb, attractKb);
        std::printf("rss-kb %ld %ld\n", statusKb("VmHWM:"), statusKb("VmRSS:"));
        std::fflush(stdout);
        return 0;
    }

    QQuickItem* shell = findByType(*window, "KioskShellScreen");
    QQuickItem* entrance = findByType(*window, "KioskStepEntranceFrame");
    auto* flow = shell ? shell->property("controller").value<KioskFlowController*>() : nullptr;
    if (!flow || !entrance) {
        std::fprintf(stderr, "shell probe: no shell on screen\n");
        return 1;
    }
    ShellWalk walk(*window, *flow, *entrance);
    if (!walk.ready()) {
        std::fprintf(stderr, "shell probe: the entrance frame has no view signal\n");
        return 1;
    }
    pump(1500);
    for (const bench::ShellRoadStep& step : bench::kShellRoad) {
        const std::optional<Figures> figures = walk.change(step);
        if (!figures)
            return 1;
        std::printf("step %s %.2f %.2f %.2f %.2f %.2f %zu %.2f %.2f\n", step.label, figures->viewMs,
                    figures->firstFrameMs, figures->firstCostMs, figures->maxIntervalMs, figures->maxCostMs,
                    figures->frames, figures->viewToSyncMs, figures->firstRenderMs);
        std::fflush(stdout);
    }
    return 0;
}

#include "shell_probe.moc"
