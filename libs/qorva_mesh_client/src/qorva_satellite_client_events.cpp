// The master's live events: the envelope and the dispatch of each event to its handler.
#include "qorva_satellite_client.h"

#include "utils/reading_rules.h"

#include <QHash>
#include <QWebSocket>

#include <exception>
#include <stdexcept>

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
         {P::object, true, [](C& c, const Json& p) { c._applySnapshot(p); }}},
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

} // namespace

void QorvaSatelliteClient::_handleWsMessage(const QString& message) {
    if (_disposed)
        return;
    bool answerPing = false;
    try {
        const std::optional<Json> decoded = parseJson(message.toUtf8());
        if (!decoded)
            throw std::runtime_error("the message is not JSON");
        if (!decoded->is_object())
            return;
        const std::optional<QString> name = rules::optText(*decoded, "event");
        const QString event = name ? name->trimmed() : QString();
        if (event.isEmpty())
            return;
        if (event == u"PING") {
            answerPing = true;
        } else {
            const auto row = eventTable().constFind(event);
            if (row == eventTable().cend())
                return;
            const Json* found = rules::find(*decoded, "payload");
            const Json payload = found ? *found : Json();
            if (row->need == PayloadNeed::object && !payload.is_object())
                return;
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
