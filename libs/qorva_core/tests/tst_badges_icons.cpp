// Brand presets, product badges, the icon keys, the culinary, shop and modifier icon rules, and
// the code points of every icon these tables use.

#include "models/brand_presets.h"
#include "models/kiosk_promo_banner.h"
#include "models/product_visual_badge.h"
#include "models/restaurant_visual_identity.h"
#include "utils/culinary_icons.h"
#include "utils/material_icon_codepoints.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace qorva;

namespace {

// Reduces an icon to one string, so a data row can state its expected icon as plain text. The
// style is part of that string: the rows expect an outlined icon to read as "build_circle
// (outlined)", so a right name in the wrong style still fails.
QString iconText(const IconRef& icon) {
    return icon.debugText();
}

// Every icon of every table and rule of the core, with where it comes from.
QList<QPair<QString, IconRef>> everyTableIcon() {
    // Feeds everyIconHasACodepoint. The tables are listed by hand, so a new table or fallback has
    // to be appended here too, or its icons go unchecked. The first half of each pair is only a
    // label for the failure message.
    QList<QPair<QString, IconRef>> icons;
    // The rules of one table share a single label; the icon name in the failure message then tells
    // which rule to look for.
    auto addRules = [&](const QString& where, const std::vector<IconKeywordRule>& rules) {
        for (const auto& rule : rules)
            icons.append({where, rule.icon});
    };
    // Keyed entries get their key added to the label, as in "culinary key smash_burger", so a
    // failure points at the exact entry.
    auto addEntries = [&](const QString& where, const std::vector<IconKeyEntry>& entries) {
        for (const auto& entry : entries)
            icons.append({where + u' ' + entry.key, entry.icon});
    };
    for (const auto& row : KioskBadgeIconOption::all())
        icons.append({QStringLiteral("badge icon option ") + row.key, row.icon});
    for (const auto& badge : ProductVisualBadge::all())
        icons.append({QStringLiteral("product badge ") + badge.key, badge.icon});
    for (const auto& preset : BrandThemePreset::all())
        icons.append({QStringLiteral("preset ") + preset.id, preset.iconData()});
    addRules(QStringLiteral("banner badge text"), KioskPromoBanner::badgeTextRules());
    // Fallback icons are returned by functions of their own, outside the rule lists, so each is
    // appended separately.
    icons.append({QStringLiteral("banner badge text fallback"), KioskPromoBanner::badgeTextFallbackIcon()});
    addRules(QStringLiteral("culinary"), HospitalityCulinaryArt::categoryRules());
    addEntries(QStringLiteral("culinary key"), HospitalityCulinaryArt::presetIcons());
    addRules(QStringLiteral("shop"), QorvaCategoryIcons::rules());
    addEntries(QStringLiteral("category key"), culinary_icons::categoryKeyIcons());
    icons.append({QStringLiteral("category key fallback"), culinary_icons::categoryKeyFallback()});
    addRules(QStringLiteral("modifier"), culinary_icons::modifierRules());
    icons.append({QStringLiteral("modifier fallback"), culinary_icons::modifierFallback()});
    icons.append({QStringLiteral("all categories"), culinary_icons::allCategoriesIcon()});
    icons.append({QStringLiteral("restaurant menu"), culinary_icons::restaurantMenuIcon()});
    return icons;
}

} // namespace

