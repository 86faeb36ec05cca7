#pragma once

// The easing curves of the kiosk's motions, each one cubic Bézier from (0, 0) to (1, 1), so
// that C++ rules and QML animations (Easing.BezierSpline) run the very same curve.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace qorva {

struct KioskCurve {
    // The two control points (x1, y1, x2, y2).
    std::array<double, 4> controls;

    // The curve's value at `t` (clamped to 0..1); exact at 0 and 1.
    double transform(double t) const;
    // For QML's `easing.bezierCurve`: [x1, y1, x2, y2, 1, 1].
    QVariantList bezierCurve() const;
};

struct KioskEasing {
    KioskEasing() = delete;

    static const KioskCurve easeOut;       // (0, 0, 0.58, 1)
    static const KioskCurve easeOutCubic;  // (0.215, 0.61, 0.355, 1)
    static const KioskCurve easeInCubic;   // (0.55, 0.055, 0.675, 0.19)
    static const KioskCurve easeInOutSine; // (0.445, 0.05, 0.55, 0.95)
    static const KioskCurve easeOutBack;   // (0.175, 0.885, 0.32, 1.275): a slight overshoot
};

// The curves for QML: `easing.type: Easing.BezierSpline; easing.bezierCurve: KioskEasing.easeOutCubic`.
class KioskEasingQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskEasing)
    QML_SINGLETON
    Q_PROPERTY(QVariantList easeOut READ easeOut CONSTANT)
    Q_PROPERTY(QVariantList easeOutCubic READ easeOutCubic CONSTANT)
    Q_PROPERTY(QVariantList easeInCubic READ easeInCubic CONSTANT)
    Q_PROPERTY(QVariantList easeInOutSine READ easeInOutSine CONSTANT)
    Q_PROPERTY(QVariantList easeOutBack READ easeOutBack CONSTANT)

public:
    using QObject::QObject;
    QVariantList easeOut() const { return KioskEasing::easeOut.bezierCurve(); }
    QVariantList easeOutCubic() const { return KioskEasing::easeOutCubic.bezierCurve(); }
    QVariantList easeInCubic() const { return KioskEasing::easeInCubic.bezierCurve(); }
    QVariantList easeInOutSine() const { return KioskEasing::easeInOutSine.bezierCurve(); }
    QVariantList easeOutBack() const { return KioskEasing::easeOutBack.bezierCurve(); }
    // The value of a named curve ("easeOut", "easeOutCubic", "easeInCubic", "easeInOutSine",
    // "easeOutBack") at t; t itself for any other name.
    Q_INVOKABLE double transform(const QString& curve, double t) const;
};

} // namespace qorva
