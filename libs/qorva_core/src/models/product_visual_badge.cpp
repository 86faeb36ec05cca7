/*
 * Holds a fixed table of badges and looks one up by key. The table is built on the first call and
 * then shared by reference, while a lookup hands back its own copy of the match. Only the caller's
 * key is normalised, so a key added to the table must be lower case and without outer spaces, or
 * no lookup will find it.
 */
#include "models/product_visual_badge.h"

namespace qorva {

const std::vector<ProductVisualBadge>& ProductVisualBadge::all() {
    static const std::vector<ProductVisualBadge> table = {
        {QStringLiteral("bestseller"), QStringLiteral("POPULAIRE"), 0xFFDC2626,
         IconRef::round(QStringLiteral("local_fire_department"))},
        {QStringLiteral("new"), QStringLiteral("NOUVEAU"), 0xFF2563EB,
         IconRef::round(QStringLiteral("auto_awesome"))},
        {QStringLiteral("chef"), QStringLiteral("SIGNATURE"), 0xFFD97706,
         IconRef::round(QStringLiteral("workspace_premium"))},
        {QStringLiteral("spicy"), QStringLiteral("ÉPICÉ"), 0xFFB91C1C,
         IconRef::round(QStringLiteral("whatshot"))},
        {QStringLiteral("promo"), QStringLiteral("OFFRE PROMO"), 0xFF7C3AED,
         IconRef::round(QStringLiteral("local_offer"))},
        {QStringLiteral("homemade"), QStringLiteral("FAIT MAISON"), 0xFF059669,
         IconRef::round(QStringLiteral("soup_kitchen"))},
        {QStringLiteral("halal"), QStringLiteral("CERTIFIÉ HALAL"), 0xFF0D9488,
         IconRef::round(QStringLiteral("verified"))},
    };
    return table;
}

std::optional<ProductVisualBadge> ProductVisualBadge::fromKey(const std::optional<QString>& key) {
    if (!key)
        return std::nullopt;
    // "  Promo " becomes "promo" and finds the violet badge; a key of spaces alone becomes empty
    // and ends below.
    const QString wanted = key->trimmed().toLower();
    if (wanted.isEmpty())
        return std::nullopt;
    for (const ProductVisualBadge& badge : all())
        if (badge.key == wanted)
            return badge;
    return std::nullopt;
}

} // namespace qorva
