/*
 * Finds a newer release in a JSON manifest, downloads and verifies its archive, and starts an
 * installer script before ending the program. start() schedules the checks; checkForUpdates()
 * fills _availableUpdate, downloadUpdate() works from a copy of that record and sets
 * _downloadedFilePath, and restartToUpdate() needs that path. An offer also needs a signing team,
 * which _resolveSigningTeam() finds and keeps, and which later goes into the script. The slow
 * steps are coroutines on the event loop, so the updater can be destroyed while one is suspended;
 * code after a co_await therefore tests a QPointer to it or uses only locals.
 */
#include "qorva_desktop_updater.h"

#include "bundle_info.h"
#include "preferences_store.h"
#include "process_control.h"
#include "time/scheduler.h"
#include "utils/json.h"
#include "utils/reading_rules.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <coroutine>
#include <exception>
#include <vector>

namespace qorva {

namespace {

using namespace std::chrono_literals;

constexpr auto kFirstCheckDelay = 4s;
constexpr auto kPeriodicCheck = 4h;
// Used twice for a manifest request: as Qt's transfer timeout and as the total deadline on the
// scheduler.
constexpr auto kManifestTimeLimit = 25s;
// A download that receives nothing for this long is abandoned (archives are large, so there is no
// total limit, but a stalled transfer must not hold the updater for ever).
constexpr auto kDownloadInactivityLimit = 60s;
constexpr auto kExitDelay = 300ms;
constexpr int kMaxRedirects = 5;
// A manifest is a few hundred bytes; anything past this is not one.
constexpr qint64 kMaxManifestBytes = 1024 * 1024;
// Files are hashed in pieces of this size, and sha256HexOfFile yields after every eight of them.
constexpr qint64 kDigestChunk = 1024 * 1024;

const QString kTag = QStringLiteral("[QorvaDesktopUpdater] ");

// Resumes the awaiting coroutine once the reply has finished or (unless `finishedOnly`) has data
// to read, or is destroyed. The resumption is queued to the event loop, so the coroutine never
// runs (and never deletes the reply) inside one of the reply's own signals.
class ReplyActivity {
public:
    ReplyActivity(QNetworkReply* reply, bool finishedOnly) : _reply(reply), _finishedOnly(finishedOnly) {}

    // A reply that is gone, finished or already holding data must not suspend: its signal may have
    // been emitted before anything was connected, and the coroutine would then wait for one that
    // does not come again.
    bool await_ready() const {
        return !_reply || _reply->isFinished() || (!_finishedOnly && _reply->bytesAvailable() > 0);
    }

    void await_suspend(std::coroutine_handle<> handle) {
        struct State {
            std::coroutine_handle<> handle;
            bool fired = false;
            std::vector<QMetaObject::Connection> connections;
        };
        // Shared by the copies of `fire` held in the connections, so that whichever signal comes
        // first marks the state for the others.
        auto state = std::make_shared<State>();
        state->handle = handle;
        auto fire = [state]() {
            if (state->fired)
                return;
            // A reply can emit several of these signals in a row, for instance readyRead and then
            // finished. Without this flag the handle would be resumed twice for a single
            // suspension, which is undefined behaviour.
            state->fired = true;
            for (const auto& c : state->connections)
                QObject::disconnect(c);
            const std::coroutine_handle<> h = state->handle;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [h]() { h.resume(); }, Qt::QueuedConnection);
        };
        state->connections.push_back(QObject::connect(_reply.data(), &QNetworkReply::finished, fire));
        if (!_finishedOnly)
            state->connections.push_back(QObject::connect(_reply.data(), &QIODevice::readyRead, fire));
        // Covers a reply deleted without finishing. The caller's QPointer is null after the
        // resumption, so it has to be tested before the reply is used again.
        state->connections.push_back(QObject::connect(_reply.data(), &QObject::destroyed, fire));
    }

    void await_resume() const noexcept {}

private:
    QPointer<QNetworkReply> _reply;
    bool _finishedOnly;
};

// Resumes after `delay` on the scheduler.
class SchedulerDelay {
public:
    SchedulerDelay(Scheduler* scheduler, Scheduler::Duration delay) : _scheduler(scheduler), _delay(delay) {}
    bool await_ready() const noexcept { return false; }
    // Nothing here cancels the wait: the coroutine is resumed even if the updater has gone
    // meanwhile, so what follows must not rely on `this` unchecked. A delay of zero still goes
    // through the scheduler, because await_ready is false.
    void await_suspend(std::coroutine_handle<> handle) {
        _scheduler->singleShot(_delay, [handle]() { handle.resume(); });
    }
    void await_resume() const noexcept {}

private:
    Scheduler* _scheduler;
    Scheduler::Duration _delay;
};

// A scheduler timer that is cancelled when the guard goes, whichever way the coroutine leaves.
class ScopedTimer {
public:
    explicit ScopedTimer(Scheduler* scheduler) : _scheduler(scheduler) {}
    ~ScopedTimer() { cancel(); }
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;

