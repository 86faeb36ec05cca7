#include "snapshot_read_ahead.h"

#include "utils/reading_rules.h"

namespace qorva {

QList<Product> readSnapshotProducts(const Json& list) {
    QList<Product> products;
    products.reserve(static_cast<qsizetype>(list.size()));
    for (const Json& element : list)
        if (element.is_object())
            products.append(Product::fromMap(element));
    return products;
}

QList<MediaAssetRef> readMediaManifest(const Json& list) {
    QList<MediaAssetRef> manifest;
    for (const Json& element : list) {
        if (!element.is_object())
            continue;
        MediaAssetRef entry = MediaAssetRef::fromJson(element);
        if (entry.filename.trimmed().isEmpty() && entry.originalPath.trimmed().isEmpty())
            continue;
        manifest.append(std::move(entry));
    }
    return manifest;
}

SnapshotReadAhead SnapshotReadAhead::takeFrom(Json& snapshot) {
    SnapshotReadAhead ahead;
    if (!snapshot.is_object())
        return ahead;
    if (const Json* list = rules::find(snapshot, "products"); list && list->is_array()) {
        try {
            ahead.products = readSnapshotProducts(*list);
            ahead.productIndex = ProductIndex(*ahead.products);
        } catch (...) {
            ahead.products = QList<Product>();
            ahead.productsError = std::current_exception();
        }
        snapshot.erase("products");
    }
    if (const Json* list = rules::find(snapshot, "media_manifest"); list && list->is_array()) {
        try {
            ahead.mediaManifest = readMediaManifest(*list);
        } catch (...) {
            ahead.mediaManifest = QList<MediaAssetRef>();
            ahead.mediaManifestError = std::current_exception();
        }
        snapshot.erase("media_manifest");
    }
    return ahead;
}

} // namespace qorva
