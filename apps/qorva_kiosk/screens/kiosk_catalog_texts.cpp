/*
 * Supplies the catalogue's fixed wording by choosing between a French and an Arabic literal on
 * each call. The language flag is set when the value is built, so switching language means
 * replacing the value.
 */
#include "screens/kiosk_catalog_texts.h"

namespace qorva {

namespace {

// No length is passed, so both texts must end in a zero, as literals do. French comes first;
// swapped arguments would still compile.
QString pick(bool arabic, const char16_t* french, const char16_t* arabicText) {
    return QString::fromUtf16(arabic ? arabicText : french);
}

} // namespace

QString KioskCatalogTexts::setMenuPill() const {
    return pick(_isArabic, u"Formule", u"باقة");
}

QString KioskCatalogTexts::setMenuTitle() const {
    return pick(_isArabic, u"Menus & Formules", u"قوائم وباقات");
}

QString KioskCatalogTexts::emptyCategory() const {
    return pick(_isArabic, u"Aucun article disponible dans cette catégorie.",
                u"لا توجد أطباق متاحة في هذه الفئة حالياً.");
}

QString KioskCatalogTexts::viewCart() const {
    return pick(_isArabic, u"Voir ma commande", u"عرض طلبي");
}

QString KioskCatalogTexts::dockEmpty() const {
    return pick(_isArabic, u"Touchez un plat pour commencer", u"المس طبقاً للبدء");
}

QString KioskCatalogTexts::railTitle() const {
    return pick(_isArabic, u"Mon Plateau", u"طلبي");
}

QString KioskCatalogTexts::railEmptyTitle() const {
    return pick(_isArabic, u"Votre plateau est vide", u"سلتك فارغة حالياً");
}

QString KioskCatalogTexts::railEmptyHint() const {
    return pick(_isArabic, u"Touchez un plat du menu pour commencer votre commande.",
                u"المس أي طبق من القائمة لإضافته إلى طلبك.");
}

QString KioskCatalogTexts::railTotal() const {
    return pick(_isArabic, u"Total TTC", u"المجموع");
}

QString KioskCatalogTexts::soldOut() const {
    return pick(_isArabic, u"ÉPUISÉ", u"نفد");
}

QString KioskCatalogTexts::choose() const {
    return pick(_isArabic, u"Choisir", u"تخصيص");
}

// Also the ending that editorialSubline appends.
QString KioskCatalogTexts::customisable() const {
    return pick(_isArabic, u"Personnalisable", u"قابل للتخصيص");
}

QString KioskCatalogTexts::happyHour() const {
    return pick(_isArabic, u"HAPPY HOUR", u"عرض خاص");
}

// The same in both languages: QString::number ignores the locale, so 3 gives "×3" in Arabic too.
QString KioskCatalogTexts::quantityBadge(int quantity) const {
    return QStringLiteral("×") + QString::number(quantity);
}

QString KioskCatalogTexts::editorialSubline(const QString& category, bool customisable) const {
    if (!customisable)
        return category;
    // The parameter hides the method of the same name, so this-> is required. "Pizzas" becomes
    // "Pizzas · Personnalisable"; an empty category still gets the separator.
    return category + QStringLiteral(" · ") + this->customisable();
}

} // namespace qorva
