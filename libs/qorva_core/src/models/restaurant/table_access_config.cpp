/*
 * Converts the waiters' table rules between a JSON object and a plain record, and hashes that
 * record. Each flag is read with the new record's own value as fallback, so the defaults stand
 * only in the header.
 */
#include "models/restaurant/table_access_config.h"

#include "utils/reading_rules.h"

namespace qorva {

template <> WaiterTableAccessMode fromString<WaiterTableAccessMode>(QStringView text) {
    const QString t = text.trimmed().toString().toLower();
    // The text is lower-case by now, so a new alias must be spelled in lower case or it can never
    // match.
    if (t == u"visiblelocked" || t == u"visible_locked" || t == u"locked")
        return WaiterTableAccessMode::visibleLocked;
    if (t == u"hideothers" || t == u"hide_others" || t == u"assignedonlyhidden" ||
        t == u"assigned_only_hidden")
        return WaiterTableAccessMode::hideOthers;
    if (t == u"ownordersonly" || t == u"own_orders_only" || t == u"privateorders" || t == u"private_orders")
        return WaiterTableAccessMode::ownOrdersOnly;
    // "allaccess" has no test of its own and ends here along with the unknown texts.
    return WaiterTableAccessMode::allAccess;
}

TableAccessConfig TableAccessConfig::fromMap(const Json& map) {
    using namespace rules;
    TableAccessConfig c;
    c.waiterTableAccessMode =
        fromString<WaiterTableAccessMode>(text(map, "waiter_table_access_mode", QString()));
    c.allowOpenUnassignedTables =
        parsedFlag(map, "allow_open_unassigned_tables", c.allowOpenUnassignedTables);
    c.hideOtherWaitersAmounts = parsedFlag(map, "hide_other_waiters_amounts", c.hideOtherWaitersAmounts);
    c.allowManagerOverrideLockedTable =
        parsedFlag(map, "allow_manager_override_locked_table", c.allowManagerOverrideLockedTable);
    return c;
}

Json TableAccessConfig::toMap() const {
    Json map = Json::object();
    // Goes out as the member name: "hideOthers" comes back through fromString as "hideothers" and
    // matches there.
    map["waiter_table_access_mode"] = jsonText(enumName(waiterTableAccessMode));
    map["allow_open_unassigned_tables"] = allowOpenUnassignedTables;
    map["hide_other_waiters_amounts"] = hideOtherWaitersAmounts;
    map["allow_manager_override_locked_table"] = allowManagerOverrideLockedTable;
    return map;
}

// The defaulted == takes in new fields by itself, but this list has to be extended by hand.
size_t qHash(const TableAccessConfig& c, size_t seed) noexcept {
    return qHashMulti(seed, static_cast<int>(c.waiterTableAccessMode), c.allowOpenUnassignedTables,
                      c.hideOtherWaitersAmounts, c.allowManagerOverrideLockedTable);
}

} // namespace qorva
