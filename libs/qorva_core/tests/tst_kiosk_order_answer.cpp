/*
 * Checks how the answer to a kiosk order is turned from a JSON map into a KioskOrderAnswer. The
 * rows hold raw JSON, which goes through parseJson and then KioskOrderAnswer::fromMap, so number
 * types such as 409 and 409.0 reach the reader as written. One table covers the accepted flag,
 * order number, barcode and total; the other covers refusals: which message is shown, whether
 * items are unavailable and whether the refusal is definite. Absent optionals are written in the
 * tables as "-" or -1 and turned into std::nullopt before comparing.
 */
#include "models/kiosk_order_answer.h"

#include <QTest>

using namespace qorva;

class TestKioskOrderAnswer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The << values must follow the order and types of the columns. The rows fix the fallbacks: a
    // missing or blank order number becomes "001", and a missing total stays absent.
    void accepted_data() {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("barcode"); // "-": none
        QTest::addColumn<double>("total");    // -1: none
        QTest::newRow("everything")
            << QByteArray(
                   R"({"success": true, "order_number": " A-7 ", "barcode": " B-1 ", "total_ttc": 30.5})")
            << true << "A-7"
            << "B-1" << 30.5;
        // A barcode of spaces counts as missing, so kiosk_barcode takes its place. The numeric
        // order number 12 is read as the text "12".
        QTest::newRow("kiosk_barcode behind a blank barcode")
            << QByteArray(R"({"success": true, "order_number": 12, "barcode": "  ", "kiosk_barcode": "KB"})")
            << true << "12"
            << "KB" << -1.0;
        // A total has to be a JSON number: the text "99.5" gives no total instead of 99.5.
        QTest::newRow("blank number, total as text")
            << QByteArray(R"({"success": true, "order_number": "  ", "total_ttc": "99.5"})") << true << "001"
            << "-" << -1.0;
        // Zero is a real total and must stay distinct from none, which is why the marker for none
        // is negative.
        QTest::newRow("integer total") << QByteArray(R"({"success": true, "total_ttc": 0})") << true << "001"
                                       << "-" << 0.0;
        // Acceptance needs the JSON boolean true. The text "true" here, the number 1 and a missing
        // key below leave the order unaccepted, though the order number is still read.
        QTest::newRow("success as text")
            << QByteArray(R"({"success": "true", "order_number": "8"})") << false << "8"
            << "-" << -1.0;
        QTest::newRow("success as 1") << QByteArray(R"({"success": 1})") << false << "001"
                                      << "-" << -1.0;
        QTest::newRow("no success") << QByteArray(R"({"order_number": "8"})") << false << "8"
                                    << "-" << -1.0;
    }
    void accepted() {
        QFETCH(QByteArray, map);
        QFETCH(bool, accepted);
        QFETCH(QString, number);
        QFETCH(QString, barcode);
        QFETCH(double, total);
        // value() throws if a row is not valid JSON, so a mistyped row fails here instead of
        // passing as an empty answer.
        const KioskOrderAnswer a = KioskOrderAnswer::fromMap(parseJson(map).value());
        QCOMPARE(a.accepted, accepted);
        QCOMPARE(a.orderNumber, number);
        QCOMPARE(a.barcode, barcode == u"-" ? std::nullopt : std::optional<QString>(barcode));
        QCOMPARE(a.totalTtc, total < 0 ? std::nullopt : std::optional<double>(total));
    }

    // In these rows 409, 422 and 400 are definite, while 408, 429, 503 and a missing status are
    // not: those leave open whether the same order could still go through.
    void failure_data() {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<QString>("message"); // "-": none
        QTest::addColumn<bool>("unavailable");
        QTest::addColumn<bool>("definite");
        QTest::newRow("409 with a message")
            << QByteArray(
                   R"({"success": false, "status_code": 409, "message": " Plus de tajine. ", "error": "X"})")
            << "Plus de tajine." << true << true;
        // The status is 422, so unavailability comes from the code alone. A blank code gives way
        // to error_code, which is trimmed and matched without regard to case.
        QTest::newRow("code in lower case behind a blank code")
            << QByteArray(
                   R"({"success": false, "status_code": 422, "code": " ", "error_code": " items_unavailable "})")
            << "-" << true << true;
        QTest::newRow("blank message, error")
            << QByteArray(R"({"success": false, "status_code": 400, "message": "  ", "error": "Rupture"})")
            << "Rupture" << false << true;
        // 409.0 counts as status 409, whereas the text "409" in the next row counts as no status,
        // which makes the refusal neither definite nor about items.
        QTest::newRow("status as a double")
            << QByteArray(R"({"success": false, "status_code": 409.0})") << "-" << true << true;
        QTest::newRow("status as text is none")
            << QByteArray(R"({"success": false, "status_code": "409"})") << "-" << false << false;
        QTest::newRow("rate limited")
            << QByteArray(R"({"success": false, "status_code": 429})") << "-" << false << false;
        QTest::newRow("request time-out")
            << QByteArray(R"({"success": false, "status_code": 408})") << "-" << false << false;
        // The delimiter j is needed because the JSON contains )" after 503, which would end a
        // plain raw string early.
        QTest::newRow("server error not queued")
            << QByteArray(R"j({"success": false, "status_code": 503, "error": "Erreur serveur (HTTP 503)"})j")
            << "Erreur serveur (HTTP 503)" << false << false;
        // For a queued order error comes before message, the reverse of the first row, where "Plus
        // de tajine." wins over "X".
        QTest::newRow("queued: the client's notice before the master's message")
            << QByteArray(
                   R"({"success": false, "queued": true, "status_code": 503, "idempotency_key": " k-1 ", "error": "Mise en file.", "message": "Maintenance"})")
            << "Mise en file." << false << false;
        QTest::newRow("no status: a network failure")
            << QByteArray(R"({"success": false, "error": "Erreur réseau."})") << "Erreur réseau." << false
            << false;
        QTest::newRow("a 2xx with success false")
            << QByteArray(R"({"success": false, "message": "Fermé"})") << "Fermé" << false << false;
    }
    void failure() {
        QFETCH(QByteArray, map);
        QFETCH(QString, message);
        QFETCH(bool, unavailable);
        QFETCH(bool, definite);
        const KioskOrderAnswer a = KioskOrderAnswer::fromMap(parseJson(map).value());
        QVERIFY(!a.accepted);
        QCOMPARE(a.message, message == u"-" ? std::nullopt : std::optional<QString>(message));
        QCOMPARE(a.itemsUnavailable(), unavailable);
        QCOMPARE(a.isDefiniteRefusal(), definite);
        // The key has no column: the queued row carries " k-1 ", expected back trimmed, and the
        // other rows carry no key and expect none.
        QCOMPARE(a.idempotencyKey,
                 a.queued ? std::optional<QString>(QStringLiteral("k-1")) : std::optional<QString>());
    }
};

QTEST_GUILESS_MAIN(TestKioskOrderAnswer)
#include "tst_kiosk_order_answer.moc"
