#pragma once

// The long lists of a snapshot, read on the worker thread that decoded it: the products (with
// their index) and the media manifest. The UI thread then applies the snapshot with these lists
// instead of reading them itself; everything else of the snapshot it reads as before.

#include "media_asset_ref.h"
#include "product_index.h"

#include "models/product.h"
#include "utils/json.h"

#include <QList>

#include <exception>
#include <optional>
#include <string_view>

namespace qorva {

class JsonDocument;

// The keys of the lists a snapshot reader takes out of a parsed snapshot: a JsonDocument parsed
// with these leaves them for takeFrom to read in place.
inline constexpr std::string_view kSnapshotListKeys[] = {"products", "media_manifest"};

struct SnapshotReadAhead {
    // Present when the snapshot's `products` is a list; the error its reading raised, if any.
    std::optional<QList<Product>> products;
    ProductIndex productIndex;
    std::exception_ptr productsError;
    // Present when the snapshot's `media_manifest` is a list.
    std::optional<QList<MediaAssetRef>> mediaManifest;
    std::exception_ptr mediaManifestError;

    // Reads the lists of `snapshot` (an object) and takes them out of it, so that the rest is
    // small. Safe on any thread: it touches nothing but its arguments. With the document
    // `snapshot` belongs to, the lists it left out are read in place, with the same result.
    static SnapshotReadAhead takeFrom(Json& snapshot, JsonDocument* document = nullptr);
};

// The products of a snapshot's list: its objects read by Product::fromMap, in list order.
QList<Product> readSnapshotProducts(const Json& list);
// The media manifest of a snapshot's list: its objects that name a file or an original path.
QList<MediaAssetRef> readMediaManifest(const Json& list);
// The same two lists of `snapshot` (a map of `document`) as the document left them out.
QList<Product> readSnapshotProducts(JsonDocument& document, const Json& snapshot);
QList<MediaAssetRef> readMediaManifest(JsonDocument& document, const Json& snapshot);

} // namespace qorva
