// The result map of the client's posted calls, against the fake master.
#include "client_rig.h"
#include "utils/reading_rules.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

// Posts calls through _postRpc to a fake master and checks the map the caller gets, along with the
// side effects of the call: the last error sentence, the record left in the outbox and, for a 401
// or 403, the connection state. Maps are compared as serialized text, so the order of their keys
// counts. Each test declares its master before its rig, so the client is destroyed first and never
// outlives the server it talks to. The metatype declaration lets a connection state be a column of
// test data.
Q_DECLARE_METATYPE(qorva::SatelliteConnectionState)

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

const QString kPath = QStringLiteral("/api/kiosk/orders");

// Starts without a master: a test has to call pointAt itself, and the "no master" rows rely on not
// doing so.
struct Rig : ClientRig {
    // Blocks until the result map is there. Tests that must act while the call is pending use the
    // task from _postRpc instead.
    Json post(bool queueable, const Json& body = Json{{"order_type", "takeaway"}}) {
        return QCoro::waitFor(client->_postRpc(kPath, body, queueable));
    }
};

// Parses a test's own expected text and throws if it is not valid JSON. Serializing it again
// afterwards gives both sides of a comparison the same layout.
Json parsed(const QString& text) {
    return parseJson(text.toUtf8()).value();
}

QByteArray bytes(const Json& json) {
    return dumpJsonUtf8(json);
}

// Accepts lower case only, with the version digit 4 at the start of the third group and 8, 9, a or
// b at the start of the fourth.
bool isUuidV4(const QString& key) {
    static const QRegularExpression shape(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    return shape.match(key).hasMatch();
}

} // namespace

