// The bounds every JSON text from outside is read under: its depth and size, the same for JSON
// carried inside a text field, and a text form that does not recurse.
#include "models/cart_item.h"
#include "models/combo_menu.h"
#include "models/lan_lease_token.h"
#include "models/pricing_rule.h"
#include "models/product.h"
#include "models/restaurant/kitchen_order.h"
#include "utils/base64url.h"
#include "utils/reading_rules.h"

#include <QTest>

#include <functional>
#include <string>

using namespace qorva;

namespace {

// `depth` nested lists around `core`.
std::string nested(int depth, const std::string& core = "1") {
    // The core sits at depth + 1 when it is itself a list or map: nested(2) gives [[1]], while
    // nested(2, "{}") gives [[{}]], three levels. An empty core leaves the innermost list empty.
    return std::string(static_cast<size_t>(depth), '[') + core + std::string(static_cast<size_t>(depth), ']');
}

// A map holding `text` (a JSON text) as a string under `key`, merged into `fields`.
Json withText(Json fields, const char* key, const std::string& text) {
    // The text is stored as a JSON string, not as parsed JSON, so its depth does not show to a
    // reader of the outer map until the field's own text is parsed.
    fields[key] = text;
    return fields;
}

using Reader = std::function<bool(const std::string& inner)>; // true: the inner text was read

} // namespace

// Lets addColumn and QFETCH carry a Reader. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace that holds the alias.
Q_DECLARE_METATYPE(Reader)

