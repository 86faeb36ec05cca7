// Live catalogue patches and the price the kiosk charges, on a client that talks to nobody.
#include "client_rig.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;

namespace {

// The scheduler starts on Saturday 2026-03-14 12:00 local.
using Fixture = ClientRig;

// Ids are unique, but 13 and 14 share the reference R-X, so one ref patch can reach two products.
// Product 12 also has a VAT rate, a category and the is_86 flag set, so a patch that reset a field
// it was not given would show up in the comparison.
const char* kCatalogue = R"({"products": [
    {"id": 12, "ref": "R-12", "label": "Soupe", "price_ttc": 10, "price_ht": 8.5, "stock_reel": 5,
     "vat_rate": 10, "category": "Entrées", "is_86": 1},
    {"id": 13, "ref": "R-X", "label": "Thé", "price_ttc": 3, "price_ht": 2.5, "stock_reel": 40},
    {"id": 14, "ref": "R-X", "label": "Thé glacé", "price_ttc": 4, "price_ht": 3.5, "stock_reel": 30},
    {"id": 15, "ref": "R-15", "label": "Tajine", "price_ttc": 60, "price_ht": 50, "stock_reel": 7}
]})";

// The fields a patch may touch and those it must leave alone.
Json summary(const Product& p) {
    // The order matters: stockUpdated overwrites entries 0 to 3 by index with the lists in its
    // `changed` column, which are label, priceTtc, priceHt, stockReel. The last three entries are
    // not overwritten there, so they must still match the original product after a patch.
    return Json::array(
        {toStd(p.label), p.priceTtc, p.priceHt, p.stockReel, p.is86, p.vatRate, toStd(p.category)});
}

} // namespace

