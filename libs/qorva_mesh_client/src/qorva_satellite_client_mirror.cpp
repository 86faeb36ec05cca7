// The master's operational state as the client mirrors it: kitchen tickets, tables, open tabs,
// billiard sessions and the tables the waiters were told are ready.
#include "qorva_satellite_client.h"

#include "utils/reading_rules.h"

namespace qorva {

namespace {

// The value's text, trimmed, when it is present, not null and not blank.
std::optional<QString> givenText(const Json& payload, std::string_view key) {
    std::optional<QString> text = rules::optText(payload, key);
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

const Json* objectAt(const Json& map, std::string_view key) {
    const Json* value = rules::find(map, key);
    return value && value->is_object() ? value : nullptr;
}

const Json* listAt(const Json& map, std::string_view key) {
    const Json* value = rules::find(map, key);
    return value && value->is_array() ? value : nullptr;
}

// A finished ticket no longer keeps its table on the ready list; the handlers below use this to
// decide when to take the table off.
bool isDone(KitchenStatus status) {
    return status == KitchenStatus::served || status == KitchenStatus::cancelled;
}

// A positive version from an integer or an integer text.
std::optional<qint64> versionOf(const Json* value) {
    if (!value)
        return std::nullopt;
    // A JSON integer is read directly and everything else through its text, so 12 and "12" both
    // give 12. Zero and negative numbers are refused below, which leaves a stored version as it
    // was.
    const std::optional<qint64> version =
        value->is_number_integer()
            ? rules::optLenientInt(value)
            : rules::parseWholeNumber(value->is_null() ? QString() : rules::textOf(*value));
    if (version && *version > 0)
        return version;
    return std::nullopt;
}

} // namespace

// ------------------------------------------------------------------------------ getters

QList<KitchenOrder> QorvaSatelliteClient::kitchenOrders() const {
    // Qt lists share their data until one is changed, so this copy is cheap, and a caller's copy
    // keeps its content when a handler later stores a new list.
    return _kitchenOrders;
}
QList<RestaurantTable> QorvaSatelliteClient::tables() const {
    return _tables;
}
QList<BilliardSession> QorvaSatelliteClient::billiardSessions() const {
    return _billiardSessions;
}
QSet<QString> QorvaSatelliteClient::readyTableIds() const {
    return _readyTableIds;
}

// ------------------------------------------------------------------------------ kitchen

KitchenStatus QorvaSatelliteClient::_deriveOrderStatusFromItems(const std::vector<KitchenOrderItem>& items,
                                                                KitchenStatus fallback) {
    // Cancelled items are not counted. Served with ready gives ready, ready with an item not yet
    // started gives preparing, and served with cancelled gives served.
    int counted = 0;
    bool allServed = true;
    bool allReadyOrServed = true;
    bool anyStarted = false;
    for (const KitchenOrderItem& item : items) {
        if (item.status == KitchenStatus::cancelled)
            continue;
        ++counted;
        const bool served = item.status == KitchenStatus::served;
        const bool ready = item.status == KitchenStatus::ready;
        allServed = allServed && served;
        allReadyOrServed = allReadyOrServed && (served || ready);
        anyStarted = anyStarted || served || ready || item.status == KitchenStatus::preparing;
    }
    // Both "all" flags are still true when nothing was counted, so without this test an empty or
    // fully cancelled ticket would come out as served.
    if (counted == 0)
        return fallback;
    // Tested before ready, because a ticket whose items are all served also satisfies the
    // ready-or-served test.
    if (allServed)
        return KitchenStatus::served;
    if (allReadyOrServed)
        return KitchenStatus::ready;
    if (anyStarted)
        return KitchenStatus::preparing;
    return fallback;
}

// Stores a complete ticket over the one with the same id, or adds it, and raises the ready event
// when the ticket becomes ready. A ticket that was ready already raises it again only when
// forceEmitReady is set.
void QorvaSatelliteClient::_replaceOrderAndNotifyReady(const KitchenOrder& order, bool forceEmitReady) {
    if (order.id.isEmpty())
        return;
    QList<KitchenOrder> orders = _kitchenOrders;
    bool wasReady = false;
    auto it =
        std::find_if(orders.begin(), orders.end(), [&](const KitchenOrder& o) { return o.id == order.id; });
    if (it != orders.end()) {
        // Must be read before the old ticket is overwritten on the next line.
        wasReady = it->status == KitchenStatus::ready;
        *it = order;
    } else {
        orders.append(order);
    }
    // Stored before the event is raised, so that code reacting to it finds the new ticket in the
    // list.
    _kitchenOrders = std::move(orders);
    // Table ids are trimmed before they enter _readyTableIds, so the ticket's id has to be trimmed
    // to match.
    if (isDone(order.status) && order.tableId)
        _readyTableIds.remove(order.tableId->trimmed());
    if (forceEmitReady || (order.status == KitchenStatus::ready && !wasReady))
        _emitReadyOrder(order);
}

void QorvaSatelliteClient::_applyKitchenOrderNew(const Json& payload) {
    const Json* source = objectAt(payload, "order");
    // The ticket may be wrapped in "order" or be the payload itself.
    KitchenOrder order = KitchenOrder::fromMap(source ? *source : payload, _scheduler->now());
    const QString id = order.id.trimmed();
    if (id.isEmpty())
        return;

    // The list is rebuilt instead of patched: the first ticket with this id is replaced where it
    // stands, and further ones with the same id are dropped. Ids are compared trimmed on both
    // sides.
    QList<KitchenOrder> orders;
    orders.reserve(_kitchenOrders.size() + 1);
    std::optional<qsizetype> foundAt;
    bool knownWasReady = false;
    for (const KitchenOrder& known : std::as_const(_kitchenOrders)) {
        if (known.id.trimmed() != id) {
            orders.append(known);
            continue;
        }
        if (foundAt)
            continue; // a later duplicate of the same ticket
        foundAt = orders.size();
        knownWasReady = known.status == KitchenStatus::ready;
        // A resend without items keeps the items already known, so the kitchen does not lose the
        // content of the ticket.
        if (order.items.empty() && !known.items.empty())
            order = order.copyWith({.items = known.items});
        orders.append(order);
    }
    if (!foundAt)
        orders.append(order);
    _kitchenOrders = std::move(orders);

    // Only an unknown id counts as a new order; a resend just updates the ticket.
    if (!foundAt)
        _emitNewOrder(order);
    // An unknown ticket that arrives ready raises both events, while one that was ready before
    // raises neither.
    if (order.status == KitchenStatus::ready && (!foundAt || !knownWasReady))
        _emitReadyOrder(order);
}

void QorvaSatelliteClient::_applyKitchenOrderBumped(const Json& payload) {
    // The payload shapes are tried from the most specific to the least: a deletion, a complete
    // ticket, one item, then a status for the whole ticket or one station. The first that fits
    // ends the handling, so a deletion wins over an "order" in the same payload.
    if (const std::optional<QString> deleted = givenText(payload, "deleted_order_id")) {
        QList<KitchenOrder> orders = _kitchenOrders;
        orders.removeIf([&](const KitchenOrder& o) { return o.id == *deleted; });
        _kitchenOrders = std::move(orders);
        return;
    }
    if (const Json* order = objectAt(payload, "order")) {
        _replaceOrderAndNotifyReady(KitchenOrder::fromMap(*order, _scheduler->now()));
        return;
    }
    // An item id narrows the change to one line. This has to come before the ticket-wide branch,
    // which would otherwise give the status to the other lines too.
    if (givenText(payload, "item_id") && givenText(payload, "status")) {
        _applyKitchenItemToggled(payload);
        return;
    }
    const std::optional<QString> orderId = givenText(payload, "order_id");
    const std::optional<QString> statusText = givenText(payload, "status");
    if (!orderId || !statusText)
        return;
    const KitchenStatus bumpStatus = fromString<KitchenStatus>(*statusText);
    // A station of all ("toutes" included) is no filter.
    KitchenStation filter = KitchenStation::all;
    if (const std::optional<QString> station = givenText(payload, "station");
        station && station->toLower() != u"all")
        filter = fromString<KitchenStation>(*station);
    const bool filtered = filter != KitchenStation::all;

    const qsizetype index = [&] {
        for (qsizetype i = 0; i < _kitchenOrders.size(); ++i)
            if (_kitchenOrders.at(i).id == *orderId)
                return i;
        return qsizetype(-1);
    }();
    if (index < 0)
        return;
    const KitchenOrder& order = _kitchenOrders.at(index);

    // A station's bump is ignored by a ticket that has no line for that station, unless the ticket
    // as a whole resolves to it. Tickets without items are not held back here.
    if (filtered && !order.items.empty()) {
        const bool anyAtStation =
            std::any_of(order.items.begin(), order.items.end(),
                        [&](const KitchenOrderItem& item) { return item.station == filter; });
        if (!anyAtStation && filter != order.resolvedStation())
            return;
    }

    // The ready time is passed along only for a bump to ready; for other statuses copyWith
    // receives none.
    const std::optional<DateTime> readyAt =
        bumpStatus == KitchenStatus::ready ? std::optional<DateTime>(_scheduler->now()) : std::nullopt;
    std::vector<KitchenOrderItem> items;
    items.reserve(order.items.size());
    for (const KitchenOrderItem& item : order.items)
        items.push_back(!filtered || item.station == filter ? item.copyWith(bumpStatus, readyAt) : item);

    // The ticket's status comes from order_status when the master sends it. Otherwise an
    // unfiltered bump sets it directly, and a station's bump derives it from the lines: with one
    // station ready and another still preparing, the ticket is preparing.
    KitchenStatus newStatus = bumpStatus;
    if (const std::optional<QString> orderStatus = givenText(payload, "order_status"))
        newStatus = fromString<KitchenStatus>(*orderStatus);
    else if (filtered)
        newStatus = _deriveOrderStatusFromItems(items, order.status);

    // `order` refers into the current list, so what is needed from it is read before
    // _kitchenOrders is replaced, after which the reference may no longer be valid.
    const bool wasReady = order.status == KitchenStatus::ready;
    const KitchenOrder updated = order.copyWith({.items = std::move(items), .status = newStatus});
    QList<KitchenOrder> orders = _kitchenOrders;
    orders[index] = updated;
    _kitchenOrders = std::move(orders);

    if (isDone(newStatus) && updated.tableId)
        _readyTableIds.remove(updated.tableId->trimmed());
    // The event marks the change to ready, so repeating the same bump does not announce the ticket
    // twice.
    if (!wasReady && newStatus == KitchenStatus::ready)
        _emitReadyOrder(updated);
}

// Sets the status of one item and brings the ticket's status in line with it. Reached through
// _applyKitchenOrderBumped when a payload carries both an item id and a status.
void QorvaSatelliteClient::_applyKitchenItemToggled(const Json& payload) {
    const std::optional<QString> itemId = givenText(payload, "item_id");
    const std::optional<QString> statusText = givenText(payload, "status");
    if (!itemId || !statusText)
        return;
    const KitchenStatus itemStatus = fromString<KitchenStatus>(*statusText);
    const std::optional<QString> orderId = givenText(payload, "order_id");

    for (qsizetype i = 0; i < _kitchenOrders.size(); ++i) {
        const KitchenOrder& order = _kitchenOrders.at(i);
        // Without an order id every ticket is searched, and the first one holding the item is
        // taken.
        if (orderId && order.id != *orderId)
            continue;
        const auto hit = std::find_if(order.items.begin(), order.items.end(),
                                      [&](const KitchenOrderItem& item) { return item.id == *itemId; });
        if (hit == order.items.end())
            continue;

        std::vector<KitchenOrderItem> items = order.items;
        // The search ran on the stored ticket's items, so its hit is turned into an index to reach
        // the same item in the copy.
        auto& item = items[static_cast<std::size_t>(hit - order.items.begin())];
        item = item.copyWith(itemStatus, itemStatus == KitchenStatus::ready
                                             ? std::optional<DateTime>(_scheduler->now())
                                             : std::nullopt);
        KitchenStatus newStatus;
        // The master's own order_status wins. Otherwise the status follows from the items, with
        // the toggled one already changed: if the last item still preparing becomes ready next to
        // served ones, the ticket is ready.
        if (const std::optional<QString> orderStatus = givenText(payload, "order_status"))
            newStatus = fromString<KitchenStatus>(*orderStatus);
        else
            newStatus = _deriveOrderStatusFromItems(items, order.status);

        const bool wasReady = order.status == KitchenStatus::ready;
        const KitchenOrder updated = order.copyWith({.items = std::move(items), .status = newStatus});
        QList<KitchenOrder> orders = _kitchenOrders;
        orders[i] = updated;
        _kitchenOrders = std::move(orders);
        if (!wasReady && newStatus == KitchenStatus::ready)
            _emitReadyOrder(updated);
        // One item is changed per call, so later tickets holding the same item id are left alone.
        return;
    }
}

void QorvaSatelliteClient::_applyKitchenOrderRecalled(const Json& payload) {
    // A complete ticket replaces the stored one and follows the usual ready rules; the path below
    // it changes statuses only and raises no event.
    if (const Json* order = objectAt(payload, "order")) {
        _replaceOrderAndNotifyReady(KitchenOrder::fromMap(*order, _scheduler->now()));
        return;
    }
    const std::optional<QString> orderId = givenText(payload, "order_id");
    if (!orderId)
        return;
    for (qsizetype i = 0; i < _kitchenOrders.size(); ++i) {
        const KitchenOrder& order = _kitchenOrders.at(i);
        if (order.id != *orderId)
            continue;
        // The status is optional here: a recall that names none sends the ticket back to
        // preparing.
        const std::optional<QString> statusText = rules::optText(payload, "status");
        const KitchenStatus status =
            statusText ? fromString<KitchenStatus>(*statusText) : KitchenStatus::preparing;
        std::vector<KitchenOrderItem> items;
        items.reserve(order.items.size());
        // Every item takes the recalled status, whatever it was before, so the items and the
        // ticket agree.
        for (const KitchenOrderItem& item : order.items)
            items.push_back(item.copyWith(status));
        QList<KitchenOrder> orders = _kitchenOrders;
        orders[i] = order.copyWith({.items = std::move(items), .status = status});
        _kitchenOrders = std::move(orders);
        return;
    }
}

void QorvaSatelliteClient::_applyOrderCallingUpdate(const Json& payload) {
    if (!payload.is_object())
        return;
    // A list is the complete state: tickets absent from it are gone, and an empty list clears the
    // mirror. Elements that are not objects are skipped, and no new or ready events are raised for
    // what it contains.
    if (const Json* list = listAt(payload, "kitchen_orders")) {
        const DateTime now = _scheduler->now();
        QList<KitchenOrder> orders;
        orders.reserve(static_cast<qsizetype>(list->size()));
        for (const Json& element : *list)
            if (element.is_object())
                orders.append(KitchenOrder::fromMap(element, now));
        _kitchenOrders = std::move(orders);
        return;
    }
    if (const Json* order = objectAt(payload, "order")) {
        _replaceOrderAndNotifyReady(KitchenOrder::fromMap(*order, _scheduler->now()));
        return;
    }
    // With neither a list nor a ticket, the payload is read as a bump, including its deletion and
    // single-item forms.
    _applyKitchenOrderBumped(payload);
}

// ------------------------------------------------------------------------------ tables, tabs, billiards

void QorvaSatelliteClient::_applyTableUpdated(const Json& payload) {
    if (!payload.is_object())
        return;
    // A payload with a whole list of floors or tables goes through the snapshot path; only a
    // single table is merged below.
    if (listAt(payload, "floors") || listAt(payload, "tables")) {
        _applySnapshot(payload);
        return;
    }
    const Json* source = objectAt(payload, "table");
    const Json& map = source ? *source : payload;
    const QString id = rules::optText(map, "id").value_or(QString());
    // Without an id there is nothing to match, and the table would be appended as a new one.
    if (id.isEmpty())
        return;
    RestaurantTable table = RestaurantTable::fromMap(map);
    QList<RestaurantTable> tables = _tables;
    auto it = std::find_if(tables.begin(), tables.end(),
                           [&](const RestaurantTable& t) { return t.id == table.id; });
    if (it != tables.end())
        *it = table;
    else
        tables.append(table);
    _tables = std::move(tables);
    // A table that has become free has nobody waiting for a ready order, so its mark goes.
    if (table.status == TableStatus::free)
        _readyTableIds.remove(table.id);
}

QList<CartItem> QorvaSatelliteClient::_parseCartItemsList(const Json& lines) const {
    QList<CartItem> result;
    if (!lines.is_array())
        return result;
    for (const Json& element : lines) {
        if (!element.is_object())
            continue;
        const Json* idValue = rules::find(element, "product_id");
        // The id may arrive as an integer, another number or a text. What cannot be read becomes
        // 0, and the line is still kept.
        qint64 productId = 0;
        if (idValue && idValue->is_number())
            productId = idValue->is_number_integer() ? rules::optLenientInt(idValue).value_or(0)
                                                     : rules::truncateToInt64(idValue->get<double>());
        else if (idValue)
            productId = rules::parseWholeNumber(rules::textOf(*idValue)).value_or(0);
        const double unitPrice = rules::lenientDouble(element, "unit_price_ttc", 0);
        const double quantity = rules::lenientDouble(element, "quantity", 1);

        // A copy of the line gets plain numbers for price and quantity, so CartItem::fromMap does
        // not meet texts or gaps there. A line with neither is read as quantity 1 at price 0.
        Json line = element;
        line["unit_price_ttc"] = unitPrice;
        line["quantity"] = quantity;

        Product product;
        // The catalogue's product is preferred when the id is known. The price noted on the tab
        // still reaches the cart item through `line`.
        if (const std::optional<qsizetype> found = _productIndex.lastPositionOfId(productId)) {
            product = _products.at(*found);
        } else {
            // For an id the catalogue does not have, a product is built from what the line itself
            // says, so that the tab still shows it. With id 42 and no product_ref, the ref becomes
            // ITEM-42.
            product.id = productId;
            product.ref =
                rules::text(element, "product_ref", QStringLiteral("ITEM-") + QString::number(productId));
            product.label = rules::text(element, "product_label", QStringLiteral("Article"));
            product.vatRate = rules::optStrictDouble(element, "vat_rate").value_or(0);
            product.isService = rules::optStrictInt(element, "is_service").value_or(1);
            product.category = rules::text(element, "product_category", QStringLiteral("Général"));
            product.priceTtc = unitPrice;
            product.priceHt = unitPrice;
            // The line says nothing about cost, stock, wholesale or packs, so these are set to
            // zero and the special handling flags to off.
            product.costPriceHt = 0;
            product.stockReel = 0;
            product.minStockAlert = 0;
            product.priceWholesale = 0;
            product.packQty = 0;
            product.packPriceTtc = 0;
            product.is86 = false;
            product.trackImei = false;
            product.trackLots = false;
            product.hasVariants = false;
        }
        // A line that cannot be turned into a cart item is logged and left out; the other lines of
        // the tab are kept.
        try {
            result.append(CartItem::fromMap(line, product));
        } catch (const std::exception& e) {
            _log(QStringLiteral("CartItem parse skipped: ") + QString::fromUtf8(e.what()));
        }
    }
    return result;
}

void QorvaSatelliteClient::_upsertOpenTab(const Json& tab) {
    if (!tab.is_object())
        return;
    // The table id is the key for the tab's lines, its details and its version. The tab's own id
    // takes its place when no table is given, and a tab with neither is not stored.
    QString key = givenText(tab, "table_id").value_or(QString());
    if (key.isEmpty())
        key = rules::optText(tab, "id").value_or(QString()).trimmed();
    if (key.isEmpty())
        return;

    const Json* items = rules::find(tab, "items");
    // Declared outside the branch because `items` may point into it and is used after the branch
    // ends.
    std::optional<Json> decoded;
    // A value under "items" wins over "items_json", which is a text holding JSON and is read only
    // when "items" is missing or null. A text that does not parse leaves the tab with no lines.
    if (rules::isMissing(items)) {
        if (const Json* text = rules::find(tab, "items_json"); !rules::isMissing(text)) {
            decoded = parseJson(rules::textOf(*text).toUtf8());
            items = decoded ? &*decoded : nullptr;
        } else {
            items = nullptr;
        }
    }
    // Everything that can fail comes before anything of this tab is stored.
    QList<CartItem> lines = items && items->is_array() ? _parseCartItemsList(*items) : QList<CartItem>();

    // The details are kept without the lines, which live parsed in _openTabItems, so there are not
    // two versions of them to keep in step.
    Json meta = tab;
    meta.erase("items_json");
    meta.erase("items");
    const std::string metaKey = key.toStdString();

    _openTabItems.insert(key, std::move(lines));
    _openTabMeta[metaKey] = std::move(meta);
    // A missing or unusable version does not erase the one stored before.
    if (const std::optional<qint64> version = versionOf(rules::find(tab, "tab_version")))
        _openTableVersions.insert(key, *version);
    // One tab may also bring versions for other tables. These are written last, so an entry for
    // this tab's own key overrides tab_version. Blank table names and unusable versions are
    // skipped.
    if (const Json* versions = objectAt(tab, "open_table_versions")) {
        for (auto it = versions->begin(); it != versions->end(); ++it) {
            const QString table = QString::fromStdString(it.key()).trimmed();
            if (const std::optional<qint64> version = versionOf(&*it); !table.isEmpty() && version)
                _openTableVersions.insert(table, *version);
        }
    }
}

void QorvaSatelliteClient::_deleteOpenTab(const Json& payload) {
    QString key = givenText(payload, "table_id").value_or(QString());
    if (key.isEmpty()) {
        const QString id = rules::optText(payload, "id").value_or(QString()).trimmed();
        if (id.isEmpty())
            return;
        // Tabs are stored by table where there is one, so an id has to be looked up. For a tab
        // with id tab-9 stored under T4, a deletion of tab-9 compares the keys first, then the
        // stored ids, and ends up with T4.
        for (auto it = _openTabMeta.begin(); it != _openTabMeta.end(); ++it) {
            const QString storedKey = QString::fromStdString(it.key());
            if (storedKey == id || rules::optText(*it, "id") == id) {
                key = storedKey;
                break;
            }
        }
        if (key.isEmpty())
            return;
    }
    // Lines, details, version and ready mark share the key and go together; a leftover would
    // attach itself to the next tab opened on the same table.
    _openTabItems.remove(key);
    _openTabMeta.erase(key.toStdString());
    _openTableVersions.remove(key);
    _readyTableIds.remove(key);
}

void QorvaSatelliteClient::_applyBilliardUpdated(const Json& payload) {
    const Json* list = payload.is_array() ? &payload : listAt(payload, "billiard_sessions");
    // A list, bare or under "billiard_sessions", replaces all sessions, and an empty one clears
    // them. Anything else is treated as a single session to update or add.
    if (list) {
        QList<BilliardSession> sessions;
        for (const Json& element : *list)
            if (element.is_object())
                sessions.append(BilliardSession::fromMap(element));
        _billiardSessions = std::move(sessions);
        return;
    }
    if (!payload.is_object())
        return;
    // The session may be wrapped in "session" or be the payload itself.
    const Json* source = objectAt(payload, "session");
    const Json& map = source ? *source : payload;
    const QString id = rules::optText(map, "id").value_or(QString());
    if (id.isEmpty())
        return;
    BilliardSession session = BilliardSession::fromMap(map);
    QList<BilliardSession> sessions = _billiardSessions;
    auto it =
        std::find_if(sessions.begin(), sessions.end(), [&](const BilliardSession& s) { return s.id == id; });
    if (it != sessions.end())
        *it = session;
    else
        sessions.append(session);
    _billiardSessions = std::move(sessions);
}

void QorvaSatelliteClient::_applyWaiterTableReadyAlert(const Json& payload) {
    const std::optional<QString> tableId = givenText(payload, "table_id");
    // Marked before the ticket is looked at, so that a ticket arriving already served or cancelled
    // can take its table's mark off again in _replaceOrderAndNotifyReady.
    if (tableId)
        _readyTableIds.insert(*tableId);

    if (const Json* order = objectAt(payload, "order")) {
        // An alert is a call in its own right, so the event is forced even if the ticket was ready
        // before.
        _replaceOrderAndNotifyReady(KitchenOrder::fromMap(*order, _scheduler->now()),
                                    /*forceEmitReady=*/true);
        return;
    }
    if (const std::optional<QString> orderId = givenText(payload, "order_id")) {
        for (qsizetype i = 0; i < _kitchenOrders.size(); ++i) {
            if (_kitchenOrders.at(i).id != *orderId)
                continue;
            // Only the ticket's status changes and its items keep theirs. The event is raised even
            // for a ticket that was ready already, as with a complete ticket above. An order id
            // that matches no ticket falls through to the notice built below.
            const KitchenOrder ready = _kitchenOrders.at(i).copyWith({.status = KitchenStatus::ready});
            QList<KitchenOrder> orders = _kitchenOrders;
            orders[i] = ready;
            _kitchenOrders = std::move(orders);
            _emitReadyOrder(ready);
            return;
        }
    }
    // What follows only builds a ticket to announce, which has no use once the streams are closed.
    // The table's mark has been set by then.
    if (_streamsClosed)
        return;
    const DateTime now = _scheduler->now();
    // This ticket exists just to carry the alert to the listeners: it is never added to
    // _kitchenOrders, so it does not show up among the kitchen's tickets.
    KitchenOrder alert;
    if (const std::optional<QString> rawId = rules::optText(payload, "order_id"))
        alert.id = rawId->trimmed();
    else
        alert.id = QStringLiteral("alert_") + QString::number(now.millisSinceEpoch());
    alert.orderNumber = rules::text(payload, "order_number", QStringLiteral("#PRETS"));
    alert.orderType = QStringLiteral("dineIn");
    if (const std::optional<QString> rawTable = rules::optText(payload, "table_id"))
        alert.tableId = rawTable->trimmed();
    alert.tableName = rules::optText(payload, "table_name");
    alert.serverName = rules::text(payload, "waiter_name", QStringLiteral("Cuisine"));
    alert.createdAt = now;
    alert.status = KitchenStatus::ready;
    alert.guestCount = 0;
    alert.isVoidNotice = false;
    alert.isPaid = false;
    alert.showOnTv = false;
    _emitReadyOrder(alert);
}

} // namespace qorva
