/*
 * Derives a theme from a colour scheme and makes altered copies of it. Both work on values, so a
 * theme already handed out does not change.
 */
#include "qorva_theme_data.h"

namespace qorva {

QString QorvaThemeData::brightness() const {
    return isDark ? QStringLiteral("dark") : QStringLiteral("light");
}

QorvaThemeData QorvaThemeData::fromColorScheme(const QorvaColorScheme& scheme) {
    QorvaThemeData theme;
    theme.isDark = scheme.isDark;
    theme.colorScheme = scheme;
    theme.scaffoldBackgroundColor = scheme.background;
    theme.cardColor = scheme.surface;
    theme.dividerColor = scheme.outlineVariant;
    theme.textTheme.bodyColor = scheme.onSurface;
    theme.textTheme.displayColor = scheme.onSurface;
    return theme;
}

// Unset changes keep the current value. A given textTheme replaces the old one whole, font family
// included, and colorScheme and isDark are carried over untouched.
QorvaThemeData QorvaThemeData::copyWith(const Changes& changes) const {
    QorvaThemeData copy = *this;
    if (changes.scaffoldBackgroundColor)
        copy.scaffoldBackgroundColor = *changes.scaffoldBackgroundColor;
    if (changes.cardColor)
        copy.cardColor = *changes.cardColor;
    if (changes.dividerColor)
        copy.dividerColor = *changes.dividerColor;
    if (changes.textTheme)
        copy.textTheme = *changes.textTheme;
    return copy;
}

} // namespace qorva
