// Peak resident memory (VmHWM) of the kiosk holding the attract screen of the demo restaurant,
// beside a minimal Qt Quick window (one Rectangle and one Text at 1080x1920) held as long on the
// same platform plugin: offscreen (software renderer) and under Xvfb (OpenGL). Each is run kRuns
// times; the figures are medians. Nothing is asserted: the ratio is read beside its target
// (within 3x). Where the kiosk's memory goes: its peak once the fonts and QML modules are
// loaded, with the pairing screen shown, and at the attract screen's first frame.
#include "shell_probe_run.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qorva::bench;

constexpr int kRuns = 3;

// The probe's peak in MiB, and its peaks on the way (when it prints them); none (with `error`
// set) when it fails.
std::optional<double> peakMb(const QString& program, const QStringList& arguments, ProbePlatform platform,
                             QString* error, std::vector<double>* phases = nullptr) {
    const auto lines = runProbe(program, arguments, platform, error);
    if (!lines)
        return std::nullopt;
    if (phases) {
        for (const QByteArray& kb : lineOf(*lines, "phase-kb"))
            phases->push_back(kb.toDouble() / 1024.0);
    }
    const QList<QByteArray> figures = lineOf(*lines, "rss-kb");
    if (figures.size() != 2 || figures.value(0).toLong() <= 0) {
        *error = QStringLiteral("the probe printed no peak");
        return std::nullopt;
    }
    return figures.value(0).toDouble() / 1024.0;
}

void shellAttractPeakMemory(benchmark::State& state, ProbePlatform platform) {
    std::vector<double> kiosk;
    std::vector<double> floor;
    std::vector<double> toolkit;
    std::vector<double> pairing;
    std::vector<double> attract;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            QString error;
            std::vector<double> phases;
            const auto shell = peakMb(QStringLiteral(QORVA_SHELL_PROBE), {QStringLiteral("memory")}, platform,
                                      &error, &phases);
            const auto minimal =
                shell ? peakMb(QStringLiteral(QORVA_QUICK_FLOOR_PROBE), {}, platform, &error) : std::nullopt;
            if (!shell || !minimal) {
                state.SkipWithError(qPrintable(error));
                return;
            }
            kiosk.push_back(*shell);
            if (phases.size() == 3) {
                toolkit.push_back(phases[0]);
                pairing.push_back(phases[1]);
                attract.push_back(phases[2]);
            }
            floor.push_back(*minimal);
        }
    }
    state.counters["kiosk_peak_mb"] = median(kiosk);
    state.counters["floor_peak_mb"] = median(floor);
    state.counters["kiosk_toolkit_mb"] = median(toolkit);
    state.counters["kiosk_pairing_mb"] = median(pairing);
    state.counters["kiosk_attract_first_frame_mb"] = median(attract);
    state.counters["ratio"] = median(floor) > 0 ? median(kiosk) / median(floor) : 0;
}

void BM_ShellAttractPeakMemory_Software(benchmark::State& state) {
    shellAttractPeakMemory(state, ProbePlatform::software);
}
void BM_ShellAttractPeakMemory_Xvfb(benchmark::State& state) {
    shellAttractPeakMemory(state, ProbePlatform::xvfb);
}

} // namespace

BENCHMARK(BM_ShellAttractPeakMemory_Software)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ShellAttractPeakMemory_Xvfb)->Unit(benchmark::kSecond)->Iterations(1);
