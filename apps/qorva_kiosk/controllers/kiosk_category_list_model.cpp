/*
 * Turns the controller's categories into display rows and answers a view's reads from them. `sync`
 * works out the selection, picture, icon and subtitle of each name, then hands the finished rows
 * to `_syncRows`, which takes `_rows` to the new state. `data` computes nothing, so a view sees
 * the values of the last sync. A new role needs its enum value, a case in `data` and an entry in
 * `roleNames`.
 */
#include "controllers/kiosk_category_list_model.h"

#include "controllers/kiosk_flow_controller.h"
#include "utils/kiosk_demo_media.h"

namespace qorva {

void KioskCategoryListModel::sync(const KioskFlowController& flow) {
    const QorvaSatelliteClient& client = flow.client();
    const RestaurantVisualIdentity& identity = client.visualIdentity();
    const QList<Product> products = client.products();
    const bool demo = client.demoMode();
    const QStringList names = flow.availableCategories();
    // The effective selection falls back to the first category when the chosen one has left the
    // catalogue, so a non-empty list still has its selected row.
    const QString selected = flow.effectiveSelectedCategoryText();

    QList<KioskCategoryRow> next;
    next.reserve(names.size());
    for (const QString& name : names) {
        KioskCategoryRow row;
        row.name = name;
        row.isSelected = name == selected;
        row.imagePath = KioskDemoMedia::thumbnailForCategory(name, products, demo).value_or(QString());
        const IconRef icon = identity.iconForCategory(name);
        row.iconName = icon.name;
        row.iconOutlined = icon.isOutlined();
        row.subtitle = identity.categorySubtitles.value(name).value_or(QString()).trimmed();
        next.append(std::move(row));
    }
    _syncRows(_rows, next);
}

QVariant KioskCategoryListModel::data(const QModelIndex& index, int role) const {
    if (!_validRow(index))
        return {};
    const KioskCategoryRow& row = _rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case IsSelectedRole:
        return row.isSelected;
    case ImagePathRole:
        return row.imagePath;
    case IconNameRole:
        return row.iconName;
    case IconOutlinedRole:
        return row.iconOutlined;
    case SubtitleRole:
        return row.subtitle;
    default:
        return {};
    }
}

QHash<int, QByteArray> KioskCategoryListModel::roleNames() const {
    return {{NameRole, "name"},         {IsSelectedRole, "isSelected"},     {ImagePathRole, "imagePath"},
            {IconNameRole, "iconName"}, {IconOutlinedRole, "iconOutlined"}, {SubtitleRole, "subtitle"}};
}

} // namespace qorva
