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

namespace qorva {

struct SnapshotReadAhead {
    // Present when the snapshot's `products` is a list; the error its reading raised, if any.
    std::optional<QList<Product>> products;
    ProductIndex productIndex;
    std::exception_ptr productsError;
    // Present when the snapshot's `media_manifest` is a list.
    std::optional<QList<MediaAssetRef>> mediaManifest;
    std::exception_ptr mediaManifestError;

    // Reads the lists of `snapshot` (an object) and takes them out of it, so that the rest is
    // small. Safe on any thread: it touches nothing but its argument.
    static SnapshotReadAhead takeFrom(Json& snapshot);
};

// The products of a snapshot's list: its objects read by Product::fromMap, in list order.
QList<Product> readSnapshotProducts(const Json& list);
// The media manifest of a snapshot's list: its objects that name a file or an original path.
QList<MediaAssetRef> readMediaManifest(const Json& list);

} // namespace qorva
