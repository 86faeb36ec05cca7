/*
 * Computes the attract screen's measurements from a layout, the view's area and the whole screen.
 * `compute` first sets the breakpoint flags and the edge padding, then hands the struct to the one
 * function for the chosen layout, which reads those flags and fills in its own fields. Fields a
 * layout does not use keep their zero or false defaults. Nothing is kept between calls, so a new
 * size needs a new call.
 */
#include "screens/kiosk_attract_metrics.h"

#include <algorithm>

namespace qorva {

namespace {

void cinematic(KioskAttractMetrics& m) {
    // The three heights by column: short, landscape, portrait at mid-height, portrait.
    if (m.isShort) {
        m.bottomBand = 72;
        m.topBand = 58;
        m.ctaMinHeight = 52;
    } else if (!m.portrait) {
        m.bottomBand = 124;
        m.topBand = 118;
        m.ctaMinHeight = 64;
    } else if (m.midHeight) {
        m.bottomBand = 176;
        m.topBand = 120;
        m.ctaMinHeight = 56;
    } else {
        m.bottomBand = 210;
        m.topBand = 164;
        m.ctaMinHeight = 64;
    }
    m.quickMinHeight = m.ctaMinHeight;
    m.topShadeHeight = m.isShort ? 82 : m.portrait ? 168 : 144;
    // Follows the band, so the shade reaches 72 above it: a tall portrait gets 72 + 210 = 282.
    m.bottomShadeHeight = 72 + m.bottomBand;

    m.slideshowCompact = m.compact || m.isShort;
    m.titlePaddingTop = m.topBand;
    // Keeps the title above the controls' band: 210 + 24 = 234 on a tall portrait, 72 + 24 + 12 =
    // 108 on a short view.
    m.titlePaddingBottom = m.bottomBand + 24 + (m.isShort ? 12 : 0);
    m.titlePaddingSides = m.compact ? 20 : 40;
    m.titleCentred = m.portrait;
    // Needs `edgePadding` already set: a compact view that is neither narrow nor short gets 18 +
    // 16 = 34.
    m.controlsBottomInset = m.isShort ? 20 : m.edgePadding + 16;

    if (m.portrait) {
        m.utilitiesCompact = m.narrow;
        m.showLowReachToggle = m.tallPortrait;
        m.logoSize = m.narrow ? 48 : m.compact ? 60 : 72;
        m.applyLogoScale = !m.compact;
        m.brandNameSize = m.narrow ? 16 : 19;
        m.showSlogan = false;
        m.quickCompact = m.narrow;
        m.ctaCompact = m.compact;
        m.ctaFullWidth = true;
    } else {
        m.utilitiesCompact = m.compact || m.isShort;
        m.showLowReachToggle = false;
        m.logoSize = m.isShort ? 44 : 62;
        m.applyLogoScale = !(m.compact || m.isShort);
        m.brandNameSize = m.isShort ? 18 : 22;
        m.showSlogan = !m.isShort;
        m.quickCompact = m.compact || m.isShort;
        m.ctaCompact = m.compact || m.isShort;
        m.ctaFullWidth = false;
    }
}

void editorial(KioskAttractMetrics& m) {
    if (m.portrait)
        m.mediaShare = m.lowPortrait ? 0.42 : 0.54;
    else
        m.mediaShare = m.isShort ? 0.50 : 0.58;

    m.slideshowCompact = m.compact || m.isShort || m.lowPortrait;
    // Mid-height shrinks the logo in portrait only; a landscape view 600 high keeps 82.
    m.logoSize = m.isShort ? 46 : (m.portrait && m.midHeight) ? 48 : m.portrait ? 56 : 82;
    m.applyLogoScale = !(m.compact || m.isShort);
    m.brandNameSize = 13;
    // Mid-height is tested first and includes short views, so a landscape view 600 high gets 22,
    // not 34.
    m.headlineSize = m.midHeight ? 22 : m.portrait ? 26 : 34;
    m.showSlogan = !m.isShort;
    m.quickCompact = m.narrow || m.isShort;
    m.quickMinHeight = m.midHeight ? 54 : m.portrait ? 60 : 92;
    m.quickSubtitles = !(m.portrait || m.isShort);
    m.ctaCompact = m.compact || m.isShort;
    m.ctaFullWidth = true;
    m.ctaMinHeight = m.midHeight ? 56 : 64;
    m.utilitiesCompact = m.narrow || m.isShort;
    m.showLowReachToggle = m.tallPortrait;
}

void minimal(KioskAttractMetrics& m, double height) {
    m.columnMaxWidth = 880;
    m.logoSize = m.isShort ? 46 : m.compact ? 60 : m.portrait ? 80 : 76;
    m.applyLogoScale = !(m.compact || m.isShort);
    m.brandNameSize = 13;
    m.headlineSize = m.isShort ? 24 : m.compact ? 28 : 42;
    m.showSlogan = !m.isShort;
    // Follows the height between 400 and 800 and stops at the bounds outside: 600 gives 168, 300
    // gives 112, 1000 gives 224.
    m.framedSlideshowHeight = std::clamp(0.28 * height, 112.0, 224.0);
    m.slideshowCompact = m.compact || m.isShort;
    m.ctaCompact = m.compact || m.isShort;
    m.ctaFullWidth = m.compact;
    m.ctaMinHeight = m.isShort ? 54 : 64;
    m.quickSideBySide = m.compact;
    // Compact views judge the quick buttons by width and height, wider ones by height alone, as
    // `narrow` cannot hold there.
    if (m.compact) {
        m.quickCompact = m.narrow || m.isShort;
        m.quickMinHeight = m.isShort ? 52 : 58;
    } else {
        m.quickCompact = m.isShort;
        m.quickMinHeight = m.isShort ? 52 : 62;
    }
    m.quickSpacing = 14;
    m.quickLineSpacing = 10;
    m.utilitiesCompact = m.narrow || m.isShort;
    m.showLowReachToggle = m.tallPortrait;
}

} // namespace

KioskAttractMetrics KioskAttractMetrics::compute(KioskAttractLayoutMode layout, const QSizeF& area,
                                                 const QSizeF& screen) {
    KioskAttractMetrics m;
    m.layout = layout;
    const double w = area.width();
    const double h = area.height();
    // The flags overlap: narrow implies compact, and short implies mid-height. Tests that tell
    // them apart must put the tighter one first, as the edge padding below does.
    m.compact = w < 680;
    m.narrow = w < 420;
    m.isShort = h < 500;
    // Taken from the screen, not the area, so a view that fills only part of a portrait screen
    // still counts as portrait.
    m.portrait = KioskLayoutResolver::isPortraitTotem(screen);
    m.midHeight = h < 700;
    // These two split portrait at 720 with no gap; both are false in landscape.
    m.tallPortrait = m.portrait && h >= 720;
    m.lowPortrait = m.portrait && h < 720;
    m.edgePadding = m.narrow ? 14 : m.compact ? 18 : 28;
    switch (layout) {
    case KioskAttractLayoutMode::cinematicFullBleed:
        cinematic(m);
        break;
    case KioskAttractLayoutMode::editorialSplit:
        editorial(m);
        break;
    case KioskAttractLayoutMode::minimalPoster:
        minimal(m, h);
        break;
    }
    return m;
}

QString KioskAttractMetrics::layoutName() const {
    return enumName(layout);
}

} // namespace qorva
