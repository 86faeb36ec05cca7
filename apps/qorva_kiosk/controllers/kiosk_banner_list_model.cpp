/*
 * Turns the promo banners of the client's identity into flat rows that QML delegates read by role.
 * Each sync builds a complete new list and hands it to the base class together with the current
 * rows, which matches them by banner id and compares them field by field. Optional values are
 * flattened on the way in, so data() does no more than pick a field, converting just the two
 * colours.
 */
#include "controllers/kiosk_banner_list_model.h"

#include "controllers/kiosk_flow_controller.h"
#include "utils/kiosk_demo_media.h"

#include <QColor>

namespace qorva {

void KioskBannerListModel::sync(const KioskFlowController& flow) {
    const QorvaSatelliteClient& client = flow.client();
    // Enrichment comes before the rows are built, so hasMedia and imagePath below already reflect
    // any demo photograph.
    const QList<KioskPromoBanner> banners =
        KioskDemoMedia::enrichDemoBanners(client.visualIdentity().activePromoBanners(), client.demoMode());

    QList<KioskBannerRow> next;
    next.reserve(banners.size());
    for (const KioskPromoBanner& banner : banners) {
        KioskBannerRow row;
        row.bannerId = banner.id;
        row.title = banner.title;
        row.subtitle = banner.subtitle;
        row.badgeText = banner.cleanBadgeText();
        row.priceText = banner.priceText;
        row.hasMedia = banner.hasMedia();
        // The path is taken only from a banner that reports media, so a slide without it gets an
        // empty path whatever the field holds. Surrounding spaces are cut: " a.jpg " becomes
        // "a.jpg".
        row.imagePath = row.hasMedia ? banner.imagePath.value_or(QString()).trimmed() : QString();
        row.mediaType = banner.mediaType;
        row.gradientStart = banner.gradientStartColor();
        row.gradientEnd = banner.gradientEndColor();
        row.linkedCategory = banner.linkedCategory.value_or(QString()).trimmed();
        // Roles carry plain values, so an absent product link becomes 0, as an absent category
        // becomes an empty string above.
        row.linkedProductId = banner.linkedProductId.value_or(0);
        row.transitionStyle = banner.transitionStyle;
        row.titleAnimation = banner.titleAnimation;
        row.durationSeconds = banner.clampedDurationSeconds();
        row.overlayDarkness = banner.clampedOverlayDarkness();
        row.mediaFit = banner.mediaFit;
        row.mediaAlignment = banner.mediaAlignment;
        // The lookup may find no icon, so its result is tested before the name is read.
        row.badgeIconName = banner.resolvedBadgeIcon() ? banner.resolvedBadgeIcon()->name : QString();
        row.priceIconName = banner.resolvedPriceIcon() ? banner.resolvedPriceIcon()->name : QString();
        next.append(std::move(row));
    }
    _syncRows(_rows, next);
}

QVariant KioskBannerListModel::data(const QModelIndex& index, int role) const {
    // An index outside the rows yields an invalid QVariant, which QML sees as undefined.
    if (!_validRow(index))
        return {};
    const KioskBannerRow& row = _rows.at(index.row());
    switch (role) {
    case BannerIdRole:
        return row.bannerId;
    // Shares the title's branch, so a generic Qt view, which asks for the display role, shows the
    // title.
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case BadgeTextRole:
        return row.badgeText;
    case PriceTextRole:
        return row.priceText;
    case ImagePathRole:
        return row.imagePath;
    case HasMediaRole:
        return row.hasMedia;
    case MediaTypeRole:
        return row.mediaType;
    case GradientStartRole:
        // Rows keep colours as 0xAARRGGBB integers. fromRgba() preserves the alpha byte, which
        // QColor's plain QRgb constructor ignores: 0x80FF0000 stays a half-transparent red.
        return QColor::fromRgba(row.gradientStart);
    case GradientEndRole:
        return QColor::fromRgba(row.gradientEnd);
    case LinkedCategoryRole:
        return row.linkedCategory;
    case LinkedProductIdRole:
        return row.linkedProductId;
    case TransitionStyleRole:
        return row.transitionStyle;
    case TitleAnimationRole:
        return row.titleAnimation;
    case DurationSecondsRole:
        return row.durationSeconds;
    case OverlayDarknessRole:
        return row.overlayDarkness;
    case MediaFitRole:
        return row.mediaFit;
    case MediaAlignmentRole:
        return row.mediaAlignment;
    case BadgeIconNameRole:
        return row.badgeIconName;
    case PriceIconNameRole:
        return row.priceIconName;
    default:
        return {};
    }
}

QHash<int, QByteArray> KioskBannerListModel::roleNames() const {
    // Delegates bind to these names. A new role needs an enum value, a branch in data() and an
    // entry here; without the entry QML cannot reach it by name.
    return {{BannerIdRole, "bannerId"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {BadgeTextRole, "badgeText"},
            {PriceTextRole, "priceText"},
            {ImagePathRole, "imagePath"},
            {HasMediaRole, "hasMedia"},
            {MediaTypeRole, "mediaType"},
            {GradientStartRole, "gradientStart"},
            {GradientEndRole, "gradientEnd"},
            {LinkedCategoryRole, "linkedCategory"},
            {LinkedProductIdRole, "linkedProductId"},
            {TransitionStyleRole, "transitionStyle"},
            {TitleAnimationRole, "titleAnimation"},
            {DurationSecondsRole, "durationSeconds"},
            {OverlayDarknessRole, "overlayDarkness"},
            {MediaFitRole, "mediaFit"},
            {MediaAlignmentRole, "mediaAlignment"},
            {BadgeIconNameRole, "badgeIconName"},
            {PriceIconNameRole, "priceIconName"}};
}

} // namespace qorva
