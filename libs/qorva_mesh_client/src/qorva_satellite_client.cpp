// Construction, start-up, persistence, disconnect and dispose of the satellite client, and the
// HTTP plumbing its requests share.
#include "qorva_satellite_client.h"

#include "off_thread.h"

#include <QRegularExpression>

#include "utils/json_document.h"
#include "utils/qorva_currency.h"
#include "utils/reading_rules.h"

#include <QByteArrayView>
#include <QCoroFuture>
#include <QDebug>
#include <QNetworkRequest>
#include <QUdpSocket>
#include <QUuid>
#include <QWebSocket>

#include <exception>
#include <stdexcept>
#include <utility>

namespace qorva {

namespace {

// A preference holding a value of another kind than the key's.
class PreferenceKindError : public std::runtime_error {
public:
    // The message names the key and the expected kind but not the stored value: one of the keys
    // read this way holds a lease token, and the text ends up in a log line.
    explicit PreferenceKindError(const QString& key, const char* kind)
        : std::runtime_error(("the value under " + key + " is not " + kind).toStdString()) {}
};

// None means the key is absent, so the caller may fall back to a default. A key that is present
// but holds another kind throws instead, which keeps an unreadable value from being taken for a
// missing one and overwritten.
std::optional<QString> readText(const PreferencesStore& prefs, const QString& key) {
    if (!prefs.contains(key))
        return std::nullopt;
    auto value = prefs.getString(key);
    if (!value)
        throw PreferenceKindError(key, "a text");
    return value;
}

std::optional<qint64> readInt(const PreferencesStore& prefs, const QString& key) {
    if (!prefs.contains(key))
        return std::nullopt;
    auto value = prefs.getInt(key);
    if (!value)
        throw PreferenceKindError(key, "an integer");
    return value;
}

// A write to the preferences that did not reach the disk.
void mustWrite(bool written) {
    // Throwing turns a failed write into a jump to the caller's catch, so the steps after it do
    // not run as if the value had been stored.
    if (!written)
        throw std::runtime_error("the preferences file could not be written");
}

// Blank text counts as no text: "  kiosk 2 " gives "kiosk 2", while "   " gives none. Callers can
// therefore treat an empty stored value like a missing key.
std::optional<QString> nonBlank(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

enum class Charset { utf8, latin1, ascii, unknown };

// The lists are compared exactly, so the name must arrive trimmed, in lower case and without
// quotes, as answerCharset prepares it. An empty name gives unknown.
Charset charsetNamed(const QByteArray& name) {
    static const QList<QByteArray> utf8 = {"utf-8", "utf8"};
    static const QList<QByteArray> latin1 = {"iso-8859-1", "iso8859-1",  "iso_8859-1", "latin1",
                                             "latin-1",    "l1",         "iso-ir-100", "cp819",
                                             "ibm819",     "csisolatin1"};
    static const QList<QByteArray> ascii = {"us-ascii",  "ascii",   "ansi_x3.4-1968",
                                            "iso646-us", "csascii", "us"};
    if (utf8.contains(name))
        return Charset::utf8;
    if (latin1.contains(name))
        return Charset::latin1;
    if (ascii.contains(name))
        return Charset::ascii;
    return Charset::unknown;
}

} // namespace

// ------------------------------------------------------------------------------ construction

QorvaSatelliteClient::QorvaSatelliteClient(SatelliteClientEnvironment environment, QObject* parent)
    : QorvaChangeNotifier(parent), _environment(std::move(environment)) {
    // The gaps in the environment are filled before anything below uses it; the other methods
    // dereference these pointers without a check. The credential entry carries the same key text
    // as the old preferences entry that init moves the token out of.
    if (!_environment.preferences)
        _environment.preferences = std::make_shared<SettingsPreferencesStore>();
    if (!_environment.credentials)
        _environment.credentials =
            std::make_shared<KeychainCredentialStore>(QStringLiteral("Qorva Kiosk"), _kLeaseToken());
    if (!_environment.interfaces)
        _environment.interfaces = std::make_shared<SystemNetworkInterfaceProvider>();
    // Chosen before the media cache is made, because the cache is handed this pointer.
    _scheduler = _environment.scheduler ? _environment.scheduler : &Scheduler::system();
    _discoveryPort = _environment.discoveryPort;

    _http = new QNetworkAccessManager(this);
    // A redirect would carry the pairing code and the lease to another host: 3xx is an answer.
    _http->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    _mediaCache = std::make_unique<QorvaMediaCacheService>(_environment.mediaCacheBaseDirectory, _scheduler);

    // A provisional id, new for each client object. init replaces it with the stored one, or
    // stores this one when the preferences hold none, so the id lasts across restarts only once
    // init has run.
    _deviceId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    _deviceName = _deviceLabel.trimmed();
    _currencySymbol = QorvaCurrency::currentSymbol();
    _visualIdentity = RestaurantVisualIdentity::defaults();
}

// Disposing here, while this class's members still exist, lets the virtual _onDispose run in this
// class. From the base destructor the call would no longer reach it.
QorvaSatelliteClient::~QorvaSatelliteClient() {
    dispose();
}

// ------------------------------------------------------------------------------ small helpers

QString QorvaSatelliteClient::_maskCredentialPatterns(QString text) {
    // A lease token is a long base64url text; it may ride in an error text that quotes a URL
    // (the WebSocket query) or a header. None of it reaches a log line.
    static const QRegularExpression bearer(QStringLiteral("(Bearer\\s+)\\S+"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tokenParameter(QStringLiteral("((?:lease_)?token=)[^&\\s]+"),
                                                   QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression longToken(QStringLiteral("[A-Za-z0-9_\\-]{48,}={0,2}"));
    // The named patterns catch tokens of any length, the last one only unbroken runs of 48
    // characters or more. "token=abc&v=1" becomes "token=***&v=1": the match stops at the
    // ampersand, so the rest of the query stays readable in the log.
    text.replace(bearer, QStringLiteral("\\1***"));
    text.replace(tokenParameter, QStringLiteral("\\1***"));
    text.replace(longToken, QStringLiteral("***"));
    return text;
}

void QorvaSatelliteClient::_log(const QString& text) {
    qDebug().noquote() << QStringLiteral("[QorvaSatelliteClient] ") + _maskCredentialPatterns(text);
}

// The symbol is kept twice, in the client and in the process-wide value behind
// QorvaCurrency::currentSymbol(). Marking a whole change stops the next notification from passing
// as a patch of a few products. The caller still has to notify.
void QorvaSatelliteClient::_setCurrencySymbol(const QString& symbol) {
    _wholeChangeSinceNotify = true;
    _currencySymbol = symbol;
    QorvaCurrency::currentSymbol() = symbol;
}

bool QorvaSatelliteClient::_stillCurrent(const QPointer<QorvaSatelliteClient>& self, quint64 generation) {
    // The order of the tests matters: a client that was destroyed leaves the pointer null, and the
    // later tests would read its members. Being static, the check can be made after a wait when
    // the client is already gone.
    return self && !self->_disposed && self->_connectionGeneration == generation;
}

QString QorvaSatelliteClient::_prefsPrefix() {
    // Each stored key starts with this text, and the credential entry's name is built from it too.
    // Changing it would leave installed kiosks without their device id, master address and lease.
    return QStringLiteral("qorva_mesh_") + wireCode(SatelliteAppType::kiosk) + u'_';
}
QString QorvaSatelliteClient::_kDeviceId() {
    return _prefsPrefix() + QStringLiteral("device_id");
}
QString QorvaSatelliteClient::_kDeviceName() {
    return _prefsPrefix() + QStringLiteral("device_name");
}
QString QorvaSatelliteClient::_kStationFilter() {
    return _prefsPrefix() + QStringLiteral("station_filter");
}
QString QorvaSatelliteClient::_kMasterIp() {
    return _prefsPrefix() + QStringLiteral("master_ip");
}
QString QorvaSatelliteClient::_kMasterPort() {
    return _prefsPrefix() + QStringLiteral("master_port");
}
QString QorvaSatelliteClient::_kLeaseToken() {
    return _prefsPrefix() + QStringLiteral("lease_token");
}

namespace {
// Dotted IPv4, an IPv6 literal, or a host name of [A-Za-z0-9._-].
bool hasHostShape(const QString& host) {
    // 253 characters is the longest a DNS name can be in text form.
    if (host.isEmpty() || host.size() > 253)
        return false;
    bool dottedDigits = true;
    for (const QChar c : host)
        if (!((c >= u'0' && c <= u'9') || c == u'.'))
            dottedDigits = false;
    if (dottedDigits) {
        const QStringList parts = host.split(u'.');
        if (parts.size() != 4)
            return false;
        for (const QString& part : parts) {
            // The length is tested before the conversion, so toInt sees three digits at most and
            // cannot overflow. A leading zero, as in "010", still passes here; isAcceptableHost
            // catches it when the URL comes back with another host.
            if (part.isEmpty() || part.size() > 3 || part.toInt() > 255)
                return false;
        }
        return true;
    }
    if (host.contains(u':')) {
        // Brackets go only as a pair: "[::1]" is read as "::1", while "[::1" keeps its bracket and
        // fails to parse.
        QString literal = host;
        if (literal.startsWith(u'[') && literal.endsWith(u']'))
            literal = literal.mid(1, literal.size() - 2);
        QHostAddress address;
        return address.setAddress(literal) && address.protocol() == QAbstractSocket::IPv6Protocol;
    }
    for (const QChar c : host) {
        // Plain ASCII ranges rather than QChar's letter test, which would also let accented
        // letters through; QUrl rewrites those into an encoded form.
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                        c == u'.' || c == u'_' || c == u'-';
        if (!ok)
            return false;
    }
    return true;
}
} // namespace

bool QorvaSatelliteClient::isAcceptableHost(const QString& host) {
    if (!hasHostShape(host))
        return false;
    // The host must also survive both ways URLs are made here (QUrl's setters and the text of a
    // base URL) unchanged: QUrl reads "010.0.0.1" as 8.0.0.1 and "0x7f.1" as 127.0.0.1, and
    // empties "pos..local".
    const bool ipv6 = host.contains(u':');
    QString bare = host;
    if (ipv6 && bare.startsWith(u'[') && bare.endsWith(u']'))
        bare = bare.mid(1, bare.size() - 2);
    // Names are compared without regard to case because QUrl lowers them. IPv6 is compared as
    // addresses, since one address has several spellings: "0:0:0:0:0:0:0:1" and "::1" are equal
    // here though their texts differ.
    const auto keepsHost = [&](const QUrl& url) {
        const QString kept = url.host();
        if (!url.isValid() || kept.isEmpty())
            return false;
        if (!ipv6)
            return kept.compare(bare, Qt::CaseInsensitive) == 0;
        QHostAddress a;
        QHostAddress b;
        return a.setAddress(kept) && b.setAddress(bare) && a == b;
    };
    QUrl bySetters;
    bySetters.setScheme(QStringLiteral("http"));
    bySetters.setHost(bare);
    // The text has the same shape as the one _baseUrlFor builds; the port only completes that
    // shape. Strict mode makes QUrl reject a malformed text where the tolerant mode would try to
    // repair it.
    const QUrl byText(QStringLiteral("http://") + (ipv6 ? u'[' + bare + u']' : bare) +
                          QStringLiteral(":8089/"),
                      QUrl::StrictMode);
    return keepsHost(bySetters) && keepsHost(byText);
}

std::optional<QString> QorvaSatelliteClient::_baseUrlFor(const QString& host, qint64 port) {
    if (!isAcceptableHost(host) || port < 1 || port > 65535)
        return std::nullopt;
    QString h = host;
    if (h.contains(u':') && !h.startsWith(u'['))
        h = u'[' + h + u']';
    return QStringLiteral("http://") + h + u':' + QString::number(port);
}

std::optional<QString> QorvaSatelliteClient::masterBaseUrl() const {
    // Built anew from the address and port at each call, so it turns to none as soon as disconnect
    // clears the address, with no stored URL to keep in step.
    if (!_masterIp)
        return std::nullopt;
    const QString host = _masterIp->trimmed();
    if (host.isEmpty())
        return std::nullopt;
    return _baseUrlFor(host, _masterPort);
}

std::optional<QString> QorvaSatelliteClient::resolveMediaPath(const std::optional<QString>& path) const {
    return _mediaCache->resolveMediaPath(path, masterBaseUrl());
}

// ------------------------------------------------------------------------------ answers

Json QorvaSatelliteClient::_tryDecodeMap(const QByteArray& utf8) {
    std::optional<Json> value = parseJson(utf8);
    if (!value || !value->is_object())
        return Json::object();
    return std::move(*value);
}

Json QorvaSatelliteClient::_tryDecodeMap(const QString& body) {
    return _tryDecodeMap(body.toUtf8());
}

namespace {

// The charset of an answer whose Content-Type is `contentType`: "application/json" without a
// charset is UTF-8, anything else without a known charset Latin-1.
Charset answerCharset(const QByteArray& contentType) {
    // Worked example: `Application/JSON; charset="UTF-8"` splits into two parts; the first lowers
    // to "application/json", the second yields "utf-8" once its quotes are off, and the result is
    // utf8.
    const QList<QByteArray> parts = contentType.split(';');
    const QByteArray mediaType = parts.value(0).trimmed().toLower();
    QByteArray charsetName;
    // Part 0 is the media type, so the parameters start at 1. The loop does not stop at the first
    // charset: when several are given, the last one counts.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts[i].trimmed();
        const qsizetype eq = parameter.indexOf('=');
        // indexOf gives -1 for a parameter without "=" and 0 for one without a name; both are
        // skipped.
        if (eq <= 0 || parameter.left(eq).trimmed().toLower() != "charset")
            continue;
        charsetName = parameter.mid(eq + 1).trimmed().toLower();
        if (charsetName.size() >= 2 && charsetName.startsWith('"') && charsetName.endsWith('"'))
            charsetName = charsetName.mid(1, charsetName.size() - 2);
    }
    const Charset charset = charsetNamed(charsetName);
    if (charset != Charset::unknown)
        return charset;
    // The JSON default applies only when no charset was named. "application/json" gives UTF-8, but
    // "application/json; charset=foo" names an unknown one and falls to Latin-1, as "text/plain"
    // does.
    return charsetName.isEmpty() && mediaType == "application/json" ? Charset::utf8 : Charset::latin1;
}

} // namespace

std::shared_ptr<QorvaSatelliteClient::ReadAnswer>
QorvaSatelliteClient::_readAnswer(const QByteArray& body, const QByteArray& contentType,
                                  SnapshotPlace place) {
    // Works on its arguments alone, which is what lets it run on a worker thread. The result
    // starts as unreadable, so each early return before the flag is set reports a failed answer,
    // while readable text that is not JSON ends as an empty map.
    auto read = std::make_shared<ReadAnswer>();
    std::optional<JsonDocument> document;
    if (place != SnapshotPlace::none && answerCharset(contentType) == Charset::utf8) {
        // Both JSON readers check the UTF-8 of what they read: the bytes are checked apart only
        // when they are not JSON.
        document = JsonDocument::parse(body, kSnapshotListKeys);
        if (!document && !QByteArrayView(body).isValidUtf8())
            return read;
    } else {
        const std::optional<QByteArray> utf8 = _bodyAsUtf8(body, contentType);
        if (!utf8)
            return read;
        // Without a snapshot to look for there are no long lists to take out, so the plain decoder
        // does the whole job.
        if (place == SnapshotPlace::none) {
            read->readable = true;
            read->map = _tryDecodeMap(*utf8);
            return read;
        }
        document = JsonDocument::parse(*utf8, kSnapshotListKeys);
    }
    read->readable = true;
    // The snapshot's long lists go from the parser's document straight into their records.
    // Text that is not a JSON map reads as an empty map, as _tryDecodeMap reads it.
    if (document && !document->value().is_object())
        document.reset();
    // Points into the optional above, so it is taken only after the reset that may empty it, and
    // must not be used once the document has been moved from.
    JsonDocument* const lists = document ? &*document : nullptr;
    Json& map = document ? document->value() : read->map;
    // An inner "snapshot" object wins. Only innerOrTop falls back to the answer itself; with
    // inner, an answer lacking that object leaves the read-ahead unset.
    auto inner = map.find("snapshot");
    if (inner != map.end() && inner->is_object())
        read->snapshot = SnapshotReadAhead::takeFrom(*inner, lists);
    else if (place == SnapshotPlace::innerOrTop)
        read->snapshot = SnapshotReadAhead::takeFrom(map, lists);
    // Has to come last: `map`, `inner` and `lists` all refer into the document until the lists are
    // out. Without a document, `map` already was the result's own empty map.
    if (document)
        read->map = std::move(*document).takeValue();
    return read;
}

QFuture<std::shared_ptr<QorvaSatelliteClient::ReadAnswer>>
QorvaSatelliteClient::_startReadingAnswer(const HttpOutcome& outcome, SnapshotPlace place) {
    // The bytes and the type are captured by value because the worker may run after the caller's
    // outcome is gone.
    return runOffThread(
        [body = outcome.body, type = outcome.contentType, place] { return _readAnswer(body, type, place); });
}

QCoro::Task<std::shared_ptr<QorvaSatelliteClient::ReadAnswer>>
QorvaSatelliteClient::_readAnswerOffThread(HttpOutcome outcome, SnapshotPlace place) {
    // Only the answer's bytes go to the worker (shared, not copied); the client is not touched.
    // The work starts outside the wait, so that no temporary of the awaited expression lives in
    // the coroutine's frame.
    const QFuture<std::shared_ptr<ReadAnswer>> reading = _startReadingAnswer(outcome, place);
    co_return co_await reading;
}

std::optional<QByteArray> QorvaSatelliteClient::_bodyAsUtf8(const QByteArray& body,
                                                            const QByteArray& contentType) {
    switch (answerCharset(contentType)) {
    case Charset::utf8:
        if (!QByteArrayView(body).isValidUtf8())
            return std::nullopt;
        return body;
    case Charset::ascii:
        // ASCII text is already valid UTF-8, so it goes back unchanged, but a byte above 0x7F
        // proves the label wrong and fails the answer.
        for (const char c : body)
            if (static_cast<unsigned char>(c) > 0x7F)
                return std::nullopt;
        return body;
    default:
        // Latin-1 gives each byte a character, so this branch cannot fail: the byte 0xE9 becomes
        // the two bytes 0xC3 0xA9.
        return QString::fromLatin1(body).toUtf8();
    }
}

QCoro::Task<HttpOutcome> QorvaSatelliteClient::_send(QByteArray verb, QUrl url, HttpHeaders headers,
                                                     QByteArray body, std::chrono::milliseconds limit) {
    if (_disposed) {
        // A disposed client answers with an ordinary failed outcome, so callers need no separate
        // path for it and no request starts after dispose.
        HttpOutcome outcome;
        outcome.error = QStringLiteral("client disposed");
        co_return outcome;
    }
    HttpRequest request;
    request.verb = std::move(verb);
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.body = std::move(body);
    request.totalLimit = limit;
    request.maxBodyBytes = kMaxAnswerBytes;
    co_return co_await HttpExchange::perform(*_http, *_scheduler, std::move(request));
}

// ------------------------------------------------------------------------------ broadcast streams

template <class T>
void QorvaSatelliteClient::_emitQueued(void (QorvaSatelliteClient::*signal)(const T&), const T& value) {
    if (_streamsClosed)
        return;
    // The flag is tested twice because dispose can come between queuing and delivery. The value is
    // copied into the call, as the caller's reference may be gone by then, and with the client as
    // context Qt drops the call if the client is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, signal, value] {
            if (!_streamsClosed)
                Q_EMIT(this->*signal)(value);
        },
        Qt::QueuedConnection);
}

void QorvaSatelliteClient::_emitNewOrder(const KitchenOrder& order) {
    _emitQueued(&QorvaSatelliteClient::newKitchenOrder, order);
}

void QorvaSatelliteClient::_emitReadyOrder(const KitchenOrder& order) {
    _emitQueued(&QorvaSatelliteClient::readyKitchenOrder, order);
}

void QorvaSatelliteClient::_emitRevocation(const QString& message) {
    _emitQueued(&QorvaSatelliteClient::revocationMessage, message);
}

// ------------------------------------------------------------------------------ start-up

QCoro::Task<> QorvaSatelliteClient::init() {
    if (_disposed)
        co_return;
    // The client can be disposed or destroyed during any wait below. The pointer and the check
    // live in the coroutine's frame, so they remain usable afterwards, and no member may be
    // touched after a wait until the check has passed.
    QPointer<QorvaSatelliteClient> self(this);
    auto alive = [&self] { return self && !self->_disposed; };
    try {
        // Held here, not borrowed from the client: the client may go away while the credential
        // store is still reading.
        const std::shared_ptr<PreferencesStore> prefsOwner = _environment.preferences;
        const std::shared_ptr<CredentialStore> credentialsOwner = _environment.credentials;
        PreferencesStore& prefs = *prefsOwner;
        CredentialStore& credentials = *credentialsOwner;
        // A failure in this block is logged and start-up goes on with whatever was read up to
        // then. The values after the failing one keep what they had before.
        try {
            // The id and the name a fresh kiosk makes up go to disk in one write; a new id is
            // written even when the stored name cannot be read.
            QList<std::pair<QString, QString>> madeUp;
            if (auto id = nonBlank(readText(prefs, _kDeviceId())))
                _deviceId = *id;
            else
                madeUp.append({_kDeviceId(), _deviceId});
            std::exception_ptr nameError;
            try {
                if (auto name = nonBlank(readText(prefs, _kDeviceName()))) {
                    _deviceName = *name;
                } else {
                    _deviceName = _deviceLabel.trimmed();
                    madeUp.append({_kDeviceName(), _deviceName});
                }
            } catch (const std::exception&) {
                nameError = std::current_exception();
            }
            if (!madeUp.isEmpty())
                mustWrite(prefs.setStrings(madeUp));
            // Raised again only now that a new id is on disk. The station filter, master address
            // and lease after it then stay unloaded.
            if (nameError)
                std::rethrow_exception(nameError);
            if (auto filter = nonBlank(readText(prefs, _kStationFilter())))
                _stationFilter = *filter;
            if (auto ip = nonBlank(readText(prefs, _kMasterIp())))
                _masterIp = *ip;
            _masterPort = readInt(prefs, _kMasterPort()).value_or(8089);

            std::optional<QString> token = co_await credentials.read();
            if (!alive())
                co_return;
            // A missing token alone is normal on an unpaired kiosk; the error text tells it from a
            // failed read. Throwing here, before the old key is looked at, leaves a token stored
            // there in place.
            if (!token && !credentials.lastError().isEmpty())
                throw std::runtime_error(credentials.lastError().toStdString());
            // The old preferences key held the token in the clear: move it, and never leave it
            // behind, also when the credential store already holds one.
            if (const std::optional<QString> legacy = readText(prefs, _kLeaseToken())) {
                if (!token) {
                    // Written to the credential store before the old key is removed: if the write
                    // fails, the throw skips the removal and the next start can try the move
                    // again.
                    const bool written = co_await credentials.write(*legacy);
                    if (!alive())
                        co_return;
                    if (!written)
                        throw std::runtime_error(credentials.lastError().toStdString());
                    token = legacy;
                }
                mustWrite(prefs.remove(_kLeaseToken()));
            }
            if (auto trimmed = nonBlank(token)) {
                // The decoded lease and its text are set together, so text that does not decode
                // changes neither. An expired lease is still loaded; its validity is tested
                // further down, before connecting.
                if (std::optional<LanLeaseToken> decoded = LanLeaseToken::decodeToken(*trimmed)) {
                    _lease = decoded;
                    _leaseToken = *trimmed;
                    if (const QString client = decoded->clientName.trimmed(); !client.isEmpty())
                        _storeName = client;
                    if (const QString symbol = decoded->currencySymbol.trimmed(); !symbol.isEmpty())
                        _setCurrencySymbol(symbol);
                }
            }
        } catch (const std::exception& e) {
            _log(QStringLiteral("Failed loading preferences: ") + QString::fromUtf8(e.what()));
        }
        if (!alive())
            co_return;

        // Loaded before the first connection attempt, so that waiting records are in memory by the
        // time a connection exists.
        co_await loadOfflineOutbox();
        if (!alive())
            co_return;
        co_await _mediaCache->ensureCacheDirectory();
        if (!alive())
            co_return;
        _safeNotifyListeners();

        const bool leaseValid = _lease && _lease->isValidAt(_scheduler->nowMillis());
        if (leaseValid && nonBlank(_masterIp)) {
            const bool connected = co_await connectToMaster(*_masterIp, _masterPort);
            // Discovery follows only when the attempt failed and left the plain disconnected
            // state. Any other state, pairingRequired for instance, is an outcome the user must
            // see, and starting discovery would go past it.
            if (!alive() || connected || _connectionState != SatelliteConnectionState::disconnected)
                co_return;
        }
        co_await startDiscovery();
    } catch (const std::exception& e) {
        if (alive())
            _log(QStringLiteral("Start-up failed: ") + QString::fromUtf8(e.what()));
    }
}

// ------------------------------------------------------------------------------ persistence

QCoro::Task<> QorvaSatelliteClient::_persistConnectionState() {
    QPointer<QorvaSatelliteClient> self(this);
    try {
        const std::shared_ptr<PreferencesStore> prefs = _environment.preferences;
        // The values are written in turn and the first failure ends the run, so later ones keep
        // their older stored state. Empty values are skipped, not erased: removing is the job of
        // the _clearPersisted methods.
        mustWrite(prefs->setString(_kDeviceId(), _deviceId));
        mustWrite(prefs->setString(_kDeviceName(), _deviceName));
        if (_masterIp && !_masterIp->isEmpty()) {
            mustWrite(prefs->setString(_kMasterIp(), *_masterIp));
            mustWrite(prefs->setInt(_kMasterPort(), _masterPort));
        }
        if (_leaseToken && !_leaseToken->isEmpty()) {
            const std::shared_ptr<CredentialStore> credentials = _environment.credentials;
            const bool written = co_await credentials->write(*_leaseToken);
            // The station filter below is read from the client, so the client must still exist.
            // One that is disposed but not yet destroyed finishes its writes.
            if (!self)
                co_return;
            if (!written)
                throw std::runtime_error(credentials->lastError().toStdString());
        }
        if (_stationFilter && !_stationFilter->isEmpty())
            mustWrite(prefs->setString(_kStationFilter(), *_stationFilter));
    } catch (const std::exception& e) {
        if (self)
            _log(QStringLiteral("Failed persisting lease: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<> QorvaSatelliteClient::_clearPersistedLease() {
    // Both stores are held here because the client may go away during the wait; nothing of it is
    // used afterwards. Each removal has its own try, so a failing credential store does not keep
    // the old preferences key from being removed.
    const std::shared_ptr<CredentialStore> credentials = _environment.credentials;
    const std::shared_ptr<PreferencesStore> prefs = _environment.preferences;
    try {
        co_await credentials->remove();
    } catch (...) {
    }
    try {
        prefs->remove(_kLeaseToken());
    } catch (...) {
    }
}

QCoro::Task<> QorvaSatelliteClient::_clearPersistedMasterAndLease() {
    const std::shared_ptr<PreferencesStore> prefs = _environment.preferences;
    try {
        prefs->remove(_kMasterIp());
        prefs->remove(_kMasterPort());
    } catch (...) {
    }
    co_await _clearPersistedLease();
}

// ------------------------------------------------------------------------------ disconnect, dispose

QCoro::Task<> QorvaSatelliteClient::disconnect() {
    if (_disposed)
        co_return;
    QPointer<QorvaSatelliteClient> self(this);
    // Raised before the first wait, so attempts already running find themselves outdated. The kept
    // number works the other way too: if a newer attempt starts during a wait below, this
    // disconnect stops and leaves that attempt's address and lease alone.
    const quint64 generation = ++_connectionGeneration;
    _demoMode = false;
    _kioskTpeEnabled = false;
    _kioskAllowCounterPay = true;
    _kioskRequireTentNumber = true;
    _lastRpcError.reset();
    _manualStop = true;
    _scheduler->cancel(_reconnectTimer);
    _reconnectTimer = 0;

    co_await _closeWebSocketOnly();
    if (!_stillCurrent(self, generation))
        co_return;
    co_await stopDiscovery();
    if (!_stillCurrent(self, generation))
        co_return;

    // Memory is cleared before the stored copies, so nothing that runs during the next wait can
    // still use the old address or lease.
    _masterIp.reset();
    _masterPort = 8089;
    _lease.reset();
    _leaseToken.reset();
    _openTableVersions.clear();

    co_await _clearPersistedMasterAndLease();
    if (!_stillCurrent(self, generation))
        co_return;
    // The state and its single notification come only after the last wait, once the stored address
    // and lease have been dealt with.
    _connectionState = SatelliteConnectionState::disconnected;
    _lastErrorCode.reset();
    _lastErrorMessage.reset();
    _safeNotifyListeners();
}

void QorvaSatelliteClient::leaveDemoMode() {
    if (_disposed || !_demoMode)
        return;
    // Anything still running for the demo restaurant belongs to the past now.
    ++_connectionGeneration;
    _demoMode = false;
    _kioskTpeEnabled = false;
    _kioskAllowCounterPay = true;
    _kioskRequireTentNumber = true;
    _lastRpcError.reset();
    // The demo address goes before the preferences are read, so a failed read leaves no address
    // and the default port rather than the demo's values. There is no wait in this method, hence
    // no generation check after the increment.
    _masterIp.reset();
    _masterPort = 8089;
    try {
        const PreferencesStore& prefs = *_environment.preferences;
        if (auto ip = nonBlank(readText(prefs, _kMasterIp())))
            _masterIp = *ip;
        _masterPort = readInt(prefs, _kMasterPort()).value_or(8089);
    } catch (const std::exception& e) {
        _log(QStringLiteral("Failed loading preferences: ") + QString::fromUtf8(e.what()));
    }
    _connectionState = SatelliteConnectionState::disconnected;
    _lastErrorCode.reset();
    _lastErrorMessage.reset();
    _safeNotifyListeners();
}

void QorvaSatelliteClient::_onDispose() {
    _manualStop = true;
    // Coroutines that resume later compare their generation and stop.
    ++_connectionGeneration;
    _scheduler->cancel(_heartbeatTimer);
    _scheduler->cancel(_reconnectTimer);
    _scheduler->cancel(_discoverySweepTimer);
    _heartbeatTimer = _reconnectTimer = _discoverySweepTimer = 0;

    if (QUdpSocket* udp = _udpSocket) {
        // Signals are cut before the close, so closing cannot call back into a client being torn
        // down. deleteLater is used because dispose may itself be running inside one of the
        // socket's signals.
        QObject::disconnect(udp, nullptr, this, nullptr);
        udp->close();
        udp->deleteLater();
    }
    _udpSocket = nullptr;

    // The same order as for the UDP socket: the subscriptions go first, so this close is not taken
    // for a lost connection.
    for (const QMetaObject::Connection& c : std::as_const(_webSocketSubscription))
        QObject::disconnect(c);
    _webSocketSubscription.clear();
    if (QWebSocket* socket = _webSocket) {
        socket->close();
        socket->deleteLater();
    }
    _webSocket = nullptr;
    // A socket still opening has no session to close politely; abort drops it at once instead of
    // starting a closing handshake.
    if (QWebSocket* opening = _pendingWebSocket)
        opening->abort();

    // Set before the requests are aborted, so that nothing a woken coroutine emits gets out.
    // Signals already queued are dropped by the second test in _emitQueued.
    _streamsClosed = true;
    // What waits for a snapshot being read goes; the read itself ends unseen.
    _inbound.clear();
    // Closing the HTTP client: every request still waiting ends now, and its coroutine finds the
    // client disposed.
    HttpExchange::abortAll(*_http);
    _mediaCache->dispose();
}

} // namespace qorva
