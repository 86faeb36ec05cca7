/*
 * Turns a screen size, a step and the state of an order into plain answers, without touching a
 * controller or a window. The functions keep no state, so the same arguments give the same result
 * and the caller carries out what is returned. The top bar's measures are built on one another:
 * the size classes come first, then the visibility flags and sizes read them.
 */
#include "screens/kiosk_shell_rules.h"

#include "models/kiosk_promo_banner.h"
#include "screens/kiosk_shell_layout.h"

#include <algorithm>

namespace qorva {

KioskBannerRoute routePromoBanner(const KioskPromoBanner& banner, const QList<Product>& products,
                                  const QStringList& availableCategories, KioskStep step) {
    KioskBannerRoute route;
    if (banner.linkedProductId) {
        const auto found = std::find_if(products.cbegin(), products.cend(),
                                        [&](const Product& p) { return p.id == *banner.linkedProductId; });
        // A linked id that is not in the list falls through to the linked category below.
        if (found != products.cend()) {
            // The found product's category is taken as it is, without the availability test that a
            // linked category gets.
            route.category = found->category;
            if (step == KioskStep::attract)
                route.startOrder = true;
            else if (step == KioskStep::catalog)
                route.product = *found;
            return route;
        }
    }
    // A missing or blank category counts as none; the match is exact, including case.
    const QString category = banner.linkedCategory.value_or(QString()).trimmed();
    if (!category.isEmpty() && availableCategories.contains(category))
        route.category = category;
    route.startOrder = step == KioskStep::attract;
    return route;
}

KioskAbandonAction abandonAction(bool isSubmitting, bool isCartEmpty) {
    if (isSubmitting)
        return KioskAbandonAction::nothing;
    return isCartEmpty ? KioskAbandonAction::resetNow : KioskAbandonAction::confirm;
}

KioskTopBarLayout KioskTopBarLayout::of(double width, double height, KioskStep step, bool hasTentNumber,
                                        bool sloganSet) {
    KioskTopBarLayout l;
    l.compact = width < kCompactBelow;
    l.narrow = width < kNarrowBelow;
    l.isShort = height < kShortBelow;
    l.wide = width >= kWideFrom;
    // Set before the slogan, which gives way to the pills: a 1080 wide bar shows its slogan on the
    // attract step and loses it in the catalogue.
    l.showPills = l.wide && stepPillIndex(step) >= 0;
    l.showSlogan = sloganSet && !l.compact && !l.isShort && !l.showPills;
    // Below 450 the name stays only on the order type step without a tent number.
    l.storeNameHidden = width < kStoreNameHiddenBelow && !(step == KioskStep::orderType && !hasTentNumber);
    // The height and portrait tests match those of lowReachSpacerHeight; change both together, or
    // the switch shows on screens where it moves nothing.
    l.showLowReachSwitch = height >= 720 && width >= 460 && height > width && step != KioskStep::success;
    l.showBack = step != KioskStep::success;
    l.showAbandon = step != KioskStep::success;
    l.abandonAsIcon = l.narrow;
    l.showChannel = step != KioskStep::orderType;
    l.channelLabelShown = !l.compact;
    l.showGlobe = !l.narrow;
    l.controlSize = (l.isShort || l.narrow) ? 44 : 46;
    l.barMaxHeight = l.isShort ? 54 : 0;
    // Narrow wins over short: 500 x 400 gets 28, 700 x 400 gets 34.
    l.logoSize = l.narrow ? 28 : (l.isShort ? 34 : 40);
    l.logoMaxAspect = l.narrow ? 1.4 : 2.2;
    l.backIconSize = l.isShort ? 20 : 24;
    l.storeNameSize = l.narrow ? 14 : (l.compact ? 16 : 18.5);
    l.sideMargin = l.narrow ? 8 : (l.compact ? 14 : 22);
    l.verticalMargin = l.isShort ? 4 : 10;
    l.logoGap = l.narrow ? 6 : 10;
    l.gap = l.narrow ? 4 : 8;
    l.languageMinWidth = 44;
    l.languageMaxWidth = l.narrow ? 88 : (l.compact ? 124 : 156);
    l.languageHeight = l.isShort ? 44 : 46;
    return l;
}

int stepPillIndex(KioskStep step) {
    switch (step) {
    case KioskStep::catalog:
        return 0;
    case KioskStep::cartReview:
        return 1;
    case KioskStep::payment:
        return 2;
    default:
        return -1;
    }
}

double KioskStepEntrance::opacity(double t) {
    return std::clamp(t, 0.0, 1.0);
}

// At t = 0.5 the shift is 7, or -7 in Arabic; it ends at 0 for both.
double KioskStepEntrance::shift(double t, bool isArabic) {
    const double d = isArabic ? -kOffset : kOffset;
    return d * (1.0 - std::clamp(t, 0.0, 1.0));
}

int KioskIdleCount::shownSeconds(int secondsLeft) {
    return std::clamp(secondsLeft, 0, kWarningSeconds);
}

// The cast keeps the division from truncating: 6 seconds left give 0.4, and anything above 15
// gives a full ring.
double KioskIdleCount::ringProgress(int secondsLeft) {
    return static_cast<double>(shownSeconds(secondsLeft)) / kWarningSeconds;
}

int KioskShellRulesQml::lowReachAnimationMs() const {
    return KioskShellLayout::kLowReachAnimationMs;
}

} // namespace qorva
