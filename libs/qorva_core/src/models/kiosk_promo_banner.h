#pragma once

// One promotional slide of the restaurant's visual identity, the table of banner
// icon keys and (through RestaurantVisualIdentity::defaultPromoBanners) the built-in slides.

#include "utils/culinary_icons.h"
#include "utils/icon_ref.h"
#include "utils/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace qorva {

class Scheduler;

// One row of the banner icon table.
struct KioskBadgeIconOption {
    QString key;
    QString label; // French, for whoever edits banners on the master
    QString group; // French: "Promos", "Plats", "Boissons", "Service", "Qualité"
    IconRef icon;

    // The 52 rows in their five groups, in table order.
    static const std::vector<KioskBadgeIconOption>& all();
};

// A banner never changes after it is built: code that needs a variant builds a new one.
// Built by designated initialisers, every field left out takes the reader's default; the id
// has none of its own (callers always give one).
struct KioskPromoBanner {
    QString id;
    QString title;
    QString subtitle;
    QString badgeText;
    QString priceText;
    std::optional<QString> imagePath;
    QString gradientStartHex = QStringLiteral("#B91C1C");
    QString gradientEndHex = QStringLiteral("#7F1D1D");
    std::optional<QString> linkedCategory;
    bool isActive = true;
    QString mediaType = QStringLiteral("auto"); // "auto", "photo" or "animatedVideo"
    QString transitionStyle = QStringLiteral("kenBurns");
    QString titleAnimation = QStringLiteral("slideUp");
    qint64 durationSeconds = 6;
    double overlayDarkness = 0.48;
    std::optional<qint64> linkedProductId;
    QString mediaFit = QStringLiteral("cover");
    QString mediaAlignment = QStringLiteral("center");
    QString badgeIcon = QStringLiteral("auto");
    QString priceIcon = QStringLiteral("none");

    // Reads a banner. Raises DomainTypeError when `duration_seconds` or `overlay_darkness`
    // holds a non-number. A map without `id` gets "banner_" and `clock`'s time in ms.
    static KioskPromoBanner fromMap(const Json& map);
    static KioskPromoBanner fromMap(const Json& map, const Scheduler& clock);
    // The 20 keys in the order of the data model.
    Json toMap() const;

    bool hasMedia() const;
    // "gradient", "animatedVideo" or "photo"; may read the first bytes of a local WebP file.
    QString effectiveMediaType() const;
    bool isAnimatedVideo() const;
    int clampedDurationSeconds() const;
    double clampedOverlayDarkness() const;
    QString cleanBadgeText() const;
    quint32 gradientStartColor() const;
    quint32 gradientEndColor() const;
    std::optional<IconRef> resolvedBadgeIcon() const;
    std::optional<IconRef> resolvedPriceIcon() const;

    // The icon of `key` in KioskBadgeIconOption::all (exact match); "", "none" and "auto" give none.
    static std::optional<IconRef> resolveIconByKey(QStringView key);

    // The rows `resolvedBadgeIcon` tries on the lower-cased clean badge text, and its last resort.
    static const std::vector<IconKeywordRule>& badgeTextRules();
    static IconRef badgeTextFallbackIcon();

    // The reader's normalisations, exposed for the identity's tests and for builders.
    static QString _normalizeMediaFit(const std::optional<QString>& value);
    static QString _normalizeMediaAlignment(const std::optional<QString>& value);
    static QString _normalizeIconKey(const std::optional<QString>& value, const QString& fallback);
};

} // namespace qorva
