/*
 * Prices one line of a cart and carries it to and from JSON. The constructor settles the unit
 * price, the discount and the serial numbers once; the totals are then computed from those on each
 * call, unit price after discount first, then times quantity, then split into net and VAT. Reading
 * a map goes through the same constructor, so a restored line obeys the same rules as a new one.
 * Optional texts that are blank mostly count as absent, and unreadable lists give empty ones,
 * while a missing quantity or unit price is an error.
 */
#include "models/cart_item.h"

#include "utils/reading_rules.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qorva {

namespace {

std::optional<QString> trimmedOrNone(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    QString t = text->trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

// Exactly two decimals, halves rounded away from zero: 0.125 -> "0.13", 1.5 -> "1.50".
QString twoDecimals(double value) {
    // NaN and the infinities have no cents to round, so they skip the digit work below.
    if (!std::isfinite(value))
        return rules::formatDouble(value);
    const double magnitude = std::fabs(value);
    std::string digits;
    // A binary double lies exactly halfway between two cents only when 8 times it is odd.
    const double eighths = magnitude * 8;
    // For 0.125, eighths is 1, which is odd; floor(12.5) + 1 gives 13 cents and "0.13". From 2^53
    // upwards a double can't be an odd whole number, so no halfway case is lost by the limit.
    if (eighths < 9007199254740992.0 && eighths == std::floor(eighths) && std::fmod(eighths, 2) == 1) {
        const auto cents = static_cast<qint64>(std::floor(magnitude * 100)) + 1;
        const std::string tail = std::to_string(cents % 100);
        digits = std::to_string(cents / 100) + "." + (tail.size() == 1 ? "0" + tail : tail);
    } else {
        // The largest double has 309 digits before the point, so 400 characters are enough.
        // Rounding follows the exact binary value: 1.005 is stored slightly below the half and
        // gives "1.00".
        char buf[400];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, 2);
        (void)ec;
        digits.assign(buf, end);
    }
    // A tiny negative such as -0.001 rounds to "0.00" and gets no minus sign.
    if (value < 0 && digits != "0.00")
        digits.insert(digits.begin(), '-');
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

// The text under `key`, or under `synonym` when `key` is absent or null.
const Json* findEither(const Json& map, std::string_view key, std::string_view synonym) {
    const Json* value = rules::find(map, key);
    return rules::isMissing(value) ? rules::find(map, synonym) : value;
}

std::optional<QString> trimmedText(const Json* value) {
    return trimmedOrNone(rules::optText(value));
}

// Serial numbers from a list, or from a text holding a JSON list; anything else gives none.
std::vector<QString> readSerialNumbers(const Json* value) {
    std::vector<QString> out;
    if (rules::isMissing(value))
        return out;
    // Lives outside the branch because `list` may point into it until the loop ends.
    std::optional<Json> decoded;
    const Json* list = value;
    if (value->is_string()) {
        const QString text = rules::textOf(*value);
        if (text.trimmed().isEmpty())
            return out;
        decoded = parseJson(text.toStdString());
        if (!decoded)
            return out;
        list = &*decoded;
    }
    if (!list->is_array())
        return out;
    // Nulls and blanks are skipped and the first of equal entries keeps its place: [" A1 ", null,
    // "A1", "B2"] gives A1, B2.
    for (const Json& entry : *list) {
        if (entry.is_null())
            continue;
        const QString serial = rules::textOf(entry).trimmed();
        if (!serial.isEmpty() && std::find(out.begin(), out.end(), serial) == out.end())
            out.push_back(serial);
    }
    return out;
}

// The modifiers of a `modifiers_json` text; any unreadable part gives none at all.
std::vector<ProductModifier> readModifiers(const Json* value) {
    if (rules::isMissing(value) || !value->is_string())
        return {};
    const std::optional<Json> decoded = parseJson(rules::textOf(*value).toStdString());
    if (!decoded || !decoded->is_array())
        return {};
    std::vector<ProductModifier> modifiers;
    for (const Json& element : *decoded) {
        if (!element.is_object())
            return {};
        // One bad element discards those already read, so a line never shows only part of its
        // choices.
        try {
            modifiers.push_back(ProductModifier::fromMap(element));
        } catch (const DomainTypeError&) {
            return {};
        }
    }
    return modifiers;
}

// Turns an absent value into a DomainTypeError that names the key, for the numbers a line can't be
// priced without.
double requiredNumber(const Json& map, std::string_view key) {
    if (auto value = rules::optStrictDouble(map, key))
        return *value;
    throw DomainTypeError("expected a number under '" + std::string(key) + "', got nothing");
}

} // namespace

// `options` is a private copy, so its texts and modifiers are moved out. The serial number is read
// twice and therefore not moved, and the body must use the members, since the moved-from fields no
// longer hold their values.
CartItem::CartItem(Product product, double quantity_, CourseType course, Options options)
    : quantity(quantity_), _product(std::move(product)), _discountPercent(options.discountPercent),
      _discountAmount(options.discountAmount), _discountType(options.discountType),
      _primarySerialNumber(trimmedOrNone(options.serialNumber)),
      _serialNumbers(_normalizeSerialNumbers(options.serialNumbers, options.serialNumber)),
      _variantId(options.variantId), _variantLabel(std::move(options.variantLabel)), _lotId(options.lotId),
      _lotNumber(std::move(options.lotNumber)), _note(std::move(options.note)),
      _selectedModifiers(std::move(options.selectedModifiers)), _course(course),
      _sentToKitchenQty(options.sentToKitchenQty), _isHeld(options.isHeld), _seatNumber(options.seatNumber),
      _vatRateOverride(options.vatRateOverride), _isComp(options.isComp),
      _compReason(std::move(options.compReason)), _lineId(std::move(options.lineId)) {
    // A custom price is final and already includes the modifiers; adding their deltas here would
    // charge them twice when a saved line is read back.
    if (options.customUnitPriceTtc) {
        _unitPriceTtc = *options.customUnitPriceTtc;
    } else {
        _unitPriceTtc = _product.priceTtc;
        for (const ProductModifier& modifier : _selectedModifiers)
            _unitPriceTtc += modifier.priceDelta;
    }

    // Only one form of the discount is usually given, so the other is derived from it. An amount
    // of 3 on a price of 12 gives 25 percent; an amount of 15 would give 125 and is held at 100.
    // When both are given, both are kept.
    if (_discountType == DiscountType::amount && _discountAmount > 0 && _discountPercent == 0 &&
        _unitPriceTtc > 0) {
        _discountPercent = std::clamp(_discountAmount / _unitPriceTtc * 100, 0.0, 100.0);
    } else if (_discountType == DiscountType::percentage && _discountPercent > 0 && _discountAmount == 0) {
        // 10 percent on a price of 12 gives an amount of 1.2.
        _discountAmount = _unitPriceTtc * _discountPercent / 100;
    }
}

std::vector<QString> CartItem::_normalizeSerialNumbers(const std::vector<QString>& list,
                                                       const std::optional<QString>& primary) {
    std::vector<QString> out;
    for (const QString& entry : list) {
        const QString serial = entry.trimmed();
        if (!serial.isEmpty() && std::find(out.begin(), out.end(), serial) == out.end())
            out.push_back(serial);
    }
    // A primary number missing from the list goes to the front: B, C with primary A gives A, B, C.
    // One already listed keeps its position, so with primary C the order stays B, C and
    // serialNumber() returns B.
    if (auto first = trimmedOrNone(primary); first && std::find(out.begin(), out.end(), *first) == out.end())
        out.insert(out.begin(), *first);
    return out;
}

// The order of the tests matters: a comp line is free whatever its price or discount. The discount
// amount applies to each unit, so 2 units at 10 with 3 off total 14.
double CartItem::unitPriceDiscountedTtc() const {
    if (_isComp)
        return 0;
    // Negative prices pass through undiscounted. This must precede the clamp, whose upper bound
    // would otherwise lie below its lower bound, which is undefined behaviour.
    if (_unitPriceTtc < 0)
        return _unitPriceTtc;
    if (_discountType == DiscountType::amount)
        return std::clamp(_unitPriceTtc - _discountAmount, 0.0, _unitPriceTtc);
    return _unitPriceTtc * (1 - _discountPercent / 100);
}

double CartItem::totalTtc() const {
    return unitPriceDiscountedTtc() * quantity;
}

// Takes the VAT out of the gross total: 12 at 20 percent is 12 / 1.2 = 10, which leaves 2 for
// totalVat. A rate of 0 or below leaves the total as it is.
double CartItem::totalHt() const {
    const double rate = vatRate();
    return rate > 0 ? totalTtc() / (1 + rate / 100) : totalTtc();
}

double CartItem::totalVat() const {
    return totalTtc() - totalHt();
}

std::optional<QString> CartItem::serialNumber() const {
    if (_serialNumbers.empty())
        return std::nullopt;
    return _serialNumbers.front();
}

// Builds a text that is equal for lines with the same product, course, modifiers, note, hold, seat
// and comp state. Quantity, unit price, discount and serial numbers are not part of it, so they
// have to be compared separately where they matter. A missing seat reads the same as seat 0.
QString CartItem::hospitalitySignature() const {
    QStringList modifiers;
    for (const ProductModifier& m : _selectedModifiers)
        modifiers << m.id + u':' + m.name + u':' + twoDecimals(m.priceDelta);
    // Sorting makes the order in which modifiers were chosen irrelevant.
    std::sort(modifiers.begin(), modifiers.end());

    QString key =
        QStringList{
            QString::number(_product.id),
            enumName(_course),
            modifiers.join(u'|'),
            _note ? _note->trimmed() : QString(),
            _isHeld ? QStringLiteral("1") : QStringLiteral("0"),
            QString::number(_seatNumber.value_or(0)),
            _isComp ? QStringLiteral("1") : QStringLiteral("0"),
        }
            .join(QStringLiteral("::"));
    // Added only when a variant or a lot is set, with 0 for the one that is not: variant 3 without
    // a lot appends "::v3::l0".
    if (_variantId || _lotId)
        key += QStringLiteral("::v") + QString::number(_variantId.value_or(0)) + QStringLiteral("::l") +
               QString::number(_lotId.value_or(0));
    return key;
}

Json CartItem::toMap() const {
    Json map = Json::object();
    if (auto id = trimmedOrNone(_lineId))
        map["line_id"] = jsonText(*id);
    map["product_id"] = _product.id;
    map["product_ref"] = jsonText(_product.ref);
    map["product_label"] = jsonText(_product.label);
    map["product_category"] = jsonText(_product.category);
    map["quantity"] = quantity;
    map["unit_price_ttc"] = _unitPriceTtc;
    map["discount_percent"] = _discountPercent;
    map["discount_amount"] = _discountAmount;
    map["discount_type"] = jsonText(enumName(_discountType));
    // The totals are written for readers of the map; fromMap ignores them and the line computes
    // them afresh.
    map["total_ttc"] = totalTtc();
    map["total_ht"] = totalHt();
    map["total_vat"] = totalVat();
    map["vat_rate"] = vatRate();
    map["is_service"] = _product.isService;
    map["serial_number"] = jsonOptText(serialNumber());
    if (!_serialNumbers.empty()) {
        Json serials = Json::array();
        for (const QString& serial : _serialNumbers)
            serials.push_back(jsonText(serial));
        map["serial_numbers"] = std::move(serials);
    }
    if (_variantId)
        map["variant_id"] = *_variantId;
    if (auto label = trimmedOrNone(_variantLabel))
        map["variant_label"] = jsonText(*label);
    if (_lotId)
        map["lot_id"] = *_lotId;
    if (auto lot = trimmedOrNone(_lotNumber))
        map["lot_number"] = jsonText(*lot);
    map["note"] = jsonOptText(_note);
    map["course"] = jsonText(enumName(_course));
    map["sent_to_kitchen_qty"] = _sentToKitchenQty;
    map["is_held"] = _isHeld ? 1 : 0;
    map["seat_number"] = _seatNumber ? Json(*_seatNumber) : Json();
    map["vat_rate_override"] = _vatRateOverride ? Json(*_vatRateOverride) : Json();
    map["is_comp"] = _isComp ? 1 : 0;
    map["comp_reason"] = jsonOptText(_compReason);
    Json modifiers = Json::array();
    for (const ProductModifier& modifier : _selectedModifiers)
        modifiers.push_back(modifier.toMap());
    // Stored as JSON text inside a string, not as a nested array, because readModifiers accepts
    // only a string.
    map["modifiers_json"] = dumpJson(modifiers);
    return map;
}

CartItem CartItem::fromMap(const Json& map, const Product& product) {
    const double quantity = requiredNumber(map, "quantity");
    Options options;
    // The saved price becomes the custom price, so a later change to the product's price doesn't
    // alter an existing line.
    options.customUnitPriceTtc = requiredNumber(map, "unit_price_ttc");
    options.discountPercent = rules::strictDouble(map, "discount_percent", 0);
    options.discountAmount = rules::strictDouble(map, "discount_amount", 0);
    // Any text other than "amount", and an absent one, means a percentage.
    options.discountType =
        rules::optText(map, "discount_type") == u"amount" ? DiscountType::amount : DiscountType::percentage;
    options.vatRateOverride = rules::optStrictDouble(map, "vat_rate_override");
    const std::optional<double> vatRate = rules::optStrictDouble(map, "vat_rate");
    options.lineId = trimmedText(findEither(map, "line_id", "lineId"));
    options.serialNumber = trimmedText(findEither(map, "serial_number", "serialNumber"));
    options.serialNumbers = readSerialNumbers(findEither(map, "serial_numbers", "serialNumbers"));
    options.variantId = rules::optLenientInt(findEither(map, "variant_id", "variantId"));
    options.variantLabel = trimmedText(findEither(map, "variant_label", "variantLabel"));
    options.lotId = rules::optLenientInt(findEither(map, "lot_id", "lotId"));
    options.lotNumber = trimmedText(findEither(map, "lot_number", "lotNumber"));
    options.note = rules::optText(map, "note");
    const CourseType course = fromString<CourseType>(rules::text(map, "course", QString()));
    options.sentToKitchenQty = rules::strictDouble(map, "sent_to_kitchen_qty", 0);
    options.isHeld = rules::oneOrTrueFlag(map, "is_held");
    options.seatNumber = rules::optStrictInt(map, "seat_number");
    options.isComp = rules::oneOrTrueFlag(map, "is_comp");
    options.compReason = rules::optText(map, "comp_reason");
    options.selectedModifiers = readModifiers(rules::find(map, "modifiers_json"));

    // The line keeps the rate it was saved with even if the product's has changed. The gross price
    // stays and the net one is recomputed: 11 at 10 percent gives 10. Differences up to 0.001
    // count as the same rate, and the caller's product is left untouched.
    if (vatRate && std::fabs(*vatRate - product.vatRate) > 0.001) {
        // A rate of 0 or below has no VAT to take out, as in the line's own totals.
        const double priceHt = *vatRate > 0 ? product.priceTtc / (1 + *vatRate / 100) : product.priceTtc;
        return CartItem(product.copyWith({.priceHt = priceHt, .vatRate = *vatRate}), quantity, course,
                        std::move(options));
    }
    return CartItem(product, quantity, course, std::move(options));
}

} // namespace qorva
