/*
 * Decides what a dish or category picture looks like and paints the plate that stands in for a
 * photo. The rule functions are static and keep no state: they turn theme tokens, names and sizes
 * into plain value structs, and the QML singleton forwards to them after converting its arguments.
 * The plate item holds three colours and a light flag; a changed value emits one shared signal,
 * which requests a repaint, and paint() hands the stored values to the static painter. That
 * painter can therefore also draw on a QPainter without an item.
 */
#include "widgets/kiosk_dish_artwork_rules.h"

#include "utils/culinary_icons.h"
#include "utils/kiosk_demo_media.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace qorva {

namespace {

QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

} // namespace

// Blends channel by channel, alpha included: t = 0 gives a, t = 1 gives b. With t = 0.05 towards
// white, a channel of 0.10 becomes 0.10 + 0.90 * 0.05 = 0.145. t is not clamped, so callers keep
// it within 0..1.
QColor KioskDishArtworkRules::mix(QColor a, QColor b, double t) {
    auto m = [t](float x, float y) { return x + (y - x) * static_cast<float>(t); };
    return QColor::fromRgbF(m(a.redF(), b.redF()), m(a.greenF(), b.greenF()), m(a.blueF(), b.blueF()),
                            m(a.alphaF(), b.alphaF()));
}

QString KioskDishArtworkRules::imagePath(const Product& product, bool demoMode) {
    return KioskDemoMedia::imagePathForProduct(product, demoMode).value_or(QString());
}

KioskPlateColors KioskDishArtworkRules::plateColors(const KioskThemeTokens& tokens) {
    KioskPlateColors c;
    c.isLight = tokens.isLight;
    if (tokens.isLight) {
        // The light palette's background, plate and rim are fixed opaque colours (0xAARRGGBB); the
        // theme reaches just the icon and the glaze. The dark branch derives its five colours from
        // the tokens or from white.
        c.background = QColor::fromRgba(0xFFF4EFE8u);
        c.plate = QColor::fromRgba(0xFFFDFBF8u);
        c.rim = QColor::fromRgba(0xFFE5DDD3u);
        c.icon = mix(tokens.textSecondary, tokens.accent, 0.35);
        c.glaze = withOpacity(tokens.accent, 0.14);
    } else {
        c.background = mix(tokens.surface, tokens.surfaceAlt, 0.55);
        c.plate = mix(tokens.surface, QColor(0xFF, 0xFF, 0xFF), 0.05);
        c.rim = withOpacity(QColor(0xFF, 0xFF, 0xFF), 0.08);
        c.icon = mix(tokens.textSecondary, tokens.accent, 0.45);
        c.glaze = withOpacity(tokens.accent, 0.18);
    }
    return c;
}

KioskIconValue KioskDishArtworkRules::plateIcon(const QString& category, const QString& name) {
    // The space keeps the last word of the category apart from the first word of the name.
    return KioskIconValue::of(HospitalityCulinaryArt::iconForCategory(category + QLatin1Char(' ') + name));
}

double KioskDishArtworkRules::plateIconSize(double width, double height, bool compact) {
    // An infinite or NaN side counts as unbounded too.
    const bool bounded = width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
    const double side = bounded ? std::min(width, height) : (compact ? 56 : 120);
    // A 100 x 80 box gives 0.28 * 80 = 22.4. A 200 x 200 box gives 56, cut to 34, or to 24 when
    // compact. The compact fallback side of 56 gives 15.68, raised to 18.
    return std::clamp(0.28 * side, 18.0, compact ? 24.0 : 34.0);
}

KioskThumbnailLook KioskDishArtworkRules::thumbnail(const QString& category,
                                                    const std::optional<QString>& imagePath,
                                                    const KioskThemeTokens& tokens, double size,
                                                    bool selected) {
    // imageInset is not set here and keeps the struct's default of 2.
    KioskThumbnailLook look;
    look.path = imagePath.value_or(QString()).trimmed();
    look.discColor = selected ? withOpacity(tokens.onAccent, 0.16) : tokens.surfaceAlt;
    look.iconColor = selected ? tokens.onAccent : tokens.textSecondary;
    look.iconSize = 0.48 * size;
    look.icon = KioskIconValue::of(tokens.identity().iconForCategory(category));
    look.ringColor = selected ? withOpacity(tokens.onAccent, 0.72) : tokens.outline;
    look.ringWidth = selected ? 1.8 : 1.0;
    return look;
}

