#pragma once

#include "utils/enum_text.h"
#include "utils/json.h"

#include <QHashFunctions>
#include <QStringView>

namespace qorva {

// Which tables a waiter may see and open.
enum class WaiterTableAccessMode { allAccess, visibleLocked, hideOthers, ownOrdersOnly };

template <> struct EnumInfo<WaiterTableAccessMode> {
    static constexpr std::string_view typeName = "WaiterTableAccessMode";
    static constexpr std::array<std::string_view, 4> names = {"allAccess", "visibleLocked", "hideOthers",
                                                              "ownOrdersOnly"};
};

// Trimmed and lower-cased, so the member names read back; no text and any unknown one give
// `allAccess`.
template <> WaiterTableAccessMode fromString<WaiterTableAccessMode>(QStringView text);

// The master's rules for the waiters' view of the floor plan. An empty map gives the built-in
// defaults.
struct TableAccessConfig {
    WaiterTableAccessMode waiterTableAccessMode = WaiterTableAccessMode::allAccess;
    bool allowOpenUnassignedTables = true;
    bool hideOtherWaitersAmounts = true;
    bool allowManagerOverrideLockedTable = true;

    // Never fails: an unrecognised value gives the field's default.
    static TableAccessConfig fromMap(const Json& map);
    // Reads back through fromMap as an equal record.
    Json toMap() const;

    friend bool operator==(const TableAccessConfig&, const TableAccessConfig&) = default;
};

size_t qHash(const TableAccessConfig& config, size_t seed = 0) noexcept;

} // namespace qorva
