#pragma once

// The lines of the cart, in cart order, as the cart review and the mini-cart rail show them. A
// line is known by its merge key (`CartItem::hospitalitySignature`, which the quantity is not part
// of), so a quantity change is one dataChanged on that line and a removal removes that row alone.
// The line's position for the controller's `updateItemQuantity` and `removeItem` is the
// delegate's `index`.
//
// Roles:
//
// | role            | type         | value                                                   |
// |-----------------|--------------|---------------------------------------------------------|
// | productId       | int          | the line's product id (negative for a set menu)         |
// | label           | string       | the product's label                                     |
// | category        | string       | the product's category                                  |
// | imagePath       | string       | the artwork's path (`KioskDemoMedia::imagePathForProduct`); empty: the
// drawn plate | | quantity        | int          | the quantity to the nearest whole number                |
// | unitPriceTtc    | double       | the unit price after the line's discount                |
// | unitPriceText   | string       | `unitPriceTtc` in the client's currency                 |
// | lineTotalTtc    | double       | `unitPriceTtc` × the quantity                           |
// | lineTotalText   | string       | `lineTotalTtc` in the client's currency                 |
// | note            | string       | the line's note (empty without one)                     |
// | modifierNames   | list<string> | the names of the selected modifiers, in order           |
// | modifierSummary | string       | those names joined by " · "                             |
// | isComboMenu     | bool         | the line is a set menu                                  |
// | showsDeleteIcon | bool         | `quantity` is 1 or less: the minus button removes the line |

#include "controllers/kiosk_list_model.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qorva {

class KioskFlowController;

struct KioskCartLineRow {
    QString signature;
    qint64 productId = 0;
    QString label;
    QString category;
    QString imagePath;
    int quantity = 0;
    double unitPriceTtc = 0;
    QString unitPriceText;
    double lineTotalTtc = 0;
    QString lineTotalText;
    QString note;
    QStringList modifierNames;
    QString modifierSummary;
    bool isComboMenu = false;
    bool showsDeleteIcon = false;

    const QString& key() const { return signature; }
    bool operator==(const KioskCartLineRow&) const = default;
};

class KioskCartLineListModel : public qorva::KioskListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        LabelRole,
        CategoryRole,
        ImagePathRole,
        QuantityRole,
        UnitPriceTtcRole,
        UnitPriceTextRole,
        LineTotalTtcRole,
        LineTotalTextRole,
        NoteRole,
        ModifierNamesRole,
        ModifierSummaryRole,
        IsComboMenuRole,
        ShowsDeleteIconRole,
    };

    using KioskListModel::KioskListModel;

    int count() const override { return static_cast<int>(_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const QList<KioskCartLineRow>& rows() const { return _rows; }

    void sync(const KioskFlowController& flow);

private:
    QList<KioskCartLineRow> _rows;
};

} // namespace qorva
