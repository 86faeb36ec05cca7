// The master's live events over a real link to the fake master: the envelope, each event's
// handler and notification, the answer to PING, and what a bad message leaves behind.
#include "client_rig.h"

#include "utils/qorva_currency.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// A product no event under test touches; a stock event on it marks how far the client has read.
constexpr qint64 kMarker = 999;

// Two clocks are at work in these tests: the client's timers follow the rig's `scheduler`, which
// moves when a test advances it, while messages cross a real socket and need the event loop to
// run. A test therefore sends, waits for the marker to come through, and then looks at the client.
struct Fixture : ClientRig {
    // Counts the markers sent and serves as the stock value in each: the first sets product 999 to
    // 1, the second to 2. A wait therefore cannot end on the value an earlier marker left.
    int marks = 0;

    Fixture() : ClientRig({.withMaster = true}) {}
    // This body runs before the rig's members are destroyed, so the client is disposed while the
    // master and the scheduler it uses still exist.
    ~Fixture() { disposeClient(); }

    // Connected, with products 12 (stock 5) and the marker in the catalogue.
    bool connect() {
        // The values given here are the "old" ones that later checks look for: stock 5, price 10,
        // groups g1 and g2. Change them together with the expectations in the tests.
        Json answer = Json::object();
        answer["lease_token"] = jsonText(lease(QStringLiteral("Chez Lease")).encodeToken());
        answer["snapshot"] = J(QStringLiteral(R"({"store_name": "Chez Nour", "products": [
            {"id": 12, "ref": "R-12", "label": "Soupe", "price_ttc": 10, "stock_reel": 5},
            {"id": 999, "label": "Marqueur"}],
            "modifier_groups": [{"id": "g1"}, {"id": "g2"}]})"));
        // The answer must be in place before connectAndLink(), which makes the client
        // authenticate.
        master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(answer));
        // A completed media download notifies at a time of its own: none completes here.
        master.setResponse(QStringLiteral("/api/media/*"), FakeHttpResponse::empty(404));
        if (!connectAndLink())
            return false;
        // Planted after the link is up, so that nothing in the connection replaces it. Tests use
        // old.png to tell a kept manifest from a replaced one.
        MediaAssetRef old;
        old.filename = QStringLiteral("old.png");
        client->_mediaManifest = {old};
        return true;
    }

    // Returns a copy, so a test can hold the product as it was at that moment. An unknown id gives
    // an empty Product, and the comparison in the test then fails in the ordinary way.
    Product product(qint64 id) const {
        for (const Product& p : client->products())
            if (p.id == id)
                return p;
        return {};
    }

    // The master must report exactly one send. By default a failed QCOMPARE leaves just this
    // helper: the test is marked as failed, but its next lines still run.
    void send(const QString& text) { QCOMPARE(master.sendText(text), 1); }
    void send(const Json& message) { QCOMPARE(master.sendJson(message), 1); }

    // Sends a marker event and waits until the client has handled it, so that everything sent
    // before has been handled too. The marker notifies once.
    bool mark() {
        // Raised before sending, so the first marker carries 1.
        ++marks;
        Json event = Json::object();
        event["event"] = "STOCK_UPDATED";
        event["payload"] = Json{{"productId", kMarker}, {"stockReel", marks}};
        // Without a send there is nothing to wait for, so the caller learns of it at once and not
        // after the 5 s limit.
        if (master.sendJson(event) != 1)
            return false;
        // Waiting runs the event loop, without which neither the socket nor the client's handler
        // would make progress.
        return QTest::qWaitFor([this] { return product(kMarker).stockReel == marks; }, 5000);
    }
};

} // namespace

