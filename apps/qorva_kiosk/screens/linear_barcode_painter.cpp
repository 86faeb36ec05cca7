/*
 * Turns the code into bars in two steps: moduleWidths() makes a list of widths, and barRects()
 * scales it to the canvas and keeps the even entries. paint() repeats both from the current code
 * and item size, so no geometry is cached. Setting a different code emits the signal and schedules
 * a repaint.
 */
#include "screens/linear_barcode_painter.h"

#include <QPainter>

#include <algorithm>
#include <numeric>

namespace qorva {

namespace {

constexpr int kGuard[] = {2, 1, 1, 2};

} // namespace

LinearBarcodePainter::LinearBarcodePainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // Keeps bar edges hard instead of blending them into grey where they fall between pixels.
    setAntialiasing(false);
}

void LinearBarcodePainter::setCode(const QString& code) {
    if (code == _code)
        return;
    _code = code;
    Q_EMIT codeChanged();
    update();
}

QList<int> LinearBarcodePainter::moduleWidths(const QString& code) {
    QList<int> widths;
    widths.reserve(8 + 4 * code.size());
    widths.append({kGuard[0], kGuard[1], kGuard[2], kGuard[3]});
    for (const QChar ch : code) {
        const char16_t c = ch.unicode();
        // "A" (0x41) gives 2, 1, 1, 1 and "a" (0x61) gives 2, 1, 1, 2. Four entries per unit keep
        // the count even, so each unit starts on a bar.
        widths.append((c & 3) + 1);
        widths.append(((c & 4) ? 1 : 0) + 1);
        widths.append(((c & 8) ? 1 : 0) + 1);
        widths.append(((c & 32) ? 1 : 0) + 1);
    }
    widths.append({kGuard[0], kGuard[1], kGuard[2], kGuard[3]});
    return widths;
}

QList<QRectF> LinearBarcodePainter::barRects(const QString& code, const QSizeF& canvas) {
    QList<QRectF> bars;
    if (canvas.width() <= 0 || canvas.height() <= 0)
        return bars;
    const QList<int> widths = moduleWidths(code);
    // The two guards alone add up to 12, so an empty code still divides by 12. With "A" the sum is
    // 17, and a canvas 340 wide gets modules of 20.
    const int sum = std::max(kMinModuleSum, std::accumulate(widths.begin(), widths.end(), 0));
    const double module = canvas.width() / sum;
    double x = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const double width = widths[i] * module;
        if (i % 2 == 0)
            bars.append(QRectF(x, 0, width, canvas.height()));
        x += width;
    }
    return bars;
}

void LinearBarcodePainter::paint(QPainter* painter) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(barColor());
    for (const QRectF& bar : barRects(_code, size()))
        painter->drawRect(bar);
}

} // namespace qorva
