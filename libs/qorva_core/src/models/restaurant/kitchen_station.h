#pragma once

#include "utils/enum_text.h"

#include <QStringView>

namespace qorva {

// A station of the kitchen; `all` stands for every station.
enum class KitchenStation { all, hotKitchen, coldKitchen, bar, pizza, grill, dessert };

template <> struct EnumInfo<KitchenStation> {
    static constexpr std::string_view typeName = "KitchenStation";
    static constexpr std::array<std::string_view, 7> names = {"all",   "hotKitchen", "coldKitchen", "bar",
                                                              "pizza", "grill",      "dessert"};
};

// Trimmed and lower-cased, with the master's French and English words; no text, a blank one and
// any unknown one give `hotKitchen`.
template <> KitchenStation fromString<KitchenStation>(QStringView text);

} // namespace qorva
