// The offline outbox: what is stored, what comes back after a restart, and its replay against
// the fake master.
#include "client_rig.h"
#include "utils/reading_rules.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Drives a real client against a fake master and compares three views of the list of unsent
// orders: the records in memory, the text in the preferences, and the requests the master
// received. Tests fill the list through the stored text, through _enqueueOfflineWrite, or by
// assigning _offlineOutbox directly, then load, post or flush and wait for the coroutine to end.
// Answers and connection state must be set before a flush, because the run starts sending at once.
// The metatype declaration lets an optional string be a column of test data, so that "absent" and
// "blank" stay different rows.
Q_DECLARE_METATYPE(std::optional<QString>)

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// Tests read and write the stored text under this key without going through the client. It must
// stay equal to the client's own key, or loads would find nothing and stored() would come back
// empty.
const QString kOutboxKey = QStringLiteral("qorva_satellite_outbox_v1");
const QString kOrders = QStringLiteral("/api/kiosk/orders");

// Keeps the order of the records, so a comparison with a key list also checks the replay order.
QStringList keysOf(const std::vector<Json>& records) {
    QStringList keys;
    for (const Json& record : records)
        keys << keyOf(record);
    return keys;
}

// A whole record as the client stores it, with the fields in the client's order because the tests
// compare serialized text. The creation time differs from the one the client stamps in these
// tests, which shows whether a time was kept or filled in.
Json record(const char* key, const Json& body = Json{{"order_type", "takeaway"}}) {
    return Json{{"idempotency_key", key},
                {"path", kOrders.toStdString()},
                {"body", body},
                {"created_at", "2026-03-01T09:30:00.000"}};
}

// A client whose master is the rig's.
struct Rig : ClientRig {
    // `iniPath`: the preferences file of an earlier client; empty: a new one.
    explicit Rig(const QString& iniPath = {}) : ClientRig({.preferencesFile = iniPath, .withMaster = true}) {
        pointAt(master);
    }

    // Goes through the client's own enqueue, so the records land in memory and in the preferences
    // alike. Call it before creating a spy on changed(), since queueing emits that signal too.
    void queue(const QStringList& keys) {
        for (const QString& key : keys)
            QCoro::waitFor(client->_enqueueOfflineWrite(kOrders, Json{{"order_type", "takeaway"}}, key));
    }
    QString stored() const { return prefs->getString(kOutboxKey).value_or(QString()); }
    // Reads the keys back from the stored text, not from memory, in stored order. Absent text,
    // broken JSON and an empty list all give an empty string.
    QString storedKeys() const {
        const std::optional<Json> list = parseJson(stored().toUtf8());
        QStringList keys;
        if (list && list->is_array())
            for (const Json& r : *list)
                keys << keyOf(r);
        return keys.join(u',');
    }
    // Blocks until the run ends and gives its count of records the master accepted; refused and
    // dropped records are not in it.
    int flush() { return QCoro::waitFor(client->flushOfflineOutbox()); }
};

} // namespace

