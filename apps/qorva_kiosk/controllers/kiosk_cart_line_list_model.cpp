/*
 * Turns the flow controller's cart into display rows, with prices already formatted and modifiers
 * already joined, so delegates do no arithmetic. Each sync rebuilds the whole list and passes it
 * to the base class with the current rows, where the signature decides which old and new rows are
 * the same line. Since a row's position is also the index for editing the cart, rows must stay in
 * cart order.
 */
#include "controllers/kiosk_cart_line_list_model.h"

#include "controllers/kiosk_flow_controller.h"
#include "utils/kiosk_demo_media.h"

#include "utils/qorva_currency.h"
#include "utils/reading_rules.h"

#include <cmath>

namespace qorva {

void KioskCartLineListModel::sync(const KioskFlowController& flow) {
    const QorvaSatelliteClient& client = flow.client();
    // The symbol and the demo flag are read once, so the rows of one sync agree with each other.
    const QString symbol = client.currencySymbol();
    const bool demo = client.demoMode();

    QList<KioskCartLineRow> next;
    const QList<CartItem> lines = flow.cartItems();
    next.reserve(lines.size());
    for (const CartItem& line : lines) {
        KioskCartLineRow row;
        // The signature serves as the row's key and has no role, so delegates cannot read it.
        row.signature = line.hospitalitySignature();
        row.productId = line.product().id;
        row.label = line.product().label;
        row.category = line.product().category;
        row.imagePath = KioskDemoMedia::imagePathForProduct(line.product(), demo).value_or(QString());
        // Halves round away from zero: 1.5 shows as 2 and 0.4 as 0. The clamp keeps a huge
        // quantity within int.
        row.quantity = rules::clampToInt(rules::truncateToInt64(std::round(line.quantity)));
        row.unitPriceTtc = line.unitPriceDiscountedTtc();
        row.unitPriceText = QorvaCurrency::format(row.unitPriceTtc, symbol);
        // Uses the exact quantity, not the rounded one: 1.5 at a unit price of 10 shows a quantity
        // of 2 and totals 15.
        row.lineTotalTtc = row.unitPriceTtc * line.quantity;
        row.lineTotalText = QorvaCurrency::format(row.lineTotalTtc, symbol);
        row.note = line.note().value_or(QString());
        for (const ProductModifier& modifier : line.selectedModifiers())
            row.modifierNames.append(modifier.name);
        row.modifierSummary = row.modifierNames.join(QStringLiteral(" · "));
        // A negative product id marks a set menu; zero counts as an ordinary product.
        row.isComboMenu = line.product().id < 0;
        // Follows the rounded quantity: 1.4 becomes 1 and shows the icon, 1.5 becomes 2 and does
        // not.
        row.showsDeleteIcon = row.quantity <= 1;
        next.append(std::move(row));
    }
    _syncRows(_rows, next);
}

QVariant KioskCartLineListModel::data(const QModelIndex& index, int role) const {
    // A stale or foreign index gets an invalid QVariant and never reaches the list access below.
    if (!_validRow(index))
        return {};
    const KioskCartLineRow& row = _rows.at(index.row());
    switch (role) {
    case ProductIdRole:
        return row.productId;
    // Gives generic views, which ask for the display role, the product's label.
    case Qt::DisplayRole:
    case LabelRole:
        return row.label;
    case CategoryRole:
        return row.category;
    case ImagePathRole:
        return row.imagePath;
    case QuantityRole:
        return row.quantity;
    case UnitPriceTtcRole:
        return row.unitPriceTtc;
    case UnitPriceTextRole:
        return row.unitPriceText;
    case LineTotalTtcRole:
        return row.lineTotalTtc;
    case LineTotalTextRole:
        return row.lineTotalText;
    case NoteRole:
        return row.note;
    case ModifierNamesRole:
        return row.modifierNames;
    case ModifierSummaryRole:
        return row.modifierSummary;
    case IsComboMenuRole:
        return row.isComboMenu;
    case ShowsDeleteIconRole:
        return row.showsDeleteIcon;
    default:
        return {};
    }
}

QHash<int, QByteArray> KioskCartLineListModel::roleNames() const {
    // The strings are the delegates' property names, so renaming one breaks the QML that reads it
    // without any error from the C++ compiler.
    return {{ProductIdRole, "productId"},         {LabelRole, "label"},
            {CategoryRole, "category"},           {ImagePathRole, "imagePath"},
            {QuantityRole, "quantity"},           {UnitPriceTtcRole, "unitPriceTtc"},
            {UnitPriceTextRole, "unitPriceText"}, {LineTotalTtcRole, "lineTotalTtc"},
            {LineTotalTextRole, "lineTotalText"}, {NoteRole, "note"},
            {ModifierNamesRole, "modifierNames"}, {ModifierSummaryRole, "modifierSummary"},
            {IsComboMenuRole, "isComboMenu"},     {ShowsDeleteIconRole, "showsDeleteIcon"}};
}

} // namespace qorva
