// The kiosk order and the supervisor-PIN check against the fake master: the request, the
// idempotency key across retries and restarts, and the PIN's fail-closed answer.
#include "client_rig.h"
#include "utils/reading_rules.h"

#include <QFile>
#include <QTest>

#include <memory>

// Registers the optional string as a metatype, because QTest keeps the cells of its data tables by
// metatype. A row can then tell an absent value from an empty string.
Q_DECLARE_METATYPE(std::optional<QString>)

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// The preferences entry that holds the queued orders. The tests read it directly to check what is
// stored, apart from the size the client reports.
const QString kOutboxKey = QStringLiteral("qorva_satellite_outbox_v1");
const QString kOrders = QStringLiteral("/api/kiosk/orders");
const QString kPin = QStringLiteral("/api/kiosk/verify-supervisor-pin");

// Builds an equal cart on each call: product 12, quantity 2, with a note. orderBody() relies on
// this when it compares the items sent with those of a fresh cart().
QList<CartItem> cart() {
    Product burger;
    burger.id = 12;
    burger.ref = QStringLiteral("BRG");
    burger.label = QStringLiteral("Burger maison");
    burger.priceTtc = 89;
    CartItem::Options options;
    options.note = QStringLiteral("sans oignon");
    return {CartItem(burger, 2, CourseType::main, options)};
}

// `ini`: the preferences file of an earlier client; empty: a new one.
struct Rig : ClientRig {
    // The client starts without a master. Until a test calls pointAt(), a submitted order goes to
    // the outbox instead of over the network.
    explicit Rig(const QString& ini = {}) : ClientRig({.preferencesFile = ini}) {}
    // Waits for the coroutine in a local event loop, so network events go on while the test line
    // blocks. An absent `key` makes the client create one; a given `key` makes the call a retry of
    // that order.
    Json submit(std::optional<QString> tent = QStringLiteral("5"), std::optional<QString> key = {}) {
        return QCoro::waitFor(client->submitKioskOrder(
            cart(), QStringLiteral("dineIn"), QStringLiteral("counter"), std::move(tent), std::move(key)));
    }
    // Hands the typed text over untouched, so trimming it and refusing a blank one are left to the
    // client.
    SupervisorPinResult pin(const QString& typed) {
        return QCoro::waitFor(client->verifySupervisorPin(typed));
    }
};

} // namespace

