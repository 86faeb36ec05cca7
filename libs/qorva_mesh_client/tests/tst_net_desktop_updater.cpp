// The desktop updater against a small HTTP responder on 127.0.0.1: manifest checks, the schedule,
// downloads with their verification, and the hand-over to the installer script. The installed
// application's signature is answered by the recorded process control (`codesign -dv` output).

#include "preferences_store.h"
#include "process_control.h"
#include "qorva_desktop_updater.h"
#include "time/scheduler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace qorva;
using namespace std::chrono_literals;

namespace {

// One answer of the responder.
struct Route {
    // A Route left at its defaults is a complete 200 answer in JSON with its length stated, sent
    // in one part; a test sets just the fields it wants to differ.
    int status = 200;
    // When empty, the header is left out altogether.
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool contentLength = true; // without it the body ends when the connection closes
    int chunks = 1;            // the body is sent in this many parts, 30 ms apart
    bool hold = false;         // answer only on release()
    int dropAfter = -1;        // close the connection after this many body bytes
    bool stream = false;       // send the head only; the body comes by push()
};

// Answers GET requests by path; anything unknown is a 404.
class TinyHttpServer : public QObject {
public:
    // Port 0 lets the system choose a free port, which base() reads back, so test programs running
    // side by side do not collide. The loop is needed because one newConnection signal can stand
    // for several waiting sockets.
    TinyHttpServer() {
        connect(&_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket* socket = _server.nextPendingConnection())
                accept(socket);
        });
        _server.listen(QHostAddress::LocalHost, 0);
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort()); }
    QString url(const QString& path) const { return base() + path; }
    // Replaces an earlier route for the same path, which is how a test changes the manifest
    // between two checks.
    void route(const QString& path, Route r) { _routes[path] = std::move(r); }
    // Counts requests as they arrive, so held ones and those answered with 404 are included.
    int count(const QString& path) const { return int(requests.count(path)); }

    // Answers every held request.
    void release() {
        // The list is moved out first, so a request that arrives later waits for the next
        // release(). The route is looked up now and not when the request came in; one replaced in
        // the meantime is what gets sent.
        auto held = std::move(_held);
        _held.clear();
        for (auto& [socket, path] : held)
            if (socket)
                respond(socket, _routes.value(path));
    }

    // Writes more body to every streamed answer, keeping the connection open.
    void push(const QByteArray& bytes) {
        // A socket the client has closed leaves a null pointer here and is skipped.
        for (const auto& socket : std::as_const(_streams)) {
            if (socket) {
                socket->write(bytes);
                socket->flush();
            }
        }
    }

    QStringList requests;

private:
    void accept(QTcpSocket* socket) {
        // The socket deletes itself once the connection ends. It is also the context object of the
        // handler below, which is disconnected along with it.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() {
            // A request head can arrive in several pieces. The bytes are gathered per socket until
            // the blank line that ends the head is there; until then the handler just returns.
            QByteArray& buffer = _buffers[socket];
            buffer += socket->readAll();
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // "GET /k.zip HTTP/1.1" splits into three words, and the path is the second. value(1)
            // gives an empty path for a malformed line, which then ends in the 404 below.
            const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
            buffer.remove(0, end + 4);
            const QString path = QString::fromLatin1(requestLine.value(1));
            // Recorded before any answer, so a test can wait for a held request to arrive and act
            // while the updater is still waiting.
            requests.append(path);
            if (!_routes.contains(path)) {
                Route missing;
                missing.status = 404;
                missing.contentType = "text/plain";
                missing.body = "not found";
                respond(socket, missing);
                return;
            }
            // No byte is sent for a held request, not even the head; to the updater the server
            // looks silent until release().
            if (_routes[path].hold) {
                _held.append({QPointer<QTcpSocket>(socket), path});
                return;
            }
            respond(socket, _routes[path]);
        });
    }

    void respond(QPointer<QTcpSocket> socket, const Route& r) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\n";
        if (!r.contentType.isEmpty())
            head += "Content-Type: " + r.contentType + "\r\n";
        for (const auto& [k, v] : r.headers)
            head += k + ": " + v + "\r\n";
        // The stated length is that of the full body even if dropAfter cuts it. With 102400 bytes
        // and dropAfter 30000 the client is promised 102400 and sees the connection close after
        // 30000, a broken transfer.
        if (r.contentLength)
            head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
        // Every answer gets its own connection, and without a length the closing of it is what
        // marks the end of the body.
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        // A streamed answer is neither finished nor closed here: the socket is kept for push(), so
        // the body can stop at any point with the connection still open.
        if (r.stream) {
            socket->flush();
            _streams.append(socket);
            return;
        }
        const QByteArray body = r.dropAfter >= 0 ? r.body.left(r.dropAfter) : r.body;
        const int parts = std::max(1, r.chunks);
        // Rounded up, so the parts cover the whole body. 102400 bytes in 3 parts give a step of
        // 34134: two parts of that size and a last one of 34132. Rounded down, the end of the body
        // could be left out.
        const qsizetype step = (body.size() + parts - 1) / parts;
        for (int i = 0; i < parts; ++i) {
            const QByteArray part = body.mid(i * step, step);
            const bool last = i == parts - 1;
            // Part i goes out after 30 * i ms of real time. The socket as context cancels timers
            // still pending when it is deleted, and disconnectFromHost() lets written bytes leave
            // before it closes.
            QTimer::singleShot(30 * i, socket, [socket, part, last]() {
                if (!socket)
                    return;
                socket->write(part);
                socket->flush();
                if (last)
                    socket->disconnectFromHost();
            });
        }
    }

    QTcpServer _server;
    QHash<QString, Route> _routes;
    // Keyed by socket, so requests arriving together do not mix their bytes.
    QHash<QTcpSocket*, QByteArray> _buffers;
    // Guarded pointers, because the updater may give up and close the connection while its request
    // is held.
    QList<QPair<QPointer<QTcpSocket>, QString>> _held;
    QList<QPointer<QTcpSocket>> _streams;
};

// Both parameters are taken by value, so they live in the coroutine's own frame. References to the
// caller's variables could dangle once the task has suspended and the caller has returned.
template <typename T> QCoro::Task<> storeResult(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out) {
    *out = co_await std::move(task);
}

// Starts a task; its result appears in the returned slot when it ends.
template <typename T> std::shared_ptr<std::optional<T>> launch(QCoro::Task<T> task) {
    // A QCoro task starts running at once, so the code up to its first wait has run by the time
    // this returns. The slot is shared between coroutine and caller, so either may go first; it
    // stays empty while the task runs.
    auto out = std::make_shared<std::optional<T>>();
    storeResult(std::move(task), out);
    return out;
}

// Runs the event loop until the task ends or the real time is up. An empty result means it did not
// end; for a task that itself returns an optional, the outer one tells whether it ended and the
// inner one is its answer.
template <typename T> std::optional<T> finish(QCoro::Task<T> task, int ms = 10000) {
    auto out = launch(std::move(task));
    if (!QTest::qWaitFor([&]() { return out->has_value(); }, ms))
        qWarning("task did not finish in time");
    return *out;
}

