#pragma once

// A list model of small presentation rows for the kiosk's screens: each row is a map from the
// model's role names to the values a delegate shows, with a key that identifies it. `setRows`
// changes only what changed, so a Repeater keeps its delegates (and their transitions) when one
// row changes.

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class KioskRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Row {
        QString key;
        QVariantMap values;
        friend bool operator==(const Row&, const Row&) = default;
    };

    // `roles`: the names a delegate reads, in role order.
    explicit KioskRowsModel(QList<QByteArray> roles, QObject* parent = nullptr);

    int count() const { return static_cast<int>(_rows.size()); }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The rows' values; a role the map lacks reads as an invalid value.
    void setRows(const QList<Row>& rows);
    const QList<Row>& rows() const { return _rows; }
    // The value of `role` in row `row`; invalid out of range.
    QVariant value(int row, const QByteArray& role) const;

Q_SIGNALS:
    void countChanged();

private:
    QList<QByteArray> _roles;
    QList<Row> _rows;
};

} // namespace qorva
