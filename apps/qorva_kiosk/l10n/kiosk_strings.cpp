/*
 * Builds the kiosk's shared sentences on request from the language flag, the caller's arguments
 * and, for some titles, the restaurant's visual identity. The fixed and parameterised texts only
 * pick a language branch and join pieces, so numbers and prices appear as they are handed in. The
 * identity texts go through one helper that chooses between the restaurant's wording and a French
 * default, mostly after an Arabic branch has returned its own text. The overloads that QML calls
 * first turn a channel name or a variant into the typed value, then delegate to the typed
 * overload. Nothing here changes the object, so calls can come in any order.
 */
#include "l10n/kiosk_strings.h"

namespace qorva {

using namespace Qt::StringLiterals;

namespace {

// `QString::number` ignores the locale and groups no digits, so 1200 reads "1200" and Arabic
// sentences also carry the digits 0 to 9.
QString num(qint64 n) {
    return QString::number(n);
}

// The French text of an identity field: the restaurant's own text, trimmed, unless it is empty
// or, once upper-cased, one of the built-in upper-case titles.
QString customOr(const QString& value, const QString& fallback, std::initializer_list<QString> builtIn) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return fallback;
    // The upper-cased copy serves the comparison only. With the built-in title "BIENVENUE", "
    // Bienvenue " gives the fallback, while " Chez nous " comes back as "Chez nous" with its own
    // case. Titles in `builtIn` must be upper-case or they can never match.
    const QString upper = trimmed.toUpper();
    for (const QString& title : builtIn)
        if (upper == title)
            return fallback;
    return trimmed;
}

// The match is case-sensitive and does not fail: "takeaway", an empty name and any unknown name
// such as "dinein" all end as takeaway.
HospitalityServiceChannel channelByName(const QString& name) {
    if (name == u"dineIn"_s)
        return HospitalityServiceChannel::dineIn;
    if (name == u"delivery"_s)
        return HospitalityServiceChannel::delivery;
    return HospitalityServiceChannel::takeaway;
}

} // namespace

// The identity is copied once into a shared constant object. Copies of this value share it, and
// later changes to the caller's identity do not show here.
KioskStrings::KioskStrings(bool isArabic, const RestaurantVisualIdentity& identity)
    : _isArabic(isArabic), _identity(std::make_shared<const RestaurantVisualIdentity>(identity)) {}

const RestaurantVisualIdentity& KioskStrings::_identityOrDefaults() const {
    // The pointer is null when the table was built without an identity, so the identity texts then
    // read the built-in one.
    return _identity ? *_identity : RestaurantVisualIdentity::defaults();
}

QString KioskStrings::idleWarningSubtitle(int seconds) const {
    return _isArabic ? u"سيتم إعادة الشاشة للرئيسية خلال "_s + num(seconds) + u" ثانية للحفاظ على خصوصيتك."_s
                     : u"Votre commande sera réinitialisée dans "_s + num(seconds) +
                           u"s par mesure de confidentialité."_s;
}

QString KioskStrings::abandonBody(int count) const {
    if (_isArabic)
        return u"سلتك تحتوي على "_s + num(count) + u" "_s + (count >= 2 ? u"منتجات"_s : u"منتج"_s) +
               u". هل تريد العودة إلى الشاشة الرئيسية؟"_s;
    // The plural starts at 2, so 0 and 1 both take the singular: "0 article", "1 article", "2
    // articles".
    return u"Votre panier contient "_s + num(count) + u" article"_s + (count >= 2 ? u"s"_s : u""_s) +
           u". Souhaitez-vous revenir à l'écran d'accueil ?"_s;
}

QString KioskStrings::itemCount(int count) const {
    if (_isArabic)
        return num(count) + u" "_s + (count >= 2 ? u"أطباق"_s : u"طبق"_s);
    return num(count) + u" article"_s + (count >= 2 ? u"s"_s : u""_s);
}

QString KioskStrings::proceedPaymentCta(const QString& price) const {
    // The parentheses matter here and in the similar texts below: `+` binds tighter than `?:`, so
    // without them the price would be appended to the French branch only.
    return (_isArabic ? u"الانتقال للدفع · "_s : u"Passer au paiement · "_s) + price;
}

