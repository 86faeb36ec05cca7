/*
 * Turns JSON values into texts, numbers and flags, in families that differ on a wrong type: strict
 * readers raise DomainTypeError, loose ones give nothing, lenient ones try the value's text. A
 * value comes from find, or as a Field that collectFields fills through a KeyTable in one pass
 * over a map; a Field may also hold text bytes in place. The opt readers give nothing for a
 * missing value, and their plain counterparts put a fallback there. parseDecimal and
 * parseWholeNumber read texts back as numbers. SharedTexts keeps state between calls, so that
 * repeated texts can share one string.
 */
#include "utils/reading_rules.h"

#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace qorva::rules {

namespace {

// Words for the error message. Numbers and null have no word of their own and come out as "a
// value".
const char* describe(const Json& v) {
    switch (v.type()) {
    case Json::value_t::string:
        return "a text";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "a map";
    default:
        return "a value";
    }
}

// Builds, for instance, "expected a number under 'price', got a text"; an empty key leaves out the
// middle part.
[[noreturn]] void typeError(std::string_view key, const char* got, const char* expected) {
    std::string message = "expected ";
    message += expected;
    if (!key.empty()) {
        message += " under '";
        message += key;
        message += "'";
    }
    message += ", got ";
    message += got;
    throw DomainTypeError(message);
}

// ASCII digits alone, where QChar::isDigit would also take those of other scripts: the parsers
// narrow the accepted character to a char or subtract '0' from it.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// A value that is not a map gives null, like an absent key, so callers need no check of their own.
// The pointer leads into the map and is good only while the map stays unchanged.
const Json* find(const Json& map, std::string_view key) {
    if (!map.is_object())
        return nullptr;
    auto it = map.find(key);
    return it == map.end() ? nullptr : &*it;
}

const char* Field::kindName() const {
    return _inPlace ? "a text" : _json ? describe(*_json) : "a value";
}

// --- key tables ---------------------------------------------------------------------------

KeyTable::KeyTable(const std::string_view* keys, size_t count) : _keys(keys, keys + count) {
    // A power of two, so that the mask can stand for a modulo, and at least four slots per key: 10
    // keys need 40 and get 64. The slots left free are what ends a search in placeOf.
    size_t slots = 8;
    while (slots < _keys.size() * 4)
        slots *= 2;
    _mask = slots - 1;
    _slots.assign(slots, 0);
    for (size_t place = 0; place < _keys.size(); ++place) {
        size_t slot = slotOf(_keys[place], _mask);
        while (_slots[slot] != 0)
            slot = (slot + 1) & _mask;
        // Stored as place + 1 because 0 marks a free slot. If the table lists a key twice, the
        // second lands further along the probe and placeOf keeps finding the first.
        _slots[slot] = static_cast<int>(place) + 1;
    }
}

// The key's length and three of its bytes: enough to spread the few keys of a record.
size_t KeyTable::slotOf(std::string_view key, size_t mask) {
    // An empty key has no bytes to sample below.
    if (key.empty())
        return 0;
    const auto byte = [&key](size_t at) { return static_cast<size_t>(static_cast<unsigned char>(key[at])); };
    const size_t n = key.size();
    return (n * 0x9E37u ^ byte(0) * 0x2F ^ byte(n - 1) * 0x1F3 ^ byte(n / 2) * 0x7) & mask;
}

namespace {

// Whether two keys are equal; a key of a record seldom has more than 16 bytes, compared here as
// two words rather than through memcmp.
bool sameKey(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size())
        return false;
    const auto word = [](const char* at) {
        std::uint64_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
    };
    // The two words may overlap, which does no harm: with 11 bytes they cover bytes 0 to 7 and 3
    // to 10, so none is missed.
    if (n >= 8 && n <= 16)
        return word(a.data()) == word(b.data()) && word(a.data() + n - 8) == word(b.data() + n - 8);
    // The test for zero comes first because an empty view may hold a null pointer, which memcmp
    // must not be given.
    return n == 0 || std::memcmp(a.data(), b.data(), n) == 0;
}

} // namespace

