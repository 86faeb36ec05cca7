// Authentication with the master, the lease, and the master's rejections.
#include "qorva_satellite_client.h"

#include "utils/reading_rules.h"

namespace qorva {

namespace {

// These texts are fallbacks: each is used only when the master's own message is missing or blank
// after trimming.
const QString kPairingRequiredText = QStringLiteral("Code d'appairage requis par la caisse principale. "
                                                    "Saisissez le code à 6 chiffres affiché dans Qorva POS.");
const QString kInvalidPairingText = QStringLiteral(
    "Code d'appairage incorrect ou expiré. Vérifiez le code affiché sur la caisse principale.");
const QString kRevokedText = QStringLiteral(
    "Cet appareil a été révoqué par la caisse principale. Demandez une réautorisation dans Qorva POS.");
const QString kSessionRevokedText = QStringLiteral("Session révoquée par la caisse principale Qorva POS.");

// The text of the value under `key`, trimmed; none when absent or null.
std::optional<QString> trimmedText(const Json& map, std::string_view key) {
    // The result can hold an empty text, for example when the value is only spaces, so callers
    // that need real content test isEmpty() as well as presence.
    std::optional<QString> text = rules::optText(map, key);
    if (text)
        *text = text->trimmed();
    return text;
}

// The first of `keys` that is present and not null, as text.
QString firstText(const Json& map, std::initializer_list<std::string_view> keys) {
    // The search stops at the first engaged optional without testing for emptiness, so the order
    // of the keys is their priority.
    for (const std::string_view key : keys)
        if (std::optional<QString> text = rules::optText(map, key))
            return *text;
    return {};
}

// The lease of an authentication answer or a refresh: the `lease` object, else the token text.
std::optional<LanLeaseToken> leaseOf(const Json& answer, const std::optional<QString>& tokenText) {
    // A `lease` that is present but not an object is passed over, and the token text gets its
    // turn.
    if (const Json* lease = rules::find(answer, "lease"); lease && lease->is_object())
        return LanLeaseToken::fromJson(*lease);
    if (tokenText && !tokenText->isEmpty())
        return LanLeaseToken::decodeToken(*tokenText);
    return std::nullopt;
}

} // namespace

// Identity headers go out whether or not a lease exists. Authorization is added only for a
// non-empty token, so a client without a lease sends no empty Bearer value. connectToMaster does
// not use this method; it puts the same identity in its JSON body.
HttpHeaders QorvaSatelliteClient::_authHeaders(bool includeJsonContentType) const {
    HttpHeaders headers;
    if (includeJsonContentType)
        headers.append({QStringLiteral("Content-Type"), QStringLiteral("application/json")});
    headers.append({QStringLiteral("X-Qorva-Device-Id"), _deviceId});
    headers.append({QStringLiteral("X-Qorva-App-Type"), wireCode(_appType)});
    if (_leaseToken && !_leaseToken->isEmpty())
        headers.append({QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *_leaseToken});
    return headers;
}

// Parameters are taken by value because the coroutine frame must own them: a reference to a
// caller's temporary could dangle after the first wait. True means both the HTTP authentication
// and the WebSocket succeeded. False also covers a superseded attempt, which returns without
// touching the error fields.
QCoro::Task<bool> QorvaSatelliteClient::connectToMaster(QString address, qint64 port,
                                                        std::optional<QString> pairingCode) {
    if (_disposed)
        co_return false;
    // The object can be destroyed while this coroutine is suspended. QPointer then reads null, so
    // it has to be tested after a wait before any member is used.
    QPointer<QorvaSatelliteClient> self(this);
    const QString host = address.trimmed();
    // Each call that gets here takes a new number, even if its address is then refused. If attempt
    // 4 is waiting and a second call sets 5, attempt 4 resumes holding an outdated number and must
    // leave the shared state to attempt 5.
    const quint64 generation = ++_connectionGeneration;

    if (host.isEmpty() || !isAcceptableHost(host)) {
        _lastErrorCode = QStringLiteral("INVALID_IP");
        _lastErrorMessage =
            QStringLiteral("Veuillez saisir une adresse IP valide pour la caisse principale.");
        _connectionState = SatelliteConnectionState::disconnected;
        _safeNotifyListeners();
        co_return false;
    }

    _demoMode = false;
    _manualStop = false;
    // A pending reconnect is dropped first, so it cannot fire and start a competing attempt during
    // the waits below.
    _scheduler->cancel(_reconnectTimer);
    _reconnectTimer = 0;
    co_await _closeWebSocketOnly();
    if (!_stillCurrent(self, generation))
        co_return false;

    // The address is stored only after the old socket is closed and the generation checked, so a
    // superseded attempt cannot overwrite the address of a newer one.
    _masterIp = host;
    _masterPort = port;
    _connectionState = SatelliteConnectionState::authenticating;
    _lastErrorCode.reset();
    _lastErrorMessage.reset();
    _safeNotifyListeners();

    const QString where = host + u':' + QString::number(port);
    try {
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(host);
        // The range test comes before the narrowing cast: 70000 becomes 0 instead of being cut to
        // some other valid-looking port. The error texts still show the port as it was given.
        url.setPort(port >= 1 && port <= 65535 ? static_cast<int>(port) : 0);
        url.setPath(QStringLiteral("/api/mesh/auth"));

        // A pairing code made only of spaces counts as no code, and " 123456 " is sent as
        // "123456".
        std::optional<QString> code;
        if (pairingCode && !pairingCode->trimmed().isEmpty())
            code = pairingCode->trimmed();
        Json body = Json::object();
        body["device_id"] = jsonText(_deviceId);
        body["device_name"] = jsonText(_deviceName);
        body["app_type"] = jsonText(wireCode(_appType));
        body["pairing_code"] = jsonOptText(code);
        body["station_filter"] = jsonOptText(_stationFilter);
        // A token kept from an earlier authentication is offered again, so the master can
        // recognise a returning device.
        if (_leaseToken && !_leaseToken->isEmpty())
            body["existing_lease_token"] = jsonText(*_leaseToken);

        HttpHeaders headers;
        headers.append({QStringLiteral("Content-Type"), QStringLiteral("application/json")});
        const HttpOutcome outcome =
            co_await _send(QByteArrayLiteral("POST"), url, headers, dumpJsonUtf8(body), kRequestLimit);
        if (!_stillCurrent(self, generation))
            co_return false;

        // A timeout is handled before the general failure test so that it keeps its own TIMEOUT
        // code; other unanswered requests are thrown and end as NETWORK_ERROR.
        if (outcome.kind == HttpOutcome::Kind::timedOut) {
            _connectionState = SatelliteConnectionState::disconnected;
            _lastErrorCode = QStringLiteral("TIMEOUT");
            _lastErrorMessage = QStringLiteral("Délai dépassé en contactant la caisse principale (") + where +
                                QStringLiteral("). Vérifiez que Qorva POS est ouvert.");
            _safeNotifyListeners();
            co_return false;
        }
        if (!outcome.answered())
            throw std::runtime_error(outcome.error.toStdString());
        // The body (with the snapshot it may carry) is read on a worker thread.
        const std::shared_ptr<ReadAnswer> read = co_await _readAnswerOffThread(outcome, SnapshotPlace::inner);
        if (!_stillCurrent(self, generation))
            co_return false;
        if (!read->readable)
            throw std::runtime_error("answer body is not valid in its charset");
        const Json& answer = read->map;
        const int status = outcome.status;

        if (status == 200 || status == 201) {
            // The token text wins over one encoded from the lease object. With "lease_token" blank
            // and a `lease` object present, the token comes from encodeToken(); with neither, both
            // _lease and _leaseToken end up empty and later requests carry no Authorization
            // header.
            std::optional<QString> tokenText = trimmedText(answer, "lease_token");
            _lease = leaseOf(answer, tokenText);
            if (tokenText && !tokenText->isEmpty())
                _leaseToken = tokenText;
            else if (_lease)
                _leaseToken = _lease->encodeToken();
            else
                _leaseToken.reset();

            // The answer's own field comes first, then the lease's. If both are blank the earlier
            // store name stays, and the currency symbol below follows the same rule.
            if (auto name = trimmedText(answer, "store_name"); name && !name->isEmpty())
                _storeName = *name;
            else if (_lease && !_lease->clientName.trimmed().isEmpty())
                _storeName = _lease->clientName.trimmed();
            if (auto symbol = trimmedText(answer, "currency_symbol"); symbol && !symbol->isEmpty())
                _setCurrencySymbol(*symbol);
            else if (_lease && !_lease->currencySymbol.trimmed().isEmpty())
                _setCurrencySymbol(_lease->currencySymbol.trimmed());

            co_await _persistConnectionState();
            if (!_stillCurrent(self, generation))
                co_return false;

            // The pointer refers into `read`, which this frame keeps alive during the call. It is
            // null when the worker produced no parsed snapshot.
            if (const Json* snapshot = rules::find(answer, "snapshot"); snapshot && snapshot->is_object())
                _applySnapshot(*snapshot, read->snapshot ? &*read->snapshot : nullptr);

            // The lease is already in place here, so if the socket fails to open, the next attempt
            // can send the token as existing_lease_token.
            const bool open = co_await _openWebSocket(host, port);
            if (!_stillCurrent(self, generation))
                co_return false;
            if (open) {
                // The attempt counter goes back to zero only once the socket is open; a successful
                // HTTP answer alone does not reset it.
                _reconnectAttempts = 0;
                co_await stopDiscovery();
                if (!_stillCurrent(self, generation))
                    co_return false;
                _connectionState = SatelliteConnectionState::connected;
                _lastErrorCode.reset();
                _lastErrorMessage.reset();
                _safeNotifyListeners();
                // Queued work is flushed after the connected state has been announced, and the
                // flush has no say in the value returned.
                if (!_offlineOutbox.empty())
                    co_await flushOfflineOutbox();
                co_return true;
            }
            _connectionState = SatelliteConnectionState::disconnected;
            _lastErrorCode = QStringLiteral("WS_CONNECT_FAILED");
            _lastErrorMessage =
                QStringLiteral(
                    "Authentification réussie mais impossible d'ouvrir la liaison temps réel WebSocket (") +
                where + QStringLiteral(").");
            _safeNotifyListeners();
            // Among this method's failures, this is the one that schedules a retry itself, since
            // the master has just accepted the device.
            _scheduleReconnect();
            co_return false;
        }
        if (status == 401 || status == 403) {
            co_await _handleAuthRejection(answer, status);
            co_return false;
        }
        // Any other status lands here: a 500 without a message gives the code HTTP_500 and the
        // generic text with "HTTP 500" in it.
        _connectionState = SatelliteConnectionState::disconnected;
        _lastErrorCode = QStringLiteral("HTTP_") + QString::number(status);
        const QString message = trimmedText(answer, "message").value_or(QString());
        _lastErrorMessage = !message.isEmpty()
                                ? message
                                : QStringLiteral("Réponse inattendue de la caisse principale (HTTP ") +
                                      QString::number(status) + QStringLiteral(").");
        _safeNotifyListeners();
        co_return false;
    } catch (const std::exception& e) {
        // An exception from an outdated attempt must not replace the state set by the newer one,
        // so it is dropped without a log entry.
        if (!_stillCurrent(self, generation))
            co_return false;
        _log(QStringLiteral("Auth connection error (") + where + QStringLiteral("): ") +
             _redactSecrets(QString::fromUtf8(e.what())));
    }
    // Every path through the try block returns, so this point is reached only after a caught
    // exception.
    _connectionState = SatelliteConnectionState::disconnected;
    _lastErrorCode = QStringLiteral("NETWORK_ERROR");
    _lastErrorMessage = QStringLiteral("Impossible de joindre la caisse principale (") + where +
                        QStringLiteral("). Vérifiez le réseau local Wi-Fi / Ethernet.");
    _safeNotifyListeners();
    co_return false;
}

QCoro::Task<> QorvaSatelliteClient::_handleAuthRejection(Json answer, int status) {
    if (_disposed)
        co_return;
    QPointer<QorvaSatelliteClient> self(this);
    // Trimming and upper-casing let " device_revoked " match the comparisons below. A code that
    // matches none of them is still kept in _lastErrorCode; only an empty one becomes HTTP_401 or
    // HTTP_403.
    const QString code = firstText(answer, {"error_code", "code", "error"}).trimmed().toUpper();
    const QString masterText = firstText(answer, {"message", "error_message"}).trimmed();
    const QString statusText = QString::number(status);
    _lastErrorCode = code.isEmpty() ? QStringLiteral("HTTP_") + statusText : code;

    QString fallback;
    // Both pairing codes lead to the same state and differ only in the fallback text.
    if (code == u"PAIRING_REQUIRED") {
        _connectionState = SatelliteConnectionState::pairingRequired;
        fallback = kPairingRequiredText;
    } else if (code == u"INVALID_PAIRING_CODE") {
        _connectionState = SatelliteConnectionState::pairingRequired;
        fallback = kInvalidPairingText;
    } else if (code == u"DEVICE_REVOKED") {
        _connectionState = SatelliteConnectionState::revoked;
        fallback = kRevokedText;
    } else {
        _connectionState = SatelliteConnectionState::disconnected;
        fallback = QStringLiteral("Accès refusé par la caisse principale (HTTP ") + statusText +
                   QStringLiteral(").");
    }
    _lastErrorMessage = masterText.isEmpty() ? fallback : masterText;

    // Only a revocation clears the persisted lease and emits the revocation; the other refusals
    // leave the lease alone.
    if (code == u"DEVICE_REVOKED") {
        co_await _clearPersistedLease();
        if (!self || _disposed)
            co_return;
        _emitRevocation(*_lastErrorMessage);
    }
    _safeNotifyListeners();
}

QCoro::Task<> QorvaSatelliteClient::_applyLeaseRefreshed(Json payload) {
    if (_disposed)
        co_return;
    QPointer<QorvaSatelliteClient> self(this);
    try {
        const std::optional<QString> tokenText = trimmedText(payload, "lease_token");
        std::optional<LanLeaseToken> lease = leaseOf(payload, tokenText);
        // A payload without a usable lease changes nothing, so the current lease and token stay in
        // force. This differs from connectToMaster, which resets the token in that case.
        if (!lease)
            co_return;
        _lease = lease;
        // Lease and token are replaced together before the wait, so code running meanwhile sees a
        // matching pair.
        _leaseToken = tokenText && !tokenText->isEmpty() ? *tokenText : lease->encodeToken();
        co_await _persistConnectionState();
        if (!self)
            co_return;
        _safeNotifyListeners();
    } catch (const std::exception& e) {
        if (self)
            _log(QStringLiteral("Lease refresh failed: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<> QorvaSatelliteClient::_applySessionRevoked(Json payload) {
    if (_disposed)
        co_return;
    QPointer<QorvaSatelliteClient> self(this);
    try {
        // A message without a device_id applies to this device; one that names another device is
        // ignored.
        const QString target = rules::optText(payload, "device_id").value_or(QString()).trimmed();
        if (!target.isEmpty() && target != _deviceId)
            co_return;
        QString reason = firstText(payload, {"reason", "message"}).trimmed();
        if (reason.isEmpty())
            reason = kSessionRevokedText;

        // The timer is cancelled and the revoked state set before the first wait, so no scheduled
        // reconnect fires while the socket is closing.
        _scheduler->cancel(_reconnectTimer);
        _reconnectTimer = 0;
        _connectionState = SatelliteConnectionState::revoked;
        _lastErrorCode = QStringLiteral("DEVICE_REVOKED");
        _lastErrorMessage = reason;
        // Clearing both in memory at once makes _authHeaders drop the Authorization header without
        // waiting for the stored copy to be removed.
        _lease.reset();
        _leaseToken.reset();

        co_await _closeWebSocketOnly();
        if (!self || _disposed)
            co_return;
        co_await _clearPersistedLease();
        if (!self || _disposed)
            co_return;
        // Listeners hear of the revocation only after the socket is closed and the stored lease
        // cleared. `reason` is a local copy, so the waits cannot change it.
        _emitRevocation(reason);
        _safeNotifyListeners();
    } catch (const std::exception& e) {
        if (self)
            _log(QStringLiteral("Session revocation failed: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace qorva
