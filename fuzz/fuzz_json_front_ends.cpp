// Every JSON text through both readers: simdjson and nlohmann must give the same value (kinds,
// key order, doubles bit for bit) or both refuse it. The text is read once from a tight buffer
// and once from one with stale bytes in its free capacity, read in place.
#include "utils/json.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void differ(const char* what, const std::optional<qorva::Json>& a,
                         const std::optional<qorva::Json>& b) {
    fprintf(stderr, "%s: %s against %s\n", what, a ? qorva::dumpJson(*a).c_str() : "refused",
            b ? qorva::dumpJson(*b).c_str() : "refused");
    abort();
}

bool same(const std::optional<qorva::Json>& a, const std::optional<qorva::Json>& b) {
    return a.has_value() == b.has_value() && (!a || qorva::sameJson(*a, *b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qorva;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Json> fast = parseJson(text);
    const std::optional<Json> slow = parseJsonNlohmann(text);
    if (!same(fast, slow))
        differ("simdjson and nlohmann", fast, slow);

    const qsizetype length = static_cast<qsizetype>(size);
    QByteArray roomy(length + 96, size % 2 ? '"' : ']');
    if (size)
        memcpy(roomy.data(), data, size);
    roomy.truncate(length);
    const std::optional<Json> inPlace = parseJson(roomy);
    if (!same(inPlace, fast))
        differ("in place and copied", inPlace, fast);
    return 0;
}
