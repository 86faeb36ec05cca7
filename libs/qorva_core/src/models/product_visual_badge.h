#pragma once

// The seven product badges that the identity's `productBadges` refer to by key.

#include "utils/icon_ref.h"

#include <QString>

#include <optional>
#include <vector>

namespace qorva {

struct ProductVisualBadge {
    QString key;
    QString label;     // French, upper case
    quint32 color = 0; // 0xAARRGGBB
    IconRef icon;      // rounded style

    // The seven badges, in table order.
    static const std::vector<ProductVisualBadge>& all();
    // The badge whose key equals `key` trimmed and lower-cased; none for a missing or blank key.
    static std::optional<ProductVisualBadge> fromKey(const std::optional<QString>& key);
};

} // namespace qorva
