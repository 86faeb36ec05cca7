#pragma once

// Ordered keyword rules that turn free text (a category name, a product's category
// and name, a modifier name, a culinary key) into one icon. No state; every text gives an icon.
// The rule tables are data, so that tests and the code-point table can walk every icon used.

#include "utils/icon_ref.h"

#include <QString>

#include <vector>

namespace qorva {

// One keyword of a rule row, tested on the prepared (lower-cased) text.
struct IconKeyword {
    QString text;
    // Matched only between ASCII word boundaries (letters, digits and "_" belong to words).
    bool wholeWord = false;
    // When set, the keyword does not apply to a text that contains this.
    QString unlessContains;

    bool matches(QStringView prepared) const;
};

// A row: the first row with a matching keyword decides.
struct IconKeywordRule {
    std::vector<IconKeyword> keywords;
    IconRef icon;

    bool matches(QStringView prepared) const;
};

// A row of an exact-comparison table.
struct IconKeyEntry {
    QString key;
    IconRef icon;
};

// The icon of the first matching row, or none.
std::optional<IconRef> firstMatchingIcon(const std::vector<IconKeywordRule>& rules, QStringView prepared);

// The culinary rules.
struct HospitalityCulinaryArt {
    // Lower-cased (not trimmed); "", "tous", "all" give grid_view; then the keyword rows; then
    // QorvaCategoryIcons::forCategory of `text` as given.
    static IconRef iconForCategory(const QString& text);
    // The glyph of a culinary key; restaurant_menu for any other text.
    static IconRef iconForPresetId(const QString& key);

    static const std::vector<IconKeywordRule>& categoryRules();
    static const std::vector<IconKeyEntry>& presetIcons();
};

// The shop-category rules, the culinary rules' last resort.
struct QorvaCategoryIcons {
    // Trimmed and lower-cased; "", "tous", "all" give grid_view; then the keyword rows; then
    // restaurant_menu.
    static IconRef forCategory(const QString& text);

    static const std::vector<IconKeywordRule>& rules();
};

// The tables behind RestaurantVisualIdentity::iconFromKey and ::iconForModifier.
namespace culinary_icons {
const std::vector<IconKeyEntry>& categoryKeyIcons(); // "burger" -> lunch_dining, ...
IconRef categoryKeyFallback();                       // dinner_dining
const std::vector<IconKeywordRule>& modifierRules();
IconRef modifierFallback();   // add_circle_outline
IconRef allCategoriesIcon();  // grid_view
IconRef restaurantMenuIcon(); // restaurant_menu
} // namespace culinary_icons

} // namespace qorva
