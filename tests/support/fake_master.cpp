/*
 * Serves scripted HTTP answers on a loopback port and passes WebSocket handshakes for /ws on that
 * same port to a QWebSocketServer. Bytes reach onReadyRead(), which either leaves them to
 * tryUpgrade() or buffers them for processBuffer(); that parses one request at a time, records it,
 * picks an answer by route and has act() write it. A connection's busy flag holds back further
 * requests while an answer is pending. Signals and handlers run test code in the middle of this
 * path, so the socket is checked again after them. It all runs on the event loop, which the wait
 * functions keep turning.
 */
#include "fake_master.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

namespace qorva::testing {

namespace {

constexpr QByteArrayView kHeadEnd = "\r\n\r\n";
// Applies only while the blank line has not been seen: 65536 bytes without one are still
// incomplete, one more makes the head malformed.
constexpr qsizetype kMaxHeadSize = 64 * 1024;

// The fallback text for a response that sets no reason of its own; an unlisted status still gets a
// valid status line.
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 101:
        return "Switching Protocols";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

bool sameName(QByteArrayView a, QByteArrayView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first match wins when a header is repeated. A missing header and an empty one both give an
// empty value; hasHeaderNamed() tells them apart.
QByteArray headerValue(const FakeHttpHeaders& headers, QByteArrayView name) {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name))
            return value;
    }
    return {};
}

bool hasHeaderNamed(const FakeHttpHeaders& headers, QByteArrayView name) {
    for (const auto& header : headers) {
        if (sameName(header.first, name))
            return true;
    }
    return false;
}

// The head of one request: request line and headers.
struct Head {
    FakeHttpRequest request;
    qsizetype length = 0;     // bytes up to and including the blank line
    qint64 contentLength = 0; // body bytes that follow
    bool keepAlive = true;    // false for "Connection: close" or HTTP/1.0 without keep-alive
    bool webSocketUpgrade = false;
};

enum class HeadStatus { incomplete, malformed, complete };

// Consumes nothing from `data`: the caller removes the bytes once the body is there too. `head`
// must be fresh, because headers are appended to it, and its content counts only when the result
// is complete.
HeadStatus parseHead(const QByteArray& data, Head& head) {
    const qsizetype end = data.indexOf(kHeadEnd);
    if (end < 0)
        return data.size() > kMaxHeadSize ? HeadStatus::malformed : HeadStatus::incomplete;
    // For "GET /a HTTP/1.1" followed by the blank line, the end is found at 15 and the length is
    // 19, so the body starts at offset 19.
    head.length = end + kHeadEnd.size();
    const QList<QByteArray> lines = data.left(end).split('\n');
    if (lines.isEmpty())
        return HeadStatus::malformed;
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // The split is at each single space, so a doubled space yields a fourth part and the line is
    // rejected.
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return HeadStatus::malformed;
    FakeHttpRequest& r = head.request;
    r.method = requestLine[0];
    r.target = QString::fromLatin1(requestLine[1]);
    const qsizetype q = r.target.indexOf(u'?');
    // The path stays percent-encoded as it was sent; decoding is left to the route and request
    // lookups. "/a%20b?x=1" gives the path "/a%20b" and the query "x=1".
    r.path = q < 0 ? r.target : r.target.left(q);
    r.query = q < 0 ? QString() : r.target.mid(q + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Splitting at the line feed leaves a carriage return at the end of each line but the
        // last.
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        // Rejects a line without a colon as well as one whose name is empty.
        if (colon <= 0)
            return HeadStatus::malformed;
        r.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    const QByteArray contentLength = headerValue(r.headers, "Content-Length");
    // Without this header the length stays 0 and the request counts as having no body.
    if (!contentLength.isEmpty()) {
        bool ok = false;
        head.contentLength = contentLength.toLongLong(&ok);
        if (!ok || head.contentLength < 0)
            return HeadStatus::malformed;
    }
    const QByteArray connection = headerValue(r.headers, "Connection").toLower();
    const bool http10 = requestLine[2] == "HTTP/1.0";
    head.keepAlive = http10 ? connection.contains("keep-alive") : !connection.contains("close");
    head.webSocketUpgrade = headerValue(r.headers, "Upgrade").toLower().contains("websocket");
    return HeadStatus::complete;
}

} // namespace

