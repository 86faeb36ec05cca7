#pragma once

// The masters of the client's discovery list, as the pairing screen's cards show them. Synced in
// place from the client's list: a row changes only when a shown value changes, so a card keeps
// its focus and hover state while beacons keep arriving.

#include "models/discovered_master_pos.h"

#include <QAbstractListModel>
#include <QList>

#include <optional>

namespace qorva {

class QorvaDiscoveredMastersModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IpRole = Qt::UserRole + 1,
        PortRole,
        StoreNameRole,
        AddressRole, // "ip:port"
        PairingCodeRequiredRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(_masters.size()); }
    const QList<DiscoveredMasterPos>& masters() const { return _masters; }
    // The master of a row; none out of range.
    std::optional<DiscoveredMasterPos> at(int row) const;

    // Takes the client's list (order included) with the fewest row changes.
    void sync(const QList<DiscoveredMasterPos>& masters);

Q_SIGNALS:
    void countChanged();

private:
    QList<DiscoveredMasterPos> _masters;
};

} // namespace qorva
