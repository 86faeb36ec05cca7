// The catalogue's backend on the real client and flow controller, without a window: the set-menu
// picker's answer reaching the cart only while the order is on the catalogue, pickers closed by
// a reset, and the promo slides it hands the view.
#include "screens/kiosk_catalog_view_state.h"

#include "controllers/kiosk_flow_controller.h"

#include "client_rig.h"
#include "qorva_sound_cue.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace qorva;
using namespace qorva::testing;

namespace {

// Two active menus and one withdrawn. menu_midi has a required and an optional slot, menu_libre
// only an optional one, so it can be confirmed empty; menu_off must never open. The prices of the
// dishes differ from those of the menus, which shows which of the two is charged.
Json catalogue() {
    return J(R"({
        "products": [
            {"id": 1, "ref": "PLT-1", "label": "Tajine poulet", "category": "Plats", "price_ttc": 12.0},
            {"id": 2, "ref": "PLT-2", "label": "Couscous", "category": "Plats", "price_ttc": 14.0},
            {"id": 3, "ref": "BOI-1", "label": "Thé à la menthe", "category": "Boissons", "price_ttc": 2.0}],
        "categories": ["Plats", "Boissons"],
        "combo_menus": [
            {"id": "menu_midi", "name": "Menu Midi", "price_ttc": 15.0, "slots": [
                {"name": "Plat", "allowed_category": "Plats", "is_required": true},
                {"name": "Boisson", "allowed_category": "Boissons", "is_required": false}]},
            {"id": "menu_libre", "name": "Menu Libre", "price_ttc": 9.0, "slots": [
                {"name": "Boisson", "allowed_category": "Boissons", "is_required": false}]},
            {"id": "menu_off", "name": "Menu Retiré", "price_ttc": 9.0, "is_active": false}]
    })");
}

// A client with a catalogue, a controller already on the catalogue step and the view state
// attached to it. The controller holds a reference to the client and the state points to the
// controller, so construction goes client, controller, state and teardown the other way round.
struct Fixture : ClientRig {
    QorvaSoundCueRecorder cues;
    std::unique_ptr<KioskFlowController> flow;
    KioskCatalogViewState state;

    Fixture() {
        client->_applySnapshot(catalogue());
        flow = std::make_unique<KioskFlowController>(*client, 45);
        // As the shell does: a client notification reaches the controller.
        QObject::connect(client.get(), &QorvaSatelliteClient::changed, flow.get(),
                         &KioskFlowController::onCatalogUpdated);
        // Skips the attract and order type steps. Pickers open only on the catalogue, so without
        // this the tests below would get a null picker.
        flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        state.setController(flow.get());
    }
    // The body runs before any member is destroyed, so the order is set here by hand: the state
    // lets go of the controller, then the controller goes, and the client it refers to goes last.
    ~Fixture() {
        state.setController(nullptr);
        flow.reset();
        client.reset();
    }
};

using Op = std::function<void(Fixture&)>;

} // namespace

// Lets a function be a column of test data, so that each row brings its own way of leaving the
// catalogue. It must come before the first addColumn<Op>.
Q_DECLARE_METATYPE(Op)

