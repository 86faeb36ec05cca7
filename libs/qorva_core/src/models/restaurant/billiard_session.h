#pragma once

#include "utils/enum_text.h"
#include "utils/json.h"

#include <QString>
#include <QStringView>

namespace qorva {

// How a game table is billed.
enum class BilliardBillingMode { hourly, perGame, prepaid };

template <> struct EnumInfo<BilliardBillingMode> {
    static constexpr std::string_view typeName = "BilliardBillingMode";
    static constexpr std::array<std::string_view, 3> names = {"hourly", "perGame", "prepaid"};
};

// Trimmed and lower-cased, with the master's French words ("partie", "forfait"); no text, a blank
// one and any unknown one give `hourly`.
template <> BilliardBillingMode fromString<BilliardBillingMode>(QStringView text);

// The state of a timed session on a game table.
enum class BilliardSessionStatus { active, paused, billed, cancelled };

template <> struct EnumInfo<BilliardSessionStatus> {
    static constexpr std::string_view typeName = "BilliardSessionStatus";
    static constexpr std::array<std::string_view, 4> names = {"active", "paused", "billed", "cancelled"};
};

// Trimmed and lower-cased ("paid" and "closed" are billed, "canceled" is cancelled); no text and
// any unknown one give `active`.
template <> BilliardSessionStatus fromString<BilliardSessionStatus>(QStringView text);

// A timed session on one of the master's game tables. The kiosk keeps sessions by id only.
struct BilliardSession {
    QString id;

    // Reads the master's session map. The other keys of the map are not kept, but a numeric one
    // holding anything but a number raises DomainTypeError, as the master's own reader does.
    static BilliardSession fromMap(const Json& map);
};

} // namespace qorva
