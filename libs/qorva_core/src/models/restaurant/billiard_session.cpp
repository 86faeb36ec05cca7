#include "models/restaurant/billiard_session.h"

#include "utils/reading_rules.h"

namespace qorva {

template <> BilliardBillingMode fromString<BilliardBillingMode>(QStringView text) {
    const QString t = text.trimmed().toString().toLower();
    if (t == u"pergame" || t == u"per_game" || t == u"partie" || t == u"game")
        return BilliardBillingMode::perGame;
    if (t == u"prepaid" || t == u"forfait" || t == u"package")
        return BilliardBillingMode::prepaid;
    return BilliardBillingMode::hourly;
}

template <> BilliardSessionStatus fromString<BilliardSessionStatus>(QStringView text) {
    const QString t = text.trimmed().toString().toLower();
    if (t == u"paused")
        return BilliardSessionStatus::paused;
    if (t == u"billed" || t == u"paid" || t == u"closed")
        return BilliardSessionStatus::billed;
    if (t == u"cancelled" || t == u"canceled")
        return BilliardSessionStatus::cancelled;
    return BilliardSessionStatus::active;
}

BilliardSession BilliardSession::fromMap(const Json& map) {
    using namespace rules;
    BilliardSession session;
    session.id = text(map, "id", QString());

    // The session's other keys are not kept. The texts, dates and enumerations among them accept
    // any value; the numeric ones are checked in the master's order, so the first one holding a
    // text, a boolean, a list or a map ends the read.
    optStrictInt(map, "paused_total_seconds");
    optStrictInt(map, "prepaid_minutes");
    optStrictInt(map, "games_count");
    optStrictDouble(map, "hourly_rate");
    optStrictDouble(map, "night_hourly_rate");
    optStrictInt(map, "night_start_hour");
    optStrictDouble(map, "per_game_rate");
    optStrictInt(map, "min_charge_minutes");
    optStrictInt(map, "rounding_minutes");
    optStrictDouble(map, "manual_adjustment");
    optStrictDouble(map, "computed_amount");
    return session;
}

} // namespace qorva
