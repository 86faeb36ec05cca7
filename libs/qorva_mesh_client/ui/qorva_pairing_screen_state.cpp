/*
 * Holds the pairing screen's form fields and flags, and turns user actions into calls on the
 * satellite client. Input arrives through the setters, a pasted payload or a discovered master; a
 * flow checks it, publishes an error or the new fields with _safeNotifyListeners, and then awaits
 * the client. In return, the client's changed signal refreshes the master list and may open the
 * code panel, while the status texts are read from the client on demand. The client can vanish or
 * be disposed at any time, so flows fetch it through _usableClient just before using it.
 */
#include "qorva_pairing_screen_state.h"

#include "qorva_satellite_client.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>

#include <algorithm>

namespace qorva {

namespace {

const QString kInvalidPayload = QStringLiteral(
    "Code de jumelage invalide. Collez le code JSON Qorva, un lien qorva://pair ou une adresse IP:Port.");
const QString kAddressMissing =
    QStringLiteral("Saisissez l'adresse IP locale de la caisse principale (ex. 192.168.1.42).");
const QString kPortOutOfRange = QStringLiteral("Le port réseau doit être compris entre 1 et 65535.");
const QString kPinIncomplete =
    QStringLiteral("Saisissez les 6 chiffres du code d'appairage affiché sur Qorva POS.");
const QString kClipboardEmpty = QStringLiteral("Le presse-papiers est vide.");
const QString kPasteUnrecognised =
    QStringLiteral("Format de code de jumelage non reconnu. Collez le JSON Qorva ou une adresse IP:Port.");
const QString kScanRunning = QStringLiteral("Analyse du sous-réseau LAN (/24) en cours…");

// QChar::isDigit would also accept digits of other scripts, such as Arabic-Indic ones.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QString asciiDigitsOf(const QString& text) {
    QString digits;
    for (QChar c : text) {
        if (isAsciiDigit(c))
            digits.append(c);
    }
    return digits;
}

// Accepts 1 to 6 digits, not exactly 6; a caller that needs a full code checks the length as well.
bool isPinCode(const QString& text) {
    if (text.isEmpty() || text.size() > QorvaPairingScreenState::kPinLength)
        return false;
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// A blank field becomes "no code", so the client is not handed an empty string as a code.
std::optional<QString> codeOf(const QString& pinField) {
    const QString code = pinField.trimmed();
    return code.isEmpty() ? std::nullopt : std::optional<QString>(code);
}

} // namespace

QorvaPairingScreenState::QorvaPairingScreenState(QObject* parent) : QorvaChangeNotifier(parent) {
    // Shown until the first client brings its own port.
    _portText = QString::number(kDefaultPort);
}

QorvaPairingScreenState::~QorvaPairingScreenState() {
    // Called here because a virtual call made from the base destructor would no longer reach this
    // class's _onDispose.
    dispose();
}

void QorvaPairingScreenState::_onDispose() {
    QObject::disconnect(_listener);
}

// ---------------------------------------------------------------- client and fields

void QorvaPairingScreenState::setClient(QorvaSatelliteClient* client) {
    if (_disposed || client == _client)
        return;
    QObject::disconnect(_listener);
    _client = client;
    // The watch compares successive states of one client, so it starts afresh with another.
    _patchWatch.reset();
    if (client) {
        _listener =
            connect(client, &QorvaSatelliteClient::changed, this, &QorvaPairingScreenState::_onClientChanged);
        // Only the first client fills the address and port; a later one leaves what the user has
        // typed since.
        if (!_fieldsInitialised) {
            _fieldsInitialised = true;
            _ipText = client->masterIp().value_or(QString());
            _portText = QString::number(client->masterPort());
        }
        _masters.sync(client->discoveredMasters());
    } else {
        // Without a client there is nothing to connect to, so the cards go too.
        _masters.sync({});
    }
    _safeNotifyListeners();
}

QObject* QorvaPairingScreenState::clientObject() const {
    return _client.data();
}

void QorvaPairingScreenState::setClientObject(QObject* client) {
    // An object of another type casts to null and therefore removes the current client.
    setClient(qobject_cast<QorvaSatelliteClient*>(client));
}

void QorvaPairingScreenState::setTitle(const QString& text) {
    if (text == _title)
        return;
    _title = text;
    _safeNotifyListeners();
}

void QorvaPairingScreenState::setSubtitle(const QString& text) {
    if (text == _subtitle)
        return;
    _subtitle = text;
    _safeNotifyListeners();
}

void QorvaPairingScreenState::setIpText(const QString& text) {
    if (text == _ipText)
        return;
    _ipText = text;
    _safeNotifyListeners();
}

void QorvaPairingScreenState::setPortText(const QString& text) {
    const QString digits = asciiDigitsOf(text);
    // The second test matters when filtering removed something: with "80" stored and "80a" typed,
    // the digits are unchanged, but listeners must still be told so that the field goes back to
    // "80".
    if (digits == _portText && digits == text)
        return;
    _portText = digits;
    _safeNotifyListeners();
}

void QorvaPairingScreenState::setPinText(const QString& text) {
    // Filters before cutting, so separators do not use up places: "12 34-567" gives "123456". As
    // with the port, listeners are told whenever the typed text differs from what is kept.
    const QString digits = asciiDigitsOf(text).left(kPinLength);
    if (digits == _pinText && digits == text)
        return;
    _pinText = digits;
    _safeNotifyListeners();
}

void QorvaPairingScreenState::setPayloadText(const QString& text) {
    if (text == _payloadText)
        return;
    _payloadText = text;
    _safeNotifyListeners();
}

void QorvaPairingScreenState::_onClientChanged() {
    QorvaSatelliteClient* client = _client;
    if (!client)
        return;
    // A live patch of some products (stock, prices) changes nothing this screen shows.
    if (_patchWatch.onlyProductPatches(*client))
        return;
    // The request is remembered, so the panel stays up while the client goes on to authenticating
    // with the code. cancelPinPanel and _resetAndSearchAgain clear it.
    if (client->connectionState() == SatelliteConnectionState::pairingRequired)
        _pinRequested = true;
    _masters.sync(client->discoveredMasters());
    _safeNotifyListeners();
}

// Returns null for a client that is destroyed, absent or already disposed; flows then end without
// connecting.
QorvaSatelliteClient* QorvaPairingScreenState::_usableClient() const {
    QorvaSatelliteClient* client = _client;
    return client && !client->isDisposed() ? client : nullptr;
}

// ---------------------------------------------------------------- derived values

bool QorvaPairingScreenState::busy() const {
    return _client && _client->connectionState() == SatelliteConnectionState::authenticating;
}

// The client's state is tested too, because a client may already require pairing when it is set,
// before any changed signal has raised the flag.
bool QorvaPairingScreenState::showPinPanel() const {
    return _pinRequested ||
           (_client && _client->connectionState() == SatelliteConnectionState::pairingRequired);
}

bool QorvaPairingScreenState::scanning() const {
    return _client && _client->isScanningSubnet();
}

bool QorvaPairingScreenState::revoked() const {
    return _client && _client->connectionState() == SatelliteConnectionState::revoked;
}

QString QorvaPairingScreenState::connectionStateName() const {
    const auto state = _client ? _client->connectionState() : SatelliteConnectionState::disconnected;
    return enumName(state);
}

QString QorvaPairingScreenState::statusText() const {
    // No client reads as disconnected. That case leaves the switch for the idle text below, so
    // _client is not null in the connected case.
    switch (_client ? _client->connectionState() : SatelliteConnectionState::disconnected) {
    case SatelliteConnectionState::disconnected:
        break;
    case SatelliteConnectionState::discovering:
        return QStringLiteral("Recherche des caisses Qorva POS sur le LAN…");
    case SatelliteConnectionState::authenticating:
        return QStringLiteral("Connexion à la caisse principale en cours…");
    case SatelliteConnectionState::connected:
        return QStringLiteral("Connecté à ") + _client->storeName();
    case SatelliteConnectionState::pairingRequired:
        return QStringLiteral("Code d'appairage requis");
    case SatelliteConnectionState::revoked:
        return QStringLiteral("Terminal révoqué par la caisse");
    }
    return QStringLiteral("En attente de connexion");
}

QString QorvaPairingScreenState::statusRole() const {
    switch (_client ? _client->connectionState() : SatelliteConnectionState::disconnected) {
    case SatelliteConnectionState::disconnected:
        break;
    case SatelliteConnectionState::discovering:
    case SatelliteConnectionState::authenticating:
        return QStringLiteral("accent");
    case SatelliteConnectionState::connected:
        return QStringLiteral("success");
    case SatelliteConnectionState::pairingRequired:
        return QStringLiteral("warning");
    case SatelliteConnectionState::revoked:
        return QStringLiteral("danger");
    }
    return QStringLiteral("muted");
}

bool QorvaPairingScreenState::statusPulsing() const {
    if (!_client)
        return false;
    const auto state = _client->connectionState();
    return state == SatelliteConnectionState::discovering ||
           state == SatelliteConnectionState::authenticating;
}

QString QorvaPairingScreenState::clientErrorNotice() const {
    if (!_client)
        return QString();
    const auto state = _client->connectionState();
    // These two states show the client's message elsewhere, through revocationMessage and
    // pinPanelMessage, so it is not repeated as a notice.
    if (state == SatelliteConnectionState::revoked || state == SatelliteConnectionState::pairingRequired)
        return QString();
    const QString message = _client->lastErrorMessage().value_or(QString());
    // Trimming only decides whether the message is blank; the text is returned as received.
    return message.trimmed().isEmpty() ? QString() : message;
}

QString QorvaPairingScreenState::revocationMessage() const {
    const QString message = _client ? _client->lastErrorMessage().value_or(QString()) : QString();
    if (!message.trimmed().isEmpty())
        return message;
    return QStringLiteral("Cette borne n'est plus autorisée. Faites-la réautoriser depuis Qorva POS.");
}

QString QorvaPairingScreenState::pinPanelTitle() const {
    QString label;
    // The store name chosen from a card or payload comes before the typed address, and a general
    // wording is used when neither is known.
    if (_targetMasterLabel)
        label = *_targetMasterLabel;
    else if (!_ipText.trimmed().isEmpty())
        label = _ipText.trimmed();
    else
        label = QStringLiteral("la caisse principale");
    return QStringLiteral("Appairage sécurisé · ") + label;
}

QString QorvaPairingScreenState::pinPanelMessage() const {
    if (_client && _client->connectionState() == SatelliteConnectionState::pairingRequired &&
        _client->lastErrorMessage())
        return *_client->lastErrorMessage();
    return QStringLiteral(
        "Saisissez le code d'appairage à 6 chiffres affiché dans Qorva POS › Écrans Connectés.");
}

QString QorvaPairingScreenState::deviceName() const {
    return _client ? _client->deviceName() : QString();
}

QString QorvaPairingScreenState::deviceIdShort() const {
    // An id shorter than 8 characters is shown whole.
    return _client ? _client->deviceId().left(8).toUpper() : QString();
}

QString QorvaPairingScreenState::storeName() const {
    return _client ? _client->storeName() : QString();
}

// Empty text or any non-digit gives no value, which lets callers fall back to a default port. A
// number too large gives 65536 instead, so that it is reported as out of range and not silently
// replaced.
std::optional<qint64> QorvaPairingScreenState::readPort(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), isAsciiDigit))
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : t) {
        value = value * 10 + (c.unicode() - u'0');
        // Stopping here also keeps the sum from overflowing on long input: "70000" passes 7, 70,
        // 700 and 7000, then returns 65536 at the fifth digit.
        if (value > 65535)
            return 65536; // every longer number is out of range too
    }
    return value;
}

