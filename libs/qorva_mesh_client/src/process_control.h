#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qorva {

// What a command run to its end printed, and how it ended.
struct ProcessOutput {
    // The exit code, or -1 when it could not be started, crashed or ran past its time limit.
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

// Process control of the desktop updater: who the running program is, running a
// command to its end, starting a detached command, and ending the program.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;

    virtual qint64 currentPid() const = 0;
    // The resolved (symbolic links followed) path of the running executable.
    virtual QString executablePath() const = 0;
    // Runs `program` with `arguments` and completes when it has ended: its exit code, or -1 when
    // it could not be started or crashed.
    virtual QCoro::Task<int> runToEnd(QString program, QStringList arguments) = 0;
    // Runs `program` with `arguments` (no standard input) and completes when it has ended, with
    // what it printed. A command still running after 30 s is killed and answers -1.
    virtual QCoro::Task<ProcessOutput> runCapturingOutput(QString program, QStringList arguments) = 0;
    // Starts `program` detached from this process (it outlives it), with no standard input or
    // output connected, in `workingDirectory`. True when it was started.
    virtual bool startDetached(const QString& program, const QStringList& arguments,
                               const QString& workingDirectory) = 0;
    // Ends the program with `code`.
    virtual void exit(int code) = 0;
};

// The real one: QProcess, QCoreApplication.
class QtProcessControl final : public ProcessControl {
public:
    qint64 currentPid() const override;
    QString executablePath() const override;
    QCoro::Task<int> runToEnd(QString program, QStringList arguments) override;
    QCoro::Task<ProcessOutput> runCapturingOutput(QString program, QStringList arguments) override;
    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingDirectory) override;
    // Leaves the event loop with `code` (the program's main then returns it); without a running
    // application object, std::exit.
    void exit(int code) override;
};

// For tests: answers with fixed values and records every call in order.
class RecordingProcessControl final : public ProcessControl {
public:
    struct Call {
        enum class Kind { runToEnd, runCapturingOutput, startDetached, exit };
        Kind kind;
        QString program;
        QStringList arguments;
        QString workingDirectory;
        int exitCode = 0;
    };

    qint64 pid = 4242;
    QString executable = QStringLiteral("/Applications/Qorva Kiosk.app/Contents/MacOS/Qorva Kiosk");
    // The exit code `runToEnd` answers.
    int runResult = 0;
    // When true, `runToEnd` really runs the command (QProcess) and answers its code.
    bool reallyRun = false;
    bool detachedResult = true;
    // What `runCapturingOutput` answers (a test sets recorded tool output here).
    ProcessOutput capturedOutput;
    std::vector<Call> calls;

    qint64 currentPid() const override { return pid; }
    QString executablePath() const override { return executable; }
    QCoro::Task<int> runToEnd(QString program, QStringList arguments) override;
    QCoro::Task<ProcessOutput> runCapturingOutput(QString program, QStringList arguments) override;
    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingDirectory) override;
    void exit(int code) override;

    int exitCount() const;
    int countOf(Call::Kind kind) const;
};

} // namespace qorva
