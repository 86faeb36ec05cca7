/*
 * Builds the dish cards' rows and keeps them current at three costs. `sync` rebuilds the list but
 * takes unchanged products from `_cache`; `syncPatched` touches only the named products and
 * reports false when that is not enough; `syncQuantities` refreshes only the cart figures. Cached
 * rows are valid for one set of catalogue-wide inputs, held in `_inputs`, so `sync` must have run
 * before a row can be computed or patched. `_rowOfId` follows the order of `_rows` and is rebuilt
 * at the end of each full sync.
 */
#include "controllers/kiosk_dish_list_model.h"

#include "controllers/kiosk_flow_controller.h"
#include "utils/kiosk_demo_media.h"
#include "widgets/kiosk_record_values.h"

#include "utils/qorva_color_utils.h"
#include "utils/qorva_currency.h"

#include <QColor>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace qorva {

namespace {

// Kept apart from `_computeRow` because the cart is not among a cached row's inputs: callers cache
// the row first and set its quantity afterwards. A sold-out dish keeps its quantity, yet
// `isInCart` is false.
void setQuantity(KioskDishRow& row, const KioskFlowController& flow) {
    row.quantityInCart = flow.quantityForProduct(row.productId);
    row.isInCart = !row.isSoldOut && row.quantityInCart > 0;
}

} // namespace

// Compares field by field, so a field added to the row needs its own line here, or its change goes
// unreported. Two roles may follow one field, and `ProductRole` follows four.
QList<int> KioskDishRow::changedRoles(const KioskDishRow& before, const KioskDishRow& after) {
    using Model = KioskDishListModel;
    QList<int> roles;
    const auto note = [&roles](bool differs, std::initializer_list<int> these) {
        if (differs)
            for (const int role : these)
                roles.append(role);
    };
    note(before.productId != after.productId, {Model::ProductIdRole});
    note(before.name != after.name, {Qt::DisplayRole, Model::NameRole});
    note(before.category != after.category, {Model::CategoryRole});
    note(before.imagePath != after.imagePath, {Model::ImagePathRole});
    note(before.priceTtc != after.priceTtc, {Model::PriceTtcRole});
    note(before.effectivePrice != after.effectivePrice, {Model::EffectivePriceRole});
    note(before.priceText != after.priceText, {Model::PriceTextRole});
    note(before.basePriceText != after.basePriceText, {Model::BasePriceTextRole});
    note(before.isDiscounted != after.isDiscounted, {Model::IsDiscountedRole});
    note(before.isSoldOut != after.isSoldOut, {Model::IsSoldOutRole});
    note(before.quantityInCart != after.quantityInCart, {Model::QuantityInCartRole});
    note(before.isInCart != after.isInCart, {Model::IsInCartRole});
    note(before.isCustomisable != after.isCustomisable, {Model::IsCustomisableRole});
    note(before.requiresCustomisation != after.requiresCustomisation, {Model::RequiresCustomisationRole});
    note(before.hasBadge != after.hasBadge, {Model::HasBadgeRole});
    note(before.badgeLabel != after.badgeLabel, {Model::BadgeLabelRole});
    note(before.badgeColor != after.badgeColor, {Model::BadgeColorRole});
    note(before.badgeInk != after.badgeInk, {Model::BadgeInkRole});
    // The artwork's product follows its id, label, category and picture.
    note(before.productId != after.productId || before.name != after.name ||
             before.category != after.category || before.imagePath != after.imagePath,
         {Model::ProductRole});
    return roles;
}

// Lists are compared by address and size, not by content, which keeps the check cheap on every
// patch. This works because `_inputs` holds its own share of the old lists: their storage stays
// alive, so a new list cannot turn up at the same address. A copy with equal content at another
// address merely costs a recomputation. `activeRules` is left out because it derives from the
// rules and the minute. Before the first sync the answer is false.
bool KioskDishListModel::_sameSharedInputs(const SharedInputs& next) const {
    // The client hands out its lists shared: the same storage is the same list.
    return _inputs && _inputs->rules.constData() == next.rules.constData() &&
           _inputs->rules.size() == next.rules.size() &&
           _inputs->groups.constData() == next.groups.constData() &&
           _inputs->groups.size() == next.groups.size() && _inputs->symbol == next.symbol &&
           _inputs->demo == next.demo && _inputs->minute == next.minute && _inputs->badges == next.badges;
}

