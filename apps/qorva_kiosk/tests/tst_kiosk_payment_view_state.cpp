// What the payment step offers and sends, on the demo restaurant: the payment cards from the
// master's three settings, the table-tent strip, the keypad's result, taps on the cards and the
// window's breakpoints.
#include "screens/kiosk_payment_view_state.h"

#include "client_rig.h"
#include "qorva_sound_cue.h"

#include <QSignalSpy>
#include <QTest>

using namespace qorva;
using namespace qorva::testing;

namespace {

// The dish the fixture puts in the cart without going through any option choice. The 28,00 DH
// expected in amountDue() is the amount for one of it, so changing the dish means changing that
// text.
constexpr qint64 kLemonade = 1006;

// A payment state wired to a real controller and the demo client, with one dish in the cart and
// the flow already on the payment step. Tests therefore begin where the cards and the tent strip
// are on offer. The controller is built on a reference to the client and the state is handed a
// plain pointer to the controller, so the three have to be taken apart in the reverse order.
struct Fixture : ClientRig {
    QorvaSoundCueRecorder cues;
    std::unique_ptr<KioskFlowController> flow;
    KioskPaymentViewState state;

    // Options that a test leaves out keep the defaults of DemoModeOptions. Paying at the counter
    // is among those left on: oneOrderForTwoTaps() names no options and still gets an order
    // through payAtCounter().
    explicit Fixture(DemoModeOptions options = {.kioskTpeEnabled = true},
                     HospitalityServiceChannel channel = HospitalityServiceChannel::dineIn) {
        client->enterDemoMode(options);
        flow = std::make_unique<KioskFlowController>(*client, 45);
        // The flow is driven in the order a customer would follow: service channel, then dish,
        // then payment. The state is attached only afterwards, so it has to read a flow that is
        // already filled rather than rely on having seen its changes.
        flow->startWithOrderType(channel);
        flow->addProductDirect(productById(client->products(), kLemonade));
        flow->goToPayment();
        state.setController(flow.get());
        state.setCurrencySymbol(client->currencySymbol());
        // A portrait size past the width and height breakpoints that layout() checks, so tests
        // that don't set a width get the wide wording.
        state.setWindowWidth(1080);
        state.setWindowHeight(1920);
    }
    // Detaches the state first, then destroys the controller, then the client that the controller
    // refers to. Leaving this to C++ would not give the same order: members go before the base
    // class, so the client held by the base would outlive the cue recorder.
    ~Fixture() {
        state.setController(nullptr);
        flow.reset();
        client.reset();
    }
    // Counts what reached the client's kitchen orders. Tests compare with a count taken
    // beforehand, so orders the demo restaurant may already hold don't disturb the result.
    qsizetype ordersTaken() const { return client->kitchenOrders().size(); }
};

const QString kNoBadge;
const QString kUnavailable = QStringLiteral("INDISPONIBLE");
const QString kMain = QStringLiteral("PAIEMENT PRINCIPAL");

} // namespace

