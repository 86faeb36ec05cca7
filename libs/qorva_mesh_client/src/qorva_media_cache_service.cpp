/*
 * Downloads media files listed in a manifest into one flat directory and turns media paths held
 * elsewhere into something that can be opened. A download reduces the entry to a bare file name,
 * reuses a matching file on disk, or fetches the body into memory under a size cap and a deadline,
 * checks it, and moves it into place through a temporary file. Successful files are recorded in an
 * alias map, which path resolving consults before it looks at the disk or builds a URL. Waiting
 * operations share the disposed flag and a guarded pointer to the service, and test both after
 * resuming before they touch its members.
 */
#include "qorva_media_cache_service.h"

#include "time/scheduler.h"

#include <QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace qorva {

namespace {

// Without noquote() Qt would wrap the text in quotes and escape it. Control characters therefore
// reach the log as they are, unless the caller has passed the name through _shownFileName.
void logLine(const QString& sentence) {
    qWarning().noquote() << QStringLiteral("[QorvaMediaCache] ") + sentence;
}

// Percent-encoding of a URI component: everything but A-Z a-z 0-9 - _ . ! ~ * ' ( ).
QString encodeUriComponent(const QString& text) {
    // Qt already leaves letters, digits and - . _ ~ alone; the second argument adds the other
    // exceptions. "a b.png" becomes "a%20b.png", and a slash becomes "%2F", so the result stays a
    // single path piece.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!~*'()"));
}

// Going through UTF-16 lets the standard library convert names with non-ASCII characters to the
// platform's own path encoding.
std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// Whether the cached file at `path` still matches the entry: its digest when one is expected,
// otherwise its size (any non-empty file when no size is given). A file that cannot be read
// does not match.
bool cachedFileMatches(const QString& path, const QString& expectedDigest, qint64 expectedSize) {
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The digest must already be trimmed and in lower case, because toHex() gives lower case and
    // the comparison is exact. Once a digest is given, the size is not looked at.
    if (!expectedDigest.isEmpty()) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!hash.addData(&file))
            return false;
        return QString::fromLatin1(hash.result().toHex()) == expectedDigest;
    }
    const qint64 size = file.size();
    return expectedSize > 0 ? size == expectedSize : size > 0;
}

// Writes `bytes` to `part` (replacing any file there, flushed to disk) and moves it to
// `target`, replacing the file there in one step. Empty on success, else the error.
QString writeAndMove(const QByteArray& bytes, const QString& part, const QString& target) {
    // Remove a stale ".part" first (a link included, never followed), then create it anew.
    if (QFileInfo(part).exists() || QFileInfo(part).isSymLink()) {
        // exists() follows links and answers false for a dangling one, which is why the link test
        // stands beside it. remove() deletes the link itself, not the file it leads to.
        QFile stale(part);
        if (!stale.remove())
            return QStringLiteral("cannot replace %1: %2").arg(part, stale.errorString());
    }
    QFile file(part);
    // NewOnly makes the open fail if something has appeared under this name since the removal,
    // rather than writing into it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QStringLiteral("cannot create %1: %2").arg(part, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        return QStringLiteral("cannot write %1: %2").arg(part, file.errorString());
#ifdef Q_OS_UNIX
    // flush() only hands the data to the operating system. Syncing before the rename keeps a power
    // cut from leaving the final name on a file whose contents never reached the disk.
    if (::fsync(file.handle()) != 0)
        return QStringLiteral("cannot flush %1 to disk").arg(part);
#endif
    file.close();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("cannot write %1: %2").arg(part, file.errorString());

    std::error_code error;
    // QFile::rename refuses to overwrite an existing file, whereas this call replaces it, so
    // readers of the target see either the old file or the complete new one.
    std::filesystem::rename(fsPath(part), fsPath(target), error);
    if (error)
        return QStringLiteral("cannot move %1 to %2: %3")
            .arg(part, target, QString::fromStdString(error.message()));
    return {};
}

// A reply can resume the waiting coroutine from inside its own finished signal. Deleting it there
// directly would destroy an object that is still emitting, so deletion waits for the event loop.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

// The network manager is a child of the service, and the replies it creates become its own
// children; dispose() depends on that to find the running downloads.
QorvaMediaCacheService::QorvaMediaCacheService(QString baseDirectory, Scheduler* scheduler, QObject* parent)
    : QObject(parent), _baseDirectory(std::move(baseDirectory)),
      _scheduler(scheduler ? scheduler : &Scheduler::system()), _client(new QNetworkAccessManager(this)) {}

