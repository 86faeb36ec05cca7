// What the success ticket shows: the order display rule, the counter block of a real order in the
// demo restaurant (which takes no card payment; the card block is seen in the view test), the
// countdown and the window's breakpoints.
#include "screens/kiosk_success_view_state.h"

#include "client_rig.h"
#include "qorva_sound_cue.h"

#include <QSignalSpy>
#include <QTest>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// The orders below contain two of these, hence the total of 56,00 DH in counterOrder().
constexpr qint64 kLemonade = 1006; // 28,00 in the demo restaurant

// Joins a demo client, a flow controller and the state under test. The state receives a plain
// pointer to the flow, which the fixture owns, and the flow is built on the client, so both links
// matter at teardown.
struct Fixture : ClientRig {
    QorvaSoundCueRecorder cues;
    std::unique_ptr<KioskFlowController> flow;
    KioskSuccessViewState state;

    // Demo mode comes first, because the products and the currency symbol used later are read from
    // the client.
    Fixture() {
        client->enterDemoMode();
        flow = std::make_unique<KioskFlowController>(*client, 45);
        state.setController(flow.get());
        state.setCurrencySymbol(client->currencySymbol());
    }
    // Takes things down from the user to the used: the state lets go of the controller before it
    // is destroyed, and the flow goes before the client it was built on. Another order would leave
    // one of them pointing at a dead object.
    ~Fixture() {
        state.setController(nullptr);
        flow.reset();
        client.reset();
    }
    // Walks the flow from the choice of channel to the submitted order and blocks until the
    // coroutine ends. Callers wrap the result in QVERIFY, since the ticket's values mean nothing
    // if the order failed.
    bool order(HospitalityServiceChannel channel, KioskPaymentMethod method, const QString& tent = {}) {
        flow->startWithOrderType(channel);
        flow->addProductDirect(productById(client->products(), kLemonade));
        flow->addProductDirect(productById(client->products(), kLemonade));
        flow->setTableTentNumber(tent);
        flow->goToPayment();
        return QCoro::waitFor(flow->submitOrder(method));
    }
};

} // namespace

