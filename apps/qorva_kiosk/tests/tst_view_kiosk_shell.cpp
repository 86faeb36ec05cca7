// The kiosk shell on the demo restaurant with real taps: the top bar and its pills, the abandon
// confirmation, the idle warning in virtual time, the low-reach spacer and the hidden logo taps;
// grabs of every step in French and Arabic, portrait and landscape.
#include "controllers/kiosk_flow_controller.h"

#include "client_rig.h"
#include "qorva_reduced_motion.h"
#include "qorva_sound_cue.h"
#include "view_harness.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

constexpr qint64 kLemonade = 1006; // no required group
constexpr qint64 kFondant = 1009;

// Brings up the whole shell on a demo client and gives the tests two ways in: taps through the
// harness, and direct calls on the flow controller for state a test needs but does not check by
// tapping. Each test builds its own, so cart, step and virtual clock start afresh.
struct ShellView : ClientRig {
    QorvaSoundCueRecorder cues;
    ViewHarness h;
    QQuickItem* view = nullptr;

    explicit ShellView(QSize size = QSize(1080, 1920), const QString& locale = QStringLiteral("fr_FR"))
        : h(size) {
        // Demo mode comes before the load, so the screen is built on a client that already has its
        // demo products.
        client->enterDemoMode(DemoModeOptions{});
        // A failed load leaves view null and prints the harness error. flow() reads through view,
        // so a test that goes on to use it needs the load to have worked.
        view = h.load(QStringLiteral("Qorva.Kiosk"), QStringLiteral("KioskShellScreen"),
                      {{QStringLiteral("client"), QVariant::fromValue<QObject*>(client.get())},
                       {QStringLiteral("locale"), locale}});
        if (!view)
            qWarning("%s", qPrintable(h.lastError()));
    }
    // The view goes first because it holds the client as a property, and the client belongs to the
    // base class, destroyed last. Sending the DeferredDelete events here also finishes objects
    // that asked for deleteLater() while the harness and client still exist.
    ~ShellView() {
        delete view;
        view = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The controller is read from the loaded screen, so a test drives the same object the shown
    // items are bound to.
    KioskFlowController* flow() const { return view->property("controller").value<KioskFlowController*>(); }
    void add(qint64 id) { flow()->addProductDirect(productById(client->products(), id)); }
    bool shown(const QString& objectName) const { return ViewHarness::isShown(h.find(objectName)); }
    // A missing item gives an empty string, so a comparison with real text fails cleanly and
    // QTRY_COMPARE can keep polling until the item appears.
    QString textOf(const QString& objectName) const {
        QQuickItem* item = h.find(objectName);
        return item ? item->property("text").toString() : QString();
    }
};

} // namespace

class TestViewKioskShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ViewHarness::prepareToolkit(); }

    void topBarOnTheOrderingSteps() {
        ShellView v(QSize(1280, 800));
        QVERIFY(v.view);
        QVERIFY(!v.shown(QStringLiteral("kiosk_header_back_btn"))); // no bar on attract
        v.flow()->startOrder();
        // QTRY_VERIFY runs the event loop until the condition holds or its time is up. It is
        // needed after a step change, since the items of the new step need not be there on return
        // from the controller call.
        QTRY_VERIFY(v.shown(QStringLiteral("kiosk_header_back_btn")));
        QVERIFY(!v.shown(QStringLiteral("kiosk_channel_switch_btn"))); // not on orderType
        QVERIFY(!v.shown(QStringLiteral("kiosk_step_pill_1")));
        v.flow()->selectOrderType(QStringLiteral("dineIn"));
        QTRY_VERIFY(v.shown(QStringLiteral("kiosk_step_pill_1")));
        QVERIFY(v.h.findByText(QStringLiteral("La Carte")));
        QVERIFY(!v.shown(QStringLiteral("kiosk_header_slogan"))); // the pills show
        QVERIFY(v.shown(QStringLiteral("kiosk_channel_switch_btn")));

        // The channel chip switches, and a tent number goes with dine-in.
        v.flow()->setTableTentNumber(QStringLiteral("7"));
        // The chip depends on both the tent number and dine-in: it must appear here with 7 set and
        // go once the channel is takeaway.
        QTRY_COMPARE(v.h.find(QStringLiteral("kiosk_header_tent_chip"))->isVisible(), true);
        QVERIFY(v.h.findByText(QStringLiteral("Chevalet 7")));
        v.h.grab(QStringLiteral("catalog_tent"));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_channel_switch_btn")), qPrintable(v.h.lastError()));
        // The controller is compared without waiting, as the tap changes its state directly; the
        // chip below is waited for because it follows through the view.
        QCOMPARE(v.flow()->orderTypeName(), QStringLiteral("takeaway"));
        QTRY_VERIFY(!v.shown(QStringLiteral("kiosk_header_tent_chip")));

        // Back goes one step back.
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_header_back_btn")), qPrintable(v.h.lastError()));
        QCOMPARE(v.flow()->stepName(), QStringLiteral("orderType"));
    }

    void abandonAsksWithItemsOnly() {
        ShellView v(QSize(1280, 800));
        v.flow()->startWithOrderType(QStringLiteral("dineIn"));
        // An empty cart: straight back.
        QTRY_VERIFY(v.shown(QStringLiteral("kiosk_header_abandon_btn")));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_header_abandon_btn")), qPrintable(v.h.lastError()));
        QCOMPARE(v.flow()->stepName(), QStringLiteral("attract"));
        // Looks for the button at all, not just for a visible one: with an empty cart the dialog
        // must not have been created.
        QVERIFY(!v.h.find(QStringLiteral("kiosk_abandon_confirm_btn")));

        // The first abandon ended the order, so a new one is started, this time with two products
        // to lose.
        v.flow()->startWithOrderType(QStringLiteral("dineIn"));
        v.add(kLemonade);
        v.add(kFondant);
        QTRY_VERIFY(v.shown(QStringLiteral("kiosk_header_abandon_btn")));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_header_abandon_btn")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.h.findByText(QStringLiteral("Annuler votre commande ?")));
        v.h.grab(QStringLiteral("abandon_dialog"));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_abandon_keep_btn")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(!v.h.findByText(QStringLiteral("Annuler votre commande ?")));
        // Keeping the order must leave both lines in the cart: one lemonade and one fondant make
        // 2.
        QCOMPARE(v.flow()->totalItemCount(), 2);

        // The same button must ask again after a refusal; the wait for the confirm button lets the
        // dialog come up before the tap.
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_header_abandon_btn")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.h.find(QStringLiteral("kiosk_abandon_confirm_btn")));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_abandon_confirm_btn")), qPrintable(v.h.lastError()));
        QCOMPARE(v.flow()->stepName(), QStringLiteral("attract"));
        QVERIFY(v.flow()->isCartEmpty());
    }

    // The warning at its time, its ring and text, continue; then again, and reset; an open
    // abandon dialog under it closes with the reset.
    void idleWarning() {
        ShellView v(QSize(1080, 1920));
        v.flow()->startWithOrderType(QStringLiteral("dineIn"));
        v.add(kLemonade);
        const int delay = v.flow()->kioskAutoResetSeconds();
        // Virtual time stops one second short of the warning. With a delay of 60, for example, and
        // the 15 seconds the label shows below, this advances 44 seconds; the next second reaches
        // 45, where the warning is due.
        v.scheduler.advance(std::chrono::seconds(delay - KioskFlowController::kIdleWarningSeconds - 1));
        QVERIFY(!v.shown(QStringLiteral("kiosk_idle_warning_overlay")));
        v.scheduler.advance(1s);
        QTRY_VERIFY(v.shown(QStringLiteral("kiosk_idle_warning_overlay")));
        QCOMPARE(v.textOf(QStringLiteral("kiosk_idle_warning_seconds")), QStringLiteral("15s"));
        // Six seconds off 15 leave 9, and the ring shows the share left: 9 / 15 = 0.6.
        v.scheduler.advance(6s);
        QTRY_COMPARE(v.textOf(QStringLiteral("kiosk_idle_warning_seconds")), QStringLiteral("9s"));
        QCOMPARE(v.h.find(QStringLiteral("kiosk_idle_warning_ring"))->property("progress").toDouble(), 0.6);
        QVERIFY(v.h.findByText(QStringLiteral("Êtes-vous toujours là ?")));
        v.h.grab(QStringLiteral("idle_warning"));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_idle_continue_btn")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(!v.shown(QStringLiteral("kiosk_idle_warning_overlay")));
        // Continuing only takes the warning away; the lemonade is still in the cart.
        QCOMPARE(v.flow()->totalItemCount(), 1);

        // The abandon confirmation is open when the warning comes: the warning is above it and
        // takes the tap; the reset closes the dialog without an answer.
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_header_abandon_btn")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.h.find(QStringLiteral("kiosk_abandon_confirm_btn")));
        // The clock moves only when the test advances it, so the last taps count as now and the
        // full wait before the warning has to pass again. With the same example of 60 that is 45
        // seconds.
        v.scheduler.advance(std::chrono::seconds(delay - KioskFlowController::kIdleWarningSeconds));
        QTRY_VERIFY(v.shown(QStringLiteral("kiosk_idle_warning_overlay")));
        v.h.grab(QStringLiteral("idle_over_dialog"));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_idle_reset_btn")), qPrintable(v.h.lastError()));
        QCOMPARE(v.flow()->stepName(), QStringLiteral("attract"));
        QTRY_VERIFY(!v.h.find(QStringLiteral("kiosk_abandon_confirm_btn")));
        QVERIFY(!v.shown(QStringLiteral("kiosk_idle_warning_overlay")));
    }

    void lowReachSpacer() {
        ShellView v(QSize(1080, 1920));
        v.flow()->startOrder();
        QTRY_VERIFY(v.shown(QStringLiteral("kiosk_low_reach_toggle_btn")));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_low_reach_toggle_btn")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.shown(QStringLiteral("kiosk_low_reach_banner")));
        QQuickItem* bar = v.h.find(QStringLiteral("kiosk_header_back_btn"));
        // The spacer pushes the top bar down, so the back button is measured in scene coordinates,
        // where the shift of its parents counts. The comparison is retried while the bar moves to
        // its place.
        QTRY_COMPARE(bar->mapToScene(QPointF(0, 0)).y() > 380, true);
        v.h.grab(QStringLiteral("low_reach"));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_low_reach_close_btn")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(!v.shown(QStringLiteral("kiosk_low_reach_banner")));
    }

    void fiveLogoTapsOpenTheSupervisorSheet() {
        ShellView v(QSize(1280, 800));
        v.flow()->startOrder();
        QTRY_VERIFY(v.shown(QStringLiteral("kiosk_brand_logo_trigger")));
        // Starting the order may have left cues in the recorder; clearing them makes the check at
        // the end count the logo taps alone.
        v.cues.clear();
        for (int i = 0; i < 4; ++i)
            QVERIFY2(v.h.tap(QStringLiteral("kiosk_brand_logo_trigger")), qPrintable(v.h.lastError()));
        // Four taps must show nothing; the fifth, sent separately below, is the one that opens the
        // sheet.
        QVERIFY(!v.h.findByText(QStringLiteral("Accès Superviseur")));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_brand_logo_trigger")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.h.find(QStringLiteral("kiosk_supervisor_pin_field")));
        QVERIFY(v.cues.cues().isEmpty()); // no feedback for the taps
    }

    void languageSwitchAsksTheRoot() {
        ShellView v(QSize(1280, 800));
        // The signal is declared in QML, so there is no C++ member to point to and the spy needs
        // the string form.
        QSignalSpy asked(v.view, SIGNAL(toggleLocale()));
        v.flow()->startOrder();
        QTRY_VERIFY(v.shown(QStringLiteral("kiosk_lang_toggle_btn")));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_lang_toggle_btn")), qPrintable(v.h.lastError()));
        QCOMPARE(asked.count(), 1);
        QQuickItem* back = v.h.find(QStringLiteral("kiosk_header_back_btn"));
        // 640 is the middle of the 1280 wide window: left of it in French, right of it once
        // mirrored.
        QVERIFY(back->mapToScene(QPointF(0, 0)).x() < 640);
        // The root switches: the whole shell mirrors, back on the right.
        v.view->setProperty("locale", QStringLiteral("ar_MA"));
        QTRY_VERIFY(v.h.findByText(QStringLiteral("إلغاء الطلب")));
        QTRY_VERIFY(back->mapToScene(QPointF(0, 0)).x() > 640);
    }

    // Every step in both languages, portrait and landscape: look at them.
    void grabs_data() {
        // Each row runs grabs() once, and its name starts the names of its pictures, as in
        // portrait_fr_catalog.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("locale");
        QTest::newRow("portrait_fr") << QSize(1080, 1920) << "fr_FR";
        QTest::newRow("portrait_ar") << QSize(1080, 1920) << "ar_MA";
        QTest::newRow("landscape_fr") << QSize(1920, 1080) << "fr_FR";
        QTest::newRow("landscape_ar") << QSize(1920, 1080) << "ar_MA";
        QTest::newRow("narrow_ar") << QSize(500, 900) << "ar_MA";
    }
    void grabs() {
        QFETCH(QSize, size);
        QFETCH(QString, locale);
        // Each step as it stands once its entrance is over.
        QorvaReducedMotion::instance()->setOverride(true);
        // A failed QVERIFY returns early, so the guard is what puts the shared instance back for
        // later tests. It is declared before the shell and therefore runs after the shell is gone.
        const auto restore = qScopeGuard([] { QorvaReducedMotion::instance()->setOverride(std::nullopt); });
        ShellView v(size, locale);
        QVERIFY(v.view);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        v.h.grab(tag + QStringLiteral("_attract"));
        v.flow()->startOrder();
        v.h.settle();
        v.h.grab(tag + QStringLiteral("_orderType"));
        v.flow()->selectOrderType(QStringLiteral("dineIn"));
        // The cart review and payment pictures need a line in the cart, and the tent chip needs a
        // number, so both are set before the steps that show them.
        v.add(kLemonade);
        v.flow()->setTableTentNumber(QStringLiteral("12"));
        v.h.settle();
        v.h.grab(tag + QStringLiteral("_catalog"));
        v.flow()->goToCartReview();
        v.h.settle();
        v.h.grab(tag + QStringLiteral("_cartReview"));
        v.flow()->goToPayment();
        v.h.settle();
        v.h.grab(tag + QStringLiteral("_payment"));
        // Checked last, so a warning raised on any of the steps above fails the row.
        QVERIFY(v.h.warnings().isEmpty());
    }
};

QTEST_MAIN(TestViewKioskShell)
#include "tst_view_kiosk_shell.moc"