int KeyTable::placeOf(std::string_view key) const {
    // Walks from the key's home slot until the key or a free slot turns up. It must step the same
    // way as the constructor, or keys that were displaced there would not be found.
    for (size_t slot = slotOf(key, _mask);; slot = (slot + 1) & _mask) {
        const int entry = _slots[slot];
        if (entry == 0)
            return -1;
        if (sameKey(_keys[static_cast<size_t>(entry - 1)], key))
            return entry - 1;
    }
}

void collectFields(const Json& map, const KeyTable& keys, Field* fields) {
    if (!map.is_object())
        return;
    // One pass over the map replaces a linear search per key. Keys outside the table are passed
    // over, and a place whose key the map lacks keeps what the caller had in it. `fields` needs
    // room for each place of the table, and the map must outlive the fields, which point into it.
    for (const auto& [key, value] : map.get_ref<const Json::object_t&>())
        if (const int place = keys.placeOf(key); place >= 0)
            fields[place] = Field(&value);
}

// Takes the shortest digits that read back as the same double and lays them out itself: plain
// notation from 1e-6 up to but not including 1e21, an exponent outside that range. A whole number
// in plain notation ends in ".0", so it can be told from an integer.
QString formatDouble(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Zero is settled here, since its magnitude would otherwise fall under the 1e-6 limit and be
    // written with an exponent.
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    char buf[64];
    // Without a precision, to_chars writes the shortest form that round-trips, far below 64
    // characters, so the error code needs no test.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    (void)ec;
    std::string sci(buf, end); // e.g. "-1.2345e+02"
    const bool negative = sci.front() == '-';
    if (negative)
        sci.erase(0, 1);
    const auto ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.')
            digits += c;
    // stoi accepts the sign and the leading zero, so "+02" gives 2. The exponent says how many
    // digits after the first stand before the point.
    const int exponent = std::stoi(sci.substr(ePos + 1));
    const double magnitude = std::fabs(value);

    std::string out = negative ? "-" : "";
    // 1.5e21 has the digits "15" and gives "1.5e+21"; 1e-7 has a single digit, gets no point and
    // gives "1e-7".
    if (magnitude >= 1e21 || magnitude < 1e-6) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += exponent >= 0 ? "e+" : "e-";
        out += std::to_string(std::abs(exponent));
    } else {
        const int n = static_cast<int>(digits.size());
        if (exponent >= n - 1) {
            // The digits end before the units place, so zeros fill the gap: 1500 has the digits
            // "15" and exponent 3, takes 3 - 1 = 2 zeros and gives "1500.0".
            out += digits + std::string(static_cast<size_t>(exponent - (n - 1)), '0') + ".0";
        } else if (exponent < 0) {
            // 0.0025 has the digits "25" and exponent -3, so 3 - 1 = 2 zeros follow the point.
            out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else {
            // The point falls inside the digits: 123.45 has "12345" and exponent 2, so three
            // digits go before it.
            out += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                   digits.substr(static_cast<size_t>(exponent + 1));
        }
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

namespace {

// A text comes back as it is, without quotes or escapes.
QString scalarText(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return QStringLiteral("null");
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string&>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return formatDouble(value.get<double>());
    default:
        return QString();
    }
}

} // namespace

// Gives a readable form, not JSON: {"a":[1,"b"]} becomes {a: [1, b]}. Keys and texts are unquoted,
// so the result cannot in general be parsed back.
QString textOf(const Json& value) {
    if (!value.is_structured())
        return scalarText(value);
    // A walk with its own stack: a value built in code may nest deeper than the parser allows.
    struct Frame {
        // A container that has been opened but not closed, with the next of its items to write.
        const Json* container;
        Json::const_iterator next;
    };
    const auto open = [](const Json& container, QString& out) {
        out += container.is_object() ? u'{' : u'[';
        return Frame{&container, container.cbegin()};
    };
    QString out;
    std::vector<Frame> stack;
    stack.push_back(open(value, out));
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.container->cend()) {
            out += frame.container->is_object() ? u'}' : u']';
            stack.pop_back();
            continue;
        }
        // Tested before the iterator moves on, so the first item gets no comma.
        if (frame.next != frame.container->cbegin())
            out += QStringLiteral(", ");
        // Advanced before a nested container is pushed: the push may move the stack's storage and
        // leave `frame` dangling, and on return the parent must go on with its next item.
        const Json::const_iterator item = frame.next++;
        if (frame.container->is_object())
            out += QString::fromStdString(item.key()) + QStringLiteral(": ");
        if (item->is_structured())
            stack.push_back(open(*item, out)); // `frame` is not used after this
        else
            out += scalarText(*item);
    }
    return out;
}

