// The simdjson reader against the nlohmann one: the same values (kinds, key order, doubles bit
// for bit) and the same refusals, on literal edge cases, generated snapshots, the fuzz corpora
// and random texts with their mutations. A document that leaves lists out gives the same value,
// and its lists read in place give the record readers what the value's lists give them.
#include "generated_snapshot.h"
#include "utils/json.h"
#include "utils/json_document.h"
#include "utils/reading_rules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace qorva;

namespace {

// type_name() says number for all three numeric kinds. Naming them apart lets a check tell 42 from
// 42.0, and a signed zero from an unsigned one.
std::string kindOf(const Json& value) {
    switch (value.type()) {
    case Json::value_t::number_unsigned:
        return "unsigned";
    case Json::value_t::number_integer:
        return "integer";
    case Json::value_t::number_float:
        return "float";
    default:
        return value.type_name();
    }
}

// A printable form of a parse result: its compact text and kind.
std::string shown(const std::optional<Json>& value) {
    // The kind is needed beside the text: -0 and 0 both print as 0, but the first is shown as 0
    // (integer) and the second as 0 (unsigned).
    return value ? dumpJson(*value) + " (" + kindOf(*value) + ")" : std::string("refused");
}

// What each rule of the record readers makes of one field.
Json ruleResults(const rules::Field& field) {
    // A field is missing both when its key is absent and when its value is null; json() still
    // points to a value in the second case. Keeping the two words apart catches a reader that
    // confuses them.
    if (field.missing())
        return field.json() ? "null" : "absent";
    // Each rule adds exactly one entry, with "-" for no value, so entries at the same position
    // come from the same rule on both sides of a comparison.
    Json out = Json::array();
    out.push_back(field.textForm().toStdString());
    const std::optional<qint64> whole = rules::optLenientInt(field);
    out.push_back(whole ? Json(static_cast<std::int64_t>(*whole)) : Json("-"));
    const std::optional<double> number = rules::optLenientDouble(field);
    out.push_back(number ? Json(*number) : Json("-"));
    out.push_back(rules::oneOrTrueFlag(field));
    out.push_back(rules::trueOnlyFlag(field));
    try {
        // The strict rule throws on a value of the wrong type. Its message goes into the result,
        // so both ways of reading must fail with the same words; the fixed name "k" serves every
        // field.
        const std::optional<qint64> strict = rules::optStrictInt(field, "k");
        out.push_back(strict ? Json(static_cast<std::int64_t>(*strict)) : Json("-"));
    } catch (const DomainTypeError& e) {
        out.push_back(e.what());
    }
    return out;
}

// The keys a document leaves out in the checks, and those its records are read under.
constexpr std::string_view kListKeys[] = {"k0", "k1", "a"};
// Built on first use and then shared. The order of the keys gives each field its place: fields[0]
// is k0 and fields[3] is a. The names k0 to k2 are among those TextGenerator::object writes, so
// random records fill some of these fields.
const rules::KeyTable& recordKeys() {
    static const rules::KeyTable keys{"k0", "k1", "k2", "a", "b", "x"};
    return keys;
}

// Expects one entry for each key of recordKeys(). Keys a record lacks still take a place in the
// row, as "absent".
Json recordRow(const rules::Field* fields) {
    Json row = Json::array();
    for (int place = 0; place < recordKeys().size(); ++place)
        row.push_back(ruleResults(fields[place]));
    return row;
}

// The lists a document left out of `inPlace` read in place, and the same lists of `whole` (the
// same map, parsed whole) read through collectFields; the maps inside `inPlace` too when `top`.
void readLists(JsonDocument& document, const Json& inPlace, const Json& whole, bool top, Json& fromDocument,
               Json& fromValue) {
    if (!inPlace.is_object())
        return;
    for (const std::string_view key : kListKeys) {
        // False when this map has no list left out under the key. Such keys are covered by the
        // comparison of whole values in documentAgrees.
        if (!document.holdsList(inPlace, key))
            continue;
        // The fields are turned into a row inside the callback, so nothing here relies on them
        // after it returns.
        document.readList(inPlace, key, recordKeys(),
                          [&](const rules::Field* fields) { fromDocument.push_back(recordRow(fields)); });
        for (const Json& element : whole.at(std::string(key))) {
            // Elements that are not maps yield no record. readList has to pass over them too:
            // [1,{"k0":2}] must give one row on each side, or the arrays would differ in length.
            if (!element.is_object())
                continue;
            // A fresh vector for each element, so that a key missing from one record cannot show
            // the value of the record before it.
            std::vector<rules::Field> fields(static_cast<size_t>(recordKeys().size()));
            rules::collectFields(element, recordKeys(), fields.data());
            fromValue.push_back(recordRow(fields.data()));
        }
    }
    // Goes down one level only, because the nested call passes false. That reaches the list under
    // a inside m in TextGenerator::records; values that are not maps return at once.
    if (top)
        for (const auto& [key, value] : inPlace.items())
            readLists(document, value, whole.at(key), false, fromDocument, fromValue);
}

// How many records the checks have read in place so far.
int recordsReadInPlace = 0;

// A document of `text` agrees with parseJson; on a failure, says how.
bool documentAgrees(std::string_view text, const std::optional<Json>& whole, std::string* why) {
    // Copies the bytes with an explicit length, so a NUL inside the text does not end it.
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    std::optional<JsonDocument> document = JsonDocument::parse(bytes, kListKeys);
    if (document.has_value() != whole.has_value()) {
        *why = "the document " + std::string(document ? "reads" : "refuses") + " it";
        return false;
    }
    // Both sides refused the text, so there is no value to compare. Past this point document and
    // whole both hold one.
    if (!document)
        return true;
    // First check: takeValue has to hand back the complete value, with the lists that were left
    // out in their places. It consumes the document, which is why the text is parsed again below
    // for the second check.
    const std::optional<Json> taken = std::move(*document).takeValue();
    if (!sameJson(*taken, *whole)) {
        *why = "the document's value " + shown(taken);
        return false;
    }
    document = JsonDocument::parse(bytes, kListKeys);
    Json fromDocument = Json::array();
    Json fromValue = Json::array();
    // Fills both arrays in one walk, so rows stand in the same order and can be compared directly.
    readLists(*document, document->value(), *whole, true, fromDocument, fromValue);
    // Counted so that randomTextsAndMutations can tell whether reading in place was exercised at
    // all.
    recordsReadInPlace += static_cast<int>(fromDocument.size());
    // Two empty arrays agree as well, which is the normal case for a text without lists under
    // these keys.
    if (!sameJson(fromDocument, fromValue)) {
        *why = "records in place " + dumpJson(fromDocument).substr(0, 400) + ", from the value " +
               dumpJson(fromValue).substr(0, 400);
        return false;
    }
    return true;
}

// Both readers agree on `text`, and a document of it agrees with them; on a failure, names it.
bool agree(std::string_view text, std::string* why = nullptr) {
    const std::optional<Json> fast = parseJson(text);
    const std::optional<Json> slow = parseJsonNlohmann(text);
    // Both must accept or both refuse. Values are compared with sameJson because the == of
    // nlohmann's library takes 1 and 1.0 for equal, and 0.0 and -0.0 too.
    const bool same = fast.has_value() == slow.has_value() && (!fast || sameJson(*fast, *slow));
    std::string documentWhy;
    // The document is tried only when the two readers agree, since its check takes the simdjson
    // value as the reference.
    const bool documentSame = same && documentAgrees(text, fast, &documentWhy);
    if (!documentSame && why) {
        *why = "text " + dumpJson(Json(std::string(text.substr(0, 200)))) + ": simdjson " + shown(fast) +
               ", nlohmann " + shown(slow) + (same ? "; " + documentWhy : std::string());
    }
    return documentSame;
}

// Random JSON texts written by hand, so that number forms, escapes, white space and repeated
// keys appear as a master could send them, not as dumpJson would write them.
class TextGenerator {
public:
    // A fixed seed repeats the same texts from run to run with the same standard library, so a
    // failure can be reproduced.
    explicit TextGenerator(unsigned seed) : m_random(seed) {}

