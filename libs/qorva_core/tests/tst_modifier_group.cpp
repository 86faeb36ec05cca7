/*
 * Exercises ModifierGroup and ProductModifier: how they are read from JSON maps, how a group
 * decides that it applies to a product, and how groups are ordered for one. Reading is tolerant
 * for product ids, where unusable entries are skipped, but strict for flags, counts and prices,
 * where a wrong type raises DomainTypeError. Matching combines an id list with a category text
 * that is split into tokens, folded and compared by containment; a group with neither filter is
 * global. sortForProduct builds on the same two filters to rank the groups.
 */
#include "models/modifier_group.h"
#include "utils/json.h"

#include <QTest>

#include <vector>

using namespace qorva;

// Needed at global scope so that the expected id lists can travel through a data column and
// QFETCH.
Q_DECLARE_METATYPE(std::vector<qint64>)

namespace {

// JSON written with ' for " (moc misreads raw string literals).
Json json(const char* text) {
    // Each apostrophe is replaced, so a value in these texts cannot contain one. fromUtf8 keeps
    // accented letters intact.
    return parseJson(QString::fromUtf8(text).replace(u'\'', u'"').toStdString()).value();
}

// Fills the fields directly, without fromMap, so the filter stays exactly as given, blank or
// untrimmed. nullopt means no category filter.
ModifierGroup group(const QString& id, std::optional<QString> categoryFilter,
                    std::vector<qint64> productIds) {
    ModifierGroup g;
    g.id = id;
    g.categoryFilter = std::move(categoryFilter);
    g.productIds = std::move(productIds);
    return g;
}

// Reduces groups to their ids so that an order can be compared, and printed on failure, as a plain
// string list.
QStringList ids(const std::vector<ModifierGroup>& groups) {
    QStringList out;
    for (const auto& g : groups)
        out << g.id;
    return out;
}

} // namespace

