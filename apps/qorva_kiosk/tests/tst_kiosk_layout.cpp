/*
 * Checks how layout keys become layout modes, when a screen counts as a portrait totem, and which
 * picture a product, a category or a promo banner gets with and without demo mode. Qt Test feeds a
 * slot such as attractLayout from the slot of the same name ending in _data, once per row. The
 * layout tests put the same question to the static resolver and to its QML wrapper, so the two
 * cannot drift apart. The picture tests compare plain paths, and the last one opens the built-in
 * files through the resource system, so a name without a decodable picture fails there.
 */
#include "utils/kiosk_demo_media.h"
#include "utils/kiosk_layout_resolver.h"

#include <QFile>
#include <QImage>
#include <QTest>

using namespace qorva;

namespace {

// Builds a product from the fields the picture tests vary; the others keep the defaults of
// Product. An absent imagePath differs from a blank one, and the table below uses both.
Product product(const QString& ref, const QString& label, const QString& category = QStringLiteral("Général"),
                std::optional<QString> imagePath = std::nullopt) {
    Product p;
    p.ref = ref;
    p.label = label;
    p.category = category;
    p.imagePath = std::move(imagePath);
    return p;
}

// Builds a banner whose kept fields have recognisable values. Enriching should turn the media type
// "auto" into "photo", while zoomFade and product 7 must come through unchanged.
KioskPromoBanner banner(const QString& id, std::optional<QString> imagePath = std::nullopt) {
    KioskPromoBanner b;
    b.id = id;
    b.title = QStringLiteral("Titre ") + id;
    b.imagePath = std::move(imagePath);
    b.mediaType = QStringLiteral("auto");
    b.transitionStyle = QStringLiteral("zoomFade");
    b.linkedProductId = 7;
    return b;
}

} // namespace

class TestKioskLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Keys are trimmed before they are compared, and case counts: "  splitShowcase " gives
    // editorialSplit, but "splitshowcase" matches nothing and ends on cinematicFullBleed. Because
    // that mode is also the answer for unknown keys, the first row alone could not tell a match
    // from the fallback.
    void attractLayout_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("mode");
        QTest::newRow("built-in") << "cinemaFullscreen"
                                  << "KioskAttractLayoutMode.cinematicFullBleed";
        QTest::newRow("editorialSplit") << "editorialSplit"
                                        << "KioskAttractLayoutMode.editorialSplit";
        QTest::newRow("splitShowcase padded") << "  splitShowcase "
                                              << "KioskAttractLayoutMode.editorialSplit";
        QTest::newRow("splitshowcase lower case") << "splitshowcase"
                                                  << "KioskAttractLayoutMode.cinematicFullBleed";
        QTest::newRow("minimalPoster") << "minimalPoster"
                                       << "KioskAttractLayoutMode.minimalPoster";
        QTest::newRow("minimalLuxury") << "minimalLuxury"
                                       << "KioskAttractLayoutMode.minimalPoster";
        QTest::newRow("empty") << ""
                               << "KioskAttractLayoutMode.cinematicFullBleed";
        // A key known to the menu resolver means nothing here; the two sets of keys are kept
        // apart.
        QTest::newRow("menu key") << "topPillsGrid"
                                  << "KioskAttractLayoutMode.cinematicFullBleed";
    }
    void attractLayout() {
        QFETCH(QString, key);
        QFETCH(QString, mode);
        // The enumerator is compared through its debug text, which carries the enum's name. The
        // QML wrapper returns the bare value name, hence the prefix added to it below.
        QCOMPARE(enumDebugText(KioskLayoutResolver::resolveAttractLayout(key)), mode);
        const KioskLayoutResolverQml qml;
        QCOMPARE(QStringLiteral("KioskAttractLayoutMode.") + qml.resolveAttractLayout(key), mode);
        // QML receives the enumerator's own integer value, so both sides move together if the
        // enumerators are reordered.
        QCOMPARE(qml.attractLayoutIndex(key), int(KioskLayoutResolver::resolveAttractLayout(key)));
    }

    // Two keys lead to topPillsGrid and two to editorialList; the other rows end on sidebarGrid,
    // the fallback. The padded row starts with a tab, so trimming covers more than spaces.
    void menuLayout_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("mode");
        QTest::newRow("built-in") << "leftRail"
                                  << "KioskMenuLayoutMode.sidebarGrid";
        QTest::newRow("topPillsGrid") << "topPillsGrid"
                                      << "KioskMenuLayoutMode.topPillsGrid";
        QTest::newRow("topTabsCinema padded") << "\ttopTabsCinema "
                                              << "KioskMenuLayoutMode.topPillsGrid";
        QTest::newRow("editorialList") << "editorialList"
                                       << "KioskMenuLayoutMode.editorialList";
        QTest::newRow("editorialCards") << "editorialCards"
                                        << "KioskMenuLayoutMode.editorialList";
        // A capital first letter is enough to miss the key and fall back.
        QTest::newRow("EditorialCards") << "EditorialCards"
                                        << "KioskMenuLayoutMode.sidebarGrid";
        QTest::newRow("attract key") << "editorialSplit"
                                     << "KioskMenuLayoutMode.sidebarGrid";
    }
    void menuLayout() {
        QFETCH(QString, key);
        QFETCH(QString, mode);
        QCOMPARE(enumDebugText(KioskLayoutResolver::resolveMenuLayout(key)), mode);
        QCOMPARE(QStringLiteral("KioskMenuLayoutMode.") + KioskLayoutResolverQml().resolveMenuLayout(key),
                 mode);
    }

    // A screen is a portrait totem when its height is more than 1.05 times its width, the limit
    // itself excluded: 1000 x 1050 is refused and 1000 x 1051 accepted. A square or landscape
    // screen stays below the limit.
    void portraitTotem_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("portrait");
        QTest::newRow("1080 x 1920") << QSizeF(1080, 1920) << true;
        QTest::newRow("1000 x 1050, exactly 1.05") << QSizeF(1000, 1050) << false;
        QTest::newRow("1000 x 1051") << QSizeF(1000, 1051) << true;
        QTest::newRow("square") << QSizeF(800, 800) << false;
        QTest::newRow("landscape") << QSizeF(1920, 1080) << false;
    }
    void portraitTotem() {
        QFETCH(QSizeF, size);
        QFETCH(bool, portrait);
        QCOMPARE(KioskLayoutResolver::isPortraitTotem(size), portrait);
        // The wrapper takes two numbers instead of a size. The 1080 x 1920 and 1920 x 1080 rows
        // would fail if width and height were swapped.
        QCOMPARE(KioskLayoutResolverQml().isPortraitTotem(size.width(), size.height()), portrait);
    }

    // The rows follow the order of the lookup. The product's own image wins in both modes; without
    // one, demo mode tries the ref and then words of the label, and outside demo mode there is no
    // picture. The "-" marker is needed because a QString column cannot hold an absent value, and
    // an empty path must stay distinct from none.
    void productImage_data() {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("imagePath"); // "-": none
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("expected"); // "-": none
        QTest::newRow("own image") << "X"
                                   << "Plat"
                                   << " /media/plat.jpg " << false << "/media/plat.jpg";
        QTest::newRow("own image in demo") << "ENT-01"
                                           << "Salade"
                                           << "/media/plat.jpg" << true << "/media/plat.jpg";
        QTest::newRow("not demo, known ref") << "ENT-01"
                                             << "Salade César"
                                             << "-" << false << "-";
        // A path made of blanks counts as no image at all, so the result is absent rather than an
        // empty string.
        QTest::newRow("blank own image, not demo") << "ENT-01"
                                                   << "Salade César"
                                                   << "  " << false << "-";
        QTest::newRow("ref ENT-01") << "ENT-01"
                                    << "Entrée"
                                    << "-" << true << "assets/demo_food/salade_cesar.jpg";
        QTest::newRow("ref ENT-02") << "ENT-02"
                                    << ""
                                    << "-" << true << "assets/demo_food/burrata_tomates.jpg";
        // Refs are compared without outer spaces and without regard to case: " brg-smash " finds
        // the burger.
        QTest::newRow("ref brg-smash lower case") << " brg-smash "
                                                  << ""
                                                  << "-" << true << "assets/demo_food/smash_burger.jpg";
        QTest::newRow("ref BRG-01") << "BRG-01"
                                    << ""
                                    << "-" << true << "assets/demo_food/smash_burger.jpg";
        QTest::newRow("ref BRG-02") << "BRG-02"
                                    << ""
                                    << "-" << true << "assets/demo_food/entrecote_frites.jpg";
        QTest::newRow("ref BRG-03") << "BRG-03"
                                    << ""
                                    << "-" << true << "assets/demo_food/supreme_volaille.jpg";
        QTest::newRow("ref DRK-CITRON") << "DRK-CITRON"
                                        << ""
                                        << "-" << true << "assets/demo_food/citronnade_menthe.jpg";
        QTest::newRow("ref DRK-01") << "DRK-01"
                                    << ""
                                    << "-" << true << "assets/demo_food/citronnade_menthe.jpg";
        QTest::newRow("ref DRK-02") << "DRK-02"
                                    << ""
                                    << "-" << true << "assets/demo_food/jus_orange.jpg";
        QTest::newRow("ref DRK-03") << "DRK-03"
                                    << ""
                                    << "-" << true << "assets/demo_food/espresso_arabica.jpg";
        QTest::newRow("ref DES-01") << "DES-01"
                                    << ""
                                    << "-" << true << "assets/demo_food/fondant_chocolat.jpg";
        QTest::newRow("ref DES-02") << "DES-02"
                                    << ""
                                    << "-" << true << "assets/demo_food/tiramisu_cafe.jpg";
        QTest::newRow("ref DST-TIRA") << "DST-TIRA"
                                      << ""
                                      << "-" << true << "assets/demo_food/tiramisu_cafe.jpg";
        // The label alone would give the burger, so this row fails if labels are tried before
        // refs.
        QTest::newRow("ref wins over label") << "DES-01"
                                             << "Smash burger"
                                             << "-" << true << "assets/demo_food/fondant_chocolat.jpg";
        // With an empty ref the label decides, and capitals, the accented É included, do not
        // prevent the match.
        QTest::newRow("label César") << ""
                                     << "Salade CÉSAR"
                                     << "-" << true << "assets/demo_food/salade_cesar.jpg";
        QTest::newRow("label steak") << ""
                                     << "Steak haché"
                                     << "-" << true << "assets/demo_food/entrecote_frites.jpg";
        QTest::newRow("label chicken") << ""
                                       << "Chicken wings"
                                       << "-" << true << "assets/demo_food/supreme_volaille.jpg";
        QTest::newRow("label mojito") << ""
                                      << "Mojito vierge"
                                      << "-" << true << "assets/demo_food/citronnade_menthe.jpg";
        QTest::newRow("label orange") << ""
                                      << "Jus d'Orange"
                                      << "-" << true << "assets/demo_food/jus_orange.jpg";
        // This label holds two known words. Coffee is tested before tiramisu, so the espresso
        // picture is expected; swapping the two tests in the lookup would give the tiramisu.
        QTest::newRow("café before tiramisu") << ""
                                              << "Tiramisu au café"
                                              << "-" << true << "assets/demo_food/espresso_arabica.jpg";
        QTest::newRow("label tiramisu") << ""
                                        << "Tiramisu"
                                        << "-" << true << "assets/demo_food/tiramisu_cafe.jpg";
        // Again the order of the words tested decides: burger comes before steak.
        QTest::newRow("burger before steak") << ""
                                             << "Burger steak"
                                             << "-" << true << "assets/demo_food/smash_burger.jpg";
        // There is no generic picture: when neither ref nor label is known, demo mode too gives
        // nothing.
        QTest::newRow("nothing known") << "PIZ-01"
                                       << "Pizza reine"
                                       << "-" << true << "-";
    }
    void productImage() {
        QFETCH(QString, ref);
        QFETCH(QString, label);
        QFETCH(QString, imagePath);
        QFETCH(bool, demo);
        QFETCH(QString, expected);
        // The category is the same in all rows, so the result can depend on ref, label, path and
        // mode alone. The "-" marker turns back into an absent path here.
        const Product p = product(ref, label, QStringLiteral("Plats"),
                                  imagePath == u"-" ? std::nullopt : std::optional<QString>(imagePath));
        QCOMPARE(KioskDemoMedia::imagePathForProduct(p, demo).value_or(QStringLiteral("-")), expected);
    }

    // The thumbnail of a category is the picture of its first product, in list order, that has
    // one. Category names are compared trimmed and without regard to case, on the product's side
    // as well as on the caller's.
    void categoryThumbnail() {
        const QList<Product> products = {
            product("PIZ-01", "Pizza", "Pizzas"),
            product("DES-01", "Fondant", " Desserts "),
            product("DES-02", "Tiramisu", "desserts"),
            product("X", "Salade du chef", "Entrées", QStringLiteral("/media/salade.png")),
            product("ENT-02", "Burrata", "Entrées"),
        };
        // Both " Desserts " and "desserts" belong to the category, and DES-01 comes first in the
        // list, so the fondant wins over the tiramisu.
        QCOMPARE(KioskDemoMedia::thumbnailForCategory("Desserts", products, true),
                 std::optional<QString>(QStringLiteral("assets/demo_food/fondant_chocolat.jpg")));
        // The salad's own image comes before the burrata's demo picture because the salad stands
        // earlier in the list.
        QCOMPARE(KioskDemoMedia::thumbnailForCategory(" ENTRÉES ", products, true),
                 std::optional<QString>(QStringLiteral("/media/salade.png")));
        // "Tous" takes the first image of the whole list (the pizza has none).
        QCOMPARE(KioskDemoMedia::thumbnailForCategory("Tous", products, true),
                 std::optional<QString>(QStringLiteral("assets/demo_food/fondant_chocolat.jpg")));
        // A category whose products have no picture and a category without products give the same
        // answer, an absent value.
        QCOMPARE(KioskDemoMedia::thumbnailForCategory("Pizzas", products, true), std::nullopt);
        QCOMPARE(KioskDemoMedia::thumbnailForCategory("Boissons", products, true), std::nullopt);
        // Outside demo mode only the master's own images count.
        QCOMPARE(KioskDemoMedia::thumbnailForCategory("Tous", products, false),
                 std::optional<QString>(QStringLiteral("/media/salade.png")));
        // Both desserts get their pictures from the demo table, so nothing is left for them once
        // demo mode is off.
        QCOMPARE(KioskDemoMedia::thumbnailForCategory("Desserts", products, false), std::nullopt);
    }

    // Banners take their pictures by position from a cycle of three. With four slides, indexes 0,
    // 1 and 2 use the three pictures and index 3 starts again with the hero image.
    void demoBannersGetPhotographs() {
        const QList<KioskPromoBanner> slides = {banner("a"), banner("b"), banner("c"), banner("d")};
        const QList<KioskPromoBanner> enriched = KioskDemoMedia::enrichDemoBanners(slides, true);
        QCOMPARE(enriched.size(), 4);
        const QStringList expected = {
            "assets/demo_food/hero_attract.jpg", "assets/demo_food/entrecote_frites.jpg",
            "assets/demo_food/burrata_tomates.jpg", "assets/demo_food/hero_attract.jpg"};
        for (qsizetype i = 0; i < enriched.size(); ++i) {
            QCOMPARE(enriched[i].imagePath, std::optional<QString>(expected[i]));
            QCOMPARE(enriched[i].mediaType, QStringLiteral("photo"));
            QCOMPARE(enriched[i].overlayDarkness, 0.42);
            // Everything else is the slide's own.
            QCOMPARE(enriched[i].id, slides[i].id);
            QCOMPARE(enriched[i].title, slides[i].title);
            QCOMPARE(enriched[i].transitionStyle, QStringLiteral("zoomFade"));
            QCOMPARE(enriched[i].linkedProductId, std::optional<qint64>(7));
            QVERIFY(enriched[i].hasMedia());
        }
        // The caller's list must stay untouched: enriching returns changed slides and leaves these
        // without media.
        QVERIFY(!slides[0].hasMedia());
    }

    // Enriching is all or nothing. It needs demo mode and a list in which no slide has media yet.
    void bannersLeftAsTheyAre_data() {
        QTest::addColumn<QList<KioskPromoBanner>>("slides");
        QTest::addColumn<bool>("demo");
        QTest::newRow("not demo") << QList<KioskPromoBanner>{banner("a"), banner("b")} << false;
        // Slide "a" stays without a picture although demo mode is on, because slide "b" brings
        // media of its own.
        QTest::newRow("one slide has media")
            << QList<KioskPromoBanner>{banner("a"), banner("b", QStringLiteral("/media/promo.gif"))} << true;
        QTest::newRow("empty") << QList<KioskPromoBanner>{} << true;
    }
    void bannersLeftAsTheyAre() {
        QFETCH(QList<KioskPromoBanner>, slides);
        QFETCH(bool, demo);
        const QList<KioskPromoBanner> result = KioskDemoMedia::enrichDemoBanners(slides, demo);
        QCOMPARE(result.size(), slides.size());
        // The same list, not a copy.
        QVERIFY(result.isSharedWith(slides) || slides.isEmpty());
        // This loop has to come after the sharing check: slides is not const, so slides[i]
        // detaches it from result and isSharedWith() would then be false.
        for (qsizetype i = 0; i < result.size(); ++i)
            QCOMPARE(result[i].imagePath, slides[i].imagePath);
    }

    // Every built-in picture the tables name is in the resources and decodes.
    void demoPicturesAreBuiltIn() {
        // The count matches the distinct names expected in the tables above: ten dishes and drinks
        // plus the hero image. A picture added to the tables needs a new number here.
        QCOMPARE(KioskDemoMedia::fileNames().size(), 11);
        for (const QString& name : KioskDemoMedia::fileNames()) {
            // The lookups return paths without the ":/" resource root, so it is added here. No
            // separator is inserted between folder and name, so the folder text has to bring it.
            const QString path = QStringLiteral(":/") + KioskDemoMedia::folder() + name;
            QFile file(path);
            QVERIFY2(file.exists(), qPrintable(path));
            // The limit is strict: a picture of exactly 65536 bytes fails. Resources are part of
            // the program, so their size adds to it.
            QVERIFY2(file.size() < 64 * 1024, qPrintable(path));
            // A file can exist and still not decode, for instance when its content is damaged or
            // its format has no reader; QImage is then null. Testing existence first tells the two
            // failures apart.
            const QImage image(path);
            QVERIFY2(!image.isNull(), qPrintable(path));
            QVERIFY(image.width() >= 320);
        }
    }
};

// No GUI application is created. QImage decodes without one, so the test runs on a machine without
// a display.
QTEST_GUILESS_MAIN(TestKioskLayout)
#include "tst_kiosk_layout.moc"
