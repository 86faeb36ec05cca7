#include "utils/json.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <unordered_set>
#include <utility>

namespace qorva {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Whether no bracket of `text` opens deeper than kMaxJsonDepth. Brackets inside strings do not
// count; text that is not JSON at all is left for the parser to refuse.
bool withinJsonDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > kMaxJsonDepth)
                return false;
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

bool isJsonSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Whether `text` may hold the integer literal -0, which reads as a signed integer where 0 reads
// as an unsigned one; the simdjson tape keeps no sign for it. Such a literal stands after the
// start, a bracket, a comma, a colon or white space and before the end, a comma, a closing bracket
// or white space; a "-0" inside a string seldom does ("m3-0", "2024-05-01"), and a string that
// does only takes the slower road.
bool mayHoldMinusZero(std::string_view text) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = begin; p < end; ++p) {
        p = static_cast<const char*>(std::memchr(p, '-', static_cast<size_t>(end - p)));
        if (!p)
            return false;
        if (end - p < 2 || p[1] != '0')
            continue;
        const char before = p > begin ? p[-1] : ' ';
        const char after = end - p > 2 ? p[2] : ' ';
        const bool startsValue = before == '[' || before == ',' || before == ':' || isJsonSpace(before);
        const bool endsValue = after == ',' || after == ']' || after == '}' || isJsonSpace(after);
        if (startsValue && endsValue)
            return true;
    }
    return false;
}

// simdjson's depth limit lets an empty list or map sit one level deeper than a full one: the
// parser is given one level more, and the builder refuses any list or map below kMaxJsonDepth.
constexpr size_t kParserDepth = static_cast<size_t>(kMaxJsonDepth) + 1;

// Builds the Json value of a simdjson element, every value constructed where it stays. The
// recursion is bounded by the parser's depth limit.
class TreeBuilder {
public:
    std::optional<Json> buildRoot(simdjson::dom::element root) {
        Json value;
        place(root, [&value](auto&&... args) -> Json& {
            value = Json(std::forward<decltype(args)>(args)...);
            return value;
        });
        if (m_tooDeep)
            return std::nullopt;
        return value;
    }

private:
    // Objects with more keys than this find a repeated key through a hash set rather than by
    // comparing with every key before.
    static constexpr size_t kSmallObject = 32;

    // Makes the value of `element` through `put`, which constructs a Json from the arguments it
    // is given and returns it; a list or map is then filled where it stands.
    template <class Put> void place(simdjson::dom::element element, Put&& put) {
        switch (element.type()) {
        case simdjson::dom::element_type::ARRAY:
            if (enter())
                fillArray(put(Json::value_t::array).template get_ref<Json::array_t&>(),
                          element.get_array().value_unsafe());
            --m_depth;
            return;
        case simdjson::dom::element_type::OBJECT:
            if (enter())
                fillObject(put(Json::value_t::object).template get_ref<Json::object_t&>(),
                           element.get_object().value_unsafe());
            --m_depth;
            return;
        case simdjson::dom::element_type::STRING:
            put(std::string(element.get_string().value_unsafe()));
            return;
        case simdjson::dom::element_type::INT64: {
            // A literal without a sign reads as unsigned, one with a minus as signed.
            const std::int64_t value = element.get_int64().value_unsafe();
            if (value >= 0)
                put(static_cast<std::uint64_t>(value));
            else
                put(value);
            return;
        }
        case simdjson::dom::element_type::UINT64:
            put(element.get_uint64().value_unsafe());
            return;
        case simdjson::dom::element_type::DOUBLE:
            put(element.get_double().value_unsafe());
            return;
        case simdjson::dom::element_type::BOOL:
            put(element.get_bool().value_unsafe());
            return;
        case simdjson::dom::element_type::NULL_VALUE:
            break;
        }
        put(nullptr);
    }

    bool enter() {
        if (++m_depth > kMaxJsonDepth)
            m_tooDeep = true;
        return !m_tooDeep;
    }

    void fillArray(Json::array_t& items, simdjson::dom::array array) {
        items.reserve(array.size());
        for (const simdjson::dom::element child : array) {
            place(child, [&items](auto&&... args) -> Json& {
                return items.emplace_back(std::forward<decltype(args)>(args)...);
            });
        }
    }

    // A key's length and first and last bytes: two keys with different tags differ.
    static std::uint64_t keyTag(std::string_view key) {
        const size_t n = std::min(key.size(), sizeof(std::uint64_t));
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::memcpy(&head, key.data(), n);
        std::memcpy(&tail, key.data() + key.size() - n, n);
        return head ^ (tail * 31) ^ (static_cast<std::uint64_t>(key.size()) * 0x9E3779B97F4A7C15ull);
    }

