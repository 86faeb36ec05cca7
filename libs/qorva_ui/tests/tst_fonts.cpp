/*
 * Checks that the bundled fonts register in two stages, that style names resolve to the right
 * family and weight, and that the icon fonts contain the glyphs asked for. Font registration lasts
 * for the whole process and Qt Test runs the slots in declaration order, so the slots share state:
 * the first needs a process without these fonts, and the later ones build on what it registered.
 */
#include "qorva_fonts.h"
#include "utils/material_icon_codepoints.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

using namespace qorva;

class TestFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs first, before the other fonts are in: the first screen's fonts alone, then all.
    void registersTheStartupFontsFirst() {
        QorvaFonts::registerStartupFonts();
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.contains(QStringLiteral("Plus Jakarta Sans")));
        QVERIFY(families.contains(QString::fromLatin1(QorvaFonts::materialIconsRound)));
        // The absence of these two shows that the startup call left the remaining fonts for
        // registerAll().
        QVERIFY(!families.contains(QStringLiteral("Cairo")));
        QVERIFY(!families.contains(QString::fromLatin1(QorvaFonts::materialIconsOutlined)));
        // The first screen's style name and tabular copy already resolve.
        QFont jakarta(QString::fromLatin1(QorvaFonts::plusJakartaSans));
        jakarta.setWeight(QFont::ExtraBold);
        // QFontInfo reports the font really matched, so a silent fallback to another family would
        // show here.
        QCOMPARE(QFontInfo(jakarta).family(), QStringLiteral("Plus Jakarta Sans"));
#if QT_VERSION < QT_VERSION_CHECK(6, 7, 0)
        QCOMPARE(QorvaFonts::tabularFamilyFor(QStringLiteral("PlusJakartaSans")),
                 QStringLiteral("Plus Jakarta Sans Tabular"));
        // Barlow Condensed is not among the startup fonts, so it has no tabular copy until
        // registerAll() has run.
        QCOMPARE(QorvaFonts::tabularFamilyFor(QStringLiteral("BarlowCondensed")), QString());
#endif
        QorvaFonts::registerAll();
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Cairo")));
#if QT_VERSION < QT_VERSION_CHECK(6, 7, 0)
        QCOMPARE(QorvaFonts::tabularFamilyFor(QStringLiteral("BarlowCondensed")),
                 QStringLiteral("Barlow Condensed Tabular"));
#endif
    }

    void registersEveryFamily() {
        // Everything is registered by now, yet the call must still answer the full list, in this
        // order.
        const QStringList families = QorvaFonts::registerAll();
        QCOMPARE(
            families,
            (QStringList{QStringLiteral("Barlow Condensed"), QStringLiteral("Cairo"),
                         QStringLiteral("Playfair Display"), QStringLiteral("Plus Jakarta Sans"),
                         QStringLiteral("Material Icons Outlined"), QStringLiteral("Material Icons Round")}));
        // A second call registers nothing more.
        QCOMPARE(QorvaFonts::registerAll(), families);
    }

    // Qt Test runs the slot of the same name without "_data" once for each row.
    void styleNamesResolveToTheFamilies_data() {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("family");
        QTest::newRow("Cairo 800") << "Cairo" << 800 << "Cairo";
        QTest::newRow("Cairo 500") << "Cairo" << 500 << "Cairo";
        QTest::newRow("PlusJakartaSans 500") << "PlusJakartaSans" << 500 << "Plus Jakarta Sans";
        QTest::newRow("PlusJakartaSans 800") << "PlusJakartaSans" << 800 << "Plus Jakarta Sans";
        QTest::newRow("BarlowCondensed 800") << "BarlowCondensed" << 800 << "Barlow Condensed";
        QTest::newRow("PlayfairDisplay 700") << "PlayfairDisplay" << 700 << "Playfair Display";
    }
    void styleNamesResolveToTheFamilies() {
        QFETCH(QString, styleName);
        QFETCH(int, weight);
        QFETCH(QString, family);
        QFont font(styleName);
        font.setWeight(static_cast<QFont::Weight>(weight));
        const QFontInfo info(font);
        QCOMPARE(info.family(), family);
        // The matched weight is compared too, because a family can resolve while the requested
        // weight does not.
        QCOMPARE(int(info.weight()), weight);
        QCOMPARE(QorvaFonts::familyFor(styleName), family);
    }

    // Registers no fonts itself and relies on the earlier slots having done so.
    void iconFontsHoldTheGlyphs() {
        for (const char* family : {QorvaFonts::materialIconsRound, QorvaFonts::materialIconsOutlined}) {
            const QFont font{QString::fromLatin1(family)};
            // Must hold before the glyph checks: with a fallback font, the metrics below would
            // describe the wrong font.
            QCOMPARE(QFontInfo(font).family(), QString::fromLatin1(family));
            const QFontMetricsF metrics(font);
            for (const char* name : {"lunch_dining", "restaurant", "local_offer", "star"}) {
                const auto codepoint = materialIconCodepoint(QString::fromLatin1(name));
                // A failed check leaves the slot at once, so the dereference below is reached only
                // with a value. The icon name is the failure message.
                QVERIFY2(codepoint.has_value(), name);
                QVERIFY2(metrics.inFontUcs4(*codepoint), name);
            }
        }
    }
};

// Also creates the application object, which the font database needs.
QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
