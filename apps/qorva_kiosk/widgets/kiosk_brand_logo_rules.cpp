/*
 * Works out sizes, colours and emblems for the brand logo and the poster, and paints the poster's
 * backdrop. The rules are static functions that turn an identity, a banner and a few flags into
 * plain metrics for a view to draw. The QML class forwards to them, so C++ and QML get the same
 * values. The backdrop item stores three colours and a radius, and paints through a static
 * function that can also be used with another painter.
 */
#include "widgets/kiosk_brand_logo_rules.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace qorva {

namespace {

QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// A style other than the two named gets the last tone, so an unknown value still has a fill.
QColor frameFillOnLight(const QString& backgroundStyle) {
    QColor tone;
    if (backgroundStyle == QLatin1String("light"))
        tone = QColor(0xFF, 0xFF, 0xFF);
    else if (backgroundStyle == QLatin1String("warm_dark"))
        tone = QColor::fromRgba(0xFF1C1715u);
    else
        tone = QColor::fromRgba(0xFF141C27u);
    return withOpacity(tone, 0.92);
}

} // namespace

double KioskBrandLogoRules::logoScaleFactor(const QString& logoScale) {
    if (logoScale == QLatin1String("small"))
        return 0.78;
    if (logoScale == QLatin1String("medium"))
        return 1.0;
    if (logoScale == QLatin1String("xl"))
        return 1.48;
    // An unknown or empty scale ends here, above medium: a size of 100 becomes 122.
    return 1.22;
}

KioskBrandLogoMetrics KioskBrandLogoRules::metrics(const RestaurantVisualIdentity& identity,
                                                   const QString& brandName, double size, bool applyLogoScale,
                                                   bool onDark, std::optional<double> maxAspect) {
    KioskBrandLogoMetrics m;
    // The measures below are fractions of this scaled side, within fixed limits, so the logo keeps
    // its proportions at different sizes.
    const double s = applyLogoScale ? size * logoScaleFactor(identity.logoScale) : size;
    m.side = s;
    // A path of blanks counts as no logo, which leads to the emblem branches below.
    m.hasLogo = !identity.logoPath.value_or(QString()).trimmed().isEmpty();
    const QString style = identity.logoFrameStyle;
    // An unknown frame style becomes "rounded", so the code below has three cases to handle.
    m.frame = style == QLatin1String("none")     ? QStringLiteral("none")
              : style == QLatin1String("circle") ? QStringLiteral("circle")
                                                 : QStringLiteral("rounded");
    m.maxLogoWidth = maxAspect.value_or(defaultMaxAspect) * s;
    const QColor primary =
        QColor::fromRgba(RestaurantVisualIdentity::parseHexColor(identity.primaryColorHex, 0xFFE11D48u));
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor black(0, 0, 0);
    m.emblem = KioskIconValue::of(identity.brandEmblemIcon());
    m.emblemColor = onDark ? white : primary;
    m.emblemSize = 0.56 * s;
    m.fill = Qt::transparent;
    m.borderColor = Qt::transparent;
    // A side of 100 gives 22; a side of 30 is raised from 6.6 to 8 and one of 150 lowered from 33
    // to 26.
    const double roundedRadius = std::clamp(0.22 * s, 8.0, 26.0);
    // A logo without a frame matches neither inner branch, so its fill and border stay transparent
    // and its padding and radii keep their defaults.
    if (m.hasLogo) {
        if (m.frame == QLatin1String("circle")) {
            m.padding = std::clamp(0.1 * s, 3.0, 12.0);
            m.fill = onDark ? withOpacity(black, 0.35) : frameFillOnLight(identity.backgroundStyle);
            m.borderColor = onDark ? withOpacity(white, 0.38) : withOpacity(primary, 0.45);
            m.borderWidth = 1.5;
        } else if (m.frame == QLatin1String("rounded")) {
            m.padding = std::clamp(0.08 * s, 3.0, 10.0);
            m.cornerRadius = roundedRadius;
            // The picture's corners are a little tighter than the frame's, 20 inside 22, with
            // limits of their own.
            m.imageCornerRadius = std::clamp(roundedRadius - 2, 4.0, 24.0);
            m.fill = onDark ? withOpacity(black, 0.32) : frameFillOnLight(identity.backgroundStyle);
            m.borderColor = onDark ? withOpacity(white, 0.32) : withOpacity(primary, 0.38);
            m.borderWidth = 1.3;
        }
    } else if (m.frame == QLatin1String("none")) {
        // Without a frame around it the emblem may fill more of the side, 0.72 instead of 0.56.
        m.emblemSize = 0.72 * s;
    } else {
        m.fill = onDark ? withOpacity(white, 0.14) : withOpacity(primary, 0.12);
        m.borderColor = onDark ? withOpacity(white, 0.32) : withOpacity(primary, 0.35);
        m.borderWidth = 1.2;
        if (m.frame == QLatin1String("rounded"))
            m.cornerRadius = roundedRadius;
    }
    const QString given = brandName.trimmed();
    // The caller's name comes first; the identity's is used when that one is blank.
    m.accessibleName = given.isEmpty() ? identity.brandName.trimmed() : given;
    return m;
}

