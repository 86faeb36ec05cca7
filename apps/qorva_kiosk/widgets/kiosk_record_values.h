#pragma once

// Read-only QML values of the records the widgets draw: an icon, the restaurant's visual
// identity, a promo banner and a product. Each holds its record and exposes what the views
// read; every rule stays in C++ (the record's own helpers or the widgets' rule objects).

#include "models/kiosk_promo_banner.h"
#include "models/product.h"
#include "models/restaurant_visual_identity.h"
#include "qorva_text_style.h"
#include "utils/icon_ref.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace qorva {

// An icon as QML draws it: a glyph of one of the Material Icons fonts.
struct KioskIconValue {
    Q_GADGET
    QML_VALUE_TYPE(kioskIcon)
    Q_PROPERTY(bool isValid READ isValid CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString glyph READ glyph CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    QString name;
    bool outlined = false;

    static KioskIconValue of(const IconRef& icon) { return {icon.name, icon.isOutlined()}; }
    static KioskIconValue of(const std::optional<IconRef>& icon) {
        return icon ? of(*icon) : KioskIconValue{};
    }
    // An icon by name, drawn rounded ("grid_view"); for QML: `KioskIcons.named("grid_view")`.
    static KioskIconValue named(const QString& name) { return {name, false}; }

    // A name the icon fonts have.
    bool isValid() const { return !glyph().isEmpty(); }
    // The one-character text of the glyph; empty for an unknown or empty name.
    QString glyph() const;
    // The registered family of the Round or Outlined font.
    QString fontFamily() const;

    friend bool operator==(const KioskIconValue&, const KioskIconValue&) = default;
};

class KioskPromoBannerValue;

// The restaurant's visual identity (the built-in one for a default-built value).
class KioskIdentityValue {
    Q_GADGET
    QML_VALUE_TYPE(kioskIdentity)
    Q_PROPERTY(QString brandName READ brandName CONSTANT)
    Q_PROPERTY(bool hasLogo READ hasLogo CONSTANT)
    Q_PROPERTY(QString logoPath READ logoPath CONSTANT)
    Q_PROPERTY(QString logoScale READ logoScale CONSTANT)
    Q_PROPERTY(QString logoFrameStyle READ logoFrameStyle CONSTANT)
    Q_PROPERTY(QString backgroundStyle READ backgroundStyle CONSTANT)
    Q_PROPERTY(QString typographyStyle READ typographyStyle CONSTANT)
    Q_PROPERTY(QColor primaryColor READ primaryColor CONSTANT)
    Q_PROPERTY(QColor secondaryColor READ secondaryColor CONSTANT)
    Q_PROPERTY(qorva::KioskIconValue brandEmblemIcon READ brandEmblemIcon CONSTANT)
    // The active promo banners (the three built-in ones when the list is empty), as
    // kioskPromoBanner values.
    Q_PROPERTY(QVariantList activePromoBanners READ activePromoBanners CONSTANT)

public:
    KioskIdentityValue();
    explicit KioskIdentityValue(RestaurantVisualIdentity identity);
    explicit KioskIdentityValue(std::shared_ptr<const RestaurantVisualIdentity> identity);

    const RestaurantVisualIdentity& identity() const { return *_identity; }

    QString brandName() const { return _identity->brandName; }
    bool hasLogo() const;
    // Trimmed; empty when there is none.
    QString logoPath() const;
    QString logoScale() const { return _identity->logoScale; }
    QString logoFrameStyle() const { return _identity->logoFrameStyle; }
    QString backgroundStyle() const { return _identity->backgroundStyle; }
    QString typographyStyle() const { return _identity->typographyStyle; }
    QColor primaryColor() const;
    QColor secondaryColor() const;
    KioskIconValue brandEmblemIcon() const;
    QVariantList activePromoBanners() const;

    // The icon of a category (an "icon:" entry of the category emojis, else the culinary rules).
    Q_INVOKABLE qorva::KioskIconValue iconForCategory(const QString& categoryName) const;
    // The promo title's text style at `fontSize`: white, no family of its own.
    Q_INVOKABLE qorva::QorvaTextStyle displayTextStyle(double fontSize) const;

