#pragma once

// Every number of the attract screen for one layout and one size: the breakpoint flags, the
// bands and shades of the cinematic poster, the shares of the editorial split, the column of the
// minimal poster, and the sizes and variants of the logo, texts, buttons and toggles each layout
// puts in them. The view binds these and draws.

#include "utils/kiosk_layout_resolver.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

struct KioskAttractMetrics {
    Q_GADGET
    QML_VALUE_TYPE(kioskAttractMetrics)
    Q_PROPERTY(QString layout READ layoutName CONSTANT)
    Q_PROPERTY(bool compact MEMBER compact CONSTANT)
    Q_PROPERTY(bool narrow MEMBER narrow CONSTANT)
    Q_PROPERTY(bool isShort MEMBER isShort CONSTANT)
    Q_PROPERTY(bool portrait MEMBER portrait CONSTANT)
    Q_PROPERTY(bool midHeight MEMBER midHeight CONSTANT)
    Q_PROPERTY(bool tallPortrait MEMBER tallPortrait CONSTANT)
    Q_PROPERTY(bool lowPortrait MEMBER lowPortrait CONSTANT)
    Q_PROPERTY(bool showLowReachToggle MEMBER showLowReachToggle CONSTANT)
    Q_PROPERTY(bool utilitiesCompact MEMBER utilitiesCompact CONSTANT)
    Q_PROPERTY(double logoSize MEMBER logoSize CONSTANT)
    Q_PROPERTY(bool applyLogoScale MEMBER applyLogoScale CONSTANT)
    Q_PROPERTY(double brandNameSize MEMBER brandNameSize CONSTANT)
    Q_PROPERTY(double headlineSize MEMBER headlineSize CONSTANT)
    Q_PROPERTY(bool showSlogan MEMBER showSlogan CONSTANT)
    Q_PROPERTY(bool slideshowCompact MEMBER slideshowCompact CONSTANT)
    Q_PROPERTY(bool quickCompact MEMBER quickCompact CONSTANT)
    Q_PROPERTY(double quickMinHeight MEMBER quickMinHeight CONSTANT)
    Q_PROPERTY(bool quickSubtitles MEMBER quickSubtitles CONSTANT)
    Q_PROPERTY(bool ctaCompact MEMBER ctaCompact CONSTANT)
    Q_PROPERTY(bool ctaFullWidth MEMBER ctaFullWidth CONSTANT)
    Q_PROPERTY(double ctaMinHeight MEMBER ctaMinHeight CONSTANT)
    Q_PROPERTY(double topBand MEMBER topBand CONSTANT)
    Q_PROPERTY(double bottomBand MEMBER bottomBand CONSTANT)
    Q_PROPERTY(double topShadeHeight MEMBER topShadeHeight CONSTANT)
    Q_PROPERTY(double bottomShadeHeight MEMBER bottomShadeHeight CONSTANT)
    Q_PROPERTY(double titlePaddingTop MEMBER titlePaddingTop CONSTANT)
    Q_PROPERTY(double titlePaddingBottom MEMBER titlePaddingBottom CONSTANT)
    Q_PROPERTY(double titlePaddingSides MEMBER titlePaddingSides CONSTANT)
    Q_PROPERTY(bool titleCentred MEMBER titleCentred CONSTANT)
    Q_PROPERTY(double mediaShare MEMBER mediaShare CONSTANT)
    Q_PROPERTY(double columnMaxWidth MEMBER columnMaxWidth CONSTANT)
    Q_PROPERTY(double framedSlideshowHeight MEMBER framedSlideshowHeight CONSTANT)
    Q_PROPERTY(bool quickSideBySide MEMBER quickSideBySide CONSTANT)
    Q_PROPERTY(double quickSpacing MEMBER quickSpacing CONSTANT)
    Q_PROPERTY(double quickLineSpacing MEMBER quickLineSpacing CONSTANT)
    Q_PROPERTY(double edgePadding MEMBER edgePadding CONSTANT)
    Q_PROPERTY(double controlsBottomInset MEMBER controlsBottomInset CONSTANT)

public:
    KioskAttractLayoutMode layout = KioskAttractLayoutMode::cinematicFullBleed;

    // Flags of the space given to the view (W x H), portrait from the whole screen.
    bool compact = false;      // W below 680
    bool narrow = false;       // W below 420
    bool isShort = false;      // H below 500
    bool portrait = false;     // the screen is a portrait totem
    bool midHeight = false;    // H below 700
    bool tallPortrait = false; // portrait and H at least 720
    bool lowPortrait = false;  // portrait and H below 720

    // The floating toggles.
    bool showLowReachToggle = false; // only on a tall portrait
    bool utilitiesCompact = false;   // the low-reach toggle shows its icon alone

    // Brand block.
    double logoSize = 0;
    bool applyLogoScale = false;
    double brandNameSize = 0; // display size of the brand name (cinematic); label size elsewhere
    double headlineSize = 0;  // editorial and minimal
    bool showSlogan = false;

    // Slideshow and controls.
    bool slideshowCompact = false;
    bool quickCompact = false;
    double quickMinHeight = 0;
    bool quickSubtitles = false; // editorial only
    bool ctaCompact = false;
    bool ctaFullWidth = false;
    double ctaMinHeight = 0;

    // Cinematic: room kept for the header and the controls, the two shades, and the padding of
    // the slideshow's title block (centred in portrait, at the start side in landscape).
    double topBand = 0;
    double bottomBand = 0;
    double topShadeHeight = 0;
    double bottomShadeHeight = 0;
    double titlePaddingTop = 0;
    double titlePaddingBottom = 0;
    double titlePaddingSides = 0;
    bool titleCentred = false;

    // Editorial: the media side's share of the screen (above in portrait, at the start side in
    // landscape); the panel takes the rest.
    double mediaShare = 0;

    // Minimal: the centred column and its framed slideshow; the quick buttons side by side (compact
    // width) or in a wrapping row.
    double columnMaxWidth = 0;
    double framedSlideshowHeight = 0;
    bool quickSideBySide = false;
    double quickSpacing = 0;
    double quickLineSpacing = 0;

    // Space between the screen's edges and the controls, headers and columns; below the
    // cinematic controls, room for the slideshow's dots.
    double edgePadding = 0;
    double controlsBottomInset = 0;

    // The metrics of `layout` for a view of `area` on a screen of `screen`.
    static KioskAttractMetrics compute(KioskAttractLayoutMode layout, const QSizeF& area,
                                       const QSizeF& screen);

    QString layoutName() const;
};

} // namespace qorva
