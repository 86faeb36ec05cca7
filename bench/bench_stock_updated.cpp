// One STOCK_UPDATED event from the master, read and applied by the client, at two catalogue sizes.
//
// The event is handled whole: the text is parsed, dispatched, the product patched and the
// listeners notified. Its floor is the parse of the same text alone, measured in the same run
// ("x_parse"). A patch by product id goes through the id index, so its cost should not grow
// with the catalogue; nor should a patch that names a reference, which goes through the
// reference index (with the id, or alone). One variant shows what does grow: a product list
// still held by a reader (the first patch after it copies the list).
#include "bench_client.h"

#include <benchmark/benchmark.h>

using namespace qorva;
using namespace qorva::bench;

namespace {

// The event for the product in the middle of the catalogue, with a new stock each time.
QString stockEvent(int productCount, int stock, bool withId, bool withRef) {
    const int id = productCount / 2;
    Json payload = {{"stockReel", stock}, {"priceTtc", 42.5}};
    if (withId)
        payload["productId"] = id;
    if (withRef)
        payload["ref"] = "REF-" + std::to_string(id);
    return QString::fromUtf8(dumpJsonUtf8(Json{{"event", "STOCK_UPDATED"}, {"payload", payload}}));
}

// Median time of parsing the event's text alone, in nanoseconds.
double parseFloorNs(const QString& text) {
    return medianNs(101, [&text] {
        std::optional<Json> parsed = QorvaSatelliteClient::_parseUntrustedJson(text.toUtf8());
        benchmark::DoNotOptimize(parsed);
    });
}

enum class Variant { byId, byIdAndRef, byRef, listHeld };

void runStockEvent(benchmark::State& state, Variant variant) {
    const int productCount = static_cast<int>(state.range(0));
    BenchClient bench(productCount);
    const bool withId = variant != Variant::byRef;
    const bool withRef = variant == Variant::byIdAndRef || variant == Variant::byRef;
    const QString events[2] = {stockEvent(productCount, 1, withId, withRef),
                               stockEvent(productCount, 2, withId, withRef)};
    const double floorNs = parseFloorNs(events[0]);
    QList<Product> held;
    double totalNs = 0;
    int n = 0;
    for (auto _ : state) {
        if (variant == Variant::listHeld)
            held = bench.client->products(); // as a view does after each notification
        const auto start = Clock::now();
        bench.client->_handleWsMessage(events[n++ & 1]);
        totalNs += elapsedNs(start);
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
void BM_StockUpdatedByRef(benchmark::State& state) {
    runStockEvent(state, Variant::byRef);
}
void BM_StockUpdatedWhileListHeld(benchmark::State& state) {
    runStockEvent(state, Variant::listHeld);
}

} // namespace

BENCHMARK(BM_StockUpdatedById)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockUpdatedByIdAndRef)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockUpdatedByRef)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockUpdatedWhileListHeld)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);
