/*
 * Builds a set menu and its slots from a JSON map. The menu reader takes its slots either from a
 * JSON text under `slots_json` or from a list under `slots`, and both routes go through the same
 * list reader. They differ on a slot that fails to read: the text route drops the whole list,
 * including slots already read, while the list route lets DomainTypeError reach the caller.
 */
#include "models/combo_menu.h"

#include "utils/reading_rules.h"

namespace qorva {

namespace {

using namespace rules;

// Each map element of a list read as a slot; other elements are skipped.
QList<ComboSlot> slotsOfList(const Json& list) {
    QList<ComboSlot> slots;
    for (const Json& element : list)
        if (element.is_object())
            slots.append(ComboSlot::fromMap(element));
    return slots;
}

// A non-blank `slots_json` text settles the result: if it does not decode to a list, the menu has
// no slots and `slots` is not consulted. A blank text, or a value that is not a string, falls
// through to `slots`.
QList<ComboSlot> readSlots(const Json& map) {
    const Json* json = find(map, "slots_json");
    if (json && json->is_string()) {
        const QString text = textOf(*json);
        if (!text.trimmed().isEmpty()) {
            const auto decoded = parseJson(text.toStdString());
            if (!decoded || !decoded->is_array())
                return {};
            try {
                return slotsOfList(*decoded);
            } catch (const DomainTypeError&) {
                return {};
            }
        }
    }
    const Json* list = find(map, "slots");
    if (list && list->is_array())
        return slotsOfList(*list);
    return {};
}

QList<qint64> readProductIds(const Json& map) {
    const Json* list = find(map, "allowed_product_ids");
    if (isMissing(list))
        return {};
    if (!list->is_array())
        throw DomainTypeError("expected a list or null under 'allowed_product_ids'");
    QList<qint64> ids;
    for (const Json& element : *list) {
        // Zero doubles as the mark of an unusable element, since the test below drops it: [5, 0,
        // -2, 5] gives [5, 5].
        const qint64 id = lenientInt(&element, 0);
        if (id > 0)
            ids.append(id);
    }
    return ids;
}

} // namespace

ComboSlot ComboSlot::fromMap(const Json& map) {
    ComboSlot s;
    s.name = text(map, "name", QStringLiteral("Choix"));
    s.allowedCategory = optText(map, "allowed_category");
    s.allowedProductIds = readProductIds(map);
    s.isRequired = notZeroNotFalseFlag(map, "is_required");
    (void)optStrictDouble(map, "quantity"); // checked, not kept
    return s;
}

ComboMenu ComboMenu::fromMap(const Json& map) {
    ComboMenu m;
    m.slots = readSlots(map);
    m.id = text(map, "id", QString());
    m.name = text(map, "name", QString());
    m.category = text(map, "category", QStringLiteral("Menus & Formules"));
    m.priceTtc = strictDouble(map, "price_ttc", 0);
    m.vatRate = strictDouble(map, "vat_rate", 10);
    m.imagePath = optText(map, "image_path");
    m.isActive = notZeroNotFalseFlag(map, "is_active");
    return m;
}

} // namespace qorva