// Needs `_inputs`, whose symbol goes into the text. The key is the exact amount, so two prices
// that differ by a fraction of a cent have separate entries even if they read the same.
QString KioskDishListModel::_priceText(double amount) const {
    // Bounded: a catalogue shows a few hundred distinct amounts, a long run of patches may not.
    constexpr qsizetype kMaxKept = 4096;
    if (const auto kept = _priceTexts.constFind(amount); kept != _priceTexts.cend())
        return *kept;
    // The whole table is dropped at the limit rather than its oldest entries; amounts still in use
    // are simply formatted again when next asked for.
    if (_priceTexts.size() >= kMaxKept)
        _priceTexts.clear();
    const QString text = QorvaCurrency::format(amount, _inputs->symbol);
    _priceTexts.insert(amount, text);
    return text;
}

// Prices and flags come from `_inputs`, so the caller must have made sure it matches the client.
// The cart fields stay at their defaults; `setQuantity` fills them. Passing `known` is allowed
// only if that row was computed from the same shared inputs, since its picture and modifier flags
// may be copied over.
KioskDishRow KioskDishListModel::_computeRow(const Product& product, const QorvaSatelliteClient& client,
                                             const CachedRow* known) const {
    const RestaurantVisualIdentity& identity = client.visualIdentity();
    KioskDishRow row;
    row.productId = product.id;
    row.name = product.label;
    row.category = product.category.trimmed();
    // The picture follows the label, the reference and the own picture (and the demo flag, one
    // of the shared inputs).
    const bool samePicture = known && known->inputs.label == product.label &&
                             known->inputs.ref == product.ref && known->inputs.imagePath == product.imagePath;
    row.imagePath = samePicture
                        ? known->row.imagePath
                        : KioskDemoMedia::imagePathForProduct(product, _inputs->demo).value_or(QString());
    row.priceTtc = product.priceTtc;
    row.effectivePrice = QorvaSatelliteClient::effectivePriceAmong(product, _inputs->activeRules);
    row.priceText = _priceText(row.effectivePrice);
    row.basePriceText = _priceText(row.priceTtc);
    row.isSoldOut = product.is86;
    // The half-cent margin keeps rounding noise from showing as a discount: against 12.00, a price
    // of 9.60 is discounted while 11.996 is not.
    row.isDiscounted = !row.isSoldOut && row.effectivePrice < row.priceTtc - 0.005;
    // The modifier groups are a shared input: with the same category, the flags are the same.
    if (known && known->inputs.category == product.category) {
        row.isCustomisable = known->row.isCustomisable;
        row.requiresCustomisation = known->row.requiresCustomisation;
    } else {
        // Read only: iterating must not detach the list from the client's.
        for (const ModifierGroup& group : std::as_const(_inputs->groups)) {
            if (!KioskFlowController::modifierGroupAppliesTo(group, product))
                continue;
            row.isCustomisable = true;
            if (KioskFlowController::isRequiredModifierGroup(group)) {
                row.requiresCustomisation = true;
                // Both flags are set by now and no later group can clear them. A group that is
                // merely optional does not end the search, since a required one may follow.
                break;
            }
        }
    }
    if (!row.isSoldOut) {
        if (const std::optional<ProductVisualBadge> badge = identity.badgeForProduct(product.id)) {
            row.hasBadge = true;
            row.badgeLabel = badge->label;
            row.badgeColor = badge->color;
            row.badgeInk = QorvaColorUtils::contrastInkOn(badge->color);
        }
    }
    return row;
}

