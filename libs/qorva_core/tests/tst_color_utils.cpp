// parseHexColor, contrastInkOn and stripLeadingEmoji.

#include "models/restaurant_visual_identity.h"
#include "utils/qorva_color_utils.h"

#include <QTest>

using namespace qorva;

namespace {
// No row expects this value from a readable text, so a result equal to it can come from a refusal
// alone.
constexpr quint32 kFallback = 0xFF123456;
}

// Qt Test calls a slot once for each row of the slot named like it with _data at the end. Slots
// without such a twin build their own input and run once.
class TestColorUtils : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Readable rows come down to exactly six or eight hexadecimal digits once outer blanks and #
    // are gone. Six digits get an opaque alpha, so E11D48 becomes 0xFFE11D48; other lengths give
    // the fallback.
    void parseHexColor_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("six digits, lower case") << "#e11d48" << 0xFFE11D48u;
        QTest::newRow("six digits, upper case") << "#E11D48" << 0xFFE11D48u;
        QTest::newRow("six digits without #") << "F59E0B" << 0xFFF59E0Bu;
        // Eight digits are read as alpha, red, green, blue, so 80 stays in the top byte instead of
        // being replaced by FF.
        QTest::newRow("eight digits: alpha first") << "80E11D48" << 0x80E11D48u;
        QTest::newRow("transparent") << "#00000000" << 0x00000000u;
        QTest::newRow("blanks around, two # in front") << "  ##e11d48 \t" << 0xFFE11D48u;
        QTest::newRow("# anywhere is removed") << "E1#1D#48" << 0xFFE11D48u;
        QTest::newRow("three-digit short form") << "#FFF" << kFallback;
        QTest::newRow("not hexadecimal") << "#GGGGGG" << kFallback;
        QTest::newRow("empty") << "" << kFallback;
        QTest::newRow("blank") << "   " << kFallback;
        QTest::newRow("five digits") << "E11D4" << kFallback;
        QTest::newRow("seven digits") << "#E11D48F" << kFallback;
        QTest::newRow("nine digits") << "#FFE11D48F" << kFallback;
        // The prefix makes eight characters, so a length check alone would let it pass, and usual
        // base 16 conversions accept 0x. Each character has to be checked as a digit.
        QTest::newRow("0x prefix (eight characters)") << "0xE11D48" << kFallback;
        QTest::newRow("0X prefix") << "0XE11D48" << kFallback;
        // A sign and seven digits also make eight characters, which a plain number conversion
        // would take.
        QTest::newRow("plus sign (eight characters)") << "+FE11D48" << kFallback;
        QTest::newRow("minus sign (eight characters)") << "-FE11D48" << kFallback;
        // Trimming reaches the ends only. The inner blank counts as a character here and is not a
        // digit.
        QTest::newRow("blank inside") << "FF E11D4" << kFallback;
        // These six characters are E11D48 in fullwidth forms. A Unicode-aware digit test would
        // accept some of them; the parser takes ASCII alone.
        QTest::newRow("fullwidth digits")
            << QString::fromUtf16(u"\uFF25\uFF11\uFF11\uFF24\uFF14\uFF18") << kFallback;
    }
    void parseHexColor() {
        QFETCH(QString, text);
        QFETCH(quint32, expected);
        QCOMPARE(RestaurantVisualIdentity::parseHexColor(text, kFallback), expected);
    }

    // Fixes the byte order by shifting the channels out one at a time, with four different values
    // so that a swap shows.
    void parseHexColorChannels() {
        const quint32 c = RestaurantVisualIdentity::parseHexColor(QStringLiteral("80E11D48"), kFallback);
        QCOMPARE(c >> 24, 0x80u);
        QCOMPARE((c >> 16) & 0xFF, 0xE1u);
        QCOMPARE((c >> 8) & 0xFF, 0x1Du);
        QCOMPARE(c & 0xFF, 0x48u);
    }

    void contrastInkOn_data() {
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<double>("luminance");
        QTest::addColumn<quint32>("ink");
        QTest::newRow("#F59E0B") << 0xFFF59E0Bu << 0.439 << QorvaColorUtils::darkInk;
        // This grey and the next sit on either side of the 0.42 threshold: 0.434 takes dark ink,
        // 0.402 takes white.
        QTest::newRow("#B0B0B0") << 0xFFB0B0B0u << 0.434 << QorvaColorUtils::darkInk;
        QTest::newRow("#AAAAAA") << 0xFFAAAAAAu << 0.402 << 0xFFFFFFFFu;
        QTest::newRow("#22C55E") << 0xFF22C55Eu << 0.411 << 0xFFFFFFFFu;
        QTest::newRow("#E11D48") << 0xFFE11D48u << 0.174 << 0xFFFFFFFFu;
        QTest::newRow("white") << 0xFFFFFFFFu << 1.0 << QorvaColorUtils::darkInk;
        QTest::newRow("black") << 0xFF000000u << 0.0 << 0xFFFFFFFFu;
        QTest::newRow("alpha plays no part") << 0x00F59E0Bu << 0.439 << QorvaColorUtils::darkInk;
    }
    void contrastInkOn() {
        QFETCH(quint32, colour);
        QFETCH(double, luminance);
        QFETCH(quint32, ink);
        // The expected luminances are rounded to three decimals, hence the tolerance. On failure
        // the message shows the computed value.
        QVERIFY2(std::abs(QorvaColorUtils::relativeLuminance(colour) - luminance) < 0.0015,
                 qPrintable(QString::number(QorvaColorUtils::relativeLuminance(colour))));
        QCOMPARE(QorvaColorUtils::contrastInkOn(colour), ink);
    }

    // Both sides of the 0.42 threshold on a grey ramp: the ink flips exactly once.
    void contrastThresholdIsStrict() {
        int flips = 0;
        // Starting from the ink for black keeps the first turn of the loop, which is black again,
        // from counting as a flip.
        quint32 previous = QorvaColorUtils::contrastInkOn(0xFF000000);
        for (quint32 v = 0; v <= 0xFF; ++v) {
            // Repeats v in red, green and blue under an opaque alpha: v = 0xB0 gives 0xFFB0B0B0.
            const quint32 grey = 0xFF000000 | (v << 16) | (v << 8) | v;
            const quint32 ink = QorvaColorUtils::contrastInkOn(grey);
            // The expected ink comes from relativeLuminance itself, so this ties the two functions
            // together; the rows of contrastInkOn_data pin the luminance values.
            QCOMPARE(ink, QorvaColorUtils::relativeLuminance(grey) > 0.42 ? QorvaColorUtils::darkInk
                                                                          : QorvaColorUtils::whiteInk);
            if (ink != previous)
                ++flips;
            previous = ink;
        }
        QCOMPARE(flips, 1);
    }

    void stripLeadingEmoji_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fire emoji and a space") << QString::fromUtf8("🔥 OFFRE -20%") << "OFFRE -20%";
        // Stripping has to stop at the minus sign, or a discount would read as 20%. The # and +
        // rows guard the same rule.
        QTest::newRow("star and a space before -") << QString::fromUtf8("⭐ -20%") << "-20%";
        QTest::newRow("# kept") << "#1 DES VENTES"
                                << "#1 DES VENTES";
        QTest::newRow("+ kept") << "+ Frites"
                                << "+ Frites";
        QTest::newRow("only emoji") << QString::fromUtf8("🔥🍔✨") << "";
        QTest::newRow("emoji and blanks") << QString::fromUtf8("  🔥  ") << "";
        QTest::newRow("blanks") << "   "
                                << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("letter first: trimmed") << "  Menu Duo  "
                                               << "Menu Duo";
        // The heart is followed by an invisible variation selector, which must go too, or the
        // result would differ from Cœur while looking the same.
        QTest::newRow("emoji with variation selector")
            << QString::fromUtf8("❤️ Cœur") << QString::fromUtf8("Cœur");
        QTest::newRow("several decorations")
            << QString::fromUtf8("★★ • 5 étoiles") << QString::fromUtf8("5 étoiles");
        QTest::newRow("accented letter first")
            << QString::fromUtf8("🎉 Édition") << QString::fromUtf8("Édition");
        QTest::newRow("Arabic letters") << QString::fromUtf8("🍔 برجر") << QString::fromUtf8("برجر");
        QTest::newRow("Arabic-Indic digit is a digit")
            << QString::fromUtf8("• ٣ منتجات") << QString::fromUtf8("٣ منتجات");
        // Only the leading run is removed, so the closing quotation mark stays.
        QTest::newRow("punctuation removed")
            << QString::fromUtf8("«Nouveau»") << QString::fromUtf8("Nouveau»");
        QTest::newRow("decoration inside kept")
            << QString::fromUtf8("OFFRE 🔥 -20%") << QString::fromUtf8("OFFRE 🔥 -20%");
    }
    void stripLeadingEmoji() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(RestaurantVisualIdentity::stripLeadingEmoji(text), expected);
    }
};

QTEST_GUILESS_MAIN(TestColorUtils)
#include "tst_color_utils.moc"
