#include "screens/kiosk_rows_model.h"

#include <QHash>
#include <QSet>

namespace qorva {

KioskRowsModel::KioskRowsModel(QList<QByteArray> roles, QObject* parent)
    : QAbstractListModel(parent), _roles(std::move(roles)) {}

int KioskRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant KioskRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.parent().isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const int at = role - Qt::UserRole;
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

// Rows whose key is gone are removed, new keys inserted where they stand, rows that stay move
// into the new order, and a row that stays with other values gets one dataChanged.
void KioskRowsModel::setRows(const QList<Row>& next) {
    const qsizetype before = _rows.size();
    QSet<QString> wanted;
    for (const Row& row : next)
        wanted.insert(row.key);
    for (qsizetype i = _rows.size() - 1; i >= 0; --i) {
        if (wanted.contains(_rows.at(i).key))
            continue;
        beginRemoveRows(QModelIndex(), static_cast<int>(i), static_cast<int>(i));
        _rows.removeAt(i);
        endRemoveRows();
    }
    for (qsizetype i = 0; i < next.size(); ++i) {
        const Row& row = next.at(i);
        qsizetype from = -1;
        for (qsizetype k = i; k < _rows.size(); ++k)
            if (_rows.at(k).key == row.key) {
                from = k;
                break;
            }
        if (from < 0) {
            beginInsertRows(QModelIndex(), static_cast<int>(i), static_cast<int>(i));
            _rows.insert(i, row);
            endInsertRows();
            continue;
        }
        if (from != i) {
            beginMoveRows(QModelIndex(), static_cast<int>(from), static_cast<int>(from), QModelIndex(),
                          static_cast<int>(i));
            _rows.move(from, i);
            endMoveRows();
        }
        if (!(_rows.at(i) == row)) {
            _rows[i] = row;
            const QModelIndex at = index(static_cast<int>(i));
            Q_EMIT dataChanged(at, at);
        }
    }
    // Keys given twice leave their later copies behind: drop them.
    if (_rows.size() > next.size()) {
        beginRemoveRows(QModelIndex(), static_cast<int>(next.size()), static_cast<int>(_rows.size() - 1));
        _rows.resize(next.size());
        endRemoveRows();
    }
    if (_rows.size() != before)
        Q_EMIT countChanged();
}

} // namespace qorva