    std::string value(int depth = 0) {
        // Above the depth limit, cases 6 to 8 open a map or a list in three of nine draws. From
        // the limit on only cases 0 to 5 can come up, which is what ends the recursion.
        switch (pick(depth < kScalarDepth ? 9 : 6)) {
        case 0:
            return number();
        case 1:
            return string();
        case 2:
            return pick(2) ? "true" : "false";
        case 3:
            return "null";
        case 4:
        case 5:
            return number();
        case 6:
        case 7:
            return object(depth);
        default:
            return array(depth);
        }
    }

    // A map with lists of records under the keys a document leaves out, at the top and in a map
    // inside it, now and then repeated or replaced by another value.
    std::string records() {
        // A repeated key takes its last value, so the second k0 or a can replace a list by another
        // list or by something that is no list. The document must then forget the list it met
        // first.
        std::string out = "{\"k0\":" + recordList() + ",\"m\":{\"a\":" + recordList();
        if (pick(3) == 0)
            out += ",\"a\":" + (pick(2) ? recordList() : value(1));
        out += "}";
        if (pick(3) == 0)
            out += ",\"k0\":" + (pick(2) ? recordList() : value(1));
        return out + "}";
    }

    // One byte changed, dropped, doubled, or the text cut short.
    std::string mutated(std::string text) {
        // An empty text has no position to change, and pick(0) would ask for a range that ends
        // below its start.
        if (text.empty())
            return text;
        const size_t at = static_cast<size_t>(pick(static_cast<int>(text.size())));
        static const char replacements[] = "{}[]\",:\\0-.eE \x01\x80\xff\xc3u";
        switch (pick(4)) {
        case 0:
            // sizeof counts the closing NUL of the literal; subtracting one keeps it out of the
            // draw.
            text[at] = replacements[pick(static_cast<int>(sizeof replacements - 1))];
            break;
        case 1:
            text.erase(at, 1);
            break;
        case 2:
            text.insert(at, 1, text[at]);
            break;
        default:
            // Cutting at position 0 gives the empty text, which both readers have to refuse.
            text.resize(at);
            break;
        }
        return text;
    }

private:
    // From this depth on, only numbers, strings and literals.
    static constexpr int kScalarDepth = 6;

