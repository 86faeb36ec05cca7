// Keeping the link alive against the fake master, in virtual time: the heartbeat and its
// timeout, the reconnection ladder, and the move to a standby master.
#include "client_rig.h"

#include "utils/qorva_currency.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// The tests tell the client's steps apart by counting requests to these paths: kAuth for an
// attempt to connect, kSnapshot and then kBoard for the two probes of a standby.
const QString kAuth = QStringLiteral("/api/mesh/auth");
const QString kSnapshot = QStringLiteral("/api/snapshot");
const QString kBoard = QStringLiteral("/api/tv/board");

// Two masters run side by side on the same host, so the port tells which one the client uses. The
// client knows of the standby only after connect(true) or when a test fills `_standbyMasterUrls`;
// otherwise no failover can reach it.
struct Fixture : ClientRig {
    FakeMaster standby;

    Fixture() : ClientRig({.withMaster = true}) {
        standby.start();
        master.setResponse(kAuth, accepted(master));
        standby.setResponse(kAuth, accepted(standby));
    }
    // `standby` is destroyed after this body and the rig's members after that, so the client is
    // disposed while both masters still exist.
    ~Fixture() { disposeClient(); }

    // The lease is made for the master that will hand it out, so an answer built for one must not
    // be set on the other. An empty snapshot is left out of the answer altogether.
    FakeHttpResponse accepted(const FakeMaster& which, const Json& snapshot = Json::object()) const {
        const LanLeaseToken l = kioskLease(*client, which, scheduler, QStringLiteral("Chez Nour"));
        Json answer = Json::object();
        answer["lease_token"] = jsonText(l.encodeToken());
        if (!snapshot.empty())
            answer["snapshot"] = snapshot;
        return FakeHttpResponse::json(answer);
    }

    // Connected to the primary master; with a standby named in its snapshot when asked.
    bool connect(bool withStandby = false) {
        Json snapshot = Json::object();
        if (withStandby)
            snapshot["standby_secondary_host_url"] = jsonText(standby.baseUrl());
        // Replaces the answer set by the constructor. The client learns the standby's address from
        // this snapshot, as part of authenticating.
        master.setResponse(kAuth, accepted(master, snapshot));
        return connectAndLink();
    }

    // The kiosk's messages to the master that are JSON objects with `event`.
    QList<Json> sent(const QString& event) const {
        // Text that is not JSON, or not an object, is skipped. is_object() has to come before
        // value(), which works on objects alone.
        QList<Json> out;
        for (const QString& text : master.receivedMessages()) {
            const std::optional<Json> message = parseJson(text.toUtf8());
            if (message && message->is_object() && message->value("event", "") == toStd(event))
                out.append(*message);
        }
        return out;
    }

    // Waits until a reconnection attempt has ended and the next one is pending.
    bool nextAttemptPending(int attempts) {
        // `attempts` is the count once the next try has been scheduled: 1 after a lost link, 2
        // after the first failed attempt. All three conditions are needed, since the count alone
        // does not show that the attempt is over. Virtual time stands still during the wait, so
        // the pending timer cannot fire meanwhile.
        return QTest::qWaitFor([&] {
            return client->_reconnectAttempts == attempts && scheduler.isActive(client->_reconnectTimer) &&
                   client->connectionState() == SatelliteConnectionState::disconnected;
        });
    }
};

} // namespace