QString KioskStrings::addFormulaCta(const QString& price) const {
    return (_isArabic ? u"إضافة الباقة · "_s : u"Ajouter la formule · "_s) + price;
}

QString KioskStrings::addWithPrice(const QString& price) const {
    return (_isArabic ? u"إضافة · "_s : u"Ajouter · "_s) + price;
}

QString KioskStrings::basePriceLabel(const QString& price) const {
    return (_isArabic ? u"السعر الأساسي: "_s : u"Prix de base · "_s) + price;
}

QString KioskStrings::missingRequiredError(const QString& groupName) const {
    return (_isArabic ? u"اختيار إلزامي مفقود: "_s : u"Sélection obligatoire manquante : "_s) + groupName;
}

QString KioskStrings::groupOptionalBadge(int maximum, bool compact) const {
    if (_isArabic)
        return u"اختياري · حد "_s + num(maximum);
    // `compact` shortens the French text only. A maximum of 2 gives "Max 2" when compact and
    // "Optionnel · max 2" otherwise.
    return (compact ? u"Max "_s : u"Optionnel · max "_s) + num(maximum);
}

QString KioskStrings::groupRequiredBadge(int selected, int minimum, bool compact) const {
    if (_isArabic)
        return u"إلزامي ("_s + num(selected) + u"/"_s + num(minimum) + u")"_s;
    if (compact)
        return u"Requis "_s + num(selected) + u"/"_s + num(minimum);
    // One choice out of two required gives "Obligatoire (1/2)", or "Requis 1/2" when compact.
    return u"Obligatoire ("_s + num(selected) + u"/"_s + num(minimum) + u")"_s;
}

// The counts are not compared here: the caller decides that the group is satisfied and which limit
// to show, for example "Validé (2/3)".
QString KioskStrings::groupSatisfiedBadge(int selected, int limit, bool compact) const {
    if (_isArabic)
        return u"مكتمل ("_s + num(selected) + u"/"_s + num(limit) + u")"_s;
    if (compact)
        return u"Fait "_s + num(selected) + u"/"_s + num(limit);
    return u"Validé ("_s + num(selected) + u"/"_s + num(limit) + u")"_s;
}

QString KioskStrings::diaporamaDotLabel(int index) {
    return QStringLiteral("Diapositive ") + QString::number(index + 1);
}

QString KioskStrings::cancelLabel() const {
    return _isArabic ? QStringLiteral("إلغاء") : QStringLiteral("Annuler");
}

QString KioskStrings::clearLabel() const {
    return _isArabic ? QStringLiteral("مسح") : QStringLiteral("Effacer");
}

QString KioskStrings::disconnectFromMasterLabel() const {
    return _isArabic ? QStringLiteral("قطع الاتصال بالصندوق الرئيسي")
                     : QStringLiteral("Se déconnecter de la caisse");
}

QString KioskStrings::chevaletDialogTitle() const {
    return _isArabic ? QStringLiteral("رقم حامل الطاولة") : QStringLiteral("Numéro de chevalet");
}

QString KioskStrings::chevaletDialogSubtitle() const {
    return _isArabic ? QStringLiteral("أدخل الرقم المكتوب على حامل الطاولة الخاص بك")
                     : QStringLiteral("Saisissez le numéro inscrit sur votre chevalet de table");
}

QString KioskStrings::tentTitle(const std::optional<QString>& tentNumber, bool required) const {
    // A number that is present wins over `required`, which only words the title when there is
    // none.
    if (tentNumber)
        return (_isArabic ? u"حامل الطاولة رقم "_s : u"Chevalet N° "_s) + *tentNumber;
    if (_isArabic)
        return required ? QStringLiteral("حامل الطاولة (إلزامي)") : QStringLiteral("حامل الطاولة (اختياري)");
    return required ? QStringLiteral("Chevalet de table (obligatoire)")
                    : QStringLiteral("Chevalet de table (optionnel)");
}

