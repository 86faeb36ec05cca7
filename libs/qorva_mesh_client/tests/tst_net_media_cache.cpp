/*
 * Checks the cache that copies media listed by the master into a local directory and turns media
 * paths into local files or URLs. Manifest entries go through syncManifest() or downloadAsset() to
 * a file on disk, then into an alias map that cachedPaths() shows and resolveMediaPath() consults.
 * Both download calls also record the master's base URL, which later resolving falls back to. The
 * tests use a real temporary directory and real loopback connections, while the download deadline
 * runs on a clock that moves only when a test advances it.
 */
#include "fake_master.h"
#include "media_asset_ref.h"
#include "qorva_media_cache_service.h"
#include "time/scheduler.h"

#include <QCoroTask>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

// Needed for the columns of resolveMediaPath_data(), where an absent path or base URL must stay
// distinct from a blank one.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Gives lower-case hex. Tests change it to upper case where they want to show that the comparison
// ignores case.
QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A file that is missing or cannot be opened reads as empty, so a comparison proves that the file
// exists only when the expected bytes are not empty.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent directories too, so a test can fill the cache directory before the cache has
// created it. A short write counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The defaults describe an entry of which only the name is known: no digest, size 0 for unknown,
// and no URL, which leads to the master's standard media path.
MediaAssetRef asset(const QString& filename, const QString& sha256 = {}, qint64 sizeBytes = 0,
                    const QString& relativeUrl = {}, const QString& originalPath = {}) {
    return MediaAssetRef{.filename = filename,
                         .sha256 = sha256,
                         .sizeBytes = sizeBytes,
                         .relativeUrl = relativeUrl,
                         .originalPath = originalPath};
}

// A cache under a temporary base directory, a fake master and virtual time for the deadline.
struct Fixture {
    // The order of the members matters: the cache is declared last and so destroyed first, while
    // the scheduler it points to, the master and the directory still exist.
    QTemporaryDir temp;
    FakeMaster master;
    ManualScheduler scheduler;
    std::unique_ptr<QorvaMediaCacheService> cache;

    Fixture() {
        master.start();
        // The constructor does not create the cache directory. Tests rely on this to put files, or
        // an obstacle, in its place before the first call.
        cache = std::make_unique<QorvaMediaCacheService>(temp.path(), &scheduler);
    }
    // The cache keeps its files in this folder below the base directory it is given, not in the
    // base directory itself.
    QString dir() const { return temp.path() + QStringLiteral("/qorva_media_cache"); }
    QString file(const QString& name) const { return dir() + u'/' + name; }
    QString base() const { return master.baseUrl(); }
    // Waits for the whole sync. The result counts the entries that are available afterwards,
    // whether they were downloaded or already cached.
    int sync(const QList<MediaAssetRef>& manifest, const HttpHeaders& headers = {}) {
        return QCoro::waitFor(cache->syncManifest(manifest, headers, base()));
    }
    // Sends no extra headers. The result is the local path, or nothing when the entry was refused
    // or the download failed.
    std::optional<QString> download(const MediaAssetRef& entry, const QString& baseUrl) {
        return QCoro::waitFor(cache->downloadAsset(entry, {}, baseUrl));
    }
};

} // namespace

