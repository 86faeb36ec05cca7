/*
 * Holds what the drawings share: the tones of each palette, the alpha helpers and the painted item
 * that keeps the tokens and the side. An accepted input change schedules a repaint through
 * inputChanged and then emits its signal. Screen painting and render both end in the subclass's
 * paintDrawing, so an image shows the same shapes as the item.
 */
#include "screens/kiosk_illustration.h"

#include <QPainter>

#include <algorithm>

namespace qorva {

KioskIllustrationTones KioskIllustrationTones::of(bool isLight) {
    KioskIllustrationTones t;
    if (isLight) {
        t.halo = QColor(0xF3, 0xEC, 0xE3);
        t.ink = QColor(0x23, 0x1D, 0x19);
        t.clocheBody = Qt::white;
        t.ticketPaper = Qt::white;
        t.bagFront = QColor(0xE7, 0xC8, 0xA0);
        t.bagSide = QColor(0xD2, 0xAD, 0x80);
    } else {
        t.halo = QColor(255, 255, 255, qRound(0.06 * 255));
        t.ink = QColor(0xF5, 0xEF, 0xE7);
        t.clocheBody = QColor(0x2B, 0x26, 0x23);
        t.ticketPaper = QColor(0x28, 0x24, 0x20);
        t.bagFront = QColor(0xC5, 0x9B, 0x6D);
        t.bagSide = QColor(0x9F, 0x7A, 0x52);
    }
    t.chip = QColor(0xF3, 0xD1, 0x8A);
    return t;
}

QColor kioskWithOpacity(QColor color, double opacity) {
    // Multiplies instead of replacing: alpha 0.5 at opacity 0.4 ends at 0.2. The clamp keeps the
    // result in the range setAlphaF accepts.
    color.setAlphaF(static_cast<float>(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

KioskIllustration::KioskIllustration(QQuickItem* parent)
    : QQuickPaintedItem(parent),
      _tokens(KioskThemeTokens::from(RestaurantVisualIdentity::defaults(), false, false)) {
    setAntialiasing(true);
}

void KioskIllustration::setTokens(const KioskThemeTokens& tokens) {
    // Tokens are rebuilt, never updated in place, and have no equality: every new value is a
    // change, so a switch between two palettes that differ only in a colour some drawing reads
    // (the table tent's surface, for one) never leaves a stale picture.
    _tokens = tokens;
    inputChanged();
    Q_EMIT tokensChanged();
}

void KioskIllustration::setSide(double side) {
    side = std::max(0.0, side);
    // A fuzzy comparison does not work against zero, which is the starting side, so both values
    // are shifted by 1.
    if (qFuzzyCompare(side + 1, _side + 1))
        return;
    _side = side;
    setImplicitWidth(side);
    setImplicitHeight(side);
    inputChanged();
    Q_EMIT sizeChanged();
}

void KioskIllustration::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing, true);
    paintDrawing(*painter, size());
}

QImage KioskIllustration::render(QSize size) const {
    if (size.isEmpty())
        size = QSize(qRound(width()), qRound(height()));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An item without a size yields a null image, on which a painter cannot begin.
    if (image.isNull())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintDrawing(painter, QSizeF(size));
    return image;
}

QColor KioskIllustration::shadowColor(double light, double dark) const {
    // On the light palette 0.08 gives alpha 20 of 255; on a dark one 0.32 gives 82.
    return QColor(0, 0, 0, qRound((_tokens.isLight ? light : dark) * 255));
}

} // namespace qorva
