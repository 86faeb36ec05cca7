// The order-type screen on the real client in demo mode and its flow controller, laid out right
// to left in Arabic as the shell does: the cards' taps, their variants at the breakpoints, the
// drawings following a palette switch, and grabs.
#include "controllers/kiosk_flow_controller.h"
#include "qorva_reduced_motion.h"
#include "theme/kiosk_theme_tokens.h"
#include "widgets/kiosk_record_values.h"

#include "client_rig.h"
#include "view_harness.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;

namespace {

// Stands in for the shell around the view. Mirroring is set on the root and inherited, so one flag
// turns the whole page to right to left. The view only reports the chosen channel and the handler
// passes it to the controller; nothing here changes page, so the tests read the outcome from the
// flow. Colours come through bindings on tokens, so assigning a new value repaints the page.
const QByteArray kShell = R"(
import QtQuick
import Qorva.Kiosk

Item {
    id: shell

    property KioskFlowController flow
    property kioskIdentity identity
    property kioskThemeTokens tokens
    property bool isArabic: false

    LayoutMirroring.enabled: isArabic
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        color: shell.tokens.background
    }
    KioskOrderTypeView {
        objectName: "orderType"
        anchors.fill: parent
        identity: shell.identity
        tokens: shell.tokens
        isArabic: shell.isArabic
        onSelect: channel => shell.flow.selectOrderType(channel)
    }
}
)";

// Keeps the controller and the window showing the view together for one test. The document holds a
// raw pointer to the controller, so flow is created before h and released after it.
struct OrderType : ClientRig {
    std::unique_ptr<KioskFlowController> flow;
    std::unique_ptr<ViewHarness> h;
    QQuickItem* shell = nullptr;

    // startOrder() moves the flow to the order-type step, the one from which a card's tap is
    // expected to lead to the catalogue. The identity goes in twice, as the texts of the view and
    // as the source of its tokens; forceLight affects only the tokens.
    OrderType(QSize size, bool arabic, const RestaurantVisualIdentity& identity, bool forceLight = true) {
        client->enterDemoMode();
        flow = std::make_unique<KioskFlowController>(*client, 45);
        flow->startOrder();
        h = std::make_unique<ViewHarness>(size);
        shell = h->loadData(
            kShell, {{QStringLiteral("flow"), QVariant::fromValue(flow.get())},
                     {QStringLiteral("identity"), QVariant::fromValue(KioskIdentityValue(identity))},
                     {QStringLiteral("tokens"), QVariant::fromValue(tokens(identity, arabic, forceLight))},
                     {QStringLiteral("isArabic"), arabic}});
    }
    // The window goes before the controller its items point to. The client stays with the base,
    // which is destroyed after this body has run.
    ~OrderType() {
        h.reset();
        flow.reset();
    }
    // Static, so that a test can build a second palette from the same identity and put it into a
    // running page.
    static KioskThemeTokens tokens(const RestaurantVisualIdentity& identity, bool arabic, bool forceLight) {
        return KioskThemeTokens::from(identity, arabic, forceLight);
    }
    // Gives the item's place in the window, with the offsets of its parents included. A missing
    // item gives an empty rectangle, which then fails the callers' checks on height or width.
    QRectF box(const QString& name) const {
        QQuickItem* item = h->find(name);
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
};

// Sets one text on each card and leaves the others at their initial values, so a test sees custom
// and built-in texts side by side.
RestaurantVisualIdentity withTitles(const QString& dineIn, const QString& takeawaySubtitle) {
    RestaurantVisualIdentity identity;
    identity.dineInTitle = dineIn;
    identity.takeawaySubtitle = takeawaySubtitle;
    return identity;
}

} // namespace

