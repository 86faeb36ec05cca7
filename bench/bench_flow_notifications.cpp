// A one-second countdown tick and a live stock patch, with a 500-dish catalogue in the flow
// controller and a QML view loaded: the catalogue grid (a GridView of dish cards) and the cart
// list (a ListView of cart lines), with the dock's subtotal and the idle warning's seconds.
//
// The view is measured in two forms, in the same run:
//   models  the controller's list models and grouped NOTIFY signals, as the screens use them;
//   maps    the form the controller offered before them: every property notified by changed()
//           and the lists handed to QML as arrays of maps, read again on every notification.
//
// Counters per operation: "bindings" (binding evaluations in the view; every binding of the
// view goes through the probe), "delegates" (delegates made), and "us" (the operation, the
// events it causes and the polish of the grid and the list, without drawing).
#include "bench_client.h"
#include "model_rows.h"

#include "controllers/kiosk_flow_controller.h"

#include <benchmark/benchmark.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

using namespace qorva;
using namespace qorva::bench;
using namespace std::chrono_literals;

namespace {

// Counts what the view evaluates.
class ViewProbe : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE QVariant hit(const QVariant& value) {
        ++bindings;
        return value;
    }
    Q_INVOKABLE void made() { ++delegates; }
    qint64 bindings = 0;
    qint64 delegates = 0;
};

// The controller as QML saw it before its models: one notification for every property, the
// lists as arrays of maps.
class MapsView : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList dishes READ dishes NOTIFY changed)
    Q_PROPERTY(QVariantList cartLines READ cartLines NOTIFY changed)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY changed)
    Q_PROPERTY(int idleWarningSecondsLeft READ idleWarningSecondsLeft NOTIFY changed)
public:
    explicit MapsView(KioskFlowController& flow) : _flow(flow) {
        connect(&flow, &QorvaChangeNotifier::changed, this, &MapsView::changed);
    }
    QVariantList dishes() const { return qorva::testing::modelRows(_flow.dishList()); }
    QVariantList cartLines() const { return qorva::testing::modelRows(_flow.cartLineList()); }
    QString subtotalText() const { return _flow.subtotalText(); }
    int idleWarningSecondsLeft() const { return _flow.idleWarningSecondsLeft(); }
Q_SIGNALS:
    void changed();

private:
    KioskFlowController& _flow;
};

const char* kModelsView = R"(
import QtQuick
Item {
    id: root
    required property QtObject flow
    required property QtObject probe
    GridView {
        objectName: "grid"
        width: 1080; height: 1400
        cellWidth: 270; cellHeight: 300
        model: root.flow.dishModel
        delegate: Item {
            required property string name
            required property string priceText
            required property string basePriceText
            required property bool isDiscounted
            required property bool isSoldOut
            required property int quantityInCart
            required property bool hasBadge
            width: 270; height: 300
            Component.onCompleted: root.probe.made()
            Text { text: root.probe.hit(parent.name) }
            Text { y: 40; text: root.probe.hit(parent.priceText) }
            Text { y: 80; text: root.probe.hit(parent.isDiscounted ? parent.basePriceText : "") }
            Text { y: 120; text: root.probe.hit(parent.isSoldOut ? "x" : "") }
            Text { y: 160; text: root.probe.hit(parent.quantityInCart) }
            Text { y: 200; visible: root.probe.hit(parent.hasBadge) }
        }
    }
    ListView {
        objectName: "cart"
        y: 1400; width: 1080; height: 400
        model: root.flow.cartModel
        delegate: Item {
            required property string label
            required property int quantity
            required property string lineTotalText
            width: 1080; height: 60
            Component.onCompleted: root.probe.made()
            Text { text: root.probe.hit(parent.label) }
            Text { x: 600; text: root.probe.hit(parent.quantity) }
            Text { x: 800; text: root.probe.hit(parent.lineTotalText) }
        }
    }
    Text { y: 1820; text: root.probe.hit(root.flow.subtotalText) }
    Text { y: 1870; text: root.probe.hit(root.flow.idleWarningSecondsLeft) }
}
)";

const char* kMapsView = R"(
import QtQuick
Item {
    id: root
    required property QtObject flow
    required property QtObject probe
    GridView {
        objectName: "grid"
        width: 1080; height: 1400
        cellWidth: 270; cellHeight: 300
        model: root.flow.dishes
        delegate: Item {
            required property var modelData
            width: 270; height: 300
            Component.onCompleted: root.probe.made()
            Text { text: root.probe.hit(parent.modelData.name) }
            Text { y: 40; text: root.probe.hit(parent.modelData.priceText) }
            Text { y: 80; text: root.probe.hit(parent.modelData.isDiscounted ? parent.modelData.basePriceText : "") }
            Text { y: 120; text: root.probe.hit(parent.modelData.isSoldOut ? "x" : "") }
            Text { y: 160; text: root.probe.hit(parent.modelData.quantityInCart) }
            Text { y: 200; visible: root.probe.hit(parent.modelData.hasBadge) }
        }
    }
    ListView {
        objectName: "cart"
        y: 1400; width: 1080; height: 400
        model: root.flow.cartLines
        delegate: Item {
            required property var modelData
            width: 1080; height: 60
            Component.onCompleted: root.probe.made()
            Text { text: root.probe.hit(parent.modelData.label) }
            Text { x: 600; text: root.probe.hit(parent.modelData.quantity) }
            Text { x: 800; text: root.probe.hit(parent.modelData.lineTotalText) }
        }
    }
    Text { y: 1820; text: root.probe.hit(root.flow.subtotalText) }
    Text { y: 1870; text: root.probe.hit(root.flow.idleWarningSecondsLeft) }
}
)";

