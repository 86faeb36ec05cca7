#pragma once

// The animated promo title's rules: its size steps from the height it is given, and the
// entrance effect's values at a point v (0..1) of the 520 ms entrance.

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

struct KioskMotionTitleLayout {
    Q_GADGET
    QML_VALUE_TYPE(kioskMotionTitleLayout)
    Q_PROPERTY(bool compact MEMBER compact CONSTANT)
    Q_PROPERTY(bool small MEMBER small CONSTANT)
    Q_PROPERTY(bool tiny MEMBER tiny CONSTANT)
    Q_PROPERTY(bool pillsShown MEMBER pillsShown CONSTANT)
    Q_PROPERTY(bool badgeShown MEMBER badgeShown CONSTANT)
    Q_PROPERTY(bool priceShown MEMBER priceShown CONSTANT)
    Q_PROPERTY(bool subtitleShown MEMBER subtitleShown CONSTANT)
    Q_PROPERTY(double pillSpacing MEMBER pillSpacing CONSTANT)
    Q_PROPERTY(double pillRunSpacing MEMBER pillRunSpacing CONSTANT)
    Q_PROPERTY(double pillsGap MEMBER pillsGap CONSTANT)
    Q_PROPERTY(double pillRadius MEMBER pillRadius CONSTANT)
    Q_PROPERTY(double pillPaddingH MEMBER pillPaddingH CONSTANT)
    Q_PROPERTY(double pillPaddingV MEMBER pillPaddingV CONSTANT)
    Q_PROPERTY(double pillIconSize MEMBER pillIconSize CONSTANT)
    Q_PROPERTY(double badgeIconGap MEMBER badgeIconGap CONSTANT)
    Q_PROPERTY(double priceIconGap MEMBER priceIconGap CONSTANT)
    Q_PROPERTY(double badgeFontSize MEMBER badgeFontSize CONSTANT)
    Q_PROPERTY(double priceFontSize MEMBER priceFontSize CONSTANT)
    Q_PROPERTY(double titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int titleMaxLines MEMBER titleMaxLines CONSTANT)
    Q_PROPERTY(double titleShadowBlur MEMBER titleShadowBlur CONSTANT)
    Q_PROPERTY(double subtitleGap MEMBER subtitleGap CONSTANT)
    Q_PROPERTY(double subtitleSize MEMBER subtitleSize CONSTANT)
    Q_PROPERTY(int subtitleMaxLines MEMBER subtitleMaxLines CONSTANT)
    Q_PROPERTY(double subtitleShadowBlur MEMBER subtitleShadowBlur CONSTANT)

public:
    bool compact = false;
    bool small = false;
    bool tiny = false;
    bool pillsShown = false;
    bool badgeShown = false;
    bool priceShown = false;
    bool subtitleShown = false;
    double pillSpacing = 0;
    double pillRunSpacing = 0;
    double pillsGap = 0;
    double pillRadius = 0;
    double pillPaddingH = 0;
    double pillPaddingV = 0;
    double pillIconSize = 0;
    double badgeIconGap = 0;
    double priceIconGap = 0;
    double badgeFontSize = 0;
    double priceFontSize = 0;
    double titleSize = 0;
    int titleMaxLines = 0;
    double titleShadowBlur = 0;
    double subtitleGap = 0;
    double subtitleSize = 0;
    int subtitleMaxLines = 0;
    double subtitleShadowBlur = 0;
};

// The column's look at one point of the entrance.
struct KioskMotionTitleFrame {
    Q_GADGET
    QML_VALUE_TYPE(kioskMotionTitleFrame)
    Q_PROPERTY(double opacity MEMBER opacity CONSTANT)
    Q_PROPERTY(double translateY MEMBER translateY CONSTANT)
    Q_PROPERTY(double scale MEMBER scale CONSTANT)
    Q_PROPERTY(double sweepCenter MEMBER sweepCenter CONSTANT)
    Q_PROPERTY(double sweepOpacity MEMBER sweepOpacity CONSTANT)

public:
    double opacity = 1;
    double translateY = 0; // downwards
    double scale = 1;      // about the centre (centred text) or the middle of the left edge
    double sweepCenter = 0;
    double sweepOpacity = 0; // 0: no sweep

    friend bool operator==(const KioskMotionTitleFrame&, const KioskMotionTitleFrame&) = default;
};

struct KioskMotionTitleRules {
    KioskMotionTitleRules() = delete;

    static constexpr int entranceMs = 520;

    // `height` none: unbounded. `badgeText` is the cleaned badge text.
    static KioskMotionTitleLayout layout(bool compact, std::optional<double> height, const QString& badgeText,
                                         const QString& priceText, const QString& subtitle);
    // `compact` is the field, not the height step; reduced motion gives the last frame.
    static KioskMotionTitleFrame frame(const QString& titleAnimation, double v, bool compact,
                                       bool animationsDisabled);
    // The title replays on a new motion key or another animation.
    static bool replays(const QString& oldKey, const QString& oldAnimation, const QString& newKey,
                        const QString& newAnimation) {
        return oldKey != newKey || oldAnimation != newAnimation;
    }
};

class KioskMotionTitleRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskMotionTitleRules)
    QML_SINGLETON
    Q_PROPERTY(int entranceMs READ entranceMs CONSTANT)
    // The fixed tones of the title: the badge pill's fill and border, the title's and the
    // subtitle's shadows, the subtitle's colour.
    Q_PROPERTY(QColor badgeFill READ badgeFill CONSTANT)
    Q_PROPERTY(QColor badgeBorder READ badgeBorder CONSTANT)
    Q_PROPERTY(QColor titleShadow READ titleShadow CONSTANT)
    Q_PROPERTY(QColor subtitleColor READ subtitleColor CONSTANT)
    Q_PROPERTY(QColor subtitleShadow READ subtitleShadow CONSTANT)
public:
    using QObject::QObject;
    int entranceMs() const { return KioskMotionTitleRules::entranceMs; }
    static QColor badgeFill() { return QColor(0, 0, 0, 133); }           // black at 52 %
    static QColor badgeBorder() { return QColor(255, 255, 255, 56); }    // white at 22 %
    static QColor titleShadow() { return QColor(0, 0, 0, 122); }         // black at 48 %
    static QColor subtitleColor() { return QColor(255, 255, 255, 230); } // white at 90 %
    static QColor subtitleShadow() { return QColor(0, 0, 0, 107); }      // black at 42 %
    // The pill ink on a fill: dark on a light colour, white otherwise.
    Q_INVOKABLE QColor inkOn(const QColor& fill) const;
    Q_INVOKABLE bool replays(const QString& oldKey, const QString& oldAnimation, const QString& newKey,
                             const QString& newAnimation) const {
        return KioskMotionTitleRules::replays(oldKey, oldAnimation, newKey, newAnimation);
    }
    // `height` not finite or below 0: unbounded.
    Q_INVOKABLE qorva::KioskMotionTitleLayout layout(bool compact, double height, const QString& badgeText,
                                                     const QString& priceText, const QString& subtitle) const;
    Q_INVOKABLE qorva::KioskMotionTitleFrame frame(const QString& titleAnimation, double v, bool compact,
                                                   bool animationsDisabled) const {
        return KioskMotionTitleRules::frame(titleAnimation, v, compact, animationsDisabled);
    }
};

} // namespace qorva