    // (Re)starts the one-shot timer.
    void arm(Scheduler::Duration delay, std::function<void()> callback) {
        // Cancelling first keeps at most one timer pending per guard; otherwise the replaced timer
        // would still fire and its id would be lost.
        cancel();
        _id = _scheduler->singleShot(delay, std::move(callback));
    }
    void cancel() {
        if (_id != 0)
            _scheduler->cancel(_id);
        _id = 0;
    }

private:
    Scheduler* _scheduler;
    Scheduler::TimerId _id = 0;
};

bool isLoopbackHost(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The body as text by its content type's charset: a JSON type without one as UTF-8, anything else
// without one (or with one the platform lacks) as Latin-1; none when it does not decode.
std::optional<QString> decodeBody(const QByteArray& body, const QString& contentType) {
    // For `application/json; charset="utf-8"` the first part gives the MIME type, the second loses
    // its eight-character prefix and then its quotes, and leaves utf-8. If the parameter is
    // repeated, the last one wins.
    const QStringList parts = contentType.split(u';');
    const QString mime = parts.value(0).trimmed().toLower();
    QString charset;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString param = parts[i].trimmed();
        if (param.startsWith(QStringLiteral("charset="), Qt::CaseInsensitive)) {
            charset = param.mid(8).trimmed();
            if (charset.size() >= 2 && charset.startsWith(u'"') && charset.endsWith(u'"'))
                charset = charset.mid(1, charset.size() - 2);
        }
    }
    const bool json =
        mime == u"application/json" || (mime.startsWith(u"application/") && mime.endsWith(u"+json"));
    if (charset.isEmpty() && json)
        charset = QStringLiteral("utf-8");
    QStringDecoder decoder;
    if (!charset.isEmpty())
        decoder = QStringDecoder(charset.toLatin1().constData());
    // A default-constructed decoder is invalid too, so this one test covers both a missing charset
    // on a non-JSON type and a charset name that is not supported.
    if (!decoder.isValid())
        return QString::fromLatin1(body);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Streams the file through SHA-256: lower-case hex, or none with `error` set when it cannot be
// read. Yields to the event loop between chunks so a large archive does not stall the UI.
QCoro::Task<std::optional<QString>> sha256HexOfFile(QString filePath, QString* error) {
    // The path is a by-value parameter because it has to live in the coroutine frame across the
    // yields. `error` is a plain pointer, so the caller must keep its target alive until the task
    // ends.
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        co_return std::nullopt;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 sinceYield = 0;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kDigestChunk);
        // read() returns an empty array both at the end and on failure. The error has to be tested
        // before the empty chunk ends the loop, or a failed read would yield the digest of a
        // truncated file.
        if (file.error() != QFileDevice::NoError) {
            if (error)
                *error = file.errorString();
            co_return std::nullopt;
        }
        if (chunk.isEmpty())
            break;
        hash.addData(chunk);
        sinceYield += chunk.size();
        // With 1 MiB chunks the yield comes after each 8 MiB: a 20 MiB file gives way twice, after
        // 8 and after 16 MiB. The hash and the open file stay in the frame meanwhile.
        if (sinceYield >= 8 * kDigestChunk) {
            sinceYield = 0;
            co_await SchedulerDelay(&Scheduler::system(), 0ms);
        }
    }
    co_return QString::fromLatin1(hash.result().toHex());
}

bool constantTimeEquals(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    // The differences of all positions are gathered before the result is tested, so the time does
    // not depend on where the first mismatch lies. Only a difference in length returns early.
    char16_t diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<char16_t>(a[i].unicode() ^ b[i].unicode());
    return diff == 0;
}

QNetworkRequest makeRequest(const QUrl& url) {
    QNetworkRequest request(url);
    // Redirects are followed by Qt itself, but not from HTTPS down to HTTP, so an HTTPS request
    // cannot end on a plain connection.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    return request;
}

// Build metadata and pre-release tags are cut off before splitting: "2.1.5+88" gives 2, 1, 5, and
// "2.2.0-rc.1" gives 2, 2, 0, which makes it equal to the final 2.2.0. A part that does not parse
// as a whole number counts as 0.
QList<qint64> semverParts(const QString& text) {
    QString core = text;
    const qsizetype plus = core.indexOf(u'+');
    if (plus >= 0)
        core = core.left(plus);
    const qsizetype minus = core.indexOf(u'-');
    if (minus >= 0)
        core = core.left(minus);
    core = core.trimmed();
    QList<qint64> parts;
    for (const QString& part : core.split(u'.'))
        parts.append(rules::parseWholeNumber(part).value_or(0));
    return parts;
}

} // namespace

