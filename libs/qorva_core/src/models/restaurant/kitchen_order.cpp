/*
 * Converts kitchen tickets and their items between JSON maps and structs, and works out which
 * station a ticket belongs to. Reading an order first builds its items, then its own fields;
 * writing has two forms, of which only the network one carries the items and so can be read back
 * whole. Enumerations are written by member name and read through their `fromString`, which turns
 * a missing or unknown word into a default instead of failing. Numbers are stricter: one of the
 * wrong type ends the whole read, even when it sits in a single item.
 */
#include "models/restaurant/kitchen_order.h"

#include "utils/reading_rules.h"

namespace qorva {

namespace {

// Missing text and text that does not parse both come out as none. The order then falls back to
// `now` for `created_at`, while an item's `prepared_at` just stays unset.
std::optional<DateTime> dateTimeOf(const Json& map, std::string_view key) {
    if (auto text = rules::optText(map, key))
        return DateTime::parse(*text);
    return std::nullopt;
}

// An unset time is written as null, so its key is still present in the map.
Json dateTimeJson(const std::optional<DateTime>& time) {
    return time ? jsonText(time->toIso8601()) : Json();
}

// The texts of a `modifiers_json` list; an undecodable text or anything but a list gives none.
std::vector<QString> readModifierTexts(const Json& map) {
    std::vector<QString> out;
    const std::optional<QString> text = rules::optText(map, "modifiers_json");
    if (!text)
        return out;
    // The list is held as JSON text inside the map, not as a nested array, so it needs a second
    // decoding here.
    const std::optional<Json> decoded = parseJson(text->toStdString());
    if (!decoded || !decoded->is_array())
        return out;
    // No element is dropped for its type: each one becomes a text, so a list of three gives three
    // modifiers.
    for (const Json& element : *decoded)
        out.push_back(rules::textOf(element));
    return out;
}

std::vector<KitchenOrderItem> readItems(const Json& map) {
    std::vector<KitchenOrderItem> items;
    const Json* list = rules::find(map, "items");
    if (!list || !list->is_array())
        return items;
    // Elements that are not maps are skipped, but a map with a wrong number in it still raises and
    // ends the read of the whole order.
    for (const Json& element : *list)
        if (element.is_object())
            items.push_back(KitchenOrderItem::fromMap(element));
    return items;
}

} // namespace

KitchenOrderItem KitchenOrderItem::fromMap(const Json& map) {
    KitchenOrderItem item;
    item.modifiers = readModifierTexts(map);
    item.id = rules::text(map, "id", QString());
    item.kitchenOrderId = rules::text(map, "kitchen_order_id", QString());
    item.productId = rules::strictInt(map, "product_id", 0);
    item.productRef = rules::text(map, "product_ref", QString());
    item.productLabel = rules::text(map, "product_label", QString());
    item.quantity = rules::strictDouble(map, "quantity", 1);
    // A missing key is passed on as empty text, which gives `main` here, `pending` for the status
    // and `hotKitchen` for the station.
    item.course = fromString<CourseType>(rules::text(map, "course", QString()));
    item.status = fromString<KitchenStatus>(rules::text(map, "status", QString()));
    item.notes = rules::optText(map, "notes");
    item.station = fromString<KitchenStation>(rules::text(map, "station", QString()));
    item.preparedAt = dateTimeOf(map, "prepared_at");
    return item;
}

Json KitchenOrderItem::toMap() const {
    Json map = Json::object();
    map["id"] = jsonText(id);
    map["kitchen_order_id"] = jsonText(kitchenOrderId);
    map["product_id"] = productId;
    map["product_ref"] = jsonText(productRef);
    map["product_label"] = jsonText(productLabel);
    map["quantity"] = quantity;
    map["course"] = jsonText(enumName(course));
    map["status"] = jsonText(enumName(status));
    Json texts = Json::array();
    for (const QString& modifier : modifiers)
        texts.push_back(jsonText(modifier));
    // Written as one JSON text, the form readModifierTexts() expects; a plain array here would not
    // match it. No modifiers give the text "[]".
    map["modifiers_json"] = dumpJson(texts);
    map["notes"] = jsonOptText(notes);
    map["station"] = jsonText(enumName(station));
    map["prepared_at"] = dateTimeJson(preparedAt);
    return map;
}

KitchenOrderItem KitchenOrderItem::copyWith(KitchenStatus newStatus,
                                            std::optional<DateTime> newPreparedAt) const {
    KitchenOrderItem copy = *this;
    copy.status = newStatus;
    // A call without a time keeps the old one, so this method cannot clear `preparedAt`.
    if (newPreparedAt)
        copy.preparedAt = newPreparedAt;
    return copy;
}

KitchenOrder KitchenOrder::fromMap(const Json& map, const DateTime& now) {
    KitchenOrder order;
    // Items come before the order's own numbers, so when both an item's `quantity` and
    // `guest_count` are wrong, the item's error is the one raised.
    order.items = readItems(map);
    // A blank station must stay unset: parsed, it would become `hotKitchen`, and resolvedStation()
    // would then never look at the items.
    if (auto station = rules::optText(map, "station"); station && !station->trimmed().isEmpty())
        order.station = fromString<KitchenStation>(*station);
    order.id = rules::text(map, "id", QString());
    order.orderNumber = rules::text(map, "order_number", QStringLiteral("#01"));
    order.orderType = rules::text(map, "order_type", QStringLiteral("dineIn"));
    order.tableId = rules::optText(map, "table_id");
    order.tableName = rules::optText(map, "table_name");
    order.floorName = rules::optText(map, "floor_name");
    order.serverName = rules::text(map, "server_name", QStringLiteral("Serveur"));
    order.createdAt = dateTimeOf(map, "created_at").value_or(now);
    order.status = fromString<KitchenStatus>(rules::text(map, "status", QString()));
    order.tentNumber = rules::optText(map, "tent_number");
    order.generalNotes = rules::optText(map, "general_notes");
    order.guestCount = rules::strictInt(map, "guest_count", 0);
    order.isVoidNotice = rules::oneOrTrueFlag(map, "is_void_notice");
    order.voidReason = rules::optText(map, "void_reason");
    order.isPaid = rules::oneOrTrueFlag(map, "is_paid");
    order.saleId = rules::optText(map, "sale_id");
    order.dailyCallNumber = rules::optStrictInt(map, "daily_call_number");
    order.showOnTv = rules::oneOrTrueFlag(map, "show_on_tv");
    return order;
}

Json KitchenOrder::toMap() const {
    Json map = Json::object();
    map["id"] = jsonText(id);
    map["order_number"] = jsonText(orderNumber);
    map["order_type"] = jsonText(orderType);
    map["table_id"] = jsonOptText(tableId);
    map["table_name"] = jsonOptText(tableName);
    map["floor_name"] = jsonOptText(floorName);
    map["server_name"] = jsonText(serverName);
    map["created_at"] = jsonText(createdAt.toIso8601());
    map["status"] = jsonText(enumName(status));
    map["tent_number"] = jsonOptText(tentNumber);
    map["general_notes"] = jsonOptText(generalNotes);
    map["guest_count"] = guestCount;
    // Null keeps "no station of its own" apart from a real one; fromMap() reads it back as unset.
    map["station"] = station ? jsonText(enumName(*station)) : Json();
    // Flags travel as the numbers 1 and 0, not as JSON booleans.
    map["is_void_notice"] = isVoidNotice ? 1 : 0;
    map["void_reason"] = jsonOptText(voidReason);
    map["is_paid"] = isPaid ? 1 : 0;
    map["sale_id"] = jsonOptText(saleId);
    // An unset call number is written as null and not as 0, so the two stay distinct.
    map["daily_call_number"] = dailyCallNumber ? Json(*dailyCallNumber) : Json();
    map["show_on_tv"] = showOnTv ? 1 : 0;
    return map;
}

// Starts from toMap(), so a field added there also reaches the network form.
Json KitchenOrder::toNetworkMap() const {
    Json map = toMap();
    Json list = Json::array();
    for (const KitchenOrderItem& item : items)
        list.push_back(item.toMap());
    map["items"] = std::move(list);
    return map;
}

// `changes` is taken by value so that its item list can be moved into the copy. A given but empty
// list does replace the items; only an unset one keeps them.
KitchenOrder KitchenOrder::copyWith(Changes changes) const {
    KitchenOrder copy = *this;
    if (changes.items)
        copy.items = std::move(*changes.items);
    if (changes.status)
        copy.status = *changes.status;
    return copy;
}

KitchenStation KitchenOrder::resolvedStation() const {
    // `all` on the ticket counts as undecided: a ticket marked `all` whose items are both for the
    // bar resolves to `bar`.
    if (station && *station != KitchenStation::all)
        return *station;
    // This check must come before front(), which is undefined on an empty vector.
    if (items.empty())
        return KitchenStation::all;
    // Comparing with the first item is enough: bar, bar gives `bar`, while bar, grill stops at the
    // second item and gives `all`.
    const KitchenStation first = items.front().station;
    for (const KitchenOrderItem& item : items)
        if (item.station != first)
            return KitchenStation::all;
    return first;
}

} // namespace qorva
