/*
 * Turns the header's ARGB constants into colours for the light or dark theme, and builds the text
 * font and icon glyphs. Everything is static and computed from the arguments, so a view passes its
 * theme flag at each call.
 */
#include "qorva_desktop_update_theme.h"

#include "qorva_fonts.h"

#include <algorithm>

namespace qorva {

QColor QorvaDesktopUpdateTheme::pillFill(bool darkTheme) {
    return QColor::fromRgba(darkTheme ? kPillOnDark : kPillOnLight);
}

QColor QorvaDesktopUpdateTheme::surface(bool darkTheme) {
    return QColor::fromRgba(darkTheme ? kSurfaceDark : kSurfaceLight);
}

QColor QorvaDesktopUpdateTheme::ink(bool darkTheme) {
    return QColor::fromRgba(darkTheme ? kInkDark : kInkLight);
}

QColor QorvaDesktopUpdateTheme::muted(bool darkTheme) {
    return QColor::fromRgba(darkTheme ? kMutedDark : kMutedLight);
}

QColor QorvaDesktopUpdateTheme::tint(const QColor& color, double opacity) {
    QColor c = color;
    // Scales the colour's own alpha instead of replacing it: alpha 0.5 at opacity 0.5 gives 0.25.
    // An opacity of 1.4 counts as 1.
    c.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0) * color.alphaF()));
    return c;
}

QFont QorvaDesktopUpdateTheme::font(double pixelSize, int weight) {
    QFont f;
    f.setFamilies({QorvaFonts::familyFor(QString::fromLatin1(QorvaFonts::plusJakartaSans))});
    // QFont refuses pixel sizes of 0 or less, so 0.3, which rounds to 0, becomes 1.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    return f;
}

QString QorvaDesktopUpdateTheme::iconFontFamily() {
    return QString::fromLatin1(QorvaFonts::materialIconsRound);
}

QString QorvaDesktopUpdateTheme::icon(const QString& name) {
    // Code points of the Material Icons fonts.
    char32_t codepoint = 0;
    if (name == u"system_update")
        codepoint = 0xe62a;
    else if (name == u"restart_alt")
        codepoint = 0xf053;
    else if (name == u"close")
        codepoint = 0xe5cd;
    return codepoint ? QString::fromUcs4(&codepoint, 1) : QString();
}

} // namespace qorva
