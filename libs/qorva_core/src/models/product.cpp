#include "models/product.h"

#include "utils/reading_rules.h"

namespace qorva {

namespace {

using namespace rules;

// The text form, trimmed; blank or "null" in any letter case gives none.
std::optional<QString> cleanedCode(const Json& map, std::string_view key) {
    auto value = optText(map, key);
    if (!value)
        return std::nullopt;
    QString trimmed = value->trimmed();
    if (trimmed.isEmpty() || trimmed.compare(u"null", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return trimmed;
}

// The integer part of a number; any other value, or none, gives nullopt.
std::optional<qint64> numberIntegerPart(const Json* value) {
    try {
        return optStrictInt(value);
    } catch (const DomainTypeError&) {
        return std::nullopt;
    }
}

// The number 1 or the text "1".
bool holdsOne(const Json* value) {
    if (oneOrTrueFlag(value) && !trueOnlyFlag(value))
        return true;
    return optText(value) == QStringLiteral("1");
}

qint64 serviceFlag(const Json& map) {
    if (auto own = numberIntegerPart(find(map, "is_service")))
        return *own;
    return holdsOne(find(map, "fk_product_type")) || holdsOne(find(map, "type")) ? 1 : 0;
}

Json intOrNull(const std::optional<qint64>& value) {
    return value ? Json(static_cast<std::int64_t>(*value)) : Json();
}

Json flag(bool value) {
    return Json(value ? 1 : 0);
}

} // namespace

std::optional<QString> Product::resolveImagePath(const std::optional<QString>& path) {
    if (!path)
        return std::nullopt;
    QString trimmed = path->trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u"assets/images/products/", Qt::CaseSensitive))
        return std::nullopt;
    return trimmed;
}

Product Product::fromMap(const Json& map) {
    Product p;
    p.id = lenientInt(map, "id", 0);
    p.ref = text(map, "ref", QString());
    p.label = text(map, "label", QString());
    p.barcode = cleanedCode(map, "barcode");
    p.priceTtc = lenientDouble(map, "price_ttc", 0);
    p.priceHt = lenientDoubleOver(map, {"price_ht", "price"}, 0);
    p.vatRate = lenientDoubleOver(map, {"vat_rate", "tva_tx"}, 20);
    p.costPriceHt = lenientDoubleOver(map, {"cost_price_ht", "cost_price", "pmp"}, 0);
    p.stockReel = lenientDouble(map, "stock_reel", 0);
    p.isService = serviceFlag(map);
    p.category = text(map, "category", QStringLiteral("Général"));
    p.subcategory = optText(map, "subcategory");
    p.subsubcategory = optText(map, "subsubcategory");
    p.colorHex = optText(map, "color_hex");
    p.imagePath = resolveImagePath(optText(map, "image_path"));
    p.supplierId = optLenientInt(map, "supplier_id");
    p.supplierName = optText(map, "supplier_name");
    p.warehouseId = optLenientInt(map, "warehouse_id");
    p.kitchenStation = optText(map, "kitchen_station");
    p.defaultCourse = optText(map, "default_course");
    p.is86 = oneOrTrueFlag(map, "is_86");
    p.minStockAlert = lenientDouble(map, "min_stock_alert", 0);
    p.priceWholesale = lenientDouble(map, "price_wholesale", 0);
    p.packBarcode = cleanedCode(map, "pack_barcode");
    p.packQty = lenientDouble(map, "pack_qty", 0);
    p.packPriceTtc = lenientDouble(map, "pack_price_ttc", 0);
    p.trackImei = oneOrTrueFlag(map, "track_imei");
    p.trackLots = oneOrTrueFlag(map, "track_lots");
    p.hasVariants = oneOrTrueFlag(map, "has_variants");
    return p;
}

Json Product::toMap() const {
    Json m = Json::object();
    m["id"] = static_cast<std::int64_t>(id);
    m["ref"] = jsonText(ref);
    m["label"] = jsonText(label);
    m["barcode"] = jsonOptText(barcode);
    m["price_ttc"] = priceTtc;
    m["price_ht"] = priceHt;
    m["vat_rate"] = vatRate;
    m["cost_price_ht"] = costPriceHt;
    m["stock_reel"] = stockReel;
    m["is_service"] = static_cast<std::int64_t>(isService);
    m["category"] = jsonText(category);
    m["subcategory"] = jsonOptText(subcategory);
    m["subsubcategory"] = jsonOptText(subsubcategory);
    m["color_hex"] = jsonOptText(colorHex);
    m["image_path"] = jsonOptText(imagePath);
    m["supplier_id"] = intOrNull(supplierId);
    m["supplier_name"] = jsonOptText(supplierName);
    m["warehouse_id"] = intOrNull(warehouseId);
    m["kitchen_station"] = jsonOptText(kitchenStation);
    m["default_course"] = jsonOptText(defaultCourse);
    m["is_86"] = flag(is86);
    m["min_stock_alert"] = minStockAlert;
    m["price_wholesale"] = priceWholesale;
    m["pack_barcode"] = jsonOptText(packBarcode);
    m["pack_qty"] = packQty;
    m["pack_price_ttc"] = packPriceTtc;
    m["track_imei"] = flag(trackImei);
    m["track_lots"] = flag(trackLots);
    m["has_variants"] = flag(hasVariants);
    return m;
}

Product Product::copyWith(const Changes& changes) const {
    Product p = *this;
    if (changes.label)
        p.label = *changes.label;
    if (changes.priceTtc)
        p.priceTtc = *changes.priceTtc;
    if (changes.priceHt)
        p.priceHt = *changes.priceHt;
    if (changes.vatRate)
        p.vatRate = *changes.vatRate;
    if (changes.stockReel)
        p.stockReel = *changes.stockReel;
    if (changes.is86)
        p.is86 = *changes.is86;
    return p;
}

PosCategory PosCategory::fromMap(const Json& map) {
    PosCategory c;
    c.name = text(map, "name", QString());
    c.displayOrder = numberIntegerPart(find(map, "display_order")).value_or(0);
    return c;
}

} // namespace qorva