enum class Form { models, maps };

// The client with the generated catalogue of `products` dishes, all shown (the category "Tous"
// first), five of them in the cart, and the view loaded in a window.
struct Rig {
    BenchClient bench;
    std::unique_ptr<KioskFlowController> flow;
    std::unique_ptr<MapsView> maps;
    ViewProbe probe;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* view = nullptr;
    QQuickItem* grid = nullptr;
    QQuickItem* cart = nullptr;

    Rig(int products, Form form) {
        Json snapshot = generatedSnapshot(products);
        snapshot["categories"].insert(snapshot["categories"].begin(),
                                      Json{{"id", 9999}, {"name", "Tous"}, {"display_order", 0}});
        bench.client->_applySnapshot(snapshot);
        flow = std::make_unique<KioskFlowController>(*bench.client, 45);
        flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        flow->selectCategory(QStringLiteral("Tous"));
        const QList<Product> shown = flow->filteredProducts();
        for (int i = 0; i < 5 && i < shown.size(); ++i)
            flow->addProductDirect(shown[i * 7 % shown.size()]);
        maps = std::make_unique<MapsView>(*flow);

        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(form == Form::models ? kModelsView : kMapsView,
                          QUrl(QStringLiteral("qrc:/bench/view.qml")));
        QObject* target = form == Form::models ? static_cast<QObject*>(flow.get()) : maps.get();
        QObject* created = component.createWithInitialProperties(
            {{QStringLiteral("flow"), QVariant::fromValue(target)},
             {QStringLiteral("probe"), QVariant::fromValue(static_cast<QObject*>(&probe))}});
        view = qobject_cast<QQuickItem*>(created);
        if (!view) {
            qWarning("%s", qPrintable(component.errorString()));
            delete created;
            return;
        }
        window.resize(1080, 1920);
        view->setParentItem(window.contentItem());
        view->setSize(QSizeF(1080, 1920));
        window.show();
        grid = view->findChild<QQuickItem*>(QStringLiteral("grid"));
        cart = view->findChild<QQuickItem*>(QStringLiteral("cart"));
        settle();
    }
    ~Rig() {
        delete view;
        flow.reset();
    }
    bool ready() const { return view && grid && cart; }
    void settle() {
        QCoreApplication::processEvents();
        grid->ensurePolished();
        cart->ensurePolished();
    }
    // The idle warning showing with at least two seconds left, untimed.
    void warningShowing() {
        if (flow->idleWarningVisible() && flow->idleWarningSecondsLeft() > 2)
            return;
        flow->dismissIdleWarning();
        bench.scheduler.advance(30s);
        settle();
    }
};

template <class Operation, class Prepare>
void measure(benchmark::State& state, Rig& rig, Prepare prepare, Operation operation) {
    double totalNs = 0;
    qint64 bindings = 0;
    qint64 delegates = 0;
    for (auto _ : state) {
        prepare();
        const qint64 bindingsBefore = rig.probe.bindings;
        const qint64 delegatesBefore = rig.probe.delegates;
        const auto start = Clock::now();
        operation();
        rig.settle();
        totalNs += elapsedNs(start);
        bindings += rig.probe.bindings - bindingsBefore;
        delegates += rig.probe.delegates - delegatesBefore;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us"] = totalNs / n / 1e3;
    state.counters["bindings"] = static_cast<double>(bindings) / n;
    state.counters["delegates"] = static_cast<double>(delegates) / n;
}

void runTick(benchmark::State& state, Form form) {
    Rig rig(static_cast<int>(state.range(0)), form);
    if (!rig.ready()) {
        state.SkipWithError("the view did not load");
        return;
    }
    measure(
        state, rig, [&rig] { rig.warningShowing(); }, [&rig] { rig.bench.scheduler.advance(1s); });
}

void runStockPatch(benchmark::State& state, Form form) {
    const int products = static_cast<int>(state.range(0));
    Rig rig(products, form);
    if (!rig.ready()) {
        state.SkipWithError("the view did not load");
        return;
    }
    // A product on the first screen of the grid, with a new stock and price each time.
    const qint64 id = rig.flow->filteredProducts().value(2).id;
    int n = 0;
    measure(
        state, rig, [] {},
        [&] {
            ++n;
            const Json payload = {{"productId", id}, {"stockReel", n % 50}, {"priceTtc", 40.0 + (n & 1)}};
            rig.bench.client->_handleWsMessage(
                QString::fromUtf8(dumpJsonUtf8(Json{{"event", "STOCK_UPDATED"}, {"payload", payload}})));
            rig.flow->onCatalogUpdated(); // what the shell does on every notification of the client
        });
}

void BM_CountdownTick_Models(benchmark::State& state) {
    runTick(state, Form::models);
}
void BM_CountdownTick_Maps(benchmark::State& state) {
    runTick(state, Form::maps);
}
void BM_StockPatch_Models(benchmark::State& state) {
    runStockPatch(state, Form::models);
}
void BM_StockPatch_Maps(benchmark::State& state) {
    runStockPatch(state, Form::maps);
}

} // namespace

BENCHMARK(BM_CountdownTick_Models)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountdownTick_Maps)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockPatch_Models)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockPatch_Maps)->Arg(500)->Unit(benchmark::kMicrosecond);

#include "bench_flow_notifications.moc"