// `activeRules` is filled only when something differs from `_inputs`. On a match it stays empty,
// so the result may replace `_inputs` only after `_sameSharedInputs` has said no.
auto KioskDishListModel::_sharedInputsOf(const QorvaSatelliteClient& client) const -> SharedInputs {
    SharedInputs shared;
    shared.rules = client.pricingRules();
    shared.groups = client.modifierGroups();
    shared.badges = client.visualIdentity().productBadges;
    shared.symbol = client.currencySymbol();
    shared.demo = client.demoMode();
    // Pricing rules start and end on whole minutes.
    const DateTime now = client.scheduler().now();
    // Whole minutes since the epoch: 125000 ms gives 2, as does any time up to 179999 ms. Within
    // one minute the cached prices stand; the next minute makes the inputs differ and the active
    // rules are read again.
    shared.minute = now.millisSinceEpoch() / 60000;
    if (!_sameSharedInputs(shared))
        shared.activeRules = client.pricingRulesActiveAt(now);
    return shared;
}

void KioskDishListModel::_indexRows() {
    _rowOfId.clear();
    _rowOfId.reserve(_rows.size());
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i) {
        // One id on two rows cannot map to a single position. The map is left empty while `_rows`
        // is not, and `syncPatched` reads that combination as a reason to refuse.
        if (_rowOfId.contains(_rows[i].productId)) {
            _rowOfId.clear();
            return;
        }
        _rowOfId.insert(_rows[i].productId, i);
    }
}

// Works in two passes: every product is looked up before any row changes, so a false return leaves
// rows and cache as they were and the caller can run a full sync.
bool KioskDishListModel::syncPatched(const KioskFlowController& flow, const QList<qint64>& productIds) {
    const QorvaSatelliteClient& client = flow.client();
    if (!_inputs || !_sameSharedInputs(_sharedInputsOf(client)) || (_rowOfId.isEmpty() && !_rows.isEmpty()))
        return false;
    QList<Product> patched;
    for (const qint64 id : productIds) {
        std::optional<Product> product = client.uniqueProduct(id);
        if (!product)
            return false;
        patched.append(std::move(*product));
    }
    for (const Product& product : std::as_const(patched)) {
        const qint64 id = product.id;
        const auto shown = _rowOfId.constFind(id);
        // A product of another category has no row here. Skipping it is right only because these
        // patches keep the category; a product moving into the shown one needs `sync`.
        if (shown == _rowOfId.cend())
            continue;
        const ProductInputs inputs{product.label,     product.category, product.ref,
                                   product.imagePath, product.priceTtc, product.is86};
        auto cached = _cache.find(id);
        // A change the card does not show (the stock) leaves the row as it is.
        if (cached != _cache.end() && cached->inputs == inputs)
            continue;
        // The shared inputs are the same (checked above): what follows from the product's own
        // unchanged inputs is kept.
        KioskDishRow row = _computeRow(product, client, cached != _cache.end() ? &*cached : nullptr);
        // The cache takes the row before its quantity is set, so a later sync never revives an old
        // cart figure.
        if (cached != _cache.end())
            *cached = CachedRow{inputs, row};
        else
            _cache.insert(id, CachedRow{inputs, row});
        setQuantity(row, flow);
        // Inputs can change without the card changing, for instance a new reference that leads to
        // the same picture. Then nothing is announced.
        if (row == _rows[*shown])
            continue;
        // The new row is in place before the signal goes out, because a view may call `data` while
        // handling it; the old row is kept for comparison.
        const KioskDishRow before = std::exchange(_rows[*shown], std::move(row));
        _emitRowChanged(*shown, before, _rows[*shown]);
    }
    return true;
}