double KioskBrandLogoRules::unframedLogoWidth(const KioskBrandLogoMetrics& metrics, QSizeF naturalSize) {
    // An empty size would divide by zero or give no width, so a square is assumed.
    if (naturalSize.isEmpty())
        return metrics.side;
    // With side 100 and a limit of 250, an 80 x 100 picture is 80 wide, while a 400 x 100 one is
    // held at 250.
    return std::min(metrics.side * naturalSize.width() / naturalSize.height(), metrics.maxLogoWidth);
}

// t is expected between 0 and 1; it is not clamped here, and a value outside can push the channels
// out of the range fromRgbF accepts.
QColor KioskBrandLogoRules::lerp(QColor a, QColor b, double t) {
    auto mix = [t](float x, float y) { return x + (y - x) * static_cast<float>(t); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                            mix(a.alphaF(), b.alphaF()));
}

KioskPosterMetrics KioskBrandLogoRules::poster(const KioskPromoBanner& banner,
                                               const RestaurantVisualIdentity& identity, bool compact) {
    KioskPosterMetrics p;
    p.startColor = QColor::fromRgba(banner.gradientStartColor());
    p.endColor = QColor::fromRgba(banner.gradientEndColor());
    // Slightly nearer the end colour than the true middle. paintBackdrop puts it at stop 0.5, so
    // the two halves of the gradient change at different rates.
    p.middleColor = lerp(p.startColor, p.endColor, 0.55);
    const QString category = banner.linkedCategory.value_or(QString());
    p.emblem = KioskIconValue::of(category.isEmpty() ? identity.brandEmblemIcon()
                                                     : identity.iconForCategory(category));
    p.emblemSize = compact ? 110 : 280;
    p.emblemTopOverhang = compact ? 10 : 18;
    p.emblemRightOverhang = compact ? 14 : 26;
    return p;
}

KioskBrandLogoMetrics KioskBrandLogoRulesQml::metrics(const KioskIdentityValue& identity,
                                                      const QString& brandName, double size,
                                                      bool applyLogoScale, bool onDark,
                                                      double maxAspect) const {
    // QML passes a plain number, so zero or a negative value stands for no limit given and selects
    // the default.
    return KioskBrandLogoRules::metrics(identity.identity(), brandName, size, applyLogoScale, onDark,
                                        maxAspect > 0 ? std::optional<double>(maxAspect) : std::nullopt);
}

KioskPosterBackdrop::KioskPosterBackdrop(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // The setters just emit the signal; this connection is what repaints the item.
    connect(this, &KioskPosterBackdrop::changed, this, [this] { update(); });
}

void KioskPosterBackdrop::setStartColor(const QColor& c) {
    if (c == _start)
        return;
    _start = c;
    Q_EMIT changed();
}

void KioskPosterBackdrop::setMiddleColor(const QColor& c) {
    if (c == _middle)
        return;
    _middle = c;
    Q_EMIT changed();
}

void KioskPosterBackdrop::setEndColor(const QColor& c) {
    if (c == _end)
        return;
    _end = c;
    Q_EMIT changed();
}

void KioskPosterBackdrop::setCornerRadius(double r) {
    if (r == _radius)
        return;
    _radius = r;
    Q_EMIT changed();
}

void KioskPosterBackdrop::paint(QPainter* painter) {
    paintBackdrop(*painter, size(), _start, _middle, _end, _radius);
}

void KioskPosterBackdrop::paintBackdrop(QPainter& painter, QSizeF size, QColor start, QColor middle,
                                        QColor end, double cornerRadius) {
    if (size.isEmpty())
        return;
    const QRectF box(QPointF(0, 0), size);
    QPainterPath shape;
    // Limited to half the shorter side, where the ends become round; a negative radius gives
    // square corners.
    const double r = std::clamp(cornerRadius, 0.0, std::min(size.width(), size.height()) / 2);
    if (r > 0)
        shape.addRoundedRect(box, r, r);
    else
        shape.addRect(box);
    // The painter belongs to the caller, so its pen, brush and hints are restored at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QLinearGradient diagonal(box.topLeft(), box.bottomRight());
    diagonal.setColorAt(0, start);
    diagonal.setColorAt(0.5, middle);
    diagonal.setColorAt(1, end);
    painter.setBrush(diagonal);
    painter.drawPath(shape);
    // Converts positions from a range of -1 to 1 into fractions of the size, 0.84 across and 0.275
    // down. On 1000 x 600 the light is centred at (840, 165) with a radius of 630.
    const QPointF centre((0.68 + 1) / 2 * size.width(), (-0.45 + 1) / 2 * size.height());
    QRadialGradient light(centre, 1.05 * std::min(size.width(), size.height()));
    light.setColorAt(0, withOpacity(QColor(0xFF, 0xFF, 0xFF), 0.16));
    // Fades to white of zero opacity; beyond the radius this last stop continues, so the gradient
    // below shows unchanged.
    light.setColorAt(1, withOpacity(QColor(0xFF, 0xFF, 0xFF), 0));
    painter.setBrush(light);
    // The same path is filled again so that the light stays inside the rounded corners.
    painter.drawPath(shape);
    painter.restore();
}

} // namespace qorva
