/*
 * Draws the card from two inputs, the number and the missing flag. Each setter stores its value,
 * reports the changed input and then emits its signal, so handlers already read the new state.
 * Painting keeps no result of its own: it asks tone(), label() and labelFontSize() again, and all
 * three rest on the same hasNumber() test.
 */
#include "screens/kiosk_table_tent_illustration.h"

#include <QPainter>
#include <QPolygonF>

namespace qorva {

void KioskTableTentIllustration::setTentNumber(const QString& number) {
    if (number == _tentNumber)
        return;
    _tentNumber = number;
    inputChanged();
    Q_EMIT tentNumberChanged();
}

void KioskTableTentIllustration::setMissingRequired(bool missing) {
    if (missing == _missingRequired)
        return;
    _missingRequired = missing;
    inputChanged();
    Q_EMIT missingRequiredChanged();
}

QColor KioskTableTentIllustration::tone() const {
    // Tested first, so the warning colour wins even when a number is present; the flag is set from
    // outside and is not derived from the number.
    if (_missingRequired)
        return tokens().warning;
    return hasNumber() ? tokens().accent : tokens().textSecondary;
}

QString KioskTableTentIllustration::label() const {
    return hasNumber() ? _tentNumber.trimmed() : QStringLiteral("N°");
}

double KioskTableTentIllustration::labelFontSize(double side) const {
    if (!hasNumber())
        return 0.22 * side;
    // On a side of 200, "42" gets 60 and "123" gets 48, while "N°" gets 44 from the branch above.
    return (_tentNumber.trimmed().size() <= 2 ? 0.30 : 0.24) * side;
}

void KioskTableTentIllustration::paintDrawing(QPainter& p, QSizeF box) const {
    const double w = box.width();
    const double h = box.height();
    const bool filled = hasNumber();
    const QColor toneColor = tone();
    const auto at = [w, h](double x, double y) { return QPointF(x * w, y * h); };
    p.save();

    // The back leaf, showing to the right of the front panel.
    p.setPen(Qt::NoPen);
    p.setBrush(kioskWithOpacity(toneColor, filled ? 0.35 : 0.18));
    p.drawPolygon(QPolygonF({at(0.56, 0.14), at(0.86, 0.86), at(0.74, 0.86), at(0.5, 0.26)}));

    // The front panel, its outline not scaled.
    p.setBrush(filled ? toneColor : tokens().surfaceAlt);
    p.setPen(QPen(toneColor, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(QPolygonF({at(0.26, 0.14), at(0.62, 0.14), at(0.74, 0.88), at(0.14, 0.88)}));

    // The number (or "N°"), centred and pushed down by 0.14 of the side.
    const double side = std::min(w, h);
    const KioskThemeTokens::StyleOptions options{.fontWeight = 800};
    QFont font = tokens().priceStyle(labelFontSize(side), options).font();
    // QFont refuses a pixel size of zero or less, which rounding gives on a tiny box: 0.22 of a
    // side of 2 rounds to 0.
    font.setPixelSize(std::max(1, qRound(labelFontSize(side))));
    p.setFont(font);
    p.setPen(filled ? tokens().onAccent : toneColor);
    // The height shrinks by as much as the top moves, so the lower edge stays at h. On a box of
    // 100 by 100 the text is centred in 14 to 100, at 57.
    p.drawText(QRectF(0, 0.14 * side, w, h - 0.14 * side), Qt::AlignCenter | Qt::TextSingleLine, label());
    p.restore();
}

} // namespace qorva
