#pragma once

#include "media_asset_ref.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace qorva {

class Scheduler;

// Request headers, name and value, in the order they are sent.
using HttpHeaders = QList<QPair<QString, QString>>;

// The on-disk cache of the master's media files (product images, logo, backgrounds, promo
// media). Each file of the manifest is downloaded once into one flat directory, checked
// against the manifest's SHA-256 (or, without one, its size), and any media path that a record
// holds resolves to the cached file, an application asset, or a URL on the master.
//
// Files: the directory is "qorva_media_cache" under the base directory. A download is written
// to "<name>.part" and moved to "<name>" only once complete and verified. A name from the
// master is reduced to its last path piece (extractBasename); a name that is then empty, "."
// or "..", that holds a control character or that ends in ".part" is refused and logged, so
// nothing is written outside the directory or over a download under way.
//
// Downloads come from the master's own origin only (a full URL on another host is refused), and
// a body larger than the manifest's size, or than maxDownloadBytes without one, is refused
// while it arrives.
//
// Lifetime: owned by the satellite client. After dispose() every operation answers none or 0,
// running downloads are aborted, and resolveMediaPath and cachedPaths keep answering from the
// aliases already known. Every coroutine checks after each wait that the service still lives
// and is not disposed; destroying the service disposes it first, so no coroutine is left
// waiting on it.
class QorvaMediaCacheService : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds downloadTimeout{15};
    static constexpr int downloadBatchSize = 4;
    static constexpr const char* directoryName = "qorva_media_cache";
    // The most a download may bring when the manifest gives no size (with one, that size).
    static constexpr qint64 maxDownloadBytes = 64LL * 1024 * 1024;

    // `baseDirectory`: the folder under which the cache directory is made; empty means the
    // platform's application-support directory. `scheduler` times the total download deadline;
    // null means Scheduler::system(). It must outlive the service. Touches no file.
    explicit QorvaMediaCacheService(QString baseDirectory = {}, Scheduler* scheduler = nullptr,
                                    QObject* parent = nullptr);
    ~QorvaMediaCacheService() override;

    // The cache directory's absolute path, made (with its parents) and indexed at the first
    // successful call; none when it cannot be had (logged) or after dispose.
    QCoro::Task<std::optional<QString>> ensureCacheDirectory();
    // Downloads the manifest's entries, 4 at a time, and answers how many are in the cache
    // afterwards (downloaded or already there).
    QCoro::Task<int> syncManifest(QList<MediaAssetRef> manifest, HttpHeaders headers, QString baseUrl);
    // The absolute path of the entry's cached file (reused or downloaded), or none.
    QCoro::Task<std::optional<QString>> downloadAsset(MediaAssetRef entry, HttpHeaders headers,
                                                      QString baseUrl);
    // A local file path, the path itself, or a URL on the master; none for a missing or blank
    // path. `baseUrl` none or blank: the last base URL given to a sync or download.
    std::optional<QString> resolveMediaPath(const std::optional<QString>& path,
                                            const std::optional<QString>& baseUrl = std::nullopt);
    // Alias to local path (several aliases may lead to one file).
    QMap<QString, QString> cachedPaths() const { return _aliases; }
    // The first call aborts running downloads; later calls do nothing.
    void dispose();
    bool isDisposed() const { return _disposed; }
    const std::optional<QString>& cacheDirectory() const { return _cacheDirectory; }
    const std::optional<QString>& lastBaseUrl() const { return _lastBaseUrl; }

    // True when `expected` (trimmed, any case) is empty or equals the bytes' SHA-256 in hex.
    static bool verifySha256(const QByteArray& bytes, const QString& expected);
    // The last piece of a path or URL, without query or fragment; empty for "", ".", "..".
    static QString extractBasename(const QString& path);

    // ---------------------------------------------------------------- internals
    void _indexExistingFiles(const QString& directory);
    void _registerAssetAliases(const MediaAssetRef& entry, const QString& localPath);
    static QString _normalizeBaseUrl(const QString& url);
    static bool _isRemoteUrl(const QString& path);
    static bool _isAppAsset(const QString& path);
    // A base name that may be joined to the cache directory: no path piece, no control
    // character, and not a download's ".part" name.
    static bool _isSafeFileName(const QString& name);
    // A name for a log line, its control characters written as escapes.
    static QString _shownFileName(const QString& name);
    // Whether `url` has the scheme, host and port of `baseUrl`.
    static bool _isSameOrigin(const QString& url, const QString& baseUrl);

private:
    std::optional<QString> _ensureCacheDirectoryNow();

    QString _baseDirectory;
    Scheduler* _scheduler = nullptr;
    QNetworkAccessManager* _client = nullptr;
    std::optional<QString> _cacheDirectory;
    std::optional<QString> _lastBaseUrl;
    bool _disposed = false;
    QMap<QString, QString> _aliases;
};

} // namespace qorva