// ==================================================================== FakeHttpRequest

QByteArray FakeHttpRequest::header(QByteArrayView name) const {
    return headerValue(headers, name);
}

bool FakeHttpRequest::hasHeader(QByteArrayView name) const {
    return hasHeaderNamed(headers, name);
}

QString FakeHttpRequest::queryValue(const QString& key) const {
    return queryItems().queryItemValue(key, QUrl::FullyDecoded);
}

std::optional<Json> FakeHttpRequest::json() const {
    return parseJson(body);
}

// ==================================================================== FakeHttpResponse

FakeHttpResponse FakeHttpResponse::json(const Json& body, int status) {
    return jsonText(dumpJsonUtf8(body), status);
}

FakeHttpResponse FakeHttpResponse::jsonText(const QByteArray& text, int status) {
    return bytes(text, QByteArrayLiteral("application/json"), status);
}

// An empty content type leaves the Content-Type header out altogether.
FakeHttpResponse FakeHttpResponse::bytes(const QByteArray& body, const QByteArray& contentType, int status) {
    FakeHttpResponse r;
    r.status = status;
    r.body = body;
    if (!contentType.isEmpty())
        r.headers.append({QByteArrayLiteral("Content-Type"), contentType});
    return r;
}

FakeHttpResponse FakeHttpResponse::empty(int status) {
    FakeHttpResponse r;
    r.status = status;
    return r;
}

FakeHttpResponse FakeHttpResponse::noAnswer() {
    FakeHttpResponse r;
    r.kind = Kind::noAnswer;
    return r;
}

FakeHttpResponse FakeHttpResponse::closeConnection() {
    FakeHttpResponse r;
    r.kind = Kind::closeConnection;
    return r;
}

// Like the modifiers below, this changes a copy, so calls can be chained and one base answer can
// be reused for several routes.
FakeHttpResponse FakeHttpResponse::withDelay(std::chrono::milliseconds value) const {
    FakeHttpResponse r = *this;
    r.delay = value;
    return r;
}

FakeHttpResponse FakeHttpResponse::withHeader(const QByteArray& name, const QByteArray& value) const {
    FakeHttpResponse r = *this;
    r.headers.append({name, value});
    return r;
}

FakeHttpResponse FakeHttpResponse::closingConnection() const {
    FakeHttpResponse r = *this;
    r.closeAfterAnswer = true;
    return r;
}

// The announced Content-Length is still that of the whole body, so the client goes on waiting for
// the rest. With 0 only the head is sent; act() treats a negative value as no stall.
FakeHttpResponse FakeHttpResponse::stalledAfter(qsizetype bodyBytes) const {
    FakeHttpResponse r = *this;
    r.stallAfterBodyBytes = bodyBytes;
    return r;
}

// The client can then tell the end of the body only by the end of the connection, so act() closes
// it after such an answer.
FakeHttpResponse FakeHttpResponse::withoutContentLength() const {
    FakeHttpResponse r = *this;
    r.sendContentLength = false;
    return r;
}

// ==================================================================== FakeMaster

FakeMaster::FakeMaster(QObject* parent)
    : QObject(parent), _server(new QTcpServer(this)),
      _wsServer(new QWebSocketServer(QStringLiteral("FakeMaster"), QWebSocketServer::NonSecureMode, this)),
      _udp(new QUdpSocket(this)),
      _defaultResponse(FakeHttpResponse::json(Json{{"error", "NOT_FOUND"}}, 404)) {
    // Lets the request travel as a signal argument through a QVariant or a queued connection, as
    // QSignalSpy needs.
    qRegisterMetaType<qorva::testing::FakeHttpRequest>();
    connect(_server, &QTcpServer::newConnection, this, &FakeMaster::onNewConnection);
    connect(_wsServer, &QWebSocketServer::newConnection, this, &FakeMaster::onWebSocketConnection);
}

FakeMaster::~FakeMaster() {
    stop();
}

// When it is already listening this succeeds and ignores `port`. With port 0 the system picks a
// free one, and _port then holds the real number for the URLs.
bool FakeMaster::start(quint16 port) {
    if (_server->isListening())
        return true;
    if (!_server->listen(QHostAddress::LocalHost, port))
        return false;
    _port = _server->serverPort();
    return true;
}

