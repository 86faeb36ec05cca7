// The flow controller on the real satellite client, without a socket: in demo mode, or with a
// catalogue applied as the master's snapshot. Virtual time on the manual scheduler.
#include "controllers/kiosk_flow_controller.h"

#include "client_rig.h"
#include "model_rows.h"
#include "qorva_sound_cue.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// Demo restaurant dishes.
constexpr qint64 kBurger = 1003;   // "Burgers & Grill", a required cooking choice
// In the same category as the burger, so the merging test tells the two apart by the dish alone.
constexpr qint64 kVolaille = 1005; // "Burgers & Grill"
// Costs 28.00 in the demo; the totals expected in the tests are worked out from that.
constexpr qint64 kLemonade = 1006; // "Boissons"
// The dish the refusal rows mark as sold out while the lemonade line stays in the cart untouched.
constexpr qint64 kOrange = 1007;   // "Boissons"
constexpr qint64 kFondant = 1009;  // "Desserts"

// A controller on its own client, scheduler and cue recorder, so each test starts from the attract
// step with its own virtual clock.
struct Fixture : ClientRig {
    // Collects the names of the cues asked for. A test clears it after its preparation to see the
    // cues of one call.
    QorvaSoundCueRecorder cues;
    std::unique_ptr<KioskFlowController> flow;

    // Demo mode with these options; none: a client of no master, given its catalogue by `snapshot`.
    explicit Fixture(std::optional<DemoModeOptions> demo = DemoModeOptions{}, qint64 delay = 45) {
        // Demo mode has to be on before the controller is built, as the controller picks its first
        // category from the catalogue it finds then.
        if (demo)
            client->enterDemoMode(*demo);
        flow = std::make_unique<KioskFlowController>(*client, delay);
    }
    ~Fixture() {
        // The controller works on *client by reference, so it has to go first. The client follows
        // while the scheduler and the cue recorder still exist.
        flow.reset();
        client.reset();
    }

    // The master's catalogue changes, and the shell tells the controller.
    void snapshot(const Json& json) {
        // Both steps are needed: the first changes the client's data, the second lets the
        // controller notify its views about it.
        client->_applySnapshot(json);
        flow->onCatalogUpdated();
    }
    // Returns a copy of the dish as the catalogue has it now. Tests change that copy, for example
    // its sold-out flag, to play a view that still shows old data.
    Product product(qint64 id) const { return productById(client->products(), id); }
    // Changes the client's catalogue without telling the controller. A later call with an old copy
    // of the dish therefore has to look up the current one to notice.
    void soldOut(qint64 id) { client->_applyProduct86Updated(Json{{"product_id", id}, {"is_86", true}}); }
    void advance(std::chrono::seconds by) { scheduler.advance(by); }
    // submitOrder() is a coroutine; this waits until it has finished and gives its result, true
    // when the order was accepted.
    bool submit(KioskPaymentMethod method) { return QCoro::waitFor(flow->submitOrder(method)); }
};

using Op = std::function<void(Fixture&)>;

// 99.00 with 10 % VAT makes the net price a round 90.00, which the line test checks.
ComboMenu lunchMenu() {
    ComboMenu menu;
    menu.id = QStringLiteral("menu_midi");
    menu.name = QStringLiteral("Menu Midi");
    menu.category = QStringLiteral("Menus & Formules");
    menu.priceTtc = 99;
    menu.vatRate = 10;
    menu.imagePath = QStringLiteral("menus/midi.jpg");
    return menu;
}

// The modifiers share one group id, so lines that use them differ by id, name and price alone. The
// name is read as UTF-8 and may hold accents.
ProductModifier modifier(const char* id, const char* name, double delta) {
    ProductModifier m;
    m.id = QString::fromLatin1(id);
    m.groupId = QStringLiteral("g");
    m.name = QString::fromUtf8(name);
    m.priceDelta = delta;
    return m;
}

// Everything a view can read of the controller.
QVariantMap stateOf(const KioskFlowController& c) {
    // Absent optional values become an invalid QVariant, so "none" and an empty text stay
    // different when two states are compared. Timers are not visible here, which is why the tests
    // measure the idle period separately.
    return {
        {QStringLiteral("step"), c.stepName()},
        {QStringLiteral("orderType"), c.orderTypeName()},
        {QStringLiteral("tent"), c.tableTentNumber() ? QVariant(*c.tableTentNumber()) : QVariant()},
        {QStringLiteral("category"), c.effectiveSelectedCategoryText()},
        {QStringLiteral("cart"), modelRows(c.cartLineList())},
        {QStringLiteral("submitting"), c.isSubmitting()},
        {QStringLiteral("error"), c.submitError() ? QVariant(*c.submitError()) : QVariant()},
        {QStringLiteral("warning"), c.idleWarningVisible()},
        {QStringLiteral("warningSeconds"), c.idleWarningSecondsLeft()},
        {QStringLiteral("successSeconds"), c.successSecondsLeft()},
        {QStringLiteral("lastOrder"), c.lastOrderNumber()},
        {QStringLiteral("barcode"), c.lastBarcode() ? QVariant(*c.lastBarcode()) : QVariant()},
        {QStringLiteral("method"), c.lastPaymentMethodName()},
        {QStringLiteral("total"), c.totalTtc()},
        {QStringLiteral("delay"), c.kioskAutoResetSeconds()},
        {QStringLiteral("key"), c.pendingOrderKey() ? QVariant(*c.pendingOrderKey()) : QVariant()},
    };
}

// Plays nothing; records each cue with the controller's state at the moment it starts.
class ProbePlayer final : public QorvaSoundCuePlayer {
public:
    // Puts itself in place of the current player and remembers that one. The two lists are
    // declared before _previous, so they already exist when setPlayer() makes this object
    // reachable.
    explicit ProbePlayer(const KioskFlowController& flow)
        : _flow(flow), _previous(QorvaSoundCue::setPlayer(this)) {}
    // Gives the earlier player back. The probe must be declared after the fixture, so that it goes
    // before the controller it reads and before the recorder it replaced.
    ~ProbePlayer() override { QorvaSoundCue::setPlayer(_previous); }
    void play(QorvaSoundCueKind cue) override {
        names.append(enumName(cue));
        // The state is copied at the moment of the cue. Reading it after the call would show the
        // new state and could not tell whether the cue came first.
        states.append(stateOf(_flow));
    }
    QStringList names;
    QList<QVariantMap> states;

private:
    const KioskFlowController& _flow;
    QorvaSoundCuePlayer* _previous;
};

// A catalogue of one product per category text, with ids from 1.
Json productsIn(const QStringList& categories) {
    // The position in the list decides the id, so the second category belongs to product 2.
    // Categories may repeat, be blank or have spaces around them.
    Json list = Json::array();
    for (qsizetype i = 0; i < categories.size(); ++i)
        list.push_back(Json{{"id", i + 1},
                            {"label", "Plat " + std::to_string(i + 1)},
                            {"category", categories[i].toStdString()},
                            {"price_ttc", 10.0}});
    return list;
}

Json namesJson(const QStringList& names) {
    // Starts as an array, so an empty list gives [] rather than null.
    Json list = Json::array();
    for (const QString& name : names)
        list.push_back(name.toStdString());
    return list;
}

// Keeps the order of the products, so comparing the ids also checks how a list is sorted.
QList<qint64> idsOf(const QList<Product>& products) {
    QList<qint64> ids;
    for (const Product& p : products)
        ids.append(p.id);
    return ids;
}

const QStringList kNoCues;
const QStringList kTap = {QStringLiteral("tapWithHaptic")};
const QStringList kClick = {QStringLiteral("click")};

} // namespace

// Lets an operation travel through a test table, which stores its cells as QVariant. It has to
// stand outside the unnamed namespace, because the macro specialises a template of Qt's.
Q_DECLARE_METATYPE(Op)

