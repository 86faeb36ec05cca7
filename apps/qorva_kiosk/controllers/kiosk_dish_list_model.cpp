#include "controllers/kiosk_dish_list_model.h"

#include "controllers/kiosk_flow_controller.h"
#include "utils/kiosk_demo_media.h"

#include "utils/qorva_color_utils.h"
#include "utils/qorva_currency.h"

#include <QColor>

#include <algorithm>

namespace qorva {

namespace {

void setQuantity(KioskDishRow& row, const KioskFlowController& flow) {
    row.quantityInCart = flow.quantityForProduct(row.productId);
    row.isInCart = !row.isSoldOut && row.quantityInCart > 0;
}

} // namespace

void KioskDishListModel::sync(const KioskFlowController& flow) {
    const QorvaSatelliteClient& client = flow.client();
    const QString symbol = client.currencySymbol();
    const bool demo = client.demoMode();
    const RestaurantVisualIdentity& identity = client.visualIdentity();
    const QList<ModifierGroup> groups = client.modifierGroups();

    QList<KioskDishRow> next;
    const QList<Product> shown = flow.filteredProducts();
    next.reserve(shown.size());
    for (const Product& product : shown) {
        KioskDishRow row;
        row.productId = product.id;
        row.name = product.label;
        row.category = product.category.trimmed();
        row.imagePath = KioskDemoMedia::imagePathForProduct(product, demo).value_or(QString());
        row.priceTtc = product.priceTtc;
        row.effectivePrice = client.effectivePriceForProduct(product);
        row.priceText = QorvaCurrency::format(row.effectivePrice, symbol);
        row.basePriceText = QorvaCurrency::format(row.priceTtc, symbol);
        row.isSoldOut = product.is86;
        row.isDiscounted = !row.isSoldOut && row.effectivePrice < row.priceTtc - 0.005;
        for (const ModifierGroup& group : groups) {
            if (!KioskFlowController::modifierGroupAppliesTo(group, product))
                continue;
            row.isCustomisable = true;
            if (KioskFlowController::isRequiredModifierGroup(group)) {
                row.requiresCustomisation = true;
                break;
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
        setQuantity(row, flow);
        next.append(std::move(row));
    }
    _syncRows(_rows, next);
}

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
        return QColor::fromRgba(row.badgeColor);
    case BadgeInkRole:
        return QColor::fromRgba(row.badgeInk);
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
            {BadgeInkRole, "badgeInk"}};
}

} // namespace qorva