    // Gives 0 to n - 1, both included, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    std::string space() {
        static const char* forms[] = {"", "", "", " ", "\n", "\t", "\r\n  "};
        return forms[pick(7)];
    }

    std::string number() {
        // Gathers the edges of the number rules: the limits of signed and unsigned 64 bits and the
        // values just past them, minus zero in both kinds, underflow and overflow. The entries 01,
        // 1. and - are not JSON, so a text containing one must be refused by both readers.
        static const char* fixed[] = {"0",
                                      "-0",
                                      "-0.0",
                                      "0.0",
                                      "42",
                                      "-42",
                                      "42.0",
                                      "4.2e1",
                                      "1E+2",
                                      "1e-2",
                                      "-1e-400",
                                      "1e400",
                                      "123456789012345678901234567890",
                                      "9223372036854775807",
                                      "9223372036854775808",
                                      "-9223372036854775808",
                                      "-9223372036854775809",
                                      "18446744073709551615",
                                      "18446744073709551616",
                                      "3.141592653589793238462643383279",
                                      "2.2250738585072011e-308",
                                      "0.1",
                                      "01",
                                      "1.",
                                      "-"};
        if (pick(3) == 0)
            return fixed[pick(static_cast<int>(std::size(fixed)))];
        std::string out = pick(4) == 0 ? "-" : "";
        out += std::to_string(std::uniform_int_distribution<long long>(0, 99999999)(m_random));
        // The digits are appended without padding, so a draw of 5 gives .5 and not .005.
        if (pick(3) == 0)
            out += "." + std::to_string(pick(1000));
        if (pick(5) == 0)
            out += (pick(2) ? "e" : "E") + std::string(pick(2) ? "-" : "") + std::to_string(pick(30));
        return out;
    }

    std::string string() {
        // Pieces are JSON source, so "\\n" here stands for a backslash and an n. Some are invalid
        // on purpose, such as the raw tab, the broken UTF-8 and the unknown escape. Others, like
        // "{[" and ",-0]", look like structure or numbers but must remain plain text inside a
        // string.
        static const char* pieces[] = {"a",
                                       "Plat du jour",
                                       "\\\"",
                                       "\\\\",
                                       "\\/",
                                       "\\n",
                                       "\\u00e9",
                                       "\\u0000",
                                       "\\ud83c\\udf54",
                                       "\\ud800",
                                       "\\udc00",
                                       "é",
                                       "طاجين",
                                       "🍔",
                                       "\t",
                                       "\x7f",
                                       "{[",
                                       "2024-05-01",
                                       "A-0",
                                       ",-0]",
                                       "\xc3",
                                       "\xed\xa0\x80",
                                       "\\x"};
        std::string out = "\"";
        const int count = pick(4);
        for (int i = 0; i < count; ++i)
            out += pieces[pick(static_cast<int>(std::size(pieces)))];
        return out + "\"";
    }

