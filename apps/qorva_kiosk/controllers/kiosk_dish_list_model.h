#pragma once

// The dishes of the selected category (the controller's `filteredProducts`), as the catalogue's
// dish cards show them. Synced row by row from the controller: a live change of one product is one
// dataChanged on its row, and a change of the cart touches only the rows whose quantity changed.
//
// Roles (every value already computed; the delegate decides nothing):
//
// | role                  | type   | value                                                         |
// |-----------------------|--------|---------------------------------------------------------------|
// | productId             | int    | the product's id (the key of its cards, in decimal)           |
// | name                  | string | the product's label                                           |
// | category              | string | the product's category, trimmed                               |
// | imagePath             | string | the artwork's path (`KioskDemoMedia::imagePathForProduct`); empty: the
// drawn plate | | priceTtc              | double | the catalogue price | | effectivePrice        | double |
// the price after the client's pricing rules                    | | priceText             | string |
// `effectivePrice` in the client's currency ("9,60 DH")         | | basePriceText         | string |
// `priceTtc` in the client's currency (struck through when discounted) | | isDiscounted          | bool   |
// not sold out and `effectivePrice` < `priceTtc` − 0.005        | | isSoldOut             | bool   | the
// product is 86                                             | | quantityInCart        | int    | units of the
// product in the cart                              | | isInCart              | bool   | not sold out and
// `quantityInCart` > 0                         | | isCustomisable        | bool   | at least one modifier
// group applies                           | | requiresCustomisation | bool   | a required modifier group
// applies                             | | hasBadge              | bool   | not sold out and the identity
// gives the product a badge      | | badgeLabel            | string | the badge's label (empty without a
// badge)                     | | badgeColor            | color  | the badge's fill | | badgeInk | color  |
// the ink readable on `badgeColor`                              |
//
// And `product` (kioskProduct): the dish as its artwork draws it (id, label, category and
// `imagePath` as the picture already chosen), so that a change of price or stock leaves the
// artwork alone.

#include "controllers/kiosk_list_model.h"

#include "models/modifier_group.h"
#include "models/pricing_rule.h"
#include "models/product.h"
#include "utils/ordered_map.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace qorva {

class KioskFlowController;
class QorvaSatelliteClient;

struct KioskDishRow {
    qint64 productId = 0;
    QString name;
    QString category;
    QString imagePath;
    double priceTtc = 0;
    double effectivePrice = 0;
    QString priceText;
    QString basePriceText;
    bool isDiscounted = false;
    bool isSoldOut = false;
    int quantityInCart = 0;
    bool isInCart = false;
    bool isCustomisable = false;
    bool requiresCustomisation = false;
    bool hasBadge = false;
    QString badgeLabel;
    quint32 badgeColor = 0;
    quint32 badgeInk = 0;

    qint64 key() const { return productId; }
    bool operator==(const KioskDishRow&) const = default;
    // The model's roles whose values differ between the two rows.
    static QList<int> changedRoles(const KioskDishRow& before, const KioskDishRow& after);
};

class KioskDishListModel : public qorva::KioskListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        NameRole,
        CategoryRole,
        ImagePathRole,
        PriceTtcRole,
        EffectivePriceRole,
        PriceTextRole,
        BasePriceTextRole,
        IsDiscountedRole,
        IsSoldOutRole,
        QuantityInCartRole,
        IsInCartRole,
        IsCustomisableRole,
        RequiresCustomisationRole,
        HasBadgeRole,
        BadgeLabelRole,
        BadgeColorRole,
        BadgeInkRole,
        ProductRole,
    };

    using KioskListModel::KioskListModel;

    int count() const override { return static_cast<int>(_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const QList<KioskDishRow>& rows() const { return _rows; }

    // Every row from the controller's shown products, prices, settings and cart. Rows of
    // another category than the last sync's replace the list in one reset.
    void sync(const KioskFlowController& flow);
    // Only the cart changed: the quantities of the rows already shown.
    void syncQuantities(const KioskFlowController& flow);
    // Only these products changed, by live patches that keep their ids and categories: their
    // rows, if shown. False (nothing done) when a full sync is needed instead: the
    // catalogue-wide inputs changed since the last sync, or a patched id is not unique.
    bool syncPatched(const KioskFlowController& flow, const QList<qint64>& productIds);

private:
    // What a row was computed from, so that a sync recomputes only the products that changed:
    // the product's own values here, the catalogue-wide ones (pricing rules, modifier groups,
    // badges, currency, demo flag and the minute the prices were taken at) in `_inputs`.
    struct ProductInputs {
        QString label;
        QString category;
        QString ref;
        std::optional<QString> imagePath;
        double priceTtc = 0;
        bool is86 = false;
        bool operator==(const ProductInputs&) const = default;
    };
    struct CachedRow {
        ProductInputs inputs;
        KioskDishRow row;
    };
    struct SharedInputs {
        QList<PricingRule> rules;
        QList<ModifierGroup> groups;
        InsertionOrderedMap<qint64, QString> badges;
        QString symbol;
        bool demo = false;
        qint64 minute = -1;
        // Derived from `rules` and `minute`: the rules in force, so that a row is priced without
        // reading the clock once per rule.
        QList<PricingRule> activeRules;
    };
    bool _sameSharedInputs(const SharedInputs& next) const;
    SharedInputs _sharedInputsOf(const QorvaSatelliteClient& client) const;
    // `known`: this product's row on the same shared inputs, computed from `knownInputs`; what
    // follows from inputs that did not move (the picture, the customisation flags) stands as it is.
    KioskDishRow _computeRow(const Product& product, const QorvaSatelliteClient& client,
                             const CachedRow* known = nullptr) const;
    // An amount in the client's currency; the texts of the amounts shown are kept, so a patch that
    // moves a price back and forth formats nothing.
    QString _priceText(double amount) const;
    void _indexRows();

    QList<KioskDishRow> _rows;
    // The category the rows are of; another one resets the list.
    std::optional<QString> _shownCategory;
    std::optional<SharedInputs> _inputs;
    QHash<qint64, CachedRow> _cache;
    // Formatted amounts, in `_inputs->symbol`; emptied with `_inputs`.
    mutable QHash<double, QString> _priceTexts;
    // The row of each product id shown; empty when an id shows twice.
    QHash<qint64, int> _rowOfId;
};

} // namespace qorva
