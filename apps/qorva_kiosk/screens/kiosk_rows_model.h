#pragma once

// A list model of small presentation rows for the kiosk's screens: each row is a map from the
// model's role names to the values a delegate shows, with a key that identifies it. `setRows`
// changes only what changed (the list models' row sync), so a Repeater keeps its delegates, and
// their transitions, when one row changes.

#include "controllers/kiosk_list_model.h"

#include <QByteArray>
#include <QList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class KioskRowsModel : public KioskListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    struct Row {
        QString id;
        QVariantMap values;
        const QString& key() const { return id; }
        friend bool operator==(const Row&, const Row&) = default;
    };

    // `roles`: the names a delegate reads, in role order.
    explicit KioskRowsModel(QList<QByteArray> roles, QObject* parent = nullptr);

    int count() const override { return static_cast<int>(_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The rows' values; a role the map lacks reads as an invalid value.
    void setRows(const QList<Row>& rows) { _syncRows(_rows, rows); }
    const QList<Row>& rows() const { return _rows; }
    // The value of `role` in row `row`; invalid out of range.
    QVariant value(int row, const QByteArray& role) const;

private:
    QList<QByteArray> _roles;
    QList<Row> _rows;
};

} // namespace qorva
