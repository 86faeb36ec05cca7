#pragma once

#include "models/modifier_group.h"
#include "models/product.h"
#include "models/restaurant/course_type.h"
#include "utils/enum_text.h"
#include "utils/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace qorva {

// Which of a line's two discounts applies.
enum class DiscountType { percentage, amount };

template <> struct EnumInfo<DiscountType> {
    static constexpr std::string_view typeName = "DiscountType";
    static constexpr std::array<std::string_view, 2> names = {"percentage", "amount"};
};

// The optional values of a cart line's construction; unset ones take the line's defaults.
struct CartItemOptions {
    // Taken unchanged as the unit price: the modifier deltas are not added to it.
    std::optional<double> customUnitPriceTtc;
    std::vector<ProductModifier> selectedModifiers;
    std::optional<QString> note;
    double discountAmount = 0;
    double discountPercent = 0;
    DiscountType discountType = DiscountType::percentage;
    std::optional<QString> serialNumber;
    std::vector<QString> serialNumbers;
    std::optional<qint64> variantId;
    std::optional<QString> variantLabel;
    std::optional<qint64> lotId;
    std::optional<QString> lotNumber;
    double sentToKitchenQty = 0;
    bool isHeld = false;
    std::optional<qint64> seatNumber;
    std::optional<double> vatRateOverride;
    bool isComp = false;
    std::optional<QString> compReason;
    std::optional<QString> lineId;
};

// One line of an order. Everything but `quantity` is fixed at construction; totals and the merge
// key are computed on each read, so a change of `quantity` shows at once.
class CartItem {
public:
    using Options = CartItemOptions;

    CartItem(Product product, double quantity, CourseType course, Options options = {});

    // Raises DomainTypeError when `quantity` or `unit_price_ttc` is missing or not a number, or
    // when a discount, a VAT rate, `sent_to_kitchen_qty` or `seat_number` is not a number.
    // `product` is the catalogue product the caller resolved for the line.
    static CartItem fromMap(const Json& map, const Product& product);
    Json toMap() const;
    Json toJson() const { return toMap(); }

    // The number of units; the owner changes it in place on a merge or a quantity change.
    double quantity = 0;

    const Product& product() const { return _product; }
    double unitPriceTtc() const { return _unitPriceTtc; }
    double discountPercent() const { return _discountPercent; }
    double discountAmount() const { return _discountAmount; }
    DiscountType discountType() const { return _discountType; }
    const std::optional<QString>& primarySerialNumber() const { return _primarySerialNumber; }
    const std::vector<QString>& serialNumbers() const { return _serialNumbers; }
    const std::optional<qint64>& variantId() const { return _variantId; }
    const std::optional<QString>& variantLabel() const { return _variantLabel; }
    const std::optional<qint64>& lotId() const { return _lotId; }
    const std::optional<QString>& lotNumber() const { return _lotNumber; }
    const std::optional<QString>& note() const { return _note; }
    const std::vector<ProductModifier>& selectedModifiers() const { return _selectedModifiers; }
    CourseType course() const { return _course; }
    double sentToKitchenQty() const { return _sentToKitchenQty; }
    bool isHeld() const { return _isHeld; }
    const std::optional<qint64>& seatNumber() const { return _seatNumber; }
    const std::optional<double>& vatRateOverride() const { return _vatRateOverride; }
    bool isComp() const { return _isComp; }
    const std::optional<QString>& compReason() const { return _compReason; }
    const std::optional<QString>& lineId() const { return _lineId; }

    double unitPriceDiscountedTtc() const;
    double totalTtc() const;
    double totalHt() const;
    double totalVat() const;

    // The first serial number; none when there is none.
    std::optional<QString> serialNumber() const;
    std::vector<QString> effectiveSerialNumbers() const { return _serialNumbers; }

    // Lines with equal keys are one line to the cart: product, course, modifiers, trimmed note,
    // held flag, seat and complimentary flag, and the variant and lot when either is set.
    QString hospitalitySignature() const;

    // Trimmed, blanks and repeats dropped (first one kept), the primary one moved to the front.
    static std::vector<QString> _normalizeSerialNumbers(const std::vector<QString>& list,
                                                        const std::optional<QString>& primary);

private:
    // `vatRateOverride` when set, else the product's rate.
    double vatRate() const { return _vatRateOverride.value_or(_product.vatRate); }

    Product _product;
    double _unitPriceTtc = 0;
    double _discountPercent = 0;
    double _discountAmount = 0;
    DiscountType _discountType = DiscountType::percentage;
    std::optional<QString> _primarySerialNumber;
    std::vector<QString> _serialNumbers;
    std::optional<qint64> _variantId;
    std::optional<QString> _variantLabel;
    std::optional<qint64> _lotId;
    std::optional<QString> _lotNumber;
    std::optional<QString> _note;
    std::vector<ProductModifier> _selectedModifiers;
    CourseType _course = CourseType::main;
    double _sentToKitchenQty = 0;
    bool _isHeld = false;
    std::optional<qint64> _seatNumber;
    std::optional<double> _vatRateOverride;
    bool _isComp = false;
    std::optional<QString> _compReason;
    std::optional<QString> _lineId;
};

} // namespace qorva
