// The customer road through the kiosk shell against the fake master, with real taps only: the
// master records the order once with the cart's lines; a refusal is shown with the master's
// sentence and the retry goes under the same key; with the master down the order is told as
// queued and replayed once when the master is back.
#include "kiosk_road_rig.h"

#include <QTest>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

const QString kOrders = QStringLiteral("/api/kiosk/orders");

// A restaurant whose tajine must be told its meat (no default) and with one set menu.
Json catalogue() {
    return J(R"({
        "currency_symbol": "DH",
        "products": [
            {"id": 1, "ref": "PLT-1", "label": "Tajine", "category": "Plats", "price_ttc": 12.0},
            {"id": 2, "ref": "BOI-1", "label": "Thé à la menthe", "category": "Boissons", "price_ttc": 2.0},
            {"id": 3, "ref": "PLT-2", "label": "Couscous", "category": "Plats", "price_ttc": 14.0}],
        "categories": ["Plats", "Boissons"],
        "modifier_groups": [
            {"id": "viande", "name": "Viande", "category_filter": "Plats", "is_required": 1,
             "min_selections": 1, "max_selections": 1,
             "modifiers": [{"id": "agneau", "group_id": "viande", "name": "Agneau", "is_default": 0},
                           {"id": "poulet", "group_id": "viande", "name": "Poulet", "is_default": 0}]}],
        "combo_menus": [
            {"id": "menu_midi", "name": "Menu Midi", "price_ttc": 15.0, "is_active": 1, "slots": [
                {"name": "Plat", "allowed_product_ids": [3], "is_required": true},
                {"name": "Boisson", "allowed_category": "Boissons", "is_required": true}]}],
        "kiosk_tpe_enabled": false,
        "kiosk_allow_counter_pay": true,
        "kiosk_require_tent_number": true
    })");
}

struct MasterRoad : KioskRoadRig {
    bool connected = false;

    MasterRoad() : KioskRoadRig({.withMaster = true}) {
        Json auth = accepted(lease(QStringLiteral("Chez Nour")));
        auth["snapshot"] = catalogue();
        master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(auth));
        master.setResponse(QStringLiteral("/api/snapshot"), FakeHttpResponse::json(catalogue()));
        connected = connect() && master.waitForWebSocketClient();
        if (connected)
            show(QSize(1080, 1920), QStringLiteral("fr_FR"));
    }
    ~MasterRoad() {
        close();
        disposeClient();
    }

    // Attract to payment with real taps: a tajine told its meat after a refused confirm, the set
    // menu, one more tajine in the cart, tent number 7.
    bool toPaymentWithTent() {
        if (!tap(QStringLiteral("kiosk_attract_start_cta")) || !waitForStep(QStringLiteral("orderType")) ||
            !tap(QStringLiteral("kiosk_order_type_dine_in")) || !waitForStep(QStringLiteral("catalog")) ||
            !tapCategory(QStringLiteral("Plats")) || !waitShown(QStringLiteral("kiosk_dish_card_1")))
            return false;
        if (!tap(QStringLiteral("kiosk_dish_card_1")) || !waitShown(QStringLiteral("kiosk_modifier_dialog")))
            return false;
        // Nothing chosen: the confirm is refused, the dialog stays with its warning.
        if (!tap(QStringLiteral("kiosk_modifier_confirm_btn")) ||
            !shown(QStringLiteral("kiosk_modifier_dialog")) ||
            !waitShown(QStringLiteral("kiosk_modifier_warning")) || !flow()->isCartEmpty()) {
            qWarning("the confirm without a meat was not refused");
            return false;
        }
        grab(QStringLiteral("refused_confirm"));
        if (!tap(QStringLiteral("kiosk_modifier_opt_poulet")) ||
            !tap(QStringLiteral("kiosk_modifier_confirm_btn")) ||
            !waitShown(QStringLiteral("kiosk_modifier_dialog"), false))
            return false;
        if (!tap(QStringLiteral("kiosk_combo_card_menu_midi")) ||
            !waitShown(QStringLiteral("kiosk_combo_picker")) ||
            !tap(QStringLiteral("kiosk_combo_chip_0_3")) || !tap(QStringLiteral("kiosk_combo_chip_1_2")) ||
            !h->waitFor([&] { return enabled(QStringLiteral("kiosk_combo_confirm_cta")); }) ||
            !tap(QStringLiteral("kiosk_combo_confirm_cta")) ||
            !waitShown(QStringLiteral("kiosk_combo_picker"), false))
            return false;
        if (!tap(QStringLiteral("kiosk_view_cart_cta")) || !waitForStep(QStringLiteral("cartReview")) ||
            !tap(QStringLiteral("kiosk_cart_qty_plus_0")) ||
            !h->waitFor([&] { return flow()->totalItemCount() == 3; }) ||
            !tap(QStringLiteral("kiosk_proceed_payment_cta")) || !waitForStep(QStringLiteral("payment")))
            return false;
        return typeTentNumber(QStringLiteral("7"));
    }

    QList<FakeHttpRequest> orders() const { return master.requests(kOrders); }
    static QByteArray keyOf(const FakeHttpRequest& request) { return request.header("X-Idempotency-Key"); }
};

