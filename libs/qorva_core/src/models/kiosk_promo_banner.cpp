/*
 * Reads and writes a kiosk promotional banner and works out from its fields what is to be
 * displayed. Reading brings fit, alignment, icon keys, duration and darkness into their accepted
 * values; the getters then derive the media type, colours and icons on each call, so a later
 * change of a field shows at once. Icon keys are checked on reading and resolved on display
 * against the same fixed table. A badge without a key of its own gets its icon from the words of
 * its text.
 */
#include "models/kiosk_promo_banner.h"

#include "models/restaurant_visual_identity.h"
#include "time/scheduler.h"
#include "utils/animated_media_detector.h"
#include "utils/reading_rules.h"

#include <algorithm>

namespace qorva {

namespace {

using namespace rules;

// Keys and icon names are plain ASCII, so Latin-1 conversion is enough for them; labels arrive as
// QString because many carry accents.
KioskBadgeIconOption option(const char* key, const QString& label, const QString& group, const char* icon) {
    return {QString::fromLatin1(key), label, group, IconRef::round(QString::fromLatin1(icon))};
}

// Compares exactly, with no trimming and no change of case: "Cover" does not match "cover".
bool isOneOf(const QString& value, std::initializer_list<const char*> accepted) {
    for (const char* a : accepted)
        if (value == QLatin1String(a))
            return true;
    return false;
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Each key must stay unique, because the lookup stops at the first match. Keys are also
// what banners store: after a key is renamed here, a saved banner that uses the old one falls back
// to "auto" for its badge or "none" for its price when read.
const std::vector<KioskBadgeIconOption>& KioskBadgeIconOption::all() {
    static const QString promos = QStringLiteral("Promos");
    static const QString plats = QStringLiteral("Plats");
    static const QString boissons = QStringLiteral("Boissons");
    static const QString service = QStringLiteral("Service");
    static const QString qualite = QStringLiteral("Qualité");
    static const std::vector<KioskBadgeIconOption> table = {
        option("fire", QStringLiteral("Star / Chaud"), promos, "local_fire_department"),
        option("star", QStringLiteral("Étoile"), promos, "star"),
        option("sparkles", QStringLiteral("Nouveau"), promos, "auto_awesome"),
        option("bolt", QStringLiteral("Express"), promos, "bolt"),
        option("percent", QStringLiteral("Promo %"), promos, "percent"),
        option("offer", QStringLiteral("Étiquette"), promos, "local_offer"),
        option("verified", QStringLiteral("Certifié"), promos, "verified"),
        option("crown", QStringLiteral("Premium"), promos, "workspace_premium"),
        option("gift", QStringLiteral("Cadeau"), promos, "card_giftcard"),
        option("trophy", QStringLiteral("Top N°1"), promos, "emoji_events"),
        option("burger", QStringLiteral("Burger"), plats, "lunch_dining"),
        option("pizza", QStringLiteral("Pizza"), plats, "local_pizza"),
        option("kebab", QStringLiteral("Tacos / Grill"), plats, "kebab_dining"),
        option("grill", QStringLiteral("Barbecue"), plats, "outdoor_grill"),
        option("fastfood", QStringLiteral("Menu Duo"), plats, "fastfood"),
        option("ramen", QStringLiteral("Bol / Pâtes"), plats, "ramen_dining"),
        option("rice", QStringLiteral("Wok / Riz"), plats, "rice_bowl"),
        option("restaurant", QStringLiteral("Cuisine"), plats, "restaurant"),
        option("menu", QStringLiteral("Carte"), plats, "restaurant_menu"),
        option("bakery", QStringLiteral("Boulangerie"), plats, "bakery_dining"),
        option("setmeal", QStringLiteral("Assiette"), plats, "set_meal"),
        option("egg", QStringLiteral("Petit-Déj"), plats, "egg_alt"),
        option("coffee", QStringLiteral("Café"), boissons, "local_cafe"),
        option("espresso", QStringLiteral("Espresso"), boissons, "coffee"),
        option("drink", QStringLiteral("Boisson"), boissons, "local_drink"),
        option("cocktail", QStringLiteral("Cocktail"), boissons, "local_bar"),
        option("smoothie", QStringLiteral("Smoothie"), boissons, "blender"),
        option("cake", QStringLiteral("Pâtisserie"), boissons, "cake"),
        option("icecream", QStringLiteral("Glace"), boissons, "icecream"),
        option("cookie", QStringLiteral("Cookie"), boissons, "cookie"),
        option("wine", QStringLiteral("Signature"), boissons, "wine_bar"),
        option("lounge", QStringLiteral("Lounge"), boissons, "nightlife"),
        option("dinein", QStringLiteral("Sur Place"), service, "table_restaurant"),
        option("takeaway", QStringLiteral("À Emporter"), service, "takeout_dining"),
        option("bag", QStringLiteral("Panier"), service, "shopping_bag"),
        option("delivery", QStringLiteral("Livraison"), service, "delivery_dining"),
        option("clock", QStringLiteral("Rapide"), service, "schedule"),
        option("timer", QStringLiteral("Limité"), service, "timer"),
        option("group", QStringLiteral("Famille"), service, "groups"),
        option("favorite", QStringLiteral("Cœur"), service, "favorite"),
        option("thumbup", QStringLiteral("Parfait"), service, "thumb_up"),
        option("celebration", QStringLiteral("Spécial"), service, "celebration"),
        option("sell", QStringLiteral("Prix"), qualite, "sell"),
        option("payments", QStringLiteral("Tarif"), qualite, "payments"),
        option("savings", QStringLiteral("Économie"), qualite, "savings"),
        option("eco", QStringLiteral("Frais / Bio"), qualite, "eco"),
        option("spa", QStringLiteral("Healthy"), qualite, "spa"),
        option("spicy", QStringLiteral("Épicé"), qualite, "whatshot"),
        option("cold", QStringLiteral("Glacé"), qualite, "ac_unit"),
        option("sunny", QStringLiteral("Terrasse"), qualite, "wb_sunny"),
        option("night", QStringLiteral("Soirée"), qualite, "dark_mode"),
        option("diamond", QStringLiteral("Luxe"), qualite, "diamond"),
    };
    return table;
}

// --- reading and writing --------------------------------------------------------------------

QString KioskPromoBanner::_normalizeMediaFit(const std::optional<QString>& value) {
    // The value must match as written: " fill" with a leading space becomes "cover", as does an
    // absent one.
    if (value && isOneOf(*value, {"contain", "fill", "fitWidth", "fitHeight", "cover"}))
        return *value;
    return QStringLiteral("cover");
}

QString KioskPromoBanner::_normalizeMediaAlignment(const std::optional<QString>& value) {
    if (value && isOneOf(*value, {"top", "bottom", "center"}))
        return *value;
    return QStringLiteral("center");
}

// "auto" and "none" are tested by name because they have no row in the icon table, and the lookup
// would reject them. The trimmed key is what gets stored: " fire " becomes "fire", while "Fire"
// matches no row and gives `fallback`.
QString KioskPromoBanner::_normalizeIconKey(const std::optional<QString>& value, const QString& fallback) {
    if (!value)
        return fallback;
    const QString key = value->trimmed();
    if (key.isEmpty())
        return fallback;
    if (key == u"auto" || key == u"none" || resolveIconByKey(key))
        return key;
    return fallback;
}

KioskPromoBanner KioskPromoBanner::fromMap(const Json& map) {
    return fromMap(map, Scheduler::system());
}

// `clock` is used only to make an id for a map that has none.
KioskPromoBanner KioskPromoBanner::fromMap(const Json& map, const Scheduler& clock) {
    KioskPromoBanner b;
    if (auto id = optText(map, "id"))
        b.id = *id;
    else
        b.id = QStringLiteral("banner_") + QString::number(clock.nowMillis());
    b.title = text(map, "title", QString());
    b.subtitle = text(map, "subtitle", QString());
    b.badgeText = text(map, "badge_text", QString());
    b.priceText = text(map, "price_text", QString());
    b.imagePath = optText(map, "image_path");
    b.gradientStartHex = text(map, "gradient_start_hex", QStringLiteral("#B91C1C"));
    b.gradientEndHex = text(map, "gradient_end_hex", QStringLiteral("#7F1D1D"));
    b.linkedCategory = optText(map, "linked_category");
    b.isActive = notZeroNotFalseFlag(map, "is_active");
    b.mediaType = text(map, "media_type", QStringLiteral("auto"));
    b.transitionStyle = text(map, "transition_style", QStringLiteral("kenBurns"));
    b.titleAnimation = text(map, "title_animation", QStringLiteral("slideUp"));
    // The bounds are the same as in `clampedDurationSeconds`, and must change together: 1 becomes
    // 3 and 45 becomes 20.
    b.durationSeconds = std::clamp<qint64>(strictInt(map, "duration_seconds", 6), 3, 20);
    // The upper bound is shared with `clampedOverlayDarkness`; 0.9 becomes 0.85.
    b.overlayDarkness = std::clamp(strictDouble(map, "overlay_darkness", 0.48), 0.0, 0.85);
    b.linkedProductId = optLenientInt(map, "linked_product_id");
    b.mediaFit = _normalizeMediaFit(optText(map, "media_fit"));
    b.mediaAlignment = _normalizeMediaAlignment(optText(map, "media_alignment"));
    b.badgeIcon = _normalizeIconKey(optText(map, "badge_icon"), QStringLiteral("auto"));
    b.priceIcon = _normalizeIconKey(optText(map, "price_icon"), QStringLiteral("none"));
    return b;
}

// Writes the fields as they stand, under the keys `fromMap` reads. Nothing is clamped or
// normalized here, so a duration of 45 set after reading goes out as 45 and becomes 20 only on the
// next reading.
Json KioskPromoBanner::toMap() const {
    Json m = Json::object();
    m["id"] = jsonText(id);
    m["title"] = jsonText(title);
    m["subtitle"] = jsonText(subtitle);
    m["badge_text"] = jsonText(badgeText);
    m["price_text"] = jsonText(priceText);
    m["image_path"] = jsonOptText(imagePath);
    m["gradient_start_hex"] = jsonText(gradientStartHex);
    m["gradient_end_hex"] = jsonText(gradientEndHex);
    m["linked_category"] = jsonOptText(linkedCategory);
    m["is_active"] = isActive;
    m["media_type"] = jsonText(mediaType);
    m["transition_style"] = jsonText(transitionStyle);
    m["title_animation"] = jsonText(titleAnimation);
    m["duration_seconds"] = static_cast<std::int64_t>(durationSeconds);
    m["overlay_darkness"] = overlayDarkness;
    // The key is written even when no product is linked, so the map has the same set of keys for
    // every banner.
    m["linked_product_id"] = linkedProductId ? Json(static_cast<std::int64_t>(*linkedProductId)) : Json();
    m["media_fit"] = jsonText(mediaFit);
    m["media_alignment"] = jsonText(mediaAlignment);
    m["badge_icon"] = jsonText(badgeIcon);
    m["price_icon"] = jsonText(priceIcon);
    return m;
}

// --- getters --------------------------------------------------------------------------------

bool KioskPromoBanner::hasMedia() const {
    // A path made of spaces alone counts as no media.
    return imagePath && !imagePath->trimmed().isEmpty();
}

// The order of the tests decides. Without media the answer is "gradient" whatever `mediaType`
// says, even "animatedVideo". A stated "photo" turns off the check of the path, so an animated
// file is then treated as a photo. Any other value, "auto" included, leaves the choice to the
// path.
QString KioskPromoBanner::effectiveMediaType() const {
    if (!hasMedia())
        return QStringLiteral("gradient");
    if (mediaType == u"animatedVideo")
        return QStringLiteral("animatedVideo");
    if (mediaType != u"photo" && AnimatedMediaDetector::isAnimatedMediaPath(imagePath))
        return QStringLiteral("animatedVideo");
    return QStringLiteral("photo");
}

bool KioskPromoBanner::isAnimatedVideo() const {
    return effectiveMediaType() == u"animatedVideo";
}

// The fields are public and can change after reading, so the limits are applied again here. The
// clamped value lies between 3 and 20, which makes the narrowing to int lossless.
int KioskPromoBanner::clampedDurationSeconds() const {
    return static_cast<int>(std::clamp<qint64>(durationSeconds, 3, 20));
}

double KioskPromoBanner::clampedOverlayDarkness() const {
    return std::clamp(overlayDarkness, 0.0, 0.85);
}

QString KioskPromoBanner::cleanBadgeText() const {
    return RestaurantVisualIdentity::stripLeadingEmoji(badgeText);
}

quint32 KioskPromoBanner::gradientStartColor() const {
    // The fallback is the default start colour "#B91C1C" with a full alpha byte in front; keep the
    // two in step when the default changes. The end colour follows the same pattern.
    return RestaurantVisualIdentity::parseHexColor(gradientStartHex, 0xFFB91C1C);
}

quint32 KioskPromoBanner::gradientEndColor() const {
    return RestaurantVisualIdentity::parseHexColor(gradientEndHex, 0xFF7F1D1D);
}

// Returns nothing for "none", "auto", an empty key and an unknown one alike, so a caller that must
// tell them apart has to test the key itself, as `resolvedBadgeIcon` does. The match is exact,
// with no trimming.
std::optional<IconRef> KioskPromoBanner::resolveIconByKey(QStringView key) {
    if (key.isEmpty() || key == u"none" || key == u"auto")
        return std::nullopt;
    for (const KioskBadgeIconOption& row : KioskBadgeIconOption::all())
        if (row.key == key)
            return row.icon;
    return std::nullopt;
}

// Keywords must be in lower case, because `resolvedBadgeIcon` lower-cases the badge text before
// matching. They are UTF-16 literals so that accented ones such as "édition" keep their letters.
const std::vector<IconKeywordRule>& KioskPromoBanner::badgeTextRules() {
    auto row = [](std::initializer_list<const char16_t*> keywords, const char* icon) {
        IconKeywordRule rule{{}, IconRef::round(QString::fromLatin1(icon))};
        for (const char16_t* k : keywords)
            rule.keywords.push_back(IconKeyword{QString::fromUtf16(k), false, QString()});
        return rule;
    };
    static const std::vector<IconKeywordRule> table = {
        row({u"nouveau", u"édition", u"edition"}, "auto_awesome"),
        row({u"express", u"attente", u"rapide"}, "bolt"),
        row({u"star", u"populaire", u"signature"}, "local_fire_department"),
        row({u"parfait"}, "thumb_up"),
        row({u"top", u"recommand"}, "thumb_up"),
    };
    return table;
}

IconRef KioskPromoBanner::badgeTextFallbackIcon() {
    return IconRef::round(QStringLiteral("local_offer"));
}

// Tries the chosen key, then the words of the badge text, then a general icon, so the result is
// empty only for "none". With the key "auto" and the text "Nouveau", the lookup finds no row, the
// text becomes "nouveau" and the first rule's keyword fits it.
std::optional<IconRef> KioskPromoBanner::resolvedBadgeIcon() const {
    // This test has to come first: the lookup below returns nothing for "none" just as for "auto",
    // and the banner would then get an icon from its text.
    if (badgeIcon == u"none")
        return std::nullopt;
    if (auto icon = resolveIconByKey(badgeIcon))
        return icon;
    // Any leading emoji is stripped and the case lowered for matching only; `badgeText` itself is
    // unchanged.
    const QString prepared = cleanBadgeText().toLower();
    if (auto icon = firstMatchingIcon(badgeTextRules(), prepared))
        return icon;
    return badgeTextFallbackIcon();
}

// Unlike the badge, the price has no guess from its text and no general icon: "auto" gives no icon
// here, the same as "none".
std::optional<IconRef> KioskPromoBanner::resolvedPriceIcon() const {
    return resolveIconByKey(priceIcon);
}

} // namespace qorva