void FakeMaster::stop() {
    _server->close();
    // The map is emptied and each socket's signals are cut before abort(), which would otherwise
    // call back into onSocketGone() during the loop. A delayed answer that fires later finds no
    // connection and does nothing.
    const QList<QTcpSocket*> sockets = _connections.keys();
    _connections.clear();
    for (QTcpSocket* socket : sockets) {
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
    dropWebSockets();
    // These sockets belong to the WebSocket server, which may have deleted them already, hence the
    // QPointer check. Aborting them also ends handshakes that never became a WebSocket.
    for (const QPointer<QTcpSocket>& socket : std::as_const(_handedOver)) {
        if (socket)
            socket->abort();
    }
    _handedOver.clear();
}

bool FakeMaster::isListening() const {
    return _server->isListening();
}

QString FakeMaster::baseUrl() const {
    return QStringLiteral("http://%1:%2").arg(host()).arg(_port);
}

QUrl FakeMaster::url(const QString& pathAndQuery) const {
    return QUrl(baseUrl() + pathAndQuery);
}

QUrl FakeMaster::webSocketUrl(const QString& query) const {
    QString text = QStringLiteral("ws://%1:%2/ws").arg(host()).arg(_port);
    if (!query.isEmpty())
        text += u'?' + query;
    return QUrl(text);
}

// ---------------------------------------------------------------- routes

void FakeMaster::setResponse(const QString& route, FakeHttpResponse response) {
    setResponses(route, {std::move(response)});
}

// Replaces an earlier route with the same key completely: its handler is dropped and the answers
// start again from the first.
void FakeMaster::setResponses(const QString& route, QList<FakeHttpResponse> responses) {
    Route r;
    r.responses = std::move(responses);
    _routes.insert(route, std::move(r));
}

void FakeMaster::setHandler(const QString& route, FakeHttpHandler handler) {
    Route r;
    r.handler = std::move(handler);
    _routes.insert(route, std::move(r));
}

void FakeMaster::setMediaFile(const QString& name, const QByteArray& content, const QByteArray& contentType) {
    // Encoding makes the name one path segment: "a b/c.png" is registered as
    // "/api/media/a%20b%2Fc.png". A '*' in the name is encoded too, so it cannot turn the route
    // into a prefix match.
    setResponse(QStringLiteral("/api/media/") + QString::fromLatin1(QUrl::toPercentEncoding(name)),
                FakeHttpResponse::bytes(content, contentType));
}

void FakeMaster::removeRoute(const QString& route) {
    _routes.remove(route);
}

void FakeMaster::clearRoutes() {
    _routes.clear();
}

void FakeMaster::setDefaultResponse(FakeHttpResponse response) {
    _defaultResponse = std::move(response);
}

// Accepts `wanted` in either form, so a test may ask for "/a b" or "/a%20b" when the request
// carried the latter.
bool FakeMaster::pathMatches(const QString& rawPath, const QString& wanted) {
    return rawPath == wanted || QUrl::fromPercentEncoding(rawPath.toLatin1()) == wanted;
}

FakeMaster::Route* FakeMaster::findRoute(const QString& rawPath) {
    const QString decoded = QUrl::fromPercentEncoding(rawPath.toLatin1());
    for (auto it = _routes.begin(); it != _routes.end(); ++it) {
        if (!it.key().endsWith(u'*') && (it.key() == rawPath || it.key() == decoded))
            return &it.value();
    }
    Route* best = nullptr;
    // Starting below zero lets a bare "*", whose prefix has length 0, serve as a catch-all.
    qsizetype bestLength = -1;
    for (auto it = _routes.begin(); it != _routes.end(); ++it) {
        if (!it.key().endsWith(u'*'))
            continue;
        const QString prefix = it.key().chopped(1);
        if ((rawPath.startsWith(prefix) || decoded.startsWith(prefix)) && prefix.size() > bestLength) {
            best = &it.value();
            bestLength = prefix.size();
        }
    }
    return best;
}

FakeHttpResponse FakeMaster::responseFor(const FakeHttpRequest& request) {
    Route* route = findRoute(request.path);
    if (!route)
        return _defaultResponse;
    if (route->handler) {
        // The handler may change the routes: call a copy.
        const FakeHttpHandler handler = route->handler;
        return handler(request);
    }
    if (route->responses.isEmpty())
        return _defaultResponse;
    // The last answer repeats once the list is used up: with two answers, the requests get numbers
    // 0, 1, 1 and so on.
    const qsizetype index = std::min(route->next, route->responses.size() - 1);
    ++route->next;
    return route->responses[index];
}

// ---------------------------------------------------------------- recorded requests

QList<FakeHttpRequest> FakeMaster::requests(const QString& path) const {
    QList<FakeHttpRequest> matching;
    for (const FakeHttpRequest& r : _requests) {
        if (pathMatches(r.path, path))
            matching.append(r);
    }
    return matching;
}

std::optional<FakeHttpRequest> FakeMaster::lastRequest(const QString& path) const {
    // Searches from the newest request backwards.
    for (auto it = _requests.crbegin(); it != _requests.crend(); ++it) {
        if (pathMatches(it->path, path))
            return *it;
    }
    return std::nullopt;
}

// Waiting processes events, so the server goes on answering meanwhile. Requests recorded before
// the call count as well; the result is false on timeout.
bool FakeMaster::waitForRequests(const QString& path, int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return requestCount(path) >= count; }, timeoutMs);
}

