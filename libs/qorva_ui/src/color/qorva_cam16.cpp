/*
 * Converts packed sRGB colours to the CAM16 appearance model and back, with L* helpers alongside.
 * The forward path goes from ARGB through linear RGB and XYZ to cone responses, then to hue,
 * lightness, chroma and their derived values; toXyz undoes those steps in reverse order. Both
 * directions take a QorvaViewingConditions whose factors are computed beforehand, and a colour
 * returns to its start only if the same conditions serve both ways. Linear RGB and XYZ are on a 0
 * to 100 scale throughout.
 */
#include "color/qorva_cam16.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qorva {

namespace {

// With these two constants the cube root and the straight line in labF meet: at t = 216/24389 both
// give 24/116, so L* has no jump at 8.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

// The middle row sums to 1, so a grey's Y equals its linear channel value; argbFromLstar relies on
// that.
constexpr double kSrgbToXyz[3][3] = {
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
};
// Inverse of kSrgbToXyz; the two must change together or round trips drift.
constexpr double kXyzToSrgb[3][3] = {
    {3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
    {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
    {0.05562093689691305, -0.20395524564742123, 1.0571799111220335},
};
// CAT16: XYZ to the cone responses used for chromatic adaptation, and back.
constexpr double kXyzToCam16Rgb[3][3] = {
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
};
constexpr double kCam16RgbToXyz[3][3] = {
    {1.8620678, -1.0112547, 0.14918678},
    {0.38752654, 0.62144744, -0.00897398},
    {-0.01584150, -0.03412294, 1.0499644},
};

QorvaVec3 multiply(const double m[3][3], const QorvaVec3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

double labF(double t) {
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

// Tests the cube against the same threshold as labF, so each value returns through the branch that
// produced it.
double labInvF(double ft) {
    const double ft3 = ft * ft * ft;
    return ft3 > kEpsilon ? ft3 : (116.0 * ft - 16.0) / kKappa;
}

double signum(double v) {
    return v < 0 ? -1.0 : (v > 0 ? 1.0 : 0.0);
}

double lerp(double a, double b, double t) {
    return (1.0 - t) * a + t * b;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

// Expects a channel from 0 to 255 and returns 0 to 100; 128 gives about 21.6.
double QorvaColorMath::linearized(int channel) {
    const double v = channel / 255.0;
    const double l = v <= 0.040449936 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    return l * 100.0;
}

// Rounds before clamping, so a linear value outside 0 to 100 becomes 0 or 255. Colours that sRGB
// can't show are therefore clipped channel by channel, which can shift their hue.
int QorvaColorMath::delinearized(double linear) {
    const double n = linear / 100.0;
    const double v = n <= 0.0031308 ? n * 12.92 : 1.055 * std::pow(n, 1.0 / 2.4) - 0.055;
    return std::clamp(static_cast<int>(std::lround(v * 255.0)), 0, 255);
}

QorvaVec3 QorvaColorMath::linearRgbFromArgb(quint32 argb) {
    return {linearized(static_cast<int>((argb >> 16) & 0xFF)),
            linearized(static_cast<int>((argb >> 8) & 0xFF)), linearized(static_cast<int>(argb & 0xFF))};
}

// The result is fully opaque: linearRgbFromArgb drops the source alpha, so there is none to
// restore.
quint32 QorvaColorMath::argbFromLinearRgb(const QorvaVec3& linear) {
    const auto r = static_cast<quint32>(delinearized(linear[0]));
    const auto g = static_cast<quint32>(delinearized(linear[1]));
    const auto b = static_cast<quint32>(delinearized(linear[2]));
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

QorvaVec3 QorvaColorMath::xyzFromLinearRgb(const QorvaVec3& linear) {
    return multiply(kSrgbToXyz, linear);
}

QorvaVec3 QorvaColorMath::linearRgbFromXyz(const QorvaVec3& xyz) {
    return multiply(kXyzToSrgb, xyz);
}

QorvaVec3 QorvaColorMath::xyzFromArgb(quint32 argb) {
    return xyzFromLinearRgb(linearRgbFromArgb(argb));
}

quint32 QorvaColorMath::argbFromXyz(const QorvaVec3& xyz) {
    return argbFromLinearRgb(linearRgbFromXyz(xyz));
}

double QorvaColorMath::lstarFromY(double y) {
    return 116.0 * labF(y / 100.0) - 16.0;
}

double QorvaColorMath::yFromLstar(double lstar) {
    return 100.0 * labInvF((lstar + 16.0) / 116.0);
}

double QorvaColorMath::lstarFromArgb(quint32 argb) {
    return lstarFromY(xyzFromArgb(argb)[1]);
}

// Skips the matrix because a grey has equal channels, each equal to Y. L* 50 gives Y of about
// 18.4.
quint32 QorvaColorMath::argbFromLstar(double lstar) {
    const double y = yFromLstar(lstar);
    const auto c = static_cast<quint32>(delinearized(y));
    return 0xFF000000u | (c << 16) | (c << 8) | c;
}

double QorvaColorMath::sanitizeDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0)
        d += 360.0;
    // A tiny negative remainder plus 360 can round to exactly 360, which would break the range of
    // 0 up to but excluding 360.
    return d >= 360.0 ? 0.0 : d;
}

// Precomputes what depends only on the surroundings, not on the colour. backgroundLstar must be
// above 0, since nbb divides by a power of n.
QorvaViewingConditions QorvaViewingConditions::make(const QorvaVec3& whitePoint, double adaptingLuminance,
                                                    double backgroundLstar, double surround,
                                                    bool discountingIlluminant) {
    QorvaViewingConditions vc;
    const QorvaVec3 rgbW = multiply(kXyzToCam16Rgb, whitePoint);
    const double f = 0.8 + surround / 10.0;
    // Surround 0, 1 and 2 give f of 0.8, 0.9 and 1.0, and c of 0.525, 0.59 and 0.69; both branches
    // agree at 0.9.
    vc.c = f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
    double d =
        discountingIlluminant ? 1.0 : f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    d = std::clamp(d, 0.0, 1.0);
    vc.nc = f;
    // With d at 1 each cone response is scaled so that white becomes 100; with d at 0 the factor
    // is 1 and nothing adapts.
    for (int i = 0; i < 3; ++i)
        vc.rgbD[i] = d * (100.0 / rgbW[i]) + 1.0 - d;
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4F = 1.0 - k4;
    vc.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
    vc.n = QorvaColorMath::yFromLstar(backgroundLstar) / whitePoint[1];
    vc.z = 1.48 + std::sqrt(vc.n);
    vc.nbb = 0.725 / std::pow(vc.n, 0.2);
    vc.ncb = vc.nbb;
    QorvaVec3 rgbA{};
    for (int i = 0; i < 3; ++i) {
        const double factor = std::pow(vc.fl * vc.rgbD[i] * rgbW[i] / 100.0, 0.42);
        rgbA[i] = 400.0 * factor / (factor + 27.13);
    }
    // The same weighted sum that fromXyz forms as p2 and multiplies by nbb, so the white point
    // itself comes out with j = 100.
    vc.aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * vc.nbb;
    vc.fLRoot = std::pow(vc.fl, 0.25);
    return vc;
}

// Built once, on the first call, and shared afterwards. The adapting luminance works out at about
// 11.7.
const QorvaViewingConditions& QorvaViewingConditions::standard() {
    static const QorvaViewingConditions conditions =
        make(QorvaColorMath::whitePointD65,
             200.0 / std::numbers::pi * QorvaColorMath::yFromLstar(50.0) / 100.0, 50.0, 2.0, false);
    return conditions;
}

QorvaCam16 QorvaCam16::fromArgb(quint32 argb) {
    return fromXyz(QorvaColorMath::xyzFromArgb(argb), QorvaViewingConditions::standard());
}

QorvaCam16 QorvaCam16::fromXyz(const QorvaVec3& xyz, const QorvaViewingConditions& vc) {
    const QorvaVec3 rgbC = multiply(kXyzToCam16Rgb, xyz);
    QorvaVec3 rgbA{};
    for (int i = 0; i < 3; ++i) {
        const double adapted = vc.rgbD[i] * rgbC[i];
        // The power is taken of the magnitude and the sign put back afterwards, because a negative
        // base with a fractional exponent gives NaN.
        const double af = std::pow(vc.fl * std::abs(adapted) / 100.0, 0.42);
        rgbA[i] = signum(adapted) * 400.0 * af / (af + 27.13);
    }
    const double a = (11.0 * rgbA[0] - 12.0 * rgbA[1] + rgbA[2]) / 11.0;
    const double b = (rgbA[0] + rgbA[1] - 2.0 * rgbA[2]) / 9.0;
    const double u = (20.0 * rgbA[0] + 20.0 * rgbA[1] + 21.0 * rgbA[2]) / 20.0;
    const double p2 = (40.0 * rgbA[0] + 20.0 * rgbA[1] + rgbA[2]) / 20.0;

    QorvaCam16 cam;
    cam.hue = QorvaColorMath::sanitizeDegrees(std::atan2(b, a) * 180.0 / std::numbers::pi);
    const double hueRadians = radians(cam.hue);
    const double ac = p2 * vc.nbb;
    cam.j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    cam.q = (4.0 / vc.c) * std::sqrt(cam.j / 100.0) * (vc.aw + 4.0) * vc.fLRoot;
    // Adding 360 leaves the cosine below unchanged, so toXyz can use the plain hue and still
    // match.
    const double huePrime = cam.hue < 20.14 ? cam.hue + 360.0 : cam.hue;
    const double eHue = 0.25 * (std::cos(radians(huePrime) + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    // The 0.305 keeps the divisor above zero for black, where a, b and u are all 0 and t becomes
    // 0.
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    cam.chroma = alpha * std::sqrt(cam.j / 100.0);
    cam.m = cam.chroma * vc.fLRoot;
    cam.s = 50.0 * std::sqrt(alpha * vc.c / (vc.aw + 4.0));
    // Bends j while keeping the ends fixed: 0 stays 0, 100 stays 100, and 50 becomes about 63.
    cam.jstar = (1.0 + 100.0 * 0.007) * cam.j / (1.0 + 0.007 * cam.j);
    const double mstar = 1.0 / 0.0228 * std::log1p(0.0228 * cam.m);
    cam.astar = mstar * std::cos(hueRadians);
    cam.bstar = mstar * std::sin(hueRadians);
    return cam;
}

QorvaCam16 QorvaCam16::fromJch(double j, double chroma, double hue) {
    return fromJch(j, chroma, hue, QorvaViewingConditions::standard());
}

// Stores j, chroma and hue as given, without wrapping or range checks, and derives the rest with
// the formulas of fromXyz. j must be above 0, as alpha divides by its root.
QorvaCam16 QorvaCam16::fromJch(double j, double chroma, double hue, const QorvaViewingConditions& vc) {
    QorvaCam16 cam;
    cam.j = j;
    cam.chroma = chroma;
    cam.hue = hue;
    cam.q = (4.0 / vc.c) * std::sqrt(j / 100.0) * (vc.aw + 4.0) * vc.fLRoot;
    cam.m = chroma * vc.fLRoot;
    const double alpha = chroma / std::sqrt(j / 100.0);
    cam.s = 50.0 * std::sqrt(alpha * vc.c / (vc.aw + 4.0));
    const double hueRadians = radians(hue);
    cam.jstar = (1.0 + 100.0 * 0.007) * j / (1.0 + 0.007 * j);
    const double mstar = 1.0 / 0.0228 * std::log1p(0.0228 * cam.m);
    cam.astar = mstar * std::cos(hueRadians);
    cam.bstar = mstar * std::sin(hueRadians);
    return cam;
}

// Reads only j, chroma and hue, so changing any other field has no effect on the result.
QorvaVec3 QorvaCam16::toXyz(const QorvaViewingConditions& vc) const {
    // Black and greys take alpha as 0, which avoids dividing by zero when j is 0 and leaves a and
    // b at 0.
    const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(j / 100.0);
    const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, vc.n), 0.73), 1.0 / 0.9);
    const double hueRadians = radians(hue);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double ac = vc.aw * std::pow(j / 100.0, 1.0 / vc.c / vc.z);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double p2 = ac / vc.nbb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    // Solves the forward definition of t for the length of the (a, b) vector, given the hue
    // direction and p2.
    const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
    const double a = gamma * hCos;
    const double b = gamma * hSin;
    const QorvaVec3 rgbA = {(460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
                            (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
                            (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0};
    QorvaVec3 rgbF{};
    for (int i = 0; i < 3; ++i) {
        // Inverts 400x / (x + 27.13): a response of 200 gives back 27.13. Magnitudes above 400
        // would turn the quotient negative, so it is held at 0 before the fractional power.
        const double base = std::max(0.0, 27.13 * std::abs(rgbA[i]) / (400.0 - std::abs(rgbA[i])));
        const double adapted = signum(rgbA[i]) * (100.0 / vc.fl) * std::pow(base, 1.0 / 0.42);
        rgbF[i] = adapted / vc.rgbD[i];
    }
    return multiply(kCam16RgbToXyz, rgbF);
}

// Assumes the standard conditions; a colour made under others has to go through toXyz with those
// instead.
quint32 QorvaCam16::toArgb() const {
    return QorvaColorMath::argbFromXyz(toXyz(QorvaViewingConditions::standard()));
}

} // namespace qorva
