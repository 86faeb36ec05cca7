/*
 * Turns the two long lists of a snapshot into typed lists and removes them from the JSON. takeFrom
 * chooses the source for each list: the JsonDocument when that still holds it, otherwise the
 * parsed value in the snapshot. Both routes apply the same manifest filter. An exception is stored
 * beside its list instead of leaving takeFrom, so a failure in one list does not stop the other
 * from being read.
 */
#include "snapshot_read_ahead.h"

#include "utils/json_document.h"
#include "utils/reading_rules.h"

namespace qorva {

QList<Product> readSnapshotProducts(const Json& list) {
    QList<Product> products;
    // Elements that are not objects are skipped, so the size is an upper bound.
    products.reserve(static_cast<qsizetype>(list.size()));
    for (const Json& element : list)
        if (element.is_object())
            products.append(Product::fromMap(element));
    return products;
}

namespace {

// A manifest entry is kept when it names a file or an original path.
bool namesAFile(const MediaAssetRef& entry) {
    return !entry.filename.trimmed().isEmpty() || !entry.originalPath.trimmed().isEmpty();
}

} // namespace

QList<MediaAssetRef> readMediaManifest(const Json& list) {
    QList<MediaAssetRef> manifest;
    for (const Json& element : list) {
        if (!element.is_object())
            continue;
        MediaAssetRef entry = MediaAssetRef::fromJson(element);
        if (namesAFile(entry))
            manifest.append(std::move(entry));
    }
    return manifest;
}

QList<Product> readSnapshotProducts(JsonDocument& document, const Json& snapshot) {
    QList<Product> products;
    products.reserve(static_cast<qsizetype>(document.listSize(snapshot, "products")));
    document.readList(snapshot, "products", Product::readKeys(), [&products](const rules::Field* fields) {
        // The fields are turned into a product inside the callback; the pointer itself is not
        // kept.
        products.append(Product::fromFields(fields));
    });
    return products;
}

QList<MediaAssetRef> readMediaManifest(JsonDocument& document, const Json& snapshot) {
    QList<MediaAssetRef> manifest;
    manifest.reserve(static_cast<qsizetype>(document.listSize(snapshot, "media_manifest")));
    document.readList(snapshot, "media_manifest", MediaAssetRef::readKeys(),
                      [&manifest](const rules::Field* fields) {
                          MediaAssetRef entry = MediaAssetRef::fromFields(fields);
                          if (namesAFile(entry))
                              manifest.append(std::move(entry));
                      });
    return manifest;
}

SnapshotReadAhead SnapshotReadAhead::takeFrom(Json& snapshot, JsonDocument* document) {
    SnapshotReadAhead ahead;
    if (!snapshot.is_object())
        return ahead;
    // A list the document left out is read where the parser put it; any other from its value.
    const auto holds = [&](std::string_view key) { return document && document->holdsList(snapshot, key); };
    // `list` may be null when the document holds the list, so holds() is asked first here and
    // again before `list` is dereferenced.
    if (const Json* list = rules::find(snapshot, "products");
        holds("products") || (list && list->is_array())) {
        try {
            ahead.products =
                holds("products") ? readSnapshotProducts(*document, snapshot) : readSnapshotProducts(*list);
            ahead.productIndex = ProductIndex(*ahead.products);
        } catch (...) {
            // An empty list, not an absent one: the snapshot did have products. It also drops
            // products already read if building their index threw.
            ahead.products = QList<Product>();
            ahead.productsError = std::current_exception();
        }
        // Erased only after reading, because `list` points into the snapshot, and erased after a
        // failed read too.
        snapshot.erase("products");
    }
    if (const Json* list = rules::find(snapshot, "media_manifest");
        holds("media_manifest") || (list && list->is_array())) {
        try {
            ahead.mediaManifest =
                holds("media_manifest") ? readMediaManifest(*document, snapshot) : readMediaManifest(*list);
        } catch (...) {
            ahead.mediaManifest = QList<MediaAssetRef>();
            ahead.mediaManifestError = std::current_exception();
        }
        snapshot.erase("media_manifest");
    }
    return ahead;
}

} // namespace qorva