KioskThumbnailLook KioskDishArtworkRulesQml::thumbnail(const QString& category, const QVariant& imagePath,
                                                       const KioskThemeTokens& tokens, double size,
                                                       bool selected) const {
    // QML's undefined arrives as an invalid variant and null as a null one; both become nullopt,
    // so toString() runs on a real value.
    const std::optional<QString> path = imagePath.isValid() && !imagePath.isNull()
                                            ? std::optional<QString>(imagePath.toString())
                                            : std::nullopt;
    return KioskDishArtworkRules::thumbnail(category, path, tokens, size, selected);
}

KioskStonewarePlate::KioskStonewarePlate(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // The setters rely on this connection for repainting; they just store the value and emit.
    connect(this, &KioskStonewarePlate::changed, this, [this] { update(); });
}

void KioskStonewarePlate::setPlateColor(const QColor& c) {
    if (c == _plate)
        return;
    _plate = c;
    Q_EMIT changed();
}

void KioskStonewarePlate::setRimColor(const QColor& c) {
    if (c == _rim)
        return;
    _rim = c;
    Q_EMIT changed();
}

void KioskStonewarePlate::setGlazeColor(const QColor& c) {
    if (c == _glaze)
        return;
    _glaze = c;
    Q_EMIT changed();
}

void KioskStonewarePlate::setIsLight(bool light) {
    if (light == _isLight)
        return;
    _isLight = light;
    Q_EMIT changed();
}

void KioskStonewarePlate::paint(QPainter* painter) {
    paintPlate(*painter, size(), _plate, _rim, _glaze, _isLight);
}

void KioskStonewarePlate::paintPlate(QPainter& painter, QSizeF size, QColor plate, QColor rim, QColor glaze,
                                     bool isLight) {
    const double r = 0.36 * std::min(size.width(), size.height());
    // An item without a size yet has no plate, and returning here also keeps the gradient's radius
    // meaningful.
    if (!(r > 0))
        return;
    const QPointF c(size.width() / 2, size.height() / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The soft shadow.
    constexpr double sigma = 8;
    const double outer = r + 2 * sigma;
    const QPointF sc(c.x(), c.y() + 3);
    QRadialGradient shade(sc, outer);
    const QColor dark = withOpacity(QColor(0, 0, 0), isLight ? 0.05 : 0.25);
    shade.setColorAt(0, dark);
    // For a 100 x 100 box r is 36 and outer 52, so full darkness holds to 20 / 52 = 0.38, halves
    // at the plate's edge at 36 / 52 = 0.69 and ends at 1. When r is below 16 the first stop would
    // be negative, hence the max with 0.
    shade.setColorAt(std::max(0.0, (r - 2 * sigma) / outer), dark);
    shade.setColorAt(r / outer, withOpacity(QColor(0, 0, 0), dark.alphaF() / 2));
    shade.setColorAt(1, withOpacity(QColor(0, 0, 0), 0));
    painter.setBrush(shade);
    painter.drawEllipse(sc, outer, outer);
    // The plate, its rim and the glaze ring.
    painter.setBrush(plate);
    // Drawn after the shadow, so an opaque plate leaves visible just the part of it that reaches
    // past the edge.
    painter.drawEllipse(c, r, r);
    // Without clearing the brush, the two rings below would fill their circles with the plate
    // colour again.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(rim, 1.2));
    painter.drawEllipse(c, r, r);
    painter.setPen(QPen(glaze, 1.0));
    painter.drawEllipse(c, 0.72 * r, 0.72 * r);
    painter.restore();
}

} // namespace qorva