class TestViewKioskOrderType : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The override is set on a shared instance and holds for every test here. With motion reduced,
    // positions and grabs do not depend on how far an animation has run.
    void initTestCase() { QorvaReducedMotion::instance()->setOverride(true); }

    // Four sizes, two languages and two cards give 16 rows. The size, language and card form the
    // row name, so every name is unique.
    void cardsSelectTheChannel_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("channel");
        for (const QSize size : {QSize(1080, 1920), QSize(1920, 1080), QSize(500, 800), QSize(400, 380)})
            for (bool arabic : {false, true}) {
                QTest::addRow("%dx%d %s dine-in", size.width(), size.height(), arabic ? "ar" : "fr")
                    << size << arabic << "kiosk_order_type_dine_in"
                    << "dineIn";
                QTest::addRow("%dx%d %s takeaway", size.width(), size.height(), arabic ? "ar" : "fr")
                    << size << arabic << "kiosk_order_type_takeaway"
                    << "takeaway";
            }
    }
    void cardsSelectTheChannel() {
        QFETCH(QSize, size);
        QFETCH(bool, arabic);
        QFETCH(QString, card);
        QFETCH(QString, channel);
        OrderType o(size, arabic, RestaurantVisualIdentity::defaults());
        QVERIFY(o.shell);
        // Confirms the starting step first; otherwise a flow already on the catalogue would let
        // the later check pass without any tap.
        QCOMPARE(o.flow->stepName(), QStringLiteral("orderType"));
        QVERIFY2(o.h->tap(card), qPrintable(o.h->lastError()));
        QCOMPARE(o.flow->stepName(), QStringLiteral("catalog"));
        QCOMPARE(o.flow->orderTypeName(), channel);
    }

    // The rows sit on both sides of the layout changes: at 560 wide the cards stand side by side,
    // at 459 and 460 they are stacked. In the low windows the minimum card height drops to 136,
    // and the "Choisir" pill disappears from the side-by-side cards but stays on the stacked ones.
    void arrangement_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<double>("minHeight");
        QTest::addColumn<bool>("pill");
        QTest::newRow("459 stacked") << QSize(459, 900) << false << false << 196.0 << true;
        QTest::newRow("460 stacked, horizontal") << QSize(460, 900) << false << false << 196.0 << true;
        QTest::newRow("560 side by side") << QSize(560, 900) << false << true << 296.0 << true;
        QTest::newRow("560 side by side, ar") << QSize(560, 900) << true << true << 296.0 << true;
        QTest::newRow("short vertical: no pill") << QSize(1280, 420) << false << true << 136.0 << false;
        QTest::newRow("short horizontal: pill") << QSize(500, 420) << false << false << 136.0 << true;
    }
    void arrangement() {
        QFETCH(QSize, size);
        QFETCH(bool, arabic);
        QFETCH(bool, sideBySide);
        QFETCH(double, minHeight);
        QFETCH(bool, pill);
        OrderType o(size, arabic, RestaurantVisualIdentity::defaults());
        const QRectF dineIn = o.box(QStringLiteral("kiosk_order_type_dine_in"));
        const QRectF takeaway = o.box(QStringLiteral("kiosk_order_type_takeaway"));
        // These are lower bounds: a card may grow with the free space but must not shrink below
        // the minimum for its layout.
        QVERIFY(dineIn.height() >= minHeight);
        QVERIFY(takeaway.height() >= minHeight);
        if (sideBySide) {
            QCOMPARE(dineIn.top(), takeaway.top());
            QCOMPARE(dineIn.width(), takeaway.width());
            // The row follows the text direction.
            QCOMPARE(dineIn.left() < takeaway.left(), !arabic);
        } else {
            // Stacked cards must not overlap and must share their left edge; dine-in stays on top
            // in both languages.
            QVERIFY(dineIn.bottom() <= takeaway.top());
            QCOMPARE(dineIn.left(), takeaway.left());
        }
        // The pill is looked up by its text, so the search word has to change with the language.
        // Being found or not must equal the expected flag, which also catches a pill shown where
        // there is no room for it.
        QCOMPARE(o.h->findByText(arabic ? QStringLiteral("اختيار") : QStringLiteral("Choisir")) != nullptr,
                 pill);
    }

    // The French row expects the two texts given by the identity, "Au Comptoir" and "Prêt en 5
    // minutes", among the built-in ones. The Arabic row gets the same identity but expects Arabic
    // texts throughout, so the custom French ones must not appear in their place.
    void channelTexts_data() {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("fr") << false
                            << QStringList{"Où souhaitez-vous déguster ?",
                                           "Choisissez votre mode de commande pour découvrir la carte",
                                           "Au Comptoir",
                                           "Service à table ou sur plateau",
                                           "À Emporter",
                                           "Prêt en 5 minutes"};
        QTest::newRow("ar") << true
                            << QStringList{"أين ترغب في تناول وجبتك؟",
                                           "اختر طريقة الطلب لاكتشاف قائمتنا الطازجة",
                                           "في المحل",
                                           "خدمة على الطاولة أو في الصالة",
                                           "سفري",
                                           "طلب مُغلّف بعناية وجاهز للانطلاق",
                                           "اختيار"};
    }
    void channelTexts() {
        QFETCH(bool, arabic);
        QFETCH(QStringList, texts);
        OrderType o(QSize(1080, 1920), arabic,
                    withTitles(QStringLiteral("Au Comptoir"), QStringLiteral("Prêt en 5 minutes")));
        for (const QString& text : texts)
            QVERIFY2(o.h->findByText(text), qPrintable(text));
    }

    // Reads one pixel of the drawing before and after a palette switch on a live page. The
    // identity stays warm_dark throughout and only forceLight changes, so the new colour can come
    // only from the new tokens.
    void drawingsFollowThePalette() {
        RestaurantVisualIdentity warm;
        warm.backgroundStyle = QStringLiteral("warm_dark");
        OrderType o(QSize(1080, 1920), false, warm, /*forceLight=*/false);
        QQuickItem* drawing = o.h->find(QStringLiteral("kiosk_order_type_dine_in_illustration"));
        QVERIFY(drawing);
        // The table top, in the drawing's ink.
        const QPointF tableTop =
            drawing->mapToScene(QPointF(0.15 * drawing->width(), 0.72 * drawing->height()));
        // Takes a new grab on each call, which the polling below relies on: a stored image would
        // never show the repaint. The point is computed once, so the drawing has to keep its place
        // when the palette changes.
        const auto inkAt = [&](const QString& name) {
            return o.h->grab(name).pixelColor(tableTop.toPoint());
        };
        QCOMPARE(inkAt(QStringLiteral("warm_dark")), QColor(0xF5, 0xEF, 0xE7));
        // Replaces the whole tokens value on the shell, whose binding hands it on to the view. The
        // drawing may repaint a little later, hence the polled comparison that follows.
        o.shell->setProperty("tokens",
                             QVariant::fromValue(OrderType::tokens(warm, false, /*forceLight=*/true)));
        QTRY_COMPARE(inkAt(QStringLiteral("light")), QColor(0x23, 0x1D, 0x19));
    }

    // Four sizes in two languages, then one dark page. An empty background means the identity's
    // initial style with the light palette forced.
    void grabs_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("background");
        for (const QSize size : {QSize(1080, 1920), QSize(1920, 1080), QSize(500, 800), QSize(400, 400)})
            for (bool arabic : {false, true})
                QTest::addRow("%dx%d_%s", size.width(), size.height(), arabic ? "ar" : "fr")
                    << size << arabic << QString();
        QTest::addRow("1920x1080_fr_warm_dark") << QSize(1920, 1080) << false << "warm_dark";
    }
    void grabs() {
        QFETCH(QSize, size);
        QFETCH(bool, arabic);
        QFETCH(QString, background);
        RestaurantVisualIdentity identity;
        if (!background.isEmpty())
            identity.backgroundStyle = background;
        // The light palette is forced only when the row names no background; forcing it on the
        // warm_dark row would hide the style being grabbed.
        OrderType o(size, arabic, identity, background.isEmpty());
        o.h->grab(QStringLiteral("order_type"));
        for (const char* key : {"kiosk_order_type_dine_in", "kiosk_order_type_takeaway"}) {
            const QRectF card = o.box(QString::fromLatin1(key));
            // A positive width also rules out a card that was not found. Only the left and right
            // edges are held to the window, so the height of the page is not checked here.
            QVERIFY(card.width() > 0 && card.left() >= 0 && card.right() <= size.width());
        }
    }
};

QTEST_MAIN(TestViewKioskOrderType)
#include "tst_view_kiosk_order_type.moc"