void KioskDishListModel::sync(const KioskFlowController& flow) {
    const QorvaSatelliteClient& client = flow.client();
    SharedInputs shared = _sharedInputsOf(client);
    if (!_sameSharedInputs(shared)) {
        // These three go together: cached rows hold prices and flags from the old inputs, and the
        // price texts carry the old symbol. It must happen before the loop, since `_computeRow`
        // reads `_inputs`.
        _cache.clear();
        _priceTexts.clear();
        _inputs = std::move(shared);
    }

    QList<KioskDishRow> next;
    const QList<Product> shown = flow.filteredProducts();
    next.reserve(shown.size());
    // A fresh cache is filled and swapped in afterwards, so products no longer shown drop out and
    // the cache does not outgrow the list.
    QHash<qint64, CachedRow> cache;
    cache.reserve(shown.size());
    for (const Product& product : shown) {
        const ProductInputs inputs{product.label,     product.category, product.ref,
                                   product.imagePath, product.priceTtc, product.is86};
        const auto cached = _cache.constFind(product.id);
        KioskDishRow row;
        if (cached != _cache.constEnd() && cached->inputs == inputs)
            row = cached->row;
        else
            row = _computeRow(product, client);
        cache.insert(product.id, CachedRow{inputs, row});
        setQuantity(row, flow);
        next.append(std::move(row));
    }
    _cache = std::move(cache);
    const QString category = flow.effectiveSelectedCategoryText();
    // Going from one category to another replaces nearly everything, so a single reset stands in
    // for row-by-row changes. The first sync has no previous category and takes the other branch.
    if (_shownCategory && *_shownCategory != category) {
        const qsizetype before = _rows.size();
        beginResetModel();
        _rows = std::move(next);
        endResetModel();
        // A model reset does not carry this class's own count signal, so it is sent by hand, and
        // only when the size really differs.
        if (_rows.size() != before)
            Q_EMIT countChanged();
    } else {
        _syncRows(_rows, next);
    }
    _shownCategory = category;
    // Positions are final only here, after either branch has changed `_rows`.
    _indexRows();
}

// Works on a copy so that `_syncRows` can compare old with new. Ids and order stay the same, so
// `_rowOfId` remains valid and prices are not looked at.
void KioskDishListModel::syncQuantities(const KioskFlowController& flow) {
    QList<KioskDishRow> next = _rows;
    for (KioskDishRow& row : next)
        setQuantity(row, flow);
    _syncRows(_rows, next);
}

QVariant KioskDishListModel::data(const QModelIndex& index, int role) const {
    if (!_validRow(index))
        return {};
    const KioskDishRow& row = _rows.at(index.row());
    switch (role) {
    case ProductIdRole:
        return row.productId;
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case CategoryRole:
        return row.category;
    case ImagePathRole:
        return row.imagePath;
    case PriceTtcRole:
        return row.priceTtc;
    case EffectivePriceRole:
        return row.effectivePrice;
    case PriceTextRole:
        return row.priceText;
    case BasePriceTextRole:
        return row.basePriceText;
    case IsDiscountedRole:
        return row.isDiscounted;
    case IsSoldOutRole:
        return row.isSoldOut;
    case QuantityInCartRole:
        return row.quantityInCart;
    case IsInCartRole:
        return row.isInCart;
    case IsCustomisableRole:
        return row.isCustomisable;
    case RequiresCustomisationRole:
        return row.requiresCustomisation;
    case HasBadgeRole:
        return row.hasBadge;
    case BadgeLabelRole:
        return row.badgeLabel;
    case BadgeColorRole:
        // The row holds the colour as a 32-bit ARGB number, cheap to compare; QML needs a real
        // colour value, so it is converted on reading.
        return QColor::fromRgba(row.badgeColor);
    case BadgeInkRole:
        return QColor::fromRgba(row.badgeInk);
    case ProductRole: {
        // The dish as its artwork draws it: its picture already chosen.
        Product product;
        product.id = row.productId;
        product.label = row.name;
        product.category = row.category;
        if (!row.imagePath.isEmpty())
            product.imagePath = row.imagePath;
        return QVariant::fromValue(KioskProductValue(std::move(product)));
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> KioskDishListModel::roleNames() const {
    return {{ProductIdRole, "productId"},
            {NameRole, "name"},
            {CategoryRole, "category"},
            {ImagePathRole, "imagePath"},
            {PriceTtcRole, "priceTtc"},
            {EffectivePriceRole, "effectivePrice"},
            {PriceTextRole, "priceText"},
            {BasePriceTextRole, "basePriceText"},
            {IsDiscountedRole, "isDiscounted"},
            {IsSoldOutRole, "isSoldOut"},
            {QuantityInCartRole, "quantityInCart"},
            {IsInCartRole, "isInCart"},
            {IsCustomisableRole, "isCustomisable"},
            {RequiresCustomisationRole, "requiresCustomisation"},
            {HasBadgeRole, "hasBadge"},
            {BadgeLabelRole, "badgeLabel"},
            {BadgeColorRole, "badgeColor"},
            {BadgeInkRole, "badgeInk"},
            {ProductRole, "product"}};
}

} // namespace qorva