class TestKioskCatalogViewState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Follows an answer from the picker to the cart. Slot 0 gets dish 2 and slot 1 dish 3; their
    // labels and ids end up in the note of a single line. The subtotal is the menu's 15.0 and not
    // 14.0 + 2.0 = 16.0.
    void confirmedPickerAddsOneSetMenuLine() {
        Fixture f;
        KioskComboPickerState* picker = f.state.openComboPicker(QStringLiteral("menu_midi"));
        QVERIFY(picker);
        QCOMPARE(f.state.openPickerCount(), 1);
        QVERIFY(picker->choose(0, 2));
        QVERIFY(picker->choose(1, 3));
        QVERIFY(picker->confirm());
        // The picker leaves the open count during confirm() itself: no event loop runs between the
        // two lines.
        QCOMPARE(f.state.openPickerCount(), 0);
        const QList<CartItem> lines = f.flow->cartItems();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].product().label, QStringLiteral("Menu Midi"));
        QCOMPARE(lines[0].note(),
                 std::optional<QString>(QStringLiteral("Couscous + Thé à la menthe [COMBO_IDS:2,3]")));
        QCOMPARE(f.flow->subtotalTtc(), 15.0);
    }

    // Closed by its button or a tap outside, or confirmed empty: nothing reaches the cart.
    void unansweredOrEmptyPickerAddsNothing() {
        Fixture f;
        // The required slot is filled before the dismissal, so this picker could have been
        // confirmed. That shows that its choice is dropped because of the dismissal and not
        // because the answer was incomplete.
        KioskComboPickerState* dismissed = f.state.openComboPicker(QStringLiteral("menu_midi"));
        QVERIFY(dismissed->choose(0, 1));
        dismissed->dismiss();
        KioskComboPickerState* empty = f.state.openComboPicker(QStringLiteral("menu_libre"));
        // confirm() returns true for an answer without dishes and closes the picker, but such an
        // answer must not become a cart line of 9.0.
        QVERIFY(empty->confirm());
        QVERIFY(f.flow->isCartEmpty());
        QCOMPARE(f.state.openPickerCount(), 0);
    }

    // Whatever ends the order or leaves the catalogue closes the picker without an answer, and
    // nothing it held reaches the next customer's cart.
    void pickerClosedWhenTheOrderLeavesTheCatalogue_data() {
        QTest::addColumn<Op>("leave");
        QTest::newRow("reset to attract") << Op([](Fixture& f) { f.flow->resetToAttract(); });
        // The controller was given 45 as its idle delay, so 46 seconds on the test scheduler pass
        // it without any real waiting.
        QTest::newRow("idle reset") << Op([](Fixture& f) { f.scheduler.advance(std::chrono::seconds(46)); });
        QTest::newRow("back to the order type") << Op([](Fixture& f) { f.flow->goBack(); });
        // Destroys the controller while the state is still attached to it. The state has to notice
        // this by itself, as setController(nullptr) is called only later, in the fixture's
        // destructor.
        QTest::newRow("controller gone") << Op([](Fixture& f) { f.flow.reset(); });
    }
    void pickerClosedWhenTheOrderLeavesTheCatalogue() {
        QFETCH(Op, leave);
        Fixture f;
        // The picker belongs to the state, so the test keeps only a guarded pointer. It is read
        // again after leave(f), which means that closing a picker must not delete it on the spot.
        QPointer<KioskComboPickerState> picker = f.state.openComboPicker(QStringLiteral("menu_midi"));
        QVERIFY(picker->choose(0, 1));
        QSignalSpy dismissed(picker.data(), &KioskComboPickerState::dismissed);
        leave(f);
        QCOMPARE(dismissed.count(), 1);
        QVERIFY(!picker->isOpen());
        QCOMPARE(f.state.openPickerCount(), 0);
        // A view that still holds the closed picker may call confirm() late. The call has to
        // return false, or the old choice could reach the next order.
        QVERIFY(!picker->confirm());
        // The last row has no controller any more. In the others a new order is started on the
        // same state, and its cart must be empty.
        if (f.flow) {
            f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
            QVERIFY(f.flow->isCartEmpty());
        }
    }

    // An answer that arrives once the order is no longer on the catalogue is not applied.
    void answerAppliedOnlyOnTheCatalogue() {
        Fixture f;
        // The menu and the dish are copied out before the reset, so both stay valid while the
        // order changes step. The same answer is then offered at three steps, directly and without
        // a picker.
        ComboMenu menu = f.flow->activeCombos().value(0);
        const QList<Product> chosen = {productById(f.client->products(), 1)};
        f.flow->resetToAttract();
        f.state.applyComboAnswer(menu, chosen);
        // startOrder() leaves the attract step but only reaches the choice of order type, so the
        // second answer is refused as well. An order in progress is not enough.
        f.flow->startOrder();
        f.state.applyComboAnswer(menu, chosen);
        QVERIFY(f.flow->isCartEmpty());
        f.flow->selectOrderType(HospitalityServiceChannel::dineIn);
        f.state.applyComboAnswer(menu, chosen);
        // A size of exactly 1 also shows that the two refused answers were dropped and not kept
        // for later.
        QCOMPARE(f.flow->cartItems().size(), 1);
    }

    // Three reasons for a null picker: a menu that is switched off, an id that is unknown, and a
    // valid menu once goBack() has left the catalogue. None of them may leave an entry in the open
    // count.
    void pickerOnlyForAnActiveMenuOnTheCatalogue() {
        Fixture f;
        QVERIFY(!f.state.openComboPicker(QStringLiteral("menu_off")));
        QVERIFY(!f.state.openComboPicker(QStringLiteral("menu_inconnu")));
        f.flow->goBack();
        QVERIFY(!f.state.openComboPicker(QStringLiteral("menu_midi")));
        QCOMPARE(f.state.openPickerCount(), 0);
    }

    void releasedPickerIsClosedAndDeleted() {
        Fixture f;
        QPointer<KioskComboPickerState> picker = f.state.openComboPicker(QStringLiteral("menu_midi"));
        QSignalSpy dismissed(picker.data(), &KioskComboPickerState::dismissed);
        f.state.releasePicker(picker);
        QCOMPARE(dismissed.count(), 1);
        // Deletion may wait for the event loop, so this polls while it runs events. The dismissal
        // and its count are checked before, as they must happen within releasePicker() itself.
        QTRY_VERIFY(!picker);
        QCOMPARE(f.state.openPickerCount(), 0);
    }

    // Demo mode gives the slides its photographs; a notification that changes no slide tells the
    // view nothing.
    void promoSlides() {
        // Uses a rig of its own because the slides come from demo mode and not from catalogue().
        // Declared in this order, the state is destroyed before the controller and the controller
        // before the rig.
        ClientRig rig;
        rig.client->enterDemoMode();
        KioskFlowController flow(*rig.client, 45);
        KioskCatalogViewState state;
        state.setController(&flow);
        QVERIFY(state.demoMode());
        QVERIFY(state.showsPromoStrip());
        QCOMPARE(state.banners().size(), 2);
        QCOMPARE(state.banners().at(0).value<KioskPromoBannerValue>().imagePath(),
                 QStringLiteral("assets/demo_food/hero_attract.jpg"));
        QCOMPARE(state.menuLayout(), QStringLiteral("sidebarGrid"));

        // The spies are created after the controller is attached, so the signals of the first fill
        // are not counted.
        QSignalSpy banners(&state, &KioskCatalogViewState::bannersChanged);
        QSignalSpy appearance(&state, &KioskCatalogViewState::appearanceChanged);
        QSignalSpy strings(&state, &KioskCatalogViewState::stringsChanged);
        rig.client->_safeNotifyListeners();
        // A live patch of a dish (its card is the controller's row).
        rig.client->_handleWsMessage(QStringLiteral(
            R"({"event": "STOCK_UPDATED", "payload": {"productId": 1006, "priceTtc": 12.25}})"));
        QCOMPARE(banners.count(), 0);
        QCOMPARE(appearance.count(), 0);
        QCOMPARE(strings.count(), 0);

        // Two settings change in one message and each signal is still expected once. The layout
        // name sent by the master, editorialCards, is read as the mode editorialList.
        rig.client->_handleWsMessage(QString::fromUtf8(
            dumpJsonUtf8(Json{{"event", "VISUAL_IDENTITY_UPDATED"},
                              {"payload", Json{{"show_catalog_top_banner", false},
                                               {"kiosk_menu_layout", "editorialCards"}}}})));
        QCOMPARE(banners.count(), 1);
        QCOMPARE(strings.count(), 1);
        QVERIFY(!state.showsPromoStrip());
        QCOMPARE(state.menuLayout(), QStringLiteral("editorialList"));
        state.setController(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestKioskCatalogViewState)
#include "tst_kiosk_catalog_view_state.moc"
