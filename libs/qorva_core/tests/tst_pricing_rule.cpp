/*
 * Checks how pricing rules and set menus are built from loosely typed JSON maps, and how a rule
 * then decides on its time window, its product match and its discounted price. Nearly each case
 * goes the same way: a JSON literal is parsed, handed to a fromMap, and the resulting fields are
 * compared. The rule methods are tested apart from the reading, on rules whose fields are set
 * directly. Much of the table data marks the border between input that is quietly replaced by a
 * default and input that raises DomainTypeError, so a changed row means a changed contract with
 * the sender of the maps.
 */
#include "models/combo_menu.h"
#include "models/pricing_rule.h"

#include <QTest>

using namespace qorva;

// Qt Test keeps table cells in QVariant, so both types must be known to the meta-type system
// before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(qorva::DateTime)
Q_DECLARE_METATYPE(qorva::Json)

namespace {

// The result is unwrapped without a check, so the literals passed in must be valid JSON.
// Deliberately broken JSON goes in through withText instead, where it is only a string value.
Json parse(const QString& text) {
    return parseJson(text.toStdString()).value();
}

// `rest` with `key` holding `inner` as a text (the master sends some lists as JSON texts).
Json withText(const char* key, const char* inner, const QString& rest = QStringLiteral("{}")) {
    Json map = parse(rest);
    // The text is stored as a JSON string and is not parsed here, so broken content such as "[{"
    // reaches fromMap intact. It replaces a value that `rest` may already have under the key.
    map[key] = inner;
    return map;
}

// 2024-05-03 is a Friday.
DateTime at(int day, int hour, int minute, int second = 0) {
    // Year and month are fixed, so the day alone picks the weekday: 3 is Friday (5), 4 is Saturday
    // (6) and 5 is Sunday (7). The fields are local time, and an impossible combination has no
    // value to unwrap.
    return DateTime::fromLocalFields(2024, 5, day, hour, minute, second).value();
}

// Sets just the two fields the price calculation is tested on; the others keep their defaults.
PricingRule rule(const QString& type, double value) {
    PricingRule r;
    r.discountType = type;
    r.discountValue = value;
    return r;
}

// Weekdays count from 1 for Monday to 7 for Sunday. This full list is also what fromMap must give
// when it finds no usable list of days.
const QList<qint64> everyWeekday = {1, 2, 3, 4, 5, 6, 7};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table first,
// and the slot of the same name without the ending then runs once per row.
class TestPricingRule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyDiscountValueGivesDefaults() {
        const PricingRule r = PricingRule::fromMap(parse(R"({"discount_value": 20})"));
        QCOMPARE(r.discountType, QStringLiteral("percent"));
        QCOMPARE(r.discountValue, 20.0);
        QCOMPARE(r.targetScope, QStringLiteral("category"));
        QCOMPARE(r.targetCategory, std::nullopt);
        QCOMPARE(r.targetProductId, std::nullopt);
        QCOMPARE(r.days, everyWeekday);
        QCOMPARE(r.startTime, QStringLiteral("17:00"));
        QCOMPARE(r.endTime, QStringLiteral("20:00"));
        QVERIFY(r.isActive);
        // The default type is a percentage, so 20 takes a fifth off: 50 * (1 - 20 / 100) = 40.
        QCOMPARE(r.applyToPrice(50), 40.0);
        // The default scope is "category" with no target set, and such a rule must match nothing,
        // not even a product with an empty category and id 0.
        QVERIFY(!r.matchesProduct(QStringLiteral("Pizzas"), 1));
        QVERIFY(!r.matchesProduct(QString(), 0));
    }

