/*
 * Paints a ticket on a round halo, from back to front, with positions and sizes given as fractions
 * of the box so that the drawing scales with the item. The enabled state picks the header band's
 * colour, so the constructor passes its changes on through inputChanged().
 */
#include "screens/kiosk_counter_pay_illustration.h"

#include <QPainter>

namespace qorva {

KioskCounterPayIllustration::KioskCounterPayIllustration(QQuickItem* parent) : KioskIllustration(parent) {
    connect(this, &QQuickItem::enabledChanged, this, [this] { inputChanged(); });
}

void KioskCounterPayIllustration::paintDrawing(QPainter& p, QSizeF box) const {
    const double w = box.width();
    const double h = box.height();
    const KioskIllustrationTones t = tones();
    const bool enabled = isEnabled();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(t.halo);
    // Both radii come from the width, which keeps the halo a circle in a box that is not square.
    p.drawEllipse(QPointF(0.5 * w, 0.5 * h), 0.44 * w, 0.44 * w);

    // The ticket: shadow, paper, outline.
    const QRectF ticket(0.25 * w, 0.18 * h, 0.50 * w, 0.64 * h);
    const double r = 0.07 * w;
    p.setBrush(shadowColor(0.09, 0.30));
    p.drawRoundedRect(ticket.translated(0, 4), r, r);
    p.setBrush(t.ticketPaper);
    p.setPen(QPen(t.ink, 0.025 * w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRoundedRect(ticket, r, r);

    // Header band.
    p.setPen(Qt::NoPen);
    p.setBrush(enabled ? tokens().accent : tokens().textMuted);
    p.drawRoundedRect(QRectF(0.33 * w, 0.27 * h, 0.34 * w, 0.09 * h), 0.03 * w, 0.03 * w);

    // Two text lines.
    p.setPen(QPen(kioskWithOpacity(t.ink, 0.28), 0.026 * w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0.33 * w, 0.44 * h), QPointF(0.67 * w, 0.44 * h));
    p.drawLine(QPointF(0.33 * w, 0.52 * h), QPointF(0.59 * w, 0.52 * h));

    // Bar pattern.
    p.setPen(Qt::NoPen);
    p.setBrush(t.ink);
    // `x` is a fraction of the width, advanced by each bar plus a gap of 0.028: 0.33, then 0.38.
    // The last bar ends at 0.636, inside the ticket's right edge at 0.75.
    double x = 0.33;
    for (double bar : {0.022, 0.012, 0.028, 0.014, 0.024, 0.012, 0.026}) {
        p.drawRect(QRectF(x * w, 0.60 * h, bar * w, 0.13 * h));
        x += bar + 0.028;
    }
    p.restore();
}

} // namespace qorva