QorvaDesktopUpdater::QorvaDesktopUpdater(QObject* parent)
    : QorvaDesktopUpdater(QorvaDesktopUpdaterOptions{}, parent) {}

// Empty options are replaced by defaults here, so the other methods use these members without null
// tests. The scheduler is a plain pointer that is not owned; it must outlive the updater, whose
// destructor still cancels timers on it.
QorvaDesktopUpdater::QorvaDesktopUpdater(QorvaDesktopUpdaterOptions options, QObject* parent)
    : QorvaChangeNotifier(parent), _scheduler(options.scheduler ? options.scheduler : &Scheduler::system()),
      _preferences(options.preferences ? std::move(options.preferences)
                                       : std::make_shared<SettingsPreferencesStore>()),
      _process(options.processControl ? std::move(options.processControl)
                                      : std::make_shared<QtProcessControl>()),
      _temporaryDirectory(options.temporaryDirectory.isEmpty() ? QDir::tempPath()
                                                               : options.temporaryDirectory),
      _allowLoopbackHttp(options.allowLoopbackHttpForTests),
      _installerTools(std::move(options.installerTools)) {
    QString base =
        options.manifestBaseUrl.isEmpty() ? QString::fromLatin1(kVendorBaseUrl) : options.manifestBaseUrl;
    while (base.endsWith(u'/'))
        base.chop(1);
    _manifestUrl = base + QString::fromLatin1(kManifestPath);
}

QorvaDesktopUpdater::~QorvaDesktopUpdater() {
    // Timer callbacks capture `this` directly, so they are cancelled before the members go.
    // Aborting the reply ends the wait of a running check, which resumes later from the event
    // loop, finds its QPointer null and returns without touching the updater.
    _disposed = true;
    _cancelTimers();
    if (_checkReply)
        _checkReply->abort();
}

void QorvaDesktopUpdater::_logOnce(const QString& line) {
    // The whole text is the key. A refusal that contains an update's key is therefore written
    // again when the manifest names another update.
    if (_loggedOnce.contains(line))
        return;
    _loggedOnce.insert(line);
    qDebug().noquote() << kTag + line;
}

QCoro::Task<std::optional<QString>> QorvaDesktopUpdater::_resolveSigningTeam() {
    // QCoro's co_return moves from a named lvalue: a member is returned as a copy.
    if (_signingTeam)
        co_return std::optional<QString>(_signingTeam);
    std::optional<QString> setting;
    try {
        setting = _preferences->getString(QString::fromLatin1(kTeamPreferenceKey));
    } catch (const std::exception&) {
        // A store that throws is treated like an absent setting, and the bundle's signature
        // decides.
        setting.reset();
    }
    if (setting && !setting->trimmed().isEmpty()) {
        const QString team = setting->trimmed();
        if (bundle_info::isTeamIdentifier(team)) {
            _signingTeam = team;
            co_return std::optional<QString>(team);
        }
        // A malformed setting does not end the lookup; it is logged and the code goes on to
        // codesign.
        _logOnce(QStringLiteral("ignored the setting ") + QString::fromLatin1(kTeamPreferenceKey) +
                 QStringLiteral(": not a team identifier (ten upper-case letters or digits)"));
    }
    const auto bundle = bundle_info::bundlePathFromExecutable(_process->executablePath());
    if (!bundle)
        co_return std::nullopt;
    QPointer<QorvaDesktopUpdater> self(this);
    // A shared reference of the coroutine's own keeps the process control alive if the updater is
    // destroyed while codesign runs.
    const std::shared_ptr<ProcessControl> process = _process;
    QStringList arguments;
    arguments << QStringLiteral("-dv") << *bundle;
    const ProcessOutput shown =
        co_await process->runCapturingOutput(QString::fromLatin1(kCodesignTool), arguments);
    if (!self || shown.exitCode != 0)
        co_return std::nullopt;
    // codesign prints the description on its standard error.
    const auto team =
        bundle_info::teamIdentifierFromCodesignDisplay(shown.standardError + '\n' + shown.standardOutput);
    if (team)
        _signingTeam = team;
    co_return team;
}

void QorvaDesktopUpdater::_cancelTimers() {
    // Zero stands for "no timer". Resetting each id makes a repeated call do nothing, which
    // matters because both _onDispose() and the destructor come through here.
    for (quint64* timer : {&_firstCheckTimer, &_periodicCheckTimer, &_checkDeadline}) {
        if (*timer != 0)
            _scheduler->cancel(*timer);
        *timer = 0;
    }
}

