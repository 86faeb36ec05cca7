#pragma once

// Paying at the counter: a paper ticket with a header band, two text lines and a bar pattern. A
// disabled drawing shows the band in the muted text colour.

#include "screens/kiosk_illustration.h"

namespace qorva {

class KioskCounterPayIllustration : public qorva::KioskIllustration {
    Q_OBJECT
    QML_ELEMENT

public:
    // The item's own `enabled` (false also when a surrounding item is disabled) chooses the
    // drawing's colours.
    explicit KioskCounterPayIllustration(QQuickItem* parent = nullptr);
    void paintDrawing(QPainter& painter, QSizeF box) const override;
};

} // namespace qorva
