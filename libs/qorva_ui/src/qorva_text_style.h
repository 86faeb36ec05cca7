#pragma once

// A text style as a value: only the properties it sets count; every other one comes from the
// surrounding text. Views apply it over their own font (`fontOver`) and colour.

#include "utils/enum_text.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

enum class QorvaTextDecoration { none, underline, overline, lineThrough };

template <> struct EnumInfo<QorvaTextDecoration> {
    static constexpr std::string_view typeName = "QorvaTextDecoration";
    static constexpr std::array<std::string_view, 4> names = {"none", "underline", "overline", "lineThrough"};
};

// One OpenType feature setting, such as {"tnum", 1}.
struct QorvaFontFeature {
    QString tag;
    int value = 1;

    friend bool operator==(const QorvaFontFeature&, const QorvaFontFeature&) = default;
};

struct QorvaTextStyle {
    Q_GADGET
    QML_VALUE_TYPE(qorvaTextStyle)
    Q_PROPERTY(bool hasColor READ hasColor CONSTANT)
    Q_PROPERTY(QColor color READ colorValue CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamilyValue CONSTANT)
    Q_PROPERTY(bool hasFontSize READ hasFontSize CONSTANT)
    Q_PROPERTY(double fontSize READ fontSizeValue CONSTANT)
    Q_PROPERTY(bool hasFontWeight READ hasFontWeight CONSTANT)
    Q_PROPERTY(int fontWeight READ fontWeightValue CONSTANT)
    Q_PROPERTY(bool hasLetterSpacing READ hasLetterSpacing CONSTANT)
    Q_PROPERTY(double letterSpacing READ letterSpacingValue CONSTANT)
    Q_PROPERTY(bool hasHeight READ hasHeight CONSTANT)
    Q_PROPERTY(double height READ heightValue CONSTANT)
    Q_PROPERTY(double lineHeightPixels READ lineHeightPixels CONSTANT)
    Q_PROPERTY(bool italic READ italicValue CONSTANT)
    Q_PROPERTY(QString decoration READ decorationName CONSTANT)
    Q_PROPERTY(QStringList fontFeatures READ fontFeatureTexts CONSTANT)
    Q_PROPERTY(bool tabularFigures READ tabularFigures CONSTANT)
    Q_PROPERTY(QFont font READ font CONSTANT)

public:
    std::optional<QColor> color;
    std::optional<QString> fontFamily;
    std::optional<double> fontSize;      // logical pixels
    std::optional<int> fontWeight;       // 100..900
    std::optional<double> letterSpacing; // logical pixels added between letters
    std::optional<double> height;        // line height as a multiple of the font size
    std::optional<bool> italic;
    std::optional<QorvaTextDecoration> decoration;
    QList<QorvaFontFeature> fontFeatures;

    bool hasColor() const { return color.has_value(); }
    // An invalid colour when the style sets none.
    QColor colorValue() const { return color.value_or(QColor()); }
    // Empty when the style sets none.
    QString fontFamilyValue() const { return fontFamily.value_or(QString()); }
    bool hasFontSize() const { return fontSize.has_value(); }
    double fontSizeValue() const { return fontSize.value_or(0); }
    bool hasFontWeight() const { return fontWeight.has_value(); }
    int fontWeightValue() const { return fontWeight.value_or(0); }
    bool hasLetterSpacing() const { return letterSpacing.has_value(); }
    double letterSpacingValue() const { return letterSpacing.value_or(0); }
    bool hasHeight() const { return height.has_value(); }
    double heightValue() const { return height.value_or(0); }
    // height x fontSize, for a fixed line height; 0 when either is unset.
    double lineHeightPixels() const;
    bool italicValue() const { return italic.value_or(false); }
    // "none" when unset.
    QString decorationName() const;
    // "tnum=1", ...
    QStringList fontFeatureTexts() const;
    bool tabularFigures() const;

    // `base` with every property this style sets applied to it. With tabular figures before Qt 6.7,
    // a family that has a tabular copy (QorvaFonts::tabularFamilyFor) is preceded by that copy.
    Q_INVOKABLE QFont fontOver(const QFont& base) const;
    QFont font() const { return fontOver(QFont()); }
};

} // namespace qorva
