#pragma once

// The restaurant's branding for the kiosk as the master sends it, with its colour and text
// helpers and its icon and badge members.
// An identity never changes after it is built; `copyWith` makes a new one.

#include "models/kiosk_promo_banner.h"
#include "models/product_visual_badge.h"
#include "utils/icon_ref.h"
#include "utils/json.h"
#include "utils/ordered_map.h"

#include <QList>
#include <QString>

#include <optional>

namespace qorva {

class Scheduler;

// The text style of an animated promo title (`displayTextStyle`). No font family of its own:
// the surrounding text's font applies.
struct DisplayTextStyle {
    quint32 color = 0xFFFFFFFF;
    double fontSize = 0;
    int fontWeight = 400; // 100..900
    bool italic = false;
    double letterSpacing = 0;
    double lineHeight = 1.08; // a multiple of fontSize
};

struct RestaurantVisualIdentity {
    // The 36 fields, in the order of the writer's keys.
    QString brandName;
    QString brandSlogan = QStringLiteral("Commandez facilement sur la borne et retirez au comptoir");
    std::optional<QString> logoPath;
    QString presetId = QStringLiteral("burger_red_gold");
    QString primaryColorHex = QStringLiteral("#E11D48");
    QString secondaryColorHex = QStringLiteral("#F59E0B");
    QString backgroundStyle = QStringLiteral("warm_dark"); // "light", "warm_dark" or "dark"
    double cardBorderRadius = 20;
    QString welcomeHeadline = QStringLiteral("BIENVENUE");
    QString ctaButtonText = QStringLiteral("TOUCHER POUR COMMANDER");
    QString dineInTitle = QStringLiteral("SUR PLACE");
    QString dineInSubtitle = QStringLiteral("Service à table ou sur plateau");
    QString takeawayTitle = QStringLiteral("À EMPORTER");
    QString takeawaySubtitle = QStringLiteral("Commande emballée prête à partir");
    bool showAttractCarousel = true;
    bool showCatalogTopBanner = true;
    qint64 carouselIntervalSeconds = 5;
    QList<KioskPromoBanner> promoBanners = defaultPromoBanners();
    InsertionOrderedMap<QString, QString> categoryEmojis;    // category name -> emoji or "icon:" key
    InsertionOrderedMap<QString, QString> categorySubtitles; // category name -> subtitle
    InsertionOrderedMap<qint64, QString> productBadges;      // product id -> badge key
    bool showCaloriesOrPrepTime = true;
    bool upsellEnabled = true;
    QString upsellTitle = QStringLiteral("Complétez votre commande en un geste");
    std::optional<QString> upsellCategory;
    QString logoFrameStyle = QStringLiteral("none");
    QString logoScale = QStringLiteral("large");
    bool showBrandNameUnderLogo = true;
    QString attractLayout = QStringLiteral("cinemaFullscreen");
    QString kioskMenuLayout = QStringLiteral("leftRail");
    QString typographyStyle = QStringLiteral("modern");
    QString ctaButtonStyle = QStringLiteral("solid");
    std::optional<QString> attractBackgroundImagePath;
    double attractOverlayOpacity = 0.45;
    bool tvUseBrandIdentity = true;
    QString tvTickerMessage = QStringLiteral(
        "Bienvenue • Suivez l'avancement de votre commande à l'écran et présentez votre ticket au comptoir.");

    // --- construction, reading, writing -----------------------------------------------------

    // The built-in identity: every field at its default.
    static const RestaurantVisualIdentity& defaults();
    // The three built-in promo banners.
    static const QList<KioskPromoBanner>& defaultPromoBanners();

    // Reads an identity from a JSON object. Raises DomainTypeError when `card_border_radius`,
    // `carousel_interval_seconds` or `attract_overlay_opacity` holds a non-number, or when a
    // banner's reader raises. `clock` stamps the ids of banners read without one.
    static RestaurantVisualIdentity fromMap(const Json& map);
    static RestaurantVisualIdentity fromMap(const Json& map, const Scheduler& clock);
    // The 36 keys in the order of the data model.
    Json toMap() const;
    // The JSON text of `toMap`.
    QString toJson() const;

    struct Changes {
        std::optional<QString> brandName;
        std::optional<QString> brandSlogan;
        std::optional<QString> primaryColorHex;
        std::optional<QString> secondaryColorHex;
        std::optional<QList<KioskPromoBanner>> promoBanners;
        std::optional<QString> tvTickerMessage;
    };
    RestaurantVisualIdentity copyWith(const Changes& changes) const;

    // --- derived values (computed on every call) --------------------------------------------

    quint32 primaryColor() const;   // fallback 0xFFE11D48
    quint32 secondaryColor() const; // fallback 0xFFF59E0B
    bool isLightSurface() const;    // backgroundStyle == "light", exactly
    quint32 textPrimaryColor() const;
    quint32 textSecondaryColor() const;
    // `promoBanners` (or the defaults when it is empty), active ones only, in order.
    QList<KioskPromoBanner> activePromoBanners() const;
    double clampedAttractOverlayOpacity() const;
    bool hasCustomAttractBackground() const;
    // Ink of the attract screen's call-to-action; `onDark`: the button sits on a dark backdrop.
    quint32 ctaInkColor(bool onDark) const;
    DisplayTextStyle displayTextStyle(double fontSize) const;

    // --- icons and badges ----------------------------------------------------------------------

    // The brand emblem of `presetId`.
    IconRef brandEmblemIcon() const;
    // The badge that `productBadges` gives the product, if any.
    std::optional<ProductVisualBadge> badgeForProduct(qint64 productId) const;
    // The icon of a catalogue category, honouring an "icon:" entry of `categoryEmojis`.
    IconRef iconForCategory(const QString& categoryName) const;
    // The glyph of an explicit category icon key ("burger", "pizza", ...).
    static IconRef iconFromKey(const QString& key);
    // The icon of a modifier's chip on a cart line.
    static IconRef iconForModifier(const QString& name);

    // --- colour and text utilities --------------------------------------------------------------

    // "#RRGGBB" or "#AARRGGBB" (blanks around, any "#" removed); anything else gives `fallback`.
    static quint32 parseHexColor(const QString& text, quint32 fallback);
    // The text without its leading run of code points that are not letters, digits, #, + or -.
    static QString stripLeadingEmoji(const QString& text);
};

} // namespace qorva
