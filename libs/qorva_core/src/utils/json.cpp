#include "utils/json.h"

namespace qorva {

namespace {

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

} // namespace

std::optional<Json> parseJson(std::string_view text) {
    if (text.size() > kMaxJsonBytes || !withinJsonDepth(text))
        return std::nullopt;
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
