#pragma once

// What the client benchmarks share: a client of no master on virtual time, and the median of a
// few timed runs.

#include "generated_snapshot.h"
#include "qorva_satellite_client.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace qorva::bench {

using Clock = std::chrono::steady_clock;

// Nanoseconds since `start`.
inline double elapsedNs(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Median time of `samples` runs of `work`, in nanoseconds.
template <class Work> double medianNs(int samples, Work work) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(elapsedNs(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A client with its preferences in a temporary folder; with `productCount`, the generated
// catalogue of that size is applied.
struct BenchClient {
    QTemporaryDir dir;
    ManualScheduler scheduler;
    std::unique_ptr<QorvaSatelliteClient> client;

    explicit BenchClient(int productCount = 0) {
        SatelliteClientEnvironment env;
        env.preferences =
            std::make_shared<SettingsPreferencesStore>(dir.filePath(QStringLiteral("prefs.ini")));
        env.credentials = std::make_shared<MemoryCredentialStore>();
        env.scheduler = &scheduler;
        env.mediaCacheBaseDirectory = dir.filePath(QStringLiteral("support"));
        client = std::make_unique<QorvaSatelliteClient>(env);
        if (productCount > 0)
            client->_applySnapshot(generatedSnapshot(productCount));
    }
};

} // namespace qorva::bench
