#pragma once

// Geometry rules of the kiosk shell that stand alone: the low-reach spacer, which lowers the
// whole screen on a tall portrait totem so that its top is within reach.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

enum class KioskStep;

class KioskShellLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kLowReachShare = 0.26;
    static constexpr double kLowReachMin = 140;
    static constexpr double kLowReachMax = 380;
    static constexpr double kLowReachMinScreenHeight = 720;
    static constexpr int kLowReachAnimationMs = 240;

    using QObject::QObject;

    // With low reach on, on a portrait screen (H > W) at least 720 high, outside the attract step:
    // 0.26 x H within 140 .. 380; otherwise 0.
    static double lowReachSpacerHeight(bool lowReach, double width, double height, KioskStep step);
    // The same with the step by name ("attract", "catalog", ...), for QML; 0 for an unknown name.
    Q_INVOKABLE static double lowReachSpacerHeight(bool lowReach, double width, double height,
                                                   const QString& stepName);
};

} // namespace qorva
