// The modifier dialog on screen, opened on a real flow controller and tapped with real input
// events: a customised dish reaching the cart, a refused confirmation, the ways it closes with
// nothing, an overlay above it taking its own taps, and grabs of its layouts.
#include "controllers/kiosk_flow_controller.h"
#include "screens/kiosk_customization_result.h"
#include "theme/kiosk_theme_tokens.h"
#include "utils/kiosk_qml_module.h"

#include "client_rig.h"
#include "qorva_sound_cue.h"
#include "view_harness.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// Demo restaurant dishes.
constexpr qint64 kCaesar = 1001; // one optional group (sauces)
// One burger costs 93 DH with the cheddar extra in the tests below, so a change of the demo prices
// breaks the totals they expect.
constexpr qint64 kBurger = 1003; // cooking (required, "Saignant" by default), sauces, extras

// The shell's side of the dialog as a small document: it opens the dialog for a product and adds
// its answer to the cart; two overlays above the dialog stand for the idle warning.
const QByteArray kHost = R"(
import QtQuick
import QtQuick.Controls
import Qorva.Kiosk

Item {
    id: host

    property KioskFlowController controller
    property kioskThemeTokens tokens
    property bool isArabic: false
    property int resolvedCount: 0
    property bool lastHadResult: false
    property int warningTaps: 0
    property int warningPopupTaps: 0
    property bool warningShown: false
    property bool warningPopupShown: false

    function show(productId) {
        return dialog.show(productId, host.controller, host.tokens, host.isArabic);
    }

    KioskModifierDialog {
        id: dialog

        objectName: "dialog"
        onResolved: result => {
            host.resolvedCount += 1;
            host.lastHadResult = !!result;
            if (result)
                dialog.addToCart(result);
        }
    }

    // An item of the overlay above the dialog.
    Rectangle {
        parent: dialog.parent
        z: 100
        visible: host.warningShown
        x: 0
        y: 0
        width: 120
        height: 120
        color: host.tokens.warning

        MouseArea {
            objectName: "warning_item"
            anchors.fill: parent
            onClicked: host.warningTaps += 1
        }
    }

    // A modal popup above the dialog.
    Popup {
        visible: host.warningPopupShown
        z: 100
        x: (host.width - width) / 2
        y: host.height - height - 8
        width: 160
        height: 80
        modal: true
        closePolicy: Popup.NoAutoClose
        enter: Transition {}
        exit: Transition {}

        contentItem: MouseArea {
            objectName: "warning_popup"
            onClicked: host.warningPopupTaps += 1
        }
    }
}
)";

// A catalogue whose dish 7 has a required group without default and an optional one.
Json requiredCatalogue() {
    // Neither meat is a default, so the dialog opens on dish 7 with 0 of the 1 required choice
    // made and a confirmation is refused until one is tapped. The "is_default" flags must stay 0
    // for that.
    return J(R"({
        "currency_symbol": "DH",
        "products": [{"id": 7, "label": "Couscous royal", "category": "Plats", "price_ttc": 90}],
        "modifier_groups": [
            {"id": "viande", "name": "Viande", "is_required": 1, "min_selections": 1, "max_selections": 1,
             "modifiers": [{"id": "agneau", "group_id": "viande", "name": "Agneau", "is_default": 0},
                           {"id": "poulet", "group_id": "viande", "name": "Poulet", "is_default": 0}]},
            {"id": "extras", "name": "Extras", "is_required": 0, "min_selections": 0, "max_selections": 0,
             "modifiers": [{"id": "raisins", "group_id": "extras", "name": "Raisins", "is_default": 0,
                            "price_delta": 5}]}
        ]})");
}

// Holds the whole chain under one test: the client from the base, the flow controller built on it,
// and the window whose document gets a raw pointer to that controller. Each link needs the one
// before it to be alive, which fixes the order of both construction and destruction.
struct Fixture : ClientRig {
    QorvaSoundCueRecorder cues;
    std::unique_ptr<KioskFlowController> flow;
    std::unique_ptr<ViewHarness> h;
    QQuickItem* host = nullptr;

