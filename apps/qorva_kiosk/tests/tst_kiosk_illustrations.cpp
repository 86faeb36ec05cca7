// The five drawings painted into images and sampled where each shape stands, in the light and the
// dark palettes.
#include "screens/kiosk_card_pay_illustration.h"
#include "screens/kiosk_counter_pay_illustration.h"
#include "screens/kiosk_dine_in_illustration.h"
#include "screens/kiosk_table_tent_illustration.h"
#include "screens/kiosk_takeaway_illustration.h"

#include "qorva_fonts.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <memory>

using namespace qorva;

namespace {

// Sample points are fractions of this side, so 0.15 lands on pixel 30 and 0.341 on 68.2, rounded
// to 68. Changing it moves each rounded pixel, and the narrow shapes could then be missed.
constexpr int kSide = 200;

// Only the background style and the accent are set; the rest of the identity keeps its defaults
// and both flags stay false. Tests that expect a token colour must build the tokens with the same
// background and accent as the drawing.
KioskThemeTokens tokensOf(const QString& background, const QString& accent = QStringLiteral("#E11D48")) {
    RestaurantVisualIdentity identity;
    identity.backgroundStyle = background;
    identity.primaryColorHex = accent;
    return KioskThemeTokens::from(identity, false, false);
}

// The colour at a point given in fractions of the side.
QColor at(const QImage& image, double x, double y) {
    // ARGB32 keeps colour channels unmultiplied by alpha, so a faint white reads back as white
    // with a low alpha. Fractions must stay clear of 1.0, which would round to one pixel past the
    // edge. The whole image is converted on each call, which is fine for single samples only.
    return image.convertToFormat(QImage::Format_ARGB32)
        .pixelColor(qRound(x * image.width()), qRound(y * image.height()));
}

// Equal within a few steps per channel (anti-aliasing and alpha rounding).
bool near(const QColor& actual, const QColor& expected, int tolerance = 4) {
    // The limit is inclusive: with a tolerance of 4, channels 100 and 104 match and 100 and 105 do
    // not.
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    // Alpha must always match. When the expected colour is fully transparent, red, green and blue
    // are ignored, because they carry no visible meaning there.
    return close(actual.alpha(), expected.alpha()) &&
           (expected.alpha() == 0 ||
            (close(actual.red(), expected.red()) && close(actual.green(), expected.green()) &&
             close(actual.blue(), expected.blue())));
}

// HexArgb puts alpha in the message, without which two colours differing only in opacity would
// print the same.
QByteArray describe(const QColor& actual, const QColor& expected) {
    return (actual.name(QColor::HexArgb) + QStringLiteral(" instead of ") + expected.name(QColor::HexArgb))
        .toUtf8();
}

// A macro rather than a function, because QVERIFY2 returns from the function it stands in: here a
// mismatch ends the test slot itself and is reported at the caller's line. The two locals make
// each argument, often a whole render, run only once.
#define QCOMPARE_COLOR(actual, expected)                                                                     \
    do {                                                                                                     \
        const QColor a_ = (actual);                                                                          \
        const QColor e_ = (expected);                                                                        \
        QVERIFY2(near(a_, e_), describe(a_, e_).constData());                                                \
    } while (false)

// Writes the image to <QORVA_TEST_SHOTS>/illustration_<name>.png when that names a folder.
void keep(const QImage& image, const QString& name) {
    // An unset variable reads as empty and nothing is written. The result of save() is not
    // checked, so a folder that cannot be written to does not fail a test.
    const QString folder = qEnvironmentVariable("QORVA_TEST_SHOTS");
    if (!folder.isEmpty())
        image.save(folder + QStringLiteral("/illustration_") + name + QStringLiteral(".png"));
}

// Replaces the alpha instead of scaling it, on a copy, so the caller's token is untouched. An
// opacity of 0.35 gives an alpha of about 89 out of 255.
QColor opacity(QColor c, double o) {
    c.setAlphaF(static_cast<float>(o));
    return c;
}

// Builds a parentless item owned by the returned pointer. In drawing<T>(tokens)->render() that
// pointer is a temporary which lives until the end of the full expression, so the item outlasts
// the render and only the image remains.
template <class T> std::unique_ptr<T> drawing(const KioskThemeTokens& tokens) {
    auto item = std::make_unique<T>();
    item->setTokens(tokens);
    item->setSide(kSide);
    item->setWidth(kSide);
    item->setHeight(kSide);
    return item;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a _data twin once per row. Each test
// turns a background name into tokens, gives them to a drawing, renders it straight to an image
// and compares single pixels. The sample points are tied to the geometry of the drawings, so
// moving a shape means moving its point here.
class TestKioskIllustrations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the other slots, so the fonts are registered before the table tent draws
    // its label.
    void initTestCase() { QorvaFonts::registerAll(); }

    // Expected shape colours are written out as literals rather than read from the tokens, so a
    // changed palette shows up as a failure. Values in a row must follow the order of the columns,
    // and QFETCH must use the same names and types.
    void palettes_data() {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QColor>("halo");
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<QColor>("cloche");
        QTest::addColumn<QColor>("bagFront");
        QTest::addColumn<QColor>("bagSide");
        QTest::addColumn<QColor>("paper");
        QTest::newRow("light") << "light" << QColor(0xF3, 0xEC, 0xE3) << QColor(0x23, 0x1D, 0x19)
                               << QColor(Qt::white) << QColor(0xE7, 0xC8, 0xA0) << QColor(0xD2, 0xAD, 0x80)
                               << QColor(Qt::white);
        // The dark halo is white at alpha 15, about 6 percent, while the light one is opaque.
        QTest::newRow("warm dark") << "warm_dark" << QColor(255, 255, 255, 15) << QColor(0xF5, 0xEF, 0xE7)
                                   << QColor(0x2B, 0x26, 0x23) << QColor(0xC5, 0x9B, 0x6D)
                                   << QColor(0x9F, 0x7A, 0x52) << QColor(0x28, 0x24, 0x20);
        // The row is called "cool dark" but the background style passed is "dark". It expects the
        // same drawing colours as the warm row.
        QTest::newRow("cool dark") << "dark" << QColor(255, 255, 255, 15) << QColor(0xF5, 0xEF, 0xE7)
                                   << QColor(0x2B, 0x26, 0x23) << QColor(0xC5, 0x9B, 0x6D)
                                   << QColor(0x9F, 0x7A, 0x52) << QColor(0x28, 0x24, 0x20);
    }
    void palettes() {
        QFETCH(QString, background);
        QFETCH(QColor, halo);
        QFETCH(QColor, ink);
        QFETCH(QColor, cloche);
        QFETCH(QColor, bagFront);
        QFETCH(QColor, bagSide);
        QFETCH(QColor, paper);
        // An accent other than the default of tokensOf, so the accent samples follow the tokens
        // passed in.
        const KioskThemeTokens tokens = tokensOf(background, QStringLiteral("#0EA5E9"));

        const QImage dineIn = drawing<KioskDineInIllustration>(tokens)->render();
        // The row name becomes part of a file name: "warm dark" gives
        // illustration_dine_in_warm_dark.png.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        keep(dineIn, QStringLiteral("dine_in_") + tag);
        QCOMPARE(dineIn.size(), QSize(kSide, kSide));
        // Pixel (4, 4) lies outside the halo and must stay transparent, which shows that the
        // drawing fills no background of its own.
        QCOMPARE_COLOR(at(dineIn, 0.02, 0.02), QColor(Qt::transparent));
        QCOMPARE_COLOR(at(dineIn, 0.15, 0.50), halo);
        QCOMPARE_COLOR(at(dineIn, 0.15, 0.72), ink);           // table top
        QCOMPARE_COLOR(at(dineIn, 0.40, 0.55), cloche);        // dome
        QCOMPARE_COLOR(at(dineIn, 0.50, 0.63), tokens.accent); // base band
        QCOMPARE_COLOR(at(dineIn, 0.50, 0.31), tokens.accent); // knob

        const QImage takeaway = drawing<KioskTakeawayIllustration>(tokens)->render();
        keep(takeaway, QStringLiteral("takeaway_") + tag);
        QCOMPARE_COLOR(at(takeaway, 0.15, 0.50), halo);
        QCOMPARE_COLOR(at(takeaway, 0.30, 0.72), bagFront);
        QCOMPARE_COLOR(at(takeaway, 0.73, 0.60), bagSide);
        QCOMPARE_COLOR(at(takeaway, 0.46, 0.58), tokens.accent); // seal
        QCOMPARE_COLOR(at(takeaway, 0.50, 0.17), ink);           // top of the handle

        const QImage counter = drawing<KioskCounterPayIllustration>(tokens)->render();
        keep(counter, QStringLiteral("counter_") + tag);
        QCOMPARE_COLOR(at(counter, 0.30, 0.60), paper);
        QCOMPARE_COLOR(at(counter, 0.50, 0.315), tokens.accent); // header band
        QCOMPARE_COLOR(at(counter, 0.341, 0.66), ink);           // first bar
        QCOMPARE_COLOR(at(counter, 0.25, 0.50), ink);            // outline

        const QImage card = drawing<KioskCardPayIllustration>(tokens)->render();
        keep(card, QStringLiteral("card_") + tag);
        QCOMPARE_COLOR(at(card, 0.48, 0.54), tokens.accent); // the card's centre
        QCOMPARE_COLOR(at(card, 0.68, 0.175), ink);          // the middle wave's crest
        QCOMPARE_COLOR(at(card, 0.50, 0.10), halo);
    }

    // The same two items are rendered before and after setEnabled(false), so the change of state
    // has to reach the next render. The card's wave, drawn in ink while enabled, turns muted along
    // with the accent parts.
    void disabledPaymentDrawingsUseTheMutedColour() {
        const KioskThemeTokens tokens = tokensOf(QStringLiteral("light"));
        auto card = drawing<KioskCardPayIllustration>(tokens);
        auto counter = drawing<KioskCounterPayIllustration>(tokens);
        const QImage cardOn = card->render();
        const QImage counterOn = counter->render();
        card->setEnabled(false);
        counter->setEnabled(false);
        const QImage cardOff = card->render();
        const QImage counterOff = counter->render();
        QCOMPARE_COLOR(at(cardOff, 0.48, 0.54), tokens.textMuted);
        QCOMPARE_COLOR(at(cardOff, 0.68, 0.175), tokens.textMuted);
        QCOMPARE_COLOR(at(counterOff, 0.50, 0.315), tokens.textMuted);
        // Everything else keeps its colour.
        QCOMPARE_COLOR(at(cardOff, 0.50, 0.10), at(cardOn, 0.50, 0.10));
        // Compared with the enabled render instead of a literal, so these checks hold whatever the
        // palette's paper and ink are.
        QCOMPARE_COLOR(at(counterOff, 0.30, 0.60), at(counterOn, 0.30, 0.60));
        QCOMPARE_COLOR(at(counterOff, 0.341, 0.66), at(counterOn, 0.341, 0.66));
    }

    // The tone is stored as a name because the tokens holding the real colours are only built
    // inside the test. The font share is a fraction of the side: 0.22 gives 44 at 200, 0.30 gives
    // 60 and 0.24 gives 48.
    void tableTent_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("missingRequired");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("fontShare");
        QTest::newRow("none") << "" << false << "textSecondary" << false << "N°" << 0.22;
        QTest::newRow("none, required") << "" << true << "warning" << false << "N°" << 0.22;
        // Blanks alone count as no number, and the " 12 " row below expects the label without its
        // surrounding spaces.
        QTest::newRow("spaces only") << "   " << false << "textSecondary" << false << "N°" << 0.22;
        QTest::newRow("7") << "7" << false << "accent" << true << "7" << 0.30;
        QTest::newRow(" 12 ") << " 12 " << false << "accent" << true << "12" << 0.30;
        QTest::newRow("1234") << "1234" << false << "accent" << true << "1234" << 0.24;
    }
    void tableTent() {
        QFETCH(QString, number);
        QFETCH(bool, missingRequired);
        QFETCH(QString, tone);
        QFETCH(bool, filled);
        QFETCH(QString, label);
        QFETCH(double, fontShare);
        const KioskThemeTokens tokens = tokensOf(QStringLiteral("light"));
        auto tent = drawing<KioskTableTentIllustration>(tokens);
        tent->setTentNumber(number);
        tent->setMissingRequired(missingRequired);
        // Any name other than "accent" or "warning" falls through to textSecondary, so a misspelt
        // tone in a row would not be reported as such.
        const QColor toneColor = tone == u"accent"    ? tokens.accent
                                 : tone == u"warning" ? tokens.warning
                                                      : tokens.textSecondary;
        QCOMPARE(tent->tone(), toneColor);
        QCOMPARE(tent->hasNumber(), filled);
        QCOMPARE(tent->label(), label);
        // QCOMPARE on doubles allows a tiny relative difference, so the product need not match to
        // the last bit.
        QCOMPARE(tent->labelFontSize(kSide), fontShare * kSide);
        const QImage image = tent->render();
        keep(image, QStringLiteral("tent_") +
                        QString::fromLatin1(QTest::currentDataTag()).trimmed().replace(u' ', u'_'));
        QCOMPARE_COLOR(at(image, 0.44, 0.22), filled ? toneColor : tokens.surfaceAlt);   // front panel
        // The leaf uses the tone at partial opacity, and the stronger 0.35 applies once a number
        // is set.
        QCOMPARE_COLOR(at(image, 0.79, 0.80), opacity(toneColor, filled ? 0.35 : 0.18)); // back leaf
        // The label is drawn in its colour somewhere in the middle of the panel.
        const QColor ink = filled ? tokens.onAccent : toneColor;
        // Converted once here, since at() would convert the whole image again for each pixel of
        // the scan.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        bool found = false;
        // Scans rows 90 to 139 and columns 60 to 119, stopping at the first match. One pixel is
        // enough because the exact place of the strokes depends on the glyphs. The tolerance of 2
        // is tighter than usual, so blended edge pixels are less likely to count.
        for (int y = int(0.45 * kSide); y < int(0.70 * kSide) && !found; ++y)
            for (int x = int(0.30 * kSide); x < int(0.60 * kSide) && !found; ++x)
                found = near(argb.pixelColor(x, y), ink, 2);
        QVERIFY2(found, "no pixel of the label's colour");
    }

