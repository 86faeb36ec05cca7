/*
 * Paints the bag from back to front: halo and ground shadow, handle, side and front panels,
 * outlines, then the seal. The order matters because each shape covers what lies under it.
 * Positions are fractions of the box, so the drawing scales with it.
 */
#include "screens/kiosk_takeaway_illustration.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace qorva {

namespace {

QColor towardsWhite(const QColor& c, double amount) {
    // Moves a channel the given share of its way to 255: 155 with 0.2 becomes 175, and 255 stays.
    // An amount from 0 to 1 keeps the result in range.
    const auto mix = [amount](int v) { return qRound(v + (255 - v) * amount); };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()), c.alpha());
}

} // namespace

void KioskTakeawayIllustration::paintDrawing(QPainter& p, QSizeF box) const {
    const double w = box.width();
    const double h = box.height();
    const KioskIllustrationTones t = tones();
    const QColor accent = tokens().accent;
    const auto at = [w, h](double x, double y) { return QPointF(x * w, y * h); };
    p.save();
    p.setPen(Qt::NoPen);

    p.setBrush(t.halo);
    // Both radii use the width, so the halo stays a circle in a box that is not square.
    p.drawEllipse(at(0.5, 0.52), 0.44 * w, 0.44 * w);
    p.setBrush(shadowColor(0.09, 0.34));
    p.drawEllipse(at(0.5, 0.82), 0.29 * w, 0.045 * h);

    // Handle first, so that the bag covers its feet.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(t.ink, 0.032 * w, Qt::SolidLine, Qt::RoundCap));
    QPainterPath handle;
    const QRectF handleBox(0.36 * w, 0.17 * h, 0.28 * w, 0.28 * h);
    // Starts the path at the left end of the arc; otherwise arcTo would first draw a line from the
    // origin. The negative sweep then runs clockwise over the top.
    handle.arcMoveTo(handleBox, 180);
    handle.arcTo(handleBox, 180, -180);
    p.drawPath(handle);

    const QPolygonF gusset({at(0.68, 0.32), at(0.77, 0.36), at(0.79, 0.78), at(0.68, 0.80)});
    // The lower right corner reaches 0.70, past the side panel's edge at 0.68, so the front has to
    // be filled after it.
    const QPolygonF front({at(0.24, 0.32), at(0.68, 0.32), at(0.70, 0.80), at(0.22, 0.80)});
    p.setPen(Qt::NoPen);
    p.setBrush(t.bagSide);
    p.drawPolygon(gusset);
    p.setBrush(t.bagFront);
    p.drawPolygon(front);
    p.setBrush(towardsWhite(t.bagFront, 0.2));
    // The lighter band ends at 0.32 + 0.075 = 0.395 of the height, exactly where the fold line is
    // drawn.
    p.drawRect(QRectF(0.24 * w, 0.32 * h, 0.44 * w, 0.075 * h));

    // Outlines and the fold line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(t.ink, 0.025 * w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(front);
    p.drawPolygon(gusset);
    p.setPen(QPen(t.ink, 0.018 * w, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(at(0.24, 0.395), at(0.68, 0.395));

    // Seal.
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(at(0.46, 0.58), 0.115 * w, 0.115 * w);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(tokens().onAccent, 0.022 * w));
    p.drawEllipse(at(0.46, 0.58), 0.055 * w, 0.055 * w);
    p.restore();
}

} // namespace qorva
