/*
 * Turns the master's branding JSON into an identity record, writes it back, and derives from it
 * the colours, text style, banners and icons that the kiosk draws. Reading starts from the
 * built-in identity, which supplies the fallback for text and numbers, while the helpers at the
 * top handle the nested banners and maps. Style names, colours and badge keys are kept as text and
 * interpreted only when a derived value is asked for. An unknown style name therefore survives a
 * read and a write, and simply takes the last branch of the method that uses it.
 */
#include "models/restaurant_visual_identity.h"

#include "models/brand_presets.h"
#include "time/scheduler.h"
#include "utils/culinary_icons.h"
#include "utils/qorva_color_utils.h"
#include "utils/reading_rules.h"

#include <algorithm>

namespace qorva {

namespace {

using namespace rules;

// An absent key, a non-array and an empty array all give the built-in banners. A filled array is
// taken as it is, without its non-object elements: `[1, {...}]` gives one banner, and `[1]` gives
// an empty list, for which activePromoBanners later substitutes the built-ins.
QList<KioskPromoBanner> readBanners(const Json& map, const Scheduler& clock) {
    const Json* list = find(map, "promo_banners");
    if (!list || !list->is_array() || list->empty())
        return RestaurantVisualIdentity::defaultPromoBanners();
    QList<KioskPromoBanner> banners;
    for (const Json& element : *list)
        if (element.is_object())
            banners.append(KioskPromoBanner::fromMap(element, clock));
    return banners;
}

// Anything but an object gives an empty map, and entries whose value counts as missing are left
// out, so one bad entry does not cost the others.
InsertionOrderedMap<QString, QString> readTextMap(const Json& map, std::string_view key) {
    InsertionOrderedMap<QString, QString> result;
    const Json* value = find(map, key);
    if (!value || !value->is_object())
        return result;
    for (const auto& [k, v] : value->items())
        if (!isMissing(&v))
            result.insertOrAssign(QString::fromStdString(k), textOf(v));
    return result;
}

InsertionOrderedMap<qint64, QString> readBadgeMap(const Json& map) {
    InsertionOrderedMap<qint64, QString> result;
    const Json* value = find(map, "product_badges");
    if (!value || !value->is_object())
        return result;
    for (const auto& [k, v] : value->items()) {
        // JSON object keys are text while products are looked up by number. A key such as "12"
        // becomes the id 12; one such as "abc" gives no number and is skipped without failing the
        // whole read.
        const auto id = parseWholeNumber(QString::fromStdString(k));
        if (!id || isMissing(&v))
            continue;
        const QString badge = textOf(v);
        // An empty badge text is not stored, so the product is treated like one without an entry
        // and is not written back by toMap.
        if (!badge.isEmpty())
            result.insertOrAssign(*id, badge);
    }
    return result;
}

// The counterpart of readTextMap, used for both category maps.
Json textMapJson(const InsertionOrderedMap<QString, QString>& map) {
    Json m = Json::object();
    for (const auto& [k, v] : map)
        m[toStd(k)] = jsonText(v);
    return m;
}

// The nine parameters share one type, so two swapped arguments still compile; check their order
// when editing a banner. Banner fields not set here keep the defaults of KioskPromoBanner.
KioskPromoBanner builtInBanner(const QString& id, const QString& title, const QString& subtitle,
                               const QString& badgeText, const QString& priceText,
                               const QString& gradientStart, const QString& gradientEnd,
                               const QString& transition, const QString& titleAnimation) {
    KioskPromoBanner b;
    b.id = id;
    b.title = title;
    b.subtitle = subtitle;
    b.badgeText = badgeText;
    b.priceText = priceText;
    b.gradientStartHex = gradientStart;
    b.gradientEndHex = gradientEnd;
    b.transitionStyle = transition;
    b.titleAnimation = titleAnimation;
    return b;
}

} // namespace

// --- construction, reading, writing ---------------------------------------------------------

const QList<KioskPromoBanner>& RestaurantVisualIdentity::defaultPromoBanners() {
    // A function-local static is built on the first call, whichever code makes it. That matters
    // because the `promoBanners` member initialiser calls this function, also while defaults() is
    // building its own static.
    static const QList<KioskPromoBanner> banners = {
        builtInBanner(
            QStringLiteral("promo_signature_menu"), QStringLiteral("MENU SIGNATURE XL"),
            QStringLiteral("Préparé à la commande avec ingrédients frais, accompagnement croustillant et "
                           "boisson"),
            QStringLiteral("OFFRE SIGNATURE"), QStringLiteral("Menu Complet"), QStringLiteral("#DC2626"),
            QStringLiteral("#7F1D1D"), QStringLiteral("kenBurns"), QStringLiteral("slideUp")),
        builtInBanner(
            QStringLiteral("promo_chef_special"), QStringLiteral("CRÉATION DU CHEF"),
            QStringLiteral("Personnalisez votre recette avec nos sauces maison et suppléments affinés"),
            QStringLiteral("NOUVEAUTÉ"), QStringLiteral("Édition Limitée"), QStringLiteral("#EA580C"),
            QStringLiteral("#7C2D12"), QStringLiteral("zoomFade"), QStringLiteral("popImpact")),
        builtInBanner(
            QStringLiteral("promo_fast_pickup"), QStringLiteral("COMMANDE EXPRESS SUR BORNE"),
            QStringLiteral("Commandez en quelques secondes sans file d'attente et suivez votre numéro à "
                           "l'écran"),
            QStringLiteral("ZÉRO ATTENTE"), QStringLiteral("Sur Place & À Emporter"),
            QStringLiteral("#059669"), QStringLiteral("#064E3B"), QStringLiteral("slide"),
            QStringLiteral("shimmer")),
    };
    return banners;
}

const RestaurantVisualIdentity& RestaurantVisualIdentity::defaults() {
    // Built from the member initialisers and not through fromMap: fromMap calls defaults() itself
    // and would re-enter this initialisation.
    static const RestaurantVisualIdentity identity{};
    return identity;
}

// The clock matters only to the banner reader; the overload that takes one lets a caller fix the
// time.
RestaurantVisualIdentity RestaurantVisualIdentity::fromMap(const Json& map) {
    return fromMap(map, Scheduler::system());
}

// Fills a local record key by key, so when a strict number reader or a banner raises, the caller
// gets the error and no half-read identity.
RestaurantVisualIdentity RestaurantVisualIdentity::fromMap(const Json& map, const Scheduler& clock) {
    const RestaurantVisualIdentity& d = defaults();
    RestaurantVisualIdentity v;
    v.brandName = text(map, "brand_name", d.brandName);
    v.brandSlogan = text(map, "brand_slogan", d.brandSlogan);
    v.logoPath = optText(map, "logo_path");
    v.presetId = text(map, "preset_id", d.presetId);
    v.primaryColorHex = text(map, "primary_color_hex", d.primaryColorHex);
    v.secondaryColorHex = text(map, "secondary_color_hex", d.secondaryColorHex);
    v.backgroundStyle = text(map, "background_style", d.backgroundStyle);
    v.cardBorderRadius = strictDouble(map, "card_border_radius", d.cardBorderRadius);
    v.welcomeHeadline = text(map, "welcome_headline", d.welcomeHeadline);
    v.ctaButtonText = text(map, "cta_button_text", d.ctaButtonText);
    v.dineInTitle = text(map, "dine_in_title", d.dineInTitle);
    v.dineInSubtitle = text(map, "dine_in_subtitle", d.dineInSubtitle);
    v.takeawayTitle = text(map, "takeaway_title", d.takeawayTitle);
    v.takeawaySubtitle = text(map, "takeaway_subtitle", d.takeawaySubtitle);
    // Unlike the text and number readers, notFalseFlag is given no default. The six fields read
    // with it all start as true in the header; a new flag that starts as false needs another
    // reader.
    v.showAttractCarousel = notFalseFlag(map, "show_attract_carousel");
    v.showCatalogTopBanner = notFalseFlag(map, "show_catalog_top_banner");
    v.carouselIntervalSeconds = strictInt(map, "carousel_interval_seconds", d.carouselIntervalSeconds);
    v.promoBanners = readBanners(map, clock);
    v.categoryEmojis = readTextMap(map, "category_emojis");
    v.categorySubtitles = readTextMap(map, "category_subtitles");
    v.productBadges = readBadgeMap(map);
    v.showCaloriesOrPrepTime = notFalseFlag(map, "show_calories_or_prep_time");
    v.upsellEnabled = notFalseFlag(map, "upsell_enabled");
    v.upsellTitle = text(map, "upsell_title", d.upsellTitle);
    v.upsellCategory = optText(map, "upsell_category");
    v.logoFrameStyle = text(map, "logo_frame_style", d.logoFrameStyle);
    v.logoScale = text(map, "logo_scale", d.logoScale);
    v.showBrandNameUnderLogo = notFalseFlag(map, "show_brand_name_under_logo");
    v.attractLayout = text(map, "attract_layout", d.attractLayout);
    v.kioskMenuLayout = text(map, "kiosk_menu_layout", d.kioskMenuLayout);
    v.typographyStyle = text(map, "typography_style", d.typographyStyle);
    v.ctaButtonStyle = text(map, "cta_button_style", d.ctaButtonStyle);
    v.attractBackgroundImagePath = optText(map, "attract_background_image_path");
    // Limited after reading, so an overlay of 0.95 is stored as 0.85 and -0.2 as 0. A non-number
    // raises before the clamp is reached.
    v.attractOverlayOpacity =
        std::clamp(strictDouble(map, "attract_overlay_opacity", d.attractOverlayOpacity), 0.0, 0.85);
    v.tvUseBrandIdentity = notFalseFlag(map, "tv_use_brand_identity");
    v.tvTickerMessage = text(map, "tv_ticker_message", d.tvTickerMessage);
    return v;
}

// Each key is assigned whether or not its field differs from the default. A new field needs a line
// both here and in fromMap, or it is lost on a round trip.
Json RestaurantVisualIdentity::toMap() const {
    Json m = Json::object();
    m["brand_name"] = jsonText(brandName);
    m["brand_slogan"] = jsonText(brandSlogan);
    m["logo_path"] = jsonOptText(logoPath);
    m["preset_id"] = jsonText(presetId);
    m["primary_color_hex"] = jsonText(primaryColorHex);
    m["secondary_color_hex"] = jsonText(secondaryColorHex);
    m["background_style"] = jsonText(backgroundStyle);
    m["card_border_radius"] = cardBorderRadius;
    m["welcome_headline"] = jsonText(welcomeHeadline);
    m["cta_button_text"] = jsonText(ctaButtonText);
    m["dine_in_title"] = jsonText(dineInTitle);
    m["dine_in_subtitle"] = jsonText(dineInSubtitle);
    m["takeaway_title"] = jsonText(takeawayTitle);
    m["takeaway_subtitle"] = jsonText(takeawaySubtitle);
    m["show_attract_carousel"] = showAttractCarousel;
    m["show_catalog_top_banner"] = showCatalogTopBanner;
    // qint64 is `long long`, which on some platforms is a different type from std::int64_t; the
    // cast fixes which integer type the JSON value is built from.
    m["carousel_interval_seconds"] = static_cast<std::int64_t>(carouselIntervalSeconds);
    Json banners = Json::array();
    for (const KioskPromoBanner& b : promoBanners)
        banners.push_back(b.toMap());
    // An empty list goes out as an empty array, which readBanners turns into the three built-in
    // banners on the way back.
    m["promo_banners"] = std::move(banners);
    m["category_emojis"] = textMapJson(categoryEmojis);
    m["category_subtitles"] = textMapJson(categorySubtitles);
    Json badges = Json::object();
    // The numeric id becomes decimal text because JSON object keys are strings; readBadgeMap
    // parses it back.
    for (const auto& [id, key] : productBadges)
        badges[std::to_string(id)] = jsonText(key);
    m["product_badges"] = std::move(badges);
    m["show_calories_or_prep_time"] = showCaloriesOrPrepTime;
    m["upsell_enabled"] = upsellEnabled;
    m["upsell_title"] = jsonText(upsellTitle);
    m["upsell_category"] = jsonOptText(upsellCategory);
    m["logo_frame_style"] = jsonText(logoFrameStyle);
    m["logo_scale"] = jsonText(logoScale);
    m["show_brand_name_under_logo"] = showBrandNameUnderLogo;
    m["attract_layout"] = jsonText(attractLayout);
    m["kiosk_menu_layout"] = jsonText(kioskMenuLayout);
    m["typography_style"] = jsonText(typographyStyle);
    m["cta_button_style"] = jsonText(ctaButtonStyle);
    m["attract_background_image_path"] = jsonOptText(attractBackgroundImagePath);
    m["attract_overlay_opacity"] = attractOverlayOpacity;
    m["tv_use_brand_identity"] = tvUseBrandIdentity;
    m["tv_ticker_message"] = jsonText(tvTickerMessage);
    return m;
}

QString RestaurantVisualIdentity::toJson() const {
    return QString::fromUtf8(dumpJsonUtf8(toMap()));
}

// An unset optional keeps the current value, while a set one replaces it even when it holds an
// empty text or list. Only the six fields of Changes can be altered this way; the rest are copied
// from this identity.
RestaurantVisualIdentity RestaurantVisualIdentity::copyWith(const Changes& changes) const {
    RestaurantVisualIdentity v = *this;
    if (changes.brandName)
        v.brandName = *changes.brandName;
    if (changes.brandSlogan)
        v.brandSlogan = *changes.brandSlogan;
    if (changes.primaryColorHex)
        v.primaryColorHex = *changes.primaryColorHex;
    if (changes.secondaryColorHex)
        v.secondaryColorHex = *changes.secondaryColorHex;
    if (changes.promoBanners)
        v.promoBanners = *changes.promoBanners;
    if (changes.tvTickerMessage)
        v.tvTickerMessage = *changes.tvTickerMessage;
    return v;
}

// --- derived values -------------------------------------------------------------------------

quint32 RestaurantVisualIdentity::primaryColor() const {
    // The fallback is the default "#E11D48" at full alpha, so an unreadable colour looks like the
    // built-in one. Change both together.
    return parseHexColor(primaryColorHex, 0xFFE11D48);
}

quint32 RestaurantVisualIdentity::secondaryColor() const {
    // Paired in the same way with the default "#F59E0B".
    return parseHexColor(secondaryColorHex, 0xFFF59E0B);
}

bool RestaurantVisualIdentity::isLightSurface() const {
    return backgroundStyle == u"light";
}

quint32 RestaurantVisualIdentity::textPrimaryColor() const {
    // Colours are 0xAARRGGBB: a near-black ink for the light surface and a near-white one for
    // every other background style.
    return isLightSurface() ? 0xFF0F172A : 0xFFF8FAFC;
}

quint32 RestaurantVisualIdentity::textSecondaryColor() const {
    return isLightSurface() ? 0xFF475569 : 0xFF94A3B8;
}

QList<KioskPromoBanner> RestaurantVisualIdentity::activePromoBanners() const {
    // The built-ins step in only when the list itself is empty, before the filter runs. If the
    // master sends banners and all are inactive, the result is empty. Both sides of the choice are
    // const lvalues, so no list is copied here.
    const QList<KioskPromoBanner>& source = promoBanners.isEmpty() ? defaultPromoBanners() : promoBanners;
    QList<KioskPromoBanner> active;
    for (const KioskPromoBanner& b : source)
        if (b.isActive)
            active.append(b);
    return active;
}

double RestaurantVisualIdentity::clampedAttractOverlayOpacity() const {
    // fromMap already applies these limits, but the field is public and can be set directly, so
    // the range is enforced again for drawing.
    return std::clamp(attractOverlayOpacity, 0.0, 0.85);
}

bool RestaurantVisualIdentity::hasCustomAttractBackground() const {
    // A path of blanks counts as no image. Whether the file exists is not checked here.
    return attractBackgroundImagePath && !attractBackgroundImagePath->trimmed().isEmpty();
}

quint32 RestaurantVisualIdentity::ctaInkColor(bool onDark) const {
    // An outline button is drawn with ink that must show against the backdrop: white on dark, the
    // brand colour otherwise. Every other style takes the ink that contrasts with the primary
    // colour, and `onDark` plays no part.
    if (ctaButtonStyle == u"outline")
        return onDark ? 0xFFFFFFFF : primaryColor();
    return QorvaColorUtils::contrastInkOn(primaryColor());
}

// Only the size scales with `fontSize`; letter spacing is a fixed amount for each style. For
// "street" a size of 50 becomes 52, and the line height of 1.08 then gives about 56. "modern" and
// unknown styles share the last branch.
DisplayTextStyle RestaurantVisualIdentity::displayTextStyle(double fontSize) const {
    DisplayTextStyle style;
    style.color = 0xFFFFFFFF;
    style.lineHeight = 1.08;
    if (typographyStyle == u"street") {
        style.fontSize = fontSize * 1.04;
        style.fontWeight = 900;
        style.letterSpacing = 1.5;
    } else if (typographyStyle == u"bistro") {
        style.fontSize = fontSize;
        style.fontWeight = 600;
        style.italic = true;
        style.letterSpacing = 1.8;
    } else {
        style.fontSize = fontSize;
        style.fontWeight = 900;
        style.letterSpacing = 0.6;
    }
    return style;
}

// --- icons and badges -----------------------------------------------------------------------

IconRef RestaurantVisualIdentity::brandEmblemIcon() const {
    // `presetId` may hold either a theme's id or its culinary key, so both are compared and the
    // first matching preset wins. Only an id that matches neither goes to the general lookup.
    for (const BrandThemePreset& preset : BrandThemePreset::all())
        if (preset.id == presetId || preset.culinaryPresetKey() == presetId)
            return preset.iconData();
    return HospitalityCulinaryArt::iconForPresetId(presetId);
}

std::optional<ProductVisualBadge> RestaurantVisualIdentity::badgeForProduct(qint64 productId) const {
    // The key is resolved here and not while reading, so toMap writes back the text the master
    // sent even if it names no badge.
    return ProductVisualBadge::fromKey(productBadges.value(productId));
}

IconRef RestaurantVisualIdentity::iconForCategory(const QString& categoryName) const {
    // The category name must match the entry's key exactly. An entry "icon:burger" passes "burger"
    // to iconFromKey, and an unknown key there gives the key fallback, not the icon for the
    // category's name. An entry without the prefix, such as an emoji, drops through to the lookup
    // by name.
    if (const QString* value = categoryEmojis.find(categoryName)) {
        const QString trimmed = value->trimmed();
        if (trimmed.startsWith(u"icon:"))
            return iconFromKey(trimmed.mid(5));
    }
    return HospitalityCulinaryArt::iconForCategory(categoryName);
}

IconRef RestaurantVisualIdentity::iconFromKey(const QString& key) {
    // Keys are compared exactly, so case and inner blanks count: "icon: burger" arrives here with
    // a leading blank and does not match "burger".
    for (const IconKeyEntry& e : culinary_icons::categoryKeyIcons())
        if (e.key == key)
            return e.icon;
    return culinary_icons::categoryKeyFallback();
}

IconRef RestaurantVisualIdentity::iconForModifier(const QString& name) {
    // Only the case is folded; accents and blanks reach the rules unchanged, so a rule has to
    // allow for them.
    const QString prepared = name.toLower();
    if (auto icon = firstMatchingIcon(culinary_icons::modifierRules(), prepared))
        return *icon;
    return culinary_icons::modifierFallback();
}

} // namespace qorva
