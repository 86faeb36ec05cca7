/*
 * Picks the cart review's sizes from two independent switches, narrow below 720 wide and short
 * below 460 high; exactly 720 or 460 counts as roomy.
 */
#include "screens/kiosk_cart_review_metrics.h"

namespace qorva {

KioskCartReviewMetrics KioskCartReviewMetrics::of(double width, double height) {
    KioskCartReviewMetrics m;
    m.narrow = width < 720;
    m.isShort = height < 460;
    m.showTitle = !m.isShort;
    m.stackedDock = m.narrow;
    m.pageMargin = m.narrow ? 14 : 28;
    m.titleSize = m.narrow ? 22 : 28;
    m.artworkWidth = m.narrow ? 72 : 84;
    m.artworkHeight = m.narrow ? 66 : 70;
    m.lineTitleSize = m.narrow ? 15.5 : 16.5;
    m.stepperButtonSize = m.narrow ? 44 : 48;
    m.totalBoxWidth = m.narrow ? 0 : 112;
    m.upsellCardWidth = m.narrow ? 166 : 186;
    m.upsellHeadingSize = m.narrow ? 15.5 : 17;
    m.upsellListHeight = m.isShort ? 196 : 230;
    m.upsellImageHeight = m.isShort ? 70 : 96;
    m.upsellNameLines = m.isShort ? 1 : 2;
    m.upsellAddHeight = m.isShort ? 38 : 42;
    m.checkoutHeight = m.isShort ? 52 : 62;
    // Narrow wins over short: 700 by 400 gives 16, 800 by 400 gives 15.5.
    m.checkoutLabelSize = m.narrow ? 16 : m.isShort ? 15.5 : 17;
    // Reads checkoutHeight, so it must stay after that assignment.
    m.continueHeight = m.narrow ? 46 : m.checkoutHeight;
    return m;
}

} // namespace qorva
