/*
 * Drives a fake master over real loopback sockets, with Qt's own HTTP, WebSocket and UDP classes
 * acting as the clients. A test typically starts a master, scripts its routes, sends a request
 * through the helpers below, and then checks both ends: what the client got back and what the
 * master recorded. Client and master share one thread, so neither side makes progress except while
 * a helper, a spy or a QTRY macro runs the event loop. Spies are therefore created before the
 * action whose signal they are to catch.
 */
#include "fake_master.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>
#include <QWebSocket>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// The outcome of one request, copied out of the reply so that most checks need no Qt network
// object. A status of 0 means no HTTP status line arrived; -1 means the wait in send() ran out.
struct Answer {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    // Owned by the manager that sent the request, so a test may read its headers only while that
    // manager is alive.
    QNetworkReply* reply = nullptr; // valid until the manager goes
};

// Sends one request and waits for its end.
Answer send(QNetworkAccessManager& manager, const QByteArray& method, const QUrl& url,
            const QByteArray& body = {}, const FakeHttpHeaders& headers = {}, int transferTimeoutMs = 5000) {
    QNetworkRequest request(url);
    // Aborts the transfer when no bytes move for this long, and the reply then ends with
    // OperationCanceledError. The value has to stay well below the 10 s wait further down, or a
    // hanging route would be reported as UnknownNetworkError instead.
    request.setTransferTimeout(transferTimeoutMs);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // The spy only sees signals emitted after it was created, so a reply that has already finished
    // must skip the wait; otherwise it would wait the full 10 s for nothing.
    if (!reply->isFinished() && !finished.wait(10000))
        return {QNetworkReply::UnknownNetworkError, -1, {}, reply};
    Answer a;
    a.error = reply->error();
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply is closed, and reading a closed device only yields a warning and no data;
    // the body then stays empty.
    if (reply->isOpen())
        a.body = reply->readAll();
    a.reply = reply;
    return a;
}