class TestKioskFlowController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ------------------------------------------------------------------ construction

    void construction_data() {
        // The idle delay is held within 10 to 3600 seconds; values outside take the nearer limit.
        QTest::addColumn<qint64>("given");
        QTest::addColumn<int>("used");
        QTest::newRow("default") << qint64(45) << 45;
        QTest::newRow("below the floor") << qint64(5) << 10;
        QTest::newRow("above the ceiling") << qint64(7200) << 3600;
    }
    void construction() {
        QFETCH(qint64, given);
        QFETCH(int, used);
        Fixture f(DemoModeOptions{}, given);
        // Created after construction, so it counts what happens from then on, and nothing should.
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);
        QCOMPARE(f.flow->kioskAutoResetSeconds(), used);
        QCOMPARE(f.flow->step(), KioskStep::attract);
        QCOMPARE(f.flow->orderType(), HospitalityServiceChannel::dineIn);
        QCOMPARE(f.flow->tableTentNumber(), std::nullopt);
        QCOMPARE(f.flow->lastOrderNumber(), QStringLiteral("001"));
        QCOMPARE(f.flow->lastBarcode(), std::nullopt);
        QCOMPARE(f.flow->lastPaymentMethod(), KioskPaymentMethod::counter);
        QCOMPARE(f.flow->idleWarningSecondsLeft(), 15);
        QCOMPARE(f.flow->successSecondsLeft(), 12);
        // The selection starts on the demo's first category.
        QCOMPARE(f.flow->effectiveSelectedCategory(), f.flow->availableCategories().value(0));
        QVERIFY(!f.flow->availableCategories().isEmpty());
        // No timer runs on the attract step.
        f.advance(3700s);
        // 3700 s is longer than the longest delay allowed, so an idle timer with any of the three
        // delays would have fired by now.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(f.flow->step(), KioskStep::attract);
    }

    void enumerationTexts() {
        // The debug text carries the type's name, while enumName() gives the bare member that
        // views and the tables in these tests use.
        QCOMPARE(enumDebugText(KioskStep::cartReview), QStringLiteral("KioskStep.cartReview"));
        QCOMPARE(enumDebugText(KioskPaymentMethod::card), QStringLiteral("KioskPaymentMethod.card"));
        QCOMPARE(enumName(KioskStep::orderType), QStringLiteral("orderType"));
    }

    // ------------------------------------------------------------------ the order of an operation

    void operationRunsInOrder_data() {
        // Each row is prepared, waits 5 s and then makes its call. That wait is what separates the
        // two idle behaviours: a restarted period with a filled cart has its next event after 30
        // s, one left running after 25 s.
        QTest::addColumn<Op>("prepare");
        QTest::addColumn<Op>("call");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QString>("step");
        // Seconds from the call to the next idle event (warning or reset); -1: no idle timer.
        QTest::addColumn<int>("idleEventAfter");

        const Op none = [](Fixture&) {};
        // The cart is empty here. There is nothing to lose, so no warning is shown and the next
        // idle event is the reset after the whole 45 s.
        const Op inCatalog = [](Fixture& f) {
            f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        };
        // With a line in the cart the warning comes 15 s before the reset, so the next idle event
        // is at 45 - 15 = 30 s.
        const Op withLine = [](Fixture& f) {
            f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
            f.flow->addProductDirect(f.product(kLemonade));
        };
        // The inner operation is captured by value, because the rows run after this function has
        // returned and its locals are gone.
        const Op atReview = [withLine](Fixture& f) {
            withLine(f);
            f.flow->goToCartReview();
        };
        const Op atPayment = [withLine](Fixture& f) {
            withLine(f);
            f.flow->goToPayment();
        };

        QTest::newRow("startOrder") << none << Op([](Fixture& f) { f.flow->startOrder(); }) << kTap
                                    << "orderType" << 45;
        QTest::newRow("startWithOrderType")
            << none << Op([](Fixture& f) { f.flow->startWithOrderType(HospitalityServiceChannel::takeaway); })
            << kTap << "catalog" << 45;
        QTest::newRow("selectOrderType")
            << Op([](Fixture& f) { f.flow->startOrder(); })
            << Op([](Fixture& f) { f.flow->selectOrderType(QStringLiteral("takeaway")); }) << kTap
            << "catalog" << 45;
        // Changing the channel in the middle of an order keeps the step and the cart, so the next
        // event is still a warning after 30 s.
        QTest::newRow("switchOrderType") << withLine << Op([](Fixture& f) {
            f.flow->switchOrderType(HospitalityServiceChannel::takeaway);
        }) << kTap << "catalog" << 30;
        // Going back to the catalogue through this call makes no sound, unlike goBack(), which
        // clicks.
        QTest::newRow("goToCatalog") << atReview << Op([](Fixture& f) { f.flow->goToCatalog(); }) << kNoCues
                                     << "catalog" << 30;
        QTest::newRow("goToCartReview")
            << withLine << Op([](Fixture& f) { f.flow->goToCartReview(); }) << kTap << "cartReview" << 30;
        QTest::newRow("goToPayment") << withLine << Op([](Fixture& f) { f.flow->goToPayment(); }) << kTap
                                     << "payment" << 30;
        const Op back = [](Fixture& f) { f.flow->goBack(); };
        // goBack() goes to the step before: payment, cart review, catalogue, order type, attract.
        // From order type it ends at attract, where no idle timer runs.
        QTest::newRow("goBack from catalog") << inCatalog << back << kClick << "orderType" << 45;
        QTest::newRow("goBack from cart review") << atReview << back << kClick << "catalog" << 30;
        QTest::newRow("goBack from payment") << atPayment << back << kClick << "cartReview" << 30;
        QTest::newRow("goBack from order type")
            << Op([](Fixture& f) { f.flow->startOrder(); }) << back << kClick << "attract" << -1;
        // On the first step there is nowhere to go, yet the call still clicks and notifies once.
        QTest::newRow("goBack from attract") << none << back << kClick << "attract" << -1;
        // The reset also empties the cart, and it is silent because the idle timer can cause it
        // with nobody at the screen.
        QTest::newRow("resetToAttract")
            << withLine << Op([](Fixture& f) { f.flow->resetToAttract(); }) << kNoCues << "attract" << -1;
        QTest::newRow("selectCategory")
            << inCatalog << Op([](Fixture& f) { f.flow->selectCategory(QStringLiteral("Desserts")); })
            << kNoCues << "catalog" << 45;
        // A catalogue change is no sign of a customer, so the period goes on: 30 s minus the 5 s
        // already waited leaves 25.
        QTest::newRow("onCatalogUpdated (no idle restart)")
            << withLine << Op([](Fixture& f) { f.flow->onCatalogUpdated(); }) << kNoCues << "catalog" << 25;
        QTest::newRow("addProductDirect")
            << inCatalog << Op([](Fixture& f) { f.flow->addProductDirect(f.product(kLemonade)); }) << kTap
            << "catalog" << 30;
        // A quantity above one and a note with spaces still count as one operation: one cue, one
        // notification.
        QTest::newRow("addCustomizedItem") << inCatalog << Op([](Fixture& f) {
            f.flow->addCustomizedItem(f.product(kBurger), 2, {modifier("bleu", "Bleu", 0)},
                                      QStringLiteral(" sans sel "));
        }) << kTap << "catalog" << 30;
        QTest::newRow("addComboMenu") << inCatalog << Op([](Fixture& f) {
            f.flow->addComboMenu(lunchMenu(), {f.product(kBurger), f.product(kLemonade)});
        }) << kTap << "catalog" << 30;
        QTest::newRow("updateItemQuantity +1")
            << withLine << Op([](Fixture& f) { f.flow->updateItemQuantity(0, 1); }) << kClick << "catalog"
            << 30;
        // A change by zero on an existing line is accepted as a touch, with its click and a new
        // idle period. adjustProductQuantity() by zero is ignored instead.
        QTest::newRow("updateItemQuantity by zero")
            << withLine << Op([](Fixture& f) { f.flow->updateItemQuantity(0, 0); }) << kClick << "catalog"
            << 30;
        // The single lemonade goes from 1 to 0, so its line disappears. An empty cart has no place
        // at payment, so the step becomes the catalogue, and without a cart the next idle event is
        // the reset at 45 s.
        QTest::newRow("last line removed at payment")
            << atPayment << Op([](Fixture& f) { f.flow->updateItemQuantity(0, -1); }) << kClick << "catalog"
            << 45;
        QTest::newRow("adjustProductQuantity")
            << withLine << Op([](Fixture& f) { f.flow->adjustProductQuantity(kLemonade, 1); }) << kClick
            << "catalog" << 30;
        // Removing the last line from the cart review leads back to the catalogue in the same way,
        // within one notification.
        QTest::newRow("removeItem at cart review")
            << atReview << Op([](Fixture& f) { f.flow->removeItem(0); }) << kClick << "catalog" << 45;
        QTest::newRow("setTableTentNumber")
            << withLine << Op([](Fixture& f) { f.flow->setTableTentNumber(QStringLiteral(" 12 ")); })
            << kNoCues << "catalog" << 30;
        // The refused submission in the preparation restarts the idle period. Clearing its error
        // does not, so after the 5 s wait 25 s remain.
        QTest::newRow("clearSubmitError (no idle restart)") << Op([atPayment](Fixture& f) {
            atPayment(f);
            // Inside a lambda QVERIFY leaves the lambda, not the test function; the failure is
            // still recorded.
            QVERIFY(!f.submit(KioskPaymentMethod::card)); // the card terminal is off
        }) << Op([](Fixture& f) { f.flow->clearSubmitError(); })
                                                            << kNoCues << "payment" << 25;
        // The warning is already counting down for 5 s when it is dismissed. The whole period
        // starts again, so the next warning is 30 s away.
        QTest::newRow("dismissIdleWarning") << Op([withLine](Fixture& f) {
            withLine(f);
            f.advance(30s);
            QVERIFY(f.flow->idleWarningVisible());
        }) << Op([](Fixture& f) { f.flow->dismissIdleWarning(); })
                                            << kNoCues << "catalog" << 30;
        // The refusal notifies once, to show the error, and makes no sound. It counts as a touch,
        // so the idle period starts again.
        QTest::newRow("refused submission")
            << atPayment << Op([](Fixture& f) { QVERIFY(!f.submit(KioskPaymentMethod::card)); }) << kNoCues
            << "payment" << 30;
    }
    void operationRunsInOrder() {
        QFETCH(Op, prepare);
        QFETCH(Op, call);
        QFETCH(QStringList, cues);
        QFETCH(QString, step);
        QFETCH(int, idleEventAfter);

        Fixture f;
        prepare(f);
        f.advance(5s);
        // Installed after the preparation, so it sees the cues of the tested call alone. While it
        // lives, the fixture's own recorder gets nothing.
        ProbePlayer probe(*f.flow);
        // Taken after the 5 s wait, as the state each cue must still find when it starts.
        const QVariantMap before = stateOf(*f.flow);
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);

        call(f);
        // One call gives one notification, even when it changes the cart, the step and the error
        // together. Views can then redraw once from a consistent state.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(probe.names, cues);
        // Each cue starts before anything changes.
        for (const QVariantMap& atCue : std::as_const(probe.states))
            QCOMPARE(atCue, before);
        QCOMPARE(f.flow->stepName(), step);

        // The idle period: restarted by the call, or left running from before it.
        if (idleEventAfter < 0) {
            // Longer than the longest delay, so a timer left running on the attract step would
            // show up as a second notification.
            f.advance(3700s);
            QCOMPARE(changed.size(), 1);
        } else {
            // For 30 this passes 29 s in silence, and the next second brings one notification,
            // which is the warning or the reset. Nothing else may notify in between, so the
            // controller must not announce plain idle seconds.
            f.advance(std::chrono::seconds(idleEventAfter - 1));
            QCOMPARE(changed.size(), 1);
            f.advance(1s);
            QCOMPARE(changed.size(), 2);
        }
    }

    // ------------------------------------------------------------------ refused calls

    void refusedCallLeavesNoTrace_data() {
        // Each call here has to be refused without a cue, a notification, a changed value or a new
        // idle period. The first column tells whether the cart holds one lemonade.
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<Op>("prepare");
        QTest::addColumn<Op>("call");
        const Op none = [](Fixture&) {};
        // These values pass through simple comparisons in unexpected ways: every ordering test
        // with NaN is false, so a check such as "quantity <= 0" does not catch it.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();

        QTest::newRow("cart review with an empty cart")
            << false << none << Op([](Fixture& f) { f.flow->goToCartReview(); });
        QTest::newRow("payment with an empty cart")
            << false << none << Op([](Fixture& f) { f.flow->goToPayment(); });
        // The test starts every row with dine-in, so this asks for the channel already in use.
        QTest::newRow("switch to the current channel")
            << true << none
            << Op([](Fixture& f) { f.flow->switchOrderType(HospitalityServiceChannel::dineIn); });
        QTest::newRow("unknown channel name")
            << true << none << Op([](Fixture& f) { f.flow->selectOrderType(QStringLiteral("drive")); });
        QTest::newRow("blank category")
            << true << none << Op([](Fixture& f) { f.flow->selectCategory(QStringLiteral("  ")); });
        // The name is trimmed before it is compared, so the current category with spaces around it
        // is still the current one.
        QTest::newRow("selected category again") << true << none << Op([](Fixture& f) {
            f.flow->selectCategory(u' ' + f.flow->effectiveSelectedCategoryText() + u' ');
        });
        // The catalogue still offers this dish; the flag on the copy handed in is enough to refuse
        // it.
        QTest::newRow("sold-out dish") << true << none << Op([](Fixture& f) {
            Product p = f.product(kFondant);
            p.is86 = true;
            f.flow->addProductDirect(p);
        });
        // The opposite case: the copy looks available, but the catalogue says sold out. The
        // controller has to look the dish up by its id instead of believing the caller.
        QTest::newRow("dish sold out since it was shown")
            << true << Op([](Fixture& f) { f.soldOut(kOrange); }) << Op([](Fixture& f) {
                   Product shown = f.product(kOrange);
                   shown.is86 = false;
                   f.flow->addProductDirect(shown);
               });
        // A quantity must be finite and above zero. Letting NaN or infinity into a line would
        // spread through the subtotal and the item count.
        QTest::newRow("customised with quantity 0")
            << true << none
            << Op([](Fixture& f) { f.flow->addCustomizedItem(f.product(kBurger), 0, {}, {}); });
        QTest::newRow("customised with quantity -1")
            << true << none
            << Op([](Fixture& f) { f.flow->addCustomizedItem(f.product(kBurger), -1, {}, {}); });
        QTest::newRow("customised with quantity NaN")
            << true << none
            << Op([nan](Fixture& f) { f.flow->addCustomizedItem(f.product(kBurger), nan, {}, {}); });
        QTest::newRow("customised with an infinite quantity")
            << true << none
            << Op([inf](Fixture& f) { f.flow->addCustomizedItem(f.product(kBurger), inf, {}, {}); });
        // The same lookup protects the customised path, where a customer can spend a while
        // choosing options before adding the dish.
        QTest::newRow("customised dish sold out since it was shown")
            << true << Op([](Fixture& f) { f.soldOut(kBurger); }) << Op([](Fixture& f) {
                   Product shown = f.product(kBurger);
                   shown.is86 = false;
                   f.flow->addCustomizedItem(shown, 1, {}, {});
               });
        // One dish that is sold out refuses the whole menu, so no partial menu reaches the cart.
        QTest::newRow("set menu with a sold-out dish")
            << true << Op([](Fixture& f) { f.soldOut(kOrange); }) << Op([](Fixture& f) {
                   Product shown = f.product(kOrange);
                   shown.is86 = false;
                   f.flow->addComboMenu(lunchMenu(), {f.product(kBurger), shown});
               });
        QTest::newRow("quantity of line -1")
            << true << none << Op([](Fixture& f) { f.flow->updateItemQuantity(-1, 1); });
        // The cart has one line, at index 0, so 1 is the first index past the end.
        QTest::newRow("quantity past the last line")
            << true << none << Op([](Fixture& f) { f.flow->updateItemQuantity(1, -1); });
        // The line stays in the cart, but it may not grow once its dish is sold out. Lowering it
        // is still allowed, as the quantities test shows.
        QTest::newRow("increase a line whose dish sold out")
            << true << Op([](Fixture& f) { f.soldOut(kLemonade); })
            << Op([](Fixture& f) { f.flow->updateItemQuantity(0, 1); });
        QTest::newRow("quantity by NaN")
            << true << none << Op([nan](Fixture& f) { f.flow->updateItemQuantity(0, nan); });
        // Negative infinity would otherwise look like a very large decrease and remove the line.
        QTest::newRow("quantity by infinity")
            << true << none << Op([inf](Fixture& f) { f.flow->updateItemQuantity(0, -inf); });
        QTest::newRow("adjust by zero")
            << true << none << Op([](Fixture& f) { f.flow->adjustProductQuantity(kLemonade, 0); });
        // This call changes lines that exist; it does not add a dish, so the burger stays out.
        QTest::newRow("adjust a dish not in the cart")
            << true << none << Op([](Fixture& f) { f.flow->adjustProductQuantity(kBurger, 1); });
        QTest::newRow("remove line -1") << true << none << Op([](Fixture& f) { f.flow->removeItem(-1); });
        QTest::newRow("remove past the last line")
            << true << none << Op([](Fixture& f) { f.flow->removeItem(1); });
        QTest::newRow("clear an absent submit error")
            << true << none << Op([](Fixture& f) { f.flow->clearSubmitError(); });
        // Returns false without setting an error, unlike a refusal by a setting, which explains
        // itself to the customer.
        QTest::newRow("submit an empty cart")
            << false << none << Op([](Fixture& f) { QVERIFY(!f.submit(KioskPaymentMethod::counter)); });
        QTest::newRow("unknown payment method")
            << true << none << Op([](Fixture& f) { f.flow->submitOrder(QStringLiteral("cash")); });
        // An equal delay must not restart the period, or settings that arrive repeatedly would
        // keep an abandoned order open.
        QTest::newRow("same idle delay")
            << true << none << Op([](Fixture& f) { f.flow->updateIdleTimeoutSeconds(45); });
        // 9999 is limited to 3600 first and compared afterwards, so it equals the delay in use and
        // nothing happens.
        QTest::newRow("same idle delay after clamping")
            << true << Op([](Fixture& f) { f.flow->updateIdleTimeoutSeconds(3600); })
            << Op([](Fixture& f) { f.flow->updateIdleTimeoutSeconds(9999); });
    }
    void refusedCallLeavesNoTrace() {
        QFETCH(bool, withLine);
        QFETCH(Op, prepare);
        QFETCH(Op, call);

        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        if (withLine)
            f.flow->addProductDirect(f.product(kLemonade));
        prepare(f);
        // Read after the preparation, because one row changes the delay there.
        const int delay = f.flow->kioskAutoResetSeconds();
        f.advance(10s);
        const QVariantMap before = stateOf(*f.flow);
        const int kitchenOrders = static_cast<int>(f.client->kitchenOrders().size());
        // Drops the cues of the preparation, so the list has to be empty after the refused call.
        f.cues.clear();
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);

        call(f);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(f.cues.cueNames(), QStringList());
        // Compares everything a view can read, including the error and the order key, so a refusal
        // that leaves a partial change behind is noticed.
        QCOMPARE(stateOf(*f.flow), before);
        QCOMPARE(f.client->kitchenOrders().size(), kitchenOrders); // no order reached the client

        // The idle period was not restarted: it ends when it would have ended anyway.
        const int firstEvent = withLine && delay >= 25 ? delay - 15 : delay;
        // 10 s had passed before the call. With a line and 45 s the event is at 30, so 19 s stay
        // silent and the next one brings it. With an empty cart it is the reset at 45, after 34
        // silent seconds. A call that restarted the period would delay it by 10 s.
        f.advance(std::chrono::seconds(firstEvent - 10 - 1));
        QCOMPARE(changed.size(), 0);
        f.advance(1s);
        QCOMPARE(changed.size(), 1);
    }

    void disposedControllerIsSilent() {
        // Disposal happens at payment with a filled cart, so there is an idle timer to stop and a
        // state that each later call could spoil.
        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        f.flow->addProductDirect(f.product(kLemonade));
        f.flow->goToPayment();
        const QVariantMap before = stateOf(*f.flow);
        const qsizetype kitchenOrders = f.client->kitchenOrders().size();
        f.cues.clear();
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);

        f.flow->dispose();
        QVERIFY(f.flow->isDisposed());
        KioskFlowController& c = *f.flow;
        // From here each operation is called with arguments that would normally work, so what
        // keeps them quiet is the disposal and not a refusal of the values.
        c.startOrder();
        c.startWithOrderType(HospitalityServiceChannel::takeaway);
        c.selectOrderType(HospitalityServiceChannel::takeaway);
        c.switchOrderType(HospitalityServiceChannel::takeaway);
        c.goToCatalog();
        c.goToCartReview();
        c.goToPayment();
        c.goBack();
        c.resetToAttract();
        c.selectCategory(QStringLiteral("Desserts"));
        c.onCatalogUpdated();
        c.addProductDirect(f.product(kOrange));
        c.addCustomizedItem(f.product(kBurger), 1, {}, {});
        c.addComboMenu(lunchMenu(), {f.product(kBurger)});
        c.updateItemQuantity(0, 1);
        c.adjustProductQuantity(kLemonade, -1);
        c.removeItem(0);
        c.registerUserActivity();
        c.dismissIdleWarning();
        c.updateIdleTimeoutSeconds(100);
        c.setTableTentNumber(QStringLiteral("7"));
        c.clearSubmitError();
        // Submitting after disposal has to finish with false. A coroutine that did not complete
        // would leave this wait hanging.
        QVERIFY(!f.submit(KioskPaymentMethod::counter));
        // Long enough for any idle timer to fire, which shows that dispose() stopped the one that
        // was running.
        f.advance(3700s);

        QCOMPARE(changed.size(), 0);
        QCOMPARE(f.cues.cueNames(), QStringList());
        QCOMPARE(stateOf(c), before);
        QCOMPARE(f.client->kitchenOrders().size(), kitchenOrders);
    }

    // ------------------------------------------------------------------ navigation

    void resetKeepsChannelCategoryAndLastOrder() {
        // A tent number is required here, so the order goes through only because 14 is set before
        // it is submitted.
        Fixture f(DemoModeOptions{.kioskRequireTentNumber = true});
        f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        f.flow->selectCategory(QStringLiteral("Desserts"));
        f.flow->addProductDirect(f.product(kFondant));
        f.flow->setTableTentNumber(QStringLiteral("14"));
        f.flow->goToPayment();
        QVERIFY(f.submit(KioskPaymentMethod::counter));
        QCOMPARE(f.flow->step(), KioskStep::success);
        QCOMPARE(f.flow->cartItems().size(), 1); // the ticket still shows the order

        f.flow->resetToAttract();
        QCOMPARE(f.flow->step(), KioskStep::attract);
        QCOMPARE(f.flow->orderType(), HospitalityServiceChannel::dineIn);
        // The channel, the category and the facts of the last order survive the reset, while the
        // cart and the tent number belong to one customer and are cleared.
        QCOMPARE(f.flow->effectiveSelectedCategory(), QStringLiteral("Desserts"));
        QCOMPARE(f.flow->lastOrderNumber(), QStringLiteral("#107"));
        QCOMPARE(f.flow->lastBarcode(), QStringLiteral("QRVDEMO107"));
        QCOMPARE(f.flow->lastPaymentMethod(), KioskPaymentMethod::counter);
        // The total of the last order is kept apart from the cart: it stays at 48.00 although the
        // cart is empty by now.
        QCOMPARE(f.flow->totalTtc(), 48.0);
        QCOMPARE(f.flow->cartItems().size(), 0);
        QCOMPARE(f.flow->tableTentNumber(), std::nullopt);

        // The next customer starts on the last category chosen.
        f.flow->startOrder();
        // Starting again does not return to the first category, and the last order number stays
        // readable until another order replaces it.
        QCOMPARE(f.flow->effectiveSelectedCategory(), QStringLiteral("Desserts"));
        QCOMPARE(f.flow->lastOrderNumber(), QStringLiteral("#107"));
    }

    void channelAndTentNumber() {
        Fixture f;
        f.flow->startOrder();
        f.flow->setTableTentNumber(QStringLiteral(" 9 "));
        QCOMPARE(f.flow->tableTentNumber(), QStringLiteral("9"));
        // Choosing dine-in keeps a number typed earlier. Takeaway has no table, so it clears the
        // number below, both when chosen and when switched to.
        f.flow->selectOrderType(HospitalityServiceChannel::dineIn);
        QCOMPARE(f.flow->tableTentNumber(), QStringLiteral("9"));
        f.flow->selectOrderType(HospitalityServiceChannel::takeaway);
        QCOMPARE(f.flow->tableTentNumber(), std::nullopt);

        f.flow->switchOrderType(HospitalityServiceChannel::dineIn);
        f.flow->setTableTentNumber(QStringLiteral("9"));
        f.flow->switchOrderType(HospitalityServiceChannel::takeaway);
        QCOMPARE(f.flow->tableTentNumber(), std::nullopt);
        // Switching the channel leaves the customer on the step where they were.
        QCOMPARE(f.flow->step(), KioskStep::catalog);

        // A blank number clears it and leaves the error; a number clears the error.
        f.flow->switchOrderType(HospitalityServiceChannel::dineIn);
        // Applied to the client alone, without telling the controller, so the requirement has to
        // be read from the client when the order is submitted.
        f.client->_applySnapshot(J(R"({"kiosk_require_tent_number": true})"));
        f.flow->addProductDirect(f.product(kLemonade));
        f.flow->goToPayment();
        QVERIFY(!f.submit(KioskPaymentMethod::counter));
        // The missing number stops the order, and the error tells the customer what to enter.
        QCOMPARE(f.flow->submitError(), KioskFlowController::kTentRequiredText);
        f.flow->setTableTentNumber(QStringLiteral("   "));
        QCOMPARE(f.flow->tableTentNumber(), std::nullopt);
        // A blank entry does not solve the problem the error describes, so the error has to stay.
        QCOMPARE(f.flow->submitError(), KioskFlowController::kTentRequiredText);
        f.flow->setTableTentNumber(QStringLiteral("3"));
        QCOMPARE(f.flow->submitError(), std::nullopt);
    }

    void qmlFacingProperties() {
        Fixture f;
        // Views name steps and channels by text.
        f.flow->startWithOrderType(QStringLiteral("takeaway"));
        QCOMPARE(f.flow->stepName(), QStringLiteral("catalog"));
        // The property that a view binds to gives the same text as the C++ accessor.
        QCOMPARE(f.flow->property("step").toString(), QStringLiteral("catalog"));
        QCOMPARE(f.flow->property("orderType").toString(), QStringLiteral("takeaway"));
        QCOMPARE(f.flow->property("isDineIn").toBool(), false);
        f.flow->switchOrderType(QStringLiteral("dineIn"));
        QCOMPARE(f.flow->property("isDineIn").toBool(), true);
        f.flow->addProductDirect(f.product(kLemonade));
        // The count, the subtotal and the cart rows have to agree on one lemonade at 28.00.
        QCOMPARE(f.flow->property("totalItemCount").toInt(), 1);
        QCOMPARE(f.flow->property("subtotalTtc").toDouble(), 28.0);
        // The model is handed out as its base class, which is what a view expects, and the rows
        // are then read by role name.
        const auto* cart = f.flow->property("cartModel").value<QAbstractItemModel*>();
        QVERIFY(cart);
        const QVariantMap line = modelRows(*cart).value(0).toMap();
        QCOMPARE(line.value(QStringLiteral("label")).toString(), f.product(kLemonade).label);
        QCOMPARE(line.value(QStringLiteral("quantity")).toInt(), 1);
        QCOMPARE(line.value(QStringLiteral("lineTotalTtc")).toDouble(), 28.0);
        // Called by name, as a view does it. This works while the method stays a slot or is marked
        // invokable.
        QVERIFY(QMetaObject::invokeMethod(f.flow.get(), "goToPayment"));
        // Fixes the number of the payment step. A step inserted ahead of it would shift the number
        // and break views that use the index.
        QCOMPARE(f.flow->property("stepIndex").toInt(), 4);
    }

    // ------------------------------------------------------------------ catalogue views

    void availableCategories_data() {
        QTest::addColumn<QStringList>("productCategories");
        QTest::addColumn<QStringList>("masterCategories");
        QTest::addColumn<QStringList>("expected");
        // When no product has a usable category, the master's list is shown whole, in its order.
        // It is trimmed first, so " Plats " and "Plats" become one entry and the empty name goes.
        QTest::newRow("no product has a category")
            << QStringList{QStringLiteral("  "), QString()}
            << QStringList{QStringLiteral(" Plats "), QStringLiteral("Tous"), QStringLiteral("Plats"),
                           QString(), QStringLiteral("Desserts")}
            << QStringList{QStringLiteral("Plats"), QStringLiteral("Tous"), QStringLiteral("Desserts")};
        // Desserts has no product and is dropped, while Tous stays because it stands for
        // everything. Categories that the master does not list follow at the end, in the order in
        // which products first use them.
        QTest::newRow("unused left out but Tous, unlisted ones last")
            << QStringList{QStringLiteral("Plats"), QStringLiteral("Vins "), QStringLiteral("Boissons"),
                           QStringLiteral("Plats"), QStringLiteral(" Bières")}
            << QStringList{QStringLiteral("Desserts"), QStringLiteral("Tous"), QStringLiteral("Boissons"),
                           QStringLiteral("Plats")}
            << QStringList{QStringLiteral("Tous"), QStringLiteral("Boissons"), QStringLiteral("Plats"),
                           QStringLiteral("Vins"), QStringLiteral("Bières")};
        // Names are compared exactly after trimming, so neither listed name matches "entrées".
        // Both are unused and left out, and the product's own spelling is added.
        QTest::newRow("case and accents count")
            << QStringList{QStringLiteral("entrées")}
            << QStringList{QStringLiteral("Entrées"), QStringLiteral("entrees")}
            << QStringList{QStringLiteral("entrées")};
        // The order is that of first use, B before A, not alphabetical, and the second B adds
        // nothing.
        QTest::newRow("master lists nothing")
            << QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B")} << QStringList()
            << QStringList{QStringLiteral("B"), QStringLiteral("A")};
        QTest::newRow("nothing at all") << QStringList() << QStringList() << QStringList();
    }
    void availableCategories() {
        QFETCH(QStringList, productCategories);
        QFETCH(QStringList, masterCategories);
        QFETCH(QStringList, expected);
        Fixture f(std::nullopt);
        Json snapshot = Json::object();
        snapshot["products"] = productsIn(productCategories);
        snapshot["categories"] = namesJson(masterCategories);
        f.snapshot(snapshot);
        QCOMPARE(f.flow->availableCategories(), expected);
        // With nothing chosen yet, the first category is in effect; with an empty list there is
        // none rather than an empty name.
        QCOMPARE(f.flow->effectiveSelectedCategory(),
                 expected.isEmpty() ? std::nullopt : std::optional<QString>(expected.first()));
    }

    void categorySelectionFollowsTheCatalogue() {
        Fixture f(std::nullopt);
        Json snapshot = Json::object();
        snapshot["products"] = productsIn({QStringLiteral("Plats"), QStringLiteral(" Desserts "),
                                           QStringLiteral("desserts"), QStringLiteral("Desserts")});
        snapshot["categories"] =
            namesJson({QStringLiteral("Tous"), QStringLiteral("Plats"), QStringLiteral("Desserts")});
        f.snapshot(snapshot);
        // Tous is listed first and so is in effect, and it lets every product through, whatever
        // its category.
        QCOMPARE(f.flow->effectiveSelectedCategory(), QStringLiteral("Tous"));
        QCOMPARE(idsOf(f.flow->filteredProducts()), QList<qint64>({1, 2, 3, 4}));

        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);
        // The chosen name is trimmed before it is stored, so it matches the listed one.
        f.flow->selectCategory(QStringLiteral("  Desserts "));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.flow->effectiveSelectedCategory(), QStringLiteral("Desserts"));
        // Trimmed, case counts.
        QCOMPARE(idsOf(f.flow->filteredProducts()), QList<qint64>({2, 4}));

        // A category the catalogue no longer has gives way to the first one.
        snapshot["products"] = productsIn({QStringLiteral("Plats"), QStringLiteral("Grill")});
        snapshot["categories"] = namesJson({QStringLiteral("Grill"), QStringLiteral("Plats")});
        f.snapshot(snapshot);
        // Desserts is gone, so the first entry of the new list, Grill, takes over.
        QCOMPARE(f.flow->effectiveSelectedCategory(), QStringLiteral("Grill"));
        f.flow->selectCategory(QStringLiteral("Plats"));

        // No category left: none is effective and every product shows; the choice is kept.
        snapshot["products"] = productsIn({QString(), QStringLiteral(" ")});
        snapshot["categories"] = Json::array();
        f.snapshot(snapshot);
        QCOMPARE(f.flow->availableCategories(), QStringList());
        QCOMPARE(f.flow->effectiveSelectedCategory(), std::nullopt);
        // Without categories there is nothing to filter by. Showing no product would leave the
        // customer with an empty screen.
        QCOMPARE(idsOf(f.flow->filteredProducts()), QList<qint64>({1, 2}));
        snapshot["products"] = productsIn({QStringLiteral("Grill"), QStringLiteral("Plats")});
        snapshot["categories"] = namesJson({QStringLiteral("Grill"), QStringLiteral("Plats")});
        f.snapshot(snapshot);
        // Plats comes back into effect although Grill is first, which shows that the choice was
        // remembered while the catalogue had no categories.
        QCOMPARE(f.flow->effectiveSelectedCategory(), QStringLiteral("Plats"));
        QCOMPARE(idsOf(f.flow->filteredProducts()), QList<qint64>({2}));
    }

    void activeCombos() {
        Fixture f(std::nullopt);
        // A menu without the flag counts as active, so a is kept beside d. Both 0 and false switch
        // a menu off.
        f.snapshot(J(R"({"combo_menus": [{"id": "a", "name": "A"}, {"id": "b", "is_active": 0},
                                         {"id": "c", "is_active": false}, {"id": "d", "is_active": true}]})"));
        QStringList ids;
        for (const ComboMenu& menu : f.flow->activeCombos())
            ids << menu.id;
        QCOMPARE(ids, QStringList({QStringLiteral("a"), QStringLiteral("d")}));
    }

    // ------------------------------------------------------------------ prices and merging

    void priceOfAnAddedDish_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("rule");
        // The price changes of the chosen options. An empty list also means that the dish is added
        // directly instead of as a customised item.
        QTest::addColumn<QList<double>>("deltas");
        QTest::addColumn<double>("unitPrice");
        // The clock starts at 12:00, so this rule is in force. It sets the price of product 1 to
        // 9.60 whatever the catalogue says.
        const QString fixed96 = QStringLiteral(
            R"({"discount_type": "fixed_price", "discount_value": 9.6, "target_scope": "product", "target_product_id": 1,
                "start_time": "11:00", "end_time": "15:00"})");
        QTest::newRow("no rule") << 12.0 << QString() << QList<double>() << 12.0;
        QTest::newRow("rule price") << 12.0 << fixed96 << QList<double>() << 9.6;
        // Options are added on top of the rule's price: 9.60 + 1.50 + 0.50 = 11.60. The rule does
        // not discount them.
        QTest::newRow("rule price and modifiers") << 12.0 << fixed96 << QList<double>{1.5, 0.5} << 11.6;
        QTest::newRow("modifiers without a rule") << 12.0 << QString() << QList<double>{1.5, 0.5} << 14.0;
        // " plats " matches the category "Plats" after trimming and without regard to case; 20 %
        // off 12.00 is 9.60.
        QTest::newRow("category percent rule")
            << 12.0
            << QStringLiteral(
                   R"({"discount_type": "percent", "discount_value": 20, "target_scope": "category", "target_category": " plats ",
                "start_time": "11:00", "end_time": "15:00"})")
            << QList<double>() << 9.6;
        // The rule covers every product but starts at 17:00, so at noon the catalogue price
        // stands.
        QTest::newRow("rule outside its hours")
            << 12.0
            << QStringLiteral(
                   R"({"discount_type": "fixed_price", "discount_value": 5, "target_scope": "all",
                "start_time": "17:00", "end_time": "20:00"})")
            << QList<double>() << 12.0;
        // Rounded to 10.00 by the rule: within half a cent of the price, so no price of its own.
        QTest::newRow("within half a cent")
            << 10.004
            << QStringLiteral(
                   R"({"discount_type": "fixed_amount", "discount_value": 0.001, "target_scope": "all",
                "start_time": "11:00", "end_time": "15:00"})")
            << QList<double>() << 10.004;
    }
    void priceOfAnAddedDish() {
        QFETCH(double, price);
        QFETCH(QString, rule);
        QFETCH(QList<double>, deltas);
        QFETCH(double, unitPrice);
        Fixture f(std::nullopt);
        Json snapshot = Json::object();
        snapshot["products"] =
            Json::array({Json{{"id", 1}, {"label", "Tajine"}, {"category", "Plats"}, {"price_ttc", price}}});
        // One rule at most, so no row depends on which of several rules would win.
        snapshot["pricing_rules"] =
            rule.isEmpty() ? Json::array() : Json::array({Json::parse(rule.toStdString())});
        f.snapshot(snapshot);
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        if (deltas.isEmpty()) {
            // The direct path adds one piece; the customised path below adds two, which the
            // subtotal check takes into account.
            f.flow->addProductDirect(f.product(1));
        } else {
            std::vector<ProductModifier> modifiers;
            // The position serves as the modifier's id, so two options in one row stay different.
            for (qsizetype i = 0; i < deltas.size(); ++i)
                modifiers.push_back(modifier(QByteArray::number(i).constData(), "option", deltas[i]));
            f.flow->addCustomizedItem(f.product(1), 2, modifiers, {});
        }
        QCOMPARE(f.flow->cartItems().size(), 1);
        // In the last row 10.004 - 0.001 = 10.003 is rounded to 10.00. That is 0.004 away from the
        // catalogue price, less than half a cent, so the line keeps 10.004.
        QCOMPARE(f.flow->cartItems()[0].unitPriceTtc(), unitPrice);
        // The subtotal is the unit price times the quantity, so the options are charged for both
        // pieces: 11.60 twice gives 23.20.
        QCOMPARE(f.flow->subtotalTtc(), unitPrice * (deltas.isEmpty() ? 1 : 2));
    }

    void equalLinesMerge_data() {
        // Runs after two burgers with two options and the note "sans sel" are in the cart. If the
        // lines are equal, the first goes from 2 to 3; otherwise it stays at 2 and a second line
        // appears.
        QTest::addColumn<Op>("second");
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("firstQuantity");
        // Builds an operation that owns copies of its arguments, since it runs long after this
        // function has ended.
        const auto custom = [](qint64 id, double quantity, std::vector<ProductModifier> modifiers,
                               std::optional<QString> note) {
            return Op(
                [=](Fixture& f) { f.flow->addCustomizedItem(f.product(id), quantity, modifiers, note); });
        };
        const std::vector<ProductModifier> two = {modifier("a", "Sauce Poivre", 1.5),
                                                  modifier("b", "Cheddar", 0.5)};
        // The same two options in reverse. The order of tapping must not matter to the kitchen or
        // the price, so the lines merge.
        const std::vector<ProductModifier> swapped = {two[1], two[0]};
        QTest::newRow("same dish") << custom(kBurger, 1, two, QStringLiteral("sans sel")) << 1 << 3.0;
        QTest::newRow("note with spaces around it")
            << custom(kBurger, 1, two, QStringLiteral("  sans sel ")) << 1 << 3.0;
        QTest::newRow("modifiers in another order")
            << custom(kBurger, 1, swapped, QStringLiteral("sans sel")) << 1 << 3.0;
        QTest::newRow("another note") << custom(kBurger, 1, two, QStringLiteral("bien cuit")) << 2 << 2.0;
        // No note is different from a note: merging the two would send an instruction for a dish
        // that nobody gave it for.
        QTest::newRow("no note") << custom(kBurger, 1, two, std::nullopt) << 2 << 2.0;
        // Fewer options mean another price and another preparation, so the line stands on its own.
        QTest::newRow("fewer modifiers")
            << custom(kBurger, 1, {two[0]}, QStringLiteral("sans sel")) << 2 << 2.0;
        QTest::newRow("another dish") << custom(kVolaille, 1, two, QStringLiteral("sans sel")) << 2 << 2.0;
    }
    void equalLinesMerge() {
        QFETCH(Op, second);
        QFETCH(int, lines);
        QFETCH(double, firstQuantity);
        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        f.flow->addCustomizedItem(f.product(kBurger), 2,
                                  {modifier("a", "Sauce Poivre", 1.5), modifier("b", "Cheddar", 0.5)},
                                  QStringLiteral("sans sel"));
        second(f);
        QCOMPARE(f.flow->cartItems().size(), lines);
        QCOMPARE(f.flow->cartItems()[0].quantity, firstQuantity);
        // Whatever is added second, the first line keeps its own note, also when the other one
        // came with spaces around it.
        QCOMPARE(f.flow->cartItems()[0].note(), QStringLiteral("sans sel"));
    }

    // The price of a line is fixed when the line is created. Later pieces join it at that price,
    // even if a rule has started meanwhile.
    void mergedLineKeepsItsFirstPrice() {
        Fixture f(std::nullopt);
        f.snapshot(J(R"({"products": [{"id": 1, "label": "Tajine", "category": "Plats", "price_ttc": 10.0}],
                         "pricing_rules": [{"discount_type": "fixed_price", "discount_value": 8, "target_scope": "all",
                                            "start_time": "17:00", "end_time": "20:00"}]})"));
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->addProductDirect(f.product(1));
        // Five hours are 18,000,000,000 microseconds, too many for a 32-bit int. The LL on the
        // first factor makes the whole product 64 bits wide.
        f.scheduler.setNow(f.scheduler.now().addMicros(5LL * 3600 * 1000 * 1000)); // 17:00, the rule starts
        // Confirms that the rule is now in force; without this the unchanged price below would
        // prove nothing.
        QCOMPARE(f.client->effectivePriceForProduct(f.product(1)), 8.0);
        f.flow->addProductDirect(f.product(1));
        QCOMPARE(f.flow->cartItems().size(), 1);
        QCOMPARE(f.flow->cartItems()[0].quantity, 2.0);
        QCOMPARE(f.flow->cartItems()[0].unitPriceTtc(), 10.0);
        // 2 * 10.00, not 10.00 + 8.00.
        QCOMPARE(f.flow->subtotalTtc(), 20.0);
    }

    // ------------------------------------------------------------------ set menus

    void comboProductIds_data() {
        // A set menu is in no catalogue, so its product id is computed from its own id. These
        // fixed results make sure that the computation stays the same, also for an empty id and
        // for characters beyond ASCII.
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("abc") << QStringLiteral("abc") << qint64(-140331);
        QTest::newRow("empty") << QString() << qint64(-556261);
        QTest::newRow("Latin-1 accents") << QStringLiteral("menu_été") << qint64(-137585);
        QTest::newRow("beyond Latin-1") << QStringLiteral("€") << qint64(-141969);
        QTest::newRow("spaces and capitals") << QStringLiteral("Menu Midi") << qint64(-771055);
    }
    void comboProductIds() {
        QFETCH(QString, menuId);
        QFETCH(qint64, expected);
        QCOMPARE(deterministicComboProductId(menuId), expected);
    }

    void comboIdsStayInTheirRange() {
        // The computed ids stay within 800,000 negative numbers, from -819999 to -20000, apart
        // from the positive ids the dishes here have.
        for (int i = 0; i < 5000; ++i) {
            const qint64 id = deterministicComboProductId(QStringLiteral("menu-%1-ü€").arg(i));
            // Prints the id on failure, as the loop would otherwise not tell which one left the
            // range.
            QVERIFY2(id <= -20000 && id >= -819999, qPrintable(QString::number(id)));
        }
    }

    void comboMenuLine() {
        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        const ComboMenu menu = lunchMenu();
        // The chosen dishes do not become lines of their own: the whole menu is one line at the
        // menu's price.
        f.flow->addComboMenu(menu, {f.product(kBurger), f.product(kLemonade)});
        QCOMPARE(f.flow->cartItems().size(), 1);
        // A copy, because the cart changes further down while these values are still compared.
        const CartItem line = f.flow->cartItems()[0];
        const Product& p = line.product();
        QCOMPARE(p.id, deterministicComboProductId(QStringLiteral("menu_midi")));
        // The reference is the menu's id in capitals behind a fixed prefix.
        QCOMPARE(p.ref, QStringLiteral("FORMULE-MENU_MIDI"));
        QCOMPARE(p.label, QStringLiteral("Menu Midi"));
        QCOMPARE(p.priceTtc, 99.0);
        // 99.00 with 10 % VAT: 99 / 1.10 = 90.
        QCOMPARE(p.priceHt, 90.0);
        QCOMPARE(p.vatRate, 10.0);
        // A menu has no stock of its own, so it gets a fixed high figure and is marked as a
        // service.
        QCOMPARE(p.stockReel, 999.0);
        QCOMPARE(p.isService, qint64(1));
        QCOMPARE(p.category, QStringLiteral("Menus & Formules"));
        QCOMPARE(p.imagePath, QStringLiteral("menus/midi.jpg"));
        // Nothing to scan and no station of its own: these stay absent rather than empty.
        QCOMPARE(p.barcode, std::nullopt);
        QCOMPARE(p.kitchenStation, std::nullopt);
        QCOMPARE(line.course(), CourseType::main);
        QCOMPARE(line.unitPriceTtc(), 99.0);
        QCOMPARE(line.selectedModifiers().size(), std::size_t(0));
        // The dishes travel in the note, first as readable labels and then as ids in brackets,
        // 1003 and 1006. The kitchen can read the first part and a program the second.
        QCOMPARE(line.note(), f.product(kBurger).label + QStringLiteral(" + ") + f.product(kLemonade).label +
                                  QStringLiteral(" [COMBO_IDS:1003,1006]"));

        // The same choice again merges; another order of the same dishes does not.
        f.flow->addComboMenu(menu, {f.product(kBurger), f.product(kLemonade)});
        QCOMPARE(f.flow->cartItems().size(), 1);
        QCOMPARE(f.flow->cartItems()[0].quantity, 2.0);
        f.flow->addComboMenu(menu, {f.product(kLemonade), f.product(kBurger)});
        // Merging compares the notes, and another order of dishes gives another note, so a second
        // line appears.
        QCOMPARE(f.flow->cartItems().size(), 2);
        // Two menus on the first line and one on the second: 3 * 99 = 297.
        QCOMPARE(f.flow->subtotalTtc(), 297.0);

        // A set menu can always be increased; it is in no catalogue.
        f.flow->updateItemQuantity(0, 1);
        // The check for sold-out dishes must not treat a product missing from the catalogue as
        // unavailable, or menus could not be increased.
        QCOMPARE(f.flow->cartItems()[0].quantity, 3.0);

        // Nothing chosen, no VAT.
        ComboMenu bare = menu;
        bare.id = QStringLiteral("abc");
        // A rate of 0 leaves the net price equal to the gross one, 99.00.
        bare.vatRate = 0;
        f.flow->addComboMenu(bare, {});
        const CartItem last = f.flow->cartItems().last();
        // With no dish chosen the brackets stay, so a reader of the note finds the same form in
        // every case.
        QCOMPARE(last.note(), QStringLiteral("[COMBO_IDS:]"));
        QCOMPARE(last.product().id, qint64(-140331));
        QCOMPARE(last.product().ref, QStringLiteral("FORMULE-ABC"));
        QCOMPARE(last.product().priceHt, 99.0);
    }

    // ------------------------------------------------------------------ quantities

    void quantities() {
        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        f.flow->addProductDirect(f.product(kBurger));
        // The option makes this another line: 85.00 + 8.00 = 93.00.
        f.flow->addCustomizedItem(f.product(kBurger), 1, {modifier("c", "Cheddar", 8)}, {});
        f.flow->addCustomizedItem(f.product(kLemonade), 2.5, {}, {});
        // Counts the dish over both of its lines, 1 + 1.
        QCOMPARE(f.flow->quantityForProduct(kBurger), 2);
        QCOMPARE(f.flow->quantityForProduct(kLemonade), 3); // 2.5 counts as 3
        // 1 + 1 + 2.5 pieces are shown as a whole number, 5.
        QCOMPARE(f.flow->totalItemCount(), 5);
        // Money uses the exact 2.5 and not the rounded 3: 85 + 93 + 70 = 248.
        QCOMPARE(f.flow->subtotalTtc(), 85.0 + 93.0 + 2.5 * 28.0);

        // The later, customised line of the burger changes.
        f.flow->adjustProductQuantity(kBurger, 1);
        // The plain burger is left alone. When a dish has several lines, the one added last is
        // changed.
        QCOMPARE(f.flow->cartItems()[0].quantity, 1.0);
        QCOMPARE(f.flow->cartItems()[1].quantity, 2.0);

        // A dish sold out meanwhile: its line can still go down, not up.
        f.soldOut(kBurger);
        f.flow->updateItemQuantity(0, 1);
        QCOMPARE(f.flow->cartItems()[0].quantity, 1.0);
        f.flow->updateItemQuantity(0, -1);
        // The first line went from 1 to 0 and was removed, so the customised burger with its 2
        // pieces moves up to index 0, as the next checks show.
        QCOMPARE(f.flow->cartItems().size(), 2);
        QCOMPARE(f.flow->cartItems()[0].product().id, kBurger);
        QCOMPARE(f.flow->cartItems()[0].quantity, 2.0);

        // Emptied at payment: back to the catalogue.
        f.flow->goToPayment();
        f.flow->removeItem(1);
        // One line is left, so payment still makes sense and the step stays.
        QCOMPARE(f.flow->step(), KioskStep::payment);
        // Taking 5 from a line of 2 goes below zero. That removes the line instead of leaving a
        // negative quantity, and the cart is empty.
        f.flow->updateItemQuantity(0, -5);
        QCOMPARE(f.flow->cartItems().size(), 0);
        QCOMPARE(f.flow->step(), KioskStep::catalog);
    }

    // ------------------------------------------------------------------ modifier groups and suggestions

    void modifierGroupsOfAProduct() {
        Fixture f(std::nullopt);
        // The groups are listed from general to specific on purpose, so the sorted result cannot
        // come from the input order.
        f.snapshot(J(R"({"products": [{"id": 7, "label": "Burger", "category": "Burgers"},
                                      {"id": 8, "label": "Eau", "category": "Boissons"}],
                         "modifier_groups": [
                            {"id": "all", "is_required": 0, "modifiers": [{"id": "m1", "name": "Sel"}]},
                            {"id": "cat", "is_required": 0, "category_filter": "burgers", "modifiers": [{"id": "m2"}]},
                            {"id": "empty", "is_required": 1, "min_selections": 1, "product_ids": [7], "modifiers": []},
                            {"id": "named", "is_required": 1, "min_selections": 0, "product_ids": [7],
                             "modifiers": [{"id": "m3"}]},
                            {"id": "other", "is_required": 0, "product_ids": [99], "modifiers": [{"id": "m4"}]},
                            {"id": "min", "is_required": 0, "min_selections": 1, "category_filter": "Boissons",
                             "modifiers": [{"id": "m5"}]}]})"));
        QStringList burger;
        for (const ModifierGroup& g : f.flow->modifierGroupsForProduct(f.product(7)))
            burger << g.id;
        // Groups that name the product come first, then those for its category in any case, then
        // those for everything. The group without options is left out although it is required, as
        // the customer could not answer it.
        QCOMPARE(burger,
                 QStringList({QStringLiteral("named"), QStringLiteral("cat"), QStringLiteral("all")}));
        // The flag alone makes a group required, even with a minimum of 0. For product 8 it is the
        // other way round: the flag is off, but a minimum of one has the same effect.
        QVERIFY(f.flow->hasRequiredModifiers(f.product(7))); // required, no minimum
        QStringList water;
        for (const ModifierGroup& g : f.flow->modifierGroupsForProduct(f.product(8)))
            water << g.id;
        QCOMPARE(water, QStringList({QStringLiteral("min"), QStringLiteral("all")}));
        QVERIFY(f.flow->hasRequiredModifiers(f.product(8))); // a minimum of one

        f.snapshot(
            J(R"({"modifier_groups": [{"id": "all", "is_required": 0, "modifiers": [{"id": "m1"}]}]})"));
        // One optional group is left, so nothing has to be asked before the burger is added.
        QVERIFY(!f.flow->hasRequiredModifiers(f.product(7)));
    }

    void upsellSuggestions_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("disabled") << false << QString() << QList<qint64>();
        // Product 1 is already in the cart and 2 is sold out, so neither is suggested. Drinks,
        // sides, desserts and coffee are, while main dishes such as 8 and 10 are not.
        QTest::newRow("by course and category words")
            << true << QString() << QList<qint64>({3, 4, 5, 6, 7, 9});
        // A category named in the settings replaces that rule: it finds both main dishes, with
        // spaces and case ignored on either side.
        QTest::newRow("named category, any case")
            << true << QStringLiteral("  PLATS ") << QList<qint64>({10, 11});
    }
    void upsellSuggestions() {
        QFETCH(bool, enabled);
        QFETCH(QString, category);
        QFETCH(QList<qint64>, expected);
        Fixture f(std::nullopt);
        f.snapshot(J(R"({"products": [
            {"id": 1, "label": "Coca", "category": "Boissons", "price_ttc": 2},
            {"id": 2, "label": "Fanta", "category": "Boissons", "price_ttc": 2, "is_86": 1},
            {"id": 3, "label": "Sprite", "category": "Boissons", "price_ttc": 2},
            {"id": 4, "label": "Frites", "category": "Accompagnements", "price_ttc": 3},
            {"id": 5, "label": "Mousse", "category": "Desserts", "price_ttc": 4},
            {"id": 6, "label": "Express", "category": "Le Café du coin", "price_ttc": 2},
            {"id": 7, "label": "Orange", "category": "Jus frais", "price_ttc": 3},
            {"id": 8, "label": "Couscous", "category": "Spécialités", "price_ttc": 12},
            {"id": 9, "label": "Thé à la menthe", "category": "Autres", "price_ttc": 2},
            {"id": 10, "label": "Tajine", "category": " plats", "price_ttc": 12},
            {"id": 11, "label": "Pastilla", "category": "Plats ", "price_ttc": 14},
            {"id": 12, "label": "Soupe", "category": "Sodas", "price_ttc": 2}]})"));
        f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        // Puts the first drink in the cart, so a suggestion of it would be seen in the result.
        f.flow->addProductDirect(f.product(1));
        // A changed copy is passed in, so the settings held by the client stay as they are.
        RestaurantVisualIdentity identity = f.client->visualIdentity();
        identity.upsellEnabled = enabled;
        // An empty cell stands for "no category named", which is not the same as naming an empty
        // one.
        identity.upsellCategory = category.isEmpty() ? std::nullopt : std::optional<QString>(category);
        QCOMPARE(idsOf(f.flow->computeUpsellProducts(identity)), expected);
    }

    // ------------------------------------------------------------------ idle timer

    void idleTimeline_data() {
        // The warning needs a filled cart and a delay of at least 25 s, and it lasts 15 s. With -1
        // no warning is expected.
        QTest::addColumn<qint64>("delay");
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<int>("warningAt");
        QTest::addColumn<int>("resetAt");
        QTest::newRow("45 s with a cart") << qint64(45) << true << 30 << 45;
        QTest::newRow("45 s, empty cart") << qint64(45) << false << -1 << 45;
        // The shortest delay with a warning: 25 - 15 leaves 10 quiet seconds. One second less, in
        // the next row, and the reset comes without one.
        QTest::newRow("25 s with a cart") << qint64(25) << true << 10 << 25;
        QTest::newRow("24 s with a cart") << qint64(24) << true << -1 << 24;
        QTest::newRow("20 s with a cart") << qint64(20) << true << -1 << 20;
        // 5 is raised to 10, which is too short for a warning even with a filled cart.
        QTest::newRow("5 s is 10 s") << qint64(5) << true << -1 << 10;
        // Limited to 3600, so the warning comes at 3600 - 15 = 3585.
        QTest::newRow("7200 s is 3600 s") << qint64(7200) << true << 3585 << 3600;
    }
    void idleTimeline() {
        QFETCH(qint64, delay);
        QFETCH(bool, withLine);
        QFETCH(int, warningAt);
        QFETCH(int, resetAt);
        Fixture f(DemoModeOptions{}, delay);
        f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        if (withLine)
            f.flow->addProductDirect(f.product(kLemonade));
        QList<int> shown; // the warning's seconds at each notification while it shows
        // Reads the countdown at each notification instead of each second, so a repeated or
        // missing notification changes the list.
        connect(f.flow.get(), &KioskFlowController::changed, this, [&] {
            if (f.flow->idleWarningVisible())
                shown.append(f.flow->idleWarningSecondsLeft());
        });

        int firstWarning = -1;
        int reset = -1;
        // Moves on second by second to find the exact moment of each event. The limit of five
        // extra seconds ends the loop if the reset does not come.
        for (int t = 1; t <= resetAt + 5 && reset < 0; ++t) {
            f.advance(1s);
            if (firstWarning < 0 && f.flow->idleWarningVisible())
                firstWarning = t;
            if (f.flow->step() == KioskStep::attract)
                reset = t;
        }
        QCOMPARE(firstWarning, warningAt);
        QCOMPARE(reset, resetAt);
        // The reset leaves nothing for the next customer: no cart, no warning, and a countdown
        // that is back at 15.
        QCOMPARE(f.flow->cartItems().size(), 0);
        QCOMPARE(f.flow->idleWarningVisible(), false);
        QCOMPARE(f.flow->idleWarningSecondsLeft(), 15);
        if (warningAt >= 0) {
            // For 45 s: the warning appears at second 30 with 15 and falls by one each second to 1
            // at second 44. At second 45 the reset hides it.
            QList<int> countdown;
            for (int s = 15; s >= 1; --s)
                countdown << s;
            QCOMPARE(shown, countdown); // 0 is never shown
        } else {
            QCOMPARE(shown, QList<int>());
        }
    }

    void touchesDuringTheIdlePeriod() {
        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        f.flow->addProductDirect(f.product(kLemonade));
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);
        f.advance(20s);
        f.flow->registerUserActivity(); // a new idle period, no notification
        // A touch has no visible effect, so views are not asked to redraw for it.
        QCOMPARE(changed.size(), 0);
        // 49 s after the dish was added, and still no warning: the touch at 20 s moved it from
        // second 30 to second 50.
        f.advance(29s);
        QVERIFY(!f.flow->idleWarningVisible());
        f.advance(1s);
        QVERIFY(f.flow->idleWarningVisible());

        // A touch during the warning changes nothing: the countdown goes on.
        f.advance(5s);
        f.flow->registerUserActivity();
        // 15 - 5 = 10, as if nobody had touched the screen. During the warning it takes
        // dismissIdleWarning() or an operation to stay.
        QCOMPARE(f.flow->idleWarningSecondsLeft(), 10);
        f.advance(10s);
        QCOMPARE(f.flow->step(), KioskStep::attract);
    }

    void dismissingTheWarning() {
        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        f.flow->addProductDirect(f.product(kLemonade));
        // 30 s of silence and 5 s of warning, so 10 s are left.
        f.advance(35s);
        QCOMPARE(f.flow->idleWarningSecondsLeft(), 10);
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);
        f.flow->dismissIdleWarning();
        QCOMPARE(changed.size(), 1);
        QVERIFY(!f.flow->idleWarningVisible());
        // The countdown goes back to 15 at once, so the next warning does not start from an old
        // value.
        QCOMPARE(f.flow->idleWarningSecondsLeft(), 15);
        // A whole new idle period.
        f.advance(29s);
        // No notification during these 29 s also shows that the old countdown has stopped ticking.
        QCOMPARE(changed.size(), 1);
        QVERIFY(!f.flow->idleWarningVisible());
        f.advance(1s);
        QVERIFY(f.flow->idleWarningVisible());

        // Another operation that restarts the idle timer also hides the warning.
        f.flow->updateItemQuantity(0, 1);
        // Changing the cart proves that the customer is there, so no separate dismissal is needed.
        QVERIFY(!f.flow->idleWarningVisible());
        QCOMPARE(f.flow->idleWarningSecondsLeft(), 15);

        // Without a warning showing, it only starts a new idle period.
        f.advance(20s);
        changed.clear();
        // 20 s of the period have passed. Nothing visible changes, so there is no notification,
        // but the warning now comes 30 s after this call and not after 10.
        f.flow->dismissIdleWarning();
        QCOMPARE(changed.size(), 0);
        f.advance(29s);
        QVERIFY(!f.flow->idleWarningVisible());
        f.advance(1s);
        QVERIFY(f.flow->idleWarningVisible());
    }

    void newIdleDelay() {
        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        f.advance(20s);
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);
        // 20 s have already passed. Counted from the start of the old period, a delay of 10 s
        // would end at once; the customer gets 10 s from now instead.
        f.flow->updateIdleTimeoutSeconds(5); // used as 10, and a new period starts now
        QCOMPARE(f.flow->kioskAutoResetSeconds(), 10);
        QCOMPARE(changed.size(), 0);
        f.advance(9s);
        // The cart is empty and the delay is below 25 s, so nothing announces the reset that
        // follows one second later.
        QCOMPARE(f.flow->step(), KioskStep::catalog);
        f.advance(1s);
        QCOMPARE(f.flow->step(), KioskStep::attract);
        f.flow->updateIdleTimeoutSeconds(99999);
        QCOMPARE(f.flow->kioskAutoResetSeconds(), 3600);
    }

    void noIdleTimerOnAttractAndSuccess() {
        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->addProductDirect(f.product(kLemonade));
        f.flow->goToPayment();
        // At payment a touch restarts the idle timer, so one is certainly running when the order
        // is submitted and has to be stopped.
        f.flow->registerUserActivity();
        QVERIFY(f.submit(KioskPaymentMethod::counter));
        // Touches on the success step start no idle timer; only the 12 s countdown runs.
        f.flow->registerUserActivity();
        // On other steps this call restarts the idle period; here it must not, or a second timer
        // would compete with the countdown.
        f.flow->setTableTentNumber(QStringLiteral("4"));
        f.advance(11s);
        QCOMPARE(f.flow->step(), KioskStep::success);
        QVERIFY(!f.flow->idleWarningVisible());
        f.advance(1s);
        QCOMPARE(f.flow->step(), KioskStep::attract);
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);
        f.flow->registerUserActivity();
        // Choosing a category still works on the attract step and notifies, but it does not start
        // a timer there.
        f.flow->selectCategory(QStringLiteral("Desserts"));
        QCOMPARE(changed.size(), 1);
        f.advance(3700s);
        QCOMPARE(changed.size(), 1);
    }

    // ------------------------------------------------------------------ success countdown

    void successCountdown() {
        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->addProductDirect(f.product(kLemonade));
        f.flow->goToPayment();
        // One second before the idle warning is due. If submitting did not stop that timer, the
        // warning would appear one second into the success countdown.
        f.advance(29s);
        QList<int> seconds;
        connect(f.flow.get(), &KioskFlowController::changed, this, [&] {
            // Marks any other step with -1, so the moments before and after success can be seen in
            // the same list.
            seconds.append(f.flow->step() == KioskStep::success ? f.flow->successSecondsLeft() : -1);
        });
        QVERIFY(f.submit(KioskPaymentMethod::counter));
        QCOMPARE(f.cues.cueNames().last(), QStringLiteral("click"));
        QCOMPARE(f.flow->successSecondsLeft(), 12);
        f.advance(12s);
        // Submitting, then success at 12, 11 down to 1, then the reset.
        QCOMPARE(seconds, QList<int>({-1, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, -1}));
        QCOMPARE(f.flow->step(), KioskStep::attract);
        QCOMPARE(f.flow->cartItems().size(), 0);
        // A countdown that ran to its end stays at 0. It is set to 12 again by the next accepted
        // order.
        QCOMPARE(f.flow->successSecondsLeft(), 0);
        QCOMPARE(f.flow->lastOrderNumber(), QStringLiteral("#107"));
    }

    void leavingSuccessEndsItsCountdown() {
        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->addProductDirect(f.product(kLemonade));
        // The order is submitted straight from the catalogue; the payment step is not a condition
        // for it.
        QVERIFY(f.submit(KioskPaymentMethod::counter));
        // 12 - 5 leaves 7 s of the countdown.
        f.advance(5s);
        f.flow->startOrder();
        QCOMPARE(f.flow->step(), KioskStep::orderType);
        f.flow->selectOrderType(HospitalityServiceChannel::takeaway);
        f.flow->addProductDirect(f.product(kOrange));
        f.advance(10s); // past the end of the old countdown
        QCOMPARE(f.flow->step(), KioskStep::catalog);
        // The one line is the orange juice. Leaving success emptied the old cart, and the old
        // countdown did not empty the new one.
        QCOMPARE(f.flow->cartItems().size(), 1);
        // Stopped where it was left, at 7, which shows that it has not ticked since.
        QCOMPARE(f.flow->successSecondsLeft(), 7);
    }

    void disposeStopsCountdowns_data() {
        QTest::addColumn<bool>("duringSuccess");
        QTest::newRow("idle warning") << false;
        QTest::newRow("success") << true;
    }
    void disposeStopsCountdowns() {
        QFETCH(bool, duringSuccess);
        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->addProductDirect(f.product(kLemonade));
        if (duringSuccess)
            QVERIFY(f.submit(KioskPaymentMethod::counter));
        // 33 s is 3 s into the idle warning, and 3 s is within the success countdown, so either
        // way a countdown is ticking when dispose() is called.
        f.advance(duringSuccess ? 3s : 33s);
        QVERIFY(duringSuccess ? f.flow->step() == KioskStep::success : f.flow->idleWarningVisible());
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);
        f.flow->dispose();
        // Longer than what was left of either countdown, so a timer that survived would notify or
        // reset.
        f.advance(60s);
        QCOMPARE(changed.size(), 0);
        // The controller stays frozen on the step it had, with its cart; disposal is not a reset.
        QCOMPARE(f.flow->step(), duringSuccess ? KioskStep::success : KioskStep::catalog);
        QCOMPARE(f.flow->cartItems().size(), 1);
    }

    // ------------------------------------------------------------------ submission

    void submissionRefusedBySettings_data() {
        // The chosen payment method is checked before the tent number, so when several settings
        // refuse an order the customer is told about the method first.
        QTest::addColumn<bool>("counterAllowed");
        QTest::addColumn<bool>("cardEnabled");
        QTest::addColumn<bool>("tentRequired");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("expected");
        const QString counterText = KioskFlowController::kCounterDisabledText;
        const QString cardText = KioskFlowController::kCardDisabledText;
        const QString tentText = KioskFlowController::kTentRequiredText;
        QTest::newRow("counter disabled comes first") << false << false << true << "dineIn"
                                                      << "counter" << counterText;
        QTest::newRow("card terminal off before the tent") << true << false << true << "dineIn"
                                                           << "card" << cardText;
        // The counter setting concerns counter payments alone, so the card's own text is shown.
        QTest::newRow("card terminal off, counter disabled") << false << false << false << "takeaway"
                                                             << "card" << cardText;
        QTest::newRow("tent missing") << true << false << true << "dineIn"
                                      << "counter" << tentText;
        // With the terminal enabled the method passes, and the missing number is what remains.
        QTest::newRow("tent missing, card enabled") << true << true << true << "dineIn"
                                                    << "card" << tentText;
    }
    void submissionRefusedBySettings() {
        QFETCH(bool, counterAllowed);
        QFETCH(bool, cardEnabled);
        QFETCH(bool, tentRequired);
        QFETCH(QString, channel);
        QFETCH(QString, method);
        QFETCH(QString, expected);
        Fixture f(DemoModeOptions{.kioskTpeEnabled = cardEnabled,
                                  .kioskAllowCounterPay = counterAllowed,
                                  .kioskRequireTentNumber = tentRequired});
        f.flow->startWithOrderType(channel);
        f.flow->addProductDirect(f.product(kLemonade));
        f.flow->goToPayment();
        // The number is needed for dine-in alone, so a takeaway order is not held up by the
        // setting.
        QCOMPARE(f.flow->isMissingRequiredTent(), tentRequired && channel == u"dineIn");
        const qsizetype kitchenOrders = f.client->kitchenOrders().size();
        f.cues.clear();
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);
        // The name is dereferenced without a check, so the method column has to hold real member
        // names.
        QVERIFY(!f.submit(*enumByName<KioskPaymentMethod>(method)));
        QCOMPARE(f.flow->submitError(), expected);
        // Just the error is announced. The order did not reach the submitting state, so views do
        // not flash a progress display.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.cues.cueNames(), QStringList());
        QCOMPARE(f.flow->step(), KioskStep::payment);
        QCOMPARE(f.flow->isSubmitting(), false);
        QCOMPARE(f.client->kitchenOrders().size(), kitchenOrders); // the client was not called
        // The error stays until something clears it, and the idle timer runs again.
        f.advance(29s);
        // Time does not clear the error: it is still there one second before the idle warning.
        QCOMPARE(f.flow->submitError(), expected);
        f.advance(1s);
        QVERIFY(f.flow->idleWarningVisible());
        f.flow->goToCartReview();
        // Moving to another step drops the error, as it belonged to the attempt made at payment.
        QCOMPARE(f.flow->submitError(), std::nullopt);
    }

    void demoOrderAccepted_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("tent");
        // The number that should reach the kitchen; an empty text stands for none.
        QTest::addColumn<QString>("sentTent");
        QTest::newRow("dine-in with its tent") << "dineIn"
                                               << "12"
                                               << "12";
        // A number typed after choosing takeaway is kept by the controller, yet it must not be
        // sent, as no table belongs to the order.
        QTest::newRow("takeaway with a tent typed") << "takeaway"
                                                    << "12" << QString();
        QTest::newRow("dine-in without a tent, none required") << "dineIn" << QString() << QString();
    }
    void demoOrderAccepted() {
        QFETCH(QString, channel);
        QFETCH(QString, tent);
        QFETCH(QString, sentTent);
        Fixture f;
        f.flow->startWithOrderType(channel);
        // Set after the channel, because choosing takeaway clears the number.
        f.flow->setTableTentNumber(tent);
        f.flow->addProductDirect(f.product(kLemonade));
        f.flow->addCustomizedItem(f.product(kBurger), 2, {modifier("c", "Cheddar", 8)},
                                  QStringLiteral("sans sel"));
        f.flow->goToPayment();
        f.cues.clear();
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);

        QVERIFY(f.submit(KioskPaymentMethod::counter));
        // One notification when sending starts and one when the order is accepted, with step,
        // number and total already in place.
        QCOMPARE(changed.size(), 2); // submitting, then accepted
        QCOMPARE(f.cues.cueNames(), kClick);
        QCOMPARE(f.flow->step(), KioskStep::success);
        QCOMPARE(f.flow->isSubmitting(), false);
        QCOMPARE(f.flow->submitError(), std::nullopt);
        QCOMPARE(f.flow->lastOrderNumber(), QStringLiteral("#107"));
        QCOMPARE(f.flow->lastBarcode(), QStringLiteral("QRVDEMO107"));
        QCOMPARE(f.flow->lastPaymentMethod(), KioskPaymentMethod::counter);
        // 28 + 186 = 214.
        QCOMPARE(f.flow->totalTtc(), 28.0 + 2 * 93.0); // the demo gives no total: the cart's
        QCOMPARE(f.flow->cartItems().size(), 2);

        // What reached the client.
        const QList<KitchenOrder> orders = f.client->kitchenOrders();
        // Looks for the order by its number and not by its position, as the demo may hold other
        // orders. The check that follows guards the dereferences below it.
        const auto sent = std::find_if(orders.begin(), orders.end(),
                                       [](const KitchenOrder& o) { return o.orderNumber == u"#107"; });
        QVERIFY(sent != orders.end());
        // An absent number and an empty one are treated alike here; what matters is that no number
        // is sent.
        QCOMPARE(sent->tentNumber.value_or(QString()), sentTent);
        QCOMPARE(sent->items.size(), std::size_t(2));
        // The lines arrive in the order of the cart, so index 1 is the burger with its quantity
        // and note.
        QCOMPARE(sent->items[1].quantity, 2.0);
        QCOMPARE(sent->items[1].notes, QStringLiteral("sans sel"));
    }

    void demoCardRefusalShowsItsMessage() {
        // With the terminal enabled the controller's own check passes, so this time it is the
        // client that refuses.
        Fixture f(DemoModeOptions{.kioskTpeEnabled = true});
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->addProductDirect(f.product(kLemonade));
        f.flow->goToPayment();
        QVERIFY(!f.submit(KioskPaymentMethod::card));
        // The client's text is shown unchanged, so the customer learns to pay at the counter.
        QCOMPARE(f.flow->submitError(),
                 QStringLiteral("Paiement par carte borne indisponible sans autorisation TPE validée. "
                                "Veuillez régler au comptoir."));
        QCOMPARE(f.flow->step(), KioskStep::payment);
        QCOMPARE(f.flow->cartItems().size(), 1);
        // Still the starting value: a refused order must not replace the number of the last
        // accepted one.
        QCOMPARE(f.flow->lastOrderNumber(), QStringLiteral("001"));
    }

    void orderQueuedWithoutMaster() {
        // A client that knows no master stores the order in its outbox and says so.
        Fixture f(std::nullopt);
        f.snapshot(J(R"({"products": [{"id": 1, "label": "Tajine", "category": "Plats", "price_ttc": 12.0},
                                      {"id": 2, "label": "Thé", "category": "Boissons", "price_ttc": 2.0}]})"));
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->addProductDirect(f.product(1));
        f.flow->goToPayment();
        // The order is stored but not confirmed, so the result is false and the customer stays at
        // payment with the cart intact.
        QVERIFY(!f.submit(KioskPaymentMethod::counter));
        QCOMPARE(f.flow->submitError(),
                 QStringLiteral("Hors ligne — opération enregistrée dans la file d'attente locale."));
        QCOMPARE(f.flow->step(), KioskStep::payment);
        QCOMPARE(f.flow->cartItems().size(), 1);
        QCOMPARE(f.client->offlineOutboxSize(), 1);
        // Made for the first attempt and kept afterwards, so a repeated attempt can be recognised
        // as the same order.
        const std::optional<QString> key = f.flow->pendingOrderKey();
        QVERIFY(key && !key->isEmpty());

        // The same cart again is the same order: the outbox keeps one.
        QVERIFY(!f.submit(KioskPaymentMethod::counter));
        // Without the kept key, a customer who taps twice would have the order prepared twice once
        // the queue is sent.
        QCOMPARE(f.client->offlineOutboxSize(), 1);
        QCOMPARE(f.flow->pendingOrderKey(), key);

        // Another cart is another order.
        f.flow->addProductDirect(f.product(2));
        // The key stands for one exact cart, so any added dish drops it. Keeping it would let the
        // larger order pass for the one already queued.
        QCOMPARE(f.flow->pendingOrderKey(), std::nullopt);
        QVERIFY(!f.submit(KioskPaymentMethod::counter));
        QCOMPARE(f.client->offlineOutboxSize(), 2);
        // The new attempt gets a key of its own, which is why the outbox now holds two orders.
        QVERIFY(f.flow->pendingOrderKey() != key);
    }

    void fallbackCounterBarcode_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("barcode");
        // Everything but ASCII letters and digits is dropped, then a K is put in front.
        QTest::newRow("digits") << "42"
                                << "K42";
        // "k-17" becomes "k17". It already starts with k, so it is put in capitals instead of
        // getting a second K.
        QTest::newRow("lower-case k") << "k-17"
                                      << "K17";
        QTest::newRow("letter and digits") << "A-042"
                                           << "KA042";
        QTest::newRow("hash") << "#12"
                              << "K12";
        // Nothing usable is left, so a fixed code takes its place; a bare K could not be told from
        // another order's.
        QTest::newRow("punctuation only") << "#-/"
                                          << "K001";
        QTest::newRow("empty") << ""
                               << "K001";
        QTest::newRow("letters keep their case") << "ab-3"
                                                 << "Kab3";
        // Compare the row before: capitals are applied when the text starts with k, so "kab3"
        // changes as a whole while "ab3" keeps its letters.
        QTest::newRow("starting with k is upper-cased") << "kab3"
                                                        << "KAB3";
        // The degree sign, the Arabic digit and the é are dropped, although Unicode counts two of
        // them as a digit and a letter. "N7" is left.
        QTest::newRow("non-ASCII dropped") << "N°٣7é"
                                           << "KN7";
    }
    void fallbackCounterBarcode() {
        QFETCH(QString, number);
        QFETCH(QString, barcode);
        // A static function of the text alone, so no client or controller is needed.
        QCOMPARE(KioskFlowController::_buildFallbackCounterBarcode(number), barcode);
    }
};

// These tests create no windows, so a core application with its event loop is enough to wait for
// the submissions.
QTEST_GUILESS_MAIN(TestKioskFlowController)
#include "tst_kiosk_flow_controller.moc"
