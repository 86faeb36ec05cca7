#pragma once

// Pictures for demo mode, where the built-in demo restaurant has no media of its own: an image
// per demo product, a thumbnail per category and photographs for the promo slides. Outside demo
// mode only the master's own pictures are passed on. A path beginning with "assets/" names an
// image of the application's resources (":/assets/...").

#include "models/kiosk_promo_banner.h"
#include "models/product.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qorva {

struct KioskDemoMedia {
    KioskDemoMedia() = delete;

    // "assets/demo_food/"
    static QString folder();
    // The file names of the built-in demo images.
    static QStringList fileNames();

    // The product's own image when it has one (in demo mode too); in demo mode the built-in
    // image its reference, else a word of its label, names.
    static std::optional<QString> imagePathForProduct(const Product& product, bool isDemo);
    // The first image of the category's products ("Tous": of all the products).
    static std::optional<QString> thumbnailForCategory(const QString& categoryName,
                                                       const QList<Product>& products, bool isDemo);
    // In demo mode, when no slide has media of its own, every slide gets a built-in photograph;
    // otherwise the same list.
    static QList<KioskPromoBanner> enrichDemoBanners(const QList<KioskPromoBanner>& slides, bool isDemo);
};

} // namespace qorva