class TestKioskSuccessViewState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rule trims the number, removes one leading hash, trims again and puts "N° " in front: "
    // # 42 " becomes "# 42", then "42", then "N° 42". If nothing is left, "001" stands in.
    void orderDisplay_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("display");
        QTest::newRow("plain") << "42"
                               << "N° 42";
        QTest::newRow("hash") << "#42"
                              << "N° 42";
        QTest::newRow("hash and spaces") << " # 42 "
                                         << "N° 42";
        // A number that already starts with the sign, in either case, is trimmed but otherwise
        // kept, so the sign isn't doubled.
        QTest::newRow("already written n°") << "n° 42"
                                            << "n° 42";
        QTest::newRow("already written N°") << " N°7 "
                                            << "N°7";
        QTest::newRow("empty") << ""
                               << "N° 001";
        QTest::newRow("blank") << "   "
                               << "N° 001";
        QTest::newRow("a lone hash") << "#"
                                     << "N° 001";
        // Only the first hash is removed: "##5" leaves "#5", which gives "N° #5".
        QTest::newRow("two hashes: one goes") << "##5"
                                              << "N° #5";
        QTest::newRow("hash inside stays") << "A#5"
                                           << "N° A#5";
    }
    void orderDisplay() {
        QFETCH(QString, number);
        QFETCH(QString, display);
        QCOMPARE(KioskSuccessViewState::_formattedOrderDisplay(number), display);
    }

    void counterOrder() {
        Fixture f;
        QVERIFY(
            f.order(HospitalityServiceChannel::dineIn, KioskPaymentMethod::counter, QStringLiteral("12")));
        QCOMPARE(f.state.orderDisplay(), QStringLiteral("N° 107")); // the demo answers "#107"
        QVERIFY(f.state.isCounterPayment());
        QCOMPARE(f.state.barcodeText(), QStringLiteral("QRVDEMO107"));
        QVERIFY(f.state.showBarcode());
        QCOMPARE(f.state.totalText(), QStringLiteral("56,00 DH"));
        QCOMPARE(f.state.scanNote(), QStringLiteral("Présentez ce code en caisse pour régler (56,00 DH)"));
        QCOMPARE(f.state.subtitle(),
                 QStringLiteral("Présentez votre ticket ou votre code au comptoir pour régler"));
        QVERIFY(f.state.hasTent());
        QCOMPARE(f.state.tentText(), QStringLiteral("Chevalet N° 12"));
        // Switching the language rewrites the texts of the ticket already on display, without a
        // new order. The order number keeps its "N°" in Arabic.
        f.state.setIsArabic(true);
        QCOMPARE(f.state.tentText(), QStringLiteral("حامل الطاولة رقم 12"));
        QCOMPARE(f.state.orderDisplay(), QStringLiteral("N° 107"));
    }

    void countdown() {
        Fixture f;
        QVERIFY(f.order(HospitalityServiceChannel::takeaway, KioskPaymentMethod::counter));
        // The spies are attached after the order, so the signals sent while it was placed aren't
        // counted.
        QSignalSpy changed(&f.state, &KioskSuccessViewState::changed);
        QSignalSpy ticked(&f.state, &KioskSuccessViewState::countdownChanged);
        QCOMPARE(f.state.seconds(), 12);
        QCOMPARE(f.state.countdownProgress(), 1.0);
        // Time moves through the rig's scheduler, without real waiting. Six seconds give six
        // ticks, leaving 6 of 12 seconds and a progress of 6 / 12 = 0.5.
        f.scheduler.advance(6s);
        // A tick redraws the countdown alone, not the ticket.
        QCOMPARE(ticked.size(), 6);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(f.state.seconds(), 6);
        QCOMPARE(f.state.countdownProgress(), 0.5);
        QCOMPARE(f.state.countdownText(), QStringLiteral("Retour automatique à l'accueil dans 6s"));
        f.state.setIsArabic(true);
        QCOMPARE(f.state.countdownText(), QStringLiteral("العودة التلقائية للرئيسية خلال 6s"));
        // The remaining six seconds bring the countdown to its end, which returns the flow to the
        // attract step by itself.
        f.scheduler.advance(6s);
        QCOMPARE(f.flow->step(), KioskStep::attract);
    }

    void newOrderStartsOver() {
        Fixture f;
        QVERIFY(f.order(HospitalityServiceChannel::dineIn, KioskPaymentMethod::counter, QStringLiteral("3")));
        // Drops the cues recorded while ordering, so the empty list expected below speaks for
        // startNewOrder() alone.
        f.cues.clear();
        f.state.startNewOrder();
        QCOMPARE(f.flow->step(), KioskStep::attract);
        QVERIFY(f.flow->isCartEmpty());
        QCOMPARE(f.cues.cueNames(), QStringList());
        // Thirteen seconds reach past the twelve of the countdown, so a timer left running would
        // have fired by now. The flow must still be at the attract step.
        f.scheduler.advance(13s);
        QCOMPARE(f.flow->step(), KioskStep::attract);
    }

    // The numbers are written as 28.0 and not 28 because QtTest requires the streamed type to
    // match the column's type, here double.
    void layout_data() {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<double>("marginX");
        QTest::addColumn<double>("marginY");
        QTest::addColumn<double>("badgeOuter");
        QTest::addColumn<double>("titleSize");
        QTest::addColumn<double>("subtitleSize");
        QTest::addColumn<double>("numberSize");
        QTest::addColumn<bool>("fullWidthButton");
        QTest::newRow("portrait totem")
            << QSizeF(1080, 1920) << 28.0 << 26.0 << 76.0 << 30.0 << 15.0 << 80.0 << false;
        // Together with the next row this fixes the width limit: 599 is narrow and 600 is not.
        // Width alters the side margin, the title size and the button, while the other sizes stay
        // the same.
        QTest::newRow("599 wide") << QSizeF(599, 900) << 16.0 << 26.0 << 76.0 << 24.0 << 15.0 << 80.0 << true;
        QTest::newRow("600 wide") << QSizeF(600, 900) << 28.0 << 26.0 << 76.0 << 30.0 << 15.0 << 80.0
                                  << false;
        // Height acts on the other values: at 480 the vertical margin, badge, subtitle and number
        // shrink, and at 520 they are back to full size. The side margin and title don't change,
        // as the width is the same.
        QTest::newRow("1024 x 480") << QSizeF(1024, 480) << 28.0 << 12.0 << 58.0 << 30.0 << 13.5 << 60.0
                                    << false;
        QTest::newRow("520 high") << QSizeF(1024, 520) << 28.0 << 26.0 << 76.0 << 30.0 << 15.0 << 80.0
                                  << false;
    }
    // The state has no controller here: the sizes follow from the window's width and height alone.
    void layout() {
        QFETCH(QSizeF, window);
        QFETCH(double, marginX);
        QFETCH(double, marginY);
        QFETCH(double, badgeOuter);
        QFETCH(double, titleSize);
        QFETCH(double, subtitleSize);
        QFETCH(double, numberSize);
        QFETCH(bool, fullWidthButton);
        KioskSuccessViewState state;
        state.setWindowWidth(window.width());
        state.setWindowHeight(window.height());
        QCOMPARE(state.marginX(), marginX);
        QCOMPARE(state.marginY(), marginY);
        QCOMPARE(state.badgeOuter(), badgeOuter);
        QCOMPARE(state.titleSize(), titleSize);
        QCOMPARE(state.subtitleSize(), subtitleSize);
        QCOMPARE(state.orderNumberSize(), numberSize);
        QCOMPARE(state.narrow(), fullWidthButton);
    }
};

QTEST_GUILESS_MAIN(TestKioskSuccessViewState)
#include "tst_kiosk_success_view_state.moc"