// The counterpart of launch() for tasks without a result: the flag turns true when the task has
// ended.
QCoro::Task<> markDone(QCoro::Task<> task, std::shared_ptr<bool> done) {
    co_await std::move(task);
    *done = true;
}

// A digest of the right form for manifests whose archive is never downloaded.
const QString kSomeDigest = QString(64, u'c');

// A null URL or digest leaves its key out, while an empty or blank string is written as it is, so
// tests can tell a missing value from a bad one.
QByteArray manifest(const QString& version, qint64 build, const QString& macos, bool mandatory = false,
                    const QString& digest = kSomeDigest) {
    Json j = Json::object();
    j["version"] = version.toStdString();
    j["buildNumber"] = build;
    j["title"] = "Nouveautés";
    // The second entry is blank and must be dropped by the updater; offerDecision() expects a list
    // of one.
    j["changelog"] = Json::array({"Plus rapide", "  "});
    j["mandatory"] = mandatory;
    if (!macos.isNull())
        j["suite"]["kiosk"]["macos"] = macos.toStdString();
    if (!digest.isNull())
        j["suite"]["kiosk"]["macosSha256"] = digest.toStdString();
    return dumpJsonUtf8(j);
}

// The other accepted shape of a manifest: the build under build_number, and the archive as an
// object that holds URL and digest together. offer() uses this one, so the download tests cover it
// too.
QByteArray manifestWithDigest(const QString& version, qint64 build, const QString& url,
                              const QString& sha256) {
    Json j = Json::object();
    j["version"] = version.toStdString();
    j["build_number"] = build;
    j["suite"]["kiosk"]["macos"] = {{"url", url.toStdString()}, {"sha256", sha256.toStdString()}};
    return dumpJsonUtf8(j);
}

QByteArray archiveBytes(int size) {
    QByteArray out(size, '\0');
    // The values run 7, 38, 69 and so on and repeat after 251 bytes, a length that does not line
    // up with round chunk sizes. A lost, doubled or swapped chunk therefore changes the content,
    // which a constant filling would hide.
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 31 + 7) % 251);
    return out;
}

// Gives 64 lower-case hexadecimal digits.
QString sha(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

const QString kManifestPath = QStringLiteral("/qorva/pos/version.json");
const QString kTeamKey = QStringLiteral("qorva_desktop_update_team_id");

// `codesign -dv` as it describes a bundle, on its standard error.
QByteArray codesignDisplay(const QString& bundle, const QByteArray& team, bool adhoc = false) {
    QByteArray out = "Executable=" + bundle.toUtf8() + "/Contents/MacOS/Qorva Kiosk\n" +
                     "Identifier=app.qorva.kiosk\n"
                     "Format=app bundle with Mach-O universal (x86_64 arm64)\n";
    // An ad-hoc signature names no team: the text says "TeamIdentifier=not set" and the team
    // argument goes unused. The other branch prints the given team on that same line, where the
    // updater has to find it.
    if (adhoc)
        out += "CodeDirectory v=20400 size=1210 flags=0x20002(adhoc,linker-signed) hashes=27+0 "
               "location=embedded\nSignature=adhoc\nInfo.plist=not bound\nTeamIdentifier=not set\n"
               "Sealed Resources=none\nInternal requirements=none\n";
    else
        out += "CodeDirectory v=20500 size=1401 flags=0x10000(runtime) hashes=33+7 location=embedded\n"
               "Signature size=8989\nTimestamp=14 Mar 2026 at 12:00:00\nInfo.plist entries=31\n"
               "TeamIdentifier=" +
               team +
               "\nRuntime Version=14.2.0\nSealed Resources version=2 rules=13 files=240\n"
               "Internal requirements count=1 size=212\n";
    return out;
}

// Collects the debug lines written while it lives.
class LogCapture {
public:
    // Qt's message handler is a plain function without a context argument, so the static pointer
    // leads it to the object. It is set before the handler is installed. One capture may live at a
    // time; a second would take over the pointer.
    LogCapture() {
        _active = this;
        _previous = qInstallMessageHandler(&LogCapture::handle);
    }
    // The handler is put back before the pointer is cleared, the reverse of the constructor.
    ~LogCapture() {
        qInstallMessageHandler(_previous);
        _active = nullptr;
    }
    // A line counts once, however often the text occurs in it.
    int count(const QString& part) const {
        int n = 0;
        for (const QString& line : lines)
            n += line.contains(part) ? 1 : 0;
        return n;
    }
    QStringList lines;

private:
    // Messages of all types are kept and none is passed on to the previous handler, so warnings do
    // not reach the test output while a capture lives.
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) {
        if (_active)
            _active->lines.append(message);
    }
    static inline LogCapture* _active = nullptr;
    QtMessageHandler _previous = nullptr;
};

// The order of the members matters. The directory comes first because the preferences file lies in
// it. The updater comes last and is destroyed first, while the scheduler it holds by pointer and
// the server it talks to still exist.
struct Fixture {
    QTemporaryDir dir;
    ManualScheduler scheduler;
    TinyHttpServer server;
    std::shared_ptr<SettingsPreferencesStore> prefs =
        std::make_shared<SettingsPreferencesStore>(dir.filePath(QStringLiteral("prefs.ini")));
    std::shared_ptr<RecordingProcessControl> process = std::make_shared<RecordingProcessControl>();
    std::unique_ptr<QorvaDesktopUpdater> updater;

    explicit Fixture(bool allowLoopbackHttp = true) {
        QDir().mkpath(tempDir());
        // The bundle is the part of this path up to "Qorva Kiosk.app", the same as bundle()
        // returns. The application itself is not created on disk; the tests work with its path and
        // the recorded signature output.
        process->executable = dir.filePath(QStringLiteral("Apps/Qorva Kiosk.app/Contents/MacOS/Qorva Kiosk"));
        // Signed by the vendor's team, as a released build is.
        process->capturedOutput = {0, {}, codesignDisplay(bundle(), "QORVA12345")};
        QorvaDesktopUpdaterOptions o;
        o.scheduler = &scheduler;
        o.preferences = prefs;
        o.processControl = process;
        o.manifestBaseUrl = server.base();
        o.temporaryDirectory = tempDir();
        // The responder speaks plain HTTP, which the updater refuses without this setting;
        // plainHttpOnlyThroughTheTestSetting() passes false to show it.
        o.allowLoopbackHttpForTests = allowLoopbackHttp;
        updater = std::make_unique<QorvaDesktopUpdater>(o);
    }
    QString tempDir() const { return dir.filePath(QStringLiteral("tmp")); }
    QString bundle() const { return dir.filePath(QStringLiteral("Apps/Qorva Kiosk.app")); }
    // Matches on the name prefix of the downloaded archives, so an empty list shows that a failed
    // download left nothing behind.
    QStringList archives() const {
        return QDir(tempDir()).entryList({QStringLiteral("qorva_kiosk_update_*")}, QDir::Files);
    }
    void serveManifest(const QByteArray& body, const QByteArray& type = "application/json") {
        Route r;
        r.body = body;
        r.contentType = type;
        server.route(kManifestPath, r);
    }
    // Folds the two levels of finish() into one: no offer and a check that did not end both give
    // an empty result, but the second also writes a warning.
    std::optional<QorvaDesktopUpdateInfo> check() {
        const auto r = finish(updater->checkForUpdates());
        if (!r)
            qWarning("check did not end");
        return r ? *r : std::nullopt;
    }
    // Offers 2.2.0 build 91 with an archive at /dl/kiosk-2.2.0.zip and, unless another is given,
    // the digest of the archive's body.
    void offer(const Route& archive, const QString& digest = {}) {
        // The route is set before the check, so the archive is there once the offer stands. The
        // default digest is taken from the whole body even if the route cuts the transfer. The
        // result is not returned; callers look at the updater.
        server.route(QStringLiteral("/dl/kiosk-2.2.0.zip"), archive);
        serveManifest(manifestWithDigest(QStringLiteral("2.2.0"), 91,
                                         server.url(QStringLiteral("/dl/kiosk-2.2.0.zip")),
                                         digest.isEmpty() ? sha(archive.body) : digest));
        check();
    }
};

} // namespace

