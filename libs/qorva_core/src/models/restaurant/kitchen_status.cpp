/*
 * Maps a status word to its member through a constant table of lower-case spellings, compared
 * whole. `pending` has no entry because it is what the search returns when nothing matches.
 */
#include "models/restaurant/kitchen_status.h"

#include <QString>

namespace qorva {

template <> KitchenStatus fromString<KitchenStatus>(QStringView text) {
    struct Entry {
        const char16_t* text;
        KitchenStatus status;
    };
    static constexpr Entry table[] = {
        {u"held", KitchenStatus::held},
        {u"on_hold", KitchenStatus::held},
        {u"suite", KitchenStatus::held},
        {u"preparing", KitchenStatus::preparing},
        {u"en_preparation", KitchenStatus::preparing},
        {u"preparation", KitchenStatus::preparing},
        {u"ready", KitchenStatus::ready},
        {u"pret", KitchenStatus::ready},
        {u"served", KitchenStatus::served},
        {u"servi", KitchenStatus::served},
        {u"cancelled", KitchenStatus::cancelled},
        {u"annule", KitchenStatus::cancelled},
    };
    // Outer spaces are kept, unlike for stations, so " ready" matches no entry and gives
    // `pending`.
    const QString t = text.toString().toLower();
    for (const auto& entry : table)
        if (t == QStringView(entry.text))
            return entry.status;
    return KitchenStatus::pending;
}

} // namespace qorva
