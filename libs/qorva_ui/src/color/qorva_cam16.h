#pragma once

// CAM16 colour appearance (Li et al., 2017) under the viewing conditions of Material Design's
// colour system, and the sRGB / CIE XYZ / L* conversions it rests on. Colours are 0xAARRGGBB in
// sRGB; linear RGB and XYZ are on the 0..100 scale.

#include <QtGlobal>

#include <array>

namespace qorva {

using QorvaVec3 = std::array<double, 3>;

struct QorvaColorMath {
    QorvaColorMath() = delete;

    // One 8-bit sRGB channel to linear light, 0..100.
    static double linearized(int channel);
    // Linear light 0..100 to an 8-bit sRGB channel, rounded and clamped.
    static int delinearized(double linear);

    static QorvaVec3 linearRgbFromArgb(quint32 argb);
    // Opaque; each channel rounded and clamped.
    static quint32 argbFromLinearRgb(const QorvaVec3& linear);
    static QorvaVec3 xyzFromLinearRgb(const QorvaVec3& linear);
    static QorvaVec3 linearRgbFromXyz(const QorvaVec3& xyz);
    static QorvaVec3 xyzFromArgb(quint32 argb);
    static quint32 argbFromXyz(const QorvaVec3& xyz);

    // CIE L* (0..100) from relative luminance Y (0..100) and back.
    static double lstarFromY(double y);
    static double yFromLstar(double lstar);
    static double lstarFromArgb(quint32 argb);
    // The grey of that L*.
    static quint32 argbFromLstar(double lstar);

    // Degrees in [0, 360).
    static double sanitizeDegrees(double degrees);

    // The D65 white point of 2-degree observers, Y = 100.
    static constexpr QorvaVec3 whitePointD65 = {95.047, 100.0, 108.883};
};

// The environment a colour is seen in. `standard()` is the one every Material colour uses:
// D65, an adapting luminance of 200/pi times the luminance of L* 50, a mid-grey background and
// an average surround.
struct QorvaViewingConditions {
    double n = 0;
    double aw = 0;
    double nbb = 0;
    double ncb = 0;
    double c = 0;
    double nc = 0;
    QorvaVec3 rgbD{};
    double fl = 0;
    double fLRoot = 0;
    double z = 0;

    static QorvaViewingConditions make(const QorvaVec3& whitePoint, double adaptingLuminance,
                                       double backgroundLstar, double surround, bool discountingIlluminant);
    static const QorvaViewingConditions& standard();
};

struct QorvaCam16 {
    double hue = 0; // degrees, [0, 360)
    double chroma = 0;
    double j = 0;     // lightness
    double q = 0;     // brightness
    double m = 0;     // colourfulness
    double s = 0;     // saturation
    double jstar = 0; // CAM16-UCS
    double astar = 0;
    double bstar = 0;

    static QorvaCam16 fromArgb(quint32 argb);
    static QorvaCam16 fromXyz(const QorvaVec3& xyz, const QorvaViewingConditions& conditions);
    // The colour of lightness J, chroma and hue, in the standard conditions.
    static QorvaCam16 fromJch(double j, double chroma, double hue);
    static QorvaCam16 fromJch(double j, double chroma, double hue, const QorvaViewingConditions& conditions);

    QorvaVec3 toXyz(const QorvaViewingConditions& conditions) const;
    quint32 toArgb() const;
};

} // namespace qorva
