// The catalogue screen with a 500-dish category (and 50 for comparison): the time to build the
// view, the time from a live STOCK_UPDATED message to the frame that shows it on its card, and the
// frame times of a steady scroll through the grid, on the software renderer offscreen and, when
// xvfb-run is there, on the OpenGL renderer under Xvfb. The probe does the measuring in a process
// of its own (a GUI application); the figures are its medians and maxima.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

namespace {

// Runs the probe; false (the benchmark skips) when it fails or prints no figures.
bool runProbe(benchmark::State& state, int dishes, bool underXvfb, QMap<QByteArray, QList<QByteArray>>& out) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString program = QStringLiteral(QORVA_CATALOG_PROBE);
    QStringList arguments{QString::number(dishes)};
    if (underXvfb) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (xvfb.isEmpty()) {
            state.SkipWithError("xvfb-run is not installed");
            return false;
        }
        arguments = QStringList{QStringLiteral("-a"),
                                QStringLiteral("-s"),
                                QStringLiteral("-screen 0 1080x1920x24"),
                                QStringLiteral("env"),
                                QStringLiteral("QT_QPA_PLATFORM=xcb"),
                                program} +
                    arguments;
        program = xvfb;
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(300000) || process.exitCode() != 0) {
        state.SkipWithError("the catalogue probe failed");
        return false;
    }
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() >= 2)
            out.insert(words.first(), words.mid(1));
    }
    if (!out.contains("build-ms") || !out.contains("patch-ms") || !out.contains("frame-ms")) {
        state.SkipWithError("the catalogue probe printed no figures");
        return false;
    }
    return true;
}

void runCatalog(benchmark::State& state, bool underXvfb) {
    const int dishes = static_cast<int>(state.range(0));
    QMap<QByteArray, QList<QByteArray>> figures;
    for (auto _ : state)
        if (!runProbe(state, dishes, underXvfb, figures))
            return;
    state.counters["build_ms"] = figures["build-ms"].value(0).toDouble();
    state.counters["patch_median_ms"] = figures["patch-ms"].value(0).toDouble();
    state.counters["patch_max_ms"] = figures["patch-ms"].value(1).toDouble();
    state.counters["frame_median_ms"] = figures["frame-ms"].value(0).toDouble();
    state.counters["frame_p95_ms"] = figures["frame-ms"].value(1).toDouble();
    state.counters["frame_max_ms"] = figures["frame-ms"].value(2).toDouble();
    state.counters["frames"] = figures["frame-ms"].value(3).toDouble();
}

void BM_CatalogView_Software(benchmark::State& state) {
    runCatalog(state, false);
}
void BM_CatalogView_Xvfb(benchmark::State& state) {
    runCatalog(state, true);
}

} // namespace

BENCHMARK(BM_CatalogView_Software)->Arg(50)->Arg(500)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_CatalogView_Xvfb)->Arg(50)->Arg(500)->Unit(benchmark::kSecond)->Iterations(1);
