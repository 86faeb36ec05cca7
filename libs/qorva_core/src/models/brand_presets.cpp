/*
 * Holds a fixed table of brand themes and turns a theme's id into the culinary key that picks its
 * emblem. An icon request goes from the preset's id through the alias list to a key, and from
 * there to the icon lookup. Nothing here changes after it is built, so calls may come in any
 * order. A preset added to the table also needs an alias row if its emblem key differs from its
 * id.
 */
#include "models/brand_presets.h"

#include "utils/culinary_icons.h"

namespace qorva {

const std::vector<BrandThemePreset>& BrandThemePreset::all() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference. The values are positional and must follow the field order of the struct.
    static const std::vector<BrandThemePreset> table = {
        {QStringLiteral("burger_red_gold"), QStringLiteral("Smash Burger & Diner"),
         QStringLiteral("Carmin intense & ambre doré • Burgers & crispy chicken"), QStringLiteral("#E11D48"),
         QStringLiteral("#F59E0B"), QStringLiteral("warm_dark"), 20},
        {QStringLiteral("tacos_neon_orange"), QStringLiteral("French Tacos & Street Food"),
         QStringLiteral("Orange vif & carbone urbain • Tacos, wraps & street-food"),
         QStringLiteral("#EA580C"), QStringLiteral("#F59E0B"), QStringLiteral("dark"), 18},
        {QStringLiteral("pizza_italia"), QStringLiteral("Pizzeria Artisanale"),
         QStringLiteral("Vert basilic & rouge tomate • Trattoria & four à bois"), QStringLiteral("#16A34A"),
         QStringLiteral("#DC2626"), QStringLiteral("warm_dark"), 18},
        {QStringLiteral("coffee_bakery_light"), QStringLiteral("Coffee Shop & Bakery"),
         QStringLiteral("Brun expresso & fond clair • Torréfaction & boulangerie"), QStringLiteral("#B45309"),
         QStringLiteral("#0D9488"), QStringLiteral("light"), 20},
        {QStringLiteral("steakhouse_gold"), QStringLiteral("Steakhouse & Grill"),
         QStringLiteral("Ambre champagne & ardoise • Grillades & table prestige"), QStringLiteral("#D97706"),
         QStringLiteral("#FBBF24"), QStringLiteral("dark"), 16},
        {QStringLiteral("qorva_emerald"), QStringLiteral("Poke Bowl & Healthy"),
         QStringLiteral("Émeraude frais & bleu océan • Bowls, salades & bar frais"),
         QStringLiteral("#10B981"), QStringLiteral("#2563EB"), QStringLiteral("dark"), 20},
    };
    return table;
}

QString BrandThemePreset::culinaryKeyForId(const QString& id) {
    struct Alias {
        const char* presetId;
        const char* culinaryKey;
    };
    // Culinary keys are listed beside preset ids and map to themselves, so converting twice is
    // harmless: "pizza_italia" gives "artisan_pizza", which gives "artisan_pizza" again.
    static constexpr Alias aliases[] = {
        {"burger_red_gold", "smash_burger"},      {"smash_burger", "smash_burger"},
        {"tacos_neon_orange", "french_tacos"},    {"french_tacos", "french_tacos"},
        {"pizza_italia", "artisan_pizza"},        {"artisan_pizza", "artisan_pizza"},
        {"coffee_bakery_light", "coffee_bakery"}, {"coffee_bakery", "coffee_bakery"},
        {"steakhouse_gold", "steakhouse_lounge"}, {"steakhouse_lounge", "steakhouse_lounge"},
        {"qorva_emerald", "poke_healthy"},        {"poke_healthy", "poke_healthy"},
    };
    // The comparison is exact, case included.
    for (const Alias& a : aliases)
        if (id == QLatin1String(a.presetId))
            return QString::fromLatin1(a.culinaryKey);
    // An unknown or empty id comes back unchanged, so the icon lookup has to cope with keys
    // outside this list.
    return id;
}

QString BrandThemePreset::culinaryPresetKey() const {
    return culinaryKeyForId(id);
}

IconRef BrandThemePreset::iconData() const {
    return HospitalityCulinaryArt::iconForPresetId(culinaryPresetKey());
}

} // namespace qorva
