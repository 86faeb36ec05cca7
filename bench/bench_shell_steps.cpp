// From a tap to the next step's first frame, for each step change of the kiosk shell's road
// (shell_road.h), on the demo restaurant in a 1080x1920 window: offscreen on the software renderer
// and under Xvfb on the OpenGL one. The shell probe walks the road with real taps in a process of
// its own; it runs kRuns times per platform and every figure is the median of those runs:
//
//   view_ms                  release of the tap to the new step's view made (the order's logic
//                            and the view's creation)
//   first_frame_ms           release of the tap to the first frame swapped with that view in it
//                            (also the row's time)
//   first_cost_ms            that frame's own work, from the animations' advance to its swap
//   view_to_sync_ms          from the view made to that frame's sync: the wait for the frame,
//                            the animations and the polish (layouts)
//   first_render_ms          that frame's sync, render and swap
//   entrance_max_interval_ms the longest interval between two frames of the entrance motion
//   entrance_max_cost_ms     the longest work of one of those frames
//   entrance_frames          the frames from the first to the one drawn at the end of the motion
//
// Nothing here is asserted: the figures are read beside their targets (under 100 ms to the first
// frame, no frame over 16 ms during the entrance).
#include "shell_probe_run.h"
#include "shell_road.h"

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <string>

namespace {

using namespace qorva::bench;

constexpr int kRuns = 5;

struct StepSamples {
    std::vector<double> view, firstFrame, firstCost, maxInterval, maxCost, frames, viewToSync, firstRender;
};

struct RoadResult {
    QString error;
    std::map<std::string, StepSamples> steps;
};

// The probe's runs on one platform, made once and shared by that platform's rows.
const RoadResult& roadResult(ProbePlatform platform) {
    static std::map<ProbePlatform, RoadResult> results;
    if (const auto found = results.find(platform); found != results.end())
        return found->second;
    RoadResult& result = results[platform];
    for (int run = 0; run < kRuns && result.error.isEmpty(); ++run) {
        const auto lines =
            runProbe(QStringLiteral(QORVA_SHELL_PROBE), {QStringLiteral("steps")}, platform, &result.error);
        if (!lines)
            break;
        int seen = 0;
        for (const QList<QByteArray>& line : *lines) {
            if (line.value(0) != "step" || line.size() != 10)
                continue;
            StepSamples& samples = result.steps[line.value(1).toStdString()];
            samples.view.push_back(line.value(2).toDouble());
            samples.firstFrame.push_back(line.value(3).toDouble());
            samples.firstCost.push_back(line.value(4).toDouble());
            samples.maxInterval.push_back(line.value(5).toDouble());
            samples.maxCost.push_back(line.value(6).toDouble());
            samples.frames.push_back(line.value(7).toDouble());
            samples.viewToSync.push_back(line.value(8).toDouble());
            samples.firstRender.push_back(line.value(9).toDouble());
            ++seen;
        }
        if (seen != static_cast<int>(kShellRoad.size()))
            result.error = QStringLiteral("the shell probe did not walk the whole road");
    }
    return result;
}

void stepChange(benchmark::State& state, ProbePlatform platform, const char* label) {
    const RoadResult& result = roadResult(platform);
    const auto found = result.steps.find(label);
    if (!result.error.isEmpty() || found == result.steps.end()) {
        state.SkipWithError(result.error.isEmpty() ? "no figures" : qPrintable(result.error));
        return;
    }
    const StepSamples& samples = found->second;
    for (auto _ : state)
        state.SetIterationTime(median(samples.firstFrame) / 1000.0);
    state.counters["view_ms"] = median(samples.view);
    state.counters["first_frame_ms"] = median(samples.firstFrame);
    state.counters["first_cost_ms"] = median(samples.firstCost);
    state.counters["view_to_sync_ms"] = median(samples.viewToSync);
    state.counters["first_render_ms"] = median(samples.firstRender);
    state.counters["entrance_max_interval_ms"] = median(samples.maxInterval);
    state.counters["entrance_max_cost_ms"] = median(samples.maxCost);
    state.counters["entrance_frames"] = median(samples.frames);
}

[[maybe_unused]] const bool registered = [] {
    for (ProbePlatform platform : {ProbePlatform::software, ProbePlatform::xvfb}) {
        for (const ShellRoadStep& step : kShellRoad) {
            const std::string name =
                std::string("BM_ShellStepChange/") + platformName(platform) + "/" + step.label;
            benchmark::RegisterBenchmark(name.c_str(), stepChange, platform, step.label)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    return true;
}();

} // namespace
