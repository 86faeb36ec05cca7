#pragma once

#include "utils/json.h"

#include <QHashFunctions>

namespace qorva {

// Whether and how waiters take payment at the table. An empty map gives the built-in defaults:
// payment off; cash, card, mixed payment, receipt printing and the open-shift requirement on;
// tips and payment by every waiter off.
struct WaiterPayConfig {
    bool waiterPayEnabled = false;
    bool waiterPayAllowCash = true;
    bool waiterPayAllowCard = true;
    bool waiterPayAllowMixed = true;
    bool waiterPayAutoPrintReceipt = true;
    bool waiterPayRequireOpenShift = true;
    bool waiterPayEnableTips = false;
    bool waiterPayAllowAllWaiters = false;

    // Never fails: an unrecognised value gives the field's default. Tips fall back to the
    // master's older `enable_tips` key.
    static WaiterPayConfig fromMap(const Json& map);
    // The eight waiter_pay_ keys; reads back through fromMap as an equal record.
    Json toMap() const;

    friend bool operator==(const WaiterPayConfig&, const WaiterPayConfig&) = default;
};

size_t qHash(const WaiterPayConfig& config, size_t seed = 0) noexcept;

} // namespace qorva