    // Like the nlohmann reader, a repeated key keeps the place of its first occurrence and the
    // value of its last. A small map compares each key's tag with those before it; a larger one
    // keeps its keys in a hash set.
    void fillObject(Json::object_t& fields, simdjson::dom::object object) {
        const size_t count = object.size();
        fields.reserve(count);
        const bool small = count <= kSmallObject;
        std::uint64_t tags[kSmallObject];
        std::unordered_set<std::string_view> seen;
        if (!small)
            seen.reserve(count);
        for (const simdjson::dom::key_value_pair field : object) {
            Json* existing = nullptr;
            bool repeated = false;
            std::uint64_t tag = 0;
            if (small) {
                tag = keyTag(field.key);
                repeated = std::find(tags, tags + fields.size(), tag) != tags + fields.size();
            } else {
                repeated = !seen.insert(field.key).second;
            }
            if (repeated) {
                for (auto& [key, value] : fields) {
                    if (key == field.key) {
                        existing = &value;
                        break;
                    }
                }
            }
            if (existing) {
                place(field.value, [existing](auto&&... args) -> Json& {
                    *existing = Json(std::forward<decltype(args)>(args)...);
                    return *existing;
                });
                continue;
            }
            if (small)
                tags[fields.size()] = tag;
            place(field.value, [&fields, &field](auto&&... args) -> Json& {
                return fields
                    .emplace_back(std::piecewise_construct, std::forward_as_tuple(field.key),
                                  std::forward_as_tuple(std::forward<decltype(args)>(args)...))
                    .second;
            });
        }
    }

    int m_depth = 0;
    bool m_tooDeep = false;
};

// The calling thread's parser: it keeps its buffers from one text to the next.
simdjson::dom::parser& threadParser() {
    thread_local simdjson::dom::parser parser = [] {
        simdjson::dom::parser p(kMaxJsonBytes);
        // Should this first allocation fail, the depth limit is not set and every text takes the
        // nlohmann road.
        [[maybe_unused]] const simdjson::error_code allocated =
            p.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, kParserDepth);
        return p;
    }();
    return parser;
}

// `text` is followed by at least `padding` readable bytes.
std::optional<Json> parseWithSimdjson(std::string_view text, size_t padding) {
    if (text.size() > kMaxJsonBytes)
        return std::nullopt;
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom)
        text.remove_prefix(kUtf8Bom.size());
    simdjson::dom::parser& parser = threadParser();
    if (parser.max_depth() != kParserDepth || mayHoldMinusZero(text))
        return parseJsonNlohmann(text);
    const simdjson::simdjson_result<simdjson::dom::element> root =
        parser.parse(text.data(), text.size(), /*realloc_if_needed=*/padding < simdjson::SIMDJSON_PADDING);
    switch (root.error()) {
    case simdjson::SUCCESS:
        break;
    case simdjson::NUMBER_ERROR:
        // An integer beyond 64 bits reads as a double there; simdjson refuses it.
    case simdjson::MEMALLOC:
        return parseJsonNlohmann(text);
    default:
        return std::nullopt;
    }
    return TreeBuilder().buildRoot(root.value_unsafe());
}

} // namespace

std::optional<Json> parseJson(std::string_view text) {
    return parseWithSimdjson(text, 0);
}

std::optional<Json> parseJson(const QByteArray& utf8) {
    // A buffer with room after its bytes is read where it stands; any other is copied once.
    // (data_ptr() has no const form here; asking for the free space changes nothing.)
    const qsizetype room = const_cast<QByteArray&>(utf8).data_ptr().freeSpaceAtEnd();
    return parseWithSimdjson(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())),
                             static_cast<size_t>(room));
}

std::optional<Json> parseJsonNlohmann(std::string_view text) {
    if (text.size() > kMaxJsonBytes || !withinJsonDepth(text))
        return std::nullopt;
    // nlohmann stops reading at a NUL byte, which no JSON text holds outside a string, and no
    // string holds unescaped: refused here so that "1\0garbage" is not read as 1.
    if (text.find('\0') != std::string_view::npos)
        return std::nullopt;
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

bool sameJson(const Json& a, const Json& b) {
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Json::value_t::object: {
        const Json::object_t& x = a.get_ref<const Json::object_t&>();
        const Json::object_t& y = b.get_ref<const Json::object_t&>();
        return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto& p, const auto& q) {
            return p.first == q.first && sameJson(p.second, q.second);
        });
    }
    case Json::value_t::array: {
        const Json::array_t& x = a.get_ref<const Json::array_t&>();
        const Json::array_t& y = b.get_ref<const Json::array_t&>();
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](const Json& p, const Json& q) { return sameJson(p, q); });
    }
    case Json::value_t::number_float: {
        // Bit for bit: -0.0 is not 0.0.
        const double x = a.get<double>();
        const double y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
        return a == b;
    }
}

std::string dumpJson(const Json& value) {
    // Invalid UTF-8 in a string is replaced rather than thrown.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QByteArray dumpJsonUtf8(const Json& value) {
    const std::string text = dumpJson(value);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace qorva
