#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qorva {

// Key order and the integer/double distinction of the master's JSON survive a round trip.
using Json = nlohmann::ordered_json;

// The one error a domain reader raises: a value of the wrong type under a strict rule.
class DomainTypeError : public std::runtime_error {
public:
    explicit DomainTypeError(const std::string& what) : std::runtime_error(what) {}
};

// Parses JSON text; nullopt when the text is not JSON. A literal with a point or an
// exponent is a double.
std::optional<Json> parseJson(std::string_view text);
std::optional<Json> parseJson(const QByteArray& utf8);

// Compact JSON text (no white space, non-ASCII written as itself).
std::string dumpJson(const Json& value);
QByteArray dumpJsonUtf8(const Json& value);

inline std::string toStd(const QString& s) {
    return s.toStdString();
}
inline QString toQ(const std::string& s) {
    return QString::fromStdString(s);
}
inline Json jsonText(const QString& s) {
    return Json(s.toStdString());
}
inline Json jsonOptText(const std::optional<QString>& s) {
    return s ? Json(s->toStdString()) : Json();
}

} // namespace qorva
