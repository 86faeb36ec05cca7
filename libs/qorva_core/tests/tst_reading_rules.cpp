/*
 * Checks how loosely typed JSON values become numbers, flags and text, and also covers base64url
 * coding, date-time text and a scheduler driven by hand. The larger checks are table driven: a
 * slot ending in _data fills rows, and Qt Test then runs the slot of the same name once per row,
 * fetching cells by column name. JSON inputs are kept as JSON text and parsed inside the test, so
 * a row decides both the value and its JSON type. That type matters, because 1, 1.0, "1" and true
 * give different answers under different rules.
 */
#include "time/date_time.h"
#include "time/scheduler.h"
#include "utils/base64url.h"
#include "utils/reading_rules.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace qorva;
using namespace qorva::rules;

// Qt Test stores column values by meta type, so these optionals must be declared at global scope
// before addColumn or QFETCH uses them.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {
// A map holding `literal` (JSON text) under "v"; "<absent>" gives an empty map.
Json holder(const QString& literal) {
    // An absent key and a key holding null are separate inputs: "null" goes through the parser and
    // leaves "v" present in the map.
    if (literal == u"<absent>")
        return Json::object();
    Json map = Json::object();
    map["v"] = parseJson(literal.toStdString()).value();
    return map;
}
} // namespace

class TestReadingRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The literal column is JSON source, so a text value carries its own quotes inside the C++
    // string.
    void textForm_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer") << "12"
                                 << "12";
        // The number's JSON type survives into its text: 12 gives "12" while 12.0 gives "12.0",
        // though the two are equal in value.
        QTest::newRow("integral double keeps .0") << "12.0"
                                                  << "12.0";
        QTest::newRow("fraction") << "35.5"
                                  << "35.5";
        QTest::newRow("negative") << "-0.25"
                                  << "-0.25";
        QTest::newRow("small decimal") << "0.000001"
                                       << "0.000001";
        // Plain decimals reach down to 0.000001; a smaller magnitude such as this one switches to
        // exponent form.
        QTest::newRow("below 1e-6") << "1.5e-7"
                                    << "1.5e-7";
        // At the large end 1e20 is still spelled out, with the ".0" of a double, and 1e21 is the
        // first row in exponent form, with an explicit plus sign.
        QTest::newRow("large decimal") << "1e20"
                                       << "100000000000000000000.0";
        QTest::newRow("1e21") << "1e21"
                              << "1e+21";
        QTest::newRow("1.5e21") << "1.5e21"
                                << "1.5e+21";
        QTest::newRow("shortest") << "0.1"
                                  << "0.1";
        QTest::newRow("true") << "true"
                              << "true";
        QTest::newRow("false") << "false"
                               << "false";
        QTest::newRow("text kept untrimmed") << R"(" a ")"
                                             << " a ";
        // Text inside a list loses its quotes, so the result is for display or matching and is not
        // JSON that can be parsed back.
        QTest::newRow("list") << "[1, \"x\"]"
                              << "[1, x]";
        // This is 2^64 - 1, above the qint64 maximum, so the digits survive only if the value
        // stays unsigned instead of passing through qint64 or double.
        QTest::newRow("big unsigned") << "18446744073709551615"
                                      << "18446744073709551615";
    }
    void textForm() {
        QFETCH(QString, literal);
        QFETCH(QString, expected);
        QCOMPARE(textOf(parseJson(literal.toStdString()).value()), expected);
    }

    // Every rule against the same column of inputs.
    void rules_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<std::optional<double>>("lenient");
        QTest::addColumn<std::optional<qint64>>("lenientInteger");
        QTest::addColumn<bool>("oneOrTrue");
        QTest::addColumn<bool>("trueOnly");
        QTest::addColumn<bool>("notFalse");
        QTest::addColumn<bool>("notZeroNotFalse");
        QTest::addColumn<bool>("parsedDefaultFalse");
        using OD = std::optional<double>;
        using OI = std::optional<qint64>;
        // An empty optional means the rule found no number, which differs from finding zero. The
        // named constants also give each cell the exact type of its column, which Qt Test checks.
        const OD noD;
        const OI noI;
        QTest::newRow("absent") << "<absent>" << noD << noI << false << false << true << true << false;
        QTest::newRow("null") << "null" << noD << noI << false << false << true << true << false;
        QTest::newRow("int 1") << "1" << OD(1) << OI(1) << true << false << true << true << true;
        QTest::newRow("int 0") << "0" << OD(0) << OI(0) << false << false << true << false << false;
        QTest::newRow("int 2") << "2" << OD(2) << OI(2) << false << false << true << true << true;
        // A double is refused by the integer rule even when it is whole, yet it still counts as
        // one for the oneOrTrue rule.
        QTest::newRow("double 1.0") << "1.0" << OD(1) << noI << true << false << true << true << true;
        QTest::newRow("double 0.0") << "0.0" << OD(0) << noI << false << false << true << false << false;
        QTest::newRow("fraction") << "2.5" << OD(2.5) << noI << false << false << true << true << true;
        // Surrounding spaces are ignored and the point is accepted, so " 35.50 " reads as 35.5,
        // but it is no whole number for the integer rule.
        QTest::newRow("numeric text")
            << R"(" 35.50 ")" << OD(35.5) << noI << false << false << true << true << false;
        QTest::newRow("integer text")
            << R"(" -7 ")" << OD(-7) << OI(-7) << false << false << true << true << false;
        // Only parsedFlag takes the text "1" as true; oneOrTrueFlag wants the number 1 or the
        // boolean, so quoting the value changes its answer.
        QTest::newRow("text 1") << R"("1")" << OD(1) << OI(1) << false << false << true << true << true;
        QTest::newRow("text TRUE") << R"(" TRUE ")" << noD << noI << false << false << true << true << true;
        // A comma ends in no value at all; the leading 35 is not salvaged.
        QTest::newRow("comma decimal")
            << R"("35,50")" << noD << noI << false << false << true << true << false;
        QTest::newRow("blank text") << R"("  ")" << noD << noI << false << false << true << true << false;
        QTest::newRow("NaN text") << R"("NaN")" << noD << noI << false << false << true << true << false;
        // 1e999 is beyond the range of a double and must give no value, not infinity.
        QTest::newRow("overflow text")
            << R"("1e999")" << noD << noI << false << false << true << true << false;
        QTest::newRow("hex text") << R"("0x10")" << noD << noI << false << false << true << true << false;
        // Digits outside ASCII are refused, even though Unicode classes them as decimal digits.
        QTest::newRow("arabic digits") << R"("١٢")" << noD << noI << false << false << true << true << false;
        QTest::newRow("true") << "true" << noD << noI << true << true << true << true << true;
        QTest::newRow("false") << "false" << noD << noI << false << false << false << false << false;
        QTest::newRow("list") << "[1]" << noD << noI << false << false << true << true << false;
    }
    void rules() {
        QFETCH(QString, literal);
        const Json m = holder(literal);
        // The double rule takes the result of find, while the other rules take the map and key and
        // do the lookup themselves. QTEST compares each result with the named column of the
        // current row.
        QTEST(optLenientDouble(find(m, "v")), "lenient");
        QTEST(optLenientInt(m, "v"), "lenientInteger");
        QTEST(oneOrTrueFlag(m, "v"), "oneOrTrue");
        QTEST(trueOnlyFlag(m, "v"), "trueOnly");
        QTEST(notFalseFlag(m, "v"), "notFalse");
        QTEST(notZeroNotFalseFlag(m, "v"), "notZeroNotFalse");
        QTEST(parsedFlag(m, "v", false), "parsedDefaultFalse");
        // With a false default, a false result could be either a parsed answer or the fallback.
        // Repeating the call with a true default shows that these inputs really take the fallback.
        if (literal == u"<absent>" || literal == u"[1]" || literal == u"\"  \"")
            QVERIFY(parsedFlag(m, "v", true)); // unreadable: the default
    }

    // The strict rules accept JSON numbers, use the default for null or a missing key, and throw
    // for text and booleans instead of converting them.
    void strictRules() {
        const Json m = parseJson(std::string_view(
                                     R"({"i": 7, "d": -2.9, "t": "7", "b": true, "n": null, "big": 1e300})"))
                           .value();
        QCOMPARE(strictInt(m, "i", 0), 7);
        // The fraction is cut toward zero, so -2.9 gives -2, where rounding down would give -3.
        QCOMPARE(strictInt(m, "d", 0), -2);
        QCOMPARE(strictInt(m, "n", 5), 5);
        QCOMPARE(strictInt(m, "absent", 5), 5);
        // 1e300 cannot be held in a qint64, and a plain cast would be undefined behaviour, so the
        // result is held at the maximum.
        QCOMPARE(strictInt(m, "big", 0), std::numeric_limits<qint64>::max());
        QCOMPARE(strictDouble(m, "i", 0), 7.0);
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, strictInt(m, "t", 0));
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, strictDouble(m, "b", 0));
        // A missing or null flag counts as set; among these inputs only the integer 0 clears it,
        // and a boolean is a type error.
        QVERIFY(integerFlag(m, "absent"));
        QVERIFY(integerFlag(m, "n"));
        QVERIFY(integerFlag(m, "i"));
        QVERIFY(!integerFlag(parseJson(std::string_view(R"({"f": 0})")).value(), "f"));
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, integerFlag(m, "b"));
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, integerFlag(m, "t"));
    }

    void lenientOverSynonyms() {
        const auto read = [](const char* text) {
            return lenientDoubleOver(parseJson(std::string_view(text)).value(), {"price_ht", "price"}, 0);
        };
        // A real number under a later key wins over numeric text under an earlier one, so 11 is
        // returned and not 12.5.
        QCOMPARE(read(R"({"price_ht": "12.5", "price": 11})"), 11.0);
        QCOMPARE(read(R"({"price_ht": "12.5"})"), 12.5);
        QCOMPARE(read(R"({"price_ht": 10, "price": 11})"), 10.0);
        QCOMPARE(read(R"({"price_ht": null, "price": "9"})"), 9.0);
        // Without a number, the first non-null key alone is parsed. "x" fails and gives the
        // default 0, without moving on to "9".
        QCOMPARE(read(R"({"price_ht": "x", "price": "9"})"), 0.0);
        QCOMPARE(read("{}"), 0.0);
    }

    void wholeNumbersAndClamps() {
        // The minimum has a magnitude one larger than the maximum, so building the positive value
        // first and negating it would overflow.
        QCOMPARE(parseWholeNumber(u"-9223372036854775808"), std::numeric_limits<qint64>::min());
        QCOMPARE(parseWholeNumber(u"9223372036854775807"), std::numeric_limits<qint64>::max());
        // Text one past the maximum is refused, whereas truncateToInt64 clamps a double that is
        // too large.
        QCOMPARE(parseWholeNumber(u"9223372036854775808"), std::nullopt);
        QCOMPARE(parseWholeNumber(u"+12"), 12);
        QCOMPARE(parseWholeNumber(u"-"), std::nullopt);
        QCOMPARE(truncateToInt64(std::nan("")), 0);
        QCOMPARE(truncateToInt64(-1e300), std::numeric_limits<qint64>::min());
        QCOMPARE(truncateToInt64(-2.9), -2);
    }

    void base64Url() {
        // Twelve bytes encode to sixteen characters. The group C3 A9 3F ends in six set bits,
        // value 63, which is "_" in the URL alphabet and "/" in the standard one.
        const QByteArray bytes("{\"a\":\"\xc3\xa9?>\"}");
        const QByteArray encoded = base64UrlEncode(bytes);
        QVERIFY(!encoded.contains('+') && !encoded.contains('/'));
        QCOMPARE(encoded.size() % 4, 0);
        QCOMPARE(base64UrlDecode(encoded).value(), bytes);
        // The decoder must take both alphabets, so the same text is rewritten with the standard
        // characters and decoded again.
        QByteArray standard = encoded;
        standard.replace('-', '+').replace('_', '/');
        QCOMPARE(base64UrlDecode(standard).value(), bytes);
        QCOMPARE(base64UrlDecode(QByteArray("YWI")), std::nullopt); // unpadded
        QCOMPARE(base64UrlDecode(QByteArray("YW I=")), std::nullopt);
        // The length is a valid multiple of four here, so it is the padding in the middle that
        // must be refused.
        QCOMPARE(base64UrlDecode(QByteArray("Y=Jj")), std::nullopt);
        // Empty input is a success holding no bytes, distinct from the nullopt of malformed input.
        QCOMPARE(base64UrlDecode(QByteArray()).value(), QByteArray());
    }

    void dateTimeParseAndWrite_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written"); // empty: does not parse
        // Text without a zone stays local and is written without a suffix. Three fraction digits
        // are written unless microseconds are needed, as in the next row.
        QTest::newRow("local millis") << "2024-05-01T12:30:05.250"
                                      << "2024-05-01T12:30:05.250";
        QTest::newRow("local micros") << "2026-03-14T12:30:05.123456"
                                      << "2026-03-14T12:30:05.123456";
        QTest::newRow("utc") << "2024-05-01T12:30:05Z"
                             << "2024-05-01T12:30:05.000Z";
        // The offset is applied and then dropped: 12:30:05 at +02:00 is 10:30:05 in UTC, written
        // with Z.
        QTest::newRow("offset converts") << "2024-05-01T12:30:05+02:00"
                                         << "2024-05-01T10:30:05.000Z";
        // Subtracting a negative offset adds time: 23:30 plus 1:30 is 01:00 the next day. The row
        // also covers a space separator, absent seconds and an offset without a colon.
        QTest::newRow("negative offset") << "2024-05-01 23:30-0130"
                                         << "2024-05-02T01:00:00.000Z";
        QTest::newRow("compact") << "20240501T123005"
                                 << "2024-05-01T12:30:05.000";
        QTest::newRow("date only") << "2024-05-01"
                                   << "2024-05-01T00:00:00.000";
        // The seventh fraction digit is cut off; rounding would have ended in 123457.
        QTest::newRow("long fraction truncated") << "2024-05-01T12:30:05.1234567Z"
                                                 << "2024-05-01T12:30:05.123456Z";
        QTest::newRow("garbage") << "yesterday"
                                 << "";
        QTest::newRow("bad month") << "2024-13-01"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void dateTimeParseAndWrite() {
        QFETCH(QString, text);
        QFETCH(QString, written);
        const auto parsed = DateTime::parse(text);
        QCOMPARE(parsed.has_value(), !written.isEmpty());
        if (parsed) {
            QCOMPARE(parsed->toIso8601(), written);
            // Written text must parse back to an equal value, including its local or UTC form.
            QCOMPARE(DateTime::parse(parsed->toIso8601()), parsed);
        }
    }

    void manualSchedulerFiresInOrder() {
        ManualScheduler s;
        QStringList log;
        const auto t0 = s.now().microsSinceEpoch();
        // The label is taken from the scheduler's clock inside the callback, so "p5" proves the
        // clock stands at the due time during the call and not already at 12 seconds.
        s.periodic(std::chrono::seconds(5),
                   [&] { log << QStringLiteral("p%1").arg((s.now().microsSinceEpoch() - t0) / 1000000); });
        // Due at the same instant as the first periodic call; the one registered first fires
        // first, hence "p5" before "once".
        const auto once = s.singleShot(std::chrono::seconds(5), [&] { log << QStringLiteral("once"); });
        const auto cancelled = s.singleShot(std::chrono::seconds(1), [&] { log << QStringLiteral("never"); });
        s.cancel(cancelled);
        QVERIFY(s.isActive(once));
        // One advance runs the calls due at 5 and 10 seconds; the next periodic one, at 15, lies
        // beyond it.
        s.advance(std::chrono::seconds(12));
        QCOMPARE(log, (QStringList{"p5", "once", "p10"}));
        QVERIFY(!s.isActive(once));
        // The clock ends at the full 12 seconds requested, not at the last firing.
        QCOMPARE(s.now().microsSinceEpoch() - t0, 12000000);
    }
};

QTEST_GUILESS_MAIN(TestReadingRules)
#include "tst_reading_rules.moc"
