/*
 * Checks the text QorvaCurrency makes of an amount: two decimals after a comma, no grouping, then
 * a space and the trimmed symbol unless it is blank. The table passes a symbol with each amount,
 * while the other slots let format fall back on the current symbol. That symbol is shared state
 * reached through a reference, so the slot that changes it puts the old one back. Qt Test runs
 * slots in declaration order, which is why the check of the initial symbol has to stay first.
 */
#include "utils/qorva_currency.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace qorva;

class TestCurrency : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs first: nothing has set the symbol yet.
    void symbolIsDhAtStart() {
        QCOMPARE(QorvaCurrency::currentSymbol(), QStringLiteral("DH"));
        QCOMPARE(QorvaCurrency::format(109), QStringLiteral("109,00 DH"));
    }

    void format_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("expected");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("12.5 DH") << 12.5 << "DH"
                                 << "12,50 DH";
        QTest::newRow("symbol trimmed") << 12.5 << "  €  "
                                        << "12,50 €";
        QTest::newRow("empty symbol") << 12.5 << ""
                                      << "12,50";
        QTest::newRow("blank symbol") << 12.5 << "   "
                                      << "12,50";
        QTest::newRow("zero") << 0.0 << "DH"
                              << "0,00 DH";
        QTest::newRow("no grouping") << 1234.5 << "DH"
                                     << "1234,50 DH";
        // Amounts that are not finite print as zero with the symbol, so neither nan nor inf
        // reaches the text.
        QTest::newRow("NaN") << std::nan("") << "DH"
                             << "0,00 DH";
        QTest::newRow("infinity") << inf << "DH"
                                  << "0,00 DH";
        QTest::newRow("minus infinity") << -inf << "DH"
                                        << "0,00 DH";
        QTest::newRow("negative") << -3.456 << ""
                                  << "-3,46";
        // The sign comes from the amount before rounding, so -0.001 keeps its minus although its
        // digits round to zero. The next value, -0.0, is not less than zero and prints without
        // one.
        QTest::newRow("tiny negative keeps its sign") << -0.001 << ""
                                                      << "-0,00";
        QTest::newRow("negative zero") << -0.0 << ""
                                       << "0,00";
        // 0.125 is one eighth and held exactly, so this is a true tie. Rounding half to even would
        // give 0,12.
        QTest::newRow("exact tie away from zero") << 0.125 << ""
                                                  << "0,13";
        QTest::newRow("negative exact tie") << -0.125 << ""
                                            << "-0,13";
        // The double lies slightly below 2.675, so its exact value rounds down. Multiplying by 100
        // first would give 267.5 and then 2,68.
        QTest::newRow("2.675 held below") << 2.675 << ""
                                          << "2,67";
        QTest::newRow("1.005 held below") << 1.005 << ""
                                          << "1,00";
        QTest::newRow("carry into units") << 9.995 << ""
                                          << "9,99"; // held as 9.99499...
        QTest::newRow("carry through nines") << 99.999 << ""
                                             << "100,00";
        // Too large for a count of cents in 64 bits, so the digits cannot come from an integer
        // conversion.
        QTest::newRow("large") << 1e21 << ""
                               << "1000000000000000000000,00";
        // All 309 digits before the comma must be exact. Multiplying this amount by 100 would
        // overflow to infinity.
        QTest::newRow("largest double")
            << std::numeric_limits<double>::max() << ""
            << QStringLiteral(
                   "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
                   "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
                   "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
                   "168738177180919299881250404026184124858368,00");
        QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << ""
                                            << "0,00";
    }
    void format() {
        QFETCH(double, amount);
        QFETCH(QString, symbol);
        QFETCH(QString, expected);
        QCOMPARE(QorvaCurrency::format(amount, symbol), expected);
    }

    void noSymbolUsesCurrentOne() {
        const QString saved = QorvaCurrency::currentSymbol();
        QorvaCurrency::currentSymbol() = QStringLiteral("€");
        QCOMPARE(QorvaCurrency::format(109), QStringLiteral("109,00 €"));
        // An explicit empty symbol is still a symbol given.
        QCOMPARE(QorvaCurrency::format(109, QString()), QStringLiteral("109,00"));
        // The blanks are stored as given through the reference; format trims them when it writes
        // the amount.
        QorvaCurrency::currentSymbol() = QStringLiteral(" MAD ");
        QCOMPARE(QorvaCurrency::format(59), QStringLiteral("59,00 MAD"));
        QorvaCurrency::currentSymbol() = QString();
        QCOMPARE(QorvaCurrency::format(59), QStringLiteral("59,00"));
        QorvaCurrency::currentSymbol() = saved;
    }
};

QTEST_GUILESS_MAIN(TestCurrency)
#include "tst_currency.moc"
