// The WebSocket link to the master: opening, closing, and the end of the link.
#include "qorva_satellite_client.h"

#include <QWebSocket>

namespace qorva {

namespace {

// A form query component: UTF-8, everything outside the unreserved set percent-encoded, a space
// as "+".
QString formComponent(const QString& value) {
    // A literal "+" in the value is already "%2B" by the time "%20" is replaced, so the two stay
    // distinct: "a b+c" becomes "a%20b%2Bc" and then "a+b%2Bc".
    QByteArray encoded = QUrl::toPercentEncoding(value);
    encoded.replace("%20", "+");
    return QString::fromLatin1(encoded);
}

// The longest that _closeSocket waits for the closing handshake before it aborts the link.
constexpr std::chrono::milliseconds kCloseLimit{2000};

} // namespace

// Replaces the token both as it stands and in its form-encoded shape, since an error text may
// quote the URL, where _webSocketUrl wrote it encoded. An empty token is skipped: QString::replace
// with an empty pattern would insert the stars between the characters.
QString QorvaSatelliteClient::_redactSecrets(const QString& text) const {
    QString out = text;
    if (_leaseToken && !_leaseToken->isEmpty()) {
        out.replace(*_leaseToken, QStringLiteral("***"));
        out.replace(formComponent(*_leaseToken), QStringLiteral("***"));
    }
    return out;
}

// Gives no URL for an unacceptable host, a port outside 1 to 65535 or a result QUrl rejects.
// Without a lease token the query still carries "token=" with nothing after it.
std::optional<QUrl> QorvaSatelliteClient::_webSocketUrl(const QString& host, qint64 port) const {
    if (!isAcceptableHost(host) || port < 1 || port > 65535)
        return std::nullopt;
    QStringList query;
    query << QStringLiteral("token=") + formComponent(_leaseToken.value_or(QString()));
    query << QStringLiteral("app_type=") + formComponent(wireCode(_appType));
    query << QStringLiteral("device_id=") + formComponent(_deviceId);
    query << QStringLiteral("device_name=") + formComponent(_deviceName);
    if (_stationFilter && !_stationFilter->isEmpty())
        query << QStringLiteral("station_filter=") + formComponent(*_stationFilter);

    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    // QUrl takes an IPv6 address without its brackets, so "[::1]", five characters long, is cut to
    // the three from index 1: "::1".
    url.setHost(host.startsWith(u'[') ? host.mid(1, host.size() - 2) : host);
    url.setPort(static_cast<int>(port));
    url.setPath(QStringLiteral("/ws"));
    // The parts are percent-encoded already; StrictMode makes QUrl take them as they are instead
    // of repairing them.
    url.setQuery(query.join(u'&'), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

// Opens a socket and suspends until it connects, fails, is destroyed or runs out of time, then
// judges by the socket's state. It returns true only once the socket has become _webSocket with
// its heartbeat and subscriptions. The host is taken by value because it must outlive the caller's
// expression while the coroutine is suspended.
QCoro::Task<bool> QorvaSatelliteClient::_openWebSocket(QString host, qint64 port) {
    if (_disposed)
        co_return false;
    // Both are checked after the wait: the client may have been destroyed meanwhile, or a changed
    // generation may have made this attempt obsolete.
    QPointer<QorvaSatelliteClient> self(this);
    const quint64 generation = _connectionGeneration;
    const std::optional<QUrl> url = _webSocketUrl(host, port);
    if (!url) {
        _log(QStringLiteral("WebSocket connect failed: invalid address"));
        co_return false;
    }

    // Kept in a local because the deadline is cancelled after the wait, before it is known whether
    // the client still exists.
    Scheduler* scheduler = _scheduler;
    QPointer<QWebSocket> socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    // No message of the master may be larger than an HTTP answer.
    socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(kMaxAnswerBytes));
    socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(kMaxAnswerBytes));
    _pendingWebSocket = socket;
    auto latch = std::make_shared<detail::WaitLatch>();
    auto timedOut = std::make_shared<bool>(false);
    QList<QMetaObject::Connection> waiting;
    waiting << QObject::connect(socket, &QWebSocket::connected, [latch] { latch->fire(); });
    waiting << QObject::connect(socket, &QWebSocket::disconnected, [latch] { latch->fire(); });
    waiting << QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error),
                                [latch] { latch->fire(); });
    waiting << QObject::connect(socket, &QObject::destroyed, [latch] { latch->fire(); });
    // The flag is set before abort(), whose signals can fire the latch themselves; the resumed
    // coroutine must already find it set.
    const Scheduler::TimerId deadline = scheduler->singleShot(kRequestLimit, [socket, timedOut, latch] {
        *timedOut = true;
        if (socket)
            socket->abort();
        latch->fire();
    });
    socket->open(*url);

    co_await latch->wait();
    scheduler->cancel(deadline);
    // From here on the signals belong to the subscriptions made below, not to the finished wait.
    for (const QMetaObject::Connection& c : std::as_const(waiting))
        QObject::disconnect(c);
    if (!self || !socket)
        co_return false;
    // A newer attempt may have put its own socket here; that one is left in place.
    if (_pendingWebSocket == socket)
        _pendingWebSocket = nullptr;

    const bool open = !*timedOut && socket->state() == QAbstractSocket::ConnectedState;
    // The client was disposed or moved on during the wait: an open link is closed properly, a
    // failed one just deleted, and neither becomes _webSocket.
    if (_disposed || _connectionGeneration != generation) {
        if (open)
            co_await _closeSocket(socket);
        else if (socket)
            socket->deleteLater();
        co_return false;
    }
    if (!open) {
        const QString reason = *timedOut
                                   ? QStringLiteral("no open link within %1 ms").arg(kRequestLimit.count())
                                   : socket->errorString();
        _log(QStringLiteral("WebSocket connect failed: ") + _redactSecrets(reason));
        socket->deleteLater();
        co_return false;
    }

    _webSocket = socket;
    // The new link starts with the present time, so that no pong time of an earlier link is held
    // against it.
    _lastPongAt = _scheduler->now();
    _startHeartbeat();
    QWebSocket* raw = socket.data();
    _webSocketSubscription << QObject::connect(raw, &QWebSocket::textMessageReceived, this,
                                               [this](const QString& message) { _handleWsMessage(message); });
    _webSocketSubscription << QObject::connect(raw, &QWebSocket::disconnected, this,
                                               [this] { _handleWsClosed(); });
    _webSocketSubscription << QObject::connect(
        raw, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, raw] {
            _log(QStringLiteral("WebSocket error: ") + _redactSecrets(raw->errorString()));
            _handleWsClosed();
        });
    co_return true;
}

