#pragma once

// Eating in: a domed serving cloche on a table, steaming.

#include "screens/kiosk_illustration.h"

namespace qorva {

class KioskDineInIllustration : public qorva::KioskIllustration {
    Q_OBJECT
    QML_ELEMENT

public:
    using KioskIllustration::KioskIllustration;
    void paintDrawing(QPainter& painter, QSizeF box) const override;
};

} // namespace qorva