    void readsKeys() {
        // Texts are stored as they came, blanks included, and the number 21 becomes the text "21".
        // The target id is converted instead: "12" is read as 12. The fractional priority is
        // accepted because it is a number.
        const PricingRule r =
            PricingRule::fromMap(parse(R"({"id": 3, "name": "Happy", "discount_type": " fixed_price",
            "discount_value": 7, "target_scope": "product", "target_category": " Bar ", "target_product_id": "12",
            "start_time": "18:00 ", "end_time": 21, "is_active": 0, "priority": 2.5})"));
        QCOMPARE(r.discountType, QStringLiteral(" fixed_price"));
        QCOMPARE(r.targetScope, QStringLiteral("product"));
        QCOMPARE(r.targetCategory, QStringLiteral(" Bar "));
        QCOMPARE(r.targetProductId, qint64(12));
        QCOMPARE(r.startTime, QStringLiteral("18:00 "));
        QCOMPARE(r.endTime, QStringLiteral("21"));
        QVERIFY(!r.isActive);

        // Just the boolean false and the number 0 switch a rule off. The text "0" and null both
        // leave it active.
        QVERIFY(!PricingRule::fromMap(parse(R"({"is_active": false})")).isActive);
        QVERIFY(PricingRule::fromMap(parse(R"({"is_active": "0"})")).isActive);
        QVERIFY(PricingRule::fromMap(parse(R"({"is_active": null})")).isActive);
        // An id has to be an integer or a text holding one. 12.0 is a floating-point number, so it
        // counts as no id although its value is whole.
        QCOMPARE(PricingRule::fromMap(parse(R"({"target_product_id": 12.0})")).targetProductId, std::nullopt);
        QCOMPARE(PricingRule::fromMap(parse(R"({"target_product_id": "x"})")).targetProductId, std::nullopt);
    }

