// The master's live events: the envelope and the dispatch of each event to its handler.
#include "qorva_satellite_client.h"

#include "off_thread.h"
#include "utils/json_document.h"
#include "utils/reading_rules.h"

#include <QCoroFuture>
#include <QHash>
#include <QScopeGuard>
#include <QWebSocket>

#include <exception>
#include <stdexcept>
#include <utility>

namespace qorva {

namespace {

// What a row of the event table needs of its payload.
enum class PayloadNeed {
    object, // anything else drops the event, with no call and no notification
    any,    // handed over as it is
};

struct EventRow {
    PayloadNeed need = PayloadNeed::any;
    bool notifies = true;
    void (*run)(QorvaSatelliteClient&, const Json&) = nullptr;
};

void applyVisualIdentity(QorvaSatelliteClient& client, const Json& payload) {
    client._visualIdentity = RestaurantVisualIdentity::fromMap(payload, client.scheduler());
    if (const Json* manifest = rules::find(payload, "media_manifest"); manifest && manifest->is_array())
        client._parseAndSyncMediaManifest(*manifest);
}

// The two handlers that run on their own: started here, finished later, never waited for.
void startLeaseRefresh(QorvaSatelliteClient& client, const Json& payload) {
    [[maybe_unused]] QCoro::Task<> running = client._applyLeaseRefreshed(payload);
}

void startRevocation(QorvaSatelliteClient& client, const Json& payload) {
    [[maybe_unused]] QCoro::Task<> running =
        client._applySessionRevoked(payload.is_object() ? payload : Json::object());
}

const QHash<QString, EventRow>& eventTable() {
    using C = QorvaSatelliteClient;
    using P = PayloadNeed;
    static const QHash<QString, EventRow> table = {
        {QStringLiteral("PONG"),
         {P::any, false, [](C& c, const Json&) { c._lastPongAt = c.scheduler().now(); }}},
        {QStringLiteral("SNAPSHOT_SYNC"),
         {P::object, true,
          [](C& c, const Json& p) { c._applySnapshot(p, std::exchange(c._wsReadAhead, nullptr)); }}},
        {QStringLiteral("TABLE_UPDATED"),
         {P::any, true, [](C& c, const Json& p) { c._applyTableUpdated(p); }}},
        {QStringLiteral("OPEN_TAB_UPDATED"),
         {P::object, true, [](C& c, const Json& p) { c._upsertOpenTab(p); }}},
        {QStringLiteral("OPEN_TAB_DELETED"),
         {P::object, true, [](C& c, const Json& p) { c._deleteOpenTab(p); }}},
        {QStringLiteral("MODIFIERS_UPDATED"),
         {P::any, true, [](C& c, const Json& p) { c._applyModifiersUpdated(p); }}},
        {QStringLiteral("KITCHEN_ORDER_NEW"),
         {P::object, true, [](C& c, const Json& p) { c._applyKitchenOrderNew(p); }}},
        {QStringLiteral("KITCHEN_ORDER_BUMPED"),
         {P::object, true, [](C& c, const Json& p) { c._applyKitchenOrderBumped(p); }}},
        {QStringLiteral("KITCHEN_ITEM_TOGGLED"),
         {P::object, true, [](C& c, const Json& p) { c._applyKitchenItemToggled(p); }}},
        {QStringLiteral("KITCHEN_ORDER_RECALLED"),
         {P::object, true, [](C& c, const Json& p) { c._applyKitchenOrderRecalled(p); }}},
        {QStringLiteral("ORDER_CALLING_UPDATE"),
         {P::any, true, [](C& c, const Json& p) { c._applyOrderCallingUpdate(p); }}},
        {QStringLiteral("STOCK_UPDATED"),
         {P::object, true, [](C& c, const Json& p) { c._applyStockUpdated(p); }}},
        {QStringLiteral("PRODUCT_86_UPDATED"),
         {P::object, true, [](C& c, const Json& p) { c._applyProduct86Updated(p); }}},
        {QStringLiteral("VISUAL_IDENTITY_UPDATED"), {P::object, true, applyVisualIdentity}},
        {QStringLiteral("BILLIARD_UPDATED"),
         {P::any, true, [](C& c, const Json& p) { c._applyBilliardUpdated(p); }}},
        {QStringLiteral("WAITER_TABLE_READY_ALERT"),
         {P::object, true, [](C& c, const Json& p) { c._applyWaiterTableReadyAlert(p); }}},
        {QStringLiteral("LEASE_REFRESHED"), {P::object, false, startLeaseRefresh}},
        {QStringLiteral("SESSION_REVOKED"), {P::any, false, startRevocation}},
    };
    return table;
}

void sendPong(QWebSocket* socket) {
    if (!socket)
        return;
    try {
        Json message = Json::object();
        message["event"] = "PONG";
        socket->sendTextMessage(QString::fromUtf8(dumpJsonUtf8(message)));
    } catch (...) {
        // A PONG that cannot be sent is not an event of its own; the heartbeat notices a dead link.
    }
}

// The event's name: its text, trimmed; empty when absent or null.
QString eventName(const Json& message) {
    const std::optional<QString> name = rules::optText(message, "event");
    return name ? name->trimmed() : QString();
}

// A message read on a worker thread: the document, with a snapshot's long lists already read.
struct WsRead {
    std::optional<Json> decoded;
    std::optional<SnapshotReadAhead> ahead;
};

// The worker gets the text as it came (shared, not copied).
QFuture<std::shared_ptr<WsRead>> readOffThread(const QString& message) {
    return runOffThread([message] {
        auto result = std::make_shared<WsRead>();
        // Read as _parseUntrustedJson reads it; a snapshot's long lists go from the parser's
        // document straight into their records.
        std::optional<JsonDocument> document = JsonDocument::parse(message.toUtf8(), kSnapshotListKeys);
        if (!document)
            return result;
        Json& decoded = document->value();
        if (decoded.is_object() && eventName(decoded) == u"SNAPSHOT_SYNC") {
            auto payload = decoded.find("payload");
            if (payload != decoded.end() && payload->is_object())
                result->ahead = SnapshotReadAhead::takeFrom(*payload, &*document);
        }
        result->decoded = std::move(*document).takeValue();
        return result;
    });
}

} // namespace

void QorvaSatelliteClient::_handleWsMessage(const QString& message) {
    if (_disposed)
        return;
    if (message.size() > kInlineMessageChars) {
        [[maybe_unused]] QCoro::Task<> reading = _readWsMessageOffThread(message);
        return;
    }
    if (!_inbound.waiting()) {
        _dispatchWsMessage(_parseUntrustedJson(message.toUtf8()));
        return;
    }
    // Behind a message or snapshot still being read; dropped when the link it came on is gone.
    _inbound.runInOrder([this, message, generation = _connectionGeneration] {
        if (!_disposed && generation == _connectionGeneration)
            _dispatchWsMessage(_parseUntrustedJson(message.toUtf8()));
    });
}

QCoro::Task<> QorvaSatelliteClient::_readWsMessageOffThread(QString message) {
    QPointer<QorvaSatelliteClient> self(this);
    const quint64 generation = _connectionGeneration;
    const InboundOrder::Ticket ticket = _inbound.reserve();
    // Started outside the wait, so that no temporary of the awaited expression lives in the
    // coroutine's frame.
    const QFuture<std::shared_ptr<WsRead>> reading = readOffThread(message);
    std::shared_ptr<WsRead> read = co_await reading;
    if (!self || _disposed)
        co_return;
    _inbound.fill(ticket, [this, read, generation] {
        if (_disposed || generation != _connectionGeneration)
            return;
        _dispatchWsMessage(std::move(read->decoded), read->ahead ? &*read->ahead : nullptr);
    });
    releaseOffThread(std::move(read));
}

void QorvaSatelliteClient::_dispatchWsMessage(std::optional<Json> decoded, SnapshotReadAhead* ahead) {
    if (_disposed)
        return;
    bool answerPing = false;
    try {
        if (!decoded)
            throw std::runtime_error("the message is not JSON");
        if (!decoded->is_object())
            return;
        const QString event = eventName(*decoded);
        if (event.isEmpty())
            return;
        if (event == u"PING") {
            answerPing = true;
        } else {
            const auto row = eventTable().constFind(event);
            if (row == eventTable().cend())
                return;
            // The payload is taken out of the message, not copied.
            auto found = decoded->find("payload");
            const Json payload = found != decoded->end() ? std::move(*found) : Json();
            if (row->need == PayloadNeed::object && !payload.is_object())
                return;
            _wsReadAhead = ahead;
            const auto clearAhead = qScopeGuard([this] { _wsReadAhead = nullptr; });
            row->run(*this, payload);
            if (row->notifies)
                _safeNotifyListeners();
        }
    } catch (const std::exception& e) {
        _log(QStringLiteral("Failed parsing WS message: ") + QString::fromUtf8(e.what()));
        return;
    } catch (...) {
        _log(QStringLiteral("Failed parsing WS message: unknown error"));
        return;
    }
    if (answerPing)
        sendPong(_webSocket);
}

} // namespace qorva
