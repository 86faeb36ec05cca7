#pragma once

// FakeMaster: a stand-in for the master point-of-sale application that the client's tests talk
// to over real loopback sockets.
//
// One listening TCP socket on 127.0.0.1 (an ephemeral port unless one is asked for) serves
//   - the HTTP interface: every request is recorded, then answered as the test scripted its
//     route (status, headers, body, a delay, no answer at all, a closed connection, an answer
//     cut short, or a sequence of answers for successive requests);
//   - the WebSocket at /ws: an upgrade request on the same port is handed to a
//     QWebSocketServer, as the real master does; the handshake and every text message are
//     recorded, and the test can send text, close or drop the link.
// It also sends UDP datagrams (discovery beacons) to 127.0.0.1 on a given port.
//
// HTTP: HTTP/1.1 with keep-alive (several requests on one connection, answered in order) and
// Content-Length request bodies; an answer to HEAD carries no body. Chunked request bodies are
// not understood. requestReceived is emitted before the answer is chosen, so a slot may still
// change the route.
//
// Typical use:
//
//   FakeMaster master;
//   QVERIFY(master.start());
//   master.setResponse("/api/mesh/auth", FakeHttpResponse::json(authAnswer));
//   master.setResponses("/api/kiosk/orders", {FakeHttpResponse::empty(503),
//                                             FakeHttpResponse::json(orderAnswer)});
//   master.setResponse("/api/media/*", FakeHttpResponse::empty(404));
//   master.setMediaFile("burger.jpg", jpegBytes);
//   ... point the client at master.host() / master.port() ...
//   QTRY_COMPARE(master.requestCount("/api/kiosk/orders"), 2);
//   QCOMPARE(master.lastRequest("/api/kiosk/orders")->header("X-Idempotency-Key"), key);
//   QVERIFY(master.waitForWebSocketClient());
//   master.sendJson(Json{{"type", "PING"}});
//   QTRY_COMPARE(master.receivedMessages().size(), 1);
//
// Everything runs on the thread that created the object (the test's event loop); nothing is
// answered while the test does not return to the event loop (QTRY_*, QSignalSpy::wait, a
// coroutine that waits).

#include "utils/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocketProtocol>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;
class QWebSocket;
class QWebSocketServer;

namespace qorva::testing {

using FakeHttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// One request as the fake master read it.
struct FakeHttpRequest {
    // The TCP connection that carried it, numbered from 1 in order of acceptance: two
    // requests with the same id came over one kept-alive connection.
    int connectionId = 0;
    QByteArray method; // "GET", "POST", ...
    // The request target exactly as sent: path and query ("/api/media/a%20b.png?v=3").
    QString target;
    // The target without its query, still percent-encoded ("/api/media/a%20b.png").
    QString path;
    // The query without its "?", still percent-encoded; empty when there is none.
    QString query;
    // Headers in the order sent, names as sent.
    FakeHttpHeaders headers;
    QByteArray body;

    // The value of a header, the name compared case-insensitively; empty when absent.
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
    // The query as items (decoded on access with QUrl::FullyDecoded).
    QUrlQuery queryItems() const { return QUrlQuery(query); }
    QString queryValue(const QString& key) const;
    // The body parsed as JSON; nullopt when it is not JSON.
    std::optional<Json> json() const;
};

// How the fake master answers one request.
struct FakeHttpResponse {
    enum class Kind {
        answer,   // send the status, headers and body
        noAnswer, // keep the connection open and never answer
        // Close the connection right after reading the request. QNetworkAccessManager then
        // sends the request once more on a new connection before it reports
        // RemoteHostClosedError, so this route sees it twice.
        closeConnection,
    };

    Kind kind = Kind::answer;
    int status = 200;
    QByteArray reason; // empty: the usual phrase for the status
    // Extra headers. Content-Length is added unless given here; so is Connection.
    FakeHttpHeaders headers;
    QByteArray body;
    // Wait this long (real time) before acting; applies to every kind.
    std::chrono::milliseconds delay{0};
    // Send "Connection: close" and close the connection once the answer is written.
    bool closeAfterAnswer = false;
    // When >= 0: send the head (with the full Content-Length) and only this many bytes of the
    // body, then nothing more; the connection stays open, as a transfer that stalls.
    qsizetype stallAfterBodyBytes = -1;
    // False: no Content-Length is sent (unless given in `headers`); the body ends when the
    // connection closes, so the answer closes it.
    bool sendContentLength = true;

