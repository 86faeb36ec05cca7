/*
 * Turns a lease into a text token and back, and tells how long it lasts. Encoding goes from the
 * fields through `toJson` and JSON bytes to base64url; decoding walks those steps back and gives
 * no result as soon as one fails. The validity methods compare an instant with `validUntilMs`, and
 * the variants without an argument pass them the wall clock.
 */
#include "models/lan_lease_token.h"

#include "time/date_time.h"
#include "utils/base64url.h"
#include "utils/reading_rules.h"

#include <QStringDecoder>

#include <limits>

namespace qorva {

namespace {

qint64 wallClockMillis() {
    return DateTime::nowUtc().millisSinceEpoch();
}

// Stateless makes a sequence cut off at the end an error. Storing the result in a QString is what
// runs the decoding, so `hasError` has to be read after it.
bool isStrictUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

} // namespace

LanLeaseToken LanLeaseToken::fromJson(const Json& map) {
    using namespace rules;
    LanLeaseToken t;
    t.deviceId = text(map, "device_id", QString());
    t.deviceName = text(map, "device_name", QStringLiteral("Terminal"));
    t.appType = satelliteAppTypeFromCode(optText(map, "app_type"));
    t.clientName = text(map, "client_name", QString());
    t.tenantSlug = text(map, "tenant_slug", QStringLiteral("default"));
    t.masterHwid = text(map, "master_hwid", QString());
    t.masterIp = text(map, "master_ip", QString());
    t.masterPort = lenientInt(map, "master_port", 8089);
    t.currencySymbol = text(map, "currency_symbol", QStringLiteral("DH"));
    t.issuedAtMs = lenientInt(map, "issued_at_ms", 0);
    // A lease without an end gets 0, so `isValidAt` is false for it at any time from the epoch on.
    t.validUntilMs = lenientInt(map, "valid_until_ms", 0);
    t.signature = text(map, "signature", QString());
    return t;
}

Json LanLeaseToken::toJson() const {
    Json m = Json::object();
    m["device_id"] = jsonText(deviceId);
    m["device_name"] = jsonText(deviceName);
    m["app_type"] = jsonText(wireCode(appType));
    m["client_name"] = jsonText(clientName);
    m["tenant_slug"] = jsonText(tenantSlug);
    m["master_hwid"] = jsonText(masterHwid);
    m["master_ip"] = jsonText(masterIp);
    m["master_port"] = static_cast<std::int64_t>(masterPort);
    m["currency_symbol"] = jsonText(currencySymbol);
    m["issued_at_ms"] = static_cast<std::int64_t>(issuedAtMs);
    m["valid_until_ms"] = static_cast<std::int64_t>(validUntilMs);
    m["signature"] = jsonText(signature);
    return m;
}

QString LanLeaseToken::encodeToken() const {
    return QString::fromLatin1(base64UrlEncode(dumpJsonUtf8(toJson())));
}

std::optional<LanLeaseToken> LanLeaseToken::decodeToken(const QString& token) {
    const auto bytes = base64UrlDecode(token.trimmed().toUtf8());
    if (!bytes || !isStrictUtf8(*bytes))
        return std::nullopt;
    const auto json = parseJson(*bytes);
    // An array or a bare number is valid JSON too, but `fromJson` needs named keys.
    if (!json || !json->is_object())
        return std::nullopt;
    return fromJson(*json);
}

bool LanLeaseToken::isValidNow() const {
    return isValidAt(wallClockMillis());
}

std::chrono::milliseconds LanLeaseToken::remainingDurationAt(qint64 nowMs) const {
    if (nowMs >= validUntilMs)
        return std::chrono::milliseconds(0);
    qint64 left = 0;
    // The end is later than `nowMs` here, so the difference can only overflow upwards, for
    // instance with the largest qint64 as end and `nowMs` at -1; it then saturates.
    if (__builtin_sub_overflow(validUntilMs, nowMs, &left))
        left = std::numeric_limits<qint64>::max();
    return std::chrono::milliseconds(left);
}

std::chrono::milliseconds LanLeaseToken::remainingDuration() const {
    return remainingDurationAt(wallClockMillis());
}

} // namespace qorva
