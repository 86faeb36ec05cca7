// Posted calls to the master and their result map, the offline outbox and its replay, the kiosk
// order and the supervisor-PIN check.
#include "qorva_satellite_client.h"

#include "utils/reading_rules.h"

#include <QUuid>

#include <algorithm>
#include <stdexcept>

namespace qorva {

namespace {

// Sends JSON calls to the master and hands back one result map, whether the master accepted,
// refused or could not be reached. A call that may be queued carries an idempotency key; without a
// usable answer, or on a 5xx, its body joins `_offlineOutbox`, which is mirrored in the
// preferences. `flushOfflineOutbox` replays the records oldest first and feeds accepted ones into
// the kitchen and tab state. The coroutines share that list, so they find records by key and test
// a `QPointer` after suspending. `loadOfflineOutbox` replaces the list, so it belongs before the
// first queued call.
const QString kOutboxKey = QStringLiteral("qorva_satellite_outbox_v1");
const QString kKioskOrderPath = QStringLiteral("/api/kiosk/orders");
const QString kSupervisorPinPath = QStringLiteral("/api/kiosk/verify-supervisor-pin");

const QString kNoMasterText = QStringLiteral("Aucune caisse principale connectée.");
const QString kNoMasterQueuedText =
    QStringLiteral("Hors ligne — opération enregistrée dans la file d'attente locale.");
const QString kNetworkText =
    QStringLiteral("Erreur réseau lors de la communication avec la caisse principale.");
const QString kNetworkQueuedText =
    QStringLiteral("Erreur réseau — opération enregistrée en file d'attente pour envoi automatique.");

// Looks at the status alone. A 204 passes here, yet its empty body makes `decodeSuccessAnswer`
// throw, so such a call still ends as failed.
bool isSuccessStatus(int status) {
    return status >= 200 && status <= 299;
}

// Statuses after which a replay is tried again at the next connection instead of being dropped.
bool isTransientStatus(int status) {
    // With 503 or 429 a queued record keeps its place; with 404 or 409 it is removed, since
    // sending the same body again would meet the same refusal. 401 and 403 are not listed because
    // `isAuthRejection` has to look at their code first.
    return status >= 500 || status == 408 || status == 425 || status == 429;
}

QString serverErrorText(int status) {
    return QStringLiteral("Erreur serveur (HTTP ") + QString::number(status) + u')';
}

// The answer's code as the rejection check reads it: `error_code`, else `code`, trimmed and
// upper-cased; empty when neither holds a value.
QString answerCode(const Json& answer) {
    std::optional<QString> code = rules::optText(answer, "error_code");
    if (!code)
        code = rules::optText(answer, "code");
    return code.value_or(QString()).trimmed().toUpper();
}

// A 401 or 403 without a code counts as a rejected device. With a code outside the list, such as
// 403 and "TABLE_LOCKED", it is an ordinary refusal of that one operation, and the pairing is left
// alone. The code must already be upper-cased, as `answerCode` returns it.
bool isAuthRejection(int status, const QString& code) {
    static const QStringList codes = {
        QStringLiteral("MISSING_TOKEN"),    QStringLiteral("INVALID_LEASE"),
        QStringLiteral("LEASE_REQUIRED"),   QStringLiteral("DEVICE_REVOKED"),
        QStringLiteral("PAIRING_REQUIRED"), QStringLiteral("INVALID_PAIRING_CODE")};
    return (status == 401 || status == 403) && (code.isEmpty() || codes.contains(code));
}

// Puts every key of the master's answer into `result`, replacing a key of the same name in place.
void mergeAnswer(Json& result, const Json& answer) {
    if (!answer.is_object())
        return;
    for (const auto& [key, value] : answer.items())
        result[key] = value;
}

Json failureMap(const QString& error) {
    Json result = Json::object();
    result["success"] = false;
    result["error"] = jsonText(error);
    return result;
}

// `status_code` is written only when the master did answer, so its absence tells the caller that
// the operation was queued without any HTTP status.
Json queuedMap(const QString& key, const QString& error, std::optional<int> status = std::nullopt) {
    Json result = Json::object();
    result["success"] = false;
    result["queued"] = true;
    if (status)
        result["status_code"] = *status;
    result["idempotency_key"] = jsonText(key);
    result["error"] = jsonText(error);
    return result;
}

// A queued answer stays a queued answer whatever the master's body says: a caller that retries
// must see the key, or the order would be queued a second time; and the customer is told that
// the order was kept to be sent, not the master's reason for refusing it now.
void keepQueuedKeys(Json& result, const QString& key, const QString& notice) {
    result["success"] = false;
    result["queued"] = true;
    result["idempotency_key"] = jsonText(key);
    result["error"] = jsonText(notice);
}

// The master's address with `path` as its path; a path that does not begin with a single "/"
// gives none, and nothing in the path can change the host.
std::optional<QUrl> rpcUrl(const QString& base, const QString& path) {
    if (!path.startsWith(u'/') || path.startsWith(QStringLiteral("//")))
        return std::nullopt;
    // `setPath` replaces whatever path the base had, so a base ending in "/pos" loses that part.
    // It also takes the text as a path and nothing more: a "?" in it is encoded and does not start
    // a query.
    QUrl url(base);
    url.setPath(path);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

// Takes the headers by value, so the replay loop can pass the same `runHeaders` for each record
// without keys piling up from one request to the next.
HttpHeaders withIdempotencyKey(HttpHeaders headers, const QString& key) {
    headers.append({QStringLiteral("X-Idempotency-Key"), key});
    return headers;
}

// Decodes an answer body; throws when its bytes are not valid in the charset they name.
Json decodeAnswer(const HttpOutcome& outcome) {
    const std::optional<QByteArray> text =
        QorvaSatelliteClient::_bodyAsUtf8(outcome.body, outcome.contentType);
    if (!text)
        throw std::runtime_error("answer body is not valid in its charset");
    return QorvaSatelliteClient::_tryDecodeMap(*text);
}

// The body of a 2xx answer, which the master always sends as a JSON object. Anything else (an
// empty or cut body, another device's HTML page at the master's address) is not the master's
// answer: the call counts as failed, so a queued call stays queued.
Json decodeSuccessAnswer(const HttpOutcome& outcome) {
    const std::optional<QByteArray> text =
        QorvaSatelliteClient::_bodyAsUtf8(outcome.body, outcome.contentType);
    if (!text)
        throw std::runtime_error("answer body is not valid in its charset");
    std::optional<Json> answer = parseJson(*text);
    if (!answer || !answer->is_object())
        throw std::runtime_error("the 2xx answer is not a JSON object");
    return std::move(*answer);
}

QString nowText(const Scheduler& scheduler) {
    return scheduler.now().toIso8601();
}

// Trimmed because keys are compared as exact text and the stored form may hold stray spaces. The
// outbox code uses the empty result as the mark of a record without a key.
QString keyOf(const Json& record) {
    return rules::text(record, "idempotency_key", QString()).trimmed();
}

} // namespace

// ------------------------------------------------------------------------------ posted calls

QCoro::Task<Json> QorvaSatelliteClient::_postRpc(QString path, Json body, bool queueOnNetworkFailure,
                                                 std::optional<QString> idempotencyKey) {
    // Drops the HTTP status and the master's raw answer. A caller that must tell the master's own
    // words from values filled in here needs `_exchangeRpc` instead.
    RpcExchange exchange = co_await _exchangeRpc(std::move(path), std::move(body), queueOnNetworkFailure,
                                                 std::move(idempotencyKey));
    co_return std::move(exchange.result);
}

QCoro::Task<QorvaSatelliteClient::RpcExchange>
QorvaSatelliteClient::_exchangeRpc(QString path, Json body, bool queueOnNetworkFailure,
                                   std::optional<QString> idempotencyKey) {
    // The client can be destroyed while a request is pending. The coroutine frame outlives it, so
    // after a `co_await` this pointer has to be tested before a member is used; locals and
    // parameters stay valid.
    QPointer<QorvaSatelliteClient> self(this);
    RpcExchange exchange;

    std::optional<QString> key;
    // Only queueable calls get a key; an `idempotencyKey` passed along with queueing off is
    // ignored. A retry that hands in " abc " goes out as "abc", while a blank or absent key gives
    // a new UUID and therefore a new operation.
    if (queueOnNetworkFailure) {
        const QString reused = idempotencyKey.value_or(QString()).trimmed();
        key = reused.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : reused;
    }
    // The key is written into the body as well as the header, over any key the caller put there.
    // The same `sent` object is what gets queued, so a replay carries the same content as the
    // first attempt. A body that is not an object becomes {}.
    Json sent = body.is_object() ? std::move(body) : Json::object();
    if (key)
        sent["idempotency_key"] = jsonText(*key);

    const std::optional<QString> base = masterBaseUrl();
    if (!base || base->isEmpty()) {
        exchange.result =
            co_await _queueOrFail(path, sent, key, kNoMasterQueuedText, kNoMasterText, exchange.result);
        co_return exchange;
    }

    // Holds the error text beyond the handler: C++ does not allow `co_await` inside a catch block,
    // so the queueing, which has to be awaited, happens after it.
    QString failure;
    try {
        const std::optional<QUrl> url = rpcUrl(*base, path);
        if (!url)
            throw std::runtime_error("invalid path");
        HttpHeaders headers = _authHeaders(true);
        if (key)
            headers = withIdempotencyKey(std::move(headers), *key);
        const HttpOutcome outcome = co_await _send(QByteArrayLiteral("POST"), *url, std::move(headers),
                                                   dumpJsonUtf8(sent), kRequestLimit);
        // The client is gone, so there is no outbox left to write to. The caller gets a plain
        // failure without `queued`, even for a call that had a key.
        if (!self) {
            exchange.result = failureMap(kNetworkText);
            co_return exchange;
        }
        // Thrown so that a missing answer, an unusable path and an undecodable body all take the
        // same way out: logged with secrets redacted, then queued or failed.
        if (!outcome.answered())
            throw std::runtime_error(outcome.error.toStdString());
        const int status = outcome.status;
        const Json answer = isSuccessStatus(status) ? decodeSuccessAnswer(outcome) : decodeAnswer(outcome);

        if (isSuccessStatus(status)) {
            _lastRpcError.reset();
            Json result = Json::object();
            // A 2xx whose body omits `success` counts as a success. One that says `"success":
            // false` keeps that value in the result, although the call is still treated as
            // received: its key leaves the outbox and `_lastRpcError` is cleared.
            const Json* success = rules::find(answer, "success");
            result["success"] = rules::isMissing(success) ? Json(true) : *success;
            mergeAnswer(result, answer);
            // The master has this key now: a replay of it would be a second order.
            if (key)
                co_await _dropQueuedKey(*key);
            // A 2xx shows that the master can be reached, so this is a good moment to send what is
            // still waiting. The replay is started and not awaited, so this caller does not wait
            // for the backlog.
            if (self)
                _flushOutboxWhileConnected();
            co_return RpcExchange{std::move(result), status, answer};
        }

        // Only a 5xx puts a new record in the outbox. A 408, 425 or 429 goes on to the refusal
        // branch and is reported as such, but a record already queued under the key is left in
        // place there.
        if (status >= 500 && key) {
            const QString text = QStringLiteral("Caisse principale momentanément indisponible (HTTP ") +
                                 QString::number(status) +
                                 QStringLiteral(") — opération mise en file d'attente.");
            const bool stored = co_await _enqueueOfflineWrite(path, sent, *key);
            if (!self) {
                exchange.result = failureMap(text);
                co_return exchange;
            }
            // When the outbox is full or could not be written, control falls through to the
            // refusal branch. The caller then sees a failure with its status code, not a promise
            // that the operation will be sent later.
            if (stored) {
                _lastRpcError = text;
                Json result = queuedMap(*key, text, status);
                // The order matters: the merge can overwrite `success`, `queued`, `error` and the
                // key with the master's values, and `keepQueuedKeys` then puts the queued ones
                // back.
                mergeAnswer(result, answer);
                keepQueuedKeys(result, *key, text);
                co_return RpcExchange{std::move(result), status, answer};
            }
        }

        // A refusal.
        const QString code = answerCode(answer);
        // The two texts prefer different fields. For an answer with message "Table occupied" and
        // error "LOCKED", `_lastRpcError` becomes "Table occupied" while `result["error"]` is
        // "LOCKED". When neither field is there, both fall back to the text with the HTTP status.
        std::optional<QString> reason = rules::optText(answer, "message");
        if (!reason)
            reason = rules::optText(answer, "error");
        const QString trimmedReason = reason.value_or(QString()).trimmed();
        _lastRpcError = trimmedReason.isEmpty() ? serverErrorText(status) : trimmedReason;

        Json result = Json::object();
        result["success"] = false;
        result["status_code"] = status;
        const Json* errorCode = rules::find(answer, "error_code");
        if (rules::isMissing(errorCode))
            errorCode = rules::find(answer, "code");
        result["error_code"] = rules::isMissing(errorCode) ? Json() : *errorCode;
        std::optional<QString> error = rules::optText(answer, "error");
        if (!error)
            error = rules::optText(answer, "message");
        result["error"] = jsonText(error.value_or(serverErrorText(status)));
        mergeAnswer(result, answer);
        // Set again after the merge, because the body of a refused call may carry its own
        // `success` and would otherwise turn the refusal into an acceptance.
        result["success"] = false;

        // A rejected device says nothing about the operation itself, so its queued record is kept
        // for a later replay. Any other final status, such as 409, removes the record.
        if (isAuthRejection(status, code)) {
            co_await _handleAuthRejection(answer, status);
        } else if (key && !isTransientStatus(status)) {
            // The master's final word on this key: a later replay must not place it after all.
            co_await _dropQueuedKey(*key);
        }
        co_return RpcExchange{std::move(result), status, answer};
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }

    _log(QStringLiteral("RPC POST ") + path + QStringLiteral(" failed: ") + _redactSecrets(failure));
    exchange.result =
        co_await _queueOrFail(path, sent, key, kNetworkQueuedText, kNetworkText, failureMap(kNetworkText));
    co_return exchange;
}

// The shared ending for calls that got no usable answer. `whenGone` is returned if the client is
// destroyed during the save, since neither the outbox nor `_lastRpcError` can be used by then. A
// call without a key goes straight to the plain failure.
QCoro::Task<Json> QorvaSatelliteClient::_queueOrFail(QString path, Json sent, std::optional<QString> key,
                                                     QString queuedText, QString failedText, Json whenGone) {
    QPointer<QorvaSatelliteClient> self(this);
    if (key) {
        // The queued text is given only once the record is known to be stored. If it was not, the
        // map has no `queued` and no key, and the caller has to treat the operation as not taken.
        const bool stored = co_await _enqueueOfflineWrite(path, sent, *key);
        if (!self)
            co_return whenGone;
        if (stored) {
            _lastRpcError = queuedText;
            co_return queuedMap(*key, queuedText);
        }
    }
    _lastRpcError = failedText;
    co_return failureMap(failedText);
}

// Expects a trimmed key, as `keyOf` trims the stored side only. Finding nothing is the normal case
// for a call that went through at the first attempt, and then neither the disk nor the listeners
// are touched.
QCoro::Task<> QorvaSatelliteClient::_dropQueuedKey(QString key) {
    QPointer<QorvaSatelliteClient> self(this);
    const auto queued = std::find_if(_offlineOutbox.begin(), _offlineOutbox.end(),
                                     [&](const Json& record) { return keyOf(record) == key; });
    if (queued == _offlineOutbox.end())
        co_return;
    // Erasing one record is enough: both queueing and loading refuse a key that is already in the
    // list.
    _offlineOutbox.erase(queued);
    co_await _persistOfflineOutbox();
    if (self)
        _safeNotifyListeners();
}

// ------------------------------------------------------------------------------ outbox

QCoro::Task<bool> QorvaSatelliteClient::_enqueueOfflineWrite(QString path, Json body,
                                                             QString idempotencyKey) {
    QPointer<QorvaSatelliteClient> self(this);
    const QString key = idempotencyKey.trimmed();
    const QString trimmedPath = path.trimmed();
    if (key.isEmpty() || trimmedPath.isEmpty())
        co_return false;
    // A key already queued counts as stored and its first body is kept. This test stands before
    // the limit test so that retrying a queued operation still succeeds when the outbox is full.
    for (const Json& record : _offlineOutbox)
        if (keyOf(record) == key)
            co_return true;
    // A full outbox takes no more: dropping the oldest record would lose an order that its
    // customer was told is on its way.
    if (_offlineOutbox.size() >= kOfflineOutboxLimit) {
        _log(QStringLiteral("Offline outbox full (%1 records): operation not queued")
                 .arg(kOfflineOutboxLimit));
        co_return false;
    }

    Json record = Json::object();
    record["idempotency_key"] = jsonText(key);
    record["path"] = jsonText(trimmedPath);
    record["body"] = body.is_object() ? std::move(body) : Json::object();
    record["created_at"] = jsonText(nowText(*_scheduler));
    // Added to the list before the save because `_persistOfflineOutbox` writes the list as a
    // whole; a failed save is undone below by erasing the key again.
    _offlineOutbox.push_back(std::move(record));

    const bool persisted = co_await _persistOfflineOutbox();
    if (!self)
        co_return persisted;
    if (!persisted) {
        // Not on disk: the caller answers as if nothing was queued, so nothing may be replayed.
        std::erase_if(_offlineOutbox, [&](const Json& r) { return keyOf(r) == key; });
        co_return false;
    }
    _safeNotifyListeners();
    co_return true;
}

// Rewrites the complete list at each change, and removes the entry when the list is empty. Errors
// end as a logged false, so callers need no handler, but those that promise delivery must check
// the value.
QCoro::Task<bool> QorvaSatelliteClient::_persistOfflineOutbox() {
    try {
        PreferencesStore& prefs = *_environment.preferences;
        bool onDisk = false;
        if (_offlineOutbox.empty()) {
            onDisk = prefs.remove(kOutboxKey);
        } else {
            Json list = Json::array();
            for (const Json& record : _offlineOutbox)
                list.push_back(record);
            onDisk = prefs.setString(kOutboxKey, QString::fromUtf8(dumpJsonUtf8(list)));
        }
        if (!onDisk)
            _log(QStringLiteral(
                "Failed persisting offline outbox: the preferences file could not be written"));
        co_return onDisk;
    } catch (const std::exception& e) {
        _log(QStringLiteral("Failed persisting offline outbox: ") + QString::fromUtf8(e.what()));
    }
    co_return false;
}

QCoro::Task<> QorvaSatelliteClient::loadOfflineOutbox() {
    try {
        const std::optional<QString> stored = _environment.preferences->getString(kOutboxKey);
        if (!stored || stored->trimmed().isEmpty())
            co_return;
        const std::optional<Json> decoded = parseJson(stored->toUtf8());
        if (!decoded)
            throw std::runtime_error("stored outbox is not JSON");
        if (!decoded->is_array())
            co_return;

        // Built aside and moved in at the end, so an exception halfway leaves the current outbox
        // as it was. Of two records with the same key the first is kept, and reading stops once
        // the limit is reached.
        std::vector<Json> kept;
        QSet<QString> seen;
        for (const Json& element : *decoded) {
            if (!element.is_object())
                continue;
            const QString key = keyOf(element);
            const QString path = rules::text(element, "path", QString()).trimmed();
            const Json* body = rules::find(element, "body");
            if (key.isEmpty() || path.isEmpty() || !body || !body->is_object() || seen.contains(key))
                continue;
            seen.insert(key);
            Json record = Json::object();
            record["idempotency_key"] = jsonText(key);
            record["path"] = jsonText(path);
            record["body"] = *body;
            // A record without a creation time gets the time of loading; it is not rejected for
            // that, since the replay goes by list order and does not read this field.
            record["created_at"] = jsonText(rules::text(element, "created_at", nowText(*_scheduler)));
            kept.push_back(std::move(record));
            if (kept.size() == kOfflineOutboxLimit)
                break;
        }
        _offlineOutbox = std::move(kept);
    } catch (const std::exception& e) {
        _log(QStringLiteral("Failed loading offline outbox: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<int> QorvaSatelliteClient::flushOfflineOutbox() {
    // `_flushingOutbox` keeps a second run from starting while one waits for an answer; both would
    // otherwise read the same front record and post it twice.
    if (_disposed || _flushingOutbox || _demoMode || _offlineOutbox.empty())
        co_return 0;
    const std::optional<QString> base = masterBaseUrl();
    if (!base || base->isEmpty())
        co_return 0;
    QPointer<QorvaSatelliteClient> self(this);
    _flushingOutbox = true;
    // The whole run goes to one master, with the lease that master issued.
    const HttpHeaders runHeaders = _authHeaders(true);
    int sentCount = 0;

    // Removes by key and not by position: while the request was pending, another call may have
    // dropped a record, and the front may no longer be the one that was sent.
    const auto removeRecord = [this](const QString& key) {
        std::erase_if(_offlineOutbox, [&](const Json& record) { return keyOf(record) == key; });
    };

    while (!_offlineOutbox.empty() && !_disposed) {
        // A copy, because the list can change or reallocate during the request. Records queued
        // meanwhile go to the back and are sent in this same run.
        const Json record = _offlineOutbox.front();
        const QString key = keyOf(record);
        const QString path = rules::text(record, "path", QString()).trimmed();
        const Json* storedBody = rules::find(record, "body");
        const std::optional<QUrl> url = rpcUrl(*base, path);
        // A record that cannot form a request is discarded. Left at the front, it would hold up
        // the records behind it at each replay.
        if (key.isEmpty() || path.isEmpty() || !storedBody || !storedBody->is_object() || !url) {
            _offlineOutbox.erase(_offlineOutbox.begin());
            co_await _persistOfflineOutbox();
            if (!self)
                co_return sentCount;
            continue;
        }
        Json sent = *storedBody;
        sent["idempotency_key"] = jsonText(key);

        const HttpOutcome outcome =
            co_await _send(QByteArrayLiteral("POST"), *url, withIdempotencyKey(runHeaders, key),
                           dumpJsonUtf8(sent), kRequestLimit);
        if (!self)
            co_return sentCount;
        if (_disposed)
            break;

        QString pause;
        bool stop = false;
        try {
            if (!outcome.answered())
                throw std::runtime_error(outcome.error.toStdString());
            const int status = outcome.status;
            if (isSuccessStatus(status)) {
                // Decoded before the record is removed: a 2xx whose body is not a JSON object
                // throws here and leaves the record queued.
                const Json answer = decodeSuccessAnswer(outcome);
                // Removed and saved before the answer is applied, so an error while updating the
                // local state cannot cause the accepted operation to be posted again.
                removeRecord(key);
                ++sentCount;
                co_await _persistOfflineOutbox();
                if (!self)
                    co_return sentCount;
                _applyOutboxReplayResult(path, sent, answer);
            } else if (isTransientStatus(status)) {
                stop = true;
            } else {
                const Json answer = decodeAnswer(outcome);
                if (isAuthRejection(status, answerCode(answer))) {
                    // The run ends with the record still queued, as the remaining ones would go
                    // out with the same rejected lease in `runHeaders`.
                    co_await _handleAuthRejection(answer, status);
                    if (!self)
                        co_return sentCount;
                    stop = true;
                } else {
                    removeRecord(key);
                    co_await _persistOfflineOutbox();
                    if (!self)
                        co_return sentCount;
                }
            }
        } catch (const std::exception& e) {
            pause = QString::fromUtf8(e.what());
        }
        if (!pause.isEmpty() || stop) {
            if (!pause.isEmpty())
                _log(QStringLiteral("Outbox replay paused on ") + path + QStringLiteral(": ") +
                     _redactSecrets(pause));
            break;
        }
    }

    // Cleared before the refresh below, because applying a snapshot calls
    // `_flushOutboxWhileConnected`, which does nothing while the flag is set.
    _flushingOutbox = false;
    if (sentCount > 0 && !_disposed) {
        _safeNotifyListeners();
        if (_connectionState == SatelliteConnectionState::connected) {
            [[maybe_unused]] QCoro::Task<> refresh = refreshSnapshot();
        }
    }
    co_return sentCount;
}

void QorvaSatelliteClient::_flushOutboxWhileConnected() {
    if (_disposed || _demoMode || _flushingOutbox || _offlineOutbox.empty() ||
        _connectionState != SatelliteConnectionState::connected)
        return;
    [[maybe_unused]] QCoro::Task<int> flushing = flushOfflineOutbox();
}

// Brings the local state up to date after a replay, choosing by the end of the path. The
// identifiers come from the body that was sent and the resulting state from the answer. A path
// with another ending, such as a kiosk order's, changes nothing here.
void QorvaSatelliteClient::_applyOutboxReplayResult(const QString& path, const Json& body,
                                                    const Json& answer) {
    const auto valueOr = [](const Json& map, std::string_view key) {
        const Json* value = rules::find(map, key);
        return value ? *value : Json();
    };
    const auto present = [](const Json& map, std::string_view key) {
        return !rules::isMissing(rules::find(map, key));
    };

    if (path.endsWith(QStringLiteral("/bump"))) {
        Json payload = Json::object();
        payload["order_id"] = valueOr(body, "order_id");
        payload["status"] = valueOr(body, "status");
        if (present(body, "station"))
            payload["station"] = valueOr(body, "station");
        if (present(answer, "order_status"))
            payload["order_status"] = valueOr(answer, "order_status");
        if (const Json* order = rules::find(answer, "order"); order && order->is_object())
            payload["order"] = *order;
        _applyKitchenOrderBumped(payload);
    } else if (path.endsWith(QStringLiteral("/toggle"))) {
        Json payload = Json::object();
        payload["order_id"] = valueOr(body, "order_id");
        payload["item_id"] = valueOr(body, "item_id");
        payload["status"] = valueOr(body, "status");
        if (present(answer, "order_status"))
            payload["order_status"] = valueOr(answer, "order_status");
        _applyKitchenItemToggled(payload);
    } else if (path.endsWith(QStringLiteral("/recall"))) {
        Json payload = Json::object();
        payload["order_id"] = valueOr(body, "order_id");
        if (const Json* order = rules::find(answer, "order"); order && order->is_object())
            payload["order"] = *order;
        _applyKitchenOrderRecalled(payload);
    } else if (path.endsWith(QStringLiteral("/items")) || path.endsWith(QStringLiteral("/items/merge"))) {
        const QString tableId = rules::text(body, "table_id", QString()).trimmed();
        if (tableId.isEmpty())
            return;
        // The version is taken only when above 0, and the items only when the answer holds a list,
        // each independently. An answer with `tab_version` 7 and no items moves the version to 7
        // and leaves the known items alone.
        if (const std::optional<qint64> version = rules::optStrictInt(answer, "tab_version");
            version && *version > 0)
            _openTableVersions[tableId] = *version;
        if (const Json* items = rules::find(answer, "items"); items && items->is_array())
            _openTabItems[tableId] = _parseCartItemsList(*items);
    }
}

// ------------------------------------------------------------------------------ kiosk order

QCoro::Task<Json> QorvaSatelliteClient::submitKioskOrder(QList<CartItem> items, QString orderType,
                                                         QString paymentMethod,
                                                         std::optional<QString> tableTentNumber,
                                                         std::optional<QString> idempotencyKey) {
    if (_demoMode)
        co_return _demoKioskOrderAnswer(items, orderType, paymentMethod, tableTentNumber);

    Json body = Json::object();
    body["order_type"] = jsonText(orderType);
    body["payment_method"] = jsonText(paymentMethod);
    Json lines = Json::array();
    for (const CartItem& item : items)
        lines.push_back(item.toMap());
    body["items"] = std::move(lines);
    // A blank tent number is left out of the body, so the master sees no number and not an empty
    // one.
    if (const QString tent = tableTentNumber.value_or(QString()).trimmed(); !tent.isEmpty())
        body["tent_number"] = jsonText(tent);
    body["device_id"] = jsonText(_deviceId);
    body["device_name"] = jsonText(_deviceName);
    // Queueing is on, so an order placed offline comes back with `queued` and its key. Passing
    // that key in again makes a retry the same order; without it a new UUID would make a second
    // one.
    co_return co_await _postRpc(kKioskOrderPath, std::move(body), true, std::move(idempotencyKey));
}

// ------------------------------------------------------------------------------ supervisor PIN

QCoro::Task<SupervisorPinResult> QorvaSatelliteClient::verifySupervisorPin(QString pin) {
    const QString trimmed = pin.trimmed();
    if (trimmed.isEmpty())
        co_return SupervisorPinResult{QStringLiteral("Veuillez saisir le code PIN superviseur."), false,
                                      std::nullopt};
    if (_demoMode)
        co_return _demoSupervisorPinAnswer(trimmed);

    Json body = Json::object();
    body["pin"] = jsonText(trimmed);
    body["device_id"] = jsonText(_deviceId);
    body["device_name"] = jsonText(_deviceName);
    // Sent with queueing off: the PIN is not written to the outbox, and an approval could not come
    // later from a replay.
    const RpcExchange exchange =
        co_await _exchangeRpc(kSupervisorPinPath, std::move(body), false, std::nullopt);

    // Only the master's own answer unlocks: a 2xx without a body, or any refusal, does not.
    // `authorized`, when the master sends it, must be the boolean true itself.
    const Json* authorized = rules::find(exchange.answer, "authorized");
    // Reads the master's raw answer, not the result map, because `_exchangeRpc` writes a true
    // `success` into the result when a 2xx omits it, and the two cases could no longer be told
    // apart.
    const bool success = isSuccessStatus(exchange.status) &&
                         rules::trueOnlyFlag(exchange.answer, "success") &&
                         (authorized == nullptr || rules::trueOnlyFlag(authorized));
    // Taken from the result map so that a failure on this side has its text too: without a master
    // the user reads that none is connected, not that the PIN is wrong.
    std::optional<QString> text = rules::optText(exchange.result, "message");
    if (!text)
        text = rules::optText(exchange.result, "error");
    QString message = text.value_or(QString()).trimmed();
    if (message.isEmpty())
        message = success ? QStringLiteral("Accès superviseur autorisé.")
                          : QStringLiteral("Code PIN superviseur invalide.");
    std::optional<QString> name = rules::optText(exchange.result, "supervisor_name");
    if (name)
        *name = name->trimmed();
    if (name && name->isEmpty())
        name.reset();
    co_return SupervisorPinResult{message, success, name};
}

} // namespace qorva
