// Pairing payloads: the one piece of text the master hands a new kiosk (a JSON object, a link,
// host:port or a bare host), read into an address, a port, a code and a store name.
#include "qorva_satellite_client.h"

#include "utils/reading_rules.h"

#include <QRegularExpression>

namespace qorva {

namespace {

constexpr qint64 kDefaultPort = 8089;

const QString kInvalidPayloadText = QStringLiteral(
    "Code de jumelage invalide. Collez le code JSON Qorva, un lien qorva://pair ou une adresse IP:Port.");

bool isValidPort(qint64 port) {
    return port >= 1 && port <= 65535;
}

std::optional<QString> nonEmpty(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// An IPv6 literal, with or without brackets; none for anything else.
std::optional<QString> ipv6Literal(const QString& text) {
    QString literal = text;
    if (literal.startsWith(u'[') && literal.endsWith(u']'))
        literal = literal.mid(1, literal.size() - 2);
    if (!literal.contains(u':'))
        return std::nullopt;
    QHostAddress address;
    if (!address.setAddress(literal) || address.protocol() != QAbstractSocket::IPv6Protocol)
        return std::nullopt;
    return literal;
}

// The host as the client keeps it (an IPv6 literal without brackets); none when the client's
// host check refuses it.
std::optional<QString> acceptedHost(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    const QString host = ipv6Literal(text).value_or(text);
    if (!QorvaSatelliteClient::isAcceptableHost(host))
        return std::nullopt;
    return host;
}

std::optional<PairingPayload> make(const QString& hostText, qint64 port, std::optional<QString> code,
                                   std::optional<QString> store) {
    const std::optional<QString> host = acceptedHost(hostText);
    if (!host || !isValidPort(port))
        return std::nullopt;
    return PairingPayload{*host, port, std::move(code), std::move(store)};
}

// The text of the first of two keys that is present and not null, trimmed.
QString firstPresentText(const Json& map, std::string_view key, std::string_view fallbackKey) {
    std::optional<QString> text = rules::optText(map, key);
    if (!text)
        text = rules::optText(map, fallbackKey);
    return text.value_or(QString()).trimmed();
}

std::optional<PairingPayload> fromJsonObject(const QString& text) {
    const std::optional<Json> value = parseJson(text.toUtf8());
    if (!value || !value->is_object())
        return std::nullopt;
    const Json& map = *value;
    const QString host = firstPresentText(map, "ip", "host");
    if (host.isEmpty())
        return std::nullopt;
    const qint64 port = rules::lenientInt(map, "port", kDefaultPort);
    return make(host, port, nonEmpty(firstPresentText(map, "pin", "pairing_code")),
                nonEmpty(firstPresentText(map, "store", "store_name")));
}

// A link's query read as form data: "+" is a space, and a later key wins over an earlier one.
QHash<QString, QString> formQuery(const QString& encodedQuery) {
    QHash<QString, QString> values;
    const auto decode = [](QStringView part) {
        QString plus = part.toString();
        plus.replace(u'+', u' ');
        return QUrl::fromPercentEncoding(plus.toUtf8());
    };
    for (const QStringView item : QStringView(encodedQuery).split(u'&')) {
        if (item.isEmpty())
            continue;
        const qsizetype eq = item.indexOf(u'=');
        if (eq == 0)
            continue;
        if (eq < 0)
            values.insert(decode(item), QString());
        else
            values.insert(decode(item.first(eq)), decode(item.sliced(eq + 1)));
    }
    return values;
}

std::optional<PairingPayload> fromLink(const QString& text, bool isHttp) {
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return std::nullopt;
    const QHash<QString, QString> query = formQuery(url.query(QUrl::FullyEncoded));
    const auto value = [&query](const QString& key, const QString& fallbackKey) -> QString {
        if (auto it = query.constFind(key); it != query.constEnd())
            return it->trimmed();
        return query.value(fallbackKey).trimmed();
    };

    QString host = value(QStringLiteral("ip"), QStringLiteral("host"));
    if (host.isEmpty()) {
        if (!isHttp)
            return std::nullopt;
        host = url.host().trimmed();
        if (host.isEmpty())
            return std::nullopt;
    }
    qint64 port = kDefaultPort;
    if (auto it = query.constFind(QStringLiteral("port")); it != query.constEnd()) {
        const std::optional<qint64> parsed = rules::parseWholeNumber(it->trimmed());
        if (!parsed)
            return std::nullopt;
        port = *parsed;
    } else if (url.port() != -1) {
        port = url.port();
    }
    return make(host, port, nonEmpty(value(QStringLiteral("pin"), QStringLiteral("pairing_code"))),
                nonEmpty(value(QStringLiteral("store"), QStringLiteral("store_name"))));
}

bool containsWhitespace(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

} // namespace

std::optional<PairingPayload> QorvaSatelliteClient::parsePairingPayload(const QString& input) {
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;

    if (text.startsWith(u'{') && text.endsWith(u'}'))
        return fromJsonObject(text);

    const QString lower = text.toLower();
    if (lower.startsWith(u"qorva://"))
        return fromLink(text, false);
    if (lower.startsWith(u"http://") || lower.startsWith(u"https://"))
        return fromLink(text, true);

    if (containsWhitespace(text))
        return std::nullopt;

    // An IPv6 literal is a host of its own: its colons are not a port separator. A port goes
    // after the bracketed form, as in [fe80::1]:8089.
    if (const std::optional<QString> literal = ipv6Literal(text))
        return make(*literal, kDefaultPort, std::nullopt, std::nullopt);

    const qsizetype colon = text.lastIndexOf(u':');
    if (colon > 0 && colon < text.size() - 1) {
        const QString host = text.first(colon).trimmed();
        const std::optional<qint64> port = rules::parseWholeNumber(text.sliced(colon + 1).trimmed());
        if (host.isEmpty() || !port)
            return std::nullopt;
        return make(host, *port, std::nullopt, std::nullopt);
    }

    static const QRegularExpression bareHost(QStringLiteral("^[a-zA-Z0-9._-]+$"));
    if (bareHost.match(text).hasMatch())
        return make(text, kDefaultPort, std::nullopt, std::nullopt);
    return std::nullopt;
}

QCoro::Task<bool> QorvaSatelliteClient::connectFromPairingPayload(QString text) {
    if (_disposed)
        co_return false;
    if (const std::optional<PairingPayload> payload = parsePairingPayload(text))
        co_return co_await connectToMaster(payload->host, payload->port, payload->pairingCode);
    _lastErrorCode = QStringLiteral("INVALID_PAIRING_PAYLOAD");
    _lastErrorMessage = kInvalidPayloadText;
    _safeNotifyListeners();
    co_return false;
}

} // namespace qorva