// The members are still alive at this point, so a coroutine resumed by an abort can read the
// disposed flag and leave.
QorvaMediaCacheService::~QorvaMediaCacheService() {
    dispose();
}

void QorvaMediaCacheService::dispose() {
    if (_disposed)
        return;
    // Set before the aborts, since abort() emits finished at once and may resume a coroutine that
    // tests this flag straight away.
    _disposed = true;
    // Closing the client: every running download ends now (its coroutine sees the flag).
    const QList<QNetworkReply*> replies = _client->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        if (!reply->isFinished())
            reply->abort();
    }
}

// ==================================================================== small tests

bool QorvaMediaCacheService::verifySha256(const QByteArray& bytes, const QString& expected) {
    // Lower case matches the output of toHex(), so a digest written in capitals compares equal.
    const QString wanted = expected.trimmed().toLower();
    if (wanted.isEmpty())
        return true;
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) == wanted;
}

QString QorvaMediaCacheService::extractBasename(const QString& path) {
    QString text = path.trimmed();
    if (text.isEmpty())
        return {};
    // Query and fragment go before the split, so a slash inside them is not taken for a path
    // separator: "/m/a.png?from=/b/c" gives "a.png", not "c".
    const qsizetype query = text.indexOf(u'?');
    if (query >= 0)
        text.truncate(query);
    const qsizetype fragment = text.indexOf(u'#');
    if (fragment >= 0)
        text.truncate(fragment);
    // Windows separators count as well: "C:\img\logo.png" gives "logo.png". Empty pieces are
    // dropped, so "/img/logo/" gives "logo".
    text.replace(u'\\', u'/');
    const QStringList pieces = text.split(u'/', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return {};
    const QString& last = pieces.last();
    if (last == QLatin1String(".") || last == QLatin1String(".."))
        return {};
    return last;
}

QString QorvaMediaCacheService::_normalizeBaseUrl(const QString& url) {
    QString text = url.trimmed();
    if (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

bool QorvaMediaCacheService::_isRemoteUrl(const QString& path) {
    const QString lower = path.toLower();
    return lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://"));
}

// The match is case-sensitive and needs the prefix at the very start, so "/assets/x.png" is not an
// application asset.
bool QorvaMediaCacheService::_isAppAsset(const QString& path) {
    return path.startsWith(QLatin1String("assets/")) || path.startsWith(QLatin1String("packages/"));
}

bool QorvaMediaCacheService::_isSafeFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(u'/') ||
        name.contains(u'\\'))
        return false;
    // A ".part" name is a download under way, never a cached file.
    if (name.endsWith(QLatin1String(".part"), Qt::CaseInsensitive))
        return false;
    // This covers NUL, which would end the name early in system calls, and line breaks, which
    // would split a log line.
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

// A line feed becomes "\x0a" and NUL becomes "\0", so a refused name stays on one log line and its
// hidden characters can be seen.
QString QorvaMediaCacheService::_shownFileName(const QString& name) {
    QString shown;
    for (const QChar c : name) {
        if (c == QChar(u'\0'))
            shown += QLatin1String("\\0");
        else if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            shown += c;
    }
    return shown;
}

bool QorvaMediaCacheService::_isSameOrigin(const QString& url, const QString& baseUrl) {
    const QUrl a(url);
    const QUrl b(baseUrl);
    return a.isValid() && b.isValid() && !a.host().isEmpty() &&
           a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(80) == b.port(80);
}

// ==================================================================== directory and aliases

QCoro::Task<std::optional<QString>> QorvaMediaCacheService::ensureCacheDirectory() {
    // The work is done without suspending; the coroutine form only lets callers await it.
    co_return _ensureCacheDirectoryNow();
}

std::optional<QString> QorvaMediaCacheService::_ensureCacheDirectoryNow() {
    if (_disposed)
        return std::nullopt;
    // A known path is kept for the life of the service. If the directory has been deleted
    // meanwhile it is made again at the same place, without a second indexing pass.
    if (_cacheDirectory) {
        if (!QFileInfo(*_cacheDirectory).isDir() && !QDir().mkpath(*_cacheDirectory)) {
            logLine(QStringLiteral("Unable to recreate cache directory: cannot create ") + *_cacheDirectory);
            return std::nullopt;
        }
        return _cacheDirectory;
    }
    const QString base = _baseDirectory.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             : _baseDirectory;
    if (base.isEmpty()) {
        logLine(QStringLiteral("Unable to initialize cache directory: no application-support directory"));
        return std::nullopt;
    }
    const QString path =
        QFileInfo(QDir(base).filePath(QString::fromLatin1(directoryName))).absoluteFilePath();
    // The second isDir() confirms the outcome on disk instead of relying on mkpath() alone.
    if (!QFileInfo(path).isDir() && (!QDir().mkpath(path) || !QFileInfo(path).isDir())) {
        logLine(QStringLiteral("Unable to initialize cache directory: cannot create ") + path);
        return std::nullopt;
    }
    // Stored only after the directory is known to exist, so a failed attempt leaves the field
    // empty and the next call starts over.
    _cacheDirectory = path;
    _indexExistingFiles(path);
    return _cacheDirectory;
}

void QorvaMediaCacheService::_indexExistingFiles(const QString& directory) {
    // Direct entries only; links are not followed and not taken.
    QDirIterator it(directory, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isFile() || info.isSymLink())
            continue;
        // Files are taken by name alone, with no digest check; downloadAsset does that when an
        // entry asks for the file. Leftovers of interrupted downloads are skipped so that no alias
        // leads to a partial file.
        const QString name = extractBasename(info.filePath());
        if (!name.isEmpty() && !name.endsWith(QLatin1String(".part")))
            _aliases.insert(name, info.absoluteFilePath());
    }
}

// Records the spellings under which an entry may be looked up. Filename "logo.png", original path
// "/img/logo.png" and relative URL "/api/media/logo.png" give three keys for one file. An insert
// replaces an existing key, so when entries share a spelling the latest one wins.
void QorvaMediaCacheService::_registerAssetAliases(const MediaAssetRef& entry, const QString& localPath) {
    const auto alias = [&](const QString& key) {
        if (!key.isEmpty())
            _aliases.insert(key, localPath);
    };
    alias(extractBasename(entry.filename));
    alias(entry.filename.trimmed());
    const QString originalPath = entry.originalPath.trimmed();
    if (!originalPath.isEmpty()) {
        alias(originalPath);
        alias(extractBasename(originalPath));
    }
    alias(entry.relativeUrl.trimmed());
}

// ==================================================================== downloads

QCoro::Task<std::optional<QString>>
QorvaMediaCacheService::downloadAsset(MediaAssetRef entry, HttpHeaders headers, QString baseUrl) {
    // The parameters are taken by value because the coroutine may still be suspended after the
    // caller's own objects are gone.
    if (_disposed)
        co_return std::nullopt;
    const QString base = _normalizeBaseUrl(baseUrl);
    if (base.isEmpty())
        co_return std::nullopt;
    // Remembered before the entry itself is examined, so even a refused entry updates the base
    // that resolveMediaPath falls back on.
    _lastBaseUrl = base;
    // The original path stands in only for a completely empty filename; one made of spaces gives
    // an empty base name and ends the download.
    const QString baseName = extractBasename(entry.filename.isEmpty() ? entry.originalPath : entry.filename);
    if (baseName.isEmpty())
        co_return std::nullopt;
    if (!_isSafeFileName(baseName)) {
        logLine(QStringLiteral("Refused unsafe file name: ") + _shownFileName(baseName));
        co_return std::nullopt;
    }

    const QPointer<QorvaMediaCacheService> self(this);
    const std::optional<QString> directory = co_await ensureCacheDirectory();
    // The pointer is tested first, because reading the flag of a destroyed service would be
    // invalid.
    if (!self || _disposed || !directory)
        co_return std::nullopt;

    const QString target = QDir(*directory).filePath(baseName);
    const QString expectedDigest = entry.sha256.trimmed().toLower();

    // Reuse what is already there when it still matches.
    if (cachedFileMatches(target, expectedDigest, entry.sizeBytes)) {
        // Registered on reuse too, since this entry may carry spellings that the index of existing
        // files does not know.
        _registerAssetAliases(entry, target);
        co_return target;
    }

    QString urlPath = entry.relativeUrl.trimmed();
    if (urlPath.isEmpty())
        urlPath = QStringLiteral("/api/media/") + encodeUriComponent(baseName);
    QString url = urlPath;
    if (!_isRemoteUrl(urlPath))
        url = base + (urlPath.startsWith(u'/') ? QString() : QStringLiteral("/")) + urlPath;
    // Media come from the master itself: a full URL naming another host (or another port or
    // scheme on it) is not fetched, so the master's manifest cannot send the kiosk anywhere on
    // the network.
    if (!_isSameOrigin(url, base)) {
        logLine(QStringLiteral("Refused media URL outside the master for %1: %2").arg(baseName, url));
        co_return std::nullopt;
    }

    QNetworkRequest request{QUrl(url)};
    for (const auto& [name, value] : std::as_const(headers))
        request.setRawHeader(name.toUtf8(), value.toUtf8());
    // A redirect would carry those headers elsewhere: a 3xx answer is a failed download.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The transfer timeout only catches silence; the deadline below bounds the whole answer.
    request.setTransferTimeout(static_cast<int>(std::chrono::milliseconds(downloadTimeout).count()));
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(_client->get(request));

    // Copied out of the service because the timer is cancelled after the wait, before it is known
    // whether the service still exists.
    Scheduler* scheduler = _scheduler;
    // The body is taken from the reply as it arrives and refused as soon as it passes the
    // manifest's size (or the cap without one): a hostile or broken master cannot fill memory.
    const qint64 cap = entry.sizeBytes > 0 ? std::min(entry.sizeBytes, maxDownloadBytes) : maxDownloadBytes;
    struct Transfer {
        QByteArray body;
        bool timedOut = false;
        bool tooLarge = false;
    };
    // Shared with the handlers, because the reply is deleted later than the coroutine frame and a
    // handler must not reach into a frame that is gone.
    auto transfer = std::make_shared<Transfer>();
    const QPointer<QNetworkReply> guard(reply.get());
    // The flag is set before the abort, which can resume the coroutine immediately; otherwise the
    // refusal would look like an ordinary network error.
    const auto refuse = [guard, transfer] {
        transfer->tooLarge = true;
        if (guard && !guard->isFinished())
            guard->abort();
    };
    // Refuses on the announced length, before the body is collected. A missing header reads as
    // zero and passes, leaving the limit to the running count below.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [guard, cap, refuse] {
        if (guard && guard->header(QNetworkRequest::ContentLengthHeader).toLongLong() > cap)
            refuse();
    });
    QObject::connect(reply.get(), &QIODevice::readyRead, reply.get(), [guard, transfer, cap, refuse] {
        if (!guard || transfer->tooLarge)
            return;
        // Reads at most one byte past the cap, enough to prove the excess. With a cap of 1000 and
        // 400 bytes held, it asks for no more than 601.
        transfer->body += guard->read(cap + 1 - transfer->body.size());
        if (transfer->body.size() > cap)
            refuse();
    });
    const Scheduler::TimerId deadline = scheduler->singleShot(downloadTimeout, [guard, transfer] {
        if (guard && !guard->isFinished()) {
            transfer->timedOut = true;
            guard->abort();
        }
    });
    co_await reply.get();
    // Cancelled on every path out of the wait, ahead of the returns below.
    scheduler->cancel(deadline);
    if (!self || _disposed)
        co_return std::nullopt;

    const auto fail = [&](const QString& error) {
        logLine(QStringLiteral("Download failed for %1: %2").arg(baseName, error));
    };
    if (!transfer->tooLarge) {
        // Picks up bytes that were still buffered when the reply finished, under the same limit as
        // the handler.
        transfer->body += reply->read(cap + 1 - transfer->body.size());
        transfer->tooLarge = transfer->body.size() > cap;
    }
    // Size and deadline are tested before the reply's own error, since both end in an abort that
    // would otherwise be reported as a cancelled operation.
    if (transfer->tooLarge) {
        fail(QStringLiteral("answer larger than %1 bytes").arg(cap));
        co_return std::nullopt;
    }
    if (transfer->timedOut) {
        fail(QStringLiteral("no complete answer within %1 s").arg(downloadTimeout.count()));
        co_return std::nullopt;
    }
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    // Errors below 200 are transport and proxy failures: no complete answer was read.
    if (!statusAttribute.isValid() || (error != QNetworkReply::NoError && error < 200)) {
        fail(reply->errorString());
        co_return std::nullopt;
    }
    const int status = statusAttribute.toInt();
    // Qt reports a 404 as an error above 200, so it passes the transport test and is logged here
    // with its status. An unfollowed redirect carries no error at all and is stopped by this line.
    if (status != 200) {
        logLine(QStringLiteral("HTTP %1 downloading %2 from %3").arg(QString::number(status), baseName, url));
        co_return std::nullopt;
    }
    if (error != QNetworkReply::NoError) {
        fail(reply->errorString());
        co_return std::nullopt;
    }
    const QByteArray body = std::move(transfer->body);
    // Checked in memory before anything is written, so a wrong body leaves the file already in the
    // cache untouched.
    if (!expectedDigest.isEmpty() && !verifySha256(body, expectedDigest)) {
        logLine(QStringLiteral("SHA-256 verification failed for ") + baseName);
        co_return std::nullopt;
    }
    // Written, flushed and moved without a wait in between: no other download of this name
    // can write the same ".part" file meanwhile.
    const QString writeError = writeAndMove(body, target + QStringLiteral(".part"), target);
    if (!writeError.isEmpty()) {
        fail(writeError);
        co_return std::nullopt;
    }
    // Aliases are added only after the move, so they lead to a complete file.
    _registerAssetAliases(entry, target);
    co_return target;
}

