#include "screens/kiosk_dine_in_illustration.h"

#include <QPainter>
#include <QPainterPath>

namespace qorva {

void KioskDineInIllustration::paintDrawing(QPainter& p, QSizeF box) const {
    const double w = box.width();
    const double h = box.height();
    const KioskIllustrationTones t = tones();
    const QColor accent = tokens().accent;
    p.save();
    p.setPen(Qt::NoPen);

    // Halo and the table's shadow.
    p.setBrush(t.halo);
    p.drawEllipse(QPointF(0.5 * w, 0.52 * h), 0.44 * w, 0.44 * w);
    p.setBrush(shadowColor(0.08, 0.32));
    p.drawEllipse(QPointF(0.5 * w, 0.77 * h), 0.36 * w, 0.05 * h);

    // Table top.
    p.setBrush(t.ink);
    p.drawRoundedRect(QRectF(0.13 * w, 0.67 * h, 0.74 * w, 0.095 * h), 0.05 * h, 0.05 * h);

    // The dome: the upper half of an ellipse, closed along its base.
    const QRectF domeBox(0.21 * w, 0.34 * h, 0.58 * w, 0.64 * h);
    QPainterPath dome;
    dome.moveTo(0.79 * w, 0.66 * h);
    dome.arcTo(domeBox, 0, 180);
    dome.closeSubpath();
    p.setBrush(t.clocheBody);
    p.setPen(QPen(t.ink, 0.026 * w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(dome);

    // Base band across the bottom of the dome.
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRect(QRectF(0.22 * w, 0.60 * h, 0.56 * w, 0.06 * h));

    // Highlight on the upper left of the dome, about 54 degrees of a slightly smaller ellipse.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kioskWithOpacity(accent, 0.45), 0.026 * w, Qt::SolidLine, Qt::RoundCap));
    const QRectF inner = domeBox.adjusted(0.07 * w, 0.07 * h, -0.07 * w, -0.07 * h);
    QPainterPath highlight;
    highlight.arcMoveTo(inner, 158);
    highlight.arcTo(inner, 158, -54);
    p.drawPath(highlight);

    // Knob.
    p.setBrush(accent);
    p.setPen(QPen(t.ink, 0.022 * w));
    p.drawEllipse(QPointF(0.5 * w, 0.31 * h), 0.055 * w, 0.055 * w);

    // Steam: three rising curves, the middle one higher.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kioskWithOpacity(accent, 0.55), 0.022 * w, Qt::SolidLine, Qt::RoundCap));
    const struct { double x, from, to; } curls[] = {{0.4, 0.25, 0.16}, {0.5, 0.21, 0.12}, {0.6, 0.25, 0.16}};
    for (const auto& c : curls) {
        QPainterPath steam;
        steam.moveTo(c.x * w, c.from * h);
        steam.quadTo((c.x - 0.03) * w, (c.from + c.to) / 2 * h, c.x * w, c.to * h);
        p.drawPath(steam);
    }
    p.restore();
}

} // namespace qorva
