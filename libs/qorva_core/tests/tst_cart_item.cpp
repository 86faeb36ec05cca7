/*
 * Exercises CartItem end to end: price, discount and VAT arithmetic, the signature text that tells
 * lines apart, serial number clean-up, and writing to and reading from a JSON map. Small helpers
 * build a product, modifiers and JSON texts; a test then constructs a line directly or through
 * CartItem::fromMap and compares what its getters or its written map give back. Where a test has a
 * slot of the same name ending in _data, Qt Test runs that one first and then repeats the test for
 * each row. No line or map is shared between tests, so they do not depend on their order.
 */
#include "models/cart_item.h"
#include "utils/json.h"

#include <QTest>

#include <optional>
#include <vector>

using namespace qorva;

// Lets std::optional<double> serve as a column type in addColumn and QFETCH. It has to stand at
// global scope, ahead of the first use of the type in a test table.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// JSON written with ' for " (moc misreads raw string literals).
Json json(const char* text) {
    // The swap hits every apostrophe, so a value cannot contain one. Inside a C++ literal, \\'
    // leaves a backslash and an apostrophe, which turn into an escaped quote: that is how JSON
    // text is nested within a JSON string further down. The result is unwrapped unchecked, so the
    // text must parse.
    return parseJson(QString::fromUtf8(text).replace(u'\'', u'"').toStdString()).value();
}

// The HT price is derived from the TTC one: 11 at 10 % gives 11 / 1.1 = 10, and 11 at 20 % gives
// about 9.17. A rate of -100 would divide by zero here, so that case is fed through the map reader
// instead.
Product burger(double priceTtc = 11, double vatRate = 10) {
    return Product{.id = 12,
                   .ref = QStringLiteral("BRG"),
                   .label = QStringLiteral("Burger"),
                   .priceTtc = priceTtc,
                   .priceHt = priceTtc / (1 + vatRate / 100),
                   .vatRate = vatRate,
                   .isService = 0,
                   .category = QStringLiteral("Burgers")};
}

// The group is fixed to "g". It shows up in the written modifiers_json but plays no part in the
// signature.
ProductModifier modifier(const QString& id, const QString& name, double delta) {
    return ProductModifier{.id = id, .groupId = QStringLiteral("g"), .name = name, .priceDelta = delta};
}

// Comparing dumped text rather than Json values makes key order and the written form of a number
// count, and a failing QCOMPARE prints both texts.
QString dumped(const Json& value) {
    return QString::fromStdString(dumpJson(value));
}

// Keys come in the map's own iteration order, which lets minimalMap check the order as well as the
// names.
QStringList keysOf(const Json& map) {
    QStringList keys;
    for (const auto& [key, value] : map.items())
        keys << QString::fromStdString(key);
    return keys;
}

// Turns the vector into a type that compares directly with a QStringList literal and that QCOMPARE
// can report on element by element.
QStringList toList(const std::vector<QString>& v) {
    return QStringList(v.begin(), v.end());
}

// Holds just the two keys the reader cannot do without, quantity and unit price, so a row only has
// to spell out the fields it is about.
Json lineMap(const char* extra = "{}") {
    Json map = json("{'quantity': 1, 'unit_price_ttc': 11}");
    // Keys in the extra text replace the base ones: {'quantity': 2.0} turns the quantity of 1 into
    // 2.
    map.update(json(extra));
    return map;
}

} // namespace