// Accepts an optional sign, digits with an optional point, and an optional exponent, with blanks
// around them: " -1.5e2 " gives -150, and "5." and ".5" are both read. A decimal comma, "0x10",
// "inf" or a blank inside gives nothing. The text is checked and copied to ASCII first, then
// converted by from_chars, which does not depend on the locale.
std::optional<double> parseDecimal(QStringView input) {
    const QStringView t = input.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    // The sign is kept apart from the copied digits, because from_chars refuses a leading plus; it
    // is applied to the result at the end.
    if (t[i] == u'+' || t[i] == u'-') {
        negative = t[i] == u'-';
        ++i;
    }
    std::string ascii;
    qsizetype intDigits = 0, fracDigits = 0;
    while (i < t.size() && isAsciiDigit(t[i])) {
        ascii += static_cast<char>(t[i].unicode());
        ++i;
        ++intDigits;
    }
    if (i < t.size() && t[i] == u'.') {
        ascii += '.';
        ++i;
        while (i < t.size() && isAsciiDigit(t[i])) {
            ascii += static_cast<char>(t[i].unicode());
            ++i;
            ++fracDigits;
        }
    }
    // A lone sign or a lone point has no digit on either side.
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
            ascii += static_cast<char>(t[i].unicode());
            ++i;
        }
        qsizetype expDigits = 0;
        while (i < t.size() && isAsciiDigit(t[i])) {
            ascii += static_cast<char>(t[i].unicode());
            ++i;
            ++expDigits;
        }
        // An exponent mark with no digits after it, as in "3e" or "3e+", spoils the whole text
        // rather than being ignored.
        if (expDigits == 0)
            return std::nullopt;
    }
    // Whatever is left over makes the text no number: "12 DH" gives nothing, not 12.
    if (i != t.size())
        return std::nullopt;
    if (ascii.front() == '.')
        ascii.insert(ascii.begin(), '0');
    double value = 0;
    auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is not a finite number.
        const auto e = ascii.find('e');
        if (e != std::string::npos && ascii.find('-', e) != std::string::npos)
            return negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

// Digits with an optional sign, blanks around them allowed. A point or an exponent is refused even
// for a whole value, so "5.0" gives nothing, and so does a number beyond 64 bits.
std::optional<qint64> parseWholeNumber(QStringView input) {
    const QStringView t = input.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    if (i == t.size())
        return std::nullopt;
    // Accumulate toward the negative side so INT64_MIN fits.
    qint64 acc = 0;
    constexpr qint64 minValue = std::numeric_limits<qint64>::min();
    for (; i < t.size(); ++i) {
        if (!isAsciiDigit(t[i]))
            return std::nullopt;
        const int digit = t[i].unicode() - u'0';
        // Tests before the step, since signed overflow is undefined. The division rounds toward
        // zero, which gives the lowest acc that still has room for this digit. With acc at
        // -922337203685477580, a digit 8 passes and reaches INT64_MIN exactly, while a 9 is
        // refused.
        if (acc < (minValue + digit) / 10)
            return std::nullopt;
        acc = acc * 10 - digit;
    }
    if (!negative) {
        // 9223372036854775808 without a minus has no positive qint64, and negating INT64_MIN would
        // overflow.
        if (acc == minValue)
            return std::nullopt;
        return -acc;
    }
    return acc;
}

