#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <cstddef>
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

// Every JSON text from outside, and every JSON text carried inside one of its strings, is read
// through parseJson: text longer than kMaxJsonBytes or nesting deeper than kMaxJsonDepth is
// refused before the parser sees it, so no walk over a parsed value (the readers, dump, copy)
// goes deeper than that.
inline constexpr int kMaxJsonDepth = 256;
inline constexpr std::size_t kMaxJsonBytes = 64u * 1024 * 1024;

// Parses JSON text; nullopt when the text is not JSON or is refused as above. A literal with a
// point or an exponent is a double.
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
