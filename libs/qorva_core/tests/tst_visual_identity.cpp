// RestaurantVisualIdentity: defaults, reader and writer, derived colours, texts and slides.

#include "models/restaurant_visual_identity.h"
#include "time/scheduler.h"
#include "utils/qorva_color_utils.h"

#include <QTest>

using namespace qorva;

namespace {

// Turns a literal into a Json for use as test input. The result's value() is taken without asking
// first whether the parse succeeded, so a literal passed here has to be well-formed JSON.
Json parse(const char* text) {
    return parseJson(std::string_view(text)).value();
}

// {"<key>": <literal>}.
Json holder(const char* key, const char* literal) {
    // Builds a map with a single key, so that a test reads one field on its own while the rest of
    // the identity falls back to its defaults.
    Json map = Json::object();
    map[key] = parse(literal);
    return map;
}

// Comparing the dumped text is stricter than comparing Json values: key order counts, and a float
// 20.0 differs from an integer 20. The result is a QString so that QCOMPARE can print both sides
// on failure.
QString dumped(const Json& value) {
    return QString::fromStdString(dumpJson(value));
}

// Reduces banners to their ids in list order, so one QCOMPARE checks which banners are there and
// how they are ordered.
QStringList bannerIds(const QList<KioskPromoBanner>& banners) {
    QStringList ids;
    for (const auto& b : banners)
        ids << b.id;
    return ids;
}

// The ids of the built-in banners in their order. The banner tests use this list to recognise that
// the fallback was taken, so it has to change together with the defaults.
const QStringList kDefaultIds = {"promo_signature_menu", "promo_chef_special", "promo_fast_pickup"};

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name without the suffix, which then runs once per row. The
// names given to addColumn have to match those in QFETCH.
class TestVisualIdentity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaults() {
        const RestaurantVisualIdentity& d = RestaurantVisualIdentity::defaults();
        // Pins the complete written form as text: key order, null for an unset path or category,
        // 20.0 as a float and 5 as an integer. The three banner maps are spliced in from the
        // object itself, so this comparison says nothing about their content; only their ids are
        // pinned, just below. A new key in the writer has to be added here at its place.
        QCOMPARE(
            dumped(d.toMap()),
            QString::fromUtf8(
                R"({"brand_name":"","brand_slogan":"Commandez facilement sur la borne et retirez au comptoir",)"
                R"("logo_path":null,"preset_id":"burger_red_gold","primary_color_hex":"#E11D48",)"
                R"("secondary_color_hex":"#F59E0B","background_style":"warm_dark","card_border_radius":20.0,)"
                R"("welcome_headline":"BIENVENUE","cta_button_text":"TOUCHER POUR COMMANDER",)"
                R"("dine_in_title":"SUR PLACE","dine_in_subtitle":"Service à table ou sur plateau",)"
                R"("takeaway_title":"À EMPORTER","takeaway_subtitle":"Commande emballée prête à partir",)"
                R"("show_attract_carousel":true,"show_catalog_top_banner":true,"carousel_interval_seconds":5,)"
                R"("promo_banners":)") +
                dumped(d.promoBanners[0].toMap()).prepend(u'[') + u',' + dumped(d.promoBanners[1].toMap()) +
                u',' + dumped(d.promoBanners[2].toMap()) + u']' +
                QString::fromUtf8(
                    R"(,"category_emojis":{},"category_subtitles":{},"product_badges":{},)"
                    R"("show_calories_or_prep_time":true,"upsell_enabled":true,)"
                    R"("upsell_title":"Complétez votre commande en un geste","upsell_category":null,)"
                    R"("logo_frame_style":"none","logo_scale":"large","show_brand_name_under_logo":true,)"
                    R"("attract_layout":"cinemaFullscreen","kiosk_menu_layout":"leftRail",)"
                    R"("typography_style":"modern","cta_button_style":"solid",)"
                    R"("attract_background_image_path":null,"attract_overlay_opacity":0.45,)"
                    R"("tv_use_brand_identity":true,"tv_ticker_message":"Bienvenue • Suivez l'avancement de )"
                    R"(votre commande à l'écran et présentez votre ticket au comptoir."})"));
        QCOMPARE(bannerIds(d.promoBanners), kDefaultIds);
        QVERIFY(d.categoryEmojis.isEmpty());
        QVERIFY(d.categorySubtitles.isEmpty());
        QVERIFY(d.productBadges.isEmpty());
    }