    std::string recordList() {
        std::string out = "[";
        // At least one element, so the list is not empty. About one in six is drawn as any value
        // and may not be a map, which tests that such elements are passed over.
        const int count = 1 + pick(4);
        for (int i = 0; i < count; ++i)
            out += (i ? "," : "") + (pick(6) ? object(2) : value(2));
        return out + "]";
    }

    std::string array(int depth) {
        std::string out = "[" + space();
        const int count = pick(5);
        for (int i = 0; i < count; ++i)
            out += (i ? "," + space() : "") + value(depth + 1) + space();
        return out + "]";
    }

    // Sometimes more keys than the small-object path handles, sometimes with repeats.
    std::string object(int depth) {
        std::string out = "{" + space();
        // One map in six gets 40 to 69 entries, the others at most five.
        const int count = pick(6) == 0 ? 40 + pick(30) : pick(6);
        // The smaller range forces repeats: 45 entries drawn from 15 names must repeat at least 30
        // times. max keeps the range at 1 or more, as pick requires, when count / 3 is zero.
        const int keyRange = pick(2) ? count + 1 : std::max(1, count / 3);
        for (int i = 0; i < count; ++i) {
            // Entries of a large map are limited to scalars; nesting under dozens of keys would
            // make the texts grow out of hand.
            out += (i ? "," + space() : "") + "\"k" + std::to_string(pick(keyRange)) + "\"" + space() + ":" +
                   space() + value(count > 6 ? kScalarDepth : depth + 1);
        }
        return out + space() + "}";
    }

    std::mt19937 m_random;
};

} // namespace

