#pragma once

// The numbers of the order-type screen for the space it is given: the breakpoint flags, the
// cards' minimum height and variant, the drawings' side and every text size, plus the screen's
// own texts in French or Arabic.

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

struct KioskOrderTypeMetrics {
    Q_GADGET
    QML_VALUE_TYPE(kioskOrderTypeMetrics)
    Q_PROPERTY(bool isShort MEMBER isShort CONSTANT)
    Q_PROPERTY(bool narrow MEMBER narrow CONSTANT)
    Q_PROPERTY(bool stacked MEMBER stacked CONSTANT)
    Q_PROPERTY(bool horizontal MEMBER horizontal CONSTANT)
    Q_PROPERTY(bool compact MEMBER compact CONSTANT)
    Q_PROPERTY(double cardMinHeight MEMBER cardMinHeight CONSTANT)
    Q_PROPERTY(double drawingSize MEMBER drawingSize CONSTANT)
    Q_PROPERTY(double cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(double contentMaxWidth MEMBER contentMaxWidth CONSTANT)
    Q_PROPERTY(double headlineSize MEMBER headlineSize CONSTANT)
    Q_PROPERTY(double subheadlineSize MEMBER subheadlineSize CONSTANT)
    Q_PROPERTY(double titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(double subtitleSize MEMBER subtitleSize CONSTANT)
    Q_PROPERTY(bool showPill MEMBER showPill CONSTANT)
    Q_PROPERTY(double pillLabelSize MEMBER pillLabelSize CONSTANT)
    Q_PROPERTY(double pillLetterSpacing MEMBER pillLetterSpacing CONSTANT)
    Q_PROPERTY(QString pillArrowIcon MEMBER pillArrowIcon CONSTANT)
    Q_PROPERTY(double pagePadding MEMBER pagePadding CONSTANT)
    Q_PROPERTY(double cardSpacing MEMBER cardSpacing CONSTANT)
    Q_PROPERTY(double cardPadding MEMBER cardPadding CONSTANT)

public:
    bool isShort = false;    // height below 430
    bool narrow = false;     // width below 460
    bool stacked = false;    // width below 560: one card above the other
    bool horizontal = false; // stacked and not narrow: the drawing beside the texts
    bool compact = false;    // the short variant

    double cardMinHeight = 0;
    double drawingSize = 0;
    double cardRadius = 0; // the theme's card radius + 4, within 18..28
    double contentMaxWidth = 880;

    double headlineSize = 0;
    double subheadlineSize = 0;
    double titleSize = 0;
    double subtitleSize = 0;
    bool showPill = false;
    double pillLabelSize = 0;
    double pillLetterSpacing = 0;
    QString pillArrowIcon; // "arrow_forward" in French, "arrow_back" in Arabic

    double pagePadding = 0;
    double cardSpacing = 0;
    double cardPadding = 0;

    // `area`: the space the view is given; `cardRadius`: the theme's.
    static KioskOrderTypeMetrics compute(const QSizeF& area, double cardRadius, bool isArabic);
};

// The screen's own texts.
struct KioskOrderTypeTexts {
    Q_GADGET
    QML_VALUE_TYPE(kioskOrderTypeTexts)
    Q_PROPERTY(QString headline MEMBER headline CONSTANT)
    Q_PROPERTY(QString subheadline MEMBER subheadline CONSTANT)
    Q_PROPERTY(QString actionLabel MEMBER actionLabel CONSTANT)

public:
    QString headline;
    QString subheadline;
    QString actionLabel;

    static KioskOrderTypeTexts of(bool isArabic);
};

} // namespace qorva
