// Discovery over loopback: beacons from the fake master to the client's UDP port, and the subnet
// scan with a fixed list of interfaces whose every probe is sent to 127.0.0.x.
#include "client_rig.h"

#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// Beacons to a free port; a scan of the test's interfaces whose probes reach the master.
struct Fixture : ClientRig {
    // Held jointly with the client, so a test can set the addresses or the failure after
    // construction and read which hosts were probed.
    std::shared_ptr<LoopbackInterfaces> interfaces;

    // The base is initialised before the member, so the rig copies the pointer first and the move
    // afterwards takes what is left; moving it in the base initialiser would leave `interfaces`
    // null.
    explicit Fixture(std::shared_ptr<LoopbackInterfaces> list = std::make_shared<LoopbackInterfaces>())
        : ClientRig({.discoveryPort = freeUdpPort(),
                     .interfaces = list,
                     .withMaster = true,
                     .healthProbesToMaster = true}),
          interfaces(std::move(list)) {}

    bool beacon(const Json& payload) { return master.sendBeacon(client->discoveryPort(), payload); }
    // Takes raw bytes, for datagrams that are no valid JSON and could not be built through the
    // other overload.
    bool beacon(const QByteArray& datagram) { return master.sendBeacon(client->discoveryPort(), datagram); }
    // Keys have the form "ip:port", the same text that keysOf() builds.
    bool has(const QString& key) const { return client->_discovered.count(key) == 1; }
    // Stores a beacon as if it had arrived from `sender`.
    void inject(const char* json, const char* sender = "127.0.0.1") {
        // Goes past the socket, so the entry is there on return: no retry is needed and discovery
        // does not have to be running.
        client->_handleUdpDatagram(QByteArray(json), QHostAddress(QString::fromLatin1(sender)));
    }
};

// Keeps the order of the list, so a comparison checks the sorting as well as the content.
QStringList keysOf(const QList<DiscoveredMasterPos>& masters) {
    QStringList keys;
    for (const DiscoveredMasterPos& m : masters)
        keys.append(m.ip + u':' + QString::number(m.port));
    return keys;
}

// A dropped datagram leaves no trace to wait for. This one is sent after it, and once it is listed
// the earlier one has been dealt with. It names no port, so its key ends in the default 8089.
const Json kSentinel = {{"service", "qorva_pos_master"}, {"ip", "10.9.9.9"}};

} // namespace

