#pragma once

// The geometry of the catalogue screen for one size: which navigation, rails and dock show, the
// side margin, the product columns and the heights of the sections. Everything the QML lays out
// by a number or a breakpoint comes from here.
//
// The view measures its own area (width and height of the space the shell leaves it), except for
// the portrait flag, which follows the whole screen.

#include "utils/kiosk_layout_resolver.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

struct KioskCatalogLayoutInput {
    double width = 0;        // the view's own area
    double height = 0;       //
    double screenWidth = 0;  // the whole screen (portrait flag)
    double screenHeight = 0; //
    KioskMenuLayoutMode mode = KioskMenuLayoutMode::sidebarGrid;
    int categoryCount = 0;
    // The scaled size of a size-1 text; limited to 1.0..1.8 (anything else, not a number
    // included, counts as the nearest bound, or 1).
    double textScale = 1.0;
    // The tokens' card radius (for the promo strip's corners).
    double cardRadius = 20;
};

struct KioskCatalogLayout {
    Q_GADGET
    QML_VALUE_TYPE(kioskCatalogLayout)
    Q_PROPERTY(QString mode READ modeName CONSTANT)
    Q_PROPERTY(bool portrait MEMBER portrait CONSTANT)
    Q_PROPERTY(bool isShort MEMBER isShort CONSTANT)
    Q_PROPERTY(bool showsMiniCartRail MEMBER showsMiniCartRail CONSTANT)
    Q_PROPERTY(bool showsLeftRail MEMBER showsLeftRail CONSTANT)
    Q_PROPERTY(bool showsTopBar MEMBER showsTopBar CONSTANT)
    Q_PROPERTY(bool showsBottomDock MEMBER showsBottomDock CONSTANT)
    Q_PROPERTY(double sideMargin MEMBER sideMargin CONSTANT)
    Q_PROPERTY(double textScale MEMBER textScale CONSTANT)
    Q_PROPERTY(double textAllowance MEMBER textAllowance CONSTANT)
    Q_PROPERTY(double topBarHeight MEMBER topBarHeight CONSTANT)
    Q_PROPERTY(double pillMinHeight MEMBER pillMinHeight CONSTANT)
    Q_PROPERTY(double pillThumbnailSize MEMBER pillThumbnailSize CONSTANT)
    Q_PROPERTY(double pillVerticalInset MEMBER pillVerticalInset CONSTANT)
    Q_PROPERTY(double leftRailWidth MEMBER leftRailWidth CONSTANT)
    Q_PROPERTY(double miniCartRailWidth MEMBER miniCartRailWidth CONSTANT)
    Q_PROPERTY(double centreWidth MEMBER centreWidth CONSTANT)
    Q_PROPERTY(double contentWidth MEMBER contentWidth CONSTANT)
    Q_PROPERTY(bool editorial MEMBER editorial CONSTANT)
    Q_PROPERTY(int columns MEMBER columns CONSTANT)
    Q_PROPERTY(double gap MEMBER gap CONSTANT)
    Q_PROPERTY(double columnWidth MEMBER columnWidth CONSTANT)
    Q_PROPERTY(bool compact MEMBER compact CONSTANT)
    Q_PROPERTY(double imageHeight MEMBER imageHeight CONSTANT)
    Q_PROPERTY(double tileHeight MEMBER tileHeight CONSTANT)
    Q_PROPERTY(double gridTopInset MEMBER gridTopInset CONSTANT)
    Q_PROPERTY(double gridBottomInset MEMBER gridBottomInset CONSTANT)
    Q_PROPERTY(double promoStripHeight MEMBER promoStripHeight CONSTANT)
    Q_PROPERTY(double promoStripRadius MEMBER promoStripRadius CONSTANT)
    Q_PROPERTY(double dockButtonHeight MEMBER dockButtonHeight CONSTANT)
    Q_PROPERTY(bool compactHeading MEMBER compactHeading CONSTANT)

public:
    KioskMenuLayoutMode menuMode = KioskMenuLayoutMode::sidebarGrid;
    bool portrait = false;
    bool isShort = false;
    bool showsMiniCartRail = false;
    // The rail is due and there is a category to list.
    bool showsLeftRail = false;
    bool showsTopBar = false;
    bool showsBottomDock = true;
    double sideMargin = 22;
    double textScale = 1.0;
    double textAllowance = 0;
    double topBarHeight = 72;
    double pillMinHeight = 50;
    double pillThumbnailSize = 38;
    double pillVerticalInset = 11;
    double leftRailWidth = 212;
    double miniCartRailWidth = 332;
    // The centre surface's width (the area less the rails shown) and W, its width less the side
    // margins, limited to 220..4000.
    double centreWidth = 0;
    double contentWidth = 220;
    bool editorial = false;
    int columns = 1;
    double gap = 12;
    double columnWidth = 0;
    // Grid cards: the column is narrower than 195.
    bool compact = false;
    double imageHeight = 0;
    double tileHeight = 0;
    double gridTopInset = 8;
    double gridBottomInset = 22;
    double promoStripHeight = 122;
    double promoStripRadius = 18;
    double dockButtonHeight = 58;
    bool compactHeading = false;

    QString modeName() const;

    static constexpr double kLeftRailWidth = 212;
    static constexpr double kMiniCartRailWidth = 332;

    static KioskCatalogLayout resolve(const KioskCatalogLayoutInput& input);
    // The text scale as the layout uses it.
    static double clampTextScale(double textScale);
};

// For QML: `KioskCatalogLayoutRules.resolve(width, height, screenWidth, screenHeight, mode,
// categoryCount, textScale, cardRadius)`, the mode by its member name.
class KioskCatalogLayoutRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskCatalogLayoutRules)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE qorva::KioskCatalogLayout resolve(double width, double height, double screenWidth,
                                                  double screenHeight, const QString& mode, int categoryCount,
                                                  double textScale, double cardRadius) const;
};

} // namespace qorva
