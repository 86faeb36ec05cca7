/*
 * Exercises LanLeaseToken through its whole life: reading a JSON map with lenient defaults,
 * writing it back, packing it into base64url text and comparing its end time with a clock.
 * sampleLease supplies a filled lease with values that a careless conversion would damage, and
 * compareLeases checks the copy field by field. A bad field value falls back to its default,
 * whereas a token that is not base64, not UTF-8 or not a JSON object gives no lease at all. The
 * tests share no mutable state, so their order does not matter.
 */
#include "models/lan_lease_token.h"
#include "time/date_time.h"
#include "utils/base64url.h"

#include <QTest>

#include <limits>

using namespace qorva;
using std::chrono::milliseconds;

// The macro has to stand at global scope, hence the qualified name. It lets the appType data
// column and QFETCH carry the enum.
Q_DECLARE_METATYPE(qorva::SatelliteAppType)

namespace {

// value() presumes well-formed JSON, so a typo in a row's text stops the test here and is not
// mistaken for a fromJson result.
Json parse(const QString& text) {
    return parseJson(text.toStdString()).value();
}

LanLeaseToken sampleLease() {
    LanLeaseToken t;
    t.deviceId = QStringLiteral("dev-7f3a");
    // The outer spaces and the accent must survive a round trip, since names are not trimmed.
    t.deviceName = QStringLiteral(" Borne entrée ");
    t.appType = SatelliteAppType::kiosk;
    t.clientName = QStringLiteral("Café du Port — مطعم");
    t.tenantSlug = QStringLiteral("port");
    t.masterHwid = QStringLiteral("HW-01");
    t.masterIp = QStringLiteral("192.0.2.10");
    t.masterPort = 9000;
    t.currencySymbol = QStringLiteral("€");
    t.issuedAtMs = 1714550400000;
    // 86400000 ms after the issue time, which is exactly 24 hours.
    t.validUntilMs = 1714636800000;
    // In base64 the last six bits of each three-byte group form one character. For both ~ (0x7E)
    // and > (0x3E) these bits are 62, written as '-' in the URL alphabet. A run of three puts one
    // of them at the end of a group whatever the offset, so the token is sure to contain a '-'.
    t.signature = QStringLiteral("~~~>>>~~~ sig");
    return t;
}

// A failing QCOMPARE returns from this helper only; the calling test is marked as failed but runs
// on. A field added to the lease must be added here too, or the round-trip tests would not notice
// its loss.
void compareLeases(const LanLeaseToken& a, const LanLeaseToken& b) {
    QCOMPARE(a.deviceId, b.deviceId);
    QCOMPARE(a.deviceName, b.deviceName);
    QCOMPARE(a.appType, b.appType);
    QCOMPARE(a.clientName, b.clientName);
    QCOMPARE(a.tenantSlug, b.tenantSlug);
    QCOMPARE(a.masterHwid, b.masterHwid);
    QCOMPARE(a.masterIp, b.masterIp);
    QCOMPARE(a.masterPort, b.masterPort);
    QCOMPARE(a.currencySymbol, b.currencySymbol);
    QCOMPARE(a.issuedAtMs, b.issuedAtMs);
    QCOMPARE(a.validUntilMs, b.validUntilMs);
    QCOMPARE(a.signature, b.signature);
}

// Builds a token from raw bytes without encodeToken, so rows can carry content that toJson would
// not write. Base64 is plain ASCII, which makes the Latin-1 conversion exact.
QString tokenOfBytes(const QByteArray& bytes) {
    return QString::fromLatin1(base64UrlEncode(bytes));
}

} // namespace

