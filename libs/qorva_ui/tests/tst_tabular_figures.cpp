/*
 * Measures real glyph widths to prove that digits line up in columns. A shared table of styles
 * feeds two tests: one compares the tabular font copies with their originals, the other applies
 * the tabular text style over a surrounding font. Before Qt 6.7 that style has to switch to a
 * separate family, so the checks on family names are compiled for those versions alone. The fonts
 * must be registered before any test asks for one.
 */
#include "qorva_fonts.h"
#include "qorva_typography.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

using namespace qorva;

namespace {

// Ten advances, from 0 to 9, each measured alone so that kerning between neighbouring digits plays
// no part.
QList<qreal> digitAdvances(const QFont& font) {
    const QFontMetricsF metrics(font);
    QList<qreal> advances;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        advances.append(metrics.horizontalAdvance(QChar(digit)));
    return advances;
}

bool allEqual(const QList<qreal>& advances) {
    // Widths are floating point, so they are compared with a relative tolerance. An empty list
    // counts as equal, and front() is then not reached.
    return std::all_of(advances.begin(), advances.end(),
                       [&](qreal advance) { return qFuzzyCompare(advance, advances.front()); });
}

QFont fontOf(const QString& family, int weight, bool italic) {
    QFont font(family);
    font.setPixelSize(40);
    // Qt 6 uses the usual 100 to 900 scale for weights, so the table's numbers convert directly.
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    return font;
}

// Adds columns as well as rows, so it has to be called from a _data slot, and before that slot
// adds rows of its own.
void addFontRows() {
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("tabularFamily");
    const QString jakarta = QStringLiteral("Plus Jakarta Sans Tabular");
    QTest::newRow("PlusJakartaSans 400") << "PlusJakartaSans" << 400 << false << jakarta;
    QTest::newRow("PlusJakartaSans 500") << "PlusJakartaSans" << 500 << false << jakarta;
    QTest::newRow("PlusJakartaSans 500 italic") << "PlusJakartaSans" << 500 << true << jakarta;
    QTest::newRow("PlusJakartaSans 600") << "PlusJakartaSans" << 600 << false << jakarta;
    QTest::newRow("PlusJakartaSans 700") << "PlusJakartaSans" << 700 << false << jakarta;
    QTest::newRow("PlusJakartaSans 800") << "PlusJakartaSans" << 800 << false << jakarta;
    QTest::newRow("BarlowCondensed 800") << "BarlowCondensed" << 800 << false << "Barlow Condensed Tabular";
}

} // namespace

class TestTabularFigures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QorvaFonts::registerAll(); }

#if QT_VERSION < QT_VERSION_CHECK(6, 7, 0)
    // QFont can set OpenType features from Qt 6.7 on. Older versions get equal digits through font
    // copies under their own family names.
    void registersTheTabularCopies() {
        QCOMPARE(QorvaFonts::tabularFamilies(), (QStringList{QStringLiteral("Barlow Condensed Tabular"),
                                                             QStringLiteral("Plus Jakarta Sans Tabular")}));
        // Registering again must work, and the list it returns leaves the tabular copy out.
        QVERIFY(!QorvaFonts::registerAll().contains(QStringLiteral("Plus Jakarta Sans Tabular")));

        // Both the style name without spaces and the family name with spaces have to find the
        // copy.
        QCOMPARE(QorvaFonts::tabularFamilyFor(QStringLiteral("PlusJakartaSans")),
                 QStringLiteral("Plus Jakarta Sans Tabular"));
        QCOMPARE(QorvaFonts::tabularFamilyFor(QStringLiteral("Plus Jakarta Sans")),
                 QStringLiteral("Plus Jakarta Sans Tabular"));
        QCOMPARE(QorvaFonts::tabularFamilyFor(QStringLiteral("BarlowCondensed")),
                 QStringLiteral("Barlow Condensed Tabular"));
        // Cairo's digits are tabular already; Playfair Display has no tabular digits to map to.
        QCOMPARE(QorvaFonts::tabularFamilyFor(QStringLiteral("Cairo")), QString());
        QCOMPARE(QorvaFonts::tabularFamilyFor(QStringLiteral("PlayfairDisplay")), QString());
        // A copy has no copy of its own, so a family that is already tabular is not mapped again.
        QCOMPARE(QorvaFonts::tabularFamilyFor(QStringLiteral("Plus Jakarta Sans Tabular")), QString());
    }

    void theCopyHasEqualDigitsWhereTheOriginalHasNot_data() {
        addFontRows();
    }
    void theCopyHasEqualDigitsWhereTheOriginalHasNot() {
        QFETCH(QString, styleName);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(QString, tabularFamily);
        const QFont tabular = fontOf(tabularFamily, weight, italic);
        // QFontInfo describes the font that was really matched. Without these checks a fallback
        // font with equal digits could pass in place of the copy.
        const QFontInfo info(tabular);
        QCOMPARE(info.family(), tabularFamily);
        QCOMPARE(int(info.weight()), weight);
        QCOMPARE(info.italic(), italic);
        QVERIFY2(allEqual(digitAdvances(tabular)), qPrintable(tabularFamily));
        // The counter-check: if the original's digits were equal too, the test would prove nothing
        // about the copy.
        QVERIFY2(!allEqual(digitAdvances(fontOf(styleName, weight, italic))), qPrintable(styleName));
    }
#endif

    void theTabularStyleLinesTheDigitsUp_data() {
        addFontRows();
        // Cairo stands for a font that needs no copy, so the expected family is its own.
        QTest::newRow("Cairo 800") << "Cairo" << 800 << false << "Cairo";
    }
    void theTabularStyleLinesTheDigitsUp() {
        QFETCH(QString, styleName);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(QString, tabularFamily);
        const QFont surrounding = fontOf(styleName, weight, italic);
        // No weight or slant is given here, so both have to come from the surrounding font, as the
        // checks below confirm.
        const QFont font = QorvaTypography::tabularFigures(Qt::black, 36).fontOver(surrounding);
        QVERIFY(allEqual(digitAdvances(font)));
        QCOMPARE(int(QFontInfo(font).weight()), weight);
        QCOMPARE(QFontInfo(font).italic(), italic);
#if QT_VERSION < QT_VERSION_CHECK(6, 7, 0)
        QCOMPARE(QFontInfo(font).family(), tabularFamily);
        // The original family stays last in the list, where Qt can fall back to it for glyphs the
        // tabular copy lacks.
        QCOMPARE(font.families().back(), styleName);
        // Applied again, it changes nothing.
        QCOMPARE(QorvaTypography::tabularFigures(Qt::black, 36).fontOver(font).families(), font.families());
#endif
        // Without tabular figures, the family stays.
        QorvaTextStyle plain;
        plain.fontSize = 36;
        QCOMPARE(plain.fontOver(surrounding).families(), surrounding.families());
    }
};

// Font matching and metrics need a QGuiApplication, which the guiless main would not create.
QTEST_MAIN(TestTabularFigures)
#include "tst_tabular_figures.moc"
