// The attract and order-type screens' numbers at their breakpoints, and the attract screen's
// rules beside them.
#include "screens/kiosk_attract_metrics.h"
#include "screens/kiosk_attract_rules.h"
#include "screens/kiosk_order_type_metrics.h"

#include <QTest>

using namespace qorva;

namespace {

// Pins the sizes and flags that the attract and order-type screens get from pure calculation,
// along with the rules that choose texts, colours, banners and button style. Table-driven tests
// pair a data function, which lists inputs with expected results, with a function that runs once
// per row, builds its inputs, calls the static compute or rule functions and compares. No state
// passes between tests, so each can run alone. The attract layouts take both the view's size and
// the whole screen's size; when a row leaves the screen empty, the view's size stands in for it.
KioskAttractMetrics metrics(KioskAttractLayoutMode layout, QSizeF area, QSizeF screen = {}) {
    return KioskAttractMetrics::compute(layout, area, screen.isEmpty() ? area : screen);
}

// A banner that is shown, or not.
KioskPromoBanner banner(const QString& id, bool active = true) {
    KioskPromoBanner b;
    b.id = id;
    // The id doubles as the title, so a test only has to name a banner once. The carousel tests
    // look at how many banners come back, not at their text.
    b.title = id;
    b.isActive = active;
    return b;
}

} // namespace

