#include "utils/json.h"

#include "utils/json_document.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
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

// simdjson's depth limit lets an empty list or map sit one level deeper than a full one. The
// parser first reads with kMaxJsonDepth, where every list and map it accepts lies within the
// limit; a text it refuses as too deep is read again with one level more, where an empty list or
// map may lie one level too deep: the builder and the walk over the lists left out refuse those.
constexpr size_t kCheckedDepth = static_cast<size_t>(kMaxJsonDepth);
constexpr size_t kParserDepth = static_cast<size_t>(kMaxJsonDepth) + 1;

bool isContainer(simdjson::dom::element element) {
    const simdjson::dom::element_type type = element.type();
    return type == simdjson::dom::element_type::ARRAY || type == simdjson::dom::element_type::OBJECT;
}

// Whether no list or map of `element` (a list or map at `depth` itself) lies deeper than
// kMaxJsonDepth.
bool withinDepth(simdjson::dom::element element, int depth) {
    switch (element.type()) {
    case simdjson::dom::element_type::ARRAY: {
        if (depth > kMaxJsonDepth)
            return false;
        const simdjson::dom::array list = element.get_array().value_unsafe();
        return std::all_of(list.begin(), list.end(), [depth](simdjson::dom::element child) {
            return !isContainer(child) || withinDepth(child, depth + 1);
        });
    }
    case simdjson::dom::element_type::OBJECT: {
        if (depth > kMaxJsonDepth)
            return false;
        const simdjson::dom::object map = element.get_object().value_unsafe();
        return std::all_of(map.begin(), map.end(), [depth](simdjson::dom::key_value_pair field) {
            return !isContainer(field.value) || withinDepth(field.value, depth + 1);
        });
    }
    default:
        return true;
    }
}

// A list left in the document in place of its Json value: a null in its map until it is read
// by a record reader or made into its value.
struct ListLeftOut {
    Json::object_t* map;
    std::string_view key;
    simdjson::dom::element list;
    int depth;
    bool read = false;
};

// The lists to leave out: those under these keys of the top map and of the maps directly in it.
struct ListsLeftOut {
    const std::string_view* keysBegin = nullptr;
    const std::string_view* keysEnd = nullptr;
    std::vector<ListLeftOut> lists;
    // Whether the parser already kept every list and map within kMaxJsonDepth.
    bool withinLimit = false;

    static constexpr int kDeepestMap = 2;

    bool wanted(std::string_view key) const { return std::find(keysBegin, keysEnd, key) != keysEnd; }
    ListLeftOut* find(const Json::object_t* map, std::string_view key) {
        for (ListLeftOut& entry : lists)
            if (entry.map == map && entry.key == key)
                return &entry;
        return nullptr;
    }
    // `value`, under `key` of `map`, is about to be replaced by a later value of its key: it no
    // longer holds a list left out, and the lists left out of a map it is go with it.
    void forgetReplaced(const Json::object_t* map, std::string_view key, const Json& value) {
        const Json::object_t* inner = value.is_object() ? &value.get_ref<const Json::object_t&>() : nullptr;
        std::erase_if(lists, [&](const ListLeftOut& entry) {
            return (entry.map == map && entry.key == key) || (inner && entry.map == inner);
        });
    }
};

// Builds the Json value of a simdjson element, every value constructed where it stays. The
// recursion is bounded by the parser's depth limit.
class TreeBuilder {
public:
    explicit TreeBuilder(ListsLeftOut* leftOut = nullptr, int depth = 0)
        : m_leftOut(leftOut), m_depth(depth) {}

    std::optional<Json> buildRoot(simdjson::dom::element root) {
        Json value;
        place(root, [&value](auto&&... args) -> Json& {
            value = Json(std::forward<decltype(args)>(args)...);
            return value;
        });
        if (m_tooDeep)
            return std::nullopt;
        // Moved, not copied: the maps keep their place in memory.
        return std::optional<Json>(std::move(value));
    }

