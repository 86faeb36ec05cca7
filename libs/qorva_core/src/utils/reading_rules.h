#pragma once

// The reading rules of the master's maps. Every record reader reaches JSON through these
// functions only: each key of a reader is one call naming its rule and default.

#include "utils/json.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace qorva::rules {

// The value under `key`, or nullptr when `map` is not an object or has no such key.
const Json* find(const Json& map, std::string_view key);
// Absent or null.
inline bool isMissing(const Json* v) {
    return v == nullptr || v->is_null();
}

// --- text forms ---------------------------------------------------------------------------

// Shortest decimal text of a double: a whole number keeps ".0" (12.0 -> "12.0"); decimal
// notation from 1e-6 up to 1e21, exponent form beyond ("1e+21", "1.5e-7").
QString formatDouble(double value);
// The source's text form of any value: strings as they are, numbers as above, booleans as
// "true"/"false", null as "null", lists and maps in a bracketed form of their elements.
QString textOf(const Json& value);

// --- parsing helpers ----------------------------------------------------------------------

// A decimal number: optional sign, point as separator, optional exponent, surrounding white
// space ignored. Anything else, and a result that is not finite, gives nullopt.
std::optional<double> parseDecimal(QStringView text);
// A whole decimal number with an optional sign, surrounding white space ignored; nullopt when
// it does not parse or leaves the 64-bit range.
std::optional<qint64> parseWholeNumber(QStringView text);
// Integer part of a double, truncated toward zero and clamped to the 64-bit range; NaN gives 0.
qint64 truncateToInt64(double value);
// Clamped conversion to a 32-bit int.
int clampToInt(qint64 value);

// --- text value ---------------------------------------------------------------------------

std::optional<QString> optText(const Json* value);
std::optional<QString> optText(const Json& map, std::string_view key);
QString text(const Json* value, const QString& fallback);
QString text(const Json& map, std::string_view key, const QString& fallback);
// The first of `keys` whose text value, trimmed, is not empty; absent, null and blank values
// are passed over.
std::optional<QString> firstNonBlankText(const Json& map, std::initializer_list<std::string_view> keys);

// --- strict numbers (a non-number raises DomainTypeError) ---------------------------------

std::optional<qint64> optStrictInt(const Json* value, std::string_view key = {});
std::optional<qint64> optStrictInt(const Json& map, std::string_view key);
qint64 strictInt(const Json& map, std::string_view key, qint64 fallback);
std::optional<double> optStrictDouble(const Json* value, std::string_view key = {});
std::optional<double> optStrictDouble(const Json& map, std::string_view key);
double strictDouble(const Json& map, std::string_view key, double fallback);

// --- loose numbers ------------------------------------------------------------------------

// A finite number gives its value (an integer as a double); anything else, a numeric text
// included, gives none. Never raises.
std::optional<double> optNumber(const Json* value);
std::optional<double> optNumber(const Json& map, std::string_view key);
// The same for an integer field: a number gives its integer part, truncated toward zero.
std::optional<qint64> optNumberAsInt(const Json* value);
std::optional<qint64> optNumberAsInt(const Json& map, std::string_view key);

// --- lenient numbers ----------------------------------------------------------------------

// A number gives its value; any other non-null value is parsed from its text form.
std::optional<double> optLenientDouble(const Json* value);
double lenientDouble(const Json* value, double fallback);
double lenientDouble(const Json& map, std::string_view key, double fallback);
// Over synonyms in order: the first key holding a number wins; otherwise the text form of the
// first present, non-null key is parsed.
double lenientDoubleOver(const Json& map, std::initializer_list<std::string_view> keys, double fallback);

// An integer gives its value; any other non-null value (a double included, so 8089.0 fails)
// is parsed from its text form as a whole number.
std::optional<qint64> optLenientInt(const Json* value);
std::optional<qint64> optLenientInt(const Json& map, std::string_view key);
qint64 lenientInt(const Json* value, qint64 fallback);
qint64 lenientInt(const Json& map, std::string_view key, qint64 fallback);

// --- flags --------------------------------------------------------------------------------

// True for the number 1 or the boolean true.
bool oneOrTrueFlag(const Json* value);
bool oneOrTrueFlag(const Json& map, std::string_view key);
// True only for the boolean true.
bool trueOnlyFlag(const Json* value);
bool trueOnlyFlag(const Json& map, std::string_view key);
// False only for the boolean false.
bool notFalseFlag(const Json* value);
bool notFalseFlag(const Json& map, std::string_view key);
// False for the number 0 and the boolean false.
bool notZeroNotFalseFlag(const Json* value);
bool notZeroNotFalseFlag(const Json& map, std::string_view key);
// Absent or null: true; an integer: not 0; anything else raises DomainTypeError.
bool integerFlag(const Json* value, std::string_view key = {});
bool integerFlag(const Json& map, std::string_view key);
// A boolean as itself, a number not 0, a text "true"/"1"/"false"/"0" (trimmed, any case);
// anything else gives the fallback.
bool parsedFlag(const Json* value, bool fallback);
bool parsedFlag(const Json& map, std::string_view key, bool fallback);

} // namespace qorva::rules
