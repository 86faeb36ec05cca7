/*
 * Paints a halo, a tilted card and upright contactless waves, sized almost wholly as fractions of
 * the box so that the drawing scales with the item.
 */
#include "screens/kiosk_card_pay_illustration.h"

#include <QPainter>
#include <QPainterPath>

#include <numbers>

namespace qorva {

KioskCardPayIllustration::KioskCardPayIllustration(QQuickItem* parent) : KioskIllustration(parent) {
    // The colours depend on isEnabled(), so a change of it is reported like any other input;
    // otherwise the old colours could stay on screen.
    connect(this, &QQuickItem::enabledChanged, this, [this] { inputChanged(); });
}

void KioskCardPayIllustration::paintDrawing(QPainter& p, QSizeF box) const {
    const double w = box.width();
    const double h = box.height();
    const KioskIllustrationTones t = tones();
    const bool enabled = isEnabled();
    const QColor cardColor = enabled ? tokens().accent : tokens().textMuted;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(t.halo);
    p.drawEllipse(QPointF(0.5 * w, 0.5 * h), 0.44 * w, 0.44 * w);

    // The card, in its turned frame.
    p.save();
    p.translate(0.48 * w, 0.54 * h);
    // Turns by -0.14 radians, about -8 degrees, which is counter-clockwise with y pointing down.
    // The translation comes first and the card's rectangle is centred on the origin, so the card
    // turns about its own middle.
    p.rotate(-0.14 * 180.0 / std::numbers::pi);
    const QRectF card(-0.31 * w, -0.20 * h, 0.62 * w, 0.40 * h);
    const double r = 0.07 * w;
    p.setBrush(shadowColor(0.12, 0.35));
    p.drawRoundedRect(card.translated(0, 4), r, r);
    p.setBrush(cardColor);
    p.drawRoundedRect(card, r, r);
    p.setBrush(t.chip);
    p.drawRoundedRect(QRectF(-0.22 * w, -0.08 * h, 0.14 * w, 0.11 * h), 0.025 * w, 0.025 * w);
    p.setBrush(kioskWithOpacity(tokens().onAccent, 0.55));
    p.drawRoundedRect(QRectF(-0.22 * w, 0.08 * h, 0.34 * w, 0.035 * h), 0.02 * w, 0.02 * w);
    p.restore();

    // Contactless waves above the card, not turned: three concentric arcs of about 83 degrees
    // rising from one point.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(enabled ? t.ink : tokens().textMuted, 0.026 * w, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre(0.68 * w, 0.30 * h);
    for (double radius : {0.07, 0.125, 0.18}) {
        // For a box 200 wide the radii are 14, 25 and 36.
        const double rr = radius * w;
        const QRectF arcBox(centre.x() - rr, centre.y() - rr, 2 * rr, 2 * rr);
        QPainterPath wave;
        wave.arcMoveTo(arcBox, 90 + 41.5);
        // Qt counts angles counter-clockwise from three o'clock: the arc runs from 131.5 back to
        // 48.5 degrees, centred on straight up.
        wave.arcTo(arcBox, 90 + 41.5, -83);
        p.drawPath(wave);
    }
    p.restore();
}

} // namespace qorva
