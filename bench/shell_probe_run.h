#pragma once

// Runs a probe process of the shell benchmarks on one of the two platforms: offscreen (the
// software renderer) on a 1080x1920 screen, or xcb under Xvfb (the OpenGL renderer) on a
// 1080x1920x24 screen. Each run has a fresh home folder (no stored master, language or lease).

#include "probe_support.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <vector>

namespace qorva::bench {

enum class ProbePlatform { software, xvfb };

inline const char* platformName(ProbePlatform platform) {
    return platform == ProbePlatform::software ? "software" : "xvfb";
}

// The probe's standard output split into lines of words; none when it could not run or ended
// with an error (its standard error then goes to `error`).
inline std::optional<QList<QList<QByteArray>>> runProbe(const QString& program, const QStringList& arguments,
                                                        ProbePlatform platform, QString* error) {
    QTemporaryDir home;
    if (!home.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return std::nullopt;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    useFreshHome(home, env);

    QString command = program;
    QStringList words = arguments;
    if (platform == ProbePlatform::xvfb) {
        command = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (command.isEmpty()) {
            *error = QStringLiteral("xvfb-run is not installed");
            return std::nullopt;
        }
        words = QStringList{QStringLiteral("-a"),
                            QStringLiteral("-s"),
                            QStringLiteral("-screen 0 1080x1920x24"),
                            QStringLiteral("env"),
                            QStringLiteral("QT_QPA_PLATFORM=xcb"),
                            program} +
                arguments;
    } else {
        // The offscreen platform's screen, portrait like the kiosk's.
        const QString config = home.filePath(QStringLiteral("offscreen.json"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write the offscreen screen");
            return std::nullopt;
        }
        file.write(R"({"screens": [{"name": "kiosk", "x": 0, "y": 0, "width": 1080, "height": 1920,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    }

    QProcess process;
    process.setProcessEnvironment(env);
    process.start(command, words);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(5000);
        const QList<QByteArray> lines = process.readAllStandardError().trimmed().split('\n');
        *error = QStringLiteral("the probe failed: ") + QString::fromUtf8(lines.value(lines.size() - 1));
        return std::nullopt;
    }
    QList<QList<QByteArray>> lines;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed.split(' '));
    }
    return lines;
}

// The first line that starts with `key`, without the key; empty when there is none.
inline QList<QByteArray> lineOf(const QList<QList<QByteArray>>& lines, const QByteArray& key) {
    for (const QList<QByteArray>& line : lines)
        if (line.value(0) == key)
            return line.mid(1);
    return {};
}

inline double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace qorva::bench