void QorvaDesktopUpdater::_onDispose() {
    _cancelTimers();
    // A check waiting for this reply resumes with an error, so it reads no manifest and leaves the
    // offer as it was.
    if (_checkReply)
        _checkReply->abort();
}

// --- version ------------------------------------------------------------------------------

int QorvaDesktopUpdater::compareSemver(const QString& a, const QString& b) {
    const QList<qint64> pa = semverParts(a);
    const QList<qint64> pb = semverParts(b);
    // Parts are compared as numbers and missing ones count as 0: 2.10.0 is newer than 2.9.3
    // because 10 > 9, and "2.1" equals "2.1.0". Parts after the third are ignored.
    for (int i = 0; i < 3; ++i) {
        const qint64 x = pa.value(i, 0);
        const qint64 y = pb.value(i, 0);
        if (x != y)
            return x > y ? 1 : -1;
    }
    return 0;
}

void QorvaDesktopUpdater::_loadMacBundleVersion() {
    // The bundle can only raise the built-in version. Starting from 2.1.5 build 88, a plist with
    // 2.1.4 changes nothing, 2.1.5 build 91 raises the build to 91, and 2.2.0 build 3 gives 2.2.0
    // with build 3. A newer version without a positive build keeps 88.
    const auto bundle = bundle_info::bundlePathFromExecutable(_process->executablePath());
    if (!bundle)
        return;
    const auto read = bundle_info::readInfoPlistVersion(bundle_info::infoPlistPath(*bundle));
    // A version of 0.0.0 is treated as if the plist gave none.
    if (!read || read->version.isEmpty() || read->version == u"0.0.0")
        return;
    const int c = compareSemver(read->version, _currentVersion);
    if (c > 0) {
        _currentVersion = read->version;
        if (read->build && *read->build > 0)
            _currentBuildNumber = *read->build;
    } else if (c == 0) {
        if (read->build && *read->build > _currentBuildNumber)
            _currentBuildNumber = *read->build;
    }
}

void QorvaDesktopUpdater::start() {
    if (_disposed || _started)
        return;
    // Set before the preference is read, so a second call does nothing even when automatic checks
    // are turned off. The bundle's version is loaded next because the checks compare against it.
    _started = true;
    _loadMacBundleVersion();

    bool autoCheck = true;
    try {
        autoCheck = _preferences->getBool(QString::fromLatin1(kPreferenceKey)).value_or(true);
    } catch (const std::exception&) {
        autoCheck = true; // preferences that cannot be read count as true
    }
    if (!autoCheck || _disposed)
        return;

    // The id is cleared when the timer fires, so _cancelTimers() does not later cancel a one-shot
    // timer that has already run. The returned task is dropped on purpose: a QCoro task starts at
    // once and runs on without being awaited.
    _firstCheckTimer = _scheduler->singleShot(kFirstCheckDelay, [this]() {
        _firstCheckTimer = 0;
        if (!_disposed)
            checkForUpdates();
    });
    // Ticks that fall into a download are skipped, not postponed; the next check comes with the
    // next period.
    _periodicCheckTimer = _scheduler->periodic(kPeriodicCheck, [this]() {
        if (!_disposed && !_isDownloading)
            checkForUpdates();
    });
}

// --- offer --------------------------------------------------------------------------------

bool QorvaDesktopUpdater::isAllowedUrl(const QUrl& url, bool allowLoopbackHttp) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    return allowLoopbackHttp && scheme == u"http" && isLoopbackHost(url.host());
}

bool QorvaDesktopUpdater::hasUpdate() const {
    return _availableUpdate && _availableUpdate->downloadUrl && !_availableUpdate->downloadUrl->isEmpty();
}

bool QorvaDesktopUpdater::shouldShowBanner() const {
    if (!hasUpdate())
        return false;
    // An unset _dismissedKey differs from any key, so a new offer is shown. A mandatory update
    // ignores the dismissal.
    return _availableUpdate->mandatory || _dismissedKey != _availableUpdate->key();
}

void QorvaDesktopUpdater::dismissBanner() {
    if (!_availableUpdate || _availableUpdate->mandatory)
        return;
    // Keeping the key rather than a flag limits the dismissal to this update: an offer with
    // another key brings the banner back. The offer itself stays, so hasUpdate() is still true.
    _dismissedKey = _availableUpdate->key();
    _safeNotifyListeners();
}

QVariant QorvaDesktopUpdater::availableUpdateValue() const {
    return _availableUpdate ? QVariant::fromValue(*_availableUpdate) : QVariant();
}

// --- manifest check -----------------------------------------------------------------------

