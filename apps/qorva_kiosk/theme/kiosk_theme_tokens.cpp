/*
 * Turns a restaurant's visual identity into the colours, shadows, radii and text styles of the
 * kiosk. from() picks one of three fixed palettes, adds the identity's accent and keeps a shared
 * copy of the identity. The radii and the display font are worked out from that copy when asked
 * for, and the style methods combine the palette, the language and the caller's options.
 * toThemeData() finally lays the same colours over a general light or dark theme.
 */
#include "theme/kiosk_theme_tokens.h"

#include "qorva_fonts.h"
#include "qorva_palette.h"
#include "utils/qorva_color_utils.h"

#include <algorithm>

namespace qorva {

namespace {

enum class PaletteKind { light, warmDark, coolDark };

// Colours are written 0xAARRGGBB. The tables below are filled by position, so a change in the
// order of these fields must be made in each table as well; accentSoftAmount sits between
// textMuted and success.
struct PaletteRow {
    quint32 background, surface, surfaceAlt, surface2, outline, textPrimary, textSecondary, textMuted;
    double accentSoftAmount;
    quint32 success, warning, danger;
};

constexpr PaletteRow kLight = {0xFFFBF9F6, 0xFFFFFFFF, 0xFFF3EFEA, 0xFFFFFFFF, 0xFFE7E0D8, 0xFF181411,
                               0xFF635B54, 0xFF7D746C, 0.09,       0xFF0E8A49, 0xFFC26A06, 0xFFCB2B2B};
constexpr PaletteRow kWarmDark = {0xFF12100E, 0xFF1C1917, 0xFF171412, 0xFF181513, 0xFF2D2723, 0xFFFAF6F0,
                                  0xFFB0A69D, 0xFF8C8279, 0.16,       0xFF22C55E, 0xFFF59E0B, 0xFFEF4444};
constexpr PaletteRow kCoolDark = {0xFF0C1017, 0xFF151C27, 0xFF101620, 0xFF121923, 0xFF243042, 0xFFF8FAFC,
                                  0xFFA0AEC0, 0xFF7D8DA3, 0.16,       0xFF22C55E, 0xFFF59E0B, 0xFFEF4444};

// fromRgba() keeps the alpha byte, whereas the QColor constructor that takes a QRgb ignores it.
// The shadow colours need it: 0x0D181411 would otherwise become opaque.
QColor argb(quint32 value) {
    return QColor::fromRgba(value);
}

// `amount` of the way from `from` to `to`, channel by channel (alpha included), rounded.
QColor blend(const QColor& from, const QColor& to, double amount) {
    // For instance a surface channel of 255 and an accent channel of 37 at 0.09 give 255 - 218 x
    // 0.09 = 235.38, rounded to 235.
    const auto lerp = [amount](int a, int b) { return std::clamp(qRound(a + (b - a) * amount), 0, 255); };
    return QColor(lerp(from.red(), to.red()), lerp(from.green(), to.green()), lerp(from.blue(), to.blue()),
                  lerp(from.alpha(), to.alpha()));
}

// Replaces the colour's alpha rather than multiplying it: an opacity of 0.28 gives 71.4, rounded
// to 71, whatever the alpha was before.
QColor withOpacity(const QColor& color, double opacity) {
    QColor c = color;
    c.setAlpha(std::clamp(qRound(opacity * 255.0), 0, 255));
    return c;
}

KioskBoxShadow shadow(const QColor& color, double dx, double dy, double blur) {
    KioskBoxShadow s;
    s.color = color;
    s.offsetX = dx;
    s.offsetY = dy;
    s.blurRadius = blur;
    return s;
}

// The name must match exactly. Any other text gives std::nullopt, which leaves the style without a
// chosen decoration.
std::optional<QorvaTextDecoration> decorationFrom(const QVariant& value) {
    const QString name = value.toString();
    for (QorvaTextDecoration d : {QorvaTextDecoration::none, QorvaTextDecoration::underline,
                                  QorvaTextDecoration::overline, QorvaTextDecoration::lineThrough})
        if (name == enumName(d))
            return d;
    return std::nullopt;
}

} // namespace

KioskThemeTokens KioskThemeTokens::from(const RestaurantVisualIdentity& identity, bool isArabic,
                                        bool forceLight) {
    // The style is trimmed but compared with its case. " warm_dark " gives the warm dark palette,
    // while "Light", an empty string or an unknown name falls through to cool dark. With
    // forceLight the identity's style is not looked at.
    const QString style = forceLight ? QStringLiteral("light") : identity.backgroundStyle.trimmed();
    const PaletteKind kind = style == u"light"       ? PaletteKind::light
                             : style == u"warm_dark" ? PaletteKind::warmDark
                                                     : PaletteKind::coolDark;
    const PaletteRow& row =
        kind == PaletteKind::light ? kLight : (kind == PaletteKind::warmDark ? kWarmDark : kCoolDark);

    KioskThemeTokens t;
    // A copy made once and shared by the copies of these tokens. It is const, so a later change to
    // the caller's identity does not show here; new tokens have to be made for it.
    t._identity = std::make_shared<const RestaurantVisualIdentity>(identity);
    t.isArabic = isArabic;
    t.isLight = kind == PaletteKind::light;
    const quint32 accentArgb = identity.primaryColor();
    t.accent = argb(accentArgb);
    // The ink for text on the accent is computed from the accent, since a restaurant may choose a
    // light or a dark colour.
    t.onAccent = argb(QorvaColorUtils::contrastInkOn(accentArgb));
    t.background = argb(row.background);
    t.surface = argb(row.surface);
    t.surfaceAlt = argb(row.surfaceAlt);
    t.surface2 = argb(row.surface2);
    t.outline = argb(row.outline);
    t.textPrimary = argb(row.textPrimary);
    t.textSecondary = argb(row.textSecondary);
    t.textMuted = argb(row.textMuted);
    // Needs the surface and the accent set above. The dark palettes mix in 0.16 of the accent
    // instead of 0.09, as a smaller share would hardly show on a dark surface.
    t.accentSoft = blend(t.surface, t.accent, row.accentSoftAmount);
    t.success = argb(row.success);
    t.warning = argb(row.warning);
    t.danger = argb(row.danger);
    // Light themes use a faint tint of their own text colour, with alpha 13 of 255 for the main
    // card shadow; dark ones need a much stronger black, 56 of 255, to be visible. The dock's
    // offset is negative, so its shadow falls upwards.
    if (t.isLight) {
        t.cardShadows = {shadow(argb(0x0D181411), 0, 6, 16), shadow(argb(0x06181411), 0, 1, 3)};
        t.dockShadows = {shadow(argb(0x16181411), 0, -6, 24)};
        t.accentGlow = {shadow(withOpacity(t.accent, 0.28), 0, 8, 20)};
    } else {
        t.cardShadows = {shadow(argb(0x38000000), 0, 8, 18)};
        t.dockShadows = {shadow(argb(0x52000000), 0, -8, 24)};
        t.accentGlow = {shadow(withOpacity(t.accent, 0.32), 0, 8, 22)};
    }
    return t;
}

// Tokens that were not made by from() hold no identity and answer with the defaults. Otherwise the
// reference points into the shared copy and is valid as long as some tokens keep it.
const RestaurantVisualIdentity& KioskThemeTokens::identity() const {
    return _identity ? *_identity : RestaurantVisualIdentity::defaults();
}

KioskIdentityValue KioskThemeTokens::identityValue() const {
    return _identity ? KioskIdentityValue(_identity) : KioskIdentityValue();
}

// Keeps extreme identities usable: a radius of 4 becomes 14 and one of 40 becomes 24.
double KioskThemeTokens::cardRadius() const {
    return std::clamp(identity().cardBorderRadius, 14.0, 24.0);
}

// Follows the card's radius after that one has been limited: 14 gives 10.08, raised to 12; 20
// gives 14.4; 24 gives 17.28.
double KioskThemeTokens::buttonRadius() const {
    return std::clamp(cardRadius() * 0.72, 12.0, 18.0);
}

QString KioskThemeTokens::fontFamily() const {
    return QString::fromLatin1(isArabic ? QorvaFonts::cairo : QorvaFonts::plusJakartaSans);
}

// The weight comes from the argument and the letter spacing from the language; the options can
// replace the colour and the line height and set a decoration.
QorvaTextStyle KioskThemeTokens::titleStyle(int fontWeight, double size, const StyleOptions& o) const {
    QorvaTextStyle s;
    s.fontFamily = fontFamily();
    s.color = o.color.value_or(textPrimary);
    s.fontSize = size;
    s.fontWeight = fontWeight;
    // Arabic letters are joined, and spacing between them would pull the joins apart, so the
    // Arabic styles keep it at zero.
    s.letterSpacing = isArabic ? 0.0 : -0.2;
    s.height = o.height.value_or(isArabic ? 1.3 : 1.2);
    s.decoration = o.decoration;
    return s;
}

QorvaTextStyle KioskThemeTokens::bodyStyle(double size, const StyleOptions& o) const {
    QorvaTextStyle s;
    s.fontFamily = fontFamily();
    s.color = o.color.value_or(textSecondary);
    s.fontSize = size;
    s.fontWeight = o.fontWeight.value_or(500);
    s.height = isArabic ? 1.42 : 1.36;
    return s;
}

// Arabic text returns early with Cairo at 800, whatever the identity's typography. For other
// languages the typography style picks the font, and an unknown style gets Plus Jakarta Sans.
QorvaTextStyle KioskThemeTokens::displayStyle(double size, const StyleOptions& o) const {
    QorvaTextStyle s;
    s.color = o.color.value_or(textPrimary);
    s.height = isArabic ? 1.25 : 1.12;
    if (isArabic) {
        s.fontFamily = QString::fromLatin1(QorvaFonts::cairo);
        s.fontSize = size;
        s.fontWeight = 800;
        s.letterSpacing = 0.0;
        return s;
    }
    const QString& typography = identity().typographyStyle;
    if (typography == u"street") {
        s.fontFamily = QString::fromLatin1(QorvaFonts::barlowCondensed);
        // The condensed font looks smaller at the same size, so it is enlarged: a requested 40
        // becomes 44.8.
        s.fontSize = size * 1.12;
        s.fontWeight = 800;
        s.letterSpacing = 0.4;
    } else if (typography == u"bistro") {
        s.fontFamily = QString::fromLatin1(QorvaFonts::playfairDisplay);
        s.fontSize = size;
        s.fontWeight = 700;
        s.letterSpacing = -0.2;
    } else {
        s.fontFamily = QString::fromLatin1(QorvaFonts::plusJakartaSans);
        s.fontSize = size;
        s.fontWeight = 800;
        s.letterSpacing = -0.45;
    }
    return s;
}

QorvaTextStyle KioskThemeTokens::priceStyle(double size, const StyleOptions& o) const {
    QorvaTextStyle s;
    s.fontFamily = fontFamily();
    s.color = o.color.value_or(textPrimary);
    s.fontSize = size;
    s.fontWeight = o.fontWeight.value_or(800);
    s.letterSpacing = o.letterSpacing.value_or(isArabic ? 0.0 : -0.35);
    s.height = o.height.value_or(1.1);
    s.decoration = o.decoration;
    // Tabular figures give the digits one width, so a price does not shift sideways when its
    // digits change.
    s.fontFeatures = {{QStringLiteral("tnum"), 1}};
    return s;
}

// Sets no line height, so that of a default QorvaTextStyle stays.
QorvaTextStyle KioskThemeTokens::labelStyle(double size, const StyleOptions& o) const {
    QorvaTextStyle s;
    s.fontFamily = fontFamily();
    s.color = o.color.value_or(textSecondary);
    s.fontSize = size;
    s.fontWeight = o.fontWeight.value_or(700);
    s.letterSpacing = o.letterSpacing.value_or(isArabic ? 0.0 : 0.35);
    return s;
}

// The overloads from here to labelStyle() decide nothing themselves: the short ones pass empty
// options, the others turn a map into options first. A change to a style belongs in the
// StyleOptions versions above.
QorvaTextStyle KioskThemeTokens::titleStyle(int fontWeight, double size) const {
    return titleStyle(fontWeight, size, StyleOptions{});
}
QorvaTextStyle KioskThemeTokens::titleStyle(int fontWeight, double size, const QVariantMap& options) const {
    return titleStyle(fontWeight, size, styleOptionsFromMap(options));
}
QorvaTextStyle KioskThemeTokens::bodyStyle(double size) const {
    return bodyStyle(size, StyleOptions{});
}
QorvaTextStyle KioskThemeTokens::bodyStyle(double size, const QVariantMap& options) const {
    return bodyStyle(size, styleOptionsFromMap(options));
}
QorvaTextStyle KioskThemeTokens::displayStyle(double size) const {
    return displayStyle(size, StyleOptions{});
}
QorvaTextStyle KioskThemeTokens::displayStyle(double size, const QVariantMap& options) const {
    return displayStyle(size, styleOptionsFromMap(options));
}
QorvaTextStyle KioskThemeTokens::priceStyle(double size) const {
    return priceStyle(size, StyleOptions{});
}
QorvaTextStyle KioskThemeTokens::priceStyle(double size, const QVariantMap& options) const {
    return priceStyle(size, styleOptionsFromMap(options));
}
QorvaTextStyle KioskThemeTokens::labelStyle(double size) const {
    return labelStyle(size, StyleOptions{});
}
QorvaTextStyle KioskThemeTokens::labelStyle(double size, const QVariantMap& options) const {
    return labelStyle(size, styleOptionsFromMap(options));
}

// A key that is absent leaves its option empty, and the style method then uses its own default.
// With {"height": 1.5}, titleStyle() takes 1.5 as line height and keeps textPrimary as colour.
KioskThemeTokens::StyleOptions KioskThemeTokens::styleOptionsFromMap(const QVariantMap& options) {
    StyleOptions o;
    if (const auto it = options.find(QStringLiteral("color")); it != options.end()) {
        const QColor c = it->value<QColor>();
        // A value that is not a colour counts as absent, so the text keeps the style's default
        // colour.
        if (c.isValid())
            o.color = c;
    }
    if (const auto it = options.find(QStringLiteral("decoration")); it != options.end())
        o.decoration = decorationFrom(*it);
    if (const auto it = options.find(QStringLiteral("height")); it != options.end())
        o.height = it->toDouble();
    if (const auto it = options.find(QStringLiteral("fontWeight")); it != options.end())
        o.fontWeight = it->toInt();
    if (const auto it = options.find(QStringLiteral("letterSpacing")); it != options.end())
        o.letterSpacing = it->toDouble();
    return o;
}

// Starts from the general theme for this accent and replaces the scaffold, card, divider and text
// settings with those of the tokens. The text theme is copied before it is changed, so its other
// settings stay as the base has them.
QorvaThemeData KioskThemeTokens::toThemeData() const {
    const QorvaThemeData base = isLight ? QorvaPalette::lightTheme(accent) : QorvaPalette::darkTheme(accent);
    QorvaTextTheme text = base.textTheme;
    text.bodyColor = textPrimary;
    text.displayColor = textPrimary;
    text.fontFamily = fontFamily();
    return base.copyWith({.scaffoldBackgroundColor = background,
                          .cardColor = surface,
                          .dividerColor = outline,
                          .textTheme = text});
}

// Wraps each shadow in a QVariant, in the same order, because a QVariantList is a form QML can
// walk through.
QVariantList KioskThemeTokens::_values(const QList<KioskBoxShadow>& shadows) {
    QVariantList values;
    for (const KioskBoxShadow& s : shadows)
        values.append(QVariant::fromValue(s));
    return values;
}

} // namespace qorva
