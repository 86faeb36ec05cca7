/*
 * Turns the active set menus into display rows and answers a view's reads from them. `sync` takes
 * the currency symbol once, builds a row per menu in the order `activeCombos` gives, and leaves
 * the change of `_rows` to `_syncRows`. `data` only picks a field of a finished row, so a new
 * price or currency shows after the next sync.
 */
#include "controllers/kiosk_combo_menu_list_model.h"

#include "controllers/kiosk_flow_controller.h"

#include "utils/qorva_currency.h"

#include <QStringList>

namespace qorva {

void KioskComboMenuListModel::sync(const KioskFlowController& flow) {
    const QString symbol = flow.client().currencySymbol();
    QList<KioskComboMenuRow> next;
    const QList<ComboMenu> menus = flow.activeCombos();
    next.reserve(menus.size());
    for (const ComboMenu& menu : menus) {
        KioskComboMenuRow row;
        row.comboId = menu.id;
        row.name = menu.name;
        row.category = menu.category;
        row.priceTtc = menu.priceTtc;
        // The amount and its text are both kept: the text depends on the currency symbol too, so
        // it can change while the price stands still.
        row.priceText = QorvaCurrency::format(menu.priceTtc, symbol);
        row.imagePath = Product::resolveImagePath(menu.imagePath).value_or(QString());
        QStringList slotNames;
        for (const ComboSlot& slot : menu.slots)
            slotNames.append(slot.name);
        // Slots named "Plat" and "Boisson" give "Plat · Boisson"; a menu without slots gives an
        // empty summary and a count of 0.
        row.slotSummary = slotNames.join(QStringLiteral(" · "));
        row.slotCount = static_cast<int>(menu.slots.size());
        next.append(std::move(row));
    }
    _syncRows(_rows, next);
}

QVariant KioskComboMenuListModel::data(const QModelIndex& index, int role) const {
    if (!_validRow(index))
        return {};
    const KioskComboMenuRow& row = _rows.at(index.row());
    switch (role) {
    case ComboIdRole:
        return row.comboId;
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case CategoryRole:
        return row.category;
    case PriceTtcRole:
        return row.priceTtc;
    case PriceTextRole:
        return row.priceText;
    case ImagePathRole:
        return row.imagePath;
    case SlotSummaryRole:
        return row.slotSummary;
    case SlotCountRole:
        return row.slotCount;
    default:
        return {};
    }
}

QHash<int, QByteArray> KioskComboMenuListModel::roleNames() const {
    return {{ComboIdRole, "comboId"},         {NameRole, "name"},           {CategoryRole, "category"},
            {PriceTtcRole, "priceTtc"},       {PriceTextRole, "priceText"}, {ImagePathRole, "imagePath"},
            {SlotSummaryRole, "slotSummary"}, {SlotCountRole, "slotCount"}};
}

} // namespace qorva
