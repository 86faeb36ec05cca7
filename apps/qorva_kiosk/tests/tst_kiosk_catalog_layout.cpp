// The catalogue's geometry at its breakpoints, and what a dish card shows for its product's state.
#include "screens/kiosk_catalog_layout.h"
#include "screens/kiosk_dish_card_rules.h"

#include <QTest>

#include <limits>

using namespace qorva;

namespace {

using Mode = KioskMenuLayoutMode;

// A landscape and a portrait screen; the view's own area is given on its own.
const QSizeF kLandscape(1920, 1080);
// Orientation follows the screen and not the area given to layoutOf: a 1280x700 area is laid out
// as landscape with kLandscape, but as portrait with kPortrait although it is wider than high.
const QSizeF kPortrait(1080, 1920);

// Builds an input from its arguments and resolves it. Four categories are enough to make
// navigation due, so a test that wants none passes 0. The card radius stays at the input's default
// here, so promoStripRadius() fills its own input.
KioskCatalogLayout layoutOf(double w, double h, QSizeF screen, Mode mode, int categories = 4,
                            double textScale = 1.0) {
    KioskCatalogLayoutInput input;
    input.width = w;
    input.height = h;
    input.screenWidth = screen.width();
    input.screenHeight = screen.height();
    input.mode = mode;
    input.categoryCount = categories;
    input.textScale = textScale;
    return KioskCatalogLayout::resolve(input);
}

} // namespace

// QTest::addColumn and QFETCH find a type through its metatype. The macro has to stand at global
// scope and before the first use of the enum in a column, where it appears under its alias Mode.
Q_DECLARE_METATYPE(KioskMenuLayoutMode)

class TestKioskCatalogLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Which navigation, rails and dock a size gets.
    void sections_data() {
        // The first five columns are the arguments of layoutOf in sections(); the others are what
        // the resolved layout must hold. The text scale is left at 1.0.
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("categories");
        // left rail, mini-cart rail, top bar, dock, short
        QTest::addColumn<QList<bool>>("flags");
        // The margin is not taken off the centre width, which is the area less the rails alone.
        // With both rails at 1280 the centre is 1280 - 212 - 332 = 736, and the margin of 22 on
        // both sides still lies inside it.
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("centre");

        QTest::newRow("sidebar 1280x700: both rails")
            << 1280.0 << 700.0 << kLandscape << Mode::sidebarGrid << 4
            << QList<bool>{true, true, false, false, false} << 22.0 << 1280.0 - 212 - 332;
        QTest::newRow("sidebar 920x700: left rail and dock")
            << 920.0 << 700.0 << kLandscape << Mode::sidebarGrid << 4
            << QList<bool>{true, false, false, true, false} << 22.0 << 920.0 - 212;
        // Both limits of the left rail are inclusive: 880 wide and 500 high still get it. The next
        // row is one unit narrower, loses the rail and takes the top bar instead, so the centre
        // grows from 668 to 879.
        QTest::newRow("sidebar 880x500: left rail from 880 and 500")
            << 880.0 << 500.0 << kLandscape << Mode::sidebarGrid << 4
            << QList<bool>{true, false, false, true, false} << 22.0 << 880.0 - 212;
        QTest::newRow("sidebar 879x700: top bar")
            << 879.0 << 700.0 << kLandscape << Mode::sidebarGrid << 4
            << QList<bool>{false, false, true, true, false} << 22.0 << 879.0;
        // Height alone can remove both rails: 1280 is wide enough for them, but 480 is too low.
        // The cart then moves to the dock and the categories to the top bar, while the margin
        // stays at 22.
        QTest::newRow("sidebar 1280x480: no rails, not short")
            << 1280.0 << 480.0 << kLandscape << Mode::sidebarGrid << 4
            << QList<bool>{false, false, true, true, false} << 22.0 << 1280.0;
        // At 450 the area also counts as short, which brings the side margin down from 22 to 14.
        // The rails were already gone at 480, so the two height limits are separate.
        QTest::newRow("sidebar 1280x450: short")
            << 1280.0 << 450.0 << kLandscape << Mode::sidebarGrid << 4
            << QList<bool>{false, false, true, true, true} << 14.0 << 1280.0;
        // This mode takes its categories from the top bar even where a left rail would fit, so
        // only the mini-cart rail is subtracted: 1280 - 332 = 948. With that rail shown there is
        // no dock.
        QTest::newRow("top pills 1280x700: mini-cart rail and top bar")
            << 1280.0 << 700.0 << kLandscape << Mode::topPillsGrid << 4
            << QList<bool>{false, true, true, false, false} << 22.0 << 1280.0 - 332;
        QTest::newRow("editorial 979x700: dock")
            << 979.0 << 700.0 << kLandscape << Mode::editorialList << 4
            << QList<bool>{false, false, true, true, false} << 22.0 << 979.0;
        // The same area and mode as the first row, with the screen turned. A portrait screen gets
        // no rails and the margin of 14, yet is not flagged as short: the small margin has two
        // separate causes.
        QTest::newRow("portrait screen, wide area: top bar and dock only")
            << 1280.0 << 700.0 << kPortrait << Mode::sidebarGrid << 4
            << QList<bool>{false, false, true, true, false} << 14.0 << 1280.0;
        // Without categories the navigation goes but the cart keeps its place. Here that is the
        // dock, as 480 is too low for the mini-cart rail.
        QTest::newRow("no category: no navigation")
            << 920.0 << 480.0 << kLandscape << Mode::topPillsGrid << 0
            << QList<bool>{false, false, false, true, false} << 22.0 << 920.0;
        // The left rail must not reserve its 212 when there is nothing to list in it: the centre
        // is 948, not 736. The top bar does not step in for it either.
        QTest::newRow("sidebar due without a category: neither rail nor bar")
            << 1280.0 << 700.0 << kLandscape << Mode::sidebarGrid << 0
            << QList<bool>{false, true, false, false, false} << 22.0 << 1280.0 - 332;
    }
    void sections() {
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(QSizeF, screen);
        QFETCH(Mode, mode);
        QFETCH(int, categories);
        QFETCH(QList<bool>, flags);
        QFETCH(double, margin);
        QFETCH(double, centre);
        const KioskCatalogLayout l = layoutOf(w, h, screen, mode, categories);
        // The inner parentheses are needed: without them the preprocessor would split the braced
        // list at its commas and pass QCOMPARE too many arguments. The order of the five flags
        // must match the order in sections_data().
        QCOMPARE(
            (QList<bool>{l.showsLeftRail, l.showsMiniCartRail, l.showsTopBar, l.showsBottomDock, l.isShort}),
            flags);
        QCOMPARE(l.sideMargin, margin);
        QCOMPARE(l.centreWidth, centre);
    }

    // Checks the sizes on both sides of the short limit at one width and mode, so that height is
    // the only difference between tall and low. 480 keeps the full sizes and 450 takes the reduced
    // ones.
    void shortScreenSizes() {
        const KioskCatalogLayout tall = layoutOf(1280, 480, kLandscape, Mode::topPillsGrid);
        QCOMPARE(tall.topBarHeight, 72.0);
        QCOMPARE(tall.pillMinHeight, 50.0);
        QCOMPARE(tall.pillThumbnailSize, 38.0);
        QCOMPARE(tall.dockButtonHeight, 58.0);
        QCOMPARE(tall.promoStripHeight, 122.0);
        QVERIFY(!tall.compactHeading);

        const KioskCatalogLayout low = layoutOf(1280, 450, kLandscape, Mode::topPillsGrid);
        QCOMPARE(low.topBarHeight, 56.0);
        QCOMPARE(low.pillMinHeight, 44.0);
        QCOMPARE(low.pillThumbnailSize, 30.0);
        QCOMPARE(low.dockButtonHeight, 48.0);
        QCOMPARE(low.promoStripHeight, 88.0);
        QVERIFY(low.compactHeading);

        // A portrait screen has a strip height of its own, 108, between the 122 and 88 of
        // landscape. Its heading is compact although the area is 1700 high, so compactHeading
        // cannot be read as a synonym of short.
        const KioskCatalogLayout portrait = layoutOf(1080, 1700, kPortrait, Mode::topPillsGrid);
        QCOMPARE(portrait.promoStripHeight, 108.0);
        QVERIFY(portrait.compactHeading);
    }

    // Columns, gap, compactness and tile height from W (the centre width less the margins).
    void columns_data() {
        // A grid tile is its artwork plus a fixed text part. W 672 in 3 columns with gaps of 12
        // gives columns of (672 - 24) / 3 = 216, artwork of 216 * 0.68 = 146.88 and a tile of
        // 268.88. The artwork height has a lower and an upper limit, which the rows below reach.
        QTest::addColumn<double>("w");
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<double>("contentWidth");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("gap");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<double>("tile");

        // Landscape areas are 480 high (no rails, not short: margin 22); portrait margin 14.
        QTest::newRow("portrait 700: W 672, 3 columns")
            << 700.0 << kPortrait << Mode::sidebarGrid << 672.0 << 3 << 12.0 << false
            << (672.0 - 24) / 3 * 0.68 + 122;
        // Two columns of (300 - 12) / 2 = 144 are compact, so the text part is 114 instead of 122.
        // The artwork would come out below 108 and is raised to it, giving 222.
        QTest::newRow("portrait W 300: 2 columns")
            << 328.0 << kPortrait << Mode::topPillsGrid << 300.0 << 2 << 12.0 << true << 108.0 + 114;
        // One unit less and the second column goes. The single column of 299 would give artwork of
        // 299 * 0.68 = 203.32, which is capped at 188.
        QTest::newRow("portrait W 299: 1 column")
            << 327.0 << kPortrait << Mode::topPillsGrid << 299.0 << 1 << 12.0 << false << 188.0 + 122;
        // Four columns start at 960 inclusive: (960 - 3 * 16) / 4 = 228. Just below, at 959.9,
        // three columns of about 309 reach the artwork cap of 188, so the tile is taller although
        // the area is narrower.
        QTest::newRow("landscape W 960: 4 columns") << 1004.0 << kLandscape << Mode::topPillsGrid << 960.0
                                                    << 4 << 16.0 << false << 228.0 * 0.68 + 122;
        QTest::newRow("landscape W 959.9: 3 columns")
            << 1003.9 << kLandscape << Mode::topPillsGrid << 959.9 << 3 << 16.0 << false << 188.0 + 122;
        // Compact starts below a column of 195. A compact column also has another artwork ratio:
        // (404 - 16) / 2 = 194, and 194 * 0.72 + 114 = 253.68. The next row has columns of exactly
        // 195 and gets 195 * 0.68 = 132.6 plus 122.
        QTest::newRow("landscape W 404: column 194 is compact")
            << 448.0 << kLandscape << Mode::topPillsGrid << 404.0 << 2 << 16.0 << true << 253.68;
        QTest::newRow("landscape W 406: column 195 is not")
            << 450.0 << kLandscape << Mode::topPillsGrid << 406.0 << 2 << 16.0 << false << 132.6 + 122;
        // 100 less two margins of 22 would leave 56. The floor of 220 keeps the column width
        // positive, here (220 - 16) / 2 = 102, at the price of content wider than the area.
        QTest::newRow("narrow area: W floored at 220")
            << 100.0 << kLandscape << Mode::topPillsGrid << 220.0 << 2 << 16.0 << true << 108.0 + 114;
        // The editorial list has fixed tile heights. Two columns of (780 - 14) / 2 = 383 are
        // narrower than 430 and take 148; one column of 779 takes 144. The compact flag stays
        // false in both cases.
        QTest::newRow("editorial landscape W 780: 2 columns")
            << 824.0 << kLandscape << Mode::editorialList << 780.0 << 2 << 14.0 << false << 148.0;
        QTest::newRow("editorial landscape W 779: 1 column")
            << 823.0 << kLandscape << Mode::editorialList << 779.0 << 1 << 14.0 << false << 144.0;
        // (874 - 14) / 2 is exactly 430, the width from which the lower tile of 144 applies.
        // dishCardSizes() checks the same limit on the editorial card, so the two must move
        // together.
        QTest::newRow("editorial landscape W 874: columns of 430")
            << 918.0 << kLandscape << Mode::editorialList << 874.0 << 2 << 14.0 << false << 144.0;
        QTest::newRow("editorial portrait: one column")
            << 1080.0 << kPortrait << Mode::editorialList << 1052.0 << 1 << 14.0 << false << 144.0;
    }
    void columns() {
        QFETCH(double, w);
        QFETCH(QSizeF, screen);
        QFETCH(Mode, mode);
        QFETCH(double, contentWidth);
        QFETCH(int, columns);
        QFETCH(double, gap);
        QFETCH(bool, compact);
        QFETCH(double, tile);
        // No category and a height of 480 keep both rails away, so the centre width equals w and
        // the content width depends on the margins and the floor alone.
        const KioskCatalogLayout l = layoutOf(w, 480, screen, mode, 0);
        QCOMPARE(l.contentWidth, contentWidth);
        QCOMPARE(l.columns, columns);
        QCOMPARE(l.gap, gap);
        // The expected width is worked out from the row's own figures: n columns have n - 1 gaps
        // between them and none at the edges.
        QCOMPARE(l.columnWidth, (contentWidth - (columns - 1) * gap) / columns);
        QCOMPARE(l.compact, compact);
        QCOMPARE(l.tileHeight, tile);
        QCOMPARE(l.editorial, mode == Mode::editorialList);
    }

    // The text allowance: (scale - 1) x 56, the scale limited to 1.0..1.8.
    void textScale_data() {
        // QCOMPARE allows doubles a relative difference, which suits 0.8 * 56 = 44.8. Against an
        // expected 0.0 that tolerance is nil, so the rows without an allowance need an exact zero.
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("allowance");
        QTest::newRow("1.0") << 1.0 << 0.0;
        QTest::newRow("1.5") << 1.5 << 28.0;
        QTest::newRow("2.0 counts as 1.8") << 2.0 << 44.8;
        QTest::newRow("0.8 counts as 1.0") << 0.8 << 0.0;
        // Comparisons with a NaN are false, so a plain limit check can let it through. It would
        // then spread into every tile height, which is why it has to end up as 1.0.
        QTest::newRow("not a number counts as 1.0") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    }
    void textScale() {
        QFETCH(double, scale);
        QFETCH(double, allowance);
        // Both kinds of tile are checked against the same layout at scale 1.0. The allowance is
        // added whole to the height, after any artwork limit, and larger text must not change the
        // number of columns.
        for (Mode mode : {Mode::topPillsGrid, Mode::editorialList}) {
            const KioskCatalogLayout plain = layoutOf(1004, 480, kLandscape, mode, 0, 1.0);
            const KioskCatalogLayout scaled = layoutOf(1004, 480, kLandscape, mode, 0, scale);
            QCOMPARE(scaled.textAllowance, allowance);
            QCOMPARE(scaled.tileHeight, plain.tileHeight + allowance);
            QCOMPARE(scaled.columns, plain.columns);
        }
    }

    void promoStripRadius_data() {
        // The strip takes 0.9 of the card radius, kept between 14 and 22: 14 gives 12.6 and is
        // raised, 20 gives 18 and passes unchanged, 30 gives 27 and is capped.
        QTest::addColumn<double>("cardRadius");
        QTest::addColumn<double>("radius");
        QTest::newRow("14 -> 14 (12.6 raised)") << 14.0 << 14.0;
        QTest::newRow("20 -> 18") << 20.0 << 18.0;
        QTest::newRow("30 -> 22 (27 capped)") << 30.0 << 22.0;
    }
    void promoStripRadius() {
        QFETCH(double, cardRadius);
        QFETCH(double, radius);
        KioskCatalogLayoutInput input;
        input.width = 1280;
        input.height = 700;
        input.screenWidth = 1920;
        input.screenHeight = 1080;
        input.cardRadius = cardRadius;
        QCOMPARE(KioskCatalogLayout::resolve(input).promoStripRadius, radius);
    }

    // The action, tap, border and marks of both cards for each state of the product.
    void dishCardStates_data() {
        // The first four columns are the members of KioskDishCardState in the order in which
        // dishCardStates() fills it by position. Swapping two of them would still compile, as they
        // are all bool.
        QTest::addColumn<bool>("soldOut");
        QTest::addColumn<bool>("inCart");
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("customisable");
        QTest::addColumn<QString>("gridAction");
        QTest::addColumn<QString>("editorialAction");
        QTest::addColumn<bool>("highlighted"); // accent border and quantity badge

        QTest::newRow("plain") << false << false << false << false << "add"
                               << "add" << false;
        QTest::newRow("in cart: stepper") << false << true << false << false << "stepper"
                                          << "stepper" << true;
        // A required group wins over the stepper: another portion needs its own choice, so the
        // action stays "choose" while the border and badge still show that the dish is in the
        // cart.
        QTest::newRow("required group in cart: badge and Choisir")
            << false << true << true << true << "choose"
            << "choose" << true;
        QTest::newRow("required group") << false << false << true << true << "choose"
                                        << "choose" << false;
        QTest::newRow("optional groups only: plain add") << false << false << false << true << "add"
                                                         << "add" << false;
        QTest::newRow("sold out") << true << false << false << false << "soldOutChip"
                                  << "none" << false;
        // Sold out overrides both the cart and the required group, so there is neither highlight
        // nor "choose". The customisable note still follows the groups and is expected here
        // because required is true.
        QTest::newRow("sold out while in cart counts as not in cart")
            << true << true << true << false << "soldOutChip"
            << "none" << false;
    }
    void dishCardStates() {
        QFETCH(bool, soldOut);
        QFETCH(bool, inCart);
        QFETCH(bool, required);
        QFETCH(bool, customisable);
        QFETCH(QString, gridAction);
        QFETCH(QString, editorialAction);
        QFETCH(bool, highlighted);
        const KioskDishCardState state{soldOut, inCart, required, customisable};
        // The grid card is taken in its normal size and the editorial one at 500, above its
        // compact limit of 430, so the expectations in the loop depend on the state and not on the
        // size.
        const KioskDishCardLook grid = KioskDishCardLook::grid(state, false, 20);
        const KioskDishCardLook editorial = KioskDishCardLook::editorial(state, 500, 20);
        QCOMPARE(grid.actionName(), gridAction);
        QCOMPARE(editorial.actionName(), editorialAction);
        for (const KioskDishCardLook& look : {grid, editorial}) {
            QCOMPARE(look.tappable, !soldOut);
            QCOMPARE(look.opacity, soldOut ? 0.58 : 1.0);
            QCOMPARE(look.showsSoldOutVeil, soldOut);
            QCOMPARE(look.struckLabel, soldOut);
            QCOMPARE(look.accentBorder, highlighted);
            QCOMPARE(look.showsQuantityBadge, highlighted);
            QCOMPARE(look.borderWidth, highlighted ? 1.6 : 1.0);
            QCOMPARE(look.borderOpacity, highlighted ? 0.65 : 1.0);
            QCOMPARE(look.showsCustomisableNote, required || customisable);
        }
    }

    // Checks the measures that depend on size, with a default state. The artwork radius is one
    // less than the card radius, 20 giving 19, so that the picture follows the inside of the
    // border.
    void dishCardSizes() {
        const KioskDishCardState plain;
        const KioskDishCardLook compactGrid = KioskDishCardLook::grid(plain, true, 20);
        QCOMPARE(compactGrid.addButtonSize, 38.0);
        QCOMPARE(compactGrid.bodyHorizontalInset, 10.0);
        QCOMPARE(compactGrid.bodyVerticalInset, 9.0);
        const KioskDishCardLook grid = KioskDishCardLook::grid(plain, false, 20);
        QCOMPARE(grid.addButtonSize, 42.0);
        QCOMPARE(grid.bodyHorizontalInset, 12.0);
        QCOMPARE(grid.bodyVerticalInset, 11.0);
        QCOMPARE(grid.artworkRadius, 19.0);

        // The editorial card works out its compactness from the width it is given, whereas the
        // grid card is told. The limit is exclusive: 429.9 is compact and 430 is not.
        const KioskDishCardLook narrow = KioskDishCardLook::editorial(plain, 429.9, 20);
        QVERIFY(narrow.compact);
        QCOMPARE(narrow.artworkWidth, 112.0);
        QCOMPARE(narrow.bodyHorizontalInset, 11.0);
        const KioskDishCardLook wide = KioskDishCardLook::editorial(plain, 430, 20);
        QVERIFY(!wide.compact);
        QCOMPARE(wide.artworkWidth, 148.0);
        QCOMPARE(wide.bodyHorizontalInset, 14.0);
        QCOMPARE(wide.stepperHeight, 38.0);
        QCOMPARE(wide.stepperButtonWidth, 34.0);

        // The inner radius is limited to 8..24: 6 would give 5 and is raised, 30 would give 29 and
        // is capped.
        QCOMPARE(KioskDishCardLook::artworkRadiusFor(6), 8.0);
        QCOMPARE(KioskDishCardLook::artworkRadiusFor(30), 24.0);
    }
};

// Starts a QCoreApplication without a GUI, which is enough because the rules under test are plain
// values. Each slot runs once for every row of the _data slot of the same name.
QTEST_GUILESS_MAIN(TestKioskCatalogLayout)
#include "tst_kiosk_catalog_layout.moc"