    // The discount value and the priority are not converted the way ids are: a text, a boolean or
    // a list raises an error even where a number could be read from it.
    void strictKeysRaiseTypeError_data() {
        QTest::addColumn<QString>("map");
        QTest::newRow("numeric text value") << R"({"discount_value": "20"})";
        QTest::newRow("boolean value") << R"({"discount_value": true})";
        QTest::newRow("text priority") << R"({"priority": "1"})";
        QTest::newRow("list priority") << R"({"discount_value": 5, "priority": [1]})";
    }
    void strictKeysRaiseTypeError() {
        QFETCH(QString, map);
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, PricingRule::fromMap(parse(map)));
    }

    void days_data() {
        QTest::addColumn<Json>("map");
        QTest::addColumn<QList<qint64>>("days");
        QTest::newRow("json text") << withText("days_json", "[1,2,3]") << QList<qint64>{1, 2, 3};
        // An empty list is kept empty and not replaced by the seven days. isActiveAt gives both
        // the same meaning.
        QTest::newRow("empty list: every day") << withText("days_json", "[]") << QList<qint64>{};
        // Numbers outside 1 to 7 are dropped one by one. Here nothing remains, and the empty
        // result again means every day.
        QTest::newRow("out of range: every day") << withText("days_json", "[0,8]") << QList<qint64>{};
        // A text that is not blank settles the matter even if it cannot be decoded: days_of_week
        // is not consulted, so the result is the full week and not {4}.
        QTest::newRow("not json") << withText("days_json", "1,2,3", R"({"days_of_week": [4]})")
                                  << everyWeekday;
        QTest::newRow("json non-list")
            << withText("days_json", "5", R"({"days_of_week": [4]})") << everyWeekday;
        QTest::newRow("text parses, 7.0 does not")
            << withText("days_json", R"(["6", 7.0])") << QList<qint64>{6};
        // Entries are filtered, never sorted or merged: " 2 " is trimmed and read, null and true
        // are skipped, and 7 stays twice.
        QTest::newRow("order and duplicates kept")
            << withText("days_json", R"( [7, 1, 7, " 2 ", null, true] )") << QList<qint64>{7, 1, 7, 2};
        // Under days_json a text is expected, so a real list there is passed over and days_of_week
        // is used.
        QTest::newRow("list under days_json skipped")
            << parse(R"({"days_json": [1], "days_of_week": [4, 5]})") << QList<qint64>{4, 5};
        QTest::newRow("blank days_json skipped")
            << withText("days_json", "  ", R"({"days_of_week": ["3"]})") << QList<qint64>{3};
        // The reverse holds for days_of_week: it must be a real list, and a text is not decoded
        // even if it contains one.
        QTest::newRow("days_of_week not a list") << parse(R"({"days_of_week": "[1]"})") << everyWeekday;
        QTest::newRow("nothing") << Json::object() << everyWeekday;
    }
    void days() {
        QFETCH(Json, map);
        QFETCH(QList<qint64>, days);
        QCOMPARE(PricingRule::fromMap(map).days, days);
    }

    void parseMinutes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");
        // The result is minutes since midnight: 9 * 60 + 5 = 545. Leading zeros are not required.
        QTest::newRow("9:5") << "9:5" << 545;
        QTest::newRow("blanks around numbers") << " 17 : 30 " << 1050;
        // 1439 is 23:59, the last minute of the day, so a time that is too late stays within the
        // same day.
        QTest::newRow("clamped high") << "24:70" << 1439;
        QTest::newRow("clamped low") << "-3:-1" << 0;
        // The text must split into exactly two parts at the colon, otherwise the whole time is 0,
        // which is midnight.
        QTest::newRow("three parts") << "17:00:00" << 0;
        QTest::newRow("no colon") << "1730" << 0;
        QTest::newRow("empty") << "" << 0;
        // The two halves are read separately, and an unreadable one counts as 0 while the other is
        // kept: "ab:30" gives 0 * 60 + 30 = 30.
        QTest::newRow("hours unreadable") << "ab:30" << 30;
        QTest::newRow("fraction unreadable") << "17.5:10" << 10;
        // Twenty digits do not fit a 64-bit integer. The hours then count as unreadable, not as a
        // very late hour, which leaves the 1 minute.
        QTest::newRow("overlong digits") << "99999999999999999999:1" << 1;
    }
    void parseMinutes() {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        QCOMPARE(PricingRule::_parseMinutes(text), minutes);
    }

    void isActiveAt_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QList<qint64>>("days");
        QTest::addColumn<DateTime>("time");
        QTest::addColumn<bool>("active");
        const QString s = QStringLiteral("17:00"), e = QStringLiteral("20:00");
        // The window includes its start and excludes its end, so rules from 17:00 to 20:00 and
        // from 20:00 onwards would not overlap at 20:00.
        QTest::newRow("start included") << s << e << everyWeekday << at(3, 17, 0) << true;
        QTest::newRow("19:59:59") << s << e << everyWeekday << at(3, 19, 59, 59) << true;
        QTest::newRow("end excluded") << s << e << everyWeekday << at(3, 20, 0) << false;
        QTest::newRow("before start") << s << e << everyWeekday << at(3, 16, 59, 59) << false;
        QTest::newRow("empty days: every day") << s << e << QList<qint64>{} << at(5, 18, 0) << true;
        QTest::newRow("other weekday") << s << e << QList<qint64>{1, 2} << at(3, 18, 0) << false;
        QTest::newRow("its weekday") << s << e << QList<qint64>{5} << at(3, 18, 0) << true;
        // Equal bounds make an empty window, not a whole day.
        QTest::newRow("equal bounds never") << s << s << everyWeekday << at(3, 17, 0) << false;

        // When the start lies after the end the window runs over midnight: a time is inside if it
        // is at or after 22:00 or before 02:00.
        const QString late = QStringLiteral("22:00"), early = QStringLiteral("02:00");
        QTest::newRow("night 23:30") << late << early << everyWeekday << at(3, 23, 30) << true;
        QTest::newRow("night 01:59") << late << early << everyWeekday << at(4, 1, 59) << true;
        QTest::newRow("night 02:00") << late << early << everyWeekday << at(4, 2, 0) << false;
        QTest::newRow("night 21:59") << late << early << everyWeekday << at(3, 21, 59) << false;
        // The weekday is the moment's own, also after midnight.
        QTest::newRow("Friday 01:00") << late << early << QList<qint64>{5} << at(3, 1, 0) << true;
        // A rule for Friday alone therefore stops at midnight. To cover the night from Friday to
        // Saturday until 02:00, its days must hold both 5 and 6.
        QTest::newRow("Saturday 01:00") << late << early << QList<qint64>{5} << at(4, 1, 0) << false;
    }
    void isActiveAt() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QList<qint64>, days);
        QFETCH(DateTime, time);
        QFETCH(bool, active);
        PricingRule r;
        r.startTime = start;
        r.endTime = end;
        r.days = days;
        QCOMPARE(r.isActiveAt(time), active);
        // The switch overrides the schedule, so each row is repeated with the rule turned off and
        // must then be inactive whatever its window says.
        r.isActive = false;
        QVERIFY(!r.isActiveAt(time));
    }

    void isActiveAtTakesTheLocalWallClock() {
        const PricingRule r;
        // The same instant is passed in UTC and must be converted back before comparing. Two hours
        // east of UTC, 18:00 local is 16:00 UTC, which would wrongly fall before the default
        // window.
        QVERIFY(r.isActiveAt(at(3, 18, 0).toUtc()));
        QVERIFY(!r.isActiveAt(at(3, 20, 0).toUtc()));
    }

    // Whatever the type and value, the result stays between 0 and the original price: a rule can
    // lower a price but not raise it. A negative price gives 0.
    void applyToPrice_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("result");
        QTest::newRow("fixed price") << "fixed_price" << 40.0 << 50.0 << 40.0;
        // A fixed price replaces the original only when it is lower, so 60 leaves a price of 50
        // alone.
        QTest::newRow("fixed price above") << "fixed_price" << 60.0 << 50.0 << 50.0;
        QTest::newRow("fixed price negative") << "fixed_price" << -5.0 << 50.0 << 0.0;
        QTest::newRow("amount off") << "fixed_amount" << 15.0 << 50.0 << 35.0;
        QTest::newRow("amount off beyond") << "fixed_amount" << 80.0 << 50.0 << 0.0;
        QTest::newRow("negative amount never raises") << "fixed_amount" << -10.0 << 50.0 << 50.0;
        QTest::newRow("percent 10") << "percent" << 10.0 << 50.0 << 45.0;
        QTest::newRow("percent 150") << "percent" << 150.0 << 50.0 << 0.0;
        QTest::newRow("percent -10") << "percent" << -10.0 << 50.0 << 50.0;
        QTest::newRow("unknown type is percent") << "happy" << 20.0 << 50.0 << 40.0;
        // Types are compared exactly, and whatever is not recognised works as a percentage: 40 is
        // then 40 percent off 50, giving 30 instead of the fixed price 40.
        QTest::newRow("capitals are a percentage") << "FIXED_PRICE" << 40.0 << 50.0 << 30.0;
        // The expectation repeats the formula because the exact result, about 6.7, must come back
        // without rounding to cents.
        QTest::newRow("not rounded") << "percent" << 33.0 << 10.0 << 10.0 * (1 - 33.0 / 100);
        QTest::newRow("price 0") << "fixed_price" << 40.0 << 0.0 << 0.0;
        QTest::newRow("negative price") << "fixed_amount" << 1.0 << -5.0 << 0.0;
        QTest::newRow("negative price, percent") << "percent" << 0.0 << -5.0 << 0.0;
    }
    void applyToPrice() {
        QFETCH(QString, type);
        QFETCH(double, value);
        QFETCH(double, price);
        QFETCH(double, result);
        QCOMPARE(rule(type, value).applyToPrice(price), result);
    }

    void matchesProduct_data() {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("target"); // "<none>": no target category
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("matches");
        QTest::newRow("all") << "all"
                             << "<none>"
                             << "x" << true;
        // Both sides are trimmed and compared without regard to case, but as whole names and with
        // accents kept distinct.
        QTest::newRow("category trimmed, any case") << "category"
                                                    << "  Desserts "
                                                    << "desserts" << true;
        QTest::newRow("product category trimmed") << "category"
                                                  << "Desserts"
                                                  << " DESSERTS\t" << true;
        QTest::newRow("no partial match") << "category"
                                          << " Desserts "
                                          << "Dessert" << false;
        QTest::newRow("longer category") << "category"
                                         << " Desserts "
                                         << "Desserts glacés" << false;
        QTest::newRow("accents not folded") << "category"
                                            << "Entrées"
                                            << "Entrees" << false;
        QTest::newRow("accented case folded") << "category"
                                              << "ÉTÉ"
                                              << "été" << true;
        // After trimming both sides are empty, yet a blank target must not catch the products that
        // have no category.
        QTest::newRow("blank target") << "category"
                                      << "  "
                                      << "" << false;
        // Unlike category names, the scope is compared exactly. A scope that is not recognised
        // matches nothing, so it never widens to all products.
        QTest::newRow("scope with capital") << "Category"
                                            << "Desserts"
                                            << "Desserts" << false;
        QTest::newRow("ALL in capitals") << "ALL"
                                         << "<none>"
                                         << "x" << false;
        QTest::newRow("unknown scope") << "brand"
                                       << "Desserts"
                                       << "Desserts" << false;
    }
    void matchesProduct() {
        QFETCH(QString, scope);
        QFETCH(QString, target);
        QFETCH(QString, category);
        QFETCH(bool, matches);
        PricingRule r;
        r.targetScope = scope;
        // The marker leaves the optional unset, which is not the same state as an empty target
        // text.
        if (target != u"<none>")
            r.targetCategory = target;
        QCOMPARE(r.matchesProduct(category, 5), matches);
    }

    void matchesProductById() {
        PricingRule r;
        r.targetScope = QStringLiteral("product");
        // Without a target id nothing matches, not even id 0, so an unset target must not be read
        // as zero.
        QVERIFY(!r.matchesProduct(QStringLiteral("x"), 0));
        r.targetProductId = 12;
        QVERIFY(r.matchesProduct(QStringLiteral("x"), 12));
        QVERIFY(!r.matchesProduct(QStringLiteral("x"), 13));
    }

    // --- set menus ------------------------------------------------------------------------

    void comboDefaults() {
        // The numeric id is turned into a text, and the missing VAT rate becomes 10.
        const ComboMenu m = ComboMenu::fromMap(parse(R"({"id": 4, "name": "Midi", "price_ttc": 89})"));
        QCOMPARE(m.id, QStringLiteral("4"));
        QCOMPARE(m.name, QStringLiteral("Midi"));
        QCOMPARE(m.category, QStringLiteral("Menus & Formules"));
        QCOMPARE(m.priceTtc, 89.0);
        QCOMPARE(m.vatRate, 10.0);
        QCOMPARE(m.imagePath, std::nullopt);
        QVERIFY(m.slots.isEmpty());
        QVERIFY(m.isActive);

        const ComboMenu n = ComboMenu::fromMap(parse(R"({"vat_rate": 20, "category": "Offres",
            "image_path": " assets/images/products/menu.png ", "is_active": 0})"));
        QCOMPARE(n.vatRate, 20.0);
        QCOMPARE(n.category, QStringLiteral("Offres"));
        // The image path is kept exactly as sent, with its blanks, whereas Product trims such a
        // path and drops it.
        QCOMPARE(n.imagePath, QStringLiteral(" assets/images/products/menu.png "));
        QVERIFY(!n.isActive);
    }

    void comboSlotSources() {
        // The 7 is not a map and is skipped without an error, so two slots remain of three
        // entries.
        const QString slotList = QStringLiteral(R"([{"name": "Entrée", "allowed_category": "Entrées"}, 7,
            {"allowed_product_ids": [3, 4], "is_required": false, "quantity": 1}])");
        Json viaText = Json::object();
        viaText["slots_json"] = slotList.toStdString();
        // Both keys are present here, and the text under slots_json must win over the list.
        viaText["slots"] = parse(R"([{"name": "ignored"}])");
        Json viaList = Json::object();
        viaList["slots"] = parse(slotList);

        for (const Json& map : {viaText, viaList}) {
            const ComboMenu m = ComboMenu::fromMap(map);
            QCOMPARE(m.slots.size(), 2);
            QCOMPARE(m.slots[0].name, QStringLiteral("Entrée"));
            QCOMPARE(m.slots[0].allowedCategory, QStringLiteral("Entrées"));
            QVERIFY(m.slots[0].allowedProductIds.isEmpty());
            QVERIFY(m.slots[0].isRequired);
            QCOMPARE(m.slots[1].name, QStringLiteral("Choix"));
            QCOMPARE(m.slots[1].allowedProductIds, (QList<qint64>{3, 4}));
            QVERIFY(!m.slots[1].isRequired);
        }
    }

    // Any failure inside slots_json empties the whole list, good slots included, while the other
    // keys are still read. The list under slots is not used as a substitute.
    void comboSlotsEmptied_data() {
        QTest::addColumn<Json>("map");
        QTest::newRow("failing slot in slots_json") << withText(
            "slots_json", R"([{"name": "A"}, {"allowed_product_ids": "3,4"}])", R"({"price_ttc": 50})");
        QTest::newRow("slots_json not json")
            << withText("slots_json", "[{", R"({"slots": [{"name": "A"}], "price_ttc": 50})");
        QTest::newRow("slots_json not a list")
            << withText("slots_json", R"({"name": "A"})", R"({"price_ttc": 50})");
        QTest::newRow("slots not a list") << parse(R"({"slots": {"name": "A"}, "price_ttc": 50})");
    }
    void comboSlotsEmptied() {
        QFETCH(Json, map);
        const ComboMenu m = ComboMenu::fromMap(map);
        QVERIFY(m.slots.isEmpty());
        QCOMPARE(m.priceTtc, 50.0);
    }

    // The same failing slot raises an error when it comes in the real list under slots, because
    // only the text form is forgiving.
    void comboStrictKeysRaiseTypeError_data() {
        QTest::addColumn<QString>("map");
        QTest::newRow("failing slot in slots")
            << R"({"slots": [{"name": "A"}, {"allowed_product_ids": "3,4"}]})";
        QTest::newRow("slot quantity text") << R"({"slots": [{"quantity": "1"}]})";
        QTest::newRow("price text") << R"({"price_ttc": "89"})";
        QTest::newRow("vat text") << R"({"vat_rate": "10"})";
    }
    void comboStrictKeysRaiseTypeError() {
        QFETCH(QString, map);
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, ComboMenu::fromMap(parse(map)));
    }

    void slotFromMap() {
        const ComboSlot s =
            ComboSlot::fromMap(parse(R"({"allowed_product_ids": [3, "4", 0, -2, "x", 3, 5.0]})"));
        // Ids must be positive integers or texts of them: "4" is converted, while 0, -2, "x" and
        // 5.0 are dropped. The repeated 3 stays.
        QCOMPARE(s.allowedProductIds, (QList<qint64>{3, 4, 3}));
        QCOMPARE(s.name, QStringLiteral("Choix"));
        QCOMPARE(s.allowedCategory, std::nullopt);
        QVERIFY(s.isRequired);

        QVERIFY(!ComboSlot::fromMap(parse(R"({"is_required": 0})")).isRequired);
        QVERIFY(!ComboSlot::fromMap(parse(R"({"is_required": false})")).isRequired);
        QVERIFY(ComboSlot::fromMap(parse(R"({"is_required": "0"})")).isRequired);
        // Null counts as a missing key here, so it avoids the type errors checked below.
        QVERIFY(ComboSlot::fromMap(parse(R"({"allowed_product_ids": null, "quantity": null})"))
                    .allowedProductIds.isEmpty());

        // Bad entries inside a list are skipped, but a container of the wrong type raises an
        // error, even a text that looks like a list of ids.
        QVERIFY_THROWS_EXCEPTION(DomainTypeError,
                                 ComboSlot::fromMap(parse(R"({"allowed_product_ids": "3,4"})")));
        QVERIFY_THROWS_EXCEPTION(DomainTypeError,
                                 ComboSlot::fromMap(parse(R"({"allowed_product_ids": {"a": 3}})")));
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, ComboSlot::fromMap(parse(R"({"quantity": true})")));
    }
};

// Runs the tests with a core application and no window system. The .moc file included after it is
// needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestPricingRule)
#include "tst_pricing_rule.moc"
