// Keeping the link alive: the heartbeat, the reconnection ladder and the move to a standby master.
#include "qorva_satellite_client.h"

#include "utils/reading_rules.h"

#include <QWebSocket>

#include <algorithm>
#include <exception>

namespace qorva {

namespace {

using namespace std::chrono_literals;

// The tick checks for silence before it sends the next PING, so a dead link is noticed on a beat:
// with the last PONG at 0 s, the ticks at 30 s and 60 s pass and the one at 90 s drops the link.
constexpr Scheduler::Duration kHeartbeatPeriod = 30s;
// A gap of exactly this long still counts as alive.
constexpr qint64 kPongTimeoutMicros = 75'000'000;
// The wait grows by one step per attempt up to the maximum: 4 s, 8 s, 12 s, then 12 s for every
// later rung.
constexpr Scheduler::Duration kReconnectStep = 4s;
constexpr int kReconnectStepsMax = 3;
constexpr std::chrono::milliseconds kStandbyProbeLimit{4000};
constexpr qint64 kDefaultStandbyPort = 8089;

void heartbeatTick(QorvaSatelliteClient& client) {
    if (client._disposed || !client._webSocket ||
        client._connectionState != SatelliteConnectionState::connected)
        return;
    const DateTime now = client.scheduler().now();
    // With no PONG time recorded the link counts as alive, and the tick goes on to send its PING.
    if (client._lastPongAt &&
        now.microsSinceEpoch() - client._lastPongAt->microsSinceEpoch() > kPongTimeoutMicros) {
        QorvaSatelliteClient::_log(QStringLiteral("Heartbeat timeout — scheduling reconnect"));
        // The close is started and not waited for. The state must leave connected here, because a
        // reconnection rung that finds it still connected stops without trying.
        [[maybe_unused]] QCoro::Task<> closing = client._closeWebSocketOnly();
        client._connectionState = SatelliteConnectionState::disconnected;
        client._safeNotifyListeners();
        client._scheduleReconnect();
        return;
    }

    Json ping = Json::object();
    ping["event"] = "PING";
    ping["device_id"] = jsonText(client._deviceId);
    ping["app_type"] = jsonText(wireCode(client._appType));
    ping["timestamp"] = jsonText(now.toIso8601());
    const QByteArray text = dumpJsonUtf8(ping);
    // The pointer is kept so that, after the send, it can be compared with the member, which the
    // error signal may have changed in the meantime.
    QWebSocket* socket = client._webSocket;
    // sendTextMessage returns a count of bytes, so it is compared with the size of the UTF-8 text
    // and not with a number of characters.
    const qint64 sent = socket->sendTextMessage(QString::fromUtf8(text));
    // A failed write may already have been reported by the socket's error signal; the link is
    // handled as lost only once.
    if (sent != text.size()) {
        if (client._webSocket == socket)
            client._handleWsClosed();
        return;
    }
    client._flushOutboxWhileConnected();
}

// One rung of the reconnection ladder, started by its timer.
QCoro::Task<> runReconnectAttempt(QPointer<QorvaSatelliteClient> self, QString address) {
    // The client may be destroyed during any wait, so the null test comes first. The overridden()
    // check reads through the pointer without testing it, and must therefore run after stopped()
    // in the same condition.
    auto stopped = [&self] {
        return !self || self->_disposed || self->_manualStop ||
               self->_connectionState == SatelliteConnectionState::connected;
    };
    // A connection attempt that the ladder did not make (staff at the pairing screen), a
    // disconnect or demo mode took the link over: the ladder ends there.
    auto overridden = [&self] { return self->_connectionGeneration != self->_ladderGeneration; };
    if (stopped())
        co_return;
    const bool connected = co_await self->_connectForLadder(address, self->_masterPort);
    if (connected || stopped() || overridden())
        co_return;

    // The first rung tries only the current master. Standbys join from the second one, since
    // _scheduleReconnect raises the counter before it starts the timer.
    if (self->_reconnectAttempts > 1 && !self->_standbyMasterUrls.isEmpty()) {
        bool switched = false;
        try {
            switched = co_await self->tryFailoverToStandby();
        } catch (const std::exception& e) {
            // The ladder goes on: a standby that cannot be read now may be readable later.
            if (self && !self->_disposed)
                QorvaSatelliteClient::_log(QStringLiteral("Standby failover failed: ") +
                                           QString::fromUtf8(e.what()));
        }
        if (switched || stopped() || overridden())
            co_return;
    }
    // Only a plain disconnected state earns another rung. If the attempt ended in another state,
    // such as pairingRequired, the ladder stops here.
    if (self->_connectionState == SatelliteConnectionState::disconnected)
        self->_scheduleReconnect();
}

// How one standby answered its probes.
struct ProbeVerdict {
    // Wider than answered: a 401 with a known error code also proves that a master is there,
    // though it refuses this device's credentials.
    bool reachable = false;
    bool answered = false; // some probe got a 200
    std::optional<Json> snapshot;
    std::optional<SnapshotReadAhead> snapshotAhead;
};

struct ProbeAnswer {
    bool answered = false;
    int status = 0;
    // Stays an empty object when the answer cannot be read, so later lookups find nothing while
    // the status still counts.
    Json body = Json::object();
    QString errorCode;
    std::optional<SnapshotReadAhead> snapshotAhead;
};

// The body is read on a worker thread.
QCoro::Task<ProbeAnswer> readProbe(HttpOutcome outcome) {
    ProbeAnswer answer;
    if (!outcome.answered())
        co_return answer;
    answer.answered = true;
    answer.status = outcome.status;
    const std::shared_ptr<QorvaSatelliteClient::ReadAnswer> read =
        co_await QorvaSatelliteClient::_readAnswerOffThread(std::move(outcome),
                                                            QorvaSatelliteClient::SnapshotPlace::inner);
    if (read->readable) {
        answer.body = std::move(read->map);
        answer.snapshotAhead = std::move(read->snapshot);
    }
    // Upper case here lets the failover compare codes exactly; a missing code becomes an empty
    // string, which matches none of them.
    answer.errorCode = rules::optText(answer.body, "error_code").value_or(QString()).toUpper();
    co_return answer;
}

// Clears the failover flag on every way out of the failover, an error included.
struct FailoverFlag {
    // The flag object lives in the coroutine's frame and can outlast the client, hence the guarded
    // pointer.
    QPointer<QorvaSatelliteClient> client;
    explicit FailoverFlag(QorvaSatelliteClient* c) : client(c) { client->_failoverInProgress = true; }
    ~FailoverFlag() {
        if (client)
            client->_failoverInProgress = false;
    }
    // A copy would clear the flag at its own end, while the failover is still running.
    FailoverFlag(const FailoverFlag&) = delete;
    FailoverFlag& operator=(const FailoverFlag&) = delete;
};

} // namespace

QCoro::Task<bool> QorvaSatelliteClient::_connectForLadder(QString address, qint64 port) {
    // The attempt numbers itself before its first wait.
    QCoro::Task<bool> attempt = connectToMaster(std::move(address), port);
    // Read after the call, since the task has already run up to its first wait. Taken earlier, the
    // number would be the old one and the ladder would mistake its own attempt for somebody
    // else's.
    _ladderGeneration = _connectionGeneration;
    co_return co_await std::move(attempt);
}

void QorvaSatelliteClient::_startHeartbeat() {
    _scheduler->cancel(_heartbeatTimer);
    _heartbeatTimer = 0;
    // A new link starts with a full timeout; a PONG time left from the previous link could end it
    // at the first tick.
    _lastPongAt = _scheduler->now();
    QPointer<QorvaSatelliteClient> self(this);
    _heartbeatTimer = _scheduler->periodic(kHeartbeatPeriod, [self] {
        if (self)
            heartbeatTick(*self);
    });
}

void QorvaSatelliteClient::_scheduleReconnect() {
    if (_disposed || _manualStop)
        return;
    if (_connectionState == SatelliteConnectionState::revoked ||
        _connectionState == SatelliteConnectionState::pairingRequired)
        return;
    if (!_masterIp || _masterIp->trimmed().isEmpty())
        return;
    // At most one rung is pending: a new request replaces the waiting one, though it still raises
    // the attempt counter and so lengthens the wait.
    _scheduler->cancel(_reconnectTimer);
    _reconnectTimer = 0;
    ++_reconnectAttempts;
    const int steps = std::clamp(_reconnectAttempts, 1, kReconnectStepsMax);
    QPointer<QorvaSatelliteClient> self(this);
    const QString address = *_masterIp;
    _reconnectTimer = _scheduler->singleShot(kReconnectStep * steps, [self, address] {
        if (!self)
            return;
        self->_reconnectTimer = 0;
        [[maybe_unused]] QCoro::Task<> attempt = runReconnectAttempt(self, address);
    });
}

QCoro::Task<bool> QorvaSatelliteClient::tryFailoverToStandby() {
    if (_disposed || _standbyMasterUrls.isEmpty() || _failoverInProgress)
        co_return false;
    QPointer<QorvaSatelliteClient> self(this);
    // Raised only after the early return, so a second call that is refused cannot clear the flag
    // of the failover in progress.
    const FailoverFlag flag(this);
    // The failover works on the link as it stands now; any connection attempt it does not make
    // itself, a disconnect or demo mode ends it.
    _ladderGeneration = _connectionGeneration;
    auto gone = [&self] {
        return !self || self->_disposed || self->_connectionGeneration != self->_ladderGeneration;
    };

    const std::optional<QString> previousIp = _masterIp;
    const qint64 previousPort = _masterPort;
    const QString currentBase = masterBaseUrl().value_or(QString()).toLower();
    // The loop waits on the network, and the member list may change meanwhile; iterating over a
    // copy keeps the iterators valid.
    const QStringList standbys = _standbyMasterUrls;

    for (const QString& entry : standbys) {
        if (gone())
            co_return false;
        if (entry.toLower() == currentBase)
            continue;
        const QUrl url(entry);
        const QString host = url.host().trimmed();
        if (!url.isValid() || host.isEmpty())
            continue;
        // A scheme's own default port is treated like no port at all: http with 80 gives 8089,
        // http with 9000 stays 9000.
        int explicitPort = url.port(-1);
        if ((url.scheme() == u"http" && explicitPort == 80) ||
            (url.scheme() == u"https" && explicitPort == 443))
            explicitPort = -1;
        const qint64 port = explicitPort == -1 ? kDefaultStandbyPort : explicitPort;

        ProbeVerdict verdict;
        HttpOutcome fetched =
            co_await _send(QByteArrayLiteral("GET"), QUrl(entry + QStringLiteral("/api/snapshot")),
                           _authHeaders(false), QByteArray(), kStandbyProbeLimit);
        ProbeAnswer first = co_await readProbe(std::move(fetched));
        if (gone())
            co_return false;
        if (first.answered && first.status == 200) {
            verdict.reachable = verdict.answered = true;
            if (const Json* inner = rules::find(first.body, "snapshot"); inner && inner->is_object()) {
                verdict.snapshot = *inner;
                // The lists read ahead belong to this snapshot, so they are kept only together
                // with it.
                verdict.snapshotAhead = std::move(first.snapshotAhead);
            }
        } else {
            // Such a refusal makes the standby reachable but not answered. The board is still
            // asked, because a 200 there raises the verdict.
            verdict.reachable = first.answered && first.status == 401 &&
                                (first.errorCode == u"INVALID_LEASE" || first.errorCode == u"MISSING_TOKEN");
            HttpOutcome board =
                co_await _send(QByteArrayLiteral("GET"), QUrl(entry + QStringLiteral("/api/tv/board")),
                               _authHeaders(false), QByteArray(), kStandbyProbeLimit);
            const ProbeAnswer second = co_await readProbe(std::move(board));
            if (gone())
                co_return false;
            if (second.answered && second.status == 200) {
                verdict.reachable = verdict.answered = true;
            } else if (second.answered && second.status == 401 &&
                       (second.errorCode == u"TV_TOKEN_REQUIRED" || second.errorCode == u"INVALID_LEASE" ||
                        second.errorCode == u"MISSING_TOKEN")) {
                verdict.reachable = true;
            }
        }
        if (!verdict.reachable)
            continue;

        if (verdict.snapshot)
            _applySnapshot(*verdict.snapshot, verdict.snapshotAhead ? &*verdict.snapshotAhead : nullptr);
        _masterIp = host;
        _masterPort = port;
        co_await _persistConnectionState();
        if (gone())
            co_return false;

        // This call also moves _ladderGeneration to the new attempt, so gone() afterwards reports
        // only a takeover by someone else.
        const bool connected = co_await _connectForLadder(host, port);
        if (gone())
            co_return false;
        if (connected)
            co_return true;

        const QString code = _lastErrorCode.value_or(QString());
        // Needs a 200 from one of the probes and a failure other than a network one. A standby
        // known only through a 401 falls through to the restore below.
        if (verdict.answered && code != u"NETWORK_ERROR" && code != u"TIMEOUT") {
            // The standby answered: it stays the kiosk's master in whatever state the attempt left.
            _masterIp = host;
            _masterPort = port;
            co_await _persistConnectionState();
            if (gone())
                co_return false;
            _safeNotifyListeners();
            // True means switched, not necessarily connected; the calling rung ends the ladder on
            // it.
            co_return true;
        }
        // The next standby, or the next rung if none is left, starts again from the master in use
        // before the failover.
        _masterIp = previousIp;
        _masterPort = previousPort;
    }
    co_return false;
}

} // namespace qorva
