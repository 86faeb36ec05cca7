#pragma once

// A Gaussian blur for soft shadows drawn without shaders: three box blurs of an 8-bit alpha
// plane, then the plane tinted with a colour.

#include <QColor>
#include <QImage>

namespace qorva {

struct KioskBlur {
    KioskBlur() = delete;

    // `mask` in any format (its alpha is taken), blurred by `sigma` (0: unchanged), as Alpha8.
    static QImage blurAlpha(const QImage& mask, double sigma);
    // An alpha plane in `color` (its own opacity multiplied in), premultiplied ARGB.
    static QImage colorize(const QImage& alpha, QColor color);
};

} // namespace qorva