// Qt Test finds the tests through the private slots, so a new test must be declared in that
// section to run. Its table, if it has one, needs the same name plus _data.
class TestCartItem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows are streamed in the order of the addColumn calls: ten inputs, then seven expected
    // results. A value must have exactly the column's type, hence 11.0 and not 11. Inserting a
    // column means extending each row at the same position.
    void totals_data() {
        QTest::addColumn<double>("priceTtc");
        QTest::addColumn<double>("vatRate");
        QTest::addColumn<QList<double>>("deltas");
        QTest::addColumn<std::optional<double>>("customPrice");
        QTest::addColumn<bool>("byAmount");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<std::optional<double>>("vatOverride");
        QTest::addColumn<bool>("comp");
        // expected
        QTest::addColumn<double>("unitPrice");
        // The constructor may fill in whichever of percentage and amount was not given, so both
        // are checked as they stand after construction.
        QTest::addColumn<double>("percentAfter");
        QTest::addColumn<double>("amountAfter");
        QTest::addColumn<double>("discounted");
        QTest::addColumn<double>("ttc");
        QTest::addColumn<double>("ht");
        QTest::addColumn<double>("vat");
        // A typed empty optional is needed: std::nullopt has a type of its own and would not match
        // the column.
        const std::optional<double> none;
        const QList<double> noDeltas;

        QTest::newRow("plain line at 10 %")
            << 11.0 << 10.0 << noDeltas << none << false << 0.0 << 0.0 << 1.0 << none << false << 11.0 << 0.0
            << 0.0 << 11.0 << 11.0 << 10.0 << 1.0;
        // 10 + 1.5 - 0.5 + 0 = 11 per unit. The deltas belong to the unit price, so quantity 2
        // doubles them too and gives 22.
        QTest::newRow("modifier deltas added once each")
            << 10.0 << 20.0 << QList<double>{1.5, -0.5, 0.0} << none << false << 0.0 << 0.0 << 2.0 << none
            << false << 11.0 << 0.0 << 0.0 << 11.0 << 22.0 << 22.0 / 1.2 << 22.0 - 22.0 / 1.2;
        // The custom price replaces the whole sum: 8 and not 8 + 1.5. Three units make 24 TTC, and
        // 24 / 1.2 = 20 HT.
        QTest::newRow("custom price ignores deltas")
            << 10.0 << 20.0 << QList<double>{1.5} << std::optional<double>(8.0) << false << 0.0 << 0.0 << 3.0
            << none << false << 8.0 << 0.0 << 0.0 << 8.0 << 24.0 << 20.0 << 4.0;
        // Zero is a real price here, distinct from no custom price; treating it as unset would
        // bring back 10 + 1.5 = 11.5.
        QTest::newRow("custom price of 0")
            << 10.0 << 20.0 << QList<double>{1.5} << std::optional<double>(0.0) << false << 0.0 << 0.0 << 1.0
            << none << false << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        // 10 % of 20 gives an amount of 2 per unit, so 18 is left. Two units make 36 TTC, 30 HT
        // and 6 VAT.
        QTest::newRow("percentage derives the amount")
            << 20.0 << 20.0 << noDeltas << none << false << 0.0 << 10.0 << 2.0 << none << false << 20.0
            << 10.0 << 2.0 << 18.0 << 36.0 << 30.0 << 6.0;
        // The derived amount would be 2, but a given 5 is left in place. The price still follows
        // the percentage: 20 - 10 % = 18, not 15.
        QTest::newRow("percentage with an amount given: both kept")
            << 20.0 << 20.0 << noDeltas << none << false << 5.0 << 10.0 << 1.0 << none << false << 20.0
            << 10.0 << 5.0 << 18.0 << 18.0 << 15.0 << 3.0;
        // 150 % of 20 is 30, and 20 - 30 = -10. In percentage mode there is no floor at 0, unlike
        // the amount mode below.
        QTest::newRow("percentage above 100 is not clamped")
            << 20.0 << 0.0 << noDeltas << none << false << 0.0 << 150.0 << 1.0 << none << false << 20.0
            << 150.0 << 30.0 << -10.0 << -10.0 << -10.0 << 0.0;
        // 5 off 20 is 25 %, so the derived percentage goes from 0 to 25.
        QTest::newRow("amount derives the percentage")
            << 20.0 << 0.0 << noDeltas << none << true << 5.0 << 0.0 << 1.0 << none << false << 20.0 << 25.0
            << 5.0 << 15.0 << 15.0 << 15.0 << 0.0;
        // 30 on 20 would be 150 %, but the derived percentage stops at 100 and the price at 0. The
        // stored amount remains 30.
        QTest::newRow("amount above the price: 0 and 100 %")
            << 20.0 << 20.0 << noDeltas << none << true << 30.0 << 0.0 << 2.0 << none << false << 20.0
            << 100.0 << 30.0 << 0.0 << 0.0 << 0.0 << 0.0;
        // Deriving a percentage would divide by the unit price, so a price of 0 leaves the
        // percentage at 0.
        QTest::newRow("amount on a price of 0 keeps 0 %")
            << 0.0 << 20.0 << noDeltas << none << true << 5.0 << 0.0 << 1.0 << none << false << 0.0 << 0.0
            << 5.0 << 0.0 << 0.0 << 0.0 << 0.0;
        // A percentage already given is not recomputed: 50 stays although 5 on 20 is 25 %. The
        // price takes the amount off and ends at 15, not 10.
        QTest::newRow("amount type uses the amount even with a percentage")
            << 20.0 << 0.0 << noDeltas << none << true << 5.0 << 50.0 << 1.0 << none << false << 20.0 << 50.0
            << 5.0 << 15.0 << 15.0 << 15.0 << 0.0;
        // The amount is stored as -5, yet it counts as nothing when applied: the price stays 20
        // instead of rising to 25, and the percentage stays 0.
        QTest::newRow("negative amount cannot raise the price")
            << 20.0 << 0.0 << noDeltas << none << true << -5.0 << 0.0 << 1.0 << none << false << 20.0 << 0.0
            << -5.0 << 20.0 << 20.0 << 20.0 << 0.0;
        // With the percentage type and 0 %, the amount of 5 is merely carried along and does not
        // lower the price.
        QTest::newRow("percentage type ignores an amount")
            << 20.0 << 0.0 << noDeltas << none << false << 5.0 << 0.0 << 1.0 << none << false << 20.0 << 0.0
            << 5.0 << 20.0 << 20.0 << 20.0 << 0.0;
        // The amount is still derived, 10 % of -5 = -0.5, but not applied: the unit stays at -5
        // and two units make -10. VAT is TTC less HT, -10 + 8.33, so it is negative too.
        QTest::newRow("negative unit price is not discounted")
            << 10.0 << 20.0 << noDeltas << std::optional<double>(-5.0) << false << 0.0 << 10.0 << 2.0 << none
            << false << -5.0 << 10.0 << -0.5 << -5.0 << -10.0 << -10.0 / 1.2 << -10.0 + 10.0 / 1.2;
        // The unit price of 20 and the discount of 2 stay readable. Only the discounted price and
        // the totals drop to 0.
        QTest::newRow("complimentary line is free whatever its discount")
            << 20.0 << 20.0 << noDeltas << none << false << 0.0 << 10.0 << 3.0 << none << true << 20.0 << 10.0
            << 2.0 << 0.0 << 0.0 << 0.0 << 0.0;
        // An override of 0 is a rate, not a missing value, so HT equals TTC. Falling back to the
        // product would give 11 / 1.2.
        QTest::newRow("override 0 wins over 20 %")
            << 11.0 << 20.0 << noDeltas << none << false << 0.0 << 0.0 << 1.0 << std::optional<double>(0.0)
            << false << 11.0 << 0.0 << 0.0 << 11.0 << 11.0 << 11.0 << 0.0;
        QTest::newRow("override 10 over 20 %")
            << 11.0 << 20.0 << noDeltas << none << false << 0.0 << 0.0 << 1.0 << std::optional<double>(10.0)
            << false << 11.0 << 0.0 << 0.0 << 11.0 << 11.0 << 10.0 << 1.0;
        // Dividing by 1 - 0.05 would put HT above TTC, at about 11.58. A negative rate instead
        // leaves HT equal to TTC.
        QTest::newRow("negative rate: no VAT")
            << 11.0 << -5.0 << noDeltas << none << false << 0.0 << 0.0 << 1.0 << none << false << 11.0 << 0.0
            << 0.0 << 11.0 << 11.0 << 11.0 << 0.0;
        // Quantities need not be whole: 0.5 x 11 = 5.5 TTC, and 5.5 / 1.1 = 5 HT.
        QTest::newRow("fractional quantity")
            << 11.0 << 10.0 << noDeltas << none << false << 0.0 << 0.0 << 0.5 << none << false << 11.0 << 0.0
            << 0.0 << 11.0 << 5.5 << 5.0 << 0.5;
        // Per-unit figures do not depend on the quantity and stay at 11; only the totals become 0.
        QTest::newRow("quantity 0") << 11.0 << 10.0 << noDeltas << none << false << 0.0 << 0.0 << 0.0 << none
                                    << false << 11.0 << 0.0 << 0.0 << 11.0 << 0.0 << 0.0 << 0.0;
    }
    // Builds one line from the row's inputs and checks the getters, then checks that the map
    // agrees with those getters.
    void totals() {
        QFETCH(double, priceTtc);
        QFETCH(double, vatRate);
        QFETCH(QList<double>, deltas);
        QFETCH(std::optional<double>, customPrice);
        QFETCH(bool, byAmount);
        QFETCH(double, amount);
        QFETCH(double, percent);
        QFETCH(double, quantity);
        QFETCH(std::optional<double>, vatOverride);
        QFETCH(bool, comp);

        std::vector<ProductModifier> modifiers;
        // The current size serves as the id, giving "0", "1", "2", so that modifiers of one line
        // stay distinct.
        for (double d : deltas)
            modifiers.push_back(modifier(QString::number(modifiers.size()), QStringLiteral("m"), d));
        const CartItem line(burger(priceTtc, vatRate), quantity, CourseType::main,
                            {.customUnitPriceTtc = customPrice,
                             .selectedModifiers = modifiers,
                             .discountAmount = amount,
                             .discountPercent = percent,
                             .discountType = byAmount ? DiscountType::amount : DiscountType::percentage,
                             .vatRateOverride = vatOverride,
                             .isComp = comp});

        // QTEST compares with the row's column of that name. Doubles are compared with a small
        // relative tolerance, which absorbs rounding such as 22 / 1.2, but an expected 0 has to be
        // met exactly.
        QTEST(line.unitPriceTtc(), "unitPrice");
        QTEST(line.discountPercent(), "percentAfter");
        QTEST(line.discountAmount(), "amountAfter");
        QTEST(line.unitPriceDiscountedTtc(), "discounted");
        QTEST(line.totalTtc(), "ttc");
        QTEST(line.totalHt(), "ht");
        QTEST(line.totalVat(), "vat");

        // The written map carries the same figures.
        const Json map = line.toMap();
        QCOMPARE(map["unit_price_ttc"].get<double>(), line.unitPriceTtc());
        QCOMPARE(map["total_ttc"].get<double>(), line.totalTtc());
        QCOMPARE(map["total_ht"].get<double>(), line.totalHt());
        QCOMPARE(map["total_vat"].get<double>(), line.totalVat());
        // The map holds the rate in force, the override if there is one and else the product's. It
        // is written as it is: the row at -5 % has no VAT but still writes -5.
        QCOMPARE(map["vat_rate"].get<double>(), vatOverride.value_or(vatRate));
    }

    // Quantity is a plain writable member, so totals must be worked out on reading and not stored
    // at construction. One unit is 11 less 10 %, 9.9 TTC and 9.0 HT, and three units follow after
    // the increase. The signature must not move, since quantity is not part of it.
    void quantityChangesShowInTotals() {
        CartItem line(burger(11, 10), 1, CourseType::main, {.discountPercent = 10});
        const QString key = line.hospitalitySignature();
        line.quantity += 2;
        QCOMPARE(line.totalTtc(), 3 * 9.9);
        QCOMPARE(line.totalHt(), 3 * 9.0);
        QCOMPARE(line.toMap()["quantity"].get<double>(), 3.0);
        QCOMPARE(line.hospitalitySignature(), key);
    }

    // Spells out the signature format. Joined by "::" come product id, course, modifiers, note,
    // held flag, seat and complimentary flag. Modifiers are sorted, written id:name:delta and
    // joined by "|"; the note is trimmed.
    void signatureExample() {
        CartItem::Options options{
            .selectedModifiers = {modifier("3", "No onion", 0), modifier("1", "Cheddar", 1.5)},
            .note = QStringLiteral(" well done ")};
        const CartItem line(burger(), 1, CourseType::main, options);
        QCOMPARE(line.hospitalitySignature(),
                 QStringLiteral("12::main::1:Cheddar:1.50|3:No onion:0.00::well done::0::0::0"));

        // A variant or a lot adds two more parts, and both appear as soon as one is set. The
        // missing one is written as 0: v7::l0 here, v0::l4 below. Lines with neither keep the
        // shorter form.
        options.variantId = 7;
        QCOMPARE(CartItem(burger(), 1, CourseType::main, options).hospitalitySignature(),
                 QStringLiteral("12::main::1:Cheddar:1.50|3:No onion:0.00::well done::0::0::0::v7::l0"));
        options.variantId.reset();
        options.lotId = 4;
        QVERIFY(
            CartItem(burger(), 1, CourseType::main, options).hospitalitySignature().endsWith(u"::0::v0::l4"));

        // Without modifiers or note their parts stay empty but keep their separators, so later
        // parts hold their position. The line id does not appear.
        const CartItem bare(
            burger(), 1, CourseType::drinks,
            {.isHeld = true, .seatNumber = 3, .isComp = true, .lineId = QStringLiteral("L1")});
        QCOMPARE(bare.hospitalitySignature(), QStringLiteral("12::drinks::::::1::3::1"));
    }

    // The delta is written with two decimals. The plain literals are accepted for the QString
    // column because Qt Test converts them.
    void signatureDelta_data() {
        QTest::addColumn<double>("delta");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 2.0 << "2.00";
        QTest::newRow("one decimal") << 1.5 << "1.50";
        QTest::newRow("rounded down") << 1234.5649 << "1234.56";
        QTest::newRow("rounded up") << 1234.5678 << "1234.57";
        // 0.125 is exact in binary, so it is a true tie. Rounding to the even digit would give
        // 0.12; the rule wanted here is away from zero, on both sides.
        QTest::newRow("exact half away from zero") << 0.125 << "0.13";
        QTest::newRow("negative exact half") << -0.125 << "-0.13";
        QTest::newRow("another exact half") << 2.375 << "2.38";
        // The nearest double to 1.005 lies slightly under it, so rounding goes by the stored value
        // and gives 1.00, not 1.01.
        QTest::newRow("1.005 is below the half in binary") << 1.005 << "1.00";
        QTest::newRow("negative") << -0.5 << "-0.50";
        // The result loses its minus sign. A "-0.00" would make this signature differ from that of
        // a delta of 0.
        QTest::newRow("tiny negative") << -0.001 << "0.00";
        QTest::newRow("zero") << 0.0 << "0.00";
    }
    void signatureDelta() {
        QFETCH(double, delta);
        QFETCH(QString, text);
        const CartItem line(burger(), 1, CourseType::main,
                            {.selectedModifiers = {modifier("9", "X", delta)}});
        // The text sits between the modifier's name and the empty note, which is why four colons
        // follow it.
        QCOMPARE(line.hospitalitySignature(),
                 QStringLiteral("12::main::9:X:") + text + QStringLiteral("::::0::0::0"));
    }

    // The second column is a keyword that the test turns into one change. Add a keyword in both
    // places: one the test does not know changes nothing, so a row expecting equality would pass
    // without checking anything.
    void signatureEquality_data() {
        QTest::addColumn<bool>("same");
        QTest::addColumn<QString>("changed");
        QTest::newRow("modifiers in another order") << true << "modifierOrder";
        QTest::newRow("note with surrounding spaces") << true << "noteSpaces";
        // The signature writes 0 for a missing seat, so seat 0 cannot be told apart from none.
        QTest::newRow("seat 0 versus none") << true << "seatZero";
        // The price is not a part of the signature, so two lines at different custom prices share
        // it.
        QTest::newRow("another custom unit price") << true << "customPrice";
        QTest::newRow("another quantity, discount, serial and line id") << true << "extras";
        QTest::newRow("held") << false << "held";
        QTest::newRow("complimentary") << false << "comp";
        QTest::newRow("another course") << false << "course";
        QTest::newRow("another seat") << false << "seat";
        QTest::newRow("another note") << false << "note";
        // Repeated modifiers are listed as often as they were chosen, so Cheddar twice is not the
        // same as Cheddar once.
        QTest::newRow("a modifier chosen twice") << false << "twice";
        QTest::newRow("a variant") << false << "variant";
    }
    // Compares a fixed base line with a second one that starts from the same options and receives
    // the row's change.
    void signatureEquality() {
        QFETCH(bool, same);
        QFETCH(QString, changed);
        const ProductModifier a = modifier("1", "Cheddar", 1.5), b = modifier("2", "Bacon", 2);
        const CartItem base(burger(), 1, CourseType::main,
                            {.selectedModifiers = {a, b}, .note = QStringLiteral("x")});

        CartItem::Options o{.selectedModifiers = {a, b}, .note = QStringLiteral("x")};
        CourseType course = CourseType::main;
        double quantity = 1;
        if (changed == u"modifierOrder")
            o.selectedModifiers = {b, a};
        else if (changed == u"noteSpaces")
            o.note = QStringLiteral("  x ");
        else if (changed == u"seatZero")
            o.seatNumber = 0;
        else if (changed == u"customPrice")
            o.customUnitPriceTtc = 3;
        else if (changed == u"extras") {
            // Changes many fields at once, none of which may reach the signature. If this row
            // fails, one of them has been added to it.
            quantity = 4;
            o.discountPercent = 10;
            o.serialNumber = QStringLiteral("S1");
            o.lineId = QStringLiteral("L9");
            o.sentToKitchenQty = 1;
            o.vatRateOverride = 0;
            o.compReason = QStringLiteral("why");
        } else if (changed == u"held")
            o.isHeld = true;
        else if (changed == u"comp")
            o.isComp = true;
        else if (changed == u"course")
            course = CourseType::side;
        else if (changed == u"seat")
            o.seatNumber = 2;
        else if (changed == u"note")
            o.note = QStringLiteral("y");
        else if (changed == u"twice")
            o.selectedModifiers = {a, a, b};
        else if (changed == u"variant")
            o.variantId = 0;
        // The variant case sets id 0 and must still differ from the base: what counts is that a
        // variant is present, not that its id is nonzero.
        const CartItem other(burger(), quantity, course, o);
        QCOMPARE(other.hospitalitySignature() == base.hospitalitySignature(), same);
    }

    // Ids are ordered as text, where "10" precedes "2". Numeric ordering would change the
    // signature of such a line.
    void signatureSortsAsText() {
        const CartItem line(burger(), 1, CourseType::main,
                            {.selectedModifiers = {modifier("2", "B", 0), modifier("10", "A", 0)}});
        QVERIFY(line.hospitalitySignature().contains(u"::10:A:0.00|2:B:0.00::"));
    }

    // The list is trimmed, blanks are dropped and repeats keep their first position, so " A ",
    // "B", "A" and a null string leave A and B. A primary number not yet listed goes to the front,
    // hence C, A, B.
    void serialNumbers() {
        const std::vector<QString> list{QStringLiteral(" A "), QStringLiteral("B"), QStringLiteral("A"),
                                        QString()};
        QCOMPARE(toList(CartItem::_normalizeSerialNumbers(list, QStringLiteral("C"))),
                 QStringList({"C", "A", "B"}));
        // A primary already in the list does not move to the front: B stays second.
        QCOMPARE(toList(CartItem::_normalizeSerialNumbers(list, QStringLiteral(" B "))),
                 QStringList({"A", "B"}));
        QCOMPARE(toList(CartItem::_normalizeSerialNumbers(list, QStringLiteral("  "))),
                 QStringList({"A", "B"}));

        // The given primary and the first of the list are separate things. The primary remains B,
        // trimmed, while serialNumber() answers with the head of the cleaned list, A.
        const CartItem withB(burger(), 1, CourseType::main,
                             {.serialNumber = QStringLiteral(" B "), .serialNumbers = list});
        QCOMPARE(withB.primarySerialNumber(), std::optional<QString>(QStringLiteral("B")));
        QCOMPARE(withB.serialNumber(), std::optional<QString>(QStringLiteral("A")));
        QCOMPARE(toList(withB.effectiveSerialNumbers()), QStringList({"A", "B"}));

        // A blank serial number counts as none, so the optionals are empty rather than holding an
        // empty text.
        const CartItem blank(burger(), 1, CourseType::main, {.serialNumber = QStringLiteral("  ")});
        QVERIFY(!blank.primarySerialNumber());
        QVERIFY(!blank.serialNumber());
        QVERIFY(blank.effectiveSerialNumbers().empty());
    }

    // Fixes the exact map of a line without options. Seat, note and similar fields are written as
    // null, whereas line_id, serial_numbers and the variant and lot keys are left out.
    void minimalMap() {
        const CartItem line(burger(), 2, CourseType::main);
        const Json map = line.toMap();
        QCOMPARE(keysOf(map), QStringList({"product_id",
                                           "product_ref",
                                           "product_label",
                                           "product_category",
                                           "quantity",
                                           "unit_price_ttc",
                                           "discount_percent",
                                           "discount_amount",
                                           "discount_type",
                                           "total_ttc",
                                           "total_ht",
                                           "total_vat",
                                           "vat_rate",
                                           "is_service",
                                           "serial_number",
                                           "note",
                                           "course",
                                           "sent_to_kitchen_qty",
                                           "is_held",
                                           "seat_number",
                                           "vat_rate_override",
                                           "is_comp",
                                           "comp_reason",
                                           "modifiers_json"}));
        // Pins values and number forms too: quantities and prices as decimals, flags as 0 or 1,
        // and modifiers_json as a text holding "[]" rather than as a list. Two units at 11 make 22
        // TTC, 20 HT and 2 VAT.
        QCOMPARE(
            dumpJson(map),
            dumpJson(json("{'product_id': 12, 'product_ref': 'BRG', 'product_label': 'Burger', "
                          "'product_category': 'Burgers', 'quantity': 2.0, 'unit_price_ttc': 11.0, "
                          "'discount_percent': 0.0, 'discount_amount': 0.0, 'discount_type': 'percentage', "
                          "'total_ttc': 22.0, 'total_ht': 20.0, 'total_vat': 2.0, 'vat_rate': 10.0, "
                          "'is_service': 0, 'serial_number': null, 'note': null, 'course': 'main', "
                          "'sent_to_kitchen_qty': 0.0, 'is_held': 0, 'seat_number': null, "
                          "'vat_rate_override': null, 'is_comp': 0, 'comp_reason': null, "
                          "'modifiers_json': '[]'}")));
    }

    // Sets nearly every option, checks the written values, then reads the map back and expects an
    // identical one.
    void fullMapAndRoundTrip() {
        Product service = burger();
        service.isService = 1;
        const CartItem line(service, 1.5, CourseType::dessert,
                            {.selectedModifiers = {modifier("1", "Cheddar", 1.5)},
                             .note = QStringLiteral(" bien cuit "),
                             .discountAmount = 1.25,
                             .discountType = DiscountType::amount,
                             .serialNumber = QStringLiteral("S0"),
                             .serialNumbers = {QStringLiteral("S1")},
                             .variantId = 7,
                             .variantLabel = QStringLiteral(" XL "),
                             .lotId = 3,
                             .lotNumber = QStringLiteral(" LOT-3 "),
                             .sentToKitchenQty = 1,
                             .isHeld = true,
                             .seatNumber = 2,
                             .vatRateOverride = 20,
                             .isComp = false,
                             .compReason = QStringLiteral("n/a"),
                             .lineId = QStringLiteral(" L-1 ")});
        const Json map = line.toMap();
        // When there is a line id, it comes before the product keys.
        QCOMPARE(keysOf(map).mid(0, 2), QStringList({"line_id", "product_id"}));
        QCOMPARE(dumped(map["line_id"]), dumped(Json("L-1")));
        // 11 + 1.5 = 12.5, and the amount of 1.25 on that price derives the 10 % checked below.
        QCOMPARE(dumped(map["unit_price_ttc"]), dumped(Json(12.5)));
        QCOMPARE(dumped(map["discount_type"]), dumped(Json("amount")));
        QCOMPARE(dumped(map["discount_percent"]), dumped(Json(10.0)));
        QCOMPARE(dumped(map["vat_rate"]), dumped(Json(20.0)));
        QCOMPARE(dumped(map["vat_rate_override"]), dumped(Json(20.0)));
        QCOMPARE(dumped(map["is_service"]), dumped(Json(1)));
        // The primary S0 was not in the list, so it is put ahead of S1.
        QCOMPARE(dumped(map["serial_number"]), dumped(Json("S0")));
        QCOMPARE(dumped(map["serial_numbers"]), dumped(json("['S0', 'S1']")));
        QCOMPARE(dumped(map["variant_id"]), dumped(Json(7)));
        QCOMPARE(dumped(map["variant_label"]), dumped(Json("XL")));
        QCOMPARE(dumped(map["lot_id"]), dumped(Json(3)));
        QCOMPARE(dumped(map["lot_number"]), dumped(Json("LOT-3")));
        // The note keeps its surrounding spaces in the map and is trimmed only for the signature,
        // unlike the line id, variant label and lot number.
        QCOMPARE(dumped(map["note"]), dumped(Json(" bien cuit ")));
        QCOMPARE(dumped(map["course"]), dumped(Json("dessert")));
        QCOMPARE(dumped(map["is_held"]), dumped(Json(1)));
        QCOMPARE(dumped(map["seat_number"]), dumped(Json(2)));
        // The value is one string containing JSON. The is_default and max_qty entries were not set
        // by the helper and come from the modifier's defaults.
        QCOMPARE(dumped(map["modifiers_json"]),
                 dumped(Json("[{\"id\":\"1\",\"group_id\":\"g\",\"name\":\"Cheddar\",\"price_delta\":1.5,"
                             "\"is_default\":0,\"max_qty\":1}]")));

        // The stored unit price of 12.5 already contains the delta, so the line read back must
        // reach the same total without adding 1.5 again.
        const CartItem back = CartItem::fromMap(map, service);
        QCOMPARE(dumpJson(back.toMap()), dumpJson(map));
        QCOMPARE(back.hospitalitySignature(), line.hospitalitySignature());
        QCOMPARE(back.selectedModifiers().size(), size_t(1));
        QCOMPARE(back.selectedModifiers()[0].name, QStringLiteral("Cheddar"));
        QCOMPARE(back.primarySerialNumber(), std::optional<QString>(QStringLiteral("S0")));
        QCOMPARE(back.totalTtc(), line.totalTtc());
        QCOMPARE(back.compReason(), line.compReason());
        QCOMPARE(back.sentToKitchenQty(), 1.0);
    }

    // Quantity and unit price are required, and null counts as missing. The other numeric fields
    // may be absent, but when present they must be numbers: neither a digit text nor a boolean is
    // converted.
    void readerRejectsWrongTypes_data() {
        QTest::addColumn<QString>("map");
        QTest::newRow("no quantity") << "{'unit_price_ttc': 11}";
        QTest::newRow("null quantity") << "{'quantity': null, 'unit_price_ttc': 11}";
        QTest::newRow("quantity as text") << "{'quantity': '2', 'unit_price_ttc': 11}";
        QTest::newRow("no unit price") << "{'quantity': 1}";
        QTest::newRow("unit price as text") << "{'quantity': 1, 'unit_price_ttc': '11'}";
        QTest::newRow("seat as text") << "{'quantity': 1, 'unit_price_ttc': 11, 'seat_number': '3'}";
        QTest::newRow("percent as text") << "{'quantity': 1, 'unit_price_ttc': 11, 'discount_percent': '5'}";
        QTest::newRow("amount as boolean")
            << "{'quantity': 1, 'unit_price_ttc': 11, 'discount_amount': true}";
        QTest::newRow("vat rate as text") << "{'quantity': 1, 'unit_price_ttc': 11, 'vat_rate': '10'}";
        QTest::newRow("override as text")
            << "{'quantity': 1, 'unit_price_ttc': 11, 'vat_rate_override': '0'}";
        QTest::newRow("sent quantity as text")
            << "{'quantity': 1, 'unit_price_ttc': 11, 'sent_to_kitchen_qty': '1'}";
    }
    void readerRejectsWrongTypes() {
        QFETCH(QString, map);
        // The temporary byte array lives until the end of the full expression, so its pointer
        // stays valid while the map is parsed.
        QVERIFY_THROWS_EXCEPTION(DomainTypeError,
                                 CartItem::fromMap(json(map.toUtf8().constData()), burger()));
    }

    void readerFields() {
        // The unit price is taken as given: modifier deltas are not added again.
        const CartItem line = CartItem::fromMap(
            lineMap("{'quantity': 2.0, 'unit_price_ttc': 12.5, 'discount_percent': 10, 'note': ' n ', "
                    "'course': 'BOISSONS', 'is_held': true, 'is_comp': '1', 'seat_number': 2.9, "
                    "'lineId': ' L ', 'variantId': '4', 'lot_id': 3.0, 'variant_label': '  ', "
                    "'modifiers_json': '[{\\'id\\': \\'1\\', \\'price_delta\\': 1.5}]'}"),
            burger());
        QCOMPARE(line.quantity, 2.0);
        QCOMPARE(line.unitPriceTtc(), 12.5);
        // 10 % of the unit price as read: 12.5 x 0.1 = 1.25.
        QCOMPARE(line.discountAmount(), 1.25);
        QCOMPARE(line.note(), std::optional<QString>(QStringLiteral(" n ")));
        // The reader takes BOISSONS as another name for the drinks course.
        QCOMPARE(line.course(), CourseType::drinks);
        QVERIFY(line.isHeld());
        // The flag was given as the text '1', which does not count as true, while the boolean true
        // for is_held does.
        QVERIFY(!line.isComp());
        // A decimal seat is cut, not rounded: 2.9 becomes 2.
        QCOMPARE(line.seatNumber(), std::optional<qint64>(2));
        QCOMPARE(line.lineId(), std::optional<QString>(QStringLiteral("L")));
        // This id is read from the variantId spelling and from a text, '4'. The lot id, given as
        // the decimal 3.0, yields no lot, and a blank label yields no label.
        QCOMPARE(line.variantId(), std::optional<qint64>(4));
        QVERIFY(!line.lotId());
        QVERIFY(!line.variantLabel());
        QCOMPARE(line.selectedModifiers().size(), size_t(1));
        QCOMPARE(line.selectedModifiers()[0].priceDelta, 1.5);

        // With only the two required keys, the course is main, the discount type is percentage and
        // the optional fields stay empty.
        const CartItem defaults = CartItem::fromMap(lineMap(), burger());
        QCOMPARE(defaults.course(), CourseType::main);
        QCOMPARE(defaults.discountType(), DiscountType::percentage);
        QVERIFY(!defaults.note());
        QVERIFY(!defaults.seatNumber());
        QVERIFY(!defaults.vatRateOverride());
        QVERIFY(defaults.selectedModifiers().empty());
    }

    // Only the exact text amount selects that type. Other case or a leading space falls back to
    // percentage without an error.
    void readerDiscountType_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("expected");
        QTest::newRow("amount") << "{'discount_type': 'amount'}"
                                << "amount";
        QTest::newRow("capitals") << "{'discount_type': 'AMOUNT'}"
                                  << "percentage";
        QTest::newRow("spaces count") << "{'discount_type': ' amount'}"
                                      << "percentage";
        QTest::newRow("percentage") << "{'discount_type': 'percentage'}"
                                    << "percentage";
        QTest::newRow("absent") << "{}"
                                << "percentage";
    }
    void readerDiscountType() {
        QFETCH(QString, map);
        QFETCH(QString, expected);
        // Named so that the bytes outlive the raw pointer handed to lineMap.
        const QByteArray utf8 = map.toUtf8();
        QCOMPARE(enumName(CartItem::fromMap(lineMap(utf8.constData()), burger()).discountType()), expected);
        QCOMPARE(enumDebugText(DiscountType::amount), QStringLiteral("DiscountType.amount"));
    }

    void readerVatRate_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<double>("vatRate");
        QTest::addColumn<double>("priceHt");
        // The product is at 20 % for 11 TTC, with an HT price of 11 / 1.2.
        QTest::newRow("another rate re-prices a copy") << "{'vat_rate': 10}" << 10.0 << 10.0;
        // A difference of 0.0005 is taken as the same rate, so the product keeps exactly 20 and
        // its own HT price.
        QTest::newRow("within 0.001 keeps the product") << "{'vat_rate': 20.0005}" << 20.0 << 11.0 / 1.2;
        QTest::newRow("absent keeps the product") << "{}" << 20.0 << 11.0 / 1.2;
        // Zero is a valid rate and is not mistaken for an absent one: HT becomes 11 / 1 = 11.
        QTest::newRow("rate 0: HT is TTC") << "{'vat_rate': 0}" << 0.0 << 11.0;
        // 1 + -100 / 100 is 0, so the usual division would be infinite. The rate is kept and HT
        // falls back to the TTC price.
        QTest::newRow("rate -100 stays finite") << "{'vat_rate': -100}" << -100.0 << 11.0;
    }
    // Only the rate and the HT price may change on reading; the TTC price stays at 11 in each row.
    void readerVatRate() {
        QFETCH(QString, map);
        const QByteArray utf8 = map.toUtf8();
        const CartItem line = CartItem::fromMap(lineMap(utf8.constData()), burger(11, 20));
        QTEST(line.product().vatRate, "vatRate");
        QTEST(line.product().priceHt, "priceHt");
        QCOMPARE(line.product().priceTtc, 11.0);
        QVERIFY(std::isfinite(line.totalHt()));
    }

    // The list may arrive as a real list or as JSON text of one, and goes through the same
    // trimming and removal of repeats as above. An unusable value gives an empty list instead of
    // an error.
    void readerSerialNumbers_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("JSON text") << "{'serial_numbers': '[\\'S1\\', \\' S2 \\', \\'S1\\']'}"
                                   << QStringList{"S1", "S2"};
        // Commas are not treated as separators; text that does not parse gives nothing.
        QTest::newRow("text that is not JSON") << "{'serial_numbers': 'S1, S2'}" << QStringList{};
        QTest::newRow("JSON text of a map") << "{'serial_numbers': '{}'}" << QStringList{};
        // The number 5 is turned into the text "5", while the null and the blank entry are
        // dropped.
        QTest::newRow("list with null, number and blank")
            << "{'serial_numbers': [null, 5, ' ', 'A']}" << QStringList{"5", "A"};
        QTest::newRow("synonym") << "{'serialNumbers': ['A']}" << QStringList{"A"};
        QTest::newRow("primary already listed")
            << "{'serial_number': 'B', 'serial_numbers': ['A', 'B']}" << QStringList{"A", "B"};
        QTest::newRow("primary put first")
            << "{'serialNumber': ' C ', 'serial_numbers': ['A', 'B']}" << QStringList{"C", "A", "B"};
        QTest::newRow("a number") << "{'serial_numbers': 5}" << QStringList{};
    }
    void readerSerialNumbers() {
        QFETCH(QString, map);
        QFETCH(QStringList, expected);
        const QByteArray utf8 = map.toUtf8();
        const CartItem line = CartItem::fromMap(lineMap(utf8.constData()), burger());
        QCOMPARE(toList(line.serialNumbers()), expected);
        // Listing several serial numbers does not raise the quantity, which stays as the map gave
        // it.
        QCOMPARE(line.quantity, 1.0);
    }

    // Modifiers are read all or none: an element that cannot be read empties the whole list, and
    // no exception leaves the reader.
    void readerModifiers_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<int>("count");
        QTest::newRow("list of maps")
            << "{'modifiers_json': '[{\\'id\\': \\'1\\'}, {\\'id\\': \\'2\\'}]'}" << 2;
        QTest::newRow("empty list") << "{'modifiers_json': '[]'}" << 0;
        QTest::newRow("not JSON") << "{'modifiers_json': '[{'}" << 0;
        QTest::newRow("not a list") << "{'modifiers_json': '{}'}" << 0;
        QTest::newRow("an element not a map") << "{'modifiers_json': '[{\\'id\\': \\'1\\'}, 3]'}" << 0;
        // The first element alone would be fine, but the boolean is_default in the second fails,
        // so the count is 0 and not 1.
        QTest::newRow("an element that fails to read")
            << "{'modifiers_json': '[{\\'id\\': \\'1\\'}, {\\'is_default\\': true}]'}" << 0;
        // Here the field must be a text containing JSON. A ready-made list is ignored, although
        // serial_numbers accepts one.
        QTest::newRow("a list value, not a text") << "{'modifiers_json': [{'id': '1'}]}" << 0;
    }
    void readerModifiers() {
        QFETCH(QString, map);
        QFETCH(int, count);
        const QByteArray utf8 = map.toUtf8();
        const CartItem line = CartItem::fromMap(lineMap(utf8.constData()), burger());
        QCOMPARE(int(line.selectedModifiers().size()), count);
        // The price comes from the map alone, so it is 11 whether the modifiers were read or
        // dropped.
        QCOMPARE(line.unitPriceTtc(), 11.0);
    }
};

// Starts the tests with a core application, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCartItem)
#include "tst_cart_item.moc"
