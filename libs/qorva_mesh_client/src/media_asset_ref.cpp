/*
 * Reads one media entry from JSON and writes it back under the same five keys. fromJson looks the
 * keys up once into an array of fields and fromFields turns that array into the struct, so a
 * caller that has already collected the fields can skip the lookup.
 */
#include "media_asset_ref.h"

#include "utils/reading_rules.h"

namespace qorva {

namespace {

// These values index both kMediaKeys and the field arrays, so the two lists must keep the same
// order; the assert below catches only a difference in length.
enum MediaKey : int { kFilename, kSha256, kSizeBytes, kRelativeUrl, kOriginalPath, kMediaKeyCount };
constexpr std::string_view kMediaKeys[] = {"filename", "sha256", "size_bytes", "relative_url",
                                           "original_path"};
static_assert(std::size(kMediaKeys) == kMediaKeyCount);

} // namespace

const rules::KeyTable& MediaAssetRef::readKeys() {
    static const rules::KeyTable keys(kMediaKeys);
    return keys;
}

MediaAssetRef MediaAssetRef::fromJson(const Json& map) {
    rules::Field fields[kMediaKeyCount];
    rules::collectFields(map, readKeys(), fields);
    return fromFields(fields);
}

MediaAssetRef MediaAssetRef::fromFields(const rules::Field* fields) {
    // The entry's texts in one allocation.
    std::optional<QString> texts[4];
    // The order of this list decides what texts[0] to texts[3] hold below.
    rules::optTexts({fields[kFilename], fields[kSha256], fields[kRelativeUrl], fields[kOriginalPath]}, texts);
    MediaAssetRef r;
    r.filename = std::move(texts[0]).value_or(QString());
    r.sha256 = std::move(texts[1]).value_or(QString());
    r.sizeBytes = rules::lenientInt(fields[kSizeBytes], 0);
    r.relativeUrl = std::move(texts[2]).value_or(QString());
    r.originalPath = std::move(texts[3]).value_or(QString());
    return r;
}

Json MediaAssetRef::toJson() const {
    Json m = Json::object();
    m["filename"] = jsonText(filename);
    m["sha256"] = jsonText(sha256);
    m["size_bytes"] = static_cast<std::int64_t>(sizeBytes);
    m["relative_url"] = jsonText(relativeUrl);
    m["original_path"] = jsonText(originalPath);
    return m;
}

} // namespace qorva
