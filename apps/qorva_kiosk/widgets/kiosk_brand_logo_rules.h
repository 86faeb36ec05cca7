#pragma once

// The numbers and colours of the brand logo and of the editorial gradient poster behind a promo
// slide, from the restaurant's visual identity.

#include "widgets/kiosk_record_values.h"

#include <QColor>
#include <QObject>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

// What the brand logo draws.
struct KioskBrandLogoMetrics {
    Q_GADGET
    QML_VALUE_TYPE(kioskBrandLogoMetrics)
    Q_PROPERTY(double side MEMBER side CONSTANT)
    Q_PROPERTY(bool hasLogo MEMBER hasLogo CONSTANT)
    Q_PROPERTY(QString frame MEMBER frame CONSTANT)
    Q_PROPERTY(double maxLogoWidth MEMBER maxLogoWidth CONSTANT)
    Q_PROPERTY(double padding MEMBER padding CONSTANT)
    Q_PROPERTY(double cornerRadius MEMBER cornerRadius CONSTANT)
    Q_PROPERTY(double imageCornerRadius MEMBER imageCornerRadius CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor borderColor MEMBER borderColor CONSTANT)
    Q_PROPERTY(double borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(double emblemSize MEMBER emblemSize CONSTANT)
    Q_PROPERTY(QColor emblemColor MEMBER emblemColor CONSTANT)
    Q_PROPERTY(qorva::KioskIconValue emblem MEMBER emblem CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)

public:
    double side = 0; // S: the box's side
    bool hasLogo = false;
    QString frame;                // "none", "circle" or "rounded"
    double maxLogoWidth = 0;      // an unframed logo's widest box (maxAspect x S)
    double padding = 0;           // inside a frame around the logo
    double cornerRadius = 0;      // of the rounded square (0 for the other frames)
    double imageCornerRadius = 0; // the logo's own clip inside the rounded square
    QColor fill;                  // transparent when there is none
    QColor borderColor;           // transparent when there is none
    double borderWidth = 0;
    double emblemSize = 0; // the emblem's glyph size
    QColor emblemColor;
    KioskIconValue emblem;
    QString accessibleName; // empty: no label

    friend bool operator==(const KioskBrandLogoMetrics&, const KioskBrandLogoMetrics&) = default;
};

// The poster behind a promo slide.
struct KioskPosterMetrics {
    Q_GADGET
    QML_VALUE_TYPE(kioskPosterMetrics)
    Q_PROPERTY(QColor startColor MEMBER startColor CONSTANT)
    Q_PROPERTY(QColor middleColor MEMBER middleColor CONSTANT)
    Q_PROPERTY(QColor endColor MEMBER endColor CONSTANT)
    Q_PROPERTY(qorva::KioskIconValue emblem MEMBER emblem CONSTANT)
    Q_PROPERTY(double emblemSize MEMBER emblemSize CONSTANT)
    Q_PROPERTY(double emblemTopOverhang MEMBER emblemTopOverhang CONSTANT)
    Q_PROPERTY(double emblemRightOverhang MEMBER emblemRightOverhang CONSTANT)

public:
    QColor startColor;
    QColor middleColor; // 55 % of the way from the start to the end colour
    QColor endColor;
    KioskIconValue emblem;
    double emblemSize = 0;
    double emblemTopOverhang = 0;   // how far the emblem's top stands above the box
    double emblemRightOverhang = 0; // how far its right edge stands beyond the box
};

struct KioskBrandLogoRules {
    KioskBrandLogoRules() = delete;

    static constexpr double defaultMaxAspect = 2.3;

    // The factor of a logoScale: "small" 0.78, "medium" 1.0, "xl" 1.48, anything else 1.22.
    static double logoScaleFactor(const QString& logoScale);
    // `brandName` blank: the identity's; `maxAspect` none: 2.3.
    static KioskBrandLogoMetrics metrics(const RestaurantVisualIdentity& identity, const QString& brandName,
                                         double size, bool applyLogoScale, bool onDark,
                                         std::optional<double> maxAspect);
    // The width of an unframed logo of `naturalSize` at side S: S x its aspect, at most
    // maxLogoWidth; S while the image's size is not known.
    static double unframedLogoWidth(const KioskBrandLogoMetrics& metrics, QSizeF naturalSize);

    static KioskPosterMetrics poster(const KioskPromoBanner& banner, const RestaurantVisualIdentity& identity,
                                     bool compact);
    // The channel-wise blend `t` of the way from `a` to `b`.
    static QColor lerp(QColor a, QColor b, double t);
};

class KioskBrandLogoRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskBrandLogoRules)
    QML_SINGLETON
public:
    using QObject::QObject;
    // `maxAspect` 0 or below: the default.
    Q_INVOKABLE qorva::KioskBrandLogoMetrics metrics(const qorva::KioskIdentityValue& identity,
                                                     const QString& brandName, double size,
                                                     bool applyLogoScale, bool onDark,
                                                     double maxAspect) const;
    Q_INVOKABLE double unframedLogoWidth(const qorva::KioskBrandLogoMetrics& metrics,
                                         QSizeF naturalSize) const {
        return KioskBrandLogoRules::unframedLogoWidth(metrics, naturalSize);
    }
    Q_INVOKABLE qorva::KioskPosterMetrics poster(const qorva::KioskPromoBannerValue& banner,
                                                 const qorva::KioskIdentityValue& identity,
                                                 bool compact) const {
        return KioskBrandLogoRules::poster(banner.banner(), identity.identity(), compact);
    }
};

// The poster's first two layers: the diagonal gradient (top-left to bottom-right, through the
// middle colour at 0.5) and the soft radial light centred at (0.68, -0.45) in the box's
// alignment coordinates, of radius 1.05 x the shorter side, from white at 16 % to transparent.
class KioskPosterBackdrop : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY changed)
    Q_PROPERTY(QColor middleColor READ middleColor WRITE setMiddleColor NOTIFY changed)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY changed)
    // Rounded corners of the whole poster (0: square).
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)

public:
    explicit KioskPosterBackdrop(QQuickItem* parent = nullptr);
    QColor startColor() const { return _start; }
    void setStartColor(const QColor& c);
    QColor middleColor() const { return _middle; }
    void setMiddleColor(const QColor& c);
    QColor endColor() const { return _end; }
    void setEndColor(const QColor& c);
    double cornerRadius() const { return _radius; }
    void setCornerRadius(double r);
    void paint(QPainter* painter) override;
    static void paintBackdrop(QPainter& painter, QSizeF size, QColor start, QColor middle, QColor end,
                              double cornerRadius);

Q_SIGNALS:
    void changed();

private:
    QColor _start;
    QColor _middle;
    QColor _end;
    double _radius = 0;
};

} // namespace qorva
