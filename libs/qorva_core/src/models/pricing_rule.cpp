/*
 * Reads a timed price cut and answers three separate questions: whether it is active at an
 * instant, whether it covers a product, and what price it gives. No answer checks the others, so
 * `applyToPrice` cuts the price whatever the time or product, and a caller has to combine them.
 */
#include "models/pricing_rule.h"

#include "utils/reading_rules.h"

#include <algorithm>
#include <cmath>

namespace qorva {

namespace {

using namespace rules;

const QList<qint64> allDays = {1, 2, 3, 4, 5, 6, 7};

// The weekdays of a list, in order and with duplicates; elements outside 1-7 are dropped.
QList<qint64> daysOfList(const Json& list) {
    QList<qint64> days;
    for (const Json& element : list) {
        // An element that cannot be read becomes 0, which the range test then drops.
        const qint64 day = lenientInt(&element, 0);
        if (day >= 1 && day <= 7)
            days.append(day);
    }
    return days;
}

// A non-blank text in `days_json` decides alone: if it does not decode to a list, the result is
// all days and `days_of_week` is not consulted. A blank or non-text value falls through to that
// second key.
QList<qint64> readDays(const Json& map) {
    const Json* json = find(map, "days_json");
    if (json && json->is_string()) {
        const QString text = textOf(*json);
        if (!text.trimmed().isEmpty()) {
            const auto decoded = parseJson(text.toStdString());
            if (decoded && decoded->is_array())
                return daysOfList(*decoded);
            return allDays;
        }
    }
    const Json* list = find(map, "days_of_week");
    if (list && list->is_array())
        return daysOfList(*list);
    return allDays;
}

int clampPart(const QString& part, int high) {
    const qint64 value = parseWholeNumber(part).value_or(0);
    return static_cast<int>(std::clamp<qint64>(value, 0, high));
}

} // namespace

PricingRule PricingRule::fromMap(const Json& map) {
    PricingRule r;
    r.days = readDays(map);
    r.discountType = text(map, "discount_type", QStringLiteral("percent"));
    r.discountValue = strictDouble(map, "discount_value", 0);
    r.targetScope = text(map, "target_scope", QStringLiteral("category"));
    r.targetCategory = optText(map, "target_category");
    r.targetProductId = optLenientInt(map, "target_product_id");
    r.startTime = text(map, "start_time", QStringLiteral("17:00"));
    r.endTime = text(map, "end_time", QStringLiteral("20:00"));
    r.isActive = notZeroNotFalseFlag(map, "is_active");
    (void)optStrictDouble(map, "priority"); // checked, not kept
    return r;
}

int PricingRule::_parseMinutes(const QString& text) {
    const QStringList parts = text.split(u':');
    // Exactly two parts are required, so "17:30:00" gives 0. "17:30" gives 17 * 60 + 30 = 1050,
    // and "25:99" is clamped to 23:59, or 1439.
    if (parts.size() != 2)
        return 0;
    return clampPart(parts[0], 23) * 60 + clampPart(parts[1], 59);
}

bool PricingRule::isActiveAt(const DateTime& time) const {
    if (!isActive)
        return false;
    const DateTime local = time.toLocal();
    if (!days.isEmpty() && !days.contains(local.weekday()))
        return false;
    const int now = local.hour() * 60 + local.minute();
    const int start = _parseMinutes(startTime);
    const int end = _parseMinutes(endTime);
    // Equal times give an empty window.
    if (start <= end)
        return start <= now && now < end;
    // The window crosses midnight: 22:00 to 02:00 is 1320 to 120, so 23:00 (1380) and 01:00 (60)
    // are inside. The weekday tested above is that of the instant itself, so 01:00 counts for the
    // new day.
    return now >= start || now < end;
}

bool PricingRule::isActiveNow() const {
    return isActiveAt(DateTime::now());
}

bool PricingRule::matchesProduct(const QString& category, qint64 productId) const {
    if (targetScope == u"all")
        return true;
    if (targetScope == u"product")
        return targetProductId && *targetProductId == productId;
    if (targetScope == u"category") {
        if (!targetCategory)
            return false;
        const QString wanted = targetCategory->trimmed().toLower();
        return !wanted.isEmpty() && wanted == category.trimmed().toLower();
    }
    return false;
}

double PricingRule::applyToPrice(double price) const {
    // Written as a negation so that NaN also ends here, as do zero and negative prices.
    if (!(price > 0))
        return 0;
    double candidate;
    if (discountType == u"fixed_price") {
        candidate = discountValue;
    } else if (discountType == u"fixed_amount") {
        candidate = price - discountValue;
    } else {
        const double percent = std::clamp(discountValue, 0.0, 100.0);
        candidate = price * (1 - percent / 100);
    }
    // This must precede the clamp, which would let NaN through.
    if (std::isnan(candidate))
        return price;
    // The rule can never raise a price: a fixed price of 50 leaves 40 at 40, and 5 off 3 gives 0.
    return std::clamp(candidate, 0.0, price);
}

} // namespace qorva
