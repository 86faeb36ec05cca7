#include "process_control.h"

#include <QCoreApplication>
#include <QCoroProcess>
#include <QFileInfo>
#include <QProcess>

#include <cstdlib>

namespace qorva {

namespace {
// The arguments come by value because the coroutine outlives the calling expression once it
// suspends. The QProcess lives in the coroutine's frame and so lasts across the waits.
QCoro::Task<int> runWithQProcess(QString program, QStringList arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    // Nothing here reads the output, and QProcess would otherwise buffer it in memory.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!co_await qCoro(process).waitForStarted(std::chrono::milliseconds(30'000)))
        co_return -1;
    // A quick command may have ended during the first wait, so the finish is awaited only while
    // the process still runs. The -1 sets no limit: only the start is bounded, at 30 s.
    if (process.state() != QProcess::NotRunning)
        co_await qCoro(process).waitForFinished(std::chrono::milliseconds(-1));
    if (process.exitStatus() != QProcess::NormalExit)
        co_return -1;
    co_return process.exitCode();
}

// Applies to the start and to the run separately, so one call can take up to about 60 s, plus the
// second allowed after a kill.
constexpr auto kCaptureTimeLimit = std::chrono::milliseconds(30'000);

QCoro::Task<ProcessOutput> captureWithQProcess(QString program, QStringList arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    ProcessOutput out;
    if (!co_await qCoro(process).waitForStarted(kCaptureTimeLimit))
        co_return out;
    // Without the state check, a command that ended during the first wait could be taken for one
    // that ran out of time.
    if (process.state() != QProcess::NotRunning &&
        !co_await qCoro(process).waitForFinished(kCaptureTimeLimit)) {
        process.kill();
        // Gives the killed process up to a second to end before its QProcess is destroyed. The
        // result keeps -1 and empty streams: partial output is dropped.
        co_await qCoro(process).waitForFinished(std::chrono::milliseconds(1000));
        co_return out;
    }
    out.standardOutput = process.readAllStandardOutput();
    out.standardError = process.readAllStandardError();
    // After a crash the code stays -1, but what was printed until then is still returned.
    if (process.exitStatus() == QProcess::NormalExit)
        out.exitCode = process.exitCode();
    co_return out;
}
} // namespace

qint64 QtProcessControl::currentPid() const {
    return QCoreApplication::applicationPid();
}

QString QtProcessControl::executablePath() const {
    const QString path = QCoreApplication::applicationFilePath();
    // Empty when the file no longer exists at that path; the unresolved path is then the best
    // answer left.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}

QCoro::Task<int> QtProcessControl::runToEnd(QString program, QStringList arguments) {
    co_return co_await runWithQProcess(std::move(program), std::move(arguments));
}

QCoro::Task<ProcessOutput> QtProcessControl::runCapturingOutput(QString program, QStringList arguments) {
    co_return co_await captureWithQProcess(std::move(program), std::move(arguments));
}

bool QtProcessControl::startDetached(const QString& program, const QStringList& arguments,
                                     const QString& workingDirectory) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

void QtProcessControl::exit(int code) {
    // QCoreApplication::exit() only asks the event loop to stop and returns to the caller, whereas
    // std::exit() does not return.
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::exit(code);
    else
        std::exit(code);
}

QCoro::Task<int> RecordingProcessControl::runToEnd(QString program, QStringList arguments) {
    // Recorded before the moves below, which may leave both arguments empty.
    calls.push_back({Call::Kind::runToEnd, program, arguments, {}, 0});
    if (reallyRun)
        co_return co_await runWithQProcess(std::move(program), std::move(arguments));
    co_return runResult;
}

QCoro::Task<ProcessOutput> RecordingProcessControl::runCapturingOutput(QString program,
                                                                       QStringList arguments) {
    calls.push_back({Call::Kind::runCapturingOutput, program, arguments, {}, 0});
    if (reallyRun)
        co_return co_await captureWithQProcess(std::move(program), std::move(arguments));
    co_return ProcessOutput(capturedOutput); // a copy: co_return would move from the member
}

bool RecordingProcessControl::startDetached(const QString& program, const QStringList& arguments,
                                            const QString& workingDirectory) {
    calls.push_back({Call::Kind::startDetached, program, arguments, workingDirectory, 0});
    return detachedResult;
}

void RecordingProcessControl::exit(int code) {
    // Only records, so the code after the call goes on running in a test.
    calls.push_back({Call::Kind::exit, {}, {}, {}, code});
}

int RecordingProcessControl::exitCount() const {
    return countOf(Call::Kind::exit);
}

int RecordingProcessControl::countOf(Call::Kind kind) const {
    int n = 0;
    for (const auto& c : calls)
        n += c.kind == kind ? 1 : 0;
    return n;
}

} // namespace qorva