// Drops the fraction toward zero, so -2.7 gives -2. Values out of range stop at the nearest limit
// and NaN gives 0, because casting them directly is undefined.
qint64 truncateToInt64(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double upper = 9223372036854775807.0; // rounds to 2^63
    // The comparison includes equality, as 2^63 itself is one more than a qint64 can hold.
    if (value >= upper)
        return std::numeric_limits<qint64>::max();
    if (value <= -upper)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

// Stops at the limits instead of wrapping: 3000000000 gives 2147483647.
int clampToInt(qint64 value) {
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Needs a number; callers check the type first. A double is cut toward zero, so 2.9 gives 2.
static qint64 integerOf(const Json& v) {
    // Must come before the next test: is_number_integer also holds for unsigned values, and one
    // above the qint64 maximum would turn negative there. Here it stops at the maximum.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
                   ? std::numeric_limits<qint64>::max()
                   : static_cast<qint64>(u);
    }
    if (v.is_number_integer())
        return v.get<std::int64_t>();
    return truncateToInt64(v.get<double>());
}

namespace {

// Gathers the high bits in one pass and tests them once at the end. Empty input counts as ASCII.
bool isAscii(std::string_view bytes) {
    unsigned char high = 0;
    for (const char c : bytes)
        high |= static_cast<unsigned char>(c);
    return high < 0x80;
}

// Writes the UTF-16 form of `ascii`, ASCII bytes only, at `to`.
void widenAscii(std::string_view ascii, char16_t* to) {
    const char* from = ascii.data();
    const size_t n = ascii.size();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Interleaving sixteen bytes with zeros gives sixteen units, low byte first: the low half
    // makes the first eight, the high half the rest. The unaligned load and stores let both
    // pointers start anywhere.
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    // Takes the last bytes, fewer than sixteen, or the whole text where SSE2 is not available.
    for (; i < n; ++i)
        to[i] = static_cast<unsigned char>(from[i]);
}

} // namespace

QString textFromUtf8(std::string_view utf8) {
    // Short ASCII text, most of a catalogue's, is widened byte for byte; anything else goes
    // through Qt's decoder.
    constexpr size_t kShort = 64;
    const size_t n = utf8.size();
    if (n > 0 && n <= kShort && isAscii(utf8)) {
        // The buffer starts without contents, so the widening below has to fill each of its n
        // units; ASCII gives exactly one unit per byte.
        QString out(static_cast<qsizetype>(n), Qt::Uninitialized);
        widenAscii(utf8, reinterpret_cast<char16_t*>(out.data()));
        return out;
    }
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(n));
}

namespace {

// Mixes eight bytes at a time. The words are read in the machine's byte order, so the hash serves
// inside one process and should not be stored or sent.
std::uint64_t textHash(std::string_view bytes) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
    const char* at = bytes.data();
    size_t left = bytes.size();
    const auto mix = [&h](std::uint64_t word) {
        h ^= word;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    };
    for (; left >= 8; at += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        mix(word);
    }
    if (left > 0) {
        // The last one to seven bytes are padded with zeros; the length mixed into the start value
        // helps to tell "a" from "a" followed by a NUL byte.
        std::uint64_t word = 0;
        std::memcpy(&word, at, left);
        mix(word);
    }
    return h;
}

} // namespace

void SharedTexts::grow() {
    // Starts at 64 slots and then doubles, so the size stays a power of two, as the masks here and
    // in text() need.
    std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(_slots.empty() ? 64 : _slots.size() * 2));
    const size_t mask = _slots.size() - 1;
    for (Slot& slot : old) {
        if (!slot.used)
            continue;
        // The stored hash gives the new place without reading the bytes again. The old entries are
        // distinct, so the first free slot will do and no comparison is needed.
        size_t at = slot.hash & mask;
        while (_slots[at].used)
            at = (at + 1) & mask;
        _slots[at] = std::move(slot);
    }
}

// Gives the string made earlier for the same bytes when there is one. QString shares its data
// between copies, so a text that repeats through a list takes its memory once.
QString SharedTexts::text(std::string_view utf8) {
    if (_slots.empty())
        grow();
    const std::uint64_t hash = textHash(utf8);
    const size_t mask = _slots.size() - 1;
    size_t at = hash & mask;
    // The hashes are compared first, which spares most byte comparisons. The walk ends because at
    // least half of the slots are free.
    for (; _slots[at].used; at = (at + 1) & mask)
        if (_slots[at].hash == hash && _slots[at].bytes == utf8)
            return _slots[at].text;
    QString made = textFromUtf8(utf8);
    // Past the limit, texts already kept are still found and shared; a new one is made and
    // returned without being kept, which bounds the table.
    if (_count >= kMaxTexts)
        return made;
    // The walk above stopped at a free slot, and this fills it. The growth that may follow moves
    // the entries, so `at` is no use after it: the 33rd text in 64 slots makes 66 > 64 and doubles
    // the table.
    _slots[at] = Slot{utf8, hash, made, true};
    // At most half full.
    if (++_count * 2 > _slots.size())
        grow();
    return made;
}

