/*
 * Supplies the supervisor sheet's colours, fonts and icon glyphs. A style is always built on the
 * built-in identity first, then forIdentity() runs _apply() again to overwrite the colours that
 * depend on the given identity. The meaning colours, such as action and danger, keep their initial
 * values from the class. Fonts, tints and glyphs are static helpers that use no style object.
 */
#include "kiosk_supervisor_style.h"

#include "qorva_fonts.h"
#include "qorva_typography.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qorva {

namespace {

// Colours are 0xAARRGGBB, so a leading FF is opaque. The constants below fill the fields by
// position, so reordering these members would silently swap colours.
struct Look {
    quint32 sheetBackground;
    quint32 border;
    quint32 fill;
    quint32 titleText;
    quint32 explanatoryText;
};

constexpr Look kLight{0xFFFFFFFF, 0xFFE2E8F0, 0xFFF8FAFC, 0xFF0F172A, 0xFF475569};
// The two dark looks share their text colours and differ only in background, border and fill.
constexpr Look kWarmDark{0xFF1C1715, 0xFF2E2623, 0xFF161210, 0xFFF8FAFC, 0xFF94A3B8};
constexpr Look kDark{0xFF141C27, 0xFF263345, 0xFF0E141D, 0xFFF8FAFC, 0xFF94A3B8};

struct Glyph {
    std::string_view name;
    char32_t codepoint;
};

// Code points of the Material Icons fonts.
constexpr std::array kGlyphs = {
    Glyph{"admin_panel_settings", 0xef3d},
    Glyph{"check_circle", 0xe86c},
    Glyph{"close", 0xe5cd},
    Glyph{"error_outline", 0xe001},
    Glyph{"lock", 0xe897},
    Glyph{"lock_open", 0xe898},
    Glyph{"pin", 0xf045},
    Glyph{"refresh", 0xe5d5},
    Glyph{"swap_horiz", 0xe8d4},
};

// Scales the alpha the colour already has: 0.14 on a half-transparent colour gives 0.07, and a
// fully transparent one stays so.
QColor withOpacity(const QColor& color, double opacity) {
    QColor c = color;
    c.setAlphaF(static_cast<float>(opacity * color.alphaF()));
    return c;
}

} // namespace

KioskSupervisorStyle::KioskSupervisorStyle() {
    _apply(RestaurantVisualIdentity::defaults());
}

KioskSupervisorStyle KioskSupervisorStyle::forIdentity(const RestaurantVisualIdentity& identity) {
    KioskSupervisorStyle style;
    style._apply(identity);
    return style;
}

void KioskSupervisorStyle::_apply(const RestaurantVisualIdentity& identity) {
    // Any style other than the two exact names, including an empty or differently cased one, gets
    // kDark.
    const Look& look = identity.backgroundStyle == u"light"       ? kLight
                       : identity.backgroundStyle == u"warm_dark" ? kWarmDark
                                                                  : kDark;
    sheetBackground = QColor::fromRgba(look.sheetBackground);
    border = QColor::fromRgba(look.border);
    fill = QColor::fromRgba(look.fill);
    titleText = QColor::fromRgba(look.titleText);
    explanatoryText = QColor::fromRgba(look.explanatoryText);
    // The row colours come from the identity itself, not from the chosen look.
    rowLabel = QColor::fromRgba(identity.textSecondaryColor());
    rowValue = QColor::fromRgba(identity.textPrimaryColor());
}

QColor KioskSupervisorStyle::tintFill(const QColor& color) {
    return withOpacity(color, kTintOpacity);
}

QColor KioskSupervisorStyle::tintBorder(const QColor& color) {
    return withOpacity(color, kTintBorderOpacity);
}

QFont KioskSupervisorStyle::font(double pixelSize, int weight, bool tabular, double letterSpacing) {
    QFont base;
    base.setFamilies({QorvaFonts::familyFor(QString::fromLatin1(QorvaFonts::plusJakartaSans))});
    // QFont needs a whole pixel size above zero: 13.5 becomes 14 and 0.3 becomes 1.
    base.setPixelSize(qMax(1, qRound(pixelSize)));
    base.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    if (letterSpacing != 0)
        base.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    if (!tabular)
        return base;
    // Tabular figures are layered over the finished base font, so family and spacing have to be
    // set before this point.
    return QorvaTypography::tabularFigures(QColor(), pixelSize, weight).fontOver(base);
}

QString KioskSupervisorStyle::iconFontFamily() {
    return QString::fromLatin1(QorvaFonts::materialIconsRound);
}

QString KioskSupervisorStyle::icon(const QString& name) {
    // Must stay a named variable, because the view below points into its bytes. A character
    // outside Latin-1 is converted to a substitute, so such a name finds no glyph.
    const QByteArray key = name.toLatin1();
    const std::string_view wanted(key.constData(), static_cast<std::size_t>(key.size()));
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.name == wanted)
            return QString::fromUcs4(&glyph.codepoint, 1);
    }
    return QString();
}

} // namespace qorva
