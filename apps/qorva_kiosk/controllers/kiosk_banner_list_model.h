#pragma once

// The active promo banners of the restaurant's identity (with the demo photographs in demo mode,
// `KioskDemoMedia::enrichDemoBanners`), in order, as the promo slideshow shows them.
//
// Roles:
//
// | role              | type   | value                                                        |
// |-------------------|--------|--------------------------------------------------------------|
// | bannerId          | string | the banner's id                                              |
// | title             | string | its title                                                    |
// | subtitle          | string | its subtitle                                                 |
// | badgeText         | string | its badge text, cleaned of a leading emoji                   |
// | priceText         | string | its price text, as the master wrote it                       |
// | imagePath         | string | its media path; empty: the gradient poster alone             |
// | hasMedia          | bool   | it has media of its own                                      |
// | mediaType         | string | "auto", "photo" or "animatedVideo"                           |
// | gradientStart     | color  | the poster's first colour                                    |
// | gradientEnd       | color  | the poster's second colour                                   |
// | linkedCategory    | string | the category a tap leads to; empty: none                     |
// | linkedProductId   | int    | the product a tap leads to; 0: none                          |
// | transitionStyle   | string | the transition into the slide                                |
// | titleAnimation    | string | the title's entrance                                         |
// | durationSeconds   | int    | how long the slide shows, 3..20                              |
// | overlayDarkness   | double | the readability shade, 0..0.85                               |
// | mediaFit          | string | "cover", "contain", "fill", "fitWidth" or "fitHeight"        |
// | mediaAlignment    | string | "center", "top" or "bottom"                                  |
// | badgeIconName     | string | the badge's Material icon; empty: none                       |
// | priceIconName     | string | the price's Material icon; empty: none                       |

#include "controllers/kiosk_list_model.h"

#include <QList>
#include <QString>

namespace qorva {

class KioskFlowController;

struct KioskBannerRow {
    QString bannerId;
    QString title;
    QString subtitle;
    QString badgeText;
    QString priceText;
    QString imagePath;
    bool hasMedia = false;
    QString mediaType;
    quint32 gradientStart = 0;
    quint32 gradientEnd = 0;
    QString linkedCategory;
    qint64 linkedProductId = 0;
    QString transitionStyle;
    QString titleAnimation;
    int durationSeconds = 0;
    double overlayDarkness = 0;
    QString mediaFit;
    QString mediaAlignment;
    QString badgeIconName;
    QString priceIconName;

    const QString& key() const { return bannerId; }
    bool operator==(const KioskBannerRow&) const = default;
};

class KioskBannerListModel : public qorva::KioskListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        BannerIdRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        BadgeTextRole,
        PriceTextRole,
        ImagePathRole,
        HasMediaRole,
        MediaTypeRole,
        GradientStartRole,
        GradientEndRole,
        LinkedCategoryRole,
        LinkedProductIdRole,
        TransitionStyleRole,
        TitleAnimationRole,
        DurationSecondsRole,
        OverlayDarknessRole,
        MediaFitRole,
        MediaAlignmentRole,
        BadgeIconNameRole,
        PriceIconNameRole,
    };

    using KioskListModel::KioskListModel;

    int count() const override { return static_cast<int>(_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const QList<KioskBannerRow>& rows() const { return _rows; }

    void sync(const KioskFlowController& flow);

private:
    QList<KioskBannerRow> _rows;
};

} // namespace qorva