// Each test makes its own master and client, so requests and outbox start empty. The master is
// declared before the rig and so outlives the client that talks to it, since locals are destroyed
// in reverse order.
class TestKioskOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The tent number is trimmed, and a blank one counts as none: " 12 " is sent as "12", while
    // three spaces leave the field out of the body.
    void orderBody_data() {
        QTest::addColumn<std::optional<QString>>("tent");
        QTest::addColumn<std::optional<QString>>("sentTent");
        QTest::newRow("no tent number") << std::optional<QString>() << std::optional<QString>();
        QTest::newRow("spaces") << std::optional<QString>(QStringLiteral("   ")) << std::optional<QString>();
        QTest::newRow("12 in spaces")
            << std::optional<QString>(QStringLiteral(" 12 ")) << std::optional<QString>(QStringLiteral("12"));
    }
    void orderBody() {
        QFETCH(std::optional<QString>, tent);
        QFETCH(std::optional<QString>, sentTent);
        FakeMaster master;
        QVERIFY(master.start());
        master.setResponse(kOrders, FakeHttpResponse::json(Json{{"success", true}, {"order_number", "#41"}}));
        Rig rig;
        rig.pointAt(master);

        const Json answer = rig.submit(tent);

        // A live answer comes back as the master sent it, order number included, with no mark of
        // queueing added.
        QCOMPARE(text(answer), text(Json{{"success", true}, {"order_number", "#41"}}));
        const FakeHttpRequest request = master.lastRequest(kOrders).value();
        // No key was given, so the client made one that the test cannot predict. It is read from
        // the header, then required in the body as well: both places must carry the same key.
        const QString key = QString::fromUtf8(request.header("X-Idempotency-Key"));
        QVERIFY(!key.isEmpty());
        // The whole body is compared, so a field that is added, dropped or renamed fails here, not
        // just a wrong value.
        Json expected = Json::object();
        expected["order_type"] = "dineIn";
        expected["payment_method"] = "counter";
        expected["items"] = Json::array({cart().front().toMap()});
        // Without a tent number the key must be missing altogether; null or an empty text would
        // not match.
        if (sentTent)
            expected["tent_number"] = jsonText(*sentTent);
        expected["device_id"] = jsonText(rig.client->deviceId());
        expected["device_name"] = jsonText(rig.client->deviceName());
        expected["idempotency_key"] = jsonText(key);
        QCOMPARE(text(request.json().value()), text(expected));
    }

    // Two payments of the same cart are two orders; a retry with the key of a queued order is
    // the same order, stored once and sent once with that key.
    void keysAcrossSubmissions() {
        FakeMaster master;
        QVERIFY(master.start());
        master.setResponse(kOrders, FakeHttpResponse::json(Json{{"success", true}}));
        Rig rig;

        // No master is set yet, so this order cannot be sent and the answer reports it as queued.
        const Json queued = rig.submit();
        // rules::text() gives the value as text, which is why the flag is compared with "true" and
        // not with a boolean.
        QCOMPARE(rules::text(queued, "queued", QString()), QStringLiteral("true"));
        const QString key = keyOf(queued);
        const Json again = rig.submit(QStringLiteral("5"), key);
        // The client takes over the key it is given instead of making a new one. The outbox size
        // of 1 below shows that the second submission did not add a second record under that key.
        QCOMPARE(keyOf(again), key);
        QCOMPARE(rig.client->offlineOutboxSize(), 1);

        // Setting the address must not replay anything by itself. The later count of two requests
        // covers this: one for the retry and one for the new order.
        rig.pointAt(master);
        QCOMPARE(rules::text(rig.submit(QStringLiteral("5"), key), "success", QString()),
                 QStringLiteral("true"));
        // The master has it now: nothing is left to replay.
        QCOMPARE(rig.client->offlineOutboxSize(), 0);
        // An emptied outbox removes its preferences entry; an empty list is not left behind.
        QVERIFY(!rig.prefs->contains(kOutboxKey));
        // A flush with nothing queued answers 0, and the request count below shows that it sent
        // nothing.
        QCOMPARE(QCoro::waitFor(rig.client->flushOfflineOutbox()), 0);

        // Same cart and same tent number, but no key: this stands for a second payment.
        rig.submit();
        const QList<FakeHttpRequest> sent = master.requests(kOrders);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(QString::fromUtf8(sent[0].header("X-Idempotency-Key")), key);
        QCOMPARE(keyOf(sent[0].json().value()), key);
        // A key derived from the contents would be equal here, and a master that honours
        // idempotency keys would take the second payment for a repeat of the first.
        QVERIFY(sent[1].header("X-Idempotency-Key") != key.toUtf8());
    }

    // A live answer for a key still in the outbox: the master's final word removes the record,
    // anything that may pass keeps it for the replay.
    void liveAnswerForAQueuedKey_data() {
        // `kept` tells whether the record must still be queued after the live answer. 201 accepts
        // the order and 422 refuses its contents, so both are final; 429, 401 and 503 say nothing
        // final about the order itself.
        QTest::addColumn<FakeHttpResponse>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("201") << FakeHttpResponse::json(Json{{"order_number", "#7"}}, 201) << false;
        QTest::newRow("422") << FakeHttpResponse::json(Json{{"code", "ITEMS_UNAVAILABLE"}}, 422) << false;
        QTest::newRow("429") << FakeHttpResponse::empty(429) << true;
        QTest::newRow("401") << FakeHttpResponse::empty(401) << true;
        QTest::newRow("503") << FakeHttpResponse::empty(503) << true;
    }
    void liveAnswerForAQueuedKey() {
        QFETCH(FakeHttpResponse, answer);
        QFETCH(bool, kept);
        FakeMaster master;
        QVERIFY(master.start());
        master.setResponse(kOrders, answer);
        Rig rig;
        // Queued first, while no master is set, so the submission below meets a record that
        // already exists under its key.
        const QString key = keyOf(rig.submit());
        rig.pointAt(master);

        rig.submit(QStringLiteral("5"), key);

        QCOMPARE(master.lastRequest(kOrders).value().header("X-Idempotency-Key"), key.toUtf8());
        // Memory and preferences must agree. After 503 the size is 1 and the entry exists; after
        // 422 the size is 0 and the entry is gone. If only one of them changed, a restart would
        // bring back or lose an order.
        QCOMPARE(rig.client->offlineOutboxSize(), kept ? 1 : 0);
        QCOMPARE(rig.prefs->contains(kOutboxKey), kept);
    }

    // The order is on disk before the answer says it is queued; a new client on the same
    // preferences sends it once, with its first key, as soon as it is connected.
    void aQueuedOrderSurvivesTheProcess() {
        FakeMaster master;
        QVERIFY(master.start());
        master.setResponse(kOrders, FakeHttpResponse::json(Json{{"success", true}}));
        auto rig = std::make_unique<Rig>();
        const QString ini = rig->prefs->fileName();
        const Json queued = rig->submit();
        const QString key = keyOf(queued);
        QVERIFY(!key.isEmpty());
        {
            // Reads the raw file instead of asking the preferences object, which could answer from
            // memory before anything is written.
            QFile file(ini);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll().contains(kOutboxKey.toUtf8()));
        }
        // Ends the first client before the second one opens the same preferences, as a restart
        // would. No flush is asked for here: the order was already found on disk above.
        rig->client.reset();

        Rig next(ini);
        // The address is put in the preferences instead of using pointAt(), so the new client has
        // to find its master during init().
        next.prefs->setString(QStringLiteral("qorva_mesh_kiosk_master_ip"), FakeMaster::host());
        next.prefs->setInt(QStringLiteral("qorva_mesh_kiosk_master_port"), master.port());
        // The lease is made for this very client and master. Its token also goes into the
        // credential store below, so the stored credential matches what the master will answer.
        const Json auth =
            acceptedAnswer(kioskLease(*next.client, master, next.scheduler, QStringLiteral("Chez Test")));
        master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(auth));
        next.credentials->setStored(rules::text(auth, "lease_token", QString()));

        QCoro::waitFor(next.client->init());

        QCOMPARE(next.client->connectionState(), SatelliteConnectionState::connected);
        // The wait gives the replay time to finish after init() returns, and gives a wrong second
        // send time to show up before the requests are counted.
        QTest::qWait(100);
        const QList<FakeHttpRequest> sent = master.requests(kOrders);
        QCOMPARE(sent.size(), 1);
        // The key must be the one from before the restart, in header and body alike. With a new
        // key the master could not recognise an order it had already received.
        QCOMPARE(QString::fromUtf8(sent[0].header("X-Idempotency-Key")), key);
        QCOMPARE(keyOf(sent[0].json().value()), key);
        QCOMPARE(next.client->offlineOutboxSize(), 0);
        QVERIFY(!next.prefs->contains(kOutboxKey));
    }

    // Only the master's own answer unlocks.
    void supervisorPinAnswer_data() {
        // Each row gives the master's answer and the complete result expected from it: the
        // verdict, the sentence to show and the supervisor's name.
        QTest::addColumn<FakeHttpResponse>("answer");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<std::optional<QString>>("name");
        // A typed empty value, because a QTest row needs the exact type of its column and
        // std::nullopt has a type of its own.
        const std::optional<QString> none;
        // `authorized` may be missing: `success` as the boolean true is then enough.
        QTest::newRow("success") << FakeHttpResponse::json(Json{{"success", true}}) << true
                                 << "Accès superviseur autorisé." << none;
        QTest::newRow("success, not authorized")
            << FakeHttpResponse::json(Json{{"success", true}, {"authorized", false}}) << false
            << "Code PIN superviseur invalide." << none;
        // `authorized`, when sent, unlocks only as the boolean true.
        QTest::newRow("authorized true")
            << FakeHttpResponse::json(Json{{"success", true}, {"authorized", true}}) << true
            << "Accès superviseur autorisé." << none;
        // These values must not be converted to a boolean. The text "false", for example, is not
        // empty and would count as true under a loose test.
        QTest::newRow("authorized 0") << FakeHttpResponse::json(Json{{"success", true}, {"authorized", 0}})
                                      << false << "Code PIN superviseur invalide." << none;
        QTest::newRow("authorized as the text false")
            << FakeHttpResponse::json(Json{{"success", true}, {"authorized", "false"}}) << false
            << "Code PIN superviseur invalide." << none;
        QTest::newRow("authorized null")
            << FakeHttpResponse::json(Json{{"success", true}, {"authorized", nullptr}}) << false
            << "Code PIN superviseur invalide." << none;
        // `success` is held to the same rule: the number 1 is not the boolean true.
        QTest::newRow("success as 1") << FakeHttpResponse::json(Json{{"success", 1}}) << false
                                      << "Code PIN superviseur invalide." << none;
        // A 2xx that is not a JSON object is not the master's answer.
        const QString network =
            QStringLiteral("Erreur réseau lors de la communication avec la caisse principale.");
        // The status alone does not unlock. The sentence speaks of the network and not of a wrong
        // PIN, since nobody has judged the PIN.
        QTest::newRow("2xx, empty body") << FakeHttpResponse::empty(200) << false << network << none;
        QTest::newRow("2xx, HTML") << FakeHttpResponse::bytes("<html>OK</html>", "text/html") << false
                                   << network << none;
        // Name and message are both trimmed, and the master's message replaces the client's own
        // sentence.
        QTest::newRow("named, with a message")
            << FakeHttpResponse::json(
                   Json{{"success", true}, {"supervisor_name", " Amina "}, {"message", " Bienvenue Amina "}})
            << true << "Bienvenue Amina" << std::optional<QString>(QStringLiteral("Amina"));
        // A blank name is reported as no name, so callers need not test for an empty text.
        QTest::newRow("blank name") << FakeHttpResponse::json(
                                           Json{{"success", true}, {"supervisor_name", "  "}})
                                    << true << "Accès superviseur autorisé." << none;
        // The HTTP status outranks the body: a 403 stays a refusal even when its body says
        // success, but its message is still shown.
        QTest::newRow("403 that says success")
            << FakeHttpResponse::json(Json{{"success", true}, {"code", "BAD_PIN"}, {"message", "PIN refusé"}},
                                      403)
            << false << "PIN refusé" << none;
        // With no body to quote, the sentence is made from the status code.
        QTest::newRow("500") << FakeHttpResponse::empty(500) << false << "Erreur serveur (HTTP 500)" << none;
    }
    void supervisorPinAnswer() {
        QFETCH(FakeHttpResponse, answer);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(std::optional<QString>, name);
        FakeMaster master;
        QVERIFY(master.start());
        master.setResponse(kPin, answer);
        Rig rig;
        rig.pointAt(master);

        // The spaces around the PIN must not reach the master: the body checked below holds
        // "2468".
        const SupervisorPinResult result = rig.pin(QStringLiteral(" 2468 "));

        QCOMPARE(result.success, success);
        QCOMPARE(result.message, message);
        QCOMPARE(result.supervisorName, name);
        const FakeHttpRequest request = master.lastRequest(kPin).value();
        QCOMPARE(text(request.json().value()),
                 text(Json{{"pin", "2468"},
                           {"device_id", rig.client->deviceId().toStdString()},
                           {"device_name", rig.client->deviceName().toStdString()}}));
        // A PIN check carries no idempotency key and is not put in the outbox, even in the row
        // where the master answers 500. Its answer matters only at the moment of asking.
        QVERIFY(!request.hasHeader("X-Idempotency-Key"));
        QCOMPARE(rig.client->offlineOutboxSize(), 0);
    }

    // Without an answer: the client's own sentences, nothing queued, and the PIN in no log line.
    void supervisorPinWithoutAnAnswer_data() {
        // `how` chooses the set-up: "no master" leaves the client without an address, "closed"
        // points it at a master that drops the connection. The blank PIN uses "closed", so a
        // master is within reach and the absence of a request is the client's own decision.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank PIN") << "   "
                                   << "closed"
                                   << "Veuillez saisir le code PIN superviseur.";
        QTest::newRow("no master") << "8531"
                                   << "no master"
                                   << "Aucune caisse principale connectée.";
        QTest::newRow("connection closed")
            << "8531"
            << "closed"
            << "Erreur réseau lors de la communication avec la caisse principale.";
    }
    void supervisorPinWithoutAnAnswer() {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, message);
        FakeMaster master;
        QVERIFY(master.start());
        master.setResponse(kPin, FakeHttpResponse::closeConnection());
        Rig rig;
        // Puts a recognisable token in the client, so the log check at the end has a second secret
        // to look for besides the PIN.
        rig.client->_leaseToken = QStringLiteral("lease-secret-token");
        if (how != u"no master")
            rig.pointAt(master);

        QStringList captured;
        // Capturing covers just the PIN call and stops before the checks, so the lines examined
        // come from the call and not from the test's own output.
        LogCapture capture(captured, QString(), /*forward=*/false);
        const SupervisorPinResult result = rig.pin(typed);
        capture.stop();

        QCOMPARE(result.message, message);
        QVERIFY(!result.success);
        QVERIFY(!result.supervisorName);
        QCOMPARE(rig.client->offlineOutboxSize(), 0);
        // A blank PIN is refused before any request is made.
        if (typed.trimmed().isEmpty())
            QCOMPARE(master.requestCount(kPin), 0);
        // Shows that the failure is logged and that the capture works. With an empty list the loop
        // below would pass without checking anything.
        if (how == u"closed" && !typed.trimmed().isEmpty())
            QVERIFY(captured.join(u'\n').contains(
                QStringLiteral("RPC POST /api/kiosk/verify-supervisor-pin failed")));
        // No captured line may hold the PIN or the lease token. A failure prints the line
        // concerned.
        for (const QString& line : std::as_const(captured)) {
            QVERIFY2(!line.contains(QStringLiteral("8531")), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("lease-secret-token")), qPrintable(line));
        }
    }
};

// Runs without a GUI: the tests need an event loop for sockets and timers, but no display.
QTEST_GUILESS_MAIN(TestKioskOrder)
#include "tst_net_kiosk_order.moc"
