/*
 * Computes the catalogue's whole geometry in one pass from the sizes, mode, category count, text
 * scale and card radius, keeping no state between calls. The order of the steps matters: the rails
 * are decided first, the width they leave gives the columns, and the column width gives the image
 * and tile heights. QML enters through the singleton at the end, which packs its arguments and
 * calls the same function.
 */
#include "screens/kiosk_catalog_layout.h"

#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace qorva {

QString KioskCatalogLayout::modeName() const {
    return enumName(menuMode);
}

// Handled apart because std::clamp would pass a NaN through. Positive infinity gives 1.8; NaN and
// negative infinity give 1.0.
double KioskCatalogLayout::clampTextScale(double textScale) {
    if (!std::isfinite(textScale))
        return textScale > 0 ? 1.8 : 1.0;
    return std::clamp(textScale, 1.0, 1.8);
}

KioskCatalogLayout KioskCatalogLayout::resolve(const KioskCatalogLayoutInput& input) {
    KioskCatalogLayout l;
    const double w = input.width;
    const double h = input.height;
    const bool hasCategories = input.categoryCount > 0;
    l.menuMode = input.mode;
    l.portrait = KioskLayoutResolver::isPortraitTotem(QSizeF(input.screenWidth, input.screenHeight));
    l.isShort = h < 460;
    l.showsMiniCartRail = !l.portrait && w >= 980 && h >= 500;
    // Kept apart from the category test so that a due rail with nothing to list does not bring up
    // the top bar instead: with no categories, neither shows.
    const bool leftRailDue =
        !l.portrait && input.mode == KioskMenuLayoutMode::sidebarGrid && w >= 880 && h >= 500;
    l.showsLeftRail = leftRailDue && hasCategories;
    l.showsTopBar = !leftRailDue && hasCategories;
    l.showsBottomDock = !l.showsMiniCartRail;
    l.sideMargin = (l.portrait || l.isShort) ? 14 : 22;

    l.textScale = clampTextScale(input.textScale);
    // Extra tile height for larger text: a scale of 1.5 adds 28.
    l.textAllowance = (l.textScale - 1) * 56;

    l.topBarHeight = l.isShort ? 56 : 72;
    l.pillMinHeight = l.isShort ? 44 : 50;
    l.pillThumbnailSize = l.isShort ? 30 : 38;
    l.pillVerticalInset = l.isShort ? 6 : 11;
    l.leftRailWidth = kLeftRailWidth;
    l.miniCartRailWidth = kMiniCartRailWidth;

    // A landscape 1280 x 800 sidebar grid with categories leaves 1280 - 212 - 332 = 736.
    l.centreWidth = std::max(0.0, w - (l.showsLeftRail ? kLeftRailWidth : 0) -
                                      (l.showsMiniCartRail ? kMiniCartRailWidth : 0));
    // The 736 above less two margins of 22 gives 692. The floor of 220 keeps column widths
    // positive, though W can then exceed the centre.
    const double W = std::clamp(l.centreWidth - 2 * l.sideMargin, 220.0, 4000.0);
    l.contentWidth = W;

    l.editorial = input.mode == KioskMenuLayoutMode::editorialList;
    if (l.editorial) {
        l.columns = (!l.portrait && W >= 780) ? 2 : 1;
        l.gap = 14;
    } else if (l.portrait) {
        l.columns = W >= 620 ? 3 : (W >= 300 ? 2 : 1);
        l.gap = 12;
    } else {
        l.columns = W >= 960 ? 4 : (W >= 620 ? 3 : 2);
        l.gap = 16;
    }
    // Gaps lie only between columns: 692 in three columns is (692 - 32) / 3 = 220, so the image is
    // 149.6 high and the tile 271.6 at scale 1.
    l.columnWidth = (W - (l.columns - 1) * l.gap) / l.columns;
    if (l.editorial) {
        l.compact = false;
        l.imageHeight = 0;
        l.tileHeight = (l.columnWidth >= 430 ? 144 : 148) + l.textAllowance;
    } else {
        // In portrait, W = 400 gives two columns of 194, just under the limit, hence compact.
        l.compact = l.columnWidth < 195;
        l.imageHeight = std::clamp(l.columnWidth * (l.compact ? 0.72 : 0.68), 108.0, 188.0);
        l.tileHeight = l.imageHeight + (l.compact ? 114 : 122) + l.textAllowance;
    }
    l.gridTopInset = 8;
    l.gridBottomInset = 22;

    l.promoStripHeight = l.isShort ? 88 : (l.portrait ? 108 : 122);
    l.promoStripRadius = std::clamp(input.cardRadius * 0.9, 14.0, 22.0);
    l.dockButtonHeight = l.isShort ? 48 : 58;
    l.compactHeading = l.portrait || l.isShort;
    return l;
}

KioskCatalogLayout KioskCatalogLayoutRulesQml::resolve(double width, double height, double screenWidth,
                                                       double screenHeight, const QString& mode,
                                                       int categoryCount, double textScale,
                                                       double cardRadius) const {
    KioskCatalogLayoutInput input;
    input.width = width;
    input.height = height;
    input.screenWidth = screenWidth;
    input.screenHeight = screenHeight;
    // An unknown mode name falls back to the sidebar grid instead of failing.
    input.mode = enumByName<KioskMenuLayoutMode>(mode).value_or(KioskMenuLayoutMode::sidebarGrid);
    input.categoryCount = categoryCount;
    input.textScale = textScale;
    input.cardRadius = cardRadius;
    return KioskCatalogLayout::resolve(input);
}

} // namespace qorva
