/*
 * Builds the style for equal-width digits. The QML variant unpacks its options map and forwards to
 * the C++ function, so both give the same style.
 */
#include "qorva_typography.h"

namespace qorva {

QorvaTextStyle QorvaTypography::tabularFigures(const QColor& color, double fontSize,
                                               std::optional<int> fontWeight,
                                               std::optional<double> letterSpacing) {
    QorvaTextStyle style;
    style.color = color;
    style.fontSize = fontSize;
    style.fontWeight = fontWeight;
    style.letterSpacing = letterSpacing;
    style.fontFeatures = {{QStringLiteral("tnum"), 1}};
    return style;
}

QorvaTextStyle QorvaTypographyQml::tabularFigures(const QColor& color, double fontSize,
                                                  const QVariantMap& options) const {
    // A key that is absent leaves its property unset, to be inherited from the surrounding text. A
    // key that is present counts even when its value does not convert, which gives 0.
    std::optional<int> weight;
    std::optional<double> spacing;
    if (const auto it = options.find(QStringLiteral("fontWeight")); it != options.end())
        weight = it->toInt();
    if (const auto it = options.find(QStringLiteral("letterSpacing")); it != options.end())
        spacing = it->toDouble();
    return QorvaTypography::tabularFigures(color, fontSize, weight, spacing);
}

} // namespace qorva
