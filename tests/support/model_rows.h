#pragma once

// The rows of a list model as maps from role name to value, so that a test compares a model's
// whole content in one go (`QCOMPARE(modelRows(model), before)`).

#include <QAbstractItemModel>
#include <QVariantList>
#include <QVariantMap>

namespace qorva::testing {

inline QVariantList modelRows(const QAbstractItemModel& model) {
    QVariantList rows;
    const QHash<int, QByteArray> roles = model.roleNames();
    for (int row = 0; row < model.rowCount(); ++row) {
        QVariantMap values;
        for (auto it = roles.begin(); it != roles.end(); ++it)
            values.insert(QString::fromUtf8(it.value()), model.data(model.index(row, 0), it.key()));
        rows.append(values);
    }
    return rows;
}

} // namespace qorva::testing
