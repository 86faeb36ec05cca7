#pragma once

// The reading rules of the master's maps. Every record reader reaches JSON through these
// functions only: each key of a reader is one call naming its rule and default.

#include "utils/json.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace qorva::rules {

// The value under `key`, or nullptr when `map` is not an object or has no such key.
const Json* find(const Json& map, std::string_view key);
// Absent or null.
inline bool isMissing(const Json* v) {
    return v == nullptr || v->is_null();
}

// The QString of UTF-8 text (invalid sequences replaced, as QString::fromUtf8 does).
QString textFromUtf8(std::string_view utf8);

// The texts of one read that repeat from record to record (a category, a kitchen station): the
// first reading of some bytes makes their QString, each later reading of the same bytes is given
// that same implicitly shared QString, with no new conversion or allocation. The bytes must
// outlive the table. It keeps at most kMaxTexts texts; those beyond are converted each time.
class SharedTexts {
public:
    static constexpr size_t kMaxTexts = 4096;
    QString text(std::string_view utf8);
    size_t size() const { return _count; }

private:
    struct Slot {
        std::string_view bytes;
        std::uint64_t hash = 0;
        QString text;
        bool used = false;
    };
    void grow();
    std::vector<Slot> _slots;
    size_t _count = 0;
};

// One value of a map as a rule reads it: a Json value (absent when none), or a text read where it
// stands in a parsed document, which a record reader takes without making a Json value of it.
class Field {
public:
    Field() = default;
    Field(const Json* value) : _json(value) {}
    // A text, as UTF-8; the bytes must outlive the field, and so must `shared`, the table its
    // reader may take a repeated text from (repeatedText).
    static Field inPlaceText(std::string_view utf8, SharedTexts* shared = nullptr) {
        Field field;
        field._text = utf8;
        field._shared = shared;
        field._inPlace = true;
        return field;
    }

    // Absent or null.
    bool missing() const { return !_inPlace && isMissing(_json); }
    // The Json value; nullptr when absent or a text in place.
    const Json* json() const { return _inPlace ? nullptr : _json; }
    bool isNumber() const { return json() && _json->is_number(); }
    // The text form of a present value (textOf).
    QString textForm() const;
    // The same, taken from the field's table of shared texts when it has one.
    QString sharedTextForm() const;
    // How a type error names it: "a text", "a list"...
    const char* kindName() const;
    // The bytes of a text read in place; empty for any other value.
    std::string_view inPlaceBytes() const { return _inPlace ? _text : std::string_view(); }

private:
    const Json* _json = nullptr;
    std::string_view _text;
    SharedTexts* _shared = nullptr;
    bool _inPlace = false;
};

// The keys a record reader reads, each with its place: a reader walks a map once and puts each
// value it reads at its key's place, rather than looking every key up in the map.
class KeyTable {
public:
    KeyTable(std::initializer_list<std::string_view> keys) : KeyTable(keys.begin(), keys.size()) {}
    template <std::size_t N> explicit KeyTable(const std::string_view (&keys)[N]) : KeyTable(keys, N) {}
    // The place of `key`, or -1 when it is not one of the table's keys.
    int placeOf(std::string_view key) const;
    int size() const { return static_cast<int>(_keys.size()); }
    std::string_view keyAt(int place) const { return _keys[static_cast<size_t>(place)]; }

private:
    KeyTable(const std::string_view* keys, size_t count);
    static size_t slotOf(std::string_view key, size_t mask);
    std::vector<std::string_view> _keys;
    // Open addressing: each slot holds a place + 1, or 0 when empty.
    std::vector<int> _slots;
    size_t _mask = 0;
};

// The values of `map` (an object) under the table's keys, in one walk: `fields` has a place for
// each key, and those of the keys `map` lacks are left as they are.
void collectFields(const Json& map, const KeyTable& keys, Field* fields);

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

std::optional<QString> optText(Field value);
std::optional<QString> optText(const Json& map, std::string_view key);
QString text(Field value, const QString& fallback);
// The same values for a text that many records of a list share (a category, a colour): a text
// read in place with a table of shared texts comes from that table.
std::optional<QString> optRepeatedText(Field value);
QString repeatedText(Field value, const QString& fallback);
// The text values of several fields of one record, each as optText gives it, into `out` (a place
// for each field). The texts read in place are made in one allocation that they share, so that a
// record's texts cost one allocation rather than one each.
void optTexts(std::initializer_list<Field> values, std::optional<QString>* out);
QString text(const Json& map, std::string_view key, const QString& fallback);
// The first of `keys` whose text value, trimmed, is not empty; absent, null and blank values
// are passed over.
std::optional<QString> firstNonBlankText(const Json& map, std::initializer_list<std::string_view> keys);

// --- strict numbers (a non-number raises DomainTypeError) ---------------------------------

std::optional<qint64> optStrictInt(Field value, std::string_view key = {});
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
std::optional<double> optLenientDouble(Field value);
double lenientDouble(Field value, double fallback);
double lenientDouble(const Json& map, std::string_view key, double fallback);
// Over synonyms in order: the first key holding a number wins; otherwise the text form of the
// first present, non-null key is parsed.
double lenientDoubleOver(const Json& map, std::initializer_list<std::string_view> keys, double fallback);
double lenientDoubleOver(std::initializer_list<Field> values, double fallback);

// An integer gives its value; any other non-null value (a double included, so 8089.0 fails)
// is parsed from its text form as a whole number.
std::optional<qint64> optLenientInt(Field value);
std::optional<qint64> optLenientInt(const Json& map, std::string_view key);
qint64 lenientInt(Field value, qint64 fallback);
qint64 lenientInt(const Json& map, std::string_view key, qint64 fallback);

// --- flags --------------------------------------------------------------------------------

// True for the number 1 or the boolean true.
bool oneOrTrueFlag(Field value);
bool oneOrTrueFlag(const Json& map, std::string_view key);
// True only for the boolean true.
bool trueOnlyFlag(Field value);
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
