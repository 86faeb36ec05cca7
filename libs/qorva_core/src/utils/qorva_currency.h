#pragma once

#include <QString>

#include <optional>

namespace qorva {

// The text the kiosk shows for a price: 12,50 DH.
class QorvaCurrency {
public:
    QorvaCurrency() = delete;

    // The symbol used when a caller gives none; one for the whole process, "DH" until the
    // client sets it. Read and assign through the reference.
    static QString& currentSymbol();

    // Two decimals (exact ties away from zero), a decimal comma, no grouping, then one space and
    // the trimmed symbol when it is not empty. `symbol` absent means the current symbol; an
    // amount that is not finite counts as 0.
    static QString format(double amount, const std::optional<QString>& symbol = std::nullopt);
};

} // namespace qorva
