#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace qorva {

// One choice of a modifier group and what it adds to the unit price TTC.
struct ProductModifier {
    QString id;
    QString groupId;
    QString name;
    double priceDelta = 0; // may be 0 or negative
    bool isDefault = false;
    qint64 maxQty = 1;

    // Raises DomainTypeError when `is_default` is not an integer, or `price_delta` or `max_qty`
    // not a number.
    static ProductModifier fromMap(const Json& map);
    Json toMap() const;
};

// A set of choices offered with some products. It applies to the products it names, to the
// products of the categories it names, or, with neither filter, to every product.
struct ModifierGroup {
    QString id;
    QString name;
    std::optional<QString> categoryFilter; // names separated by ',', ';' or '|'
    std::vector<qint64> productIds;        // no duplicates, in the master's order
    bool isRequired = false;
    qint64 minSelections = 0;
    qint64 maxSelections = 1;
    std::vector<ProductModifier> modifiers;

    // `modifiers` are the group's choices, already read by the caller. Raises DomainTypeError
    // when `is_required` is not an integer, or a selection limit not a number.
    static ModifierGroup fromMap(const Json& map, std::vector<ProductModifier> modifiers);
    // Ids from a list, a number, or a text such as "[1, 2;3|4 5]"; unreadable ids are skipped.
    // `value` is null when the key is absent.
    static std::vector<qint64> parseProductIds(const Json* value);

    bool hasProductFilter() const { return !productIds.empty(); }
    bool hasCategoryFilter() const;
    bool isGlobal() const { return !hasProductFilter() && !hasCategoryFilter(); }

    bool matchesProduct(const QString& category, qint64 productId) const;

    // The same groups: those naming the product first, then those whose category filter matches,
    // then all others, each in the given order. Drops nothing.
    static std::vector<ModifierGroup> sortForProduct(const std::vector<ModifierGroup>& groups,
                                                     const QString& category, qint64 productId);

    bool _matchesCategoryTokens(const QString& category) const;
    // Trimmed, lower-cased, and the French accents é è ê à â ô û ù ç î ï folded.
    static QString _normalizeCatToken(const QString& text);

private:
    bool namesProduct(qint64 productId) const;
};

} // namespace qorva
