#pragma once

// The kiosk shell's decisions and measures, apart from any window: what a tapped promo banner
// does, what the abandon button does, the top bar's size classes and the step entrance motion.

#include "controllers/kiosk_step.h"
#include "models/product.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

struct KioskPromoBanner;

// What a tapped promo banner asks of the flow controller.
struct KioskBannerRoute {
    // The category to select, when any.
    std::optional<QString> category;
    // Start the order (the attract step).
    bool startOrder = false;
    // The product to run through the product action (the catalogue step).
    std::optional<Product> product;

    friend bool operator==(const KioskBannerRoute&, const KioskBannerRoute&) = default;
};

// The banner's linked product (the first with its id) wins; without one, its linked category
// when the catalogue lists it. On the attract step the order starts either way; in the
// catalogue the found product goes through the product action; elsewhere nothing more.
KioskBannerRoute routePromoBanner(const KioskPromoBanner& banner, const QList<Product>& products,
                                  const QStringList& availableCategories, KioskStep step);

// What the abandon button does.
enum class KioskAbandonAction { nothing, resetNow, confirm };

template <> struct EnumInfo<KioskAbandonAction> {
    static constexpr std::string_view typeName = "KioskAbandonAction";
    static constexpr std::array<std::string_view, 3> names = {"nothing", "resetNow", "confirm"};
};

// Nothing while an order is being submitted; back to the attract screen at once with an empty
// cart; otherwise ask first.
KioskAbandonAction abandonAction(bool isSubmitting, bool isCartEmpty);

// The top bar's measures for a screen of W x H logical pixels on a step.
class KioskTopBarLayout {
    Q_GADGET
    QML_VALUE_TYPE(kioskTopBarLayout)
    Q_PROPERTY(bool compact MEMBER compact CONSTANT)
    Q_PROPERTY(bool narrow MEMBER narrow CONSTANT)
    Q_PROPERTY(bool isShort MEMBER isShort CONSTANT)
    Q_PROPERTY(bool wide MEMBER wide CONSTANT)
    Q_PROPERTY(bool showPills MEMBER showPills CONSTANT)
    Q_PROPERTY(bool showSlogan MEMBER showSlogan CONSTANT)
    Q_PROPERTY(bool storeNameHidden MEMBER storeNameHidden CONSTANT)
    Q_PROPERTY(bool showLowReachSwitch MEMBER showLowReachSwitch CONSTANT)
    Q_PROPERTY(bool showBack MEMBER showBack CONSTANT)
    Q_PROPERTY(bool showAbandon MEMBER showAbandon CONSTANT)
    Q_PROPERTY(bool abandonAsIcon MEMBER abandonAsIcon CONSTANT)
    Q_PROPERTY(bool showChannel MEMBER showChannel CONSTANT)
    Q_PROPERTY(bool channelLabelShown MEMBER channelLabelShown CONSTANT)
    Q_PROPERTY(bool showGlobe MEMBER showGlobe CONSTANT)
    Q_PROPERTY(double controlSize MEMBER controlSize CONSTANT)
    Q_PROPERTY(double barMaxHeight MEMBER barMaxHeight CONSTANT)
    Q_PROPERTY(double logoSize MEMBER logoSize CONSTANT)
    Q_PROPERTY(double logoMaxAspect MEMBER logoMaxAspect CONSTANT)
    Q_PROPERTY(double backIconSize MEMBER backIconSize CONSTANT)
    Q_PROPERTY(double storeNameSize MEMBER storeNameSize CONSTANT)
    Q_PROPERTY(double sideMargin MEMBER sideMargin CONSTANT)
    Q_PROPERTY(double verticalMargin MEMBER verticalMargin CONSTANT)
    Q_PROPERTY(double logoGap MEMBER logoGap CONSTANT)
    Q_PROPERTY(double gap MEMBER gap CONSTANT)
    Q_PROPERTY(double languageMinWidth MEMBER languageMinWidth CONSTANT)
    Q_PROPERTY(double languageMaxWidth MEMBER languageMaxWidth CONSTANT)
    Q_PROPERTY(double languageHeight MEMBER languageHeight CONSTANT)

public:
    static constexpr double kCompactBelow = 880;
    static constexpr double kNarrowBelow = 560;
    static constexpr double kShortBelow = 460;
    static constexpr double kWideFrom = 980;
    static constexpr double kStoreNameHiddenBelow = 450;

    bool compact = false;
    bool narrow = false;
    bool isShort = false;
    bool wide = false;
    bool showPills = false;
    bool showSlogan = false;
    bool storeNameHidden = false;
    bool showLowReachSwitch = false;
    bool showBack = true;
    bool showAbandon = true;
    bool abandonAsIcon = false;
    bool showChannel = true;
    bool channelLabelShown = true;
    bool showGlobe = true;
    double controlSize = 46;
    double barMaxHeight = 0; // 0: no cap
    double logoSize = 40;
    double logoMaxAspect = 2.2;
    double backIconSize = 24;
    double storeNameSize = 18.5;
    double sideMargin = 22;
    double verticalMargin = 10;
    double logoGap = 10;
    double gap = 8;
    double languageMinWidth = 44;
    double languageMaxWidth = 156;
    double languageHeight = 46;

    // `hasTentNumber`: the order carries a table-tent number; `sloganSet`: the identity's slogan
    // is not blank.
    static KioskTopBarLayout of(double width, double height, KioskStep step, bool hasTentNumber,
                                bool sloganSet);
};

// The step pills: the current pill on the three ordering steps, -1 elsewhere (no pills).
int stepPillIndex(KioskStep step);

// The entrance motion of a step view.
struct KioskStepEntrance {
    static constexpr int kDurationMs = 220;
    static constexpr double kOffset = 14;

    // The opacity and sideways shift at t in 0 .. 1 (already eased); the shift comes from the
    // end side of the reading direction.
    static double opacity(double t);
    static double shift(double t, bool isArabic);
};

// The idle warning's count: the seconds left within 0 .. 15 and the ring's share.
struct KioskIdleCount {
    static constexpr int kWarningSeconds = 15;
    static int shownSeconds(int secondsLeft);
    static double ringProgress(int secondsLeft);
};

// The entrance values for QML: `KioskShellRules.entranceShift(t, isArabic)`.
class KioskShellRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskShellRules)
    QML_SINGLETON
    Q_PROPERTY(int entranceDuration READ entranceDuration CONSTANT)
    Q_PROPERTY(int lowReachAnimationMs READ lowReachAnimationMs CONSTANT)

public:
    using QObject::QObject;
    int entranceDuration() const { return KioskStepEntrance::kDurationMs; }
    int lowReachAnimationMs() const;
    Q_INVOKABLE double entranceOpacity(double t) const { return KioskStepEntrance::opacity(t); }
    Q_INVOKABLE double entranceShift(double t, bool isArabic) const {
        return KioskStepEntrance::shift(t, isArabic);
    }
};

} // namespace qorva
