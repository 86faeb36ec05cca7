/*
 * Translates free-form application codes into an enumeration member and back. Reading normalises
 * the text and scans a fixed table of synonyms; writing is a switch with one code per member. The
 * two directions are not symmetric, since several codes read as one member: "borne" is read as
 * `kiosk` and written as "kiosk". Each written code is also in the table, so it reads back as the
 * same member.
 */
#include "models/satellite_app_type.h"

namespace qorva {

SatelliteAppType satelliteAppTypeFromCode(const std::optional<QString>& code) {
    // A missing code becomes a null view, which matches no entry and ends in the `kds` fallback.
    return fromString<SatelliteAppType>(code ? QStringView(*code) : QStringView());
}

template <> SatelliteAppType fromString<SatelliteAppType>(QStringView text) {
    struct Entry {
        const char16_t* code;
        SatelliteAppType type;
    };
    static constexpr Entry table[] = {
        {u"kds", SatelliteAppType::kds},
        {u"kdscuisine", SatelliteAppType::kds},
        {u"cuisine", SatelliteAppType::kds},
        {u"kiosk", SatelliteAppType::kiosk},
        {u"kioskclient", SatelliteAppType::kiosk},
        {u"borne", SatelliteAppType::kiosk},
        {u"tv", SatelliteAppType::tv},
        {u"ordercallingscreen", SatelliteAppType::tv},
        {u"calling", SatelliteAppType::tv},
        {u"tv_browser", SatelliteAppType::tvBrowser},
        {u"smart_tv", SatelliteAppType::tvBrowser},
        {u"web_tv", SatelliteAppType::tvBrowser},
        {u"waiter", SatelliteAppType::waiter},
        {u"waitertablet", SatelliteAppType::waiter},
        {u"serveur", SatelliteAppType::waiter},
    };
    // Table codes must be lower case to be found: " TV_Browser " is compared as "tv_browser".
    const QString normalized = text.trimmed().toString().toLower();
    for (const auto& entry : table)
        if (normalized == QStringView(entry.code))
            return entry.type;
    return SatelliteAppType::kds;
}

QString wireCode(SatelliteAppType type) {
    switch (type) {
    case SatelliteAppType::kds:
        return QStringLiteral("kds");
    case SatelliteAppType::kiosk:
        return QStringLiteral("kiosk");
    case SatelliteAppType::tv:
        return QStringLiteral("tv");
    case SatelliteAppType::tvBrowser:
        return QStringLiteral("tv_browser");
    case SatelliteAppType::waiter:
        return QStringLiteral("waiter");
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return QStringLiteral("kds");
}

} // namespace qorva
