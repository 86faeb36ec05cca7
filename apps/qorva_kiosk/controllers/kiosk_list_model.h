#pragma once

// The base of the kiosk's list models: rows are plain values with a `key()` and an `==` on the
// values a delegate shows, and `_syncRows` takes a new list with the fewest row changes, so a
// ListView or Repeater keeps its delegates, scroll position and animations when one row changes:
//
// - rows whose key is gone are removed (one removal per run of neighbours);
// - rows that stay are moved into the new order;
// - new keys are inserted (one insertion per run of neighbours);
// - a row that stays and shows other values gets one dataChanged, a row that shows the same
//   values gets none. A row type with `changedRoles(const Row& before, const Row& after)` names
//   the roles that moved, so a delegate re-reads only those (an empty list stands for all).
//
// A key may repeat (a catalogue with two products of one id): the rows of one key keep their order.

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <type_traits>
#include <utility>

namespace qorva {

class KioskListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    virtual int count() const = 0;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : count();
    }

Q_SIGNALS:
    void countChanged();

protected:
    template <class Row> void _syncRows(QList<Row>& rows, const QList<Row>& next);
    bool _validRow(const QModelIndex& index) const {
        return index.isValid() && !index.parent().isValid() && index.row() >= 0 && index.row() < count();
    }
    // Row `i` now shows `after` instead of `before`.
    template <class Row> void _emitRowChanged(int i, const Row& before, const Row& after);
};

template <class Row> void KioskListModel::_emitRowChanged(int i, const Row& before, const Row& after) {
    const QModelIndex at = index(i);
    if constexpr (requires { Row::changedRoles(before, after); })
        Q_EMIT dataChanged(at, at, Row::changedRoles(before, after));
    else
        Q_EMIT dataChanged(at, at);
}

template <class Row> void KioskListModel::_syncRows(QList<Row>& rows, const QList<Row>& next) {
    using Key = std::decay_t<decltype(std::declval<const Row&>().key())>;
    const qsizetype before = rows.size();

    QHash<Key, int> wanted;
    for (const Row& row : next)
        ++wanted[row.key()];

    // Rows beyond what the new list holds of their key go, from the end, in runs.
    QList<bool> keep(rows.size(), false);
    {
        QHash<Key, int> kept;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            int& n = kept[rows[i].key()];
            if (n < wanted.value(rows[i].key())) {
                keep[i] = true;
                ++n;
            }
        }
    }
    for (qsizetype i = rows.size() - 1; i >= 0;) {
        if (keep[i]) {
            --i;
            continue;
        }
        const qsizetype last = i;
        while (i >= 0 && !keep[i])
            --i;
        const qsizetype first = i + 1;
        beginRemoveRows(QModelIndex(), static_cast<int>(first), static_cast<int>(last));
        rows.remove(first, last - first + 1);
        endRemoveRows();
    }

    // Every row left is matched, in order, by a row of the new list.
    QHash<Key, int> unmatched;
    for (const Row& row : rows)
        ++unmatched[row.key()];
    const auto take = [&](qsizetype i) {
        --unmatched[next[i].key()];
        if (!(rows[i] == next[i])) {
            const Row shown = std::exchange(rows[i], next[i]);
            _emitRowChanged(static_cast<int>(i), shown, rows[i]);
        }
    };
    for (qsizetype i = 0; i < next.size(); ++i) {
        const Key key = next[i].key();
        if (i < rows.size() && rows[i].key() == key) {
            take(i);
            continue;
        }
        if (unmatched.value(key) > 0) {
            qsizetype from = i + 1;
            while (rows[from].key() != key)
                ++from;
            beginMoveRows(QModelIndex(), static_cast<int>(from), static_cast<int>(from), QModelIndex(),
                          static_cast<int>(i));
            rows.move(from, i);
            endMoveRows();
            take(i);
            continue;
        }
        qsizetype last = i;
        while (last + 1 < next.size() && unmatched.value(next[last + 1].key()) == 0)
            ++last;
        beginInsertRows(QModelIndex(), static_cast<int>(i), static_cast<int>(last));
        for (qsizetype k = i; k <= last; ++k)
            rows.insert(k, next[k]);
        endInsertRows();
        i = last;
    }
    if (rows.size() != before)
        Q_EMIT countChanged();
}

} // namespace qorva
