// Pairing payloads: every accepted form, and the texts that must never reach a connection.
#include "client_rig.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;

namespace {

using Fixture = ClientRig;

const QString kNone = QStringLiteral("<none>");

} // namespace

// Qt Test pairs each slot named x_data() with the slot x() and runs x() once per row, so the two
// names must change together. The first two pairs exercise the static parser alone; the connect
// tests drive a client from the rig and check what a refusal does to its state.
class TestPairingPayload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void accepted_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("host");
        // Values streamed into a row must have exactly the column's type, hence the qint64(9000)
        // casts below: a bare int would be rejected as a type mismatch.
        QTest::addColumn<qint64>("port");
        QTest::addColumn<QString>("code");  // kNone: no code
        QTest::addColumn<QString>("store"); // kNone: no store name
        // Expected port whenever the payload names none, or when JSON holds one that can't be read
        // as a whole number.
        const qint64 d = 8089;

        // JSON object
        QTest::newRow("json, all four")
            << R"({"ip":"192.168.1.20","port":8089,"pin":"123456","store":"Bistro"})"
            << "192.168.1.20" << d << "123456"
            << "Bistro";
        QTest::newRow("json, synonyms")
            << R"({"host":"192.168.1.20","port":8089,"pairing_code":"123456","store_name":"Bistro"})"
            << "192.168.1.20" << d << "123456"
            << "Bistro";
        QTest::newRow("json, port as text") << R"({"ip":"10.0.0.2","port":"9000"})"
                                            << "10.0.0.2" << qint64(9000) << kNone << kNone;
        // An unreadable JSON port falls back to 8089, whereas the same mistake in a link or after
        // a colon refuses the payload, as refused_data() shows.
        QTest::newRow("json, port not a number") << R"({"ip":"10.0.0.2","port":"abc"})"
                                                 << "10.0.0.2" << d << kNone << kNone;
        // The fraction is not cut down to 9000: the whole value is dropped and the default
        // applies.
        QTest::newRow("json, port with a fraction") << R"({"ip":"10.0.0.2","port":9000.5})"
                                                    << "10.0.0.2" << d << kNone << kNone;
        // A null counts as absent, so the lookup moves on to the synonym. An empty string counts
        // as present and does not.
        QTest::newRow("json, null ip falls to host") << R"({"ip":null,"host":"pos.local"})"
                                                     << "pos.local" << d << kNone << kNone;
        // Trimming comes before the emptiness check, so a pin of two blanks ends as no code rather
        // than as an empty one.
        QTest::newRow("json, values trimmed, blank pin is none")
            << R"({"ip":" 10.0.0.2 ","pin":"  ","store":"  Le Zinc "})"
            << "10.0.0.2" << d << kNone << "Le Zinc";
        QTest::newRow("json, numeric pin") << R"({"ip":"10.0.0.2","pin":123456})"
                                           << "10.0.0.2" << d << "123456" << kNone;
        QTest::newRow("json, IPv6 literal") << R"({"ip":"fe80::1","port":9000})"
                                            << "fe80::1" << qint64(9000) << kNone << kNone;
        QTest::newRow("json, surrounding blanks") << "  {\"ip\":\"10.0.0.2\"}\n"
                                                  << "10.0.0.2" << d << kNone << kNone;

        // Links
        QTest::newRow("qorva link, all four")
            << "qorva://pair?ip=192.168.1.20&port=9000&pin=123456&store=Bistro"
            << "192.168.1.20" << qint64(9000) << "123456"
            << "Bistro";
        // A plus in the query is read as a space, giving "Chez Ali".
        QTest::newRow("qorva link, synonyms")
            << "qorva://pair?host=pos.local&pairing_code=42&store_name=Chez+Ali"
            << "pos.local" << d << "42"
            << "Chez Ali";
        QTest::newRow("qorva link, upper-case scheme") << "QORVA://PAIR?ip=10.0.0.7"
                                                       << "10.0.0.7" << d << kNone << kNone;
        // The order of decoding matters: a literal plus has to become a space before percent
        // sequences are decoded. Done the other way round, A%2BB%20C would first become "A+B C"
        // and then lose its plus.
        QTest::newRow("qorva link, encoded plus stays") << "qorva://pair?ip=10.0.0.7&store=A%2BB%20C"
                                                        << "10.0.0.7" << d << kNone << "A+B C";
        // Without a port key in the query, the port written after the link's host is used.
        QTest::newRow("qorva link, port of the link") << "qorva://pair:9100?ip=10.0.0.7"
                                                      << "10.0.0.7" << qint64(9100) << kNone << kNone;
        // A link without a port gets 8089, not the usual HTTP port 80.
        QTest::newRow("http link, bare") << "http://192.168.1.20"
                                         << "192.168.1.20" << d << kNone << kNone;
        QTest::newRow("http link, explicit port") << "http://192.168.1.20:9000/"
                                                  << "192.168.1.20" << qint64(9000) << kNone << kNone;
        QTest::newRow("https link, query wins over its host")
            << "https://pos.local/pair?ip=10.0.0.5&port=9001&pin=777"
            << "10.0.0.5" << qint64(9001) << "777" << kNone;
        // Unlike in a qorva link, an empty ip is no obstacle here, because the link's own host can
        // serve as the address.
        QTest::newRow("http link, empty ip takes the link's host")
            << "http://pos.local:9002/?ip=&pin=1"
            << "pos.local" << qint64(9002) << "1" << kNone;
        QTest::newRow("http link, IPv6 host") << "http://[fe80::1]:9000/"
                                              << "fe80::1" << qint64(9000) << kNone << kNone;

        // Address and port, bare host
        QTest::newRow("address and port") << "192.168.1.20:8089"
                                          << "192.168.1.20" << d << kNone << kNone;
        QTest::newRow("address and port, blanks around") << "  10.0.0.3:9000  "
                                                         << "10.0.0.3" << qint64(9000) << kNone << kNone;
        QTest::newRow("bare address") << "192.168.1.20"
                                      << "192.168.1.20" << d << kNone << kNone;
        QTest::newRow("bare host name") << "pos-01.salle_a.local"
                                        << "pos-01.salle_a.local" << d << kNone << kNone;
        // Cutting at the last colon would turn this into host "fe80:" and port 1. Only the
        // bracketed form below can carry a port.
        QTest::newRow("IPv6 literal is not split") << "fe80::1"
                                                   << "fe80::1" << d << kNone << kNone;
        QTest::newRow("IPv6 loopback is not split") << "::1"
                                                    << "::1" << d << kNone << kNone;
        QTest::newRow("bracketed IPv6 with port") << "[fe80::1]:9000"
                                                  << "fe80::1" << qint64(9000) << kNone << kNone;
    }
    void accepted() {
        QFETCH(QString, payload);
        QFETCH(QString, host);
        QFETCH(qint64, port);
        QFETCH(QString, code);
        QFETCH(QString, store);
        const std::optional<PairingPayload> parsed = QorvaSatelliteClient::parsePairingPayload(payload);
        // Must stay ahead of the comparisons: QVERIFY returns from the test on failure, which
        // keeps the lines below from dereferencing an empty optional.
        QVERIFY(parsed);
        QCOMPARE(parsed->host, host);
        QCOMPARE(parsed->port, port);
        QCOMPARE(parsed->pairingCode.value_or(kNone), code);
        QCOMPARE(parsed->storeName.value_or(kNone), store);
        // Whatever is accepted can be turned into the master's address.
        QVERIFY(QorvaSatelliteClient::_baseUrlFor(parsed->host, parsed->port));
    }

    void refused_data() {
        QTest::addColumn<QString>("payload");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   \t ";
        QTest::newRow("garbage with spaces") << "hello world";
        // A whole number outside 1 to 65535 refuses the payload; the fallback to 8089 covers only
        // values that are not whole numbers.
        QTest::newRow("json, port 0") << R"({"ip":"10.0.0.2","port":0})";
        QTest::newRow("json, port 65536") << R"({"ip":"10.0.0.2","port":65536})";
        QTest::newRow("json, empty ip hides host") << R"({"ip":"","host":"10.0.0.2"})";
        QTest::newRow("json, no address") << R"({"port":8089})";
        QTest::newRow("json, braces but not JSON") << "{ip: 10.0.0.2}";
        QTest::newRow("json, list") << "[{\"ip\":\"10.0.0.2\"}]";
        QTest::newRow("json, host with a space") << R"({"ip":"10.0.0.2 evil"})";
        QTest::newRow("json, host with a path") << R"({"ip":"10.0.0.2/api"})";
        QTest::newRow("json, host with a port") << R"({"ip":"10.0.0.2:9000"})";
        QTest::newRow("json, host with a user") << R"({"ip":"me@10.0.0.2"})";
        // The brackets balance and the ip is valid, so the 300 levels of nesting are what is left
        // to refuse.
        QTest::newRow("json, nested too deep")
            << QStringLiteral("{\"ip\":\"10.0.0.2\",\"x\":") + QString(300, u'[') + QString(300, u']') + u'}';
        QTest::newRow("qorva link without ip or host") << "qorva://pair?port=9000&pin=1";
        QTest::newRow("qorva link, empty ip hides host") << "qorva://pair?ip=&host=10.0.0.2";
        QTest::newRow("qorva link, port not a number") << "qorva://pair?ip=10.0.0.2&port=x";
        QTest::newRow("qorva link, port 0") << "qorva://pair?ip=10.0.0.2&port=0";
        // The host has to be checked after percent decoding, since %2F only then shows itself as a
        // slash.
        QTest::newRow("qorva link, encoded path in host") << "qorva://pair?ip=10.0.0.2%2Fadmin";
        QTest::newRow("qorva link, encoded space in host") << "qorva://pair?ip=evil%20host";
        // The link's host alone would be accepted, yet a port key that can't be read still refuses
        // the whole link.
        QTest::newRow("http link, port key not a number") << "http://192.168.1.20/?port=abc";
        QTest::newRow("http link without a host") << "http://";
        QTest::newRow("blanks inside address and port") << "192.168.1.20 : 8089";
        QTest::newRow("colon at the start") << ":8089";
        QTest::newRow("colon at the end") << "192.168.1.20:";
        QTest::newRow("port 0") << "192.168.1.20:0";
        QTest::newRow("port 65536") << "192.168.1.20:65536";
        QTest::newRow("port not a number") << "192.168.1.20:http";
        QTest::newRow("host with a path") << "pos.local/pair";
        QTest::newRow("dotted number out of range") << "999.1.1.1";
        QTest::newRow("two colons, not IPv6") << "a:b:9000";
        // Hosts a URL would read as another address, or empty.
        QTest::newRow("octal-looking quad") << "010.0.0.1";
        // Under the classic address notation, 0x7f is 127 and the last part fills the remaining
        // bytes, so this would lead to 127.0.0.1.
        QTest::newRow("hexadecimal shorthand") << "0x7f.1:8089";
        QTest::newRow("json, hexadecimal shorthand") << R"({"ip":"0x7f.1"})";
        QTest::newRow("name a URL empties") << "1.11-";
        QTest::newRow("empty label") << "pos..local";
        QTest::newRow("future address literal") << "v8..";
    }
    void refused() {
        QFETCH(QString, payload);
        QVERIFY(!QorvaSatelliteClient::parsePairingPayload(payload));
    }

    // An unaccepted payload reaches no connection attempt and leaves the state as it was.
    void connectWithRefusedPayload_data() {
        QTest::addColumn<QString>("payload");
        QTest::newRow("garbage") << "n'importe quoi";
        QTest::newRow("port out of range") << "10.0.0.2:70000";
        QTest::newRow("host with spaces") << R"({"ip":"10.0.0.2 ; rm"})";
    }
    // The state is set by hand before the call so that a change to any other value shows up.
    void connectWithRefusedPayload() {
        QFETCH(QString, payload);
        Fixture f;
        f->_connectionState = SatelliteConnectionState::discovering;
        const quint64 generation = f->_connectionGeneration;
        // Created after the setup, so it counts only signals sent by the call under test.
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        // waitFor runs an event loop until the coroutine finishes, then hands back its result.
        QCOMPARE(QCoro::waitFor(f->connectFromPairingPayload(payload)), false);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::discovering);
        QCOMPARE(f->lastErrorCode(), std::optional<QString>(QStringLiteral("INVALID_PAIRING_PAYLOAD")));
        QCOMPARE(f->lastErrorMessage(), std::optional<QString>(QStringLiteral(
                                            "Code de jumelage invalide. Collez le code JSON Qorva, un lien "
                                            "qorva://pair ou une adresse IP:Port.")));
        // One signal covers both the error code and the message, so listeners are not notified
        // twice for a single refusal.
        QCOMPARE(changed.count(), 1);
        // An unchanged generation shows that the refusal came before any new attempt was counted.
        QCOMPARE(f->_connectionGeneration, generation);
        QVERIFY(!f->masterIp());
    }

    // The payload is one the parser refuses, so a live client would report INVALID_PAIRING_PAYLOAD
    // and emit changed. After dispose() the call still completes with false, but neither of those
    // may happen.
    void connectAfterDisposeDoesNothing() {
        Fixture f;
        f->dispose();
        // Attached after dispose(), so a signal sent by the disposal itself would not be counted.
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        QCOMPARE(QCoro::waitFor(f->connectFromPairingPayload(QStringLiteral("garbage text"))), false);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!f->lastErrorCode());
    }
};

// Runs with a QCoreApplication and no display, which is enough for the event loop that waitFor
// needs. The moc include below is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestPairingPayload)
#include "tst_pairing_payload.moc"