    void emptyMapIsDefaults() {
        // An object without keys must give the same written form as defaults(), which ties the
        // reader's fallback values to that one source.
        const RestaurantVisualIdentity v = RestaurantVisualIdentity::fromMap(Json::object());
        QCOMPARE(dumped(v.toMap()), dumped(RestaurantVisualIdentity::defaults().toMap()));
        // Null under every key reads as the default too.
        Json nulls = Json::object();
        // The map needs a name of its own because items() only refers to the object it walks.
        // Called on the temporary that toMap() returns, it would leave the loop below reading a
        // destroyed object.
        const Json defaultMap = RestaurantVisualIdentity::defaults().toMap();
        for (const auto& [k, value] : defaultMap.items())
            nulls[k] = nullptr;
        QCOMPARE(dumped(RestaurantVisualIdentity::fromMap(nulls).toMap()),
                 dumped(RestaurantVisualIdentity::defaults().toMap()));
    }

    // The two expected lists differ on purpose: "ids" is what the reader stores, "activeIds" what
    // activePromoBanners() returns. An empty list or a value that is no list is already replaced
    // by the defaults while reading.
    void promoBanners_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("activeIds");
        QTest::newRow("empty list") << "[]" << kDefaultIds << kDefaultIds;
        QTest::newRow("not a list") << "\"banners\"" << kDefaultIds << kDefaultIds;
        QTest::newRow("a map") << R"({"id":"a"})" << kDefaultIds << kDefaultIds;
        QTest::newRow("null") << "null" << kDefaultIds << kDefaultIds;
        // The list is not empty, so the reader does not replace it; it skips both entries and
        // stores no banner. activePromoBanners() then finds an empty list and answers with the
        // defaults.
        QTest::newRow("only a number and a text") << R"([1, "x"])" << QStringList() << kDefaultIds;
        // Entries that are not maps are dropped without an error, and the kept ones stay in input
        // order: b2, b1, b3 are stored, and filtering out the inactive b1 leaves b2, b3.
        QTest::newRow("maps kept in order, others skipped")
            << R"([{"id":"b2"}, 5, {"id":"b1","is_active":false}, [], {"id":"b3"}])"
            << QStringList{"b2", "b1", "b3"} << QStringList{"b2", "b3"};
        // Banners exist but none is active, so the active list stays empty: the fallback depends
        // on the stored list being empty, not on the filtered one. A numeric 0 switches a banner
        // off here, unlike the identity's own flags in notFalseFlags, where 0 counts as on.
        QTest::newRow("all inactive") << R"([{"id":"a","is_active":0},{"id":"b","is_active":false}])"
                                      << QStringList{"a", "b"} << QStringList();
    }
    void promoBanners() {
        QFETCH(QString, literal);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, activeIds);
        const std::string text = literal.toStdString();
        const auto v = RestaurantVisualIdentity::fromMap(holder("promo_banners", text.c_str()));
        QCOMPARE(bannerIds(v.promoBanners), ids);
        QCOMPARE(bannerIds(v.activePromoBanners()), activeIds);
    }

    void bannerIdsFromTheClock() {
        // A banner without an id gets "banner_" plus the clock's milliseconds. The manual clock is
        // handed to the reader so that the test can ask it for the same time afterwards and
        // predict the id exactly.
        ManualScheduler clock;
        const auto v =
            RestaurantVisualIdentity::fromMap(holder("promo_banners", R"([{"title":"A"}])"), clock);
        QCOMPARE(v.promoBanners[0].id, QStringLiteral("banner_") + QString::number(clock.nowMillis()));
    }

    // Numeric fields do not convert from text, even when the text looks like a number, nor from a
    // boolean. This is stricter than the text fields, which turn numbers and booleans into text.
    void typeErrors_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("literal");
        QTest::newRow("card_border_radius as text") << "card_border_radius"
                                                    << "\"20\"";
        QTest::newRow("carousel_interval_seconds as text") << "carousel_interval_seconds"
                                                           << "\"7\"";
        QTest::newRow("carousel_interval_seconds as boolean") << "carousel_interval_seconds"
                                                              << "true";
        QTest::newRow("attract_overlay_opacity as text") << "attract_overlay_opacity"
                                                         << "\"0.5\"";
        // An entry that is a map but holds a wrongly typed number is not skipped like a non-map
        // entry: the error passes out of the banner and fails the reading of the whole identity.
        QTest::newRow("a banner's duration as text") << "promo_banners"
                                                     << R"([{"duration_seconds":"8"}])";
        QTest::newRow("a banner's veil as text") << "promo_banners"
                                                 << R"([{"overlay_darkness":"0.5"}])";
    }
    void typeErrors() {
        QFETCH(QString, key);
        QFETCH(QString, literal);
        const std::string k = key.toStdString();
        const std::string l = literal.toStdString();
        Json map = holder(k.c_str(), l.c_str());
        // A valid field beside the wrong one shows that the reader gives no partial result: a
        // single badly typed number makes the whole call throw.
        map["brand_name"] = "Chez Nous";
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, RestaurantVisualIdentity::fromMap(map));
    }

    void numbers() {
        auto read = [](const char* key, const char* literal) {
            return RestaurantVisualIdentity::fromMap(holder(key, literal));
        };
        // An integer in the input is accepted for a floating-point field and is written back as a
        // float, so 18 leaves as 18.0.
        QCOMPARE(read("card_border_radius", "18").cardBorderRadius, 18.0);
        QVERIFY(read("card_border_radius", "18").toMap()["card_border_radius"].is_number_float());
        QCOMPARE(read("card_border_radius", "12.5").cardBorderRadius, 12.5);
        // The fraction is cut towards zero rather than rounded or floored: 7.9 gives 7, and -7.9
        // gives -7 where flooring would give -8. The negative result also shows that the reader
        // sets no lower bound on the interval.
        QCOMPARE(read("carousel_interval_seconds", "7.9").carouselIntervalSeconds, 7);
        QCOMPARE(read("carousel_interval_seconds", "-7.9").carouselIntervalSeconds, -7);
        QVERIFY(read("carousel_interval_seconds", "7.9")
                    .toMap()["carousel_interval_seconds"]
                    .is_number_integer());
        // The opacity is clamped to 0.0 to 0.85 while reading: 1.2 and 1 both become 0.85, -0.3
        // becomes 0.0, and 0.6 lies inside the range and passes unchanged.
        QCOMPARE(read("attract_overlay_opacity", "1.2").attractOverlayOpacity, 0.85);
        QCOMPARE(read("attract_overlay_opacity", "-0.3").attractOverlayOpacity, 0.0);
        QCOMPARE(read("attract_overlay_opacity", "0.6").attractOverlayOpacity, 0.6);
        QCOMPARE(read("attract_overlay_opacity", "1").attractOverlayOpacity, 0.85);
    }

    // These flags are on unless the value is the JSON boolean false. A 0 or the text "false"
    // therefore still means on, and null gives the default, which is on too.
    void notFalseFlags_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<bool>("expected");
        QTest::newRow("0") << "0" << true;
        QTest::newRow("text false") << "\"false\"" << true;
        QTest::newRow("text no") << "\"no\"" << true;
        QTest::newRow("null") << "null" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("false") << "false" << false;
    }
    void notFalseFlags() {
        QFETCH(QString, literal);
        QFETCH(bool, expected);
        const std::string l = literal.toStdString();
        // Each row is run against all six flags that follow this rule. The key is passed to
        // QVERIFY2 as the message, because the row name alone would not tell which flag failed.
        for (const char* key :
             {"show_attract_carousel", "show_catalog_top_banner", "show_calories_or_prep_time",
              "upsell_enabled", "show_brand_name_under_logo", "tv_use_brand_identity"}) {
            // The check goes through the written map, so one comparison covers both directions and
            // also requires the writer to put out a real boolean, even where the input was a
            // number or a text.
            const Json written = RestaurantVisualIdentity::fromMap(holder(key, l.c_str())).toMap();
            QVERIFY2(written[key] == Json(expected), key);
        }
    }

    void texts() {
        // Text fields accept scalars that are not text: 12 becomes "12" and true becomes "true".
        // Blanks are kept as they are, which is why " Light" keeps its leading blank and later
        // does not count as a light surface.
        const Json map =
            parse(R"({"brand_name":12,"brand_slogan":" Bon appétit ","logo_path":"media/logo.png",)"
                  R"("welcome_headline":true,"upsell_category":"Boissons","card_border_radius":null,)"
                  R"("attract_background_image_path":"  ","background_style":" Light"})");
        const auto v = RestaurantVisualIdentity::fromMap(map);
        QCOMPARE(v.brandName, QStringLiteral("12"));
        QCOMPARE(v.brandSlogan, QString::fromUtf8(" Bon appétit "));
        QCOMPARE(v.logoPath, QStringLiteral("media/logo.png"));
        QCOMPARE(v.welcomeHeadline, QStringLiteral("true"));
        QCOMPARE(v.upsellCategory, QStringLiteral("Boissons"));
        // A blank path is stored unchanged and not turned into an absent one. Code that wants to
        // know whether there is a picture has to ask hasCustomAttractBackground(), which ignores
        // blanks.
        QCOMPARE(v.attractBackgroundImagePath, QStringLiteral("  "));
        QCOMPARE(v.backgroundStyle, QStringLiteral(" Light"));
        // Null is no type error for a numeric field; it selects the default of 20.
        QCOMPARE(v.cardBorderRadius, 20.0);
    }

    void textMaps() {
        const Json map =
            parse(R"({"category_emojis":{"Pizzas":"icon:pizza","Vide":null,"Num":5,"Burgers":"🍔"},)"
                  R"("category_subtitles":["not", "a map"]})");
        const auto v = RestaurantVisualIdentity::fromMap(map);
        // Four entries go in and three remain: the one with a null value is dropped, while the
        // number 5 is kept as the text "5". The positions checked below show that input order
        // survives, with "Num" moving up into the gap.
        QCOMPARE(v.categoryEmojis.size(), 3);
        QCOMPARE(v.categoryEmojis.entries()[0],
                 std::make_pair(QStringLiteral("Pizzas"), QStringLiteral("icon:pizza")));
        QCOMPARE(v.categoryEmojis.entries()[1], std::make_pair(QStringLiteral("Num"), QStringLiteral("5")));
        QCOMPARE(v.categoryEmojis.entries()[2],
                 std::make_pair(QStringLiteral("Burgers"), QString::fromUtf8("🍔")));
        // A list where a map is expected gives an empty map, not an error.
        QVERIFY(v.categorySubtitles.isEmpty());
        // The number that was read as text is also written as text, so the written form has "5" in
        // quotes.
        QCOMPARE(dumped(v.toMap()["category_emojis"]),
                 QString::fromUtf8(R"({"Pizzas":"icon:pizza","Num":"5","Burgers":"🍔"})"));
    }

    void productBadges() {
        // The keys must be whole numbers after trimming: "x" and "4.5" are dropped, "-3" is valid
        // and " 20 " becomes 20. An entry also goes when its value is null or empty, as for 14 and
        // 13, while the number 7 becomes the text "7". Of seven entries, three are left.
        const Json map = parse(R"({"product_badges":{"12":"bestseller","x":"new","13":"","14":null,"-3":7,)"
                               R"(" 20 ":"chef","4.5":"promo"}})");
        const auto v = RestaurantVisualIdentity::fromMap(map);
        QCOMPARE(v.productBadges.size(), 3);
        QCOMPARE(v.productBadges.entries()[0], std::make_pair(qint64(12), QStringLiteral("bestseller")));
        QCOMPARE(v.productBadges.entries()[1], std::make_pair(qint64(-3), QStringLiteral("7")));
        QCOMPARE(v.productBadges.entries()[2], std::make_pair(qint64(20), QStringLiteral("chef")));
        // The writer builds its keys from the parsed numbers, so " 20 " comes back as "20" without
        // blanks, and the order is still that of the input.
        QCOMPARE(dumped(v.toMap()["product_badges"]),
                 QStringLiteral(R"({"12":"bestseller","-3":"7","20":"chef"})"));
        QVERIFY(RestaurantVisualIdentity::fromMap(holder("product_badges", "[1,2]")).productBadges.isEmpty());
        const auto single = RestaurantVisualIdentity::fromMap(
            parse(R"({"product_badges":{"12":"bestseller","x":"new","13":""}})"));
        QCOMPARE(single.productBadges.size(), 1);
        // The lookup goes by the number and not by the text "12" that stood in the input.
        QCOMPARE(single.productBadges.value(12), QStringLiteral("bestseller"));
    }

    void roundTrip() {
        // The input names all 36 keys in the writer's order, mostly with values that differ from
        // the defaults, so a field that is forgotten in the reader or the writer shows up. A new
        // field needs an entry here, and the count below has to rise with it.
        const Json map = parse(
            R"({"brand_name":"Chez Nous","brand_slogan":"S","logo_path":"media/l.png","preset_id":"pizza_italia",)"
            R"("primary_color_hex":"#16A34A","secondary_color_hex":"#DC2626","background_style":"light",)"
            R"("card_border_radius":14,"welcome_headline":"SALUT","cta_button_text":"GO","dine_in_title":"ICI",)"
            R"("dine_in_subtitle":"a","takeaway_title":"b","takeaway_subtitle":"c","show_attract_carousel":false,)"
            R"("show_catalog_top_banner":false,"carousel_interval_seconds":9,)"
            R"("promo_banners":[{"title":"No id"},{"id":"x","linked_product_id":"5","is_active":0}],)"
            R"("category_emojis":{"Pizzas":"icon:pizza"},"category_subtitles":{"Pizzas":"Au feu de bois"},)"
            R"("product_badges":{"7":"halal"},"show_calories_or_prep_time":false,"upsell_enabled":false,)"
            R"("upsell_title":"U","upsell_category":"Desserts","logo_frame_style":"circle","logo_scale":"xl",)"
            R"("show_brand_name_under_logo":false,"attract_layout":"minimalPoster",)"
            R"("kiosk_menu_layout":"editorialCards","typography_style":"bistro","cta_button_style":"outline",)"
            R"("attract_background_image_path":"media/bg.jpg","attract_overlay_opacity":0.3,)"
            R"("tv_use_brand_identity":false,"tv_ticker_message":"T"})");
        const auto v = RestaurantVisualIdentity::fromMap(map);
        const Json written = v.toMap();
        QCOMPARE(written.size(), std::size_t(36));
        // Reading and writing once more must change nothing. This also depends on the stamped
        // banner id being written: otherwise the second read could stamp a later time and the two
        // texts would differ.
        QCOMPARE(dumped(RestaurantVisualIdentity::fromMap(written).toMap()), dumped(written));
        // The id stamped at the first read is written and kept.
        QVERIFY(v.promoBanners[0].id.startsWith(u"banner_"));
        QCOMPARE(QString::fromStdString(written["promo_banners"][0]["id"].get<std::string>()),
                 v.promoBanners[0].id);
        // Every key of the input came back with its value, in the input's order (which is the writer's).
        QStringList inKeys, outKeys;
        for (const auto& [k, value] : map.items())
            inKeys << QString::fromStdString(k);
        for (const auto& [k, value] : written.items())
            outKeys << QString::fromStdString(k);
        QCOMPARE(outKeys, inKeys);
        // The values are compared for a choice of keys whose JSON form returns unchanged.
        // promo_banners could not be among them, since the first banner comes in without an id and
        // goes out with one.
        for (const char* key :
             {"brand_name", "preset_id", "background_style", "show_attract_carousel",
              "carousel_interval_seconds", "category_emojis", "category_subtitles", "product_badges",
              "upsell_category", "attract_overlay_opacity", "tv_ticker_message"})
            QVERIFY2(written[key] == map[key], key);
        QVERIFY(written["card_border_radius"] == Json(14.0));
        // toJson() has to be the text of toMap(), and parsing that text has to lead back to the
        // same map.
        QCOMPARE(v.toJson(), dumped(written));
        QCOMPARE(dumped(parseJson(v.toJson().toStdString()).value()), dumped(written));
    }

    void copyWith() {
        // The logo scale and the upsell flag are set to values other than their defaults ("large"
        // and on), so the checks below can tell a field carried over from the base from one that
        // was reset.
        const RestaurantVisualIdentity base = RestaurantVisualIdentity::fromMap(
            parse(R"({"brand_name":"A","logo_scale":"small","upsell_enabled":false})"));
        const QList<KioskPromoBanner> banners = {KioskPromoBanner{.id = "demo"}};
        // Only the fields named here are replaced; those left out keep the base's value.
        // Designated initialisers have to follow the order in which the fields are declared.
        const auto copy = base.copyWith({.brandName = "Demo",
                                         .brandSlogan = "Slogan",
                                         .primaryColorHex = "#000000",
                                         .secondaryColorHex = "#FFFFFF",
                                         .promoBanners = banners,
                                         .tvTickerMessage = "Ticker"});
        QCOMPARE(copy.brandName, QStringLiteral("Demo"));
        QCOMPARE(copy.brandSlogan, QStringLiteral("Slogan"));
        QCOMPARE(copy.primaryColorHex, QStringLiteral("#000000"));
        QCOMPARE(copy.secondaryColorHex, QStringLiteral("#FFFFFF"));
        QCOMPARE(bannerIds(copy.promoBanners), QStringList{"demo"});
        QCOMPARE(copy.tvTickerMessage, QStringLiteral("Ticker"));
        QCOMPARE(copy.logoScale, QStringLiteral("small"));
        QVERIFY(!copy.upsellEnabled);
        // With nothing named, the copy is equal to its base. The last check makes sure that
        // copyWith left the base itself alone.
        const auto same = base.copyWith({});
        QCOMPARE(dumped(same.toMap()), dumped(base.toMap()));
        QCOMPARE(base.brandName, QStringLiteral("A"));
    }

    void colours() {
        RestaurantVisualIdentity v;
        // Colours are 0xAARRGGBB. Six digits carry no alpha, so FF is put in front: "#E11D48"
        // gives 0xFFE11D48.
        QCOMPARE(v.primaryColor(), 0xFFE11D48u);
        QCOMPARE(v.secondaryColor(), 0xFFF59E0Bu);
        // Eight digits bring their own alpha, here 80. The second text shows that the "#" may be
        // missing, that blanks around the digits are ignored and that lower case is accepted.
        v.primaryColorHex = "#80102030";
        v.secondaryColorHex = " 0a0b0c ";
        QCOMPARE(v.primaryColor(), 0x80102030u);
        QCOMPARE(v.secondaryColor(), 0xFF0A0B0Cu);
        // An unreadable text gives the default of that same field, so the two colours fall back to
        // different values. The short form "#FFF" counts as unreadable and is not expanded to six
        // digits.
        v.primaryColorHex = "red";
        v.secondaryColorHex = "#FFF";
        QCOMPARE(v.primaryColor(), 0xFFE11D48u);
        QCOMPARE(v.secondaryColor(), 0xFFF59E0Bu);
    }

    // Only the exact text "light" makes a light surface. Case and blanks matter, and other texts
    // count as dark.
    void surface_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("light");
        QTest::newRow("light") << "light" << true;
        QTest::newRow("leading blank") << " light" << false;
        QTest::newRow("capital L") << "Light" << false;
        QTest::newRow("warm_dark") << "warm_dark" << false;
        QTest::newRow("dark") << "dark" << false;
    }
    void surface() {
        QFETCH(QString, style);
        QFETCH(bool, light);
        RestaurantVisualIdentity v;
        v.backgroundStyle = style;
        QCOMPARE(v.isLightSurface(), light);
        // Both text colours follow from isLightSurface(): dark ink on a light surface, light ink
        // on a dark one.
        QCOMPARE(v.textPrimaryColor(), light ? 0xFF0F172Au : 0xFFF8FAFCu);
        QCOMPARE(v.textSecondaryColor(), light ? 0xFF475569u : 0xFF94A3B8u);
    }

    // For "outline" the surface decides: white on dark, the primary colour itself on light, even
    // when that primary is bright. For the other styles the ink depends on the primary that fills
    // the button: white on the default red, dark ink on the bright amber.
    void ctaInk_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<bool>("onDark");
        QTest::addColumn<quint32>("ink");
        QTest::newRow("outline on dark") << "outline"
                                         << "#E11D48" << true << 0xFFFFFFFFu;
        QTest::newRow("outline on light: the primary") << "outline"
                                                       << "#E11D48" << false << 0xFFE11D48u;
        QTest::newRow("outline on light, bright primary") << "outline"
                                                          << "#F59E0B" << false << 0xFFF59E0Bu;
        QTest::newRow("solid, default primary, dark") << "solid"
                                                      << "#E11D48" << true << 0xFFFFFFFFu;
        // Same result as the row before, although the surface is now light: a solid button's ink
        // has to stand out from its own fill and not from what lies around it.
        QTest::newRow("solid, default primary, light") << "solid"
                                                       << "#E11D48" << false << 0xFFFFFFFFu;
        QTest::newRow("solid, bright primary") << "solid"
                                               << "#F59E0B" << true << QorvaColorUtils::darkInk;
        // The style name is case-sensitive, so "Outline" is handled as solid and the bright
        // primary gets dark ink instead of the white that an outline has on dark.
        QTest::newRow("Outline is not outline") << "Outline"
                                                << "#F59E0B" << true << QorvaColorUtils::darkInk;
    }
    void ctaInk() {
        QFETCH(QString, style);
        QFETCH(QString, primary);
        QFETCH(bool, onDark);
        QFETCH(quint32, ink);
        RestaurantVisualIdentity v;
        v.ctaButtonStyle = style;
        v.primaryColorHex = primary;
        QCOMPARE(v.ctaInkColor(onDark), ink);
    }

    void displayTextStyle_data() {
        QTest::addColumn<QString>("typography");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<double>("spacing");
        // The size asked for is 40, and "street" enlarges it by 1.04 to 41.6. The plain sizes are
        // written 40.0 because a row value must have exactly the type of its column, and an int
        // would not match double. QCOMPARE allows doubles a small relative difference, so the
        // product need not match to the last bit.
        QTest::newRow("street") << "street" << 41.6 << 900 << false << 1.5;
        QTest::newRow("bistro") << "bistro" << 40.0 << 600 << true << 1.8;
        QTest::newRow("modern") << "modern" << 40.0 << 900 << false << 0.6;
        // An unknown name, or a known one in other case, gets the same values as "modern".
        QTest::newRow("Street is any other") << "Street" << 40.0 << 900 << false << 0.6;
    }
    void displayTextStyle() {
        QFETCH(QString, typography);
        QFETCH(double, size);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(double, spacing);
        RestaurantVisualIdentity v;
        v.typographyStyle = typography;
        // Only the size is passed. The line height of 1.08 and opaque white are expected for each
        // row, so they are checked here and not kept in the table.
        const DisplayTextStyle s = v.displayTextStyle(40);
        QCOMPARE(s.fontSize, size);
        QCOMPARE(s.fontWeight, weight);
        QCOMPARE(s.italic, italic);
        QCOMPARE(s.letterSpacing, spacing);
        QCOMPARE(s.lineHeight, 1.08);
        QCOMPARE(s.color, 0xFFFFFFFFu);
    }

    void attractBackground() {
        RestaurantVisualIdentity v;
        QVERIFY(!v.hasCustomAttractBackground());
        // Blanks and tabs alone count as no picture, although the reader stores such a path as it
        // is.
        v.attractBackgroundImagePath = " \t";
        QVERIFY(!v.hasCustomAttractBackground());
        v.attractBackgroundImagePath = "media/bg.jpg";
        QVERIFY(v.hasCustomAttractBackground());
        QCOMPARE(v.clampedAttractOverlayOpacity(), 0.45);
        // Assigning to the field goes past the clamp in fromMap, so the getter has to apply the
        // range of 0.0 to 0.85 again: 2 gives 0.85 and -1 gives 0.0.
        v.attractOverlayOpacity = 2;
        QCOMPARE(v.clampedAttractOverlayOpacity(), 0.85);
        v.attractOverlayOpacity = -1;
        QCOMPARE(v.clampedAttractOverlayOpacity(), 0.0);
    }

    void activePromoBannersOfABuiltIdentity() {
        RestaurantVisualIdentity v;
        // The list is emptied by hand with no reading involved, which shows that
        // activePromoBanners() supplies the defaults itself and does not rely on fromMap to have
        // done so.
        v.promoBanners = {};
        QCOMPARE(bannerIds(v.activePromoBanners()), kDefaultIds);
        // A banner built without isActive counts as active, so a and c remain, in their order.
        v.promoBanners = {KioskPromoBanner{.id = "a"}, KioskPromoBanner{.id = "b", .isActive = false},
                          KioskPromoBanner{.id = "c"}};
        QCOMPARE(bannerIds(v.activePromoBanners()), (QStringList{"a", "c"}));
    }
};

// The test runs without a GUI application, so no display is needed. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVisualIdentity)
#include "tst_visual_identity.moc"
