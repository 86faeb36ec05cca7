// An answer read as a refresh reads it, its products and media manifest taken from the parser's
// document straight into their records, against the same answer parsed whole into Json values
// first and its lists read from those: the same records, errors and remaining map, on generated
// snapshots, edge cases of the readers and the fuzz corpora.
#include "generated_snapshot.h"
#include "qorva_satellite_client.h"
#include "snapshot_read_ahead.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <string>

using namespace qorva;

namespace {

using ReadAnswer = QorvaSatelliteClient::ReadAnswer;
using Place = QorvaSatelliteClient::SnapshotPlace;

// The answer read through whole Json values: the map, then the snapshot's lists read from it.
std::shared_ptr<ReadAnswer> readThroughJson(const QByteArray& body, const QByteArray& contentType,
                                            Place place) {
    auto read = std::make_shared<ReadAnswer>();
    const std::optional<QByteArray> utf8 = QorvaSatelliteClient::_bodyAsUtf8(body, contentType);
    if (!utf8)
        return read;
    read->readable = true;
    read->map = QorvaSatelliteClient::_tryDecodeMap(*utf8);
    if (place == Place::none)
        return read;
    auto inner = read->map.find("snapshot");
    if (inner != read->map.end() && inner->is_object())
        read->snapshot = SnapshotReadAhead::takeFrom(*inner);
    else if (place == Place::innerOrTop)
        read->snapshot = SnapshotReadAhead::takeFrom(read->map);
    return read;
}

std::string errorText(const std::exception_ptr& error) {
    if (!error)
        return "none";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown";
    }
}

// Everything a read gives, as one value: the records in their map form, the index's answers.
Json shown(const ReadAnswer& read) {
    Json out = Json::object();
    out["readable"] = read.readable;
    out["map"] = read.map;
    if (!read.snapshot)
        return out;
    const SnapshotReadAhead& ahead = *read.snapshot;
    if (ahead.products) {
        Json products = Json::array();
        Json index = Json::array();
        for (const Product& product : *ahead.products) {
            products.push_back(product.toMap());
            index.push_back({ahead.productIndex.positionsOfId(product.id).size(),
                             ahead.productIndex.positionsOfRef(product.ref).size()});
        }
        out["products"] = products;
        out["index"] = index;
    }
    out["products_error"] = errorText(ahead.productsError);
    if (ahead.mediaManifest) {
        Json manifest = Json::array();
        for (const MediaAssetRef& entry : *ahead.mediaManifest)
            manifest.push_back(entry.toJson());
        out["manifest"] = manifest;
    }
    out["manifest_error"] = errorText(ahead.mediaManifestError);
    return out;
}

// Both roads read `body` alike at every place; on a failure, says where.
bool sameReads(const QByteArray& body, std::string* why) {
    static const QByteArray types[] = {QByteArrayLiteral("application/json"),
                                       QByteArrayLiteral("text/plain; charset=ISO-8859-1")};
    for (const QByteArray& type : types) {
        for (const Place place : {Place::none, Place::inner, Place::innerOrTop}) {
            const Json inPlace = shown(*QorvaSatelliteClient::_readAnswer(body, type, place));
            const Json whole = shown(*readThroughJson(body, type, place));
            if (!sameJson(inPlace, whole)) {
                *why = "place " + std::to_string(static_cast<int>(place)) + ", " + type.toStdString() +
                       ": in place " + dumpJson(inPlace).substr(0, 600) + "\nwhole " +
                       dumpJson(whole).substr(0, 600);
                return false;
            }
        }
    }
    return true;
}

// `depth` lists, each inside the one before, the innermost empty.
QByteArray nestedLists(int depth) {
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

} // namespace

