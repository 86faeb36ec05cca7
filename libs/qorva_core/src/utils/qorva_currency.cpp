#include "utils/qorva_currency.h"

#include <charconv>
#include <cmath>
#include <string>

namespace qorva {

namespace {

// The magnitude written with exactly two decimals, rounded from the exact binary value with a
// tie going away from zero.
std::string twoDecimals(double magnitude) {
    // A double's exact decimal expansion has at most 1074 fractional digits and 309 integral.
    char buf[1500];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, 1074);
    if (ec != std::errc())
        return "0.00";
    std::string exact(buf, end);
    const auto point = exact.find('.');
    // Integral digits followed by the two decimals, then the rounding from the third.
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, 2);
    bool carry = exact[point + 3] >= '5';
    for (auto i = digits.size(); carry && i > 0; --i) {
        char& d = digits[i - 1];
        carry = d == '9';
        d = carry ? '0' : static_cast<char>(d + 1);
    }
    if (carry)
        digits.insert(digits.begin(), '1');
    return digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
}

} // namespace

QString& QorvaCurrency::currentSymbol() {
    static QString symbol = QStringLiteral("DH");
    return symbol;
}

QString QorvaCurrency::format(double amount, const std::optional<QString>& symbol) {
    const QString usedSymbol = symbol.value_or(currentSymbol()).trimmed();
    if (!std::isfinite(amount))
        amount = 0;
    std::string number = twoDecimals(std::fabs(amount));
    if (amount < 0)
        number.insert(number.begin(), '-');
    QString text = QString::fromLatin1(number.data(), static_cast<qsizetype>(number.size()));
    text.replace(u'.', u',');
    if (usedSymbol.isEmpty())
        return text;
    return text + u' ' + usedSymbol;
}

} // namespace qorva
