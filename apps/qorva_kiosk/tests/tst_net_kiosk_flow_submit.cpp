// Order submission through the real client against the fake master: accepted answers, refusals,
// the offline outbox, time-outs and what happens while an order is on its way.
#include "controllers/kiosk_flow_controller.h"

#include "client_rig.h"
#include "model_rows.h"
#include "qorva_sound_cue.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// Each test scripts the fake master's answers on the orders route, fills a cart through the
// controller, submits it and checks both ends: the controller's state and signals, and the request
// the master received. The link runs on real sockets, while time limits and idle delays run on the
// rig's scheduler, which moves when a test advances it. A test of a silent master therefore keeps
// the submission's task, waits for the request to arrive, advances the scheduler and only then
// waits for the result. The idempotency key ties the attempts together: it decides whether a retry
// is the same order and whether the outbox still holds it.
const QString kOrders = QStringLiteral("/api/kiosk/orders");
const QString kSnapshot = QStringLiteral("/api/snapshot");

Json catalogue(bool requireTent = true) {
    Json snapshot = J(
        R"({"products": [{"id": 1, "ref": "PLT-1", "label": "Tajine", "category": "Plats", "price_ttc": 12.0},
                                       {"id": 2, "ref": "BOI-1", "label": "Thé", "category": "Boissons", "price_ttc": 2.0}],
                          "categories": ["Plats", "Boissons"],
                          "kiosk_tpe_enabled": 1, "kiosk_allow_counter_pay": 1})");
    // Overrides nothing in the text above: the tent setting is the one entry that varies between
    // tests, so it is added after parsing.
    snapshot["kiosk_require_tent_number"] = requireTent;
    return snapshot;
}

struct Fixture : ClientRig {
    QorvaSoundCueRecorder cues;
    std::unique_ptr<KioskFlowController> flow;
    bool connected = false;

    // The answers are set before connect(), because the client asks for them while connecting. The
    // controller comes last, since it takes its reset delay from the connected client.
    explicit Fixture(bool requireTent = true) : ClientRig({.withMaster = true}) {
        Json auth = accepted(lease(QStringLiteral("Chez Nour")));
        auth["snapshot"] = catalogue(requireTent);
        master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(auth));
        // The same catalogue as in the auth answer, so a later refetch changes neither prices nor
        // the cart built from them.
        master.setResponse(kSnapshot, FakeHttpResponse::json(catalogue(requireTent)));
        connected = connect();
        flow = std::make_unique<KioskFlowController>(*client, client->kioskAutoResetSeconds());
    }
    ~Fixture() {
        // The controller was given a reference to the client, so it goes before the client is
        // disposed of.
        flow.reset();
        // Requests still on their way (a replay started by the heartbeat) end while the
        // scheduler they use still lives.
        disposeClient();
    }

    // Looks the dish up in the client's present catalogue and returns it by value: a copy taken
    // before a live change keeps its old state.
    Product product(qint64 id) const { return productById(client->products(), id); }
    // A dine-in order of one tajine and two teas (16.00) on the payment step.
    void fillCart(HospitalityServiceChannel channel = HospitalityServiceChannel::dineIn) {
        flow->startWithOrderType(channel);
        flow->addProductDirect(product(1));
        flow->addCustomizedItem(product(2), 2, {}, QStringLiteral("sans sucre"));
        if (channel == HospitalityServiceChannel::dineIn)
            flow->setTableTentNumber(QStringLiteral(" 7 "));
        flow->goToPayment();
    }
    // Runs the event loop until the submission ends. With a master that gives no answer it would
    // wait for a time limit that nobody advances, so those tests call submitOrder themselves.
    bool submit(KioskPaymentMethod method) { return QCoro::waitFor(flow->submitOrder(method)); }
    // Needs an order to have reached the master. A body that is not JSON gives a null value, on
    // which text() finds no key.
    Json lastOrderBody() const { return master.lastRequest(kOrders).value().json().value_or(Json()); }
    QByteArray lastOrderKey() const {
        return master.lastRequest(kOrders).value().header("X-Idempotency-Key");
    }
};

