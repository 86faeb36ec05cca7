// The cart review on screen, on the demo restaurant's flow controller, tapped with real input
// events: plus, minus and remove on the lines, a suggestion added from the strip (directly, or
// through the modifier dialog), and grabs in French and Arabic, portrait and landscape.
#include "controllers/kiosk_flow_controller.h"
#include "theme/kiosk_theme_tokens.h"
#include "utils/kiosk_qml_module.h"
#include "widgets/kiosk_record_values.h"

#include "client_rig.h"
#include "view_harness.h"

#include <QQuickItem>
#include <QTest>

using namespace qorva;
using namespace qorva::testing;

namespace {

// Demo restaurant dishes.
constexpr qint64 kCaesar = 1001;
// In plusMinusRemove this dish moves from index 1 to 0 when the first line is removed. It also has
// a required modifier group, which makes it the dish that opens the dialog.
constexpr qint64 kBurger = 1003;
constexpr qint64 kLemonade = 1006;
constexpr qint64 kOrange = 1007;

// The shell's side of the view: the step view mirrored in Arabic, and its product action (a
// direct add, or the modifier dialog for a dish with a required group).
const QByteArray kHost = R"(
import QtQuick
import Qorva.Kiosk

Item {
    id: host

    property KioskFlowController controller
    property kioskThemeTokens tokens
    property bool isArabic: false
    property int productTaps: 0
    property QtObject shell

    LayoutMirroring.enabled: isArabic
    LayoutMirroring.childrenInherit: true

    KioskCartReviewView {
        anchors.fill: parent
        controller: host.controller
        tokens: host.tokens
        isArabic: host.isArabic
        onProductTapped: product => {
            host.productTaps += 1;
            if (host.shell.productAction(product))
                dialog.show(product, host.controller, host.tokens, host.isArabic);
        }
    }

    KioskModifierDialog {
        id: dialog

        onResolved: result => {
            if (result)
                dialog.addToCart(result);
        }
    }
}
)";

// The shell's product action: a dish without a required group goes straight into the cart;
// true when the dialog must open.
class Shell : public QObject {
    Q_OBJECT
public:
    // Not owned. Fixture sets it before the QML loads, because productAction uses it without a
    // null check.
    KioskFlowController* flow = nullptr;
    // Called from the host's onProductTapped with the tapped product wrapped in a QVariant. The
    // returned bool decides whether the QML calls dialog.show.
    Q_INVOKABLE bool productAction(const QVariant& value) {
        const Product product = value.value<KioskProductValue>().product();
        if (flow->hasRequiredModifiers(product))
            return true;
        // addProductDirect does not ask for modifiers itself: Fixture uses it to put kBurger in a
        // cart. The check above is therefore what sends such a dish to the dialog.
        flow->addProductDirect(product);
        return false;
    }
};

// Builds a fresh client, flow and window for each test, so no cart carries over. The base rig
// supplies client, flow is built on it, and the scene is given pointers to both flow and shell.
struct Fixture : ClientRig {
    Shell shell;
    std::unique_ptr<KioskFlowController> flow;
    std::unique_ptr<ViewHarness> h;
    QQuickItem* host = nullptr;

    explicit Fixture(const QList<qint64>& cart, QSize size = QSize(1080, 1920), bool arabic = false) {
        client->enterDemoMode();
        flow = std::make_unique<KioskFlowController>(*client, 45);
        flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        for (qint64 id : cart)
            flow->addProductDirect(productById(client->products(), id));
        // Comes after the adds, so the review step starts with a filled cart.
        flow->goToCartReview();
        shell.flow = flow.get();
        h = std::make_unique<ViewHarness>(size);
        host = h->loadData(
            kHost, {
                       {QStringLiteral("controller"), QVariant::fromValue(flow.get())},
                       {QStringLiteral("tokens"), QVariant::fromValue(KioskThemeTokens::from(
                                                      client->visualIdentity(), arabic, client->demoMode()))},
                       {QStringLiteral("isArabic"), arabic},
                       {QStringLiteral("shell"), QVariant::fromValue(static_cast<QObject*>(&shell))},
                   });
    }
    // The order matters: the scene holds pointers to flow and shell, and flow was built on
    // *client. Each is released before what it depends on.
    ~Fixture() {
        h.reset();
        flow.reset();
        client.reset();
    }
    // line must be a valid index, since at() does not accept one out of range.
    double quantity(int line) const { return flow->cartItems().at(line).quantity; }
    // Gives an empty string when the button is not found, so a comparison fails with a readable
    // message instead of crashing. It looks the button up again on each call, which suits the
    // QTRY_ macros.
    QString iconOf(const QString& objectName) const {
        QQuickItem* button = h->find(objectName);
        return button ? button->property("glyph").toString() : QString();
    }
};

} // namespace

