#pragma once

#include "utils/enum_text.h"

namespace qorva {

// The steps of one order, in order: `goBack` and the shell rely on the position.
enum class KioskStep { attract, orderType, catalog, cartReview, payment, success };

template <> struct EnumInfo<KioskStep> {
    static constexpr std::string_view typeName = "KioskStep";
    static constexpr std::array<std::string_view, 6> names = {"attract",    "orderType", "catalog",
                                                              "cartReview", "payment",   "success"};
};

// The customer's payment choice; sent to the master by member name ("card", "counter").
enum class KioskPaymentMethod { card, counter };

template <> struct EnumInfo<KioskPaymentMethod> {
    static constexpr std::string_view typeName = "KioskPaymentMethod";
    static constexpr std::array<std::string_view, 2> names = {"card", "counter"};
};

} // namespace qorva
