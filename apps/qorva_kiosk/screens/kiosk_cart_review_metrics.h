/*
 * Carries the sizes and switches of the cart review page as one plain value that QML reads by
 * property name. The member initialisers describe the roomy page, with the title shown, cart lines
 * in one row and the dock not stacked, and the static factory supplies the value for a given width
 * and height. Nothing in the value follows a resize, so a new size needs a new value.
 */
#pragma once

// The cart review's breakpoints and sizes for one screen size.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qorva {

// The initialisers belong together: the 112 total box goes with narrow being false, so changing
// one default alone can leave a mixed layout.
struct KioskCartReviewMetrics {
    // QML sees only what is declared as a property, so a new member needs its own line in this
    // list. CONSTANT means no change signal: a binding updates only when the whole value is
    // replaced.
    Q_GADGET
    QML_VALUE_TYPE(kioskCartReviewMetrics)
    Q_PROPERTY(bool narrow MEMBER narrow CONSTANT)
    Q_PROPERTY(bool isShort MEMBER isShort CONSTANT)
    Q_PROPERTY(bool showTitle MEMBER showTitle CONSTANT)
    Q_PROPERTY(bool stackedDock MEMBER stackedDock CONSTANT)
    Q_PROPERTY(double contentMaxWidth MEMBER contentMaxWidth CONSTANT)
    Q_PROPERTY(double pageMargin MEMBER pageMargin CONSTANT)
    Q_PROPERTY(double titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(double lineSpacing MEMBER lineSpacing CONSTANT)
    Q_PROPERTY(double artworkWidth MEMBER artworkWidth CONSTANT)
    Q_PROPERTY(double artworkHeight MEMBER artworkHeight CONSTANT)
    Q_PROPERTY(double lineTitleSize MEMBER lineTitleSize CONSTANT)
    Q_PROPERTY(double stepperButtonSize MEMBER stepperButtonSize CONSTANT)
    Q_PROPERTY(double totalBoxWidth MEMBER totalBoxWidth CONSTANT)
    Q_PROPERTY(double upsellCardWidth MEMBER upsellCardWidth CONSTANT)
    Q_PROPERTY(double upsellHeadingSize MEMBER upsellHeadingSize CONSTANT)
    Q_PROPERTY(double upsellListHeight MEMBER upsellListHeight CONSTANT)
    Q_PROPERTY(double upsellImageHeight MEMBER upsellImageHeight CONSTANT)
    Q_PROPERTY(int upsellNameLines MEMBER upsellNameLines CONSTANT)
    Q_PROPERTY(double upsellAddHeight MEMBER upsellAddHeight CONSTANT)
    Q_PROPERTY(double checkoutHeight MEMBER checkoutHeight CONSTANT)
    Q_PROPERTY(double checkoutLabelSize MEMBER checkoutLabelSize CONSTANT)
    Q_PROPERTY(double continueHeight MEMBER continueHeight CONSTANT)

public:
    // w < 720: two-row cart lines, stacked dock.
    bool narrow = false;
    // h < 460: no title row, a lower upsell strip and dock.
    bool isShort = false;
    bool showTitle = true;
    bool stackedDock = false;
    double contentMaxWidth = 960;
    double pageMargin = 28;
    double titleSize = 28;
    double lineSpacing = 12;
    double artworkWidth = 84;
    double artworkHeight = 70;
    double lineTitleSize = 16.5;
    double stepperButtonSize = 48;
    // The line total's box in the one-row line; 0 in the two-row line (it fills the rest).
    double totalBoxWidth = 112;
    double upsellCardWidth = 186;
    double upsellHeadingSize = 17;
    double upsellListHeight = 230;
    double upsellImageHeight = 96;
    int upsellNameLines = 2;
    double upsellAddHeight = 42;
    double checkoutHeight = 62;
    double checkoutLabelSize = 17;
    double continueHeight = 62;

    // Being static, it depends on the two arguments alone; KioskCartReviewState::metricsFor hands
    // it to QML unchanged.
    static KioskCartReviewMetrics of(double width, double height);
};

} // namespace qorva