// Drops the lost link and then decides whether to try again. After a manual stop, or while the
// state is revoked or pairingRequired, it returns early, so that state is kept and no reconnect is
// scheduled.
void QorvaSatelliteClient::_handleWsClosed() {
    if (_disposed)
        return;
    _scheduler->cancel(_heartbeatTimer);
    _heartbeatTimer = 0;
    // One lost link is handled once: the error and the disconnect that follows it both land here.
    for (const QMetaObject::Connection& c : std::as_const(_webSocketSubscription))
        QObject::disconnect(c);
    _webSocketSubscription.clear();
    if (QWebSocket* socket = _webSocket)
        socket->deleteLater();
    _webSocket = nullptr;

    if (_manualStop)
        return;
    if (_connectionState == SatelliteConnectionState::revoked ||
        _connectionState == SatelliteConnectionState::pairingRequired)
        return;
    _connectionState = SatelliteConnectionState::disconnected;
    _safeNotifyListeners();
    _scheduleReconnect();
}

// Unsubscribes before closing, so the disconnect caused here does not reach _handleWsClosed and
// schedule a reconnect. _webSocket is emptied before the wait, so code that runs meanwhile does
// not pick up a closing socket.
QCoro::Task<> QorvaSatelliteClient::_closeWebSocketOnly() {
    _scheduler->cancel(_heartbeatTimer);
    _heartbeatTimer = 0;
    for (const QMetaObject::Connection& c : std::as_const(_webSocketSubscription))
        QObject::disconnect(c);
    _webSocketSubscription.clear();
    QPointer<QWebSocket> socket = _webSocket;
    _webSocket = nullptr;
    if (socket)
        co_await _closeSocket(socket);
}

QCoro::Task<> QorvaSatelliteClient::_closeSocket(QPointer<QWebSocket> socket) {
    if (!socket)
        co_return;
    Scheduler* scheduler = _scheduler;
    if (socket->state() != QAbstractSocket::UnconnectedState) {
        auto latch = std::make_shared<detail::WaitLatch>();
        const QMetaObject::Connection closed =
            QObject::connect(socket, &QWebSocket::disconnected, [latch] { latch->fire(); });
        const QMetaObject::Connection gone =
            QObject::connect(socket, &QObject::destroyed, [latch] { latch->fire(); });
        // A master that does not answer the close cannot hold the caller longer than kCloseLimit.
        const Scheduler::TimerId deadline = scheduler->singleShot(kCloseLimit, [socket, latch] {
            if (socket)
                socket->abort();
            latch->fire();
        });
        socket->close();
        // If close() has already brought the socket to the unconnected state, the wait must not
        // depend on a further signal.
        if (socket->state() == QAbstractSocket::UnconnectedState)
            latch->fire();
        co_await latch->wait();
        scheduler->cancel(deadline);
        QObject::disconnect(closed);
        QObject::disconnect(gone);
    }
    if (socket)
        socket->deleteLater();
}

} // namespace qorva