class TestModifierGroup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void productIds_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<std::vector<qint64>>("expected");
        // Entries are read one by one: 3 is kept once, null and 'x' are skipped, ' 5 ' is trimmed
        // and 6.9 is cut to 6. The order of first appearance is kept.
        QTest::newRow("list of mixed values")
            << "{'product_ids': [3, '4', 3, null, ' 5 ', 'x', 6.9]}" << std::vector<qint64>{3, 4, 5, 6};
        // The text '-2' equals the number -2 already in the list, so duplicates are found after
        // conversion.
        QTest::newRow("negative and signed texts")
            << "{'product_ids': [-2, '+7', '-2']}" << std::vector<qint64>{-2, 7};
        // Comma, semicolon, bar and space all separate ids. The comma and space after 1 leave an
        // empty piece, which adds nothing.
        QTest::newRow("bracketed text with every separator")
            << "{'product_ids': '[1, 2;3|4 5]'}" << std::vector<qint64>{1, 2, 3, 4, 5};
        // Brackets come off only as a pair. Here the first piece stays "[1", which is not a
        // number, so only 2 is left.
        QTest::newRow("unclosed bracket") << "{'product_ids': '[1,2'}" << std::vector<qint64>{2};
        // The escapes put real double quotes inside the JSON text. That text is split, not parsed
        // as JSON, so the piece "1" with its quotes is not a number.
        QTest::newRow("quoted ids keep their quotes")
            << "{'product_ids': '[\\\"1\\\",\\\"2\\\"]'}" << std::vector<qint64>{};
        QTest::newRow("empty brackets") << "{'product_ids': ' [ ] '}" << std::vector<qint64>{};
        QTest::newRow("one number") << "{'product_ids': 12}" << std::vector<qint64>{12};
        QTest::newRow("one fractional number") << "{'product_ids': 12.7}" << std::vector<qint64>{12};
        QTest::newRow("boolean") << "{'product_ids': true}" << std::vector<qint64>{};
        QTest::newRow("synonym when absent") << "{'productIds': [9]}" << std::vector<qint64>{9};
        // null counts as absent and lets the second key speak, whereas an empty list counts as
        // present and hides it, as the next row shows.
        QTest::newRow("synonym when null")
            << "{'product_ids': null, 'productIds': '9'}" << std::vector<qint64>{9};
        QTest::newRow("first key present wins")
            << "{'product_ids': [], 'productIds': [9]}" << std::vector<qint64>{};
        QTest::newRow("neither key") << "{}" << std::vector<qint64>{};
    }
    void productIds() {
        QFETCH(QString, map);
        QFETCH(std::vector<qint64>, expected);
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays good while json reads it.
        const ModifierGroup g = ModifierGroup::fromMap(json(map.toUtf8().constData()), {});
        QCOMPARE(g.productIds, expected);
    }

    void groupReader() {
        const ModifierGroup defaults = ModifierGroup::fromMap(Json::object(), {});
        QCOMPARE(defaults.id, QString());
        QCOMPARE(defaults.name, QString());
        QVERIFY(!defaults.categoryFilter);
        // A map without keys describes a required group with a minimum of 0 and a maximum of 1.
        QVERIFY(defaults.isRequired);
        QCOMPARE(defaults.minSelections, 0);
        QCOMPARE(defaults.maxSelections, 1);
        QVERIFY(defaults.isGlobal());

        ProductModifier cheddar;
        cheddar.id = QStringLiteral("m1");
        // The modifiers come from the second argument alone; the 'modifiers' key in the map is not
        // read, so the result holds m1 and not "ignored".
        const ModifierGroup g = ModifierGroup::fromMap(
            json("{'id': 7, 'name': 'Sauces', 'category_filter': '  Burgers ; Wraps ', 'is_required': 0, "
                 "'min_selections': 1.9, 'max_selections': -1, 'modifiers': [{'id': 'ignored'}]}"),
            {cheddar});
        QCOMPARE(g.id, QStringLiteral("7"));
        QCOMPARE(g.name, QStringLiteral("Sauces"));
        // Only the outer spaces are trimmed on reading. Splitting at the semicolon waits until a
        // category is matched.
        QCOMPARE(g.categoryFilter, std::optional<QString>(QStringLiteral("Burgers ; Wraps")));
        QVERIFY(!g.isRequired);
        // A fractional count is cut, 1.9 to 1, and a negative maximum is kept as it is.
        QCOMPARE(g.minSelections, 1);
        QCOMPARE(g.maxSelections, -1);
        QCOMPARE(g.modifiers.size(), size_t(1));
        QCOMPARE(g.modifiers[0].id, QStringLiteral("m1"));

        // A blank filter is read as no filter, which makes the group global, so it matches
        // whatever the category or id.
        const ModifierGroup blankFilter = ModifierGroup::fromMap(json("{'category_filter': '   '}"), {});
        QVERIFY(!blankFilter.categoryFilter);
        QVERIFY(blankFilter.isGlobal());
        QVERIFY(blankFilter.matchesProduct(QStringLiteral("Anything"), 99));
    }

    void strictValuesRaise_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<bool>("isGroup");
        QTest::newRow("is_required boolean") << "{'is_required': true}" << true;
        QTest::newRow("is_required text") << "{'is_required': '1'}" << true;
        // A fraction raises for this flag, although min_selections accepts 1.9 and cuts it. The
        // flags take numbers such as 0, not JSON booleans.
        QTest::newRow("is_required fraction") << "{'is_required': 1.5}" << true;
        QTest::newRow("min_selections text") << "{'min_selections': '1'}" << true;
        QTest::newRow("max_selections boolean") << "{'max_selections': false}" << true;
        QTest::newRow("is_default boolean") << "{'is_default': true}" << false;
        QTest::newRow("price_delta text") << "{'price_delta': '1.5'}" << false;
        QTest::newRow("max_qty text") << "{'max_qty': '2'}" << false;
    }
    void strictValuesRaise() {
        QFETCH(QString, map);
        // Picks the reader under test, since the two classes have different keys and fromMap
        // signatures.
        QFETCH(bool, isGroup);
        const Json value = json(map.toUtf8().constData());
        if (isGroup)
            QVERIFY_THROWS_EXCEPTION(DomainTypeError, ModifierGroup::fromMap(value, {}));
        else
            QVERIFY_THROWS_EXCEPTION(DomainTypeError, ProductModifier::fromMap(value));
    }

    void modifierReaderAndRoundTrip() {
        const ProductModifier defaults = ProductModifier::fromMap(Json::object());
        QVERIFY(defaults.isDefault);
        QCOMPARE(defaults.maxQty, 1);
        QCOMPARE(defaults.priceDelta, 0.0);
        // A missing is_default means true, so only an explicit 0 shows that the key is read.
        QVERIFY(!ProductModifier::fromMap(json("{'is_default': 0}")).isDefault);

        const ProductModifier m = ProductModifier::fromMap(
            json("{'id': 'm1', 'group_id': 'g1', 'name': 'Cheddar', 'price_delta': 2, "
                 "'is_default': 0, 'max_qty': 3.8}"));
        QCOMPARE(m.priceDelta, 2.0);
        QCOMPARE(m.maxQty, 3);

        const Json written = m.toMap();
        // Comparing the dumped text also checks key order and number form: the price 2 comes back
        // as 2.0, max_qty 3.8 as 3, and is_default as 0. Writing false there would make fromMap
        // raise.
        QCOMPARE(dumpJson(written), dumpJson(json("{'id': 'm1', 'group_id': 'g1', 'name': 'Cheddar', "
                                                  "'price_delta': 2.0, 'is_default': 0, 'max_qty': 3}")));
        const ProductModifier back = ProductModifier::fromMap(written);
        QCOMPARE(back.id, m.id);
        QCOMPARE(back.groupId, m.groupId);
        QCOMPARE(back.name, m.name);
        QCOMPARE(back.priceDelta, m.priceDelta);
        QCOMPARE(back.isDefault, m.isDefault);
        QCOMPARE(back.maxQty, m.maxQty);

        // Designated initializers must follow the order in which the fields are declared, so
        // reordering the struct breaks this line. A negative price is kept, not raised to zero.
        ProductModifier negative{.id = "x", .priceDelta = -0.75, .isDefault = true, .maxQty = 1};
        QCOMPARE(ProductModifier::fromMap(negative.toMap()).priceDelta, -0.75);
        QVERIFY(ProductModifier::fromMap(negative.toMap()).isDefault);
    }

    void normalizeToken_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trim and lower") << "  ENTRÉES "
                                        << "entrees";
        // These eleven letters lose their accents. The fold is a fixed set, not a general one: ï
        // becomes i, but ë, ä, ö, ü and œ stay, as the last row shows.
        QTest::newRow("every folded letter") << "éèêàâôûùçîï"
                                             << "eeeaaouucii";
        QTest::newRow("accented capitals") << "ÀÇÔ"
                                           << "aco";
        QTest::newRow("others untouched") << "ëäöüœ"
                                          << "ëäöüœ";
    }
    void normalizeToken() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ModifierGroup::_normalizeCatToken(text), expected);
    }

    void matchesCategory_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("expected");
        QTest::newRow("equal after folding") << "Entrées"
                                             << "ENTREES " << true;
        // Containment works both ways after folding: "desserts" contains "dessert" here, and in
        // the next row "viandes grillees" contains "viandes".
        QTest::newRow("token contains the category") << "Desserts|Glaces"
                                                     << "Dessert" << true;
        QTest::newRow("category contains a token") << "Burgers & Grill, Viandes"
                                                   << "Viandes grillées" << true;
        QTest::newRow("upper case") << "Burgers & Grill, Viandes"
                                    << "BURGERS & GRILL" << true;
        QTest::newRow("prefix of a token") << "Burgers & Grill, Viandes"
                                           << "Burgers" << true;
        QTest::newRow("no token matches") << "Burgers & Grill, Viandes"
                                          << "Boissons" << false;
        QTest::newRow("white space does not separate") << "Plats chauds"
                                                       << "Plats" << true;
        // If a space separated tokens, "chauds" alone would match. As one token, "plats chauds"
        // neither contains "chauds froids" nor lies within it.
        QTest::newRow("one word of a token is not enough") << "Plats chauds"
                                                           << "chauds froids" << false;
        // An empty text is contained in every token, so an empty or blank category has to be
        // refused before the comparison.
        QTest::newRow("empty category") << "Entrées"
                                        << "" << false;
        QTest::newRow("blank category") << "Entrées"
                                        << "   " << false;
        // Empty tokens are dropped, or they would match every category. This filter is left
        // without tokens, yet the group is not global, so it matches nothing.
        QTest::newRow("only separators") << ",;|"
                                         << "Entrées" << false;
        QTest::newRow("empty tokens dropped") << ";;Pizzas;;"
                                              << "pizza" << true;
    }
    void matchesCategory() {
        QFETCH(QString, filter);
        QFETCH(QString, category);
        QFETCH(bool, expected);
        const ModifierGroup g = group(QStringLiteral("g"), filter, {});
        QCOMPARE(g._matchesCategoryTokens(category), expected);
        // The group has no product ids, so the category alone decides and both calls must agree.
        QCOMPARE(g.matchesProduct(category, 1), expected);
    }

    void filtersAndMatching() {
        const ModifierGroup global = group(QStringLiteral("A"), std::nullopt, {});
        QVERIFY(global.isGlobal());
        // A global group looks at neither argument; an empty category and id 0 match as well.
        QVERIFY(global.matchesProduct(QString(), 0));

        const ModifierGroup byProduct = group(QStringLiteral("C"), std::nullopt, {5, 8});
        QVERIFY(byProduct.hasProductFilter());
        QVERIFY(!byProduct.hasCategoryFilter());
        // With a product list only, the category plays no part: 8 is listed and 9 is not.
        QVERIFY(byProduct.matchesProduct(QStringLiteral("Burgers"), 8));
        QVERIFY(!byProduct.matchesProduct(QStringLiteral("Burgers"), 9));

        // Both filters: the named products and the products of the named categories.
        const ModifierGroup both = group(QStringLiteral("D"), QStringLiteral("Burgers"), {5});
        QVERIFY(!both.isGlobal());
        QVERIFY(both.matchesProduct(QStringLiteral("Boissons"), 5));
        // Either filter is enough: 5 matches by id in a foreign category, 6 matches through
        // Burgers, and 6 in Boissons fails both.
        QVERIFY(both.matchesProduct(QStringLiteral("Burgers"), 6));
        QVERIFY(!both.matchesProduct(QStringLiteral("Boissons"), 6));

        // A filter held untrimmed (built in code) counts only when it is not blank.
        const ModifierGroup blank = group(QStringLiteral("E"), QStringLiteral("  "), {});
        QVERIFY(!blank.hasCategoryFilter());
        QVERIFY(blank.isGlobal());
    }

    void sortForProduct() {
        const ModifierGroup a = group(QStringLiteral("A"), std::nullopt, {});
        const ModifierGroup b = group(QStringLiteral("B"), QStringLiteral("Burgers"), {});
        const ModifierGroup c = group(QStringLiteral("C"), std::nullopt, {12});
        const ModifierGroup d = group(QStringLiteral("D"), QStringLiteral("Pizzas"), {});
        // Matches product 12 by id and also "Burgers" by containment. It must appear once, among
        // the id matches.
        const ModifierGroup e = group(QStringLiteral("E"), QStringLiteral("Burger"), {12});
        const ModifierGroup f = group(QStringLiteral("F"), QStringLiteral("burgers"), {});

        // Groups naming the product come first, then those matching its category, then the rest. A
        // is global and applies to the product, yet it ranks last.
        QCOMPARE(ids(ModifierGroup::sortForProduct({a, b, c}, QStringLiteral("Burgers"), 12)),
                 QStringList({"C", "B", "A"}));
        // Non-matching groups are kept, in the third list; each list keeps the given order.
        QCOMPARE(ids(ModifierGroup::sortForProduct({d, f, a, e, b, c}, QStringLiteral("Burgers"), 12)),
                 QStringList({"E", "C", "F", "B", "D", "A"}));
        QVERIFY(ModifierGroup::sortForProduct({}, QStringLiteral("Burgers"), 12).empty());
    }
};

QTEST_GUILESS_MAIN(TestModifierGroup)
#include "tst_modifier_group.moc"
