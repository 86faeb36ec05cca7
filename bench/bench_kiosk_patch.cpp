// One live STOCK_UPDATED patch inside the running kiosk, beside the same patch in the client
// alone, at two catalogue sizes.
//
// The kiosk is the whole application (QorvaKioskApp with its window, offscreen): demo mode, the
// generated catalogue of N products applied over it, the customer on the catalogue step with
// every dish of a category shown and two in the cart. A patch changes the price and stock of a
// dish of the first screen. The timed part is the message handed to the client until the
// synchronous work it causes is done (every listener of the client: the root's theme check, the
// shell, the flow controller and its list models, the bindings of the views that follow them),
// without the frame drawn after it. "us" is the median per patch; "x_client" its ratio to the
// client's patch alone measured in the same run (target: at most 3); "no_delegate_us" the same
// patch with the dish list's signals held back, so that "us" minus it is the dish card's own
// update. The rows reach the cards synchronously: every figure includes the delegate's work
// unless its name says otherwise.
//
// Beside it, the floor Qt Quick sets for one changed row (BM_QtRowChangeFloor): a list model of N
// rows in a GridView of the same cell size, whose delegate is one Text bound to one role; the
// timed part is one dataChanged of a shown row with a new text.
#include "bench_client.h"

#include "app/qorva_kiosk_app.h"
#include "controllers/kiosk_flow_controller.h"

#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

using namespace qorva;
using namespace qorva::bench;

namespace {

QString patch(qint64 id, int n) {
    const Json payload = {{"productId", id}, {"stockReel", n % 50}, {"priceTtc", 40.0 + (n & 1)}};
    return QString::fromUtf8(dumpJsonUtf8(Json{{"event", "STOCK_UPDATED"}, {"payload", payload}}));
}

// Median time of `samples` patches handed to `client`, in nanoseconds; the messages are written
// beforehand, as they are before the kiosk's timed patches.
double patchMedianNs(QorvaSatelliteClient& client, qint64 id, int samples, int& n) {
    QStringList messages;
    for (int i = 0; i < samples; ++i)
        messages.append(patch(id, ++n));
    qsizetype next = 0;
    return medianNs(samples, [&] { client._handleWsMessage(messages[next++]); });
}

// Median time of the patch in a client alone, with the same catalogue, in nanoseconds.
double clientPatchNs(int products, qint64 id) {
    BenchClient bench(products);
    int n = 0;
    return patchMedianNs(*bench.client, id, 201, n);
}

// The flow controller of the shown shell, found through the item tree.
KioskFlowController* shownController(QQuickItem* item) {
    if (!item)
        return nullptr;
    if (item->objectName() == QLatin1String("kiosk_shell_screen"))
        return qobject_cast<KioskFlowController*>(item->property("controller").value<QObject*>());
    for (QQuickItem* child : item->childItems())
        if (KioskFlowController* found = shownController(child))
            return found;
    return nullptr;
}

void pump() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_KioskStockPatch(benchmark::State& state) {
    const int products = static_cast<int>(state.range(0));
    QorvaKioskApp::prepareToolkit();
    QTemporaryDir dir;
    ManualScheduler scheduler;
    auto prefs = std::make_shared<SettingsPreferencesStore>(dir.filePath(QStringLiteral("prefs.ini")));
    prefs->setBool(QStringLiteral("qorva_desktop_auto_check_updates"), false);
    QorvaKioskAppOptions options;
    options.preferences = prefs;
    options.client.credentials = std::make_shared<MemoryCredentialStore>();
    options.client.scheduler = &scheduler;
    options.client.mediaCacheBaseDirectory = dir.filePath(QStringLiteral("support"));
    options.updater.scheduler = &scheduler;
    options.updater.temporaryDirectory = dir.path();
    auto app = std::make_unique<QorvaKioskApp>(std::move(options));
    QorvaSatelliteClient& client = *app->client();
    QQuickWindow* window = app->show();
    client.enterDemoMode();
    pump();
    Json snapshot = generatedSnapshot(products);
    snapshot.erase("media_manifest");
    client._applySnapshot(snapshot);
    client._safeNotifyListeners();
    pump();
    KioskFlowController* flow = window ? shownController(window->contentItem()) : nullptr;
    if (!flow) {
        state.SkipWithError("the kiosk shell did not load");
        return;
    }
    flow->startWithOrderType(HospitalityServiceChannel::takeaway);
    const QList<Product> shown = flow->filteredProducts();
    if (shown.size() < 3) {
        state.SkipWithError("no dishes shown");
        return;
    }
    flow->addProductDirect(shown[0]);
    flow->addProductDirect(shown[1]);
    pump();
    const qint64 id = shown[2].id;
    const double clientNs = clientPatchNs(products, id);

    std::vector<double> times;
    int n = 0;
    for (auto _ : state) {
        const QString message = patch(id, ++n);
        const auto start = Clock::now();
        client._handleWsMessage(message);
        times.push_back(elapsedNs(start));
        state.PauseTiming();
        pump(); // the frame that shows it, untimed
        state.ResumeTiming();
    }
    std::sort(times.begin(), times.end());
    const double median = times.empty() ? 0 : times[times.size() / 2];
    state.counters["us"] = median / 1e3;
    state.counters["client_us"] = clientNs / 1e3;
    state.counters["x_client"] = median / clientNs;
    // The same patch with the dish list's signals held back: the kiosk's own work without the
    // delegate's update, whose cost is the difference.
    {
        const QSignalBlocker quiet(flow->dishModel());
        const double withoutDelegateNs = patchMedianNs(client, id, 61, n);
        state.counters["no_delegate_us"] = withoutDelegateNs / 1e3;
    }
    app.reset();
    pump();
}

// N rows of one text each.
class FloorModel : public QAbstractListModel {
public:
    explicit FloorModel(int rows) : _texts(rows, QStringLiteral("40,00 DH")) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(_texts.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::UserRole && index.isValid() ? QVariant(_texts.at(index.row())) : QVariant();
    }
    QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole, "priceText"}}; }
    void setText(int row, const QString& text) {
        _texts[row] = text;
        const QModelIndex at = index(row);
        Q_EMIT dataChanged(at, at, {Qt::UserRole});
    }

private:
    QStringList _texts;
};

void BM_QtRowChangeFloor(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    FloorModel model(rows);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Window {
            required property var rows
            width: 1080; height: 1920; visible: true
            GridView {
                anchors.fill: parent
                cellWidth: 340; cellHeight: 330
                model: rows
                delegate: Text { required property string priceText; text: priceText; font.pixelSize: 17 }
            }
        })",
                      QUrl());
    std::unique_ptr<QObject> window(
        component.createWithInitialProperties({{QStringLiteral("rows"), QVariant::fromValue(&model)}}));
    if (!window) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    pump();
    std::vector<double> times;
    int n = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("%1,00 DH").arg(40 + (++n & 1));
        const auto start = Clock::now();
        model.setText(2, text);
        times.push_back(elapsedNs(start));
        state.PauseTiming();
        pump();
        state.ResumeTiming();
    }
    std::sort(times.begin(), times.end());
    state.counters["us"] = times.empty() ? 0 : times[times.size() / 2] / 1e3;
    window.reset();
    pump();
}

} // namespace

BENCHMARK(BM_QtRowChangeFloor)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK(BM_KioskStockPatch)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond)->Iterations(60);
