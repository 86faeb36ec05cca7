// Time from starting the kiosk to the first frame of its pairing screen, beside the same time for
// a minimal Qt Quick window (the floor) measured in the same run, the two started by turns. Each
// probe is a process of its own with a fresh home folder (no stored master, language or lease).
// The figures are medians; the ratio is the kiosk's median over the floor's.
#include "probe_support.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace {

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Milliseconds from the start of `program` to its "first-frame" line; none when it fails.
std::optional<double> millisToFirstFrame(const QString& program) {
    QTemporaryDir home;
    if (!home.isValid())
        return std::nullopt;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    qorva::bench::useFreshHome(home, env);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY")) &&
        !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(program, {});
    std::optional<double> elapsed;
    QByteArray output;
    while (!elapsed && process.waitForReadyRead(30000)) {
        output += process.readAllStandardOutput();
        if (output.contains("first-frame"))
            elapsed =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    process.kill();
    process.waitForFinished(5000);
    return elapsed;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    std::vector<double> kioskTimes;
    std::vector<double> floorTimes;
    for (auto _ : state) {
        const std::optional<double> floor = millisToFirstFrame(QStringLiteral(QORVA_STARTUP_PROBE_FLOOR));
        const std::optional<double> kiosk = millisToFirstFrame(QStringLiteral(QORVA_STARTUP_PROBE_KIOSK));
        if (!floor || !kiosk) {
            state.SkipWithError("a probe did not show its first frame");
            return;
        }
        floorTimes.push_back(*floor);
        kioskTimes.push_back(*kiosk);
        state.SetIterationTime(*kiosk / 1000.0);
    }
    const double kioskMs = median(kioskTimes);
    const double floorMs = median(floorTimes);
    state.counters["kiosk_ms"] = kioskMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = floorMs > 0 ? kioskMs / floorMs : 0;
}

} // namespace

BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
