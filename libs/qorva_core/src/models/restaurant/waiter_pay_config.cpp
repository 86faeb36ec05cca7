/*
 * Converts the waiter payment settings between a JSON object and a record of eight flags, and
 * hashes that record. A fresh record supplies the fallback for each key, so changing a default in
 * the header also changes what an absent key means.
 */
#include "models/restaurant/waiter_pay_config.h"

#include "utils/reading_rules.h"

namespace qorva {

WaiterPayConfig WaiterPayConfig::fromMap(const Json& map) {
    using namespace rules;
    WaiterPayConfig c;
    c.waiterPayEnabled = parsedFlag(map, "waiter_pay_enabled", c.waiterPayEnabled);
    c.waiterPayAllowCash = parsedFlag(map, "waiter_pay_allow_cash", c.waiterPayAllowCash);
    c.waiterPayAllowCard = parsedFlag(map, "waiter_pay_allow_card", c.waiterPayAllowCard);
    c.waiterPayAllowMixed = parsedFlag(map, "waiter_pay_allow_mixed", c.waiterPayAllowMixed);
    c.waiterPayAutoPrintReceipt =
        parsedFlag(map, "waiter_pay_auto_print_receipt", c.waiterPayAutoPrintReceipt);
    c.waiterPayRequireOpenShift =
        parsedFlag(map, "waiter_pay_require_open_shift", c.waiterPayRequireOpenShift);
    // The inner call runs first and its result becomes the fallback of the outer one. With only
    // `enable_tips` true, tips are on; with `waiter_pay_enable_tips` false as well, the newer key
    // wins and they are off.
    c.waiterPayEnableTips =
        parsedFlag(map, "waiter_pay_enable_tips", parsedFlag(map, "enable_tips", c.waiterPayEnableTips));
    c.waiterPayAllowAllWaiters = parsedFlag(map, "waiter_pay_allow_all_waiters", c.waiterPayAllowAllWaiters);
    return c;
}

// Tips are written under the newer key alone, so a record read from `enable_tips` moves to
// `waiter_pay_enable_tips` once saved.
Json WaiterPayConfig::toMap() const {
    Json map = Json::object();
    map["waiter_pay_enabled"] = waiterPayEnabled;
    map["waiter_pay_allow_cash"] = waiterPayAllowCash;
    map["waiter_pay_allow_card"] = waiterPayAllowCard;
    map["waiter_pay_allow_mixed"] = waiterPayAllowMixed;
    map["waiter_pay_auto_print_receipt"] = waiterPayAutoPrintReceipt;
    map["waiter_pay_require_open_shift"] = waiterPayRequireOpenShift;
    map["waiter_pay_enable_tips"] = waiterPayEnableTips;
    map["waiter_pay_allow_all_waiters"] = waiterPayAllowAllWaiters;
    return map;
}

// qHashMulti depends on the order of its arguments, so cash-only and card-only records are not
// forced onto the same hash.
size_t qHash(const WaiterPayConfig& c, size_t seed) noexcept {
    return qHashMulti(seed, c.waiterPayEnabled, c.waiterPayAllowCash, c.waiterPayAllowCard,
                      c.waiterPayAllowMixed, c.waiterPayAutoPrintReceipt, c.waiterPayRequireOpenShift,
                      c.waiterPayEnableTips, c.waiterPayAllowAllWaiters);
}

} // namespace qorva
