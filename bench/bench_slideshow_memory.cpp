// Peak memory of the promo slideshow cycling ten full-screen photos: the probe's peak resident
// memory after its first slide, after one round and after three rounds. Bounded memory shows as
// three rounds costing no more than one.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace {

void BM_SlideshowPeakMemory(benchmark::State& state) {
    QList<QByteArray> figures;
    for (auto _ : state) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStringLiteral(QORVA_SLIDESHOW_PROBE), {});
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            state.SkipWithError("the slideshow probe failed");
            return;
        }
        const QByteArray line = process.readAllStandardOutput().trimmed();
        figures = line.split(' ');
        if (figures.size() != 4 || figures.value(0) != "rss-kb") {
            state.SkipWithError("the slideshow probe printed no figures");
            return;
        }
    }
    state.counters["first_slide_mb"] = figures.value(1).toDouble() / 1024.0;
    state.counters["one_round_mb"] = figures.value(2).toDouble() / 1024.0;
    state.counters["three_rounds_mb"] = figures.value(3).toDouble() / 1024.0;
}

} // namespace

BENCHMARK(BM_SlideshowPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);