QString QorvaPairingScreenState::scanResultText(qsizetype found) {
    if (found <= 0)
        return QStringLiteral(
            "Aucune caisse détectée sur ce sous-réseau. Saisissez son IP ou collez le code de jumelage.");
    // The noun and the participle both take the plural: 1 gives "1 caisse détectée", 3 gives "3
    // caisses détectées".
    const QString plural = found > 1 ? QStringLiteral("s") : QString();
    return QString::number(found) + QStringLiteral(" caisse") + plural + QStringLiteral(" détectée") +
           plural + QStringLiteral(" sur le réseau LAN.");
}

// ---------------------------------------------------------------- flows

void QorvaPairingScreenState::_fillFromPayload(const PairingPayload& payload, bool withLabel) {
    // Copies a parsed payload into the visible fields. A payload without a usable code or store
    // name leaves the code or label already there.
    _localError.reset();
    _ipText = payload.host;
    _portText = QString::number(payload.port);
    // The code field holds ASCII digits only: a code of another form stays with the payload.
    if (payload.pairingCode && isPinCode(*payload.pairingCode))
        _pinText = *payload.pairingCode;
    if (withLabel && payload.storeName && !payload.storeName->isEmpty())
        _targetMasterLabel = payload.storeName;
}

// Tries three sources in order: the payload field, an address field that itself holds a payload,
// then the plain address, port and code. With requirePin, the first two are skipped, so the code
// just typed in the panel is sent with the fields and an old payload cannot take over.
QCoro::Task<> QorvaPairingScreenState::_submitManualConnection(bool requirePin) {
    const QString payloadText = _payloadText.trimmed();
    if (!requirePin && !payloadText.isEmpty()) {
        const std::optional<PairingPayload> payload = QorvaSatelliteClient::parsePairingPayload(payloadText);
        if (!payload) {
            _localError = kInvalidPayload;
            _safeNotifyListeners();
            co_return;
        }
        _fillFromPayload(*payload, true);
        _safeNotifyListeners();
        // The original text is passed on, not the filled fields, so a code that the code field
        // cannot hold still reaches the client.
        if (QorvaSatelliteClient* client = _usableClient())
            co_await client->connectFromPairingPayload(payloadText);
        co_return;
    }

    const QString address = _ipText.trimmed();
    // A colon covers the "IP:port" form. Text that looks like a payload but does not parse is no
    // error here: it falls through and is used as a plain address.
    if (!requirePin && (address.startsWith(u'{') || address.startsWith(u"qorva://", Qt::CaseInsensitive) ||
                        address.contains(u':'))) {
        if (const std::optional<PairingPayload> payload =
                QorvaSatelliteClient::parsePairingPayload(address)) {
            _fillFromPayload(*payload, false);
            _safeNotifyListeners();
            if (QorvaSatelliteClient* client = _usableClient())
                co_await client->connectFromPairingPayload(address);
            co_return;
        }
    }

    // An empty port field means the default port, whereas "0" or "70000" fails the range check
    // below.
    const qint64 port = readPort(_portText).value_or(kDefaultPort);
    const QString code = _pinText.trimmed();
    if (address.isEmpty()) {
        _localError = kAddressMissing;
        _safeNotifyListeners();
        co_return;
    }
    if (port < 1 || port > 65535) {
        _localError = kPortOutOfRange;
        _safeNotifyListeners();
        co_return;
    }
    // The length is compared separately because isPinCode accepts shorter codes. Without
    // requirePin, the code is optional and a partial one is passed on as typed.
    if (requirePin && (code.size() != kPinLength || !isPinCode(code))) {
        _localError = kPinIncomplete;
        _safeNotifyListeners();
        Q_EMIT pinFocusRequested();
        co_return;
    }
    _localError.reset();
    _safeNotifyListeners();
    // Nothing of this object is read after the wait, so no guard pointer is needed as in
    // _runSubnetScan.
    if (QorvaSatelliteClient* client = _usableClient())
        co_await client->connectToMaster(address, port, codeOf(code));
}

