#pragma once

// A folded table-tent card seen from the front, with its number over it: in the accent colour
// with the number, in the secondary text colour with "N°" while there is none, and in the warning
// colour while a required number is missing.

#include "screens/kiosk_illustration.h"

#include <QString>

namespace qorva {

class KioskTableTentIllustration : public qorva::KioskIllustration {
    Q_OBJECT
    QML_ELEMENT
    // Taken unchanged; blank counts as none.
    Q_PROPERTY(QString tentNumber READ tentNumber WRITE setTentNumber NOTIFY tentNumberChanged)
    Q_PROPERTY(
        bool missingRequired READ missingRequired WRITE setMissingRequired NOTIFY missingRequiredChanged)

public:
    using KioskIllustration::KioskIllustration;

    QString tentNumber() const { return _tentNumber; }
    void setTentNumber(const QString& number);
    bool missingRequired() const { return _missingRequired; }
    void setMissingRequired(bool missing);

    // The number is present: not blank after trimming.
    bool hasNumber() const { return !_tentNumber.trimmed().isEmpty(); }
    // Warning while a required number is missing, else accent with a number, else the secondary
    // text colour.
    QColor tone() const;
    // The text over the drawing: the trimmed number, or "N°".
    QString label() const;
    // Its font size for a side of `side`: 0.30 of it for a number of at most two characters,
    // 0.24 for a longer one, 0.22 for "N°".
    double labelFontSize(double side) const;

    void paintDrawing(QPainter& painter, QSizeF box) const override;

Q_SIGNALS:
    void tentNumberChanged();
    void missingRequiredChanged();

private:
    QString _tentNumber;
    bool _missingRequired = false;
};

} // namespace qorva