class TestJsonLimits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before parseRefusesDeepText and then runs that slot once per row. The
    // rows sit on both sides of the bound: 256 levels are read, 257 are not.
    void parseRefusesDeepText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        QTest::newRow("lists 256 deep") << QByteArray::fromStdString(nested(256)) << true;
        QTest::newRow("lists 257 deep") << QByteArray::fromStdString(nested(257)) << false;
        QTest::newRow("empty lists 256 deep") << QByteArray::fromStdString(nested(256, "")) << true;
        QTest::newRow("empty lists 257 deep") << QByteArray::fromStdString(nested(257, "")) << false;
        // 256 lists plus the map inside them make 257 levels, so lists and maps count towards the
        // same depth.
        QTest::newRow("an empty map 257 deep") << QByteArray::fromStdString(nested(256, "{}")) << false;
        std::string objects;
        for (int i = 0; i < 257; ++i)
            objects += "{\"a\":";
        // One closing brace for each of the 257 opened maps; with the text well formed, depth is
        // what refuses it.
        objects += "1" + std::string(257, '}');
        QTest::newRow("objects 257 deep") << QByteArray::fromStdString(objects) << false;
        QTest::newRow("brackets inside a text do not count")
            << QByteArray::fromStdString("[\"" + std::string(5000, '[') + "\"]") << true;
        // The JSON text starts with an escaped quote. A depth count that took it for the end of
        // the text would go on to count the 5000 braces as levels.
        QTest::newRow("an escaped quote does not end the text")
            << QByteArray::fromStdString("[\"\\\"" + std::string(5000, '{') + "\"]") << true;
        // The outer list adds a level to the 300, and the short text before it checks that
        // counting resumes once a text has closed.
        QTest::newRow("deep after a text")
            << QByteArray::fromStdString("[\"a\"," + nested(300) + "]") << false;
    }
    void parseRefusesDeepText() {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        QCOMPARE(parseJson(text).has_value(), read);
    }

    void parseRefusesOversizedText() {
        std::string text(kMaxJsonBytes, ' ');
        text.back() = '1';
        // Parses the last 8 bytes, seven spaces and the digit, to show that the padding and the 1
        // are valid JSON in themselves.
        QCOMPARE(parseJson(std::string_view(text).substr(kMaxJsonBytes - 8)), std::optional<Json>(Json(1)));
        text.insert(0, " ");
        // The text is now kMaxJsonBytes + 1 bytes long. The added space is legal JSON whitespace,
        // so size is the reason left for the refusal.
        QCOMPARE(parseJson(text), std::nullopt);
    }

    // A value built in code has no depth limit: its text form must not use the call stack.
    void textOfDeepValueDoesNotRecurse() {
        // Counts the lists. The loop starts at 1 because the root is the first, so 199999 rounds
        // add as many maps and bring the lists to 200000.
        constexpr int depth = 200000;
        Json root = Json::array();
        Json* current = &root;
        for (int i = 1; i < depth; ++i) {
            current->push_back(Json::object());
            // Walks down by pointer instead of by recursion. The pointer stays good because a
            // container gets nothing more once the walk has moved inside it.
            current = &current->back();
            (*current)["k"] = Json::array();
            current = &(*current)["k"];
        }
        current->push_back(7);
        current->push_back("x");
        const QString text = rules::textOf(root);
        QVERIFY(text.startsWith(QStringLiteral("[{k: [{k: [")));
        QVERIFY(text.contains(QStringLiteral("[{k: [7, x]}]}]}")));
        QVERIFY(text.endsWith(QStringLiteral("}]}]")));
        // Brackets can be counted in the text because neither the key k nor the values 7 and x
        // contain one.
        QCOMPARE(text.count(u'['), depth);
        QCOMPARE(text.count(u'{'), depth - 1);
        // Texts and keys come out without quotes, 2.0 keeps its fraction and null is spelled out.
        QCOMPARE(rules::textOf(mixedValue()), QStringLiteral("{a: [1, 2.0, {b: null}], c: true}"));
    }

    // JSON carried inside a text field is read under the same bounds: too deep reads as text
    // that is not JSON.
    void innerJsonTexts_data() {
        // Each reader plants the inner text beside something readable and returns true when that
        // readable part survives, so one pair of checks serves all the fields.
        QTest::addColumn<Reader>("reader");
        QTest::newRow("kitchen item modifiers_json") << Reader([](const std::string& inner) {
            const KitchenOrderItem item = KitchenOrderItem::fromMap(
                withText(Json::object(), "modifiers_json", "[\"Sans oignon\"," + inner + "]"));
            return !item.modifiers.empty();
        });
        QTest::newRow("pricing rule days_json") << Reader([](const std::string& inner) {
            const PricingRule rule =
                PricingRule::fromMap(withText(Json::object(), "days_json", "[5," + inner + "]"));
            // The list beside the 5 is not a day and is dropped, so a text that was read leaves
            // exactly 5.
            return rule.days == QList<qint64>{5};
        });
        QTest::newRow("set menu slots_json") << Reader([](const std::string& inner) {
            const ComboMenu menu =
                ComboMenu::fromMap(withText(Json{{"id", 1}, {"name", "Menu"}}, "slots_json",
                                            "[{\"name\":\"Plat\",\"x\":" + inner + "}]"));
            return !menu.slots.isEmpty();
        });
        QTest::newRow("cart line serial_numbers") << Reader([](const std::string& inner) {
            Product product;
            product.id = 1;
            const CartItem line = CartItem::fromMap(withText(Json{{"quantity", 1}, {"unit_price_ttc", 2.5}},
                                                             "serial_numbers", "[\"S1\"," + inner + "]"),
                                                    product);
            return !line.serialNumbers().empty();
        });
        QTest::newRow("lease token") << Reader([](const std::string& inner) {
            // The deep value sits in client_name, one level below the token's map; the map is then
            // base64url encoded, as decodeToken expects.
            const std::string json = "{\"device_id\":\"d\",\"client_name\":" + inner + "}";
            const QByteArray token = base64UrlEncode(QByteArray::fromStdString(json));
            return LanLeaseToken::decodeToken(QString::fromLatin1(token)).has_value();
        });
    }
    void innerJsonTexts() {
        QFETCH(Reader, reader);
        // The readers wrap the inner text in one or two more levels, so 200 becomes 201 or 202,
        // still under 256.
        QVERIFY(reader(nested(200)));
        QVERIFY(!reader(nested(3520)));
    }

private:
    // Not a slot, so Qt Test does not run it as a test. It uses Json::parse directly, which keeps
    // the value independent of the bounds in parseJson.
    static Json mixedValue() { return Json::parse(R"({"a": [1, 2.0, {"b": null}], "c": true})"); }
};

QTEST_GUILESS_MAIN(TestJsonLimits)
#include "tst_json_limits.moc"
