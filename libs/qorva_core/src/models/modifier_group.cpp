/*
 * Reads modifier groups and their choices from JSON, and decides which groups go with a product.
 * Reading cleans the filters first: a blank category filter becomes none and product ids lose
 * their duplicates, so the matching methods can take an empty filter as no filter. Matching tries
 * the product id before the category, and sorting ranks groups in that same order. Category names
 * are compared in a normalised form without case or French accents.
 */
#include "models/modifier_group.h"

#include "utils/reading_rules.h"

#include <QRegularExpression>

#include <algorithm>

namespace qorva {

namespace {

// One id of a product filter: a number gives its integer part, anything else its trimmed text
// as a whole number.
std::optional<qint64> productIdOf(const Json& element) {
    if (element.is_null())
        return std::nullopt;
    if (element.is_number())
        return rules::optStrictInt(&element);
    return rules::parseWholeNumber(rules::textOf(element).trimmed());
}

// The linear search keeps the first place of a repeated id: 3, 1, 3 gives 3, 1. An id that could
// not be read arrives as none and is skipped.
void appendUnique(std::vector<qint64>& ids, std::optional<qint64> id) {
    if (id && std::find(ids.begin(), ids.end(), *id) == ids.end())
        ids.push_back(*id);
}

} // namespace

ProductModifier ProductModifier::fromMap(const Json& map) {
    ProductModifier m;
    m.id = rules::text(map, "id", QString());
    m.groupId = rules::text(map, "group_id", QString());
    m.name = rules::text(map, "name", QString());
    m.priceDelta = rules::strictDouble(map, "price_delta", 0);
    m.isDefault = rules::integerFlag(map, "is_default");
    m.maxQty = rules::strictInt(map, "max_qty", 1);
    return m;
}

Json ProductModifier::toMap() const {
    Json map = Json::object();
    map["id"] = jsonText(id);
    map["group_id"] = jsonText(groupId);
    map["name"] = jsonText(name);
    map["price_delta"] = priceDelta;
    // Written as 1 or 0, not as a boolean, because `fromMap` accepts only an integer here.
    map["is_default"] = isDefault ? 1 : 0;
    map["max_qty"] = maxQty;
    return map;
}

ModifierGroup ModifierGroup::fromMap(const Json& map, std::vector<ProductModifier> modifiers) {
    ModifierGroup g;
    g.id = rules::text(map, "id", QString());
    g.name = rules::text(map, "name", QString());
    if (auto filter = rules::optText(map, "category_filter")) {
        const QString trimmed = filter->trimmed();
        // A filter of spaces stays unset; otherwise the group would look restricted to a category
        // without naming one.
        if (!trimmed.isEmpty())
            g.categoryFilter = trimmed;
    }
    const Json* ids = rules::find(map, "product_ids");
    // The snake_case key wins; `productIds` is looked up only when the first counts as missing.
    g.productIds = parseProductIds(rules::isMissing(ids) ? rules::find(map, "productIds") : ids);
    g.isRequired = rules::integerFlag(map, "is_required");
    g.minSelections = rules::strictInt(map, "min_selections", 0);
    g.maxSelections = rules::strictInt(map, "max_selections", 1);
    g.modifiers = std::move(modifiers);
    return g;
}

std::vector<qint64> ModifierGroup::parseProductIds(const Json* value) {
    std::vector<qint64> ids;
    if (rules::isMissing(value))
        return ids;
    if (value->is_array()) {
        for (const Json& element : *value)
            appendUnique(ids, productIdOf(element));
        return ids;
    }
    if (value->is_number()) {
        appendUnique(ids, productIdOf(*value));
        return ids;
    }
    QString text = rules::textOf(*value).trimmed();
    // The brackets go before the split, or the first and last ids would carry them: "[1, 2;3|4 5]"
    // becomes "1, 2;3|4 5" and gives 1, 2, 3, 4, 5. "[]" leaves nothing and gives an empty list.
    if (text.startsWith(u'[') && text.endsWith(u']'))
        text = text.mid(1, text.size() - 2).trimmed();
    if (text.isEmpty())
        return ids;
    static const QRegularExpression separators(QStringLiteral("[,;|\\s]+"));
    for (const QString& token : text.split(separators, Qt::SkipEmptyParts))
        appendUnique(ids, rules::parseWholeNumber(token.trimmed()));
    return ids;
}

bool ModifierGroup::hasCategoryFilter() const {
    return categoryFilter && !categoryFilter->trimmed().isEmpty();
}

bool ModifierGroup::namesProduct(qint64 productId) const {
    return std::find(productIds.begin(), productIds.end(), productId) != productIds.end();
}

QString ModifierGroup::_normalizeCatToken(const QString& text) {
    // Lower-casing comes before folding because the table holds only small letters: " Pâtes "
    // becomes "pâtes", then "pates".
    QString t = text.trimmed().toLower();
    struct Fold {
        char16_t from;
        char16_t to;
    };
    static constexpr Fold folds[] = {
        {u'é', u'e'}, {u'è', u'e'}, {u'ê', u'e'}, {u'à', u'a'}, {u'â', u'a'}, {u'ô', u'o'},
        {u'û', u'u'}, {u'ù', u'u'}, {u'ç', u'c'}, {u'î', u'i'}, {u'ï', u'i'},
    };
    for (const Fold& fold : folds)
        t.replace(QChar(fold.from), QChar(fold.to));
    return t;
}

bool ModifierGroup::_matchesCategoryTokens(const QString& category) const {
    if (!hasCategoryFilter())
        return false;
    const QString normalized = _normalizeCatToken(category);
    // Every string contains the empty one, so a product without a category would match any token
    // below. Empty tokens, as in "pizza;;dessert", are skipped for the same reason.
    if (normalized.isEmpty())
        return false;
    static const QRegularExpression separator(QStringLiteral("[,;|]"));
    for (const QString& raw : categoryFilter->split(separator)) {
        const QString token = _normalizeCatToken(raw);
        if (token.isEmpty())
            continue;
        // Containment is tested both ways: the token "pizza" matches the category "Pizzas", and
        // the token "boissons chaudes" matches the category "Boissons".
        if (normalized.contains(token) || token.contains(normalized))
            return true;
    }
    return false;
}

// The two filters are alternatives, not joint conditions: a group with id 7 and the category
// "pizza" applies to product 7 in any category, and to other products in the category "pizza".
bool ModifierGroup::matchesProduct(const QString& category, qint64 productId) const {
    if (isGlobal())
        return true;
    if (namesProduct(productId))
        return true;
    if (hasCategoryFilter())
        return _matchesCategoryTokens(category);
    return false;
}

// Each group goes into exactly one bucket, the product test first, so one that matches both ways
// appears once. For product 7, a global group A, a category match B and a group C naming 7 come
// out as C, B, A. Global groups land in the last bucket along with those that do not match.
std::vector<ModifierGroup> ModifierGroup::sortForProduct(const std::vector<ModifierGroup>& groups,
                                                         const QString& category, qint64 productId) {
    std::vector<ModifierGroup> byProduct, byCategory, others;
    for (const ModifierGroup& group : groups) {
        if (group.namesProduct(productId))
            byProduct.push_back(group);
        else if (group.hasCategoryFilter() && group._matchesCategoryTokens(category))
            byCategory.push_back(group);
        else
            others.push_back(group);
    }
    byProduct.insert(byProduct.end(), byCategory.begin(), byCategory.end());
    byProduct.insert(byProduct.end(), others.begin(), others.end());
    return byProduct;
}

} // namespace qorva
