/*
 * Maps a station word to its member by searching a constant table of accepted spellings, after
 * trimming and lower-casing the text. A word found nowhere in the table falls through to the hot
 * kitchen, so a misspelt station still gets a real one.
 */
#include "models/restaurant/kitchen_station.h"

#include <QString>

namespace qorva {

template <> KitchenStation fromString<KitchenStation>(QStringView text) {
    struct Entry {
        const char16_t* text;
        KitchenStation station;
    };
    // Entries must be lower case to match. The member names are listed in that form too: without
    // "coldkitchen", an item written as `coldKitchen` would be read back as `hotKitchen`.
    static constexpr Entry table[] = {
        {u"all", KitchenStation::all},
        {u"toutes", KitchenStation::all},
        {u"toutes stations", KitchenStation::all},
        {u"hot", KitchenStation::hotKitchen},
        {u"hotkitchen", KitchenStation::hotKitchen},
        {u"hot_kitchen", KitchenStation::hotKitchen},
        {u"chaud", KitchenStation::hotKitchen},
        {u"kitchen", KitchenStation::hotKitchen},
        {u"cuisine", KitchenStation::hotKitchen},
        {u"cold", KitchenStation::coldKitchen},
        {u"coldkitchen", KitchenStation::coldKitchen},
        {u"cold_kitchen", KitchenStation::coldKitchen},
        {u"froid", KitchenStation::coldKitchen},
        {u"garde-manger", KitchenStation::coldKitchen},
        {u"bar", KitchenStation::bar},
        {u"boissons", KitchenStation::bar},
        {u"drinks", KitchenStation::bar},
        {u"pizza", KitchenStation::pizza},
        {u"four", KitchenStation::pizza},
        {u"grill", KitchenStation::grill},
        {u"rotisserie", KitchenStation::grill},
        {u"dessert", KitchenStation::dessert},
        {u"desserts", KitchenStation::dessert},
        {u"patisserie", KitchenStation::dessert},
        {u"pastry", KitchenStation::dessert},
    };
    const QString t = text.trimmed().toString().toLower();
    for (const auto& entry : table)
        if (t == QStringView(entry.text))
            return entry.station;
    return KitchenStation::hotKitchen;
}

} // namespace qorva