// The lines the master must receive: the cart as it stood when the customer paid.
Json linesOf(const QList<CartItem>& cart) {
    Json lines = Json::array();
    for (const CartItem& line : cart)
        lines.push_back(line.toMap());
    return lines;
}

} // namespace

class TestNetKioskRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ViewHarness::prepareToolkit(); }

    void theMasterRecordsTheOrderOnce() {
        MasterRoad r;
        QVERIFY(r.connected);
        QVERIFY(r.view);
        r.master.setResponse(kOrders, FakeHttpResponse::json(J(
                                          R"({"success": true, "order_number": "A-31", "barcode": "B31"})")));
        QVERIFY(r.toPaymentWithTent());
        const QList<CartItem> cart = r.flow()->cartItems();
        QCOMPARE(cart.size(), 2);
        QCOMPARE(cart[0].quantity, 2.0);
        QCOMPARE(cart[0].selectedModifiers().size(), std::size_t(1));
        QCOMPARE(cart[0].selectedModifiers()[0].id, QStringLiteral("poulet"));
        QCOMPARE(cart[1].product().label, QStringLiteral("Menu Midi"));

        QVERIFY(r.tap(QStringLiteral("kiosk_pay_counter_btn")));
        QVERIFY(r.waitForStep(QStringLiteral("success")));
        QTRY_COMPARE(r.text(QStringLiteral("kiosk_success_order_number")), QStringLiteral("N° A-31"));
        r.grab(QStringLiteral("ticket"));
        QTest::qWait(100);
        QCOMPARE(r.orders().size(), 1);
        const Json body = r.orders()[0].json().value_or(Json());
        QCOMPARE(text(body.at("items")), text(linesOf(cart)));
        QCOMPARE(rules::text(body, "order_type", QString()), QStringLiteral("dineIn"));
        QCOMPARE(rules::text(body, "payment_method", QString()), QStringLiteral("counter"));
        QCOMPARE(rules::text(body, "tent_number", QString()), QStringLiteral("7"));
        QCOMPARE(QString::fromLatin1(MasterRoad::keyOf(r.orders()[0])),
                 rules::text(body, "idempotency_key", QString()));

        r.scheduler.advance(12s);
        QVERIFY(r.waitForStep(QStringLiteral("attract")));
        QCOMPARE(r.orders().size(), 1);
    }

    // The master turns the order down without placing it: its sentence stands on the payment
    // step, the cart is kept, and the second tap sends the same order under the same key.
    void aRefusalIsShownAndRetriedUnderTheSameKey() {
        MasterRoad r;
        QVERIFY(r.connected);
        r.master.setResponses(
            kOrders,
            {FakeHttpResponse::json(J(R"({"success": false, "message": "Caisse en cours de clôture"})")),
             FakeHttpResponse::json(J(R"({"success": true, "order_number": "32"})"))});
        QVERIFY(r.toPaymentWithTent());
        const QList<CartItem> cart = r.flow()->cartItems();

        QVERIFY(r.tap(QStringLiteral("kiosk_pay_counter_btn")));
        QTRY_COMPARE(r.text(QStringLiteral("kiosk_payment_error_text")),
                     QStringLiteral("Caisse en cours de clôture"));
        QVERIFY(r.shown(QStringLiteral("kiosk_payment_error_text")));
        QCOMPARE(r.step(), QStringLiteral("payment"));
        QCOMPARE(r.flow()->totalItemCount(), 3);
        r.grab(QStringLiteral("refused"));

        QVERIFY(r.tap(QStringLiteral("kiosk_pay_counter_btn")));
        QVERIFY(r.waitForStep(QStringLiteral("success")));
        QTRY_COMPARE(r.text(QStringLiteral("kiosk_success_order_number")), QStringLiteral("N° 32"));
        QTest::qWait(100);
        const QList<FakeHttpRequest> orders = r.orders();
        QCOMPARE(orders.size(), 2);
        QVERIFY(!MasterRoad::keyOf(orders[0]).isEmpty());
        QCOMPARE(MasterRoad::keyOf(orders[1]), MasterRoad::keyOf(orders[0]));
        QCOMPARE(text(orders[1].json().value_or(Json()).at("items")), text(linesOf(cart)));
        QCOMPARE(r.client->offlineOutboxSize(), 0);
    }

    // The master is gone when the customer pays: the order is told as queued, and once the
    // master is back the kiosk replays it, once.
    void masterDownQueuesAndReplaysOnce() {
        MasterRoad r;
        QVERIFY(r.connected);
        r.master.setResponse(kOrders,
                             FakeHttpResponse::json(J(R"({"success": true, "order_number": "33"})")));
        QVERIFY(r.toPaymentWithTent());
        const QList<CartItem> cart = r.flow()->cartItems();
        const quint16 port = r.master.port();
        r.master.stop();

        QVERIFY(r.tap(QStringLiteral("kiosk_pay_counter_btn")));
        QTRY_VERIFY(r.flow()->hasSubmitError());
        QVERIFY2(
            r.text(QStringLiteral("kiosk_payment_error_text")).contains(QStringLiteral("file d'attente")),
            qPrintable(r.text(QStringLiteral("kiosk_payment_error_text"))));
        QVERIFY(r.shown(QStringLiteral("kiosk_payment_error_text")));
        QCOMPARE(r.step(), QStringLiteral("payment"));
        QCOMPARE(r.client->offlineOutboxSize(), 1);
        QVERIFY(r.flow()->pendingOrderKey().has_value());
        const QByteArray key = r.flow()->pendingOrderKey()->toLatin1();
        r.grab(QStringLiteral("queued"));
        QCOMPARE(r.orders().size(), 0);

        // Back on the same port: the reconnection ladder finds it and the outbox goes out.
        QVERIFY(r.master.start(port));
        for (int i = 0; i < 8 && r.orders().isEmpty(); ++i) {
            r.scheduler.advance(4s);
            QTest::qWait(50);
        }
        QTRY_COMPARE(r.orders().size(), 1);
        QCOMPARE(MasterRoad::keyOf(r.orders()[0]), key);
        QCOMPARE(text(r.orders()[0].json().value_or(Json()).at("items")), text(linesOf(cart)));
        QTRY_COMPARE(r.client->offlineOutboxSize(), 0);
        // Later heartbeats and reconnections send it no more.
        for (int i = 0; i < 4; ++i) {
            r.scheduler.advance(10s);
            QTest::qWait(20);
        }
        QCOMPARE(r.orders().size(), 1);
    }
};

QTEST_MAIN(TestNetKioskRoad)
#include "tst_net_kiosk_road.moc"
