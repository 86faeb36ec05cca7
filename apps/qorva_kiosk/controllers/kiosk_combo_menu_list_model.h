#pragma once

// The active set menus (the controller's `activeCombos`, in the master's order), as the
// catalogue's set-menu strip shows them.
//
// Roles:
//
// | role        | type   | value                                                            |
// |-------------|--------|------------------------------------------------------------------|
// | comboId     | string | the set menu's id (the card's key is "kiosk_combo_card_" + id)   |
// | name        | string | its name                                                         |
// | category    | string | its category                                                     |
// | priceTtc    | double | its fixed price                                                  |
// | priceText   | string | `priceTtc` in the client's currency                              |
// | imagePath   | string | its picture, trimmed; empty: none                                |
// | slotSummary | string | the names of its slots joined by " · "                           |
// | slotCount   | int    | the number of its slots                                          |

#include "controllers/kiosk_list_model.h"

#include <QList>
#include <QString>

namespace qorva {

class KioskFlowController;

struct KioskComboMenuRow {
    QString comboId;
    QString name;
    QString category;
    double priceTtc = 0;
    QString priceText;
    QString imagePath;
    QString slotSummary;
    int slotCount = 0;

    const QString& key() const { return comboId; }
    bool operator==(const KioskComboMenuRow&) const = default;
};

class KioskComboMenuListModel : public qorva::KioskListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        ComboIdRole = Qt::UserRole + 1,
        NameRole,
        CategoryRole,
        PriceTtcRole,
        PriceTextRole,
        ImagePathRole,
        SlotSummaryRole,
        SlotCountRole,
    };

    using KioskListModel::KioskListModel;

    int count() const override { return static_cast<int>(_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const QList<KioskComboMenuRow>& rows() const { return _rows; }

    void sync(const KioskFlowController& flow);

private:
    QList<KioskComboMenuRow> _rows;
};

} // namespace qorva
