/*
 * Turns a seed into a complete theme by laying fixed surface, page, card and divider colours over
 * the generated scheme. The QML class forwards to the static functions, so both languages get the
 * same themes.
 */
#include "qorva_palette.h"

#include "qorva_typography.h"

namespace qorva {

namespace {

QorvaThemeData themeOf(const QColor& seed, bool dark, quint32 surface, quint32 page, quint32 card,
                       quint32 divider) {
    QorvaColorScheme scheme = QorvaColorScheme::fromSeed(seed, dark);
    // Replaced before fromColorScheme runs, so that the theme is built from the fixed surface and
    // not from the neutral tone 99 or 10.
    scheme.surface = QColor::fromRgba(surface);
    QorvaThemeData theme = QorvaThemeData::fromColorScheme(scheme);
    theme.scaffoldBackgroundColor = QColor::fromRgba(page);
    theme.cardColor = QColor::fromRgba(card);
    theme.dividerColor = QColor::fromRgba(divider);
    return theme;
}

} // namespace

QorvaThemeData QorvaPalette::lightTheme(const QColor& seed) {
    return themeOf(seed, false, lightSurface, lightPageBackground, lightCard, lightDivider);
}

QorvaThemeData QorvaPalette::darkTheme(const QColor& seed) {
    return themeOf(seed, true, darkSurface, darkPageBackground, darkCard, darkDivider);
}

QorvaTextStyle QorvaPalette::tabularFigures(const QColor& color, int fontWeight, double fontSize,
                                            std::optional<double> letterSpacing) {
    // Size and weight change places in this call. Both are numbers that convert silently, so a
    // wrong order would still compile.
    return QorvaTypography::tabularFigures(color, fontSize, fontWeight, letterSpacing);
}

QorvaThemeData QorvaPaletteQml::lightTheme(const QColor& seed) const {
    return QorvaPalette::lightTheme(seed);
}

QorvaThemeData QorvaPaletteQml::darkTheme(const QColor& seed) const {
    return QorvaPalette::darkTheme(seed);
}

QorvaTextStyle QorvaPaletteQml::tabularFigures(const QColor& color, int fontWeight, double fontSize,
                                               const QVariantMap& options) const {
    // Stays empty when the key is absent, which is distinct from an explicit spacing of 0.
    std::optional<double> spacing;
    if (const auto it = options.find(QStringLiteral("letterSpacing")); it != options.end())
        spacing = it->toDouble();
    return QorvaPalette::tabularFigures(color, fontWeight, fontSize, spacing);
}

} // namespace qorva
