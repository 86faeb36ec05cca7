/*
 * Turns layout keys into layout modes and a screen size into a portrait decision. The static
 * functions hold the rules; the QML class forwards to them and converts modes to names or a
 * position, so both sides agree.
 */
#include "utils/kiosk_layout_resolver.h"

namespace qorva {

// Two keys lead to each of the first two modes; an empty or unknown key falls back to
// cinematicFullBleed.
KioskAttractLayoutMode KioskLayoutResolver::resolveAttractLayout(const QString& key) {
    const QString k = key.trimmed();
    if (k == u"editorialSplit" || k == u"splitShowcase")
        return KioskAttractLayoutMode::editorialSplit;
    if (k == u"minimalPoster" || k == u"minimalLuxury")
        return KioskAttractLayoutMode::minimalPoster;
    return KioskAttractLayoutMode::cinematicFullBleed;
}

KioskMenuLayoutMode KioskLayoutResolver::resolveMenuLayout(const QString& key) {
    const QString k = key.trimmed();
    if (k == u"topPillsGrid" || k == u"topTabsCinema")
        return KioskMenuLayoutMode::topPillsGrid;
    if (k == u"editorialList" || k == u"editorialCards")
        return KioskMenuLayoutMode::editorialList;
    return KioskMenuLayoutMode::sidebarGrid;
}

bool KioskLayoutResolver::isPortraitTotem(const QSizeF& screenSize) {
    // A nearly square screen does not count: 1000 x 1040 fails (1040 < 1050), while 1080 x 1920
    // passes (1920 > 1134).
    return screenSize.height() > screenSize.width() * 1.05;
}

QString KioskLayoutResolverQml::resolveAttractLayout(const QString& key) const {
    return enumName(KioskLayoutResolver::resolveAttractLayout(key));
}

int KioskLayoutResolverQml::attractLayoutIndex(const QString& key) const {
    // The number is the enumerator's position, so reordering the enum changes what QML receives.
    return static_cast<int>(KioskLayoutResolver::resolveAttractLayout(key));
}

QString KioskLayoutResolverQml::resolveMenuLayout(const QString& key) const {
    return enumName(KioskLayoutResolver::resolveMenuLayout(key));
}

bool KioskLayoutResolverQml::isPortraitTotem(const QSizeF& screenSize) const {
    return KioskLayoutResolver::isPortraitTotem(screenSize);
}

bool KioskLayoutResolverQml::isPortraitTotem(double width, double height) const {
    return KioskLayoutResolver::isPortraitTotem(QSizeF(width, height));
}

} // namespace qorva
