/*
 * Checks the reading and writing of products: fromMap takes a loosely typed JSON map and must not
 * fail on odd values, and toMap writes a fixed set of keys with fixed number types. Most cases
 * push a small map through both and look at one written key, so they cover the cleaning on the way
 * in and the form on the way out together. One fully filled product is shared by the tests on
 * writing, on the round trip through JSON text and on copying with changes. The last tests cover
 * image paths set directly in code and the reading of categories.
 */
#include "models/product.h"

#include <QTest>

using namespace qorva;

namespace {

// The parse result is unwrapped without a check, so it is meant for literals that are valid JSON.
Json parse(const QString& text) {
    return parseJson(text.toStdString()).value();
}

// A product with every field set to a value that differs from its default.
Product fullProduct() {
    Product p;
    // This is 2^53 + 1. A detour through a double would turn it into 9007199254740992, so the
    // tests notice if the id loses its integer type anywhere.
    p.id = 9007199254740993; // beyond a double's exact range
    p.ref = QStringLiteral("PIZ-01");
    p.label = QStringLiteral("Pizza « reine »");
    p.barcode = QStringLiteral("61100");
    p.priceTtc = 35.5;
    // The many digits show whether a price is cut short when it is written as text and read again.
    p.priceHt = 29.583333333333332;
    p.vatRate = 20;
    p.costPriceHt = 11.25;
    p.stockReel = -3.5;
    // The service field is a number and not a flag, so 2 must not be flattened to 1.
    p.isService = 2;
    // An empty category is a real value. It must not come back as "Général", which stands in for a
    // missing one.
    p.category = QString();
    // The blanks are intended: category texts are not trimmed, unlike barcodes and image paths.
    p.subcategory = QStringLiteral(" Pizzas ");
    p.subsubcategory = QStringLiteral("Tomate");
    p.colorHex = QStringLiteral("#FF8800");
    p.imagePath = QStringLiteral("/media/pizza.jpg");
    p.supplierId = 7;
    p.supplierName = QStringLiteral("Moulin");
    // Negative ids are kept; only the absence of an id is written as null.
    p.warehouseId = -1;
    p.kitchenStation = QStringLiteral("four");
    p.defaultCourse = QStringLiteral("main");
    p.is86 = true;
    p.minStockAlert = 5;
    p.priceWholesale = 30.1;
    p.packBarcode = QStringLiteral("P-61100");
    p.packQty = 6;
    p.packPriceTtc = 199.99;
    p.trackImei = true;
    p.trackLots = true;
    p.hasVariants = true;
    return p;
}

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. Each row runs as its own
// test, so one failing row does not hide the others.
class TestProduct : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyMapGivesDefaults_data() {
        QTest::addColumn<QString>("map");
        QTest::newRow("empty map") << "{}";
        // A value that is not a map at all is treated like an empty map and raises no error.
        QTest::newRow("not a map") << "[1, 2]";
        // An explicit null must act like a missing key, also for fields whose default is not zero,
        // such as the VAT rate and the category.
        QTest::newRow("all null") << R"({"id": null, "ref": null, "label": null, "barcode": null,
            "price_ttc": null, "price_ht": null, "price": null, "vat_rate": null, "tva_tx": null,
            "stock_reel": null, "is_service": null, "category": null, "image_path": null,
            "supplier_id": null, "is_86": null, "pack_qty": null, "has_variants": null})";
    }
    void emptyMapGivesDefaults() {
        QFETCH(QString, map);
        const Product p = Product::fromMap(parse(map));
        QCOMPARE(p.id, 0);
        QCOMPARE(p.ref, QString());
        QCOMPARE(p.label, QString());
        QCOMPARE(p.barcode, std::nullopt);
        QCOMPARE(p.priceTtc, 0.0);
        QCOMPARE(p.priceHt, 0.0);
        // The VAT rate and the category are the two defaults here that are neither zero, empty nor
        // unset.
        QCOMPARE(p.vatRate, 20.0);
        QCOMPARE(p.costPriceHt, 0.0);
        QCOMPARE(p.stockReel, 0.0);
        QCOMPARE(p.isService, 0);
        QCOMPARE(p.category, QStringLiteral("Général"));
        QCOMPARE(p.subcategory, std::nullopt);
        QCOMPARE(p.subsubcategory, std::nullopt);
        QCOMPARE(p.colorHex, std::nullopt);
        QCOMPARE(p.imagePath, std::nullopt);
        QCOMPARE(p.supplierId, std::nullopt);
        QCOMPARE(p.supplierName, std::nullopt);
        QCOMPARE(p.warehouseId, std::nullopt);
        QCOMPARE(p.kitchenStation, std::nullopt);
        QCOMPARE(p.defaultCourse, std::nullopt);
        QCOMPARE(p.minStockAlert, 0.0);
        QCOMPARE(p.priceWholesale, 0.0);
        QCOMPARE(p.packBarcode, std::nullopt);
        QCOMPARE(p.packQty, 0.0);
        QCOMPARE(p.packPriceTtc, 0.0);
        QVERIFY(!p.is86 && !p.trackImei && !p.trackLots && !p.hasVariants);
    }

    // Each row reads one map and checks one key of the written map, so the expected value is
    // a JSON literal: null for a field without value, 1/0 for a flag.
    void readsEachKey_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        QTest::newRow("image trimmed") << R"({"image_path": "  /media/pizza.jpg  "})"
                                       << "image_path"
                                       << R"("/media/pizza.jpg")";
        // A path below the sending master's own assets is dropped, so the product ends up with no
        // image.
        QTest::newRow("image of the master's assets")
            << R"({"image_path": "assets/images/products/pizza.png"})"
            << "image_path"
            << "null";
        QTest::newRow("image of blanks") << R"({"image_path": "   "})"
                                         << "image_path"
                                         << "null";
        // The prefix is compared exactly. With a capital A it is an ordinary path and is kept.
        QTest::newRow("image prefix is case-sensitive")
            << R"({"image_path": "Assets/images/products/pizza.png"})"
            << "image_path"
            << R"("Assets/images/products/pizza.png")";
        // Trimming comes before the prefix check; in the other order the leading blank would hide
        // the prefix and the path would be kept.
        QTest::newRow("image prefix after blanks") << R"({"image_path": " assets/images/products/a.png"})"
                                                   << "image_path"
                                                   << "null";

        // The word NULL, in any case and with blanks around it, means no barcode, and so does an
        // empty text. The pack barcode follows the same rule.
        QTest::newRow("barcode NULL") << R"({"barcode": "  NULL "})"
                                      << "barcode"
                                      << "null";
        QTest::newRow("barcode empty") << R"({"barcode": ""})"
                                       << "barcode"
                                       << "null";
        QTest::newRow("barcode trimmed") << R"({"barcode": " 61100 "})"
                                         << "barcode"
                                         << R"("61100")";
        // A barcode sent as a number becomes its digits as text, so the written value is always a
        // text or null.
        QTest::newRow("barcode number") << R"({"barcode": 61100})"
                                        << "barcode"
                                        << R"("61100")";
        QTest::newRow("pack barcode cleaned") << R"({"pack_barcode": " nUlL"})"
                                              << "pack_barcode"
                                              << "null";

        QTest::newRow("id text") << R"({"id": "42"})"
                                 << "id"
                                 << "42";
        // Integer fields do not accept floating-point numbers, even whole ones. The product id
        // then falls back to 0, because it cannot be unset.
        QTest::newRow("id 42.0") << R"({"id": 42.0})"
                                 << "id"
                                 << "0";
        QTest::newRow("id abc") << R"({"id": "abc"})"
                                << "id"
                                << "0";
        QTest::newRow("id negative text") << R"({"id": " -5 "})"
                                          << "id"
                                          << "-5";
        QTest::newRow("supplier text") << R"({"supplier_id": "7"})"
                                       << "supplier_id"
                                       << "7";
        // For the optional ids an unreadable value gives null instead of 0, so it cannot be
        // mistaken for a real id.
        QTest::newRow("supplier x") << R"({"supplier_id": "x"})"
                                    << "supplier_id"
                                    << "null";
        QTest::newRow("warehouse 3.0") << R"({"warehouse_id": 3.0})"
                                       << "warehouse_id"
                                       << "null";

        QTest::newRow("price text") << R"({"price_ttc": "35.50"})"
                                    << "price_ttc"
                                    << "35.5";
        // Just the point is a decimal separator. A comma makes the whole text unreadable, giving 0
        // and not 35.
        QTest::newRow("price with comma") << R"({"price_ttc": "35,50"})"
                                          << "price_ttc"
                                          << "0.0";
        // Values that are not finite count as unreadable, whether they are spelled out as here or
        // come from an overflow such as 1e999. JSON has no way to write them back.
        QTest::newRow("price NaN text") << R"({"price_ttc": "NaN"})"
                                        << "price_ttc"
                                        << "0.0";
        QTest::newRow("price overflowing text") << R"({"price_ttc": "1e999"})"
                                                << "price_ttc"
                                                << "0.0";
        // The price before tax may come under either of two keys, and price_ht has precedence when
        // both hold numbers.
        QTest::newRow("only price") << R"({"price": 11})"
                                    << "price_ht"
                                    << "11.0";
        QTest::newRow("price_ht first") << R"({"price_ht": 10, "price": 11})"
                                        << "price_ht"
                                        << "10.0";
        // The keys are searched for a real number first, and texts are considered only if there is
        // none. So 11 under the second key beats "12.5" under the first.
        QTest::newRow("later number beats earlier text") << R"({"price_ht": "12.5", "price": 11})"
                                                         << "price_ht"
                                                         << "11.0";
        QTest::newRow("text alone") << R"({"price_ht": "12.5"})"
                                    << "price_ht"
                                    << "12.5";
        QTest::newRow("tva_tx alone") << R"({"tva_tx": 10})"
                                      << "vat_rate"
                                      << "10.0";
        // An unreadable rate gives the default of 20. Falling to 0 would silently make the product
        // free of tax.
        QTest::newRow("vat with comma") << R"({"vat_rate": "5,5"})"
                                        << "vat_rate"
                                        << "20.0";
        // The cost is looked up under several keys, and pmp is used when cost_price is absent. A
        // text is converted here as well.
        QTest::newRow("cost from pmp") << R"({"pmp": "4.25"})"
                                       << "cost_price_ht"
                                       << "4.25";
        QTest::newRow("cost_price before pmp") << R"({"cost_price": 3, "pmp": 4})"
                                               << "cost_price_ht"
                                               << "3.0";

        // A 0 counts as an answer, so the search ends there and the product type, which would say
        // 1, is not asked.
        QTest::newRow("service 0 wins over type") << R"({"is_service": 0, "fk_product_type": 1})"
                                                  << "is_service"
                                                  << "0";
        // The type keys accept 1 as a text, whereas is_service itself does not.
        QTest::newRow("service from type text") << R"({"type": "1"})"
                                                << "is_service"
                                                << "1";
        QTest::newRow("service from fk_product_type") << R"({"fk_product_type": 1})"
                                                      << "is_service"
                                                      << "1";
        QTest::newRow("service 2 kept") << R"({"is_service": 2})"
                                        << "is_service"
                                        << "2";
        // The fraction is cut off, not rounded: 1.9 becomes 1.
        QTest::newRow("service 1.9") << R"({"is_service": 1.9})"
                                     << "is_service"
                                     << "1";
        QTest::newRow("service text not read") << R"({"is_service": "1"})"
                                               << "is_service"
                                               << "0";
        // A boolean is passed over as if the key were missing, and the type then decides with its
        // 0.
        QTest::newRow("service boolean not read") << R"({"is_service": true, "type": 0})"
                                                  << "is_service"
                                                  << "0";
        QTest::newRow("type true is not one") << R"({"type": true})"
                                              << "is_service"
                                              << "0";
        // A type can only say yes or no: 1 means a service and other values give 0. The 2 is not
        // copied, though a 2 under is_service is.
        QTest::newRow("type 2") << R"({"type": 2})"
                                << "is_service"
                                << "0";

        // The flags accept exactly the number 1 and the boolean true. Texts and other numbers
        // count as off, and the written form is 1 or 0 in either case.
        QTest::newRow("86 number 1") << R"({"is_86": 1})"
                                     << "is_86"
                                     << "1";
        QTest::newRow("86 true") << R"({"is_86": true})"
                                 << "is_86"
                                 << "1";
        QTest::newRow("86 text 1") << R"({"is_86": "1"})"
                                   << "is_86"
                                   << "0";
        QTest::newRow("86 text true") << R"({"is_86": "true"})"
                                      << "is_86"
                                      << "0";
        QTest::newRow("86 number 2") << R"({"is_86": 2})"
                                     << "is_86"
                                     << "0";
        QTest::newRow("variants 1") << R"({"has_variants": 1})"
                                    << "has_variants"
                                    << "1";

        QTest::newRow("stock alert text") << R"({"min_stock_alert": "5"})"
                                          << "min_stock_alert"
                                          << "5.0";
        QTest::newRow("stock alert five") << R"({"min_stock_alert": "five"})"
                                          << "min_stock_alert"
                                          << "0.0";
        // A boolean is not a number here, so true does not become an alert level of 1.
        QTest::newRow("stock alert true") << R"({"min_stock_alert": true})"
                                          << "min_stock_alert"
                                          << "0.0";
        QTest::newRow("stock alert null") << R"({"min_stock_alert": null})"
                                          << "min_stock_alert"
                                          << "0.0";

        // An empty category is kept because it was sent; the default replaces only null or a
        // missing key.
        QTest::newRow("empty category stays") << R"({"category": ""})"
                                              << "category"
                                              << R"("")";
        QTest::newRow("null category") << R"({"category": null})"
                                       << "category"
                                       << R"("Général")";
        QTest::newRow("category untrimmed") << R"({"category": " Pizzas "})"
                                            << "category"
                                            << R"(" Pizzas ")";
        // A number becomes text in its JSON form, so 12.0 keeps its ".0" and is not shortened to
        // "12".
        QTest::newRow("label from number") << R"({"label": 12.0})"
                                           << "label"
                                           << R"("12.0")";
        QTest::newRow("subcategory from bool") << R"({"subcategory": true})"
                                               << "subcategory"
                                               << R"("true")";
    }
    void readsEachKey() {
        QFETCH(QString, map);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Going through toMap lets one table check fields of different C++ types by key alone.
        const Json written = Product::fromMap(parse(map)).toMap();
        const Json want = parse(expected);
        // JSON numbers compare equal across types, so 1 == 1.0 holds. The second test therefore
        // compares the number kind, which is why the expected values distinguish "0" from "0.0".
        QVERIFY2(written.at(key.toStdString()) == want &&
                     written.at(key.toStdString()).is_number_float() == want.is_number_float(),
                 qPrintable(QString::fromStdString(written.at(key.toStdString()).dump())));
    }

    // A single bad field must not cost the whole product, so fromMap has to survive any JSON type
    // under any of these keys.
    void neverFailsOnJsonValues() {
        const char* keys[] = {"id",       "ref",        "label",           "barcode",         "price_ttc",
                              "price_ht", "price",      "vat_rate",        "tva_tx",          "cost_price_ht",
                              "pmp",      "stock_reel", "is_service",      "fk_product_type", "type",
                              "category", "image_path", "supplier_id",     "warehouse_id",    "is_86",
                              "pack_qty", "track_imei", "min_stock_alert", "default_course"};
        // Besides a list, a map and a boolean there are two numbers beyond the range of a signed
        // 64-bit integer: -1e308, and 18446744073709551615, which is 2^64 - 1. Converting them
        // without a range check would not give a usable value.
        for (const char* literal :
             {"[1, {\"a\": 2}]", "{\"x\": [null]}", "-1e308", "18446744073709551615", "false"}) {
            // Each literal is put under all keys at once, so a key that is not reached because an
            // earlier one supplied the value still needs its own row elsewhere.
            Json map = Json::object();
            for (const char* key : keys)
                map[key] = parse(QString::fromLatin1(literal));
            // Only the absence of an exception is checked. The results are discarded on purpose,
            // since the value read from each kind is covered by the other table.
            try {
                (void)Product::fromMap(map);
                (void)PosCategory::fromMap(map);
            } catch (...) {
                // The literal serves as the message, so a failure names the input that caused it.
                QFAIL(literal);
            }
        }
    }

    void writesEveryKeyInOrder() {
        const Json m = fullProduct().toMap();
        // The order of the keys is part of the output. A new field needs its key here at the place
        // where toMap writes it, and the count of 29 below needs to grow with it.
        const std::vector<std::string> keys = {"id",
                                               "ref",
                                               "label",
                                               "barcode",
                                               "price_ttc",
                                               "price_ht",
                                               "vat_rate",
                                               "cost_price_ht",
                                               "stock_reel",
                                               "is_service",
                                               "category",
                                               "subcategory",
                                               "subsubcategory",
                                               "color_hex",
                                               "image_path",
                                               "supplier_id",
                                               "supplier_name",
                                               "warehouse_id",
                                               "kitchen_station",
                                               "default_course",
                                               "is_86",
                                               "min_stock_alert",
                                               "price_wholesale",
                                               "pack_barcode",
                                               "pack_qty",
                                               "pack_price_ttc",
                                               "track_imei",
                                               "track_lots",
                                               "has_variants"};
        std::vector<std::string> written;
        // Iterating gives the keys in the order the map stores them. Comparing the sequences
        // catches a swapped, missing or extra key.
        for (const auto& [k, v] : m.items())
            written.push_back(k);
        QCOMPARE(written, keys);

        // Flags are written as the integers 1 and 0. A JSON boolean would fail this check because
        // it does not count as a number.
        for (const char* k : {"id", "is_service", "supplier_id", "warehouse_id", "is_86", "track_imei",
                              "track_lots", "has_variants"})
            QVERIFY2(m.at(k).is_number_integer(), k);
        // Amounts must stay floating-point even when whole, so the pack quantity of 6 is written
        // as 6.0.
        for (const char* k : {"price_ttc", "price_ht", "vat_rate", "cost_price_ht", "stock_reel",
                              "min_stock_alert", "price_wholesale", "pack_qty", "pack_price_ttc"})
            QVERIFY2(m.at(k).is_number_float(), k);
        // Reads the id as a 64-bit integer, because a double could not tell it from its neighbour.
        QCOMPARE(m.at("id").get<std::int64_t>(), 9007199254740993);
        QCOMPARE(m.at("price_ht").get<double>(), 29.583333333333332);
        QCOMPARE(m.at("is_86").get<int>(), 1);

        // A default product still writes all its keys. Fields without a value appear as null and
        // are not left out, so a reader can rely on each key being present.
        const Json empty = Product{}.toMap();
        QCOMPARE(empty.size(), std::size_t(29));
        for (const char* k :
             {"barcode", "subcategory", "image_path", "supplier_id", "warehouse_id", "pack_barcode"})
            QVERIFY2(empty.at(k).is_null(), k);
        QCOMPARE(empty.at("track_lots").get<int>(), 0);
        // toJson must give the same content as toMap, so callers may use either.
        QVERIFY(Product{}.toJson() == empty);
    }

    void roundTripKeepsEveryField() {
        const Product original = fullProduct();
        // The map goes through actual JSON text and not straight back into fromMap, so the loss of
        // digits, accents or guillemets in writing and parsing would show too.
        const Product read = Product::fromMap(parseJson(dumpJson(original.toMap())).value());
        // The fields are compared one at a time so that a failure names the field.
        QCOMPARE(read.id, original.id);
        QCOMPARE(read.ref, original.ref);
        QCOMPARE(read.label, original.label);
        QCOMPARE(read.barcode, original.barcode);
        QCOMPARE(read.priceTtc, original.priceTtc);
        QCOMPARE(read.priceHt, original.priceHt);
        QCOMPARE(read.vatRate, original.vatRate);
        QCOMPARE(read.costPriceHt, original.costPriceHt);
        QCOMPARE(read.stockReel, original.stockReel);
        QCOMPARE(read.isService, original.isService);
        // The empty category is written as an empty text and must be read back as one; replacing
        // it with the default would break this line.
        QCOMPARE(read.category, original.category);
        QCOMPARE(read.subcategory, original.subcategory);
        QCOMPARE(read.subsubcategory, original.subsubcategory);
        QCOMPARE(read.colorHex, original.colorHex);
        QCOMPARE(read.imagePath, original.imagePath);
        QCOMPARE(read.supplierId, original.supplierId);
        QCOMPARE(read.supplierName, original.supplierName);
        QCOMPARE(read.warehouseId, original.warehouseId);
        QCOMPARE(read.kitchenStation, original.kitchenStation);
        QCOMPARE(read.defaultCourse, original.defaultCourse);
        QCOMPARE(read.is86, original.is86);
        QCOMPARE(read.minStockAlert, original.minStockAlert);
        QCOMPARE(read.priceWholesale, original.priceWholesale);
        QCOMPARE(read.packBarcode, original.packBarcode);
        QCOMPARE(read.packQty, original.packQty);
        QCOMPARE(read.packPriceTtc, original.packPriceTtc);
        QCOMPARE(read.trackImei, original.trackImei);
        QCOMPARE(read.trackLots, original.trackLots);
        QCOMPARE(read.hasVariants, original.hasVariants);
        // Comparing the whole maps also covers a field that is added to toMap later but has no
        // line of its own above, provided fullProduct gives it a value other than its default.
        QVERIFY(read.toMap() == original.toMap());
    }

    void copyWithReplacesOnlyGivenValues() {
        const Product original = fullProduct();
        // With no values given, the copy must equal the original in every written key.
        QVERIFY(original.copyWith({}).toMap() == original.toMap());

        const Product cheaper = original.copyWith({.priceTtc = 12});
        QCOMPARE(cheaper.priceTtc, 12.0);
        // The expectation is the original's map with one key changed, so an unwanted side effect
        // fails the test. In particular, a new price with tax does not recalculate the price
        // before tax.
        Json expected = original.toMap();
        expected["price_ttc"] = 12.0;
        QVERIFY(cheaper.toMap() == expected);

        // Zero and false are given values here and must replace -3.5 and true, so "not given"
        // cannot be recognised by a zero or false value. The designated names have to follow the
        // order in which the fields are declared.
        const Product changed = original.copyWith(
            {.label = QStringLiteral("Calzone"), .priceHt = 9, .vatRate = 10, .stockReel = 0, .is86 = false});
        QCOMPARE(changed.label, QStringLiteral("Calzone"));
        // A new price before tax and a new rate leave the price with tax alone. Keeping the three
        // consistent is up to the caller.
        QCOMPARE(changed.priceTtc, original.priceTtc);
        QCOMPARE(changed.priceHt, 9.0);
        QCOMPARE(changed.vatRate, 10.0);
        QCOMPARE(changed.stockReel, 0.0);
        QCOMPARE(changed.is86, false);
        QCOMPARE(changed.id, original.id);
        QCOMPARE(changed.imagePath, original.imagePath);
    }

    // A path assigned in code has not gone through the cleaning in fromMap, so the effective path
    // has to apply the same rules when it is asked for.
    void effectiveImagePathCleansCodeBuiltPaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected"); // empty: no image
        QTest::newRow("blanks around") << "  /media/a.jpg\n"
                                       << "/media/a.jpg";
        QTest::newRow("master asset") << "assets/images/products/a.png"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void effectiveImagePathCleansCodeBuiltPaths() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        Product p;
        p.imagePath = path;
        // The table cannot hold an unset optional, so an empty expected text is translated into
        // one here.
        const auto want = expected.isEmpty() ? std::nullopt : std::optional<QString>(expected);
        QCOMPARE(p.effectiveImagePath(), want);
        // The static function and the member must agree, because one works on a bare path and the
        // other on the product's field.
        QCOMPARE(Product::resolveImagePath(path), want);
        QCOMPARE(Product{}.effectiveImagePath(), std::nullopt);
    }

    void categoryFromMap_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("displayOrder");
        // Fractions are cut towards zero, so 2.7 gives 2 and -2.7 gives -2; rounding down would
        // give -3.
        QTest::newRow("fraction truncated") << R"({"name": "Pizzas", "display_order": 2.7})"
                                            << "Pizzas" << qint64(2);
        QTest::newRow("negative fraction") << R"({"name": "A", "display_order": -2.7})"
                                           << "A" << qint64(-2);
        // The order is read from numbers alone. A text or a boolean gives 0, unlike the product's
        // prices, which do accept numeric texts.
        QTest::newRow("numeric text ignored") << R"({"name": "B", "display_order": "3"})"
                                              << "B" << qint64(0);
        QTest::newRow("no name") << R"({"display_order": 4})"
                                 << "" << qint64(4);
        // 1e300 lies far beyond 64 bits, and converting such a double directly is undefined in
        // C++. It is therefore limited to the largest value. The numeric name 5 becomes the text
        // "5".
        QTest::newRow("huge double clamped") << R"({"name": 5, "display_order": 1e300})"
                                             << "5" << std::numeric_limits<qint64>::max();
        // The name keeps its blanks, as product categories do, so the two can be compared without
        // cleaning either.
        QTest::newRow("boolean ignored") << R"({"name": " x ", "display_order": true})"
                                         << " x " << qint64(0);
    }
    void categoryFromMap() {
        QFETCH(QString, map);
        QFETCH(QString, name);
        QFETCH(qint64, displayOrder);
        const PosCategory c = PosCategory::fromMap(parse(map));
        QCOMPARE(c.name, name);
        QCOMPARE(c.displayOrder, displayOrder);
    }
};

// A core application without a window system is enough here. The .moc file has to be included
// below, as the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProduct)
#include "tst_product.moc"
