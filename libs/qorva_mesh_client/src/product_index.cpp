/*
 * Links list positions that share a key into chains held in plain vectors, one vector for ids and
 * one for references, with a hash giving the head of each chain. Building takes one pass over the
 * list; a lookup then costs one hash probe and a walk along its chain.
 */
#include "product_index.h"

namespace qorva {

ProductIndex::ProductIndex(const QList<Product>& products)
    : _nextSameId(static_cast<std::size_t>(products.size()), -1),
      _nextSameRef(static_cast<std::size_t>(products.size()), -1) {
    _firstById.reserve(products.size());
    _firstByRef.reserve(products.size());
    // From the end, so that each chain starts at the first position and runs in list order.
    for (qsizetype i = products.size() - 1; i >= 0; --i) {
        const Product& product = products[i];
        const auto index = static_cast<std::size_t>(i);
        auto id = _firstById.find(product.id);
        // With ids 7, 3, 7, position 2 becomes the head for 7 and position 1 the head for 3;
        // position 0 then finds 7, links itself to 2 and becomes the head, giving the chain 0, 2.
        if (id != _firstById.end()) {
            _nextSameId[index] = *id;
            *id = i;
        } else {
            _firstById.insert(product.id, i);
        }
        // Products without a reference are still indexed by id above, but their reference slot
        // stays -1.
        if (product.ref.isEmpty())
            continue;
        auto ref = _firstByRef.find(product.ref);
        if (ref != _firstByRef.end()) {
            _nextSameRef[index] = *ref;
            *ref = i;
        } else {
            _firstByRef.insert(product.ref, i);
        }
    }
}

QList<qsizetype> ProductIndex::_chain(qsizetype first, const std::vector<qsizetype>& next) {
    QList<qsizetype> positions;
    // Links lead to higher positions only, so the walk ends at the -1.
    for (qsizetype at = first; at >= 0; at = next[static_cast<std::size_t>(at)])
        positions.append(at);
    return positions;
}

QList<qsizetype> ProductIndex::positionsOfId(qint64 id) const {
    const auto found = _firstById.constFind(id);
    return found == _firstById.cend() ? QList<qsizetype>() : _chain(*found, _nextSameId);
}

QList<qsizetype> ProductIndex::positionsOfRef(const QString& ref) const {
    if (ref.isEmpty())
        return {};
    const auto found = _firstByRef.constFind(ref);
    return found == _firstByRef.cend() ? QList<qsizetype>() : _chain(*found, _nextSameRef);
}

std::optional<qsizetype> ProductIndex::lastPositionOfId(qint64 id) const {
    const auto found = _firstById.constFind(id);
    if (found == _firstById.cend())
        return std::nullopt;
    qsizetype at = *found;
    while (_nextSameId[static_cast<std::size_t>(at)] >= 0)
        at = _nextSameId[static_cast<std::size_t>(at)];
    return at;
}

} // namespace qorva
