#include "utils/json.h"

namespace qorva {

std::optional<Json> parseJson(std::string_view text) {
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

std::optional<Json> parseJson(const QByteArray& utf8) {
    return parseJson(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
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
