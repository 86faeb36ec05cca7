/*
 * Builds products from JSON maps and writes them back. Reading has two stages: the values of the
 * known keys are first collected into an array with one slot per key, then each slot is converted
 * by a rule that suits its field, mostly a lenient one with a fallback. The enum, the key table
 * and the array share one order, which holds the reading together. Several fields accept alternate
 * keys on reading, but writing uses a single key for each.
 */
#include "models/product.h"

#include "utils/reading_rules.h"

namespace qorva {

namespace {

using namespace rules;

// The keys the product reader reads, in the order of their places.
enum ProductKey : int {
    // Each enumerator is both the place of its key in `kProductKeys` and the index of its value in
    // the collected fields. A new key has to be added at the same place in both lists, before
    // `kProductKeyCount`.
    kId,
    kRef,
    kLabel,
    kBarcode,
    kPriceTtc,
    kPriceHt,
    kPrice,
    kVatRate,
    kTvaTx,
    kCostPriceHt,
    kCostPrice,
    kPmp,
    kStockReel,
    kIsService,
    kFkProductType,
    kType,
    kCategory,
    kSubcategory,
    kSubsubcategory,
    kColorHex,
    kImagePath,
    kSupplierId,
    kSupplierName,
    kWarehouseId,
    kKitchenStation,
    kDefaultCourse,
    kIs86,
    kMinStockAlert,
    kPriceWholesale,
    kPackBarcode,
    kPackQty,
    kPackPriceTtc,
    kTrackImei,
    kTrackLots,
    kHasVariants,
    kProductKeyCount
};

constexpr std::string_view kProductKeys[] = {"id",
                                             "ref",
                                             "label",
                                             "barcode",
                                             "price_ttc",
                                             "price_ht",
                                             "price",
                                             "vat_rate",
                                             "tva_tx",
                                             "cost_price_ht",
                                             "cost_price",
                                             "pmp",
                                             "stock_reel",
                                             "is_service",
                                             "fk_product_type",
                                             "type",
                                             "category",
                                             "subcategory",
                                             "subsubcategory",
                                             "color_hex",
                                             "image_path",
                                             "supplier_id",
                                             "supplier_name",
                                             "warehouse_id",
                                             "kitchen_station",
                                             "default_course",
                                             "is_86",
                                             "min_stock_alert",
                                             "price_wholesale",
                                             "pack_barcode",
                                             "pack_qty",
                                             "pack_price_ttc",
                                             "track_imei",
                                             "track_lots",
                                             "has_variants"};
// This catches a key added to only one of the lists. It compares counts alone, so two keys swapped
// in one list would still compile and fill the wrong fields.
static_assert(std::size(kProductKeys) == kProductKeyCount);

// The text form, trimmed; blank or "null" in any letter case gives none.
std::optional<QString> cleanedCode(std::optional<QString> value) {
    if (!value)
        return std::nullopt;
    QString trimmed = value->trimmed();
    // The word "null" is treated as absent, so a barcode sent as the text "NULL" does not become a
    // code that products share.
    if (trimmed.isEmpty() || trimmed.compare(u"null", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return trimmed;
}

// The integer part of a number; any other value, or none, gives nullopt.
std::optional<qint64> numberIntegerPart(Field value) {
    // A value of another type stops here and does not reach the strict reader, so the text "1"
    // gives none.
    if (!value.missing() && !value.isNumber())
        return std::nullopt;
    return optStrictInt(value);
}

// The number 1 or the text "1".
bool holdsOne(Field value) {
    // The second test takes out the boolean true, which the first one accepts as well.
    if (oneOrTrueFlag(value) && !trueOnlyFlag(value))
        return true;
    return optText(value) == QStringLiteral("1");
}

// A number in `is_service` wins, even 0: with `is_service` 0 and `type` 1 the result is 0. Its
// integer part is kept as it is, so 2 stays 2. Only without such a number do the two type keys
// decide, and either one holding 1 is enough.
qint64 serviceFlag(const Field* fields) {
    if (auto own = numberIntegerPart(fields[kIsService]))
        return *own;
    return holdsOne(fields[kFkProductType]) || holdsOne(fields[kType]) ? 1 : 0;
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
    // Paths under this folder count as no image, as do blank ones. The prefix is compared with its
    // letter case, after trimming, so leading spaces do not hide it.
    if (trimmed.isEmpty() || trimmed.startsWith(u"assets/images/products/", Qt::CaseSensitive))
        return std::nullopt;
    return trimmed;
}

const KeyTable& Product::readKeys() {
    // Built on the first call and then shared by all later ones; C++ makes this initialisation
    // happen once even when several threads arrive together.
    static const KeyTable keys(kProductKeys);
    return keys;
}

// The array must be collected with the table from `readKeys`, since `fromFields` finds values by
// place and not by name.
Product Product::fromMap(const Json& map) {
    Field fields[kProductKeyCount];
    collectFields(map, readKeys(), fields);
    return fromFields(fields);
}

// `f` must point to at least `kProductKeyCount` fields in the order of `ProductKey`; nothing here
// checks its length.
Product Product::fromFields(const Field* f) {
    Product p;
    // The product's own texts in one allocation.
    std::optional<QString> own[5];
    // The order of this list fixes the indices used below: 0 is the ref, 1 the label, 2 the
    // barcode, 3 the image path and 4 the pack barcode. Inserting a text in the middle would shift
    // the others.
    optTexts({f[kRef], f[kLabel], f[kBarcode], f[kImagePath], f[kPackBarcode]}, own);
    p.id = lenientInt(f[kId], 0);
    p.ref = std::move(own[0]).value_or(QString());
    p.label = std::move(own[1]).value_or(QString());
    p.barcode = cleanedCode(std::move(own[2]));
    p.priceTtc = lenientDouble(f[kPriceTtc], 0);
    p.priceHt = lenientDoubleOver({f[kPriceHt], f[kPrice]}, 0);
    // The fallback here is 20, not 0, so a product that gives no rate under either key is still
    // taxed.
    p.vatRate = lenientDoubleOver({f[kVatRate], f[kTvaTx]}, 20);
    p.costPriceHt = lenientDoubleOver({f[kCostPriceHt], f[kCostPrice], f[kPmp]}, 0);
    p.stockReel = lenientDouble(f[kStockReel], 0);
    p.isService = serviceFlag(f);
    p.category = repeatedText(f[kCategory], QStringLiteral("Général"));
    p.subcategory = optRepeatedText(f[kSubcategory]);
    p.subsubcategory = optRepeatedText(f[kSubsubcategory]);
    p.colorHex = optRepeatedText(f[kColorHex]);
    p.imagePath = resolveImagePath(own[3]);
    p.supplierId = optLenientInt(f[kSupplierId]);
    p.supplierName = optRepeatedText(f[kSupplierName]);
    p.warehouseId = optLenientInt(f[kWarehouseId]);
    p.kitchenStation = optRepeatedText(f[kKitchenStation]);
    p.defaultCourse = optRepeatedText(f[kDefaultCourse]);
    p.is86 = oneOrTrueFlag(f[kIs86]);
    p.minStockAlert = lenientDouble(f[kMinStockAlert], 0);
    p.priceWholesale = lenientDouble(f[kPriceWholesale], 0);
    p.packBarcode = cleanedCode(std::move(own[4]));
    p.packQty = lenientDouble(f[kPackQty], 0);
    p.packPriceTtc = lenientDouble(f[kPackPriceTtc], 0);
    p.trackImei = oneOrTrueFlag(f[kTrackImei]);
    p.trackLots = oneOrTrueFlag(f[kTrackLots]);
    p.hasVariants = oneOrTrueFlag(f[kHasVariants]);
    return p;
}

// Alternate keys are not written: a value read from `price` goes out as `price_ht`, and one read
// from `tva_tx` as `vat_rate`. An unset warehouse or supplier id is written as null, so its key is
// still present.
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
    // Written as the stored integer and not through `flag`, which would reduce 2 to 1.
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

// Only the values set in `changes` replace those of the copy. The tests ask whether a value is
// given, not what it is, so a given `is86` of false clears the mark and a given price of 0 is
// applied. Nothing is recalculated: a new `vatRate` alone leaves both prices as they were, so a
// caller that wants them to agree passes them together.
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
    // Only a real number sets the order: 2.7 gives 2, while the text "3" or an absent key gives 0.
    c.displayOrder = numberIntegerPart(find(map, "display_order")).value_or(0);
    return c;
}

} // namespace qorva
