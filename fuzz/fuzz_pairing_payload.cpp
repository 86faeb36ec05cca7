// Pairing payloads: any text either is refused or names a host and port that build a valid URL
// for that same host, and nothing else.
#include "fuzz_client.h"

#include <QHostAddress>

namespace {

bool sameHost(const QString& urlHost, const QString& host) {
    QHostAddress a;
    QHostAddress b;
    if (a.setAddress(urlHost) && b.setAddress(host))
        return a == b;
    return urlHost.compare(host, Qt::CaseInsensitive) == 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qorva::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qorva;
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const std::optional<PairingPayload> payload = QorvaSatelliteClient::parsePairingPayload(text);
    if (!payload)
        return 0;
    if (payload->host.isEmpty() || !QorvaSatelliteClient::isAcceptableHost(payload->host) ||
        payload->port < 1 || payload->port > 65535)
        __builtin_trap();
    for (const std::optional<QString>& field : {payload->pairingCode, payload->storeName})
        if (field && (field->isEmpty() || *field != field->trimmed()))
            __builtin_trap();
    const std::optional<QString> base = QorvaSatelliteClient::_baseUrlFor(payload->host, payload->port);
    if (!base)
        __builtin_trap();
    // The URL the client builds for it names that host and port, with no user, path or query.
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(payload->host);
    url.setPort(static_cast<int>(payload->port));
    url.setPath(QStringLiteral("/api/mesh/auth"));
    if (!url.isValid() || !sameHost(url.host(), payload->host) || url.port() != payload->port ||
        !url.userInfo().isEmpty() || url.path() != u"/api/mesh/auth" || url.hasQuery())
        __builtin_trap();
    const QUrl fromBase(*base + QStringLiteral("/api/health"));
    if (!fromBase.isValid() || !sameHost(fromBase.host(), payload->host) ||
        fromBase.port() != payload->port || fromBase.path() != u"/api/health")
        __builtin_trap();
    return 0;
}
