// Reading a master's snapshot into the client, beside the floor of parsing its text alone.
//
// Per catalogue size: simdjson's own parse of the bytes into its document (the floor), the
// parse into Json values (parseJson, read with simdjson, and the nlohmann reader beside it),
// the application of an already parsed snapshot, and two whole roads from the answer's bytes:
// "DecodeAndApply" parses the answer into Json values and applies them; "ReadAndApply" is the
// road of a refresh (the answer read as the worker thread reads it, its products and manifest
// taken from the parser's document into their records, then applied with them). The counters
// give each as a multiple of the floor measured in the same run ("x_simdjson"; the target for
// the refresh's road is at most 5) and the application as a multiple of parseJson ("x_parse").
#include "bench_client.h"

#include "utils/reading_rules.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

using namespace qorva;
using namespace qorva::bench;

namespace {

// Median time of simdjson parsing `text` into its own document, in nanoseconds: a parser kept
// from run to run, the text already padded.
double simdjsonFloorNs(const QByteArray& text) {
    const simdjson::padded_string padded(text.constData(), static_cast<size_t>(text.size()));
    simdjson::dom::parser parser;
    return medianNs(7, [&] {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root) != simdjson::SUCCESS)
            std::abort();
        benchmark::DoNotOptimize(root);
    });
}

// Median time of parseJson on `text`, in nanoseconds.
double parseJsonNs(const QByteArray& text) {
    return medianNs(7, [&text] {
        std::optional<Json> parsed = parseJson(text);
        benchmark::DoNotOptimize(parsed);
    });
}

void report(benchmark::State& state, double totalNs, double floorNs, qsizetype bytes) {
    const double perIteration = totalNs / static_cast<double>(state.iterations());
    state.counters["simdjson_ms"] = floorNs / 1e6;
    state.counters["x_simdjson"] = perIteration / floorNs;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_SnapshotSimdjsonOnly(benchmark::State& state) {
    const QByteArray text = bench::generatedSnapshotText(static_cast<int>(state.range(0)));
    const simdjson::padded_string padded(text.constData(), static_cast<size_t>(text.size()));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root) != simdjson::SUCCESS)
            state.SkipWithError("simdjson refused the snapshot");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}

template <std::optional<Json> (*parse)(const QByteArray&)> void parseBenchmark(benchmark::State& state) {
    const QByteArray text = bench::generatedSnapshotText(static_cast<int>(state.range(0)));
    const double floorNs = simdjsonFloorNs(text);
    double totalNs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::optional<Json> parsed = parse(text);
        totalNs += elapsedNs(start);
        if (!parsed)
            state.SkipWithError("the snapshot was refused");
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    report(state, totalNs, floorNs, text.size());
}

std::optional<Json> parseWithSimdjson(const QByteArray& text) {
    return parseJson(text);
}
std::optional<Json> parseWithNlohmann(const QByteArray& text) {
    return parseJsonNlohmann(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

void BM_SnapshotParseOnly(benchmark::State& state) {
    parseBenchmark<parseWithSimdjson>(state);
}
void BM_SnapshotParseNlohmann(benchmark::State& state) {
    parseBenchmark<parseWithNlohmann>(state);
}

void BM_SnapshotApply(benchmark::State& state) {
    const QByteArray text = bench::generatedSnapshotText(static_cast<int>(state.range(0)));
    const Json snapshot = parseJson(text).value();
    const double floorNs = simdjsonFloorNs(text);
    const double parseNs = parseJsonNs(text);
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
    state.counters["x_parse"] = totalNs / static_cast<double>(state.iterations()) / parseNs;
}

void BM_SnapshotDecodeAndApply(benchmark::State& state) {
    const QByteArray text = bench::generatedSnapshotText(static_cast<int>(state.range(0)));
    const double floorNs = simdjsonFloorNs(text);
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

void BM_SnapshotReadAndApply(benchmark::State& state) {
    const QByteArray text = bench::generatedSnapshotText(static_cast<int>(state.range(0)));
    const double floorNs = simdjsonFloorNs(text);
    BenchClient bench;
    double totalNs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::shared_ptr<QorvaSatelliteClient::ReadAnswer> read = QorvaSatelliteClient::_readAnswer(
            text, "application/json", QorvaSatelliteClient::SnapshotPlace::innerOrTop);
        const Json* inner = rules::find(read->map, "snapshot");
        bench.client->_applySnapshot(inner && inner->is_object() ? *inner : read->map,
                                     read->snapshot ? &*read->snapshot : nullptr);
        totalNs += elapsedNs(start);
        // The client lets go of what is left of the answer on a worker thread.
        state.PauseTiming();
        read.reset();
        state.ResumeTiming();
    }
    if (bench.client->products().size() != state.range(0))
        state.SkipWithError("the snapshot was not applied whole");
    report(state, totalNs, floorNs, text.size());
}

} // namespace

BENCHMARK(BM_SnapshotSimdjsonOnly)->Arg(200)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotParseOnly)->Arg(200)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotParseNlohmann)->Arg(200)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotApply)->Arg(200)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotDecodeAndApply)->Arg(200)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotReadAndApply)->Arg(200)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