// Each test builds its own Fixture, so no client state passes from one to the next. Where a test
// uses the marker, its one notification is part of the expected count: an event that notifies once
// gives 2, a silent one gives 1.
class TestNetClientEvents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and each data row. The symbol lives outside the client and so
    // outlasts a Fixture; it is put back to a known value here.
    void init() { QorvaCurrency::currentSymbol() = QStringLiteral("DH"); }

    // Each row: a message, how many notifications the dispatch gives for it, and what the
    // client shows afterwards.
    void eachEvent_data() {
        // `effect` names a branch in eachEvent(). Left empty, the row checks just the number of
        // notifications and that the link stays up.
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("notifications");
        QTest::addColumn<QString>("effect");
        auto row = [](const char* name, const char* message, int notifications, const char* effect = "") {
            QTest::newRow(name) << QString::fromUtf8(message) << notifications << QString::fromUtf8(effect);
        };
        row("PONG", R"({"event": "PONG"})", 0, "pong");
        // In the raw string `\n` is a JSON escape, so the client receives a real line break after
        // the name. The name is trimmed before it is matched.
        row("PONG with spaces around", R"({"event": "  PONG\n"})", 0, "pong");
        // Matching keeps to the case: this message is no PONG and must leave the time of the last
        // one alone.
        row("pong in lower case", R"({"event": "pong"})", 0, "no pong");
        row("SNAPSHOT_SYNC", R"({"event": "SNAPSHOT_SYNC", "payload": {"store_name": "Nouveau"}})", 1,
            "store");
        row("SNAPSHOT_SYNC with a list",
            R"({"event": "SNAPSHOT_SYNC", "payload": [{"store_name": "Nouveau"}]})", 0);
        row("TABLE_UPDATED", R"({"event": "TABLE_UPDATED", "payload": {"id": "T1", "name": "Terrasse"}})", 1,
            "table");
        // A payload of the wrong shape is not treated alike by all events. Here the notification
        // still comes, whereas OPEN_TAB_UPDATED, KITCHEN_ORDER_NEW and STOCK_UPDATED stay silent
        // when their payload is not an object.
        row("TABLE_UPDATED with a list", R"({"event": "TABLE_UPDATED", "payload": [1]})", 1);
        row("TABLE_UPDATED without payload", R"({"event": "TABLE_UPDATED"})", 1);
        row("OPEN_TAB_UPDATED",
            R"({"event": "OPEN_TAB_UPDATED", "payload": {"table_id": "T2", "items": []}})", 1, "tab");
        row("OPEN_TAB_UPDATED with text", R"({"event": "OPEN_TAB_UPDATED", "payload": "T2"})", 0);
        // The snapshot has no open tab for T9, and the event notifies all the same. The kitchen
        // rows with K0 and I0 below show the same for unknown orders and items.
        row("OPEN_TAB_DELETED", R"({"event": "OPEN_TAB_DELETED", "payload": {"table_id": "T9"}})", 1);
        row("MODIFIERS_UPDATED", R"({"event": "MODIFIERS_UPDATED", "payload": [{"id": "n1"}]})", 1,
            "modifiers");
        // The absent payload is not read as an empty list: g1 and g2 stay, though the event
        // notifies.
        row("MODIFIERS_UPDATED without payload", R"({"event": "MODIFIERS_UPDATED"})", 1, "old modifiers");
        row("KITCHEN_ORDER_NEW",
            R"({"event": "KITCHEN_ORDER_NEW", "payload": {"id": "K1", "status": "pending"}})", 1, "kitchen");
        row("KITCHEN_ORDER_NEW with a list", R"({"event": "KITCHEN_ORDER_NEW", "payload": [{"id": "K1"}]})",
            0, "no kitchen");
        row("KITCHEN_ORDER_BUMPED", R"({"event": "KITCHEN_ORDER_BUMPED", "payload": {"order_id": "K0"}})", 1);
        row("KITCHEN_ITEM_TOGGLED", R"({"event": "KITCHEN_ITEM_TOGGLED", "payload": {"item_id": "I0"}})", 1);
        row("KITCHEN_ORDER_RECALLED", R"({"event": "KITCHEN_ORDER_RECALLED", "payload": {"order_id": "K0"}})",
            1);
        row("ORDER_CALLING_UPDATE",
            R"({"event": "ORDER_CALLING_UPDATE", "payload": {"kitchen_orders": [{"id": "K2"}]}})", 1,
            "calling");
        row("ORDER_CALLING_UPDATE with a number", R"({"event": "ORDER_CALLING_UPDATE", "payload": 3})", 1);
        row("STOCK_UPDATED", R"({"event": "STOCK_UPDATED", "payload": {"productId": 12, "stockReel": 3}})", 1,
            "stock");
        // The object inside the list would be a valid payload by itself. It is not unwrapped, so
        // the stock stays 5.
        row("STOCK_UPDATED with a list",
            R"({"event": "STOCK_UPDATED", "payload": [{"productId": 12, "stockReel": 3}]})", 0, "old stock");
        row("STOCK_UPDATED without payload", R"({"event": "STOCK_UPDATED"})", 0, "old stock");
        // An id that matches no product still notifies, and product 12 keeps its stock.
        row("STOCK_UPDATED for no product", R"({"event": "STOCK_UPDATED", "payload": {"productId": 77}})", 1,
            "old stock");
        // The number 1 is accepted as true. This event names its product with `product_id`, where
        // STOCK_UPDATED uses `productId`.
        row("PRODUCT_86_UPDATED",
            R"({"event": "PRODUCT_86_UPDATED", "payload": {"product_id": 12, "is_86": 1}})", 1, "sold out");
        row("VISUAL_IDENTITY_UPDATED",
            R"({"event": "VISUAL_IDENTITY_UPDATED", "payload": {"brand_name": "Nour", "media_manifest": [{"filename": "new.png"}]}})",
            1, "identity and manifest");
        // The manifest is an object here and not a list, so it is passed over by itself: the brand
        // name is applied and old.png stays.
        row("VISUAL_IDENTITY_UPDATED without a manifest list",
            R"({"event": "VISUAL_IDENTITY_UPDATED", "payload": {"brand_name": "Nour", "media_manifest": {"filename": "new.png"}}})",
            1, "identity only");
        row("BILLIARD_UPDATED", R"({"event": "BILLIARD_UPDATED", "payload": [{"id": "B1"}]})", 1, "billiard");
        row("WAITER_TABLE_READY_ALERT",
            R"({"event": "WAITER_TABLE_READY_ALERT", "payload": {"table_id": "T3"}})", 1, "ready table");
        row("LEASE_REFRESHED with text", R"({"event": "LEASE_REFRESHED", "payload": "token"})", 0);
        // One letter short of STOCK_UPDATED, with a payload that would set the stock to 3: names
        // are matched whole.
        row("unknown event", R"({"event": "STOCK_UPDATE", "payload": {"productId": 12, "stockReel": 3}})", 0,
            "old stock");
        row("event as a number", R"({"event": 5})", 0);
        // The name is a lone space, which trimming leaves empty.
        row("empty event", R"({"event": " ", "payload": {}})", 0);
        row("no event", R"({"payload": {"productId": 12}})", 0);
        row("not an object", R"(["STOCK_UPDATED"])", 0);
    }
    void eachEvent() {
        QFETCH(QString, message);
        QFETCH(int, notifications);
        QFETCH(QString, effect);
        Fixture f;
        QVERIFY(f.connect());
        f.scheduler.advance(1s); // a PONG now is told apart from the link's opening
        const std::optional<DateTime> openedAt = f->_lastPongAt;
        // Created after the connection, so the notifications of connecting are not counted.
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);

        f.send(message);
        QVERIFY(f.mark());
        // The extra one is the marker's. For the plain PONG row this gives 0 + 1 = 1, for
        // TABLE_UPDATED 1 + 1 = 2.
        QCOMPARE(changed.size(), notifications + 1);
        // Holds for all rows, the malformed ones too: a message the client cannot use does not
        // cost it the link.
        QCOMPARE(f->connectionState(), SatelliteConnectionState::connected);

        const Product soup = f.product(12);
        auto modifierIds = [&f] {
            QStringList ids;
            for (const ModifierGroup& g : f->modifierGroups())
                ids << g.id;
            return ids;
        };
        // The scheduler has not moved since the 1 s step, so the PONG's time can be compared
        // exactly.
        if (effect == u"pong") {
            QCOMPARE(f->_lastPongAt, std::optional<DateTime>(f.scheduler.now()));
        } else if (effect == u"no pong") {
            QCOMPARE(f->_lastPongAt, openedAt);
        } else if (effect == u"store") {
            QCOMPARE(f->storeName(), QStringLiteral("Nouveau"));
        } else if (effect == u"table") {
            QCOMPARE(f->tables().size(), 1);
            QCOMPARE(f->tables()[0].id, QStringLiteral("T1"));
        } else if (effect == u"tab") {
            QVERIFY(f->openTabItems().contains(QStringLiteral("T2")));
        } else if (effect == u"modifiers") {
            QCOMPARE(modifierIds(), QStringList{QStringLiteral("n1")});
        } else if (effect == u"old modifiers") {
            // The outer parentheses keep the comma between the braces from splitting the macro's
            // arguments.
            QCOMPARE(modifierIds(), (QStringList{QStringLiteral("g1"), QStringLiteral("g2")}));
        } else if (effect == u"kitchen") {
            QCOMPARE(f->kitchenOrders().size(), 1);
            QCOMPARE(f->kitchenOrders()[0].id, QStringLiteral("K1"));
        } else if (effect == u"no kitchen") {
            QCOMPARE(f->kitchenOrders().size(), 0);
        } else if (effect == u"calling") {
            QCOMPARE(f->kitchenOrders().size(), 1);
            QCOMPARE(f->kitchenOrders()[0].id, QStringLiteral("K2"));
        } else if (effect == u"stock") {
            // The event carries just an id and a stock, so label, price and sold-out mark must
            // come through unchanged: the product is updated, not replaced.
            QCOMPARE(soup.stockReel, 3.0);
            QCOMPARE(soup.label, QStringLiteral("Soupe"));
            QCOMPARE(soup.priceTtc, 10.0);
            QCOMPARE(soup.is86, false);
        } else if (effect == u"old stock") {
            QCOMPARE(soup.stockReel, 5.0);
        } else if (effect == u"sold out") {
            QCOMPARE(soup.is86, true);
            QCOMPARE(soup.stockReel, 5.0);
        } else if (effect == u"identity and manifest") {
            QCOMPARE(f->visualIdentity().brandName, QStringLiteral("Nour"));
            QCOMPARE(f->mediaManifest().size(), 1);
            QCOMPARE(f->mediaManifest()[0].filename, QStringLiteral("new.png"));
        } else if (effect == u"identity only") {
            QCOMPARE(f->visualIdentity().brandName, QStringLiteral("Nour"));
            QCOMPARE(f->mediaManifest().size(), 1);
            QCOMPARE(f->mediaManifest()[0].filename, QStringLiteral("old.png"));
        } else if (effect == u"billiard") {
            QCOMPARE(f->billiardSessions().size(), 1);
        } else if (effect == u"ready table") {
            QVERIFY(f->readyTableIds().contains(QStringLiteral("T3")));
        } else {
            // A misspelt effect in the table fails here; otherwise its row would pass without
            // checking what it claims to.
            QVERIFY2(effect.isEmpty(), qPrintable(QStringLiteral("unknown effect ") + effect));
        }
    }

    // Handled one at a time in arrival order, each notification after its own event.
    void eventsAreHandledInArrivalOrder() {
        Fixture f;
        QVERIFY(f.connect());
        QList<std::pair<double, bool>> seen;
        // The product is read inside the notification, so each entry shows the state at that
        // moment. An event applied too early or too late would change a pair.
        QObject::connect(f.client.get(), &QorvaSatelliteClient::changed, [&f, &seen] {
            const Product soup = f.product(12);
            seen.append({soup.stockReel, soup.is86});
        });
        f.send(
            J(QStringLiteral(R"({"event": "STOCK_UPDATED", "payload": {"productId": 12, "stockReel": 1}})")));
        f.send(J(QStringLiteral(
            R"({"event": "PRODUCT_86_UPDATED", "payload": {"product_id": 12, "is_86": true}})")));
        f.send(J(QStringLiteral(R"({"event": "PONG"})")));
        f.send(
            J(QStringLiteral(R"({"event": "STOCK_UPDATED", "payload": {"productId": 12, "stockReel": 2}})")));
        // Without `is_86` the event counts as false, which takes the pair from {2, true} to {2,
        // false}.
        f.send(J(QStringLiteral(R"({"event": "PRODUCT_86_UPDATED", "payload": {"product_id": 12}})")));
        QVERIFY(f.mark());
        // Five messages go out, but PONG does not notify, which leaves four pairs. The fifth is
        // the marker's and repeats the fourth, as the marker does not touch product 12.
        const QList<std::pair<double, bool>> expected = {
            {1, false}, {1, true}, {2, true}, {2, false}, {2, false}};
        QCOMPARE(seen, expected);
    }

    void pingIsAnsweredWithPong() {
        Fixture f;
        QVERIFY(f.connect());
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        // The payload must not come back in the answer, and the second PING shows that the name is
        // trimmed here as well.
        f.send(QStringLiteral(R"({"event": "PING", "payload": {"x": 1}})"));
        f.send(QStringLiteral(R"({"event": " PING "})"));
        QTRY_COMPARE(f.master.receivedMessages().size(), 2);
        // The answer is compared as text, so an added key or a space would fail. Virtual time
        // stands still, so no heartbeat PING of the client's own mixes in.
        QCOMPARE(f.master.receivedMessages(), QStringList(2, QStringLiteral(R"({"event":"PONG"})")));
        QVERIFY(f.mark());
        QCOMPARE(changed.size(), 1);
    }

    void textThatIsNotJson() {
        Fixture f;
        QVERIFY(f.connect());
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        // Must be set before the message is sent. It also acts as a check: QTest fails the test if
        // the announced message is never logged.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                                             "^\\[QorvaSatelliteClient\\] Failed parsing WS message: ")));
        // An object cut off after its first pair. That the marker gets through afterwards shows
        // the same link is still being read.
        f.send(QStringLiteral("{\"event\": \"STOCK_UPDATED\", "));
        QVERIFY(f.mark());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::connected);
        QCOMPARE(f.master.webSocketClientCount(), 1);
    }

    // A reader's type error drops the rest of the event and its notification; what was applied
    // before it stays.
    void typeErrorsInAnEvent_data() {
        QTest::addColumn<QString>("message");
        // `card_border_radius` is text where a number is expected. The brand name, though valid,
        // must not be applied either: the stored identity stays at its defaults.
        QTest::newRow("identity") << R"({"event": "VISUAL_IDENTITY_UPDATED",
            "payload": {"brand_name": "Nour", "card_border_radius": "12", "media_manifest": [{"filename": "new.png"}]}})";
        // Here the keys are applied one after another: `store_name` is taken before the text in
        // `kiosk_auto_reset_seconds` stops the reading. The empty product list has no effect,
        // since product 12 is still there afterwards.
        QTest::newRow("snapshot") << R"({"event": "SNAPSHOT_SYNC",
            "payload": {"store_name": "Nouveau", "kiosk_auto_reset_seconds": "60", "products": []}})";
        // One group with a wrong field rejects the whole list, so the two groups from the snapshot
        // stay.
        QTest::newRow("modifiers") << R"({"event": "MODIFIERS_UPDATED",
            "payload": {"modifier_groups": [{"id": "n1", "max_selections": "2"}]}})";
    }
    void typeErrorsInAnEvent() {
        QFETCH(QString, message);
        Fixture f;
        QVERIFY(f.connect());
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                                             "^\\[QorvaSatelliteClient\\] Failed parsing WS message: ")));
        f.send(message);
        QVERIFY(f.mark());
        // Just the marker's: the failed event gives no notification, even where part of it was
        // applied.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f->visualIdentity().brandName, RestaurantVisualIdentity::defaults().brandName);
        QCOMPARE(f->mediaManifest()[0].filename, QStringLiteral("old.png"));
        QCOMPARE(f->modifierGroups().size(), 2);
        QCOMPARE(f.product(12).stockReel, 5.0);
        // The snapshot's keys before the wrong one were applied.
        QCOMPARE(f->storeName(), QTest::currentDataTag() == QByteArray("snapshot")
                                     ? QStringLiteral("Nouveau")
                                     : QStringLiteral("Chez Nour"));
    }

    // The notification after the event comes first; the new snapshot notifies again.
    void refreshRequestFetchesASnapshot() {
        Fixture f;
        QVERIFY(f.connect());
        f.master.setResponse(
            QStringLiteral("/api/snapshot"),
            FakeHttpResponse::json(J(QStringLiteral(
                R"({"snapshot": {"products": [{"id": 12, "label": "Soupe", "stock_reel": 50}]}})"))));
        QList<double> stockAtEachNotification;
        QObject::connect(f.client.get(), &QorvaSatelliteClient::changed, [&f, &stockAtEachNotification] {
            stockAtEachNotification.append(f.product(12).stockReel);
        });
        // With `refreshCatalog` set, the stock in the same payload is not applied: the first
        // notification still shows 5, never 3. The 50 comes from the fetched snapshot.
        f.send(J(QStringLiteral(
            R"({"event": "STOCK_UPDATED", "payload": {"refreshCatalog": true, "productId": 12, "stockReel": 3}})")));
        // No marker is sent here, since it would add a notification of its own to the list.
        QTRY_COMPARE(stockAtEachNotification.size(), 2);
        QCOMPARE(stockAtEachNotification, (QList<double>{5, 50}));
        const FakeHttpRequest request = f.master.lastRequest(QStringLiteral("/api/snapshot")).value();
        QCOMPARE(request.method, QByteArray("GET"));
        QVERIFY(request.header("Authorization").startsWith("Bearer "));
    }

    // Started and not waited for; it notifies by itself once it has stored the new lease.
    void leaseRefreshedNotifiesOnItsOwn() {
        Fixture f;
        QVERIFY(f.connect());
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        // Issued to another name than the lease in use, so that the final check can tell which of
        // the two the client holds.
        const QString token = f.lease(QStringLiteral("Renouvelé")).encodeToken();
        Json event = Json::object();
        event["event"] = "LEASE_REFRESHED";
        event["payload"] = Json{{"lease_token", toStd(token)}};
        f.send(event);
        QVERIFY(f.mark());
        // The marker does not wait for the refresh, so the stored token and the second
        // notification have to be waited for separately.
        QTRY_COMPARE(f.credentials->stored(), std::optional<QString>(token));
        QTRY_COMPARE(changed.size(), 2); // the refresh's own and the marker's
        QCOMPARE(f->lease()->clientName, QStringLiteral("Renouvelé"));
        // Real time, to let a surplus notification arrive before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(changed.size(), 2);
    }

    void sessionRevokedWithoutPayload() {
        Fixture f;
        QVERIFY(f.connect());
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        // No marker can follow, because this event ends the link. The test waits for the state,
        // the closed socket and the notification instead.
        f.send(QStringLiteral(R"({"event": "SESSION_REVOKED"})"));
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::revoked);
        QTRY_COMPARE(f.master.webSocketClientCount(), 0);
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(f->lease(), std::nullopt);
        QTest::qWait(50);
        // The revocation and the closing of the socket it causes make one notification between
        // them, not two.
        QCOMPARE(changed.size(), 1);
        // A zero id means that no timer is set: a revoked client does not try to come back.
        QCOMPARE(f->_reconnectTimer, Scheduler::TimerId(0));
    }

    void nothingIsHandledAfterDispose() {
        Fixture f;
        QVERIFY(f.connect());
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        f->dispose();
        // Calls the handler directly, since after dispose() the point is the handler's own refusal
        // and not whether the socket still delivers.
        f->_handleWsMessage(
            QStringLiteral(R"({"event": "STOCK_UPDATED", "payload": {"productId": 12, "stockReel": 1}})"));
        QCOMPARE(f.product(12).stockReel, 5.0);
        QCOMPARE(changed.size(), 0);
    }
};

// Provides an application object without a GUI, which the sockets and the waits in these tests
// need for their event loop.
QTEST_GUILESS_MAIN(TestNetClientEvents)
#include "tst_net_client_events.moc"
