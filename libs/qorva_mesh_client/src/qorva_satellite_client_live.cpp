// Live catalogue patches from the master's events, and the price the kiosk charges now.
#include "qorva_satellite_client.h"

#include "utils/reading_rules.h"

#include <cmath>
#include <initializer_list>

namespace qorva {

namespace {

// The value of the first key whose value is present and not null.
const Json* firstGiven(const Json& map, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys)
        if (const Json* value = rules::find(map, key); !rules::isMissing(value))
            return value;
    return nullptr;
}

std::optional<double> givenNumber(const Json& map, std::initializer_list<std::string_view> keys) {
    return rules::optLenientDouble(firstGiven(map, keys));
}

} // namespace

// Patches the products a payload names by id or by ref, and does nothing when it gives neither. A
// blank ref counts as not given, so it can never match products that have an empty ref.
void QorvaSatelliteClient::_applyStockUpdated(const Json& payload) {
    if (rules::trueOnlyFlag(firstGiven(payload, {"refreshCatalog", "refresh_catalog"}))) {
        // QCoro runs a task from the call on, so the refresh goes ahead without being awaited. The
        // patch values in the same payload are not applied on this path.
        [[maybe_unused]] QCoro::Task<> refresh = refreshSnapshot();
        return;
    }

    const std::optional<qint64> id = rules::optLenientInt(firstGiven(payload, {"productId", "product_id"}));
    std::optional<QString> ref = rules::optText(rules::find(payload, "ref"));
    if (ref)
        *ref = ref->trimmed();
    const bool byRef = ref && !ref->isEmpty();
    if (!id && !byRef)
        return;

    Product::Changes changes;
    // The order of keys is a priority: with stockReel null and newStock 4 the stock read is 4, and
    // newStock is ignored when stockReel holds a value. Fields that are not given stay empty in
    // `changes`.
    changes.stockReel = givenNumber(payload, {"stockReel", "newStock", "stock_reel"});
    changes.priceTtc = givenNumber(payload, {"priceTtc", "price_ttc"});
    changes.priceHt = givenNumber(payload, {"priceHt", "price_ht"});
    changes.label = rules::optText(rules::find(payload, "label"));

    // Through the index: the same cost for any size of catalogue.
    QList<qsizetype> positions;
    if (id)
        positions = _productIndex.positionsOfId(*id);
    // Products that already matched by id are left out here, so no position is patched twice. With
    // id 7 and ref A1, a product that has both comes in through the id, and the ref adds just
    // those A1 products whose id is not 7.
    if (byRef) {
        for (const qsizetype i : _productIndex.positionsOfRef(*ref))
            if (!(id && _products[i].id == *id))
                positions.append(i);
    }
    // In place: the list handed out before keeps its products (copy on write).
    for (const qsizetype i : std::as_const(positions))
        _products[i] = _products[i].copyWith(changes);
    _noteProductPatch(positions);
}

void QorvaSatelliteClient::_applyProduct86Updated(const Json& payload) {
    const std::optional<qint64> id = rules::optLenientInt(firstGiven(payload, {"product_id", "productId"}));
    if (!id || *id <= 0)
        return;
    // One set spelling is enough. When neither reads as set, false is written, so the same event
    // also puts a product back on sale.
    const bool soldOut = rules::oneOrTrueFlag(payload, "is_86") || rules::oneOrTrueFlag(payload, "is86");
    const QList<qsizetype> positions = _productIndex.positionsOfId(*id);
    for (const qsizetype i : positions)
        _products[i] = _products[i].copyWith({.is86 = soldOut});
    _noteProductPatch(positions);
}

// Gathers the ids touched since the last notification, each one once, even when several products
// share an id or several events hit the same product.
void QorvaSatelliteClient::_noteProductPatch(const QList<qsizetype>& positions) {
    for (const qsizetype i : positions)
        if (!_patchedSinceNotify.contains(_products[i].id))
            _patchedSinceNotify.append(_products[i].id);
}

// Closes the span since the previous notification. If product patches were all that was recorded,
// their ids are published under the new serial: with serial 4 and patches to 7 and 9,
// productPatchOf(5) gives both ids and productPatchOf(4) gives none. A whole change, or no patch
// at all, publishes nothing.
void QorvaSatelliteClient::_beforeNotify(Groups groups) {
    Q_UNUSED(groups);
    ++_notificationSerial;
    if (!_wholeChangeSinceNotify && !_patchedSinceNotify.isEmpty()) {
        _productPatchSerial = _notificationSerial;
        _productPatchIds = std::move(_patchedSinceNotify);
    } else {
        _productPatchSerial = 0;
        _productPatchIds.clear();
    }
    // Needed after the move above too, since a moved-from list has no guaranteed content.
    _patchedSinceNotify.clear();
    _wholeChangeSinceNotify = false;
}

std::optional<QList<qint64>> QorvaSatelliteClient::productPatchOf(quint64 serial) const {
    // Zero is the mark for "no patch", so it must be refused before the comparison or it would
    // match that mark.
    if (serial == 0 || serial != _productPatchSerial)
        return std::nullopt;
    return _productPatchIds;
}

void QorvaSatelliteClient::_applyModifiersUpdated(const Json& payload) {
    const Json* list = nullptr;
    if (payload.is_array())
        list = &payload;
    else if (const Json* groups = rules::find(payload, "modifier_groups"); groups && groups->is_array())
        list = groups;
    // The parsed list replaces the whole set of groups. A payload of any other shape leaves the
    // current groups alone.
    if (list)
        _modifierGroups = _parseModifierGroups(*list);
}

namespace {

// The lowest price the rules `inForce` takes give `product`, rounded to cents; its own price when
// none gives less.
template <class InForce>
double bestPrice(const Product& product, const QList<PricingRule>& rules, InForce inForce) {
    const double base = product.priceTtc;
    // Written as a negation so that NaN ends here as well as zero and negative prices.
    if (!(base > 0))
        return 0;
    double best = base;
    bool found = false;
    for (const PricingRule& rule : rules) {
        if (!inForce(rule) || !rule.matchesProduct(product.category, product.id))
            continue;
        // Each rule starts from the base price, so reductions do not add up: if two rules turn 10
        // into 9 and 8, the result is 8.
        const double price = rule.applyToPrice(base);
        if (price < best) {
            best = price;
            found = true;
        }
    }
    if (!found)
        return base;
    // Only a lowered price is rounded, for example 7.125 to 7.13; the product's own price is
    // returned untouched.
    return std::round(best * 100) / 100;
}

} // namespace

double QorvaSatelliteClient::effectivePriceForProduct(const Product& product) const {
    // The clock is read once, so all rules are judged at the same instant.
    const DateTime now = _scheduler->now();
    return bestPrice(product, _pricingRules,
                     [&now](const PricingRule& rule) { return rule.isActiveAt(now); });
}

// Picks the rules once for an instant, so that a caller pricing many products can pass the result
// to effectivePriceAmong instead of testing every rule's time for each product.
QList<PricingRule> QorvaSatelliteClient::pricingRulesActiveAt(const DateTime& time) const {
    QList<PricingRule> active;
    for (const PricingRule& rule : _pricingRules)
        if (rule.isActiveAt(time))
            active.append(rule);
    return active;
}

double QorvaSatelliteClient::effectivePriceAmong(const Product& product,
                                                 const QList<PricingRule>& activeRules) {
    // No time check is made here: the caller must pass rules that are already in force.
    return bestPrice(product, activeRules, [](const PricingRule&) { return true; });
}

} // namespace qorva
