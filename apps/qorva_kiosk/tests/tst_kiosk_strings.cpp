/*
 * Checks the French and Arabic kiosk texts against exact wording, both by direct C++ calls and by
 * reading properties by name through the meta-object. Three slots are driven by tables: the slot
 * ending in _data fills the rows, then its partner runs once per row and fetches the columns by
 * name. For texts that depend on the restaurant's identity, one row sets a single field, calls the
 * matching method, then builds a table with KioskStrings::of from the same identity and expects
 * the same text there. The last slot works without a table and compares the texts of the service
 * channels with each other.
 */
#include "l10n/kiosk_strings.h"

#include <QTest>

using namespace qorva;

namespace {

// Starts from a default identity and overwrites at most one field, so a row tests that field
// alone. An empty field name keeps the built-in identity, while an empty value is still assigned:
// ("upsellTitle", "") clears the title, but ("", "") leaves it as built in. A misspelt name stops
// the run through qFatal; otherwise the row would quietly test the built-in texts.
RestaurantVisualIdentity identityWith(const QString& field, const QString& value) {
    RestaurantVisualIdentity identity;
    if (field == u"welcomeHeadline")
        identity.welcomeHeadline = value;
    else if (field == u"ctaButtonText")
        identity.ctaButtonText = value;
    else if (field == u"dineInTitle")
        identity.dineInTitle = value;
    else if (field == u"dineInSubtitle")
        identity.dineInSubtitle = value;
    else if (field == u"takeawayTitle")
        identity.takeawayTitle = value;
    else if (field == u"takeawaySubtitle")
        identity.takeawaySubtitle = value;
    else if (field == u"upsellTitle")
        identity.upsellTitle = value;
    else if (!field.isEmpty())
        qFatal("unknown field");
    return identity;
}

} // namespace