namespace {

// Writes the UTF-16 form of `utf8` at `to`, which has room for utf8.size() units; returns the
// units written. The same as QString::fromUtf8 gives.
qsizetype writeUtf16(std::string_view utf8, char16_t* to) {
    if (isAscii(utf8)) {
        widenAscii(utf8, to);
        return static_cast<qsizetype>(utf8.size());
    }
    // Like QString::fromUtf8, it passes over a byte order mark at the start.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Counting from the returned end matters, since the units are often fewer than the bytes: "é"
    // takes two bytes and one unit.
    QChar* end = decoder.appendToBuffer(reinterpret_cast<QChar*>(to),
                                        QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
    return end - reinterpret_cast<QChar*>(to);
}

} // namespace

void optTexts(std::initializer_list<Field> values, std::optional<QString>* out) {
    // Each text in place takes its bytes' count of units (UTF-16 never needs more) and a NUL.
    qsizetype units = 0;
    // Counts the texts that could share a block; for a single one, a block in common would save
    // nothing.
    int shared = 0;
    for (const Field& value : values) {
        if (const qsizetype n = static_cast<qsizetype>(value.inPlaceBytes().size()); n > 0) {
            units += n + 1;
            ++shared;
        }
    }
    // One allocation serves the texts in place: "ab" and "cde" take 3 + 4 = 7 units. With fewer
    // than two there is no block, and each value goes through optText below. The block lives until
    // the last text made in it is gone, so one text kept for long keeps the memory of its
    // neighbours.
    auto [header, data] = shared > 1 ? QTypedArrayData<char16_t>::allocate(units)
                                     : std::pair<QTypedArrayData<char16_t>*, char16_t*>(nullptr, nullptr);
    char16_t* at = data;
    bool first = true;
    for (const Field& value : values) {
        const std::string_view bytes = value.inPlaceBytes();
        // Other values, missing ones and empty texts take the ordinary way. `out` still moves on
        // by one, so results stay in step with the values and it needs room for as many.
        if (!header || bytes.empty()) {
            *out++ = optText(value);
            continue;
        }
        const qsizetype n = writeUtf16(bytes, at);
        // QString expects its data to end with a NUL outside its length; the extra unit counted
        // for each text is for this.
        at[n] = u'\0';
        // The allocation holds one reference for each text made in it.
        if (!first)
            header->ref();
        first = false;
        *out++ = QString(QString::DataPointer(header, at, n));
        // Moves on by the units written, not by the bytes counted, so the texts lie close together
        // and any spare room is left at the end.
        at += n + 1;
    }
}

QString Field::textForm() const {
    if (_inPlace)
        return textFromUtf8(_text);
    return _json ? textOf(*_json) : QString();
}

// Gives the same text as textForm, through the shared table when the field has one. A value held
// as Json is made afresh.
QString Field::sharedTextForm() const {
    if (_inPlace && _shared)
        return _shared->text(_text);
    return textForm();
}

// --- text value ---------------------------------------------------------------------------

std::optional<QString> optText(Field value) {
    // A present value of any kind has a text: 5 gives "5" and a list gives its bracketed form, so
    // a wrong type does not count as missing.
    if (value.missing())
        return std::nullopt;
    return value.textForm();
}
std::optional<QString> optText(const Json& map, std::string_view key) {
    return optText(find(map, key));
}
QString text(Field value, const QString& fallback) {
    // The fallback stands in for a missing value alone; an empty text is kept as it is.
    return optText(value).value_or(fallback);
}
std::optional<QString> optRepeatedText(Field value) {
    if (value.missing())
        return std::nullopt;
    return value.sharedTextForm();
}
QString repeatedText(Field value, const QString& fallback) {
    return optRepeatedText(value).value_or(fallback);
}
QString text(const Json& map, std::string_view key, const QString& fallback) {
    return text(find(map, key), fallback);
}

// The order of the keys is their priority. Missing and blank texts are passed over and the result
// is trimmed: with "a" holding two blanks and "b" holding " x ", the keys a, b give "x".
std::optional<QString> firstNonBlankText(const Json& map, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        const std::optional<QString> value = optText(map, key);
        if (!value)
            continue;
        QString trimmed = value->trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return std::nullopt;
}

// --- loose numbers ------------------------------------------------------------------------

std::optional<double> optNumber(const Json* value) {
    // The loose rule: a number or nothing. The text "12" is neither read nor reported as an error.
    if (value == nullptr || !value->is_number())
        return std::nullopt;
    const double number = value->get<double>();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}
std::optional<double> optNumber(const Json& map, std::string_view key) {
    return optNumber(find(map, key));
}
std::optional<qint64> optNumberAsInt(const Json* value) {
    if (value == nullptr || !value->is_number())
        return std::nullopt;
    // A double is cut toward zero and a value out of range stops at the qint64 limits.
    return integerOf(*value);
}
std::optional<qint64> optNumberAsInt(const Json& map, std::string_view key) {
    return optNumberAsInt(find(map, key));
}

// --- strict numbers -----------------------------------------------------------------------

std::optional<qint64> optStrictInt(Field value, std::string_view key) {
    if (value.missing())
        return std::nullopt;
    // The strict rule: a missing value is allowed, but one of another type raises DomainTypeError,
    // even the text "5". A double passes and loses its fraction.
    if (!value.isNumber())
        typeError(key, value.kindName(), "a number");
    return integerOf(*value.json());
}
std::optional<qint64> optStrictInt(const Json& map, std::string_view key) {
    return optStrictInt(find(map, key), key);
}
qint64 strictInt(const Json& map, std::string_view key, qint64 fallback) {
    return optStrictInt(map, key).value_or(fallback);
}
std::optional<double> optStrictDouble(const Json* value, std::string_view key) {
    if (isMissing(value))
        return std::nullopt;
    // The key serves the message alone; the value has already been found.
    if (!value->is_number())
        typeError(key, describe(*value), "a number");
    return value->get<double>();
}
std::optional<double> optStrictDouble(const Json& map, std::string_view key) {
    return optStrictDouble(find(map, key), key);
}
double strictDouble(const Json& map, std::string_view key, double fallback) {
    return optStrictDouble(map, key).value_or(fallback);
}

// --- lenient numbers ----------------------------------------------------------------------

std::optional<double> optLenientDouble(Field value) {
    if (value.missing())
        return std::nullopt;
    if (value.isNumber()) {
        const double d = value.json()->get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    // Anything that is not a number is tried as text: " 12.5 " gives 12.5, while true becomes
    // "true" and gives nothing.
    return parseDecimal(value.textForm());
}
double lenientDouble(Field value, double fallback) {
    return optLenientDouble(value).value_or(fallback);
}
double lenientDouble(const Json& map, std::string_view key, double fallback) {
    return lenientDouble(find(map, key), fallback);
}

namespace {

// The first value holding a number; otherwise the first present, non-null one read from its text.
double lenientDoubleOverValues(const Field* begin, const Field* end, double fallback) {
    // Two passes, so that a real number wins over a text placed before it: "3" followed by 4 gives
    // 4.
    for (const Field* v = begin; v != end; ++v)
        if (v->isNumber())
            return lenientDouble(*v, fallback);
    // Just the first value present is tried. If its text is no number the result is the fallback,
    // even when a later text could be read: "x" followed by "5" gives the fallback.
    for (const Field* v = begin; v != end; ++v)
        if (!v->missing())
            return lenientDouble(*v, fallback);
    return fallback;
}

} // namespace

double lenientDoubleOver(const Json& map, std::initializer_list<std::string_view> keys, double fallback) {
    // The fields point into the map, so no value is copied; an absent key becomes a missing field
    // and keeps its place in the order.
    std::vector<Field> values;
    values.reserve(keys.size());
    for (const std::string_view key : keys)
        values.emplace_back(find(map, key));
    return lenientDoubleOverValues(values.data(), values.data() + values.size(), fallback);
}
double lenientDoubleOver(std::initializer_list<Field> values, double fallback) {
    return lenientDoubleOverValues(values.begin(), values.end(), fallback);
}

std::optional<qint64> optLenientInt(Field value) {
    if (value.missing())
        return std::nullopt;
    // Integers are taken directly. A double goes on as text, and as formatDouble writes a point or
    // an exponent, parseWholeNumber refuses it: 5.0 gives nothing here, where the strict reader
    // gives 5.
    if (const Json* json = value.json(); json && json->is_number_integer())
        return integerOf(*json);
    return parseWholeNumber(value.textForm());
}
std::optional<qint64> optLenientInt(const Json& map, std::string_view key) {
    return optLenientInt(find(map, key));
}
qint64 lenientInt(Field value, qint64 fallback) {
    return optLenientInt(value).value_or(fallback);
}
qint64 lenientInt(const Json& map, std::string_view key, qint64 fallback) {
    return lenientInt(find(map, key), fallback);
}

// --- flags --------------------------------------------------------------------------------

static bool isNumberEqualTo(const Json& v, double target) {
    // Compared as doubles, so 1 and 1.0 both equal 1.
    return v.is_number() && v.get<double>() == target;
}

// True for true, 1 and 1.0. The text "1", other numbers and an absent value give false.
bool oneOrTrueFlag(Field value) {
    const Json* v = value.json();
    return v && ((v->is_boolean() && v->get<bool>()) || isNumberEqualTo(*v, 1));
}
bool oneOrTrueFlag(const Json& map, std::string_view key) {
    return oneOrTrueFlag(find(map, key));
}

// Narrower than oneOrTrueFlag: the number 1 gives false here.
bool trueOnlyFlag(Field value) {
    const Json* v = value.json();
    return v && v->is_boolean() && v->get<bool>();
}
bool trueOnlyFlag(const Json& map, std::string_view key) {
    return trueOnlyFlag(find(map, key));
}

// On by default: just the boolean false turns it off. An absent value, null, 0 and the text
// "false" all leave it true.
bool notFalseFlag(const Json* v) {
    return !(v && v->is_boolean() && !v->get<bool>());
}
bool notFalseFlag(const Json& map, std::string_view key) {
    return notFalseFlag(find(map, key));
}

// Also on by default, but a zero turns it off as well as false. Null and texts, "0" included, are
// not numbers equal to 0 and leave it true.
bool notZeroNotFalseFlag(const Json* v) {
    if (!v)
        return true;
    if (v->is_boolean())
        return v->get<bool>();
    return !isNumberEqualTo(*v, 0);
}
bool notZeroNotFalseFlag(const Json& map, std::string_view key) {
    return notZeroNotFalseFlag(find(map, key));
}

bool integerFlag(const Json* v, std::string_view key) {
    if (isMissing(v))
        return true;
    // A double is refused even when whole, so 1.0 raises the error, and so does true. A missing
    // value has already counted as true.
    if (!v->is_number_integer())
        typeError(key, describe(*v), "an integer");
    return integerOf(*v) != 0;
}
bool integerFlag(const Json& map, std::string_view key) {
    return integerFlag(find(map, key), key);
}

// Reads booleans, numbers and a few texts; what it cannot read, such as a list or the text "yes",
// gives the fallback rather than an error.
bool parsedFlag(const Json* v, bool fallback) {
    if (isMissing(v))
        return fallback;
    if (v->is_boolean())
        return v->get<bool>();
    if (v->is_number())
        return v->get<double>() != 0;
    if (v->is_string()) {
        // Blanks and letter case do not matter: " TRUE " is true. Texts are matched as words and
        // not as numbers, so "2" gives the fallback although the number 2 gives true.
        const QString t = textOf(*v).trimmed().toLower();
        if (t == u"true" || t == u"1")
            return true;
        if (t == u"false" || t == u"0")
            return false;
    }
    return fallback;
}
bool parsedFlag(const Json& map, std::string_view key, bool fallback) {
    return parsedFlag(find(map, key), fallback);
}

} // namespace qorva::rules
