#pragma once

// The state of one opening of the update dialog: the install-and-restart run started from it
// (download with its progress, then the hand-over to the installer script) and the line under
// the progress bar. The dialog reads the offer from the updater each time its own state changes;
// it does not follow the updater's notifications. Whether a tap outside closes it is decided
// when it opens. Once it is closed, nothing that is still running changes it, and no restart
// follows.

#include "qorva_desktop_updater.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace qorva {

class Scheduler;

class QorvaDesktopUpdateDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The updater, owned by the root; a QorvaDesktopUpdater (anything else counts as none).
    Q_PROPERTY(QObject* updater READ updaterObject WRITE setUpdaterObject NOTIFY changed)

    // The offer as the dialog shows it; `hasOffer` false: the dialog shows nothing.
    Q_PROPERTY(bool hasOffer READ hasOffer NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString currentVersionLine READ currentVersionLine NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QStringList changelog READ changelog NOTIFY changed)
    Q_PROPERTY(bool mandatory READ mandatory NOTIFY changed)
    // Decided by open(): a tap outside the dialog closes it.
    Q_PROPERTY(bool barrierDismissible READ barrierDismissible NOTIFY changed)

    Q_PROPERTY(bool installing READ installing NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString message READ messageText NOTIFY changed)
    Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY changed)
    Q_PROPERTY(bool isError READ isError NOTIFY changed)

    // What the view derives from the above.
    Q_PROPERTY(bool showProgressBar READ installing NOTIFY changed)
    Q_PROPERTY(bool indeterminate READ indeterminate NOTIFY changed)
    Q_PROPERTY(bool showLater READ showLater NOTIFY changed)
    Q_PROPERTY(bool installEnabled READ installEnabled NOTIFY changed)
    Q_PROPERTY(QString installLabel READ installLabel NOTIFY changed)
    Q_PROPERTY(QString laterLabel READ laterLabel CONSTANT)

public:
    static constexpr std::chrono::milliseconds kRestartDelay{450};

    explicit QorvaDesktopUpdateDialogState(QObject* parent = nullptr);
    ~QorvaDesktopUpdateDialogState() override;

    QorvaDesktopUpdater* updater() const { return _updater; }
    void setUpdater(QorvaDesktopUpdater* updater);
    QObject* updaterObject() const;
    void setUpdaterObject(QObject* updater);
    // The clock of the pause before the restart; the system one unless a test sets another.
    void setScheduler(Scheduler* scheduler) { _scheduler = scheduler; }

    bool hasOffer() const;
    QString heading() const;
    QString currentVersionLine() const;
    QString title() const;
    QStringList changelog() const;
    bool mandatory() const;
    bool barrierDismissible() const { return _barrierDismissible; }

    bool installing() const { return _installing; }
    double progress() const { return _progress; }
    const std::optional<QString>& message() const { return _message; }
    QString messageText() const { return _message.value_or(QString()); }
    bool hasMessage() const { return _message.has_value(); }
    bool isError() const { return _isError; }
    bool indeterminate() const { return _progress <= 0; }
    bool showLater() const { return !mandatory() && !_installing; }
    bool installEnabled() const { return !_installing; }
    QString installLabel() const;
    static QString laterLabel();

    // The dialog is shown: decides whether the barrier closes it, from the offer of this moment.
    Q_INVOKABLE void open();
    // The dialog is gone: its running download changes nothing more, and no restart follows.
    Q_INVOKABLE void close();
    bool isShown() const { return _shown; }

    // The install button (not awaited) ...
    Q_INVOKABLE void installAndRestart();
    // ... and the same as a task, which tests await.
    QCoro::Task<> _installAndRestart();

Q_SIGNALS:
    void changed();

private:
    void _onProgress(double fraction);

    QPointer<QorvaDesktopUpdater> _updater;
    Scheduler* _scheduler = nullptr;
    bool _shown = false;
    bool _barrierDismissible = true;
    bool _installing = false;
    double _progress = 0;
    std::optional<QString> _message;
    bool _isError = false;
};

} // namespace qorva