// Lets QtTest keep this type in a data column and hand it back through QFETCH. It has to stand at
// global scope, outside the unnamed namespace, and before the first use.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestKioskPaymentViewState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Four combinations of card and counter payment, each with the tent number optional and
    // required. The expected badges and descriptions are the same in both halves, which shows that
    // the tent setting has no influence on the cards.
    void choicesFromTheSettings_data() {
        QTest::addColumn<bool>("tpe");
        QTest::addColumn<bool>("counter");
        QTest::addColumn<bool>("requireTent");
        QTest::addColumn<QString>("counterBadge");
        QTest::addColumn<QString>("cardBadge");
        QTest::addColumn<QString>("counterDescription");
        QTest::addColumn<QString>("cardDescription");
        const QString counterOn = QStringLiteral(
            "Obtenez votre numéro et code-barres K… pour régler en espèces ou par carte à la caisse");
        const QString counterOff =
            QStringLiteral("Paiement au comptoir désactivé — Réglez par carte bancaire");
        const QString cardOn =
            QStringLiteral("Règlement immédiat par carte ou sans contact · Envoi direct en cuisine");
        const QString cardOff = QStringLiteral("Paiement Carte TPE non configuré — Réglez au comptoir");
        for (bool requireTent : {false, true}) {
            // Becomes the end of the row name, so that the two passes of the loop don't produce
            // rows with the same name.
            const char* tent = requireTent ? ", tent required" : ", tent optional";
            QTest::addRow("both%s", tent)
                << true << true << requireTent << kNoBadge << kNoBadge << counterOn << cardOn;
            // With a single method left, that one carries the main badge and the other the
            // unavailable badge. With both there is no badge, and with neither both cards are
            // marked unavailable.
            QTest::addRow("counter only%s", tent)
                << false << true << requireTent << kMain << kUnavailable << counterOn << cardOff;
            QTest::addRow("card only%s", tent)
                << true << false << requireTent << kUnavailable << kMain << counterOff << cardOn;
            QTest::addRow("neither%s", tent)
                << false << false << requireTent << kUnavailable << kUnavailable << counterOff << cardOff;
        }
    }
    void choicesFromTheSettings() {
        QFETCH(bool, tpe);
        QFETCH(bool, counter);
        QFETCH(bool, requireTent);
        QFETCH(QString, counterBadge);
        QFETCH(QString, cardBadge);
        QFETCH(QString, counterDescription);
        QFETCH(QString, cardDescription);
        Fixture f(
            {.kioskTpeEnabled = tpe, .kioskAllowCounterPay = counter, .kioskRequireTentNumber = requireTent});
        QCOMPARE(f.state.counterAvailable(), counter);
        QCOMPARE(f.state.cardAvailable(), tpe);
        // A card is recommended only when it is the sole method. With both settings on, counter &&
        // !tpe and tpe && !counter are both false, which matches the rows without badges.
        QCOMPARE(f.state.counterRecommended(), counter && !tpe);
        QCOMPARE(f.state.cardRecommended(), tpe && !counter);
        QCOMPARE(f.state.counterBadge(), counterBadge);
        QCOMPARE(f.state.cardBadge(), cardBadge);
        QCOMPARE(f.state.counterDescription(), counterDescription);
        QCOMPARE(f.state.cardDescription(), cardDescription);
        QCOMPARE(f.state.tentRequired(), requireTent);
        // The fixture enters no tent number, so "missing" has to equal "required" at this point.
        QCOMPARE(f.state.tentMissing(), requireTent);
        // On a dine-in order the strip shows whether or not the number is required.
        QVERIFY(f.state.showTentStrip());

        // A tap on each card: an available one sends the order, an unavailable one nothing. (The
        // demo restaurant refuses every card payment itself, with an error of its own: the order
        // reached the client.)
        const qsizetype before = f.ordersTaken();
        // The controller's change signal serves as evidence that a tap got through: an unavailable
        // card has to leave the spy empty.
        QSignalSpy changed(f.flow.get(), &KioskFlowController::changed);
        // Entered before the taps because the controller refuses a payment without a number in the
        // rows that require one. The clear() that follows drops the signals this causes, so that
        // only the tap is measured.
        f.flow->setTableTentNumber(QStringLiteral("4"));
        changed.clear();
        // The card goes first because its refusal by the demo restaurant leaves the flow on the
        // payment step. After a successful counter order the flow would be on the success step and
        // the card tap would prove nothing.
        f.state.payByCard();
        QCOMPARE(changed.isEmpty(), !tpe);
        QCOMPARE(f.client->lastRpcError().has_value(), tpe);
        changed.clear();
        f.state.payAtCounter();
        QCOMPARE(changed.isEmpty(), !counter);
        // The refused card payment adds no kitchen order, so the count grows by one at most, and
        // only through the counter.
        QCOMPARE(f.ordersTaken(), before + (counter ? 1 : 0));
        QCOMPARE(f.flow->step(), counter ? KioskStep::success : KioskStep::payment);
    }

    // The first tap takes the order and moves the flow to the success step. The second counter tap
    // and the card tap that follow must neither add an order nor overwrite the payment method
    // recorded for the first.
    void oneOrderForTwoTaps() {
        Fixture f;
        f.flow->setTableTentNumber(QStringLiteral("9"));
        const qsizetype before = f.ordersTaken();
        f.state.payAtCounter();
        f.state.payAtCounter();
        f.state.payByCard();
        QCOMPARE(f.ordersTaken(), before + 1);
        QCOMPARE(f.flow->step(), KioskStep::success);
        QCOMPARE(f.flow->lastPaymentMethod(), KioskPaymentMethod::counter);
    }

    // The setting that requires a tent number is on here, yet the takeaway channel overrides it:
    // no strip, no requirement, and so nothing that could count as missing.
    void takeawayHasNoTentStrip() {
        Fixture f({.kioskTpeEnabled = true, .kioskRequireTentNumber = true},
                  HospitalityServiceChannel::takeaway);
        QVERIFY(!f.state.showTentStrip());
        QVERIFY(!f.state.tentRequired());
        QVERIFY(!f.state.tentMissing());
    }

    // The rows cross three things: whether a number is required, whether one is entered, and the
    // window width on both sides of 420. The title and the sentence follow the first two; the
    // width changes only the French button label.
    void tentStrip_data() {
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("tent");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("missing");
        QTest::newRow("required, none")
            << true << "" << false << 1080.0 << "Chevalet de table (obligatoire)"
            << "Prenez un chevalet et saisissez son numéro pour le service à table"
            << "Choisir N°" << true;
        // One unit below the 420 breakpoint the French button spells out "de chevalet". The same
        // state at 1080 has the short label.
        QTest::newRow("required, none, narrow")
            << true << "" << false << 419.0 << "Chevalet de table (obligatoire)"
            << "Prenez un chevalet et saisissez son numéro pour le service à table"
            << "Choisir N° de chevalet" << true;
        QTest::newRow("optional, none") << false << "" << false << 1080.0 << "Chevalet de table (optionnel)"
                                        << "Saisissez le numéro de chevalet pour le service à table"
                                        << "Choisir N°" << false;
        // The spaces around the 7 must not reach the title, and 420 itself already counts as wide,
        // so the button keeps the short "Modifier".
        QTest::newRow("entered, 420 wide") << true << " 7 " << false << 420.0 << "Chevalet N° 7"
                                           << "Votre commande sera apportée directement à votre table"
                                           << "Modifier" << false;
        QTest::newRow("entered, narrow") << true << "7" << false << 419.0 << "Chevalet N° 7"
                                         << "Votre commande sera apportée directement à votre table"
                                         << "Modifier le N° de chevalet" << false;
        // The Arabic button has one wording for choosing a number: this row at 419 and the
        // optional one at 1080 expect the same label.
        QTest::newRow("arabic, required, none") << true << "" << true << 419.0 << "حامل الطاولة (إلزامي)"
                                                << "خذ حاملاً مرقماً وأدخل رقمه للخدمة على الطاولة"
                                                << "اختيار الرقم" << true;
        QTest::newRow("arabic, optional, none") << false << "" << true << 1080.0 << "حامل الطاولة (اختياري)"
                                                << "أدخل رقم حامل الطاولة للخدمة السريعة"
                                                << "اختيار الرقم" << false;
        QTest::newRow("arabic, entered") << true << "12" << true << 1080.0 << "حامل الطاولة رقم 12"
                                         << "سنوصل طلبك مباشرة إلى طاولتك"
                                         << "تعديل الرقم" << false;
    }
    void tentStrip() {
        QFETCH(bool, required);
        QFETCH(QString, tent);
        QFETCH(bool, arabic);
        QFETCH(double, width);
        QFETCH(QString, title);
        QFETCH(QString, sentence);
        QFETCH(QString, button);
        QFETCH(bool, missing);
        Fixture f({.kioskTpeEnabled = true, .kioskRequireTentNumber = required});
        // Number, language and width are set after the state was attached to the controller, so
        // the texts have to follow later changes.
        f.flow->setTableTentNumber(tent);
        f.state.setIsArabic(arabic);
        f.state.setWindowWidth(width);
        QCOMPARE(f.state.tentTitle(), title);
        QCOMPARE(f.state.tentSentence(), sentence);
        QCOMPARE(f.state.tentButtonLabel(), button);
        QCOMPARE(f.state.tentMissing(), missing);
        // The thicker border marks only a required number that is still absent. An optional strip
        // without a number keeps 1.0.
        QCOMPARE(f.state.tentBorderWidth(), missing ? 1.8 : 1.0);
        // A number made of spaces alone would count as none, in line with the trimmed title.
        QCOMPARE(f.state.hasTent(), !tent.trimmed().isEmpty());
    }

    // Raises the banner through both payment methods and takes it away in two ways: by clearing it
    // directly and by entering a number.
    void errorBanner() {
        Fixture f({.kioskTpeEnabled = true, .kioskRequireTentNumber = true});
        f.state.payAtCounter(); // no tent number yet: the controller refuses
        QVERIFY(f.state.showError());
        // The text comes from the controller's own constant, so the state passes the refusal on
        // rather than wording it again.
        QCOMPARE(f.state.errorText(), KioskFlowController::kTentRequiredText);
        f.state.clearSubmitError();
        QVERIFY(!f.state.showError());
        // Clearing the banner doesn't lift the requirement: the next attempt is refused again and
        // shows the banner again.
        f.state.payByCard();
        QVERIFY(f.state.showError());
        // A number entered on the keypad clears it too.
        f.state.beginTentPicker();
        f.state.finishTentPicker(true, QStringLiteral("5"));
        QVERIFY(!f.state.showError());
    }

    // `result`: none when the keypad closed without one.
    void keypadResult_data() {
        QTest::addColumn<QString>("before");
        // The optional keeps apart two results that look alike as text: an empty entry, which
        // removes the number, and no entry at all, which leaves it.
        QTest::addColumn<std::optional<QString>>("result");
        QTest::addColumn<QString>("after");
        QTest::newRow("a number") << "" << std::optional<QString>(QStringLiteral("12")) << "12";
        // The number is handled as text. Turning it into an integer on the way would make "0004"
        // into "4" and fail this row.
        QTest::newRow("replaced") << "3" << std::optional<QString>(QStringLiteral("0004")) << "0004";
        QTest::newRow("empty clears") << "3" << std::optional<QString>(QString()) << "";
        QTest::newRow("no result keeps") << "3" << std::optional<QString>() << "3";
    }
    void keypadResult() {
        QFETCH(QString, before);
        QFETCH(std::optional<QString>, result);
        QFETCH(QString, after);
        Fixture f;
        f.flow->setTableTentNumber(before);
        // Opening the keypad returns the current number, which gives the keypad its starting
        // value.
        QCOMPARE(f.state.beginTentPicker(), before);
        QVERIFY(f.state.tentPickerOpen());
        // The flag decides, not the text. In the last two rows the text passed is empty both
        // times: with true the "3" is cleared, with false it stays.
        f.state.finishTentPicker(result.has_value(), result.value_or(QString()));
        QVERIFY(!f.state.tentPickerOpen());
        QCOMPARE(f.flow->tableTentNumberText(), after);
    }

    // Opening a keypad ties it to the order on the payment step. Leaving that step closes it and
    // announces this once; from then on its result is ignored.
    void keypadClosesOnReset() {
        Fixture f;
        QSignalSpy cancelled(&f.state, &KioskPaymentViewState::tentPickerCancelled);
        f.state.beginTentPicker();
        // A change of the flow that stays on the payment step must not close the keypad, otherwise
        // an ordinary update would interrupt the customer's typing.
        f.flow->setTableTentNumber(QStringLiteral("1")); // still on the payment step
        QCOMPARE(cancelled.size(), 0);
        f.flow->resetToAttract(); // the idle timer or the abandon confirmation
        QCOMPARE(cancelled.size(), 1);
        QVERIFY(!f.state.tentPickerOpen());
        // A late result of that keypad reaches nobody, also once a new order is on the payment step.
        f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        f.flow->addProductDirect(productById(f.client->products(), kLemonade));
        f.flow->goToPayment();
        f.state.finishTentPicker(true, QStringLiteral("99"));
        // Empty for two reasons: the reset dropped the "1" entered earlier, and the late "99" was
        // not applied to the new order.
        QCOMPARE(f.flow->tableTentNumberText(), QString());
        QCOMPARE(cancelled.size(), 1);
        // And a keypad that was never opened applies nothing.
        f.state.finishTentPicker(true, QStringLiteral("98"));
        QCOMPARE(f.flow->tableTentNumberText(), QString());
    }

    void layout_data() {
        // Rows sit on both sides of the breakpoints. Cards are stacked while the page is under 580
        // wide; in the 627 and 628 rows the page is 48 less than the window, giving 579 and 580.
        // The large title needs a width of 640 and a height of 460.
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<double>("titleSize");
        QTest::addColumn<double>("amountSize");
        QTest::addColumn<double>("tentSide");
        QTest::addColumn<double>("cardHeight");
        QTest::addColumn<double>("drawing");
        QTest::newRow("419") << QSizeF(419, 900) << true << true << 22.0 << 16.0 << 52.0 << 176.0 << 84.0;
        QTest::newRow("420") << QSizeF(420, 900) << false << true << 25.0 << 18.0 << 58.0 << 176.0 << 84.0;
        QTest::newRow("627: page 579")
            << QSizeF(627, 900) << false << true << 25.0 << 18.0 << 58.0 << 176.0 << 84.0;
        QTest::newRow("628: page 580")
            << QSizeF(628, 900) << false << false << 25.0 << 18.0 << 58.0 << 272.0 << 108.0;
        QTest::newRow("640") << QSizeF(640, 900) << false << false << 32.0 << 21.0 << 58.0 << 272.0 << 108.0;
        QTest::newRow("short landscape")
            << QSizeF(1280, 459) << false << false << 25.0 << 18.0 << 46.0 << 152.0 << 68.0;
        // Where both conditions hold, the values come from different rules: title, amount and tent
        // drawing follow the narrow width (22, 16, 52), while card height and drawing follow the
        // low height (152, 68) instead of the stacked 176 and 84.
        QTest::newRow("short and narrow")
            << QSizeF(400, 459) << true << true << 22.0 << 16.0 << 52.0 << 152.0 << 68.0;
        QTest::newRow("460 high") << QSizeF(1280, 460) << false << false << 32.0 << 21.0 << 58.0 << 272.0
                                  << 108.0;
    }
    void layout() {
        QFETCH(QSizeF, window);
        QFETCH(bool, narrow);
        QFETCH(bool, stacked);
        QFETCH(double, titleSize);
        QFETCH(double, amountSize);
        QFETCH(double, tentSide);
        QFETCH(double, cardHeight);
        QFETCH(double, drawing);
        // No controller is attached: these measures depend on the window size alone and must work
        // before there is an order.
        KioskPaymentViewState state;
        state.setWindowWidth(window.width());
        state.setWindowHeight(window.height());
        QCOMPARE(state.narrow(), narrow);
        QCOMPARE(state.stacked(), stacked);
        QCOMPARE(state.titleSize(), titleSize);
        QCOMPARE(state.amountSize(), amountSize);
        QCOMPARE(state.tentIllustrationSide(), tentSide);
        QCOMPARE(state.cardMinHeight(), cardHeight);
        QCOMPARE(state.cardDrawingSide(), drawing);
        QVERIFY(state.pageWidth() <= KioskPaymentViewState::kPageMaxWidth);
    }

    // One dish in the cart gives the amount. Switching to Arabic replaces the label only; the
    // digits, the decimal comma and the currency symbol stay as they are.
    void amountDue() {
        Fixture f;
        QCOMPARE(f.state.amountText(), QStringLiteral("Montant à régler · 28,00 DH"));
        f.state.setIsArabic(true);
        QCOMPARE(f.state.amountText(), QStringLiteral("المبلغ المستحق · 28,00 DH"));
    }
};

// These tests need no window, so a core application is enough. The generated moc file has to be
// included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestKioskPaymentViewState)
#include "tst_kiosk_payment_view_state.moc"
