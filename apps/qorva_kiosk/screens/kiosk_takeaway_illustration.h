#pragma once

// Taking away: a kraft paper carrier bag with a handle and a round seal.

#include "screens/kiosk_illustration.h"

namespace qorva {

class KioskTakeawayIllustration : public qorva::KioskIllustration {
    Q_OBJECT
    QML_ELEMENT

public:
    using KioskIllustration::KioskIllustration;
    void paintDrawing(QPainter& painter, QSizeF box) const override;
};

} // namespace qorva
