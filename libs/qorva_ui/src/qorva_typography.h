#pragma once

#include "qorva_text_style.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

// Text whose digits all have the same advance: prices, barcodes, addresses, ports and codes.
struct QorvaTypography {
    QorvaTypography() = delete;

    // Sets the colour, the size, the weight and letter spacing when given, and the "tnum"
    // feature (before Qt 6.7, the family's tabular copy where applied: QorvaTextStyle::fontOver);
    // everything else is left to the surrounding style.
    static QorvaTextStyle tabularFigures(const QColor& color, double fontSize,
                                         std::optional<int> fontWeight = std::nullopt,
                                         std::optional<double> letterSpacing = std::nullopt);
};

// QorvaTypography for QML: `QorvaTypography.tabularFigures(color, size, {fontWeight: 700})`.
class QorvaTypographyQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(QorvaTypography)
    QML_SINGLETON
public:
    using QObject::QObject;
    // `options`: fontWeight, letterSpacing.
    Q_INVOKABLE qorva::QorvaTextStyle tabularFigures(const QColor& color, double fontSize,
                                                     const QVariantMap& options = {}) const;
};

} // namespace qorva
