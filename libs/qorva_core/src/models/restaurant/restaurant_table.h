#pragma once

#include "models/restaurant/billiard_session.h"
#include "time/date_time.h"
#include "utils/enum_text.h"
#include "utils/json.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace qorva {

// The drawn shape of a table.
enum class TableShape { square, round, rectangle, booth };

template <> struct EnumInfo<TableShape> {
    static constexpr std::string_view typeName = "TableShape";
    static constexpr std::array<std::string_view, 4> names = {"square", "round", "rectangle", "booth"};
};

// Lower-cased (not trimmed), with the master's French words; anything else gives `square`.
template <> TableShape fromString<TableShape>(QStringView text);

// The service state of a table.
enum class TableStatus { free, occupied, kitchenSent, billRequested, paidCleaning };

template <> struct EnumInfo<TableStatus> {
    static constexpr std::string_view typeName = "TableStatus";
    static constexpr std::array<std::string_view, 5> names = {"free", "occupied", "kitchenSent",
                                                              "billRequested", "paidCleaning"};
};

// Lower-cased (not trimmed), with the master's French words; anything else gives `free`.
template <> TableStatus fromString<TableStatus>(QStringView text);

// A dining table or one of the game tables.
enum class TableKind { dining, billiardPool, snooker, consoleVip };

template <> struct EnumInfo<TableKind> {
    static constexpr std::string_view typeName = "TableKind";
    static constexpr std::array<std::string_view, 4> names = {"dining", "billiardPool", "snooker",
                                                              "consoleVip"};
};

// Trimmed and lower-cased; no text, a blank one and any unknown one give `dining`.
template <> TableKind fromString<TableKind>(QStringView text);

// The kind of relay that switches a game table's lamp.
enum class BilliardRelayType { none, shellyHttp, modbusTcp, customHttp };

template <> struct EnumInfo<BilliardRelayType> {
    static constexpr std::string_view typeName = "BilliardRelayType";
    static constexpr std::array<std::string_view, 4> names = {"none", "shellyHttp", "modbusTcp",
                                                              "customHttp"};
};

// Trimmed and lower-cased; no text, a blank one and any unknown one give `none`.
template <> BilliardRelayType fromString<BilliardRelayType>(QStringView text);

// How the relay is driven: held on while the table plays, or pulsed like a coin mechanism.
enum class BilliardRelayTriggerMode { lampOnOff, coinPulse };

template <> struct EnumInfo<BilliardRelayTriggerMode> {
    static constexpr std::string_view typeName = "BilliardRelayTriggerMode";
    static constexpr std::array<std::string_view, 2> names = {"lampOnOff", "coinPulse"};
};

// Trimmed and lower-cased; no text, a blank one and any unknown one give `lampOnOff`.
template <> BilliardRelayTriggerMode fromString<BilliardRelayTriggerMode>(QStringView text);

// A table of the master's floor plan with its live state; replaced whole on every change.
struct RestaurantTable {
    QString id;
    QString floorId;
    QString numberOrName = QStringLiteral("T1");
    qint64 seats = 4;
    TableShape shape = TableShape::square;
    double posX = 100;
    double posY = 100;
    double width = 110;
    double height = 110;
    TableStatus status = TableStatus::free;
    std::optional<QString> activeOrderId;
    std::optional<QString> activeOrderNumber;
    std::optional<QString> waiterName;
    std::optional<qint64> activeWaiterId;
    std::optional<qint64> assignedWaiterId;
    std::optional<QString> assignedWaiterName;
    std::optional<DateTime> seatedAt;
    double totalAmount = 0;
    qint64 guestCount = 0;
    std::optional<QString> notes;
    TableKind tableKind = TableKind::dining;
    BilliardBillingMode billiardBillingMode = BilliardBillingMode::hourly;
    double hourlyRate = 60;
    double nightHourlyRate = 0;
    double perGameRate = 10;
    BilliardRelayType relayType = BilliardRelayType::none;
    std::optional<QString> relayHost;
    qint64 relayChannel = 1;
    BilliardRelayTriggerMode relayTriggerMode = BilliardRelayTriggerMode::lampOnOff;

    // Raises DomainTypeError when a numeric key holds anything but a number.
    static RestaurantTable fromMap(const Json& map);
};

// A room of the floor plan.
struct Floor {
    QString id;
    QString name = QStringLiteral("Salle");
    qint64 orderIndex = 0;
    double gridWidth = 1200;
    double gridHeight = 800;
    std::optional<QString> colorHex;
    bool isActive = true;

    // Raises DomainTypeError when a numeric key holds anything but a number, or `is_active`
    // anything but an integer (a boolean included) or null.
    static Floor fromMap(const Json& map);
};

} // namespace qorva
