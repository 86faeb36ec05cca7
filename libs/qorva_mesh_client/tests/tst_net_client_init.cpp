// Start-up: the device identity, the stored master and lease, and dispose.
#include "client_rig.h"

#include "utils/qorva_currency.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <memory>

using namespace qorva;
using namespace qorva::testing;

namespace {

// The tests spell out the client's preference keys themselves and use them to seed and inspect the
// store, so a key changed only in the client fails here instead of silently orphaning values
// already stored.
const QString kDeviceId = QStringLiteral("qorva_mesh_kiosk_device_id");
const QString kDeviceName = QStringLiteral("qorva_mesh_kiosk_device_name");
const QString kMasterIp = QStringLiteral("qorva_mesh_kiosk_master_ip");
const QString kMasterPort = QStringLiteral("qorva_mesh_kiosk_master_port");
const QString kLegacyToken = QStringLiteral("qorva_mesh_kiosk_lease_token");

// A credential store whose reads fail, as a keychain without its service does.
class BrokenCredentialStore final : public CredentialStore {
public:
    // A null read alone can also mean that nothing is stored. The text from lastError makes it a
    // failure, and credentialStoreFailure expects that text at the end of the client's log lines.
    QCoro::Task<std::optional<QString>> read() override { co_return std::nullopt; }
    QCoro::Task<bool> write(QString) override { co_return false; }
    QCoro::Task<bool> remove() override { co_return false; }
    QString lastError() const override { return QStringLiteral("no secret service"); }
};

// A credential store that answers 50 ms later and records whether it still lived then.
class SlowCredentialStore final : public CredentialStore {
public:
    explicit SlowCredentialStore(std::shared_ptr<bool> livedToAnswer)
        : _livedToAnswer(std::move(livedToAnswer)) {}
    // The flag is shared with the suspended read, so the read can see that the store is gone
    // without touching the store itself.
    ~SlowCredentialStore() override { *_gone = true; }
    QCoro::Task<std::optional<QString>> read() override {
        // Only the frame's own copies are touched after the wait.
        const std::shared_ptr<bool> gone = _gone;
        const std::shared_ptr<bool> livedToAnswer = _livedToAnswer;
        // The timer's lambda holds its own reference to the latch, and the timer hangs on the
        // application object rather than on this store. It therefore still fires after the store
        // is destroyed, and the waiting read always resumes.
        auto latch = std::make_shared<WaitLatch>();
        QTimer::singleShot(50, QCoreApplication::instance(), [latch] { latch->fire(); });
        co_await latch->wait();
        *livedToAnswer = !*gone;
        co_return std::nullopt;
    }
    QCoro::Task<bool> write(QString) override { co_return true; }
    QCoro::Task<bool> remove() override { co_return true; }
    QString lastError() const override { return {}; }

private:
    // Set by the destructor and read by the coroutine after its wait. As a plain bool member it
    // would vanish together with the object whose end it reports.
    std::shared_ptr<bool> _gone = std::make_shared<bool>(false);
    std::shared_ptr<bool> _livedToAnswer;
};

// The rig's preferences, counting the calls that write them.
class WriteCountingPreferences final : public PreferencesStore {
public:
    explicit WriteCountingPreferences(std::shared_ptr<PreferencesStore> inner) : _inner(std::move(inner)) {}
    // Counts calls, not keys, and counts before forwarding, so a write that the inner store
    // refuses is included. Reads leave it alone.
    int writes = 0;

    std::optional<QString> getString(const QString& key) const override { return _inner->getString(key); }
    std::optional<qint64> getInt(const QString& key) const override { return _inner->getInt(key); }
    std::optional<bool> getBool(const QString& key) const override { return _inner->getBool(key); }
    bool contains(const QString& key) const override { return _inner->contains(key); }
    bool setString(const QString& key, const QString& value) override {
        ++writes;
        return _inner->setString(key, value);
    }
    bool setInt(const QString& key, qint64 value) override {
        ++writes;
        return _inner->setInt(key, value);
    }
    bool setBool(const QString& key, bool value) override {
        ++writes;
        return _inner->setBool(key, value);
    }
    bool remove(const QString& key) override {
        ++writes;
        return _inner->remove(key);
    }
    // A batch adds one whatever its length, so an id and a name stored together give 1, while two
    // setString calls would give 2.
    bool setStrings(const QList<std::pair<QString, QString>>& values) override {
        ++writes;
        return _inner->setStrings(values);
    }

private:
    std::shared_ptr<PreferencesStore> _inner;
};

// The client is made by the test; discovery listens on a free port, not the beacons' own.
struct Fixture : ClientRig {
    // No client is made here because a test has to seed the preferences and credentials before the
    // client starts and reads them.
    Fixture() : ClientRig({.discoveryPort = 0, .withMaster = true, .withClient = false}) {}