// ---------------------------------------------------------------- HTTP connections

void FakeMaster::onNewConnection() {
    while (_server->hasPendingConnections()) {
        QTcpSocket* socket = _server->nextPendingConnection();
        Connection connection;
        connection.id = ++_nextConnectionId;
        _connections.insert(socket, connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { onSocketGone(socket); });
        // Bytes may have arrived before readyRead was connected. Without this call they would lie
        // unread until the client sent more.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void FakeMaster::onSocketGone(QTcpSocket* socket) {
    // Only a socket still in the map is deleted here, so one that was handed over or stopped is
    // left alone. deleteLater() is needed because this runs inside the socket's own signal.
    if (_connections.remove(socket))
        socket->deleteLater();
}

void FakeMaster::onReadyRead(QTcpSocket* socket) {
    auto it = _connections.find(socket);
    if (it == _connections.end())
        return;
    // A request at the start of the stream may be a WebSocket upgrade: look at it without
    // reading, so that the WebSocket server can read the handshake itself.
    if (it->buffer.isEmpty() && !it->busy && tryUpgrade(socket, *it))
        return;
    it = _connections.find(socket);
    if (it == _connections.end())
        return;
    // While an answer is pending the bytes only collect here: processBuffer() returns at once on a
    // busy connection, and act() resumes it after a delayed answer.
    it->buffer += socket->readAll();
    processBuffer(socket);
}

// True means the caller must leave the socket's bytes alone; false means they are to be read as
// plain HTTP. Since the kind of request shows only in a complete head, plain requests also wait
// unread until theirs is whole.
bool FakeMaster::tryUpgrade(QTcpSocket* socket, Connection& connection) {
    Head head;
    const HeadStatus status = parseHead(socket->peek(socket->bytesAvailable()), head);
    if (status == HeadStatus::incomplete)
        return true; // wait for the rest of the head, still unread
    // A malformed head goes on to processBuffer(), which answers 400. An upgrade request for
    // another path is treated like any other request.
    if (status == HeadStatus::malformed || !head.webSocketUpgrade ||
        head.request.path != QStringLiteral("/ws"))
        return false;

    head.request.connectionId = connection.id;
    const QPointer<QTcpSocket> guard(socket);
    // Handshakes are recorded before the refusal is considered, so refused ones show up among the
    // requests too.
    _requests.append(head.request);
    Q_EMIT requestReceived(head.request);
    if (!guard || !_connections.contains(socket))
        return true;

    if (_webSocketRefusal) {
        // The head was only peeked at so far. It is taken out now, as the refusal is answered here
        // and not by the WebSocket server.
        socket->read(head.length);
        act(socket, *_webSocketRefusal, true, false);
        return true;
    }
    _handshakes.append(head.request);
    // From here the WebSocket server reads the untouched handshake and owns the socket. Leaving
    // _connections keeps the HTTP code away from it, and _handedOver lets stop() still reach it.
    disconnect(socket, nullptr, this, nullptr);
    _connections.remove(socket);
    _handedOver.append(socket);
    _wsServer->handleConnection(socket);
    return true;
}

// Answers requests that arrived together in their order. The loop ends when the next one is
// incomplete, when an answer is pending, or when the connection is gone.
void FakeMaster::processBuffer(QTcpSocket* socket) {
    const QPointer<QTcpSocket> guard(socket);
    while (guard) {
        auto it = _connections.find(socket);
        if (it == _connections.end() || it->busy)
            return;
        Head head;
        const HeadStatus status = parseHead(it->buffer, head);
        if (status == HeadStatus::incomplete)
            return;
        if (status == HeadStatus::malformed) {
            // After a malformed head there is no telling where the next request starts, so the
            // rest is dropped and the connection closes after the 400.
            it->buffer.clear();
            act(socket, FakeHttpResponse::empty(400), true, false);
            return;
        }
        // Nothing has been consumed yet, so the head is simply parsed again when more bytes
        // arrive. A 100-byte head with a Content-Length of 20 waits for 120 bytes.
        if (it->buffer.size() < head.length + head.contentLength)
            return;
        head.request.connectionId = it->id;
        head.request.body = it->buffer.mid(head.length, head.contentLength);
        // Removed before any test code runs, so that events processed inside a slot or handler
        // cannot serve the same request twice.
        it->buffer.remove(0, head.length + head.contentLength);

        _requests.append(head.request);
        Q_EMIT requestReceived(head.request);
        if (!guard || !_connections.contains(socket))
            return;
        const FakeHttpResponse response = responseFor(head.request);
        if (!guard || !_connections.contains(socket))
            return;
        act(socket, response, !head.keepAlive, false, head.request.method == "HEAD");
    }
}

// Every path that returns early after this point leaves the connection busy, so no later request
// on it is answered. `deferred` marks the second call, made by the timer once the delay is over:
// it skips the delay and then takes up the buffer again.
void FakeMaster::act(QTcpSocket* socket, const FakeHttpResponse& response, bool closeAfter, bool deferred,
                     bool headOnly) {
    auto it = _connections.find(socket);
    if (it == _connections.end())
        return;
    it->busy = true;
    if (response.delay.count() > 0 && !deferred) {
        const QPointer<QTcpSocket> guard(socket);
        // The response is captured by value because the caller's one is gone when the timer fires.
        // The connection may be gone by then as well, so both the pointer and the map are checked.
        QTimer::singleShot(response.delay, this, [this, guard, response, closeAfter, headOnly] {
            if (guard && _connections.contains(guard.data()))
                act(guard.data(), response, closeAfter, true, headOnly);
        });
        return;
    }

    switch (response.kind) {
    case FakeHttpResponse::Kind::noAnswer:
        return; // stays busy for good
    case FakeHttpResponse::Kind::closeConnection:
        socket->disconnectFromHost();
        return;
    case FakeHttpResponse::Kind::answer:
        break;
    }

    // An answer without Content-Length has to close, or the client could not see where the body
    // ends.
    const bool close = closeAfter || response.closeAfterAnswer || !response.sendContentLength;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      (response.reason.isEmpty() ? reasonPhrase(response.status) : response.reason) + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    // A Content-Length set by the test is sent as it stands, even if it disagrees with the body.
    if (response.sendContentLength && !hasHeaderNamed(response.headers, "Content-Length"))
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    // A Connection header set by the test changes only what is announced; whether the socket
    // closes still depends on `close`.
    if (!hasHeaderNamed(response.headers, "Connection"))
        head += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    head += "\r\n";
    socket->write(head);
    if (headOnly) {
        // An answer to HEAD has no body, whatever its Content-Length says.
    } else if (response.stallAfterBodyBytes >= 0) {
        socket->write(response.body.left(response.stallAfterBodyBytes));
        return; // stays busy for good
    } else {
        socket->write(response.body);
    }
    if (close) {
        // disconnectFromHost() lets the written bytes go out first, where abort() would cut the
        // answer short.
        socket->disconnectFromHost();
        return;
    }
    // Looked up afresh, as the connection may have ended during the writes and its entry with it.
    it = _connections.find(socket);
    if (it == _connections.end())
        return;
    it->busy = false;
    // The loop that first called act() ended when the delay began, so requests buffered since then
    // are picked up here. Without a delay that loop is still running and goes on by itself.
    if (deferred)
        processBuffer(socket);
}

// ---------------------------------------------------------------- WebSocket

void FakeMaster::setWebSocketRefusal(std::optional<FakeHttpResponse> response) {
    _webSocketRefusal = std::move(response);
}

void FakeMaster::onWebSocketConnection() {
    while (_wsServer->hasPendingConnections()) {
        QWebSocket* ws = _wsServer->nextPendingConnection();
        if (!ws)
            break;
        ws->setParent(this);
        ++_webSocketAccepted;
        _webSockets.append(ws);
        connect(ws, &QWebSocket::textMessageReceived, this, [this](const QString& message) {
            _received.append(message);
            Q_EMIT webSocketMessageReceived(message);
        });
        connect(ws, &QWebSocket::disconnected, this, [this, ws] {
            // The socket leaves the list before the signal, so a slot sees the list without it.
            // The check keeps deletion and signal to one time per socket.
            if (_webSockets.removeAll(ws) > 0) {
                ws->deleteLater();
                Q_EMIT webSocketDisconnected();
            }
        });
        // Emitted once the socket is listed and its handlers are connected, so a slot can already
        // send to it.
        Q_EMIT webSocketConnected();
    }
}

// Refused handshakes are not considered, and the query remains available after the WebSocket has
// closed.
QUrlQuery FakeMaster::lastWebSocketQuery() const {
    return _handshakes.isEmpty() ? QUrlQuery() : _handshakes.last().queryItems();
}

// Keeps the order of arrival and passes over messages that are not JSON objects or whose "type" is
// missing or not a string.
QList<Json> FakeMaster::receivedMessagesOfType(const QString& type) const {
    QList<Json> matching;
    for (const QString& message : _received) {
        const std::optional<Json> value = parseJson(message.toUtf8());
        if (!value || !value->is_object())
            continue;
        const auto found = value->find("type");
        if (found != value->end() && found->is_string() && toQ(found->get<std::string>()) == type)
            matching.append(*value);
    }
    return matching;
}

// Returns how many connected clients the message was sent to; 0 means that nobody was there to get
// it.
int FakeMaster::sendText(const QString& message) {
    int sent = 0;
    for (const QPointer<QWebSocket>& ws : std::as_const(_webSockets)) {
        if (ws && ws->state() == QAbstractSocket::ConnectedState) {
            ws->sendTextMessage(message);
            ++sent;
        }
    }
    return sent;
}

int FakeMaster::sendJson(const Json& message) {
    return sendText(toQ(dumpJson(message)));
}

void FakeMaster::closeWebSockets(QWebSocketProtocol::CloseCode code, const QString& reason) {
    // Works on a copy, because a socket that disconnects during the loop is removed from
    // _webSockets by its handler.
    const QList<QPointer<QWebSocket>> sockets = _webSockets;
    for (const QPointer<QWebSocket>& ws : sockets) {
        if (ws)
            ws->close(code, reason);
    }
}

// Ends the connections without a closing handshake, as a lost network would, whereas
// closeWebSockets() tells the client a code and a reason.
void FakeMaster::dropWebSockets() {
    const QList<QPointer<QWebSocket>> sockets = _webSockets;
    for (const QPointer<QWebSocket>& ws : sockets) {
        if (ws)
            ws->abort();
    }
}

bool FakeMaster::waitForWebSocketClient(int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return webSocketClientCount() >= count; }, timeoutMs);
}

// ---------------------------------------------------------------- UDP

bool FakeMaster::sendBeacon(quint16 port, const QByteArray& datagram) {
    // True means only that the whole datagram was handed to the system, not that anyone received
    // it; an error gives -1 and so false.
    return _udp->writeDatagram(datagram, QHostAddress::LocalHost, port) == datagram.size();
}

bool FakeMaster::sendBeacon(quint16 port, const Json& payload) {
    return sendBeacon(port, dumpJsonUtf8(payload));
}

} // namespace qorva::testing
