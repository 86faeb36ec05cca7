/*
 * Builds a restaurant's data set as one JSON tree from a single number, the count of products,
 * with no clock, random source or file read, so the same count gives the same tree on each run.
 * The sections are joined by text and numbers alone: a category's name, a table's id or a
 * product's number is spelled again wherever another section refers to it, so changing one pattern
 * means changing its other uses. Products, categories, modifier groups and menus grow with the
 * count, while banners, tables, orders and pricing rules keep a fixed size. The text form
 * serialises that same tree.
 */
#include "generated_snapshot.h"

#include <string>

namespace qorva::bench {

namespace {

// Gives text that can be joined to a string literal with +; adding the bare int to a literal would
// move its pointer instead.
std::string n(int value) {
    return std::to_string(value);
}

// A fixed-looking SHA-256 text per entry.
std::string digest(int value) {
    static const char* hex = "0123456789abcdef";
    std::string out(64, '0');
    // Unsigned, because the products below are meant to wrap; signed overflow would be undefined.
    // The xor gives each value its own starting state.
    unsigned x = 2166136261u ^ static_cast<unsigned>(value);
    for (char& c : out) {
        // The state carries over from one digit to the next, so the text depends on the value
        // alone and not on any picture's bytes.
        x = x * 16777619u + 7;
        // Bits 7 to 10 of the state pick the digit: for value 1 the first state ends in hex 5b93,
        // which gives 7.
        c = hex[(x >> 7) & 15];
    }
    return out;
}

} // namespace

// productCount must be at least 1, since the modifier groups take a remainder by it.
Json generatedSnapshot(int productCount) {
    // Integer division with a floor for small catalogues: 1000 products give 40 categories, 20
    // groups and 10 menus, while 100 give 5, 3 and 2.
    const int categoryCount = std::max(5, productCount / 25);
    const int groupCount = std::max(3, productCount / 50);
    const int menuCount = std::max(2, productCount / 100);

    Json s = Json::object();
    s["store_name"] = "Chez Nour";
    s["currency_symbol"] = "DH";
    // Flags appear both as numbers, like this one, and as booleans, like the next, so code reading
    // the snapshot meets both kinds.
    s["kiosk_tpe_enabled"] = 1;
    s["kiosk_allow_counter_pay"] = true;
    s["kiosk_require_tent_number"] = 1;
    s["kds_warning_minutes"] = 8;
    s["kds_urgent_minutes"] = 15;
    s["waiter_table_access_mode"] = "allAccess";
    s["waiter_pay_enabled"] = false;
    s["kiosk_auto_reset_seconds"] = 60;
    s["standby_secondary_host_url"] = "192.168.1.30";

    Json banners = Json::array();
    for (int i = 0; i < 4; ++i)
        banners.push_back({{"id", "banner-" + n(i)},
                           {"title", "Menu du moment " + n(i)},
                           {"subtitle", "Une offre gourmande pour toute la famille"},
                           {"badge", "NOUVEAU"},
                           {"price_text", "59,00 DH"},
                           {"media_path", "uploads/banners/banner_" + n(i) + ".jpg"},
                           {"media_type", "image"},
                           {"duration_seconds", 6},
                           {"is_active", true}});
    Json emojis = Json::object();
    Json subtitles = Json::object();
    // Both maps are keyed by the category's name, not its id, so the text must match the names in
    // the products and categories sections exactly.
    for (int c = 0; c < categoryCount; ++c) {
        emojis["Catégorie " + n(c)] = "icon:restaurant";
        subtitles["Catégorie " + n(c)] = "Fait maison chaque jour";
    }
    s["visual_identity"] = {{"brand_name", "Nour"},
                            {"brand_slogan", "Commandez, savourez"},
                            {"logo_path", "uploads/logo.png"},
                            {"primary_color_hex", "#E11D48"},
                            {"secondary_color_hex", "#F59E0B"},
                            {"background_style", "warm_dark"},
                            {"card_border_radius", 20},
                            {"carousel_interval_seconds", 5},
                            {"promo_banners", banners},
                            {"category_emojis", emojis},
                            {"category_subtitles", subtitles},
                            {"attract_overlay_opacity", 0.45}};

    Json floors = Json::array();
    Json tables = Json::array();
    // Ids count from 0 but the displayed numbers from 1: T0 is table 1. T0, T3, T6 and T9 are
    // occupied.
    for (int t = 0; t < 12; ++t)
        tables.push_back({{"id", "T" + n(t)},
                          {"floor_id", "F1"},
                          {"number_or_name", n(t + 1)},
                          {"seats", 4},
                          {"status", t % 3 == 0 ? "occupied" : "free"},
                          {"pos_x", 100 + t * 20},
                          {"pos_y", 80}});
    floors.push_back({{"id", "F1"}, {"name", "Salle"}, {"order_index", 0}, {"is_active", true}});
    s["floors"] = floors;
    s["tables"] = tables;

    Json products = Json::array();
    Json manifest = Json::array();
    // Product ids start at 1, and the groups, menus, orders and open tab below refer to them by
    // that number.
    for (int p = 1; p <= productCount; ++p) {
        // One path serves both the product and its manifest entry, which ties the two together.
        const std::string image = "uploads/products/product_" + n(p) + ".jpg";
        // Remainders vary the fields without randomness. Prices with tax run from 35 to 74 and
        // repeat every 40 products; the price without tax divides by 1.1 to agree with the rate of
        // 10, and stays unrounded. Product 20 falls on both the bar and dessert cases, as 20
        // divides by 4 and by 5.
        products.push_back({{"id", p},
                            {"ref", "REF-" + n(p)},
                            {"label", "Plat maison numéro " + n(p)},
                            {"barcode", "611" + n(1000000 + p)},
                            {"price_ttc", 35.0 + (p % 40)},
                            {"price_ht", (35.0 + (p % 40)) / 1.1},
                            {"vat_rate", 10},
                            {"cost_price_ht", 12.5},
                            {"stock_reel", 100 - (p % 50)},
                            {"is_service", 0},
                            {"category", "Catégorie " + n(p % categoryCount)},
                            {"subcategory", "Sous-catégorie " + n(p % 7)},
                            {"color_hex", "#FFAA00"},
                            {"image_path", image},
                            {"kitchen_station", p % 4 == 0 ? "bar" : "hot"},
                            {"default_course", p % 5 == 0 ? "dessert" : "main"},
                            {"is_86", p % 97 == 0 ? 1 : 0},
                            {"min_stock_alert", 5},
                            {"price_wholesale", 0},
                            {"pack_qty", 0},
                            {"track_imei", 0},
                            {"track_lots", 0},
                            {"has_variants", 0}});
        // One entry per product, in the same order; the size differs by product too, 40001 for the
        // first.
        manifest.push_back({{"filename", "product_" + n(p) + ".jpg"},
                            {"sha256", digest(p)},
                            {"size_bytes", 40000 + p},
                            {"relative_url", "/api/media/product_" + n(p) + ".jpg"},
                            {"original_path", image}});
    }
    s["products"] = products;

    Json categories = Json::array();
    // Ids start at 0 to match the remainder used for a product's category. The display order runs
    // against the array order: with 5 categories, id 0 gets 5 and id 4 gets 1, so sorting by it
    // reverses the list.
    for (int c = 0; c < categoryCount; ++c)
        categories.push_back(
            {{"id", c}, {"name", "Catégorie " + n(c)}, {"display_order", categoryCount - c}});
    s["categories"] = categories;

    Json groups = Json::array();
    for (int g = 0; g < groupCount; ++g) {
        Json modifiers = Json::array();
        // Option 0 is the default and costs nothing; the others add 2.5, 5 and 7.5. The group
        // number is part of the id, as in m3-1, to keep ids distinct across groups.
        for (int m = 0; m < 4; ++m)
            modifiers.push_back({{"id", "m" + n(g) + "-" + n(m)},
                                 {"group_id", "g" + n(g)},
                                 {"name", "Option " + n(m)},
                                 {"price_delta", m * 2.5},
                                 {"is_default", m == 0},
                                 {"max_qty", 1}});
        Json ids = Json::array();
        // Each group takes the next five products, wrapping at the end of the catalogue: group 2
        // gets 11 to 15 out of 1000, but 11, 12, 1, 2, 3 out of 12.
        for (int k = 0; k < 5; ++k)
            ids.push_back(1 + (g * 5 + k) % productCount);
        groups.push_back({{"id", "g" + n(g)},
                          {"name", "Sauces " + n(g)},
                          {"category_filter", "Catégorie " + n(g % categoryCount)},
                          {"product_ids", ids},
                          {"is_required", g % 2 == 0},
                          {"min_selections", 0},
                          {"max_selections", 2},
                          {"modifiers", modifiers}});
    }
    s["modifier_groups"] = groups;

    Json orders = Json::array();
    // Orders sit on tables T0 to T9 and ask for products 1 to 10; odd ones are ready. The creation
    // time is a constant, so that the output does not change between runs.
    for (int o = 0; o < 10; ++o)
        orders.push_back({{"id", "k" + n(o)},
                          {"order_number", "#" + n(100 + o)},
                          {"table_id", "T" + n(o)},
                          {"status", o % 2 ? "ready" : "preparing"},
                          {"created_at", "2026-03-14T12:00:00"},
                          {"items", Json::array({{{"id", "i" + n(o)},
                                                  {"product_id", 1 + o},
                                                  {"quantity", 2},
                                                  {"station", "hot"},
                                                  {"status", "pending"}}})}});
    s["kitchen_orders"] = orders;
    // The tab agrees with the rest: T0 is occupied, its kitchen order also holds two of product 1,
    // and 36.0 is that product's price from the formula above.
    s["open_order_tabs"] = Json::array(
        {{{"table_id", "T0"},
          {"tab_version", 3},
          {"items", Json::array({{{"product_id", 1}, {"quantity", 2}, {"unit_price_ttc", 36.0}}})}}});
    // Present but empty, so the key exists with no entries.
    s["billiard_sessions"] = Json::array();

    Json menus = Json::array();
    // The three slots differ in form: one is limited by category, one by a list of product ids,
    // and one has neither limit. The category named here exists at any size, as there are at least
    // 5.
    for (int m = 0; m < menuCount; ++m)
        menus.push_back({{"id", "menu-" + n(m)},
                         {"name", "Formule " + n(m)},
                         {"price_ttc", 79.0},
                         {"vat_rate", 10},
                         {"image_path", "uploads/menus/menu_" + n(m) + ".jpg"},
                         {"slots", Json::array({{{"name", "Plat"}, {"allowed_category", "Catégorie 1"}},
                                                {{"name", "Boisson"}, {"allowed_product_ids", {1, 2, 3}}},
                                                {{"name", "Dessert"}, {"is_required", 0}}})}});
    s["combo_menus"] = menus;

    Json rules = Json::array();
    // Ten rules whatever the size, one for each of categories 0 to 9; the catalogue has that many
    // categories from 250 products up.
    for (int r = 0; r < 10; ++r)
        rules.push_back({{"discount_type", "percent"},
                         {"discount_value", 10},
                         {"target_scope", "category"},
                         {"target_category", "Catégorie " + n(r)},
                         {"days_of_week", {1, 2, 3, 4, 5}},
                         {"start_time", "15:00"},
                         {"end_time", "18:00"},
                         {"is_active", 1}});
    s["pricing_rules"] = rules;
    s["media_manifest"] = manifest;
    return s;
}

// The tree is built anew on each call, so a benchmark that measures only the reading of the text
// should call this before its timed loop.
QByteArray generatedSnapshotText(int productCount) {
    return dumpJsonUtf8(generatedSnapshot(productCount));
}

} // namespace qorva::bench
