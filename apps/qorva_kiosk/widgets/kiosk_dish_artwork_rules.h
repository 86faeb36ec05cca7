#pragma once

// The dish artwork's and category thumbnail's rules: which image a product shows, the stoneware
// plate's colours and icon, the thumbnail's disc and ring; and the plate painter.

#include "theme/kiosk_theme_tokens.h"
#include "widgets/kiosk_record_values.h"

#include <QColor>
#include <QObject>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

struct KioskPlateColors {
    Q_GADGET
    QML_VALUE_TYPE(kioskPlateColors)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor plate MEMBER plate CONSTANT)
    Q_PROPERTY(QColor rim MEMBER rim CONSTANT)
    Q_PROPERTY(QColor icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor glaze MEMBER glaze CONSTANT)
    Q_PROPERTY(bool isLight MEMBER isLight CONSTANT)

public:
    QColor background;
    QColor plate;
    QColor rim;
    QColor icon;
    QColor glaze;
    bool isLight = false;
    friend bool operator==(const KioskPlateColors&, const KioskPlateColors&) = default;
};

struct KioskThumbnailLook {
    Q_GADGET
    QML_VALUE_TYPE(kioskThumbnailLook)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(QColor discColor MEMBER discColor CONSTANT)
    Q_PROPERTY(QColor iconColor MEMBER iconColor CONSTANT)
    Q_PROPERTY(double iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(qorva::KioskIconValue icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor ringColor MEMBER ringColor CONSTANT)
    Q_PROPERTY(double ringWidth MEMBER ringWidth CONSTANT)
    Q_PROPERTY(double imageInset MEMBER imageInset CONSTANT)

public:
    QString path; // trimmed; empty: the icon disc alone
    QColor discColor;
    QColor iconColor;
    double iconSize = 0;
    KioskIconValue icon;
    QColor ringColor;
    double ringWidth = 0;
    double imageInset = 2;
};

struct KioskDishArtworkRules {
    KioskDishArtworkRules() = delete;

    // The product's own image, or in demo mode a built-in one; empty for none.
    static QString imagePath(const Product& product, bool demoMode);
    static KioskPlateColors plateColors(const KioskThemeTokens& tokens);
    // The culinary icon of the category and the name together.
    static KioskIconValue plateIcon(const QString& category, const QString& name);
    // Width or height of 0 or less is unbounded: the reference side is then 56 (compact) or 120.
    static double plateIconSize(double width, double height, bool compact);
    static KioskThumbnailLook thumbnail(const QString& category, const std::optional<QString>& imagePath,
                                        const KioskThemeTokens& tokens, double size, bool selected);
    static QColor mix(QColor a, QColor b, double t);
};

class KioskDishArtworkRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskDishArtworkRules)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString imagePath(const qorva::KioskProductValue& product, bool demoMode) const {
        return KioskDishArtworkRules::imagePath(product.product(), demoMode);
    }
    Q_INVOKABLE qorva::KioskPlateColors plateColors(const qorva::KioskThemeTokens& tokens) const {
        return KioskDishArtworkRules::plateColors(tokens);
    }
    Q_INVOKABLE qorva::KioskIconValue plateIcon(const QString& category, const QString& name) const {
        return KioskDishArtworkRules::plateIcon(category, name);
    }
    Q_INVOKABLE double plateIconSize(double width, double height, bool compact) const {
        return KioskDishArtworkRules::plateIconSize(width, height, compact);
    }
    // `imagePath` empty or null: none.
    Q_INVOKABLE qorva::KioskThumbnailLook thumbnail(const QString& category, const QVariant& imagePath,
                                                    const qorva::KioskThemeTokens& tokens, double size,
                                                    bool selected) const;
};

// The stoneware plate drawn under the culinary icon: a soft shadow, the plate, its rim and a
// glaze ring, centred in the box, of radius 0.36 x the box's shorter side.
class KioskStonewarePlate : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor plateColor READ plateColor WRITE setPlateColor NOTIFY changed)
    Q_PROPERTY(QColor rimColor READ rimColor WRITE setRimColor NOTIFY changed)
    Q_PROPERTY(QColor glazeColor READ glazeColor WRITE setGlazeColor NOTIFY changed)
    Q_PROPERTY(bool isLight READ isLight WRITE setIsLight NOTIFY changed)

public:
    explicit KioskStonewarePlate(QQuickItem* parent = nullptr);
    QColor plateColor() const { return _plate; }
    void setPlateColor(const QColor& c);
    QColor rimColor() const { return _rim; }
    void setRimColor(const QColor& c);
    QColor glazeColor() const { return _glaze; }
    void setGlazeColor(const QColor& c);
    bool isLight() const { return _isLight; }
    void setIsLight(bool light);
    void paint(QPainter* painter) override;

    // The shadow is a disc of radius r, 3 below the centre, black at 5 % (light) or 25 % (dark),
    // softened as a Gaussian of sigma 8 would: a radial gradient that falls from that opacity
    // at r - 2 sigma to nothing at r + 2 sigma.
    static void paintPlate(QPainter& painter, QSizeF size, QColor plate, QColor rim, QColor glaze,
                           bool isLight);

Q_SIGNALS:
    void changed();

private:
    QColor _plate;
    QColor _rim;
    QColor _glaze;
    bool _isLight = false;
};

} // namespace qorva
