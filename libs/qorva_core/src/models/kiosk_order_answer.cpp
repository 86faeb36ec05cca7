/*
 * Reads the answer to a kiosk order into typed fields, then classifies a failure from those fields
 * alone. The two tests can both hold: an unqueued, unaccepted 409 means unavailable items and a
 * definite refusal.
 */
#include "models/kiosk_order_answer.h"

#include "utils/reading_rules.h"

namespace qorva {

KioskOrderAnswer KioskOrderAnswer::fromMap(const Json& map) {
    KioskOrderAnswer answer;
    answer.accepted = rules::trueOnlyFlag(map, "success");
    if (auto number = rules::firstNonBlankText(map, {"order_number"}))
        answer.orderNumber = *number;
    answer.barcode = rules::firstNonBlankText(map, {"barcode", "kiosk_barcode"});
    answer.totalTtc = rules::optNumber(map, "total_ttc");
    answer.statusCode = rules::optNumberAsInt(map, "status_code");
    answer.code = rules::firstNonBlankText(map, {"code", "error_code"}).value_or(QString()).toUpper();
    answer.queued = rules::trueOnlyFlag(map, "queued");
    if (answer.queued) {
        answer.idempotencyKey = rules::firstNonBlankText(map, {"idempotency_key"});
        answer.message = rules::firstNonBlankText(map, {"error", "message"});
    } else {
        answer.message = rules::firstNonBlankText(map, {"message", "error"});
    }
    return answer;
}

bool KioskOrderAnswer::itemsUnavailable() const {
    // An unset status never equals 409, so such an answer can still match by its code, which the
    // reader has upper-cased.
    return statusCode == 409 || code == u"ITEMS_UNAVAILABLE";
}

bool KioskOrderAnswer::isDefiniteRefusal() const {
    // Without a status nothing shows that the master decided on the order.
    if (accepted || queued || !statusCode)
        return false;
    const qint64 status = *statusCode;
    // So 404 is definite, while 429 and 503 are not.
    return status >= 400 && status <= 499 && status != 408 && status != 425 && status != 429;
}

} // namespace qorva
