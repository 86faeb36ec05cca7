// The catalogue on screen against the fake master over the real WebSocket: a dish marked sold
// out by the master turns to its sold-out state, a price patch shows on its card, and the other
// cards are left as they were.
#include "controllers/kiosk_flow_controller.h"
#include "theme/kiosk_theme_tokens.h"
#include "utils/kiosk_qml_module.h"

#include "client_rig.h"
#include "qorva_reduced_motion.h"
#include "qorva_sound_cue.h"
#include "utils/qorva_currency.h"
#include "view_harness.h"

#include <QTest>

using namespace qorva;
using namespace qorva::testing;

namespace {

// A fake master, a real client, the flow controller and the loaded catalogue view form one chain,
// and the test drives it from the master's end. The auth answer carries a snapshot of two dishes,
// the client's changed signal keeps the controller up to date, and the QML cards show the result.
// The test sends events through the master and reads the cards back by object name. The chain is
// built from master to view and taken down in reverse.
struct Fixture : ClientRig {
    QorvaSoundCueRecorder cues;
    std::unique_ptr<KioskFlowController> flow;
    std::unique_ptr<ViewHarness> h;
    bool linked = false;

    Fixture() : ClientRig({.withMaster = true}) {
        Json answer = accepted(lease(QStringLiteral("Chez Nour")));
        answer["snapshot"] = J(R"({"products": [
            {"id": 12, "ref": "TAJ", "label": "Tajine", "category": "Plats", "price_ttc": 12.0},
            {"id": 13, "ref": "CSC", "label": "Couscous", "category": "Plats", "price_ttc": 14.0}],
            "categories": ["Plats"]})");
        master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(answer));
        master.setResponse(QStringLiteral("/api/media/*"), FakeHttpResponse::empty(404));
        linked = connectAndLink();
        flow = std::make_unique<KioskFlowController>(*client, 45);
        // Live events reach the controller through this connection alone. With the controller as
        // context object, Qt drops the connection when the controller is destroyed.
        QObject::connect(client.get(), &QorvaSatelliteClient::changed, flow.get(),
                         &KioskFlowController::onCatalogUpdated);
        flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        h = std::make_unique<ViewHarness>(QSize(1080, 1920));
        h->load(QStringLiteral("Qorva.Kiosk"), QStringLiteral("KioskCatalogView"),
                {{QStringLiteral("controller"), QVariant::fromValue(flow.get())},
                 {QStringLiteral("tokens"),
                  QVariant::fromValue(KioskThemeTokens::from(client->visualIdentity(), false, false))}});
    }
    // The view's QML holds a raw pointer to the controller, and the controller was given a
    // reference to the client, so each goes before what it points to.
    ~Fixture() {
        h.reset();
        flow.reset();
        disposeClient();
    }
    // A missing item counts as not shown, so a negated check also passes when the item was never
    // created.
    bool shown(const QString& name) const {
        QQuickItem* item = h->find(name);
        return item && ViewHarness::isShown(item);
    }
    QString priceOn(const QString& card) const {
        QQuickItem* item = h->find(card);
        return item ? item->property("priceText").toString() : QString();
    }
};

} // namespace

class TestNetKioskCatalog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        registerKioskQmlModules();
        QorvaReducedMotion::instance()->setOverride(true);
    }
    void cleanupTestCase() { QorvaReducedMotion::instance()->setOverride(std::nullopt); }

    void liveChangesReachTheirCard() {
        Fixture f;
        QVERIFY(f.linked);
        QTRY_VERIFY(f.shown(QStringLiteral("kiosk_dish_card_12")));
        QVERIFY(f.shown(QStringLiteral("kiosk_dish_add_12")));
        QQuickItem* other = f.h->find(QStringLiteral("kiosk_dish_card_13"));
        const QString otherPrice = f.priceOn(QStringLiteral("kiosk_dish_card_13"));

        QCOMPARE(f.master.sendJson(Json{{"event", "PRODUCT_86_UPDATED"},
                                        {"payload", Json{{"product_id", 12}, {"is_86", true}}}}),
                 1);
        // The event crosses a socket, so this check polls. The add button is then read without
        // waiting: it must already be gone once the sold-out mark is seen.
        QTRY_VERIFY(f.shown(QStringLiteral("kiosk_dish_out_of_stock_12")));
        QVERIFY(!f.shown(QStringLiteral("kiosk_dish_add_12")));
        f.h->grab(QStringLiteral("sold_out"));

        QCOMPARE(f.master.sendJson(Json{{"event", "STOCK_UPDATED"},
                                        {"payload", Json{{"productId", 13}, {"price_ttc", 9.5}}}}),
                 1);
        // Couscous goes from 14.0 to 9.5. The expected text comes from the same formatter, so the
        // check does not depend on how a price is written.
        QTRY_COMPARE(f.priceOn(QStringLiteral("kiosk_dish_card_13")), QorvaCurrency::format(9.5));
        QVERIFY(f.priceOn(QStringLiteral("kiosk_dish_card_13")) != otherPrice);
        // The same card, patched in place.
        QCOMPARE(f.h->find(QStringLiteral("kiosk_dish_card_13")), other);
        QVERIFY(f.h->warnings().isEmpty());
    }
};

QTEST_MAIN(TestNetKioskCatalog)
#include "tst_net_kiosk_catalog.moc"
