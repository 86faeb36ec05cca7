// Reading a master's snapshot into the client, beside the floor of parsing its text alone.
//
// Three figures per catalogue size: the parse alone (nlohmann, the floor), the application of
// an already parsed snapshot, and the whole road from the answer's bytes (charset check, parse,
// application). The application's counters give its cost as a multiple of the parse measured in
// the same run ("x_parse"); the target is at most 2.
#include "bench_client.h"

#include <benchmark/benchmark.h>

using namespace qorva;
using namespace qorva::bench;

namespace {

// Median time of parsing `text` alone, in nanoseconds.
double parseFloorNs(const QByteArray& text) {
    return medianNs(7, [&text] {
        std::optional<Json> parsed = parseJson(text);
        benchmark::DoNotOptimize(parsed);
    });
}

void report(benchmark::State& state, double totalNs, double floorNs, qsizetype bytes) {
    const double perIteration = totalNs / static_cast<double>(state.iterations());
    state.counters["parse_ms"] = floorNs / 1e6;
    state.counters["x_parse"] = perIteration / floorNs;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_SnapshotParseOnly(benchmark::State& state) {
    const QByteArray text = bench::generatedSnapshotText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::optional<Json> parsed = parseJson(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}

void BM_SnapshotApply(benchmark::State& state) {
    const QByteArray text = bench::generatedSnapshotText(static_cast<int>(state.range(0)));
    const Json snapshot = parseJson(text).value();
    const double floorNs = parseFloorNs(text);
    BenchClient bench;
    double totalNs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        bench.client->_applySnapshot(snapshot);
        totalNs += elapsedNs(start);
    }
    if (bench.client->products().size() != state.range(0))
        state.SkipWithError("the snapshot was not applied whole");
    report(state, totalNs, floorNs, text.size());
}

void BM_SnapshotDecodeAndApply(benchmark::State& state) {
    const QByteArray text = bench::generatedSnapshotText(static_cast<int>(state.range(0)));
    const double floorNs = parseFloorNs(text);
    BenchClient bench;
    double totalNs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const std::optional<QByteArray> utf8 = QorvaSatelliteClient::_bodyAsUtf8(text, "application/json");
        bench.client->_applySnapshot(QorvaSatelliteClient::_tryDecodeMap(*utf8));
        totalNs += elapsedNs(start);
    }
    if (bench.client->products().size() != state.range(0))
        state.SkipWithError("the snapshot was not applied whole");
    report(state, totalNs, floorNs, text.size());
}

} // namespace

BENCHMARK(BM_SnapshotParseOnly)->Arg(200)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotApply)->Arg(200)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotDecodeAndApply)->Arg(200)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