class TestNetClientDiscovery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---------------------------------------------------------------- beacons

    void beaconsFillTheList() {
        Fixture f;
        // Watching before the start catches the one notification for the change to discovering.
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        QCoro::waitFor(f->startDiscovery());
        QCOMPARE(f->connectionState(), SatelliteConnectionState::discovering);
        QCOMPARE(changed.count(), 1);

        // The service name matches despite blanks and capitals. With neither "ip" nor "port"
        // given, the sender's address and 8089 make up the key.
        QVERIFY(f.beacon(Json{{"service", "  QORVA_POS_MESH "}, {"store_name", " Bistro "}}));
        QTRY_VERIFY(f.has(QStringLiteral("127.0.0.1:8089")));
        QCOMPARE(f->discoveredMasters()[0].storeName, QStringLiteral("Bistro"));
        // The scheduler's clock moves when the test advances it and not by itself, so the times
        // can be compared exactly.
        QCOMPARE(f->discoveredMasters()[0].discoveredAt, f.scheduler.now());

        // An address of its own wins over the sender's; two ports are two masters.
        QVERIFY(f.beacon(Json{{"service", "dravik_pos_mesh"}, {"ip", "192.168.1.50"}, {"port", 9000}}));
        // The port may also be text: "9001" is read as 9001.
        QVERIFY(f.beacon(Json{{"service", "dravik_pos_mesh"}, {"ip", "192.168.1.50"}, {"port", "9001"}}));
        QTRY_COMPARE(f->discoveredMasters().size(), 3);
        QVERIFY(f.has(QStringLiteral("192.168.1.50:9000")));
        QVERIFY(f.has(QStringLiteral("192.168.1.50:9001")));

        // A newer beacon replaces the entry and still notifies.
        changed.clear();
        // Moves the clock so that the new time of hearing differs from the old one; otherwise the
        // last check would pass on a stale entry.
        f.scheduler.advance(3s);
        QVERIFY(f.beacon(Json{{"service", "qorva_pos_mesh"}, {"store_name", "Bistro 2"}}));
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(f->discoveredMasters().size(), 3);
        QCOMPARE(f->_discovered.at(QStringLiteral("127.0.0.1:8089")).storeName, QStringLiteral("Bistro 2"));
        QCOMPARE(f->_discovered.at(QStringLiteral("127.0.0.1:8089")).discoveredAt, f.scheduler.now());
    }

    // One sender naming ever new addresses cannot grow the list without end: the 256 most
    // recently heard stay, a master heard again among them included.
    void aFloodOfBeaconsKeepsTheMostRecentlyHeard() {
        Fixture f;
        const auto send = [&f](int n) {
            // Gives each beacon its own time, as the age decides which entries are dropped.
            f.scheduler.advance(1ms);
            const QString ip = QStringLiteral("10.1.%1.%2").arg(n / 250).arg(n % 250 + 1);
            f.client->_handleUdpDatagram(
                dumpJsonUtf8(Json{{"service", "qorva_pos_mesh"}, {"ip", ip.toStdString()}}),
                QHostAddress(QStringLiteral("10.1.0.1")));
        };
        for (int n = 0; n < 300; ++n) {
            send(n);
            if (n == 100)
                send(0); // heard again
        }
        const QList<DiscoveredMasterPos> kept = f->discoveredMasters();
        // There were 300 different addresses, so 44 had to go. As n = 0 was refreshed, the oldest
        // 44 are n = 1 to 44, and n = 45 is the first of the rest to stay.
        QCOMPARE(kept.size(), 256);
        QVERIFY(f.has(QStringLiteral("10.1.0.1:8089")));   // n = 0, heard again at 101
        QVERIFY(!f.has(QStringLiteral("10.1.0.2:8089")));  // n = 1, among the oldest
        QVERIFY(!f.has(QStringLiteral("10.1.0.45:8089"))); // n = 44
        QVERIFY(f.has(QStringLiteral("10.1.0.46:8089")));  // n = 45
        QVERIFY(f.has(QStringLiteral("10.1.1.50:8089")));  // n = 299
        // Still in order after the changes (address text, the store names being equal).
        QStringList addresses;
        for (const DiscoveredMasterPos& m : kept)
            addresses << m.ip;
        QStringList sorted = addresses;
        sorted.sort();
        QCOMPARE(addresses, sorted);
    }

    void droppedBeacons_data() {
        QTest::addColumn<QByteArray>("datagram");
        QTest::newRow("another service") << QByteArray(R"({"service":"other_pos","ip":"10.0.0.8"})");
        QTest::newRow("no service") << QByteArray(R"({"ip":"10.0.0.8"})");
        QTest::newRow("a JSON list") << QByteArray(R"([{"service":"qorva_pos_mesh","ip":"10.0.0.8"}])");
        QTest::newRow("not JSON") << QByteArray("qorva_pos_mesh 10.0.0.8");
        // Not a raw string like its neighbours, since the escapes have to become the bytes 0xFF
        // and 0xFE, which occur nowhere in UTF-8.
        QTest::newRow("not UTF-8") << QByteArray(
            "{\"service\":\"qorva_pos_mesh\",\"store_name\":\"\xff\xfe\"}");
        QTest::newRow("address with a space")
            << QByteArray(R"({"service":"qorva_pos_mesh","ip":"10.0.0.8 x"})");
        QTest::newRow("address with a path")
            << QByteArray(R"({"service":"qorva_pos_mesh","ip":"10.0.0.8/a"})");
        QTest::newRow("address with a port")
            << QByteArray(R"({"service":"qorva_pos_mesh","ip":"10.0.0.8:1"})");
        // A leading zero can mark an octal number: 010 is then 8, and the address listed would not
        // be the one contacted, 8.0.0.8.
        QTest::newRow("address a URL reads as another")
            << QByteArray(R"({"service":"qorva_pos_mesh","ip":"010.0.0.8"})");
        // A port that is given but out of range drops the beacon instead of falling back to 8089.
        QTest::newRow("port 0") << QByteArray(R"({"service":"qorva_pos_mesh","port":0})");
        // Cut to 16 bits, 70000 would become the plausible port 4464, so the range has to be
        // checked before narrowing.
        QTest::newRow("port 70000") << QByteArray(R"({"service":"qorva_pos_mesh","port":70000})");
        // The brackets are balanced and the service is right, so the depth of 400 is the one
        // reason to refuse it.
        QTest::newRow("nested too deep") << QByteArray(R"({"service":"qorva_pos_mesh","x":)") +
                                                QByteArray(400, '[') + QByteArray(400, ']') + '}';
    }
    // Runs once per row, each time with a new client and master, so no entry carries over from one
    // row to the next.
    void droppedBeacons() {
        QFETCH(QByteArray, datagram);
        Fixture f;
        QCoro::waitFor(f->startDiscovery());
        QVERIFY(f.beacon(datagram));
        QVERIFY(f.beacon(kSentinel));
        QTRY_VERIFY(f.has(QStringLiteral("10.9.9.9:8089")));
        // The whole list is compared, so a wrongly accepted beacon fails the test under whatever
        // key it was stored.
        QCOMPARE(keysOf(f->discoveredMasters()), QStringList{QStringLiteral("10.9.9.9:8089")});
    }

    void listIsSortedByStoreThenAddressText() {
        Fixture f;
        f.inject(R"({"service":"qorva_pos_mesh","ip":"192.168.1.9","store_name":"bistro"})");
        f.inject(R"({"service":"qorva_pos_mesh","ip":"192.168.1.10","store_name":"Bistro"})");
        f.inject(R"({"service":"qorva_pos_mesh","ip":"10.0.0.1","store_name":"Zinc"})");
        f.inject(R"({"service":"qorva_pos_mesh","ip":"10.0.0.2","store_name":"Allée"})");
        QCOMPARE(keysOf(f->discoveredMasters()),
                 (QStringList{QStringLiteral("10.0.0.2:8089"), QStringLiteral("192.168.1.10:8089"),
                              QStringLiteral("192.168.1.9:8089"), QStringLiteral("10.0.0.1:8089")}));
    }

    void silentMastersAgeOut() {
        Fixture f;
        QCoro::waitFor(f->startDiscovery());
        f.inject(R"({"service":"qorva_pos_mesh","ip":"10.0.0.1"})");
        // Sets the two masters 20 s apart, so that one can expire while the other stays.
        f.scheduler.advance(20s);
        f.inject(R"({"service":"qorva_pos_mesh","ip":"10.0.0.2"})");
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        f.scheduler.advance(5s); // 25 s old: not yet
        QCOMPARE(f->discoveredMasters().size(), 2);
        // The first master is now 30 s old and goes; the second is 10 s old and stays.
        f.scheduler.advance(5s);
        QCOMPARE(keysOf(f->discoveredMasters()), QStringList{QStringLiteral("10.0.0.2:8089")});
        // One notification over both steps: a sweep that removes nothing stays silent.
        QCOMPARE(changed.count(), 1);

        // Stopped discovery keeps the list and sweeps nothing; once it runs again, old entries go.
        QCoro::waitFor(f->stopDiscovery());
        QVERIFY(!f->_udpSocket);
        // Far beyond the age limit, yet the entry stays because no sweep runs while discovery is
        // stopped.
        f.scheduler.advance(60s);
        QCOMPARE(f->discoveredMasters().size(), 1);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::discovering);
        QCoro::waitFor(f->startDiscovery());
        // The entry, by now 75 s old, goes with the first sweep after the restart; starting
        // discovery does not reset its age.
        f.scheduler.advance(5s);
        QCOMPARE(f->discoveredMasters().size(), 0);
    }

    void listenerStartsInAnyState() {
        Fixture f;
        // Set directly to reach the state without a refused connection. Starting discovery must
        // not overwrite it, or the request for a pairing code would be lost, but the listener
        // still has to take beacons.
        f->_connectionState = SatelliteConnectionState::pairingRequired;
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        QCoro::waitFor(f->startDiscovery());
        QCOMPARE(f->connectionState(), SatelliteConnectionState::pairingRequired);
        QCOMPARE(changed.count(), 0);
        QVERIFY(f.beacon(kSentinel));
        QTRY_VERIFY(f.has(QStringLiteral("10.9.9.9:8089")));
    }

    void portTakenLeavesDiscoveringWithoutSweep() {
        Fixture f;
        QUdpSocket holder;
        // Bound without sharing, so the client's own bind on the same port has to fail.
        QVERIFY(holder.bind(QHostAddress::AnyIPv4, f->discoveryPort(), QAbstractSocket::DontShareAddress));
        // Has to be registered before the start that prints the message, and the test fails if the
        // message never comes. The pattern leaves the end open because the socket's error text
        // depends on the system.
        QTest::ignoreMessage(
            QtDebugMsg,
            QRegularExpression(QStringLiteral("^\\[QorvaSatelliteClient\\] Unable to bind UDP :%1: .+")
                                   .arg(f->discoveryPort())));
        QCoro::waitFor(f->startDiscovery());
        QCOMPARE(f->connectionState(), SatelliteConnectionState::discovering);
        QVERIFY(!f->_udpSocket);
        // Id 0 stands for no timer: without a socket there is no sweep to run.
        QCOMPARE(f->_discoverySweepTimer, Scheduler::TimerId(0));
    }

    // ---------------------------------------------------------------- subnet scan

    void subnetPrefixes_data() {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("prefixes");
        // The prefix is the first three octets. All three addresses are private, so the limit of
        // two leaves out 172.20.3.
        QTest::newRow("private first, two at most")
            << QStringList{"192.168.1.20", "10.0.0.4", "172.20.3.1"} << QStringList{"192.168.1", "10.0.0"};
        QTest::newRow("a public one alone") << QStringList{"100.64.1.2"} << QStringList{"100.64.1"};
        // The private block covers second octets 16 to 31; this row and 172.31 below test just
        // outside and just inside its edges. Private subnets move ahead of public ones whatever
        // their place in the input.
        QTest::newRow("172.15 is not private")
            << QStringList{"172.15.0.2", "10.1.1.1"} << QStringList{"10.1.1", "172.15.0"};
        QTest::newRow("172.31 is private")
            << QStringList{"8.8.4.4", "172.31.0.2"} << QStringList{"172.31.0", "8.8.4"};
        QTest::newRow("loopback and link-local skipped, blanks trimmed")
            << QStringList{"127.0.0.1", "169.254.3.4", " 192.168.0.7 "} << QStringList{"192.168.0"};
        // The duplicate is removed before the limit of two applies, otherwise 10.2.0 would find no
        // room.
        QTest::newRow("no duplicates")
            << QStringList{"192.168.1.5", "192.168.1.9", "10.2.0.1"} << QStringList{"192.168.1", "10.2.0"};
        // Covers IPv6, too few parts, four parts that are no numbers, and an empty text.
        QTest::newRow("not dotted quads") << QStringList{"fe80::1", "1.2.3", "a.b.c.d", ""} << QStringList{};
    }
    void subnetPrefixes() {
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, prefixes);
        Fixture f;
        f.interfaces->addresses = addresses;
        QCOMPARE(QCoro::waitFor(f->_detectLocalSubnetPrefixes()), prefixes);
    }

    void interfacesThatCannotBeListed() {
        Fixture f;
        f.interfaces->fail = true;
        QTest::ignoreMessage(QtDebugMsg,
                             "[QorvaSatelliteClient] NetworkInterface.list failed: no interface list");
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        QCOMPARE(QCoro::waitFor(f->scanLocalSubnet()).size(), 0);
        QVERIFY(!f->isScanningSubnet());
        // Start and end are both announced even when the listing fails, so a view showing the scan
        // does not stay busy.
        QCOMPARE(changed.count(), 2);
        QVERIFY(f.interfaces->probed.isEmpty());
    }

    void scanProbesTwoSubnets() {
        Fixture f;
        f.interfaces->addresses = {QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.4"),
                                   QStringLiteral("172.20.3.1")};
        f.master.setResponse(
            QStringLiteral("/api/health"),
            FakeHttpResponse::json(Json{{"service", "qorva_pos_mesh"}, {"store_name", "Bistro"}}));
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);

        // The coroutine runs at once up to its first suspension, which is why the scanning flag
        // can be checked before anything is awaited.
        QCoro::Task<QList<DiscoveredMasterPos>> scan = f->scanLocalSubnet();
        QVERIFY(f->isScanningSubnet());
        const QList<DiscoveredMasterPos> found = QCoro::waitFor(scan);

        // Two subnets with hosts 1 to 254 each make 508 probes; .0 and .255 are left out. Index
        // 253 is the last host of the first subnet.
        QCOMPARE(f.interfaces->probed.size(), 508);
        QCOMPARE(f.interfaces->probed.first(), QStringLiteral("192.168.1.1"));
        QCOMPARE(f.interfaces->probed[253], QStringLiteral("192.168.1.254"));
        QCOMPARE(f.interfaces->probed.last(), QStringLiteral("10.0.0.254"));
        // Of all the probes, just the two for hosts ending in .1 arrive at the fake master, which
        // listens on 127.0.0.1.
        QCOMPARE(f.master.requestCount(QStringLiteral("/api/health")), 2);
        const FakeHttpRequest probe = *f.master.lastRequest(QStringLiteral("/api/health"));
        QCOMPARE(probe.method, QByteArray("GET"));
        // A probe goes to hosts that may be anything, so it carries neither the device id nor an
        // authorization.
        QVERIFY(!probe.hasHeader("X-Qorva-Device-Id"));
        QVERIFY(!probe.hasHeader("Authorization"));

        QCOMPARE(keysOf(found),
                 (QStringList{QStringLiteral("192.168.1.1:8089"), QStringLiteral("10.0.0.1:8089")}));
        QCOMPARE(found[0].storeName, QStringLiteral("Bistro"));
        QVERIFY(f.has(QStringLiteral("192.168.1.1:8089")));
        QVERIFY(f.has(QStringLiteral("10.0.0.1:8089")));
        QVERIFY(!f->isScanningSubnet());
        // Start, the two batches that found a master, the end.
        QCOMPARE(changed.count(), 4);
        // Finding masters by scan does not change the connection state, unlike starting the
        // listener.
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
    }

    void secondScanAnswersTheCurrentList() {
        Fixture f;
        f.interfaces->addresses = {QStringLiteral("10.0.0.4")};
        f.master.setResponse(QStringLiteral("/api/health"), FakeHttpResponse::noAnswer());
        auto first = std::make_shared<std::optional<QList<DiscoveredMasterPos>>>();
        QCoro::Task<> running = keepResult(f->scanLocalSubnet(), first);
        QVERIFY(f.master.waitForRequests(QStringLiteral("/api/health")));
        f.inject(R"({"service":"qorva_pos_mesh","ip":"10.0.0.77"})");

        QCoro::Task<QList<DiscoveredMasterPos>> second = f->scanLocalSubnet();
        // Ready without the event loop running: a call during a scan neither waits for it nor
        // starts another.
        QVERIFY(second.isReady());
        QCOMPARE(keysOf(QCoro::waitFor(second)), QStringList{QStringLiteral("10.0.0.77:8089")});
        // One batch is 32 hosts; more would mean that the second call had sent probes of its own.
        QCOMPARE(f.interfaces->probed.size(), 32);
        QVERIFY(f->isScanningSubnet());

        // The unanswered probe gives up after 450 ms; the scan then goes through the rest.
        f.scheduler.advance(449ms);
        // The timeout follows the scheduler's clock, but network events need real time. Waiting
        // here gives a scan that went on too early the chance to show.
        QTest::qWait(50);
        QCOMPARE(f.interfaces->probed.size(), 32);
        f.scheduler.advance(1ms);
        QTRY_VERIFY(first->has_value());
        // The injected master is in the client's list but not in this result, which holds what the
        // scan itself found.
        QCOMPARE((*first)->size(), 0);
        // Seven batches of 32 and a last one of 30 make 254.
        QCOMPARE(f.interfaces->probed.size(), 254);
        QVERIFY(!f->isScanningSubnet());
    }

    void clientGoneDuringScan() {
        Fixture f;
        f.interfaces->addresses = {QStringLiteral("10.0.0.4")};
        f.master.setResponse(QStringLiteral("/api/health"), FakeHttpResponse::noAnswer());
        auto result = std::make_shared<std::optional<QList<DiscoveredMasterPos>>>();
        // The task belongs to the test and outlives the client, so the coroutine resumes after its
        // object is gone and must notice that before using it.
        QCoro::Task<> running = keepResult(f->scanLocalSubnet(), result);
        QVERIFY(f.master.waitForRequests(QStringLiteral("/api/health")));
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        // Disposed before it is destroyed, with a probe still unanswered; the waiting scan has to
        // end by itself, without the clock being advanced.
        f->dispose();
        f.client.reset();
        QTRY_VERIFY(result->has_value());
        QCOMPARE(changed.count(), 0);
        // Still the first batch: the scan does not go on to the next one for a client that is
        // gone.
        QCOMPARE(f.interfaces->probed.size(), 32);
    }

    // ---------------------------------------------------------------- health probe

    void healthAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("key"); // empty: not a master
        QTest::addColumn<QString>("store");
        // The name used when the answer gives no store name.
        const QString dflt = QStringLiteral("Qorva POS (Caisse Principale)");
        QTest::newRow("protocol 2 and online")
            << 200 << QByteArray(R"({"protocol":2,"status":"online"})") << "127.0.0.1:8089" << dflt;
        // The number is compared by value, so 2.0 counts as 2, while the text "2" further down
        // does not.
        QTest::newRow("protocol 2.0 and online")
            << 200 << QByteArray(R"({"protocol":2.0,"status":"online"})") << "127.0.0.1:8089" << dflt;
        QTest::newRow("app names the product")
            << 200 << QByteArray(R"({"app":"Qorva POS Master"})") << "127.0.0.1:8089" << dflt;
        QTest::newRow("app, other brand")
            << 200 << QByteArray(R"({"app":"DRAVIK"})") << "127.0.0.1:8089" << dflt;
        QTest::newRow("service, any case")
            << 200 << QByteArray(R"({"service":"QORVA_POS_MASTER","store_name":"Zinc"})") << "127.0.0.1:8089"
            << "Zinc";
        // Stricter than a beacon, whose service name is trimmed before it is compared.
        QTest::newRow("service with blanks") << 200 << QByteArray(R"({"service":" qorva_pos_mesh "})") << ""
                                             << "";
        QTest::newRow("offline") << 200 << QByteArray(R"({"protocol":2,"status":"offline"})") << ""
                                 << "";
        QTest::newRow("protocol as text") << 200 << QByteArray(R"({"protocol":"2","status":"online"})") << ""
                                          << "";
        QTest::newRow("another app") << 200 << QByteArray(R"({"app":"printer"})") << ""
                                     << "";
        // The body alone would be accepted, so it is the status that refuses it.
        QTest::newRow("404") << 404 << QByteArray(R"({"app":"qorva"})") << ""
                             << "";
        QTest::newRow("a list") << 200 << QByteArray(R"([{"app":"qorva"}])") << ""
                                << "";
        QTest::newRow("not JSON") << 200 << QByteArray("qorva") << ""
                                  << "";
        QTest::newRow("empty object") << 200 << QByteArray("{}") << ""
                                      << "";
        QTest::newRow("ip 0.0.0.0 is the host")
            << 200 << QByteArray(R"({"app":"qorva","ip":"0.0.0.0"})") << "127.0.0.1:8089" << dflt;
        QTest::newRow("ip of its own")
            << 200 << QByteArray(R"({"app":"qorva","ip":" 10.1.2.3 "})") << "10.1.2.3:8089" << dflt;
        QTest::newRow("port as text")
            << 200 << QByteArray(R"({"app":"qorva","port":"9000"})") << "127.0.0.1:9000" << dflt;
        // Unreadable text falls back to 8089, whereas a number out of range, as in the last row,
        // refuses the whole answer.
        QTest::newRow("port not a number")
            << 200 << QByteArray(R"({"app":"qorva","port":"x"})") << "127.0.0.1:8089" << dflt;
        QTest::newRow("ip with a space") << 200 << QByteArray(R"({"app":"qorva","ip":"10.1.2.3 x"})") << ""
                                         << "";
        QTest::newRow("port out of range") << 200 << QByteArray(R"({"app":"qorva","port":70000})") << ""
                                           << "";
    }
    void healthAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, key);
        QFETCH(QString, store);
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/health"),
                             FakeHttpResponse::bytes(body, QByteArrayLiteral("application/json"), status));
        const std::optional<DiscoveredMasterPos> master =
            QCoro::waitFor(f->_probeMasterHealth(QStringLiteral("127.0.0.1")));
        // Shows that the refusals come from the answer and not from a failed connection, and that
        // a refused answer is not asked for again.
        QCOMPARE(f.master.requestCount(QStringLiteral("/api/health")), 1);
        // An empty key marks the rows in which no master is expected; returning here keeps the
        // checks below from reading an empty optional.
        if (key.isEmpty()) {
            QVERIFY(!master);
            return;
        }
        QVERIFY(master);
        QCOMPARE(master->ip + u':' + QString::number(master->port), key);
        QCOMPARE(master->storeName, store);
    }

    // ---------------------------------------------------------------- pairing payload

    void payloadConnectsWithItsCode() {
        Fixture f;
        // The refusal ends the attempt right after the authentication, which is all this test
        // needs to see the code that was sent.
        f.master.setResponse(QStringLiteral("/api/mesh/auth"),
                             FakeHttpResponse::json(Json{{"error_code", "INVALID_PAIRING_CODE"}}, 403));
        // The port is filled in because the fake master's port is known only at run time. The
        // blanks around the pin must be gone when it is sent.
        const QString payload =
            QStringLiteral(R"({"ip":"127.0.0.1","port":%1,"pin":" 123456 ","store":"Bistro"})")
                .arg(f.master.port());
        QCOMPARE(QCoro::waitFor(f->connectFromPairingPayload(payload)), false);
        const std::optional<FakeHttpRequest> auth = f.master.lastRequest(QStringLiteral("/api/mesh/auth"));
        QVERIFY(auth);
        // The dump keeps the quotes, which shows that the code is sent as text; as a number, a
        // code with leading zeros would lose them.
        QCOMPARE(QString::fromStdString(auth->json().value()["pairing_code"].dump()),
                 QStringLiteral("\"123456\""));
        // A refused code leads to pairing instead of a plain disconnect, and the address is kept
        // for another attempt with a new code.
        QCOMPARE(f->connectionState(), SatelliteConnectionState::pairingRequired);
        QCOMPARE(f->masterIp(), std::optional<QString>(QStringLiteral("127.0.0.1")));
    }
};

QTEST_GUILESS_MAIN(TestNetClientDiscovery)
#include "tst_net_client_discovery.moc"