class TestJsonFrontEnds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What a text reads as: the value's compact text and its kind, or refused.
    void literals_data() {
        // Bytes and not QString, because some rows hold invalid UTF-8 or a NUL that must reach the
        // readers unchanged.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unsigned") << QByteArray("42") << "42 (unsigned)";
        QTest::newRow("signed") << QByteArray("-42") << "-42 (integer)";
        QTest::newRow("a point makes a double") << QByteArray("42.0") << "42.0 (float)";
        QTest::newRow("an exponent makes a double") << QByteArray("4E1") << "40.0 (float)";
        // The sign is lost but the kind stays signed, whereas -0.0 further down keeps its sign as
        // a double.
        QTest::newRow("minus zero integer") << QByteArray("-0") << "0 (integer)";
        QTest::newRow("minus zero integer in a list") << QByteArray("[0,-0]") << "[0,0] (array)";
        QTest::newRow("minus zero in a map") << QByteArray("{\"a\": -0 }") << "{\"a\":0} (object)";
        // These texts contain the bytes -0 inside strings, where they must not be handled as
        // numbers.
        QTest::newRow("minus zero inside texts") << QByteArray("[\"m3-0\",\"2024-05-01\",\"a, -0]\"]")
                                                 << "[\"m3-0\",\"2024-05-01\",\"a, -0]\"] (array)";
        QTest::newRow("minus zero double") << QByteArray("-0.0") << "-0.0 (float)";
        // Too small for a double, this becomes zero with its sign, while a number that is too
        // large, like 1e400, is refused.
        QTest::newRow("underflow keeps its sign") << QByteArray("-1e-400") << "-0.0 (float)";
        QTest::newRow("largest unsigned")
            << QByteArray("18446744073709551615") << "18446744073709551615 (unsigned)";
        // One more than the largest unsigned value no longer fits 64 bits and becomes the nearest
        // double.
        QTest::newRow("beyond 64 bits")
            << QByteArray("18446744073709551616") << "1.8446744073709552e+19 (float)";
        QTest::newRow("smallest signed")
            << QByteArray("-9223372036854775808") << "-9223372036854775808 (integer)";
        QTest::newRow("below signed 64 bits")
            << QByteArray("[-9223372036854775809]") << "[-9.223372036854776e+18] (array)";
        QTest::newRow("overflowing double") << QByteArray("1e400") << "refused";
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"a\":1}") << "{\"a\":1} (object)";
        QTest::newRow("half a byte order mark") << QByteArray("\xEF\xBB{\"a\":1}") << "refused";
        QTest::newRow("repeated key: first place, last value")
            << QByteArray(R"({"a":1,"b":2,"a":3})") << R"({"a":3,"b":2} (object))";
        // The keys have the same length, the same first eight and the same last eight characters,
        // and differ only in the middle. A comparison of length and ends alone would merge the
        // first two.
        QTest::newRow("keys alike at both ends")
            << QByteArray(R"({"abcdefgh1ijklmnop":1,"abcdefgh2ijklmnop":2,"abcdefgh2ijklmnop":3})")
            << R"({"abcdefgh1ijklmnop":1,"abcdefgh2ijklmnop":3} (object))";
        QTest::newRow("key order kept")
            << QByteArray(R"({"z":1,"a":2,"m":3})") << R"({"z":1,"a":2,"m":3} (object))";
        QTest::newRow("surrogate pair") << QByteArray(R"("\ud83c\udf54")") << "\"🍔\" (string)";
        QTest::newRow("escaped NUL") << QByteArray(R"("a\u0000b")") << "\"a\\u0000b\" (string)";
        QTest::newRow("lone high surrogate") << QByteArray(R"("\ud800")") << "refused";
        QTest::newRow("high surrogate then a letter") << QByteArray(R"("\ud800\u0041")") << "refused";
        QTest::newRow("lone low surrogate") << QByteArray(R"("\udc00")") << "refused";
        QTest::newRow("invalid UTF-8") << QByteArray("\"\xc3\"") << "refused";
        QTest::newRow("encoded surrogate") << QByteArray("\"\xed\xa0\x80\"") << "refused";
        QTest::newRow("control character") << QByteArray("\"a\x01\"") << "refused";
        QTest::newRow("trailing garbage") << QByteArray("[1] x") << "refused";
        QTest::newRow("a second value") << QByteArray("true false") << "refused";
        // The length is given because the constructor would otherwise stop at the NUL and leave a
        // valid [1].
        QTest::newRow("NUL then garbage") << QByteArray("[1]\0garbage", 11) << "refused";
        QTest::newRow("trailing comma") << QByteArray("[1,]") << "refused";
        QTest::newRow("leading zero") << QByteArray("01") << "refused";
        QTest::newRow("white space only") << QByteArray(" \n") << "refused";
        QTest::newRow("empty") << QByteArray() << "refused";
    }
    void literals() {
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        const std::string_view view(text.constData(), static_cast<size_t>(text.size()));
        // One expected text for both readers: comparing them just with each other would miss an
        // error they share.
        QCOMPARE(QString::fromStdString(shown(parseJson(view))), expected);
        QCOMPARE(QString::fromStdString(shown(parseJsonNlohmann(view))), expected);
    }

    void generatedSnapshots_data() {
        QTest::addColumn<int>("products");
        QTest::newRow("200 products") << 200;
        QTest::newRow("2000 products") << 2000;
    }
    void generatedSnapshots() {
        QFETCH(int, products);
        const QByteArray text = bench::generatedSnapshotText(products);
        const std::optional<Json> fast = parseJson(text);
        QVERIFY(fast);
        // Shows that the text holds the products asked for, so the comparisons below are not made
        // on a nearly empty value.
        QCOMPARE((*fast)["products"].size(), static_cast<size_t>(products));
        QVERIFY(sameJson(*fast, parseJsonNlohmann(std::string_view(text.constData(), text.size())).value()));
        // Writing the value must give back the input byte for byte, which also covers key order
        // and number forms.
        QCOMPARE(dumpJsonUtf8(*fast), text);
    }

    // A buffer read in place, with stale bytes in its free capacity, and one without room that
    // is copied: the same value, and what follows the data is never read as part of it.
    void bufferWithRoomIsReadInPlace() {
        const QByteArray text = R"({"a":[1,2.5,"x"],"b":{"c":null}})";
        // Appending and then truncating leaves spare capacity behind the data, filled with
        // brackets. Reading one of them as data would spoil the value.
        QByteArray roomy = text + QByteArray(200, '[');
        roomy.truncate(text.size());
        // simdjson loads whole blocks and may touch bytes past the end, so reading in place needs
        // this much room. The check makes sure the test really has a buffer of that kind.
        QVERIFY(roomy.data_ptr().freeSpaceAtEnd() >= 64);
        // fromRawData refers to the bytes of text without owning them, so its capacity is 0 and
        // text must outlive it.
        const QByteArray tight = QByteArray::fromRawData(text.constData(), text.size());
        QCOMPARE(tight.capacity(), 0);
        const Json expected = parseJsonNlohmann(text.toStdString()).value();
        QVERIFY(sameJson(parseJson(roomy).value(), expected));
        QVERIFY(sameJson(parseJson(tight).value(), expected));

        // The stale byte after the cut is the ] that would complete the list. A reader going one
        // byte too far would accept [1,2].
        QByteArray cut = QByteArray("[1,2") + QByteArray(200, ']');
        cut.truncate(4);
        QCOMPARE(parseJson(cut), std::nullopt);
    }

    // Each thread reads with its own parser.
    void threadsReadAtOnce() {
        // Four different sizes, from 50 to 170 products, so that mixing up buffers or results
        // between threads would show.
        std::vector<QByteArray> texts;
        for (int i = 0; i < 4; ++i)
            texts.push_back(bench::generatedSnapshotText(50 + 40 * i));
        // Each thread adds to its own element, so no lock is needed, and the counts are read after
        // all threads have been joined.
        std::vector<int> sameCount(texts.size(), 0);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < texts.size(); ++t) {
            threads.emplace_back([&, t] {
                for (int round = 0; round < 20; ++round) {
                    const std::optional<Json> parsed = parseJson(texts[t]);
                    sameCount[t] += parsed && dumpJsonUtf8(*parsed) == texts[t];
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(sameCount, std::vector<int>(texts.size(), 20));
    }

    // Every seed of every fuzz target, whole and as the pieces the targets read from it.
    void fuzzCorpora() {
        int files = 0;
        QDirIterator it(QStringLiteral(QORVA_FUZZ_CORPUS_DIR), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray data = file.readAll();
            ++files;
            // The pieces include the data without its first byte, each line, each line without its
            // first two bytes, and each line decoded from Base64. Decoding skips characters that
            // do not belong, so ordinary lines give bytes to try as well.
            std::vector<QByteArray> inputs = {data, data.mid(1)};
            for (const QByteArray& line : data.split('\n')) {
                inputs.push_back(line);
                inputs.push_back(line.mid(2));
                inputs.push_back(QByteArray::fromBase64(line, QByteArray::Base64UrlEncoding));
            }
            for (const QByteArray& input : inputs) {
                std::string why;
                QVERIFY2(agree(input.toStdString(), &why),
                         qPrintable(file.fileName() + ": " + QString::fromStdString(why)));
            }
        }
        // A wrong or empty directory would give no files and let the loop pass without testing
        // anything.
        QVERIFY(files >= 20);
    }

    void randomTextsAndMutations() {
        TextGenerator generator(20240501);
        int accepted = 0;
        for (int i = 0; i < 3000; ++i) {
            // Even turns give maps with lists of records and odd turns give free values, so both
            // kinds get 1500 texts.
            const std::string text = i % 2 ? generator.value() : generator.records();
            std::string why;
            QVERIFY2(agree(text, &why), why.c_str());
            // Counts the unchanged texts alone; the mutations below are mostly there for refusals.
            accepted += parseJson(text).has_value();
            // Each mutation starts again from the original text, so damage does not add up and
            // many results stay close to valid JSON.
            for (int m = 0; m < 3; ++m)
                QVERIFY2(agree(generator.mutated(text), &why), why.c_str());
        }
        // The generator's texts are mostly JSON: the comparison covers values, not just refusals,
        // and records read in place.
        QVERIFY(accepted > 1000);
        // The counter is shared by the whole run, so records read in place while checking the fuzz
        // corpora count here too.
        QVERIFY(recordsReadInPlace > 100);
    }
};

QTEST_GUILESS_MAIN(TestJsonFrontEnds)
#include "tst_json_front_ends.moc"
