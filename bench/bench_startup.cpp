// Time from starting the kiosk to the first frame of its pairing screen, beside the same time for
// a minimal Qt Quick window (the floor) measured in the same run. Each probe is a process of its
// own with a fresh home folder (no stored master, language or lease).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <optional>

namespace {

// Milliseconds from the start of `program` to its "first-frame" line; none when it fails.
std::optional<double> millisToFirstFrame(const QString& program) {
    QTemporaryDir home;
    if (!home.isValid())
        return std::nullopt;
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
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
    double kioskTotal = 0;
    double floorTotal = 0;
    for (auto _ : state) {
        const std::optional<double> floor = millisToFirstFrame(QStringLiteral(QORVA_STARTUP_PROBE_FLOOR));
        const std::optional<double> kiosk = millisToFirstFrame(QStringLiteral(QORVA_STARTUP_PROBE_KIOSK));
        if (!floor || !kiosk) {
            state.SkipWithError("a probe did not show its first frame");
            return;
        }
        floorTotal += *floor;
        kioskTotal += *kiosk;
        state.SetIterationTime(*kiosk / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["kiosk_ms"] = kioskTotal / n;
    state.counters["floor_ms"] = floorTotal / n;
    state.counters["ratio"] = floorTotal > 0 ? kioskTotal / floorTotal : 0;
}

} // namespace

BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
