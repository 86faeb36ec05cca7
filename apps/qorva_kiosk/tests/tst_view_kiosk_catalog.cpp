// The catalogue screen in a window on the real client and flow controller: taps on dish cards
// and their buttons changing the cart, a sold-out card refusing taps, the category pills, the
// set-menu picker from its card to the cart and closed by a reset, and grabs of every menu
// layout in French and Arabic, portrait and landscape, with the demo restaurant. The shell's
// product action is played here by a small stand-in that adds a plain dish at once.
#include "controllers/kiosk_flow_controller.h"
#include "screens/kiosk_combo_picker_state.h"
#include "theme/kiosk_theme_tokens.h"
#include "utils/kiosk_qml_module.h"
#include "widgets/kiosk_image_view.h"
#include "widgets/kiosk_record_values.h"

#include "client_rig.h"
#include "qorva_reduced_motion.h"
#include "qorva_sound_cue.h"
#include "view_harness.h"

#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace qorva;
using namespace qorva::testing;

namespace {

// Demo restaurant dishes.
constexpr qint64 kBurger = 1003;   // "Burgers & Grill", a required cooking choice
constexpr qint64 kLemonade = 1006; // "Boissons"
constexpr qint64 kOrange = 1007;   // "Boissons"
constexpr qint64 kEspresso = 1008; // "Boissons"

// The shell's side of the view: the product action (a plain dish goes into the cart at once;
// anything else would open the modifier dialog, recorded here) and the banner tap.
class ShellStandIn : public QObject {
    Q_OBJECT
public:
    KioskFlowController* flow = nullptr;
    QList<QPair<qint64, bool>> actions;
    QStringList bannerTaps;

    Q_INVOKABLE void productAction(const qorva::KioskProductValue& product, bool forceCustomize) {
        actions.append({product.id(), forceCustomize});
        if (!forceCustomize && !flow->hasRequiredModifiers(product.product()))
            flow->addProductDirect(product.product());
    }
    Q_INVOKABLE void promoBannerTap(const qorva::KioskPromoBannerValue& banner) {
        bannerTaps.append(banner.id());
    }
};

const QByteArray kView = R"(
import QtQuick
import Qorva.Kiosk
KioskCatalogView {
    property var shell
    onProductAction: (product, force) => shell.productAction(product, force)
    onPromoBannerTap: banner => shell.promoBannerTap(banner)
}
)";

// A small restaurant with set menus (the demo restaurant has none).
Json setMenuCatalogue() {
    return J(R"({
        "products": [
            {"id": 1, "ref": "PLT-1", "label": "Tajine poulet", "category": "Plats", "price_ttc": 12.0},
            {"id": 2, "ref": "PLT-2", "label": "Couscous royal", "category": "Plats", "price_ttc": 14.0},
            {"id": 3, "ref": "BOI-1", "label": "Thé à la menthe", "category": "Boissons", "price_ttc": 2.0},
            {"id": 4, "ref": "BOI-2", "label": "Jus d'orange", "category": "Boissons", "price_ttc": 3.0, "is_86": 1}],
        "categories": ["Plats", "Boissons"],
        "combo_menus": [
            {"id": "menu_midi", "name": "Menu Midi", "price_ttc": 15.0, "category": "Menus & Formules", "slots": [
                {"name": "Plat", "allowed_category": "Plats", "is_required": true},
                {"name": "Boisson", "allowed_category": "Boissons", "is_required": false}]}]
    })");
}

struct Fixture : ClientRig {
    QorvaSoundCueRecorder cues;
    std::unique_ptr<KioskFlowController> flow;
    ShellStandIn shell;
    std::unique_ptr<ViewHarness> h;
    QQuickItem* view = nullptr;