class TestViewKioskCartReview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the other slots; the host's "import Qorva.Kiosk" needs the
    // types registered by then.
    void initTestCase() { registerKioskQmlModules(); }

    void plusMinusRemove() {
        Fixture f({kCaesar, kBurger, kLemonade});
        QVERIFY2(f.host, qPrintable(f.h->lastError()));
        QVERIFY(f.h->find(QStringLiteral("kiosk_cart_review_view")));
        QVERIFY(f.h->findByText(QStringLiteral("Vérifiez votre commande")));
        QVERIFY(f.h->findByText(QStringLiteral("3 articles")));
        // At quantity 1 the minus button shows the bin, because one more tap would remove the
        // line.
        QCOMPARE(f.iconOf(QStringLiteral("kiosk_cart_qty_minus_0")), QStringLiteral("delete"));

        QVERIFY2(f.h->tap(QStringLiteral("kiosk_cart_qty_plus_0")), qPrintable(f.h->lastError()));
        // QTRY_ macros keep processing events until the value matches or time runs out, so the tap
        // has time to take effect.
        QTRY_COMPARE(f.quantity(0), 2.0);
        QTRY_COMPARE(f.iconOf(QStringLiteral("kiosk_cart_qty_minus_0")), QStringLiteral("remove"));
        // Two Caesars at 65,00 make 130,00; the burger and lemonade add 113,00, giving the 243,00
        // on the checkout button.
        QVERIFY(f.h->findByText(QStringLiteral("130,00 DH")));
        QVERIFY(f.h->findByText(QStringLiteral("Passer au paiement · 243,00 DH")));

        QVERIFY2(f.h->tap(QStringLiteral("kiosk_cart_qty_minus_0")), qPrintable(f.h->lastError()));
        QTRY_COMPARE(f.quantity(0), 1.0);
        QTRY_COMPARE(f.iconOf(QStringLiteral("kiosk_cart_qty_minus_0")), QStringLiteral("delete"));

        // The bin removes the line; the others move up.
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_cart_qty_minus_0")), qPrintable(f.h->lastError()));
        QTRY_COMPARE(f.flow->cartItems().size(), 2);
        QCOMPARE(f.flow->cartItems()[0].product().id, kBurger);
        // Two lines are left, burger at 0 and lemonade at 1. Removing index 1 first leaves the
        // burger at 0 for the next tap.
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_cart_remove_1")), qPrintable(f.h->lastError()));
        QTRY_COMPARE(f.flow->cartItems().size(), 1);
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_cart_remove_0")), qPrintable(f.h->lastError()));
        QTRY_VERIFY(f.flow->cartItems().isEmpty());
        // Emptying the cart takes the flow back to the catalogue with no further tap.
        QCOMPARE(f.flow->step(), KioskStep::catalog);
    }

    void dockButtons() {
        Fixture f({kCaesar});
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_proceed_payment_cta")), qPrintable(f.h->lastError()));
        QTRY_COMPARE(f.flow->step(), KioskStep::payment);
        // Returns to the review through the controller, so the second button can be tested in the
        // same window.
        f.flow->goToCartReview();
        QVERIFY2(f.h->tapText(QStringLiteral("Compléter ma sélection")), qPrintable(f.h->lastError()));
        QTRY_COMPARE(f.flow->step(), KioskStep::catalog);
    }

    void suggestionAddedFromTheStrip() {
        Fixture f({kBurger});
        QVERIFY(f.h->find(QStringLiteral("kiosk_upsell_strip")));
        QVERIFY(f.h->find(QStringLiteral("kiosk_upsell_card_") + QString::number(kLemonade)));
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_upsell_add_") + QString::number(kLemonade)),
                 qPrintable(f.h->lastError()));
        QTRY_COMPARE(f.flow->cartItems().size(), 2);
        // Exactly one signal per tap: the add button must not also count as a tap on its card.
        QCOMPARE(f.host->property("productTaps").toInt(), 1);
        QCOMPARE(f.flow->cartItems()[1].product().id, kLemonade);
        // It leaves the strip; the next one is added by a tap on its card.
        QTRY_VERIFY(!ViewHarness::isShown(
            f.h->find(QStringLiteral("kiosk_upsell_card_") + QString::number(kLemonade))));
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_upsell_card_") + QString::number(kOrange)),
                 qPrintable(f.h->lastError()));
        QTRY_COMPARE(f.flow->cartItems().size(), 3);
        QCOMPARE(f.host->property("productTaps").toInt(), 2);
    }

    void suggestionWithARequiredGroupOpensTheDialog() {
        Fixture f({kCaesar});
        // The odd case and outer spaces are deliberate: the strip must still match the burger's
        // category.
        f.client->_visualIdentity.upsellCategory = QStringLiteral(" burgers & GRILL ");
        // The field was written directly and this fixture connects no client signal to the flow,
        // so the flow has to be told by hand.
        f.flow->onCatalogUpdated();
        f.h->settle();
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_upsell_add_") + QString::number(kBurger)),
                 qPrintable(f.h->lastError()));
        QTRY_VERIFY(ViewHarness::isShown(f.h->find(QStringLiteral("kiosk_modifier_dialog"))));
        // Opening the dialog adds nothing yet; the burger joins the cart only on confirm.
        QCOMPARE(f.flow->cartItems().size(), 1);
        QVERIFY2(f.h->tap(QStringLiteral("kiosk_modifier_confirm_btn")), qPrintable(f.h->lastError()));
        QTRY_COMPARE(f.flow->cartItems().size(), 2);
        // No option was tapped before confirming, so this relies on the dialog opening with a
        // choice already made for the required group.
        QCOMPARE(f.flow->cartItems()[1].selectedModifiers().size(), size_t(1));
        QTRY_VERIFY(!ViewHarness::isShown(
            f.h->find(QStringLiteral("kiosk_upsell_card_") + QString::number(kBurger))));
    }

    void layouts_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("portrait_fr") << QSize(1080, 1920) << false;
        QTest::newRow("portrait_ar") << QSize(1080, 1920) << true;
        QTest::newRow("landscape_fr") << QSize(1920, 1080) << false;
        QTest::newRow("landscape_ar") << QSize(1920, 1080) << true;
        QTest::newRow("narrow_700_fr") << QSize(700, 1000) << false;
        QTest::newRow("narrow_700_ar") << QSize(700, 1000) << true;
        // Only 440 high, the tightest row for the check that the checkout button fits in the
        // window.
        QTest::newRow("short_1280x440_fr") << QSize(1280, 440) << false;
    }
    void layouts() {
        QFETCH(QSize, size);
        QFETCH(bool, arabic);
        Fixture f({kCaesar, kBurger, kBurger}, size, arabic);
        std::vector<ProductModifier> modifiers;
        // Collects the whole supplements group, so the customized line carries every one of its
        // modifiers.
        for (const ModifierGroup& g : f.client->modifierGroups())
            if (g.id == QStringLiteral("demo_group_supplements"))
                modifiers = g.modifiers;
        // The note's outer spaces must be gone on screen, where the text appears between
        // guillemets.
        f.flow->addCustomizedItem(productById(f.client->products(), kBurger), 1, modifiers,
                                  QStringLiteral("  bien cuit, sans oignon  "));
        f.h->settle();
        QVERIFY(f.h->findByText(QStringLiteral("« bien cuit, sans oignon »")));
        // The checkout is on screen whatever the layout.
        QQuickItem* checkout = f.h->find(QStringLiteral("kiosk_proceed_payment_cta"));
        // Converts the button's own rectangle to window coordinates; all of it, not just a corner,
        // must lie within the window.
        const QRectF box = checkout->mapRectToScene(QRectF(0, 0, checkout->width(), checkout->height()));
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(box));
        f.h->grab(QStringLiteral("cart"));
        QQuickItem* strip = f.h->find(QStringLiteral("kiosk_upsell_strip"));
        // Scrolls only after the first grab, so "cart" shows the view as it opened and
        // "cart_strip" shows the suggestions.
        f.h->scrollIntoView(strip);
        f.h->grab(QStringLiteral("cart_strip"));
    }
};

// Shell and the test class declare Q_OBJECT in this .cpp, so the .moc include after this line must
// stay.
QTEST_MAIN(TestViewKioskCartReview)
#include "tst_view_kiosk_cart_review.moc"