class TestSnapshotReadAhead : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void generatedSnapshots_data() {
        QTest::addColumn<int>("products");
        QTest::newRow("200 products") << 200;
        QTest::newRow("2000 products") << 2000;
    }
    void generatedSnapshots() {
        QFETCH(int, products);
        const Json snapshot = bench::generatedSnapshot(products);
        for (const QByteArray& body : {dumpJsonUtf8(snapshot), dumpJsonUtf8(Json{{"snapshot", snapshot}})}) {
            std::string why;
            QVERIFY2(sameReads(body, &why), why.c_str());
        }
        // The lists are read, not lost: every product and manifest entry is there.
        const std::shared_ptr<ReadAnswer> read =
            QorvaSatelliteClient::_readAnswer(dumpJsonUtf8(snapshot), "application/json", Place::innerOrTop);
        QVERIFY(read->snapshot && read->snapshot->products && read->snapshot->mediaManifest);
        QCOMPARE(read->snapshot->products->size(), products);
        QCOMPARE(read->snapshot->mediaManifest->size(), products);
        QCOMPARE(read->snapshot->products->at(products - 1).label,
                 QStringLiteral("Plat maison numéro %1").arg(products));
        QVERIFY(!read->map.contains("products"));
    }

    // Values of every kind under the readers' keys, repeated keys and lists, deep nesting at the
    // depth limit and beyond it, texts that take the slower parser.
    void edgeCases_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("values of every kind") << QByteArray(
            R"({"products":[{"id":"12","ref":7,"label":["a",{"b":1.5}],"barcode":" NULL ","price_ttc":"3.5",)"
            R"("price":" 4 ","tva_tx":true,"pmp":"x","stock_reel":null,"is_service":"1","type":"1",)"
            R"("category":{"k":[]},"image_path":"assets/images/products/a.png","supplier_id":2.0,)"
            R"("warehouse_id":"9","is_86":1.0,"pack_qty":1e300,"track_imei":true,"has_variants":"1"},)"
            R"(3,"x",null,[{"id":1}],{},{"id":18446744073709551615,"fk_product_type":1,"label":"é\u0000"}],)"
            R"("media_manifest":[{"filename":" ","original_path":""},{"sha256":5,"size_bytes":"77"},2]})");
        QTest::newRow("a product repeats a key")
            << QByteArray(R"({"products":[{"id":1,"label":"a","id":2,"label":null,"ref":"R","ref":["x"]}]})");
        QTest::newRow("the list repeats: list then text")
            << QByteArray(R"({"products":[{"id":1}],"a":1,"products":"none"})");
        QTest::newRow("the list repeats: text then list")
            << QByteArray(R"({"products":"none","products":[{"id":2}]})");
        QTest::newRow("the list repeats: two lists")
            << QByteArray(R"({"products":[{"id":1}],"products":[{"id":2}]})");
        QTest::newRow("the snapshot repeats") << QByteArray(
            R"({"snapshot":{"products":[{"id":1}]},"snapshot":{"media_manifest":[{"filename":"f"}]}})");
        QTest::newRow("a snapshot beside lists at the top") << QByteArray(
            R"({"products":[{"id":1}],"snapshot":{"products":[{"id":2}]},"media_manifest":[{"filename":"t"}]})");
        QTest::newRow("the snapshot is not a map") << QByteArray(R"({"snapshot":[1],"products":[{"id":3}]})");
        QTest::newRow("lists deeper down stay")
            << QByteArray(R"({"a":{"b":{"products":[{"id":1}]}},"c":[{"products":[{"id":2}]}]})");
        QTest::newRow("a list that is not one")
            << QByteArray(R"({"products":{"id":1},"media_manifest":null})");
        // Texts a product or entry reads together, and those its products share: ASCII and not,
        // empty, long, with a byte order mark or a NUL inside, repeated in another product.
        QTest::newRow("texts of every shape") << QByteArray(
            R"({"products":[{"ref":"","label":"\uFEFFé","barcode":"\ufeff1","image_path":" a ",)"
            R"("category":"Entrées","subcategory":"x\u0000y","color_hex":"","kitchen_station":")" +
            QByteArray(300, 'k') + R"(","pack_barcode":"null"},{"ref":"é","label":")" + QByteArray(65, 'l') +
            R"(","category":"Entrées","subcategory":"x\u0000y","color_hex":"","kitchen_station":")" +
            QByteArray(300, 'k') +
            R"(","default_course":"\uFEFF"},{"label":"solo","category":5}],)"
            R"("media_manifest":[{"filename":"f","sha256":"","relative_url":"\uFEFFu","original_path":"é"},)"
            R"({"filename":"only"},{"original_path":")" +
            QByteArray(70, 'p') + R"("}]})");
        // The same key of one record after another with values of another kind.
        QTest::newRow("kinds change from record to record") << QByteArray(
            R"({"products":[{"id":1,"price_ttc":2,"is_86":true,"stock_reel":-3,"supplier_id":[1]},)"
            R"({"id":-1,"price_ttc":2.5,"is_86":false,"stock_reel":18446744073709551615,"supplier_id":4},)"
            R"({"id":2,"price_ttc":"3","is_86":1,"stock_reel":-4.5,"supplier_id":null},)"
            R"({"id":3,"price_ttc":-2,"is_86":1.0,"stock_reel":7,"supplier_id":-5}]})");
        // Bytes that are not UTF-8, in JSON and in text that is not JSON, on both parsers' roads.
        QTest::newRow("not UTF-8 in a text") << QByteArray("{\"products\":[{\"label\":\"\xff\"}]}");
        QTest::newRow("a surrogate in a text") << QByteArray("{\"products\":[{\"label\":\"\xed\xa0\x80\"}]}");
        QTest::newRow("not UTF-8 on the slower road")
            << QByteArray("{\"a\":-0,\"products\":[{\"label\":\"\xc3\"}]}");
        QTest::newRow("not UTF-8 and not JSON") << QByteArray("{\"products\":[\xc3");
        QTest::newRow("UTF-8 but not JSON") << QByteArray("{\"products\":[\"\xc3\xa9\"");
        QTest::newRow("the slower parser (-0)") << QByteArray(R"({"products":[{"id":-0,"label":"x"}]})");
        QTest::newRow("beyond 64 bits")
            << QByteArray(R"({"products":[{"id":123456789012345678901234567890}]})");
        QTest::newRow("not a map") << QByteArray(R"([{"products":[{"id":1}]}])");
        QTest::newRow("not JSON") << QByteArray(R"({"products":[{"id":1}])");
        // The products' list lies at depth 2 (3 inside "snapshot"), its maps one below, their
        // values one more: a value of nested lists reaches the limit, or one past it.
        QTest::newRow("a value at the depth limit")
            << QByteArray(R"({"products":[{"label":)" + nestedLists(256 - 3) + "}]}");
        QTest::newRow("a value past the depth limit")
            << QByteArray(R"({"products":[{"label":)" + nestedLists(257 - 3) + "}]}");
        QTest::newRow("an unread key past the depth limit")
            << QByteArray(R"({"snapshot":{"products":[{"other":)" + nestedLists(257 - 4) + "}]}}");
        QTest::newRow("a replaced list past the depth limit")
            << QByteArray(R"({"products":[)" + nestedLists(257 - 2) + R"(],"products":[]})");
    }
    void edgeCases() {
        QFETCH(QByteArray, body);
        std::string why;
        QVERIFY2(sameReads(body, &why), why.c_str());
    }

    // A text that products share, and the texts of one product, stay what they are when
    // another product or text changes.
    void sharedTextsStayIndependent() {
        const auto read = QorvaSatelliteClient::_readAnswer(dumpJsonUtf8(bench::generatedSnapshot(200)),
                                                            "application/json", Place::innerOrTop);
        QVERIFY(read->snapshot && read->snapshot->products && read->snapshot->mediaManifest);
        QList<Product> products = *read->snapshot->products;
        // Products 1 and 9 name the same category (one of 8) and station.
        Product& first = products[0];
        const Product other = products[8];
        QCOMPARE(first.category, other.category);
        QCOMPARE(first.kitchenStation, other.kitchenStation);
        const QString category = other.category;
        const QString ref = first.ref;
        const QString label = first.label;
        first.category.append(u'!');
        first.kitchenStation->replace(0, 1, u'X');
        first.ref[0] = u'r';
        QCOMPARE(other.category, category);
        QCOMPARE(other.kitchenStation, QStringLiteral("hot"));
        QCOMPARE(first.label, label);
        QCOMPARE(first.ref, QStringLiteral("rEF-1"));
        QCOMPARE(ref, QStringLiteral("REF-1"));

        // The last holder of one of a record's texts may grow it where it stands.
        QString path = read->snapshot->mediaManifest->at(0).originalPath;
        QString filename = read->snapshot->mediaManifest->at(0).filename;
        read->snapshot->mediaManifest->clear();
        filename += QString(200, u'f');
        path.prepend(u'/');
        QCOMPARE(path, QStringLiteral("/uploads/products/product_1.jpg"));
        QCOMPARE(filename, QStringLiteral("product_1.jpg") + QString(200, u'f'));
        QCOMPARE(products[1].imagePath, QStringLiteral("uploads/products/product_2.jpg"));
    }

    // The limit rows above do what they say: the document refuses past the limit, keeps at it.
    void depthLimitRowsAreWhatTheySay() {
        const auto products = [](const QByteArray& body) {
            const auto read = QorvaSatelliteClient::_readAnswer(body, "application/json", Place::innerOrTop);
            return read->snapshot && read->snapshot->products ? read->snapshot->products->size() : -1;
        };
        QCOMPARE(products(R"({"products":[{"label":)" + nestedLists(256 - 3) + "}]}"), 1);
        QCOMPARE(products(R"({"products":[{"label":)" + nestedLists(257 - 3) + "}]}"), -1);
        QCOMPARE(products(R"({"snapshot":{"products":[{"other":)" + nestedLists(257 - 4) + "}]}}"), -1);
    }

    // Every seed of every fuzz target, whole and without its first byte (the snapshot target's
    // content-type byte).
    void fuzzCorpora() {
        int files = 0;
        QDirIterator it(QStringLiteral(QORVA_FUZZ_CORPUS_DIR), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray data = file.readAll();
            ++files;
            for (const QByteArray& body : {data, data.mid(1)}) {
                std::string why;
                QVERIFY2(sameReads(body, &why),
                         qPrintable(file.fileName() + ": " + QString::fromStdString(why)));
            }
        }
        QVERIFY(files >= 20);
    }
};

QTEST_GUILESS_MAIN(TestSnapshotReadAhead)
#include "tst_snapshot_read_ahead.moc"