    // Each item is rendered, given new tokens and rendered again, so an image kept from the first
    // palette would fail the second check.
    void switchingPalettesRedraws() {
        auto dineIn = drawing<KioskDineInIllustration>(tokensOf(QStringLiteral("light")));
        auto tent = drawing<KioskTableTentIllustration>(tokensOf(QStringLiteral("warm_dark")));
        QCOMPARE_COLOR(at(dineIn->render(), 0.15, 0.72), QColor(0x23, 0x1D, 0x19));
        QCOMPARE_COLOR(at(tent->render(), 0.44, 0.22), tokensOf(QStringLiteral("warm_dark")).surfaceAlt);

        dineIn->setTokens(tokensOf(QStringLiteral("warm_dark")));
        QCOMPARE_COLOR(at(dineIn->render(), 0.15, 0.72), QColor(0xF5, 0xEF, 0xE7));
        QCOMPARE_COLOR(at(dineIn->render(), 0.15, 0.50), QColor(255, 255, 255, 15));
        // Two dark palettes whose only difference the tent reads is the panel's surface.
        tent->setTokens(tokensOf(QStringLiteral("dark")));
        QCOMPARE_COLOR(at(tent->render(), 0.44, 0.22), tokensOf(QStringLiteral("dark")).surfaceAlt);
        // Guards the check above: if both dark palettes had the same surface, a tent that never
        // redrew would pass it.
        QVERIFY(tokensOf(QStringLiteral("dark")).surfaceAlt !=
                tokensOf(QStringLiteral("warm_dark")).surfaceAlt);
    }

    // Setting the side alone must set both implicit dimensions. A negative side is clamped to 0,
    // and rendering then yields a null image.
    void sizeIsTheImplicitSquare() {
        KioskDineInIllustration item;
        item.setSide(126);
        QCOMPARE(item.implicitWidth(), 126.0);
        QCOMPARE(item.implicitHeight(), 126.0);
        item.setSide(-3);
        QCOMPARE(item.implicitWidth(), 0.0);
        QVERIFY(item.render().isNull());
    }
};

// Supplies main() and creates the application object before the slots run. The moc include after
// it is needed because the Q_OBJECT class is declared in this source file rather than in a header.
QTEST_MAIN(TestKioskIllustrations)
#include "tst_kiosk_illustrations.moc"