Answer get(QNetworkAccessManager& manager, const QUrl& url, int transferTimeoutMs = 5000) {
    return send(manager, "GET", url, {}, {}, transferTimeoutMs);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named with the suffix _data supplies the
// rows for its namesake. Every test builds its own master on an ephemeral port, so routes,
// counters and records start empty and parallel runs do not compete for a port.
class TestFakeMaster : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordsTheRequestAndAnswersAsScripted() {
        FakeMaster master;
        QVERIFY(master.start());
        QVERIFY(master.port() != 0);
        master.setResponse(QStringLiteral("/api/kiosk/orders"),
                           FakeHttpResponse::json(Json{{"success", true}, {"order_number", "K-12"}}, 201)
                               .withHeader("X-Trace", "abc"));
        // The spy stores each request as a QVariant, which is why FakeHttpRequest is declared as a
        // metatype; the last check of this test takes it out again.
        QSignalSpy received(&master, &FakeMaster::requestReceived);

        QNetworkAccessManager manager;
        const QByteArray body = R"({"idempotency_key":"k1","items":[1,2]})";
        const Answer a =
            send(manager, "POST", master.url(QStringLiteral("/api/kiosk/orders?source=kiosk&n=2")), body,
                 {{"Content-Type", "application/json"}, {"X-Qorva-Device-Id", "dev-1"}});
        QCOMPARE(a.error, QNetworkReply::NoError);
        QCOMPARE(a.status, 201);
        QCOMPARE(a.reply->rawHeader("X-Trace"), QByteArray("abc"));
        QCOMPARE(a.reply->header(QNetworkRequest::ContentTypeHeader).toString(),
                 QStringLiteral("application/json"));
        QVERIFY(parseJson(a.body).value() == (Json{{"success", true}, {"order_number", "K-12"}}));

        QCOMPARE(received.size(), 1);
        QCOMPARE(master.requestCount(), 1);
        const FakeHttpRequest r = master.lastRequest(QStringLiteral("/api/kiosk/orders")).value();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.target, QStringLiteral("/api/kiosk/orders?source=kiosk&n=2"));
        QCOMPARE(r.path, QStringLiteral("/api/kiosk/orders"));
        QCOMPARE(r.query, QStringLiteral("source=kiosk&n=2"));
        QCOMPARE(r.queryValue(QStringLiteral("n")), QStringLiteral("2"));
        // Sent as X-Qorva-Device-Id and looked up in lower case, so this also covers the
        // case-insensitive match.
        QCOMPARE(r.header("x-qorva-device-id"), QByteArray("dev-1"));
        QVERIFY(!r.hasHeader("Authorization"));
        QCOMPARE(r.body, body);
        QVERIFY(r.json().value()["idempotency_key"] == Json("k1"));
        QCOMPARE(received.first().first().value<FakeHttpRequest>().target, r.target);
    }

    void keepsTheConnectionAliveAndPlaysASequence() {
        FakeMaster master;
        QVERIFY(master.start());
        master.setResponses(QStringLiteral("/api/health"),
                            {FakeHttpResponse::empty(503), FakeHttpResponse::json(Json{{"ok", 1}}),
                             FakeHttpResponse::json(Json{{"ok", 2}})});
        QNetworkAccessManager manager;
        QList<int> statuses;
        QList<QByteArray> bodies;
        // One request more than there are scripted answers: 503, ok 1, ok 2, and then ok 2 again
        // because the last answer repeats.
        for (int i = 0; i < 4; ++i) {
            const Answer a = get(manager, master.url(QStringLiteral("/api/health")));
            statuses.append(a.status);
            bodies.append(a.body);
        }
        QCOMPARE(statuses, (QList<int>{503, 200, 200, 200}));
        QCOMPARE(bodies, (QList<QByteArray>{"", R"({"ok":1})", R"({"ok":2})", R"({"ok":2})"}));
        // An answer to HEAD carries no body, so the connection stays usable.
        QNetworkReply* head = manager.head(QNetworkRequest(master.url(QStringLiteral("/api/health"))));
        QVERIFY(QSignalSpy(head, &QNetworkReply::finished).wait(5000));
        QCOMPARE(head->error(), QNetworkReply::NoError);
        QCOMPARE(head->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        // The length announced is that of the body a GET would receive: {"ok":2} is 8 bytes. If
        // the master actually sent those bytes, they would be left in the stream and spoil the
        // next answer on this connection.
        QCOMPARE(head->header(QNetworkRequest::ContentLengthHeader).toInt(), 8);
        QCOMPARE(get(manager, master.url(QStringLiteral("/api/health"))).body, QByteArray(R"({"ok":2})"));
        // Six requests so far, four in the loop plus the HEAD and the GET after it, all sent one
        // after another over a single connection.
        QCOMPARE(master.connectionCount(), 1);
        for (const FakeHttpRequest& r : master.requests())
            QCOMPARE(r.connectionId, 1);

        // An answer that closes its connection makes the client open a new one.
        master.setResponse(QStringLiteral("/api/health"), FakeHttpResponse::empty(200).closingConnection());
        // This request still travels on connection 1, which closes after the answer. The next one
        // therefore has to open connection 2, giving a count of 2.
        QCOMPARE(get(manager, master.url(QStringLiteral("/api/health"))).status, 200);
        QCOMPARE(get(manager, master.url(QStringLiteral("/api/health"))).status, 200);
        QCOMPARE(master.connectionCount(), 2);
        QCOMPARE(master.requests().last().connectionId, 2);
    }

    void routesByExactPathThenLongestPrefix_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("exact media file, percent-encoded")
            << "/api/media/logo%20new.png" << 200 << QByteArray("PNG!");
        QTest::newRow("exact media file, query ignored")
            << "/api/media/logo%20new.png?v=3" << 200 << QByteArray("PNG!");
        QTest::newRow("longest prefix") << "/api/media/other.png" << 410 << QByteArray();
        QTest::newRow("shorter prefix") << "/api/tv/board" << 200 << QByteArray(R"({"board":[]})");
        QTest::newRow("handler sees the request") << "/api/snapshot?since=7" << 200 << QByteArray("since=7");
        QTest::newRow("unscripted") << "/nothing" << 404 << QByteArray(R"({"error":"NOT_FOUND"})");
    }
    void routesByExactPathThenLongestPrefix() {
        QFETCH(QString, target);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        FakeMaster master;
        QVERIFY(master.start());
        // The name is registered percent-encoded, as /api/media/logo%20new.png, which is the form
        // the rows request.
        master.setMediaFile(QStringLiteral("logo new.png"), "PNG!", "image/png");
        master.setResponse(QStringLiteral("/api/media/*"), FakeHttpResponse::empty(410));
        master.setResponse(QStringLiteral("/api/*"), FakeHttpResponse::jsonText(R"({"board":[]})"));
        master.setHandler(QStringLiteral("/api/snapshot"), [](const FakeHttpRequest& r) {
            return FakeHttpResponse::bytes(r.query.toUtf8(), "text/plain");
        });
        QNetworkAccessManager manager;
        const Answer a = get(manager, master.url(target));
        QCOMPARE(a.status, status);
        QCOMPARE(a.body, body);
        // Recorded paths carry no query, so it is stripped from the target here. FullyEncoded
        // keeps %20 as it was sent: /api/media/logo%20new.png?v=3 is looked up as
        // /api/media/logo%20new.png.
        QCOMPARE(master.requestCount(QUrl(master.url(target)).path(QUrl::FullyEncoded)), 1);
    }

    void answersLateAndSurvivesAClientThatLeft() {
        FakeMaster master;
        QVERIFY(master.start());
        master.setResponse(QStringLiteral("/api/snapshot"),
                           FakeHttpResponse::json(Json{{"v", 1}}).withDelay(300ms));
        {
            QNetworkAccessManager manager;
            QElapsedTimer clock;
            clock.start();
            const Answer a = get(manager, master.url(QStringLiteral("/api/snapshot")));
            QCOMPARE(a.status, 200);
            // The bound lies 10 ms under the scripted 300 ms because a timer may fire slightly
            // early. There is no upper bound, so a slow machine does not fail the test.
            QVERIFY2(clock.elapsed() >= 290, qPrintable(QString::number(clock.elapsed())));
        }
        {
            // The client goes away before the deferred answer is due.
            auto manager = std::make_unique<QNetworkAccessManager>();
            QNetworkReply* reply = manager->get(QNetworkRequest(master.url(QStringLiteral("/api/snapshot"))));
            // Waits for a count of 2 because the request of the block above is already recorded.
            // Without this wait the abort could come before the master had read the request, and
            // no deferred answer would be pending.
            QVERIFY(master.waitForRequests(QStringLiteral("/api/snapshot"), 2));
            reply->abort();
            manager.reset();
            // Longer than the 300 ms delay, so the answer falls due while its client is already
            // gone.
            QTest::qWait(400);
        }
        QNetworkAccessManager manager;
        master.setResponse(QStringLiteral("/api/snapshot"), FakeHttpResponse::json(Json{{"v", 2}}));
        QCOMPARE(get(manager, master.url(QStringLiteral("/api/snapshot"))).body, QByteArray(R"({"v":2})"));
    }

    // The error is held as an int to give the column a plain type. The requests column is how
    // often the route must have been hit, which exposes the client's silent resend.
    void failureModes_data() {
        QTest::addColumn<FakeHttpResponse>("response");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("requests");
        QTest::newRow("no answer") << FakeHttpResponse::noAnswer()
                                   << int(QNetworkReply::OperationCanceledError) << 1;
        QTest::newRow("no answer after a delay") << FakeHttpResponse::noAnswer().withDelay(50ms)
                                                 << int(QNetworkReply::OperationCanceledError) << 1;
        // The client sends the request once more on a new connection before giving up.
        QTest::newRow("closed after the request")
            << FakeHttpResponse::closeConnection() << int(QNetworkReply::RemoteHostClosedError) << 2;
        // The head announces 10 bytes but only 0123 follows, so the client waits for the other 6
        // until its transfer timeout aborts.
        QTest::newRow("stalled body") << FakeHttpResponse::bytes("0123456789").stalledAfter(4)
                                      << int(QNetworkReply::OperationCanceledError) << 1;
    }
    void failureModes() {
        QFETCH(FakeHttpResponse, response);
        QFETCH(int, error);
        QFETCH(int, requests);
        FakeMaster master;
        QVERIFY(master.start());
        master.setResponse(QStringLiteral("/api/media/a.png"), response);
        QNetworkAccessManager manager;
        // The 400 ms transfer timeout is what ends the rows that hang. It leaves ample room for
        // the row that waits 50 ms before not answering.
        const Answer a = get(manager, master.url(QStringLiteral("/api/media/a.png")), 400);
        QCOMPARE(int(a.error), error);
        QCOMPARE(master.requestCount(QStringLiteral("/api/media/a.png")), requests);
        // The master still answers other connections.
        master.setResponse(QStringLiteral("/api/health"), FakeHttpResponse::empty(204));
        // A fresh manager has no connections to reuse, so this request cannot end up on one left
        // over from the failure.
        QNetworkAccessManager other;
        QCOMPARE(get(other, master.url(QStringLiteral("/api/health"))).status, 204);
    }

    void webSocketSharesThePortWithHttp() {
        // Held by pointer so that the end of the test can destroy the master while a client is
        // still connected.
        auto master = std::make_unique<FakeMaster>();
        QVERIFY(master->start());
        QSignalSpy connectedSpy(master.get(), &FakeMaster::webSocketConnected);
        QWebSocket client;
        QSignalSpy clientMessages(&client, &QWebSocket::textMessageReceived);
        client.open(master->webSocketUrl(QStringLiteral("device_id=k1&token=a%20b")));
        QVERIFY(master->waitForWebSocketClient());
        QCOMPARE(connectedSpy.size(), 1);
        // The master can count the client as connected before the client has read the handshake
        // answer, so its state has to be polled.
        QTRY_COMPARE(client.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(master->webSocketConnectionCount(), 1);
        QCOMPARE(master->lastWebSocketQuery().queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded),
                 QStringLiteral("a b"));
        QCOMPARE(master->webSocketHandshakes().size(), 1);
        QCOMPARE(master->webSocketHandshakes().first().queryValue(QStringLiteral("device_id")),
                 QStringLiteral("k1"));
        QVERIFY(master->webSocketHandshakes().first().hasHeader("Sec-WebSocket-Key"));
        // An accepted upgrade shows up in two records: among the handshakes and among the ordinary
        // requests.
        QCOMPARE(master->requestCount(QStringLiteral("/ws")), 1);

        client.sendTextMessage(QStringLiteral(R"({"type":"PONG"})"));
        client.sendTextMessage(QStringLiteral("plain"));
        QTRY_COMPARE(master->receivedMessages().size(), 2);
        QCOMPARE(master->receivedMessages().last(), QStringLiteral("plain"));
        // Two messages arrived, but "plain" is not JSON and is skipped by the type filter.
        QCOMPARE(master->receivedMessagesOfType(QStringLiteral("PONG")).size(), 1);

        QCOMPARE(master->sendJson(Json{{"type", "PING"}}), 1);
        QVERIFY(clientMessages.wait(5000));
        QCOMPARE(clientMessages.first().first().toString(), QStringLiteral(R"({"type":"PING"})"));

        // HTTP goes on on the same port while the link is open.
        master->setResponse(QStringLiteral("/api/health"), FakeHttpResponse::json(Json{{"ok", true}}));
        QNetworkAccessManager manager;
        QCOMPARE(get(manager, master->url(QStringLiteral("/api/health"))).status, 200);

        // A second client, then a close with a code.
        QWebSocket second;
        second.open(master->webSocketUrl());
        QVERIFY(master->waitForWebSocketClient(2));
        QSignalSpy gone(master.get(), &FakeMaster::webSocketDisconnected);
        QSignalSpy clientGone(&client, &QWebSocket::disconnected);
        master->closeWebSockets(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("revoked"));
        QVERIFY(clientGone.wait(5000));
        QCOMPARE(client.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
        QCOMPARE(client.closeReason(), QStringLiteral("revoked"));
        // The client's signal says nothing about when the master notices the closures, nor about
        // the second client, so the count is polled until both are gone.
        QTRY_COMPARE(master->webSocketClientCount(), 0);
        // One signal per client: the first and the second.
        QCOMPARE(gone.size(), 2);
        QCOMPARE(master->sendText(QStringLiteral("x")), 0);

        // Dropping the link and destroying the master with a client connected.
        client.open(master->webSocketUrl());
        QVERIFY(master->waitForWebSocketClient());
        QSignalSpy dropped(&client, &QWebSocket::disconnected);
        master->dropWebSockets();
        QVERIFY(dropped.wait(5000));
        client.open(master->webSocketUrl());
        QVERIFY(master->waitForWebSocketClient());
        // The spy watches the client, which outlives the master, so it can still report the loss
        // after the master is destroyed.
        QSignalSpy lost(&client, &QWebSocket::disconnected);
        master.reset();
        QVERIFY(lost.wait(5000));
    }

    void refusesWebSocketsWhenAsked() {
        FakeMaster master;
        QVERIFY(master.start());
        master.setWebSocketRefusal(FakeHttpResponse::json(Json{{"error", "LEASE_REQUIRED"}}, 401));
        QWebSocket client;
        // The name error is both a getter and a signal in QWebSocket; qOverload picks the signal.
        QSignalSpy errors(&client, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error));
        client.open(master.webSocketUrl(QStringLiteral("token=x")));
        QVERIFY(errors.wait(5000));
        // The same socket is opened again below, so it must first have come to rest.
        QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(master.webSocketConnectionCount(), 0);
        // A refused upgrade is recorded as a request but counts neither as a connection nor as a
        // handshake.
        QCOMPARE(master.requestCount(QStringLiteral("/ws")), 1);
        QVERIFY(master.webSocketHandshakes().isEmpty());

        master.setWebSocketRefusal(std::nullopt);
        client.open(master.webSocketUrl());
        QVERIFY(master.waitForWebSocketClient());
    }

    void stopsAndComesBackOnTheSamePort() {
        FakeMaster master;
        QVERIFY(master.start());
        master.setResponse(QStringLiteral("/api/health"), FakeHttpResponse::json(Json{{"ok", true}}));
        QWebSocket client;
        client.open(master.webSocketUrl());
        QVERIFY(master.waitForWebSocketClient());
        // Saved because a plain start() would ask for an ephemeral port, which need not be the
        // same one again.
        const quint16 port = master.port();
        QSignalSpy lost(&client, &QWebSocket::disconnected);

        master.stop();
        QVERIFY(!master.isListening());
        QVERIFY(lost.wait(5000));
        QNetworkAccessManager manager;
        // With nothing listening the connection is refused at once, which tells a stopped master
        // apart from one that merely does not answer.
        QCOMPARE(get(manager, master.url(QStringLiteral("/api/health"))).error,
                 QNetworkReply::ConnectionRefusedError);

        QVERIFY(master.start(port));
        QCOMPARE(master.port(), port);
        // The route was set before the stop and not again, so a 200 also shows that routes survive
        // a restart.
        QCOMPARE(get(manager, master.url(QStringLiteral("/api/health"))).status, 200);
    }

    void sendsBeaconsToLoopback() {
        QUdpSocket listener;
        // Port 0 lets the system choose a free port; localPort() then tells the master where to
        // send.
        QVERIFY(listener.bind(QHostAddress::LocalHost, 0));
        FakeMaster master;
        QSignalSpy ready(&listener, &QUdpSocket::readyRead);
        // The master was never started: sending beacons does not depend on the TCP listener.
        QVERIFY(master.sendBeacon(listener.localPort(), Json{{"type", "QORVA_MASTER"}, {"port", 8089}}));
        QVERIFY(ready.wait(5000));
        // The buffer is sized to the waiting datagram, since readDatagram drops whatever does not
        // fit.
        QByteArray datagram(listener.pendingDatagramSize(), '\0');
        QHostAddress sender;
        listener.readDatagram(datagram.data(), datagram.size(), &sender);
        // Compares exact bytes, so the JSON must be compact and keep its keys in the order given,
        // with type before port.
        QCOMPARE(datagram, QByteArray(R"({"type":"QORVA_MASTER","port":8089})"));
        // Both addresses are compared as 32-bit IPv4 numbers, so the form in which the socket
        // reports the sender does not matter.
        QCOMPARE(sender.toIPv4Address(), QHostAddress(QHostAddress::LocalHost).toIPv4Address());
    }
};

// Provides an event loop without needing a display. The moc include after it is required because
// the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(TestFakeMaster)
#include "tst_net_fake_master.moc"
