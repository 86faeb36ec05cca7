#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace qorva {

// One slot of a set menu, filled by the customer with one product.
struct ComboSlot {
    QString name = QStringLiteral("Choix");
    std::optional<QString> allowedCategory;
    QList<qint64> allowedProductIds; // positive ids, master's order, duplicates kept
    bool isRequired = true;

    // Raises DomainTypeError when `allowed_product_ids` is neither a list nor null, or
    // `quantity` neither a number nor null.
    static ComboSlot fromMap(const Json& map);
};

// A set menu sold at one fixed price.
struct ComboMenu {
    QString id;
    QString name;
    QString category = QStringLiteral("Menus & Formules");
    double priceTtc = 0;
    double vatRate = 10;
    std::optional<QString> imagePath; // uncleaned
    QList<ComboSlot> slots;
    bool isActive = true;

    // Raises DomainTypeError on a non-number `price_ttc` or `vat_rate`, or a failing slot under
    // `slots`; a failing slot under `slots_json` only leaves the menu without slots.
    static ComboMenu fromMap(const Json& map);
};

} // namespace qorva