    // Without an argument the client works on the rig's own credentials, which the tests fill
    // through f.credentials. A second call replaces the client, so a reference returned by an
    // earlier call must not be used after it.
    QorvaSatelliteClient& make(std::shared_ptr<CredentialStore> store = {}) {
        client = makeClient(std::move(store));
        return *client;
    }
    void storeMaster() {
        prefs->setString(kMasterIp, QStringLiteral(" 127.0.0.1 "));
        // Stored as an integer, the kind the client expects. masterPortStoredAsText covers the
        // same number stored as text.
        prefs->setInt(kMasterPort, master.port());
    }
    // A lease text valid (or expired) at the scheduler's time.
    QString leaseToken(qint64 validForMs, const QString& clientName = QStringLiteral(" Chez Lease ")) const {
        LanLeaseToken l;
        l.deviceId = QStringLiteral("kiosk-1");
        l.appType = SatelliteAppType::kiosk;
        l.clientName = clientName;
        l.currencySymbol = QStringLiteral(" € ");
        l.validUntilMs = scheduler.nowMillis() + validForMs;
        return l.encodeToken();
    }
    // The lease in the master's answer names the store "Du maître", while stored leases say "Chez
    // Lease". The store name thus tells which of the two leases the client ended up using.
    void acceptAuthentication() {
        Json answer = Json::object();
        answer["lease_token"] = jsonText(leaseToken(3600000, QStringLiteral("Du maître")));
        master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(answer));
    }
};

} // namespace

