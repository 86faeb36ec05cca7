/*
 * Checks the kiosk's drawing helpers in two ways: rules that return numbers, colours or paths are
 * compared directly, and painters are run on off-screen images whose pixels are then sampled. A
 * slot ending in _data fills a table, and the slot of the same name runs once for each of its
 * rows. Expected positions are derived from the box, stroke, offset and blur passed in, so
 * changing an input means working out the sampled points again. The colour checks go through
 * KioskThemeTokens, whose light or dark choice decides which expectations hold.
 */
#include "widgets/kiosk_box_shadows.h"
#include "widgets/kiosk_dish_artwork_rules.h"
#include "widgets/kiosk_tactile_painters.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace qorva;

// The tactile primitives' geometry and painting, the box shadows, and the dish artwork's rules.
class TestKioskTactile : public QObject {
    Q_OBJECT

    static QImage ring(double progress, double stroke = 6, QSize size = QSize(100, 100)) {
        // A QImage made from a size holds uninitialised memory. Without the transparent fill, the
        // checks for alpha 0 would read whatever was there.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        KioskCountdownRingRules::paint(painter, QSizeF(size), progress, Qt::red, Qt::blue, stroke);
        return image;
    }

private Q_SLOTS:
    void ringGeometry_data() {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("sweep");
        // Progress is limited to 0..1 before it becomes degrees: 1.2 gives 360 and not 432, and
        // -0.1 gives 0 and not -36.
        QTest::newRow("1.2 full") << 1.2 << 360.0;
        QTest::newRow("half") << 0.5 << 180.0;
        QTest::newRow("-0.1 none") << -0.1 << 0.0;
        QTest::newRow("0 none") << 0.0 << 0.0;
        // A plain clamp lets NaN through, because comparisons with it are false, so it needs its
        // own handling to become 0.
        QTest::newRow("nan none") << std::nan("") << 0.0;
    }
    void ringGeometry() {
        QFETCH(double, progress);
        QFETCH(double, sweep);
        const auto g = KioskCountdownRingRules::geometry(QSizeF(76, 76), 5, progress);
        // The stroke lies wholly inside the box: (76 - 5) / 2 = 35.5.
        QCOMPARE(g.radius, 35.5);
        QCOMPARE(g.centre, QPointF(38, 38));
        QCOMPARE(g.sweepDegrees, sweep);
        QVERIFY(g.drawsTrack);
        // The shorter side decides: (40 - 3.5) / 2 = 18.25. On the next line (10 - 12) / 2 is
        // negative, so there is no track to draw.
        QCOMPARE(KioskCountdownRingRules::geometry(QSizeF(40, 60), 3.5, 1).radius, 18.25);
        QVERIFY(!KioskCountdownRingRules::geometry(QSizeF(10, 10), 12, 1).drawsTrack);
    }

    void ringPainting() {
        // Half: the arc runs from twelve o'clock clockwise to six, on the right-hand side.
        const QImage half = ring(0.5);
        // With a 100 px box and a stroke of 6 the radius is 47 and the band covers 44 to 50 from
        // the centre. These points lie near its middle, away from smoothed edges, so exact colours
        // can be compared.
        const QPoint right(97, 50), left(3, 50), top(50, 3);
        QCOMPARE(QColor(half.pixel(right)), QColor(Qt::red));
        QCOMPARE(QColor(half.pixel(left)), QColor(Qt::blue));
        QCOMPARE(QColor(half.pixel(top)), QColor(Qt::red));
        // Nothing left: only the track, no dot of a zero-length arc with round caps.
        const QImage none = ring(0);
        QCOMPARE(QColor(none.pixel(top)), QColor(Qt::blue));
        QCOMPARE(QColor(none.pixel(right)), QColor(Qt::blue));
        // Full: all arc.
        QCOMPARE(QColor(ring(1.2).pixel(left)), QColor(Qt::red));
        // A stroke wider than the ring draws nothing.
        const QImage wide = ring(1, 120);
        QCOMPARE(qAlpha(wide.pixel(50, 50)), 0);
        QCOMPARE(qAlpha(wide.pixel(right)), 0);
    }

