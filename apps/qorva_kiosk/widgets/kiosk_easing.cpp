/*
 * Evaluates the kiosk's easing curves in C++ and hands the same control points to QML. transform()
 * finds the Bézier parameter whose x is the given time, then returns the y there; the QML
 * singleton picks a curve by its exact name and calls it.
 */
#include "widgets/kiosk_easing.h"

#include <algorithm>
#include <cmath>

namespace qorva {

const KioskCurve KioskEasing::easeOut{{0.0, 0.0, 0.58, 1.0}};
const KioskCurve KioskEasing::easeOutCubic{{0.215, 0.61, 0.355, 1.0}};
const KioskCurve KioskEasing::easeInCubic{{0.55, 0.055, 0.675, 0.19}};
const KioskCurve KioskEasing::easeInOutSine{{0.445, 0.05, 0.55, 0.95}};
// The 1.275 lifts the curve past its end: at t of about 0.52 it is already near 1.07, so users
// must accept values above 1.
const KioskCurve KioskEasing::easeOutBack{{0.175, 0.885, 0.32, 1.275}};

namespace {

// One coordinate of the Bézier with end points 0 and 1 at parameter s.
double bezier(double a, double b, double s) {
    const double u = 1 - s;
    return 3 * a * u * u * s + 3 * b * u * s * s + s * s * s;
}

} // namespace

double KioskCurve::transform(double t) const {
    // Written as a negation so that NaN also returns 0.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    const auto [x1, y1, x2, y2] = controls;
    // x(s) is monotonic for control x values within 0..1: bisect for the s whose x is t.
    double lo = 0;
    double hi = 1;
    double s = t;
    // Halving ends within 60 rounds even if the tolerance is not met. For easeOut at t = 0.5, s
    // settles near 0.626 and y is about 0.685.
    for (int i = 0; i < 60; ++i) {
        s = (lo + hi) / 2;
        const double x = bezier(x1, x2, s);
        if (std::abs(x - t) < 1e-12)
            break;
        if (x < t)
            lo = s;
        else
            hi = s;
    }
    return bezier(y1, y2, s);
}

QVariantList KioskCurve::bezierCurve() const {
    return {controls[0], controls[1], controls[2], controls[3], 1.0, 1.0};
}

double KioskEasingQml::transform(const QString& curve, double t) const {
    if (curve == QLatin1String("easeOut"))
        return KioskEasing::easeOut.transform(t);
    if (curve == QLatin1String("easeOutCubic"))
        return KioskEasing::easeOutCubic.transform(t);
    if (curve == QLatin1String("easeInCubic"))
        return KioskEasing::easeInCubic.transform(t);
    if (curve == QLatin1String("easeInOutSine"))
        return KioskEasing::easeInOutSine.transform(t);
    if (curve == QLatin1String("easeOutBack"))
        return KioskEasing::easeOutBack.transform(t);
    return std::clamp(t, 0.0, 1.0);
}

} // namespace qorva
