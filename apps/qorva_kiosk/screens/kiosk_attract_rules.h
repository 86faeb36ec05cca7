#pragma once

// The attract screen's rules beside its metrics: the brand title, which controls stand in their
// dark style in each layout, the looks of the call to action, the quick buttons and the toggles,
// the brand name's form, the carousel's banners, and the screen's own texts.

#include "models/kiosk_promo_banner.h"
#include "models/restaurant_visual_identity.h"
#include "theme/kiosk_theme_tokens.h"
#include "utils/kiosk_layout_resolver.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

// Which parts of a layout stand in their dark style (white texts, translucent dark fills).
struct KioskAttractDarkStyles {
    Q_GADGET
    QML_VALUE_TYPE(kioskAttractDarkStyles)
    Q_PROPERTY(bool logo MEMBER logo CONSTANT)
    Q_PROPERTY(bool texts MEMBER texts CONSTANT)
    Q_PROPERTY(bool cta MEMBER cta CONSTANT)
    Q_PROPERTY(bool quick MEMBER quick CONSTANT)
    Q_PROPERTY(bool utilities MEMBER utilities CONSTANT)

public:
    bool logo = false;
    bool texts = false; // the brand name, headline and slogan in white
    bool cta = false;
    bool quick = false;
    bool utilities = false;

    friend bool operator==(const KioskAttractDarkStyles&, const KioskAttractDarkStyles&) = default;
};

// The call to action's look.
struct KioskAttractCtaStyle {
    Q_GADGET
    QML_VALUE_TYPE(kioskAttractCtaStyle)
    Q_PROPERTY(bool outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor borderColor MEMBER borderColor CONSTANT)
    Q_PROPERTY(double borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(QVariantList glow READ glowValues CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(double iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(double textSize MEMBER textSize CONSTANT)

public:
    bool outline = false;
    QColor fill;
    QColor borderColor; // transparent without a border
    double borderWidth = 0;
    QList<KioskBoxShadow> glow;
    QColor ink;
    double iconSize = 26;
    double textSize = 18.5;

    QVariantList glowValues() const;
};

// The look of a quick channel button or a floating toggle on its background.
struct KioskAttractChipStyle {
    Q_GADGET
    QML_VALUE_TYPE(kioskAttractChipStyle)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor borderColor MEMBER borderColor CONSTANT)
    Q_PROPERTY(double borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText CONSTANT)
    Q_PROPERTY(QColor icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor iconCircle MEMBER iconCircle CONSTANT)
    Q_PROPERTY(QColor emphasis MEMBER emphasis CONSTANT)
    Q_PROPERTY(QColor dimmed MEMBER dimmed CONSTANT)
    Q_PROPERTY(QVariantList shadows READ shadowValues CONSTANT)

public:
    QColor fill;
    QColor borderColor;
    double borderWidth = 1;
    QColor text;          // label
    QColor secondaryText; // subtitle
    QColor icon;
    QColor iconCircle; // behind the icon of a card-shaped quick button
    QColor emphasis;   // the current language's label
    QColor dimmed;     // the other language's label
    QList<KioskBoxShadow> shadows;

    QVariantList shadowValues() const;
};

// The brand block's and headline's colours.
struct KioskAttractTextColors {
    Q_GADGET
    QML_VALUE_TYPE(kioskAttractTextColors)
    Q_PROPERTY(QColor headline MEMBER headline CONSTANT)
    Q_PROPERTY(QColor slogan MEMBER slogan CONSTANT)
    Q_PROPERTY(QColor brandName MEMBER brandName CONSTANT)

public:
    QColor headline;
    QColor slogan;
    QColor brandName;
};

// The screen's own texts (those the shared text table does not hold).
struct KioskAttractTexts {
    Q_GADGET
    QML_VALUE_TYPE(kioskAttractTexts)
    Q_PROPERTY(QString lowReachLabel MEMBER lowReachLabel CONSTANT)
    Q_PROPERTY(QString frenchLabel MEMBER frenchLabel CONSTANT)
    Q_PROPERTY(QString arabicLabel MEMBER arabicLabel CONSTANT)
    Q_PROPERTY(QString languageSeparator MEMBER languageSeparator CONSTANT)
    Q_PROPERTY(QString separatorFontFamily MEMBER separatorFontFamily CONSTANT)
    Q_PROPERTY(QString arabicLabelFontFamily MEMBER arabicLabelFontFamily CONSTANT)

public:
    QString lowReachLabel;
    QString frenchLabel;
    QString arabicLabel;
    QString languageSeparator;
    QString separatorFontFamily;   // "Cairo" in Arabic, "PlusJakartaSans" in French
    QString arabicLabelFontFamily; // always "Cairo"

    static KioskAttractTexts of(bool isArabic);
};

struct KioskAttractRules {
    KioskAttractRules() = delete;

    // The identity's brand name trimmed; when that is empty, the client's store name trimmed.
    static QString brandTitle(const RestaurantVisualIdentity& identity, const QString& storeName);
    // The brand name stands under the logo: enabled by the identity and not empty.
    static bool showsBrandName(const RestaurantVisualIdentity& identity, const QString& brandTitle);
    // In capitals in the editorial and minimal layouts.
    static QString brandNameText(KioskAttractLayoutMode layout, const QString& brandTitle);
    // The spaced capitals of the editorial (2.2) and minimal (2) layouts in French; none in Arabic
    // and in the cinematic layout, whose brand name keeps the display style's own spacing.
    static std::optional<double> brandNameLetterSpacing(KioskAttractLayoutMode layout, bool isArabic);

    // The banners the carousel shows: the identity's active ones, with the demo photographs in
    // demo mode.
    static QList<KioskPromoBanner> banners(const RestaurantVisualIdentity& identity, bool isDemo);
    // The carousel is enabled and has banners to show.
    static bool showsCarousel(const RestaurantVisualIdentity& identity,
                              const QList<KioskPromoBanner>& banners);

    static KioskAttractDarkStyles darkStyles(KioskAttractLayoutMode layout,
                                             const RestaurantVisualIdentity& identity,
                                             const KioskThemeTokens& tokens, bool portrait);
    // "outline" (exactly) gives the bordered style without glow; anything else the filled one.
    static bool ctaIsOutline(const RestaurantVisualIdentity& identity);
    static KioskAttractCtaStyle ctaStyle(const RestaurantVisualIdentity& identity,
                                         const KioskThemeTokens& tokens, bool onDark, bool compact);
    static KioskAttractChipStyle chipStyle(const KioskThemeTokens& tokens, bool onDark);
    static KioskAttractTextColors textColors(KioskAttractLayoutMode layout,
                                             const RestaurantVisualIdentity& identity,
                                             const KioskThemeTokens& tokens);
};

} // namespace qorva
