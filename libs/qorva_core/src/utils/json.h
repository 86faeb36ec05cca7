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
// point or an exponent is a double; an integer without a sign is unsigned, one with a minus is
// signed, and one beyond 64 bits is a double. A UTF-8 byte order mark before the text is skipped.
// A repeated key keeps the place of its first occurrence and the value of its last.
//
// The text is read with simdjson; a QByteArray with at least 64 bytes of free capacity after its
// data is read in place, any other text is copied once into the parser's buffer.
std::optional<Json> parseJson(std::string_view text);
std::optional<Json> parseJson(const QByteArray& utf8);

// The same reading through nlohmann's parser, slower. parseJson hands it the few texts simdjson
// cannot read into the same value (an integer beyond 64 bits, the literal -0); the differential
// tests and the fuzz target check the two against each other.
std::optional<Json> parseJsonNlohmann(std::string_view text);

// Whether two values are the same: the same kinds (unsigned, signed and double numbers apart),
// keys in the same order, doubles bit for bit.
bool sameJson(const Json& a, const Json& b);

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