    friend bool operator==(const KioskIdentityValue& a, const KioskIdentityValue& b) {
        return a._identity == b._identity;
    }

private:
    std::shared_ptr<const RestaurantVisualIdentity> _identity;
};

// One promo slide.
class KioskPromoBannerValue {
    Q_GADGET
    QML_VALUE_TYPE(kioskPromoBanner)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString cleanBadgeText READ cleanBadgeText CONSTANT)
    Q_PROPERTY(QString priceText READ priceText CONSTANT)
    Q_PROPERTY(bool hasMedia READ hasMedia CONSTANT)
    // Empty when there is none.
    Q_PROPERTY(QString imagePath READ imagePath CONSTANT)
    Q_PROPERTY(QString linkedCategory READ linkedCategory CONSTANT)
    Q_PROPERTY(QString mediaFit READ mediaFit CONSTANT)
    Q_PROPERTY(QString mediaAlignment READ mediaAlignment CONSTANT)
    Q_PROPERTY(QString transitionStyle READ transitionStyle CONSTANT)
    Q_PROPERTY(QString titleAnimation READ titleAnimation CONSTANT)
    Q_PROPERTY(int clampedDurationSeconds READ clampedDurationSeconds CONSTANT)
    Q_PROPERTY(double clampedOverlayDarkness READ clampedOverlayDarkness CONSTANT)
    Q_PROPERTY(QColor gradientStartColor READ gradientStartColor CONSTANT)
    Q_PROPERTY(QColor gradientEndColor READ gradientEndColor CONSTANT)
    // Not valid when the banner shows none.
    Q_PROPERTY(qorva::KioskIconValue badgeIcon READ badgeIcon CONSTANT)
    Q_PROPERTY(qorva::KioskIconValue priceIcon READ priceIcon CONSTANT)

public:
    KioskPromoBannerValue();
    explicit KioskPromoBannerValue(KioskPromoBanner banner);

    const KioskPromoBanner& banner() const { return *_banner; }

    QString id() const { return _banner->id; }
    QString title() const { return _banner->title; }
    QString subtitle() const { return _banner->subtitle; }
    QString cleanBadgeText() const { return _banner->cleanBadgeText(); }
    QString priceText() const { return _banner->priceText; }
    bool hasMedia() const { return _banner->hasMedia(); }
    QString imagePath() const { return _banner->imagePath.value_or(QString()); }
    QString linkedCategory() const { return _banner->linkedCategory.value_or(QString()); }
    QString mediaFit() const { return _banner->mediaFit; }
    QString mediaAlignment() const { return _banner->mediaAlignment; }
    QString transitionStyle() const { return _banner->transitionStyle; }
    QString titleAnimation() const { return _banner->titleAnimation; }
    int clampedDurationSeconds() const { return _banner->clampedDurationSeconds(); }
    double clampedOverlayDarkness() const { return _banner->clampedOverlayDarkness(); }
    QColor gradientStartColor() const;
    QColor gradientEndColor() const;
    KioskIconValue badgeIcon() const;
    KioskIconValue priceIcon() const;

    static QVariantList listOf(const QList<KioskPromoBanner>& banners);
    // The banners of a list of kioskPromoBanner values; other entries are skipped.
    static QList<KioskPromoBanner> fromList(const QVariantList& values);

private:
    std::shared_ptr<const KioskPromoBanner> _banner;
};

// One catalogue product.
class KioskProductValue {
    Q_GADGET
    QML_VALUE_TYPE(kioskProduct)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString ref READ ref CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(QString imagePath READ imagePath CONSTANT)
    Q_PROPERTY(double priceTtc READ priceTtc CONSTANT)
    Q_PROPERTY(bool is86 READ is86 CONSTANT)

public:
    KioskProductValue();
    explicit KioskProductValue(Product product);

    const Product& product() const { return *_product; }

    qint64 id() const { return _product->id; }
    QString ref() const { return _product->ref; }
    QString label() const { return _product->label; }
    QString category() const { return _product->category; }
    QString imagePath() const { return _product->imagePath.value_or(QString()); }
    double priceTtc() const { return _product->priceTtc; }
    bool is86() const { return _product->is86; }

private:
    std::shared_ptr<const Product> _product;
};

// Icons by name for QML (`KioskIcons.named("grid_view")`).
class KioskIconsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskIcons)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE qorva::KioskIconValue named(const QString& name) const { return KioskIconValue::named(name); }
};

} // namespace qorva