// Expected warnings are announced with QTest::ignoreMessage() before the call that logs them. An
// announced message that does not come fails the test, so these lines check the logging as well as
// keeping the output quiet.
class TestMediaCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---------------------------------------------------------------- manifest entry

    void assetRefReadsTheMastersMap_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("filename");
        // The sizes in the rows are written as qint64(...) because a cell must have exactly the
        // type of its column; a plain int would be rejected.
        QTest::addColumn<qint64>("sizeBytes");
        QTest::addColumn<QString>("relativeUrl");
        QTest::newRow("all keys")
            << R"({"filename":"a.png","sha256":"AB","size_bytes":2048,"relative_url":"/m/a.png","original_path":"p/a.png"})"
            << "a.png" << qint64(2048) << "/m/a.png";
        // A size sent as text is accepted when it is a whole number: "4096" becomes 4096.
        QTest::newRow("size as text") << R"({"filename":"a.png","size_bytes":"4096"})"
                                      << "a.png" << qint64(4096) << "";
        // 1024.0 gives 0 and not 1024. Since 0 means unknown, such an entry loses its size check
        // but can still be used.
        QTest::newRow("fractional size gives 0") << R"({"size_bytes":1024.0})"
                                                 << "" << qint64(0) << "";
        QTest::newRow("unparsable size gives 0") << R"({"size_bytes":"big"})"
                                                 << "" << qint64(0) << "";
        // Null and absent keys both give the defaults, an empty text or 0, and the entry as a
        // whole is not rejected.
        QTest::newRow("null and absent") << R"({"filename":null,"size_bytes":null})"
                                         << "" << qint64(0) << "";
        // Other scalar values become their text: 12 reads as "12" and true as "true".
        QTest::newRow("number as text") << R"({"filename":12,"relative_url":true})"
                                        << "12" << qint64(0) << "true";
    }
    void assetRefReadsTheMastersMap() {
        QFETCH(QString, json);
        QFETCH(QString, filename);
        QFETCH(qint64, sizeBytes);
        QFETCH(QString, relativeUrl);
        // The digest and the original path are not compared here; the round trip in the next test
        // covers them.
        const MediaAssetRef r = MediaAssetRef::fromJson(parseJson(json.toUtf8()).value());
        QCOMPARE(r.filename, filename);
        QCOMPARE(r.sizeBytes, sizeBytes);
        QCOMPARE(r.relativeUrl, relativeUrl);
    }

    void assetRefWritesItsKeysInOrder() {
        const MediaAssetRef r = asset(QStringLiteral("a.png"), QStringLiteral("ab"), 7,
                                      QStringLiteral("/m/a.png"), QStringLiteral("p/a.png"));
        // Compared as text, so the names of the keys and their order are both fixed.
        QCOMPARE(
            QString::fromStdString(dumpJson(r.toJson())),
            QStringLiteral(
                R"({"filename":"a.png","sha256":"ab","size_bytes":7,"relative_url":"/m/a.png","original_path":"p/a.png"})"));
        // What toJson() writes, fromJson() must read back, digest and original path included.
        const MediaAssetRef back = MediaAssetRef::fromJson(r.toJson());
        QCOMPARE(back.sha256, r.sha256);
        QCOMPARE(back.originalPath, r.originalPath);
    }

    // ---------------------------------------------------------------- small tests

    void extractBasename_data() {
        // The name is what remains after trimming, cutting at the first ? or #, treating
        // backslashes as slashes and dropping trailing slashes. "a.png?x=1#y" gives "a.png" and
        // "a/b/" gives "b". A last part of "." or ".." gives an empty text, because it names a
        // directory and not a file.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("master path with query") << "/api/media/burger.jpg?v=3"
                                                << "burger.jpg";
        QTest::newRow("fragment") << "img/pic.png#top"
                                  << "pic.png";
        QTest::newRow("query before fragment") << "a.png?x=1#y"
                                               << "a.png";
        QTest::newRow("windows path") << "C:\\media\\logo.png"
                                      << "logo.png";
        QTest::newRow("trailing slash") << "a/b/"
                                        << "b";
        QTest::newRow("blanks") << "  x.png  "
                                << "x.png";
        QTest::newRow("only slashes") << "///"
                                      << "";
        QTest::newRow("dot") << "."
                             << "";
        QTest::newRow("dot dot") << ".."
                                 << "";
        QTest::newRow("ends in dot dot") << "a/.."
                                         << "";
        // Only the last part survives, so a path that climbs upwards loses its climbing parts and
        // "passwd" is left.
        QTest::newRow("climbing path") << "../../etc/passwd"
                                       << "passwd";
        QTest::newRow("empty") << ""
                               << "";
    }
    void extractBasename() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(QorvaMediaCacheService::extractBasename(path), expected);
    }

    void smallTests() {
        const QByteArray bytes("burger bytes");
        const QString digest = sha256Hex(bytes);
        QVERIFY(QorvaMediaCacheService::verifySha256(bytes, digest));
        // The digest from the manifest may be in capitals and surrounded by blanks or a line
        // break.
        QVERIFY(QorvaMediaCacheService::verifySha256(bytes, QStringLiteral("  ") + digest.toUpper() + u'\n'));
        // A blank digest means that there is nothing to compare, and any content passes. Callers
        // have to judge such files by other means, such as their size.
        QVERIFY(QorvaMediaCacheService::verifySha256(bytes, QStringLiteral("  ")));
        QVERIFY(!QorvaMediaCacheService::verifySha256(bytes + '!', digest));
        // 63 of the 64 hex digits are not enough: a matching beginning does not count as a match.
        QVERIFY(!QorvaMediaCacheService::verifySha256(bytes, digest.left(63)));

        // Removes the blanks around the URL and a single trailing slash, so of the two slashes one
        // remains.
        QCOMPARE(QorvaMediaCacheService::_normalizeBaseUrl(QStringLiteral(" http://h:1// ")),
                 QStringLiteral("http://h:1/"));
        // The scheme is recognised in any case, but only for HTTP and HTTPS: an ftp URL does not
        // count as remote.
        QVERIFY(QorvaMediaCacheService::_isRemoteUrl(QStringLiteral("HTTPS://cdn/x.png")));
        QVERIFY(!QorvaMediaCacheService::_isRemoteUrl(QStringLiteral("ftp://cdn/x.png")));
        // Asset prefixes, unlike URL schemes, are case-sensitive: "Assets/" is not an asset path.
        QVERIFY(QorvaMediaCacheService::_isAppAsset(QStringLiteral("packages/ui/a.png")));
        QVERIFY(!QorvaMediaCacheService::_isAppAsset(QStringLiteral("Assets/a.png")));
    }

    // ---------------------------------------------------------------- downloads

    void downloadsVerifiesAndAliases() {
        Fixture f;
        // The first two bytes are not valid UTF-8, so a detour through text would damage them and
        // show in the comparison. The space after \xd8 ends the escape; an "a" directly behind it
        // would be read as a further hex digit.
        const QByteArray bytes("\xff\xd8 a burger photo");
        f.master.setMediaFile(QStringLiteral("burger.jpg"), bytes, "image/jpeg");
        // The digest is in capitals and the size is unknown, so the download is accepted on its
        // digest alone. The original path is there to become a second alias.
        const MediaAssetRef entry = asset(QStringLiteral("burger.jpg"), sha256Hex(bytes).toUpper(), 0, {},
                                          QStringLiteral("products/burger.jpg"));
        const HttpHeaders headers{{QStringLiteral("X-Qorva-Device-Id"), QStringLiteral("dev-1")},
                                  {QStringLiteral("X-Qorva-App-Type"), QStringLiteral("kiosk")},
                                  {QStringLiteral("Authorization"), QStringLiteral("Bearer T")}};

        QCOMPARE(f.sync({entry}, headers), 1);

        // The entry has no URL of its own, so the request goes to the master's standard media path
        // with the file name appended.
        const FakeHttpRequest r = f.master.lastRequest(QStringLiteral("/api/media/burger.jpg")).value();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.header("X-Qorva-Device-Id"), QByteArray("dev-1"));
        QCOMPARE(r.header("X-Qorva-App-Type"), QByteArray("kiosk"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer T"));
        QCOMPARE(readFile(f.file(QStringLiteral("burger.jpg"))), bytes);
        // Only the finished file may be left: the temporary ".part" file must be gone after a
        // successful download.
        QCOMPARE(QDir(f.dir()).entryList(QDir::Files), QStringList{QStringLiteral("burger.jpg")});
        const QMap<QString, QString> aliases = f.cache->cachedPaths();
        // File name and original path are both keys for the one stored file. QMap returns its keys
        // sorted, so the expected order is fixed.
        QCOMPARE(aliases.keys(),
                 (QStringList{QStringLiteral("burger.jpg"), QStringLiteral("products/burger.jpg")}));
        QCOMPARE(aliases.value(QStringLiteral("products/burger.jpg")), f.file(QStringLiteral("burger.jpg")));

        // Answered from the aliases: even a file removed behind the cache's back still resolves.
        QVERIFY(QFile::remove(f.file(QStringLiteral("burger.jpg"))));
        QCOMPARE(f.cache->resolveMediaPath(QStringLiteral("products/burger.jpg")),
                 f.file(QStringLiteral("burger.jpg")));
    }

    void digestMismatchStoresNothing() {
        Fixture f;
        const QByteArray old("the photo we already had");
        // The cached photo does not match the wanted digest, which is what makes the cache ask the
        // master at all.
        QVERIFY(writeFile(f.file(QStringLiteral("burger.jpg")), old));
        f.master.setMediaFile(QStringLiteral("burger.jpg"), "bytes damaged on the way");
        const MediaAssetRef entry = asset(QStringLiteral("burger.jpg"), sha256Hex("the photo we expect"));

        QTest::ignoreMessage(QtWarningMsg, "[QorvaMediaCache] SHA-256 verification failed for burger.jpg");
        QCOMPARE(f.sync({entry}), 0);
        // One request: a digest that does not match is not followed by a second attempt within the
        // same sync.
        QCOMPARE(f.master.requestCount(QStringLiteral("/api/media/burger.jpg")), 1);
        // The new bytes are checked before they replace anything, so a damaged download costs
        // neither the old photo nor leaves a ".part" file.
        QCOMPARE(readFile(f.file(QStringLiteral("burger.jpg"))), old);
        QVERIFY(!QFileInfo::exists(f.file(QStringLiteral("burger.jpg.part"))));
    }

    void reusesOrDownloadsAgain_data() {
        // The digest decides when there is one, otherwise the size, and without a usable size any
        // non-empty file is kept. `downloaded` tells whether the master must be asked.
        QTest::addColumn<QString>("digest");
        QTest::addColumn<qint64>("sizeBytes");
        QTest::addColumn<QByteArray>("cached");
        QTest::addColumn<bool>("downloaded");
        const QByteArray kept(1234, 'k');
        QTest::newRow("size matches") << "" << qint64(1234) << kept << false;
        // 1000 bytes on disk against 1234 in the manifest: the file is fetched again.
        QTest::newRow("size differs") << "" << qint64(1234) << QByteArray(1000, 'k') << true;
        QTest::newRow("no size, non-empty file") << "" << qint64(0) << kept << false;
        QTest::newRow("no size, empty file") << "" << qint64(0) << QByteArray() << true;
        // A negative size is treated like 0, as unknown, and not as a size that no file can match.
        QTest::newRow("negative size, non-empty file") << "" << qint64(-5) << kept << false;
        // The file has 1234 bytes and the manifest says 99, yet it is kept: a matching digest
        // makes the size irrelevant.
        QTest::newRow("digest matches") << sha256Hex(kept).toUpper() << qint64(99) << kept << false;
        // The reverse case: the size fits exactly, but the digest does not, so the file is
        // replaced.
        QTest::newRow("digest differs") << sha256Hex("served!") << qint64(1234) << kept << true;
    }
    void reusesOrDownloadsAgain() {
        QFETCH(QString, digest);
        QFETCH(qint64, sizeBytes);
        QFETCH(QByteArray, cached);
        QFETCH(bool, downloaded);
        Fixture f;
        QVERIFY(writeFile(f.file(QStringLiteral("photo.png")), cached));
        // A ".part" file left by an earlier failure is replaced, never served.
        QVERIFY(writeFile(f.file(QStringLiteral("photo.png.part")), "stale half"));
        const QByteArray served("served!");
        f.master.setMediaFile(QStringLiteral("photo.png"), served);

        // The answer is 1 in every row, since a file that is reused counts as much as one that is
        // downloaded.
        QCOMPARE(f.sync({asset(QStringLiteral("photo.png"), digest, sizeBytes)}), 1);
        QCOMPARE(f.master.requestCount(), downloaded ? 1 : 0);
        // Without a digest the body is stored whatever its length.
        QCOMPARE(readFile(f.file(QStringLiteral("photo.png"))), downloaded ? served : cached);
        // A download uses up the stale ".part" file, while a reused photo starts no download and
        // leaves it where it is.
        QCOMPARE(QFileInfo::exists(f.file(QStringLiteral("photo.png.part"))), !downloaded);
        // The alias must exist in both cases, or a reused file could not be looked up by name.
        QCOMPARE(f.cache->cachedPaths().value(QStringLiteral("photo.png")),
                 f.file(QStringLiteral("photo.png")));
    }

    void failedDownloadsStoreNothing_data() {
        QTest::addColumn<FakeHttpResponse>("response");
        QTest::addColumn<QString>("log");
        // The pattern leaves the port open, because the fake master's port is known only at run
        // time.
        QTest::newRow("404") << FakeHttpResponse::empty(404)
                             << "^\\[QorvaMediaCache\\] HTTP 404 downloading logo\\.png from "
                                "http://127\\.0\\.0\\.1:\\d+/api/media/logo\\.png$";
        // The body of an error answer must not be stored as if it were the picture.
        QTest::newRow("500 with a body") << FakeHttpResponse::jsonText(R"({"error":"boom"})", 500)
                                         << "^\\[QorvaMediaCache\\] HTTP 500 downloading logo\\.png from ";
        // 100 bytes are promised and 10 arrive. The entry has neither digest nor size, so only the
        // broken transfer itself can reveal that the file is incomplete.
        QTest::newRow("connection closed mid-body")
            << FakeHttpResponse::bytes("0123456789").withHeader("Content-Length", "100").closingConnection()
            << "^\\[QorvaMediaCache\\] Download failed for logo\\.png: .+";
        QTest::newRow("connection closed before an answer")
            << FakeHttpResponse::closeConnection()
            << "^\\[QorvaMediaCache\\] Download failed for logo\\.png: .+";
    }
    void failedDownloadsStoreNothing() {
        QFETCH(FakeHttpResponse, response);
        QFETCH(QString, log);
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/media/logo.png"), response);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(log));
        // The download fails, but its base URL is remembered all the same. The URL that
        // resolveMediaPath() builds below depends on that.
        QCOMPARE(f.download(asset(QStringLiteral("logo.png")), f.base()), std::nullopt);
        QVERIFY(!QFileInfo::exists(f.file(QStringLiteral("logo.png"))));
        QVERIFY(f.cache->cachedPaths().isEmpty());
        // Views then fall back to the master's URL.
        QCOMPARE(f.cache->resolveMediaPath(QStringLiteral("logo.png")),
                 f.base() + QStringLiteral("/api/media/logo.png"));
    }

    void downloadUrls_data() {
        // `requested` is the exact request target, with encoding and query, so each row fixes how
        // the URL is built from the entry.
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("relativeUrl");
        QTest::addColumn<QString>("requested");
        QTest::newRow("path without a slash") << "x.png"
                                              << "media/x.png"
                                              << "/media/x.png";
        // Blanks around the path are removed, and the slash it already has is not doubled.
        QTest::newRow("path with a slash") << "x.png"
                                           << " /media/x.png "
                                           << "/media/x.png";
        // With an empty relative URL the file name is percent-encoded into the standard path: the
        // space becomes %20.
        QTest::newRow("default, encoded") << "logo new.png"
                                          << ""
                                          << "/api/media/logo%20new.png";
        // & and + are encoded as %26 and %2B, while the parentheses may stand as they are.
        QTest::newRow("default, reserved characters") << "a&b+c(1).png"
                                                      << ""
                                                      << "/api/media/a%26b%2Bc(1).png";
        // A full URL on the master keeps its own path and query. {master} is replaced in the test,
        // when the port is known.
        QTest::newRow("full URL, unchanged") << "x.png"
                                             << "{master}/cdn/x.png?sig=1"
                                             << "/cdn/x.png?sig=1";
    }
    void downloadUrls() {
        QFETCH(QString, filename);
        QFETCH(QString, relativeUrl);
        QFETCH(QString, requested);
        Fixture f;
        relativeUrl.replace(QStringLiteral("{master}"), f.base());
        f.master.setResponse(QStringLiteral("/*"), FakeHttpResponse::bytes("img"));
        // The trailing slash is deliberate: joining must still give a single slash before the
        // path.
        const QString baseUrl = f.base() + u'/';
        // The file is stored under its plain name, "logo new.png"; the encoding is used for the
        // request alone.
        QCOMPARE(f.download(asset(filename, {}, 0, relativeUrl), baseUrl), f.file(filename));
        QCOMPARE(f.master.requestCount(), 1);
        QCOMPARE(f.master.requests().first().target, requested);
        // The trimmed relative URL becomes an alias too, so a view that knows only the URL finds
        // the local file.
        if (!relativeUrl.trimmed().isEmpty())
            QCOMPARE(f.cache->cachedPaths().value(relativeUrl.trimmed()), f.file(filename));
        // The base URL is stored in its normalized form, without the slash added above.
        QCOMPARE(f.cache->lastBaseUrl(), QorvaMediaCacheService::_normalizeBaseUrl(baseUrl));
    }

    // Media come from the master's own origin only, with its headers; a full URL on another host,
    // port or scheme is refused without a request, and a redirect is not followed.
    void mediaComeFromTheMasterOnly() {
        Fixture f;
        FakeMaster other;
        other.start();
        f.master.setResponse(QStringLiteral("/*"), FakeHttpResponse::bytes("img"));
        other.setResponse(QStringLiteral("/*"), FakeHttpResponse::bytes("img"));
        const HttpHeaders headers{{QStringLiteral("X-Qorva-Device-Id"), QStringLiteral("dev-1")},
                                  {QStringLiteral("Authorization"), QStringLiteral("Bearer secret")}};
        // The three foreign URLs differ from the master in one part each: the port, the host and
        // the scheme. Comparing just the host, for example, would let the first and the third
        // through.
        const QString otherPort = other.baseUrl() + QStringLiteral("/cdn.png");
        const QString otherHost = QStringLiteral("http://127.0.0.2:%1/lan.png").arg(f.master.port());
        const QString otherScheme = QStringLiteral("https://127.0.0.1:%1/tls.png").arg(f.master.port());
        // The refusal is logged with the file name and the full URL. The names in the manifest
        // equal the base names of these URLs, so the expected text can be built from the URL.
        for (const QString& url : {otherPort, otherHost, otherScheme})
            QTest::ignoreMessage(
                QtWarningMsg,
                qPrintable(QStringLiteral("[QorvaMediaCache] Refused media URL outside the master for ") +
                           QorvaMediaCacheService::extractBasename(url) + QStringLiteral(": ") + url));

        // Two of five succeed: the entry without a URL and the one whose full URL lies on the
        // master. A refused entry does not stop the others.
        QCOMPARE(f.sync({asset(QStringLiteral("own.png")), asset(QStringLiteral("cdn.png"), {}, 0, otherPort),
                         asset(QStringLiteral("lan.png"), {}, 0, otherHost),
                         asset(QStringLiteral("tls.png"), {}, 0, otherScheme),
                         asset(QStringLiteral("full.png"), {}, 0, f.base() + QStringLiteral("/m/full.png"))},
                        headers),
                 2);
        QCOMPARE(f.master.requestCount(), 2);
        // A full URL on the master gets the same headers as a standard path, or the master could
        // not tell who is asking.
        for (const FakeHttpRequest& request : f.master.requests())
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer secret"));
        // No request at all reached the other server, so the bearer token did not leave the
        // master's origin.
        QCOMPARE(other.requestCount(), 0);
        QVERIFY(!QFileInfo::exists(f.file(QStringLiteral("cdn.png"))));

        // A redirect from the master to another host is not followed.
        Fixture g;
        // The redirect is answered by the master itself, so the origin check on the first URL
        // cannot catch it. The 302 has to be treated as a failed download.
        g.master.setResponse(QStringLiteral("/api/media/moved.png"),
                             FakeHttpResponse::empty(302).withHeader(
                                 "Location", (other.baseUrl() + QStringLiteral("/stolen.png")).toUtf8()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[QorvaMediaCache\\] HTTP 302 "));
        QCOMPARE(
            QCoro::waitFor(g.cache->syncManifest({asset(QStringLiteral("moved.png"))}, headers, g.base())),
            0);
        // Following the redirect would have raised this count and could have carried the headers
        // to the other server.
        QCOMPARE(other.requestCount(), 0);
    }

    // A body larger than the manifest's size, or than the cap without one, is refused as it
    // arrives: with or without a Content-Length, before the transfer ends.
    void oversizedBodiesAreRefusedWhileTheyArrive_data() {
        QTest::addColumn<qint64>("sizeBytes");
        QTest::addColumn<qint64>("served");
        QTest::addColumn<bool>("contentLength");
        // `cap` is the limit that must appear in the log: the manifest's size if there is one,
        // otherwise the general maximum.
        QTest::addColumn<qint64>("cap");
        const qint64 max = QorvaMediaCacheService::maxDownloadBytes;
        QTest::newRow("size given, no length") << qint64(100) << qint64(1000) << false << qint64(100);
        QTest::newRow("size given, length") << qint64(100) << qint64(1000) << true << qint64(100);
        // One byte more than the maximum, which tests the limit at its edge and shows that an
        // unknown size does not mean an unlimited body.
        QTest::newRow("no size, no length") << qint64(0) << max + 1 << false << max;
    }
    void oversizedBodiesAreRefusedWhileTheyArrive() {
        QFETCH(qint64, sizeBytes);
        QFETCH(qint64, served);
        QFETCH(bool, contentLength);
        QFETCH(qint64, cap);
        Fixture f;
        // All of it is sent but the transfer never ends: only a refusal on the way ends it.
        FakeHttpResponse answer = FakeHttpResponse::bytes(QByteArray(served, 'v')).stalledAfter(served);
        // Without the header the client cannot know the length in advance and has to count the
        // bytes as they come in.
        if (!contentLength)
            answer = answer.withoutContentLength();
        f.master.setResponse(QStringLiteral("/api/media/big.mp4"), answer);
        QTest::ignoreMessage(
            QtWarningMsg, qPrintable(QStringLiteral("[QorvaMediaCache] Download failed for big.mp4: answer "
                                                    "larger than %1 bytes")
                                         .arg(cap)));
        // The task is held instead of being awaited at once, so a transfer that is not refused
        // fails the test rather than blocking it.
        QCoro::Task<std::optional<QString>> task =
            f.cache->downloadAsset(asset(QStringLiteral("big.mp4"), {}, sizeBytes), {}, f.base());
        // The scheduler is not advanced, so the download deadline cannot be what ends the task.
        // The 20 seconds are real time and leave room for sending the largest body.
        QTRY_VERIFY_WITH_TIMEOUT(task.isReady(), 20000);
        QCOMPARE(QCoro::waitFor(task), std::nullopt);
        // The bytes received before the refusal are not left behind, not even in a ".part" file.
        QCOMPARE(QDir(f.dir()).entryList(QDir::Files), QStringList());
    }

    void syncsInBatchesOfFour() {
        Fixture f;
        QList<MediaAssetRef> manifest;
        // Nine entries make two full batches and a last one with a single file.
        for (int i = 0; i < 9; ++i) {
            const QString name = QStringLiteral("m%1.png").arg(i);
            manifest.append(asset(name));
            // The first of each batch answers late: the next batch must wait for it.
            const auto delay = (i % 4 == 0) ? 400ms : 20ms;
            f.master.setResponse(QStringLiteral("/api/media/") + name,
                                 FakeHttpResponse::bytes(name.toUtf8()).withDelay(delay));
        }
        // Replaces the answer set in the loop for this one file. Its failure must neither stop its
        // batch nor count, which is why 8 of 9 are expected.
        f.master.setResponse(QStringLiteral("/api/media/m6.png"),
                             FakeHttpResponse::empty(404).withDelay(20ms));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("HTTP 404 downloading m6\\.png"));
        QCoro::Task<int> task = f.cache->syncManifest(manifest, {}, f.base());
        // After m3 arrives, 200 ms pass: m1 to m3 are answered by then, m0 is not. If each
        // finished download made room for the next, a fifth request would already be here.
        QVERIFY(f.master.waitForRequests(QStringLiteral("/api/media/m3.png")));
        QTest::qWait(200);
        QCOMPARE(f.master.requestCount(), 4);
        QVERIFY(f.master.waitForRequests(QStringLiteral("/api/media/m7.png")));
        QTest::qWait(200);
        QCOMPARE(f.master.requestCount(), 8);
        // Awaiting the task lets the second batch end, then the last file, which is the ninth
        // request.
        QCOMPARE(QCoro::waitFor(task), 8);
        QCOMPARE(f.master.requestCount(), 9);
        QStringList order;
        for (const FakeHttpRequest& r : f.master.requests())
            order.append(r.path.mid(11, 2));
        // Sorts the names within a batch, because its requests run side by side and may arrive in
        // any order. The order of the batches themselves is fixed.
        const auto batch = [&](qsizetype from, qsizetype count) {
            QStringList names = order.mid(from, count);
            names.sort();
            return names.join(u',');
        };
        QCOMPARE(batch(0, 4), QStringLiteral("m0,m1,m2,m3"));
        QCOMPARE(batch(4, 4), QStringLiteral("m4,m5,m6,m7"));
        QCOMPARE(batch(8, 1), QStringLiteral("m8"));

        // Again: what is cached is counted without a request; only the missing file is asked for.
        f.master.clearRequests();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("HTTP 404 downloading m6\\.png"));
        // These entries have neither digest nor size, so the eight non-empty files on disk are
        // accepted as they are.
        QCOMPARE(f.sync(manifest), 8);
        QCOMPARE(f.master.requestCount(), 1);
        QCOMPARE(f.master.requests().first().path, QStringLiteral("/api/media/m6.png"));
    }

    void twoSyncsOfOneFileRunBesideEachOther() {
        Fixture f;
        const QByteArray bytes("banner");
        // The delay keeps the first download open while the second sync starts, so the two
        // overlap.
        f.master.setResponse(QStringLiteral("/api/media/banner.png"),
                             FakeHttpResponse::bytes(bytes).withDelay(50ms));
        const QList<MediaAssetRef> manifest{asset(QStringLiteral("banner.png"), sha256Hex(bytes))};
        QCoro::Task<int> first = f.cache->syncManifest(manifest, {}, f.base());
        QCoro::Task<int> second = f.cache->syncManifest(manifest, {}, f.base());
        // Both syncs must report the file. The number of requests is not checked, so sharing one
        // download and making two are both allowed.
        QCOMPARE(QCoro::waitFor(first), 1);
        QCOMPARE(QCoro::waitFor(second), 1);
        QCOMPARE(readFile(f.file(QStringLiteral("banner.png"))), bytes);
        // Neither sync may leave a temporary file behind or disturb the one the other is writing.
        QCOMPARE(QDir(f.dir()).entryList(QDir::Files), QStringList{QStringLiteral("banner.png")});
    }

    void aWholeAnswerMustComeWithinFifteenSeconds() {
        Fixture f;
        // Headers and a first piece arrive, then the transfer stalls.
        f.master.setResponse(QStringLiteral("/api/media/slow.mp4"),
                             FakeHttpResponse::bytes(QByteArray(1000, 'v')).stalledAfter(10));
        QCoro::Task<std::optional<QString>> task =
            f.cache->downloadAsset(asset(QStringLiteral("slow.mp4")), {}, f.base());
        QVERIFY(f.master.waitForRequests(QStringLiteral("/api/media/slow.mp4")));
        // Real time for the first bytes to arrive, so that the deadline is tested on an answer
        // that has begun. Data that arrives must not start the 15 seconds again.
        QTest::qWait(50);
        // 14999 ms and then 1 ms add up to exactly 15 s. The short real wait lets a task that
        // ended too early show itself.
        f.scheduler.advance(14999ms);
        QTest::qWait(20);
        QVERIFY(!task.isReady());

        QTest::ignoreMessage(
            QtWarningMsg, "[QorvaMediaCache] Download failed for slow.mp4: no complete answer within 15 s");
        f.scheduler.advance(1ms);
        QTRY_VERIFY(task.isReady());
        QCOMPARE(QCoro::waitFor(task), std::nullopt);
        QVERIFY(!QFileInfo::exists(f.file(QStringLiteral("slow.mp4"))));
        // The deadline's timer is used up or cancelled, and nothing else is left waiting on the
        // scheduler.
        QCOMPARE(f.scheduler.pendingCount(), 0);
    }

    // ---------------------------------------------------------------- names from the master

    void namesNeverLeaveTheCacheDirectory_data() {
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("originalPath");
        QTest::addColumn<QString>("stored"); // empty: refused, nothing requested
        // The climbing parts are dropped and the rest is used, so the file ends up inside the
        // cache directory.
        QTest::newRow("climbing name") << "../../outside.png"
                                       << ""
                                       << "outside.png";
        QTest::newRow("windows climbing name") << "..\\..\\evil.png"
                                               << ""
                                               << "evil.png";
        // With an empty file name the name is taken from the original path, again only from its
        // last part.
        QTest::newRow("absolute original path") << ""
                                                << "/etc/cron.d/job"
                                                << "job";
        QTest::newRow("dot dot") << ".."
                                 << ""
                                 << "";
        QTest::newRow("ends in dot dot") << "img/.."
                                         << ""
                                         << "";
        // The NUL is added as a QChar, because a plain C string would end there and the row would
        // test "a" alone.
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b.png") << ""
                             << "";
        QTest::newRow("line feed") << QStringLiteral("a\nb.png") << ""
                                   << "";
        // ".part" marks a download in progress. A stored file with that ending would be skipped
        // when the directory is indexed.
        QTest::newRow("a download's name") << "video.mp4.part"
                                           << ""
                                           << "";
        // The ending is compared without regard to case, so capitals do not get round the rule.
        QTest::newRow("a download's name in capitals") << "video.mp4.PART"
                                                       << ""
                                                       << "";
    }
    void namesNeverLeaveTheCacheDirectory() {
        QFETCH(QString, filename);
        QFETCH(QString, originalPath);
        QFETCH(QString, stored);
        Fixture f;
        // Makes the directory first, so that it exists in the refused rows too and its contents
        // can be listed at the end.
        QCOMPARE(QCoro::waitFor(f.cache->ensureCacheDirectory()), f.dir());
        f.master.setResponse(QStringLiteral("/*"), FakeHttpResponse::bytes("x"));
        // Control characters are logged in escaped form, \0 and \x0a, so a name from the master
        // cannot break or forge a log line.
        if (filename.contains(QChar(u'\0')))
            QTest::ignoreMessage(QtWarningMsg, "[QorvaMediaCache] Refused unsafe file name: a\\0b.png");
        else if (filename.contains(u'\n'))
            QTest::ignoreMessage(QtWarningMsg, "[QorvaMediaCache] Refused unsafe file name: a\\x0ab.png");
        else if (filename.endsWith(QStringLiteral(".part"), Qt::CaseInsensitive))
            QTest::ignoreMessage(
                QtWarningMsg,
                qPrintable(QStringLiteral("[QorvaMediaCache] Refused unsafe file name: ") + filename));
        const std::optional<QString> path = f.download(asset(filename, {}, 0, {}, originalPath), f.base());
        if (stored.isEmpty()) {
            QCOMPARE(path, std::nullopt);
            QCOMPARE(f.master.requestCount(), 0);
        } else {
            QCOMPARE(path, f.file(stored));
            // The request uses the reduced name as well: "../../outside.png" asks for
            // /api/media/outside.png.
            QCOMPARE(f.master.requests().first().path, QStringLiteral("/api/media/") + stored);
        }
        // Only the cache directory was written to.
        QCOMPARE(QDir(f.temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("qorva_media_cache")});
        QCOMPARE(QDir(f.dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 stored.isEmpty() ? QStringList() : QStringList{stored});
    }

    // ---------------------------------------------------------------- directory

    void indexesTheDirectoryAtStart() {
        Fixture f;
        // Of the five entries prepared here only this one may be indexed: a plain, finished file
        // lying directly in the cache directory.
        QVERIFY(writeFile(f.file(QStringLiteral("logo.png")), "logo"));
        QVERIFY(writeFile(f.file(QStringLiteral("video.mp4.part")), "half"));
        QVERIFY(writeFile(f.file(QStringLiteral("nested/inner.png")), "inner"));
        QVERIFY(writeFile(f.temp.filePath(QStringLiteral("elsewhere.png")), "outside"));
        // The link lies in the cache directory but leads to a file outside it, so it must not be
        // indexed as cached content.
        QVERIFY(QFile::link(f.temp.filePath(QStringLiteral("elsewhere.png")),
                            f.file(QStringLiteral("link.png"))));

        QCOMPARE(QCoro::waitFor(f.cache->ensureCacheDirectory()), f.dir());
        QCOMPARE(f.cache->cachedPaths().keys(), QStringList{QStringLiteral("logo.png")});
        QCOMPARE(f.cache->cachedPaths().value(QStringLiteral("logo.png")),
                 f.file(QStringLiteral("logo.png")));
        // Known now: a second call answers the same directory without listing again.
        QVERIFY(writeFile(f.file(QStringLiteral("later.png")), "later"));
        QCOMPARE(QCoro::waitFor(f.cache->ensureCacheDirectory()), f.dir());
        // later.png is missing from the aliases but not lost: resolveRemembersFilesFoundOnDisk()
        // shows that resolving still finds such a file on disk.
        QCOMPARE(f.cache->cachedPaths().size(), 1);
    }

    void directoryFailuresAndRecovery() {
        Fixture f;
        // The cache directory's place is taken by a file: it cannot be made.
        QVERIFY(writeFile(f.dir(), "not a directory"));
        f.master.setMediaFile(QStringLiteral("a.png"), "a");
        const QRegularExpression initFailed(
            "^\\[QorvaMediaCache\\] Unable to initialize cache directory: .+");
        QTest::ignoreMessage(QtWarningMsg, initFailed);
        QCOMPARE(QCoro::waitFor(f.cache->ensureCacheDirectory()), std::nullopt);
        // Every later call tries again: once for the sync, once for its download.
        QTest::ignoreMessage(QtWarningMsg, initFailed);
        QTest::ignoreMessage(QtWarningMsg, initFailed);
        QCOMPARE(f.sync({asset(QStringLiteral("a.png"))}), 0);
        QCOMPARE(f.master.requestCount(), 0);
        // The failed sync still recorded its base URL, so the picture can be shown straight from
        // the master while there is no cache.
        QCOMPARE(f.cache->resolveMediaPath(QStringLiteral("a.png")),
                 f.base() + QStringLiteral("/api/media/a.png"));

        // Once the place is free the next call succeeds.
        QVERIFY(QFile::remove(f.dir()));
        // The earlier failure is not remembered: the same cache object recovers without being
        // created again.
        QCOMPARE(f.sync({asset(QStringLiteral("a.png"))}), 1);

        // A known directory removed meanwhile is made again by the next sync.
        QVERIFY(QDir(f.dir()).removeRecursively());
        f.master.setMediaFile(QStringLiteral("b.png"), "b");
        QCOMPARE(f.sync({asset(QStringLiteral("b.png"))}), 1);
        QCOMPARE(readFile(f.file(QStringLiteral("b.png"))), QByteArray("b"));

        // A known directory that can no longer be made fails the whole sync.
        QVERIFY(QDir(f.dir()).removeRecursively());
        // The cache already knows its directory, so this takes a different path from the first
        // part of the test, with a warning of its own.
        QVERIFY(writeFile(f.dir(), "in the way"));
        f.master.clearRequests();
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("^\\[QorvaMediaCache\\] Unable to recreate cache directory: "));
        // Only one warning is announced here: the sync gives up before its downloads instead of
        // letting each of them try again, and no request is sent.
        QCOMPARE(f.sync({asset(QStringLiteral("b.png"))}), 0);
        QCOMPARE(f.master.requestCount(), 0);
    }

    // ---------------------------------------------------------------- resolving

    void resolveMediaPath_data() {
        // {dir}, {temp} and {last} stand for values that exist only at run time; the test fills
        // them in. {last} is the base URL left by the sync that runs before resolving.
        QTest::addColumn<std::optional<QString>>("path");
        QTest::addColumn<std::optional<QString>>("baseUrl");
        QTest::addColumn<std::optional<QString>>("expected");
        // Typed for the same reason as the lambda's result: the cell must be a
        // std::optional<QString>, which a bare nullptr-like value is not.
        const std::optional<QString> none;
        const auto text = [](const char* s) { return std::optional<QString>(QString::fromUtf8(s)); };
        QTest::newRow("missing") << none << none << none;
        QTest::newRow("blank") << text("  ") << none << none;
        // The path is trimmed and looked up by its base name first, so a local copy is preferred
        // to an asset or, in the next row, to a remote URL.
        QTest::newRow("cached file wins over an asset path")
            << text(" assets/demo_food/burger.png ") << none << text("{dir}/burger.png");
        QTest::newRow("cached file wins over a remote URL")
            << text("https://cdn.test/x/burger.png?s=1") << none << text("{dir}/burger.png");
        QTest::newRow("asset path") << text("assets/demo_food/pizza.png") << none
                                    << text("assets/demo_food/pizza.png");
        QTest::newRow("package asset")
            << text("packages/ui/pizza.png") << none << text("packages/ui/pizza.png");
        // With no cached copy the URL comes back unchanged, capitals in the scheme included.
        QTest::newRow("remote URL") << text("HTTPS://cdn.test/pizza.png") << none
                                    << text("HTTPS://cdn.test/pizza.png");
        // Not known from the index, but found by looking for the base name in the cache directory.
        QTest::newRow("file added after the index")
            << text("uploads/late.png") << none << text("{dir}/late.png");
        QTest::newRow("local file elsewhere") << text("{temp}/local.png") << none << text("{temp}/local.png");
        QTest::newRow("master media path")
            << text("/api/media/logo.png") << none << text("{last}/api/media/logo.png");
        // Only the base name is used, "logo new.png", and it is encoded for the URL; the
        // "uploads/" part is dropped.
        QTest::newRow("other path, encoded base name")
            << text("uploads/logo new.png") << none << text("{last}/api/media/logo%20new.png");
        // A base URL given by the caller takes the place of the remembered one and is normalized
        // first.
        QTest::newRow("given base URL") << text("uploads/x.png") << text(" http://127.0.0.2:8089/ ")
                                        << text("http://127.0.0.2:8089/api/media/x.png");
        // A blank base URL counts as not given, so the remembered one is used.
        QTest::newRow("blank base URL falls back")
            << text("uploads/x.png") << text(" ") << text("{last}/api/media/x.png");
        // ".." leaves no name from which a URL could be built, so the path is returned as it came.
        QTest::newRow("no base name") << text("uploads/..") << none << text("uploads/..");
    }
    void resolveMediaPath() {
        QFETCH(std::optional<QString>, path);
        QFETCH(std::optional<QString>, baseUrl);
        QFETCH(std::optional<QString>, expected);
        Fixture f;
        QVERIFY(writeFile(f.file(QStringLiteral("burger.png")), "cached burger"));
        QVERIFY(writeFile(f.temp.filePath(QStringLiteral("local.png")), "local"));
        // A sync of an already cached file sets the last base URL without a request.
        const QString last = QStringLiteral("http://127.0.0.1:9");
        QCOMPARE(
            QCoro::waitFor(f.cache->syncManifest({asset(QStringLiteral("burger.png"))}, {}, last + u'/')), 1);
        // Written after the sync has indexed the directory, so that the aliases do not know it and
        // the lookup on disk is what gets tested.
        QVERIFY(writeFile(f.file(QStringLiteral("late.png")), "late"));
        // Takes its argument by value and returns the changed copy, so the fetched data stay as
        // they are. An absent value passes through.
        const auto fill = [&](std::optional<QString> s) {
            if (s) {
                s->replace(QStringLiteral("{dir}"), f.dir());
                s->replace(QStringLiteral("{temp}"), f.temp.path());
                s->replace(QStringLiteral("{last}"), last);
            }
            return s;
        };
        QCOMPARE(f.cache->resolveMediaPath(fill(path), baseUrl), fill(expected));
    }

    void resolveRemembersFilesFoundOnDisk() {
        Fixture f;
        // Indexes the still empty directory first; otherwise late.png would be picked up by the
        // index and not by resolving.
        QCOMPARE(QCoro::waitFor(f.cache->ensureCacheDirectory()), f.dir());
        QVERIFY(writeFile(f.file(QStringLiteral("late.png")), "late"));
        QCOMPARE(f.cache->resolveMediaPath(QStringLiteral(" media/late.png ")),
                 f.file(QStringLiteral("late.png")));
        // Resolving records what it finds under the base name and under the trimmed path, so later
        // calls with either can be answered from the aliases.
        QCOMPARE(f.cache->cachedPaths().value(QStringLiteral("late.png")),
                 f.file(QStringLiteral("late.png")));
        QCOMPARE(f.cache->cachedPaths().value(QStringLiteral("media/late.png")),
                 f.file(QStringLiteral("late.png")));
    }

    void resolveBeforeAnything() {
        QTemporaryDir temp;
        // Built without a scheduler and without any sync, so there is neither an index nor a base
        // URL. All that is left to do is trim the path.
        QorvaMediaCacheService cache(temp.path());
        QCOMPARE(cache.resolveMediaPath(QStringLiteral("  uploads/a.png ")), QStringLiteral("uploads/a.png"));
        QCOMPARE(cache.resolveMediaPath(std::nullopt), std::nullopt);
        // Resolving alone must not create the directory; that is left to the calls that store
        // files.
        QVERIFY(!QFileInfo::exists(temp.filePath(QStringLiteral("qorva_media_cache"))));
    }

    // ---------------------------------------------------------------- lifetime

    void disposeEndsEverything() {
        Fixture f;
        f.master.setMediaFile(QStringLiteral("a.png"), "a");
        QCOMPARE(f.sync({asset(QStringLiteral("a.png"))}), 1);

        // A running download is aborted; the sync answers without starting its next batch.
        f.master.setResponse(QStringLiteral("/api/media/*"), FakeHttpResponse::noAnswer());
        QList<MediaAssetRef> manifest;
        // Six entries: four fill the first batch and two would have to wait for the second.
        for (int i = 0; i < 6; ++i)
            manifest.append(asset(QStringLiteral("n%1.png").arg(i)));
        QCoro::Task<int> running = f.cache->syncManifest(manifest, {}, f.base());
        QVERIFY(f.master.waitForRequests(QStringLiteral("/api/media/n3.png")));
        f.cache->dispose();
        // The task has to end by itself soon after dispose(), though neither the master nor the
        // clock gives it a reason to.
        QTRY_VERIFY(running.isReady());
        QCOMPARE(QCoro::waitFor(running), 0);
        // One request for a.png and four for the first batch: n4 and n5 were not asked for.
        QCOMPARE(f.master.requestCount(), 5);
        // The deadlines of the aborted downloads must be cancelled along with them.
        QCOMPARE(f.scheduler.pendingCount(), 0);

        // A second dispose() is allowed and changes nothing.
        f.cache->dispose();
        QVERIFY(f.cache->isDisposed());
        f.master.clearRequests();
        // After dispose() calls still return, with 0 or nothing, so a caller that comes late needs
        // no check of its own.
        QCOMPARE(f.sync({asset(QStringLiteral("b.png"))}), 0);
        QCOMPARE(f.download(asset(QStringLiteral("b.png")), f.base()), std::nullopt);
        QCOMPARE(QCoro::waitFor(f.cache->ensureCacheDirectory()), std::nullopt);
        QCOMPARE(f.master.requestCount(), 0);
        // What is known still resolves.
        QCOMPARE(f.cache->resolveMediaPath(QStringLiteral("a.png")), f.file(QStringLiteral("a.png")));
        QCOMPARE(f.cache->cachedPaths().size(), 1);
    }

    void destroyedWhileDownloading() {
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/media/big.mp4"), FakeHttpResponse::noAnswer());
        QCoro::Task<int> running = f.cache->syncManifest({asset(QStringLiteral("big.mp4"))}, {}, f.base());
        QVERIFY(f.master.waitForRequests(QStringLiteral("/api/media/big.mp4")));
        // Destroys the cache while its coroutine is suspended in a download. The coroutine must
        // then finish without touching members that no longer exist.
        f.cache.reset();
        QTRY_VERIFY(running.isReady());
        QCOMPARE(QCoro::waitFor(running), 0);
        // The scheduler outlives the cache here, so a timer left behind could later fire into a
        // destroyed object.
        QCOMPARE(f.scheduler.pendingCount(), 0);
    }
};

// No GUI is needed: the cache handles files and requests, not images on a screen.
QTEST_GUILESS_MAIN(TestMediaCache)
#include "tst_net_media_cache.moc"
