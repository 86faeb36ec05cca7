/*
 * Picks icons for categories and presets, and supplies the keyword table for modifiers, by
 * searching text for French and English word fragments. Rules are tried from top to bottom and the
 * first hit wins, so the order of rows is part of the behaviour. A food category without a match
 * falls through to the general goods table and then to a default, so a category lookup always
 * yields an icon. The tables are built once, on first use, and returned by reference.
 */
#include "utils/culinary_icons.h"

namespace qorva {

namespace {

// `r` and `o` keep the table rows short. The name is read as Latin-1, so it should stay plain
// ASCII.
IconRef r(const char* name) {
    return IconRef::round(QString::fromLatin1(name));
}
IconRef o(const char* name) {
    return IconRef::outlined(QString::fromLatin1(name));
}
// Matches anywhere, even inside a longer word: "burger" is found in "cheeseburgers". Matching is
// case-sensitive and callers lower-case the text first, so keywords must be written in lower case.
IconKeyword kw(const char16_t* text) {
    return IconKeyword{QString::fromUtf16(text), false, QString()};
}
// For short words that would turn up by chance inside others.
IconKeyword word(const char16_t* text) {
    return IconKeyword{QString::fromUtf16(text), true, QString()};
}
// The match is dropped when `unless` occurs anywhere in the text, not just around the keyword.
IconKeyword kwUnless(const char16_t* text, const char16_t* unless) {
    return IconKeyword{QString::fromUtf16(text), false, QString::fromUtf16(unless)};
}
// For rows that mix kinds of keyword; here even a plain one has to be wrapped in `kw`.
IconKeywordRule row(std::initializer_list<IconKeyword> keywords, IconRef icon) {
    return IconKeywordRule{std::vector<IconKeyword>(keywords), std::move(icon)};
}
// For rows of plain fragments, each wrapped in `kw` here.
IconKeywordRule row(std::initializer_list<const char16_t*> keywords, IconRef icon) {
    std::vector<IconKeyword> list;
    for (const char16_t* k : keywords)
        list.push_back(kw(k));
    return IconKeywordRule{std::move(list), std::move(icon)};
}

// Only the ASCII letters, the digits and "_" belong to words (as \b of a non-Unicode regex).
bool isAsciiWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

bool containsWholeWord(QStringView text, QStringView needle) {
    // An empty needle would be found at every position.
    if (needle.isEmpty())
        return false;
    // Moves on by one character after a failed hit, so a later one still counts: in "barbar bar"
    // the hits at 0 and 3 touch other letters, and the one at 7 succeeds.
    for (qsizetype from = text.indexOf(needle); from >= 0; from = text.indexOf(needle, from + 1)) {
        const qsizetype end = from + needle.size();
        // The ends of the text count as boundaries, and so do accented letters, which are not
        // ASCII word characters.
        const bool startOk = from == 0 || !isAsciiWordChar(text[from - 1]);
        const bool endOk = end == text.size() || !isAsciiWordChar(text[end]);
        if (startOk && endOk)
            return true;
    }
    return false;
}

// Compares the whole text, so "tous les burgers" is not taken for the entry that shows everything.
bool isAllCategories(const QString& prepared) {
    return prepared.isEmpty() || prepared == u"tous" || prepared == u"all";
}

} // namespace

bool IconKeyword::matches(QStringView prepared) const {
    // The exclusion is tested first and overrides any hit: "gâteau" contains "eau", but is not
    // water.
    if (!unlessContains.isEmpty() && prepared.contains(unlessContains))
        return false;
    return wholeWord ? containsWholeWord(prepared, text) : prepared.contains(text);
}

bool IconKeywordRule::matches(QStringView prepared) const {
    for (const IconKeyword& k : keywords)
        if (k.matches(prepared))
            return true;
    return false;
}

// An empty result leaves the fallback to the caller, which is how one table can hand over to the
// next.
std::optional<IconRef> firstMatchingIcon(const std::vector<IconKeywordRule>& rules, QStringView prepared) {
    for (const IconKeywordRule& rule : rules)
        if (rule.matches(prepared))
            return rule.icon;
    return std::nullopt;
}

// --- HospitalityCulinaryArt -----------------------------------------------------------------

const std::vector<IconKeywordRule>& HospitalityCulinaryArt::categoryRules() {
    // "wrap poulet" gets `kebab_dining`, because the wrap row stands above the grill row that
    // lists "poulet". "bar" must be a whole word so that "barbecue" is not taken for a drink.
    // "gâteau chocolat" passes the drinks row through the exclusion on "eau" and reaches the
    // dessert row. Moving or inserting a row can change the icon of any text that matches more
    // than one.
    static const std::vector<IconKeywordRule> rules = {
        row({u"burger", u"smash", u"sandwich"}, r("lunch_dining")),
        row({u"pizza", u"italien", u"pasta"}, r("local_pizza")),
        row({u"taco", u"wrap", u"shawarma", u"panini", u"kebab", u"burrito"}, r("kebab_dining")),
        row({u"café", u"cafe", u"coffee", u"thé", u"petit-déj", u"bakery", u"boulangerie"}, r("coffee")),
        row({kw(u"boisson"), kw(u"soda"), kw(u"jus"), kw(u"cocktail"), word(u"bar"),
             kwUnless(u"eau", u"gâteau")},
            r("local_bar")),
        row({u"dessert", u"glace", u"pâtiss", u"patiss", u"gâteau", u"sucré", u"tiramisu"}, r("icecream")),
        row({u"salade", u"poke", u"healthy", u"bowl", u"végé", u"vegan"}, r("ramen_dining")),
        row({u"viande", u"grill", u"steak", u"bbq", u"poulet", u"rotisserie"}, r("outdoor_grill")),
        row({u"poisson", u"mer", u"sushi", u"seafood"}, r("set_meal")),
        row({u"menu", u"formule", u"combo", u"box"}, r("fastfood")),
        row({u"entrée", u"entree", u"soupe"}, r("soup_kitchen")),
        row({u"frite", u"snack", u"tapas"}, r("tapas")),
    };
    return rules;
}

IconRef HospitalityCulinaryArt::iconForCategory(const QString& text) {
    // Not trimmed here, so " Tous " misses the test below; it matches no food rule either, and
    // `QorvaCategoryIcons::forCategory`, which does trim, recognises it.
    const QString prepared = text.toLower();
    if (isAllCategories(prepared))
        return culinary_icons::allCategoriesIcon();
    if (auto icon = firstMatchingIcon(categoryRules(), prepared))
        return *icon;
    // Passes the original text, since the callee prepares it in its own way.
    return QorvaCategoryIcons::forCategory(text);
}

const std::vector<IconKeyEntry>& HospitalityCulinaryArt::presetIcons() {
    static const std::vector<IconKeyEntry> table = {
        {QStringLiteral("smash_burger"), r("lunch_dining")},
        {QStringLiteral("french_tacos"), r("kebab_dining")},
        {QStringLiteral("artisan_pizza"), r("local_pizza")},
        {QStringLiteral("coffee_bakery"), r("coffee")},
        {QStringLiteral("steakhouse_lounge"), r("outdoor_grill")},
        {QStringLiteral("poke_healthy"), r("ramen_dining")},
    };
    return table;
}

IconRef HospitalityCulinaryArt::iconForPresetId(const QString& key) {
    // Keys are compared whole and with case, unlike the category keywords; an unknown key gets the
    // general menu icon.
    for (const IconKeyEntry& e : presetIcons())
        if (e.key == key)
            return e.icon;
    return culinary_icons::restaurantMenuIcon();
}

// --- QorvaCategoryIcons ---------------------------------------------------------------------

const std::vector<IconKeywordRule>& QorvaCategoryIcons::rules() {
    // Order decides here as well: "chargeur voiture" gets `directions_car`, because "voiture"
    // stands above the row with "chargeur".
    static const std::vector<IconKeywordRule> table = {
        row({u"smartphone", u"téléphone", u"iphone"}, r("smartphone")),
        row({u"audio", u"casque", u"écouteur"}, r("headphones")),
        row({u"gaming", u"console", u"ps5"}, r("sports_esports")),
        row({u"montre", u"watch"}, r("watch")),
        row({u"photo", u"vidéo", u"caméra"}, r("photo_camera")),
        row({u"réseau", u"wifi", u"smart home"}, r("router")),
        row({u"service", u"sav", u"réparation"}, o("build_circle")),
        row({u"stockage", u"ssd", u"usb"}, r("storage")),
        row({u"auto", u"voiture", u"support"}, r("directions_car")),
        row({u"tablette", u"pc", u"ordinateur"}, r("laptop_mac")),
        row({u"énergie", u"solaire", u"batterie"}, r("bolt")),
        row({u"accessoire", u"câble", u"chargeur"}, r("cable")),
    };
    return table;
}

IconRef QorvaCategoryIcons::forCategory(const QString& text) {
    // Trimming matters for the exact comparison in `isAllCategories`; the keyword search would
    // find its fragments without it.
    const QString prepared = text.trimmed().toLower();
    if (isAllCategories(prepared))
        return culinary_icons::allCategoriesIcon();
    if (auto icon = firstMatchingIcon(rules(), prepared))
        return *icon;
    // The end of the chain for both category lookups.
    return culinary_icons::restaurantMenuIcon();
}

// --- the identity's tables ------------------------------------------------------------------

namespace culinary_icons {

const std::vector<IconKeyEntry>& categoryKeyIcons() {
    // Keys here are whole identifiers, not fragments: the key is "tacos", where the keyword is
    // "taco". The icons largely follow the category rules, but "bakery" has its own icon here,
    // while as a keyword it shares `coffee`.
    static const std::vector<IconKeyEntry> table = {
        {QStringLiteral("burger"), r("lunch_dining")}, {QStringLiteral("tacos"), r("kebab_dining")},
        {QStringLiteral("pizza"), r("local_pizza")},   {QStringLiteral("grill"), r("outdoor_grill")},
        {QStringLiteral("salad"), r("ramen_dining")},  {QStringLiteral("seafood"), r("set_meal")},
        {QStringLiteral("coffee"), r("coffee")},       {QStringLiteral("drinks"), r("local_bar")},
        {QStringLiteral("dessert"), r("icecream")},    {QStringLiteral("bakery"), r("bakery_dining")},
        {QStringLiteral("combo"), r("fastfood")},      {QStringLiteral("starter"), r("soup_kitchen")},
        {QStringLiteral("tapas"), r("tapas")},
    };
    return table;
}

// Differs from the `restaurant_menu` default in which the category lookups end.
IconRef categoryKeyFallback() {
    return r("dinner_dining");
}

const std::vector<IconKeywordRule>& modifierRules() {
    // Removal comes first so that "sans fromage" shows a removal and not cheese; the space in
    // "sans " keeps longer words that begin the same way from matching. The sauce row stands below
    // the spicy and cheese rows, so "sauce piquante" gets `whatshot` and "sauce fromagère" gets
    // `layers`, while "sauce blanche" reaches `water_drop`.
    static const std::vector<IconKeywordRule> table = {
        row({u"sans ", u"retirer"}, r("remove_circle_outline")),
        row({u"bleu", u"saignant", u"point", u"cuit", u"cuisson"}, r("outdoor_grill")),
        row({u"algérienne", u"algerienne", u"harissa", u"samouraï", u"samourai", u"piquant", u"chili",
             u"épic"},
            r("whatshot")),
        row({u"fromag", u"cheddar", u"mozzarella", u"raclette", u"gruyère", u"boursin"}, r("layers")),
        row({u"sauce", u"mayo", u"ketchup", u"barbecue", u"bbq", u"biggy", u"blanche", u"moutarde", u"curry"},
            o("water_drop")),
        row({u"frite", u"potatoes", u"accompagn"}, r("tapas")),
        row({u"coca", u"sprite", u"fanta", u"eau", u"boisson", u"jus"}, r("local_bar")),
    };
    return table;
}

// Kept outside `modifierRules`, because a rule needs a keyword to match and cannot express a
// default.
IconRef modifierFallback() {
    return r("add_circle_outline");
}

// Shared by both category lookups, so that an empty text, "tous" and "all" look the same whichever
// one handles them.
IconRef allCategoriesIcon() {
    return r("grid_view");
}

// The common last resort for unknown presets and unmatched categories; a change here shows in
// both.
IconRef restaurantMenuIcon() {
    return r("restaurant_menu");
}

} // namespace culinary_icons

} // namespace qorva