    // Factories.
    static FakeHttpResponse json(const Json& body, int status = 200);
    static FakeHttpResponse jsonText(const QByteArray& text, int status = 200);
    static FakeHttpResponse
    bytes(const QByteArray& body,
          const QByteArray& contentType = QByteArrayLiteral("application/octet-stream"), int status = 200);
    static FakeHttpResponse empty(int status);
    static FakeHttpResponse noAnswer();
    static FakeHttpResponse closeConnection();

    // Modifiers, chainable: FakeHttpResponse::json(x).withDelay(500ms).withHeader("X-A", "1").
    FakeHttpResponse withDelay(std::chrono::milliseconds value) const;
    FakeHttpResponse withHeader(const QByteArray& name, const QByteArray& value) const;
    FakeHttpResponse closingConnection() const;
    FakeHttpResponse stalledAfter(qsizetype bodyBytes) const;
    FakeHttpResponse withoutContentLength() const;
};

// Computes the answer from the request (called once per request, after it was recorded).
using FakeHttpHandler = std::function<FakeHttpResponse(const FakeHttpRequest&)>;

class FakeMaster : public QObject {
    Q_OBJECT
public:
    explicit FakeMaster(QObject* parent = nullptr);
    ~FakeMaster() override;

    // ---------------------------------------------------------------- listening
    // Listens on 127.0.0.1:`port` (0: an ephemeral port). False when the port cannot be had.
    // A stopped master can be started again, on the same port to come back as the same master.
    bool start(quint16 port = 0);
    // Stops listening and drops every connection, HTTP and WebSocket, without a close frame.
    // Routes and records stay.
    void stop();
    bool isListening() const;
    quint16 port() const { return _port; }
    static QString host() { return QStringLiteral("127.0.0.1"); }
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    // baseUrl() followed by `pathAndQuery` ("/api/health").
    QUrl url(const QString& pathAndQuery) const;
    // "ws://127.0.0.1:<port>/ws" with the given query (without "?").
    QUrl webSocketUrl(const QString& query = {}) const;
    // TCP connections accepted since construction (upgraded ones included).
    int connectionCount() const { return _nextConnectionId; }

    // ---------------------------------------------------------------- routes
    // A route is a path without query. It matches a request whose path equals it, either as
    // sent or percent-decoded ("/api/media/logo new.png" matches "/api/media/logo%20new.png").
    // A route ending in "*" matches every path that begins with what comes before the "*"
    // ("/api/media/*"); an exact route wins over such prefix routes, and the longest prefix
    // wins among them. The method does not take part. Unmatched requests get the default
    // response: 404 with {"error":"NOT_FOUND"} unless setDefaultResponse changed it.

    // Every request to `route` gets `response`.
    void setResponse(const QString& route, FakeHttpResponse response);
    // Successive requests to `route` get the answers in order; once they are used up the last
    // one is repeated.
    void setResponses(const QString& route, QList<FakeHttpResponse> responses);
    void setHandler(const QString& route, FakeHttpHandler handler);
    // Shorthand for setResponse("/api/media/" + percent-encoded name, bytes(content)).
    void setMediaFile(const QString& name, const QByteArray& content,
                      const QByteArray& contentType = QByteArrayLiteral("application/octet-stream"));
    void removeRoute(const QString& route);
    void clearRoutes();
    void setDefaultResponse(FakeHttpResponse response);

    // ---------------------------------------------------------------- recorded requests
    // Every request read, in arrival order, WebSocket upgrade requests included.
    QList<FakeHttpRequest> requests() const { return _requests; }
    // Requests whose path (as sent or percent-decoded) equals `path`.
    QList<FakeHttpRequest> requests(const QString& path) const;
    int requestCount() const { return static_cast<int>(_requests.size()); }
    int requestCount(const QString& path) const { return static_cast<int>(requests(path).size()); }
    std::optional<FakeHttpRequest> lastRequest(const QString& path) const;
    void clearRequests() { _requests.clear(); }
    // Waits (running the event loop) until `path` has been requested at least `count` times.
    bool waitForRequests(const QString& path, int count = 1, int timeoutMs = 5000);

