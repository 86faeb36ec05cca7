#include "media_asset_ref.h"

#include "utils/reading_rules.h"

namespace qorva {

namespace {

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
    MediaAssetRef r;
    r.filename = rules::text(fields[kFilename], QString());
    r.sha256 = rules::text(fields[kSha256], QString());
    r.sizeBytes = rules::lenientInt(fields[kSizeBytes], 0);
    r.relativeUrl = rules::text(fields[kRelativeUrl], QString());
    r.originalPath = rules::text(fields[kOriginalPath], QString());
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