    // With demo set the client serves the demo restaurant, whose dish ids are the constants above.
    // Without it the client gets requiredCatalogue(), where only dish 7 exists. The order is
    // started as takeaway before the document loads, so the dialog always opens on a running
    // order.
    explicit Fixture(QSize size = QSize(1080, 1920), bool arabic = false, bool demo = true) {
        if (demo)
            client->enterDemoMode();
        else
            client->_applySnapshot(requiredCatalogue());
        // 45 is the idle delay in seconds: the "idle reset" case advances the virtual clock by
        // exactly that much and expects the attract step.
        flow = std::make_unique<KioskFlowController>(*client, 45);
        flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        // Drops any cue recorded during the setup, because the tests compare the complete list of
        // cues and not just the last one.
        cues.clear();
        h = std::make_unique<ViewHarness>(size);
        // The document receives the controller as a plain pointer and does not keep it alive, so
        // flow has to exist before this call and outlive h.
        host = h->loadData(
            kHost, {
                       {QStringLiteral("controller"), QVariant::fromValue(flow.get())},
                       {QStringLiteral("tokens"), QVariant::fromValue(KioskThemeTokens::from(
                                                      client->visualIdentity(), arabic, client->demoMode()))},
                       {QStringLiteral("isArabic"), arabic},
                   });
    }
    // The window goes first because its items still point to the controller, then the controller
    // because it was built on the client. The client belongs to the base and would otherwise
    // outlive the members of this struct; resetting it here ends it while the cue recorder still
    // exists.
    ~Fixture() {
        h.reset();
        flow.reset();
        client.reset();
    }

    // Calls the document's show() function by name. Its parameter and return value are untyped in
    // QML, so both have to travel as QVariant. If the call fails, opened stays invalid and reads
    // as false, the same as a dialog that refused to open. Settling before the return lets a test
    // tap straight away.
    bool show(qint64 productId) {
        QVariant opened;
        QMetaObject::invokeMethod(host, "show", Q_RETURN_ARG(QVariant, opened), Q_ARG(QVariant, productId));
        h->settle();
        return opened.toBool();
    }
    // A card that cannot be found counts as closed, so the test for null must come before
    // isShown(). The closing tests poll this until it turns false.
    bool dialogShown() const {
        QQuickItem* card = h->find(QStringLiteral("kiosk_modifier_dialog"));
        return card && ViewHarness::isShown(card);
    }
    // Counts the dialog's answers, with or without a result. A refused confirmation must leave it
    // at 0, and a closed dialog must bring it to 1.
    int resolvedCount() const { return host->property("resolvedCount").toInt(); }
    QString text(const QString& objectName) const {
        QQuickItem* item = h->find(objectName);
        return item ? item->property("text").toString() : QString();
    }
};

// Keeps the order of selectedModifiers(); the callers compare whole lists, so a changed order
// fails as surely as a missing choice.
QStringList modifierNames(const CartItem& line) {
    QStringList names;
    for (const ProductModifier& m : line.selectedModifiers())
        names << m.name;
    return names;
}

} // namespace

class TestViewKioskModifierDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test. The host document imports Qorva.Kiosk, so the registration
    // has to come before any Fixture loads it.
    void initTestCase() { registerKioskQmlModules(); }

    // Follows one dish from the taps to the cart line: a replaced default, two optional choices, a
    // note made of a ready phrase and typed text, and a quantity of 2. The button's total is
    // checked before the confirmation and the cart after it, so a difference between the two shows
    // which side is wrong.
    void customisedDishReachesTheCart() {
        Fixture f;
        QVERIFY2(f.host, qPrintable(f.h->lastError()));
        QVERIFY(f.show(kBurger));
        QVERIFY(f.dialogShown());
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_modifier_opt_demo_m_apoint")), qPrintable(f.h->lastError()));
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_modifier_opt_demo_m_bbq")), qPrintable(f.h->lastError()));
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_modifier_opt_demo_m_cheddar")), qPrintable(f.h->lastError()));
        QVERIFY2(f.h->tapText(QStringLiteral("Sans oignon")), qPrintable(f.h->lastError()));
        // The tap gives the field the focus, without which the typed keys would not reach it. The
        // phrase chosen just before is already in the field, so typing ", sel" has to extend it to
        // "Sans oignon, sel" and not replace it.
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_modifier_note_field")), qPrintable(f.h->lastError()));
        f.h->type(QStringLiteral(", sel"));
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_modifier_qty_plus")), qPrintable(f.h->lastError()));
        f.h->settle();
        // The total covers the quantity and the extras: 2 x 93 = 186.
        QVERIFY(f.h->findByText(QStringLiteral("Ajouter · 186,00 DH")));
        // Six taps and some typing came before, yet exactly five cues are expected, all of them
        // clicks. A sound added to focusing the field or to typing would fail here.
        QCOMPARE(f.cues.cueNames(), QStringList(5, QStringLiteral("click")));

        QVERIFY2(f.h->tap(QStringLiteral("kiosk_modifier_confirm_btn")), qPrintable(f.h->lastError()));
        // Closing may take a few turns of the event loop, so the check is polled. The cart is read
        // only once the dialog has gone.
        QTRY_VERIFY(!f.dialogShown());
        QCOMPARE(f.resolvedCount(), 1);
        const QList<CartItem> cart = f.flow->cartItems();
        QCOMPARE(cart.size(), 1);
        QCOMPARE(cart[0].product().id, kBurger);
        QCOMPARE(cart[0].quantity, 2.0);
        // "Saignant", the default cooking, must be absent: the group takes one choice, so tapping
        // "À point" replaced it. The rest follows in the order cooking, sauce, extra.
        QCOMPARE(modifierNames(cart[0]),
                 QStringList({"À point", "Sauce Barbecue Maison", "+ Double Cheddar"}));
        QCOMPARE(cart[0].note(), std::optional<QString>(QStringLiteral("Sans oignon, sel")));
        // The same 186 as on the button, this time computed by the controller from the cart line.
        QCOMPARE(f.flow->subtotalTtc(), 186.0);
    }

    void refusedConfirmKeepsTheDialog() {
        // French, with the small catalogue in place of the demo one, since the demo burger has a
        // default cooking and its confirmation would not be refused.
        Fixture f(QSize(1080, 1920), false, false);
        QVERIFY(f.show(7));
        // The warning item must be found even while hidden: its visibility is read directly from
        // the result of find().
        QVERIFY(!f.h->find(QStringLiteral("kiosk_modifier_warning"))->isVisible());
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_modifier_confirm_btn")), qPrintable(f.h->lastError()));
        f.h->settle();
        // The list must hold the alert alone, so a refused confirmation may not also play the
        // ordinary click.
        QCOMPARE(f.cues.cueNames(), QStringList{QStringLiteral("alert")});
        QVERIFY(f.dialogShown());
        QCOMPARE(f.resolvedCount(), 0);
        QVERIFY(f.h->find(QStringLiteral("kiosk_modifier_warning"))->isVisible());
        QVERIFY(f.h->findByText(QStringLiteral("Sélection obligatoire manquante : Viande")));
        QVERIFY(f.h->findByText(QStringLiteral("Obligatoire (0/1)")));
        f.h->grab(QStringLiteral("refused"));

        // Filling the group clears the warning and turns the counter from 0/1 to 1/1 without a
        // second confirmation. The cart must still be empty then, as choosing an option does not
        // add the dish.
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_modifier_opt_poulet")), qPrintable(f.h->lastError()));
        f.h->settle();
        QVERIFY(!f.h->find(QStringLiteral("kiosk_modifier_warning"))->isVisible());
        QVERIFY(f.h->findByText(QStringLiteral("Validé (1/1)")));
        QVERIFY(f.flow->cartItems().isEmpty());
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_modifier_confirm_btn")), qPrintable(f.h->lastError()));
        QTRY_VERIFY(!f.dialogShown());
        QCOMPARE(f.flow->totalItemCount(), 1);
        QCOMPARE(modifierNames(f.flow->cartItems()[0]), QStringList{QStringLiteral("Poulet")});
    }

    // The salad costs 65 DH, so the button must show 4 x 65 = 260 after three taps on plus and 3 x
    // 65 = 195 after one on minus. The first tap is expected to fail, because at quantity 1 the
    // minus button takes no input.
    void quantityStepper() {
        Fixture f;
        QVERIFY(f.show(kCaesar));
        QVERIFY(!f.h->tap(QStringLiteral("kiosk_modifier_qty_minus"))); // disabled at 1
        for (int i = 0; i < 3; ++i)
            QVERIFY(f.h->tap(QStringLiteral("kiosk_modifier_qty_plus")));
        f.h->settle();
        QVERIFY(f.h->findByText(QStringLiteral("4")));
        QVERIFY(f.h->findByText(QStringLiteral("Ajouter · 260,00 DH")));
        QVERIFY(f.h->tap(QStringLiteral("kiosk_modifier_qty_minus")));
        f.h->settle();
        QVERIFY(f.h->findByText(QStringLiteral("Ajouter · 195,00 DH")));
    }

    // Every way of closing it adds nothing: the barrier, the close button, and the order reset
    // (the idle timer in virtual time, a start over).
    void closedWithNothing_data() {
        // The numbers select the case of the switch in closedWithNothing(); 3 is handled by its
        // default branch.
        QTest::addColumn<int>("how");
        QTest::newRow("barrier") << 0;
        QTest::newRow("close button") << 1;
        QTest::newRow("idle reset") << 2;
        QTest::newRow("start over") << 3;
    }
    // Changes a choice first, so that there is something to lose, then closes the dialog in one of
    // four ways. Whatever the way, the dialog must answer exactly once, without a result, and
    // leave the cart empty.
    void closedWithNothing() {
        QFETCH(int, how);
        Fixture f;
        QVERIFY(f.show(kBurger));
        QVERIFY(f.h->tap(QStringLiteral("kiosk_modifier_opt_demo_m_bleu")));
        switch (how) {
        case 0: {
            // A corner of the window, outside the dialog.
            const QPoint corner(6, 6);
            // Asks which item would take a tap at this point before sending it. Without this, a
            // click landing on something else could close the dialog and still pass for the
            // barrier.
            QQuickItem* receiver = f.h->receiverAt(corner);
            QVERIFY(receiver);
            QCOMPARE(receiver->objectName(), QStringLiteral("kiosk_modifier_barrier"));
            QTest::mouseClick(f.h->window(), Qt::LeftButton, Qt::NoModifier, corner);
            break;
        }
        case 1:
            QVERIFY2(f.h->tap(QStringLiteral("kiosk_modifier_close")), qPrintable(f.h->lastError()));
            break;
        case 2:
            // The virtual clock jumps the full idle delay at once, so nothing really waits. The
            // step is checked first to show that it was the order reset that closed the dialog.
            f.scheduler.advance(45s);
            QCOMPARE(f.flow->step(), KioskStep::attract);
            break;
        default:
            // The new order starts straight after the reset, with no settling in between. The
            // dialog must therefore close on the reset itself; looking later at the current step
            // would only show a running order.
            f.flow->resetToAttract();
            f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
            break;
        }
        QTRY_VERIFY(!f.dialogShown());
        // The count carries the proof: lastHadResult is false from the start, so the next check
        // means something only once an answer has arrived.
        QCOMPARE(f.resolvedCount(), 1);
        QCOMPARE(f.host->property("lastHadResult").toBool(), false);
        QVERIFY(f.flow->cartItems().isEmpty());
        // The next opening starts from the defaults.
        QVERIFY(f.show(kBurger));
        QVERIFY(f.h->findByText(QStringLiteral("Validé (1/1)")));
    }

    // The idle warning goes above the dialog: an item or a modal popup of the overlay over it
    // takes its own taps, and the dialog stays as it was.
    void overlayAboveTakesItsTaps_data() {
        // The three columns are names used in the host document: the property that shows the
        // overlay, the objectName to tap, and the property that counts its taps.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("counter");
        QTest::newRow("item") << "warningShown"
                              << "warning_item"
                              << "warningTaps";
        QTest::newRow("modal popup") << "warningPopupShown"
                                     << "warning_popup"
                                     << "warningPopupTaps";
    }
    // The counter shows that the overlay got the tap, and the open dialog with no answer shows
    // that the tap did not pass through. The "item" square covers the window corner where the
    // barrier takes a click in closedWithNothing(), so a leaked tap could close the dialog.
    void overlayAboveTakesItsTaps() {
        QFETCH(QString, shown);
        QFETCH(QString, target);
        QFETCH(QString, counter);
        Fixture f;
        QVERIFY(f.show(kBurger));
        f.host->setProperty(qPrintable(shown), true);
        f.h->settle();
        QVERIFY2(f.h->tap(target), qPrintable(f.h->lastError()));
        QCOMPARE(f.host->property(qPrintable(counter)).toInt(), 1);
        QVERIFY(f.dialogShown());
        QCOMPARE(f.resolvedCount(), 0);
        // The overlay has to go before the confirmation, since a modal popup would keep the tap
        // from the dialog. The burger then confirms untouched, as its default cooking fills the
        // required group.
        f.host->setProperty(qPrintable(shown), false);
        f.h->settle();
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_modifier_confirm_btn")), qPrintable(f.h->lastError()));
        QTRY_VERIFY(!f.dialogShown());
        QCOMPARE(f.flow->totalItemCount(), 1);
    }

    void layouts_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<qint64>("product");
        QTest::addColumn<bool>("scrolled");
        QTest::newRow("portrait_single_fr") << QSize(1080, 1920) << false << kCaesar << false;
        QTest::newRow("portrait_single_ar") << QSize(1080, 1920) << true << kCaesar << false;
        QTest::newRow("portrait_groups_fr") << QSize(1080, 1920) << false << kBurger << false;
        QTest::newRow("portrait_groups_ar") << QSize(1080, 1920) << true << kBurger << false;
        QTest::newRow("landscape_groups_fr") << QSize(1920, 1080) << false << kBurger << false;
        QTest::newRow("landscape_groups_ar") << QSize(1920, 1080) << true << kBurger << false;
        QTest::newRow("landscape_scrolled_fr") << QSize(1920, 1080) << false << kBurger << true;
        QTest::newRow("phone_380_fr") << QSize(380, 800) << false << kBurger << false;
        QTest::newRow("phone_380_ar_scrolled") << QSize(380, 800) << true << kBurger << true;
        QTest::newRow("short_1024x500_fr") << QSize(1024, 500) << false << kBurger << false;
        QTest::newRow("very_low_1280x360_ar") << QSize(1280, 360) << true << kBurger << false;
        QTest::newRow("very_low_1280x360_scrolled") << QSize(1280, 360) << false << kBurger << true;
    }
    // Opens the dialog at one window size and language, checks that it fits, grabs it, then adds
    // two pieces by real taps. The grab comes before the taps, so the picture shows the dialog as
    // opened, or scrolled to the note field.
    void layouts() {
        QFETCH(QSize, size);
        QFETCH(bool, arabic);
        QFETCH(qint64, product);
        QFETCH(bool, scrolled);
        Fixture f(size, arabic);
        QVERIFY(f.show(product));
        QQuickItem* card = f.h->find(QStringLiteral("kiosk_modifier_dialog"));
        QVERIFY(card);
        // The dialog stays inside the window, within its maximum size.
        const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        // The rectangle is taken in scene coordinates, so every offset of the card's parents
        // counts. In a window 380 wide this is the stricter check; the 760 limit matters in the
        // wide ones.
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(box));
        QVERIFY(card->width() <= 760);
        if (scrolled) {
            QQuickItem* field = f.h->find(QStringLiteral("kiosk_modifier_note_field"));
            f.h->scrollIntoView(field);
        }
        f.h->grab(QStringLiteral("dialog"));
        // The confirm button and the stepper are always on screen.
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_modifier_qty_plus")), qPrintable(f.h->lastError()));
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_modifier_confirm_btn")), qPrintable(f.h->lastError()));
        QTRY_VERIFY(!f.dialogShown());
        // Pieces are counted, not lines: the opening quantity of 1 plus one tap on the stepper.
        QCOMPARE(f.flow->totalItemCount(), 2);
    }
};

// The test class is declared in a .cpp file, so the generated moc code must be included after it
// for Q_OBJECT to link.
QTEST_MAIN(TestViewKioskModifierDialog)
#include "tst_view_kiosk_modifier_dialog.moc"
