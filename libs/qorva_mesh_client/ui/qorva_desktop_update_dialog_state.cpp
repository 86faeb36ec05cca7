/*
 * Drives the update dialog: the getters read the offer live from the updater, while the fields
 * hold the progress of one install run. The run starts in _installAndRestart, takes reports
 * through _onProgress, then pauses and asks the updater to restart. Each wait may outlive the
 * dialog, its closing or the updater, so the run checks all it needs again after resuming. open()
 * must come first, because a dialog that is not shown starts no install.
 */
#include "qorva_desktop_update_dialog_state.h"

#include "qorva_desktop_update_texts.h"
#include "qorva_desktop_updater.h"
#include "qorva_satellite_client.h"
#include "time/scheduler.h"

#include <functional>
#include <memory>

namespace qorva {

namespace {

// Resumes after `delay` on `scheduler`.
QCoro::Task<> pause(Scheduler& scheduler, std::chrono::milliseconds delay) {
    // The timer callback shares ownership of the latch, so the latch exists until both the
    // callback and this coroutine are done with it.
    auto latch = std::make_shared<detail::WaitLatch>();
    scheduler.singleShot(delay, [latch] { latch->fire(); });
    co_await latch->wait();
}

} // namespace

QorvaDesktopUpdateDialogState::QorvaDesktopUpdateDialogState(QObject* parent) : QObject(parent) {}

QorvaDesktopUpdateDialogState::~QorvaDesktopUpdateDialogState() = default;

void QorvaDesktopUpdateDialogState::setUpdater(QorvaDesktopUpdater* updater) {
    if (_updater == updater)
        return;
    _updater = updater;
    Q_EMIT changed();
}

QObject* QorvaDesktopUpdateDialogState::updaterObject() const {
    return _updater.data();
}

void QorvaDesktopUpdateDialogState::setUpdaterObject(QObject* updater) {
    setUpdater(qobject_cast<QorvaDesktopUpdater*>(updater));
}

bool QorvaDesktopUpdateDialogState::hasOffer() const {
    return _updater && _updater->availableUpdate().has_value();
}

QString QorvaDesktopUpdateDialogState::heading() const {
    if (!hasOffer())
        return QString();
    return QorvaDesktopUpdateTexts::heading(_updater->appDisplayName(), _updater->availableUpdate()->version);
}

QString QorvaDesktopUpdateDialogState::currentVersionLine() const {
    if (!_updater)
        return QString();
    return QorvaDesktopUpdateTexts::currentVersionLine(_updater->currentVersion(),
                                                       _updater->currentBuildNumber());
}

QString QorvaDesktopUpdateDialogState::title() const {
    return hasOffer() ? _updater->availableUpdate()->title : QString();
}

QStringList QorvaDesktopUpdateDialogState::changelog() const {
    return hasOffer() ? _updater->availableUpdate()->changelog : QStringList();
}

bool QorvaDesktopUpdateDialogState::mandatory() const {
    return hasOffer() && _updater->availableUpdate()->mandatory;
}

QString QorvaDesktopUpdateDialogState::installLabel() const {
    return _installing ? QorvaDesktopUpdateTexts::installing() : QorvaDesktopUpdateTexts::install();
}

QString QorvaDesktopUpdateDialogState::laterLabel() {
    return QorvaDesktopUpdateTexts::later();
}

void QorvaDesktopUpdateDialogState::open() {
    _shown = true;
    // Fixed for this opening: an offer that turns mandatory later changes mandatory() but not this
    // flag.
    _barrierDismissible = !mandatory();
    Q_EMIT changed();
}

void QorvaDesktopUpdateDialogState::close() {
    _shown = false;
}

void QorvaDesktopUpdateDialogState::installAndRestart() {
    _installAndRestart();
}

void QorvaDesktopUpdateDialogState::_onProgress(double fraction) {
    // Reports can still arrive after close(); they are dropped here.
    if (!_shown)
        return;
    _progress = fraction;
    _message = QorvaDesktopUpdateTexts::downloadProgress(fraction);
    Q_EMIT changed();
}

QCoro::Task<> QorvaDesktopUpdateDialogState::_installAndRestart() {
    // _installing is set before the first wait, so a second click during the download ends here.
    if (_installing || !_shown)
        co_return;
    // The run keeps the updater it started with, even if setUpdater replaces it meanwhile.
    QPointer<QorvaDesktopUpdater> updater = _updater;
    if (!updater)
        co_return;
    QPointer<QorvaDesktopUpdateDialogState> self(this);
    _installing = true;
    _isError = false;
    // Zero makes the bar indeterminate until a report above 0 arrives.
    _progress = 0;
    _message = QorvaDesktopUpdateTexts::downloadStarting();
    Q_EMIT changed();

    // Made apart from the co_await: this compiler may destroy a temporary of a co_await's full
    // expression twice (here the callback's copy of its guard).
    const std::function<void(double)> onProgress = [self](double fraction) {
        if (self)
            self->_onProgress(fraction);
    };
    QCoro::Task<bool> download = updater->downloadUpdate(onProgress);
    const bool downloaded = co_await std::move(download);
    // A dialog closed meanwhile changes nothing, and no restart follows.
    if (!self || !self->_shown)
        co_return;
    if (!downloaded) {
        // Enables the install button again, so the user can retry from the same dialog.
        _installing = false;
        _isError = true;
        // The updater may have been destroyed during the download; the empty status then selects
        // the general failure text.
        const QString status = updater ? updater->statusMessageText() : QString();
        _message = status.isEmpty() ? QorvaDesktopUpdateTexts::downloadFailed() : status;
        Q_EMIT changed();
        co_return;
    }
    // Fills the bar even if the last report stayed below 1.
    _progress = 1;
    _message = QorvaDesktopUpdateTexts::restarting();
    Q_EMIT changed();

    // During this pause the restart message is on screen and close() can still prevent the
    // restart.
    co_await pause(_scheduler ? *_scheduler : Scheduler::system(), kRestartDelay);
    if (!self || !self->_shown || !updater)
        co_return;
    // Ends the program; when it comes back (the archive has gone), the dialog keeps this look.
    co_await updater->restartToUpdate();
}

} // namespace qorva
