#pragma once

#include "time/date_time.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace qorva {

// A price cut during a daily window on some weekdays: a fixed price, an amount off or a
// percentage off, for all products, one product or one category.
struct PricingRule {
    QString discountType = QStringLiteral("percent"); // "fixed_price", "fixed_amount", else percent
    double discountValue = 0;
    QString targetScope = QStringLiteral("category"); // "all", "product", "category"
    std::optional<QString> targetCategory;
    std::optional<qint64> targetProductId;
    QList<qint64> days = {1, 2, 3, 4, 5, 6, 7}; // 1 Monday ... 7 Sunday; empty means every day
    QString startTime = QStringLiteral("17:00");
    QString endTime = QStringLiteral("20:00"); // end minute excluded
    bool isActive = true;

    // Raises DomainTypeError when `discount_value` or `priority` is neither a number nor null.
    static PricingRule fromMap(const Json& map);

    // `time` is taken as a local time.
    bool isActiveAt(const DateTime& time) const;
    bool isActiveNow() const;
    bool matchesProduct(const QString& category, qint64 productId) const;
    // The rule's price for `price`, between 0 and `price`; not rounded.
    double applyToPrice(double price) const;

    // The minute of the day (0-1439) that "HH:MM" names; anything unreadable counts as 0.
    static int _parseMinutes(const QString& text);
};

} // namespace qorva