    // Demo mode unless `snapshot` names a catalogue.
    explicit Fixture(QSize window, bool arabic = false, std::optional<Json> snapshot = std::nullopt,
                     const QString& menuLayout = QString()) {
        if (snapshot)
            client->_applySnapshot(*snapshot);
        else
            client->enterDemoMode();
        if (!menuLayout.isEmpty())
            setMenuLayout(menuLayout);
        flow = std::make_unique<KioskFlowController>(*client, 45);
        // As the shell does: every client notification reaches the controller.
        QObject::connect(client.get(), &QorvaSatelliteClient::changed, flow.get(),
                         &KioskFlowController::onCatalogUpdated);
        flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        shell.flow = flow.get();
        h = std::make_unique<ViewHarness>(window);
        const KioskThemeTokens tokens =
            KioskThemeTokens::from(client->visualIdentity(), arabic, client->demoMode());
        view = h->loadData(kView,
                           {{QStringLiteral("controller"), QVariant::fromValue(flow.get())},
                            {QStringLiteral("tokens"), QVariant::fromValue(tokens)},
                            {QStringLiteral("isArabic"), arabic},
                            {QStringLiteral("shell"), QVariant::fromValue(static_cast<QObject*>(&shell))}});
    }
    ~Fixture() {
        h.reset();
        flow.reset();
        client.reset();
    }

    void event(const char* name, const Json& payload) {
        client->_handleWsMessage(
            QString::fromUtf8(dumpJsonUtf8(Json{{"event", name}, {"payload", payload}})));
    }
    void setMenuLayout(const QString& key) {
        Json identity = client->visualIdentity().toMap();
        identity["kiosk_menu_layout"] = key.toStdString();
        event("VISUAL_IDENTITY_UPDATED", identity);
    }
    void setSoldOut(qint64 id, bool soldOut) {
        event("PRODUCT_86_UPDATED", Json{{"product_id", id}, {"is_86", soldOut}});
    }
    QQuickItem* find(const QString& name) const { return h->find(name); }
    QQuickItem* find(const char* prefix, qint64 id) const {
        return h->find(QString::fromLatin1(prefix) + QString::number(id));
    }
    bool shown(const QString& name) const {
        QQuickItem* item = h->find(name);
        return item && ViewHarness::isShown(item);
    }
    bool shown(const char* prefix, qint64 id) const {
        return shown(QString::fromLatin1(prefix) + QString::number(id));
    }
    bool tap(const QString& name) {
        const bool ok = h->tap(name);
        if (!ok)
            qWarning("tap %s: %s", qPrintable(name), qPrintable(h->lastError()));
        return ok;
    }
    bool tap(const char* prefix, qint64 id) { return tap(QString::fromLatin1(prefix) + QString::number(id)); }
    static bool loadingIn(const QQuickItem* item) {
        // Loading, or given a picture whose load has not started yet.
        if (const auto* image = qobject_cast<const KioskImageView*>(item);
            image && (image->status() == KioskImageView::Loading ||
                      (image->status() == KioskImageView::Null && !image->source().isEmpty())))
            return true;
        const QList<QQuickItem*> children = item->childItems();
        return std::any_of(children.cbegin(), children.cend(),
                           [](const QQuickItem* child) { return loadingIn(child); });
    }
    // Every picture on screen decoded (or failed), so that a grab shows it.
    bool imagesSettled() const {
        return h->waitFor([this] { return !loadingIn(h->window()->contentItem()); });
    }
    // The picker's dialog on the overlay, while it shows.
    QQuickItem* picker() const {
        QQuickItem* item = h->find(QStringLiteral("kiosk_combo_picker"));
        return item && ViewHarness::isShown(item) ? item : nullptr;
    }
};

} // namespace

