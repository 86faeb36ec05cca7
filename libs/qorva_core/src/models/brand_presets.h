#pragma once

// The six brand theme presets, each tied to a culinary key that selects an emblem.

#include "utils/icon_ref.h"

#include <QString>

#include <vector>

namespace qorva {

struct BrandThemePreset {
    QString id;
    QString name;
    QString description;
    QString primaryColorHex;
    QString secondaryColorHex;
    QString backgroundStyle;
    double cardBorderRadius = 20;

    // The six presets, in table order.
    static const std::vector<BrandThemePreset>& all();

    // The culinary key of the preset ("burger_red_gold" -> "smash_burger"; any other id: itself).
    QString culinaryPresetKey() const;
    // HospitalityCulinaryArt::iconForPresetId of culinaryPresetKey.
    IconRef iconData() const;

    // culinaryPresetKey for any id.
    static QString culinaryKeyForId(const QString& id);
};

} // namespace qorva
