/*
 * Builds a scheme by reading fixed tones from the palettes that QorvaCorePalette::of derives from
 * the seed. fromSeed makes the seed opaque and picks light or dark; both derive the core palette
 * once, then fill the roles with palette and tone pairs through at. Nothing is cached, so each
 * call solves its colours again and callers should keep the result.
 */
#include "color/qorva_color_scheme.h"

#include "color/qorva_tonal_palette.h"

namespace qorva {

namespace {

QColor at(const QorvaTonalPalette& palette, double tone) {
    return QColor::fromRgba(palette.tone(tone));
}

} // namespace

// Roles that are drawn on each other are at least 60 tones apart here: onPrimary on primary is 100
// - 40, onSurfaceVariant on surfaceVariant is 90 - 30. Moving one tone of a pair narrows its
// contrast.
QorvaColorScheme QorvaColorScheme::light(quint32 seedArgb) {
    const QorvaCorePalette core = QorvaCorePalette::of(seedArgb);
    QorvaColorScheme s;
    s.isDark = false;
    s.primary = at(core.primary, 40);
    s.onPrimary = at(core.primary, 100);
    s.primaryContainer = at(core.primary, 90);
    s.onPrimaryContainer = at(core.primary, 10);
    s.secondary = at(core.secondary, 40);
    s.onSecondary = at(core.secondary, 100);
    s.secondaryContainer = at(core.secondary, 90);
    s.onSecondaryContainer = at(core.secondary, 10);
    s.tertiary = at(core.tertiary, 40);
    s.onTertiary = at(core.tertiary, 100);
    s.tertiaryContainer = at(core.tertiary, 90);
    s.onTertiaryContainer = at(core.tertiary, 10);
    s.error = at(core.error, 40);
    s.onError = at(core.error, 100);
    s.errorContainer = at(core.error, 90);
    s.onErrorContainer = at(core.error, 10);
    s.background = at(core.neutral, 99);
    s.onBackground = at(core.neutral, 10);
    s.surface = at(core.neutral, 99);
    s.onSurface = at(core.neutral, 10);
    s.surfaceVariant = at(core.neutralVariant, 90);
    s.onSurfaceVariant = at(core.neutralVariant, 30);
    s.outline = at(core.neutralVariant, 50);
    s.outlineVariant = at(core.neutralVariant, 80);
    s.shadow = at(core.neutral, 0);
    s.scrim = at(core.neutral, 0);
    s.inverseSurface = at(core.neutral, 20);
    s.onInverseSurface = at(core.neutral, 95);
    s.inversePrimary = at(core.primary, 80);
    // Copies the role set above, so it must stay after the assignment to primary; before it, the
    // copy would be an invalid QColor.
    s.surfaceTint = s.primary;
    return s;
}

// Accents swap to light tones with dark content, 80 against 20, and containers to 30 against 90.
// The closest pair is onSurfaceVariant on surfaceVariant, 80 - 30 = 50 tones.
QorvaColorScheme QorvaColorScheme::dark(quint32 seedArgb) {
    const QorvaCorePalette core = QorvaCorePalette::of(seedArgb);
    QorvaColorScheme s;
    s.isDark = true;
    s.primary = at(core.primary, 80);
    s.onPrimary = at(core.primary, 20);
    s.primaryContainer = at(core.primary, 30);
    s.onPrimaryContainer = at(core.primary, 90);
    s.secondary = at(core.secondary, 80);
    s.onSecondary = at(core.secondary, 20);
    s.secondaryContainer = at(core.secondary, 30);
    s.onSecondaryContainer = at(core.secondary, 90);
    s.tertiary = at(core.tertiary, 80);
    s.onTertiary = at(core.tertiary, 20);
    s.tertiaryContainer = at(core.tertiary, 30);
    s.onTertiaryContainer = at(core.tertiary, 90);
    s.error = at(core.error, 80);
    s.onError = at(core.error, 20);
    s.errorContainer = at(core.error, 30);
    s.onErrorContainer = at(core.error, 90);
    s.background = at(core.neutral, 10);
    s.onBackground = at(core.neutral, 90);
    s.surface = at(core.neutral, 10);
    s.onSurface = at(core.neutral, 90);
    s.surfaceVariant = at(core.neutralVariant, 30);
    s.onSurfaceVariant = at(core.neutralVariant, 80);
    s.outline = at(core.neutralVariant, 60);
    // The same palette and tone as surfaceVariant, so in the dark scheme the two roles are one
    // colour.
    s.outlineVariant = at(core.neutralVariant, 30);
    s.shadow = at(core.neutral, 0);
    s.scrim = at(core.neutral, 0);
    s.inverseSurface = at(core.neutral, 90);
    s.onInverseSurface = at(core.neutral, 20);
    s.inversePrimary = at(core.primary, 40);
    s.surfaceTint = s.primary;
    return s;
}

QorvaColorScheme QorvaColorScheme::fromSeed(const QColor& seed, bool dark) {
    // The OR sets the alpha byte, so 0x80336699 becomes 0xFF336699 and a translucent seed gives
    // the same scheme as its opaque colour.
    const quint32 argb = seed.rgba() | 0xFF000000u;
    return dark ? QorvaColorScheme::dark(argb) : QorvaColorScheme::light(argb);
}

} // namespace qorva