// Two clocks run in these tests. The updater's time limits, schedule and exit delay follow the
// ManualScheduler and move with advance(), while sockets and the responder's part timers run in
// real time. Hence the recurring order: wait until the request has reached the server, then
// advance. Advancing earlier could move the clock before the limit under test has begun.
class TestNetDesktopUpdater : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void offerDecision_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<qint64>("build");
        QTest::addColumn<bool>("offered");
        // The rows lie around 2.1.5 build 88 as the running application. The version decides
        // first, so 2.1.4 build 500 is refused and 2.2.0 build 1 accepted; the build counts when
        // the versions are equal.
        QTest::newRow("same version, higher build") << "2.1.5" << qint64(89) << true;
        QTest::newRow("same version, same build") << "2.1.5" << qint64(88) << false;
        QTest::newRow("older version, high build") << "2.1.4" << qint64(500) << false;
        QTest::newRow("newer version, low build") << "2.2.0" << qint64(1) << true;
        // The parts of a version count as numbers: 10 is above 1.
        QTest::newRow("newer minor by number") << "2.10.0" << qint64(1) << true;
    }
    void offerDecision() {
        QFETCH(QString, version);
        QFETCH(qint64, build);
        QFETCH(bool, offered);
        Fixture f;
        f.serveManifest(manifest(version, build, f.server.url(QStringLiteral("/k.zip"))));
        QSignalSpy changed(f.updater.get(), &QorvaDesktopUpdater::changed);
        const auto result = f.check();
        QCOMPARE(f.server.count(kManifestPath), 1);
        // One signal when the check begins and one when it ends, whether or not there is an offer.
        QCOMPARE(changed.count(), 2);
        QVERIFY(!f.updater->isChecking());
        QCOMPARE(result.has_value(), offered);
        QCOMPARE(f.updater->availableUpdate().has_value(), offered);
        QCOMPARE(f.updater->hasUpdate(), offered);
        QCOMPARE(f.updater->shouldShowBanner(), offered);
        if (offered) {
            QCOMPARE(result->version, version);
            QCOMPARE(result->buildNumber, build);
            QCOMPARE(result->title, QStringLiteral("Nouveautés"));
            QCOMPARE(result->changelog, QStringList{QStringLiteral("Plus rapide")});
            QCOMPARE(f.updater->statusMessage(),
                     QStringLiteral("Mise à jour v") + version + QStringLiteral(" disponible."));
        } else {
            // A check that finds nothing leaves no message for the user.
            QVERIFY(!f.updater->statusMessage());
        }
    }

    // This manifest is valid, unlike those in failedChecksKeepTheOffer(), so its word counts: the
    // newest version has no archive for this platform and the earlier offer is withdrawn. The
    // status message is not touched and still names 2.2.0.
    void newerBuildWithoutMacArchiveClearsTheOfferOnly() {
        Fixture f;
        f.serveManifest(manifest(QStringLiteral("2.2.0"), 91, f.server.url(QStringLiteral("/k.zip"))));
        QVERIFY(f.check());
        f.serveManifest(manifest(QStringLiteral("2.3.0"), 95, QString()));
        QVERIFY(!f.check());
        QVERIFY(!f.updater->availableUpdate());
        QCOMPARE(f.updater->statusMessage(), QStringLiteral("Mise à jour v2.2.0 disponible."));
    }

    void failedChecksKeepTheOffer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("dropAfter");
        // The body is a manifest for 3.0.0, so the row would change the offer if the status were
        // not looked at.
        QTest::newRow("server error")
            << 500 << QByteArray("application/json") << manifest("3.0.0", 1, "https://a/k.zip") << -1;
        QTest::newRow("not found") << 404 << QByteArray("application/json") << QByteArray("{}") << -1;
        QTest::newRow("not JSON") << 200 << QByteArray("application/json") << QByteArray("<html>oops</html>")
                                  << -1;
        QTest::newRow("a list") << 200 << QByteArray("application/json") << QByteArray("[1]") << -1;
        QTest::newRow("suite of the wrong type")
            << 200 << QByteArray("application/json") << QByteArray(R"({"version":"3.0.0","suite":[]})") << -1;
        QTest::newRow("changelog of the wrong type")
            << 200 << QByteArray("application/json") << QByteArray(R"({"version":"3.0.0","changelog":"x"})")
            << -1;
        QTest::newRow("invalid UTF-8") << 200 << QByteArray("application/json")
                                       << QByteArray("{\"version\":\"3.0.0\",\"title\":\"\xff\xfe\"}") << -1;
        // Ten bytes arrive although the head promises the full length.
        QTest::newRow("cut short") << 200 << QByteArray("application/json")
                                   << manifest("3.0.0", 1, "https://a/k.zip") << 10;
    }
    void failedChecksKeepTheOffer() {
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(int, dropAfter);
        Fixture f;
        f.serveManifest(manifest(QStringLiteral("2.2.0"), 91, f.server.url(QStringLiteral("/k.zip"))));
        const auto first = f.check();
        QVERIFY(first);
        Route r;
        r.status = status;
        r.contentType = type;
        r.body = body;
        r.dropAfter = dropAfter;
        f.server.route(kManifestPath, r);
        // Created after the first check, so it counts the signals of the failing one: two, as for
        // a check that succeeds.
        QSignalSpy changed(f.updater.get(), &QorvaDesktopUpdater::changed);
        const auto second = f.check();
        QCOMPARE(f.server.count(kManifestPath), 2);
        QCOMPARE(changed.count(), 2);
        QVERIFY(!f.updater->isChecking());
        // The failed check answers with the offer that already stands, not with an empty result.
        QCOMPARE(second, first);
        QCOMPARE(f.updater->availableUpdate(), first);
        QCOMPARE(f.updater->statusMessage(), QStringLiteral("Mise à jour v2.2.0 disponible."));
    }

    void bodyCharset_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QString>("expected");
        const QByteArray utf8 = QStringLiteral("Été").toUtf8();
        const QByteArray latin1 = QStringLiteral("Été").toLatin1();
        QTest::newRow("JSON without charset is UTF-8")
            << QByteArray("application/json") << utf8 << QStringLiteral("Été");
        // Read as Latin-1, each byte becomes a character, so the five UTF-8 bytes of the title
        // give five characters instead of three.
        QTest::newRow("other type without charset is Latin-1")
            << QByteArray("text/plain") << utf8 << QString::fromLatin1(utf8);
        // An empty type makes the responder leave the header out.
        QTest::newRow("no type is Latin-1") << QByteArray() << latin1 << QStringLiteral("Été");
        // The charset name stands in quotes, which have to be removed before it is looked up.
        QTest::newRow("charset named")
            << QByteArray("text/plain; charset=\"UTF-8\"") << utf8 << QStringLiteral("Été");
        QTest::newRow("JSON in Latin-1")
            << QByteArray("application/json; charset=ISO-8859-1") << latin1 << QStringLiteral("Été");
        QTest::newRow("unknown charset is Latin-1")
            << QByteArray("application/json; charset=x-no-such-set") << latin1 << QStringLiteral("Été");
    }
    void bodyCharset() {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, title);
        QFETCH(QString, expected);
        Fixture f;
        // Put together from raw bytes because the JSON helper would write UTF-8, while some rows
        // need a title in Latin-1. The rest of the body is ASCII and reads the same in both.
        const QByteArray body = "{\"version\":\"2.2.0\",\"title\":\"" + title +
                                "\",\"suite\":{\"kiosk\":{\"macos\":\"" +
                                f.server.url(QStringLiteral("/k.zip")).toUtf8() + "\",\"macosSha256\":\"" +
                                kSomeDigest.toLatin1() + "\"}}}";
        f.serveManifest(body, type);
        const auto result = f.check();
        QVERIFY(result);
        QCOMPARE(result->title, expected);
    }

    void manifestHasATotalTimeLimit() {
        Fixture f;
        Route held;
        held.hold = true;
        held.body = manifest(QStringLiteral("2.2.0"), 91, f.server.url(QStringLiteral("/k.zip")));
        f.server.route(kManifestPath, held);
        auto result = launch(f.updater->checkForUpdates());
        // The limit is running once the request is out; only then may the clock be moved.
        QTRY_COMPARE(f.server.count(kManifestPath), 1);
        QVERIFY(f.updater->isChecking());
        f.scheduler.advance(24900ms);
        // Gives the event loop real time to deliver an early end, if there were one. At 24.9 s the
        // check must still be running; the next 100 ms complete the 25 s.
        QTest::qWait(100);
        QVERIFY(f.updater->isChecking());
        QVERIFY(!result->has_value());
        f.scheduler.advance(100ms);
        QTRY_VERIFY(result->has_value());
        // The outer optional says that the check has ended, the inner one, tested here, that it
        // brought no offer.
        QVERIFY(!result->value());
        QVERIFY(!f.updater->isChecking());
        QVERIFY(!f.updater->availableUpdate());
    }

    void checksNeverOverlap() {
        Fixture f;
        Route held;
        held.hold = true;
        held.body = manifest(QStringLiteral("2.2.0"), 91, f.server.url(QStringLiteral("/k.zip")));
        f.server.route(kManifestPath, held);
        auto first = launch(f.updater->checkForUpdates());
        QTRY_COMPARE(f.server.count(kManifestPath), 1);
        // The first check is held at the server, so this call surely falls within it.
        auto second = launch(f.updater->checkForUpdates());
        QTRY_VERIFY(second->has_value()); // answered at once with the current offer
        // No offer is on hand yet, so the immediate answer is empty; the first call gets its own
        // result after the release.
        QVERIFY(!second->value());
        QVERIFY(!first->has_value());
        f.server.release();
        QTRY_VERIFY(first->has_value());
        QVERIFY(first->value());
        // The second call has made no request of its own.
        QCOMPARE(f.server.count(kManifestPath), 1);

        // With an offer on hand, a call during a check answers it and leaves it in place.
        const auto offer = f.updater->availableUpdate();
        auto third = launch(f.updater->checkForUpdates());
        // The route is still a held one, so the third check also stays open until the second
        // release().
        QTRY_COMPARE(f.server.count(kManifestPath), 2);
        auto fourth = launch(f.updater->checkForUpdates());
        QTRY_VERIFY(fourth->has_value());
        QCOMPARE(fourth->value(), offer);
        QCOMPARE(f.updater->availableUpdate(), offer);
        f.server.release();
        QTRY_VERIFY(third->has_value());
        QCOMPARE(third->value(), offer);
    }

    void redirectsAreFollowed() {
        Fixture f;
        Route moved;
        moved.status = 302;
        moved.contentType = "text/plain";
        // A relative target, which must be resolved against the address of the manifest.
        moved.headers = {{"Location", "/real/version.json"}};
        f.server.route(kManifestPath, moved);
        Route real;
        real.body = manifest(QStringLiteral("2.2.0"), 91, f.server.url(QStringLiteral("/k.zip")));
        f.server.route(QStringLiteral("/real/version.json"), real);
        QVERIFY(f.check());
        QCOMPARE(f.server.count(QStringLiteral("/real/version.json")), 1);
    }

    void plainHttpOnlyThroughTheTestSetting() {
        Fixture production(false);
        production.serveManifest(
            manifest(QStringLiteral("2.2.0"), 91, QStringLiteral("https://cdn.example/k.zip")));
        QSignalSpy changed(production.updater.get(), &QorvaDesktopUpdater::changed);
        QVERIFY(!production.check());
        // Even a check that is refused before any connection reports its beginning and its end, so
        // a display bound to it does not stay in the checking state.
        QCOMPARE(changed.count(), 2);
        // A request sent by mistake would reach the server a little later, so it is given time to
        // show up.
        QTest::qWait(50);
        QCOMPARE(production.server.requests, QStringList());
    }

    // The fixture allows plain HTTP to the loopback host, and these rows show that the permission
    // does not spread to other hosts.
    void onlyAllowedArchiveUrlsAreOffered_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("offered");
        QTest::newRow("https") << "https://cdn.example/kiosk-2.2.0.zip" << true;
        QTest::newRow("http to another host") << "http://cdn.example/kiosk-2.2.0.zip" << false;
        QTest::newRow("http to the LAN") << "http://192.168.1.10/kiosk-2.2.0.zip" << false;
    }
    void onlyAllowedArchiveUrlsAreOffered() {
        QFETCH(QString, url);
        QFETCH(bool, offered);
        Fixture f;
        f.serveManifest(manifest(QStringLiteral("2.2.0"), 91, url));
        QCOMPARE(f.check().has_value(), offered);
        QCOMPARE(f.updater->hasUpdate(), offered);
    }

    void bannerDismissal() {
        Fixture f;
        const QString url = f.server.url(QStringLiteral("/k.zip"));
        f.serveManifest(manifest(QStringLiteral("2.2.0"), 91, url));
        f.check();
        QVERIFY(f.updater->shouldShowBanner());
        QSignalSpy changed(f.updater.get(), &QorvaDesktopUpdater::changed);
        f.updater->dismissBanner();
        // Dismissing hides the banner and notifies once; the offer itself stays and can still be
        // downloaded.
        QCOMPARE(changed.count(), 1);
        QVERIFY(!f.updater->shouldShowBanner());
        QVERIFY(f.updater->hasUpdate());
        f.check(); // the same offer again stays hidden
        QVERIFY(!f.updater->shouldShowBanner());
        // The dismissal holds for 2.2.0 build 91, so build 92 of the same version is a different
        // offer.
        f.serveManifest(manifest(QStringLiteral("2.2.0"), 92, url)); // another build shows at once
        f.check();
        QVERIFY(f.updater->shouldShowBanner());

        // A mandatory update cannot be dismissed: the call changes nothing and sends no signal.
        // The spy is cleared first so that the signals of the checks do not count.
        f.serveManifest(manifest(QStringLiteral("2.3.0"), 1, url, /*mandatory=*/true));
        f.check();
        changed.clear();
        f.updater->dismissBanner();
        QCOMPARE(changed.count(), 0);
        QVERIFY(f.updater->shouldShowBanner());
    }

    void scheduleCountsFromStartAndSkipsWhileDownloading() {
        Fixture f;
        Route archive;
        // The archive is held so that the download is still running when the scheduled check falls
        // due.
        archive.hold = true;
        archive.body = archiveBytes(1000);
        f.server.route(QStringLiteral("/dl/kiosk-2.2.0.zip"), archive);
        f.serveManifest(manifest(QStringLiteral("2.2.0"), 91,
                                 f.server.url(QStringLiteral("/dl/kiosk-2.2.0.zip")), false,
                                 sha(archive.body)));
        f.updater->start();
        // The first check comes 4 s after start(), shown from both sides: nothing at 3999 ms, one
        // request at 4000 ms.
        f.scheduler.advance(3999ms);
        QTest::qWait(50);
        QCOMPARE(f.server.count(kManifestPath), 0);
        f.scheduler.advance(1ms);
        QTRY_COMPARE(f.server.count(kManifestPath), 1);
        QTRY_VERIFY(!f.updater->isChecking());
        QVERIFY(f.updater->hasUpdate());
        // Later checks count from start() and not from the first check: that one ran at 4 s, and
        // this step brings the clock to exactly 4 h.
        f.scheduler.advance(4h - 4s); // four hours after start
        QTRY_COMPARE(f.server.count(kManifestPath), 2);
        QTRY_VERIFY(!f.updater->isChecking());

        // A download running when the next tick falls due (within its inactivity limit).
        f.scheduler.advance(4h - 30s);
        auto downloaded = launch(f.updater->downloadUpdate());
        QTRY_COMPARE(f.server.count(QStringLiteral("/dl/kiosk-2.2.0.zip")), 1);
        QVERIFY(f.updater->isDownloading());
        f.scheduler.advance(30s);
        // The skipped check shows by its absence, so a request sent in error gets time to arrive.
        QTest::qWait(100);
        QCOMPARE(f.server.count(kManifestPath), 2); // skipped
        QVERIFY(f.updater->isDownloading());
        f.server.release();
        QTRY_VERIFY(downloaded->has_value());
        QVERIFY(downloaded->value());
        // From 8 h to 12 h: the skipped tick is not made up for after the download, and the next
        // regular one brings the third request.
        f.scheduler.advance(4h);
        QTRY_COMPARE(f.server.count(kManifestPath), 3);
    }

    void downloadWithLength() {
        Fixture f;
        const QByteArray bytes = archiveBytes(200 * 1024);
        Route archive;
        archive.contentType = "application/zip";
        archive.body = bytes;
        archive.chunks = 4;
        // The digest is given in upper case and must still match the computed one.
        f.offer(archive, sha(bytes).toUpper());
        QVERIFY(f.updater->hasUpdate());
        // The archive's file name carries the start time in milliseconds. The scheduler stands
        // still during the test, so this value is the one the updater will use.
        const qint64 startedAt = f.scheduler.nowMillis();

        QList<double> progress;
        QList<double> notifiedProgress;
        QStringList statuses;
        // Records the progress at every notification, but a status text only when it differs from
        // the one before, so the list shows the sequence of phases and not the number of signals.
        connect(f.updater.get(), &QorvaDesktopUpdater::changed, this, [&]() {
            notifiedProgress.append(f.updater->downloadProgress());
            if (statuses.isEmpty() || statuses.last() != f.updater->statusMessageText())
                statuses.append(f.updater->statusMessageText());
        });
        const auto ok = finish(f.updater->downloadUpdate([&](double p) { progress.append(p); }));
        QCOMPARE(ok, std::optional<bool>(true));
        QVERIFY(progress.size() >= 2);
        // The callback must report strictly rising values: no repeats and no step back.
        for (qsizetype i = 1; i < progress.size(); ++i)
            QVERIFY(progress[i] > progress[i - 1]);
        QCOMPARE(progress.last(), 1.0);
        // Besides one notification per progress value there are at least three more: the start,
        // the beginning of the verification and the end.
        QVERIFY(notifiedProgress.size() >= progress.size() + 3);
        QCOMPARE(statuses, (QStringList{QStringLiteral("Téléchargement de Qorva Kiosk v2.2.0…"),
                                        QStringLiteral("Vérification cryptographique SHA-256…"),
                                        QStringLiteral("Téléchargement prêt. Redémarrage…")}));
        const QString expectedPath =
            QDir(f.tempDir())
                .filePath(QStringLiteral("qorva_kiosk_update_%1_kiosk-2.2.0.zip").arg(startedAt));
        QCOMPARE(f.updater->downloadedFilePath(), expectedPath);
        QFile file(expectedPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        QCOMPARE(f.updater->downloadProgress(), 1.0);
        QVERIFY(!f.updater->isDownloading());
    }

    void downloadWithoutLength() {
        Fixture f;
        Route archive;
        archive.contentType = "application/octet-stream";
        archive.body = archiveBytes(64 * 1024);
        // Without a length no share can be worked out. The callback is then not called at all, and
        // the progress property stands at 0.5 from the first chunk until the end.
        archive.contentLength = false;
        archive.chunks = 3;
        f.offer(archive);
        QList<double> notified;
        connect(f.updater.get(), &QorvaDesktopUpdater::changed, this,
                [&]() { notified.append(f.updater->downloadProgress()); });
        int progressCalls = 0;
        const auto ok = finish(f.updater->downloadUpdate([&](double) { ++progressCalls; }));
        QCOMPARE(ok, std::optional<bool>(true));
        QCOMPARE(progressCalls, 0);
        // Start, then 0.5 for every chunk, the verification, and 1 at the end.
        QVERIFY(notified.size() >= 4);
        QCOMPARE(notified.first(), 0.0);
        // The first and last entries are left out: they are the 0 at the start and the 1 at the
        // end.
        for (qsizetype i = 1; i < notified.size() - 1; ++i)
            QCOMPARE(notified[i], 0.5);
        QCOMPARE(notified.last(), 1.0);
        QCOMPARE(f.archives().size(), 1);
    }

    void downloadFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("dropAfter");
        QTest::addColumn<bool>("wrongDigest");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("holds");
        const QString failed = QStringLiteral("Échec du téléchargement : ");
        QTest::newRow("404") << 404 << QByteArray("application/zip") << -1 << false << failed
                             << QStringLiteral("Code HTTP 404");
        // Status and digest are right in this row, so the content type alone must cause the
        // refusal. Its mixed case shows that the comparison ignores case.
        QTest::newRow("web page") << 200 << QByteArray("Text/HTML; charset=utf-8") << -1 << false << failed
                                  << QStringLiteral("Fichier de mise à jour introuvable sur le serveur.");
        // The body has 102400 bytes, of which 30000 arrive. The detail after the prefix is left
        // open, because its wording belongs to the network layer.
        QTest::newRow("cut short") << 200 << QByteArray("application/zip") << 30000 << false << failed
                                   << QString();
        QTest::newRow("digest mismatch")
            << 200 << QByteArray("application/zip") << -1 << true
            << QStringLiteral("Échec de vérification d'intégrité (SHA-256 invalide).") << QString();
    }
    void downloadFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(int, dropAfter);
        QFETCH(bool, wrongDigest);
        QFETCH(QString, prefix);
        QFETCH(QString, holds);
        Fixture f;
        const QByteArray bytes = archiveBytes(100 * 1024);
        Route archive;
        archive.status = status;
        archive.contentType = type;
        archive.body = bytes;
        archive.chunks = 3;
        archive.dropAfter = dropAfter;
        // The archive itself arrives whole in the mismatch row; the manifest gives the digest of
        // the same bytes plus one more.
        f.offer(archive, wrongDigest ? sha(bytes + "x") : sha(bytes));
        const auto offer = f.updater->availableUpdate();
        QVERIFY(offer);
        const auto ok = finish(f.updater->downloadUpdate());
        QCOMPARE(ok, std::optional<bool>(false));
        const QString message = f.updater->statusMessageText();
        QVERIFY2(message.startsWith(prefix), qPrintable(message));
        // The digest message is complete in itself, while the other failures must add a detail
        // after their common prefix.
        if (wrongDigest)
            QCOMPARE(message, prefix);
        else
            QVERIFY2(message.size() > prefix.size(), qPrintable(message));
        if (!holds.isEmpty())
            QVERIFY2(message.contains(holds), qPrintable(message));
        // Partial or refused archives are deleted, and no path to them is offered.
        QCOMPARE(f.archives(), QStringList());
        QVERIFY(!f.updater->downloadedFilePath());
        QVERIFY(!f.updater->isDownloading());
        QCOMPARE(f.updater->availableUpdate(), offer); // the user can try again
    }

    void downloadIntoAPlantedLinkIsRefused() {
        // A link planted at the archive's name is replaced, never written through.
        Fixture f;
        const QByteArray bytes = archiveBytes(1024);
        Route archive;
        archive.contentType = "application/zip";
        archive.body = bytes;
        f.offer(archive);
        const QString victim = f.dir.filePath(QStringLiteral("victim"));
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("keep");
        v.close();
        // The name can be worked out in advance because it consists of the scheduler's time, which
        // stands still, and the file name from the URL.
        const QString planted =
            QDir(f.tempDir())
                .filePath(
                    QStringLiteral("qorva_kiosk_update_%1_kiosk-2.2.0.zip").arg(f.scheduler.nowMillis()));
        QVERIFY(QFile::link(victim, planted));
        QCOMPARE(finish(f.updater->downloadUpdate()), std::optional<bool>(true));
        // The download succeeded and a regular file now stands where the link was.
        QVERIFY(!QFileInfo(planted).isSymLink());
        QFile victimAfter(victim);
        QVERIFY(victimAfter.open(QIODevice::ReadOnly));
        // Had the updater opened the existing name for writing, the archive's bytes would have
        // followed the link into this file.
        QCOMPARE(victimAfter.readAll(), QByteArray("keep"));
    }

    void disposedDownloadRunsToItsEndSilently() {
        Fixture f;
        const QByteArray bytes = archiveBytes(90 * 1024);
        Route archive;
        archive.contentType = "application/zip";
        archive.body = bytes;
        archive.chunks = 3;
        // Holding the answer keeps the download open at a known point, so that dispose() falls
        // within it.
        archive.hold = true;
        f.offer(archive, sha(bytes));
        int progressCalls = 0;
        auto result = launch(f.updater->downloadUpdate([&](double) { ++progressCalls; }));
        QTRY_COMPARE(f.server.count(QStringLiteral("/dl/kiosk-2.2.0.zip")), 1);
        f.updater->dispose();
        // Created after dispose(), so signals sent while the download was starting do not count.
        QSignalSpy changed(f.updater.get(), &QorvaDesktopUpdater::changed);
        f.server.release();
        QTRY_VERIFY(result->has_value());
        // Disposal silences the signal and nothing else: the transfer completes, the callback
        // still reports progress, and path and status are set as usual.
        QVERIFY(result->value());
        QVERIFY(progressCalls >= 1);
        QCOMPARE(changed.count(), 0);
        QVERIFY(f.updater->downloadedFilePath());
        QCOMPARE(f.updater->statusMessage(), QStringLiteral("Téléchargement prêt. Redémarrage…"));
    }

    void destroyedDuringDownloadLeavesNoFile() {
        Fixture f;
        Route archive;
        archive.contentType = "application/zip";
        archive.body = archiveBytes(300 * 1024);
        // Ten parts 30 ms apart stretch the transfer to about 270 ms, time enough to destroy the
        // updater between two of them.
        archive.chunks = 10;
        f.offer(archive);
        auto result = launch(f.updater->downloadUpdate());
        // Waits until the file exists on disk; otherwise the check at the end could pass without
        // there being anything to remove.
        QTRY_COMPARE(f.archives().size(), 1);
        f.updater.reset();
        // The task ends with false although its updater is gone. The result slot belongs to the
        // test, so it can still be read.
        QTRY_VERIFY(result->has_value());
        QVERIFY(!result->value());
        QCOMPARE(f.archives(), QStringList());
    }

    void restartWritesAndStartsTheScript() {
        Fixture f;
        Route archive;
        archive.contentType = "application/zip";
        archive.body = archiveBytes(2048);
        f.offer(archive);
        QCOMPARE(finish(f.updater->downloadUpdate()), std::optional<bool>(true));
        const QString archivePath = *f.updater->downloadedFilePath();
        f.process->pid = 31337;
        f.process->reallyRun = true; // chmod for real
        // The signature was read once, by the check that made the offer.
        QCOMPARE(f.process->calls.size(), size_t(1));
        QCOMPARE(f.process->calls[0].kind, RecordingProcessControl::Call::Kind::runCapturingOutput);
        // From here on index 0 is the chmod and index 1 the start of the script.
        f.process->calls.clear();
        // A link planted at the script's name is replaced, never written through.
        const QString script = QDir(f.tempDir()).filePath(QStringLiteral("qorva_kiosk_macos_updater.sh"));
        const QString victim = f.dir.filePath(QStringLiteral("victim"));
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("keep");
        v.close();
        QVERIFY(QFile::link(victim, script));
        auto done = std::make_shared<bool>(false);
        // Started without waiting: after launching the script the task waits on the scheduler,
        // which the test has yet to advance, so a blocking wait here would not end.
        markDone(f.updater->restartToUpdate(), done);

        QTRY_COMPARE(f.process->calls.size(), size_t(2));
        const auto& chmod = f.process->calls[0];
        QCOMPARE(chmod.kind, RecordingProcessControl::Call::Kind::runToEnd);
        QCOMPARE(chmod.program, QStringLiteral("chmod"));
        // The mode is set before the script is started, as the order of the two calls shows.
        QCOMPARE(chmod.arguments, (QStringList{QStringLiteral("700"), script}));
        QVERIFY(!QFileInfo(script).isSymLink());
        // Readable, writable and runnable by its owner, by nobody else.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Masked on both sides, so that other flags Qt may report for the file do not disturb the
        // comparison.
        QCOMPARE(QFileInfo(script).permissions() & others, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(script).permissions() &
                     (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile victimAfter(victim);
        QVERIFY(victimAfter.open(QIODevice::ReadOnly));
        QCOMPARE(victimAfter.readAll(), QByteArray("keep"));
        const auto& launch = f.process->calls[1];
        QCOMPARE(launch.kind, RecordingProcessControl::Call::Kind::startDetached);
        QCOMPARE(launch.program, QStringLiteral("/bin/sh"));
        // For sh -c, the word after the command becomes $0 and the next one $1. The script's path
        // thus travels as an argument and needs no quoting inside the command text. nohup and the
        // trailing & let the script outlive both the shell and the application it replaces.
        QCOMPARE(launch.arguments, (QStringList{QStringLiteral("-c"),
                                                QStringLiteral("nohup /bin/bash \"$1\" >/dev/null 2>&1 &"),
                                                QStringLiteral("qorva_upd"), script}));
        QCOMPARE(launch.workingDirectory, f.tempDir());

        QFile file(script);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Skips the first two lines of the script and takes the six assignments after them; their
        // order is part of what is checked.
        const QStringList head = QString::fromUtf8(file.readAll()).split(u'\n').mid(2, 6);
        QCOMPARE(
            head,
            (QStringList{
                QStringLiteral("TARGET_PID=31337"), QStringLiteral("ARCHIVE_PATH='") + archivePath + u'\'',
                QStringLiteral("APP_BUNDLE_PATH='") + f.dir.filePath(QStringLiteral("Apps/Qorva Kiosk.app")) +
                    u'\'',
                QStringLiteral("APP_DEFAULT_NAME='Qorva Kiosk.app'"),
                QStringLiteral("LOG_FILE='") +
                    QDir(f.tempDir()).filePath(QStringLiteral("qorva_kiosk_macos_updater.log")) + u'\'',
                QStringLiteral("TEAM_ID='QORVA12345'")}));

        // The process ends 300 ms after the script was started, with status 0.
        f.scheduler.advance(299ms);
        // The exit must not come before the 300 ms are over, which leaves the script time to get
        // going.
        QCOMPARE(f.process->exitCount(), 0);
        f.scheduler.advance(1ms);
        QCOMPARE(f.process->exitCount(), 1);
        QCOMPARE(f.process->calls.back().exitCode, 0);
        QTRY_VERIFY(*done);
    }

    void offerNeedsTheArchiveDigest_data() {
        QTest::addColumn<QString>("digest"); // null: none given
        QTest::addColumn<bool>("offered");
        QTest::newRow("none") << QString() << false;
        QTest::newRow("blank") << QStringLiteral("  ") << false;
        QTest::newRow("63 digits") << QString(63, u'a') << false;
        QTest::newRow("65 digits") << QString(65, u'a') << false;
        QTest::newRow("not hexadecimal") << QString(63, u'a') + u'g' << false;
        // The offer must carry the digest trimmed and in lower case, as the comparison with 64
        // times "a" at the end shows.
        QTest::newRow("upper case, padded") << u' ' + QString(64, u'A') + u' ' << true;
    }
    void offerNeedsTheArchiveDigest() {
        QFETCH(QString, digest);
        QFETCH(bool, offered);
        Fixture f;
        LogCapture log;
        f.serveManifest(
            manifest(QStringLiteral("2.2.0"), 91, f.server.url(QStringLiteral("/k.zip")), false, digest));
        QCOMPARE(f.check().has_value(), offered);
        // Repeating the check shows that the decision is stable, and that the reason for a refusal
        // is logged once and not again for the same build.
        QCOMPARE(f.check().has_value(), offered); // the same manifest at the next check
        QCOMPARE(f.updater->hasUpdate(), offered);
        // Both checks asked the server, so the single log line does not come from a check left
        // out.
        QCOMPARE(f.server.count(kManifestPath), 2);
        const QString line =
            QStringLiteral("[QorvaDesktopUpdater] no update: the manifest gives no valid SHA-256 "
                           "of the archive of 2.2.0+91");
        QCOMPARE(log.count(line), offered ? 0 : 1);
        if (offered)
            QCOMPARE(f.updater->availableUpdate()->sha256, QString(64, u'a'));
        else
            QVERIFY(!f.updater->statusMessage());
    }

    void signingTeamDecidesTheOffer_data() {
        QTest::addColumn<QString>("setting");   // null: none stored
        QTest::addColumn<QString>("signature"); // "vendor", "adhoc", "unsigned"
        QTest::addColumn<QString>("team");      // the team the script requires; empty: refused
        QTest::addColumn<bool>("signatureRead");
        QTest::addColumn<bool>("settingIgnored");
        QTest::newRow("team-signed build") << QString() << "vendor"
                                           << "QORVA12345" << true << false;
        QTest::newRow("ad-hoc build, no setting") << QString() << "adhoc"
                                                  << "" << true << false;
        QTest::newRow("unsigned build, no setting") << QString() << "unsigned"
                                                    << "" << true << false;
        QTest::newRow("ad-hoc build with the setting") << "VENDOR0001"
                                                       << "adhoc"
                                                       << "VENDOR0001" << false << false;
        // The setting is stored with blanks around it and must reach the script without them. As
        // long as it is valid, the signature is not read at all.
        QTest::newRow("the setting wins") << " VENDOR0001 "
                                          << "vendor"
                                          << "VENDOR0001" << false << false;
        // A malformed setting is logged and then treated as if none were stored: the signature
        // decides, here with success and in the next row without.
        QTest::newRow("malformed setting, team-signed build") << "vendor-team"
                                                              << "vendor"
                                                              << "QORVA12345" << true << true;
        QTest::newRow("malformed setting, ad-hoc build") << "QORVA1234\""
                                                         << "adhoc"
                                                         << "" << true << true;
    }
    void signingTeamDecidesTheOffer() {
        QFETCH(QString, setting);
        QFETCH(QString, signature);
        QFETCH(QString, team);
        QFETCH(bool, signatureRead);
        QFETCH(bool, settingIgnored);
        Fixture f;
        LogCapture log;
        if (!setting.isNull())
            f.prefs->setString(kTeamKey, setting);
        // The fixture is set up for a vendor signature, so that case needs no change. The others
        // must be in place before offer(), whose check reads the signature.
        if (signature == u"adhoc")
            f.process->capturedOutput = {0, {}, codesignDisplay(f.bundle(), {}, /*adhoc=*/true)};
        else if (signature == u"unsigned")
            f.process->capturedOutput = {1, {}, f.bundle().toUtf8() + ": code object is not signed at all\n"};
        Route archive;
        archive.contentType = "application/zip";
        archive.body = archiveBytes(512);
        f.offer(archive);
        f.check(); // a second check asks the same question
        const bool offered = !team.isEmpty();
        QCOMPARE(f.updater->hasUpdate(), offered);

        const auto reads = f.process->countOf(RecordingProcessControl::Call::Kind::runCapturingOutput);
        QCOMPARE(reads > 0, signatureRead);
        if (signatureRead) {
            const auto& read = f.process->calls[0];
            QCOMPARE(read.program, QStringLiteral("/usr/bin/codesign"));
            QCOMPARE(read.arguments, (QStringList{QStringLiteral("-dv"), f.bundle()}));
        }
        // The two checks give three cases: with a valid setting 0 reads, with a team found 1, and
        // without a team 2, because a failed search is repeated at the next check.
        QCOMPARE(reads, signatureRead ? (offered ? 1 : 2) : 0); // a team once found is kept
        // Logged once although the signature was read twice.
        QCOMPARE(log.count(QStringLiteral("the signing team of the installed application is unknown")),
                 offered ? 0 : 1);
        QCOMPARE(log.count(QStringLiteral("ignored the setting qorva_desktop_update_team_id")),
                 settingIgnored ? 1 : 0);
        if (!offered) {
            QVERIFY(!f.updater->statusMessage());
            return;
        }
        // The team reaches the installer script.
        QCOMPARE(finish(f.updater->downloadUpdate()), std::optional<bool>(true));
        auto done = std::make_shared<bool>(false);
        markDone(f.updater->restartToUpdate(), done);
        // The captured log is printed on failure, since the capture keeps those lines from the
        // normal output.
        QTRY_VERIFY2(f.process->countOf(RecordingProcessControl::Call::Kind::startDetached) == 1,
                     qPrintable(log.lines.join(u'\n')));
        QFile file(QDir(f.tempDir()).filePath(QStringLiteral("qorva_kiosk_macos_updater.sh")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares whole lines, so a team with anything added to it would not pass.
        QVERIFY(QString::fromUtf8(file.readAll())
                    .split(u'\n')
                    .contains(QStringLiteral("TEAM_ID='") + team + u'\''));
        // Lets the exit delay run out so that the task ends before the fixture is destroyed.
        f.scheduler.advance(300ms);
        QTRY_VERIFY(*done);
    }

    void stalledDownloadEnds_data() {
        QTest::addColumn<bool>("midway");
        QTest::newRow("no answer at all") << false;
        QTest::newRow("the body stops mid-way") << true;
    }
    void stalledDownloadEnds() {
        QFETCH(bool, midway);
        Fixture f;
        const QByteArray bytes = archiveBytes(64 * 1024);
        Route archive;
        archive.contentType = "application/zip";
        archive.body = bytes;
        // The two rows need different kinds of silence: a held route sends nothing at all, while a
        // streamed one sends its head and then what push() delivers.
        archive.hold = !midway;
        archive.stream = midway;
        const QString path = QStringLiteral("/dl/kiosk-2.2.0.zip");
        f.server.route(path, archive);
        f.serveManifest(manifest(QStringLiteral("2.2.0"), 91, f.server.url(path), false, sha(bytes)));
        // The offer comes through the schedule and not through check(), because the end of the
        // test needs the periodic checks running. The clock stands at 4 s when the download
        // starts.
        f.updater->start();
        f.scheduler.advance(4s);
        QTRY_VERIFY(f.updater->hasUpdate());
        QTRY_VERIFY(!f.updater->isChecking());

        auto result = launch(f.updater->downloadUpdate());
        QTRY_COMPARE(f.server.count(path), 1);
        if (midway) {
            // Every chunk restarts the limit: 50 s after the first, a second one keeps it going.
            f.server.push(bytes.left(1000));
            QTRY_VERIFY(f.updater->downloadProgress() > 0);
            f.scheduler.advance(50s);
            f.server.push(bytes.mid(1000, 1000));
            // 1500 of 65536 bytes are about 0.023. One push gives 0.015 and two give 0.031, so
            // passing the mark proves that the second chunk has arrived and restarted the limit.
            QTRY_VERIFY(f.updater->downloadProgress() > 1500.0 / bytes.size());
        }
        // 59 s after the last data the download must still run; the next second completes the 60.
        // In the mid-way row 109 s have passed since the download began by then, so the limit is
        // on silence and not on the total time.
        f.scheduler.advance(59s);
        QTest::qWait(50);
        QVERIFY(f.updater->isDownloading());
        QVERIFY(!result->has_value());
        f.scheduler.advance(1s);
        QTRY_VERIFY(result->has_value());
        QVERIFY(!result->value());
        QVERIFY(!f.updater->isDownloading());
        QCOMPARE(f.updater->statusMessage(),
                 QStringLiteral(
                     "Échec du téléchargement : aucune donnée reçue depuis 60 s, transfert abandonné."));
        QCOMPARE(f.archives(), QStringList());
        QVERIFY(!f.updater->downloadedFilePath());
        QVERIFY(f.updater->hasUpdate()); // the user can try again

        // The periodic check is no longer skipped.
        QCOMPARE(f.server.count(kManifestPath), 1);
        // Brings the clock to exactly 4 h after start(): 4 s before the download, 50 s between the
        // chunks in the mid-way row and 60 s of silence are already used up.
        f.scheduler.advance(4h - 4s - (midway ? 50s : 0s) - 60s);
        QTRY_COMPARE(f.server.count(kManifestPath), 2);
    }

    void restartWhenTheArchiveIsGone() {
        Fixture f;
        Route archive;
        archive.contentType = "application/zip";
        archive.body = archiveBytes(100);
        f.offer(archive);
        QCOMPARE(finish(f.updater->downloadUpdate()), std::optional<bool>(true));
        QVERIFY(QFile::remove(*f.updater->downloadedFilePath()));
        // Removes the signature read made by the check, so that whatever is left at the end comes
        // from the restart.
        f.process->calls.clear();
        auto done = std::make_shared<bool>(false);
        markDone(f.updater->restartToUpdate(), done);
        // Ends without the clock being moved: with no archive there is no script to start and no
        // delay before an exit.
        QTRY_VERIFY(*done);
        // Well past the 300 ms of the normal exit, so an exit that was planned in spite of this
        // would have been recorded.
        f.scheduler.advance(1s);
        QVERIFY(f.process->calls.empty());
    }
};

// Provides a main() with a QCoreApplication, whose event loop the sockets, timers and coroutines
// need, and no display.
QTEST_GUILESS_MAIN(TestNetDesktopUpdater)
#include "tst_net_desktop_updater.moc"