using Op = std::function<void(Fixture&)>;

// A missing key and a value that is not text both give a null string, which compares equal to an
// empty one. Where absence itself matters, test with contains().
QString text(const Json& map, const char* key) {
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

// Lets a function travel as a test data column. The macro specialises a Qt template, so it has to
// stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(Op)

class TestNetKioskFlowSubmit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void acceptedAnswer_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("barcode"); // "-": none
        QTest::addColumn<double>("total");

        // The total of 30.5 differs from the cart's own 16.00, which shows that the master's
        // figure wins. The spaces around both texts must be trimmed.
        QTest::newRow("number, barcode and total")
            << "counter"
            << QByteArray(
                   R"({"success": true, "order_number": " A-7 ", "barcode": " B-1 ", "total_ttc": 30.5})")
            << "A-7"
            << "B-1" << 30.5;
        QTest::newRow("kiosk_barcode when no barcode")
            << "counter" << QByteArray(R"({"order_number": "12", "kiosk_barcode": "KB-12"})") << "12"
            << "KB-12" << 16.0;
        QTest::newRow("blank barcode counts as absent")
            << "counter" << QByteArray(R"({"order_number": "12", "barcode": "  ", "kiosk_barcode": "KB"})")
            << "12"
            << "KB" << 16.0;
        // At the counter the ticket needs a code even if the master sends none: K followed by the
        // order number without its hyphen, so A-042 gives KA042.
        QTest::newRow("counter fallback barcode")
            << "counter" << QByteArray(R"({"order_number": "A-042"})") << "A-042"
            << "KA042" << 16.0;
        // The fallback code belongs to counter payment. A paid card order without a barcode stays
        // without one.
        QTest::newRow("card without barcode") << "card" << QByteArray(R"({"order_number": "9"})") << "9"
                                              << "-" << 16.0;
        QTest::newRow("card with barcode")
            << "card" << QByteArray(R"({"order_number": "9", "barcode": "C9"})") << "9"
            << "C9" << 16.0;
        // An absent success field does not refuse the order, and a missing number becomes 001,
        // from which the fallback barcode K001 follows.
        QTest::newRow("no order number") << "counter" << QByteArray("{}") << "001"
                                         << "K001" << 16.0;
        QTest::newRow("blank order number") << "counter" << QByteArray(R"({"order_number": "   "})") << "001"
                                            << "K001" << 16.0;
        QTest::newRow("order number as a number")
            << "counter" << QByteArray(R"({"order_number": 42})") << "42"
            << "K42" << 16.0;
        // A total is taken from a JSON number only. Text is not parsed, so 99.50 is ignored and
        // the cart's 16.00 stays.
        QTest::newRow("total as text")
            << "counter" << QByteArray(R"({"order_number": "5", "total_ttc": "99.50"})") << "5"
            << "K5" << 16.0;
        QTest::newRow("total null") << "counter" << QByteArray(R"({"order_number": "5", "total_ttc": null})")
                                    << "5"
                                    << "K5" << 16.0;
        // Zero is a number like another and replaces the cart's total, unlike the null in the row
        // above.
        QTest::newRow("total zero") << "counter" << QByteArray(R"({"order_number": "5", "total_ttc": 0})")
                                    << "5"
                                    << "K5" << 0.0;
        QTest::newRow("status code of another type")
            << "counter" << QByteArray(R"({"success": true, "order_number": "5", "status_code": "OK"})")
            << "5"
            << "K5" << 16.0;
    }
    void acceptedAnswer() {
        QFETCH(QString, method);
        QFETCH(QByteArray, answer);
        QFETCH(QString, number);
        QFETCH(QString, barcode);
        QFETCH(double, total);
        Fixture f;
        QVERIFY(f.connected);
        f.master.setResponse(kOrders, FakeHttpResponse::jsonText(answer));
        f.fillCart();
        f.cues.clear();
        // Created after the cart is filled, so it counts the submission's signals and not those of
        // the preparation.
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);

        QVERIFY(f.submit(*enumByName<KioskPaymentMethod>(method)));
        // One signal when the submission starts and one when its answer is handled;
        // whileTheOrderIsOnItsWay() sees the first by itself.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(f.cues.cueNames(), QStringList({QStringLiteral("click")}));
        QCOMPARE(f.flow->step(), KioskStep::success);
        QCOMPARE(f.flow->isSubmitting(), false);
        QCOMPARE(f.flow->submitError(), std::nullopt);
        QCOMPARE(f.flow->lastOrderNumber(), number);
        QCOMPARE(f.flow->lastBarcode(), barcode == u"-" ? std::nullopt : std::optional<QString>(barcode));
        QCOMPARE(f.flow->lastPaymentMethod(), *enumByName<KioskPaymentMethod>(method));
        QCOMPARE(f.flow->totalTtc(), total);
        // Success does not empty the cart: both lines are still there on the success step.
        QCOMPARE(f.flow->cartItems().size(), 2);

        // What the master received.
        const Json body = f.lastOrderBody();
        QCOMPARE(text(body, "order_type"), QStringLiteral("dineIn"));
        QCOMPARE(text(body, "payment_method"), method);
        QCOMPARE(text(body, "tent_number"), QStringLiteral("7"));
        const Json& items = body.at("items");
        QCOMPARE(items.size(), std::size_t(2));
        QVERIFY(items.at(1).at("product_id") == Json(2));
        // JSON numbers compare by value, so this holds whether the quantity was written as 2 or as
        // 2.0.
        QVERIFY(items.at(1).at("quantity") == Json(2.0));
        QCOMPARE(text(items.at(1), "note"), QStringLiteral("sans sucre"));
        QVERIFY(!f.lastOrderKey().isEmpty());
        // Header and body must carry the same key, or the two could name different orders to the
        // master.
        QCOMPARE(QString::fromLatin1(f.lastOrderKey()), text(body, "idempotency_key"));
    }

    void tentNumberSent_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("dine-in, required") << "dineIn" << true << "7" << true;
        // The channel decides before the setting does: a number typed for takeaway is dropped even
        // though the catalogue requires one.
        QTest::newRow("takeaway with a number typed") << "takeaway" << true << "7" << false;
        // With nothing typed the field has to be absent, not present and empty.
        QTest::newRow("dine-in, not required, none typed") << "dineIn" << false << QString() << false;
        QTest::newRow("dine-in, not required, typed") << "dineIn" << false << "7" << true;
    }
    void tentNumberSent() {
        QFETCH(QString, channel);
        QFETCH(bool, required);
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        Fixture f(required);
        QVERIFY(f.connected);
        f.master.setResponse(kOrders, FakeHttpResponse::json(J(R"({"success": true, "order_number": "3"})")));
        f.flow->startWithOrderType(channel);
        f.flow->setTableTentNumber(typed);
        f.flow->addProductDirect(f.product(1));
        f.flow->goToPayment();
        QVERIFY(f.submit(KioskPaymentMethod::counter));
        const Json body = f.lastOrderBody();
        // Checked with contains(), because text() would give the same result for a missing field
        // and an empty one.
        QCOMPARE(body.contains("tent_number"), sent);
        if (sent)
            QCOMPARE(text(body, "tent_number"), QStringLiteral("7"));
        QCOMPARE(text(body, "order_type"), channel);
    }

    void refusal_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<bool>("queued");
        // The order's key stays for a retry of the same cart unless the master refused it for good.
        QTest::addColumn<bool>("keepsKey");
        const QString unavailable = KioskFlowController::kItemsUnavailableText;
        const QString refused = KioskFlowController::kRefusedText;
        const QString networkQueued =
            QStringLiteral("Erreur réseau — opération enregistrée en file d'attente pour envoi automatique.");

        // A 409 asks for a fresh catalogue whatever its body says. The message comes before the
        // error text and is trimmed.
        QTest::newRow("409 with the master's message")
            << 409 << QByteArray(R"({"message": " Plus de tajine. ", "error": "CONFLICT"})")
            << "Plus de tajine." << true << false << false;
        QTest::newRow("409 without a text")
            << 409 << QByteArray(R"({"error": ""})") << unavailable << true << false << false;
        // Unlike the row above, the body has no error field at all. The client then supplies its
        // own sentence, and that one is shown instead of the unavailable text.
        QTest::newRow("409, the client's own sentence")
            << 409 << QByteArray("{}") << "Erreur serveur (HTTP 409)" << true << false << false;
        // The status is not 409, so the refresh comes from the code, compared without case or
        // outer spaces. The message is blank, so the error text is shown.
        QTest::newRow("ITEMS_UNAVAILABLE in lower case with spaces")
            << 422
            << QByteArray(R"({"code": " items_unavailable ", "message": "  ", "error": "Rupture de stock"})")
            << "Rupture de stock" << true << false << false;
        QTest::newRow("ITEMS_UNAVAILABLE as error_code, no text")
            << 400 << QByteArray(R"({"error_code": "ITEMS_UNAVAILABLE", "error": ""})") << unavailable << true
            << false << false;
        // A plain 400 gives no reason to fetch the catalogue again, and being final it also drops
        // the key.
        QTest::newRow("another refusal without a text")
            << 400 << QByteArray(R"({"error": "", "message": ""})") << refused << false << false << false;
        QTest::newRow("another code") << 400 << QByteArray(R"({"code": "TENT_NUMBER_REQUIRED", "error": ""})")
                                      << refused << false << false << false;
        // When success is present it must be the JSON value true. Text or 1 is no acceptance, but
        // with a 2xx status it does not prove a refusal either, so the key is kept.
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success": "true", "order_number": "8"})")
                                         << refused << false << false << true;
        QTest::newRow("success as 1") << 200 << QByteArray(R"({"success": 1, "order_number": "8"})")
                                      << refused << false << false << true;
        // Even an explicit false under a 200 keeps the key; the rows that drop it all have a 4xx
        // status.
        QTest::newRow("success false with a message")
            << 200 << QByteArray(R"({"success": false, "message": "Caisse fermée"})") << "Caisse fermée"
            << false << false << true;
        QTest::newRow("server error: queued")
            << 503 << QByteArray("{}")
            << "Caisse principale momentanément indisponible (HTTP 503) — opération mise en file d'attente."
            << false << true << true;
        // The customer is told the order is kept and will be sent, not the master's reason.
        QTest::newRow("server error with the master's text: queued")
            << 500 << QByteArray(R"({"error": "Maintenance", "message": "Maintenance"})")
            << "Caisse principale momentanément indisponible (HTTP 500) — opération mise en file d'attente."
            << false << true << true;
        // Not the master's answer (another device at its address, a cut transfer): never a
        // ticket with a made-up number, the order is queued.
        QTest::newRow("2xx, an HTML page: queued") << 200 << QByteArray("<html><body>Routeur</body></html>")
                                                   << networkQueued << false << true << true;
        QTest::newRow("2xx, an empty body: queued")
            << 200 << QByteArray() << networkQueued << false << true << true;
        // The text stops inside a field name, so it cannot be parsed even though it begins with a
        // success.
        QTest::newRow("2xx, a cut body: queued")
            << 201 << QByteArray("{\"success\": true, \"order_nu") << networkQueued << false << true << true;
    }
    void refusal() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, sentence);
        QFETCH(bool, refresh);
        QFETCH(bool, queued);
        QFETCH(bool, keepsKey);
        Fixture f;
        QVERIFY(f.connected);
        f.master.setResponse(kOrders, FakeHttpResponse::jsonText(answer, status));
        f.fillCart();
        const QVariantList cartBefore = modelRows(f.flow->cartLineList());
        // Taken as a base, because connecting may already have fetched snapshots.
        const int snapshotsBefore = f.master.requestCount(kSnapshot);
        f.cues.clear();
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);

        QVERIFY(!f.submit(KioskPaymentMethod::counter));
        // A refusal signals as often as an acceptance does, at the start and at the answer, but
        // plays no cue.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(f.cues.cueNames(), QStringList());
        QCOMPARE(f.flow->submitError(), sentence);
        QCOMPARE(f.flow->step(), KioskStep::payment);
        QCOMPARE(f.flow->isSubmitting(), false);
        QCOMPARE(modelRows(f.flow->cartLineList()), cartBefore);
        // 001 is the value before any accepted order, so a refused one must leave it alone.
        QCOMPARE(f.flow->lastOrderNumber(), QStringLiteral("001"));
        QCOMPARE(f.flow->pendingOrderKey().has_value(), keepsKey);
        if (keepsKey)
            QCOMPARE(f.flow->pendingOrderKey()->toLatin1(), f.lastOrderKey());
        QCOMPARE(f.client->offlineOutboxSize(), queued ? 1 : 0);

        // The catalogue is fetched again once, and only for items no longer available.
        if (refresh)
            QVERIFY(f.master.waitForRequests(kSnapshot, snapshotsBefore + 1));
        // waitForRequests() proves that a fetch came, not that it was the last. This real pause
        // gives a surplus one time to show up in the count.
        QTest::qWait(100);
        QCOMPARE(f.master.requestCount(kSnapshot), snapshotsBefore + (refresh ? 1 : 0));

        // A new idle period started with the answer.
        changed.clear();
        // The scheduler has not moved in this test until now. The warning is due at 30 s, so it is
        // hidden after 29 s and visible one second later.
        f.scheduler.advance(29s);
        QVERIFY(!f.flow->idleWarningVisible());
        f.scheduler.advance(1s);
        QVERIFY(f.flow->idleWarningVisible());
    }

    void timedOutOrderIsQueued() {
        Fixture f;
        QVERIFY(f.connected);
        f.master.setResponse(kOrders, FakeHttpResponse::noAnswer());
        f.fillCart();
        QCoro::Task<bool> pending = f.flow->submitOrder(KioskPaymentMethod::counter);
        // The request must be under way before the scheduler moves, so that the 8 s count against
        // its time limit.
        QVERIFY(f.master.waitForRequests(kOrders));
        f.scheduler.advance(8s);
        QVERIFY(!QCoro::waitFor(pending));
        QCOMPARE(f.flow->submitError(),
                 QStringLiteral(
                     "Erreur réseau — opération enregistrée en file d'attente pour envoi automatique."));
        QCOMPARE(f.flow->step(), KioskStep::payment);
        QCOMPARE(f.flow->isSubmitting(), false);
        QCOMPARE(f.client->offlineOutboxSize(), 1);
        // The key on hand is the one the timed-out request carried, so a retry can be matched with
        // the queued order.
        QCOMPARE(f.flow->pendingOrderKey()->toLatin1(), f.lastOrderKey());
    }

    void queuedOrderKey_data() {
        QTest::addColumn<Op>("between");
        QTest::addColumn<bool>("sameKey");
        QTest::newRow("same cart") << Op([](Fixture&) {}) << true;
        // The tent number is not part of what the key stands for: correcting it keeps the same
        // order.
        QTest::newRow("table-tent number changed")
            << Op([](Fixture& f) { f.flow->setTableTentNumber(QStringLiteral("8")); }) << true;
        QTest::newRow("quantity changed")
            << Op([](Fixture& f) { f.flow->updateItemQuantity(0, 1); }) << false;
        QTest::newRow("line added") << Op([](Fixture& f) { f.flow->addProductDirect(f.product(2)); })
                                    << false;
        QTest::newRow("line removed") << Op([](Fixture& f) { f.flow->removeItem(1); }) << false;
        // The lines stay the same, but the channel belongs to the order, so switching it needs a
        // new key.
        QTest::newRow("channel switched")
            << Op([](Fixture& f) { f.flow->switchOrderType(HospitalityServiceChannel::takeaway); }) << false;
        // Equal contents are not enough to reuse a key. After a reset, the same dishes are another
        // customer's order and must not be taken for the queued one.
        QTest::newRow("started over with the same dishes") << Op([](Fixture& f) {
            f.flow->resetToAttract();
            f.fillCart();
        }) << false;
    }
    void queuedOrderKey() {
        QFETCH(Op, between);
        QFETCH(bool, sameKey);
        Fixture f;
        QVERIFY(f.connected);
        // Answers are used in turn: the first submission gets the 503 and is queued, the second is
        // accepted.
        f.master.setResponses(kOrders,
                              {FakeHttpResponse::empty(503),
                               FakeHttpResponse::json(J(R"({"success": true, "order_number": "21"})"))});
        f.fillCart();
        QVERIFY(!f.submit(KioskPaymentMethod::counter));
        const QByteArray firstKey = f.lastOrderKey();
        QCOMPARE(f.flow->pendingOrderKey()->toLatin1(), firstKey);

        // A change that makes it another order has to drop the key at once, before the next
        // submission could send it.
        between(f);
        if (!sameKey)
            QCOMPARE(f.flow->pendingOrderKey(), std::nullopt);
        // Brings the flow back to the payment step wherever the change in between has left it.
        f.flow->goToPayment();
        QVERIFY(f.submit(KioskPaymentMethod::counter));
        QCOMPARE(f.master.requestCount(kOrders), 2);
        QCOMPARE(f.lastOrderKey() == firstKey, sameKey);
        QCOMPARE(f.flow->pendingOrderKey(), std::nullopt);
        // The master has the order under the retried key: the outbox no longer holds it.
        QCOMPARE(f.client->offlineOutboxSize(), sameKey ? 0 : 1);
    }

    // A retry of the unchanged cart after an answer that did not settle the order sends the
    // same key, so the master cannot place it twice; after a definite refusal it is a new order.
    void retryAfterAnUnsettledAnswer_data() {
        QTest::addColumn<FakeHttpResponse>("first");
        QTest::addColumn<bool>("sameKey");
        // Success is text here, so the answer is neither accepted nor a definite refusal, as in
        // refusal_data().
        QTest::newRow("unreadable 2xx") << FakeHttpResponse::jsonText(R"({"success": "true"})") << true;
        QTest::newRow("an HTML page") << FakeHttpResponse::bytes("<html>OK</html>", "text/html") << true;
        QTest::newRow("no answer in time") << FakeHttpResponse::noAnswer() << true;
        QTest::newRow("server error") << FakeHttpResponse::empty(502) << true;
        // A 4xx status that does not settle the order, unlike the 422 below: the master may still
        // take it later, so the key stays.
        QTest::newRow("rate limited") << FakeHttpResponse::empty(429) << true;
        QTest::newRow("refused for good") << FakeHttpResponse::json(Json{{"error", "Stock"}}, 422) << false;
    }
    void retryAfterAnUnsettledAnswer() {
        QFETCH(FakeHttpResponse, first);
        QFETCH(bool, sameKey);
        Fixture f;
        QVERIFY(f.connected);
        f.master.setResponses(
            kOrders, {first, FakeHttpResponse::json(J(R"({"success": true, "order_number": "21"})"))});
        f.fillCart();
        QCoro::Task<bool> attempt = f.flow->submitOrder(KioskPaymentMethod::counter);
        QVERIFY(f.master.waitForRequests(kOrders));
        // The other answers arrive over the socket by themselves; this one ends when the scheduler
        // reaches the limit.
        if (first.kind == FakeHttpResponse::Kind::noAnswer)
            f.scheduler.advance(8s); // the time limit
        QVERIFY(!QCoro::waitFor(attempt));
        const QByteArray firstKey = f.lastOrderKey();
        QVERIFY(!firstKey.isEmpty());
        QCOMPARE(f.flow->pendingOrderKey().has_value(), sameKey);

        // No return to the payment step is needed, since a failed submission stays there with the
        // cart unchanged.
        QVERIFY(f.submit(KioskPaymentMethod::counter));
        QCOMPARE(f.lastOrderKey() == firstKey, sameKey);
        QCOMPARE(f.flow->lastOrderNumber(), QStringLiteral("21"));
        QCOMPARE(f.flow->pendingOrderKey(), std::nullopt);
        // Some of these first answers put the order in the outbox. An accepted retry under the
        // same key must take it out again, or it would be sent once more.
        QCOMPARE(f.client->offlineOutboxSize(), 0);
    }

    void whileTheOrderIsOnItsWay() {
        Fixture f;
        QVERIFY(f.connected);
        f.master.setResponse(kOrders, FakeHttpResponse::noAnswer());
        f.fillCart();
        f.scheduler.advance(29s); // the idle warning is due in 1 s
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);
        QCoro::Task<bool> pending = f.flow->submitOrder(KioskPaymentMethod::counter);
        QVERIFY(f.master.waitForRequests(kOrders));
        // The single signal so far is the start of the submission. The later counts of 1 show that
        // nothing below adds another.
        QCOMPARE(changed.size(), 1);
        QVERIFY(f.flow->isSubmitting());
        QCOMPARE(f.flow->submitError(), std::nullopt);

        // Navigation and a second submission are refused, silently.
        const int kitchenRequests = f.master.requestCount(kOrders);
        f.cues.clear();
        f.flow->goBack();
        f.flow->goToCatalog();
        f.flow->goToCartReview();
        f.flow->goToPayment();
        // The second submission ends at once with false, while the first is still waiting. The
        // request count below shows that it never reached the master.
        QVERIFY(!QCoro::waitFor(f.flow->submitOrder(KioskPaymentMethod::counter)));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.cues.cueNames(), QStringList());
        QCOMPARE(f.flow->step(), KioskStep::payment);
        QCOMPARE(f.master.requestCount(kOrders), kitchenRequests);

        // No idle timer meanwhile.
        f.scheduler.advance(7s);
        // 29 s before the submission and 7 s since make 36 s, past the 30 s at which a running
        // idle timer would have shown the warning.
        QVERIFY(!f.flow->idleWarningVisible());
        QCOMPARE(f.flow->step(), KioskStep::payment);
        QCOMPARE(changed.size(), 1);

        f.scheduler.advance(1s); // the request's time limit
        QVERIFY(!QCoro::waitFor(pending));
        QCOMPARE(f.flow->isSubmitting(), false);
        // A full idle period counts from the end of the submission; the 29 s spent before it are
        // not carried over.
        f.scheduler.advance(30s);
        QVERIFY(f.flow->idleWarningVisible());
    }

    void disposedWhileTheOrderIsOnItsWay() {
        Fixture f;
        QVERIFY(f.connected);
        f.master.setResponse(kOrders, FakeHttpResponse::noAnswer());
        f.fillCart();
        QCoro::Task<bool> pending = f.flow->submitOrder(KioskPaymentMethod::counter);
        QVERIFY(f.master.waitForRequests(kOrders));
        // Created after the submission's opening signal, so any signal counted here would come
        // from a disposed controller.
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);
        f.flow->dispose();
        // Lets the request run into its time limit after the disposal. The late result may not set
        // an error, keep a key or change the step.
        f.scheduler.advance(8s);
        QVERIFY(!QCoro::waitFor(pending));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(f.flow->submitError(), std::nullopt);
        QCOMPARE(f.flow->pendingOrderKey(), std::nullopt);
        QCOMPARE(f.flow->step(), KioskStep::payment);
    }

    void destroyedWhileTheOrderIsOnItsWay() {
        Fixture f;
        QVERIFY(f.connected);
        // The delay is real time and leaves room to destroy the controller first. The waiting
        // coroutine then resumes without it and must give false, although the master accepted the
        // order.
        f.master.setResponse(kOrders, FakeHttpResponse::json(J(R"({"order_number": "4"})")).withDelay(100ms));
        f.fillCart();
        QCoro::Task<bool> pending = f.flow->submitOrder(KioskPaymentMethod::counter);
        QVERIFY(f.master.waitForRequests(kOrders));
        f.flow.reset();
        QVERIFY(!QCoro::waitFor(pending));
    }

    void answerAfterStartingOverIsIgnored() {
        Fixture f;
        QVERIFY(f.connected);
        f.master.setResponse(
            kOrders,
            FakeHttpResponse::json(J(R"({"success": true, "order_number": "77"})")).withDelay(150ms));
        f.fillCart();
        QCoro::Task<bool> pending = f.flow->submitOrder(KioskPaymentMethod::counter);
        QVERIFY(f.master.waitForRequests(kOrders));
        // Unlike the navigation calls, a reset is allowed while an order is under way. It cuts the
        // flow off from that order.
        f.flow->resetToAttract(); // the abandon confirmation
        f.flow->startOrder();     // the next customer
        f.flow->selectOrderType(HospitalityServiceChannel::takeaway);
        f.flow->addProductDirect(f.product(2));
        f.cues.clear();
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);
        // The master accepted the order, yet the result is false: the answer belongs to the
        // abandoned session and must not touch the new customer's cart, step or number.
        QVERIFY(!QCoro::waitFor(pending));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(f.cues.cueNames(), QStringList());
        QCOMPARE(f.flow->step(), KioskStep::catalog);
        QCOMPARE(f.flow->lastOrderNumber(), QStringLiteral("001"));
        QCOMPARE(f.flow->cartItems().size(), 1);
        f.scheduler.advance(13s);
        QCOMPARE(f.flow->step(), KioskStep::catalog); // no success countdown
    }

    void cartChangedWhileTheOrderIsQueued() {
        Fixture f;
        QVERIFY(f.connected);
        f.master.setResponse(kOrders, FakeHttpResponse::empty(503).withDelay(100ms));
        f.fillCart();
        QCoro::Task<bool> pending = f.flow->submitOrder(KioskPaymentMethod::counter);
        QVERIFY(f.master.waitForRequests(kOrders));
        f.flow->addProductDirect(f.product(2)); // cart operations do not wait for the answer
        QVERIFY(!QCoro::waitFor(pending));
        QCOMPARE(f.client->offlineOutboxSize(), 1);
        // The queued order is the cart as it was sent, not this one: its key is not reused.
        QCOMPARE(f.flow->pendingOrderKey(), std::nullopt);
        // The added tea has no note, so it makes a third line and does not join the two teas
        // marked "sans sucre".
        QCOMPARE(f.flow->cartItems().size(), 3);
    }

    void liveSoldOutRefusesTheDish() {
        Fixture f;
        QVERIFY(f.connected);
        // The WebSocket opens apart from the connection checked above, and an event sent before it
        // is up would have nobody to reach.
        QVERIFY(f.master.waitForWebSocketClient());
        f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        // Copied before the event, so it still says the dish is available, like a card the
        // customer touches a moment too late.
        const Product shown = f.product(1);
        // Has to exist before the event is sent, or the signal awaited below could be missed.
        QSignalSpy clientChanged(f.client.get(), &QorvaSatelliteClient::changed);
        f.master.sendJson(
            J(R"({"event": "PRODUCT_86_UPDATED", "payload": {"product_id": 1, "is_86": true}})"));
        QVERIFY(clientChanged.wait());
        QVERIFY(f.product(1).is86);
        f.cues.clear();
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);
        // The stale copy is passed on purpose: the refusal has to come from the client's present
        // catalogue and not from the product handed in.
        f.flow->addProductDirect(shown);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(f.cues.cueNames(), QStringList());
        QCOMPARE(f.flow->cartItems().size(), 0);
    }
};

// These tests load no view, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestNetKioskFlowSubmit)
#include "tst_net_kiosk_flow_submit.moc"
