#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace qorva {

// What the answer to a kiosk order says, read from the order's answer map (the master's keys
// merged into the client's own, or an answer the client built itself).
struct KioskOrderAnswer {
    // `success` is the boolean true.
    bool accepted = false;
    // `order_number`, trimmed; "001" when absent or blank.
    QString orderNumber = QStringLiteral("001");
    // `barcode`, else `kiosk_barcode`, trimmed; none when both are absent or blank.
    std::optional<QString> barcode;
    // `total_ttc` when it is a number.
    std::optional<double> totalTtc;
    // `status_code` when it is a number, as an integer.
    std::optional<qint64> statusCode;
    // `code`, else `error_code`, trimmed and upper-cased; empty when both are absent or blank.
    QString code;
    // `queued` is the boolean true: the client kept the order to send it later.
    bool queued = false;
    // `idempotency_key` of a queued answer, trimmed; none otherwise.
    std::optional<QString> idempotencyKey;
    // The sentence for the customer, trimmed, none when blank: `message`, else `error`; for a
    // queued answer the client's notice under `error` comes first.
    std::optional<QString> message;

    static KioskOrderAnswer fromMap(const Json& map);

    // A refusal of items no longer available (status 409 or the code ITEMS_UNAVAILABLE).
    bool itemsUnavailable() const;
    // The master refused this order for good (a 4xx status other than time-out and rate
    // limits): a retry is a new order. Every other failure (queued, no readable answer, a 2xx
    // not read as success, a server error) may have reached the master, so a retry of the same
    // cart keeps the order's idempotency key.
    bool isDefiniteRefusal() const;
};

} // namespace qorva