// QTest runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestLeaseToken : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyMapGivesDefaults() {
        const LanLeaseToken t = LanLeaseToken::fromJson(Json::object());
        QCOMPARE(t.deviceId, QString());
        QCOMPARE(t.deviceName, QStringLiteral("Terminal"));
        QCOMPARE(t.appType, SatelliteAppType::kds);
        QCOMPARE(t.clientName, QString());
        QCOMPARE(t.tenantSlug, QStringLiteral("default"));
        QCOMPARE(t.masterHwid, QString());
        QCOMPARE(t.masterIp, QString());
        QCOMPARE(t.masterPort, 8089);
        QCOMPARE(t.currencySymbol, QStringLiteral("DH"));
        QCOMPARE(t.issuedAtMs, 0);
        QCOMPARE(t.validUntilMs, 0);
        QCOMPARE(t.signature, QString());
        // The end time is exclusive, so a default lease, ending at 0, is not valid even at time 0.
        QVERIFY(!t.isValidAt(0));
        QVERIFY(!t.isValidNow());
        QCOMPARE(t.remainingDuration(), milliseconds(0));
    }

    void integerKeys_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<qint64>("port");
        QTest::addColumn<qint64>("validUntil");
        QTest::newRow("integers") << R"({"master_port": 9000, "valid_until_ms": 1714636800000})"
                                  << qint64(9000) << qint64(1714636800000);
        // Whole numbers may also come as text, with outer spaces and a sign. A negative end time
        // is kept as read.
        QTest::newRow("texts") << R"({"master_port": "9000", "valid_until_ms": "1714636800000"})"
                               << qint64(9000) << qint64(1714636800000);
        QTest::newRow("texts with spaces")
            << R"({"master_port": "  9000 ", "valid_until_ms": " -5"})" << qint64(9000) << qint64(-5);
        // A JSON number written with a fraction part is refused even when whole: 9000.0 gives the
        // default 8089, not 9000.
        QTest::newRow("doubles") << R"({"master_port": 9000.0, "valid_until_ms": 1714636800000.0})"
                                 << qint64(8089) << qint64(0);
        QTest::newRow("unreadable") << R"({"master_port": "abc", "valid_until_ms": true})" << qint64(8089)
                                    << qint64(0);
        QTest::newRow("null") << R"({"master_port": null, "valid_until_ms": null})" << qint64(8089)
                              << qint64(0);
    }
    void integerKeys() {
        QFETCH(QString, map);
        QFETCH(qint64, port);
        QFETCH(qint64, validUntil);
        const LanLeaseToken t = LanLeaseToken::fromJson(parse(map));
        QCOMPARE(t.masterPort, port);
        QCOMPARE(t.validUntilMs, validUntil);
    }

    void appType_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<SatelliteAppType>("type");
        QTest::newRow("absent") << "{}" << SatelliteAppType::kds;
        QTest::newRow("null") << R"({"app_type": null})" << SatelliteAppType::kds;
        QTest::newRow("unknown") << R"({"app_type": "pos"})" << SatelliteAppType::kds;
        // A second spelling accepted on reading; the same type is written back as "kiosk".
        QTest::newRow("Borne") << R"({"app_type": "Borne"})" << SatelliteAppType::kiosk;
        QTest::newRow("tv_browser") << R"({"app_type": "tv_browser"})" << SatelliteAppType::tvBrowser;
        QTest::newRow("number") << R"({"app_type": 1})" << SatelliteAppType::kds;
    }
    void appType() {
        QFETCH(QString, map);
        QFETCH(SatelliteAppType, type);
        QCOMPARE(LanLeaseToken::fromJson(parse(map)).appType, type);
    }

    // Text fields are not trimmed, and a value that is not text becomes its JSON spelling: 12.0
    // gives "12.0" and false gives "false".
    void textsTakenAsTheyAre() {
        const LanLeaseToken t = LanLeaseToken::fromJson(parse(
            R"({"device_name": "  Borne 2 ", "client_name": 12.0, "currency_symbol": " € ", "signature": false})"));
        QCOMPARE(t.deviceName, QStringLiteral("  Borne 2 "));
        QCOMPARE(t.clientName, QStringLiteral("12.0"));
        QCOMPARE(t.currencySymbol, QStringLiteral(" € "));
        QCOMPARE(t.signature, QStringLiteral("false"));
    }

    void writesTwelveKeysInOrder() {
        Json map = sampleLease().toJson();
        // Unknown keys are dropped between reading and writing, so neither of these two may show
        // up in the list below.
        map["extra"] = 1;
        map["token"] = "abc";
        const Json written = LanLeaseToken::fromJson(map).toJson();
        std::vector<std::string> keys;
        for (const auto& [k, v] : written.items())
            keys.push_back(k);
        // The order is not alphabetical, so the Json type has to keep insertion order and toJson
        // has to insert the keys in this sequence. The token bytes depend on it.
        const std::vector<std::string> expected = {
            "device_id", "device_name", "app_type",        "client_name",  "tenant_slug",    "master_hwid",
            "master_ip", "master_port", "currency_symbol", "issued_at_ms", "valid_until_ms", "signature"};
        QCOMPARE(keys, expected);
        QCOMPARE(written.at("app_type").get<std::string>(), std::string("kiosk"));
        // Writing one of these as a double would lose it on the next read, because fromJson
        // replaces doubles with the default.
        for (const char* k : {"master_port", "issued_at_ms", "valid_until_ms"})
            QVERIFY2(written.at(k).is_number_integer(), k);
        compareLeases(LanLeaseToken::fromJson(written), sampleLease());

        LanLeaseToken tv;
        tv.appType = SatelliteAppType::tvBrowser;
        QCOMPARE(tv.toJson().at("app_type").get<std::string>(), std::string("tv_browser"));
    }

    void tokenTextIsBase64UrlOfCompactJson() {
        const LanLeaseToken lease = sampleLease();
        const QString token = lease.encodeToken();
        // A length divisible by four shows that the '=' padding is kept; decodeToken refuses a
        // token without it.
        QCOMPARE(token.size() % 4, 0);
        const QByteArray json = base64UrlDecode(token.toLatin1()).value();
        QCOMPARE(json, dumpJsonUtf8(lease.toJson()));
        QVERIFY(json.contains("Café du Port — مطعم")); // written as itself, not escaped

        // Spells out the exact bytes of a default lease, which fixes key order, default values and
        // the absence of white space without relying on toJson for the expected text.
        const QByteArray plain = base64UrlDecode(LanLeaseToken{}.encodeToken().toLatin1()).value();
        QCOMPARE(plain,
                 QByteArray(R"({"device_id":"","device_name":"Terminal","app_type":"kds","client_name":"",)"
                            R"("tenant_slug":"default","master_hwid":"","master_ip":"","master_port":8089,)"
                            R"("currency_symbol":"DH","issued_at_ms":0,"valid_until_ms":0,"signature":""})"));
    }

    void decodeGivesTheSameLease_data() {
        QTest::addColumn<QString>("token");
        const QString token = sampleLease().encodeToken();
        // Without one of these two characters the "standard alphabet" row would equal the "as
        // encoded" row and prove nothing.
        QVERIFY(token.contains(u'-') || token.contains(u'_'));
        QString standard = token;
        standard.replace(u'-', u'+').replace(u'_', u'/');
        QTest::newRow("as encoded") << token;
        QTest::newRow("newlines around") << QStringLiteral("\n") + token + QStringLiteral("\r\n");
        QTest::newRow("standard alphabet") << standard;
    }
    void decodeGivesTheSameLease() {
        QFETCH(QString, token);
        const auto decoded = LanLeaseToken::decodeToken(token);
        QVERIFY(decoded.has_value());
        compareLeases(*decoded, sampleLease());
    }

    void decodeRejectsBadTokens_data() {
        QTest::addColumn<QString>("token");
        QString unpadded = sampleLease().encodeToken();
        // The sample must need padding, otherwise the "padding removed" row would hold a good
        // token.
        QVERIFY(unpadded.endsWith(u'='));
        while (unpadded.endsWith(u'='))
            unpadded.chop(1);
        const QString good = sampleLease().encodeToken();
        QTest::newRow("padding removed") << unpadded;
        // The last character is dropped to make room for the space: 8 + 1 + (n - 9) = n. The
        // length stays a multiple of four, so it is not what gets the token refused.
        QTest::newRow("space inside") << good.left(8) + u' ' + good.mid(8, good.size() - 9);
        QTest::newRow("line break inside") << good.left(8) + u'\n' + good.mid(8, good.size() - 9);
        QTest::newRow("empty") << QString();
        QTest::newRow("blank") << QStringLiteral("   ");
        QTest::newRow("not base64") << QStringLiteral("****");
        QTest::newRow("non-ASCII letter") << QStringLiteral("é") + good.mid(1);
        // From here the base64 is good and the content is at fault: first valid JSON that is not
        // an object, then text that is not JSON.
        QTest::newRow("json array") << tokenOfBytes(R"([{"device_id": "a"}])");
        QTest::newRow("json text") << tokenOfBytes(R"("lease")");
        QTest::newRow("json null") << tokenOfBytes("null");
        QTest::newRow("not json") << tokenOfBytes("device_id=a");
        // Ordinary literals are used because a raw string would not turn \xff into a byte. These
        // rows break UTF-8 in different ways: ff never occurs in it, c0 af is a two-byte form of
        // '/', ed a0 80 encodes the surrogate U+D800, and e2 82 lacks its third byte.
        QTest::newRow("invalid byte") << tokenOfBytes("{\"device_id\": \"\xff\"}");
        QTest::newRow("overlong slash") << tokenOfBytes("{\"device_id\": \"\xc0\xaf\"}");
        QTest::newRow("encoded surrogate") << tokenOfBytes("{\"device_id\": \"\xed\xa0\x80\"}");
        QTest::newRow("truncated sequence") << tokenOfBytes("{\"device_id\": \"\xe2\x82\"}");
        QTest::newRow("invalid byte outside strings") << tokenOfBytes("{\"device_id\": \"a\"}\xff");
    }
    void decodeRejectsBadTokens() {
        QFETCH(QString, token);
        QVERIFY(!LanLeaseToken::decodeToken(token).has_value());
    }

    // Three keys are enough for a lease, and the others take their defaults. The port 8089.0 is a
    // double, so the 8089 seen below is the default.
    void decodeReadsAnyObject() {
        const auto lease = LanLeaseToken::decodeToken(
            tokenOfBytes(R"({"client_name": "Chez Lina", "valid_until_ms": "99", "master_port": 8089.0})"));
        QVERIFY(lease.has_value());
        QCOMPARE(lease->clientName, QStringLiteral("Chez Lina"));
        QCOMPARE(lease->validUntilMs, 99);
        QCOMPARE(lease->masterPort, 8089);
        QCOMPARE(lease->deviceName, QStringLiteral("Terminal"));
    }

    void validityAtFixedTimes_data() {
        QTest::addColumn<qint64>("validUntil");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("leftMs");
        constexpr qint64 t = 1714636800000;
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        QTest::newRow("at the bound") << t << t << false << qint64(0);
        // Valid means now < validUntil: one millisecond before the end leaves 1 ms, and at the end
        // itself nothing is left.
        QTest::newRow("a millisecond before") << t << t - 1 << true << qint64(1);
        QTest::newRow("after") << t << t + 60000 << false << qint64(0);
        QTest::newRow("five hours left") << t << t - 5 * 3600000 << true << qint64(5 * 3600000);
        QTest::newRow("zero bound") << qint64(0) << t << false << qint64(0);
        // max - min does not fit in 64 bits, so the remaining time has to stop at max instead of
        // wrapping to a negative value.
        QTest::newRow("difference beyond the range") << max << min << true << max;
    }
    void validityAtFixedTimes() {
        QFETCH(qint64, validUntil);
        QFETCH(qint64, now);
        QFETCH(bool, valid);
        QFETCH(qint64, leftMs);
        LanLeaseToken lease;
        lease.validUntilMs = validUntil;
        QCOMPARE(lease.isValidAt(now), valid);
        QCOMPARE(lease.remainingDurationAt(now), milliseconds(leftMs));
    }

    void validityNowUsesTheWallClock() {
        // The clock is read once, before the lease calls read it again. Time has passed by then,
        // so the remainder is at most one hour; the lower limit allows a slow machine 60 seconds.
        const qint64 now = DateTime::nowUtc().millisSinceEpoch();
        LanLeaseToken lease;
        lease.validUntilMs = now + 3600000;
        QVERIFY(lease.isValidNow());
        QVERIFY(lease.remainingDuration() <= milliseconds(3600000));
        QVERIFY(lease.remainingDuration() > milliseconds(3600000 - 60000));
        lease.validUntilMs = now - 1;
        QVERIFY(!lease.isValidNow());
        QCOMPARE(lease.remainingDuration(), milliseconds(0));
    }
};

// Starts a QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLeaseToken)
#include "tst_lease_token.moc"
