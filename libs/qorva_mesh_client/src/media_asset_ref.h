#pragma once

#include "utils/json.h"

#include <QString>

namespace qorva {

namespace rules {
class Field;
class KeyTable;
} // namespace rules

// One entry of the master's media manifest: a file that the master serves and the media path
// under which its records refer to it.
struct MediaAssetRef {
    // The name under which the master serves the file.
    QString filename;
    // The expected SHA-256 digest in hexadecimal (case and surrounding blanks do not matter);
    // empty when the master gives none.
    QString sha256;
    // The expected length in bytes; 0 or less when the master gives none.
    qint64 sizeBytes = 0;
    // Where to download it: a path on the master or a full URL.
    QString relativeUrl;
    // The media path as the master's records refer to it.
    QString originalPath;

    // Never throws on a JSON value.
    static MediaAssetRef fromJson(const Json& map);
    // The same reading from the values of a map already found under the keys of readKeys(), one
    // field for each of its places.
    static const rules::KeyTable& readKeys();
    static MediaAssetRef fromFields(const rules::Field* fields);
    Json toJson() const;
};

} // namespace qorva
