/*
 * Decides the attract screen's texts, colours and button styles from the restaurant's identity,
 * the theme tokens and the layout. The functions keep no state, so the same inputs give the same
 * answer. `darkStyles` says, part by part, which ones need their look for a dark ground;
 * `ctaStyle` and `chipStyle` take such a flag and return the matching colours. The brand name goes
 * in steps: `brandTitle` settles the text, then `showsBrandName` and `brandNameText` work on that
 * result.
 */
#include "screens/kiosk_attract_rules.h"

#include "utils/kiosk_demo_media.h"

namespace qorva {

using namespace Qt::StringLiterals;

namespace {

// Opacity runs from 0 to 1 and is rounded to an alpha of 0 to 255: 0.22 gives 56.1, so 56.
QColor white(double opacity) {
    return QColor(255, 255, 255, qRound(opacity * 255));
}

QColor black(double opacity) {
    return QColor(0, 0, 0, qRound(opacity * 255));
}

// QML reads a QVariantList as an array, so each shadow is wrapped in a QVariant, in the same
// order.
QVariantList shadowList(const QList<KioskBoxShadow>& shadows) {
    QVariantList values;
    values.reserve(shadows.size());
    for (const KioskBoxShadow& s : shadows)
        values.append(QVariant::fromValue(s));
    return values;
}

} // namespace

QVariantList KioskAttractCtaStyle::glowValues() const {
    return shadowList(glow);
}

QVariantList KioskAttractChipStyle::shadowValues() const {
    return shadowList(shadows);
}

KioskAttractTexts KioskAttractTexts::of(bool isArabic) {
    KioskAttractTexts t;
    // Only this label and the separator's font follow the language; the two language names stay in
    // their own script, so that each reader can find theirs.
    t.lowReachLabel = isArabic ? u"وضع منخفض"_s : u"Accès bas"_s;
    t.frenchLabel = u"FR"_s;
    t.arabicLabel = u"العربية"_s;
    t.languageSeparator = u"·"_s;
    t.separatorFontFamily = isArabic ? u"Cairo"_s : u"PlusJakartaSans"_s;
    t.arabicLabelFontFamily = u"Cairo"_s;
    return t;
}

QString KioskAttractRules::brandTitle(const RestaurantVisualIdentity& identity, const QString& storeName) {
    // A brand name made only of spaces counts as missing and the store name takes over. Both are
    // trimmed, and the result is empty when both are blank.
    const QString own = identity.brandName.trimmed();
    return own.isEmpty() ? storeName.trimmed() : own;
}

bool KioskAttractRules::showsBrandName(const RestaurantVisualIdentity& identity, const QString& brandTitle) {
    return identity.showBrandNameUnderLogo && !brandTitle.isEmpty();
}

QString KioskAttractRules::brandNameText(KioskAttractLayoutMode layout, const QString& brandTitle) {
    // Upper case applies outside the cinematic layout; Arabic has no letter case, so an Arabic
    // name comes through unchanged.
    return layout == KioskAttractLayoutMode::cinematicFullBleed ? brandTitle : brandTitle.toUpper();
}

// No value means the layout sets no spacing, which differs from an explicit 0. Arabic gets 0
// because its letters join, and added spacing would pull words apart.
std::optional<double> KioskAttractRules::brandNameLetterSpacing(KioskAttractLayoutMode layout,
                                                                bool isArabic) {
    switch (layout) {
    case KioskAttractLayoutMode::cinematicFullBleed:
        return std::nullopt;
    case KioskAttractLayoutMode::editorialSplit:
        return isArabic ? 0.0 : 2.2;
    case KioskAttractLayoutMode::minimalPoster:
        return isArabic ? 0.0 : 2.0;
    }
    return std::nullopt;
}

QList<KioskPromoBanner> KioskAttractRules::banners(const RestaurantVisualIdentity& identity, bool isDemo) {
    return KioskDemoMedia::enrichDemoBanners(identity.activePromoBanners(), isDemo);
}

bool KioskAttractRules::showsCarousel(const RestaurantVisualIdentity& identity,
                                      const QList<KioskPromoBanner>& banners) {
    // Judges the list it is given, not the identity's own banners, so banners added by the demo
    // step count when the caller passes them.
    return identity.showAttractCarousel && !banners.isEmpty();
}

KioskAttractDarkStyles KioskAttractRules::darkStyles(KioskAttractLayoutMode layout,
                                                     const RestaurantVisualIdentity& identity,
                                                     const KioskThemeTokens& tokens, bool portrait) {
    // A dark theme makes the page itself dark, so the logo and main button need their dark-ground
    // look even with no picture behind them.
    const bool darkPalette = !tokens.isLight;
    KioskAttractDarkStyles s;
    switch (layout) {
    case KioskAttractLayoutMode::cinematicFullBleed:
        // Everything floats over the picture.
        s = {.logo = true, .texts = true, .cta = true, .quick = true, .utilities = true};
        break;
    case KioskAttractLayoutMode::editorialSplit:
        // The panel is in the page colour; the toggles float over the media in portrait.
        s = {.logo = darkPalette,
             .texts = false,
             .cta = darkPalette,
             .quick = false,
             .utilities = portrait || darkPalette};
        break;
    case KioskAttractLayoutMode::minimalPoster: {
        // A custom background puts all five parts on dark styles. Without one, a dark palette
        // switches the logo, main button and toggles, but leaves texts and quick buttons on the
        // theme's colours.
        const bool custom = identity.hasCustomAttractBackground();
        s = {.logo = custom || darkPalette,
             .texts = custom,
             .cta = custom || darkPalette,
             .quick = custom,
             .utilities = custom || darkPalette};
        break;
    }
    }
    return s;
}

bool KioskAttractRules::ctaIsOutline(const RestaurantVisualIdentity& identity) {
    // An exact match, letter case included: "Outline" or any unknown style gives the filled
    // button.
    return identity.ctaButtonStyle == u"outline"_s;
}

KioskAttractCtaStyle KioskAttractRules::ctaStyle(const RestaurantVisualIdentity& identity,
                                                 const KioskThemeTokens& tokens, bool onDark, bool compact) {
    KioskAttractCtaStyle s;
    s.outline = ctaIsOutline(identity);
    if (s.outline) {
        // The outline button keeps a fill, half-opaque black over dark ground, so its label does
        // not sit directly on the picture. It gets no glow.
        s.fill = onDark ? black(0.5) : tokens.accentSoft;
        s.borderColor = onDark ? QColor(Qt::white) : tokens.accent;
        s.borderWidth = 2;
    } else {
        // The filled button looks the same on light and dark ground, except for the ink chosen
        // below.
        s.fill = tokens.accent;
        s.borderColor = Qt::transparent;
        s.borderWidth = 0;
        s.glow = tokens.accentGlow;
    }
    // `fromRgba` keeps the alpha of the packed colour; the plain QColor constructor from a QRgb
    // would make it opaque.
    s.ink = QColor::fromRgba(identity.ctaInkColor(onDark));
    s.iconSize = compact ? 22 : 26;
    s.textSize = compact ? 15.5 : 18.5;
    return s;
}

KioskAttractChipStyle KioskAttractRules::chipStyle(const KioskThemeTokens& tokens, bool onDark) {
    KioskAttractChipStyle s;
    s.borderWidth = 1;
    s.iconCircle = tokens.accentSoft;
    // Over dark ground the chip ignores the theme's surface and text colours and uses see-through
    // black and white; it gets no shadows there. The border width and icon circle above are common
    // to both looks.
    if (onDark) {
        s.fill = black(0.38);
        s.borderColor = white(0.22);
        s.text = Qt::white;
        s.secondaryText = white(0.78);
        s.icon = Qt::white;
        s.emphasis = Qt::white;
        s.dimmed = white(0.58);
    } else {
        s.fill = tokens.surface;
        s.borderColor = tokens.outline;
        s.text = tokens.textPrimary;
        s.secondaryText = tokens.textSecondary;
        s.icon = tokens.accent;
        s.emphasis = tokens.accent;
        s.dimmed = tokens.textSecondary;
        s.shadows = tokens.cardShadows;
    }
    return s;
}

KioskAttractTextColors KioskAttractRules::textColors(KioskAttractLayoutMode layout,
                                                     const RestaurantVisualIdentity& identity,
                                                     const KioskThemeTokens& tokens) {
    KioskAttractTextColors c;
    // The same cases in which `darkStyles` sets `texts`: cinematic, or minimal with a custom
    // background. A change to one needs the same change in the other, or texts and their dark flag
    // would disagree.
    const bool overPicture =
        layout == KioskAttractLayoutMode::cinematicFullBleed ||
        (layout == KioskAttractLayoutMode::minimalPoster && identity.hasCustomAttractBackground());
    if (overPicture) {
        c.headline = Qt::white;
        c.slogan = white(0.86);
        // The cinematic brand name is fully white; the minimal one over a custom background is
        // slightly see-through, with an alpha of about 230.
        c.brandName = layout == KioskAttractLayoutMode::cinematicFullBleed ? QColor(Qt::white) : white(0.90);
    } else {
        c.headline = tokens.textPrimary;
        c.slogan = tokens.textSecondary;
        c.brandName = tokens.accent;
    }
    return c;
}

} // namespace qorva
