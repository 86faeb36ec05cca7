/*
 * Serves rows whose values are looked up by role name. A role's number is Qt::UserRole plus the
 * name's position in the constructor's list, so data() and roleNames() must count the same way.
 */
#include "screens/kiosk_rows_model.h"

#include <QHash>

namespace qorva {

KioskRowsModel::KioskRowsModel(QList<QByteArray> roles, QObject* parent)
    : KioskListModel(parent), _roles(std::move(roles)) {}

QVariant KioskRowsModel::data(const QModelIndex& index, int role) const {
    if (!_validRow(index))
        return {};
    const int at = role - Qt::UserRole;
    // With three roles, Qt::UserRole + 3 is past the end, and Qt::DisplayRole gives a negative
    // position; both return an invalid QVariant.
    if (at < 0 || at >= _roles.size())
        return {};
    return _rows.at(index.row()).values.value(QString::fromLatin1(_roles.at(at)));
}

QHash<int, QByteArray> KioskRowsModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (int i = 0; i < _roles.size(); ++i)
        names.insert(Qt::UserRole + i, _roles.at(i));
    return names;
}

QVariant KioskRowsModel::value(int row, const QByteArray& role) const {
    if (row < 0 || row >= count())
        return {};
    return _rows.at(row).values.value(QString::fromLatin1(role));
}

} // namespace qorva