void QorvaPairingScreenState::_pastePairingPayload() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text().trimmed() : QString();
    if (text.isEmpty()) {
        _localError = kClipboardEmpty;
        _safeNotifyListeners();
        return;
    }
    // Kept even when it is not recognised, so the user sees what was pasted and can correct it.
    // Nothing connects yet; that takes submitManualConnection.
    _payloadText = text;
    if (const std::optional<PairingPayload> payload = QorvaSatelliteClient::parsePairingPayload(text))
        _fillFromPayload(*payload, true);
    else
        _localError = kPasteUnrecognised;
    _safeNotifyListeners();
}

// The master is taken by value because the coroutine outlives the call, and a sync during the wait
// could move or remove the model's row.
QCoro::Task<> QorvaPairingScreenState::_connectToDiscovered(DiscoveredMasterPos master) {
    _localError.reset();
    _ipText = master.ip;
    _portText = QString::number(master.port);
    _targetMasterLabel = master.storeName;
    _safeNotifyListeners();
    // The choice is already stored in the fields, so once the code is typed the panel can submit
    // it through submitManualConnection(true).
    if (master.pairingCodeRequired && _pinText.trimmed().size() < kPinLength) {
        _pinRequested = true;
        _safeNotifyListeners();
        Q_EMIT pinFocusRequested();
        co_return;
    }
    if (QorvaSatelliteClient* client = _usableClient())
        co_await client->connectToMaster(master.ip, master.port, codeOf(_pinText));
}

