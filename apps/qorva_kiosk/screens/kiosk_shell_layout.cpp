/*
 * Computes the empty height that low reach puts above the screen; the overload taking a step name
 * resolves it and defers to the enum one.
 */
#include "kiosk_shell_layout.h"

#include "controllers/kiosk_step.h"

#include <algorithm>
#include <optional>

namespace qorva {

double KioskShellLayout::lowReachSpacerHeight(bool lowReach, double width, double height, KioskStep step) {
    if (!lowReach || height < kLowReachMinScreenHeight || height <= width || step == KioskStep::attract)
        return 0;
    // A 1080 x 1920 screen gives 499.2, capped to 380; 600 x 1000 gives 260.
    return std::clamp(kLowReachShare * height, kLowReachMin, kLowReachMax);
}

double KioskShellLayout::lowReachSpacerHeight(bool lowReach, double width, double height,
                                              const QString& stepName) {
    const std::optional<KioskStep> step = enumByName<KioskStep>(stepName);
    return step ? lowReachSpacerHeight(lowReach, width, height, *step) : 0;
}

} // namespace qorva