// Each test function builds its own rig, loads a snapshot, feeds parsed JSON straight to the
// client's _apply methods and reads the result back through the public getters. Qt Test runs a
// function once for each row of the _data function with the same name, so no state passes from one
// row to the next.
class TestClientLive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // `changed` maps a product id to its expected [label, priceTtc, priceHt, stockReel]; every
    // other product and every other field stays as it was.
    void stockUpdated_data() {
        // Column names and types must match the QFETCH calls in stockUpdated, because Qt Test
        // looks them up by name at run time. A `changed` value of {} means that the whole
        // catalogue must come out as it went in.
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("changed");
        QTest::newRow("stock only") << R"({"productId": 12, "stockReel": 3})"
                                    << R"({"12": ["Soupe", 10, 8.5, 3]})";
        // Numbers sent as text are accepted for both the id and the price: "12" finds product 12
        // and "9.5" becomes 9.5, while priceHt stays at 8.5 and the stock at 5.
        QTest::newRow("text id and text price") << R"({"product_id": "12", "price_ttc": "9.5"})"
                                                << R"({"12": ["Soupe", 9.5, 8.5, 5]})";
        // The text "9,5" is not cut short to 9 or read as 0; the price stays at 10.
        QTest::newRow("decimal comma does not parse") << R"({"productId": 12, "priceTtc": "9,5"})"
                                                      << "{}";
        QTest::newRow("all fields") << R"({"productId": 12, "stockReel": 1, "priceTtc": 11, "priceHt": 9,
                                          "label": "Harira"})"
                                    << R"({"12": ["Harira", 11, 9, 1]})";
        // A null counts as absent, so stockReel is passed over and newStock is taken. stock_reel
        // comes later in the order and its 9 is ignored, which leaves a stock of 4.
        QTest::newRow("first non-null key wins") << R"({"productId": 12, "stockReel": null, "newStock": 4,
                                                       "stock_reel": 9})"
                                                 << R"({"12": ["Soupe", 10, 8.5, 4]})";
        // The key is chosen by being non-null, before its value is parsed. "x" is therefore the
        // chosen value, there is no fallback to newStock, and the stock stays at 5 rather than
        // becoming 4.
        QTest::newRow("first given key unparsable") << R"({"productId": 12, "stockReel": "x", "newStock": 4})"
                                                    << "{}";
        QTest::newRow("snake case id after null")
            << R"({"productId": null, "product_id": 15, "stock_reel": 2})"
            << R"({"15": ["Tajine", 60, 50, 2]})";
        // An empty text is a value, unlike a null or a missing key, so it replaces "Soupe".
        QTest::newRow("empty label empties it") << R"({"productId": 12, "label": ""})"
                                                << R"({"12": ["", 10, 8.5, 5]})";
        // The spaces around the patch's ref are trimmed before the lookup, so " R-X " finds
        // products 13 and 14. Only priceHt changes to 2; their own labels, priceTtc and stock
        // remain.
        QTest::newRow("ref patches every product with it")
            << R"({"ref": " R-X ", "priceHt": 2})"
            << R"({"13": ["Thé", 3, 2, 40], "14": ["Thé glacé", 4, 2, 30]})";
        // The id and the ref are not alternatives and need not agree. The patch goes to the union
        // of both matches: 12 through its id and 15 through its reference.
        QTest::newRow("id and another ref")
            << R"({"productId": 12, "ref": "R-15", "stockReel": 0})"
            << R"({"12": ["Soupe", 10, 8.5, 0], "15": ["Tajine", 60, 50, 0]})";
        // Trimming is the only leniency for a ref; a difference in case is enough to miss R-X.
        QTest::newRow("ref is compared exactly") << R"({"ref": "r-x", "stockReel": 0})"
                                                 << "{}";
        QTest::newRow("neither id nor ref") << R"({"stockReel": 1})"
                                            << "{}";
        QTest::newRow("blank ref") << R"({"ref": "  ", "stockReel": 1})"
                                   << "{}";
        QTest::newRow("unknown id") << R"({"productId": 99, "stockReel": 1})"
                                    << "{}";
        // JSON keeps 12.0 as a floating-point number, and that is refused as an id even though it
        // equals 12. The text "12" is accepted in an earlier row.
        QTest::newRow("fractional id is no id") << R"({"productId": 12.0, "stockReel": 1})"
                                                << "{}";
        // Only a JSON true asks for a refresh. With 1 the flag has no effect, and the stock in the
        // same payload is still applied on the spot.
        QTest::newRow("refresh flag 1 is no refresh")
            << R"({"refreshCatalog": 1, "productId": 12, "stockReel": 3})"
            << R"({"12": ["Soupe", 10, 8.5, 3]})";
        QTest::newRow("refresh flag as text is no refresh")
            << R"({"refresh_catalog": "true", "productId": 12, "stockReel": 3})"
            << R"({"12": ["Soupe", 10, 8.5, 3]})";
        // false is non-null, so the first spelling settles the question and the true under the
        // second one is not looked at. The stock goes to 3 as in a plain patch.
        QTest::newRow("refresh false first wins") << R"({"refreshCatalog": false, "refresh_catalog": true,
                                                        "productId": 12, "stockReel": 3})"
                                                  << R"({"12": ["Soupe", 10, 8.5, 3]})";
    }
    void stockUpdated() {
        QFETCH(QString, payload);
        QFETCH(QString, changed);
        Fixture f;
        const Json catalogue = J(QString::fromUtf8(kCatalogue));
        f->_applySnapshot(catalogue);
        // This copy is taken before the patch and compared with the originals at the end of the
        // loop. It would change too if the patch wrote into data shared with lists already given
        // to callers.
        const QList<Product> handedOut = f->products();
        f->_applyStockUpdated(J(payload));

        const QList<Product> after = f->products();
        const Json expected = J(changed);
        // The size is checked first because the loop indexes the JSON array and the handed-out
        // list with the same i. It also shows that a patch for an unknown id adds no product.
        QCOMPARE(after.size(), qsizetype(catalogue["products"].size()));
        for (qsizetype i = 0; i < after.size(); ++i) {
            // The expectation is built from the catalogue JSON and not from the client, so an
            // error in the client's stored list cannot hide in both sides. Comparing by position
            // relies on the snapshot order being kept, which the id check confirms.
            const Product original = Product::fromMap(catalogue["products"][static_cast<std::size_t>(i)]);
            QCOMPARE(after[i].id, original.id);
            Json want = summary(original);
            // JSON object keys are text, hence the conversion of the id. A product missing from
            // `changed` keeps its original summary as the expected one.
            if (const auto it = expected.find(std::to_string(original.id)); it != expected.end())
                for (std::size_t k = 0; k < 4; ++k)
                    want[k] = k == 0 ? (*it)[k] : Json((*it)[k].get<double>());
            QCOMPARE(toQ(summary(after[i]).dump()), toQ(want.dump()));
            // The list handed out before the patch keeps its products.
            QCOMPARE(toQ(summary(handedOut[i]).dump()), toQ(summary(original).dump()));
        }
    }

    void product86Updated_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("initially");
        QTest::addColumn<bool>("expected");
        QTest::newRow("is_86 one") << R"({"product_id": 7, "is_86": 1})" << false << true;
        QTest::newRow("is86 true, text id") << R"({"productId": "7", "is86": true})" << false << true;
        // The two flag spellings are combined with an or. This differs from the stock fields,
        // where the first non-null key wins: here is_86 false does not hide is86 1.
        QTest::newRow("either flag") << R"({"product_id": 7, "is_86": false, "is86": 1})" << false << true;
        QTest::newRow("is86 false") << R"({"product_id": 7, "is86": false})" << true << false;
        // A missing flag counts as false and not as "leave unchanged", so the product goes from
        // true back to on sale.
        QTest::newRow("no flag") << R"({"product_id": 7})" << true << false;
        // The text "true" is not read as true, so this payload clears the flag too.
        QTest::newRow("flag as text") << R"({"product_id": 7, "is_86": "true"})" << true << false;
        QTest::newRow("first non-null id")
            << R"({"product_id": null, "productId": 7, "is_86": 1})" << false << true;
        // Zero is refused as an id even though the catalogue holds a product with id 0. Neither
        // that product nor product 7 changes.
        QTest::newRow("id zero") << R"({"product_id": 0, "is_86": 1})" << false << false;
        // The same refusal in the other direction: starting from true shows that the flag is not
        // cleared either, which the previous row could not reveal.
        QTest::newRow("id zero, back on sale") << R"({"product_id": 0, "is_86": 0})" << true << true;
        QTest::newRow("negative id") << R"({"product_id": -1, "is_86": 1})" << false << false;
        QTest::newRow("unreadable id") << R"({"product_id": "sept", "is_86": 1})" << false << false;
    }
    void product86Updated() {
        QFETCH(QString, payload);
        QFETCH(bool, initially);
        QFETCH(bool, expected);
        Fixture f;
        // The marker %1 occurs four times in the JSON and a single arg() call replaces them all,
        // so the four products start with the same flag. Any product that differs from `initially`
        // afterwards was reached by the payload.
        const QString flag = initially ? QStringLiteral("true") : QStringLiteral("false");
        // Products whose ids are 0 and -1 are in the catalogue too: no payload reaches them.
        f->_applySnapshot(J(QStringLiteral(R"({"products": [{"id": 7, "label": "Pastilla", "price_ttc": 45,
            "stock_reel": 2, "is_86": %1}, {"id": 8, "label": "Briouates", "is_86": %1},
            {"id": 0, "label": "Sans numéro", "is_86": %1}, {"id": -1, "label": "Négatif", "is_86": %1}]})")
                                .arg(flag)));
        f->_applyProduct86Updated(J(payload));
        QCOMPARE(f->products()[0].is86, expected);
        QCOMPARE(f->products()[0].stockReel, 2.0);
        QCOMPARE(f->products()[0].priceTtc, 45.0);
        QCOMPARE(f->products()[1].is86, initially);
        // This confirms that the snapshot kept the product with id 0 under that id. Without it,
        // the next line might be testing a product that had been renumbered on loading.
        QCOMPARE(f->products()[2].id, 0);
        QCOMPARE(f->products()[2].is86, initially);
        QCOMPARE(f->products()[3].is86, initially);
    }

    // A catalogue that holds an id twice: every product with it is patched.
    void repeatedIdPatchesEveryCopy() {
        Fixture f;
        f->_applySnapshot(
            J(QStringLiteral(R"({"products": [{"id": 20, "label": "A"}, {"id": 21, "label": "B"},
                                               {"id": 20, "label": "C"}]})")));
        f->_applyStockUpdated(J(QStringLiteral(R"({"productId": 20, "stockReel": 6})")));
        f->_applyProduct86Updated(J(QStringLiteral(R"({"product_id": 20, "is_86": true})")));
        const QList<Product> products = f->products();
        QCOMPARE(products[0].stockReel, 6.0);
        QCOMPARE(products[2].stockReel, 6.0);
        // Product B was loaded without a stock, which reads as 0, so 0 here means that the patch
        // aimed at id 20 passed over it.
        QCOMPARE(products[1].stockReel, 0.0);
        QVERIFY(products[0].is86 && products[2].is86 && !products[1].is86);
    }

    // A new snapshot brings a new index: a patch finds the product at its new place.
    void patchAfterANewSnapshot() {
        Fixture f;
        f->_applySnapshot(J(QStringLiteral(R"({"products": [{"id": 1}, {"id": 2}, {"id": 3}]})")));
        // Id 1 moves from place 0 to place 1 and id 2 disappears. A position remembered from the
        // first snapshot would send the patch for id 1 to product 3, which the check on
        // products()[0] would catch.
        f->_applySnapshot(J(QStringLiteral(R"({"products": [{"id": 3}, {"id": 1}]})")));
        f->_applyStockUpdated(J(QStringLiteral(R"({"productId": 1, "stockReel": 9})")));
        f->_applyStockUpdated(J(QStringLiteral(R"({"productId": 2, "stockReel": 9})")));
        QCOMPARE(f->products().size(), 2);
        QCOMPARE(f->products()[0].stockReel, 0.0);
        QCOMPARE(f->products()[1].stockReel, 9.0);
    }

    // The reference index follows each new catalogue: a reference that left patches nothing, one
    // that came back (elsewhere, or twice) patches the products that carry it now.
    void refIndexFollowsEachSnapshot() {
        Fixture f;
        f->_applySnapshot(J(R"({"products": [{"id": 1, "ref": "A"}, {"id": 2, "ref": "B"},
                                             {"id": 3, "ref": "C"}]})"));
        // This patch makes the reference index answer a lookup before the catalogue is replaced,
        // so the later steps also cover an index that has already been used.
        f->_applyStockUpdated(J(R"({"ref": "B", "stockReel": 1})"));
        QCOMPARE(f->products()[1].stockReel, 1.0);
        // B removed, A moved to the end, C twice, D new.
        f->_applySnapshot(J(R"({"products": [{"id": 3, "ref": "C"}, {"id": 4, "ref": "D"},
                                             {"id": 5, "ref": "C"}, {"id": 1, "ref": "A"}]})"));
        f->_applyStockUpdated(J(R"({"ref": "B", "stockReel": 8})"));
        f->_applyStockUpdated(J(R"({"ref": "A", "stockReel": 2})"));
        f->_applyStockUpdated(J(R"({"ref": "C", "stockReel": 3})"));
        f->_applyStockUpdated(J(R"({"ref": "D", "stockReel": 4})"));
        QList<double> stocks;
        for (const Product& p : f->products())
            stocks << p.stockReel;
        // In catalogue order the references are C, D, C, A, which gives 3, 4, 3, 2. The 8 sent for
        // B must not appear, since no product carries that reference any more.
        QCOMPARE(stocks, QList<double>({3, 4, 3, 2}));
        // The patches kept ids and references, so the index still finds them.
        f->_applyStockUpdated(J(R"({"ref": "A", "label": "Encore"})"));
        QCOMPARE(f->products()[3].label, QStringLiteral("Encore"));
        // An empty catalogue: nothing to find.
        f->_applySnapshot(J(R"({"products": []})"));
        // A was last at place 3. Looking it up with a leftover position would reach outside the
        // now empty list.
        f->_applyStockUpdated(J(R"({"ref": "A", "stockReel": 5})"));
        QVERIFY(f->products().isEmpty());
    }

    // Naming a product by its id or by its (unique) reference gives the same catalogue.
    void refPatchAndIdPatchAgree_data() {
        QTest::addColumn<QString>("byId");
        QTest::addColumn<QString>("byRef");
        QTest::newRow("stock") << R"({"productId": 15, "stockReel": 2})"
                               << R"({"ref": "R-15", "stockReel": 2})";
        // The id comes as text and the ref with spaces around it, so both lenient forms must lead
        // to the same product.
        QTest::newRow("prices and label")
            << R"({"product_id": "12", "price_ttc": 9, "priceHt": 8, "label": "H"})"
            << R"({"ref": " R-12 ", "price_ttc": 9, "priceHt": 8, "label": "H"})";
        // Here the id and the ref lead to the same product, and naming it twice must give the same
        // result as naming it once.
        QTest::newRow("id and reference of one product")
            << R"({"productId": 15, "stockReel": 0})"
            << R"({"productId": 15, "ref": "R-15", "stockReel": 0})";
    }
    void refPatchAndIdPatchAgree() {
        QFETCH(QString, byId);
        QFETCH(QString, byRef);
        Fixture a;
        Fixture b;
        // The whole toMap() output is compared, not the seven fields of summary(), so a side
        // effect on any other mapped field would show as well.
        const auto maps = [](const QList<Product>& products) {
            Json list = Json::array();
            for (const Product& p : products)
                list.push_back(p.toMap());
            return text(list);
        };
        a->_applySnapshot(J(QString::fromUtf8(kCatalogue)));
        b->_applySnapshot(J(QString::fromUtf8(kCatalogue)));
        const QString before = maps(a->products());
        a->_applyStockUpdated(J(byId));
        b->_applyStockUpdated(J(byRef));
        // Two patches that both did nothing would also agree, so the test first makes sure that
        // the id patch changed something.
        QVERIFY(maps(a->products()) != before);
        QCOMPARE(maps(b->products()), maps(a->products()));
    }

    void modifiersUpdated_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QStringList>("expected");
        // These are the ids loaded by the snapshot in modifiersUpdated. Rows that expect `old` are
        // payloads that must be ignored as a whole.
        const QStringList old = {QStringLiteral("g1"), QStringLiteral("g2")};
        QTest::newRow("list") << R"([{"id": "n1", "modifiers": [{"id": "m", "price_delta": 1}]}])"
                              << QStringList{QStringLiteral("n1")};
        // The list may also come wrapped in an object. An entry that is not an object, such as the
        // 4, is skipped without rejecting the groups beside it.
        QTest::newRow("object with the list") << R"({"modifier_groups": [{"id": "n1"}, {"id": "n2"}, 4]})"
                                              << QStringList{QStringLiteral("n1"), QStringLiteral("n2")};
        // An empty list is a valid new value and replaces both groups with nothing. The rows below
        // have no usable list at all, and that keeps the old groups.
        QTest::newRow("empty list removes all") << "[]" << QStringList();
        QTest::newRow("object without the list") << R"({"groups": []})" << old;
        QTest::newRow("object with a non-list") << R"({"modifier_groups": {"id": "n1"}})" << old;
        // The payload is a JSON text whose content happens to look like a list. It is not parsed a
        // second time, so it is not taken for an empty list.
        QTest::newRow("text") << R"("[]")" << old;
        QTest::newRow("null") << "null" << old;
    }
    void modifiersUpdated() {
        QFETCH(QString, payload);
        QFETCH(QStringList, expected);
        Fixture f;
        f->_applySnapshot(J(QStringLiteral(R"({"modifier_groups": [{"id": "g1"}, {"id": "g2"}]})")));
        f->_applyModifiersUpdated(J(payload));
        QStringList ids;
        for (const ModifierGroup& g : f->modifierGroups())
            ids << g.id;
        QCOMPARE(ids, expected);
    }

    // A wrong-typed value anywhere in the new groups keeps the old ones whole.
    void modifiersWithATypeErrorKeepTheOldGroups() {
        Fixture f;
        f->_applySnapshot(J(QStringLiteral(R"({"modifier_groups": [{"id": "g1"}]})")));
        // The first new group is well formed and the error sits in a modifier of the second. The
        // old group survives only if the new list is completely built before it replaces the
        // stored one. Unlike the prices in a stock patch, a price_delta given as text is refused
        // with an exception.
        QVERIFY_THROWS_EXCEPTION(
            DomainTypeError, f->_applyModifiersUpdated(J(QStringLiteral(
                                 R"([{"id": "n1"}, {"id": "n2", "modifiers": [{"price_delta": "2"}]}])"))));
        QCOMPARE(f->modifierGroups().size(), 1);
        QCOMPARE(f->modifierGroups()[0].id, QStringLiteral("g1"));
    }

    void effectivePrice_data() {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("expected");
        // Every rule below is active on Saturdays from 11:00 to 14:00 unless it says otherwise.
        const QString none = QStringLiteral("[]");
        QTest::newRow("zero base")
            << R"([{"target_scope": "all", "discount_type": "fixed_price", "discount_value": 1}])" << 0.0
            << 0.0;
        // A base below zero gives a price of 0, even with no rule loaded.
        QTest::newRow("negative base") << none << -4.0 << 0.0;
        QTest::newRow("no rule keeps the base unrounded") << none << 12.345 << 12.345;
        QTest::newRow("lowest of two") << R"([{"discount_type": "fixed_price", "discount_value": 9},
                                             {"discount_type": "fixed_price", "discount_value": 8.5}])"
                                       << 10.0 << 8.5;
        // Both rules start from 10 and give 9, and the lowest result is kept. Applying them one
        // after the other would give 8.
        QTest::newRow("each rule on the base price")
            << R"([{"discount_type": "fixed_amount", "discount_value": 1},
                   {"discount_type": "fixed_amount", "discount_value": 1}])"
            << 10.0 << 9.0;
        // A rule has to be strictly below the base to count. If this one counted, the result would
        // go through rounding to two decimals and would no longer be 12.345.
        QTest::newRow("rule equal to the base is not counted")
            << R"([{"discount_type": "fixed_price", "discount_value": 12.345}])" << 12.345 << 12.345;
        // 8.125 has an exact binary form, so this is a true halfway case: it goes up to 8.13,
        // where rounding half to even would give 8.12.
        QTest::newRow("rounded half away from zero")
            << R"([{"discount_type": "fixed_price", "discount_value": 8.125}])" << 10.0 << 8.13;
        // 15 percent off 12.99 is 11.0415, which is rounded to 11.04.
        QTest::newRow("percent") << R"([{"discount_type": "percent", "discount_value": 15}])" << 12.99
                                 << 11.04;
        QTest::newRow("outside its hours") << R"([{"discount_type": "fixed_price", "discount_value": 5,
                                                  "start_time": "17:00", "end_time": "20:00"}])"
                                           << 10.0 << 10.0;
        QTest::newRow("not on Saturdays") << R"([{"discount_type": "fixed_price", "discount_value": 5,
                                                 "days_of_week": [1, 2, 3, 4, 5]}])"
                                          << 10.0 << 10.0;
        QTest::newRow("switched off")
            << R"([{"discount_type": "fixed_price", "discount_value": 5, "is_active": 0}])" << 10.0 << 10.0;
        QTest::newRow("other category") << R"([{"target_scope": "category", "target_category": "Boissons",
                                               "discount_type": "fixed_price", "discount_value": 5}])"
                                        << 10.0 << 10.0;
        // The product's category is "Plats", so the rule's " plats " matches after trimming and
        // without regard to case. References in stock patches are stricter and must match in case.
        QTest::newRow("its category") << R"([{"target_scope": "category", "target_category": " plats ",
                                             "discount_type": "fixed_price", "discount_value": 5}])"
                                      << 10.0 << 5.0;
        QTest::newRow("other product") << R"([{"target_scope": "product", "target_product_id": 4,
                                              "discount_type": "fixed_price", "discount_value": 5}])"
                                       << 10.0 << 10.0;
        // Inactive rules must be dropped before the lowest price is chosen. Picking the lowest
        // first would select the 2, find it outside its hours and miss the 7.
        QTest::newRow("inactive lower rule beside an active one")
            << R"([{"discount_type": "fixed_price", "discount_value": 2, "start_time": "17:00", "end_time": "20:00"},
                   {"discount_type": "fixed_price", "discount_value": 7}])"
            << 10.0 << 7.0;
    }
    void effectivePrice() {
        QFETCH(QString, rules);
        QFETCH(double, base);
        QFETCH(double, expected);
        Fixture f;
        Json list = J(rules);
        for (Json& rule : list) {
            // Defaults are filled in only where a row gives no value, so the rows can stay short
            // and still set their own scope or hours. No default is set for days_of_week, and a
            // rule without it also applies on the rig's Saturday.
            if (!rule.contains("target_scope"))
                rule["target_scope"] = "all";
            if (!rule.contains("start_time"))
                rule["start_time"] = "11:00";
            if (!rule.contains("end_time"))
                rule["end_time"] = "14:00";
        }
        Json snapshot = Json::object();
        snapshot["pricing_rules"] = list;
        f->_applySnapshot(snapshot);
        // The product is not in the client's catalogue, since the snapshot holds only rules. The
        // price is worked out from the fields of the argument: its id for product rules, its
        // category for category rules and priceTtc as the base.
        Product product;
        product.id = 3;
        product.category = QStringLiteral("Plats");
        product.priceTtc = base;
        // QCOMPARE allows a tiny relative difference between doubles, so rounding noise passes
        // while 12.345 against 12.35 still fails.
        QCOMPARE(f->effectivePriceForProduct(product), expected);
    }

    // The rules are read at the call, in the kiosk's local time.
    void effectivePriceFollowsTheClock() {
        Fixture f;
        // The window runs past midnight, from 23:00 to 01:00, so its start is later than its end.
        // The snapshot is loaded once; from here on only the clock moves.
        f->_applySnapshot(
            J(QStringLiteral(R"({"pricing_rules": [{"target_scope": "all", "discount_type": "percent",
            "discount_value": 50, "start_time": "23:00", "end_time": "01:00"}]})")));
        Product product;
        product.priceTtc = 9;
        // The clock stands at 12:00, outside the window, so the base of 9 comes back.
        QCOMPARE(f->effectivePriceForProduct(product), 9.0);
        f.scheduler.advance(std::chrono::hours(11) + std::chrono::minutes(30)); // 23:30
        // At 23:30 the window is open and half of 9 is 4.5. No new snapshot was applied in
        // between, so a price worked out at loading time would still be 9.
        QCOMPARE(f->effectivePriceForProduct(product), 4.5);
        f.scheduler.advance(std::chrono::minutes(90)); // 01:00 the next day: the end minute is out
        QCOMPARE(f->effectivePriceForProduct(product), 9.0);
    }
};

// The generated main() creates a QCoreApplication, so the tests run without a display. The moc
// output is included below because the Q_OBJECT class is defined in a .cpp file and not in a
// header.
QTEST_GUILESS_MAIN(TestClientLive)
#include "tst_client_live.moc"
