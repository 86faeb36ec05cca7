// The payment step, the table-tent keypad and the success ticket with real taps: on the demo
// restaurant (dine-in at the counter with a tent number typed on the keypad, the ticket and its
// countdown in virtual time) and against the fake master (a card payment, a refused order
// retried under the same key, the waiting panel). Each state is grabbed in French and Arabic,
// portrait and landscape.
#include "controllers/kiosk_flow_controller.h"
#include "screens/linear_barcode_painter.h"
#include "theme/kiosk_theme_tokens.h"
#include "utils/kiosk_qml_module.h"

#include "client_rig.h"
#include "qorva_sound_cue.h"
#include "view_harness.h"

#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

const QString kOrders = QStringLiteral("/api/kiosk/orders");
constexpr qint64 kLemonade = 1006; // demo restaurant, 28,00
constexpr qint64 kOrange = 1007;   // demo restaurant, 25,00

const QSize kPortrait(1080, 1920);
const QSize kLandscape(1280, 800);

// A catalogue of the fake master, with the card terminal on.
Json masterCatalogue() {
    Json snapshot = Json::object();
    snapshot["products"] =
        Json::array({J(R"({"id": 1, "ref": "PLT-1", "label": "Tajine", "category": "Plats"})")});
    snapshot["products"][0]["price_ttc"] = 12.0;
    snapshot["categories"] = Json::array({"Plats"});
    snapshot["currency_symbol"] = "DH";
    snapshot["kiosk_tpe_enabled"] = true;
    snapshot["kiosk_allow_counter_pay"] = true;
    snapshot["kiosk_require_tent_number"] = false;
    return snapshot;
}

struct Checkout : ClientRig {
    QorvaSoundCueRecorder cues;
    std::unique_ptr<KioskFlowController> flow;
    std::unique_ptr<ViewHarness> view;
    bool arabic = false;
    bool ready = false;

    // The demo restaurant with these settings, or the fake master.
    Checkout(QSize window, bool isArabic, std::optional<DemoModeOptions> demo)
        : ClientRig({.withMaster = !demo}), arabic(isArabic) {
        if (demo) {
            client->enterDemoMode(*demo);
            ready = true;
        } else {
            Json auth = accepted(lease(QStringLiteral("Chez Nour")));
            auth["snapshot"] = masterCatalogue();
            master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(auth));
            master.setResponse(QStringLiteral("/api/snapshot"), FakeHttpResponse::json(masterCatalogue()));
            ready = connect();
        }
        flow = std::make_unique<KioskFlowController>(*client, 45);
        view = std::make_unique<ViewHarness>(window);
    }
    ~Checkout() {
        view.reset();
        flow.reset();
        client.reset();
    }

    void fillCart(HospitalityServiceChannel channel, QList<qint64> ids) {
        flow->startWithOrderType(channel);
        for (qint64 id : ids)
            flow->addProductDirect(productById(client->products(), id));
        flow->goToPayment();
    }
    QVariantMap inputs() const {
        return {{QStringLiteral("controller"), QVariant::fromValue(flow.get())},
                {QStringLiteral("tokens"), QVariant::fromValue(KioskThemeTokens::from(
                                               client->visualIdentity(), arabic, client->demoMode()))},
                {QStringLiteral("isArabic"), arabic},
                {QStringLiteral("currencySymbol"), client->currencySymbol()}};
    }
    // The view of the controller's step, as the shell mounts it.
    QQuickItem* show() {
        const QString type = flow->step() == KioskStep::success ? QStringLiteral("KioskSuccessView")
                                                                : QStringLiteral("KioskPaymentView");
        return view->load(QStringLiteral("Qorva.Kiosk"), type, inputs());
    }
    QQuickItem* find(const QString& key) const { return view->find(key); }
    bool shown(const QString& key) const {
        QQuickItem* item = find(key);
        return item && ViewHarness::isShown(item);
    }
    bool showsText(const QString& text) const { return view->findByText(text) != nullptr; }
    QString text(const QString& key) const {
        QQuickItem* item = find(key);
        return item ? item->property("text").toString() : QString();
    }

    // The keypad's keys without a name of their own: beside the 0 key.
    QQuickItem* keyBesideZero(int direction) {
        QQuickItem* zero = find(QStringLiteral("kiosk_tent_digit_0"));
        if (!zero)
            return nullptr;
        view->scrollIntoView(zero);
        view->settle();
        const QPointF centre = zero->mapToScene(QPointF(zero->width() / 2, zero->height() / 2));
        return view->receiverAt(centre + QPointF(direction * (zero->width() + 10), 0));
    }
    bool tapKeys(const QString& digits) {
        for (QChar digit : digits)
            if (!view->tap(QStringLiteral("kiosk_tent_digit_") + digit))
                return false;
        return true;
    }
    bool confirmKeypad() { return view->tap(keyBesideZero(+1)); }
    bool keypadOpen() const { return shown(QStringLiteral("kiosk_chevalet_dialog")); }
    QString clearLabel() const { return arabic ? QStringLiteral("مسح") : QStringLiteral("Effacer"); }
    QString cancelLabel() const { return arabic ? QStringLiteral("إلغاء") : QStringLiteral("Annuler"); }
    void tapOutside() {
        QTest::mouseClick(view->window(), Qt::LeftButton, {}, QPoint(4, 4));
        view->settle();
    }
};

