/*
 * Converts a found master between a JSON map and the struct. Reading replaces missing values with
 * defaults, and the shorter overload hands the current time to the full one. The time is never
 * read from the map although writing puts it under `discovered_at`, so a value read back from its
 * own JSON carries the time of the new reading.
 */
#include "models/discovered_master_pos.h"

#include "utils/reading_rules.h"

namespace qorva {

namespace {

// The trimmed text form when it is not blank.
std::optional<QString> nonBlankTrimmed(const Json& map, std::string_view key) {
    auto value = rules::optText(map, key);
    if (!value)
        return std::nullopt;
    QString trimmed = value->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

DiscoveredMasterPos DiscoveredMasterPos::fromJson(const Json& map, const QString& fallbackIp,
                                                  const DateTime& discoveredAt) {
    DiscoveredMasterPos m;
    m.ip = nonBlankTrimmed(map, "ip").value_or(fallbackIp);
    m.port = rules::lenientInt(map, "port", 8089);
    // A name of spaces alone counts as missing here, as it does for `ip`, so the default takes its
    // place.
    m.storeName =
        nonBlankTrimmed(map, "store_name").value_or(QStringLiteral("Qorva POS (Caisse Principale)"));
    m.masterHwid = rules::text(map, "master_hwid", QString());
    m.tenantSlug = rules::text(map, "tenant_slug", QStringLiteral("default"));
    m.pairingCodeRequired = rules::trueOnlyFlag(map, "pairing_code_required");
    m.currencySymbol = rules::text(map, "currency_symbol", QStringLiteral("DH"));
    m.version = rules::text(map, "version", QStringLiteral("1.1.0"));
    m.discoveredAt = discoveredAt.toLocal();
    return m;
}

DiscoveredMasterPos DiscoveredMasterPos::fromJson(const Json& map, const QString& fallbackIp) {
    return fromJson(map, fallbackIp, DateTime::now());
}

Json DiscoveredMasterPos::toJson() const {
    Json m = Json::object();
    m["ip"] = jsonText(ip);
    m["port"] = static_cast<std::int64_t>(port);
    m["store_name"] = jsonText(storeName);
    m["master_hwid"] = jsonText(masterHwid);
    m["tenant_slug"] = jsonText(tenantSlug);
    m["pairing_code_required"] = pairingCodeRequired;
    m["currency_symbol"] = jsonText(currencySymbol);
    m["version"] = jsonText(version);
    // The struct's time can be set directly, without the reader's conversion, so it is converted
    // to local again before it is written.
    m["discovered_at"] = jsonText(discoveredAt.toLocal().toIso8601());
    return m;
}

} // namespace qorva
