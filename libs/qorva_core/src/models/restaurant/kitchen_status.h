#pragma once

#include "utils/enum_text.h"

#include <QStringView>

namespace qorva {

// The state of a kitchen ticket or of one of its items.
enum class KitchenStatus { pending, held, preparing, ready, served, cancelled };

template <> struct EnumInfo<KitchenStatus> {
    static constexpr std::string_view typeName = "KitchenStatus";
    static constexpr std::array<std::string_view, 6> names = {"pending", "held",   "preparing",
                                                              "ready",   "served", "cancelled"};
};

// Lower-cased (not trimmed) and compared whole, with the master's French words; anything else,
// and no text, gives `pending`.
template <> KitchenStatus fromString<KitchenStatus>(QStringView text);

} // namespace qorva