// Each test seeds its fixture first, then makes the client, then runs init to its end with
// QCoro::waitFor, which keeps the event loop turning meanwhile. Seeding after init would come too
// late for what start-up reads. A slot with a _data sibling runs once per row, with a new Fixture
// each time.
class TestNetClientInit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The currency symbol is
    // shared by the whole process and loading a lease changes it, so without the reset one test's
    // "€" would carry over into the next.
    void init() { QorvaCurrency::currentSymbol() = QStringLiteral("DH"); }

    void firstStartStoresTheIdentity() {
        Fixture f;
        QorvaSatelliteClient& client = f.make();
        // The id exists as soon as the client is constructed. It is read before init so that the
        // test can check that start-up stores this very id and does not make up another.
        const QString constructed = client.deviceId();
        QSignalSpy changed(&client, &QorvaSatelliteClient::changed);
        QCoro::waitFor(client.init());
        QCOMPARE(client.connectionState(), SatelliteConnectionState::discovering);
        QCOMPARE(changed.size(), 2); // start-up, then discovery
        QCOMPARE(f.prefs->getString(kDeviceId), std::optional<QString>(constructed));
        QCOMPARE(QUuid::fromString(constructed).version(), QUuid::Random);
        QCOMPARE(f.prefs->getString(kDeviceName), std::optional<QString>(QStringLiteral("Borne Qorva")));
        QCOMPARE(client.lease(), std::nullopt);
        // With no master stored, the port keeps its default.
        QCOMPARE(client.masterPort(), 8089);
        QCOMPARE(f.master.requestCount(), 0);
        QVERIFY(QFileInfo(f.dir.filePath(QStringLiteral("support/qorva_media_cache"))).isDir());

        // A second start reads the same identity back.
        f.make();
        // Goes through f because the reference above belonged to the client that make has just
        // replaced.
        QCoro::waitFor(f->init());
        QCOMPARE(f->deviceId(), constructed);
    }

    // A fresh kiosk makes up its id and name and puts both on disk in one write; a stored name
    // that is not a text still lets a new id reach the disk, so the next start keeps it.
    void firstStartWritesTheIdentityOnce_data() {
        QTest::addColumn<bool>("nameUnreadable");
        QTest::newRow("fresh home") << false;
        QTest::newRow("name of another kind") << true;
    }
    void firstStartWritesTheIdentityOnce() {
        QFETCH(bool, nameUnreadable);
        Fixture f;
        // An integer under a key that is read as text makes the name unreadable. It is written
        // through f.prefs, past the counting wrapper, so it does not add to the count checked
        // below.
        if (nameUnreadable)
            f.prefs->setInt(kDeviceName, 7);
        auto counting = std::make_shared<WriteCountingPreferences>(f.prefs);
        // The environment is filled in by hand because the client has to write through the
        // counting wrapper instead of the rig's preferences.
        SatelliteClientEnvironment env;
        env.preferences = counting;
        env.credentials = f.credentials;
        env.scheduler = &f.scheduler;
        env.mediaCacheBaseDirectory = f.dir.filePath(QStringLiteral("support"));
        env.discoveryPort = 0;
        QorvaSatelliteClient client(env);
        const QString constructed = client.deviceId();
        QCoro::waitFor(client.init());
        QCOMPARE(counting->writes, 1);
        // A second store opened on the same file shows what reached the disk, not what the first
        // one holds in memory.
        const SettingsPreferencesStore reopened(f.dir.filePath(QStringLiteral("prefs.ini")));
        QCOMPARE(reopened.getString(kDeviceId), std::optional<QString>(constructed));
        // In the unreadable case the integer is left in place, so reading the name as text still
        // gives nothing.
        QCOMPARE(reopened.getString(kDeviceName),
                 nameUnreadable ? std::nullopt : std::optional<QString>(QStringLiteral("Borne Qorva")));
        client.dispose();
    }

    void storedValues_data() {
        QTest::addColumn<QString>("storedId");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<bool>("idKept");
        QTest::addColumn<QString>("name");
        // A blank id counts as missing and is replaced by the constructed one. A blank name falls
        // back to the default name.
        QTest::newRow("blank id and name") << "   "
                                           << "  " << false << "Borne Qorva";
        QTest::newRow("stored, trimmed") << " kiosk-7 "
                                         << " Borne entrée " << true << "Borne entrée";
    }
    void storedValues() {
        QFETCH(QString, storedId);
        QFETCH(QString, storedName);
        QFETCH(bool, idKept);
        QFETCH(QString, name);
        Fixture f;
        f.prefs->setString(kDeviceId, storedId);
        f.prefs->setString(kDeviceName, storedName);
        f.prefs->setString(QStringLiteral("qorva_mesh_kiosk_station_filter"), QStringLiteral(" bar "));
        QorvaSatelliteClient& client = f.make();
        const QString constructed = client.deviceId();
        QCoro::waitFor(client.init());
        QCOMPARE(client.deviceId(), idKept ? storedId.trimmed() : constructed);
        // Trimming applies to the value in memory only: with " kiosk-7 " stored, deviceId gives
        // "kiosk-7" while the stored text keeps its blanks.
        QCOMPARE(f.prefs->getString(kDeviceId), std::optional<QString>(idKept ? storedId : constructed));
        QCOMPARE(client.deviceName(), name);
        QCOMPARE(client.stationFilter(), std::optional<QString>(QStringLiteral("bar")));
    }

    void validStoredLeaseConnectsToTheStoredMaster() {
        Fixture f;
        f.storeMaster();
        const QString token = f.leaseToken(60000);
        // The line break and the blank around the token must be gone when it is sent: the request
        // body below is compared with the bare token.
        f.credentials->setStored(QStringLiteral("\n") + token + QStringLiteral(" "));
        f.acceptAuthentication();
        QorvaSatelliteClient& client = f.make();
        QCoro::waitFor(client.init());
        QCOMPARE(client.connectionState(), SatelliteConnectionState::connected);
        QCOMPARE(client.masterIp(), std::optional<QString>(QStringLiteral("127.0.0.1")));
        const Json body = f.master.lastRequest(QStringLiteral("/api/mesh/auth"))->json().value();
        QCOMPARE(QString::fromStdString(body.at("existing_lease_token").get<std::string>()), token);
        // The lease from the master's answer has taken the place of the stored one, whose store
        // name was "Chez Lease".
        QCOMPARE(client.storeName(), QStringLiteral("Du maître"));
    }

    // The old preferences key held the token in the clear: it ends up in the credential store only.
    void tokenUnderTheOldKeyIsMoved_data() {
        QTest::addColumn<bool>("storeHoldsOne");
        QTest::newRow("store empty") << false;
        QTest::newRow("store holds one") << true;
    }
    void tokenUnderTheOldKeyIsMoved() {
        QFETCH(bool, storeHoldsOne);
        Fixture f;
        // Already expired, and no master is stored, so start-up makes no connection that could
        // replace the lease. What the credential store holds afterwards is the result of the move
        // alone.
        const QString legacy = f.leaseToken(-1000);
        f.prefs->setString(kLegacyToken, legacy);
        if (storeHoldsOne)
            f.credentials->setStored(QStringLiteral("already-there"));
        QorvaSatelliteClient& client = f.make();
        QCoro::waitFor(client.init());
        QVERIFY(!f.prefs->contains(kLegacyToken));
        QCOMPARE(f.credentials->stored(),
                 std::optional<QString>(storeHoldsOne ? QStringLiteral("already-there") : legacy));
        // A token already in the credential store wins over the old key. "already-there" does not
        // decode as a lease, so no token is held in that row, whereas the moved one is loaded.
        QCOMPARE(client._leaseToken.has_value(), !storeHoldsOne);
    }

    // Expired: no connection, but its store name, currency and token are taken.
    void expiredLeaseIsNotUsedToConnect() {
        Fixture f;
        f.storeMaster();
        // The boundary case: validity ends exactly at the scheduler's present time, and that
        // already counts as expired.
        const QString token = f.leaseToken(0);
        f.credentials->setStored(token);
        f.acceptAuthentication();
        QorvaSatelliteClient& client = f.make();
        QCoro::waitFor(client.init());
        QCOMPARE(f.master.requestCount(), 0);
        QCOMPARE(client.connectionState(), SatelliteConnectionState::discovering);
        QCOMPARE(client.storeName(), QStringLiteral("Chez Lease"));
        QCOMPARE(client.currencySymbol(), QStringLiteral("€"));
        // Loading the lease also sets the process-wide symbol, not just the client's own; init had
        // put it to "DH".
        QCOMPARE(QorvaCurrency::currentSymbol(), QStringLiteral("€"));
        QCOMPARE(client._leaseToken, std::optional<QString>(token));

        // The next authentication presents it.
        QCoro::waitFor(client.connectToMaster(FakeMaster::host(), f.master.port()));
        const Json body = f.master.lastRequest(QStringLiteral("/api/mesh/auth"))->json().value();
        QCOMPARE(QString::fromStdString(body.at("existing_lease_token").get<std::string>()), token);
    }

    void leaseNotUsed_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("withMaster");
        QTest::newRow("does not decode") << "not-a-lease" << true;
        // The empty token asks the test to build a valid lease itself, since its end depends on
        // the scheduler of a fixture that does not exist yet while the rows are made.
        QTest::newRow("valid, no stored master") << "" << false;
    }
    void leaseNotUsed() {
        QFETCH(QString, token);
        QFETCH(bool, withMaster);
        Fixture f;
        if (withMaster)
            f.storeMaster();
        const QString stored = token.isEmpty() ? f.leaseToken(60000) : token;
        f.credentials->setStored(stored);
        f.acceptAuthentication();
        QorvaSatelliteClient& client = f.make();
        QCoro::waitFor(client.init());
        QCOMPARE(f.master.requestCount(), 0);
        // Only the valid token yields a lease. It is held even though there is no master to
        // connect to.
        QCOMPARE(client.lease().has_value(), token.isEmpty());
        // Start-up leaves the stored text alone, even when it does not decode.
        QCOMPARE(f.credentials->stored(), std::optional<QString>(stored));
    }

    void masterPortStoredAsText() {
        Fixture f;
        f.prefs->setString(kMasterIp, QStringLiteral("127.0.0.1"));
        f.prefs->setString(kMasterPort, QString::number(f.master.port()));
        f.credentials->setStored(f.leaseToken(60000));
        f.acceptAuthentication();
        QorvaSatelliteClient& client = f.make();
        // An expected message that never comes fails the test, so this line also checks that the
        // failure is logged.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                                             "^\\[QorvaSatelliteClient\\] Failed loading preferences: ")));
        QCoro::waitFor(client.init());
        // The address was taken before the port failed to load, but the lease was not, although a
        // valid one is stored. The failure ends the loading, not the start-up.
        QCOMPARE(client.masterIp(), std::optional<QString>(QStringLiteral("127.0.0.1")));
        QCOMPARE(client.lease(), std::nullopt);
        QCOMPARE(f.master.requestCount(), 0);
        QCOMPARE(client.connectionState(), SatelliteConnectionState::discovering); // start-up went on
    }

    void credentialStoreFailure() {
        Fixture f;
        f.storeMaster();
        QorvaSatelliteClient& client = f.make(std::make_shared<BrokenCredentialStore>());
        QTest::ignoreMessage(QtDebugMsg,
                             "[QorvaSatelliteClient] Failed loading preferences: no secret service");
        QCoro::waitFor(client.init());
        QCOMPARE(client.lease(), std::nullopt);
        // The address and port are loaded before the credential store is read, so its failure does
        // not cost the client its master.
        QCOMPARE(client.masterIp(), std::optional<QString>(QStringLiteral("127.0.0.1")));

        // Persisting later fails the same way and says so; nothing else changes.
        f.acceptAuthentication();
        QTest::ignoreMessage(QtDebugMsg, "[QorvaSatelliteClient] Failed persisting lease: no secret service");
        // Authentication succeeds although the new lease could not be stored; the client keeps it
        // in memory.
        QVERIFY(QCoro::waitFor(client.connectToMaster(FakeMaster::host(), f.master.port())));
        QVERIFY(client.lease().has_value());
    }

    // The client is deleted while start-up waits for the credential store: the store it was
    // reading lives until it has answered.
    void deletedWhileReadingTheCredentialStore() {
        Fixture f;
        // Starts false and turns true only if the read finishes while its store still exists. A
        // read that never ends and a store destroyed too early both fail the final check.
        auto livedToAnswer = std::make_shared<bool>(false);
        f.make(std::make_shared<SlowCredentialStore>(livedToAnswer));
        // A QCoro task starts running at the call, so init is already suspended inside the store's
        // read when the next line deletes the client.
        QCoro::Task<> startUp = f.client->init();
        f.client.reset();
        // Keeps the event loop turning while it waits, which the store's 50 ms timer needs in
        // order to fire.
        QTRY_VERIFY(startUp.isReady());
        QVERIFY(*livedToAnswer);
    }

    // Preferences that cannot be written at start-up: the failure is logged and start-up goes
    // on with discovery.
    void unwritablePreferencesAtStartUp() {
        QTemporaryDir dir;
        // A plain file stands where the preferences path needs a directory, so "blocker/prefs.ini"
        // can never be created. Unlike removed permissions, this also holds for a privileged user.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Uses ClientRig directly because Fixture fixes its options and offers no way to name the
        // preferences file.
        ClientRig f({.preferencesFile = dir.filePath(QStringLiteral("blocker/prefs.ini")),
                     .discoveryPort = 0,
                     .withClient = false});
        f.client = f.makeClient();
        QStringList lines;
        LogCapture capture(lines, QStringLiteral("[QorvaSatelliteClient] Failed loading preferences: "));
        QCoro::waitFor(f.client->init());
        // Comparing the whole list also checks that the failure is logged once and not repeated.
        QCOMPARE(lines, QStringList{QStringLiteral("[QorvaSatelliteClient] Failed loading preferences: "
                                                   "the preferences file could not be written")});
        QCOMPARE(f.client->connectionState(), SatelliteConnectionState::discovering);
    }

    void refusalAtStartUpKeepsItsState_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<SatelliteConnectionState>("state");
        QTest::addColumn<QString>("code");
        QTest::newRow("pairing required") << 403 << QByteArray(R"({"error_code": "PAIRING_REQUIRED"})")
                                          << SatelliteConnectionState::pairingRequired << "PAIRING_REQUIRED";
        // Unreachable: disconnected with the error, then discovery starts.
        QTest::newRow("unreachable") << 0 << QByteArray() << SatelliteConnectionState::discovering
                                     << "NETWORK_ERROR";
    }
    void refusalAtStartUpKeepsItsState() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(SatelliteConnectionState, state);
        QFETCH(QString, code);
        Fixture f;
        f.storeMaster();
        f.credentials->setStored(f.leaseToken(60000));
        if (status == 0) {
            // The port was stored above while the master was still listening, so the client now
            // dials a port where nobody answers.
            f.master.stop();
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("Auth connection error")));
        } else {
            f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::jsonText(body, status));
        }
        QorvaSatelliteClient& client = f.make();
        QCoro::waitFor(client.init());
        // A pairing refusal stays the state and discovery does not replace it. After a network
        // error discovery takes over the state, but the error code remains readable.
        QCOMPARE(client.connectionState(), state);
        QCOMPARE(client.lastErrorCode(), std::optional<QString>(code));
    }

    void disposeTwiceAndInitAfterDispose() {
        Fixture f;
        QorvaSatelliteClient& client = f.make();
        QSignalSpy changed(&client, &QorvaSatelliteClient::changed);
        client.dispose();
        client.dispose();
        QVERIFY(client.isDisposed());
        // Each of these tasks must still finish after dispose, or waitFor would not return. They
        // do so without a changed signal, and init stores no identity.
        QCoro::waitFor(client.init());
        QCoro::waitFor(client.refreshSnapshot());
        QCoro::waitFor(client.disconnect());
        QCOMPARE(changed.size(), 0);
        QVERIFY(!f.prefs->contains(kDeviceId));
    }

    void disposeDuringStartUp() {
        Fixture f;
        f.storeMaster();
        f.credentials->setStored(f.leaseToken(60000));
        // Leaves the authentication request open, so start-up is still waiting for the master when
        // dispose is called.
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::noAnswer());
        QorvaSatelliteClient& client = f.make();
        QSignalSpy changed(&client, &QorvaSatelliteClient::changed);
        QCoro::Task<> startUp = client.init();
        // Without this wait, dispose could come before the request was sent and the test would
        // miss the case it is about.
        QVERIFY(f.master.waitForRequests(QStringLiteral("/api/mesh/auth")));
        // Start-up has its own signals before this point, so only those after dispose are of
        // interest. Neither dispose nor the start-up that then runs to its end may add one.
        const qsizetype before = changed.size();
        client.dispose();
        QCoro::waitFor(startUp);
        QCOMPARE(changed.size(), before);
    }

    void masterBaseUrl_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<qint64>("port");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trimmed") << " 192.168.1.20 " << qint64(8089) << "http://192.168.1.20:8089";
        QTest::newRow("host name") << "caisse.local" << qint64(9000) << "http://caisse.local:9000";
        // An IPv6 address contains colons itself, so it goes into brackets to keep the port apart
        // from it.
        QTest::newRow("ipv6 literal") << "fe80::1" << qint64(8089) << "http://[fe80::1]:8089";
        QTest::newRow("blank") << "   " << qint64(8089) << "";
        QTest::newRow("unsafe") << "a/b" << qint64(8089) << "";
    }
    void masterBaseUrl() {
        QFETCH(QString, address);
        QFETCH(qint64, port);
        QFETCH(QString, expected);
        Fixture f;
        QorvaSatelliteClient& client = f.make();
        QCOMPARE(client.masterBaseUrl(), std::nullopt);
        // Set directly, past the trimming done when preferences are loaded, so masterBaseUrl has
        // to deal with blanks and unusable addresses itself.
        client._masterIp = address;
        client._masterPort = port;
        // A missing URL becomes an empty text here, which is why the rows without a result expect
        // "".
        QCOMPARE(client.masterBaseUrl().value_or(QString()), expected);
    }
};

// Creates a QCoreApplication and needs no display. SlowCredentialStore relies on that object as
// the context of its timer.
QTEST_GUILESS_MAIN(TestNetClientInit)
#include "tst_net_client_init.moc"