QString KioskStrings::tentTitle(const QVariant& tentNumber, bool required) const {
    std::optional<QString> number;
    if (tentNumber.isValid() && !tentNumber.isNull()) {
        const QString text = tentNumber.toString();
        // An empty text stays "none", because the typed overload would otherwise print the prefix
        // with nothing after it.
        if (!text.isEmpty())
            number = text;
    }
    // `number` is an optional, so this picks the typed overload and does not recurse.
    return tentTitle(number, required);
}

QString KioskStrings::amountDueLabel(const QString& price) const {
    return (_isArabic ? u"المبلغ المستحق · "_s : u"Montant à régler · "_s) + price;
}

QString KioskStrings::autoResetCountdown(int seconds) const {
    return (_isArabic ? u"العودة التلقائية للرئيسية خلال "_s : u"Retour automatique à l'accueil dans "_s) +
           num(seconds) + u"s"_s;
}

QString KioskStrings::scanAtCounterNote(const QString& amount) const {
    return (_isArabic ? u"قدّم هذا الرمز عند الصندوق للدفع ("_s
                      : u"Présentez ce code en caisse pour régler ("_s) +
           amount + u")"_s;
}

QString KioskStrings::welcomeHeadline(const RestaurantVisualIdentity& identity) const {
    const QString trimmed = identity.welcomeHeadline.trimmed();
    // The default headline is French, so Arabic replaces it, or a blank one, with its own
    // greeting. Any other headline goes on to the common path below in both languages.
    if (_isArabic && (trimmed.isEmpty() || trimmed == RestaurantVisualIdentity::defaults().welcomeHeadline))
        return QStringLiteral("مرحباً بكم");
    return customOr(identity.welcomeHeadline, QStringLiteral("Bienvenue"), {u"BIENVENUE"_s});
}

QString KioskStrings::attractCta(const RestaurantVisualIdentity& identity) const {
    if (_isArabic)
        return QStringLiteral("المس للطلب");
    return customOr(identity.ctaButtonText, QStringLiteral("Toucher pour commander"),
                    {u"TOUCHER POUR COMMANDER"_s});
}

QString KioskStrings::channelLabel(const RestaurantVisualIdentity& identity,
                                   HospitalityServiceChannel channel) const {
    if (channel == HospitalityServiceChannel::dineIn) {
        if (_isArabic)
            return QStringLiteral("في المحل");
        return customOr(identity.dineInTitle, QStringLiteral("Sur Place"), {u"SUR PLACE"_s});
    }
    if (_isArabic)
        return QStringLiteral("سفري");
    // Both spellings are listed because upper-casing keeps the accent: "À emporter" becomes "À
    // EMPORTER" and "A emporter" becomes "A EMPORTER", and either one yields the default.
    return customOr(identity.takeawayTitle, QStringLiteral("À Emporter"), {u"À EMPORTER"_s, u"A EMPORTER"_s});
}

QString KioskStrings::channelSubtitle(const RestaurantVisualIdentity& identity,
                                      HospitalityServiceChannel channel) const {
    if (channel == HospitalityServiceChannel::dineIn) {
        if (_isArabic)
            return QStringLiteral("خدمة على الطاولة أو في الصالة");
        // With no built-in titles to compare, any subtitle that is not blank is shown as the
        // restaurant wrote it, trimmed.
        return customOr(identity.dineInSubtitle, QStringLiteral("Service à table ou sur plateau en salle"),
                        {});
    }
    if (_isArabic)
        return QStringLiteral("طلب مُغلّف بعناية وجاهز للانطلاق");
    return customOr(identity.takeawaySubtitle,
                    QStringLiteral("Commande soigneusement emballée prête à partir"), {});
}

QString KioskStrings::upsellHeading(const RestaurantVisualIdentity& identity) const {
    if (_isArabic)
        return QStringLiteral("أكمل وجبتك بلمسة لذيذة");
    return customOr(identity.upsellTitle, QStringLiteral("Envie d'un petit plus ?"), {});
}

QString KioskStrings::channelLabel(const QString& channelName) const {
    return channelLabel(_identityOrDefaults(), channelByName(channelName));
}

QString KioskStrings::channelSubtitle(const QString& channelName) const {
    return channelSubtitle(_identityOrDefaults(), channelByName(channelName));
}

} // namespace qorva
