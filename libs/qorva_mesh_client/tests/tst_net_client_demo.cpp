// Demo mode against a real master over loopback: it drops the link, answers orders itself with
// nothing sent, and no late answer of the master gets through.
#include "client_rig.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

struct Fixture : ClientRig {
    Fixture() : ClientRig({.discoveryPort = freeUdpPort(), .withMaster = true}) {}

    // Store name, currency and product list all differ from the demo values checked below ("Le
    // Vrai" against "Bistro Qorva Démo", EUR against DH, one product against ten), so data leaking
    // in from the master would show.
    static Json authAnswer() {
        return Json{{"lease_token", "lease-abc"},
                    {"store_name", "Le Vrai"},
                    {"currency_symbol", "EUR"},
                    {"snapshot", Json{{"products", Json::array({Json{{"id", 1}, {"label", "Vrai plat"}}})}}}};
    }
    // Finished replies can stay children of the access manager until they are deleted, so counting
    // the children alone would report requests that are already over.
    int runningReplies() const {
        int n = 0;
        for (const QNetworkReply* reply : client->_http->findChildren<QNetworkReply*>())
            n += reply->isRunning() ? 1 : 0;
        return n;
    }
};

} // namespace

class TestNetClientDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void demoDropsTheLinkAndOrdersStayLocal() {
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(Fixture::authAnswer()));
        QVERIFY(QCoro::waitFor(f->connectToMaster(FakeMaster::host(), f.master.port())));
        QVERIFY(f.master.waitForWebSocketClient());
        // Proves the real address was stored before the demo starts; without this, the same
        // comparison at the end would say nothing about the demo.
        QCOMPARE(f.prefs->getString(QorvaSatelliteClient::_kMasterIp()),
                 std::optional<QString>(FakeMaster::host()));

        f->enterDemoMode();
        // The close reaches the master through the event loop, hence the retry; the client's own
        // socket is then already gone.
        QTRY_COMPARE(f.master.webSocketClientCount(), 0);
        QVERIFY(!f->_webSocket);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::connected);
        // Baselines are taken once the link is down, so the authentication and the WebSocket
        // handshake are not held against the demo.
        const int requests = f.master.requestCount();
        const int connections = f.master.connectionCount();

        // Index 2 exists in the demo's ten products but not in the master's list of one.
        const QList<CartItem> cart{CartItem(f->products()[2], 2, CourseType::main)};
        const Json answer = QCoro::waitFor(
            f->submitKioskOrder(cart, QStringLiteral("takeaway"), QStringLiteral("counter"), std::nullopt));
        // Comparing the dumped text pins the order of the keys too, and an extra key would fail.
        QCOMPARE(QString::fromStdString(answer.dump()),
                 QStringLiteral(R"({"success":true,"order_id":"demo_kiosk_107","order_number":"#107",)"
                                R"("barcode":"QRVDEMO107","demo_mode":true})"));
        const SupervisorPinResult pin = QCoro::waitFor(f->verifySupervisorPin(QStringLiteral("2468")));
        QVERIFY(pin.success);
        QCoro::waitFor(f->refreshSnapshot());
        QCOMPARE(QCoro::waitFor(f->flushOfflineOutbox()), 0);

        // A stray request needs time to arrive; compared at once, the counts would match even if
        // one were on its way.
        QTest::qWait(100);
        QCOMPARE(f.master.requestCount(), requests);
        QCOMPARE(f.master.connectionCount(), connections);
        // This total includes closed sockets: 1 is the link from the start, 2 would mean a
        // reconnection.
        QCOMPARE(f.master.webSocketConnectionCount(), 1);
        QCOMPARE(f.runningReplies(), 0);
        // A demo order left in the outbox could later be sent to a real master.
        QCOMPARE(f->offlineOutboxSize(), 0);
        // The demo's host never replaces the stored master.
        QCOMPARE(f.prefs->getString(QorvaSatelliteClient::_kMasterIp()),
                 std::optional<QString>(FakeMaster::host()));
        QCOMPARE(f.prefs->getInt(QorvaSatelliteClient::_kMasterPort()),
                 std::optional<qint64>(f.master.port()));
    }

    // A connection attempt under way when the demo starts ends without touching anything.
    void lateAuthenticationAnswerChangesNothing() {
        Fixture f;
        // The delay keeps the answer back long enough for the demo to start between the request
        // and its reply.
        f.master.setResponse(QStringLiteral("/api/mesh/auth"),
                             FakeHttpResponse::json(Fixture::authAnswer()).withDelay(300ms));
        // Shared with the coroutine, so the result still has somewhere to go if a failed check
        // returns from the test early.
        auto connected = std::make_shared<std::optional<bool>>();
        QCoro::Task<> attempt =
            keepResult(f->connectToMaster(FakeMaster::host(), f.master.port()), connected);
        // Without this wait the demo could start before the request was sent, and there would be
        // no late answer to test.
        QVERIFY(f.master.waitForRequests(QStringLiteral("/api/mesh/auth")));

        f->enterDemoMode();
        // Created after the switch, so the demo's own notifications are not counted.
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        QTRY_VERIFY(connected->has_value());
        // The abandoned attempt must still complete, with false, so that its caller is not left
        // waiting.
        QCOMPARE(**connected, false);
        QTest::qWait(100);

        QCOMPARE(changed.count(), 0);
        QVERIFY(f->demoMode());
        QCOMPARE(f->connectionState(), SatelliteConnectionState::connected);
        QCOMPARE(f->masterIp(), std::optional<QString>(QStringLiteral("demo.qorva.local")));
        QCOMPARE(f->storeName(), QStringLiteral("Bistro Qorva Démo"));
        QCOMPARE(f->currencySymbol(), QStringLiteral("DH"));
        QCOMPARE(f->products().size(), 10);
        // An accepted answer would have put "lease-abc" here, opened a WebSocket and written to
        // the preferences and the credentials; each of these is checked.
        QVERIFY(!f->_leaseToken);
        QCOMPARE(f.master.webSocketConnectionCount(), 0);
        QVERIFY(!f.prefs->contains(QorvaSatelliteClient::_kMasterIp()));
        QVERIFY(!f.credentials->stored());
    }
};

QTEST_GUILESS_MAIN(TestNetClientDemo)
#include "tst_net_client_demo.moc"
