/*
 * Blurs an alpha plane and tints the result. blurAlpha copies the mask's bytes into a plane of
 * ints, runs three box blurs over it, each along the rows and then the columns, and writes the
 * bytes back. colorize then turns such a plane into a premultiplied image of one colour.
 */
#include "widgets/kiosk_blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace qorva {

namespace {

// The widths of the three boxes whose succession approximates a Gaussian of `sigma`.
std::array<int, 3> boxWidths(double sigma) {
    // For sigma 2 the ideal width is sqrt(17), about 4.12. It is floored to 4 and lowered to the
    // odd 3, so upper is 5; m rounds 1.5 to 2, giving widths 3, 3 and 5. Odd widths keep each box
    // centred on a pixel.
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
    std::array<int, 3> widths{};
    for (int i = 0; i < 3; ++i)
        widths[i] = i < m ? lower : upper;
    return widths;
}

// One box blur of radius r along the rows (horizontal) or the columns of a plane.
void boxBlur(std::vector<int>& plane, int width, int height, int r, bool horizontal) {
    if (r <= 0)
        return;
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    const size_t step = horizontal ? 1 : static_cast<size_t>(width);
    // The line is copied first because the plane is overwritten while the window still needs the
    // old values.
    std::vector<int> line(length);
    const double scale = 1.0 / (2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        const size_t base = horizontal ? static_cast<size_t>(l) * width : static_cast<size_t>(l);
        for (int i = 0; i < length; ++i)
            line[i] = plane[base + i * step];
        // The running sum covers i - r to i + r, so the cost does not grow with the radius. Pixels
        // beyond the ends count as 0 while the divisor stays 2r + 1, which makes the blur fade out
        // at the image's border.
        long sum = 0;
        for (int i = 0; i <= std::min(r, length - 1); ++i)
            sum += line[i];
        for (int i = 0; i < length; ++i) {
            plane[base + i * step] = static_cast<int>(std::lround(sum * scale));
            const int out = i - r;
            const int in = i + r + 1;
            if (out >= 0)
                sum -= line[out];
            if (in < length)
                sum += line[in];
        }
    }
}

} // namespace

QImage KioskBlur::blurAlpha(const QImage& mask, double sigma) {
    QImage alpha =
        mask.format() == QImage::Format_Alpha8 ? mask : mask.convertToFormat(QImage::Format_Alpha8);
    // Written as a negation so that a NaN sigma also returns here.
    if (!(sigma > 0) || alpha.isNull())
        return alpha;
    const int w = alpha.width();
    const int h = alpha.height();
    std::vector<int> plane(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const uchar* row = alpha.constScanLine(y);
        for (int x = 0; x < w; ++x)
            plane[static_cast<size_t>(y) * w + x] = row[x];
    }
    for (int width : boxWidths(sigma)) {
        boxBlur(plane, w, h, (width - 1) / 2, true);
        boxBlur(plane, w, h, (width - 1) / 2, false);
    }
    QImage out(w, h, QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y) {
        uchar* row = out.scanLine(y);
        for (int x = 0; x < w; ++x)
            row[x] = static_cast<uchar>(std::clamp(plane[static_cast<size_t>(y) * w + x], 0, 255));
    }
    return out;
}

QImage KioskBlur::colorize(const QImage& alpha, QColor color) {
    QImage out(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    const double opacity = color.alphaF();
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* in = alpha.constScanLine(y);
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < alpha.width(); ++x) {
            // A mask value of 128 at opacity 0.5 gives alpha 64; the colour channels are then
            // scaled by it, as the premultiplied format requires.
            const int a = static_cast<int>(std::lround(in[x] * opacity));
            row[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), a));
        }
    }
    return out;
}

} // namespace qorva
