#include "color/qorva_hct.h"

#include "color/qorva_cam16.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace qorva {

namespace {

// Relative luminance of linear sRGB (the Y row of the sRGB to XYZ matrix).
constexpr QorvaVec3 kLuminance = {0.2126, 0.7152, 0.0722};

double luminanceOf(const QorvaVec3& linear) {
    return kLuminance[0] * linear[0] + kLuminance[1] * linear[1] + kLuminance[2] * linear[2];
}

double hueOfLinear(const QorvaVec3& linear) {
    return QorvaCam16::fromXyz(QorvaColorMath::xyzFromLinearRgb(linear), QorvaViewingConditions::standard())
        .hue;
}

QorvaVec3 linearOfJch(double j, double chroma, double hue) {
    const QorvaCam16 cam = QorvaCam16::fromJch(j, chroma, hue);
    return QorvaColorMath::linearRgbFromXyz(cam.toXyz(QorvaViewingConditions::standard()));
}

// The colour of the hue and chroma whose luminance is y, when sRGB holds it. Newton's method on
// CAM16 lightness J, whose square grows roughly like Y.
std::optional<QorvaVec3> solveInGamut(double hue, double chroma, double y) {
    // The inverse CAM16 matrices are rounded: a colour on a face of the cube may come back a
    // hair outside it.
    constexpr double tolerance = 0.01;
    double j = std::sqrt(y) * 11.0;
    for (int round = 0; round < 40; ++round) {
        const QorvaVec3 linear = linearOfJch(j, chroma, hue);
        const double fnj = luminanceOf(linear);
        if (!std::isfinite(fnj) || fnj <= 0)
            return std::nullopt;
        if (std::abs(fnj - y) < 1e-10 * std::max(1.0, y)) {
            for (double component : linear)
                if (component < -tolerance || component > 100.0 + tolerance)
                    return std::nullopt;
            QorvaVec3 clamped = linear;
            for (double& component : clamped)
                component = std::clamp(component, 0.0, 100.0);
            return clamped;
        }
        j -= (fnj - y) * j / (2.0 * fnj);
        if (!std::isfinite(j) || j <= 0)
            return std::nullopt;
    }
    return std::nullopt;
}

double cyclicDistance(double from, double to) {
    return QorvaColorMath::sanitizeDegrees(to - from);
}

// The most chromatic colour of the hue at luminance y: the plane of that luminance cuts the sRGB
// cube in a convex polygon around the grey axis, along whose edges hue turns monotonically.
QorvaVec3 solveOnBoundary(double hue, double y) {
    struct Vertex {
        QorvaVec3 linear;
        double hue;
    };
    std::vector<Vertex> vertices;
    for (int axis = 0; axis < 3; ++axis) {
        const int b = (axis + 1) % 3;
        const int c = (axis + 2) % 3;
        for (double vb : {0.0, 100.0}) {
            for (double vc : {0.0, 100.0}) {
                const double t = (y - kLuminance[b] * vb - kLuminance[c] * vc) / kLuminance[axis];
                if (t < 0.0 || t > 100.0)
                    continue;
                QorvaVec3 p{};
                p[axis] = t;
                p[b] = vb;
                p[c] = vc;
                vertices.push_back({p, hueOfLinear(p)});
            }
        }
    }
    std::sort(vertices.begin(), vertices.end(),
              [](const Vertex& l, const Vertex& r) { return l.hue < r.hue; });

    // The two neighbours (in hue order, cyclically) around the wanted hue.
    std::size_t left = vertices.size() - 1;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (vertices[i].hue <= hue)
            left = i;
    }
    if (hue < vertices.front().hue)
        left = vertices.size() - 1;
    const Vertex& a = vertices[left];
    const Vertex& b = vertices[(left + 1) % vertices.size()];

    const double wanted = cyclicDistance(a.hue, hue);
    double lo = 0.0;
    double hi = 1.0;
    auto at = [&](double s) {
        return QorvaVec3{a.linear[0] + s * (b.linear[0] - a.linear[0]),
                         a.linear[1] + s * (b.linear[1] - a.linear[1]),
                         a.linear[2] + s * (b.linear[2] - a.linear[2])};
    };
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2.0;
        const double d = cyclicDistance(a.hue, hueOfLinear(at(mid)));
        if (d < wanted)
            lo = mid;
        else
            hi = mid;
    }
    QorvaVec3 p = at((lo + hi) / 2.0);
    for (double& component : p)
        component = std::clamp(component, 0.0, 100.0);
    return p;
}

} // namespace

QorvaHct QorvaHct::fromArgb(quint32 argb) {
    const QorvaCam16 cam = QorvaCam16::fromArgb(argb);
    return {cam.hue, cam.chroma, QorvaColorMath::lstarFromArgb(argb), argb};
}

QorvaHct QorvaHct::from(double hue, double chroma, double tone) {
    return fromArgb(solveToArgb(hue, chroma, tone));
}

quint32 QorvaHct::solveToArgb(double hue, double chroma, double tone) {
    if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999)
        return QorvaColorMath::argbFromLstar(tone);
    hue = QorvaColorMath::sanitizeDegrees(hue);
    const double y = QorvaColorMath::yFromLstar(tone);
    if (const auto exact = solveInGamut(hue, chroma, y))
        return QorvaColorMath::argbFromLinearRgb(*exact);
    return QorvaColorMath::argbFromLinearRgb(solveOnBoundary(hue, y));
}

} // namespace qorva
