#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace qorva {

namespace rules {
class Field;
class KeyTable;
} // namespace rules

// One product of the master's catalogue as the kiosk holds it.
struct Product {
    qint64 id = 0;
    QString ref;
    QString label;
    std::optional<QString> barcode;
    double priceTtc = 0;
    double priceHt = 0;
    double vatRate = 20;
    double costPriceHt = 0;
    double stockReel = 0;
    qint64 isService = 0;
    QString category = QStringLiteral("Général");
    std::optional<QString> subcategory;
    std::optional<QString> subsubcategory;
    std::optional<QString> colorHex;
    std::optional<QString> imagePath;
    std::optional<qint64> supplierId;
    std::optional<QString> supplierName;
    std::optional<qint64> warehouseId;
    std::optional<QString> kitchenStation;
    std::optional<QString> defaultCourse;
    bool is86 = false;
    double minStockAlert = 0;
    double priceWholesale = 0;
    std::optional<QString> packBarcode;
    double packQty = 0;
    double packPriceTtc = 0;
    bool trackImei = false;
    bool trackLots = false;
    bool hasVariants = false;

    // The values a live catalogue change may replace; an unset one keeps the field.
    struct Changes {
        std::optional<QString> label;
        std::optional<double> priceTtc;
        std::optional<double> priceHt;
        std::optional<double> vatRate;
        std::optional<double> stockReel;
        std::optional<bool> is86;
    };

    static Product fromMap(const Json& map);
    // The same reading from the values of a map already found under the keys of readKeys(), one
    // field for each of its places.
    static const rules::KeyTable& readKeys();
    static Product fromFields(const rules::Field* fields);
    Json toMap() const;
    Json toJson() const { return toMap(); }

    Product copyWith(const Changes& changes) const;

    // The trimmed path, or none when blank or naming a picture of the master's own installation.
    static std::optional<QString> resolveImagePath(const std::optional<QString>& path);
    std::optional<QString> effectiveImagePath() const { return resolveImagePath(imagePath); }
};

// One category of the catalogue; lower display order first.
struct PosCategory {
    QString name;
    qint64 displayOrder = 0;

    static PosCategory fromMap(const Json& map);
};

} // namespace qorva
