#pragma once

#include "models/satellite_app_type.h"
#include "utils/json.h"

#include <QString>

#include <chrono>
#include <optional>

namespace qorva {

// The lease a master issues to a paired device. The signature is the master's; the kiosk
// carries it unchanged and never verifies it.
struct LanLeaseToken {
    QString deviceId;
    QString deviceName = QStringLiteral("Terminal");
    SatelliteAppType appType = SatelliteAppType::kds;
    QString clientName;
    QString tenantSlug = QStringLiteral("default");
    QString masterHwid;
    QString masterIp;
    qint64 masterPort = 8089;
    QString currencySymbol = QStringLiteral("DH");
    qint64 issuedAtMs = 0;
    qint64 validUntilMs = 0; // exclusive
    QString signature;

    static LanLeaseToken fromJson(const Json& map);
    Json toJson() const;

    // base64url (padded) of the compact JSON of `toJson`.
    QString encodeToken() const;
    // The lease a token text holds; none for anything that is not base64 of a UTF-8 JSON object.
    static std::optional<LanLeaseToken> decodeToken(const QString& token);

    // `nowMs`: milliseconds since the Unix epoch.
    bool isValidAt(qint64 nowMs) const { return nowMs < validUntilMs; }
    bool isValidNow() const;
    // Time left before `validUntilMs`, never negative.
    std::chrono::milliseconds remainingDurationAt(qint64 nowMs) const;
    std::chrono::milliseconds remainingDuration() const;
};

} // namespace qorva