// Qt Test runs each private slot as a test of its own and calls it once per row of the matching
// _data slot. Every test builds its own Rig, so no outbox carries over from one to the next.
class TestClientOutbox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The walk of a stored list keeps the first record of each key and drops what is not a
    // whole record; loading never rewrites the stored text.
    void loadingWalksTheStoredList() {
        Rig rig;
        // B is whole except for padding and a missing time: loading must trim its key and path and
        // fill in the time.
        Json b = record(" B ", Json{{"order_type", "dineIn"}});
        b["path"] = " /api/kiosk/orders ";
        b.erase("created_at");
        // Seven entries, of which two survive. The second A repeats a key, C has no body, the next
        // has a blank key, 42 is not an object, and D has an empty path. That leaves the first A
        // and B, in that order.
        const Json list =
            Json::array({record("A"), record("A", Json{{"order_type", "second"}}),
                         Json{{"idempotency_key", "C"}, {"path", "/api/kiosk/orders"}}, record("  "), 42,
                         Json{{"idempotency_key", "D"}, {"path", ""}, {"body", Json::object()}}, b});
        const QString storedText = text(list);
        rig.prefs->setString(kOutboxKey, storedText);

        QCoro::waitFor(rig.client->loadOfflineOutbox());

        // The time comes from the rig's clock at loading, while A keeps the time it was stored
        // with.
        const Json expectedB{{"idempotency_key", "B"},
                             {"path", "/api/kiosk/orders"},
                             {"body", {{"order_type", "dineIn"}}},
                             {"created_at", "2026-03-14T12:00:00.000"}};
        QCOMPARE(rig.client->offlineOutboxSize(), 2);
        QCOMPARE(text(rig.client->_offlineOutbox[0]), text(record("A")));
        QCOMPARE(text(rig.client->_offlineOutbox[1]), text(expectedB));
        QCOMPARE(rig.stored(), storedText);
    }

    // The last row is a valid record that is not inside a list, so it must be ignored as a whole
    // and not taken as a single entry.
    void loadingIgnoresWhatIsNotAList_data() {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::newRow("absent") << std::optional<QString>();
        QTest::newRow("blank") << std::optional<QString>(QStringLiteral("  \n"));
        QTest::newRow("not JSON") << std::optional<QString>(QStringLiteral("[{\"idempotency_key\":"));
        QTest::newRow("a map") << std::optional<QString>(QString(text(record("X"))));
    }
    void loadingIgnoresWhatIsNotAList() {
        QFETCH(std::optional<QString>, stored);
        Rig rig;
        // A record already in memory shows that a load which finds no list leaves the outbox alone
        // instead of clearing it.
        rig.client->_offlineOutbox = {record("kept")};
        // The "absent" row writes nothing, so the last check also proves that loading does not
        // create the key.
        if (stored)
            rig.prefs->setString(kOutboxKey, *stored);

        QCoro::waitFor(rig.client->loadOfflineOutbox());

        QCOMPARE(keysOf(rig.client->_offlineOutbox), QStringList{QStringLiteral("kept")});
        QCOMPARE(rig.prefs->getString(kOutboxKey), stored);
    }

    // The limit cuts the end of the list: of k0 to k204, the five records k200 to k204 are left
    // out and the oldest stay.
    void loadingKeepsTheFirst200() {
        Rig rig;
        Json list = Json::array();
        for (int i = 0; i < 205; ++i)
            list.push_back(record(("k" + std::to_string(i)).c_str()));
        rig.prefs->setString(kOutboxKey, text(list));

        QCoro::waitFor(rig.client->loadOfflineOutbox());

        QCOMPARE(rig.client->offlineOutboxSize(), 200);
        QCOMPARE(keyOf(rig.client->_offlineOutbox.front()), QStringLiteral("k0"));
        QCOMPARE(keyOf(rig.client->_offlineOutbox.back()), QStringLiteral("k199"));
    }

    // One record per key, persisted at once, and the same records come back in a new client.
    void queueingKeepsOneRecordPerKey() {
        Rig rig;
        QSignalSpy changed(rig.client.get(), &QorvaSatelliteClient::changed);
        const Json body{{"order_type", "takeaway"}, {"idempotency_key", "K1"}};
        QVERIFY(QCoro::waitFor(rig.client->_enqueueOfflineWrite(kOrders, body, QStringLiteral(" K1 "))));
        // The same key with another body still answers true, because a record for that key is
        // waiting, but the first body stays. The padded " K1 " above was trimmed, which is why the
        // two keys match.
        QVERIFY(QCoro::waitFor(
            rig.client->_enqueueOfflineWrite(kOrders, Json{{"other", 1}}, QStringLiteral("K1"))));
        // A key that is blank once trimmed is refused with false and leaves no record.
        QVERIFY(!QCoro::waitFor(rig.client->_enqueueOfflineWrite(kOrders, body, QStringLiteral("  "))));

        const Json expected{{"idempotency_key", "K1"},
                            {"path", "/api/kiosk/orders"},
                            {"body", body},
                            {"created_at", "2026-03-14T12:00:00.000"}};
        QCOMPARE(rig.client->offlineOutboxSize(), 1);
        QCOMPARE(text(rig.client->_offlineOutbox.front()), text(expected));
        // Three calls but one signal: neither the repeated key nor the blank one changes the list.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rig.stored(), text(Json::array({expected})));

        // The first rig is still alive here, so the record must have reached the file when it was
        // queued and not when the client was destroyed.
        Rig next(rig.prefs->fileName());
        QCoro::waitFor(next.client->loadOfflineOutbox());
        QCOMPARE(next.client->offlineOutboxSize(), 1);
        QCOMPARE(text(next.client->_offlineOutbox.front()), text(expected));
    }

    // A full outbox drops nothing that was queued: the new call is answered as not queued.
    void aFullOutboxRefusesTheNextRecord() {
        Rig rig;
        // Fills the list to its limit of 200 in memory only; the stored text is not part of this
        // test.
        for (int i = 0; i < 200; ++i)
            rig.client->_offlineOutbox.push_back(record(("k" + std::to_string(i)).c_str()));
        // Without a master address the post takes the offline path, which would normally queue the
        // order.
        rig.client->_masterIp.reset();

        const Json result =
            QCoro::waitFor(rig.client->_postRpc(kOrders, Json{{"order_type", "takeaway"}}, true));

        // This is the plain "no master" answer, with no "queued" flag and no key, so the caller
        // cannot take the order for a kept one.
        QCOMPARE(text(result),
                 text(Json{{"success", false}, {"error", "Aucune caisse principale connectée."}}));
        QCOMPARE(rig.client->offlineOutboxSize(), 200);
        // The oldest record is still at the front, so nothing was pushed out to make room.
        QCOMPARE(keyOf(rig.client->_offlineOutbox.front()), QStringLiteral("k0"));
    }

    // An order whose record cannot reach the disk is not reported as queued, and nothing is
    // kept in memory to be replayed behind the customer's back.
    void anUnwritableOutboxQueuesNothing() {
        QTemporaryDir dir;
        // A regular file stands where the preferences path needs a directory, so
        // "blocker/prefs.ini" cannot be created whatever the rights of the user running the test.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Rig rig(dir.filePath(QStringLiteral("blocker/prefs.ini")));
        rig.client->_masterIp.reset();

        const Json result =
            QCoro::waitFor(rig.client->_postRpc(kOrders, Json{{"order_type", "takeaway"}}, true));

        QVERIFY(!rules::trueOnlyFlag(result, "success"));
        QVERIFY(!rules::trueOnlyFlag(result, "queued"));
        QCOMPARE(rig.client->offlineOutboxSize(), 0);
    }

    // 200, then 422, then 503: the first is sent, the second refused for good, the run stops
    // at the third and keeps it and what follows.
    void flushSendsDropsAndStops_data() {
        QTest::addColumn<bool>("connected");
        QTest::newRow("connected") << true;
        QTest::newRow("not connected") << false;
    }
    // The records are sent in both rows. The connection state only decides whether a snapshot is
    // fetched afterwards.
    void flushSendsDropsAndStops() {
        QFETCH(bool, connected);
        Rig rig;
        rig.queue({QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("k3"), QStringLiteral("k4")});
        // Three answers for four records: the run must stop at the third, so k4 never needs one.
        rig.master.setResponses(kOrders,
                                {FakeHttpResponse::json(Json{{"success", true}, {"order_number", "#1"}}),
                                 FakeHttpResponse::json(Json{{"error", "Produit inconnu"}}, 422),
                                 FakeHttpResponse::empty(503)});
        if (connected)
            rig.client->_connectionState = SatelliteConnectionState::connected;
        QSignalSpy changed(rig.client.get(), &QorvaSatelliteClient::changed);

        // Only k1 counts as sent. k2 leaves the list as well, but as a refusal.
        QCOMPARE(rig.flush(), 1);

        const QList<FakeHttpRequest> sent = rig.master.requests(kOrders);
        QCOMPARE(sent.size(), 3);
        // Requests go out in queue order, and each carries its record's key both in the header and
        // as the last field of the body.
        for (int i = 0; i < 3; ++i) {
            const QByteArray key = QByteArray("k") + QByteArray::number(i + 1);
            QCOMPARE(sent[i].header("X-Idempotency-Key"), key);
            QCOMPARE(sent[i].header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(text(sent[i].json().value()),
                     text(Json{{"order_type", "takeaway"}, {"idempotency_key", key.toStdString()}}));
        }
        QCOMPARE(keysOf(rig.client->_offlineOutbox),
                 (QStringList{QStringLiteral("k3"), QStringLiteral("k4")}));
        QCOMPARE(rig.storedKeys(), QStringLiteral("k3,k4"));
        // Two records left the list, yet the change is signalled once for the whole run.
        QCOMPARE(changed.count(), 1);
        // The flag must be cleared after an early stop too, not only when the list runs empty.
        QVERIFY(!rig.client->_flushingOutbox);
        if (connected) {
            // Once an order was accepted, a connected client asks for a fresh snapshot. The
            // request may arrive after the flush has returned, hence the wait.
            QVERIFY(rig.master.waitForRequests(QStringLiteral("/api/snapshot")));
        } else {
            // A request that must not come can only be checked after a pause long enough for it to
            // arrive.
            QTest::qWait(100);
            QCOMPARE(rig.master.requestCount(QStringLiteral("/api/snapshot")), 0);
        }
    }

    // Answers after which the record waits for the next connection.
    void flushKeepsRecordsOnTransientAnswers_data() {
        // These 4xx codes are exceptions: 408, 425 and 429 keep the record, while a 422 drops it
        // for good.
        QTest::addColumn<FakeHttpResponse>("answer");
        QTest::newRow("connection closed") << FakeHttpResponse::closeConnection();
        QTest::newRow("408") << FakeHttpResponse::empty(408);
        QTest::newRow("425") << FakeHttpResponse::empty(425);
        QTest::newRow("429") << FakeHttpResponse::json(Json{{"error", "Trop de requêtes"}}, 429);
        QTest::newRow("500") << FakeHttpResponse::empty(500);
        // A 2xx that is not a JSON object is not the master's answer: the order may not have
        // reached it.
        QTest::newRow("200, empty body") << FakeHttpResponse::empty(200);
        QTest::newRow("200, an HTML page") << FakeHttpResponse::bytes("<html>Routeur</html>", "text/html");
        QTest::newRow("201, a JSON list") << FakeHttpResponse::jsonText("[]", 201);
        QTest::newRow("200, a cut body") << FakeHttpResponse::jsonText("{\"success\": true, \"ord", 200);
    }
    void flushKeepsRecordsOnTransientAnswers() {
        QFETCH(FakeHttpResponse, answer);
        Rig rig;
        rig.queue({QStringLiteral("k1"), QStringLiteral("k2")});
        // The same answer is given to every request, so if the run went on after k1, a request
        // with the key k2 would show up below.
        rig.master.setResponse(kOrders, answer);
        rig.client->_connectionState = SatelliteConnectionState::connected;
        const QString before = rig.stored();
        QSignalSpy changed(rig.client.get(), &QorvaSatelliteClient::changed);

        QCOMPARE(rig.flush(), 0);

        // Only the first record was tried (the network layer may resend a request whose
        // connection closed before any answer).
        const QList<FakeHttpRequest> sent = rig.master.requests(kOrders);
        QVERIFY(!sent.isEmpty());
        for (const FakeHttpRequest& request : sent)
            QCOMPARE(request.header("X-Idempotency-Key"), QByteArray("k1"));
        QCOMPARE(keysOf(rig.client->_offlineOutbox),
                 (QStringList{QStringLiteral("k1"), QStringLiteral("k2")}));
        // With no record removed, the stored text stays the same to the letter, no change is
        // signalled, and no snapshot is requested although the client is connected.
        QCOMPARE(rig.stored(), before);
        QCOMPARE(changed.count(), 0);
        QTest::qWait(50);
        QCOMPARE(rig.master.requestCount(QStringLiteral("/api/snapshot")), 0);
    }

    // While connected, a record that waits goes out after the next live 2xx answer of the
    // master, without waiting for a new connection.
    void queuedRecordsGoOutAfterALiveAnswer_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<FakeHttpResponse>("answer");
        QTest::addColumn<bool>("sent");
        QTest::newRow("connected, 2xx") << true << FakeHttpResponse::json(Json{{"success", true}}) << true;
        QTest::newRow("connected, refused")
            << true << FakeHttpResponse::json(Json{{"error", "PIN"}}, 400) << false;
        QTest::newRow("not connected, 2xx")
            << false << FakeHttpResponse::json(Json{{"success", true}}) << false;
    }
    void queuedRecordsGoOutAfterALiveAnswer() {
        QFETCH(bool, connected);
        QFETCH(FakeHttpResponse, answer);
        QFETCH(bool, sent);
        Rig rig;
        rig.queue({QStringLiteral("k1")});
        // The orders path would accept the record in every row, so only the answer to the PIN call
        // and the connection state decide whether it is sent.
        rig.master.setResponse(kOrders, FakeHttpResponse::json(Json{{"success", true}}));
        rig.master.setResponse(QStringLiteral("/api/kiosk/verify-supervisor-pin"), answer);
        if (connected)
            rig.client->_connectionState = SatelliteConnectionState::connected;

        QCoro::waitFor(rig.client->verifySupervisorPin(QStringLiteral("1234")));

        if (sent) {
            // The replay runs on after the PIN call has given its result, so the list is polled
            // until it is empty.
            QTRY_COMPARE(rig.client->offlineOutboxSize(), 0);
            QCOMPARE(rig.master.requests(kOrders).value(0).header("X-Idempotency-Key"), QByteArray("k1"));
        } else {
            QTest::qWait(100);
            QCOMPARE(rig.master.requestCount(kOrders), 0);
            QCOMPARE(rig.client->offlineOutboxSize(), 1);
        }
        rig.disposeClient(); // the snapshot refresh that follows a replay may still be on its way
    }

    // A 401 says something about the device, not about the order: k1 stays queued, k2 is not
    // tried, and the client leaves the connected state. The empty body gives no code, so the error
    // code is built from the status.
    void flushStopsOnAnAuthenticationRefusal() {
        Rig rig;
        rig.queue({QStringLiteral("k1"), QStringLiteral("k2")});
        rig.master.setResponse(kOrders, FakeHttpResponse::empty(401));
        rig.client->_connectionState = SatelliteConnectionState::connected;

        QCOMPARE(rig.flush(), 0);

        QCOMPARE(rig.master.requestCount(kOrders), 1);
        QCOMPARE(rig.client->offlineOutboxSize(), 2);
        QCOMPARE(rig.client->connectionState(), SatelliteConnectionState::disconnected);
        QCOMPARE(rig.client->lastErrorCode(), QStringLiteral("HTTP_401"));
    }

    // Records that cannot be sent, among them paths that would name another host, are dropped
    // without a request.
    void flushDropsRecordsThatCannotBeSent() {
        Rig rig;
        Json atHost = record("k1");
        // Placed right after a host, the "@" would turn that host into user info and make the rest
        // the real host. The two leading slashes of the next path start a host name as well.
        atHost["path"] = "@elsewhere.example/steal";
        Json twoSlashes = record("k2");
        twoSlashes["path"] = "//elsewhere.example/steal";
        Json textBody = record("k3");
        // The body must be a JSON object; a plain string makes the record unsendable although its
        // path is fine.
        textBody["body"] = "order";
        rig.client->_offlineOutbox = {atHost, twoSlashes, textBody, record("k4")};
        rig.master.setResponse(kOrders, FakeHttpResponse::json(Json{{"success", true}}));

        QCOMPARE(rig.flush(), 1);

        // Counted over all paths, so this also shows that no request went out for the three
        // dropped records.
        QCOMPARE(rig.master.requestCount(), 1);
        QCOMPARE(rig.master.requests().front().header("X-Idempotency-Key"), QByteArray("k4"));
        QCOMPARE(rig.client->offlineOutboxSize(), 0);
        // Once the list is empty nothing is stored under the key, not even an empty list.
        QVERIFY(!rig.prefs->contains(kOutboxKey));
    }

    // A replayed open-tab write updates the tab; a version that is not a number pauses the run
    // after its record was already removed and counted.
    void flushFeedsTabAnswersBack() {
        Rig rig;
        // The padded table id must be trimmed, since the tab is looked up as "7" below.
        Json first = record("k1", Json{{"table_id", " 7 "}, {"lines", Json::array()}});
        first["path"] = "/api/tables/7/items";
        Json second = record("k2", Json{{"table_id", "8"}});
        second["path"] = "/api/tables/8/items/merge";
        rig.client->_offlineOutbox = {first, second, record("k3")};
        // The version 4.9 is a number and is cut to 4, not rounded to 5.
        rig.master.setResponse(QStringLiteral("/api/tables/7/items"),
                               FakeHttpResponse::json(Json{{"tab_version", 4.9}, {"items", Json::array()}}));
        // The version "5" is a string, so table 8 gets no version and the run pauses there. The
        // master did accept the write, which is why k2 is gone and counted.
        rig.master.setResponse(QStringLiteral("/api/tables/8/items/merge"),
                               FakeHttpResponse::json(Json{{"tab_version", "5"}}));

        QCOMPARE(rig.flush(), 2);

        QCOMPARE(rig.client->openTableVersions().value(QStringLiteral("7")), 4);
        QVERIFY(rig.client->openTabItems().contains(QStringLiteral("7")));
        QVERIFY(!rig.client->openTableVersions().contains(QStringLiteral("8")));
        // k3 was never tried; it waits for the next run.
        QCOMPARE(keysOf(rig.client->_offlineOutbox), QStringList{QStringLiteral("k3")});
        QCOMPARE(rig.master.requestCount(kOrders), 0);
    }

    // While a run waits for the master, a second flush answers 0 and a record queued meanwhile
    // is replayed by the running one.
    void oneRunAtATime() {
        Rig rig;
        rig.queue({QStringLiteral("k1")});
        // The delay keeps the first run waiting for its answer while the test starts a second
        // flush and queues k2.
        rig.master.setResponses(kOrders, {FakeHttpResponse::json(Json{{"success", true}}).withDelay(200ms),
                                          FakeHttpResponse::json(Json{{"success", true}})});
        auto running = rig.client->flushOfflineOutbox();
        // Makes sure the first run has really sent k1 before the second flush is tried.
        QVERIFY(rig.master.waitForRequests(kOrders));

        QCOMPARE(rig.flush(), 0);
        rig.queue({QStringLiteral("k2")});
        // The count is 2 because the running flush looks at the list again after each answer and
        // so finds k2, which was not there when it started.
        QCOMPARE(QCoro::waitFor(running), 2);

        const QList<FakeHttpRequest> sent = rig.master.requests(kOrders);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].header("X-Idempotency-Key"), QByteArray("k2"));
        QCOMPARE(rig.client->offlineOutboxSize(), 0);
    }
};

// Runs the tests with a core application and no GUI, which still provides the event loop that the
// network and the coroutines need.
QTEST_GUILESS_MAIN(TestClientOutbox)
#include "tst_net_client_outbox.moc"