QCoro::Task<std::optional<QorvaDesktopUpdateInfo>> QorvaDesktopUpdater::checkForUpdates() {
    if (_disposed)
        co_return std::nullopt;
    if (_isChecking) // a copy: QCoro's co_return would move the offer out of the member
        co_return std::optional<QorvaDesktopUpdateInfo>(_availableUpdate);
    // Guards against overlapping checks, which share _checkReply and _checkDeadline. A caller
    // arriving meanwhile gets the current offer at once and does not wait for the new result.
    _isChecking = true;
    _safeNotifyListeners();

    QPointer<QorvaDesktopUpdater> self(this);
    Scheduler* scheduler = _scheduler;
    const QUrl url(_manifestUrl, QUrl::StrictMode);
    std::optional<QorvaDesktopUpdateInfo> read;
    bool readable = false;

    // A refused address sends no request and leaves `readable` false, so the check ends with the
    // earlier offer unchanged.
    if (url.isValid() && !url.scheme().isEmpty() && isAllowedUrl(url, _allowLoopbackHttp)) {
        // A new HTTP client for each check, gone when the check ends.
        auto network = std::make_unique<QNetworkAccessManager>();
        QNetworkRequest request = makeRequest(url);
        request.setTransferTimeout(static_cast<int>(std::chrono::milliseconds(kManifestTimeLimit).count()));
        QNetworkReply* reply = network->get(request);
        _checkReply = reply;
        // Counts the bytes as they arrive, so an oversized body is stopped during the transfer
        // instead of being buffered whole. The abort sets an error, which the test after the wait
        // turns into an unreadable manifest.
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
            if (received > kMaxManifestBytes)
                reply->abort();
        });
        // The total limit of 25 s; Qt's transfer timeout only measures inactivity.
        const QPointer<QNetworkReply> guard(reply);
        // The callback holds a QPointer and not the updater, so it does nothing once the reply is
        // gone.
        _checkDeadline = scheduler->singleShot(kManifestTimeLimit, [guard]() {
            if (guard)
                guard->abort();
        });
        co_await ReplyActivity(reply, /*finishedOnly=*/true);
        if (!self)
            co_return std::nullopt; // the destructor has cancelled the deadline
        scheduler->cancel(_checkDeadline);
        _checkDeadline = 0;
        if (guard && guard->error() == QNetworkReply::NoError &&
            guard->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
            const QByteArray body = guard->readAll();
            const auto text = decodeBody(body, guard->header(QNetworkRequest::ContentTypeHeader).toString());
            // The text is decoded by its own charset first and handed to the parser as UTF-8, so a
            // Latin-1 manifest is read correctly too.
            const auto json = text ? parseJson(text->toUtf8()) : std::nullopt;
            if (json && json->is_object()) {
                try {
                    read = QorvaDesktopUpdateInfo::fromManifest(*json, _appId);
                    readable = true;
                } catch (const std::exception&) {
                    // A manifest that does not convert counts like a failed request: the earlier
                    // offer is kept rather than withdrawn.
                    readable = false;
                }
            }
        }
        _checkReply = nullptr;
    }

    // Only a manifest that was read may change the offer. Against 2.1.5 build 88, a manifest of
    // 2.1.5 build 88 or 2.1.4 build 200 clears it, while 2.1.5 build 89 goes on to the next tests.
    // The team comes last, so codesign is started only for a manifest that passed the others.
    if (readable && !_disposed) {
        const int c = compareSemver(read->version, _currentVersion);
        if (c < 0 || (c == 0 && read->buildNumber <= _currentBuildNumber)) {
            _availableUpdate.reset();
        } else if (!read->downloadUrl) {
            _availableUpdate.reset();
        } else if (!isAllowedUrl(QUrl(*read->downloadUrl, QUrl::StrictMode), _allowLoopbackHttp)) {
            // Only an HTTPS archive is ever offered.
            _logOnce(QStringLiteral("refused a download URL that is not HTTPS"));
            _availableUpdate.reset();
        } else if (!read->hasArchiveDigest()) {
            // Without the archive's digest nothing ties the download to the manifest.
            _logOnce(QStringLiteral("no update: the manifest gives no valid SHA-256 of the archive of ") +
                     read->key());
            _availableUpdate.reset();
        } else {
            // An update is installed only when its signature names the installed application's
            // team; with no team known there is nothing it could be checked against.
            const auto team = co_await _resolveSigningTeam();
            if (!self)
                co_return std::nullopt;
            if (_disposed) {
                // Disposed meanwhile: the offer stays as it was.
            } else if (!team) {
                _logOnce(QStringLiteral("update ") + read->key() +
                         QStringLiteral(" refused: the signing team of the installed application is unknown "
                                        "(not team-signed, and no setting ") +
                         QString::fromLatin1(kTeamPreferenceKey) + u')');
                _availableUpdate.reset();
            } else {
                _availableUpdate = read;
                _statusMessage =
                    QStringLiteral("Mise à jour v") + read->version + QStringLiteral(" disponible.");
            }
        }
    }

    // While this flag stays set, each later check returns at once with the old offer, so the path
    // taken by a surviving updater has to end here.
    _isChecking = false;
    _safeNotifyListeners();
    co_return _disposed ? std::nullopt : _availableUpdate;
}

