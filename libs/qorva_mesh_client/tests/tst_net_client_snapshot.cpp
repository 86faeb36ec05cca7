// refreshSnapshot and the media sync against the fake master.
#include "client_rig.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// The base is built before these members, so the capture starts once the rig stands and ends
// before the rig is torn down. lines must stay declared ahead of capture, which is built from it.
struct Fixture : ClientRig {
    // Every debug line of the client while it lives.
    QStringList lines;
    LogCapture capture{lines, QStringLiteral("[QorvaSatelliteClient]")};

    Fixture() : ClientRig({.withMaster = true}) {}

    // Connected, with the WebSocket open and a lease token held.
    bool connect(const Json& snapshot = Json::object()) {
        // The answer has to be in place before connectAndLink() runs, because linking is what asks
        // for it. The token given here comes back as "Bearer tok-1" in the header checks below,
        // and the snapshot becomes the catalogue the test starts from.
        Json answer = Json::object();
        answer["lease_token"] = "tok-1";
        answer["snapshot"] = snapshot;
        master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(answer));
        return connectAndLink();
    }
    // Picks the snapshot requests out of everything the master got over the WebSocket. Text that
    // is not JSON is passed over, and is_object() comes first because value() throws on any other
    // kind of JSON.
    QList<Json> snapshotSyncs() const {
        QList<Json> out;
        for (const QString& text : master.receivedMessages()) {
            const std::optional<Json> message = parseJson(text.toUtf8());
            if (message && message->is_object() && message->value("event", "") == "SNAPSHOT_SYNC")
                out << *message;
        }
        return out;
    }
};

} // namespace

