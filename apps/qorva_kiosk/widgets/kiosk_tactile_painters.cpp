/*
 * Computes and draws a countdown ring and a dashed divider, and holds the press rules of a tactile
 * card. The geometry and drawing sit in static rule functions that take all their input as
 * arguments, so they work on any QPainter. The two items only store property values and pass them
 * with their size to those functions. Their setters emit changed() when a value differs, and a
 * connection made in each constructor turns that signal into a repaint.
 */
#include "widgets/kiosk_tactile_painters.h"

#include "utils/qorva_color_utils.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace qorva {

// The pressedScale parameter hides the struct's constant of the same name, so the caller's value
// is the one applied.
double KioskTactileCardRules::scale(bool pressed, bool interactive, bool animationsDisabled,
                                    double pressedScale) {
    return animationsDisabled || !pressed || !interactive ? 1.0 : pressedScale;
}

// setAlphaF() replaces whatever alpha the contrast ink came with, so the highlight is always a 10
// % tint.
QColor KioskTactileCardRules::highlightOn(QColor fill) {
    QColor ink = QColor::fromRgba(QorvaColorUtils::contrastInkOn(fill.rgba()));
    ink.setAlphaF(0.10f);
    return ink;
}

// Forwards to the ring's own rule, so QML sees the same limits as the painted arc.
double KioskTactileRulesQml::clampProgress(double progress) const {
    return KioskCountdownRingRules::clampProgress(progress);
}

// The NaN test must come first: comparisons with NaN are false, so std::clamp would hand it back
// unchanged. Infinities need no test and end up at 0 or 1.
double KioskCountdownRingRules::clampProgress(double progress) {
    if (std::isnan(progress))
        return 0;
    return std::clamp(progress, 0.0, 1.0);
}

// The stroke is centred on the circle, so the radius is reduced by half a stroke to keep the outer
// edge inside the item. A 48 by 60 item with a stroke of 4 gives a radius of 22, and its outer
// edge reaches 24.
KioskRingGeometry KioskCountdownRingRules::geometry(QSizeF size, double strokeWidth, double progress) {
    KioskRingGeometry g;
    g.centre = QPointF(size.width() / 2, size.height() / 2);
    const double d = std::min(size.width(), size.height());
    g.radius = (d - strokeWidth) / 2;
    // Written as negated comparisons so that NaN is rejected too. The result then keeps drawsTrack
    // false and a sweep of 0, though its radius may be negative; check drawsTrack before using it.
    if (!(g.radius > 0) || !(strokeWidth > 0))
        return g;
    g.drawsTrack = true;
    g.sweepDegrees = clampProgress(progress) * 360;
    return g;
}

void KioskCountdownRingRules::paint(QPainter& painter, QSizeF size, double progress, QColor color,
                                    QColor trackColor, double strokeWidth) {
    const KioskRingGeometry g = geometry(size, strokeWidth, progress);
    if (!g.drawsTrack)
        return;
    // The painter belongs to the caller, so its pen, brush and hints are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QRectF circle(g.centre.x() - g.radius, g.centre.y() - g.radius, 2 * g.radius, 2 * g.radius);
    painter.setPen(QPen(trackColor, strokeWidth));
    painter.drawEllipse(circle);
    // The arc starts at twelve o'clock and its span is negative to run clockwise. A progress of
    // 0.25 sweeps 90 degrees, a span of -1440, and ends at three o'clock. The round caps reach
    // half a stroke beyond each end.
    if (g.sweepDegrees > 0) {
        painter.setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap));
        // QPainter's angles run counter-clockwise from three o'clock, in sixteenths of a degree.
        painter.drawArc(circle, 90 * 16, -static_cast<int>(std::lround(g.sweepDegrees * 16)));
    }
    painter.restore();
}

KioskCountdownRingPainter::KioskCountdownRingPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // The setters only emit changed(), so this connection is what makes the ring repaint.
    connect(this, &KioskCountdownRingPainter::changed, this, [this] { update(); });
}

void KioskCountdownRingPainter::setProgress(double progress) {
    // NaN never equals itself, so without the second test setting NaN again would emit and repaint
    // each time. The value is stored as given and limited only when painting.
    if (progress == _progress || (std::isnan(progress) && std::isnan(_progress)))
        return;
    _progress = progress;
    Q_EMIT changed();
}

void KioskCountdownRingPainter::setColor(const QColor& color) {
    if (color == _color)
        return;
    _color = color;
    Q_EMIT changed();
}

void KioskCountdownRingPainter::setTrackColor(const QColor& color) {
    if (color == _trackColor)
        return;
    _trackColor = color;
    Q_EMIT changed();
}

void KioskCountdownRingPainter::setStrokeWidth(double width) {
    if (width == _strokeWidth)
        return;
    _strokeWidth = width;
    Q_EMIT changed();
}

void KioskCountdownRingPainter::paint(QPainter* painter) {
    KioskCountdownRingRules::paint(*painter, size(), _progress, _color, _trackColor, _strokeWidth);
}

QList<QLineF> KioskDashedDividerRules::dashes(double width, double height, double dashLength,
                                              double gapLength) {
    QList<QLineF> lines;
    const double period = dashLength + gapLength;
    // A positive period is what ends the loop below, since x would otherwise never reach the
    // width. A negative gap is accepted as long as the period stays positive.
    if (!(dashLength > 0) || !(period > 0) || !(width > 0))
        return lines;
    // With a width of 25, a dash of 6 and a gap of 5, the dashes run 0 to 6, 11 to 17 and 22 to
    // 25, the last one cut at the width.
    for (double x = 0; x < width; x += period)
        lines.append(QLineF(x, height / 2, std::min(x + dashLength, width), height / 2));
    return lines;
}

void KioskDashedDividerRules::paint(QPainter& painter, QSizeF size, QColor color, double dashLength,
                                    double gapLength, double thickness) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Round caps lengthen each dash by half the thickness at both ends, so a gap of 5 with a
    // thickness of 1.4 shows as 3.6.
    painter.setPen(QPen(color, thickness, Qt::SolidLine, Qt::RoundCap));
    for (const QLineF& line : dashes(size.width(), size.height(), dashLength, gapLength))
        painter.drawLine(line);
    painter.restore();
}

KioskDashedDivider::KioskDashedDivider(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // Gives the divider a natural height from the default thickness, since setThickness() returns
    // early when set to that same value.
    setImplicitHeight(_thickness);
    connect(this, &KioskDashedDivider::changed, this, [this] { update(); });
}

void KioskDashedDivider::setColor(const QColor& color) {
    if (color == _color)
        return;
    _color = color;
    Q_EMIT changed();
}

void KioskDashedDivider::setDashLength(double length) {
    if (length == _dashLength)
        return;
    _dashLength = length;
    Q_EMIT changed();
}

void KioskDashedDivider::setGapLength(double length) {
    if (length == _gapLength)
        return;
    _gapLength = length;
    Q_EMIT changed();
}

void KioskDashedDivider::setThickness(double thickness) {
    if (thickness == _thickness)
        return;
    _thickness = thickness;
    // Updated before the signal, so that handlers of changed() already see the new implicit
    // height.
    setImplicitHeight(thickness);
    Q_EMIT changed();
}

void KioskDashedDivider::paint(QPainter* painter) {
    KioskDashedDividerRules::paint(*painter, size(), _color, _dashLength, _gapLength, _thickness);
}

} // namespace qorva
