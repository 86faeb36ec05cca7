#pragma once

// The categories of the catalogue (the controller's `availableCategories`, in that order), as the
// top category pills and the left category rail show them. Selecting another category changes
// two rows: the one left and the one chosen.
//
// Roles:
//
// | role         | type   | value                                                             |
// |--------------|--------|-------------------------------------------------------------------|
// | name         | string | the category's name (the pill's key is "kiosk_cat_pill_" + name)  |
// | isSelected   | bool   | the name is the controller's `effectiveSelectedCategory`          |
// | imagePath    | string | the thumbnail's image (`KioskDemoMedia::thumbnailForCategory`); empty: the icon
// disc | | iconName     | string | the Material icon of the category's disc (the identity's choice)  | |
// iconOutlined | bool   | that icon is drawn in the outlined style                          | | subtitle |
// string | the identity's subtitle of the category, trimmed; may be empty    |

#include "controllers/kiosk_list_model.h"

#include <QList>
#include <QString>

namespace qorva {

class KioskFlowController;

struct KioskCategoryRow {
    QString name;
    bool isSelected = false;
    QString imagePath;
    QString iconName;
    bool iconOutlined = false;
    QString subtitle;

    const QString& key() const { return name; }
    bool operator==(const KioskCategoryRow&) const = default;
};

class KioskCategoryListModel : public qorva::KioskListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        IsSelectedRole,
        ImagePathRole,
        IconNameRole,
        IconOutlinedRole,
        SubtitleRole,
    };

    using KioskListModel::KioskListModel;

    int count() const override { return static_cast<int>(_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const QList<KioskCategoryRow>& rows() const { return _rows; }

    void sync(const KioskFlowController& flow);

private:
    QList<KioskCategoryRow> _rows;
};

} // namespace qorva