    // The value of `element` made into `target`.
    void buildInto(simdjson::dom::element element, Json& target) {
        place(element, [&target](auto&&... args) -> Json& {
            target = Json(std::forward<decltype(args)>(args)...);
            return target;
        });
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
            const bool leaveOut = leavesOut(field);
            if (leaveOut && !m_leftOut->withinLimit && !withinDepth(field.value, m_depth + 1)) {
                m_tooDeep = true;
                return;
            }
            if (existing) {
                if (leaveOut) {
                    m_leftOut->forgetReplaced(&fields, field.key, *existing);
                    *existing = Json();
                    leaveListOut(fields, field);
                    continue;
                }
                if (m_leftOut)
                    m_leftOut->forgetReplaced(&fields, field.key, *existing);
                place(field.value, [existing](auto&&... args) -> Json& {
                    *existing = Json(std::forward<decltype(args)>(args)...);
                    return *existing;
                });
                continue;
            }
            if (small)
                tags[fields.size()] = tag;
            if (leaveOut) {
                fields.emplace_back(std::piecewise_construct, std::forward_as_tuple(field.key),
                                    std::forward_as_tuple());
                leaveListOut(fields, field);
                continue;
            }
            place(field.value, [&fields, &field](auto&&... args) -> Json& {
                return fields
                    .emplace_back(std::piecewise_construct, std::forward_as_tuple(field.key),
                                  std::forward_as_tuple(std::forward<decltype(args)>(args)...))
                    .second;
            });
        }
    }

    bool leavesOut(const simdjson::dom::key_value_pair& field) const {
        return m_leftOut && m_depth <= ListsLeftOut::kDeepestMap &&
               field.value.type() == simdjson::dom::element_type::ARRAY && m_leftOut->wanted(field.key);
    }

    // The list of `field` left out of `fields`, where a null holds its place.
    void leaveListOut(Json::object_t& fields, const simdjson::dom::key_value_pair& field) {
        m_leftOut->lists.push_back(ListLeftOut{&fields, field.key, field.value, m_depth + 1});
    }

    ListsLeftOut* m_leftOut = nullptr;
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
            p.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, kCheckedDepth);
        return p;
    }();
    return parser;
}

enum class Road { simdjson, nlohmann, refused };

// Reads `text`, followed by at least `padding` readable bytes, with simdjson into `document`, or
// into the parser's own document when none; or says that nlohmann reads it (without its byte
// order mark, which `text` then no longer holds), or that it is refused. `withinLimit` tells
// whether every list and map read lies within kMaxJsonDepth.
Road readWithSimdjson(std::string_view& text, size_t padding, simdjson::dom::document* document,
                      simdjson::dom::element& root, bool& withinLimit) {
    if (text.size() > kMaxJsonBytes)
        return Road::refused;
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom)
        text.remove_prefix(kUtf8Bom.size());
    simdjson::dom::parser& parser = threadParser();
    const size_t depth = parser.max_depth();
    if ((depth != kCheckedDepth && depth != kParserDepth) || mayHoldMinusZero(text))
        return Road::nlohmann;
    const bool copy = padding < simdjson::SIMDJSON_PADDING;
    const auto parse = [&] {
        return document ? parser.parse_into_document(*document, text.data(), text.size(), copy)
                        : parser.parse(text.data(), text.size(), copy);
    };
    simdjson::simdjson_result<simdjson::dom::element> read = parse();
    withinLimit = depth == kCheckedDepth;
    if (read.error() == simdjson::DEPTH_ERROR && withinLimit) {
        // Nesting at the limit: read again with one level more. Should the parser not take
        // it, nlohmann reads the text; should it not go back, every later text is walked.
        if (parser.allocate(parser.capacity(), kParserDepth) != simdjson::SUCCESS)
            return Road::nlohmann;
        read = parse();
        withinLimit = false;
        [[maybe_unused]] const simdjson::error_code restored =
            parser.allocate(parser.capacity(), kCheckedDepth);
    }
    switch (read.error()) {
    case simdjson::SUCCESS:
        root = read.value_unsafe();
        return Road::simdjson;
    case simdjson::NUMBER_ERROR:
        // An integer beyond 64 bits reads as a double there; simdjson refuses it.
    case simdjson::MEMALLOC:
        return Road::nlohmann;
    default:
        return Road::refused;
    }
}

// `text` is followed by at least `padding` readable bytes.
std::optional<Json> parseWithSimdjson(std::string_view text, size_t padding) {
    simdjson::dom::element root;
    bool withinLimit = false;
    switch (readWithSimdjson(text, padding, nullptr, root, withinLimit)) {
    case Road::simdjson:
        return TreeBuilder().buildRoot(root);
    case Road::nlohmann:
        return parseJsonNlohmann(text);
    case Road::refused:
        break;
    }
    return std::nullopt;
}

