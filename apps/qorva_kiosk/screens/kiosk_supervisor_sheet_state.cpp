/*
 * Runs the supervisor sheet's three actions as coroutines that share the same shape: test the busy
 * flag and the gate, raise the flag, notify, await the client, then touch members again only if
 * the object is alive and still shown. A successful PIN check sets _unlocked, which the refresh
 * and the change of master both require. _shown starts true and is never set again after close(),
 * so each opening needs a new object. The diagnostic getters query the client on each call and
 * leave the wording to KioskSupervisorTexts.
 */
#include "kiosk_supervisor_sheet_state.h"

#include "qorva_satellite_client.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QRectF>

#include <algorithm>

namespace qorva {

namespace {

// The on-screen keyboard's input method; none outside a GUI application.
QInputMethod* inputMethod() {
    // The cast also yields null when no application object exists, so callers must test the
    // result.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::inputMethod()
                                                                        : nullptr;
}

} // namespace

KioskSupervisorSheetState::KioskSupervisorSheetState(QObject* parent) : QObject(parent) {
    // Both signals are needed because keyboardHeight() depends on the visibility as well as on the
    // rectangle.
    if (QInputMethod* input = inputMethod()) {
        connect(input, &QInputMethod::visibleChanged, this, &KioskSupervisorSheetState::keyboardChanged);
        connect(input, &QInputMethod::keyboardRectangleChanged, this,
                &KioskSupervisorSheetState::keyboardChanged);
    }
}

// Covers a sheet destroyed without close() having been called.
KioskSupervisorSheetState::~KioskSupervisorSheetState() {
    _releasePin();
}

// Takes the colours from the first non-null client only, and not even from that one if
// setIdentity() came before. A later client changes the diagnostics but not the style.
void KioskSupervisorSheetState::setClient(QorvaSatelliteClient* client) {
    if (_client == client)
        return;
    _client = client;
    if (client && !_identityGiven) {
        _style = KioskSupervisorStyle::forIdentity(client->visualIdentity());
        _identityGiven = true;
    }
    Q_EMIT changed();
}

QObject* KioskSupervisorSheetState::clientObject() const {
    return _client.data();
}

void KioskSupervisorSheetState::setClientObject(QObject* client) {
    setClient(qobject_cast<QorvaSatelliteClient*>(client));
}

// Unlike setClient(), this replaces the style on every call, and it stops a client set later from
// overriding it.
void KioskSupervisorSheetState::setIdentity(const RestaurantVisualIdentity& identity) {
    _style = KioskSupervisorStyle::forIdentity(identity);
    _identityGiven = true;
    Q_EMIT changed();
}

// Stores the text as typed; _handleVerifyPin() does the trimming. An earlier PIN error stays
// visible while typing and is cleared when the next non-empty attempt starts.
void KioskSupervisorSheetState::setPinText(const QString& text) {
    if (text == _pinText)
        return;
    _releasePin();
    _pinText = text;
    Q_EMIT pinTextChanged();
}

void KioskSupervisorSheetState::_releasePin() {
    // Overwrite the characters before letting the text go.
    _pinText.fill(u'\0');
    _pinText.clear();
    _pinText.squeeze();
}

// ---------------------------------------------------------------- what the sheet reads

QString KioskSupervisorSheetState::subtitle() const {
    return KioskSupervisorTexts::subtitle(_unlocked, _supervisorName,
                                          _client ? _client->deviceName() : QString());
}

QString KioskSupervisorSheetState::masterValue() const {
    if (!_client)
        return KioskSupervisorTexts::masterValue(std::nullopt, 0);
    return KioskSupervisorTexts::masterValue(_client->masterIp(), _client->masterPort());
}

QString KioskSupervisorSheetState::leaseValue() const {
    if (!_client)
        return KioskSupervisorTexts::leaseValue(std::nullopt, DateTime());
    // The lease is measured against the client's scheduler clock, so both values come from the
    // same source.
    return KioskSupervisorTexts::leaseValue(_client->lease(), _client->scheduler().now());
}

QString KioskSupervisorSheetState::mediaValue() const {
    if (!_client)
        return KioskSupervisorTexts::mediaValue(0, 0);
    return KioskSupervisorTexts::mediaValue(_client->mediaCache().cachedPaths().size(),
                                            _client->mediaManifest().size());
}

QString KioskSupervisorSheetState::catalogValue() const {
    if (!_client)
        return KioskSupervisorTexts::catalogValue(0, 0);
    return KioskSupervisorTexts::catalogValue(_client->products().size(), _client->categories().size());
}

// A hidden keyboard counts as 0 whatever rectangle the input method still reports.
double KioskSupervisorSheetState::keyboardHeight() {
    const QInputMethod* input = inputMethod();
    return input && input->isVisible() ? input->keyboardRectangle().height() : 0.0;
}

// A window 400 wide gives 400 - 24 = 376, one 800 wide is capped at 620, and one narrower than 24
// gives 0 instead of a negative width.
double KioskSupervisorSheetState::sheetWidth(double windowWidth) {
    return std::clamp(windowWidth - 2 * kSideMargin, 0.0, kMaxWidth);
}

// With a window 800 high and a keyboard of 300, the result is 0.9 x 500 = 450. A height of 1200
// without keyboard gives 1080, cut to 900. A negative keyboard height counts as 0.
double KioskSupervisorSheetState::sheetMaxHeight(double windowHeight, double keyboardHeight) {
    return std::clamp(kHeightShare * (windowHeight - std::max(0.0, keyboardHeight)), kMinHeight, kMaxHeight);
}

// ---------------------------------------------------------------- actions

void KioskSupervisorSheetState::verifyPin() {
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    _handleVerifyPin();
}

void KioskSupervisorSheetState::sync() {
    _handleSync();
}

void KioskSupervisorSheetState::switchMaster() {
    _handleSwitchMaster();
}

// A second call does nothing. _shown is lowered before the signal, so a handler that calls back in
// already finds the sheet closed.
void KioskSupervisorSheetState::close() {
    if (!_shown)
        return;
    _shown = false;
    _releasePin();
    Q_EMIT pinTextChanged();
}

QCoro::Task<> KioskSupervisorSheetState::_handleVerifyPin() {
    // Lets one check run at a time: a second tap during the await returns here.
    if (_verifying || !_shown)
        co_return;
    // A local copy, so typing or a close() during the await can't change the PIN being checked.
    const QString pin = _pinText.trimmed();
    if (pin.isEmpty()) {
        _pinError = KioskSupervisorTexts::emptyPin();
        Q_EMIT changed();
        co_return;
    }
    // The coroutine can outlive the sheet, and both pointers live in its frame. After the await,
    // self has to be tested before any member is read.
    QPointer<KioskSupervisorSheetState> self(this);
    QPointer<QorvaSatelliteClient> client = _client;
    _verifying = true;
    _pinError.reset();
    Q_EMIT changed();

    // Fail closed: only the client's accepted answer unlocks.
    SupervisorPinResult result{KioskSupervisorTexts::pinRefused(), false, std::nullopt};
    // With no usable client the await is skipped and the prepared refusal stands, so the sheet
    // stays locked with that message.
    if (client && !client->isDisposed()) {
        // The task is made apart from the co_await: this compiler may destroy a temporary of a
        // co_await's full expression twice.
        QCoro::Task<SupervisorPinResult> check = client->verifySupervisorPin(pin);
        result = co_await std::move(check);
    }
    // An answer that arrives after close() is discarded and unlocks nothing. The order matters:
    // self is tested first because _shown is itself a member.
    if (!self || !self->_shown)
        co_return;
    _verifying = false;
    if (result.success) {
        _unlocked = true;
        _pinError.reset();
        _supervisorName = result.supervisorName;
    } else {
        _pinError = result.message;
    }
    Q_EMIT changed();
}

QCoro::Task<> KioskSupervisorSheetState::_handleSync() {
    if (_syncing || !_shown || !_unlocked)
        co_return;
    QPointer<KioskSupervisorSheetState> self(this);
    QPointer<QorvaSatelliteClient> client = _client;
    _syncing = true;
    // Removes the previous note, so that the one set at the end is seen to belong to this refresh.
    _syncNote.reset();
    Q_EMIT changed();

    if (client && !client->isDisposed())
        co_await client->refreshSnapshot();
    if (!self || !self->_shown)
        co_return;
    // Shown after every refresh, whether it reached the master or not.
    _syncing = false;
    _syncNote = KioskSupervisorTexts::syncNote();
    // Besides showing the note, this makes the view read the diagnostics again, as the refresh may
    // have changed the counts.
    Q_EMIT changed();
}

// _switching is not lowered on any path, so once past the first test this action can't be started
// again on the same object.
QCoro::Task<> KioskSupervisorSheetState::_handleSwitchMaster() {
    if (_switching || !_shown || !_unlocked)
        co_return;
    QPointer<KioskSupervisorSheetState> self(this);
    QPointer<QorvaSatelliteClient> client = _client;
    _switching = true;
    Q_EMIT changed();

    // Leaving demo mode completes without an await. The other branch awaits the client's own
    // disconnect(), which is not QObject's function for cutting signal connections.
    if (client && !client->isDisposed()) {
        // Demo mode is open to any PIN of four to eight digits: it leaves the demo restaurant but
        // forgets no master the kiosk is paired with.
        if (client->demoMode())
            client->leaveDemoMode();
        else
            co_await client->disconnect();
    }
    if (!self || !self->_shown)
        co_return;
    // Only asks the view to close; the state itself changes when close() is called.
    Q_EMIT closeRequested();
}

} // namespace qorva