// Qt Test calls each private slot as a test and runs the slot of the same name ending in _data
// first to fill its table. Values in a row are matched to columns by position and type, so a new
// column must be added at the same place in every row, and a double column needs 64.0, not 64. A
// failed comparison returns from the function at once, so later checks for that row do not run.
class TestKioskWelcomeMetrics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cinematic_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<double>("bottomBand");
        QTest::addColumn<double>("topBand");
        QTest::addColumn<double>("controlHeight");
        QTest::addColumn<double>("topShade");
        QTest::addColumn<double>("logo");
        QTest::addColumn<bool>("logoScale");
        QTest::addColumn<double>("brandName");
        QTest::addColumn<bool>("slogan");
        QTest::addColumn<bool>("lowReach");
        QTest::addColumn<bool>("utilitiesCompact");
        QTest::addColumn<bool>("ctaFullWidth");
        QTest::addColumn<bool>("titleCentred");
        QTest::addColumn<double>("titleBottom");
        // A default QSizeF is -1 by -1 and counts as empty, which makes metrics() use the row's
        // area as the screen. Rows that spell out a screen describe a view smaller than its
        // display.
        const QSizeF same;
        // area, screen, bottom, top, controls, shade, logo, scale, name, slogan, low reach,
        // compact toggles, full-width CTA, centred title, title bottom padding
        QTest::newRow("1080x1920 totem")
            << QSizeF(1080, 1920) << same << 210.0 << 164.0 << 64.0 << 168.0 << 72.0 << true << 19.0 << false
            << true << false << true << true << 234.0;
        QTest::newRow("1920x1080") << QSizeF(1920, 1080) << same << 124.0 << 118.0 << 64.0 << 144.0 << 62.0
                                   << true << 22.0 << true << false << false << false << false << 148.0;
        QTest::newRow("1280x800") << QSizeF(1280, 800) << same << 124.0 << 118.0 << 64.0 << 144.0 << 62.0
                                  << true << 22.0 << true << false << false << false << false << 148.0;
        // The short case shrinks bands and controls and drops the slogan. Its title padding is the
        // bottom band plus 36 (72 + 36 = 108), whereas the other rows add 24, as in 124 + 24 = 148
        // or 210 + 24 = 234.
        QTest::newRow("1280x480 short") << QSizeF(1280, 480) << same << 72.0 << 58.0 << 52.0 << 82.0 << 44.0
                                        << false << 18.0 << false << false << true << false << false << 108.0;
        // Narrowness leaves the portrait bands and 64-high controls alone. It reduces the logo
        // from 72 to 48 and the name from 19 to 16, turns logo scaling off and makes the toggles
        // compact.
        QTest::newRow("400x900 narrow totem")
            << QSizeF(400, 900) << same << 210.0 << 164.0 << 64.0 << 168.0 << 48.0 << false << 16.0 << false
            << true << true << true << true << 234.0;
        // This row and the next hold the portrait edge from both sides: a height of exactly 1.05
        // times the width (1050 / 1000) is still landscape, and one unit more tips it. That single
        // unit changes the bands, the logo, the slogan, the low-reach toggle and the title's
        // alignment together.
        QTest::newRow("1000x1050 is not portrait")
            << QSizeF(1000, 1050) << same << 124.0 << 118.0 << 64.0 << 144.0 << 62.0 << true << 22.0 << true
            << false << false << false << false << 148.0;
        QTest::newRow("1000x1051 is portrait")
            << QSizeF(1000, 1051) << same << 210.0 << 164.0 << 64.0 << 168.0 << 72.0 << true << 19.0 << false
            << true << false << true << true << 234.0;
        // Portrait comes from the whole screen, the bands from the view's own height.
        QTest::newRow("mid-height view on a totem")
            << QSizeF(600, 650) << QSizeF(1080, 1920) << 176.0 << 120.0 << 56.0 << 168.0 << 60.0 << false
            << 19.0 << false << false << false << true << true << 200.0;
        // At 700 high the view already has the full 210 and 164 bands, where 650 gave 176 and 120.
        // The low-reach toggle stays hidden in both views although the screen is portrait, so
        // portrait alone is not enough to show it.
        QTest::newRow("landscape view on a totem")
            << QSizeF(1080, 700) << QSizeF(1080, 1920) << 210.0 << 164.0 << 64.0 << 168.0 << 72.0 << true
            << 19.0 << false << false << false << true << true << 234.0;
    }
    void cinematic() {
        QFETCH(QSizeF, area);
        QFETCH(QSizeF, screen);
        const KioskAttractMetrics m = metrics(KioskAttractLayoutMode::cinematicFullBleed, area, screen);
        QTEST(m.bottomBand, "bottomBand");
        QTEST(m.topBand, "topBand");
        QTEST(m.ctaMinHeight, "controlHeight");
        // The main button and the quick buttons share one expected column because this layout
        // gives them the same minimum height. Letting them differ here would need a second column.
        QTEST(m.quickMinHeight, "controlHeight");
        QTEST(m.topShadeHeight, "topShade");
        // The lower shade is tied to the band instead of having its own column: it reaches 72
        // above it, so a 210 band gives 282 and a 72 band gives 144.
        QCOMPARE(m.bottomShadeHeight, 72 + m.bottomBand);
        QTEST(m.logoSize, "logo");
        QTEST(m.applyLogoScale, "logoScale");
        QTEST(m.brandNameSize, "brandName");
        QTEST(m.showSlogan, "slogan");
        QTEST(m.showLowReachToggle, "lowReach");
        QTEST(m.utilitiesCompact, "utilitiesCompact");
        QTEST(m.ctaFullWidth, "ctaFullWidth");
        QTEST(m.titleCentred, "titleCentred");
        QCOMPARE(m.titlePaddingTop, m.topBand);
        QTEST(m.titlePaddingBottom, "titleBottom");
        QCOMPARE(m.layoutName(), QStringLiteral("cinematicFullBleed"));
    }

    void editorial_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<double>("mediaShare");
        QTest::addColumn<double>("logo");
        QTest::addColumn<bool>("logoScale");
        QTest::addColumn<double>("headline");
        QTest::addColumn<bool>("slogan");
        QTest::addColumn<double>("quickHeight");
        QTest::addColumn<bool>("quickCompact");
        QTest::addColumn<bool>("subtitles");
        QTest::addColumn<double>("ctaHeight");
        QTest::addColumn<bool>("slideshowCompact");
        QTest::addColumn<bool>("lowReach");
        const QSizeF same;
        // area, screen, media share, logo, scale, headline, slogan, quick height, quick compact,
        // subtitles, CTA height, compact slideshow, low reach
        QTest::newRow("1080x1920 totem") << QSizeF(1080, 1920) << same << 0.54 << 56.0 << true << 26.0 << true
                                         << 60.0 << false << false << 64.0 << false << true;
        QTest::newRow("1920x1080") << QSizeF(1920, 1080) << same << 0.58 << 82.0 << true << 34.0 << true
                                   << 92.0 << false << true << 64.0 << false << false;
        QTest::newRow("1280x800") << QSizeF(1280, 800) << same << 0.58 << 82.0 << true << 34.0 << true << 92.0
                                  << false << true << 64.0 << false << false;
        // Compare this with the 500-high row at the end: at 480 the media share drops to 0.50, the
        // logo to 46, and the slogan and subtitles go. At 500 the share is 0.58 and the logo 82
        // again, so the short cutoff lies between those two heights.
        QTest::newRow("1280x480 short") << QSizeF(1280, 480) << same << 0.50 << 46.0 << false << 22.0 << false
                                        << 54.0 << true << false << 56.0 << true << false;
        QTest::newRow("400x900 narrow totem") << QSizeF(400, 900) << same << 0.54 << 56.0 << false << 26.0
                                              << true << 60.0 << true << false << 64.0 << true << true;
        QTest::newRow("1000x1050 is not portrait")
            << QSizeF(1000, 1050) << same << 0.58 << 82.0 << true << 34.0 << true << 92.0 << false << true
            << 64.0 << false << false;
        QTest::newRow("1000x1051 is portrait") << QSizeF(1000, 1051) << same << 0.54 << 56.0 << true << 26.0
                                               << true << 60.0 << false << false << 64.0 << false << true;
        // A portrait screen with a low view gives the media 0.42 instead of 0.54 and compacts the
        // slideshow. At 700 high the text and buttons still have their full portrait sizes; the
        // 600-high row below shows them stepping down, with the headline going from 26 to 22 and
        // the button from 64 to 56.
        QTest::newRow("low portrait") << QSizeF(700, 700) << QSizeF(1080, 1920) << 0.42 << 56.0 << true
                                      << 26.0 << true << 60.0 << false << false << 64.0 << true << false;
        QTest::newRow("portrait mid-height")
            << QSizeF(700, 600) << QSizeF(1080, 1920) << 0.42 << 48.0 << true << 22.0 << true << 54.0 << false
            << false << 56.0 << true << false;
        // Two height limits act separately here. The view is too high to be short, so it keeps the
        // large logo, slogan and subtitles, yet it is low enough for the smaller headline (22),
        // quick buttons (54) and main button (56).
        QTest::newRow("landscape 500 high") << QSizeF(1280, 500) << same << 0.58 << 82.0 << true << 22.0
                                            << true << 54.0 << false << true << 56.0 << false << false;
    }
    void editorial() {
        QFETCH(QSizeF, area);
        QFETCH(QSizeF, screen);
        const KioskAttractMetrics m = metrics(KioskAttractLayoutMode::editorialSplit, area, screen);
        QTEST(m.mediaShare, "mediaShare");
        QTEST(m.logoSize, "logo");
        QTEST(m.applyLogoScale, "logoScale");
        QTEST(m.headlineSize, "headline");
        QTEST(m.showSlogan, "slogan");
        QTEST(m.quickMinHeight, "quickHeight");
        QTEST(m.quickCompact, "quickCompact");
        QTEST(m.quickSubtitles, "subtitles");
        QTEST(m.ctaMinHeight, "ctaHeight");
        // The main button fills the width for every row of this layout, so the value is checked
        // directly and has no column.
        QVERIFY(m.ctaFullWidth);
        QTEST(m.slideshowCompact, "slideshowCompact");
        QTEST(m.showLowReachToggle, "lowReach");
    }

    void minimal_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<double>("logo");
        QTest::addColumn<double>("headline");
        QTest::addColumn<double>("slideshowHeight");
        QTest::addColumn<double>("ctaHeight");
        QTest::addColumn<bool>("ctaFullWidth");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<bool>("quickCompact");
        QTest::addColumn<double>("quickHeight");
        QTest::addColumn<bool>("utilitiesCompact");
        QTest::addColumn<bool>("lowReach");
        const QSizeF same;
        // area, screen, logo, headline, framed slideshow height, CTA height, full-width CTA, quick
        // buttons side by side, compact quick buttons, quick height, compact toggles, low reach
        QTest::newRow("1080x1920 totem") << QSizeF(1080, 1920) << same << 80.0 << 42.0 << 224.0 << 64.0
                                         << false << false << false << 62.0 << false << true;
        QTest::newRow("1920x1080") << QSizeF(1920, 1080) << same << 76.0 << 42.0 << 224.0 << 64.0 << false
                                   << false << false << 62.0 << false << false;
        QTest::newRow("1280x800") << QSizeF(1280, 800) << same << 76.0 << 42.0 << 224.0 << 64.0 << false
                                  << false << false << 62.0 << false << false;
        // The framed slideshow takes 0.28 of the view's height, here 134.4. The other rows show
        // its limits: 380 high would give 106.4 but is held at 112, and 900 high would give 252
        // but is held at 224, which 800 high reaches exactly.
        QTest::newRow("1280x480 short") << QSizeF(1280, 480) << same << 46.0 << 24.0 << 0.28 * 480 << 54.0
                                        << false << false << true << 52.0 << true << false;
        // Quick buttons sit side by side in the narrow views, not the wide ones, and in these rows
        // that goes together with the full-width main button. At 1000 wide and above both flags
        // are off.
        QTest::newRow("400x900 narrow totem") << QSizeF(400, 900) << same << 60.0 << 28.0 << 224.0 << 64.0
                                              << true << true << true << 58.0 << true << true;
        QTest::newRow("1000x1050 is not portrait")
            << QSizeF(1000, 1050) << same << 76.0 << 42.0 << 224.0 << 64.0 << false << false << false << 62.0
            << false << false;
        QTest::newRow("1000x1051 is portrait") << QSizeF(1000, 1051) << same << 80.0 << 42.0 << 224.0 << 64.0
                                               << false << false << false << 62.0 << false << true;
        QTest::newRow("compact, short") << QSizeF(600, 380) << same << 46.0 << 24.0 << 112.0 << 54.0 << true
                                        << true << true << 52.0 << true << false;
        // Paired with the 400-wide row, this separates two width limits. At 600 the main button is
        // already full width and the sizes are reduced, but the quick buttons and toggles are not
        // yet compact; those need a narrower or a shorter view.
        QTest::newRow("compact, not narrow")
            << QSizeF(600, 900) << QSizeF(1080, 1920) << 60.0 << 28.0 << 224.0 << 64.0 << true << true
            << false << 58.0 << false << true;
    }
    void minimal() {
        QFETCH(QSizeF, area);
        QFETCH(QSizeF, screen);
        const KioskAttractMetrics m = metrics(KioskAttractLayoutMode::minimalPoster, area, screen);
        QTEST(m.logoSize, "logo");
        QTEST(m.headlineSize, "headline");
        QTEST(m.framedSlideshowHeight, "slideshowHeight");
        QTEST(m.ctaMinHeight, "ctaHeight");
        QTEST(m.ctaFullWidth, "ctaFullWidth");
        QTEST(m.quickSideBySide, "sideBySide");
        QTEST(m.quickCompact, "quickCompact");
        QTEST(m.quickMinHeight, "quickHeight");
        QTEST(m.utilitiesCompact, "utilitiesCompact");
        QTEST(m.showLowReachToggle, "lowReach");
        // The column's width limit is the same at every size in this table, so it is a constant of
        // the layout and not a breakpoint.
        QCOMPARE(m.columnMaxWidth, 880.0);
    }

    void brandName_data() {
        QTest::addColumn<QString>("brandName");
        QTest::addColumn<QString>("storeName");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("shown");
        QTest::newRow("own name") << "  Chez Nour "
                                  << "Caisse 1" << true << "Chez Nour" << true;
        // A name made only of spaces counts as missing, and the store name that replaces it is
        // trimmed too. If the blank test ran before trimming, "   " would be taken as a real name.
        QTest::newRow("blank: the store name") << "   "
                                               << " Le Comptoir " << true << "Le Comptoir" << true;
        QTest::newRow("both blank") << ""
                                    << "  " << true << "" << false;
        // Switching the name off hides it without changing the title: "Chez Nour" is still
        // resolved, and only the shown result becomes false. The row above reaches false the other
        // way, with the switch on but nothing to show.
        QTest::newRow("switched off") << "Chez Nour"
                                      << "" << false << "Chez Nour" << false;
    }
    void brandName() {
        QFETCH(QString, brandName);
        QFETCH(QString, storeName);
        QFETCH(bool, enabled);
        RestaurantVisualIdentity identity;
        identity.brandName = brandName;
        identity.showBrandNameUnderLogo = enabled;
        // The title is resolved first and then passed on, because showing it depends both on the
        // identity's switch and on the resolved text being non-empty.
        const QString title = KioskAttractRules::brandTitle(identity, storeName);
        QTEST(title, "title");
        QTEST(KioskAttractRules::showsBrandName(identity, title), "shown");
    }

    void brandNameForm() {
        using L = KioskAttractLayoutMode;
        QCOMPARE(KioskAttractRules::brandNameText(L::cinematicFullBleed, QStringLiteral("Café Étoile")),
                 QStringLiteral("Café Étoile"));
        // Upper-casing has to cover accented letters, so é must become É. An ASCII-only conversion
        // would leave "CAFé éTOILE" and fail here.
        QCOMPARE(KioskAttractRules::brandNameText(L::editorialSplit, QStringLiteral("Café Étoile")),
                 QStringLiteral("CAFÉ ÉTOILE"));
        QCOMPARE(KioskAttractRules::brandNameText(L::minimalPoster, QStringLiteral("Café Étoile")),
                 QStringLiteral("CAFÉ ÉTOILE"));
        QCOMPARE(KioskAttractRules::brandNameLetterSpacing(L::editorialSplit, false), 2.2);
        QCOMPARE(KioskAttractRules::brandNameLetterSpacing(L::minimalPoster, false), 2.0);
        // With the flag set, both layouts lose their letter spacing entirely. Qt compares doubles
        // with a relative tolerance, so an expected 0.0 matches only an exact zero, not a tiny
        // remainder.
        QCOMPARE(KioskAttractRules::brandNameLetterSpacing(L::editorialSplit, true), 0.0);
        QCOMPARE(KioskAttractRules::brandNameLetterSpacing(L::minimalPoster, true), 0.0);
        QVERIFY(!KioskAttractRules::brandNameLetterSpacing(L::cinematicFullBleed, false));
    }

    void carousel_data() {
        QTest::addColumn<QList<KioskPromoBanner>>("banners");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("shown");
        QTest::newRow("no banners: the three defaults") << QList<KioskPromoBanner>{} << true << 3;
        // Inactive banners are not the same as no banners. An empty list is filled with the three
        // defaults, while a list whose entries are all inactive yields nothing, so a restaurant
        // can switch off its banners without the defaults coming back.
        QTest::newRow("all inactive")
            << QList<KioskPromoBanner>{banner("a", false), banner("b", false)} << true << 0;
        QTest::newRow("one active") << QList<KioskPromoBanner>{banner("a", false), banner("b")} << true << 1;
        // -1 means that the carousel must be hidden and the list's size is left unchecked. That
        // differs from 0, which demands an empty list as well.
        QTest::newRow("switched off") << QList<KioskPromoBanner>{banner("a")} << false << -1;
    }
    void carousel() {
        QFETCH(QList<KioskPromoBanner>, banners);
        QFETCH(bool, enabled);
        QFETCH(int, shown);
        RestaurantVisualIdentity identity;
        identity.promoBanners = banners;
        identity.showAttractCarousel = enabled;
        const QList<KioskPromoBanner> list = KioskAttractRules::banners(identity, false);
        // One expected number serves two checks: above zero, the carousel must show; at 0 or -1 it
        // must not. With the switch on, the active banners left in the list decide, so a single
        // one is enough.
        QCOMPARE(KioskAttractRules::showsCarousel(identity, list), shown > 0);
        if (shown >= 0)
            QCOMPARE(list.size(), shown);
    }

    void demoBannersGetPhotographs() {
        const QList<KioskPromoBanner> list =
            KioskAttractRules::banners(RestaurantVisualIdentity::defaults(), /*isDemo=*/true);
        // Checking the size first protects the index below, since a failed QCOMPARE leaves the
        // function before list[0] is read.
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].imagePath,
                 std::optional<QString>(QStringLiteral("assets/demo_food/hero_attract.jpg")));
        // The same defaults outside demo mode must have no path at all, which is a different value
        // from an empty string in a std::optional.
        QVERIFY(KioskAttractRules::banners(RestaurantVisualIdentity::defaults(), false)[0].imagePath ==
                std::nullopt);
    }

    void ctaStyle_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("onDark");
        QTest::addColumn<bool>("outline");
        QTest::newRow("outline on dark") << "outline" << true << true;
        QTest::newRow("outline on light") << "outline" << false << true;
        QTest::newRow("solid") << "solid" << true << false;
        // The style is matched exactly, with no trimming or case folding. "Outline" and " outline"
        // therefore both get the solid button, which is where values other than "outline" end up
        // in this table.
        QTest::newRow("Outline is not outline") << "Outline" << false << false;
        QTest::newRow("padded is not outline") << " outline" << false << false;
    }
    void ctaStyle() {
        QFETCH(QString, style);
        QFETCH(bool, onDark);
        QFETCH(bool, outline);
        RestaurantVisualIdentity identity;
        identity.ctaButtonStyle = style;
        identity.primaryColorHex = QStringLiteral("#0EA5E9");
        const KioskThemeTokens tokens = KioskThemeTokens::from(identity, false, true);
        const KioskAttractCtaStyle s = KioskAttractRules::ctaStyle(identity, tokens, onDark, false);
        QCOMPARE(s.outline, outline);
        if (outline) {
            // On a dark backdrop the outline button is filled with half-transparent black (128 of
            // 255) under white ink and border, and does not use the accent. On a light one the
            // soft accent is the fill and the full accent draws the border and text.
            QCOMPARE(s.fill, onDark ? QColor(0, 0, 0, 128) : tokens.accentSoft);
            QCOMPARE(s.borderColor, onDark ? QColor(Qt::white) : tokens.accent);
            QCOMPARE(s.borderWidth, 2.0);
            QVERIFY(s.glow.isEmpty());
            QCOMPARE(s.ink, onDark ? QColor(Qt::white) : tokens.accent);
        } else {
            // The solid button ignores onDark: the rows cover it both ways and expect the same
            // accent fill and onAccent ink.
            QCOMPARE(s.fill, tokens.accent);
            QCOMPARE(s.borderWidth, 0.0);
            // The size is checked before the glow is indexed. Only the glow's colour is compared
            // with the theme's, so its other properties can differ from the token without failing
            // here.
            QCOMPARE(s.glow.size(), 1);
            QCOMPARE(s.glow[0].color, tokens.accentGlow[0].color);
            QCOMPARE(s.ink, tokens.onAccent);
        }
        QCOMPARE(s.textSize, 18.5);
        // The last argument is true here and false in the call above; this check covers the icon
        // size for the true case alone.
        QCOMPARE(KioskAttractRules::ctaStyle(identity, tokens, onDark, true).iconSize, 22.0);
    }

    void darkStyles_data() {
        // The layout travels through the table as an int and is cast back to the enum in
        // darkStyles(). Its rows use the enumerators, so reordering the enum does not disturb
        // them.
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("background");
        QTest::addColumn<bool>("customBackground");
        QTest::addColumn<bool>("portrait");
        // logo, texts, cta, quick, utilities
        QTest::addColumn<QList<bool>>("dark");
        using L = KioskAttractLayoutMode;
        // This layout treats everything as lying on a dark backdrop, even with a light palette.
        // The other two follow the palette unless something overrides it.
        QTest::newRow("cinematic, light palette") << int(L::cinematicFullBleed) << "light" << false << false
                                                  << QList<bool>{true, true, true, true, true};
        QTest::newRow("editorial, light, landscape") << int(L::editorialSplit) << "light" << false << false
                                                     << QList<bool>{false, false, false, false, false};
        // Compared with the landscape row above, portrait changes only the last flag: the
        // utilities turn dark while the rest stays light.
        QTest::newRow("editorial, light, portrait") << int(L::editorialSplit) << "light" << false << true
                                                    << QList<bool>{false, false, false, false, true};
        // A dark palette turns the logo, main button and utilities dark but leaves texts and quick
        // buttons false. Those flags do not mean the text is dark: with texts false, the headline
        // takes its colour from the palette's tokens instead of being forced to white.
        QTest::newRow("editorial, dark") << int(L::editorialSplit) << "warm_dark" << false << false
                                         << QList<bool>{true, false, true, false, true};
        QTest::newRow("minimal, light") << int(L::minimalPoster) << "light" << false << false
                                        << QList<bool>{false, false, false, false, false};
        QTest::newRow("minimal, dark") << int(L::minimalPoster) << "dark" << false << false
                                       << QList<bool>{true, false, true, false, true};
        // A custom background image turns all five flags on despite the light palette. The plain
        // light row for the same layout has all five off, so the image path alone makes the
        // difference.
        QTest::newRow("minimal, light, custom background")
            << int(L::minimalPoster) << "light" << true << false << QList<bool>{true, true, true, true, true};
    }
    void darkStyles() {
        QFETCH(int, layout);
        QFETCH(QString, background);
        QFETCH(bool, customBackground);
        QFETCH(bool, portrait);
        QFETCH(QList<bool>, dark);
        RestaurantVisualIdentity identity;
        identity.backgroundStyle = background;
        if (customBackground)
            identity.attractBackgroundImagePath = QStringLiteral("salle.jpg");
        const KioskThemeTokens tokens = KioskThemeTokens::from(identity, false, false);
        const KioskAttractDarkStyles s =
            KioskAttractRules::darkStyles(KioskAttractLayoutMode(layout), identity, tokens, portrait);
        // The order must follow the one given for the "dark" column, since only positions link a
        // flag to its expectation. The extra parentheses keep the commas inside the braces from
        // being read as separate macro arguments.
        QCOMPARE((QList<bool>{s.logo, s.texts, s.cta, s.quick, s.utilities}), dark);
        const KioskAttractTextColors colors =
            KioskAttractRules::textColors(KioskAttractLayoutMode(layout), identity, tokens);
        // Ties two functions together: textColors() must agree with the texts flag from
        // darkStyles(), giving white when it is set and the theme's colours otherwise.
        // textColors() is not told about portrait, so the texts flag cannot depend on it without
        // breaking this match.
        QCOMPARE(colors.headline, s.texts ? QColor(Qt::white) : tokens.textPrimary);
        // rgb() drops the alpha channel, so the brand name may be translucent and still match in
        // hue.
        QCOMPARE(colors.brandName.rgb(), s.texts ? QColor(Qt::white).rgb() : tokens.accent.rgb());
    }

    void texts() {
        const KioskAttractTexts fr = KioskAttractTexts::of(false);
        const KioskAttractTexts ar = KioskAttractTexts::of(true);
        QCOMPARE(fr.lowReachLabel, QStringLiteral("Accès bas"));
        QCOMPARE(ar.lowReachLabel, QStringLiteral("وضع منخفض"));
        // The language switch reads the same in both languages, so each label stays recognisable
        // to its own readers. The Arabic label keeps the Cairo font even among the French texts,
        // while the separator's font follows the current language.
        for (const KioskAttractTexts& t : {fr, ar}) {
            QCOMPARE(t.frenchLabel, QStringLiteral("FR"));
            QCOMPARE(t.arabicLabel, QStringLiteral("العربية"));
            QCOMPARE(t.arabicLabelFontFamily, QStringLiteral("Cairo"));
        }
        QCOMPARE(fr.separatorFontFamily, QStringLiteral("PlusJakartaSans"));
        QCOMPARE(ar.separatorFontFamily, QStringLiteral("Cairo"));
    }

    void orderType_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<double>("cardHeight");
        QTest::addColumn<double>("drawing");
        QTest::addColumn<double>("headline");
        QTest::addColumn<double>("subheadline");
        QTest::addColumn<double>("title");
        QTest::addColumn<double>("subtitle");
        QTest::addColumn<bool>("pill");
        QTest::addColumn<double>("pillLabel");
        QTest::newRow("459 wide: stacked, vertical") << QSizeF(459, 800) << true << false << 196.0 << 92.0
                                                     << 25.0 << 14.0 << 25.0 << 14.5 << true << 13.5;
        // Widths from 460 to 559 stack the cards and lay each one out horizontally; 459 is stacked
        // but vertical, and 560 is side by side. The rows sit on either side of both limits, so
        // moving one by a single unit fails a row.
        QTest::newRow("460 wide: stacked, horizontal") << QSizeF(460, 800) << true << true << 196.0 << 92.0
                                                       << 34.0 << 16.0 << 24.0 << 14.5 << true << 13.5;
        QTest::newRow("559 wide: stacked, horizontal") << QSizeF(559, 800) << true << true << 196.0 << 92.0
                                                       << 34.0 << 16.0 << 24.0 << 14.5 << true << 13.5;
        QTest::newRow("560 wide: side by side") << QSizeF(560, 800) << false << false << 296.0 << 126.0
                                                << 34.0 << 16.0 << 25.0 << 14.5 << true << 13.5;
        QTest::newRow("1080x1920") << QSizeF(1080, 1920) << false << false << 296.0 << 126.0 << 34.0 << 16.0
                                   << 25.0 << 14.5 << true << 13.5;
        QTest::newRow("1920x1080") << QSizeF(1920, 1080) << false << false << 296.0 << 126.0 << 34.0 << 16.0
                                   << 25.0 << 14.5 << true << 13.5;
        QTest::newRow("1280x480 is not short") << QSizeF(1280, 480) << false << false << 296.0 << 126.0
                                               << 34.0 << 16.0 << 25.0 << 14.5 << true << 13.5;
        // Being short overrides the width for the card height (136), drawing (72) and title (20),
        // and removes the pill. The 480-high row above keeps the full sizes, so this screen's
        // limit is lower than the attract screen's, where 480 is already short.
        QTest::newRow("429 high: short, no pill") << QSizeF(1280, 429) << false << false << 136.0 << 72.0
                                                  << 24.0 << 14.0 << 20.0 << 12.5 << false << 12.5;
        // The pill survives a low height when the card is horizontal, and the subtitle is 13.0
        // instead of the 12.5 of the other short rows.
        QTest::newRow("short horizontal keeps its pill") << QSizeF(500, 400) << true << true << 136.0 << 72.0
                                                         << 24.0 << 14.0 << 20.0 << 13.0 << true << 12.5;
        // Both limits apply at once. The headline takes the narrow size, 25, over the short size,
        // 24, but the card, drawing and title still take the short sizes and the pill is gone.
        QTest::newRow("narrow and short: narrow wins the headline")
            << QSizeF(400, 400) << true << false << 136.0 << 72.0 << 25.0 << 14.0 << 20.0 << 12.5 << false
            << 12.5;
    }
    void orderType() {
        QFETCH(QSizeF, area);
        const KioskOrderTypeMetrics m = KioskOrderTypeMetrics::compute(area, 20, false);
        QTEST(m.stacked, "stacked");
        QTEST(m.horizontal, "horizontal");
        QTEST(m.cardMinHeight, "cardHeight");
        QTEST(m.drawingSize, "drawing");
        QTEST(m.headlineSize, "headline");
        QTEST(m.subheadlineSize, "subheadline");
        QTEST(m.titleSize, "title");
        QTEST(m.subtitleSize, "subtitle");
        QTEST(m.showPill, "pill");
        QTEST(m.pillLabelSize, "pillLabel");
        // The card's radius is the second argument plus 4: 20 gives 24 here, and 14 and 24 give 18
        // and 28 in orderTypeLanguage().
        QCOMPARE(m.cardRadius, 24.0);
        QCOMPARE(m.contentMaxWidth, 880.0);
    }

    void orderTypeLanguage() {
        const KioskOrderTypeMetrics fr = KioskOrderTypeMetrics::compute(QSizeF(1080, 1920), 14, false);
        const KioskOrderTypeMetrics ar = KioskOrderTypeMetrics::compute(QSizeF(1080, 1920), 24, true);
        // The view is the same size in both calls, so spacing and arrow differ because of the
        // language flag. The radius differs because of the second argument, not the language.
        QCOMPARE(fr.pillLetterSpacing, 0.2);
        QCOMPARE(ar.pillLetterSpacing, 0.0);
        // The arrow points in the reading direction, so Arabic, read from right to left, uses the
        // back arrow for moving on.
        QCOMPARE(fr.pillArrowIcon, QStringLiteral("arrow_forward"));
        QCOMPARE(ar.pillArrowIcon, QStringLiteral("arrow_back"));
        QCOMPARE(fr.cardRadius, 18.0);
        QCOMPARE(ar.cardRadius, 28.0);
        QCOMPARE(KioskOrderTypeTexts::of(false).headline, QStringLiteral("Où souhaitez-vous déguster ?"));
        QCOMPARE(KioskOrderTypeTexts::of(true).headline, QStringLiteral("أين ترغب في تناول وجبتك؟"));
        QCOMPARE(KioskOrderTypeTexts::of(false).subheadline,
                 QStringLiteral("Choisissez votre mode de commande pour découvrir la carte"));
        QCOMPARE(KioskOrderTypeTexts::of(true).subheadline,
                 QStringLiteral("اختر طريقة الطلب لاكتشاف قائمتنا الطازجة"));
        QCOMPARE(KioskOrderTypeTexts::of(false).actionLabel, QStringLiteral("Choisir"));
        QCOMPARE(KioskOrderTypeTexts::of(true).actionLabel, QStringLiteral("اختيار"));
    }
};

// This main function creates no application object, so the metrics and rules under test must work
// without an event loop or anything else that needs a QGuiApplication. The include after it brings
// in the meta-object code that Q_OBJECT requires for a class defined in a .cpp file.
QTEST_APPLESS_MAIN(TestKioskWelcomeMetrics)
#include "tst_kiosk_welcome_metrics.moc"
