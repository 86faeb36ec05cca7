// One STOCK_UPDATED event from the master, read and applied by the client, at two catalogue sizes.
//
// The event is handled whole: the text is parsed, dispatched, the product patched and the
// listeners notified. Its floor is the parse of the same text alone, measured in the same run
// ("x_parse"). A patch by product id goes through the id index, so its cost should not grow
// with the catalogue. Two variants show what does grow: a payload that also names a reference
// (every product is compared with it), and a product list still held by a reader (the first
// patch after it copies the list).
#include "generated_snapshot.h"
#include "qorva_satellite_client.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace qorva;

namespace {

using Clock = std::chrono::steady_clock;

struct BenchClient {
    QTemporaryDir dir;
    ManualScheduler scheduler;
    std::unique_ptr<QorvaSatelliteClient> client;
    explicit BenchClient(int productCount) {
        SatelliteClientEnvironment env;
        env.preferences =
            std::make_shared<SettingsPreferencesStore>(dir.filePath(QStringLiteral("prefs.ini")));
        env.credentials = std::make_shared<MemoryCredentialStore>();
        env.scheduler = &scheduler;
        env.mediaCacheBaseDirectory = dir.filePath(QStringLiteral("support"));
        client = std::make_unique<QorvaSatelliteClient>(env);
        client->_applySnapshot(bench::generatedSnapshot(productCount));
    }
};

// The event for the product in the middle of the catalogue, with a new stock each time.
QString stockEvent(int productCount, int stock, bool withRef) {
    const int id = productCount / 2;
    Json payload = {{"productId", id}, {"stockReel", stock}, {"priceTtc", 42.5}};
    if (withRef)
        payload["ref"] = "REF-" + std::to_string(id);
    return QString::fromUtf8(dumpJsonUtf8(Json{{"event", "STOCK_UPDATED"}, {"payload", payload}}));
}

// Median time of parsing the event's text alone, in nanoseconds.
double parseFloorNs(const QString& text) {
    std::vector<double> samples;
    for (int i = 0; i < 101; ++i) {
        const auto start = Clock::now();
        std::optional<Json> parsed = QorvaSatelliteClient::_parseUntrustedJson(text.toUtf8());
        benchmark::DoNotOptimize(parsed);
        samples.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

enum class Variant { byId, byIdAndRef, listHeld };

void runStockEvent(benchmark::State& state, Variant variant) {
    const int productCount = static_cast<int>(state.range(0));
    BenchClient bench(productCount);
    const QString events[2] = {stockEvent(productCount, 1, variant == Variant::byIdAndRef),
                               stockEvent(productCount, 2, variant == Variant::byIdAndRef)};
    const double floorNs = parseFloorNs(events[0]);
    QList<Product> held;
    double totalNs = 0;
    int n = 0;
    for (auto _ : state) {
        if (variant == Variant::listHeld)
            held = bench.client->products(); // as a view does after each notification
        const auto start = Clock::now();
        bench.client->_handleWsMessage(events[n++ & 1]);
        totalNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    benchmark::DoNotOptimize(held);
    const Product& patched = bench.client->products()[productCount / 2 - 1];
    if (patched.id != productCount / 2 || patched.priceTtc != 42.5)
        state.SkipWithError("the event did not patch the product");
    const double perIterationNs = totalNs / static_cast<double>(state.iterations());
    state.counters["us"] = perIterationNs / 1e3;
    state.counters["parse_us"] = floorNs / 1e3;
    state.counters["x_parse"] = perIterationNs / floorNs;
}

void BM_StockUpdatedById(benchmark::State& state) {
    runStockEvent(state, Variant::byId);
}
void BM_StockUpdatedByIdAndRef(benchmark::State& state) {
    runStockEvent(state, Variant::byIdAndRef);
}
void BM_StockUpdatedWhileListHeld(benchmark::State& state) {
    runStockEvent(state, Variant::listHeld);
}

} // namespace

BENCHMARK(BM_StockUpdatedById)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockUpdatedByIdAndRef)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockUpdatedWhileListHeld)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);