void addLanguagesAndWindows() {
    QTest::addColumn<bool>("arabic");
    QTest::addColumn<QSize>("window");
    QTest::newRow("fr_portrait") << false << kPortrait;
    QTest::newRow("fr_landscape") << false << kLandscape;
    QTest::newRow("ar_portrait") << true << kPortrait;
    QTest::newRow("ar_landscape") << true << kLandscape;
}

} // namespace

class TestViewKioskCheckout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerKioskQmlModules(); }

    // Dine-in at the counter in the demo restaurant: the tent number typed on the keypad, the
    // ticket with its bars and number, and the countdown back to the attract screen.
    void dineInAtTheCounter_data() { addLanguagesAndWindows(); }
    void dineInAtTheCounter() {
        QFETCH(bool, arabic);
        QFETCH(QSize, window);
        Checkout f(window, arabic, DemoModeOptions{.kioskRequireTentNumber = true});
        f.fillCart(HospitalityServiceChannel::dineIn, {kLemonade, kOrange});
        QVERIFY2(f.show(), qPrintable(f.view->lastError()));

        // Tent required and missing: the badge, both choices offered by the settings.
        QVERIFY(f.shown(QStringLiteral("kiosk_tent_required_badge")));
        QVERIFY(f.showsText(arabic ? QStringLiteral("المبلغ المستحق · 53,00 DH")
                                   : QStringLiteral("Montant à régler · 53,00 DH")));
        QVERIFY(f.showsText(arabic ? QStringLiteral("غير متاح") : QStringLiteral("INDISPONIBLE")));
        f.view->grab(QStringLiteral("tent_required"));

        // The keypad: 1, 2, a backspace, 2 again; grabbed with the digits; confirmed.
        QVERIFY2(f.view->tap(QStringLiteral("kiosk_chevalet_picker_btn")), qPrintable(f.view->lastError()));
        QTRY_VERIFY(f.keypadOpen());
        QVERIFY(f.showsText(QStringLiteral("N° —")));
        f.view->grab(QStringLiteral("keypad_empty"));
        QVERIFY2(f.tapKeys(QStringLiteral("12")), qPrintable(f.view->lastError()));
        QVERIFY(f.view->tap(f.keyBesideZero(-1))); // backspace
        QVERIFY(f.tapKeys(QStringLiteral("2")));
        QVERIFY(f.showsText(QStringLiteral("12")));
        QCOMPARE(f.cues.cueNames().count(QStringLiteral("click")), 4);
        // The keypad reads 1-2-3 from the left in both languages, backspace at the bottom left.
        const auto sceneX = [&](const QString& key) { return f.find(key)->mapToScene(QPointF()).x(); };
        QVERIFY(sceneX(QStringLiteral("kiosk_tent_digit_1")) < sceneX(QStringLiteral("kiosk_tent_digit_2")));
        QVERIFY(sceneX(QStringLiteral("kiosk_tent_digit_2")) < sceneX(QStringLiteral("kiosk_tent_digit_3")));
        QVERIFY(f.keyBesideZero(-1)->mapToScene(QPointF()).x() <
                sceneX(QStringLiteral("kiosk_tent_digit_0")));
        // The clear button stands at the start: on the right in Arabic.
        const double clearX = f.view->findByText(f.clearLabel())->mapToScene(QPointF()).x();
        const double cancelX = f.view->findByText(f.cancelLabel())->mapToScene(QPointF()).x();
        QCOMPARE(clearX > cancelX, arabic);
        f.view->grab(QStringLiteral("keypad_12"));
        QVERIFY(f.confirmKeypad());
        QTRY_VERIFY(!f.keypadOpen());
        QCOMPARE(f.flow->tableTentNumberText(), QStringLiteral("12"));
        QVERIFY(!f.shown(QStringLiteral("kiosk_tent_required_badge")));
        QVERIFY(
            f.showsText(arabic ? QStringLiteral("حامل الطاولة رقم 12") : QStringLiteral("Chevalet N° 12")));
        f.view->grab(QStringLiteral("tent_entered"));

        // The card terminal is off in the demo: its card does nothing.
        f.cues.clear();
        QTest::mouseClick(
            f.view->window(), Qt::LeftButton, {},
            f.find(QStringLiteral("kiosk_pay_card_btn"))->mapToScene(QPointF(20, 20)).toPoint());
        QCOMPARE(f.flow->step(), KioskStep::payment);
        QVERIFY(!f.flow->hasSubmitError());

        // Pay at the counter: the ticket.
        QVERIFY2(f.view->tap(QStringLiteral("kiosk_pay_counter_btn")), qPrintable(f.view->lastError()));
        QCOMPARE(f.flow->step(), KioskStep::success);
        QVERIFY(f.show());
        QCOMPARE(f.text(QStringLiteral("kiosk_success_order_number")), QStringLiteral("N° 107"));
        QCOMPARE(f.text(QStringLiteral("kiosk_success_barcode_text")), QStringLiteral("QRVDEMO107"));
        QVERIFY(f.shown(QStringLiteral("kiosk_success_barcode_bars")));
        QCOMPARE(f.find(QStringLiteral("kiosk_success_barcode_bars"))->width(), 230.0);
        QVERIFY(!f.shown(QStringLiteral("kiosk_success_card_block")));
        QVERIFY(
            f.showsText(arabic ? QStringLiteral("حامل الطاولة رقم 12") : QStringLiteral("Chevalet N° 12")));
        // The bars stand from the left in either language: the pattern's first bar at the box's
        // left edge, its closing space at the right.
        const QImage shot = f.view->grab(QStringLiteral("ticket_counter"));
        QQuickItem* bars = f.find(QStringLiteral("kiosk_success_barcode_bars"));
        const QPointF barsOrigin = bars->mapToScene(QPointF());
        const qreal dpr = f.view->window()->effectiveDevicePixelRatio();
        const auto pixel = [&](double x) {
            return shot.pixel(
                QPoint(qRound((barsOrigin.x() + x) * dpr), qRound((barsOrigin.y() + 23) * dpr)));
        };
        QCOMPARE(pixel(1), LinearBarcodePainter::kBarColor);
        QCOMPARE(pixel(229), 0xFFFFFFFFu);

        // The countdown in virtual time, then the attract screen.
        QVERIFY(f.text(QStringLiteral("kiosk_success_countdown_text")).endsWith(QStringLiteral("12s")));
        f.scheduler.advance(6s);
        QTRY_VERIFY(f.text(QStringLiteral("kiosk_success_countdown_text")).endsWith(QStringLiteral(" 6s")));
        f.view->grab(QStringLiteral("ticket_countdown_6"));
        f.scheduler.advance(6s);
        QCOMPARE(f.flow->step(), KioskStep::attract);
    }

    // How the keypad can close, and what each way leaves of the number.
    void keypadResults_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("after");
        QTest::newRow("confirm") << "confirm"
                                 << "73";
        QTest::newRow("confirm empty") << "confirm empty"
                                       << "";
        QTest::newRow("clear") << "clear"
                               << "";
        QTest::newRow("cancel") << "cancel"
                                << "5";
        QTest::newRow("outside") << "outside"
                                 << "5";
    }
    void keypadResults() {
        QFETCH(QString, how);
        QFETCH(QString, after);
        Checkout f(kLandscape, false, DemoModeOptions{});
        f.fillCart(HospitalityServiceChannel::dineIn, {kLemonade});
        f.flow->setTableTentNumber(QStringLiteral("5"));
        QVERIFY(f.show());
        QVERIFY(f.view->tap(QStringLiteral("kiosk_chevalet_picker_btn")));
        QTRY_VERIFY(f.keypadOpen());
        QVERIFY(f.showsText(QStringLiteral("5")));
        if (how == u"confirm") {
            QVERIFY(f.view->tap(f.keyBesideZero(-1)));
            QVERIFY(f.tapKeys(QStringLiteral("73")));
            QVERIFY(f.confirmKeypad());
        } else if (how == u"confirm empty") {
            QVERIFY(f.view->tap(f.keyBesideZero(-1)));
            QVERIFY(f.showsText(QStringLiteral("N° —")));
            QVERIFY(f.confirmKeypad());
        } else if (how == u"clear") {
            QVERIFY(f.view->tapText(f.clearLabel()));
        } else if (how == u"cancel") {
            QVERIFY(f.tapKeys(QStringLiteral("9")));
            QVERIFY(f.view->tapText(f.cancelLabel()));
        } else {
            QVERIFY(f.tapKeys(QStringLiteral("9")));
            f.tapOutside();
        }
        QTRY_VERIFY(!f.keypadOpen());
        QCOMPARE(f.flow->tableTentNumberText(), after);
    }

    // The order is reset while the keypad is open (the idle timer ran out): it closes without a
    // result, and nothing reaches the next order.
    void keypadClosesOnReset() {
        Checkout f(kPortrait, false, DemoModeOptions{});
        f.fillCart(HospitalityServiceChannel::dineIn, {kLemonade});
        QVERIFY(f.show());
        QVERIFY(f.view->tap(QStringLiteral("kiosk_chevalet_picker_btn")));
        QTRY_VERIFY(f.keypadOpen());
        QVERIFY(f.tapKeys(QStringLiteral("8")));
        f.scheduler.advance(45s); // touches on the keypad do not hold the idle timer
        QCOMPARE(f.flow->step(), KioskStep::attract);
        QTRY_VERIFY(!f.keypadOpen());
        QCOMPARE(f.flow->tableTentNumberText(), QString());
    }

    // A card payment accepted by the master: the verified block, no bars.
    void cardPayment_data() { addLanguagesAndWindows(); }
    void cardPayment() {
        QFETCH(bool, arabic);
        QFETCH(QSize, window);
        Checkout f(window, arabic, std::nullopt);
        QVERIFY(f.ready);
        // The master's number with its "#", which the ticket leaves out.
        Json answer = J(R"({"success": true})");
        answer["order_number"] = "#58";
        f.master.setResponse(kOrders, FakeHttpResponse::json(answer));
        f.fillCart(HospitalityServiceChannel::takeaway, {1, 1});
        QVERIFY(f.show());
        QVERIFY(!f.shown(QStringLiteral("kiosk_chevalet_picker_btn"))); // takeaway: no tent strip
        QVERIFY(!f.showsText(arabic ? QStringLiteral("غير متاح") : QStringLiteral("INDISPONIBLE")));
        f.view->grab(QStringLiteral("both_methods"));
        QVERIFY(f.view->tap(QStringLiteral("kiosk_pay_card_btn")));
        QTRY_COMPARE(f.flow->step(), KioskStep::success);
        QVERIFY(f.show());
        QCOMPARE(f.text(QStringLiteral("kiosk_success_order_number")), QStringLiteral("N° 58"));
        QVERIFY(f.shown(QStringLiteral("kiosk_success_card_block")));
        QVERIFY(!f.shown(QStringLiteral("kiosk_success_barcode_bars")));
        QVERIFY(!f.shown(QStringLiteral("kiosk_success_barcode_text")));
        QVERIFY(f.showsText(arabic
                                ? QStringLiteral("تم قبول البطاقة البنكية · بدأ التحضير في المطبخ")
                                : QStringLiteral("Carte bancaire acceptée · Préparation lancée en cuisine")));
        f.view->grab(QStringLiteral("ticket_card"));
        // The new-order button starts over at once.
        QVERIFY(f.view->tap(QStringLiteral("kiosk_new_order_btn")));
        QCOMPARE(f.flow->step(), KioskStep::attract);
    }

    // The master cannot take the order (it goes to the outbox): the customer reads the sentence,
    // taps again, and the master gets the same order under the same key.
    void refusalRetriedUnderOneKey_data() { addLanguagesAndWindows(); }
    void refusalRetriedUnderOneKey() {
        QFETCH(bool, arabic);
        QFETCH(QSize, window);
        Checkout f(window, arabic, std::nullopt);
        QVERIFY(f.ready);
        f.master.setResponses(kOrders,
                              {FakeHttpResponse::empty(503),
                               FakeHttpResponse::json(J(R"({"success": true, "order_number": "61"})"))});
        f.fillCart(HospitalityServiceChannel::dineIn, {1});
        QVERIFY(f.show());
        QVERIFY(f.view->tap(QStringLiteral("kiosk_pay_counter_btn")));
        QTRY_VERIFY(f.flow->hasSubmitError());
        const QString sentence = f.flow->submitErrorText();
        QVERIFY(!sentence.isEmpty());
        QTRY_COMPARE(f.text(QStringLiteral("kiosk_payment_error_text")), sentence);
        QVERIFY(f.shown(QStringLiteral("kiosk_payment_error_text")));
        f.view->grab(QStringLiteral("refused"));

        QVERIFY(f.view->tap(QStringLiteral("kiosk_pay_counter_btn")));
        QTRY_COMPARE(f.flow->step(), KioskStep::success);
        const QList<FakeHttpRequest> sent = f.master.requests(kOrders);
        QCOMPARE(sent.size(), 2);
        QVERIFY(!sent[0].header("X-Idempotency-Key").isEmpty());
        QCOMPARE(sent[1].header("X-Idempotency-Key"), sent[0].header("X-Idempotency-Key"));
        QCOMPARE(f.flow->lastOrderNumber(), QStringLiteral("61"));
    }

    // The error banner's close button clears the sentence.
    void errorBannerCloses() {
        Checkout f(kLandscape, false, DemoModeOptions{.kioskRequireTentNumber = true});
        f.fillCart(HospitalityServiceChannel::dineIn, {kLemonade});
        f.flow->submitOrder(QStringLiteral("counter")); // refused: no tent number
        QVERIFY(f.flow->hasSubmitError());
        QVERIFY(f.show());
        QCOMPARE(f.text(QStringLiteral("kiosk_payment_error_text")), KioskFlowController::kTentRequiredText);
        QVERIFY(f.view->tap(QStringLiteral("kiosk_payment_error_close")));
        QVERIFY(!f.flow->hasSubmitError());
        QTRY_VERIFY(!f.shown(QStringLiteral("kiosk_payment_error_text")));
    }

    // While the order is on its way the cards give way to the waiting panel: a second tap finds
    // nothing to press, and the master gets one order.
    void waitingPanel_data() { addLanguagesAndWindows(); }
    void waitingPanel() {
        QFETCH(bool, arabic);
        QFETCH(QSize, window);
        Checkout f(window, arabic, std::nullopt);
        QVERIFY(f.ready);
        f.master.setResponse(
            kOrders,
            FakeHttpResponse::json(J(R"({"success": true, "order_number": "62"})")).withDelay(600ms));
        f.fillCart(HospitalityServiceChannel::takeaway, {1});
        QVERIFY(f.show());
        QQuickItem* counter = f.find(QStringLiteral("kiosk_pay_counter_btn"));
        const QPoint counterCentre =
            counter->mapToScene(QPointF(counter->width() / 2, counter->height() / 2)).toPoint();
        QVERIFY(f.view->tap(counter));
        QVERIFY(f.flow->isSubmitting());
        QTRY_VERIFY(f.showsText(arabic ? QStringLiteral("جاري تأكيد الطلب…")
                                       : QStringLiteral("Validation en cours…")));
        QVERIFY(!f.shown(QStringLiteral("kiosk_pay_counter_btn")));
        QVERIFY(!f.view->tap(QStringLiteral("kiosk_pay_card_btn")));
        QTest::mouseClick(f.view->window(), Qt::LeftButton, {}, counterCentre);
        f.view->grab(QStringLiteral("waiting"));
        QTRY_COMPARE(f.flow->step(), KioskStep::success);
        QCOMPARE(f.master.requestCount(kOrders), 1);
    }

    // The small layouts: below 420 wide the tent button goes under the texts, across the strip,
    // with its longer label; below 460 high the cards go without their choose pill.
    // The ticket fills a 400-wide screen with its button, and shrinks its number on a low one.
    void smallWindows_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("400x820") << QSize(400, 820);
        QTest::newRow("1024x450") << QSize(1024, 450);
    }
    void smallWindows() {
        QFETCH(QSize, window);
        const bool narrow = window.width() < 420;
        Checkout f(window, false, DemoModeOptions{.kioskRequireTentNumber = true});
        f.fillCart(HospitalityServiceChannel::dineIn, {kLemonade});
        QVERIFY(f.show());
        QQuickItem* button = f.find(QStringLiteral("kiosk_chevalet_picker_btn"));
        QQuickItem* sentence = f.view->findByText(
            QStringLiteral("Prenez un chevalet et saisissez son numéro pour le service à table"));
        QVERIFY(button && sentence);
        const QRectF buttonRect = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        const QRectF sentenceRect =
            sentence->mapRectToScene(QRectF(0, 0, sentence->width(), sentence->height()));
        QCOMPARE(buttonRect.top() > sentenceRect.bottom(), narrow);
        QVERIFY(
            f.showsText(narrow ? QStringLiteral("Choisir N° de chevalet") : QStringLiteral("Choisir N°")));
        QCOMPARE(f.showsText(QStringLiteral("Choisir")), narrow);
        f.view->grab(QStringLiteral("payment"));

        f.flow->setTableTentNumber(QStringLiteral("3"));
        QVERIFY(f.view->tap(QStringLiteral("kiosk_pay_counter_btn")));
        QCOMPARE(f.flow->step(), KioskStep::success);
        QVERIFY(f.show());
        QQuickItem* newOrder = f.find(QStringLiteral("kiosk_new_order_btn"));
        QCOMPARE(newOrder->width() == 400.0 - 2 * 16, narrow);
        QQuickItem* number = f.find(QStringLiteral("kiosk_success_order_number"));
        QCOMPARE(number->property("font").value<QFont>().pixelSize(), narrow ? 80 : 60);
        f.view->grab(QStringLiteral("ticket"));
    }
};

QTEST_MAIN(TestViewKioskCheckout)
#include "tst_view_kiosk_checkout.moc"
