/*
 * Pins the colour maths to known numbers, from single colours up to whole schemes. CAM16
 * correlates are checked first, then the hue, chroma and tone solver built around them, then tonal
 * palettes and the core palette of a seed, and last the light and dark schemes. Table-driven tests
 * take their rows from the matching _data slot, and Qt Test runs the test body once for each row.
 * Results are mostly compared as hex text, so a mismatch prints readable colours. No state is
 * shared between the tests.
 */
#include "color/qorva_cam16.h"
#include "color/qorva_color_scheme.h"
#include "color/qorva_hct.h"
#include "color/qorva_tonal_palette.h"

#include <QTest>

#include <cmath>

using namespace qorva;

namespace {

// Pads to eight digits so that a low value keeps its full width: 0x1AC becomes "0x000001AC".
// toUpper() also turns the prefix into "0X", and the final replace puts the small x back. X is no
// hex digit, so the replace touches nothing but the prefix.
QString hex(quint32 argb) {
    return QStringLiteral("0x%1")
        .arg(argb, 8, 16, QLatin1Char('0'))
        .toUpper()
        .replace(QLatin1String("0X"), QLatin1String("0x"));
}

// Goes through rgba(), so alpha is part of the text and two colours that differ in opacity alone
// do not compare equal.
QString hex(const QColor& c) {
    return hex(static_cast<quint32>(c.rgba()));
}

} // namespace