QCoro::Task<int> QorvaMediaCacheService::syncManifest(QList<MediaAssetRef> manifest, HttpHeaders headers,
                                                      QString baseUrl) {
    if (_disposed || manifest.isEmpty())
        co_return 0;
    _lastBaseUrl = _normalizeBaseUrl(baseUrl);

    const QPointer<QorvaMediaCacheService> self(this);
    // Tells a lost directory from one that was never made. In the second case the sync goes on,
    // because each download asks for the directory again and may succeed.
    const bool directoryWasKnown = _cacheDirectory.has_value();
    const std::optional<QString> directory = co_await ensureCacheDirectory();
    if (!self || _disposed)
        co_return 0;
    // A directory that was known and cannot be made again fails the whole sync.
    if (!directory && directoryWasKnown)
        co_return 0;

    int count = 0;
    // Ten entries run as batches of 4, 4 and 2. A batch starts only when the whole previous one
    // has finished.
    for (qsizetype start = 0; start < manifest.size(); start += downloadBatchSize) {
        if (!self || _disposed)
            co_return count;
        const qsizetype end = std::min<qsizetype>(start + downloadBatchSize, manifest.size());
        std::vector<QCoro::Task<std::optional<QString>>> batch;
        batch.reserve(static_cast<size_t>(end - start));
        // A QCoro task starts running when it is created, so filling the vector puts the downloads
        // of this batch under way together.
        for (qsizetype i = start; i < end; ++i)
            batch.push_back(downloadAsset(manifest[i], headers, baseUrl));
        for (auto& download : batch) {
            // Awaiting in list order costs no parallelism, as the others keep running meanwhile.
            // The count is of entries, not files: two entries that end at the same file add two.
            const std::optional<QString> path = co_await download;
            if (path && !path->isEmpty())
                ++count;
        }
    }
    co_return count;
}

