#pragma once

// A JSON text whose long lists are read by the record readers where the parser left them, rather
// than first made into Json values: the lists under the keys it is given, in the top map or in a
// map directly inside it, hold a null in the value until they are read (readList) or made into
// their Json value (takeValue, which then gives what parseJson gives). A document stays on the
// thread that parsed it, and the maps holding its lists stay in its value until takeValue.

#include "utils/json.h"
#include "utils/reading_rules.h"

#include <QByteArray>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace qorva {

class JsonDocument {
public:
    // nullopt where parseJson gives nullopt. A text that parseJson hands to nlohmann is read
    // whole into the value: no list of it is left out.
    static std::optional<JsonDocument> parse(const QByteArray& utf8,
                                             std::span<const std::string_view> listKeys);

    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    // The value, with a null in place of each list left out.
    Json& value();

    // Whether the value of `key` in `map` (a map of the value) is a list left out and not read.
    bool holdsList(const Json& map, std::string_view key) const;
    // Its length (lists and other values included), 0 when it is not held.
    size_t listSize(const Json& map, std::string_view key) const;
    // Calls `read` for each map of that list, in order, with the values of the map under `keys`
    // (a field for each of the table's places; absent where the map lacks the key, the last value
    // where it repeats one). Its other elements are passed over. The list then counts as read:
    // its null stays. Nothing happens when the list is not held.
    void readList(const Json& map, std::string_view key, const rules::KeyTable& keys,
                  const std::function<void(const rules::Field*)>& read);

    // The value, each list left out and not read made into its Json value in its place.
    Json takeValue() &&;

private:
    struct State;
    explicit JsonDocument(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
};

} // namespace qorva