class TestMaterialColor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // CAM16 correlates of the sRGB primaries, white and black in the standard viewing conditions.
    void cam16Correlates_data() {
        QTest::addColumn<quint32>("argb");
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("chroma");
        QTest::addColumn<double>("j");
        QTest::addColumn<double>("m");
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("q");
        QTest::newRow("red") << 0xFFFF0000u << 27.408 << 113.357 << 46.445 << 89.494 << 91.889 << 105.988;
        QTest::newRow("green") << 0xFF00FF00u << 142.139 << 108.410 << 79.331 << 85.587 << 78.604 << 138.520;
        QTest::newRow("blue") << 0xFF0000FFu << 282.788 << 87.230 << 25.465 << 68.867 << 93.674 << 78.481;
        // White is not neutral in this model: it keeps a chroma of 2.869 and a real hue, so zeros
        // would be wrong here. Black is the row where all six correlates are zero.
        QTest::newRow("white") << 0xFFFFFFFFu << 209.492 << 2.869 << 100.0 << 2.265 << 12.068 << 155.521;
        QTest::newRow("black") << 0xFF000000u << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void cam16Correlates() {
        QFETCH(quint32, argb);
        QFETCH(double, hue);
        QFETCH(double, chroma);
        QFETCH(double, j);
        QFETCH(double, m);
        QFETCH(double, s);
        QFETCH(double, q);
        const QorvaCam16 cam = QorvaCam16::fromArgb(argb);
        // The expected values carry three decimals, so rounding alone can put them 0.0005 away;
        // 0.001 leaves room for that. Hue is compared as a plain number with no wrap at 360, so a
        // result of 359.9999 would fail against the 0.0 of black. Failure messages print four
        // decimals, one more than the table.
        const auto close = [](double actual, double expected) { return std::abs(actual - expected) < 0.001; };
        QVERIFY2(close(cam.hue, hue), qPrintable(QString::number(cam.hue, 'f', 4)));
        QVERIFY2(close(cam.chroma, chroma), qPrintable(QString::number(cam.chroma, 'f', 4)));
        QVERIFY2(close(cam.j, j), qPrintable(QString::number(cam.j, 'f', 4)));
        QVERIFY2(close(cam.m, m), qPrintable(QString::number(cam.m, 'f', 4)));
        QVERIFY2(close(cam.s, s), qPrintable(QString::number(cam.s, 'f', 4)));
        QVERIFY2(close(cam.q, q), qPrintable(QString::number(cam.q, 'f', 4)));
    }

    // Every sRGB colour is found again from its own hue, chroma and tone.
    void hctRoundTripsEverySrgbColour() {
        int failures = 0;
        QString first;
        // Steps of 15 land exactly on 255 (17 * 15), so each channel takes 18 values including
        // both ends. That samples 18 * 18 * 18 = 5832 colours, with the corners and edges of the
        // RGB cube among them.
        for (int r = 0; r < 256; r += 15) {
            for (int g = 0; g < 256; g += 15) {
                for (int b = 0; b < 256; b += 15) {
                    // Packs the channels below an opaque alpha byte: r 15, g 30, b 45 give
                    // 0xFF0F1E2D. The comparison below is on the whole 32 bits, so the alpha has
                    // to match as well.
                    const quint32 argb = 0xFF000000u | (quint32(r) << 16) | (quint32(g) << 8) | quint32(b);
                    const QorvaHct hct = QorvaHct::fromArgb(argb);
                    const quint32 solved = QorvaHct::solveToArgb(hct.hue, hct.chroma, hct.tone);
                    // The increment runs for a mismatch alone, because && stops before it
                    // otherwise. It yields the old count, so the text is stored for the first
                    // mismatch while all of them are still counted.
                    if (solved != argb && failures++ == 0)
                        first = hex(argb) + QStringLiteral(" -> ") + hex(solved);
                }
            }
        }
        // One check after the loops instead of one for each colour, so a failure reports how
        // widespread the problem is and not merely where it starts.
        QVERIFY2(failures == 0,
                 qPrintable(QString::number(failures) + QStringLiteral(" colours, first ") + first));
    }

    // A chroma beyond the gamut gives the most chromatic colour of that hue and tone.
    void hctClampsChromaToTheGamut_data() {
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("tone");
        // Seven hues by three tones give 21 rows. addRow formats the name from the numbers, which
        // keeps the row names distinct.
        for (double hue : {10.0, 27.0, 95.0, 142.0, 200.0, 282.0, 330.0})
            for (double tone : {20.0, 50.0, 85.0})
                QTest::addRow("hue %g tone %g", hue, tone) << hue << tone;
        // Near white only cyan-blue hues are left.
        QTest::newRow("hue 150 tone 99.3") << 150.0 << 99.3;
    }
    void hctClampsChromaToTheGamut() {
        QFETCH(double, hue);
        QFETCH(double, tone);
        // 200 is far above what sRGB reaches; the most chromatic primary in the CAM16 table, red,
        // has 113.357. The solver therefore has to reduce the chroma while holding hue and tone.
        const quint32 argb = QorvaHct::solveToArgb(hue, 200.0, tone);
        const QorvaHct hct = QorvaHct::fromArgb(argb);
        // The answer has whole 8-bit channels, so the requested tone cannot be hit exactly and
        // half a unit is allowed.
        QVERIFY2(std::abs(hct.tone - tone) < 0.5, qPrintable(hex(argb)));
        // remainder() gives the signed shortest way round the circle. For a wanted hue of 10 and a
        // result of 359.5 the plain difference is 349.5, but remainder gives -10.5, hence an error
        // of 10.5.
        const double hueError = std::abs(std::remainder(hct.hue - hue, 360.0));
        QVERIFY2(hueError < 1.5, qPrintable(hex(argb) + QStringLiteral(" hue ") + QString::number(hct.hue)));
        const int r = int((argb >> 16) & 0xFF), g = int((argb >> 8) & 0xFF), b = int(argb & 0xFF);
        // A colour on the surface of the RGB cube has at least one channel at 0 or 255, while an
        // interior one has all three from 1 to 254. This check shows that the chroma was pushed
        // right up to the gamut boundary and not merely lowered somewhere inside it.
        QVERIFY2(r == 0 || g == 0 || b == 0 || r == 255 || g == 255 || b == 255, qPrintable(hex(argb)));
        // Asking for a little less than what was reached gives a colour inside the gamut.
        const quint32 inside = QorvaHct::solveToArgb(hue, hct.chroma * 0.8, tone);
        // The comparison is strict, so a solver that returned the maximum whatever chroma it was
        // asked for would fail. If 100 was reached, the second request is for 80.
        QVERIFY(QorvaHct::fromArgb(inside).chroma < hct.chroma);
    }

    // Near white most hues cannot be shown at all; the tone still holds.
    void hctKeepsTheToneOfAHueOutOfReach() {
        for (double hue : {10.0, 60.0, 95.0, 300.0}) {
            // Hue and chroma are deliberately left unchecked here: with so little room near white,
            // tone is the one property the caller can count on.
            const quint32 argb = QorvaHct::solveToArgb(hue, 30.0, 99.0);
            QVERIFY2(std::abs(QorvaHct::fromArgb(argb).tone - 99.0) < 0.5, qPrintable(hex(argb)));
        }
    }

    void hctGreysAtTheEnds() {
        // With zero chroma the hue of 120 has no effect and the three channels come out equal.
        QCOMPARE(hex(QorvaHct::solveToArgb(120.0, 0.0, 50.0)), hex(0xFF777777u));
        // At tone 0 and tone 100 the requested chroma of 60 has to give way, because black and
        // white are the sole colours with those tones.
        QCOMPARE(hex(QorvaHct::solveToArgb(120.0, 60.0, 0.0)), hex(0xFF000000u));
        QCOMPARE(hex(QorvaHct::solveToArgb(120.0, 60.0, 100.0)), hex(0xFFFFFFFFu));
    }

    void tonalPaletteOfBlue_data() {
        QTest::addColumn<double>("tone");
        QTest::addColumn<quint32>("argb");
        QTest::newRow("0") << 0.0 << 0xFF000000u;
        QTest::newRow("10") << 10.0 << 0xFF00006Eu;
        QTest::newRow("20") << 20.0 << 0xFF0001ACu;
        // The seed 0xFF0000FF itself is not in the table. Its tone lies between this row, a darker
        // pure blue, and the tone 40 row, where red and green have to rise to reach the tone.
        QTest::newRow("30") << 30.0 << 0xFF0000EFu;
        QTest::newRow("40") << 40.0 << 0xFF343DFFu;
        QTest::newRow("50") << 50.0 << 0xFF5A64FFu;
        QTest::newRow("60") << 60.0 << 0xFF7C84FFu;
        QTest::newRow("70") << 70.0 << 0xFF9DA3FFu;
        QTest::newRow("80") << 80.0 << 0xFFBEC2FFu;
        QTest::newRow("90") << 90.0 << 0xFFE0E0FFu;
        QTest::newRow("95") << 95.0 << 0xFFF1EFFFu;
        QTest::newRow("99") << 99.0 << 0xFFFFFBFFu;
        QTest::newRow("100") << 100.0 << 0xFFFFFFFFu;
    }
    void tonalPaletteOfBlue() {
        QFETCH(double, tone);
        QFETCH(quint32, argb);
        const QorvaTonalPalette palette = QorvaTonalPalette::fromArgb(0xFF0000FFu);
        QCOMPARE(hex(palette.tone(tone)), hex(argb));
    }

    // The error palette (hue 25, chroma 84) shared by every scheme.
    void errorPalette_data() {
        QTest::addColumn<double>("tone");
        QTest::addColumn<quint32>("argb");
        QTest::newRow("10") << 10.0 << 0xFF410002u;
        QTest::newRow("20") << 20.0 << 0xFF690005u;
        QTest::newRow("30") << 30.0 << 0xFF93000Au;
        QTest::newRow("40") << 40.0 << 0xFFBA1A1Au;
        QTest::newRow("80") << 80.0 << 0xFFFFB4ABu;
        QTest::newRow("90") << 90.0 << 0xFFFFDAD6u;
        QTest::newRow("95") << 95.0 << 0xFFFFEDEAu;
        QTest::newRow("99") << 99.0 << 0xFFFFFBFFu;
    }
    void errorPalette() {
        QFETCH(double, tone);
        QFETCH(quint32, argb);
        // Hue 25 and chroma 84 are written out here, and corePaletteChromas checks that a seed's
        // core palette carries the same pair. Changing the error colour means changing both tests
        // and the error rows of schemeFromSeed.
        QCOMPARE(hex(QorvaTonalPalette::fromHueAndChroma(25.0, 84.0).tone(tone)), hex(argb));
    }

    void corePaletteChromas() {
        // A nearly grey seed still gets a colourful primary palette.
        const QorvaHct grey = QorvaHct::fromArgb(0xFF7F7F85u);
        const QorvaCorePalette core = QorvaCorePalette::of(0xFF7F7F85u);
        // The seed's own low chroma is raised to a floor of 48. The secondary, tertiary and
        // neutral chromas below are fixed numbers.
        QCOMPARE(core.primary.chroma, 48.0);
        QVERIFY(std::abs(core.primary.hue - grey.hue) < 1e-9);
        QCOMPARE(core.secondary.chroma, 16.0);
        QCOMPARE(core.tertiary.chroma, 24.0);
        // fmod brings the turned hue back into the range from 0 to 360: a seed hue of 330 plus 60
        // is 390, which becomes 30.
        QVERIFY(std::abs(core.tertiary.hue - std::fmod(grey.hue + 60.0, 360.0)) < 1e-9);
        QCOMPARE(core.neutral.chroma, 4.0);
        QCOMPARE(core.neutralVariant.chroma, 8.0);
        QCOMPARE(core.error.hue, 25.0);
        QCOMPARE(core.error.chroma, 84.0);
        // A vivid seed keeps its own chroma.
        const QorvaHct red = QorvaHct::fromArgb(0xFFFF0000u);
        // Red's chroma of about 113 is above the floor of 48, so it has to pass through unchanged.
        // Together with the grey seed this covers both sides of the choice.
        QVERIFY(std::abs(QorvaCorePalette::of(0xFFFF0000u).primary.chroma - red.chroma) < 1e-9);
    }

    // The scheme of the seed 0xFF2196F3 (a mid blue) in both brightnesses.
    void schemeFromSeed_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("role");
        QTest::addColumn<quint32>("argb");
        // The brightness goes into the row name because most roles appear in both tables and would
        // otherwise produce duplicate names.
        const auto light = [](const char* role, quint32 v) {
            QTest::addRow("light %s", role) << false << role << v;
        };
        const auto dark = [](const char* role, quint32 v) {
            QTest::addRow("dark %s", role) << true << role << v;
        };
        light("primary", 0xFF0061A4);
        light("onPrimary", 0xFFFFFFFF);
        light("primaryContainer", 0xFFD1E4FF);
        light("onPrimaryContainer", 0xFF001D36);
        light("secondary", 0xFF535F70);
        light("onSecondary", 0xFFFFFFFF);
        light("secondaryContainer", 0xFFD7E3F7);
        light("onSecondaryContainer", 0xFF101C2B);
        light("tertiary", 0xFF6B5778);
        light("onTertiary", 0xFFFFFFFF);
        light("tertiaryContainer", 0xFFF2DAFF);
        light("onTertiaryContainer", 0xFF251431);
        // The error roles can be traced to the errorPalette rows: light error is tone 40, its
        // container tone 90 and the text on that container tone 10. In the dark table error moves
        // to tone 80 and its container to tone 30.
        light("error", 0xFFBA1A1A);
        light("onError", 0xFFFFFFFF);
        light("errorContainer", 0xFFFFDAD6);
        light("onErrorContainer", 0xFF410002);
        light("outline", 0xFF73777F);
        light("outlineVariant", 0xFFC3C7CF);
        light("background", 0xFFFDFCFF);
        light("onBackground", 0xFF1A1C1E);
        light("surface", 0xFFFDFCFF);
        light("onSurface", 0xFF1A1C1E);
        light("surfaceVariant", 0xFFDFE2EB);
        light("onSurfaceVariant", 0xFF43474E);
        light("inverseSurface", 0xFF2F3033);
        light("onInverseSurface", 0xFFF1F0F4);
        // The inverse primary is the primary of the opposite brightness, so this value returns as
        // the dark primary, and the dark inversePrimary is the light primary 0xFF0061A4.
        light("inversePrimary", 0xFF9ECAFF);
        light("shadow", 0xFF000000);
        light("scrim", 0xFF000000);
        light("surfaceTint", 0xFF0061A4);
        dark("primary", 0xFF9ECAFF);
        dark("onPrimary", 0xFF003258);
        dark("primaryContainer", 0xFF00497D);
        dark("onPrimaryContainer", 0xFFD1E4FF);
        dark("secondary", 0xFFBBC7DB);
        dark("onSecondary", 0xFF253140);
        dark("secondaryContainer", 0xFF3B4858);
        dark("onSecondaryContainer", 0xFFD7E3F7);
        dark("tertiary", 0xFFD6BEE4);
        dark("onTertiary", 0xFF3B2948);
        dark("tertiaryContainer", 0xFF523F5F);
        dark("onTertiaryContainer", 0xFFF2DAFF);
        dark("error", 0xFFFFB4AB);
        dark("onError", 0xFF690005);
        dark("errorContainer", 0xFF93000A);
        dark("onErrorContainer", 0xFFFFDAD6);
        dark("outline", 0xFF8D9199);
        dark("outlineVariant", 0xFF43474E);
        dark("background", 0xFF1A1C1E);
        dark("onBackground", 0xFFE2E2E6);
        dark("surface", 0xFF1A1C1E);
        dark("onSurface", 0xFFE2E2E6);
        dark("surfaceVariant", 0xFF43474E);
        dark("onSurfaceVariant", 0xFFC3C7CF);
        dark("inverseSurface", 0xFFE2E2E6);
        dark("onInverseSurface", 0xFF2F3033);
        dark("inversePrimary", 0xFF0061A4);
        dark("surfaceTint", 0xFF9ECAFF);
    }
    void schemeFromSeed() {
        QFETCH(bool, dark);
        QFETCH(QString, role);
        QFETCH(quint32, argb);
        const QorvaColorScheme scheme = QorvaColorScheme::fromSeed(QColor(0xFF2196F3u), dark);
        QCOMPARE(scheme.isDark, dark);
        // Reading by property name keeps the table free of member pointers and also proves that
        // the role is exposed to the meta-object system. An unknown name gives -1, which must be
        // caught before property() is called with it.
        const int index = QorvaColorScheme::staticMetaObject.indexOfProperty(role.toLatin1().constData());
        QVERIFY(index >= 0);
        const QColor actual =
            QorvaColorScheme::staticMetaObject.property(index).readOnGadget(&scheme).value<QColor>();
        QCOMPARE(hex(actual), hex(argb));
    }

    // The seed's own tone-40 colour comes back as the light primary when the seed is chromatic
    // enough and sits at tone 40.
    void seedAtToneFortyIsTheLightPrimary() {
        const quint32 seed = 0xFF6750A4u;
        const QorvaHct hct = QorvaHct::fromArgb(seed);
        // Checks the premise first. With a seed at another tone, the light primary would rightly
        // differ from it and the comparison below would mean nothing.
        QVERIFY(std::abs(hct.tone - 40.0) < 0.5);
        QCOMPARE(hex(QorvaColorScheme::light(seed).primary), hex(seed));
    }
};

QTEST_GUILESS_MAIN(TestMaterialColor)
#include "tst_material_color.moc"
