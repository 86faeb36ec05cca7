#pragma once

// The modifier dialog's breakpoints and sizes for one screen size.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qorva {

struct KioskModifierDialogMetrics {
    Q_GADGET
    QML_VALUE_TYPE(kioskModifierDialogMetrics)
    Q_PROPERTY(bool narrow MEMBER narrow CONSTANT)
    Q_PROPERTY(bool textCompact MEMBER textCompact CONSTANT)
    Q_PROPERTY(bool tiny MEMBER tiny CONSTANT)
    Q_PROPERTY(bool isShort MEMBER isShort CONSTANT)
    Q_PROPERTY(bool headerScrolls MEMBER headerScrolls CONSTANT)
    Q_PROPERTY(bool heroHeader MEMBER heroHeader CONSTANT)
    Q_PROPERTY(double maxWidth MEMBER maxWidth CONSTANT)
    Q_PROPERTY(double maxHeight MEMBER maxHeight CONSTANT)
    Q_PROPERTY(double cornerRadius MEMBER cornerRadius CONSTANT)
    Q_PROPERTY(double heroHeight MEMBER heroHeight CONSTANT)
    Q_PROPERTY(double heroTitleSize MEMBER heroTitleSize CONSTANT)
    Q_PROPERTY(double compactTitleSize MEMBER compactTitleSize CONSTANT)
    Q_PROPERTY(double confirmLabelSize MEMBER confirmLabelSize CONSTANT)
    Q_PROPERTY(double quantityButtonWidth MEMBER quantityButtonWidth CONSTANT)
    Q_PROPERTY(double quantityFigureSize MEMBER quantityFigureSize CONSTANT)
    Q_PROPERTY(double footerControlHeight MEMBER footerControlHeight CONSTANT)
    Q_PROPERTY(bool showBagIcon MEMBER showBagIcon CONSTANT)
    Q_PROPERTY(double bodyPadding MEMBER bodyPadding CONSTANT)
    Q_PROPERTY(double bodySpacing MEMBER bodySpacing CONSTANT)
    Q_PROPERTY(double footerPadding MEMBER footerPadding CONSTANT)
    Q_PROPERTY(double groupPadding MEMBER groupPadding CONSTANT)
    Q_PROPERTY(double groupTitleSize MEMBER groupTitleSize CONSTANT)
    Q_PROPERTY(double optionTextSize MEMBER optionTextSize CONSTANT)

public:
    // w < 620 or h < 520.
    bool narrow = false;
    // w < 420: compact badge texts, smaller cards, titles and quantity controls.
    bool textCompact = false;
    // w < 390: no bag icon on the confirm button.
    bool tiny = false;
    // h < 540: the compact header.
    bool isShort = false;
    // The dialog's maximum height is below 380: the compact header scrolls with the body.
    bool headerScrolls = false;
    // Neither short nor scrolling header.
    bool heroHeader = true;
    double maxWidth = 760;
    double maxHeight = 880;
    double cornerRadius = 22;
    double heroHeight = 196;
    double heroTitleSize = 24;
    double compactTitleSize = 17;
    double confirmLabelSize = 16.5;
    double quantityButtonWidth = 52;
    double quantityFigureSize = 20;
    double footerControlHeight = 56;
    bool showBagIcon = true;
    double bodyPadding = 20;
    double bodySpacing = 16;
    double footerPadding = 16;
    double groupPadding = 16;
    double groupTitleSize = 16.5;
    double optionTextSize = 15;

    // The screen's size, its top and bottom safe insets, the on-screen keyboard's height and
    // the theme's card radius.
    static KioskModifierDialogMetrics of(double width, double height, double safeTop = 0,
                                         double safeBottom = 0, double keyboardInset = 0,
                                         double cardRadius = 18);
};

} // namespace qorva
