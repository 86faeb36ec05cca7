#pragma once

#include "utils/enum_text.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace qorva {

// The kind of satellite application a master serves; this application is always `kiosk`.
enum class SatelliteAppType { kds, kiosk, tv, tvBrowser, waiter };

template <> struct EnumInfo<SatelliteAppType> {
    static constexpr std::string_view typeName = "SatelliteAppType";
    static constexpr std::array<std::string_view, 5> names = {"kds", "kiosk", "tv", "tvBrowser", "waiter"};
};

// The member for a code, trimmed and lower-cased, with the master's synonyms ("borne",
// "serveur", ...); no code and any unknown one give `kds`.
SatelliteAppType satelliteAppTypeFromCode(const std::optional<QString>& code);

// The same rule, as the enumeration's reader from text.
template <> SatelliteAppType fromString<SatelliteAppType>(QStringView text);

// The wire code: "kds", "kiosk", "tv", "tv_browser", "waiter".
QString wireCode(SatelliteAppType type);

} // namespace qorva