class TestNetClientSnapshot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot first and then runs the test of the same name once per row.
    void bothAnswerFormsAreApplied_data() {
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("under snapshot") << true;
        QTest::newRow("the body itself") << false;
    }
    void bothAnswerFormsAreApplied() {
        QFETCH(bool, wrapped);
        Fixture f;
        QVERIFY(f.connect());
        // The name holds a letter outside ASCII, so a body decoded in the wrong charset would fail
        // the comparison below.
        const Json snapshot = J(R"({"store_name": "Rafraîchi", "products": [{"id": 4}, {"id": 5}]})");
        Json answer = Json::object();
        if (wrapped)
            answer["snapshot"] = snapshot;
        else
            answer = snapshot;
        f.master.setResponse(QStringLiteral("/api/snapshot"), FakeHttpResponse::json(answer));
        // Created after connecting, so the notifications of the connection itself are not counted
        // and one applied snapshot must give exactly one signal.
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        QCoro::waitFor(f->refreshSnapshot());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f->storeName(), QStringLiteral("Rafraîchi"));
        QCOMPARE(f->products().size(), 2);
        // A refresh that worked over HTTP must not ask for the snapshot a second time over the
        // link.
        QVERIFY(f.snapshotSyncs().isEmpty());

        const FakeHttpRequest request = f.master.lastRequest(QStringLiteral("/api/snapshot")).value();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("X-Qorva-Device-Id"), f->deviceId().toUtf8());
        QCOMPARE(request.header("X-Qorva-App-Type"), QByteArray("kiosk"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));
    }

    // A refresh that was on its way when the kiosk left for demo mode does not overwrite the
    // demo restaurant with the old master's catalogue.
    void aLateAnswerFromALeftMasterIsNotApplied() {
        Fixture f;
        QVERIFY(f.connect());
        f.master.setResponse(QStringLiteral("/api/snapshot"),
                             FakeHttpResponse::json(J(R"({"store_name": "Ancien", "products": [{"id": 4}]})"))
                                 .withDelay(200ms));
        QCoro::Task<> refresh = f->refreshSnapshot();
        // Demo mode must begin while the request is under way. Without this wait it could begin
        // before the request was sent; the 200 ms delay of the answer leaves the time needed.
        QTRY_VERIFY(f.master.lastRequest(QStringLiteral("/api/snapshot")).has_value());
        f->enterDemoMode();
        // Read after the switch, so any difference found later can come only from the late answer.
        const QString demoStore = f->storeName();
        const auto demoProducts = f->products().size();
        QCoro::waitFor(std::move(refresh));
        QVERIFY(f->demoMode());
        QCOMPARE(f->storeName(), demoStore);
        QCOMPARE(f->products().size(), demoProducts);
        // Shows that the comparisons above mean something: if the demo restaurant had the old
        // master's name, they would hold even with the answer applied.
        QVERIFY(demoStore != QStringLiteral("Ancien"));
    }

    // The refresh's answer takes its place as it arrives: an event that comes while its body is
    // read on a worker thread is applied after it, on the new catalogue. A refresh that comes
    // while the kiosk leaves the master is dropped, and so is one whose client goes away.
    void answerReadOffTheUiThread_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("an event waits behind it") << "event";
        QTest::newRow("demo mode drops it") << "demo";
        QTest::newRow("client destroyed") << "destroy";
    }
    void answerReadOffTheUiThread() {
        QFETCH(QString, meanwhile);
        Fixture f;
        QVERIFY(f.connect(J(R"({"store_name": "Avant", "products": [{"id": 1}]})")));
        Json products = Json::array();
        // The size makes the parse long enough to be caught in progress. Ids and refs run from 1
        // to 3000, so R-2999 stands at index 2998, and each product starts with a stock of 4.
        for (int i = 1; i <= 3000; ++i)
            products.push_back(
                {{"id", i}, {"ref", "R-" + std::to_string(i)}, {"label", "Plat"}, {"stock_reel", 4}});
        f.master.setResponse(QStringLiteral("/api/snapshot"),
                             FakeHttpResponse::json(Json{{"store_name", "Après"}, {"products", products}}));
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        QCoro::Task<> refresh = f->refreshSnapshot();
        // The answer has come and its body is being read (the read takes far longer than one
        // turn of the event loop).
        QElapsedTimer limit;
        limit.start();
        // Stops as soon as the inbound queue is waiting for the parsed body. A notification also
        // ends the loop: it would mean the answer was applied unseen, and the check after the loop
        // then fails.
        while (!f->_inbound.waiting() && changed.isEmpty() && limit.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QVERIFY(f->_inbound.waiting());
        // While the body is being read the old catalogue stays in view.
        QCOMPARE(f->storeName(), QStringLiteral("Avant"));
        if (meanwhile == u"destroy") {
            // The client goes first, then the worker is allowed to finish, so its result arrives
            // with nobody left to take it. The task must still end, or the wait on it would not
            // return.
            f.client.reset();
            QThreadPool::globalInstance()->waitForDone();
            QCoro::waitFor(std::move(refresh));
            return;
        }
        if (meanwhile == u"event") {
            // Handed straight to the handler and not sent through the socket, so that it surely
            // falls within the time the body is being read.
            f->_handleWsMessage(
                text(J(R"({"event": "STOCK_UPDATED", "payload": {"ref": "R-2999", "stockReel": 1}})")));
            QCOMPARE(changed.size(), 0);
            QCoro::waitFor(std::move(refresh));
            // One notification for the snapshot and one for the event behind it. Had the event
            // gone first, it would have met the old catalogue, which has no R-2999, and the stock
            // below would be 4.
            QCOMPARE(changed.size(), 2);
            QCOMPARE(f->storeName(), QStringLiteral("Après"));
            QCOMPARE(f->products().size(), 3000);
            QCOMPARE(f->products()[2998].stockReel, 1.0);
            // The neighbour R-2998 keeps its 4, so the event changed the one product it named.
            QCOMPARE(f->products()[2997].stockReel, 4.0);
            return;
        }
        f->enterDemoMode();
        const QString demoStore = f->storeName();
        QCoro::waitFor(std::move(refresh));
        QCOMPARE(f->storeName(), demoStore);
        // The start catalogue had one product and the answer 3000; this second figure must not
        // show up in demo mode.
        QVERIFY(f->products().size() != 3000);
    }

    // What came before the bad record stays (and shows at the next notification); the kiosk asks
    // for the snapshot over the link instead.
    void badRecordMidwayKeepsWhatCameBefore() {
        Fixture f;
        QVERIFY(f.connect(J(R"({"products": [{"id": 1}], "combo_menus": [{"id": "m1"}]})")));
        // The guest count is a string, which makes the kitchen order unreadable. Store name and
        // products are taken over before it; the empty combo list is not reached, so m1 survives.
        f.master.setResponse(QStringLiteral("/api/snapshot"),
                             FakeHttpResponse::json(J(R"({"store_name": "Nouveau", "products": [{"id": 2}],
                "kitchen_orders": [{"id": "k", "guest_count": "4"}], "combo_menus": []})")));
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        QCoro::waitFor(f->refreshSnapshot());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(f->storeName(), QStringLiteral("Nouveau"));
        QCOMPARE(f->products().value(0).id, 2);
        QCOMPARE(f->comboMenus().size(), 1);
        QCOMPARE(f.lines.size(), 1);
        QVERIFY(
            f.lines[0].startsWith(QLatin1String("[QorvaSatelliteClient] HTTP snapshot refresh failed: ")));

        // The request travels over a real WebSocket, so it has to be awaited even though the
        // refresh has ended.
        QTRY_COMPARE(f.snapshotSyncs().size(), 1);
        const Json sync = f.snapshotSyncs()[0];
        QCOMPARE(QString::fromStdString(sync.at("device_id").get<std::string>()), f->deviceId());
        // The time comes from the rig's scheduler, which the test moves by hand, so it can be
        // compared exactly.
        QCOMPARE(QString::fromStdString(sync.at("timestamp").get<std::string>()),
                 f.scheduler.now().toIso8601());
        QCOMPARE(sync.size(), std::size_t(3));
    }

    void failedFetchFallsBackToTheLink_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("logged");
        QTest::newRow("500") << "500" << false;
        // Only 200 carries a snapshot: another 2xx is not applied.
        QTest::newRow("201") << "201" << false;
        // Without an HTTP answer the refresh writes one debug line; an answer with an unwanted
        // status, as in the rows above, writes none.
        QTest::newRow("timeout") << "timeout" << true;
        QTest::newRow("network") << "network" << true;
    }
    void failedFetchFallsBackToTheLink() {
        QFETCH(QString, kind);
        QFETCH(bool, logged);
        Fixture f;
        QVERIFY(f.connect());
        if (kind == u"500" || kind == u"201")
            f.master.setResponse(QStringLiteral("/api/snapshot"),
                                 FakeHttpResponse::json(J(R"({"store_name": "x"})"), kind.toInt()));
        else if (kind == u"timeout")
            f.master.setResponse(QStringLiteral("/api/snapshot"), FakeHttpResponse::noAnswer());
        else
            f.master.setResponse(QStringLiteral("/api/snapshot"), FakeHttpResponse::closeConnection());
        // Started without waiting, because in the timeout row the 8 s limit runs on the scheduler:
        // the request must have reached the master before the clock is moved, and a plain wait
        // here would not end.
        QCoro::Task<> refresh = f->refreshSnapshot();
        if (kind == u"timeout") {
            QVERIFY(f.master.waitForRequests(QStringLiteral("/api/snapshot")));
            f.scheduler.advance(8s);
        }
        QCoro::waitFor(refresh);
        QTRY_COMPARE(f.snapshotSyncs().size(), 1);
        QCOMPARE(f.lines.size(), logged ? 1 : 0);
        // The name the client has with no snapshot applied. The 500 and 201 answers carry "x",
        // which would show here if either were taken over.
        QCOMPARE(f->storeName(), QStringLiteral("Qorva POS"));
        QCOMPARE(f->connectionState(), SatelliteConnectionState::connected);
    }

    void rejectedFetchGoesToTheRejectionHandling() {
        Fixture f;
        QVERIFY(f.connect());
        f.master.setResponse(QStringLiteral("/api/snapshot"),
                             FakeHttpResponse::json(J(R"({"error_code": "DEVICE_REVOKED"})"), 401));
        QCoro::waitFor(f->refreshSnapshot());
        QCOMPARE(f->connectionState(), SatelliteConnectionState::revoked);
        QCOMPARE(f.credentials->stored(), std::nullopt);
        // A message that must not come cannot be awaited, so a short real pause gives it the
        // chance to arrive.
        QTest::qWait(50);
        QVERIFY(f.snapshotSyncs().isEmpty());
    }

    void withoutAMasterOnlyTheLinkIsAsked() {
        // connect() is left out on purpose: the fake master runs, but this client was not linked
        // to it, so the refresh must end without an HTTP request or a notification.
        Fixture f;
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        QCoro::waitFor(f->refreshSnapshot());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(f.master.requestCount(), 0);
    }

    // The manifest of a snapshot is fetched in the background, with the device headers and the
    // bearer but no JSON content type; the client notifies once files are in the cache.
    void manifestSyncNotifiesWhenFilesArrive() {
        Fixture f;
        const QByteArray bytes("\x89PNG fake logo");
        f.master.setMediaFile(QStringLiteral("logo.png"), bytes, "image/png");
        // Taken from the same bytes the master serves, so the file agrees with its manifest entry.
        const QString digest =
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        Json snapshot = Json::object();
        // The file name forms the download path under /api/media/ and the name in the cache, while
        // original_path is the key that resolveMediaPath() is asked with further down.
        snapshot["media_manifest"] = Json::array({Json{{"filename", "logo.png"},
                                                       {"sha256", digest.toStdString()},
                                                       {"original_path", "uploads/logo.png"}}});
        // Created before connecting, unlike in the other tests, so the two notifications of the
        // connection belong to the expected three.
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        QVERIFY(f.connect(snapshot));
        QTRY_COMPARE(changed.size(), 3); // authenticating, connected, then the media
        QCOMPARE(f->mediaManifest().size(), 1);
        const FakeHttpRequest download = f.master.lastRequest(QStringLiteral("/api/media/logo.png")).value();
        QCOMPARE(download.header("X-Qorva-Device-Id"), f->deviceId().toUtf8());
        QCOMPARE(download.header("X-Qorva-App-Type"), QByteArray("kiosk"));
        QCOMPARE(download.header("Authorization"), QByteArray("Bearer tok-1"));
        QVERIFY(!download.hasHeader("Content-Type"));
        const std::optional<QString> local = f->resolveMediaPath(QStringLiteral("uploads/logo.png"));
        QVERIFY(local && local->endsWith(QLatin1String("qorva_media_cache/logo.png")));
    }
};

QTEST_GUILESS_MAIN(TestNetClientSnapshot)
#include "tst_net_client_snapshot.moc"
