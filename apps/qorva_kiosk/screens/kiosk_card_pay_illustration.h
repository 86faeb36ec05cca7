#pragma once

// Paying by card: a bank card tilted a little counter-clockwise, with contactless waves. A
// disabled drawing shows the card and the waves in the muted text colour.

#include "screens/kiosk_illustration.h"

namespace qorva {

class KioskCardPayIllustration : public qorva::KioskIllustration {
    Q_OBJECT
    QML_ELEMENT

public:
    // The item's own `enabled` (false also when a surrounding item is disabled) chooses the
    // drawing's colours.
    explicit KioskCardPayIllustration(QQuickItem* parent = nullptr);
    void paintDrawing(QPainter& painter, QSizeF box) const override;
};

} // namespace qorva
