#pragma once

// Where the products of a catalogue list are, by id and by reference: a live patch finds its
// products at the same cost in a list of 200 as in one of 20,000. An index belongs to the list
// it was built from; a list that gains, loses or reorders products needs a new one, while a
// patch that keeps every id and reference keeps it right.

#include "models/product.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace qorva {

class ProductIndex {
public:
    ProductIndex() = default;
    explicit ProductIndex(const QList<Product>& products);

    // The positions of the products with this id, in list order.
    QList<qsizetype> positionsOfId(qint64 id) const;
    // The positions of the products whose reference is exactly `ref`, in list order; none for
    // an empty reference.
    QList<qsizetype> positionsOfRef(const QString& ref) const;
    // The position of the last product with this id.
    std::optional<qsizetype> lastPositionOfId(qint64 id) const;
    // The length of the list it was built from.
    qsizetype size() const { return static_cast<qsizetype>(_nextSameId.size()); }

private:
    static QList<qsizetype> _chain(qsizetype first, const std::vector<qsizetype>& next);

    // The first position of each key, and for each position the next one with the same key
    // (-1 at the end of a chain).
    QHash<qint64, qsizetype> _firstById;
    std::vector<qsizetype> _nextSameId;
    QHash<QString, qsizetype> _firstByRef;
    std::vector<qsizetype> _nextSameRef;
};

} // namespace qorva
