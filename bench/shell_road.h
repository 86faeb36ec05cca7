#pragma once

// The road a customer takes through the kiosk shell, one step change at a time: the control that
// is tapped to move on and the step it leads to. The shell probe walks it with real taps; the
// step-change benchmark names its figures after it.
//
// The first pass goes forward to payment and back to the attract screen: each view is made for
// the first time in the process (cold). The second pass goes the whole way to the ticket and back
// to the attract screen (warm: every view was made once before).

#include <array>

namespace qorva::bench {

struct ShellRoadStep {
    const char* label;   // names the figures: "<from>_<to>", with "_back" or "_warm"
    const char* control; // objectName of the control that moves on
    const char* to;      // the step shown after it
    bool addsDish;       // a dish goes into the cart first (on the catalogue)
};

inline constexpr std::array<ShellRoadStep, 14> kShellRoad{{
    {"attract_orderType", "kiosk_attract_start_cta", "orderType", false},
    {"orderType_catalog", "kiosk_order_type_takeaway", "catalog", false},
    {"catalog_cartReview", "kiosk_view_cart_cta", "cartReview", true},
    {"cartReview_payment", "kiosk_proceed_payment_cta", "payment", false},
    {"payment_cartReview_back", "kiosk_header_back_btn", "cartReview", false},
    {"cartReview_catalog_back", "kiosk_header_back_btn", "catalog", false},
    {"catalog_orderType_back", "kiosk_header_back_btn", "orderType", false},
    {"orderType_attract_back", "kiosk_header_back_btn", "attract", false},
    {"attract_orderType_warm", "kiosk_attract_start_cta", "orderType", false},
    {"orderType_catalog_warm", "kiosk_order_type_takeaway", "catalog", false},
    {"catalog_cartReview_warm", "kiosk_view_cart_cta", "cartReview", true},
    {"cartReview_payment_warm", "kiosk_proceed_payment_cta", "payment", false},
    {"payment_success", "kiosk_pay_counter_btn", "success", false},
    {"success_attract", "kiosk_new_order_btn", "attract", false},
}};

// The dish put into the cart on the catalogue: a starter of the demo restaurant with optional
// choices only, so a tap adds it without the customisation dialog.
inline constexpr const char* kShellRoadDishControl = "kiosk_dish_add_1001";

} // namespace qorva::bench
