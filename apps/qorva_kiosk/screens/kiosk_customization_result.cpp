/*
 * Copies the chosen modifiers' ids and names into string lists, both in choice order, so equal
 * indexes describe the same option.
 */
#include "screens/kiosk_customization_result.h"

namespace qorva {

QStringList KioskCustomizationResult::modifierIds() const {
    QStringList ids;
    for (const ProductModifier& modifier : _modifiers)
        ids.append(modifier.id);
    return ids;
}

QStringList KioskCustomizationResult::modifierNames() const {
    QStringList names;
    for (const ProductModifier& modifier : _modifiers)
        names.append(modifier.name);
    return names;
}

} // namespace qorva