// The free capacity after a buffer's bytes. (data_ptr() has no const form here; asking for the
// free space changes nothing.)
size_t roomAfter(const QByteArray& utf8) {
    return static_cast<size_t>(const_cast<QByteArray&>(utf8).data_ptr().freeSpaceAtEnd());
}

// Whether two keys of records are the same; most have 8 to 16 bytes, compared as two words.
bool sameKey(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size())
        return false;
    if (n >= 8 && n <= 16) {
        std::uint64_t words[4];
        std::memcpy(&words[0], a.data(), 8);
        std::memcpy(&words[1], a.data() + n - 8, 8);
        std::memcpy(&words[2], b.data(), 8);
        std::memcpy(&words[3], b.data() + n - 8, 8);
        return words[0] == words[2] && words[1] == words[3];
    }
    return n == 0 || std::memcmp(a.data(), b.data(), n) == 0;
}

// Puts the number or boolean `element` into `target` where `target` already holds a value of
// its kind, as the same key of the record before mostly did; false (nothing done) otherwise.
bool replaceScalar(Json& target, simdjson::dom::element element) {
    switch (element.type()) {
    case simdjson::dom::element_type::INT64: {
        const std::int64_t value = element.get_int64().value_unsafe();
        if (value >= 0 && target.is_number_unsigned()) {
            target.get_ref<Json::number_unsigned_t&>() = static_cast<std::uint64_t>(value);
            return true;
        }
        if (value < 0 && target.is_number_integer() && !target.is_number_unsigned()) {
            target.get_ref<Json::number_integer_t&>() = value;
            return true;
        }
        return false;
    }
    case simdjson::dom::element_type::UINT64:
        if (!target.is_number_unsigned())
            return false;
        target.get_ref<Json::number_unsigned_t&>() = element.get_uint64().value_unsafe();
        return true;
    case simdjson::dom::element_type::DOUBLE:
        if (!target.is_number_float())
            return false;
        target.get_ref<Json::number_float_t&>() = element.get_double().value_unsafe();
        return true;
    case simdjson::dom::element_type::BOOL:
        if (!target.is_boolean())
            return false;
        target.get_ref<Json::boolean_t&>() = element.get_bool().value_unsafe();
        return true;
    default:
        return false;
    }
}

// A key of a record read, with its place in the reader's table (-1 for none).
struct SeenKey {
    std::string_view key;
    int place = -1;
};

// The calling thread's document for JsonDocument, kept from one text to the next; a second
// JsonDocument alive on the thread at once gets one of its own.
struct DocumentSlot {
    simdjson::dom::document document;
    bool taken = false;
};

DocumentSlot& threadDocumentSlot() {
    thread_local DocumentSlot slot;
    return slot;
}

} // namespace

std::optional<Json> parseJson(std::string_view text) {
    return parseWithSimdjson(text, 0);
}

std::optional<Json> parseJson(const QByteArray& utf8) {
    // A buffer with room after its bytes is read where it stands; any other is copied once.
    return parseWithSimdjson(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())),
                             roomAfter(utf8));
}

// ------------------------------------------------------------------------------ JsonDocument

struct JsonDocument::State {
    Json value;
    // The document the lists left out are read from; none when nlohmann read the text.
    simdjson::dom::document* document = nullptr;
    std::unique_ptr<simdjson::dom::document> ownDocument;
    DocumentSlot* slot = nullptr;
    ListsLeftOut leftOut;
    // The values of a record's fields other than texts, while the record is read.
    std::vector<Json> held;
    std::vector<rules::Field> fields;
    // The keys of the record read before, each with its place in the reader's table.
    std::vector<SeenKey> seen;

    ~State() {
        if (slot)
            slot->taken = false;
    }

    ListLeftOut* unread(const Json& map, std::string_view key) {
        if (!document || !map.is_object())
            return nullptr;
        ListLeftOut* entry =
            leftOut.find(const_cast<Json::object_t*>(&map.get_ref<const Json::object_t&>()), key);
        return entry && !entry->read ? entry : nullptr;
    }
};

JsonDocument::JsonDocument(std::unique_ptr<State> state) : _state(std::move(state)) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