    void dashes() {
        // A dash of 6 and a gap of 5 start a new dash each 11 px: 0, 11, and so on to 99, ten in
        // all. The y of 0.7 is half the thickness of 1.4, which centres the line.
        const QList<QLineF> lines = KioskDashedDividerRules::dashes(100, 1.4, 6, 5);
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines.first(), QLineF(0, 0.7, 6, 0.7));
        QCOMPARE(lines.at(1), QLineF(11, 0.7, 17, 0.7));
        QCOMPARE(lines.at(8), QLineF(88, 0.7, 94, 0.7));
        QCOMPARE(lines.last(), QLineF(99, 0.7, 100, 0.7)); // cut at the edge
        QVERIFY(KioskDashedDividerRules::dashes(100, 1, 0, 5).isEmpty());
        QVERIFY(KioskDashedDividerRules::dashes(0, 1, 6, 5).isEmpty());
    }

    void cardScale_data() {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("interactive");
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<double>("scale");
        // The card shrinks only when it is pressed, has an action and motion is not reduced; the
        // other rows each break one of these conditions.
        QTest::newRow("pressed") << true << true << false << 0.968;
        QTest::newRow("released") << false << true << false << 1.0;
        QTest::newRow("no action") << true << false << false << 1.0;
        QTest::newRow("reduced motion") << true << true << true << 1.0;
    }
    void cardScale() {
        QFETCH(bool, pressed);
        QFETCH(bool, interactive);
        QFETCH(bool, reduced);
        QFETCH(double, scale);
        QCOMPARE(KioskTactileCardRules::scale(pressed, interactive, reduced, 0.968), scale);
    }

    void highlight() {
        // rgb() ignores the alpha, so the tint is compared here and its strength, 10 % or 26 of
        // 255, separately below.
        QCOMPARE(KioskTactileCardRules::highlightOn(Qt::white).rgb(), QColor::fromRgba(0xFF0F172Au).rgb());
        QCOMPARE(KioskTactileCardRules::highlightOn(QColor(20, 20, 20)).rgb(), QColor(Qt::white).rgb());
        QCOMPARE(KioskTactileCardRules::highlightOn(Qt::white).alpha(), qRound(0.10 * 255));
    }

    void shadows() {
        const KioskBoxShadow card{QColor(0, 0, 0, 200), 0, 8, 18, 0};
        // A large card: a small nine-patch tile, whatever the card's size.
        const auto big = KioskBoxShadowsItem::layoutFor(card, QSizeF(600, 400), 20);
        // The tile stays square and under 200 px for a 600 x 400 card, so it is stretched to fit
        // and not rendered at full size.
        QVERIFY(big.ninePatch);
        QVERIFY(big.image.width() < 200);
        QCOMPARE(big.image.width(), big.image.height());
        // The margin is worked out from the item's own sigma, so this test fixes the relation
        // between blur and bounds, not the sigma itself. Past three sigmas a Gaussian has
        // practically faded out.
        const double sigma = KioskBoxShadowsItem::sigmaForBlurRadius(18);
        const double margin = std::ceil(3 * sigma);
        QCOMPARE(big.bounds, QRectF(-margin, 8 - margin, 600 + 2 * margin, 400 + 2 * margin));
        // A small pill: one image of its own.
        QVERIFY(!KioskBoxShadowsItem::layoutFor(card, QSizeF(40, 20), 10).ninePatch);
        // Rendered: darkest under the box's middle, fading out beyond its edges, offset downwards.
        const QImage image =
            KioskBoxShadowsItem::render({card}, QSizeF(200, 100), 16, QPointF(60, 60), QSize(320, 260));
        // The box starts at (60, 60) and measures 200 x 100, so its middle is (160, 110); the
        // offset of 8 moves the shadow's middle to y = 118. There the blur barely matters and the
        // full alpha of 200 shows.
        const int middle = qAlpha(image.pixel(160, 118));
        QVERIFY(std::abs(middle - 200) <= 3);
        QVERIFY(qAlpha(image.pixel(160, 60 + 100 + 8 + 30)) < 20); // well below the bottom edge
        QVERIFY(qAlpha(image.pixel(160, 60 + 8)) > 60);            // at the top edge, half dark
        QVERIFY(qAlpha(image.pixel(160, 60 + 8)) < 150);
        QCOMPARE(qAlpha(image.pixel(2, 2)), 0);
        // The nine-patch draws the same as one full image would.
        const QImage pill =
            KioskBoxShadowsItem::render({card}, QSizeF(40, 20), 10, QPointF(60, 60), QSize(200, 160));
        // The middle of the pill is (80, 70), moved down by 8 to y = 78.
        QVERIFY(qAlpha(pill.pixel(80, 78)) > 60);
        // An upward dock shadow.
        const KioskBoxShadow dock{QColor(0, 0, 0, 120), 0, -8, 24, 0};
        const QImage up =
            KioskBoxShadowsItem::render({dock}, QSizeF(300, 100), 0, QPointF(40, 80), QSize(380, 260));
        // The box spans y 80 to 180 and its shadow 72 to 172. The first sample is on the shadow's
        // top edge, the second 8 px past its bottom edge, so the first must be darker.
        QVERIFY(qAlpha(up.pixel(190, 80 - 8)) > qAlpha(up.pixel(190, 80 + 100)));
    }

    void plateIconSize_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<double>("size");
        QTest::newRow("unbounded") << 0.0 << 0.0 << false << 0.28 * 120;
        QTest::newRow("unbounded compact") << -1.0 << 50.0 << true << 18.0;
        // 28 % of the shorter side is 12.88, raised to the minimum of 18.
        QTest::newRow("46 x 46") << 46.0 << 46.0 << false << 18.0;
        // 28 % of 200 is 56, cut to 34, or to 24 when compact. The 100 x 90 row stays between the
        // limits and keeps its 25.2.
        QTest::newRow("300 x 200") << 300.0 << 200.0 << false << 34.0;
        QTest::newRow("300 x 200 compact") << 300.0 << 200.0 << true << 24.0;
        QTest::newRow("100 x 90") << 100.0 << 90.0 << false << 0.28 * 90;
    }
    void plateIconSize() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, compact);
        QFETCH(double, size);
        QVERIFY(qFuzzyCompare(KioskDishArtworkRules::plateIconSize(width, height, compact), size));
    }

    void plateColours() {
        RestaurantVisualIdentity identity;
        identity.primaryColorHex = QStringLiteral("#2563EB");
        const auto light = KioskDishArtworkRules::plateColors(KioskThemeTokens::from(identity, false, true));
        QCOMPARE(light.background, QColor::fromRgba(0xFFF4EFE8u));
        QCOMPARE(light.plate, QColor::fromRgba(0xFFFDFBF8u));
        QCOMPARE(light.glaze.alpha(), qRound(0.14 * 255));
        const KioskThemeTokens darkTokens = KioskThemeTokens::from(identity, false, false);
        const auto dark = KioskDishArtworkRules::plateColors(darkTokens);
        // The light look is checked against fixed colours, but the dark one is blended from the
        // theme's own tokens and so follows its palette.
        QCOMPARE(dark.background,
                 KioskDishArtworkRules::mix(darkTokens.surface, darkTokens.surfaceAlt, 0.55));
        QCOMPARE(dark.rim.rgba(), QColor(255, 255, 255, qRound(0.08 * 255)).rgba());
        QCOMPARE(dark.icon, KioskDishArtworkRules::mix(darkTokens.textSecondary, darkTokens.accent, 0.45));
        // The plate is drawn: its centre in the plate colour, the corners empty.
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        KioskStonewarePlate::paintPlate(painter, QSizeF(200, 200), Qt::white, Qt::gray, Qt::red, true);
        // Ends the painting before the pixels are read. The corner sample at (1, 1) lies outside
        // the round plate, so it must still be transparent.
        painter.end();
        QCOMPARE(QColor(image.pixel(100, 100)), QColor(Qt::white));
        QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
    }

    void plateIconFromCategoryAndName() {
        // A keyword only in the label picks its icon.
        QCOMPARE(
            KioskDishArtworkRules::plateIcon(QStringLiteral("Général"), QStringLiteral("Pizza Margherita")),
            KioskIconValue::of(
                HospitalityCulinaryArt::iconForCategory(QStringLiteral("Général Pizza Margherita"))));
        // The category is the same on both sides, so the difference can only come from the label.
        QVERIFY(
            KioskDishArtworkRules::plateIcon(QStringLiteral("Général"), QStringLiteral("Pizza Margherita")) !=
            KioskDishArtworkRules::plateIcon(QStringLiteral("Général"), QStringLiteral("Truc")));
    }

    void artworkPath() {
        Product plain;
        plain.label = QStringLiteral("Smash burger");
        QCOMPARE(KioskDishArtworkRules::imagePath(plain, false), QString());
        // With no image of its own and the flag set, the path is made from the label: "Smash
        // burger" becomes lower case with an underscore for the blank.
        QCOMPARE(KioskDishArtworkRules::imagePath(plain, true),
                 QStringLiteral("assets/demo_food/smash_burger.jpg"));
        plain.imagePath = QStringLiteral("media/burger.png");
        QCOMPARE(KioskDishArtworkRules::imagePath(plain, false), QStringLiteral("media/burger.png"));
    }

    void thumbnailLook() {
        RestaurantVisualIdentity identity;
        const KioskThemeTokens tokens = KioskThemeTokens::from(identity, false, true);
        // A path of blanks counts as no path. The icon is 0.48 of the side, here 20.16 for 42.
        auto look = KioskDishArtworkRules::thumbnail(QStringLiteral("Pizzas"), QStringLiteral("  "), tokens,
                                                     42, false);
        QCOMPARE(look.path, QString());
        QCOMPARE(look.discColor, tokens.surfaceAlt);
        QCOMPARE(look.iconSize, 0.48 * 42);
        QCOMPARE(look.ringColor, tokens.outline);
        QCOMPARE(look.ringWidth, 1.0);
        look = KioskDishArtworkRules::thumbnail(QStringLiteral("Pizzas"), QStringLiteral(" a.jpg "), tokens,
                                                30, true);
        // The path is trimmed. The last argument, now true, also changes the ring: 1.8 wide and
        // translucent, where the first look had a plain outline of 1.
        QCOMPARE(look.path, QStringLiteral("a.jpg"));
        QCOMPARE(look.iconColor, tokens.onAccent);
        QCOMPARE(look.ringWidth, 1.8);
        QCOMPARE(look.ringColor.alpha(), qRound(0.72 * 255));
        QCOMPARE(look.discColor.alpha(), qRound(0.16 * 255));
    }
};

// Creates a GUI application, unlike the other two test programs, so it needs a Qt platform plugin
// to start; on a machine without a display "offscreen" serves.
QTEST_MAIN(TestKioskTactile)
#include "tst_kiosk_tactile.moc"