// Qt Test pairs the slots by name: X_data runs first and fills the rows, then X runs once per row
// and reads its values with QFETCH. Renaming one of a pair without the other breaks that link.
// Slots without a _data partner run once.
class TestBadgesIcons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // --- brand presets -----------------------------------------------------------------------

    void presets() {
        const auto& all = BrandThemePreset::all();
        // A failed QCOMPARE leaves the slot, so this check also protects the indexing in the loop
        // below. A new preset needs this count, the expected rows and the loop bound changed
        // together.
        QCOMPARE(all.size(), std::size_t(6));
        struct Row {
            const char *id, *name, *description, *primary, *secondary, *background;
            double radius;
            const char* emblem;
        };
        // Rows are compared by position, so the order of the presets is part of what is tested.
        // The texts hold accents and bullets, which is why they go through fromUtf8 and not a
        // Latin-1 conversion.
        const Row expected[] = {
            {"burger_red_gold", "Smash Burger & Diner",
             "Carmin intense & ambre doré • Burgers & crispy chicken", "#E11D48", "#F59E0B", "warm_dark", 20,
             "lunch_dining"},
            {"tacos_neon_orange", "French Tacos & Street Food",
             "Orange vif & carbone urbain • Tacos, wraps & street-food", "#EA580C", "#F59E0B", "dark", 18,
             "kebab_dining"},
            {"pizza_italia", "Pizzeria Artisanale", "Vert basilic & rouge tomate • Trattoria & four à bois",
             "#16A34A", "#DC2626", "warm_dark", 18, "local_pizza"},
            {"coffee_bakery_light", "Coffee Shop & Bakery",
             "Brun expresso & fond clair • Torréfaction & boulangerie", "#B45309", "#0D9488", "light", 20,
             "coffee"},
            {"steakhouse_gold", "Steakhouse & Grill",
             "Ambre champagne & ardoise • Grillades & table prestige", "#D97706", "#FBBF24", "dark", 16,
             "outdoor_grill"},
            {"qorva_emerald", "Poke Bowl & Healthy",
             "Émeraude frais & bleu océan • Bowls, salades & bar frais", "#10B981", "#2563EB", "dark", 20,
             "ramen_dining"},
        };
        for (std::size_t i = 0; i < 6; ++i) {
            const BrandThemePreset& p = all[i];
            const Row& e = expected[i];
            QCOMPARE(p.id, QString::fromUtf8(e.id));
            QCOMPARE(p.name, QString::fromUtf8(e.name));
            QCOMPARE(p.description, QString::fromUtf8(e.description));
            QCOMPARE(p.primaryColorHex, QString::fromUtf8(e.primary));
            QCOMPARE(p.secondaryColorHex, QString::fromUtf8(e.secondary));
            QCOMPARE(p.backgroundStyle, QString::fromUtf8(e.background));
            QCOMPARE(p.cardBorderRadius, e.radius);
            // Compares the whole IconRef with a round one, not just its name.
            QCOMPARE(p.iconData(), IconRef::round(QString::fromUtf8(e.emblem)));
        }
        // The first preset is the built-in identity's look.
        const auto& d = RestaurantVisualIdentity::defaults();
        // Ties the defaults to index 0: reordering the presets, or editing the first one without
        // the defaults, fails in these five lines.
        QCOMPARE(d.presetId, all[0].id);
        QCOMPARE(d.primaryColorHex, all[0].primaryColorHex);
        QCOMPARE(d.secondaryColorHex, all[0].secondaryColorHex);
        QCOMPARE(d.backgroundStyle, all[0].backgroundStyle);
        QCOMPARE(d.cardBorderRadius, all[0].cardBorderRadius);
    }

    // Each brand id translates to a culinary key, and a culinary key translates to itself, so
    // applying the translation twice does no harm: "pizza_italia" gives "artisan_pizza", which
    // stays "artisan_pizza". Any other text comes back unchanged instead of becoming empty.
    void culinaryPresetKey_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("key");
        QTest::newRow("burger_red_gold") << "burger_red_gold"
                                         << "smash_burger";
        QTest::newRow("smash_burger") << "smash_burger"
                                      << "smash_burger";
        QTest::newRow("tacos_neon_orange") << "tacos_neon_orange"
                                           << "french_tacos";
        QTest::newRow("french_tacos") << "french_tacos"
                                      << "french_tacos";
        QTest::newRow("pizza_italia") << "pizza_italia"
                                      << "artisan_pizza";
        QTest::newRow("artisan_pizza") << "artisan_pizza"
                                       << "artisan_pizza";
        QTest::newRow("coffee_bakery_light") << "coffee_bakery_light"
                                             << "coffee_bakery";
        QTest::newRow("coffee_bakery") << "coffee_bakery"
                                       << "coffee_bakery";
        QTest::newRow("steakhouse_gold") << "steakhouse_gold"
                                         << "steakhouse_lounge";
        QTest::newRow("steakhouse_lounge") << "steakhouse_lounge"
                                           << "steakhouse_lounge";
        QTest::newRow("qorva_emerald") << "qorva_emerald"
                                       << "poke_healthy";
        QTest::newRow("poke_healthy") << "poke_healthy"
                                      << "poke_healthy";
        // Differs from a known id by its capitals alone and is still handed back as it came, so
        // the match is case-sensitive.
        QTest::newRow("other: itself") << "Pizza_Italia"
                                       << "Pizza_Italia";
        QTest::newRow("empty") << ""
                               << "";
    }
    void culinaryPresetKey() {
        QFETCH(QString, id);
        QFETCH(QString, key);
        // Sets just the id and leaves the other fields at their defaults, so the rows show that
        // the key can be derived from the id alone.
        QCOMPARE(BrandThemePreset{.id = id}.culinaryPresetKey(), key);
    }

    // A stored preset id may be in either vocabulary: "qorva_emerald" and "poke_healthy" both lead
    // to ramen_dining. Whatever is not recognised, the empty id included, ends at restaurant_menu.
    void brandEmblem_data() {
        QTest::addColumn<QString>("presetId");
        QTest::addColumn<QString>("icon");
        QTest::newRow("qorva_emerald") << "qorva_emerald"
                                       << "ramen_dining";
        QTest::newRow("poke_healthy") << "poke_healthy"
                                      << "ramen_dining";
        QTest::newRow("coffee_bakery_light") << "coffee_bakery_light"
                                             << "coffee";
        QTest::newRow("smash_burger") << "smash_burger"
                                      << "lunch_dining";
        QTest::newRow("steakhouse_lounge") << "steakhouse_lounge"
                                           << "outdoor_grill";
        QTest::newRow("capital initials") << "Pizza_Italia"
                                          << "restaurant_menu";
        // The trailing blank is not trimmed away, so the id counts as unknown. Badge keys behave
        // differently: badgeFromKey expects them to be trimmed and lower-cased.
        QTest::newRow("with a blank") << "pizza_italia "
                                      << "restaurant_menu";
        QTest::newRow("empty") << ""
                               << "restaurant_menu";
        QTest::newRow("unknown") << "sushi_bar"
                                 << "restaurant_menu";
    }
    void brandEmblem() {
        QFETCH(QString, presetId);
        QFETCH(QString, icon);
        // A default-constructed identity with nothing but the preset id changed, so any difference
        // between rows comes from that id.
        RestaurantVisualIdentity v;
        v.presetId = presetId;
        QCOMPARE(iconText(v.brandEmblemIcon()), icon);
    }

    // --- product badges ----------------------------------------------------------------------

    void badges() {
        const auto& all = ProductVisualBadge::all();
        // Guards the indexing below, as in presets(); the count, the rows and the loop bound
        // belong together.
        QCOMPARE(all.size(), std::size_t(7));
        struct Row {
            const char *key, *label;
            quint32 color;
            const char* icon;
        };
        // The order of the badges is checked along with their content, since row i is compared
        // with badge i.
        const Row expected[] = {
            {"bestseller", "POPULAIRE", 0xFFDC2626, "local_fire_department"},
            {"new", "NOUVEAU", 0xFF2563EB, "auto_awesome"},
            {"chef", "SIGNATURE", 0xFFD97706, "workspace_premium"},
            {"spicy", "ÉPICÉ", 0xFFB91C1C, "whatshot"},
            {"promo", "OFFRE PROMO", 0xFF7C3AED, "local_offer"},
            {"homemade", "FAIT MAISON", 0xFF059669, "soup_kitchen"},
            {"halal", "CERTIFIÉ HALAL", 0xFF0D9488, "verified"},
        };
        for (std::size_t i = 0; i < 7; ++i) {
            QCOMPARE(all[i].key, QString::fromUtf8(expected[i].key));
            QCOMPARE(all[i].label, QString::fromUtf8(expected[i].label));
            QCOMPARE(all[i].color, expected[i].color);
            QCOMPARE(all[i].icon, IconRef::round(QString::fromUtf8(expected[i].icon)));
        }
    }

    // Keys are trimmed and lower-cased before the lookup, so "  Bestseller \t" finds "bestseller".
    // Nothing else is normalised: "best-seller" keeps its hyphen and finds nothing. An empty
    // string in the badge column means that no badge is expected.
    void badgeFromKey_data() {
        // The values must be streamed as K(...), because Qt Test stores a bare literal as QString,
        // which does not match a column of type std::optional<QString>.
        QTest::addColumn<std::optional<QString>>("key");
        QTest::addColumn<QString>("badge");
        using K = std::optional<QString>;
        QTest::newRow("bestseller") << K("bestseller") << "bestseller";
        QTest::newRow("blanks and capitals") << K("  Bestseller \t") << "bestseller";
        QTest::newRow("HALAL") << K("HALAL") << "halal";
        QTest::newRow("hyphenated") << K("best-seller") << "";
        // An absent key and an empty key are separate inputs with the same outcome, no badge.
        QTest::newRow("none") << K() << "";
        QTest::newRow("empty") << K("") << "";
        QTest::newRow("blank") << K("   ") << "";
        QTest::newRow("a label is not a key") << K("POPULAIRE") << "";
    }
    void badgeFromKey() {
        QFETCH(std::optional<QString>, key);
        QFETCH(QString, badge);
        const auto found = ProductVisualBadge::fromKey(key);
        // Folds "not found" into an empty string so one column covers both outcomes. This stays
        // unambiguous because none of the badge keys listed in badges() is empty.
        QCOMPARE(found ? found->key : QString(), badge);
    }

    void badgeForProduct() {
        // JSON object keys are text, so product 12 is stored under "12" and looked up by number.
        // The value " Chef " is padded and capitalised on purpose: it has to reach the badge
        // "chef", whose label is SIGNATURE.
        const auto v = RestaurantVisualIdentity::fromMap(
            parseJson(std::string_view(R"({"product_badges":{"12":" Chef ","13":"unknown","14":"new"}})"))
                .value());
        QCOMPARE(v.badgeForProduct(12)->label, QStringLiteral("SIGNATURE"));
        QCOMPARE(v.badgeForProduct(14)->key, QStringLiteral("new"));
        // Product 13 has an entry whose badge key is unknown, product 99 has no entry at all; both
        // must yield no badge.
        QVERIFY(!v.badgeForProduct(13));
        QVERIFY(!v.badgeForProduct(99));
        QVERIFY(!RestaurantVisualIdentity::defaults().badgeForProduct(12));
    }

    // --- icons -------------------------------------------------------------------------------

    void iconFromKey_data() {
        // The first thirteen rows are the known keys. The last four show that matching is exact: a
        // capital, a leading blank, an empty key and an unknown word each end at dinner_dining.
        // This fallback differs from the restaurant_menu used for preset ids.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("icon");
        const char* rows[][2] = {
            {"burger", "lunch_dining"},  {"tacos", "kebab_dining"},  {"pizza", "local_pizza"},
            {"grill", "outdoor_grill"},  {"salad", "ramen_dining"},  {"seafood", "set_meal"},
            {"coffee", "coffee"},        {"drinks", "local_bar"},    {"dessert", "icecream"},
            {"bakery", "bakery_dining"}, {"combo", "fastfood"},      {"starter", "soup_kitchen"},
            {"tapas", "tapas"},          {"Pizza", "dinner_dining"}, {" pizza", "dinner_dining"},
            {"", "dinner_dining"},       {"sushi", "dinner_dining"}};
        // Tests whether the first character is the terminator, so that the row with empty text
        // still gets a readable tag in the log. The other row tables below do the same.
        for (const auto& row : rows)
            QTest::newRow(*row[0] ? row[0] : "<empty>")
                << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    void iconFromKey() {
        QFETCH(QString, key);
        QFETCH(QString, icon);
        QCOMPARE(iconText(RestaurantVisualIdentity::iconFromKey(key)), icon);
    }

    // The category is the map key that the test slot installs; the tag describes the value stored
    // under it. A value starting with "icon:" picks the icon by key, and otherwise the category
    // name goes through the keyword rules.
    void identityIconForCategory_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("icon");
        QTest::newRow("icon:pizza") << "Nos Spécialités"
                                    << "local_pizza";
        // The prefix is recognised, but the remaining key "Pizza" is not, and the result is the
        // key fallback dinner_dining. The name is not tried again after the prefix has matched.
        QTest::newRow("icon:Pizza (capital)") << "Capital"
                                              << "dinner_dining";
        // The value is "icon: pizza", which leaves the key " pizza" with its blank. Trimming
        // applies to the ends of the whole value, not to the part after the colon.
        QTest::newRow("blank after the colon") << "Blank"
                                               << "dinner_dining";
        // "  icon:burger " loses its outer blanks first, so the prefix matches and the key is
        // "burger".
        QTest::newRow("blanks around the value") << "Padded"
                                                 << "lunch_dining";
        // Leaves an empty key, which gives the key fallback and not the icon of the category name.
        QTest::newRow("icon: alone") << "Bare"
                                     << "dinner_dining";
        // The stored emoji has no prefix and is passed over, so the name "Pizzas" decides.
        QTest::newRow("an emoji falls through") << "Pizzas"
                                                << "local_pizza";
        QTest::newRow("no entry") << "Desserts"
                                  << "icecream";
        QTest::newRow("keys are exact") << "pizzas"
                                        << "local_pizza";
        // The stored value is "ICON:pizza". Had the prefix matched regardless of case, this row
        // would give local_pizza; kebab_dining shows that the name "Tacos du chef" decided.
        QTest::newRow("ICON: is not the prefix") << "Tacos du chef"
                                                 << "kebab_dining";
    }
    void identityIconForCategory() {
        QFETCH(QString, category);
        QFETCH(QString, icon);
        // Every row runs against the same full set of entries; only the category looked up
        // changes.
        RestaurantVisualIdentity v;
        v.categoryEmojis.insertOrAssign(QString::fromUtf8("Nos Spécialités"), QStringLiteral("icon:pizza"));
        v.categoryEmojis.insertOrAssign(QStringLiteral("Capital"), QStringLiteral("icon:Pizza"));
        v.categoryEmojis.insertOrAssign(QStringLiteral("Blank"), QStringLiteral("icon: pizza"));
        v.categoryEmojis.insertOrAssign(QStringLiteral("Padded"), QStringLiteral("  icon:burger "));
        v.categoryEmojis.insertOrAssign(QStringLiteral("Bare"), QStringLiteral("icon:"));
        v.categoryEmojis.insertOrAssign(QStringLiteral("Pizzas"), QString::fromUtf8("🍕"));
        v.categoryEmojis.insertOrAssign(QStringLiteral("Tacos du chef"), QStringLiteral("ICON:pizza"));
        QCOMPARE(iconText(v.iconForCategory(category)), icon);
    }

    // Covers how keywords compete and where they may match. "Bar" counts as a word of its own:
    // "Snack-Bar" and "Bar à vins" give local_bar, while "Barbecue", "Minibar" and "Bar_1" do not,
    // so an underscore does not end a word. "Eau" does match inside a word, which sends "Veau" and
    // "Plateau de fromages" to local_bar.
    void culinaryRules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        // Precedence matters when several keywords fit. "Gâteau" contains "eau" and still expects
        // icecream, so the dessert match has to win over the drinks one. Likewise "Burgers &
        // Grill" gives lunch_dining although "Grillades" alone gives outdoor_grill. "Smartphones"
        // and "SAV & Réparation" get shop icons through the same call.
        const char* rows[][2] = {
            {"", "grid_view"},
            {"Tous", "grid_view"},
            {"ALL", "grid_view"},
            {"  tous  ", "grid_view"}, // no keyword: the shop rules trim it
            {"Menus & Formules", "fastfood"},
            {"Burgers & Grill", "lunch_dining"},
            {"Snack-Bar", "local_bar"},
            {"Bar à vins", "local_bar"},
            {"Barbecue", "restaurant_menu"},
            {"Grillades", "outdoor_grill"},
            {"Gâteaux", "icecream"},
            {"GÂTEAU", "icecream"},
            {"Gâteau et eau", "icecream"},
            {"Plateau de fromages", "local_bar"},
            {"Veau", "local_bar"},
            {"Fruits de mer", "set_meal"},
            {"Smartphones", "smartphone"},
            {"Crêpes", "restaurant_menu"},
            {"Pizzas", "local_pizza"},
            {"Tacos", "kebab_dining"},
            {"Café & Thé", "coffee"},
            {"Petit-Déj", "coffee"},
            {"Boissons fraîches", "local_bar"},
            {"Desserts", "icecream"},
            {"Pâtisseries", "icecream"},
            {"Poke Bowls", "ramen_dining"},
            {"Poulet rôti", "outdoor_grill"},
            {"Sushi", "set_meal"},
            {"Box du midi", "fastfood"},
            {"Entrées", "soup_kitchen"},
            {"Frites", "tapas"},
            {"Salade César", "ramen_dining"},
            {"Sandwich Kebab", "lunch_dining"},
            {"Bar_1", "restaurant_menu"},
            {"Minibar", "restaurant_menu"},
            {"SAV & Réparation", "build_circle (outlined)"},
            {"Desserts Glace", "icecream"},
        };
        for (const auto& row : rows)
            QTest::newRow(*row[0] ? row[0] : "<empty>")
                << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    void culinaryRules() {
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QCOMPARE(iconText(HospitalityCulinaryArt::iconForCategory(text)), icon);
    }

    // Calls the shop rules directly, without the culinary ones in front. Outer blanks are ignored,
    // and blank text counts as "everything", giving grid_view. "Réseau & Wifi" gives router even
    // though it contains the "eau" that turns "Veau" into a drink in the culinary rules. A name
    // that fits nothing, such as "Crêpes", ends at restaurant_menu.
    void shopRules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        const char* rows[][2] = {
            {"  Smartphones ", "smartphone"},
            {"Téléphones", "smartphone"},
            {"Casques audio", "headphones"},
            {"Écouteurs", "headphones"},
            {"Console PS5", "sports_esports"},
            {"Montres", "watch"},
            {"Vidéo", "photo_camera"},
            {"Réseau & Wifi", "router"},
            {"Smart Home", "router"},
            {"SAV", "build_circle (outlined)"},
            {"Stockage SSD", "storage"},
            {"Support voiture", "directions_car"},
            {"PC portables", "laptop_mac"},
            {"Énergie solaire", "bolt"},
            {"Câbles", "cable"},
            {"Chargeurs", "cable"},
            {" Tous ", "grid_view"},
            {"", "grid_view"},
            {"   ", "grid_view"},
            {"Crêpes", "restaurant_menu"},
        };
        for (const auto& row : rows)
            QTest::newRow(*row[0] ? row[0] : "<empty>")
                << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    void shopRules() {
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QCOMPARE(iconText(QorvaCategoryIcons::forCategory(text)), icon);
    }

    // This lookup knows culinary keys, not brand ids: "qorva_emerald" gets the fallback here,
    // whereas brandEmblem expects ramen_dining for it. A brand id therefore has to pass through a
    // translation such as culinaryPresetKey first.
    void presetIcons_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("icon");
        const char* rows[][2] = {{"smash_burger", "lunch_dining"},
                                 {"french_tacos", "kebab_dining"},
                                 {"artisan_pizza", "local_pizza"},
                                 {"coffee_bakery", "coffee"},
                                 {"steakhouse_lounge", "outdoor_grill"},
                                 {"poke_healthy", "ramen_dining"},
                                 {"qorva_emerald", "restaurant_menu"},
                                 {"Poke_healthy", "restaurant_menu"},
                                 {"", "restaurant_menu"}};
        for (const auto& row : rows)
            QTest::newRow(*row[0] ? row[0] : "<empty>")
                << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    void presetIcons() {
        QFETCH(QString, key);
        QFETCH(QString, icon);
        QCOMPARE(iconText(HospitalityCulinaryArt::iconForPresetId(key)), icon);
    }

    // Specific sauces must win over the general one: "Sauce Fromagère" gives layers and "Sauce
    // Algérienne" gives whatshot, while "Sauce Poivre Vert" gets the outlined water_drop. "Sans
    // oignons" is a removal, but "Sans" alone falls to add_circle_outline, so the bare word is not
    // enough. "SAMOURAÏ" and "À point" show that case is also ignored for accented capitals.
    void modifierRules_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        const char* rows[][2] = {
            {"Sans oignons", "remove_circle_outline"},
            {"Retirer la tomate", "remove_circle_outline"},
            {"Bien cuit", "outdoor_grill"},
            {"À point", "outdoor_grill"},
            {"Saignant", "outdoor_grill"},
            {"+ Double Cheddar", "layers"},
            {"Sauce Fromagère", "layers"},
            {"Sauce Algérienne", "whatshot"},
            {"SAMOURAÏ", "whatshot"},
            {"Sauce Poivre Vert", "water_drop (outlined)"},
            {"Sauce Barbecue Maison", "water_drop (outlined)"},
            {"Mayo", "water_drop (outlined)"},
            {"Potatoes", "tapas"},
            {"Coca-Cola", "local_bar"},
            {"Eau minérale", "local_bar"},
            {"Sans", "add_circle_outline"},
            {"+ Oignons Caramélisés", "add_circle_outline"},
            {"", "add_circle_outline"},
        };
        for (const auto& row : rows)
            QTest::newRow(*row[0] ? row[0] : "<empty>")
                << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    void modifierRules() {
        QFETCH(QString, name);
        QFETCH(QString, icon);
        // Goes through the identity class, the entry point for modifiers, so the delegation to the
        // rules is tested along with them.
        QCOMPARE(iconText(RestaurantVisualIdentity::iconForModifier(name)), icon);
    }

    // --- code points -------------------------------------------------------------------------

    void everyIconHasACodepoint() {
        const auto icons = everyTableIcon();
        // Keeps the loop from passing on tables that came back empty or nearly so.
        QVERIFY(icons.size() > 100);
        // Looks up the bare name without the style, so an outlined icon needs an entry under the
        // same plain name as a round one.
        for (const auto& [where, icon] : icons)
            QVERIFY2(materialIconCodepoint(icon.name).has_value(),
                     qPrintable(where + QStringLiteral(": no code point for ") + icon.name));
    }

    void codepointLookup() {
        // A few fixed values pin the table itself; the package comparison below may be skipped,
        // and these still run.
        QCOMPARE(materialIconCodepoint(u"lunch_dining"), std::optional<char32_t>(0xEA61));
        QCOMPARE(materialIconCodepoint(u"water_drop"), std::optional<char32_t>(0xE798));
        QCOMPARE(materialIconCodepoint(u"grid_view"), std::optional<char32_t>(0xE9B0));
        // The code point lies in the Private Use Area of the basic plane, so a single QChar holds
        // it.
        QCOMPARE(materialIconText(u"grid_view"), QString(QChar(0xE9B0)));
        // Names must match exactly: empty text, a capital, a trailing blank and a non-ASCII letter
        // each find nothing. For an unknown name the text variant returns an empty string, not a
        // placeholder glyph.
        QVERIFY(!materialIconCodepoint(u""));
        QVERIFY(!materialIconCodepoint(u"Lunch_dining"));
        QVERIFY(!materialIconCodepoint(u"lunch_dining "));
        QVERIFY(!materialIconCodepoint(u"lünch_dining"));
        QVERIFY(!materialIconCodepoint(u"no_such_icon"));
        QVERIFY(materialIconText(u"no_such_icon").isEmpty());
        const auto table = materialIconCodepoints();
        // Compares neighbours, hence the start at 1. The strict comparison rejects duplicate names
        // as well as a wrong order, so new entries must be inserted at their sorted place.
        for (std::size_t i = 1; i < table.size(); ++i)
            QVERIFY(table[i - 1].name < table[i].name);
    }

    // The committed table against the installed package, when the package is there.
    void codepointsMatchThePackage() {
        // Starts from the folder of this source file, libs/qorva_core/tests, and climbs three
        // levels to the root that holds node_modules. It relies on __FILE__ still naming a
        // reachable path at run time; a relative one is resolved against the working directory.
        const QString scss = QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                             QStringLiteral("/../../../node_modules/material-icons/css/_codepoints.scss");
        QFile file(scss);
        // QSKIP leaves the slot and reports it as skipped, so a checkout without the package does
        // not fail. A file that cannot be opened for another reason is skipped in the same way.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            QSKIP("node_modules/material-icons is not installed");
        QHash<QString, char32_t> package;
        // Matches a line such as "grid_view": e9b0 and captures the name and the hex digits;
        // whatever follows them, such as a comma, is ignored. The raw string needs its own
        // delimiter "re" because the pattern contains a closing parenthesis followed by a quote,
        // which would end a plain raw string early.
        static const QRegularExpression entry(
            QStringLiteral(R"re(^\s*"([a-z0-9_]+)"\s*:\s*([0-9a-fA-F]{4,6}))re"));
        while (!file.atEnd()) {
            const auto m = entry.match(QString::fromUtf8(file.readLine()));
            // Lines that do not match are passed over, and the first entry wins when a name occurs
            // twice.
            if (m.hasMatch() && !package.contains(m.captured(1)))
                package.insert(m.captured(1), m.captured(2).toUInt(nullptr, 16));
        }
        // If the layout of the package file changes and the pattern stops matching, the failure
        // shows up here and not as a puzzling missing name below.
        QVERIFY(package.size() > 1000);
        // The check runs one way: each committed entry must exist in the package with the same
        // code point, but the package may hold icons that the table leaves out.
        for (const auto& e : materialIconCodepoints()) {
            // Passes the length explicitly, so the conversion does not depend on a terminator
            // after the name.
            const QString name = QString::fromLatin1(e.name.data(), static_cast<qsizetype>(e.name.size()));
            QVERIFY2(package.contains(name), qPrintable(name));
            QCOMPARE(package.value(name), e.codepoint);
        }
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBadgesIcons)
#include "tst_badges_icons.moc"
