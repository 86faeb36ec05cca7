/*
 * Turns each new discovery list into row moves, inserts, removals and value changes instead of a
 * model reset, so the view keeps its delegates. Rows are identified by "ip:port"; the other values
 * may change within a row. The work is in sync(), which fixes the rows from the top down.
 */
#include "qorva_discovered_masters_model.h"

namespace qorva {

namespace {

QString keyOf(const DiscoveredMasterPos& m) {
    return m.ip + u':' + QString::number(m.port);
}

// Compares what the roles expose; a difference in any other member updates the row without a
// signal.
bool sameShownValues(const DiscoveredMasterPos& a, const DiscoveredMasterPos& b) {
    return a.ip == b.ip && a.port == b.port && a.storeName == b.storeName &&
           a.pairingCodeRequired == b.pairingCodeRequired;
}

} // namespace

int QorvaDiscoveredMastersModel::rowCount(const QModelIndex& parent) const {
    // A list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

QVariant QorvaDiscoveredMastersModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const DiscoveredMasterPos& m = _masters.at(index.row());
    switch (role) {
    case IpRole:
        return m.ip;
    case PortRole:
        return m.port;
    case Qt::DisplayRole:
    case StoreNameRole:
        return m.storeName;
    case AddressRole:
        return keyOf(m);
    case PairingCodeRequiredRole:
        return m.pairingCodeRequired;
    default:
        return {};
    }
}

QHash<int, QByteArray> QorvaDiscoveredMastersModel::roleNames() const {
    return {{IpRole, "ip"},
            {PortRole, "port"},
            {StoreNameRole, "storeName"},
            {AddressRole, "address"},
            {PairingCodeRequiredRole, "pairingCodeRequired"}};
}

std::optional<DiscoveredMasterPos> QorvaDiscoveredMastersModel::at(int row) const {
    if (row < 0 || row >= count())
        return std::nullopt;
    return _masters.at(row);
}

void QorvaDiscoveredMastersModel::sync(const QList<DiscoveredMasterPos>& masters) {
    const int before = count();
    // Rows before i already match the new list. For example, [A, B, C] synced to [C, A] moves C to
    // the top, giving [C, A, B], keeps A, and then removes B as the tail.
    for (int i = 0; i < masters.size(); ++i) {
        const QString key = keyOf(masters[i]);
        if (i < _masters.size() && keyOf(_masters[i]) == key) {
            if (!sameShownValues(_masters[i], masters[i])) {
                _masters[i] = masters[i];
                Q_EMIT dataChanged(index(i), index(i));
            } else {
                _masters[i] = masters[i];
            }
            continue;
        }
        int from = -1;
        // Rows above i are settled, so the search starts below it.
        for (int j = i + 1; j < _masters.size(); ++j) {
            if (keyOf(_masters[j]) == key) {
                from = j;
                break;
            }
        }
        if (from >= 0) {
            // The source row lies below i, which makes i a valid destination for beginMoveRows.
            beginMoveRows(QModelIndex(), from, from, QModelIndex(), i);
            _masters.move(from, i);
            endMoveRows();
            const bool changedValues = !sameShownValues(_masters[i], masters[i]);
            _masters[i] = masters[i];
            if (changedValues)
                Q_EMIT dataChanged(index(i), index(i));
        } else {
            beginInsertRows(QModelIndex(), i, i);
            _masters.insert(i, masters[i]);
            endInsertRows();
        }
    }
    // Whatever is left past the new length matched no new entry.
    if (_masters.size() > masters.size()) {
        beginRemoveRows(QModelIndex(), static_cast<int>(masters.size()), count() - 1);
        _masters.resize(masters.size());
        endRemoveRows();
    }
    if (count() != before)
        Q_EMIT countChanged();
}

} // namespace qorva
