/*
 * Picks each label from a fixed French and Arabic pair by the isArabic flag, with no translation
 * files or other state involved. The language switch's own labels ignore the flag. The last three
 * methods build text from a value: a pill's index, a tent number or a count of seconds. A new
 * label needs both languages in its own method.
 */
#include "screens/kiosk_shell_texts.h"

using namespace Qt::StringLiterals;

namespace qorva {

QString KioskShellTexts::backTooltip() const {
    return isArabic ? u"الخطوة السابقة"_s : u"Étape précédente"_s;
}
QString KioskShellTexts::lowReachTooltip() const {
    return isArabic ? u"تفعيل وضع الوصول المنخفض للشاشة"_s : u"Activer le mode Accès bas (ergonomie)"_s;
}
QString KioskShellTexts::abandonTooltip() const {
    return isArabic ? u"إلغاء الطلب"_s : u"Annuler la commande"_s;
}
QString KioskShellTexts::abandonShort() const {
    return isArabic ? u"إلغاء"_s : u"Annuler"_s;
}
// The Arabic wording equals abandonTooltip's, while the French one differs.
QString KioskShellTexts::abandonLong() const {
    return isArabic ? u"إلغاء الطلب"_s : u"Abandonner"_s;
}
// Each language is named in its own script whatever the current one is, so a reader of either can
// find it.
QString KioskShellTexts::frenchLabel() const {
    return u"FR"_s;
}
QString KioskShellTexts::arabicLabel() const {
    return u"العربية"_s;
}
QString KioskShellTexts::languageSeparator() const {
    return u"·"_s;
}
QString KioskShellTexts::pillCatalog() const {
    return isArabic ? u"القائمة"_s : u"La Carte"_s;
}
QString KioskShellTexts::pillCart() const {
    return isArabic ? u"طلبي"_s : u"Mon Plateau"_s;
}
QString KioskShellTexts::pillPayment() const {
    return isArabic ? u"الدفع"_s : u"Paiement"_s;
}
QString KioskShellTexts::abandonTitle() const {
    return isArabic ? u"إلغاء طلبك؟"_s : u"Annuler votre commande ?"_s;
}
QString KioskShellTexts::abandonKeep() const {
    return isArabic ? u"متابعة الطلب"_s : u"Continuer"_s;
}
QString KioskShellTexts::abandonConfirm() const {
    return isArabic ? u"نعم، إلغاء"_s : u"Oui, annuler"_s;
}
QString KioskShellTexts::idleTitle() const {
    return isArabic ? u"هل ما زلت تطلب؟"_s : u"Êtes-vous toujours là ?"_s;
}
QString KioskShellTexts::idleContinue() const {
    return isArabic ? u"نعم، أتابع طلبي"_s : u"Oui, je continue"_s;
}
QString KioskShellTexts::idleReset() const {
    return isArabic ? u"طلب جديد"_s : u"Recommencer"_s;
}
QString KioskShellTexts::lowReachTitle() const {
    return isArabic ? u"وضع منخفض"_s : u"Accès bas"_s;
}
QString KioskShellTexts::lowReachClose() const {
    return isArabic ? u"إغلاق"_s : u"Fermer"_s;
}

// The indices are those of stepPillIndex; its -1 for steps without pills gives an empty string.
QString KioskShellTexts::pillLabel(int index) const {
    switch (index) {
    case 0:
        return pillCatalog();
    case 1:
        return pillCart();
    case 2:
        return pillPayment();
    default:
        return {};
    }
}

QString KioskShellTexts::tentChip(const QString& number, bool compact) const {
    if (compact)
        return u"#"_s + number;
    // The parentheses make the number follow either prefix; without them it would join only the
    // French one. "12" gives "Chevalet 12", or "#12" in the compact form.
    return (isArabic ? u"طاولة "_s : u"Chevalet "_s) + number;
}

// The "s" suffix serves both languages, and QString::number ignores the locale: 9 gives "9s" in
// Arabic too.
QString KioskShellTexts::idleSeconds(int seconds) const {
    return QString::number(seconds) + u's';
}

} // namespace qorva
