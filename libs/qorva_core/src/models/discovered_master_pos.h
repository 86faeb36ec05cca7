#pragma once

#include "time/date_time.h"
#include "utils/json.h"

#include <QString>

namespace qorva {

// A master found on the local network by a UDP beacon or a health probe.
struct DiscoveredMasterPos {
    QString ip;
    qint64 port = 8089;
    QString storeName = QStringLiteral("Qorva POS (Caisse Principale)");
    QString masterHwid;
    QString tenantSlug = QStringLiteral("default");
    bool pairingCodeRequired = false;
    QString currencySymbol = QStringLiteral("DH");
    QString version = QStringLiteral("1.1.0");
    DateTime discoveredAt; // local

    // `fallbackIp` stands in for a missing or blank `ip`; `discoveredAt` is the time of reading.
    static DiscoveredMasterPos fromJson(const Json& map, const QString& fallbackIp,
                                        const DateTime& discoveredAt);
    static DiscoveredMasterPos fromJson(const Json& map, const QString& fallbackIp);
    Json toJson() const;
};

} // namespace qorva
