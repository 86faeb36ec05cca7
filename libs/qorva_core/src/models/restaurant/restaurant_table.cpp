/*
 * Reads restaurant tables and floors from JSON maps and turns the words of five enumerations into
 * members. The enumeration parsers share one matching helper and differ in their words, their
 * fallback and whether they trim. The table reader passes a missing word on as empty text, which
 * leads to that fallback. Most numbers are strict and raise on a wrong type, while the two waiter
 * ids also accept text and become none when it cannot be read.
 */
#include "models/restaurant/restaurant_table.h"

#include "utils/reading_rules.h"

#include <initializer_list>
#include <utility>

namespace qorva {

namespace {

using namespace rules;

// The member of the first group of texts that holds `t`, else `fallback`.
template <class E>
E match(const QString& t, std::initializer_list<std::pair<std::initializer_list<const char16_t*>, E>> table,
        E fallback) {
    // Groups are tried in order and the text must equal a whole candidate. `t` must already be
    // lower-cased by the caller. The enumeration type is deduced from `fallback`, since the nested
    // braces take no part in deduction.
    for (const auto& [texts, member] : table)
        for (const char16_t* candidate : texts)
            if (t == QStringView(candidate))
                return member;
    return fallback;
}

QString trimmedLower(QStringView text) {
    return text.trimmed().toString().toLower();
}

// Absent or null: none; a number: its integer part; anything else: its text form as a whole
// decimal number, or none when it does not parse.
std::optional<qint64> looseOptionalInt(const Json& map, std::string_view key) {
    const Json* value = find(map, key);
    // An absent key has no value to point at, so this return must come before the dereferences
    // below.
    if (isMissing(value))
        return std::nullopt;
    // 7.9 gives 7. Numbers take this branch so that a fraction is cut off instead of failing the
    // whole-number parse below.
    if (value->is_number())
        return optStrictInt(value, key);
    // The text "12" gives 12 and "abc" gives none, where a strict read would raise on both.
    return parseWholeNumber(textOf(*value));
}

// None covers both a missing text and one that is not a readable date, so a bad `seated_at` does
// not end the read.
std::optional<DateTime> optDateTime(const Json& map, std::string_view key) {
    const auto value = optText(map, key);
    if (!value)
        return std::nullopt;
    return DateTime::parse(*value);
}

} // namespace

// Lower-cased but not trimmed: "Ronde" gives `round`, while " ronde" gives `square`.
template <> TableShape fromString<TableShape>(QStringView text) {
    return match(text.toString().toLower(),
                 {
                     {{u"round", u"ronde"}, TableShape::round},
                     {{u"rectangle", u"rectangulaire"}, TableShape::rectangle},
                     {{u"booth", u"banquette"}, TableShape::booth},
                 },
                 TableShape::square);
}

// Not trimmed either. `free` is listed nowhere, so an unknown status also shows the table as free.
template <> TableStatus fromString<TableStatus>(QStringView text) {
    return match(text.toString().toLower(),
                 {
                     {{u"occupied", u"occupee"}, TableStatus::occupied},
                     {{u"kitchensent", u"kitchen_sent", u"encuisine"}, TableStatus::kitchenSent},
                     {{u"billrequested", u"bill_requested", u"addition"}, TableStatus::billRequested},
                     {{u"paidcleaning", u"cleaning"}, TableStatus::paidCleaning},
                 },
                 TableStatus::free);
}

// Trimmed first, so " VIP " gives `consoleVip`; a blank or unknown kind is an ordinary dining
// table.
template <> TableKind fromString<TableKind>(QStringView text) {
    return match(
        trimmedLower(text),
        {
            {{u"billiardpool", u"billiard_pool", u"billiard", u"billard", u"pool"}, TableKind::billiardPool},
            {{u"snooker"}, TableKind::snooker},
            {{u"consolevip", u"console_vip", u"ps5", u"vip", u"console"}, TableKind::consoleVip},
        },
        TableKind::dining);
}

template <> BilliardRelayType fromString<BilliardRelayType>(QStringView text) {
    return match(trimmedLower(text),
                 {
                     {{u"shellyhttp", u"shelly", u"shelly_http"}, BilliardRelayType::shellyHttp},
                     {{u"modbustcp", u"modbus", u"modbus_tcp"}, BilliardRelayType::modbusTcp},
                     {{u"customhttp", u"custom_http", u"http"}, BilliardRelayType::customHttp},
                 },
                 BilliardRelayType::none);
}

// Only the pulse words need listing; anything else, blank text included, gives `lampOnOff`.
template <> BilliardRelayTriggerMode fromString<BilliardRelayTriggerMode>(QStringView text) {
    return match(trimmedLower(text),
                 {
                     {{u"coinpulse", u"coin_pulse", u"pulse"}, BilliardRelayTriggerMode::coinPulse},
                 },
                 BilliardRelayTriggerMode::lampOnOff);
}

RestaurantTable RestaurantTable::fromMap(const Json& map) {
    // Keys are read in the master's order: the first numeric key that breaks the rule ends the read.
    RestaurantTable t;
    // Passing the fresh table's own field as the fallback keeps each default in one place, the
    // struct's declaration. A strict read that raises leaves `t` behind, so the caller never
    // receives a half-filled table.
    t.id = text(map, "id", t.id);
    t.floorId = text(map, "floor_id", t.floorId);
    t.numberOrName = text(map, "number_or_name", t.numberOrName);
    t.seats = strictInt(map, "seats", t.seats);
    t.shape = fromString<TableShape>(text(map, "shape", QString()));
    t.posX = strictDouble(map, "pos_x", t.posX);
    t.posY = strictDouble(map, "pos_y", t.posY);
    t.width = strictDouble(map, "width", t.width);
    t.height = strictDouble(map, "height", t.height);
    t.status = fromString<TableStatus>(text(map, "status", QString()));
    t.activeOrderId = optText(map, "active_order_id");
    t.activeOrderNumber = optText(map, "active_order_number");
    t.waiterName = optText(map, "waiter_name");
    // Waiter ids are read leniently: a text here gives a number or none, while a text under
    // `seats` raises.
    t.activeWaiterId = looseOptionalInt(map, "active_waiter_id");
    t.assignedWaiterId = looseOptionalInt(map, "assigned_waiter_id");
    t.assignedWaiterName = optText(map, "assigned_waiter_name");
    t.seatedAt = optDateTime(map, "seated_at");
    t.totalAmount = strictDouble(map, "total_amount", t.totalAmount);
    t.guestCount = strictInt(map, "guest_count", t.guestCount);
    t.notes = optText(map, "notes");
    t.tableKind = fromString<TableKind>(text(map, "table_kind", QString()));
    // A missing mode gives `hourly`, whatever the table's kind, so dining tables carry a billing
    // mode as well.
    t.billiardBillingMode = fromString<BilliardBillingMode>(text(map, "billiard_billing_mode", QString()));
    t.hourlyRate = strictDouble(map, "hourly_rate", t.hourlyRate);
    t.nightHourlyRate = strictDouble(map, "night_hourly_rate", t.nightHourlyRate);
    t.perGameRate = strictDouble(map, "per_game_rate", t.perGameRate);
    t.relayType = fromString<BilliardRelayType>(text(map, "relay_type", QString()));
    t.relayHost = optText(map, "relay_host");
    t.relayChannel = strictInt(map, "relay_channel", t.relayChannel);
    t.relayTriggerMode = fromString<BilliardRelayTriggerMode>(text(map, "relay_trigger_mode", QString()));
    return t;
}

// Follows the table reader: the floor's own defaults serve as fallbacks. `order_index` and the two
// grid sizes are strict, so a text in one of them ends the read.
Floor Floor::fromMap(const Json& map) {
    Floor f;
    f.id = text(map, "id", f.id);
    f.name = text(map, "name", f.name);
    f.orderIndex = strictInt(map, "order_index", f.orderIndex);
    f.gridWidth = strictDouble(map, "grid_width", f.gridWidth);
    f.gridHeight = strictDouble(map, "grid_height", f.gridHeight);
    f.colorHex = optText(map, "color_hex");
    f.isActive = integerFlag(map, "is_active");
    return f;
}

} // namespace qorva