class TestViewKioskCatalog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        registerKioskQmlModules();
        QorvaReducedMotion::instance()->setOverride(true);
    }
    void cleanupTestCase() { QorvaReducedMotion::instance()->setOverride(std::nullopt); }

    // A tap on a plain dish's card adds it; the card then shows the quantity badge and the
    // stepper, whose plus adds one and whose minus takes one off, down to the add button again.
    void cardTapsAndStepper() {
        Fixture f(QSize(1080, 1920));
        QVERIFY(f.view);
        f.flow->selectCategory(QStringLiteral("Boissons"));
        QTRY_VERIFY(f.shown("kiosk_dish_card_", kLemonade));
        QVERIFY(!f.find("kiosk_view_cart_cta")->isEnabled());

        QVERIFY(f.tap("kiosk_dish_card_", kLemonade));
        QCOMPARE(f.shell.actions, (QList<QPair<qint64, bool>>{{kLemonade, false}}));
        QCOMPARE(f.flow->quantityForProduct(kLemonade), 1);
        QTRY_VERIFY(f.shown("kiosk_dish_qty_badge_", kLemonade));
        QCOMPARE(f.find("kiosk_dish_qty_badge_", kLemonade)->property("text").toString(),
                 QStringLiteral("×1"));
        QVERIFY(f.find("kiosk_view_cart_cta")->isEnabled());
        QVERIFY(f.h->findByText(QStringLiteral("Voir ma commande")));

        QVERIFY(f.tap("kiosk_dish_add_", kLemonade)); // the stepper's plus
        QCOMPARE(f.flow->quantityForProduct(kLemonade), 2);
        QTRY_COMPARE(f.find("kiosk_dish_qty_badge_", kLemonade)->property("text").toString(),
                     QStringLiteral("×2"));
        QVERIFY(f.tap("kiosk_dish_dec_", kLemonade));
        QVERIFY(f.tap("kiosk_dish_dec_", kLemonade));
        QVERIFY(f.flow->isCartEmpty());
        QTRY_VERIFY(!f.shown("kiosk_dish_qty_badge_", kLemonade));
        QVERIFY(!f.shown("kiosk_dish_dec_", kLemonade));
        QVERIFY(f.shown("kiosk_dish_add_", kLemonade)); // the round add button again
        QVERIFY(f.tap("kiosk_dish_add_", kEspresso));
        QCOMPARE(f.flow->quantityForProduct(kEspresso), 1);

        QVERIFY(f.tap("kiosk_view_cart_cta"));
        QCOMPARE(f.flow->step(), KioskStep::cartReview);
    }

    // A dish with a required choice offers "Choisir" (the forced action) and its card the plain
    // one; neither adds it here, the shell would open the modifier dialog.
    void requiredChoiceGoesToTheShell() {
        Fixture f(QSize(1080, 1920));
        f.flow->selectCategory(QStringLiteral("Burgers & Grill"));
        QTRY_VERIFY(f.shown("kiosk_dish_customize_", kBurger));
        QVERIFY(!f.shown("kiosk_dish_add_", kBurger));
        QVERIFY(f.tap("kiosk_dish_customize_", kBurger));
        QVERIFY(f.tap("kiosk_dish_card_", kBurger));
        QCOMPARE(f.shell.actions, (QList<QPair<qint64, bool>>{{kBurger, true}, {kBurger, false}}));
        QVERIFY(f.flow->isCartEmpty());
    }

    // A dish that runs out while shown turns to its sold-out state and takes no tap.
    void soldOutCardRefusesTaps() {
        Fixture f(QSize(1080, 1920));
        f.flow->selectCategory(QStringLiteral("Boissons"));
        f.flow->addProductDirect(productById(f.client->products(), kOrange));
        QTRY_VERIFY(f.shown("kiosk_dish_qty_badge_", kOrange));
        f.setSoldOut(kOrange, true);
        QTRY_VERIFY(f.shown("kiosk_dish_out_of_stock_", kOrange));
        QCOMPARE(f.find("kiosk_dish_out_of_stock_", kOrange)->property("text").toString(),
                 QStringLiteral("ÉPUISÉ"));
        QVERIFY(!f.shown("kiosk_dish_qty_badge_", kOrange)); // counts as not in the cart
        QVERIFY(!f.shown("kiosk_dish_add_", kOrange));
        QQuickItem* card = f.find("kiosk_dish_card_", kOrange);
        QCOMPARE(card->opacity(), 0.58);

        // A real press and release at the card's centre reaches nothing of the card.
        f.h->scrollIntoView(card);
        f.h->settle();
        const QPoint centre = card->mapToScene(QPointF(card->width() / 2, card->height() / 3)).toPoint();
        QTest::mouseClick(f.h->window(), Qt::LeftButton, {}, centre);
        f.h->settle();
        QVERIFY(f.shell.actions.isEmpty());
        QCOMPARE(f.flow->quantityForProduct(kOrange), 1);

        f.setSoldOut(kOrange, false);
        QTRY_VERIFY(f.shown("kiosk_dish_dec_", kOrange));
    }

    void categoryPillSelects() {
        Fixture f(QSize(1080, 1920));
        QTRY_VERIFY(f.shown(QStringLiteral("kiosk_top_category_pills")));
        QVERIFY(!f.find(QStringLiteral("kiosk_left_category_rail")) ||
                !f.shown(QStringLiteral("kiosk_left_category_rail")));
        QVERIFY(f.tap(QStringLiteral("kiosk_cat_pill_Desserts")));
        QCOMPARE(f.flow->effectiveSelectedCategoryText(), QStringLiteral("Desserts"));
        QTRY_VERIFY(f.shown("kiosk_dish_card_", 1009));
        QVERIFY(f.h->findByText(QStringLiteral("2 articles")));
    }

    // The picker refuses to confirm until its required slot has a dish, then adds one set-menu
    // line; a sold-out dish's chip takes no tap.
    void pickerFromCardToCart() {
        Fixture f(QSize(1080, 1920), false, setMenuCatalogue());
        QTRY_VERIFY(f.shown(QStringLiteral("kiosk_combo_card_menu_midi")));
        QVERIFY(f.tap(QStringLiteral("kiosk_combo_card_menu_midi")));
        QTRY_VERIFY(f.picker());
        QVERIFY(!f.find(QStringLiteral("kiosk_combo_confirm_cta"))->isEnabled());
        QVERIFY(!f.h->tap(QStringLiteral("kiosk_combo_confirm_cta")));
        QVERIFY(f.h->findByText(QStringLiteral("Obligatoire")));
        QVERIFY(!f.find(QStringLiteral("kiosk_combo_chip_1_4"))->isEnabled()); // sold out
        QVERIFY(f.tap(QStringLiteral("kiosk_combo_chip_1_3")));
        QVERIFY(!f.find(QStringLiteral("kiosk_combo_confirm_cta"))->isEnabled()); // optional slot alone
        QVERIFY(f.tap(QStringLiteral("kiosk_combo_chip_0_2")));
        QTRY_VERIFY(f.find(QStringLiteral("kiosk_combo_confirm_cta"))->isEnabled());
        QVERIFY(f.imagesSettled());
        f.h->grab(QStringLiteral("picker"));
        QVERIFY(f.tap(QStringLiteral("kiosk_combo_confirm_cta")));
        QTRY_VERIFY(!f.picker());
        const QList<CartItem> lines = f.flow->cartItems();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].product().label, QStringLiteral("Menu Midi"));
        QCOMPARE(lines[0].note(),
                 std::optional<QString>(QStringLiteral("Couscous royal + Thé à la menthe [COMBO_IDS:2,3]")));
    }

    void pickerClosedWithoutAnswer_data() {
        QTest::addColumn<bool>("byReset");
        QTest::newRow("close button") << false;
        QTest::newRow("order reset") << true;
    }
    // Closed by its button or by a reset of the order, the picker adds nothing.
    void pickerClosedWithoutAnswer() {
        QFETCH(bool, byReset);
        Fixture f(QSize(1080, 1920), false, setMenuCatalogue());
        QTRY_VERIFY(f.shown(QStringLiteral("kiosk_combo_card_menu_midi")));
        QVERIFY(f.tap(QStringLiteral("kiosk_combo_card_menu_midi")));
        QTRY_VERIFY(f.picker());
        QVERIFY(f.tap(QStringLiteral("kiosk_combo_chip_0_1")));
        if (byReset)
            f.flow->resetToAttract();
        else
            QVERIFY(f.tap(QStringLiteral("kiosk_combo_close")));
        QTRY_VERIFY(!f.picker());
        f.flow->startWithOrderType(HospitalityServiceChannel::dineIn);
        f.h->settle();
        QVERIFY(f.flow->isCartEmpty());
    }

    // The Arabic picker lays itself out right to left.
    void pickerInArabic() {
        Fixture f(QSize(1080, 1920), true, setMenuCatalogue());
        QTRY_VERIFY(f.shown(QStringLiteral("kiosk_combo_card_menu_midi")));
        QVERIFY(f.tap(QStringLiteral("kiosk_combo_card_menu_midi")));
        QTRY_VERIFY(f.picker());
        QVERIFY(f.h->findByText(QStringLiteral("إلزامي")));
        QQuickItem* close = f.find(QStringLiteral("kiosk_combo_close"));
        QQuickItem* dialog = f.picker();
        const double closeX = close->mapToScene(QPointF(close->width() / 2, 0)).x();
        const double dialogMid = dialog->mapToScene(QPointF(dialog->width() / 2, 0)).x();
        QVERIFY(closeX < dialogMid); // the end side is on the left
        QVERIFY(f.imagesSettled());
        f.h->grab(QStringLiteral("picker_ar"));
    }

    // Every menu layout, in French and Arabic, on a portrait totem and a landscape screen.
    void layouts_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QSize>("window");
        const QList<QPair<QString, QString>> layouts = {
            {QStringLiteral("leftRail"), QStringLiteral("sidebarGrid")},
            {QStringLiteral("topPillsGrid"), QStringLiteral("topPillsGrid")},
            {QStringLiteral("editorialCards"), QStringLiteral("editorialList")}};
        for (const auto& [key, mode] : layouts)
            for (bool arabic : {false, true})
                for (QSize window : {QSize(1080, 1920), QSize(1920, 1080)})
                    QTest::addRow("%s_%s_%dx%d", qPrintable(mode), arabic ? "ar" : "fr", window.width(),
                                  window.height())
                        << key << mode << arabic << window;
    }
    void layouts() {
        QFETCH(QString, key);
        QFETCH(QString, mode);
        QFETCH(bool, arabic);
        QFETCH(QSize, window);
        Fixture f(window, arabic, std::nullopt, key);
        QVERIFY(f.view);
        f.flow->selectCategory(QStringLiteral("Boissons"));
        f.flow->addProductDirect(productById(f.client->products(), kLemonade));
        f.flow->addProductDirect(productById(f.client->products(), kLemonade));
        f.flow->addCustomizedItem(productById(f.client->products(), kBurger), 1, {},
                                  QStringLiteral("bien cuit"));
        f.setSoldOut(kOrange, true);
        QTRY_VERIFY(f.shown(QStringLiteral("kiosk_catalog_") + mode));
        QTRY_VERIFY(f.shown("kiosk_dish_out_of_stock_", kOrange));

        const bool landscape = window.width() > window.height();
        const bool rails = landscape && mode == QLatin1String("sidebarGrid");
        QCOMPARE(f.shown(QStringLiteral("kiosk_left_category_rail")), rails);
        QCOMPARE(f.shown(QStringLiteral("kiosk_top_category_pills")), !rails);
        QCOMPARE(f.shown(QStringLiteral("kiosk_right_mini_cart_rail")), landscape);
        QCOMPARE(f.shown(QStringLiteral("kiosk_portrait_bottom_cart_bar")), !landscape);
        QVERIFY(f.shown(QStringLiteral("kiosk_catalog_promo_strip")));
        QCOMPARE(f.shown(QStringLiteral("kiosk_cat_rail_Boissons")), rails);

        // Start and end follow the reading direction.
        QQuickItem* start = f.find(rails ? QStringLiteral("kiosk_left_category_rail")
                                         : QStringLiteral("kiosk_cat_pill_Entrées"));
        const double startX = start->mapToScene(QPointF(start->width() / 2, 0)).x();
        QCOMPARE(startX > window.width() / 2.0, arabic);
        if (landscape) {
            QQuickItem* end = f.find(QStringLiteral("kiosk_right_mini_cart_rail"));
            const double endX = end->mapToScene(QPointF(end->width() / 2, 0)).x();
            QCOMPARE(endX < window.width() / 2.0, arabic);
        }
        QVERIFY(f.imagesSettled());
        f.h->settle();
        f.h->grab(QStringLiteral("catalog"));
        QVERIFY(f.h->warnings().isEmpty());
    }
};

QTEST_MAIN(TestViewKioskCatalog)
#include "tst_view_kiosk_catalog.moc"
