// Every JSON text through both readers: simdjson and nlohmann must give the same value (kinds,
// key order, doubles bit for bit) or both refuse it. The text is read once from a tight buffer
// and once from one with stale bytes in its free capacity, read in place. Read as a snapshot
// answer, its products and media manifest taken from the parser's document must be the records
// read from its whole Json value, and what is left of the answer the same.
#include "snapshot_read_ahead.h"
#include "utils/json.h"
#include "utils/json_document.h"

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

// What the read-ahead of a snapshot gives, as one value.
qorva::Json shown(const qorva::SnapshotReadAhead& ahead) {
    using namespace qorva;
    Json out = Json::object();
    if (ahead.products) {
        Json products = Json::array();
        for (const Product& product : *ahead.products)
            products.push_back(product.toMap());
        out["products"] = products;
    }
    if (ahead.mediaManifest) {
        Json manifest = Json::array();
        for (const MediaAssetRef& entry : *ahead.mediaManifest)
            manifest.push_back(entry.toJson());
        out["manifest"] = manifest;
    }
    out["errors"] = {static_cast<bool>(ahead.productsError), static_cast<bool>(ahead.mediaManifestError)};
    return out;
}

// The top map and each map in it read as a snapshot, from the document and from the whole value.
void compareSnapshotReads(const QByteArray& text, const std::optional<qorva::Json>& whole) {
    using namespace qorva;
    std::optional<JsonDocument> document = JsonDocument::parse(text, kSnapshotListKeys);
    if (document.has_value() != whole.has_value())
        differ("document and value", document ? std::optional<Json>(document->value()) : std::nullopt, whole);
    if (!document || !whole->is_object())
        return;
    Json copy = *whole;
    Json reads = Json::array();
    Json expected = Json::array();
    reads.push_back(shown(SnapshotReadAhead::takeFrom(document->value(), &*document)));
    expected.push_back(shown(SnapshotReadAhead::takeFrom(copy)));
    for (auto& [key, value] : document->value().items()) {
        if (!value.is_object())
            continue;
        reads.push_back(shown(SnapshotReadAhead::takeFrom(value, &*document)));
        expected.push_back(shown(SnapshotReadAhead::takeFrom(copy.at(key))));
    }
    if (!sameJson(reads, expected))
        differ("lists in place and from the value", reads, expected);
    const Json left = std::move(*document).takeValue();
    if (!sameJson(left, copy))
        differ("what is left in place and from the value", left, copy);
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
    compareSnapshotReads(roomy, fast);
    return 0;
}