// Timers and time limits in the client move with scheduler.advance(); requests and messages travel
// over real sockets and need real time. Hence the pattern below: advance, then wait for the
// traffic, and advance again only when it has been handled. Advancing too soon would give an
// answer the wrong virtual time.
class TestNetClientHeartbeat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The currency symbol is not part of the Fixture, so it is set afresh before each test and
    // data row.
    void init() { QorvaCurrency::currentSymbol() = QStringLiteral("DH"); }

    // A PING every 30 s; a master that answers each at once keeps the link for good.
    void pingEveryThirtySeconds() {
        Fixture f;
        QVERIFY(f.connect());
        // Six ticks make 180 s, well past the 75 s a link may go without a PONG, so the link
        // survives only because of the answers.
        for (int tick = 1; tick <= 6; ++tick) {
            f.scheduler.advance(30s - 1ms);
            // Real time, so that a PING sent too early would have reached the master before the
            // count is taken.
            QTest::qWait(100);
            QCOMPARE(f.sent(QStringLiteral("PING")).size(), tick - 1); // the link carries it at once
            f.scheduler.advance(1ms);
            QTRY_COMPARE(f.sent(QStringLiteral("PING")).size(), tick);
            f.master.sendJson(Json{{"event", "PONG"}});
            // The PONG must be handled before the clock moves on, or it would be stamped with a
            // later time than the tick it answers.
            QTRY_COMPARE(f->_lastPongAt, std::optional<DateTime>(f.scheduler.now()));
        }
        QCOMPARE(f->connectionState(), SatelliteConnectionState::connected);

        const Json ping = f.sent(QStringLiteral("PING")).last();
        QStringList keys;
        // Walks the keys in the order they were sent. The expected list is not alphabetical, so
        // this also holds the message to the order in which its fields were written.
        for (auto it = ping.begin(); it != ping.end(); ++it) {
            keys << toQ(it.key());
            QVERIFY(it->is_string());
        }
        QCOMPARE(keys, (QStringList{QStringLiteral("event"), QStringLiteral("device_id"),
                                    QStringLiteral("app_type"), QStringLiteral("timestamp")}));
        QCOMPARE(toQ(ping["device_id"]), f->deviceId());
        QCOMPARE(toQ(ping["app_type"]), QStringLiteral("kiosk"));
        // The clock has not moved since the last tick, so the time in the message must equal now()
        // exactly. The next check makes sure it carries no UTC mark.
        QCOMPARE(toQ(ping["timestamp"]), f.scheduler.now().toIso8601());
        QVERIFY(!toQ(ping["timestamp"]).endsWith(u'Z'));
    }

    // The link opens at 0; ticks come at 30, 60, 90, 120 s. A gap of 75 s since the last PONG is
    // still alive, anything longer closes the link.
    void pongTimeout_data() {
        QTest::addColumn<qint64>("pongAtMicros"); // -1: the master never answers
        QTest::addColumn<int>("closingTick");
        // The gap counts from the opening at 0: 60 s at the second tick is within the limit, 90 s
        // at the third is beyond it.
        QTest::newRow("no PONG at all") << qint64(-1) << 3;
        // A PONG at 15 s makes the gap 90 - 15 = 75 s at the third tick, which still passes. At
        // the fourth it is 105 s.
        QTest::newRow("gap of exactly 75 s") << qint64(15'000'000) << 4;
        // A PONG at 14.999999 s makes the gap 75.000001 s at the third tick, which is enough to
        // close the link.
        QTest::newRow("one microsecond more") << qint64(15'000'000 - 1) << 3;
    }
    void pongTimeout() {
        QFETCH(qint64, pongAtMicros);
        QFETCH(int, closingTick);
        Fixture f;
        QVERIFY(f.connect());
        if (pongAtMicros >= 0) {
            f.scheduler.advance(std::chrono::microseconds(pongAtMicros));
            f.master.sendJson(Json{{"event", "PONG"}});
            QTRY_COMPARE(f->_lastPongAt, std::optional<DateTime>(f.scheduler.now()));
            // Covers the rest of the first 30 s, for instance 15 s after a PONG at 15 s. Both
            // branches thus end exactly on the first tick.
            f.scheduler.advance(std::chrono::microseconds(30'000'000 - pongAtMicros));
        } else {
            f.scheduler.advance(30s);
        }
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        // Goes through the ticks that must not close the link: just the second when `closingTick`
        // is 3, the second and third when it is 4.
        for (int tick = 2; tick < closingTick; ++tick)
            f.scheduler.advance(30s);
        // The tick that finds the link dead sends no PING, so the count stays one below
        // `closingTick` to the end.
        QTRY_COMPARE(f.sent(QStringLiteral("PING")).size(), closingTick - 1);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::connected);
        QCOMPARE(changed.size(), 0);

        // Announced before the step, since the client logs it while advance() is running.
        QTest::ignoreMessage(QtDebugMsg, "[QorvaSatelliteClient] Heartbeat timeout — scheduling reconnect");
        f.scheduler.advance(30s);
        // Checked without waiting: the timeout is handled within the tick itself and does not
        // depend on the socket reporting its closure.
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        QCOMPARE(changed.size(), 1);
        // A silent master is not reported as an error; just the state changes.
        QCOMPARE(f->lastErrorCode(), std::nullopt);
        QCOMPARE(f->_webSocket, nullptr);
        QCOMPARE(f->_heartbeatTimer, Scheduler::TimerId(0));
        QTRY_COMPARE(f.master.webSocketClientCount(), 0);
        // Leaves real time for the socket's own closing to come through. It must neither add a
        // PING nor count as a second loss.
        QTest::qWait(20);
        QCOMPARE(f.sent(QStringLiteral("PING")).size(), closingTick - 1);
        QCOMPARE(f->_reconnectAttempts, 1);

        // The client closed the link itself: the only reconnection is the heartbeat's, 4 s on.
        f.scheduler.advance(4s);
        // The first request was connect()'s, so the second is the reconnection. The same count of
        // 2 at the end shows that no other attempt followed.
        QVERIFY(f.master.waitForRequests(kAuth, 2));
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::connected);
        QCOMPARE(f.master.requestCount(kAuth), 2);
    }

    // A PING that cannot be written is a lost link, handled once.
    void failedPingIsALostLink() {
        Fixture f;
        QVERIFY(f.connect());
        // Cuts the client off from its socket's signals, so that abort() goes unnoticed. The link
        // then looks alive until the heartbeat tries to write, which is the path under test.
        for (const QMetaObject::Connection& c : std::as_const(f->_webSocketSubscription))
            QObject::disconnect(c);
        f->_webSocket->abort();
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        f.scheduler.advance(30s);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        QCOMPARE(f->_webSocket, nullptr);
        // Writing fails inside the tick, so state, socket and notification can be checked without
        // a wait.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f->_reconnectAttempts, 1);
        QVERIFY(f.scheduler.isActive(f->_reconnectTimer));
    }

    // After a lost link: 4 s, 8 s, then 12 s between attempts, for as long as the master stays
    // away; a successful attempt ends the ladder and starts the count again.
    void reconnectLadder_data() {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("closed by the master") << false;
        QTest::newRow("dropped without a close frame") << true;
    }
    void reconnectLadder() {
        QFETCH(bool, dropped);
        Fixture f;
        QVERIFY(f.connect());
        // Set before the link is lost, so that the attempts on the ladder meet a master that
        // answers but refuses.
        f.master.setResponse(kAuth, FakeHttpResponse::json(Json{{"error", "busy"}}, 503));
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        if (dropped)
            f.master.dropWebSockets();
        else
            f.master.closeWebSockets();
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        // A closing link may be reported in more than one way. The pause gives a second report
        // time to arrive before the loss is counted.
        QTest::qWait(50);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f->_reconnectAttempts, 1); // one loss, counted once

        int requests = f.master.requestCount(kAuth);
        // The wait grows by 4 s with each attempt until it reaches 12 s and then stays there,
        // which the last two entries confirm.
        const QList<std::chrono::milliseconds> gaps = {4s, 8s, 12s, 12s, 12s};
        for (int i = 0; i < gaps.size(); ++i) {
            // An attempt leaves `disconnected` as soon as it starts.
            const Scheduler::TimerId pending = f->_reconnectTimer;
            // The timer's id was kept because `_reconnectTimer` will hold the next timer once this
            // attempt has failed. Stopping 1 ms short and then going on pins the gap to the
            // millisecond.
            f.scheduler.advance(gaps[i] - 1ms);
            QVERIFY(f.scheduler.isActive(pending));
            QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
            f.scheduler.advance(1ms);
            QVERIFY(!f.scheduler.isActive(pending));
            // The attempt starts inside advance(), and its answer cannot be read until the event
            // loop runs, so `authenticating` is certain to be seen here.
            QCOMPARE(f->connectionState(), SatelliteConnectionState::authenticating);
            QVERIFY(f.master.waitForRequests(kAuth, ++requests));
            // The count was 1 when the loop began, so after the first failed attempt (i = 0) it is
            // 2, and after the fifth it is 6.
            QVERIFY(f.nextAttemptPending(i + 2));
            // The code comes from the HTTP status; the "busy" in the body does not appear in it.
            QCOMPARE(f->lastErrorCode(), std::optional<QString>(QStringLiteral("HTTP_503")));
        }
        // More than two attempts have failed by now, yet nothing went to the standby, because this
        // client was never told of it.
        QCOMPARE(f.standby.requestCount(), 0);

        f.master.setResponse(kAuth, f.accepted(f.master));
        // The sixth wait is 12 s as well, and this time the master accepts.
        f.scheduler.advance(12s);
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::connected);
        QCOMPARE(f->_reconnectAttempts, 0);
        QVERIFY(!f.scheduler.isActive(f->_reconnectTimer));

        // The next loss starts again at 4 s.
        f.master.closeWebSockets();
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        requests = f.master.requestCount(kAuth);
        f.scheduler.advance(4s);
        QVERIFY(f.master.waitForRequests(kAuth, requests + 1));
    }

    // A WebSocket that fails after a good authentication schedules from two places: the later
    // scheduling replaces the earlier one, so one attempt follows.
    void failedWebSocketLeavesOneAttemptPending() {
        Fixture f;
        QVERIFY(f.connect());
        // Authentication still succeeds; just the WebSocket that follows it is refused.
        f.master.setWebSocketRefusal(FakeHttpResponse::empty(403));
        f.master.closeWebSockets();
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("WebSocket connect failed: ")));
        f.scheduler.advance(4s);
        // The loss made the count 1, and the single failed attempt raised it twice, to 3. The wait
        // that follows is therefore 12 s and not 8 s.
        QVERIFY(f.nextAttemptPending(3));
        QCOMPARE(f->lastErrorCode(), std::optional<QString>(QStringLiteral("WS_CONNECT_FAILED")));
        const int requests = f.master.requestCount(kAuth);
        f.master.setWebSocketRefusal(std::nullopt);
        // The earlier of the two schedulings, at count 2, stood for 8 s. That the client is still
        // disconnected 1 ms before 12 s shows its timer was replaced and did not fire.
        f.scheduler.advance(12s - 1ms);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        f.scheduler.advance(1ms);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::authenticating);
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::connected);
        // One request more than before the wait, so the two schedulings led to a single attempt.
        QCOMPARE(f.master.requestCount(kAuth), requests + 1);
        QVERIFY(!f.scheduler.isActive(f->_reconnectTimer));
    }

    void pairingRequiredEndsTheLadder() {
        Fixture f;
        QVERIFY(f.connect());
        f.master.setResponse(kAuth, FakeHttpResponse::json(Json{{"error_code", "PAIRING_REQUIRED"}}, 401));
        f.master.closeWebSockets();
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        f.scheduler.advance(4s);
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::pairingRequired);
        QVERIFY(!f.scheduler.isActive(f->_reconnectTimer));
        // Ten times the longest gap of the ladder: the kiosk stays put until it has been paired.
        f.scheduler.advance(120s);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::pairingRequired);
    }

    void nothingIsScheduled_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("after disconnect") << "disconnect";
        QTest::newRow("stopped by hand") << "manual stop";
        QTest::newRow("revoked") << "revoked";
        QTest::newRow("pairing required") << "pairing required";
        QTest::newRow("no master") << "no master";
        QTest::newRow("blank master") << "blank master";
        QTest::newRow("disposed") << "disposed";
    }
    void nothingIsScheduled() {
        QFETCH(QString, situation);
        Fixture f;
        // With a master address and a count of 2, _scheduleReconnect() would otherwise have
        // grounds to act. Each row then brings in one reason not to.
        f->_masterIp = FakeMaster::host();
        // Not zero, so the check below notices a count that was raised as well as one that was
        // reset.
        f->_reconnectAttempts = 2;
        if (situation == u"disconnect")
            QCoro::waitFor(f->disconnect());
        else if (situation == u"manual stop")
            f->_manualStop = true;
        else if (situation == u"revoked")
            f->_connectionState = SatelliteConnectionState::revoked;
        else if (situation == u"pairing required")
            f->_connectionState = SatelliteConnectionState::pairingRequired;
        else if (situation == u"no master")
            f->_masterIp.reset();
        else if (situation == u"blank master")
            f->_masterIp = QStringLiteral("  ");
        else
            f->dispose();
        f->_scheduleReconnect();
        QCOMPARE(f->_reconnectAttempts, 2);
        QCOMPARE(f->_reconnectTimer, Scheduler::TimerId(0));
        // The client was never connected here, so no heartbeat or other timer may be pending
        // either.
        QCOMPARE(f.scheduler.pendingCount(), 0);
    }

    // The first failover comes right after the second failed attempt, then after each one.
    void failoverAfterTheSecondFailedAttempt() {
        Fixture f;
        QVERIFY(f.connect(true));
        // The address arrived in the snapshot of the authentication answer, not through the test.
        QCOMPARE(f->_standbyMasterUrls, QStringList{f.standby.baseUrl()});
        f.master.setResponse(kAuth, FakeHttpResponse::json(Json{{"error", "busy"}}, 503));
        f.master.closeWebSockets();
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::disconnected);

        f.scheduler.advance(4s);
        QVERIFY(f.nextAttemptPending(2));
        // One failed attempt is not enough to turn to the standby.
        QCOMPARE(f.standby.requestCount(), 0);
        f.scheduler.advance(8s);
        QVERIFY(f.nextAttemptPending(3));
        // The fixture sets no answer for the probe paths, so neither probe finds a usable standby:
        // both are asked, authentication is not, and the ladder goes on with the old master.
        QCOMPARE(f.standby.requestCount(kSnapshot), 1);
        QCOMPARE(f.standby.requestCount(kBoard), 1);
        QCOMPARE(f.standby.requestCount(kAuth), 0);
        f.scheduler.advance(12s);
        QVERIFY(f.nextAttemptPending(4));
        // Failover is tried again after the third failed attempt, not once per ladder.
        QCOMPARE(f.standby.requestCount(kSnapshot), 2);
        QCOMPARE(f->masterPort(), qint64(f.master.port()));
        QVERIFY(!f->_failoverInProgress);
    }

    // Staff connect by hand while a ladder attempt waits for its answer: when that attempt
    // gives up, the ladder ends there, without a failover that would take the kiosk to the
    // standby instead of the master staff chose.
    void manualConnectionEndsTheLadder() {
        // Declared before the Fixture, so it is destroyed after the client that connects to it.
        FakeMaster chosen;
        QVERIFY(chosen.start());
        Fixture f;
        QVERIFY(f.connect(true));
        // Makes the standby answer its first probe, so a failover would succeed if one were
        // started. Without this, the final count of 0 would prove less.
        f.standby.setResponse(kSnapshot, FakeHttpResponse::json(Json::object()));
        f.master.setResponse(kAuth, FakeHttpResponse::json(Json{{"error", "busy"}}, 503));
        f.master.closeWebSockets();
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        f.scheduler.advance(4s);
        QVERIFY(f.nextAttemptPending(2));

        // The second rung's request goes unanswered.
        f.master.setResponse(kAuth, FakeHttpResponse::noAnswer());
        // Taken before the step, so that the wait below is for this attempt's request and not an
        // earlier one.
        const int authRequests = f.master.requestCount(kAuth);
        f.scheduler.advance(8s);
        QVERIFY(f.master.waitForRequests(kAuth, authRequests + 1));
        // Uses up half of the waiting request's 8 s limit. The connection by hand starts now, so
        // when the ladder's request runs out it still has 4 s left.
        f.scheduler.advance(4s);

        // The delay keeps the connection by hand unfinished while the ladder's request times out,
        // which is the overlap under test.
        chosen.setResponse(kAuth, f.accepted(chosen).withDelay(std::chrono::milliseconds(500)));
        // The coroutine starts running at once. Its task is kept and awaited further down, after
        // the clock has moved.
        QCoro::Task<bool> byHand = f->connectToMaster(FakeMaster::host(), chosen.port());
        QVERIFY(chosen.waitForRequests(kAuth));
        f.scheduler.advance(4s); // the ladder's request reaches its time limit

        QVERIFY(QCoro::waitFor(byHand));
        // Real time in which a failover that was started by mistake would reach the standby.
        QTest::qWait(100);
        QCOMPARE(f.standby.requestCount(), 0);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::connected);
        QCOMPARE(f->masterPort(), qint64(chosen.port()));
        QVERIFY(!f.scheduler.isActive(f->_reconnectTimer));
    }

    // Records that wait while the link stays up go out at the next heartbeat.
    void heartbeatSendsWaitingRecords() {
        Fixture f;
        QVERIFY(f.connect());
        const QString orders = QStringLiteral("/api/kiosk/orders");
        f.master.setResponse(orders, FakeHttpResponse::json(Json{{"success", true}}));
        // Puts the record in the outbox without sending it, although the link is up. It then waits
        // for the tick at 30 s.
        QVERIFY(QCoro::waitFor(
            f->_enqueueOfflineWrite(orders, Json{{"order_type", "takeaway"}}, QStringLiteral("k1"))));
        f.scheduler.advance(29s);
        QTest::qWait(100);
        QCOMPARE(f.master.requestCount(orders), 0);

        f.scheduler.advance(1s);
        QVERIFY(f.master.waitForRequests(orders));
        // The key given when the record was stored travels with it as a header.
        QCOMPARE(f.master.lastRequest(orders)->header("X-Idempotency-Key"), QByteArray("k1"));
        QTRY_COMPARE(f->offlineOutboxSize(), 0);
        // The PING goes out in the same tick: sending the records does not take its place.
        QTRY_COMPARE(f.sent(QStringLiteral("PING")).size(), 1);
    }

    void failoverToAnAnsweringStandby() {
        Fixture f;
        QVERIFY(f.connect(true));
        // The standby's authentication answer has no snapshot of its own, so product 4 can have
        // come only from this probe.
        f.standby.setResponse(kSnapshot,
                              FakeHttpResponse::json(J(QStringLiteral(
                                  R"({"snapshot": {"store_name": "Secours", "products": [{"id": 4}]}})"))));
        f.master.setResponse(kAuth, FakeHttpResponse::json(Json{{"error", "busy"}}, 503));
        f.master.closeWebSockets();
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        f.scheduler.advance(4s);
        QVERIFY(f.nextAttemptPending(2));
        f.scheduler.advance(8s);
        QVERIFY(f.standby.waitForWebSocketClient());
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::connected);
        QCOMPARE(f->masterPort(), qint64(f.standby.port()));
        // The move is also written to the preferences, not just kept in memory.
        QCOMPARE(f.prefs->getInt(QStringLiteral("qorva_mesh_kiosk_master_port")), qint64(f.standby.port()));
        QCOMPARE(f->products().size(), 1); // from the standby's snapshot probe
        QCOMPARE(f->products()[0].id, 4);
        QCOMPARE(f->_reconnectAttempts, 0);
        QVERIFY(!f.scheduler.isActive(f->_reconnectTimer));
        QVERIFY(!f->_failoverInProgress);
        // The snapshot answered with 200, which settles the matter, so the second probe is not
        // made.
        QCOMPARE(f.standby.requestCount(kBoard), 0);
    }

    // A standby whose snapshot cannot be read does not end the ladder.
    void unreadableStandbySnapshotKeepsTheLadderGoing() {
        Fixture f;
        QVERIFY(f.connect(true));
        // The answer has status 200, but a text stands where a number belongs, so reading it fails
        // after the standby has already been found reachable.
        f.standby.setResponse(
            kSnapshot,
            FakeHttpResponse::json(J(QStringLiteral(R"({"snapshot": {"kiosk_auto_reset_seconds": "60"}})"))));
        f.master.setResponse(kAuth, FakeHttpResponse::json(Json{{"error", "busy"}}, 503));
        f.master.closeWebSockets();
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        f.scheduler.advance(4s);
        QVERIFY(f.nextAttemptPending(2));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                                             "^\\[QorvaSatelliteClient\\] Standby failover failed: ")));
        f.scheduler.advance(8s);
        QVERIFY(f.nextAttemptPending(3));
        // The flag must be cleared on this path too: while it is set, a further failover is turned
        // away.
        QVERIFY(!f->_failoverInProgress);
        QCOMPARE(f->masterPort(), qint64(f.master.port()));
        // The failure comes before authentication, so the client never leaves its old master.
        QCOMPARE(f.standby.requestCount(kAuth), 0);
        const int requests = f.master.requestCount(kAuth);
        f.scheduler.advance(12s);
        QVERIFY(f.master.waitForRequests(kAuth, requests + 1));
    }

    // How the standby's answers to its two probes decide; its authentication then answers 503.
    void probes_data() {
        QTest::addColumn<int>("snapshotStatus");
        QTest::addColumn<QString>("snapshotCode"); // empty: an empty body
        QTest::addColumn<int>("boardStatus");
        QTest::addColumn<QString>("boardCode");
        QTest::addColumn<bool>("boardProbed");
        // `reachable` means the client went on to authenticate with the standby, `switched` that
        // it stayed there after the 503. In these rows it stays if one of the probes gave 200, and
        // goes back if the best answer was a 401 with a known code.
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("switched");
        QTest::newRow("snapshot 200") << 200 << "" << 404 << "" << false << true << true;
        // The code is matched without regard to case. A 401 on the snapshot still leads to the
        // second probe, unlike a 200.
        QTest::newRow("snapshot 401 invalid lease in lower case")
            << 401 << "invalid_lease" << 404 << "" << true << true << false;
        QTest::newRow("snapshot 401 missing token, board 200")
            << 401 << "MISSING_TOKEN" << 200 << "" << true << true << true;
        // TV_TOKEN_REQUIRED does not count as an answer to the snapshot probe; the next row shows
        // that it does for the board.
        QTest::newRow("snapshot 401 tv token, board 404")
            << 401 << "TV_TOKEN_REQUIRED" << 404 << "" << true << false << false;
        QTest::newRow("snapshot 404, board 401 tv token")
            << 404 << "" << 401 << "TV_TOKEN_REQUIRED" << true << true << false;
        // Codes are not trimmed, so a space at either end makes them unknown.
        QTest::newRow("code with spaces")
            << 401 << " INVALID_LEASE" << 401 << "INVALID_LEASE " << true << false << false;
        QTest::newRow("snapshot 500, board 200") << 500 << "" << 200 << "" << true << true << true;
        QTest::newRow("401 without a code") << 401 << "" << 401 << "" << true << false << false;
        // The same code with status 403 does not count: it takes a 401.
        QTest::newRow("snapshot 403 invalid lease")
            << 403 << "INVALID_LEASE" << 404 << "" << true << false << false;
    }
    void probes() {
        QFETCH(int, snapshotStatus);
        QFETCH(QString, snapshotCode);
        QFETCH(int, boardStatus);
        QFETCH(QString, boardCode);
        QFETCH(bool, boardProbed);
        QFETCH(bool, reachable);
        QFETCH(bool, switched);
        Fixture f;
        // Without a code the body is empty, not an object lacking the field.
        auto answer = [](int status, const QString& code) {
            return code.isEmpty() ? FakeHttpResponse::jsonText("", status)
                                  : FakeHttpResponse::json(Json{{"error_code", toStd(code)}}, status);
        };
        f.standby.setResponse(kSnapshot, answer(snapshotStatus, snapshotCode));
        f.standby.setResponse(kBoard, answer(boardStatus, boardCode));
        f.standby.setResponse(kAuth, FakeHttpResponse::json(Json{{"error", "busy"}}, 503));
        // The client's state is set directly and never connected, so the requests counted below
        // are the failover's own.
        f->_masterIp = FakeMaster::host();
        f->_masterPort = f.master.port();
        f->_leaseToken = QStringLiteral("lease-text");
        f->_standbyMasterUrls = {f.standby.baseUrl()};
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);

        QCOMPARE(QCoro::waitFor(f->tryFailoverToStandby()), switched);
        QCOMPARE(f.standby.requestCount(kBoard), boardProbed ? 1 : 0);
        QCOMPARE(f.standby.requestCount(kAuth), reachable ? 1 : 0);
        // If the standby is not kept, the port goes back to the old master's, including where the
        // standby was tried and refused.
        QCOMPARE(f->masterPort(), qint64(switched ? f.standby.port() : f.master.port()));
        QCOMPARE(f->masterIp(), std::optional<QString>(FakeMaster::host()));
        // A reachable standby became the saved master before its authentication was tried.
        QCOMPARE(f.prefs->getInt(QStringLiteral("qorva_mesh_kiosk_master_port")),
                 reachable ? std::optional<qint64>(f.standby.port()) : std::nullopt);
        QVERIFY(!f->_failoverInProgress);
        if (switched)
            QVERIFY(changed.size() >= 1);

        // value() throws if no probe arrived. The header checks show that the probe carries the
        // lease and the device's identity.
        const FakeHttpRequest probe = f.standby.lastRequest(kSnapshot).value();
        QCOMPARE(probe.method, QByteArray("GET"));
        QCOMPARE(probe.header("Authorization"), QByteArray("Bearer lease-text"));
        QCOMPARE(probe.header("X-Qorva-Device-Id"), f->deviceId().toUtf8());
        QCOMPARE(probe.header("X-Qorva-App-Type"), QByteArray("kiosk"));
        QVERIFY(probe.body.isEmpty());
    }

    void probesTimeOutAtFourSeconds() {
        Fixture f;
        f.standby.setResponse(kSnapshot, FakeHttpResponse::noAnswer());
        f.standby.setResponse(kBoard, FakeHttpResponse::noAnswer());
        f->_masterIp = FakeMaster::host();
        f->_masterPort = f.master.port();
        f->_standbyMasterUrls = {f.standby.baseUrl()};
        // Starts the failover and keeps its task, because the clock has to be moved by hand while
        // it waits.
        QCoro::Task<bool> failover = f->tryFailoverToStandby();
        // The probe must have arrived before the clock moves; its time limit is then known to be
        // running.
        QVERIFY(f.standby.waitForRequests(kSnapshot));
        QVERIFY(f->_failoverInProgress);
        QVERIFY(!QCoro::waitFor(f->tryFailoverToStandby())); // one at a time
        f.scheduler.advance(3999ms);
        // 300 ms of real time without a request for the board: at 3999 ms the first probe has not
        // been given up.
        QVERIFY(!f.standby.waitForRequests(kBoard, 1, 300));
        f.scheduler.advance(1ms);
        QVERIFY(f.standby.waitForRequests(kBoard));
        // The second probe gets its own 4 s, so a silent standby takes 8 s in all.
        f.scheduler.advance(4s);
        QVERIFY(!QCoro::waitFor(failover));
        QCOMPARE(f.standby.requestCount(kAuth), 0);
        QVERIFY(!f->_failoverInProgress);
    }

    // The current master and entries that are not addresses are passed over without a request;
    // the next entry is still tried.
    void entriesPassedOver() {
        Fixture f;
        f->_masterIp = FakeMaster::host();
        f->_masterPort = f.master.port();
        // The first entry differs from the current master just in the case of its scheme and must
        // still be recognised as the same. The second has a port but no host.
        f->_standbyMasterUrls = {QStringLiteral("HTTP://127.0.0.1:%1").arg(f.master.port()),
                                 QStringLiteral("http://:9000"), f.standby.baseUrl()};
        f.standby.setResponse(kSnapshot, FakeHttpResponse::json(Json::object()));
        QVERIFY(QCoro::waitFor(f->tryFailoverToStandby()));
        // Since the client was not connected beforehand, a single request here would mean that the
        // first entry had been tried.
        QCOMPARE(f.master.requestCount(), 0);
        QCOMPARE(f.standby.requestCount(kSnapshot), 1);
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::connected);
        QCOMPARE(f->masterPort(), qint64(f.standby.port()));
    }

    // A standby that answered but whose connection timed out is given up in memory only.
    void standbyThatTimesOutIsGivenUp() {
        Fixture f;
        f.standby.setResponse(kSnapshot, FakeHttpResponse::json(Json::object()));
        f.standby.setResponse(kAuth, FakeHttpResponse::noAnswer());
        f->_masterIp = FakeMaster::host();
        f->_masterPort = f.master.port();
        f->_standbyMasterUrls = {f.standby.baseUrl()};
        QCoro::Task<bool> failover = f->tryFailoverToStandby();
        QVERIFY(f.standby.waitForRequests(kAuth));
        // Authentication has a limit of 8 s, twice that of a probe.
        f.scheduler.advance(8s);
        QVERIFY(!QCoro::waitFor(failover));
        QCOMPARE(f->lastErrorCode(), std::optional<QString>(QStringLiteral("TIMEOUT")));
        // Compare probes(), where a standby that answered 200 is kept after a 503. After a timeout
        // the old port returns in memory, while the preferences go on naming the standby.
        QCOMPARE(f->masterPort(), qint64(f.master.port()));
        QCOMPARE(f.prefs->getInt(QStringLiteral("qorva_mesh_kiosk_master_port")), qint64(f.standby.port()));
    }

    void disposeDuringAProbe() {
        Fixture f;
        f.standby.setResponse(kSnapshot, FakeHttpResponse::noAnswer());
        f->_masterIp = FakeMaster::host();
        f->_standbyMasterUrls = {f.standby.baseUrl()};
        QCoro::Task<bool> failover = f->tryFailoverToStandby();
        QVERIFY(f.standby.waitForRequests(kSnapshot));
        // Created once the probe is under way, so that it counts what dispose() and the ending
        // failover would emit.
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        f->dispose();
        // The clock is not advanced, so it is dispose() and not the time limit that ends the
        // waiting probe. The failover then gives up without trying the board.
        QVERIFY(!QCoro::waitFor(failover));
        QCOMPARE(f.standby.requestCount(kBoard), 0);
        QCOMPARE(changed.size(), 0);
    }
};

// The tests need an event loop for sockets and coroutines but no display, so a GUI application is
// not created.
QTEST_GUILESS_MAIN(TestNetClientHeartbeat)
#include "tst_net_client_heartbeat.moc"