QCoro::Task<> QorvaPairingScreenState::_runSubnetScan() {
    QorvaSatelliteClient* client = _usableClient();
    // A scan already running keeps its status text and is not started twice.
    if (!client || client->isScanningSubnet())
        co_return;
    QPointer<QorvaPairingScreenState> self(this);
    _localError.reset();
    _scanStatus = kScanRunning;
    _safeNotifyListeners();
    const QList<DiscoveredMasterPos> found = co_await client->scanLocalSubnet();
    // The screen may have been destroyed during the scan, so its members are touched only after
    // this test.
    if (!self)
        co_return;
    _scanStatus = scanResultText(found.size());
    _safeNotifyListeners();
}

QCoro::Task<> QorvaPairingScreenState::_retryCurrentMaster() {
    QorvaSatelliteClient* client = _usableClient();
    if (!client)
        co_return;
    QString address = _ipText.trimmed();
    // Falls back from the typed address to the client's last known master; with neither, a new
    // discovery takes the place of a retry.
    if (address.isEmpty())
        address = client->masterIp().value_or(QString());
    if (address.isEmpty()) {
        co_await client->startDiscovery();
        co_return;
    }
    // Unlike a manual submission, an unreadable port falls back to the client's port, not to the
    // default one.
    const qint64 port = readPort(_portText).value_or(client->masterPort());
    co_await client->connectToMaster(address, port, codeOf(_pinText));
}