// QtTest finds the tests by their place among the private slots and pairs each with its _data slot
// by name, so both names must change together. As the class with Q_OBJECT is declared in a .cpp,
// the .moc include at the end of the file is needed for it to link.
class TestKioskStrings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The member column holds property names as plain text. Renaming a property still compiles
    // here and shows up only when the lookup in fixedTexts() fails.
    void fixedTexts_data() {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("expected");
        // The language goes into the row's tag because both languages use the same member names:
        // "fr cancelLabel" and "ar cancelLabel" stay distinct in a failure report. The values must
        // be streamed in the order in which the columns were added.
        const auto fr = [](const char* name, const QString& text) {
            QTest::addRow("fr %s", name) << false << name << text;
        };
        const auto ar = [](const char* name, const QString& text) {
            QTest::addRow("ar %s", name) << true << name << text;
        };
        fr("cancelLabel", "Annuler");
        fr("clearLabel", "Effacer");
        fr("chevaletDialogTitle", "Numéro de chevalet");
        fr("chevaletDialogSubtitle", "Saisissez le numéro inscrit sur votre chevalet de table");
        ar("cancelLabel", "إلغاء");
        ar("clearLabel", "مسح");
        ar("chevaletDialogTitle", "رقم حامل الطاولة");
        ar("chevaletDialogSubtitle", "أدخل الرقم المكتوب على حامل الطاولة الخاص بك");
    }
    void fixedTexts() {
        QFETCH(bool, arabic);
        QFETCH(QString, member);
        QFETCH(QString, expected);
        // No identity is passed, as these labels don't depend on one. The language is compared
        // first, so a table in the wrong language is reported as such and not as a wrong text.
        const KioskStrings strings = KioskStrings::of(arabic);
        QCOMPARE(strings.isArabic(), arabic);
        // Read as QML reads them, by property name.
        const int index = KioskStrings::staticMetaObject.indexOfProperty(member.toLatin1().constData());
        // indexOfProperty answers -1 for an unknown name. Without this check the read below would
        // give an empty string, and the failure would look like a missing text instead of a wrong
        // name.
        QVERIFY(index >= 0);
        // KioskStrings is read as a gadget, a value without QObject, hence readOnGadget with the
        // address of the instance. The result is a QVariant and has to be turned into a QString
        // before the comparison.
        QCOMPARE(KioskStrings::staticMetaObject.property(index).readOnGadget(&strings).toString(), expected);
    }

    // The texts are computed here, while the table is being filled, and the test slot merely
    // compares two strings. The methods can thus take different parameters and still share one
    // table of two columns.
    void textsWithParameters_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        const KioskStrings fr(false);
        const KioskStrings ar(true);
        // Prices reach the strings already formatted. The expected texts repeat this one unchanged
        // in both languages, so neither the decimal comma nor the currency is adapted to Arabic.
        const QString price = QStringLiteral("12,50 DH");
        // French joins the unit to the number ("15s"), while Arabic puts a space and the
        // written-out word for seconds after it.
        QTest::newRow("fr idle")
            << fr.idleWarningSubtitle(15)
            << "Votre commande sera réinitialisée dans 15s par mesure de confidentialité.";
        QTest::newRow("ar idle") << ar.idleWarningSubtitle(9)
                                 << "سيتم إعادة الشاشة للرئيسية خلال 9 ثانية للحفاظ على خصوصيتك.";
        // The noun follows the count: 1 gives "article", 3 gives "articles".
        QTest::newRow("fr abandon 1")
            << fr.abandonBody(1)
            << "Votre panier contient 1 article. Souhaitez-vous revenir à l'écran d'accueil ?";
        QTest::newRow("fr abandon 3")
            << fr.abandonBody(3)
            << "Votre panier contient 3 articles. Souhaitez-vous revenir à l'écran d'accueil ?";
        // Arabic has two forms here, one for 1 and one for 2, with the digit kept in front in both
        // cases.
        QTest::newRow("ar abandon 1")
            << ar.abandonBody(1) << "سلتك تحتوي على 1 منتج. هل تريد العودة إلى الشاشة الرئيسية؟";
        QTest::newRow("ar abandon 2")
            << ar.abandonBody(2) << "سلتك تحتوي على 2 منتجات. هل تريد العودة إلى الشاشة الرئيسية؟";
        // Zero takes the singular in both languages, as 1 does. The French plural starts at 2; in
        // Arabic, 12 shows the plural form.
        QTest::newRow("fr items 0") << fr.itemCount(0) << "0 article";
        QTest::newRow("fr items 1") << fr.itemCount(1) << "1 article";
        QTest::newRow("fr items 2") << fr.itemCount(2) << "2 articles";
        // The count is written without a thousands separator: "1000", not "1 000".
        QTest::newRow("fr items 1000") << fr.itemCount(1000) << "1000 articles";
        QTest::newRow("ar items 0") << ar.itemCount(0) << "0 طبق";
        QTest::newRow("ar items 1") << ar.itemCount(1) << "1 طبق";
        QTest::newRow("ar items 12") << ar.itemCount(12) << "12 أطباق";
        QTest::newRow("fr proceed") << fr.proceedPaymentCta(price) << "Passer au paiement · 12,50 DH";
        QTest::newRow("ar proceed") << ar.proceedPaymentCta(price) << "الانتقال للدفع · 12,50 DH";
        QTest::newRow("fr formula") << fr.addFormulaCta(price) << "Ajouter la formule · 12,50 DH";
        QTest::newRow("ar formula") << ar.addFormulaCta(price) << "إضافة الباقة · 12,50 DH";
        QTest::newRow("fr add") << fr.addWithPrice(price) << "Ajouter · 12,50 DH";
        QTest::newRow("ar add") << ar.addWithPrice(price) << "إضافة · 12,50 DH";
        // The separator depends on the language here: a middle dot in French, a colon in Arabic.
        // The payment, formula and add buttons above use the dot in both.
        QTest::newRow("fr base price") << fr.basePriceLabel(price) << "Prix de base · 12,50 DH";
        QTest::newRow("ar base price") << ar.basePriceLabel(price) << "السعر الأساسي: 12,50 DH";
        // The group's name is inserted as given, even into the Arabic sentence. French also puts a
        // space before the colon, and Arabic doesn't.
        QTest::newRow("fr missing") << fr.missingRequiredError("Cuisson")
                                    << "Sélection obligatoire manquante : Cuisson";
        QTest::newRow("ar missing") << ar.missingRequiredError("Cuisson") << "اختيار إلزامي مفقود: Cuisson";
        // The last argument asks for the compact form. It shortens the French badge from
        // "Optionnel · max 3" to "Max 3", but the Arabic badge reads the same either way.
        QTest::newRow("fr optional compact") << fr.groupOptionalBadge(3, true) << "Max 3";
        QTest::newRow("fr optional") << fr.groupOptionalBadge(3, false) << "Optionnel · max 3";
        QTest::newRow("ar optional compact") << ar.groupOptionalBadge(3, true) << "اختياري · حد 3";
        QTest::newRow("ar optional") << ar.groupOptionalBadge(3, false) << "اختياري · حد 3";
        // The two numbers are written in argument order around the slash: (0, 1) gives "0/1". The
        // compact French form drops the brackets and uses a shorter word, while Arabic keeps its
        // bracketed form even when compact is asked for.
        QTest::newRow("fr required compact") << fr.groupRequiredBadge(0, 1, true) << "Requis 0/1";
        QTest::newRow("fr required") << fr.groupRequiredBadge(1, 2, false) << "Obligatoire (1/2)";
        QTest::newRow("ar required") << ar.groupRequiredBadge(1, 2, true) << "إلزامي (1/2)";
        // A satisfied group need not have reached the second number: (1, 3) is written as "Validé
        // (1/3)".
        QTest::newRow("fr satisfied compact") << fr.groupSatisfiedBadge(2, 2, true) << "Fait 2/2";
        QTest::newRow("fr satisfied") << fr.groupSatisfiedBadge(1, 3, false) << "Validé (1/3)";
        QTest::newRow("ar satisfied") << ar.groupSatisfiedBadge(1, 3, false) << "مكتمل (1/3)";
        // The flag chooses between "obligatoire" and "optionnel" only while there is no number.
        // Once a number is given it replaces that wording, whatever the flag: 42 with true and 7
        // with false both give "Chevalet N° …".
        QTest::newRow("fr tent required")
            << fr.tentTitle(std::nullopt, true) << "Chevalet de table (obligatoire)";
        QTest::newRow("fr tent optional")
            << fr.tentTitle(std::nullopt, false) << "Chevalet de table (optionnel)";
        QTest::newRow("fr tent number") << fr.tentTitle(QStringLiteral("42"), true) << "Chevalet N° 42";
        QTest::newRow("fr tent number not required")
            << fr.tentTitle(QStringLiteral("7"), false) << "Chevalet N° 7";
        QTest::newRow("ar tent required") << ar.tentTitle(std::nullopt, true) << "حامل الطاولة (إلزامي)";
        QTest::newRow("ar tent optional") << ar.tentTitle(std::nullopt, false) << "حامل الطاولة (اختياري)";
        QTest::newRow("ar tent number") << ar.tentTitle(QStringLiteral("42"), false) << "حامل الطاولة رقم 42";
        // This overload takes a QVariant, the form in which QML values arrive: undefined becomes
        // an invalid QVariant. Both that and a variant holding an empty string count as no number,
        // so the title falls back to the wording chosen by the flag.
        QTest::newRow("qml tent undefined")
            << fr.tentTitle(QVariant(), true) << "Chevalet de table (obligatoire)";
        QTest::newRow("qml tent empty")
            << fr.tentTitle(QVariant(QString()), false) << "Chevalet de table (optionnel)";
        QTest::newRow("qml tent number")
            << fr.tentTitle(QVariant(QStringLiteral("5")), false) << "Chevalet N° 5";
        QTest::newRow("fr amount due") << fr.amountDueLabel(price) << "Montant à régler · 12,50 DH";
        QTest::newRow("ar amount due") << ar.amountDueLabel(price) << "المبلغ المستحق · 12,50 DH";
        // Unlike the idle warning, this countdown keeps the short "12s" in Arabic too.
        QTest::newRow("fr auto reset")
            << fr.autoResetCountdown(12) << "Retour automatique à l'accueil dans 12s";
        QTest::newRow("ar auto reset") << ar.autoResetCountdown(12) << "العودة التلقائية للرئيسية خلال 12s";
        QTest::newRow("fr counter note")
            << fr.scanAtCounterNote(price) << "Présentez ce code en caisse pour régler (12,50 DH)";
        QTest::newRow("ar counter note")
            << ar.scanAtCounterNote(price) << "قدّم هذا الرمز عند الصندوق للدفع (12,50 DH)";
    }
    void textsWithParameters() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // The identity's texts: the field that differs from the built-in identity, the member read
    // and the language.
    void identityTexts_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("expected");
        // Gives the five columns in a fixed order, so each row reads as field, value, member,
        // language, expected text. The field set and the member read are separate because their
        // names can differ: ctaButtonText is shown through attractCta.
        const auto row = [](const char* name, const QString& field, const QString& value, const char* member,
                            bool arabic, const QString& expected) {
            QTest::newRow(name) << field << value << member << arabic << expected;
        };
        // Built-in identity.
        row("fr built-in welcome", "", "", "welcomeHeadline", false, "Bienvenue");
        row("fr built-in cta", "", "", "attractCta", false, "Toucher pour commander");
        row("fr built-in dine-in", "", "", "dineInLabel", false, "Sur Place");
        row("fr built-in takeaway", "", "", "takeawayLabel", false, "À Emporter");
        row("fr built-in dine-in subtitle", "", "", "dineInSubtitle", false,
            "Service à table ou sur plateau");
        row("fr built-in takeaway subtitle", "", "", "takeawaySubtitle", false,
            "Commande emballée prête à partir");
        row("fr built-in upsell", "", "", "upsellHeading", false, "Complétez votre commande en un geste");
        row("ar built-in welcome", "", "", "welcomeHeadline", true, "مرحباً بكم");
        row("ar built-in cta", "", "", "attractCta", true, "المس للطلب");
        row("ar built-in dine-in", "", "", "dineInLabel", true, "في المحل");
        row("ar built-in takeaway", "", "", "takeawayLabel", true, "سفري");
        row("ar built-in dine-in subtitle", "", "", "dineInSubtitle", true, "خدمة على الطاولة أو في الصالة");
        row("ar built-in takeaway subtitle", "", "", "takeawaySubtitle", true,
            "طلب مُغلّف بعناية وجاهز للانطلاق");
        row("ar built-in upsell", "", "", "upsellHeading", true, "أكمل وجبتك بلمسة لذيذة");
        // Custom texts replace the French defaults, trimmed and in their own case.
        row("fr custom welcome", "welcomeHeadline", "  Salam & Bienvenue ", "welcomeHeadline", false,
            "Salam & Bienvenue");
        // A headline equal to the default apart from its case counts as the default and is shown
        // in the standard spelling: "bienvenue" becomes "Bienvenue". Truly custom texts keep their
        // own case.
        row("fr welcome in lower case", "welcomeHeadline", "bienvenue", "welcomeHeadline", false,
            "Bienvenue");
        // The value is trimmed before it is tested for emptiness, so three spaces act like no
        // headline and give the default.
        row("fr blank welcome", "welcomeHeadline", "   ", "welcomeHeadline", false, "Bienvenue");
        row("fr custom cta", "ctaButtonText", "Commander ici", "attractCta", false, "Commander ici");
        row("fr cta in mixed case", "ctaButtonText", "Toucher Pour Commander", "attractCta", false,
            "Toucher pour commander");
        row("fr custom dine-in", "dineInTitle", "En salle", "dineInLabel", false, "En salle");
        row("fr dine-in lower case", "dineInTitle", " sur place ", "dineInLabel", false, "Sur Place");
        row("fr takeaway accented lower case", "takeawayTitle", "à emporter", "takeawayLabel", false,
            "À Emporter");
        // The default is recognised without its accent as well, and the accented label is shown in
        // its place.
        row("fr takeaway without accent", "takeawayTitle", "A emporter", "takeawayLabel", false,
            "À Emporter");
        row("fr custom takeaway", "takeawayTitle", "Click & Collect", "takeawayLabel", false,
            "Click & Collect");
        // An emptied subtitle doesn't return to the built-in one. The built-in identity gives
        // "Service à table ou sur plateau", whereas an empty field gives a longer fallback ending
        // in "en salle". The takeaway subtitle behaves likewise, even for a lone space.
        row("fr empty dine-in subtitle", "dineInSubtitle", "", "dineInSubtitle", false,
            "Service à table ou sur plateau en salle");
        row("fr empty takeaway subtitle", "takeawaySubtitle", " ", "takeawaySubtitle", false,
            "Commande soigneusement emballée prête à partir");
        row("fr custom takeaway subtitle", "takeawaySubtitle", " Prêt en 5 min ", "takeawaySubtitle", false,
            "Prêt en 5 min");
        // The same holds for the upsell heading: clearing it gives "Envie d'un petit plus ?", not
        // the built-in "Complétez votre commande en un geste".
        row("fr empty upsell", "upsellTitle", "", "upsellHeading", false, "Envie d'un petit plus ?");
        row("fr custom upsell", "upsellTitle", "Un dessert ?", "upsellHeading", false, "Un dessert ?");
        // In Arabic only a changed welcome headline comes from the identity.
        row("ar custom welcome", "welcomeHeadline", " Marhaba ", "welcomeHeadline", true, "Marhaba");
        // The Arabic check for the built-in headline is case-sensitive, unlike the French one.
        // "Bienvenue" therefore counts as changed and is shown as it stands, while " BIENVENUE "
        // matches after trimming and gives the Arabic greeting.
        row("ar mixed-case Bienvenue is not built-in", "welcomeHeadline", "Bienvenue", "welcomeHeadline",
            true, "Bienvenue");
        row("ar padded built-in welcome", "welcomeHeadline", " BIENVENUE ", "welcomeHeadline", true,
            "مرحباً بكم");
        row("ar blank welcome", "welcomeHeadline", "", "welcomeHeadline", true, "مرحباً بكم");
        // These rows set a custom value and still expect the built-in Arabic text, which keeps a
        // restaurant's French wording off the Arabic screen.
        row("ar custom cta ignored", "ctaButtonText", "Commander ici", "attractCta", true, "المس للطلب");
        row("ar custom dine-in ignored", "dineInTitle", "En salle", "dineInLabel", true, "في المحل");
        row("ar custom upsell ignored", "upsellTitle", "Un dessert ?", "upsellHeading", true,
            "أكمل وجبتك بلمسة لذيذة");
    }
    // Tests one identity text by both routes. The member name picks the C++ call and also names
    // the property, although the two can differ: "dineInLabel" is a property, but the direct call
    // is channelLabel with the dineIn channel.
    void identityTexts() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, member);
        QFETCH(bool, arabic);
        QFETCH(QString, expected);
        const RestaurantVisualIdentity identity = identityWith(field, value);
        const KioskStrings strings(arabic);
        // The final else sends any other name to upsellHeading. A row for a new member needs its
        // own branch here, or its direct text is taken from the wrong method.
        QString direct;
        if (member == u"welcomeHeadline")
            direct = strings.welcomeHeadline(identity);
        else if (member == u"attractCta")
            direct = strings.attractCta(identity);
        else if (member == u"dineInLabel")
            direct = strings.channelLabel(identity, HospitalityServiceChannel::dineIn);
        else if (member == u"takeawayLabel")
            direct = strings.channelLabel(identity, HospitalityServiceChannel::takeaway);
        else if (member == u"dineInSubtitle")
            direct = strings.channelSubtitle(identity, HospitalityServiceChannel::dineIn);
        else if (member == u"takeawaySubtitle")
            direct = strings.channelSubtitle(identity, HospitalityServiceChannel::takeaway);
        else
            direct = strings.upsellHeading(identity);
        QCOMPARE(direct, expected);

        // The table built for QML with the same identity shows the same text.
        const KioskStrings table = KioskStrings::of(arabic, identity);
        const int index = KioskStrings::staticMetaObject.indexOfProperty(member.toLatin1().constData());
        QVERIFY(index >= 0);
        // Comparing with the same expected text as the direct call ties the two routes together: a
        // change in one alone fails the row.
        QCOMPARE(KioskStrings::staticMetaObject.property(index).readOnGadget(&table).toString(), expected);
    }

    // Delivery has no title or subtitle of its own and borrows those of takeaway. The two calls
    // are compared with each other instead of with fixed texts, so one loop body serves French,
    // which uses the custom values, and Arabic, which has its own label.
    void deliveryTakesTheTakeawayTexts() {
        RestaurantVisualIdentity identity;
        identity.takeawayTitle = QStringLiteral("Click & Collect");
        identity.takeawaySubtitle = QStringLiteral("Au comptoir");
        for (bool arabic : {false, true}) {
            const KioskStrings s(arabic);
            QCOMPARE(s.channelLabel(identity, HospitalityServiceChannel::delivery),
                     s.channelLabel(identity, HospitalityServiceChannel::takeaway));
            QCOMPARE(s.channelSubtitle(identity, HospitalityServiceChannel::delivery),
                     s.channelSubtitle(identity, HospitalityServiceChannel::takeaway));
            // The table already carries the identity's texts, so its overloads take just the
            // channel, given by name as text.
            const KioskStrings table = KioskStrings::of(arabic, identity);
            QCOMPARE(table.channelLabel(QStringLiteral("delivery")),
                     s.channelLabel(identity, HospitalityServiceChannel::takeaway));
            // Asking for "dineIn" checks that the lookup by name tells the channels apart and
            // doesn't send each of them to the takeaway text.
            QCOMPARE(table.channelSubtitle(QStringLiteral("dineIn")),
                     s.channelSubtitle(identity, HospitalityServiceChannel::dineIn));
        }
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestKioskStrings)
#include "tst_kiosk_strings.moc"
