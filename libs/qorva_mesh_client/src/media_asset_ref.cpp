#include "media_asset_ref.h"

#include "utils/reading_rules.h"

namespace qorva {

MediaAssetRef MediaAssetRef::fromJson(const Json& map) {
    MediaAssetRef r;
    r.filename = rules::text(map, "filename", QString());
    r.sha256 = rules::text(map, "sha256", QString());
    r.sizeBytes = rules::lenientInt(map, "size_bytes", 0);
    r.relativeUrl = rules::text(map, "relative_url", QString());
    r.originalPath = rules::text(map, "original_path", QString());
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
