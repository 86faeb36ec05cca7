/*
 * Wraps the kiosk's identity, banner and product records as values that can be handed to QML. Each
 * of these wrappers holds its record through a shared pointer to const, so the record can't be
 * changed through a wrapper. Getters read through that pointer without a null check, which is why
 * the constructors shown fill it. On the way out, packed colours become QColor, icons become icon
 * values, and banner lists become variant lists that can be turned back.
 */
#include "widgets/kiosk_record_values.h"

#include "qorva_fonts.h"
#include "utils/material_icon_codepoints.h"

namespace qorva {

// The text depends on the name alone; the outlined flag only selects the font in fontFamily(), so
// the two have to be used together.
QString KioskIconValue::glyph() const {
    return materialIconText(name);
}

QString KioskIconValue::fontFamily() const {
    return QorvaFonts::familyFor(
        QString::fromLatin1(outlined ? QorvaFonts::materialIconsOutlined : QorvaFonts::materialIconsRound));
}

// --- identity ------------------------------------------------------------------------------

KioskIdentityValue::KioskIdentityValue()
    : _identity(std::make_shared<const RestaurantVisualIdentity>(RestaurantVisualIdentity::defaults())) {}

KioskIdentityValue::KioskIdentityValue(RestaurantVisualIdentity identity)
    : _identity(std::make_shared<const RestaurantVisualIdentity>(std::move(identity))) {}

// A given record is shared, not copied. A null pointer is replaced by the defaults, since the
// getters dereference it unchecked.
KioskIdentityValue::KioskIdentityValue(std::shared_ptr<const RestaurantVisualIdentity> identity)
    : _identity(
          identity ? std::move(identity)
                   : std::make_shared<const RestaurantVisualIdentity>(RestaurantVisualIdentity::defaults())) {
}

// Asks logoPath() rather than the record, so a path made only of blanks counts as no logo.
bool KioskIdentityValue::hasLogo() const {
    return !logoPath().isEmpty();
}

QString KioskIdentityValue::logoPath() const {
    return _identity->logoPath.value_or(QString()).trimmed();
}

// fromRgba keeps the alpha of the packed colour; building a QColor straight from the number would
// make it opaque.
QColor KioskIdentityValue::primaryColor() const {
    return QColor::fromRgba(_identity->primaryColor());
}

QColor KioskIdentityValue::secondaryColor() const {
    return QColor::fromRgba(_identity->secondaryColor());
}

KioskIconValue KioskIdentityValue::brandEmblemIcon() const {
    return KioskIconValue::of(_identity->brandEmblemIcon());
}

// Each call builds a new list with its own copies of the banners, so reading it repeatedly in a
// binding repeats that work.
QVariantList KioskIdentityValue::activePromoBanners() const {
    return KioskPromoBannerValue::listOf(_identity->activePromoBanners());
}

KioskIconValue KioskIdentityValue::iconForCategory(const QString& categoryName) const {
    return KioskIconValue::of(_identity->iconForCategory(categoryName));
}

// Copies the style field by field; the record's lineHeight goes into the field called height. A
// field added to the record's style has to be added here too, or it won't reach the view.
QorvaTextStyle KioskIdentityValue::displayTextStyle(double fontSize) const {
    const DisplayTextStyle d = _identity->displayTextStyle(fontSize);
    QorvaTextStyle style;
    style.color = QColor::fromRgba(d.color);
    style.fontSize = d.fontSize;
    style.fontWeight = d.fontWeight;
    style.italic = d.italic;
    style.letterSpacing = d.letterSpacing;
    style.height = d.lineHeight;
    return style;
}

// --- banner ----------------------------------------------------------------------------------

KioskPromoBannerValue::KioskPromoBannerValue()
    : _banner(std::make_shared<const KioskPromoBanner>(KioskPromoBanner{})) {}

// The banner is taken by value and moved into the shared record, so a temporary costs no copy and
// a caller's own banner stays untouched.
KioskPromoBannerValue::KioskPromoBannerValue(KioskPromoBanner banner)
    : _banner(std::make_shared<const KioskPromoBanner>(std::move(banner))) {}

QColor KioskPromoBannerValue::gradientStartColor() const {
    return QColor::fromRgba(_banner->gradientStartColor());
}

QColor KioskPromoBannerValue::gradientEndColor() const {
    return QColor::fromRgba(_banner->gradientEndColor());
}

KioskIconValue KioskPromoBannerValue::badgeIcon() const {
    return KioskIconValue::of(_banner->resolvedBadgeIcon());
}

KioskIconValue KioskPromoBannerValue::priceIcon() const {
    return KioskIconValue::of(_banner->resolvedPriceIcon());
}

// Wraps each banner in its own value, keeping the order. fromList recognises the entries by that
// exact type.
QVariantList KioskPromoBannerValue::listOf(const QList<KioskPromoBanner>& banners) {
    QVariantList values;
    values.reserve(banners.size());
    for (const KioskPromoBanner& banner : banners)
        values.append(QVariant::fromValue(KioskPromoBannerValue(banner)));
    return values;
}

QList<KioskPromoBanner> KioskPromoBannerValue::fromList(const QVariantList& values) {
    QList<KioskPromoBanner> banners;
    banners.reserve(values.size());
    // Entries of another type are dropped, so the result can be shorter and positions may shift:
    // banner, text, banner gives two banners. Without the type check, value() would turn the text
    // into a default-built, blank banner.
    for (const QVariant& value : values)
        if (value.metaType() == QMetaType::fromType<KioskPromoBannerValue>())
            banners.append(value.value<KioskPromoBannerValue>().banner());
    return banners;
}

// --- product ---------------------------------------------------------------------------------

KioskProductValue::KioskProductValue() : _product(std::make_shared<const Product>()) {}

// Like the default constructor, this leaves a non-null record behind, here holding the given
// product.
KioskProductValue::KioskProductValue(Product product)
    : _product(std::make_shared<const Product>(std::move(product))) {}

} // namespace qorva