// --- download -----------------------------------------------------------------------------

QString QorvaDesktopUpdater::archiveFileName(const QUrl& url) {
    // "My%20App.zip" is decoded to "My App.zip" and becomes "My_App.zip". Cutting from the left
    // keeps the extension of a long name.
    QString name = url.fileName(QUrl::FullyDecoded);
    if (name.isEmpty())
        return QStringLiteral("update.zip");
    for (QChar& c : name) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                           u == u'.' || u == u'-' || u == u'_' || u == u'+';
        if (!plain)
            c = u'_';
    }
    if (name.size() > 120)
        name = name.right(120);
    return name;
}

QCoro::Task<bool> QorvaDesktopUpdater::verifyFileSha256(QString filePath, QString expected) {
    const QString want = expected.trimmed().toLower();
    if (want.isEmpty())
        co_return true;
    if (!QFileInfo::exists(filePath))
        co_return false;
    // A missing and an unreadable file both give false without a reason. downloadUpdate() calls
    // sha256HexOfFile itself and can therefore show the read error.
    const auto actual = co_await sha256HexOfFile(filePath, nullptr);
    if (!actual)
        co_return false;
    co_return constantTimeEquals(*actual, want);
}

QCoro::Task<bool> QorvaDesktopUpdater::downloadUpdate(std::function<void(double)> onProgress) {
    if (_disposed)
        co_return false;
    if (!_availableUpdate || !_availableUpdate->downloadUrl || _availableUpdate->downloadUrl->isEmpty()) {
        _statusMessage = QStringLiteral("Aucun lien de téléchargement disponible pour cette plateforme.");
        _safeNotifyListeners();
        co_return false;
    }
    // The download works on this record to its end, whatever happens to the offer meanwhile.
    const QorvaDesktopUpdateInfo info = *_availableUpdate;
    QPointer<QorvaDesktopUpdater> self(this);
    const QString key = desktopAppKey(_appId);
    // Becomes part of the file name, so downloads started at different milliseconds get different
    // files.
    const qint64 startedAt = _scheduler->nowMillis();

    _isDownloading = true;
    _downloadProgress = 0;
    _statusMessage = QStringLiteral("Téléchargement de ") + desktopAppDisplayName(_appId) +
                     QStringLiteral(" v") + info.version + QStringLiteral("…");
    _safeNotifyListeners();

    const QUrl url(*info.downloadUrl, QUrl::StrictMode);
    auto network = std::make_unique<QNetworkAccessManager>();
    QPointer<QNetworkReply> reply;
    QFile file;
    QString filePath;
    QString failure;
    bool failed = false;
    // The inactivity limit: restarted by every chunk; when it runs out the transfer is aborted.
    ScopedTimer inactivity(_scheduler);
    // An abort caused by the time limit looks like any cancelled request to Qt. This flag lets
    // transferFailure() tell the two apart and name the 60 s limit.
    auto stalled = std::make_shared<bool>(false);
    auto armInactivity = [&inactivity, &reply, stalled]() {
        const QPointer<QNetworkReply> guard(reply);
        inactivity.arm(kDownloadInactivityLimit, [guard, stalled]() {
            *stalled = true;
            if (guard)
                guard->abort();
        });
    };
    auto transferFailure = [&reply, stalled]() {
        if (*stalled)
            return QStringLiteral("aucune donnée reçue depuis %1 s, transfert abandonné.")
                .arg(std::chrono::seconds(kDownloadInactivityLimit).count());
        return reply ? reply->errorString() : QStringLiteral("connexion interrompue.");
    };
    // Only records the failure; the caller must still break to reach the clean-up after the block.
    auto fail = [&](const QString& description) {
        failed = true;
        failure = description;
    };
    // The updater itself was destroyed mid-way: drop the partial file, touch nothing else.
    auto abandon = [&]() {
        // Runs when the updater is gone, so it may use locals of the coroutine only and no member.
        if (reply)
            reply->abort();
        if (file.isOpen())
            file.close();
        if (!filePath.isEmpty())
            QFile::remove(filePath);
    };

    // A block that runs once: `break` leads to the common failure handling below it, while success
    // and a wrong digest return from inside.
    do {
        if (!isAllowedUrl(url, _allowLoopbackHttp)) {
            fail(QStringLiteral("lien de téléchargement refusé (HTTPS requis)."));
            break;
        }
        reply = network->get(makeRequest(url)); // no total limit: archives are large
        armInactivity();
        co_await ReplyActivity(reply, /*finishedOnly=*/false);
        if (!self) {
            abandon();
            co_return false;
        }
        if (!reply) {
            fail(QStringLiteral("connexion interrompue."));
            break;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // No status means that no HTTP response arrived at all, for example after a failed
        // connection or a timeout.
        if (!status.isValid()) {
            fail(transferFailure());
            break;
        }
        if (status.toInt() != 200) {
            fail(QStringLiteral("Code HTTP ") + QString::number(status.toInt()));
            break;
        }
        // A web page delivered with status 200 is taken as a missing archive, before any file is
        // created.
        if (reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower().contains(u"text/html")) {
            fail(QStringLiteral("Fichier de mise à jour introuvable sur le serveur."));
            break;
        }

        // An archive "pos.zip" started at 5000 gives a name ending in "_update_5000_pos.zip". The
        // link test below is separate because QFileInfo::exists follows links and reports a
        // dangling one as absent.
        filePath = QDir(_temporaryDirectory)
                       .filePath(QStringLiteral("qorva_") + key + QStringLiteral("_update_") +
                                 QString::number(startedAt) + u'_' + archiveFileName(url));
        // Created afresh: an earlier file (or a link) of that name is removed, and the new one is
        // opened exclusively, so the archive never lands behind a planted link.
        if (QFileInfo(filePath).isSymLink() || QFileInfo::exists(filePath))
            QFile::remove(filePath);
        file.setFileName(filePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            fail(file.errorString());
            break;
        }

        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // Without a declared length the total is 0; progress then stays at 0.5 and onProgress is
        // not called. With 100 bytes declared and 25 received it is 0.25.
        const qint64 total = length.isValid() ? length.toLongLong() : 0;
        qint64 received = 0;
        for (;;) {
            // Buffered data is taken before the end is tested, because a finished reply can still
            // hold unread bytes; the other order would cut off the end of the archive.
            if (reply && reply->bytesAvailable() > 0) {
                const QByteArray chunk = reply->readAll();
                // A short write, such as on a full disk, ends this inner loop only; the `failed`
                // test after the loop then leaves the outer block.
                if (file.write(chunk) != chunk.size()) {
                    fail(file.errorString());
                    break;
                }
                received += chunk.size();
                armInactivity();
                if (total >= 1) {
                    _downloadProgress = std::clamp(double(received) / double(total), 0.0, 1.0);
                    if (onProgress) {
                        onProgress(_downloadProgress);
                        // The callback is the caller's code and may have deleted the updater.
                        if (!self) {
                            abandon();
                            co_return false;
                        }
                    }
                } else {
                    _downloadProgress = 0.5;
                }
                _safeNotifyListeners();
                continue;
            }
            if (!reply || reply->isFinished())
                break;
            co_await ReplyActivity(reply, /*finishedOnly=*/false);
            if (!self) {
                abandon();
                co_return false;
            }
        }
        // The limit covers the transfer only. Hashing yields to the event loop, where a timer
        // still armed could fire.
        inactivity.cancel();
        if (failed)
            break;
        if (!reply) {
            fail(QStringLiteral("connexion interrompue."));
            break;
        }
        if (reply->error() != QNetworkReply::NoError || *stalled) {
            fail(transferFailure());
            break;
        }
        // Written data may still sit in the buffer, so a write error can first appear here. The
        // file must be flushed and closed before hashing, because the digest opens it again by
        // path.
        if (!file.flush()) {
            fail(file.errorString());
            break;
        }
        file.close();

        _statusMessage = QStringLiteral("Vérification cryptographique SHA-256…");
        _safeNotifyListeners();
        // The offer always carries the digest; an archive is never accepted without one.
        const QString expected = info.sha256.value_or(QString()).trimmed().toLower();
        bool verified = false;
        if (QorvaDesktopUpdateInfo::isSha256Hex(expected)) {
            if (!QFileInfo::exists(filePath)) {
                verified = false;
            } else {
                QString readError;
                const auto digest = co_await sha256HexOfFile(filePath, &readError);
                if (!self) {
                    abandon();
                    co_return false;
                }
                if (!digest) {
                    // An unreadable archive is reported as a download failure with its read error,
                    // separate from a digest that does not match.
                    fail(readError);
                    break;
                }
                verified = constantTimeEquals(*digest, expected);
            }
        }
        // Also reached when the expected text is no valid digest, since `verified` starts as
        // false. This path cleans up by itself because its message differs from the common one.
        if (!verified) {
            QFile::remove(filePath);
            _downloadedFilePath.reset();
            _statusMessage = QStringLiteral("Échec de vérification d'intégrité (SHA-256 invalide).");
            _isDownloading = false;
            _safeNotifyListeners();
            co_return false;
        }

        // Set before the notification, so listeners that react to the change already find the path
        // that restartToUpdate() needs.
        _downloadedFilePath = filePath;
        _downloadProgress = 1;
        _statusMessage = QStringLiteral("Téléchargement prêt. Redémarrage…");
        _isDownloading = false;
        _safeNotifyListeners();
        co_return true;
    } while (false);

    // Failure: no partial or rejected archive stays on disk.
    if (reply && !reply->isFinished())
        reply->abort();
    if (file.isOpen())
        file.close();
    if (!filePath.isEmpty() && QFileInfo::exists(filePath))
        QFile::remove(filePath);
    // Also drops the path of an earlier successful download. The offer is untouched, so the
    // download can be started again.
    _downloadedFilePath.reset();
    _isDownloading = false;
    _statusMessage = QStringLiteral("Échec du téléchargement : ") + failure;
    _safeNotifyListeners();
    co_return false;
}

// --- restart and install --------------------------------------------------------------------

QCoro::Task<> QorvaDesktopUpdater::restartToUpdate() {
    if (!_downloadedFilePath || !QFileInfo::exists(*_downloadedFilePath))
        co_return;
    // These copies serve the steps after each wait. The last ones, the delay and the exit, use
    // nothing but them and still run if the updater has been destroyed by then.
    const std::shared_ptr<ProcessControl> process = _process;
    Scheduler* scheduler = _scheduler;
    const QString key = desktopAppKey(_appId);
    const QString tempDir = _temporaryDirectory;
    QPointer<QorvaDesktopUpdater> self(this);

    const auto team = co_await _resolveSigningTeam();
    if (!self)
        co_return;
    if (!team) {
        _logOnce(
            QStringLiteral("refused to install: the signing team of the installed application is unknown"));
        co_return;
    }

    installer_script::Inputs inputs;
    // The process id is that of the running program, which exits only after the script has been
    // started.
    inputs.targetPid = process->currentPid();
    inputs.archivePath = *_downloadedFilePath;
    inputs.appBundlePath =
        installer_script::installedBundlePath(process->executablePath(), desktopAppBundleName(_appId));
    inputs.appDefaultName = desktopAppBundleName(_appId);
    inputs.logFile = installer_script::logPath(tempDir, key);
    inputs.teamId = *team;
    const auto script = installer_script::build(inputs, _installerTools);
    if (!script) {
        qDebug().noquote() << kTag + QStringLiteral("cannot write the installer script for these paths");
        co_return;
    }
    const QString scriptFile = installer_script::scriptPath(tempDir, key);
    {
        // An earlier script, or a link planted at its name, is removed (never followed); the new
        // one is created exclusively, for its owner only.
        QFile::remove(scriptFile);
        QFile out(scriptFile);
        const QByteArray bytes = script->toUtf8();
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) ||
            out.write(bytes) != bytes.size() || !out.flush()) {
            qDebug().noquote() << kTag + QStringLiteral("cannot write the installer script: ") +
                                      out.errorString();
            // Tells a failed open from a failed write: only a file that this call created is
            // removed, and one that could not be opened is left alone.
            if (out.isOpen()) {
                out.close();
                QFile::remove(scriptFile);
            }
            co_return;
        }
        out.close();
    }

    QStringList chmodArguments;
    // Gives the owner read, write and execute rights regardless of the umask, which can reduce the
    // permissions passed to open().
    chmodArguments << QStringLiteral("700") << scriptFile;
    co_await process->runToEnd(QStringLiteral("chmod"), chmodArguments);
    if (!self)
        co_return;

    QStringList arguments;
    // With `sh -c`, the first argument after the command becomes $0 and the next one $1. The
    // script's path thus reaches the launch command as a parameter and is not parsed as shell
    // text.
    arguments << QStringLiteral("-c") << installer_script::launchCommand() << QStringLiteral("qorva_upd")
              << scriptFile;
    if (!process->startDetached(QStringLiteral("/bin/sh"), arguments, tempDir)) {
        qDebug().noquote() << kTag + QStringLiteral("cannot start the installer script");
        co_return;
    }
    // The event loop keeps running for 300 ms between starting the script and ending the program.
    co_await SchedulerDelay(scheduler, kExitDelay);
    process->exit(0);
}

} // namespace qorva