// Between them the tests cover answers of the master, calls that get none, and the content of the
// request itself.
class TestClientRpc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every answer of the master gives one result map, keys in order, with the master's keys
    // merged last; "$KEY" stands for the call's idempotency key.
    void resultMapOfAnAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("queueable");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("lastRpcError"); // empty: cleared
        QTest::addColumn<int>("queued");

        const QByteArray json = "application/json";
        const QString queuedText = QStringLiteral(
            "Caisse principale momentanément indisponible (HTTP 503) — opération mise en file d'attente.");
        // A 2xx whose body is not a JSON object is not the master's answer (another device at
        // its address, a cut transfer): the call failed, and a queueable one is queued.
        const QString networkQueued =
            QStringLiteral("Erreur réseau — opération enregistrée en file d'attente pour envoi automatique.");
        const QString network =
            QStringLiteral("Erreur réseau lors de la communication avec la caisse principale.");
        // The key is new for each call, so the expected map holds a placeholder that the test
        // replaces with the key it got back.
        const QString queuedNetworkMap = text({{"success", false},
                                               {"queued", true},
                                               {"idempotency_key", "$KEY"},
                                               {"error", networkQueued.toStdString()}});
        QTest::newRow("2xx, empty body")
            << 200 << json << QByteArray() << true << queuedNetworkMap << networkQueued << 1;
        // Even a 201 is a failure when the body is a web page. This call is not queueable, so its
        // map has neither "queued" nor a key and nothing is kept.
        QTest::newRow("2xx, an HTML page")
            << 201 << QByteArray("text/html") << QByteArray("<html>ok</html>") << false
            << text({{"success", false}, {"error", network.toStdString()}}) << network << 0;
        QTest::newRow("2xx, a JSON list") << 200 << json << QByteArray("[{\"success\": true}]") << true
                                          << queuedNetworkMap << networkQueued << 1;
        QTest::newRow("2xx, a cut body") << 200 << json << QByteArray("{\"success\": tr") << true
                                         << queuedNetworkMap << networkQueued << 1;
        // An empty object is still an answer of the master: the client supplies "success" itself
        // and queues nothing.
        QTest::newRow("2xx, an empty object")
            << 200 << json << QByteArray("{}") << true << text({{"success", true}}) << "" << 0;
        // The master's false replaces the client's true but keeps its place, so "success" comes
        // first although the master sent it second.
        QTest::newRow("2xx, master says false")
            << 200 << json << bytes({{"order_number", "#12"}, {"success", false}}) << true
            << text({{"success", false}, {"order_number", "#12"}}) << "" << 0;
        // A null from the master also replaces the client's value; it is not treated as a missing
        // key.
        QTest::newRow("2xx, master says null") << 200 << json << bytes({{"success", nullptr}}) << false
                                               << text({{"success", nullptr}}) << "" << 0;
        // The master's own "success" and "queued" are ignored here, otherwise the caller would
        // read a kept order as done or lost. Only the unknown key "retry" is added, at the end.
        QTest::newRow("503 queued: status, key and the master's keys")
            << 503 << json << bytes({{"success", true}, {"queued", false}, {"retry", 5}}) << true
            << text({{"success", false},
                     {"queued", true},
                     {"status_code", 503},
                     {"idempotency_key", "$KEY"},
                     {"error", queuedText.toStdString()},
                     {"retry", 5}})
            << queuedText << 1;
        // The customer is told that the order was kept, not the master's reason of the moment.
        QTest::newRow("503 queued: the client's notice stays")
            << 503 << json << bytes({{"error", "Maintenance"}, {"message", "Maintenance"}}) << true
            << text({{"success", false},
                     {"queued", true},
                     {"status_code", 503},
                     {"idempotency_key", "$KEY"},
                     {"error", queuedText.toStdString()},
                     {"message", "Maintenance"}})
            << queuedText << 1;
        // The same status without permission to queue is an ordinary failure: "error_code" is
        // present but null, and the sentence is built from the status.
        QTest::newRow("503 not queueable") << 503 << json << QByteArray() << false
                                           << text({{"success", false},
                                                    {"status_code", 503},
                                                    {"error_code", nullptr},
                                                    {"error", "Erreur serveur (HTTP 503)"}})
                                           << "Erreur serveur (HTTP 503)" << 0;
        // The two error texts part ways here. The map takes the blank message as it is, while the
        // last error trims it, finds nothing and falls back to the sentence with the status.
        QTest::newRow("404 with a blank message") << 404 << json << bytes({{"message", "  "}}) << true
                                                  << text({{"success", false},
                                                           {"status_code", 404},
                                                           {"error_code", nullptr},
                                                           {"error", "  "},
                                                           {"message", "  "}})
                                                  << "Erreur serveur (HTTP 404)" << 0;
        // The map prefers "error" to "message"; the last error prefers "message", trimmed. The
        // master's "code" also fills "error_code", and a 422 is not queued although the call
        // allows it.
        QTest::newRow("422: error for the map, message for the last error")
            << 422 << json
            << bytes({{"code", "ITEMS_UNAVAILABLE"}, {"error", "Stock"}, {"message", " Plus de frites "}})
            << true
            << text({{"success", false},
                     {"status_code", 422},
                     {"error_code", "ITEMS_UNAVAILABLE"},
                     {"error", "Stock"},
                     {"code", "ITEMS_UNAVAILABLE"},
                     {"message", " Plus de frites "}})
            << "Plus de frites" << 0;
        // Outside 2xx the master cannot turn the call into a success, but its "status_code" does
        // replace the real one: the map says 499 while the sentence still names the 409 that was
        // received.
        QTest::newRow("409 whose body says success")
            << 409 << json << bytes({{"success", true}, {"error_code", "STALE"}, {"status_code", 499}})
            << true
            << text({{"success", false},
                     {"status_code", 499},
                     {"error_code", "STALE"},
                     {"error", "Erreur serveur (HTTP 409)"}})
            << "Erreur serveur (HTTP 409)" << 0;
        // The byte E9 alone is not valid UTF-8. Read as Latin-1 it is "é", so the reason survives.
        QTest::newRow("Latin-1 body without a charset")
            << 400 << QByteArray("text/plain") << QByteArray("{\"error\":\"caf\xe9\"}") << false
            << text({{"success", false}, {"status_code", 400}, {"error_code", nullptr}, {"error", "café"}})
            << "café" << 0;
    }
    void resultMapOfAnAnswer() {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, queueable);
        QFETCH(QString, expected);
        QFETCH(QString, lastRpcError);
        QFETCH(int, queued);

        FakeMaster master;
        QVERIFY(master.start());
        master.setResponse(kPath, FakeHttpResponse::bytes(body, contentType, status));
        Rig rig;
        rig.pointAt(master);
        // An old error is planted first, so the rows that expect an empty text prove that an
        // answer clears it.
        rig.client->_lastRpcError = QStringLiteral("earlier failure");

        const Json result = rig.post(queueable);
        // Taken from the result itself; for calls that were not queued it is empty and the
        // expected text has no placeholder to replace.
        const QString key = rules::text(result, "idempotency_key", QString());
        QCOMPARE(text(result), text(parsed(QString(expected).replace(QStringLiteral("$KEY"), key))));
        QCOMPARE(rig.client->lastRpcError().value_or(QString()), lastRpcError);
        QCOMPARE(rig.client->offlineOutboxSize(), queued);
        if (queued) {
            QVERIFY(isUuidV4(key));
            // The caller must get the same key as the stored record, since that is the key the
            // replay will send.
            QCOMPARE(rules::text(rig.client->_offlineOutbox.front(), "idempotency_key", QString()), key);
        }
    }

    // An answer larger than the cap is refused as it arrives, also when it announces no length
    // (the transfer here never ends by itself): the call failed, and is queued.
    void oversizedAnswerWithoutALength() {
        FakeMaster master;
        QVERIFY(master.start());
        // One byte more than the cap, the smallest answer that must be refused.
        const qint64 size = QorvaSatelliteClient::kMaxAnswerBytes + 1;
        // With no announced length and no end of the transfer, only counting the bytes as they
        // arrive can end this call.
        master.setResponse(kPath, FakeHttpResponse::bytes(QByteArray(size, ' '), "application/json")
                                      .withoutContentLength()
                                      .stalledAfter(size));
        Rig rig;
        rig.pointAt(master);
        QCoro::Task<Json> task = rig.client->_postRpc(kPath, Json{{"order_type", "takeaway"}}, true);
        // The generous limit is real time for moving the large body. The rig's scheduler is not
        // advanced, so the client's own timeout cannot be what ends the call.
        QTRY_VERIFY_WITH_TIMEOUT(task.isReady(), 20000);
        const Json result = QCoro::waitFor(task);
        QVERIFY(rules::trueOnlyFlag(result, "queued"));
        QCOMPARE(rig.client->offlineOutboxSize(), 1);
    }

    // What goes on the wire: the key last in the body and in the header, only when queueable.
    void requestCarriesTheKeyOnlyWhenQueueable() {
        FakeMaster master;
        QVERIFY(master.start());
        master.setResponse(kPath, FakeHttpResponse::json(Json{{"success", true}}));
        Rig rig;
        rig.pointAt(master);
        // The lease token is expected back as the bearer token in the Authorization header.
        rig.client->_leaseToken = QStringLiteral("lease-abc");

        // The caller brings a key of its own: a queueable call replaces it, any other call sends
        // it as it is.
        const Json body{{"idempotency_key", "caller's"}, {"order_type", "dineIn"}};
        // The same body is posted twice on purpose: the key belongs to the call and not to the
        // content, so the two must differ.
        rig.post(true, body);
        rig.post(true, body);
        rig.post(false, body);
        const QList<FakeHttpRequest> requests = master.requests(kPath);
        QCOMPARE(requests.size(), 3);

        QStringList keys;
        for (const FakeHttpRequest& request : requests.mid(0, 2)) {
            const Json sent = request.json().value();
            const QString key = QString::fromUtf8(request.header("X-Idempotency-Key"));
            QVERIFY(isUuidV4(key));
            // Replaced in place, so still the first key.
            QCOMPARE(text(sent),
                     text(Json{{"idempotency_key", key.toStdString()}, {"order_type", "dineIn"}}));
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer lease-abc"));
            QCOMPARE(request.header("X-Qorva-App-Type"), QByteArray("kiosk"));
            QCOMPARE(request.header("X-Qorva-Device-Id"), rig.client->deviceId().toUtf8());
            keys << key;
        }
        QVERIFY(keys[0] != keys[1]);
        // The third call is not queueable: no key header, and the body arrives exactly as the
        // caller gave it.
        QVERIFY(!requests[2].hasHeader("X-Idempotency-Key"));
        QCOMPARE(text(requests[2].json().value()), text(body));
    }

    // No master, a connection that fails, a request that times out, a body that is not valid
    // in its charset: the client's own sentences, queued when the call allows it.
    void failuresWithoutAnAnswer_data() {
        // Names the way the call fails; the test turns it into a setup of the master below.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("queueable");
        QTest::addColumn<QString>("error");
        const QString noMaster = QStringLiteral("Aucune caisse principale connectée.");
        const QString noMasterQueued =
            QStringLiteral("Hors ligne — opération enregistrée dans la file d'attente locale.");
        const QString network =
            QStringLiteral("Erreur réseau lors de la communication avec la caisse principale.");
        const QString networkQueued =
            QStringLiteral("Erreur réseau — opération enregistrée en file d'attente pour envoi automatique.");
        QTest::newRow("no master") << "no master" << false << noMaster;
        QTest::newRow("no master, queued") << "no master" << true << noMasterQueued;
        QTest::newRow("closed") << "closed" << false << network;
        QTest::newRow("closed, queued") << "closed" << true << networkQueued;
        QTest::newRow("timeout, queued") << "timeout" << true << networkQueued;
        QTest::newRow("bad UTF-8, queued") << "bad utf8" << true << networkQueued;
    }
    // All four failures end in the same kind of map, with neither "status_code" nor "error_code",
    // because there is no usable answer to take them from.
    void failuresWithoutAnAnswer() {
        QFETCH(QString, how);
        QFETCH(bool, queueable);
        QFETCH(QString, error);

        FakeMaster master;
        QVERIFY(master.start());
        Rig rig;
        // For "no master" the server runs but the client is never given its address.
        if (how != u"no master")
            rig.pointAt(master);
        if (how == u"closed")
            master.setResponse(kPath, FakeHttpResponse::closeConnection());
        else if (how == u"timeout")
            master.setResponse(kPath, FakeHttpResponse::noAnswer());
        else if (how == u"bad utf8")
            master.setResponse(kPath, FakeHttpResponse::jsonText("{\"a\":\"\xff\"}"));

        auto task = rig.client->_postRpc(kPath, Json{{"order_type", "takeaway"}}, queueable);
        if (how == u"timeout") {
            // The request must have reached the master before the clock moves, so that the timeout
            // is already being counted.
            QVERIFY(master.waitForRequests(kPath));
            // The limit is 8000 ms: at 7999 the call must still be pending, and the last
            // millisecond ends it. The short real pause gives the event loop a chance to show a
            // call that ended too early.
            rig.scheduler.advance(7999ms);
            QTest::qWait(50);
            QVERIFY(!task.isReady());
            rig.scheduler.advance(1ms);
        }
        const Json result = QCoro::waitFor(task);

        // Filled in the order the client uses, since the comparison is on text: success, queued,
        // key, error.
        Json expected = Json::object();
        expected["success"] = false;
        if (queueable) {
            expected["queued"] = true;
            // The key is random, so it is copied from the result. If it were missing there, the
            // expected map would still hold an empty one and the comparison would fail.
            expected["idempotency_key"] = result.value("idempotency_key", "");
        }
        expected["error"] = error.toStdString();
        QCOMPARE(text(result), text(expected));
        QCOMPARE(rig.client->lastRpcError().value_or(QString()), error);
        QCOMPARE(rig.client->offlineOutboxSize(), queueable ? 1 : 0);
        if (queueable) {
            // The stored body has the key added after the caller's fields, so a replay sends the
            // same key as the failed attempt and the master can recognize a repeat.
            const Json& record = rig.client->_offlineOutbox.front();
            QCOMPARE(text(record["body"]),
                     text(Json{{"order_type", "takeaway"}, {"idempotency_key", result["idempotency_key"]}}));
            QCOMPARE(record["path"].get<std::string>(), kPath.toStdString());
        }
    }

    // A 401 or 403 with no code or an authentication code changes the connection before the
    // caller gets its answer; other codes are ordinary refusals.
    void authenticationRefusals_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<SatelliteConnectionState>("state");
        QTest::addColumn<QString>("lastErrorCode"); // empty: untouched
        // With no code in the body, the last error code is made from the status: 401 gives
        // "HTTP_401".
        QTest::newRow("401, empty body")
            << 401 << QByteArray() << SatelliteConnectionState::disconnected << "HTTP_401";
        // " device_revoked " is trimmed and put in upper case before it is compared, and it leads
        // to the revoked state instead of the disconnected one.
        QTest::newRow("403, device revoked (trimmed, any case)")
            << 403 << bytes({{"error_code", " device_revoked "}}) << SatelliteConnectionState::revoked
            << "DEVICE_REVOKED";
        // A code that is not about authentication leaves the connection alone, whether it comes as
        // "code" here or as "error_code" in the next row.
        QTest::newRow("403, code ITEMS_UNAVAILABLE")
            << 403 << bytes({{"code", "ITEMS_UNAVAILABLE"}}) << SatelliteConnectionState::connected << "";
        QTest::newRow("401, another code")
            << 401 << bytes({{"error_code", "PIN_LOCKED"}}) << SatelliteConnectionState::connected << "";
    }
    void authenticationRefusals() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(SatelliteConnectionState, state);
        QFETCH(QString, lastErrorCode);

        FakeMaster master;
        QVERIFY(master.start());
        master.setResponse(kPath, FakeHttpResponse::jsonText(body, status));
        Rig rig;
        rig.pointAt(master);
        // Starts from connected, so that both a change of state and its absence can be seen.
        rig.client->_connectionState = SatelliteConnectionState::connected;
        const Json result = rig.post(true);

        QCOMPARE(rig.client->connectionState(), state);
        QCOMPARE(rig.client->lastErrorCode().value_or(QString()), lastErrorCode);
        QCOMPARE(rules::text(result, "success", QString()), QStringLiteral("false"));
        QCOMPARE(rules::text(result, "status_code", QString()), QString::number(status));
        // The call was queueable, yet a refusal is a final answer in every row, so no record is
        // kept for a replay.
        QCOMPARE(rig.client->offlineOutboxSize(), 0);
    }
};

// A core application is enough here too: the calls need an event loop but no window system.
QTEST_GUILESS_MAIN(TestClientRpc)
#include "tst_net_client_rpc.moc"