QCoro::Task<> QorvaPairingScreenState::_resetAndSearchAgain() {
    // Clears what belongs to the former attempt; the address and port fields stay filled.
    _pinRequested = false;
    _localError.reset();
    _scanStatus.reset();
    _targetMasterLabel.reset();
    _pinText.clear();
    _payloadText.clear();
    _safeNotifyListeners();
    // A QPointer, because the client is used again after a wait during which it may be destroyed.
    QPointer<QorvaSatelliteClient> client = _usableClient();
    if (!client)
        co_return;
    // Discovery starts only once the disconnection has finished, so the two do not overlap.
    co_await client->disconnect();
    if (!client || client->isDisposed())
        co_return;
    co_await client->startDiscovery();
}

void QorvaPairingScreenState::submitManualConnection(bool requirePin) {
    // The returned task is dropped: a QCoro task starts at once and runs to its end without its
    // handle. The other flow wrappers below rely on this too.
    _submitManualConnection(requirePin);
}

void QorvaPairingScreenState::pastePairingPayload() {
    _pastePairingPayload();
}

void QorvaPairingScreenState::connectToDiscovered(int row) {
    // A row that disappeared before the tap was handled gives no master, and nothing happens.
    if (const std::optional<DiscoveredMasterPos> master = _masters.at(row))
        _connectToDiscovered(*master);
}

void QorvaPairingScreenState::runSubnetScan() {
    _runSubnetScan();
}

void QorvaPairingScreenState::retryCurrentMaster() {
    _retryCurrentMaster();
}

void QorvaPairingScreenState::resetAndSearchAgain() {
    _resetAndSearchAgain();
}

// Drops the code and the error but keeps the address, port and payload for another attempt.
void QorvaPairingScreenState::cancelPinPanel() {
    _pinRequested = false;
    _pinText.clear();
    _localError.reset();
    _safeNotifyListeners();
}

void QorvaPairingScreenState::refreshDiscovery() {
    // The discovery is not awaited; its results arrive through _onClientChanged.
    if (QorvaSatelliteClient* client = _usableClient())
        client->startDiscovery();
}

void QorvaPairingScreenState::enterDemoMode() {
    if (QorvaSatelliteClient* client = _usableClient())
        client->enterDemoMode();
}

void QorvaPairingScreenState::hideKeyboard() {
    if (QInputMethod* input = QGuiApplication::inputMethod())
        input->hide();
}

} // namespace qorva