    // ---------------------------------------------------------------- WebSocket
    // With a value, upgrade requests to /ws are answered with it instead of being accepted
    // (a refused or hanging WebSocket), and the connection is closed after that answer;
    // nullopt accepts them again.
    void setWebSocketRefusal(std::optional<FakeHttpResponse> response);
    // Clients connected now.
    int webSocketClientCount() const { return static_cast<int>(_webSockets.size()); }
    // Clients accepted since construction.
    int webSocketConnectionCount() const { return _webSocketAccepted; }
    // Every upgrade request handed to the WebSocket server, in order (headers and query as
    // sent); refused upgrades are not among them.
    QList<FakeHttpRequest> webSocketHandshakes() const { return _handshakes; }
    // The query of the last of them; empty when none.
    QUrlQuery lastWebSocketQuery() const;
    // Every text message received from any client, in arrival order.
    QStringList receivedMessages() const { return _received; }
    // The received messages that are JSON objects whose "type" is `type`.
    QList<Json> receivedMessagesOfType(const QString& type) const;
    void clearReceivedMessages() { _received.clear(); }
    // Sends a text message to every connected client; answers how many got it.
    int sendText(const QString& message);
    int sendJson(const Json& message);
    // Closes every client with a close frame.
    void closeWebSockets(QWebSocketProtocol::CloseCode code = QWebSocketProtocol::CloseCodeNormal,
                         const QString& reason = {});
    // Drops every client's TCP connection without a close frame (a dead link).
    void dropWebSockets();
    // Waits (running the event loop) until at least `count` clients are connected now.
    bool waitForWebSocketClient(int count = 1, int timeoutMs = 5000);

    // ---------------------------------------------------------------- UDP
    // Sends one datagram to 127.0.0.1:`port`. False when it could not be sent whole.
    bool sendBeacon(quint16 port, const QByteArray& datagram);
    bool sendBeacon(quint16 port, const Json& payload);

Q_SIGNALS:
    void requestReceived(const qorva::testing::FakeHttpRequest& request);
    void webSocketConnected();
    void webSocketDisconnected();
    void webSocketMessageReceived(const QString& message);

private:
    struct Route {
        QList<FakeHttpResponse> responses;
        qsizetype next = 0;
        FakeHttpHandler handler;
    };
    struct Connection {
        int id = 0;
        QByteArray buffer;
        bool busy = false; // an answer is pending (delayed, never coming, or stalled)
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void onSocketGone(QTcpSocket* socket);
    bool tryUpgrade(QTcpSocket* socket, Connection& connection);
    void processBuffer(QTcpSocket* socket);
    void dispatch(QTcpSocket* socket, const FakeHttpRequest& request, bool closeAfter);
    void act(QTcpSocket* socket, const FakeHttpResponse& response, bool closeAfter, bool deferred,
             bool headOnly = false);
    FakeHttpResponse responseFor(const FakeHttpRequest& request);
    Route* findRoute(const QString& rawPath);
    void onWebSocketConnection();
    static bool pathMatches(const QString& rawPath, const QString& wanted);

    QTcpServer* _server = nullptr;
    QWebSocketServer* _wsServer = nullptr;
    QUdpSocket* _udp = nullptr;
    quint16 _port = 0;
    int _nextConnectionId = 0;
    QHash<QTcpSocket*, Connection> _connections;
    QMap<QString, Route> _routes;
    FakeHttpResponse _defaultResponse;
    std::optional<FakeHttpResponse> _webSocketRefusal;
    QList<FakeHttpRequest> _requests;
    QList<FakeHttpRequest> _handshakes;
    QList<QPointer<QTcpSocket>> _handedOver; // given to the WebSocket server
    QList<QPointer<QWebSocket>> _webSockets;
    int _webSocketAccepted = 0;
    QStringList _received;
};

} // namespace qorva::testing

Q_DECLARE_METATYPE(qorva::testing::FakeHttpRequest)
Q_DECLARE_METATYPE(qorva::testing::FakeHttpResponse)
