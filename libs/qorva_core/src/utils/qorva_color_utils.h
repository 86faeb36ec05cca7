#pragma once

// Colours are quint32 0xAARRGGBB in sRGB. (The hexadecimal reader and the badge text
// cleaner are static members of RestaurantVisualIdentity; they are implemented here too.)

#include <QString>

namespace qorva {

struct QorvaColorUtils {
    static constexpr quint32 darkInk = 0xFF0F172A;
    static constexpr quint32 whiteInk = 0xFFFFFFFF;

    // WCAG 2.0 relative luminance of the colour's red, green and blue (alpha ignored), 0..1.
    static double relativeLuminance(quint32 argb);
    // 0xFF0F172A when the luminance is above 0.42, else opaque white.
    static quint32 contrastInkOn(quint32 argb);
};

} // namespace qorva
