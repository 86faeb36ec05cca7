/*
 * Turns the optional properties of a text style into a concrete QFont and into the plain values
 * that QML reads. fontOver() starts from the caller's font and overwrites just what the style
 * sets, so styles can be layered. Colour and line height have no place in a QFont and are left to
 * the view.
 */
#include "qorva_text_style.h"

#include "qorva_fonts.h"

namespace qorva {

// A height of 1.5 with a font size of 16 gives 24.
double QorvaTextStyle::lineHeightPixels() const {
    return height && fontSize ? *height * *fontSize : 0;
}

QString QorvaTextStyle::decorationName() const {
    return enumName(decoration.value_or(QorvaTextDecoration::none));
}

QStringList QorvaTextStyle::fontFeatureTexts() const {
    QStringList texts;
    for (const QorvaFontFeature& feature : fontFeatures)
        texts.append(feature.tag + u'=' + QString::number(feature.value));
    return texts;
}

// The first "tnum" entry decides: a value of 0 turns the figures off even if a later entry sets 1.
bool QorvaTextStyle::tabularFigures() const {
    for (const QorvaFontFeature& feature : fontFeatures)
        if (feature.tag == QLatin1String("tnum"))
            return feature.value != 0;
    return false;
}

QFont QorvaTextStyle::fontOver(const QFont& base) const {
    QFont f = base;
    if (fontFamily)
        f.setFamilies({*fontFamily});
    // Qt takes whole pixel sizes above zero: 13.5 becomes 14 and 0.3 becomes 1.
    if (fontSize)
        f.setPixelSize(qMax(1, qRound(*fontSize)));
    if (fontWeight)
        f.setWeight(static_cast<QFont::Weight>(qBound(1, *fontWeight, 1000)));
    if (letterSpacing)
        f.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    if (italic)
        f.setItalic(*italic);
    // All three lines are written, so `none` also clears an underline that the base font had.
    if (decoration) {
        f.setUnderline(*decoration == QorvaTextDecoration::underline);
        f.setOverline(*decoration == QorvaTextDecoration::overline);
        f.setStrikeOut(*decoration == QorvaTextDecoration::lineThrough);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    for (const QorvaFontFeature& feature : fontFeatures) {
        const QByteArray tag = feature.tag.toLatin1();
        // A tag that does not parse as an OpenType tag is skipped.
        if (const auto t = QFont::Tag::fromString(tag))
            f.setFeature(*t, static_cast<quint32>(feature.value));
    }
#else
    // No features before Qt 6.7: tabular figures come from the tabular copy of the family, the
    // family itself kept behind it.
    if (tabularFigures()) {
        QStringList families;
        for (const QString& family : f.families()) {
            if (const QString tabular = QorvaFonts::tabularFamilyFor(family); !tabular.isEmpty())
                families.append(tabular);
            families.append(family);
        }
        // Applying the style to [Tabular, Family] builds [Tabular, Family] again once the repeats
        // are dropped.
        families.removeDuplicates(); // a style applied twice
        if (families != f.families())
            f.setFamilies(families);
    }
#endif
    return f;
}

} // namespace qorva
