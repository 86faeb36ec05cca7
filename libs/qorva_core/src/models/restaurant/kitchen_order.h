#pragma once

#include "models/restaurant/course_type.h"
#include "models/restaurant/kitchen_station.h"
#include "models/restaurant/kitchen_status.h"
#include "time/date_time.h"
#include "utils/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace qorva {

// One item of a kitchen ticket.
struct KitchenOrderItem {
    QString id;
    QString kitchenOrderId;
    qint64 productId = 0;
    QString productRef;
    QString productLabel;
    double quantity = 1;
    CourseType course = CourseType::main;
    KitchenStatus status = KitchenStatus::pending;
    std::vector<QString> modifiers;
    std::optional<QString> notes;
    KitchenStation station = KitchenStation::hotKitchen;
    std::optional<DateTime> preparedAt;

    // Raises DomainTypeError when `product_id` or `quantity` is not a number.
    static KitchenOrderItem fromMap(const Json& map);
    Json toMap() const;

    // A copy with the new status; `preparedAt` is replaced only when a time is given.
    KitchenOrderItem copyWith(KitchenStatus newStatus,
                              std::optional<DateTime> newPreparedAt = std::nullopt) const;
};

// An order as the master's kitchen sees it.
struct KitchenOrder {
    QString id;
    QString orderNumber = QStringLiteral("#01");
    QString orderType = QStringLiteral("dineIn");
    std::optional<QString> tableId;
    std::optional<QString> tableName;
    std::optional<QString> floorName;
    QString serverName = QStringLiteral("Serveur");
    DateTime createdAt;
    KitchenStatus status = KitchenStatus::pending;
    std::vector<KitchenOrderItem> items;
    std::optional<QString> tentNumber;
    std::optional<QString> generalNotes;
    qint64 guestCount = 0;
    std::optional<KitchenStation> station;
    bool isVoidNotice = false;
    std::optional<QString> voidReason;
    bool isPaid = false;
    std::optional<QString> saleId;
    std::optional<qint64> dailyCallNumber;
    bool showOnTv = false;

    struct Changes {
        std::optional<std::vector<KitchenOrderItem>> items;
        std::optional<KitchenStatus> status;
    };

    // Raises DomainTypeError when `guest_count`, `daily_call_number` or a strict number of an
    // item is not a number. A missing or unreadable `created_at` gives `now`.
    static KitchenOrder fromMap(const Json& map, const DateTime& now);
    static KitchenOrder fromMap(const Json& map) { return fromMap(map, DateTime::now()); }
    // The ticket without its items.
    Json toMap() const;
    // The ticket with its items under `items`.
    Json toNetworkMap() const;

    KitchenOrder copyWith(Changes changes) const;

    // The ticket's own station unless it is none or `all`; otherwise the station its items
    // share, or `all`.
    KitchenStation resolvedStation() const;
};

} // namespace qorva