std::optional<JsonDocument> JsonDocument::parse(const QByteArray& utf8,
                                                std::span<const std::string_view> listKeys) {
    auto state = std::make_unique<State>();
    DocumentSlot& slot = threadDocumentSlot();
    simdjson::dom::document* document = nullptr;
    if (!slot.taken) {
        slot.taken = true;
        state->slot = &slot;
        document = &slot.document;
    } else {
        state->ownDocument = std::make_unique<simdjson::dom::document>();
        document = state->ownDocument.get();
    }
    std::string_view text(utf8.constData(), static_cast<size_t>(utf8.size()));
    simdjson::dom::element root;
    bool withinLimit = false;
    switch (readWithSimdjson(text, roomAfter(utf8), document, root, withinLimit)) {
    case Road::simdjson: {
        state->leftOut.withinLimit = withinLimit;
        state->leftOut.keysBegin = listKeys.data();
        state->leftOut.keysEnd = listKeys.data() + listKeys.size();
        std::optional<Json> value = TreeBuilder(&state->leftOut).buildRoot(root);
        if (!value)
            return std::nullopt;
        state->value = std::move(*value);
        state->document = document;
        break;
    }
    case Road::nlohmann: {
        std::optional<Json> value = parseJsonNlohmann(text);
        if (!value)
            return std::nullopt;
        state->value = std::move(*value);
        break;
    }
    case Road::refused:
        return std::nullopt;
    }
    // The keys named only live through this call.
    state->leftOut.keysBegin = state->leftOut.keysEnd = nullptr;
    return JsonDocument(std::move(state));
}

Json& JsonDocument::value() {
    return _state->value;
}

bool JsonDocument::holdsList(const Json& map, std::string_view key) const {
    return _state->unread(map, key) != nullptr;
}

size_t JsonDocument::listSize(const Json& map, std::string_view key) const {
    const ListLeftOut* entry = _state->unread(map, key);
    return entry ? entry->list.get_array().value_unsafe().size() : 0;
}

void JsonDocument::readList(const Json& map, std::string_view key, const rules::KeyTable& keys,
                            const std::function<void(const rules::Field*)>& read) {
    ListLeftOut* entry = _state->unread(map, key);
    if (!entry)
        return;
    entry->read = true;
    const auto count = static_cast<size_t>(keys.size());
    std::vector<Json>& held = _state->held;
    std::vector<rules::Field>& fields = _state->fields;
    held.resize(std::max(held.size(), count));
    // The texts that repeat from record to record of this list are converted once.
    rules::SharedTexts shared;
    const simdjson::dom::array list = entry->list.get_array().value_unsafe();
    // The records of a list mostly have the same keys in the same order: each key is first
    // compared with the one at its position in the record before, and looked up only when it
    // differs.
    std::vector<SeenKey>& seen = _state->seen;
    seen.clear();
    for (const simdjson::dom::element element : list) {
        simdjson::dom::object record;
        if (element.get_object().get(record) != simdjson::SUCCESS)
            continue;
        fields.assign(count, rules::Field());
        size_t position = 0;
        for (const simdjson::dom::key_value_pair field : record) {
            int place;
            if (position < seen.size() && sameKey(seen[position].key, field.key)) {
                place = seen[position].place;
            } else {
                place = keys.placeOf(field.key);
                if (position < seen.size())
                    seen[position] = SeenKey{field.key, place};
                else
                    seen.push_back(SeenKey{field.key, place});
            }
            ++position;
            if (place < 0)
                continue;
            const auto at = static_cast<size_t>(place);
            std::string_view text;
            if (field.value.get_string().get(text) == simdjson::SUCCESS) {
                fields[at] = rules::Field::inPlaceText(text, &shared);
            } else {
                // The record is one level below its list, its values one more.
                if (!replaceScalar(held[at], field.value))
                    TreeBuilder(nullptr, entry->depth + 1).buildInto(field.value, held[at]);
                fields[at] = rules::Field(&held[at]);
            }
        }
        read(fields.data());
    }
}

Json JsonDocument::takeValue() && {
    for (ListLeftOut& entry : _state->leftOut.lists) {
        if (entry.read)
            continue;
        entry.read = true;
        for (auto& [key, value] : *entry.map) {
            if (key == entry.key) {
                if (value.is_null())
                    TreeBuilder(nullptr, entry.depth - 1).buildInto(entry.list, value);
                break;
            }
        }
    }
    return std::move(_state->value);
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