// ==================================================================== resolving

std::optional<QString> QorvaMediaCacheService::resolveMediaPath(const std::optional<QString>& path,
                                                                const std::optional<QString>& baseUrl) {
    if (!path)
        return std::nullopt;
    const QString trimmed = path->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;

    if (const QString local = _aliases.value(trimmed); !local.isEmpty())
        return local;
    const QString baseName = extractBasename(trimmed);
    if (!baseName.isEmpty()) {
        if (const QString local = _aliases.value(baseName); !local.isEmpty())
            return local;
    }
    if (_isRemoteUrl(trimmed) || _isAppAsset(trimmed))
        return trimmed;

    // Finds files that reached the directory after it was indexed. The name test also rejects an
    // empty base name, which would otherwise point at the directory itself.
    if (_cacheDirectory && _isSafeFileName(baseName)) {
        const QString candidate = QDir(*_cacheDirectory).filePath(baseName);
        if (QFileInfo(candidate).isFile()) {
            // Both spellings are remembered, so the next lookup is answered from the map.
            _aliases.insert(baseName, candidate);
            _aliases.insert(trimmed, candidate);
            return candidate;
        }
    }
    // Accepts an existing local file outside the cache. A path holding NUL is never handed to the
    // file system.
    if (!trimmed.contains(QChar(u'\0')) && QFileInfo(trimmed).isFile())
        return trimmed;

    QString base;
    if (baseUrl && !baseUrl->trimmed().isEmpty())
        base = _normalizeBaseUrl(*baseUrl);
    else if (_lastBaseUrl)
        base = *_lastBaseUrl;
    if (base.isEmpty())
        return trimmed;
    // Already in the server's form, so it is appended unchanged, with its escapes and query kept.
    if (trimmed.startsWith(QLatin1String("/api/media/")))
        return base + trimmed;
    // Other paths keep only their last piece: "/img/a b.png" becomes the base followed by
    // "/api/media/a%20b.png".
    if (!baseName.isEmpty())
        return base + QStringLiteral("/api/media/") + encodeUriComponent(baseName);
    return trimmed;
}

} // namespace qorva
