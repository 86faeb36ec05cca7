#include "utils/json.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_set>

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

// Builds the Json value of a simdjson element. The recursion is bounded by the parser's depth
// limit.
class TreeBuilder {
public:
    std::optional<Json> buildRoot(simdjson::dom::element root) {
        Json value = build(root);
        if (m_tooDeep)
            return std::nullopt;
        return value;
    }

private:
    Json build(simdjson::dom::element element) {
        switch (element.type()) {
        case simdjson::dom::element_type::ARRAY:
            if (!enter())
                return Json();
            return leave(buildArray(element.get_array().value_unsafe()));
        case simdjson::dom::element_type::OBJECT:
            if (!enter())
                return Json();
            return leave(buildObject(element.get_object().value_unsafe()));
        case simdjson::dom::element_type::STRING: {
            const std::string_view text = element.get_string().value_unsafe();
            return Json(std::string(text));
        }
        case simdjson::dom::element_type::INT64: {
            // A literal without a sign reads as unsigned, one with a minus as signed.
            const std::int64_t value = element.get_int64().value_unsafe();
            if (value >= 0)
                return Json(static_cast<std::uint64_t>(value));
            return Json(value);
        }
        case simdjson::dom::element_type::UINT64:
            return Json(element.get_uint64().value_unsafe());
        case simdjson::dom::element_type::DOUBLE:
            return Json(element.get_double().value_unsafe());
        case simdjson::dom::element_type::BOOL:
            return Json(element.get_bool().value_unsafe());
        case simdjson::dom::element_type::NULL_VALUE:
            break;
        }
        return Json();
    }

    bool enter() {
        if (++m_depth > kMaxJsonDepth)
            m_tooDeep = true;
        return !m_tooDeep;
    }
    Json leave(Json value) {
        --m_depth;
        return value;
    }

    // Objects with more keys than this find a repeated key through a hash set rather than by
    // comparing with every key before.
    static constexpr size_t kSmallObject = 32;

    Json buildArray(simdjson::dom::array array) {
        Json out = Json::array();
        Json::array_t& items = out.get_ref<Json::array_t&>();
        items.reserve(array.size());
        for (const simdjson::dom::element child : array)
            items.push_back(build(child));
        return out;
    }

    // Like the nlohmann reader, a repeated key keeps the place of its first occurrence and the
    // value of its last.
    Json buildObject(simdjson::dom::object object) {
        Json out = Json::object();
        Json::object_t& fields = out.get_ref<Json::object_t&>();
        const size_t count = object.size();
        fields.reserve(count);
        if (count <= kSmallObject) {
            for (const simdjson::dom::key_value_pair field : object) {
                Json* existing = nullptr;
                for (auto& [key, value] : fields) {
                    if (key.size() == field.key.size() && key == field.key) {
                        existing = &value;
                        break;
                    }
                }
                if (existing)
                    *existing = build(field.value);
                else
                    fields.emplace_back(std::string(field.key), build(field.value));
            }
            return out;
        }
        std::unordered_set<std::string_view> seen;
        seen.reserve(count);
        for (const simdjson::dom::key_value_pair field : object) {
            if (seen.insert(field.key).second) {
                fields.emplace_back(std::string(field.key), build(field.value));
                continue;
            }
            for (auto& [key, value] : fields) {
                if (key == field.key) {
                    value = build(field.value);
                    break;
                }
            }
        }
        return out;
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
