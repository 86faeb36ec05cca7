// The flow controller's list models and notification groups, on the real satellite client: every
// model passes QAbstractItemModelTester through catalogue and cart changes, follows the
// controller's own views, and changes only the rows whose shown values changed.
#include "controllers/kiosk_flow_controller.h"

#include "client_rig.h"
#include "model_rows.h"
#include "qorva_sound_cue.h"
#include "utils/qorva_currency.h"
#include "widgets/kiosk_record_values.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// These ids belong to the demo catalogue, so the tests that use them build the default Fixture;
// tests with ids 1 to 6 pass false and load their own catalogue.
constexpr qint64 kBurger = 1003;   // demo: "Burgers & Grill", a required cooking choice
constexpr qint64 kVolaille = 1005; // demo: "Burgers & Grill"
constexpr qint64 kLemonade = 1006; // demo: "Boissons"
constexpr qint64 kOrange = 1007;   // demo: "Boissons"

// Pairs a satellite client from the rig with the controller under test. Changes go into the client
// first and are then announced to the controller by hand, so a test decides exactly when the
// controller reads the catalogue again.
struct Fixture : ClientRig {
    QorvaSoundCueRecorder cues;
    std::unique_ptr<KioskFlowController> flow;

    // Demo mode is entered before the controller exists, so its first reading already finds the
    // demo products. With false the test supplies the catalogue itself through snapshot().
    explicit Fixture(bool demo = true) {
        if (demo)
            client->enterDemoMode();
        // 45 is the idle time in seconds that countdownTickEmitsOnlyTheCountdownGroup counts on:
        // the warning is up after 30 s, and one second later 14 s are left.
        flow = std::make_unique<KioskFlowController>(*client, 45);
    }
    // The controller was built on a reference to the client, so it must go first. Resetting both
    // here also ends them while the rig's other members, such as the scheduler, still exist.
    ~Fixture() {
        flow.reset();
        client.reset();
    }
    // The master's catalogue changes, and the shell tells the controller.
    void snapshot(const Json& json) {
        // The order matters: the controller rereads the client in onCatalogUpdated(), so telling
        // it before the snapshot is applied would leave its models on the old catalogue.
        client->_applySnapshot(json);
        flow->onCatalogUpdated();
    }
    // A live event of the master, and the shell's reaction to the client's notification.
    void event(const Json& json) {
        // The event goes in as message text, so it passes through the client's own parsing before
        // the controller is told.
        client->_handleWsMessage(text(json));
        flow->onCatalogUpdated();
    }
    Product product(qint64 id) const { return productById(client->products(), id); }
};

// Every signal a model sends about its rows.
struct RowSignals {
    QSignalSpy changed, inserted, removed, moved, reset, layout;
    explicit RowSignals(const QAbstractItemModel* model)
        : changed(model, &QAbstractItemModel::dataChanged),
          inserted(model, &QAbstractItemModel::rowsInserted),
          removed(model, &QAbstractItemModel::rowsRemoved), moved(model, &QAbstractItemModel::rowsMoved),
          reset(model, &QAbstractItemModel::modelReset), layout(model, &QAbstractItemModel::layoutChanged) {}
    // Counts signals, not rows: one removal of three rows adds 1. Zero means the set and order of
    // rows were left alone and nothing was reset or laid out again.
    int structural() const {
        return static_cast<int>(inserted.size() + removed.size() + moved.size() + reset.size() +
                                layout.size());
    }
    // The rows of the dataChanged signals, each of which must cover a single row.
    QList<int> changedRows() const {
        QList<int> rows;
        for (const QList<QVariant>& args : changed) {
            const auto from = args.at(0).value<QModelIndex>();
            const auto to = args.at(1).value<QModelIndex>();
            rows.append(from.row() == to.row() ? from.row() : -1);
        }
        return rows;
    }
};

// One spy per notification group of the controller.
struct GroupSpies {
    QSignalSpy changed, navigation, cart, catalog, countdown, settings;
    explicit GroupSpies(const KioskFlowController* flow)
        : changed(flow, &KioskFlowController::changed),
          navigation(flow, &KioskFlowController::navigationChanged),
          cart(flow, &KioskFlowController::cartChanged), catalog(flow, &KioskFlowController::catalogChanged),
          countdown(flow, &KioskFlowController::countdownChanged),
          settings(flow, &KioskFlowController::settingsChanged) {}
    // navigation, cart, catalog, countdown, settings
    QList<int> groups() const {
        return {static_cast<int>(navigation.size()), static_cast<int>(cart.size()),
                static_cast<int>(catalog.size()), static_cast<int>(countdown.size()),
                static_cast<int>(settings.size())};
    }
    void clear() {
        for (QSignalSpy* spy : {&changed, &navigation, &cart, &catalog, &countdown, &settings})
            spy->clear();
    }
};

QList<qint64> dishIds(const KioskFlowController& flow) {
    QList<qint64> ids;
    for (const KioskDishRow& row : flow.dishList().rows())
        ids.append(row.productId);
    return ids;
}

QList<qint64> productIds(const QList<Product>& products) {
    QList<qint64> ids;
    for (const Product& p : products)
        ids.append(p.id);
    return ids;
}

// Gives -1 when the dish is not in the list shown, for example because another category is
// selected. Tests check for that before using the result as a row.
int rowOf(const KioskFlowController& flow, qint64 productId) {
    const QList<qint64> ids = dishIds(flow);
    return static_cast<int>(ids.indexOf(productId));
}

// The arguments are pieces of JSON text, read as UTF-8 for the accented labels. The four-argument
// arg() fills the places in one pass, so a percent sign inside a piece is not taken for another
// placeholder. Product 2 gets the "chef" badge in each catalogue built here.
Json catalogue(const char* products, const char* categories, const char* combos, const char* banners) {
    return J(QStringLiteral(R"({"products": %1, "categories": %2, "combo_menus": %3,
                               "visual_identity": {"promo_banners": %4, "product_badges": {"2": "chef"}},
                               "currency_symbol": "DH"})")
                 .arg(QString::fromUtf8(products), QString::fromUtf8(categories), QString::fromUtf8(combos),
                      QString::fromUtf8(banners)));
}

const char* kProductsA = R"([
    {"id": 1, "label": "Tajine", "category": "Plats", "price_ttc": 60.0},
    {"id": 2, "label": "Couscous", "category": "Plats", "price_ttc": 70.0},
    {"id": 3, "label": "Thé", "category": "Boissons", "price_ttc": 12.0},
    {"id": 4, "label": "Jus", "category": "Boissons", "price_ttc": 15.0},
    {"id": 5, "label": "Cornes", "category": "Desserts", "price_ttc": 20.0}])";
// Against kProductsA, product 2 is gone and 6 is new, while product 4 keeps its id but changes
// label, price and place. Within "Boissons" the order turns from 3, 4 to 4, 3, so one row must
// both move and change.
const char* kProductsB = R"([
    {"id": 4, "label": "Jus pressé", "category": "Boissons", "price_ttc": 16.0},
    {"id": 6, "label": "Pastilla", "category": "Plats", "price_ttc": 80.0},
    {"id": 1, "label": "Tajine", "category": "Plats", "price_ttc": 60.0},
    {"id": 3, "label": "Thé", "category": "Boissons", "price_ttc": 12.0},
    {"id": 5, "label": "Cornes", "category": "Desserts", "price_ttc": 20.0}])";

} // namespace

// Each private slot is a test with its own Fixture, so no cart, clock or catalogue carries over
// from one to the next. The two helpers above the slots are not run as tests, since they are not
// slots.
class TestKioskFlowModels : public QObject {
    Q_OBJECT

    // Models under the tester for the whole of a test.
    void watch(KioskFlowController& flow) {
        // Each tester listens to its model's signals and checks the model's structure as rows
        // change, reporting a breach as a test failure. The model is its parent, so the tester
        // lives exactly as long as the model and needs no other owner.
        for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
                 flow.dishModel(), flow.categoryModel(), flow.cartModel(), flow.bannerModel(),
                 flow.comboModel()})
            new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                         model);
    }

    // Each model shows what the controller's own views say.
    static void checkAgainstViews(const KioskFlowController& flow) {
        // A failed QCOMPARE returns from this helper, not from the calling slot, which carries on
        // although the test is recorded as failed.
        QCOMPARE(dishIds(flow), productIds(flow.filteredProducts()));
        QStringList categoryNames;
        QStringList selected;
        for (const KioskCategoryRow& row : flow.categoryList().rows()) {
            categoryNames.append(row.name);
            if (row.isSelected)
                selected.append(row.name);
        }
        QCOMPARE(categoryNames, flow.availableCategories());
        // Comparing whole lists proves that exactly one category row is selected and that it is
        // the effective one; with no categories, no row may be selected.
        QCOMPARE(selected, flow.availableCategories().isEmpty()
                               ? QStringList()
                               : QStringList{flow.effectiveSelectedCategoryText()});
        // The counts are compared first because the loop below uses the same index in both lists;
        // a mismatch leaves the helper before an index can run past the shorter one.
        QCOMPARE(flow.cartLineList().count(), static_cast<int>(flow.cartItems().size()));
        for (int i = 0; i < flow.cartLineList().count(); ++i)
            QCOMPARE(flow.cartLineList().rows()[i].productId, flow.cartItems()[i].product().id);
        QStringList comboIds;
        for (const KioskComboMenuRow& row : flow.comboList().rows())
            comboIds.append(row.comboId);
        QStringList activeIds;
        for (const ComboMenu& menu : flow.activeCombos())
            activeIds.append(menu.id);
        QCOMPARE(comboIds, activeIds);
        QStringList bannerIds;
        for (const KioskBannerRow& row : flow.bannerList().rows())
            bannerIds.append(row.bannerId);
        QStringList activeBanners;
        for (const KioskPromoBanner& banner : flow.client().visualIdentity().activePromoBanners())
            activeBanners.append(banner.id);
        QCOMPARE(bannerIds, activeBanners);
    }

private Q_SLOTS:
    void modelsStayConsistentThroughAnOrder() {
        // Starts without demo data, so the rows come from the small catalogues below, whose
        // changes are known exactly.
        Fixture f(false);
        f.snapshot(catalogue(kProductsA, R"(["Tous", "Plats", "Boissons", "Desserts"])",
                             R"([{"id": "m1", "name": "Midi", "price_ttc": 80.0,
                                  "slots": [{"name": "Plat"}, {"name": "Boisson"}]},
                                 {"id": "m2", "name": "Soir", "price_ttc": 95.0}])",
                             R"([{"id": "b1", "title": "Ramadan"}, {"id": "b2", "title": "Été"}])"));
        // The testers are attached once the models are filled and stay on for all the later steps,
        // so the transitions between catalogues are checked as well as the end states.
        watch(*f.flow);
        checkAgainstViews(*f.flow);

        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->selectCategory(QStringLiteral("Plats"));
        checkAgainstViews(*f.flow);
        f.flow->addProductDirect(f.product(1));
        f.flow->addProductDirect(f.product(2));
        f.flow->selectCategory(QStringLiteral("Boissons"));
        f.flow->addProductDirect(f.product(3));
        f.flow->addProductDirect(f.product(3));
        // The second argument is a change, not a new quantity. The cart holds products 1, 2 and 3
        // with quantities 1, 1 and 2; this makes the first 2, and the next call removes the line
        // of product 2, leaving two lines.
        f.flow->updateItemQuantity(0, 1);
        f.flow->removeItem(1);
        checkAgainstViews(*f.flow);

        // A new catalogue: reordered, one product gone, one new, a set menu and a banner gone.
        f.snapshot(catalogue(kProductsB, R"(["Desserts", "Boissons", "Tous", "Plats"])",
                             R"([{"id": "m2", "name": "Soir", "price_ttc": 99.0}])",
                             R"([{"id": "b2", "title": "Été"}, {"id": "b3", "title": "Hiver"}])"));
        checkAgainstViews(*f.flow);
        f.flow->selectCategory(QStringLiteral("Tous"));
        checkAgainstViews(*f.flow);
        // Goes back to the first products and empties the set menus and banners, so those two
        // models are also seen dropping to no rows.
        f.snapshot(catalogue(kProductsA, R"(["Tous", "Plats", "Boissons", "Desserts"])", "[]", "[]"));
        checkAgainstViews(*f.flow);
        f.flow->resetToAttract();
        checkAgainstViews(*f.flow);
        // The check above would pass if the model and the controller both kept old lines, so the
        // empty cart is asserted on its own.
        QCOMPARE(f.flow->cartLineList().count(), 0);
    }

    void dishRowsCarryWhatACardShows() {
        Fixture f(false);
        Json json = catalogue(kProductsA, R"(["Plats"])", "[]", "[]");
        // The window runs from 00:00 to 23:59, so the rule is in force at the rig's noon clock. It
        // sets product 1 to 55 instead of 60 and leaves product 2 at its base price.
        json["pricing_rules"] =
            J(R"([{"discount_type": "fixed_price", "discount_value": 55, "target_scope": "product",
                                      "target_product_id": 1, "start_time": "00:00", "end_time": "23:59"}])");
        // The group is required and names product 2 only, so Couscous must come out customisable
        // with a choice required, and Tajine neither.
        json["modifier_groups"] = J(R"([{"id": "cuisson", "is_required": 1, "min_selections": 1,
                                          "product_ids": [2], "modifiers": [{"id": "m1", "name": "Bien cuit"}]}])");
        f.snapshot(json);
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->selectCategory(QStringLiteral("Plats"));
        f.flow->addProductDirect(f.product(1));

        // Reads the rows through the model's roles, keyed by role name, as a view would see them.
        // The maps are copies, so they keep the old values when the sold-out events arrive below.
        const QVariantList rows = modelRows(*f.flow->dishModel());
        QCOMPARE(rows.size(), 2);
        const QVariantMap tajine = rows[0].toMap();
        const QVariantMap couscous = rows[1].toMap();
        QCOMPARE(tajine.value(QStringLiteral("name")).toString(), QStringLiteral("Tajine"));
        QCOMPARE(tajine.value(QStringLiteral("effectivePrice")).toDouble(), 55.0);
        QCOMPARE(tajine.value(QStringLiteral("priceText")).toString(), QStringLiteral("55,00 DH"));
        QCOMPARE(tajine.value(QStringLiteral("basePriceText")).toString(), QStringLiteral("60,00 DH"));
        QVERIFY(tajine.value(QStringLiteral("isDiscounted")).toBool());
        QCOMPARE(tajine.value(QStringLiteral("quantityInCart")).toInt(), 1);
        QVERIFY(tajine.value(QStringLiteral("isInCart")).toBool());
        QVERIFY(!tajine.value(QStringLiteral("isCustomisable")).toBool());
        QVERIFY(!tajine.value(QStringLiteral("hasBadge")).toBool());

        QVERIFY(!couscous.value(QStringLiteral("isDiscounted")).toBool());
        QVERIFY(couscous.value(QStringLiteral("isCustomisable")).toBool());
        QVERIFY(couscous.value(QStringLiteral("requiresCustomisation")).toBool());
        QVERIFY(couscous.value(QStringLiteral("hasBadge")).toBool());
        // The catalogue says "chef" for product 2; the row turns that key into the label and
        // colour to show.
        QCOMPARE(couscous.value(QStringLiteral("badgeLabel")).toString(), QStringLiteral("SIGNATURE"));
        QCOMPARE(couscous.value(QStringLiteral("badgeColor")).value<QColor>(), QColor::fromRgba(0xFFD97706));

        // Sold out: neither in the cart nor discounted, and no badge, as the card shows it.
        f.event(J(R"({"event": "PRODUCT_86_UPDATED", "payload": {"product_id": 1, "is_86": true}})"));
        f.event(J(R"({"event": "PRODUCT_86_UPDATED", "payload": {"product_id": 2, "is_86": true}})"));
        // The model is read again after both events. Tajine was in the cart and discounted before
        // and Couscous had a badge, so each false value below is a real change and not a default.
        const QVariantMap soldTajine = modelRows(*f.flow->dishModel())[0].toMap();
        const QVariantMap soldCouscous = modelRows(*f.flow->dishModel())[1].toMap();
        QVERIFY(soldTajine.value(QStringLiteral("isSoldOut")).toBool());
        QVERIFY(!soldTajine.value(QStringLiteral("isInCart")).toBool());
        QVERIFY(!soldTajine.value(QStringLiteral("isDiscounted")).toBool());
        QVERIFY(!soldCouscous.value(QStringLiteral("hasBadge")).toBool());
    }

    void dishRowsFollowAPriceRuleThatStarts() {
        Fixture f(false);
        Json json = catalogue(kProductsA, R"(["Plats"])", "[]", "[]");
        json["pricing_rules"] =
            J(R"([{"discount_type": "fixed_price", "discount_value": 50, "target_scope": "all",
                                      "start_time": "17:00", "end_time": "20:00"}])");
        f.snapshot(json);
        f.flow->selectCategory(QStringLiteral("Plats"));
        QVERIFY(!f.flow->dishList().rows()[0].isDiscounted);
        RowSignals dishes(f.flow->dishModel());
        // The clock starts at 12:00, so five hours bring it to 17:00. No new catalogue is applied
        // before the controller is told, so the time alone accounts for the new prices.
        f.scheduler.setNow(f.scheduler.now().addMicros(5LL * 3600 * 1000 * 1000)); // 17:00, the rule starts
        f.flow->onCatalogUpdated();
        QCOMPARE(f.flow->dishList().rows()[0].priceText, QStringLiteral("50,00 DH"));
        QVERIFY(f.flow->dishList().rows()[0].isDiscounted);
        // Both dishes are repriced, Tajine from 60 to 50 and Couscous from 70 to 50, with one
        // signal per row and no row added, moved or reset.
        QCOMPARE(dishes.changedRows(), (QList<int>{0, 1}));
        QCOMPARE(dishes.structural(), 0);

        // A patch in the same minute prices with the rule still in force; at 20:00 the rule has
        // ended, and the next patch, of one dish, reprices every row shown.
        dishes.changed.clear();
        f.event(J(R"({"event": "STOCK_UPDATED", "payload": {"productId": 2, "priceTtc": 72}})"));
        // The patch sets the base price to 72, but the fixed price of 50 still applies. Row 1 is
        // signalled all the same, and the 72 comes to light once the rule has ended.
        QCOMPARE(f.flow->dishList().rows()[1].priceText, QStringLiteral("50,00 DH"));
        QCOMPARE(dishes.changedRows(), (QList<int>{1}));
        // Three more hours make it 20:00 exactly, which already lies outside the rule's window.
        f.scheduler.setNow(f.scheduler.now().addMicros(3LL * 3600 * 1000 * 1000));
        dishes.changed.clear();
        f.event(J(R"({"event": "STOCK_UPDATED", "payload": {"productId": 1, "stockReel": 4}})"));
        QCOMPARE(f.flow->dishList().rows()[0].priceText, QStringLiteral("60,00 DH"));
        // The patch names product 1 only, yet row 1 must give up the rule's price too and show the
        // 72 set earlier.
        QCOMPARE(f.flow->dishList().rows()[1].priceText, QStringLiteral("72,00 DH"));
        QVERIFY(!f.flow->dishList().rows()[0].isDiscounted);
        QCOMPARE(dishes.changedRows(), (QList<int>{0, 1}));
    }

    void cartRowsCarryWhatALineShows() {
        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->addProductDirect(f.product(kLemonade));
        f.flow->addProductDirect(f.product(kLemonade));
        // The spaces around the note are there to be trimmed; the row below must show "sans
        // oignons" without them.
        f.flow->addCustomizedItem(f.product(kBurger), 1, {}, QStringLiteral("  sans oignons "));
        const QVariantList rows = modelRows(*f.flow->cartModel());
        // Adding the same lemonade twice raises the quantity of one line, so three additions give
        // two rows.
        QCOMPARE(rows.size(), 2);
        const QVariantMap lemonade = rows[0].toMap();
        QCOMPARE(lemonade.value(QStringLiteral("quantity")).toInt(), 2);
        QCOMPARE(lemonade.value(QStringLiteral("lineTotalTtc")).toDouble(),
                 2 * f.flow->cartItems()[0].unitPriceDiscountedTtc());
        QCOMPARE(lemonade.value(QStringLiteral("lineTotalText")).toString(),
                 QorvaCurrency::format(2 * f.flow->cartItems()[0].unitPriceDiscountedTtc(),
                                       f.client->currencySymbol()));
        // The delete icon depends on the quantity: the lemonade line holds 2 and does not show it,
        // the burger line holds 1 and does.
        QVERIFY(!lemonade.value(QStringLiteral("showsDeleteIcon")).toBool());
        const QVariantMap burger = rows[1].toMap();
        QCOMPARE(burger.value(QStringLiteral("note")).toString(), QStringLiteral("sans oignons"));
        QVERIFY(burger.value(QStringLiteral("showsDeleteIcon")).toBool());
        QCOMPARE(f.flow->subtotalText(),
                 QorvaCurrency::format(f.flow->subtotalTtc(), f.client->currencySymbol()));
    }

    // The expected roles are in alphabetical order, because the test compares them with a map's
    // sorted keys and with a sorted list. A new row of data must keep that order.
    void liveStockPatchChangesOneDishRow_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<qint64>("productId");
        QTest::addColumn<QStringList>("roles");
        // No discount applies, so the base and effective prices move together, each with its text.
        // The stock count of 3 adds no role to the list.
        QTest::newRow("stock and price")
            << QStringLiteral(
                   R"({"event": "STOCK_UPDATED", "payload": {"productId": 1007, "stockReel": 3, "priceTtc": 31.5}})")
            << kOrange
            << QStringList{QStringLiteral("basePriceText"), QStringLiteral("effectivePrice"),
                           QStringLiteral("priceText"), QStringLiteral("priceTtc")};
        // The lemonade is in the cart when it sells out. isInCart turns false, but quantityInCart
        // is not listed and the cart must stay silent, so the line itself is kept.
        QTest::newRow("sold out")
            << QStringLiteral(
                   R"({"event": "PRODUCT_86_UPDATED", "payload": {"product_id": 1006, "is_86": true}})")
            << kLemonade << QStringList{QStringLiteral("isInCart"), QStringLiteral("isSoldOut")};
        QTest::newRow("renamed")
            << QStringLiteral(
                   R"({"event": "STOCK_UPDATED", "payload": {"productId": 1007, "label": "Orange pressée"}})")
            << kOrange
            << QStringList{QStringLiteral("display"), QStringLiteral("name"), QStringLiteral("product")};
    }
    // One dataChanged on the patched row, naming exactly the roles whose values moved; no other
    // list of the controller hears of it.
    void liveStockPatchChangesOneDishRow() {
        QFETCH(QString, event);
        QFETCH(qint64, productId);
        QFETCH(QStringList, roles);
        Fixture f;
        watch(*f.flow);
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->selectCategory(QStringLiteral("Boissons"));
        f.flow->addProductDirect(f.product(kLemonade));
        // With fewer than two dishes shown, the test could not tell a one-row update from a
        // refresh of the whole list.
        QVERIFY(dishIds(*f.flow).size() >= 2);
        const int row = rowOf(*f.flow, productId);
        // Takes the row's values by role name, before and after the event. The row number is
        // captured by value, which holds because the patch may not add, remove or move rows.
        const auto roleValues = [&f, row] {
            QVariantMap values = modelRows(*f.flow->dishModel()).at(row).toMap();
            // The artwork's product, by the values it draws.
            const Product artwork =
                values.take(QStringLiteral("product")).value<KioskProductValue>().product();
            // The display role is added by hand under the name that the expected lists and the
            // role table below use.
            values.insert(QStringLiteral("display"),
                          f.flow->dishModel()->data(f.flow->dishModel()->index(row), Qt::DisplayRole));
            // The product object is replaced by the four fields listed, so the comparison goes by
            // their values. A missing image path counts as empty text.
            values.insert(QStringLiteral("product"), QVariantList{artwork.id, artwork.label, artwork.category,
                                                                  artwork.imagePath.value_or(QString())});
            return values;
        };
        const QVariantMap before = roleValues();
        RowSignals dishes(f.flow->dishModel());
        RowSignals categories(f.flow->categoryModel());
        RowSignals cart(f.flow->cartModel());
        RowSignals banners(f.flow->bannerModel());
        RowSignals combos(f.flow->comboModel());

        f.event(J(event));
        // A list of one row demands a single signal, so an update split in two for the same row
        // would fail here.
        QCOMPARE(dishes.changedRows(), QList<int>{row});
        QCOMPARE(dishes.structural(), 0);
        for (const RowSignals* other : {&categories, &cart, &banners, &combos})
            QCOMPARE(other->changed.size() + other->structural(), 0);

        const QVariantMap after = roleValues();
        QStringList moved;
        // Walks the map in key order, so the names of the changed values come out sorted, ready to
        // compare with the expected list.
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (before.value(it.key()) != it.value())
                moved.append(it.key());
        QCOMPARE(moved, roles);
        QHash<int, QByteArray> names = f.flow->dishModel()->roleNames();
        names.insert(Qt::DisplayRole, "display");
        QStringList named;
        // The third argument of dataChanged holds the roles. Qt reads an empty list as "all
        // roles", but here it would give no names and fail, so the model has to name its roles.
        // Taking the first signal is sound because the row check above proved there is one.
        for (const int role : dishes.changed.first().at(2).value<QList<int>>())
            named.append(QString::fromUtf8(names.value(role)));
        // The order in which the model lists its roles does not matter, so it is evened out before
        // comparing.
        named.sort();
        QCOMPARE(named, roles);
    }

    // Patches handled row by row leave the dishes as a controller that reads the whole
    // catalogue shows them; a notification the controller did not see makes the next patch a
    // full reading again.
    void patchedRowsMatchAFullReading() {
        Fixture f;
        watch(*f.flow);
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->selectCategory(QStringLiteral("Boissons"));
        f.flow->addProductDirect(f.product(kOrange));
        // Builds a second controller on the same client, which has to read everything afresh, and
        // takes it through the same steps. The orange in its cart is needed because dish rows also
        // carry cart state; without it the two lists would differ for that reason alone.
        const auto sameAsFullReading = [&f] {
            KioskFlowController fresh(*f.client, 45);
            fresh.startWithOrderType(HospitalityServiceChannel::takeaway);
            fresh.selectCategory(QStringLiteral("Boissons"));
            fresh.addProductDirect(f.product(kOrange));
            return f.flow->dishList().rows() == fresh.dishList().rows();
        };
        // Kept so that one of the patches below can name the product by its reference instead of
        // its id.
        const QString orangeRef = f.product(kOrange).ref;
        // The patches cover different paths: a price, a sold-out flag sent as 1 instead of true, a
        // product named by reference, a dish outside the selected category, and an id that no
        // product has. The last two must leave the shown dishes right as well.
        for (const Json& event :
             {J(R"({"event": "STOCK_UPDATED", "payload": {"productId": 1006, "priceTtc": 12.25}})"),
              J(R"({"event": "PRODUCT_86_UPDATED", "payload": {"product_id": 1006, "is_86": 1}})"),
              Json{{"event", "STOCK_UPDATED"},
                   {"payload", {{"ref", toStd(orangeRef)}, {"label", "Orange pressée"}}}},
              J(R"({"event": "STOCK_UPDATED", "payload": {"productId": 1003, "priceTtc": 1}})"),
              J(R"({"event": "STOCK_UPDATED", "payload": {"productId": 424242, "priceTtc": 1}})")}) {
            f.event(event);
            QVERIFY2(sameAsFullReading(), event.dump().c_str());
        }
        QCOMPARE(f.flow->dishList().rows()[rowOf(*f.flow, kOrange)].name, QStringLiteral("Orange pressée"));

        // A new catalogue the controller was not told of, then a patch: the patch shows the new
        // catalogue whole.
        Json products = Json::array();
        // The new catalogue is built from the client's current products, so the earlier patches
        // stay in it and product 5555 is the one addition.
        for (const Product& p : f.client->products())
            products.push_back(p.toMap());
        products.push_back(
            {{"id", 5555}, {"label", "Citronnade"}, {"category", "Boissons"}, {"price_ttc", 4}});
        // Goes to the client directly, because the snapshot() helper would also tell the
        // controller, and this step needs it to miss the change.
        f.client->_applySnapshot(Json{{"products", products}});
        f.client->_safeNotifyListeners();
        f.event(J(R"({"event": "STOCK_UPDATED", "payload": {"productId": 1006, "priceTtc": 13}})"));
        // The patch names product 1006, so 5555 can appear only if the controller reread the
        // catalogue instead of updating the one row.
        QVERIFY(rowOf(*f.flow, 5555) >= 0);
        QVERIFY(sameAsFullReading());
    }

    void quantityChangeChangesOneCartLine() {
        Fixture f;
        watch(*f.flow);
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->selectCategory(QStringLiteral("Boissons"));
        // Orange must be on show: rowOf() would otherwise give -1, the same value changedRows()
        // uses for a signal over several rows, and the dish check below could pass wrongly.
        QVERIFY(rowOf(*f.flow, kOrange) >= 0);
        for (qint64 id : {kLemonade, kOrange, kVolaille})
            f.flow->addProductDirect(f.product(id));
        RowSignals cart(f.flow->cartModel());
        RowSignals dishes(f.flow->dishModel());

        // Adds 1 to the middle of three lines, taking orange from 1 to 2, so an update that spills
        // over to either neighbour would show.
        f.flow->updateItemQuantity(1, 1);
        QCOMPARE(cart.changedRows(), QList<int>{1});
        QCOMPARE(cart.structural(), 0);
        QCOMPARE(f.flow->cartLineList().rows()[1].quantity, 2);
        // The dish card of that product shows the new quantity; no other card changes.
        QCOMPARE(dishes.changedRows(), QList<int>{rowOf(*f.flow, kOrange)});
        QCOMPARE(dishes.structural(), 0);

        // Removing the middle line removes that row alone.
        cart.changed.clear();
        f.flow->removeItem(1);
        QCOMPARE(cart.removed.size(), 1);
        // The arguments of rowsRemoved are the parent, the first row and the last row; 1 and 1
        // mean the middle line alone. The line after it moves up without a signal of its own.
        QCOMPARE(cart.removed[0].at(1).toInt(), 1);
        QCOMPARE(cart.removed[0].at(2).toInt(), 1);
        QCOMPARE(cart.changed.size() + cart.inserted.size() + cart.moved.size() + cart.reset.size(), 0);
    }

    void countdownTickEmitsOnlyTheCountdownGroup() {
        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->addProductDirect(f.product(kLemonade));
        GroupSpies spies(f.flow.get());
        RowSignals dishes(f.flow->dishModel());
        RowSignals cart(f.flow->cartModel());

        // Of the 45 s allowed, 30 have passed when the warning appears, which leaves 15; the next
        // second brings it to 14.
        f.scheduler.advance(30s); // the warning comes up
        QVERIFY(f.flow->idleWarningVisible());
        QCOMPARE(spies.groups(), (QList<int>{0, 0, 0, 1, 0}));
        f.scheduler.advance(1s); // one tick: 14 s left
        QCOMPARE(f.flow->idleWarningSecondsLeft(), 14);
        // One general notification for the warning and one for the tick, each matched by one of
        // the countdown group.
        QCOMPARE(spies.changed.size(), 2);
        QCOMPARE(spies.groups(), (QList<int>{0, 0, 0, 2, 0}));
        QCOMPARE(dishes.changed.size() + dishes.structural() + cart.changed.size() + cart.structural(), 0);

        // The ticks of the success countdown too.
        f.flow->dismissIdleWarning();
        f.flow->goToPayment();
        // Runs the event loop until the order coroutine has finished, then checks its result. The
        // success countdown can be tested only after that step is reached.
        QVERIFY(QCoro::waitFor(f.flow->submitOrder(KioskPaymentMethod::counter)));
        QCOMPARE(f.flow->step(), KioskStep::success);
        // Dismissing the warning, going to payment and ordering have sent notifications of their
        // own; they are dropped so that the next counts belong to a single tick.
        spies.clear();
        f.scheduler.advance(1s);
        // One second after the success step began, 11 are left, so that countdown starts from 12.
        QCOMPARE(f.flow->successSecondsLeft(), 11);
        QCOMPARE(spies.changed.size(), 1);
        QCOMPARE(spies.groups(), (QList<int>{0, 0, 0, 1, 0}));
    }

    void eventsTheKioskDoesNotShowChangeNoGroup() {
        Fixture f;
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        f.flow->addProductDirect(f.product(kLemonade));
        GroupSpies spies(f.flow.get());
        RowSignals dishes(f.flow->dishModel());
        RowSignals categories(f.flow->categoryModel());
        RowSignals cart(f.flow->cartModel());
        RowSignals banners(f.flow->bannerModel());

        f.event(J(
            R"({"event": "TABLE_UPDATED", "payload": {"id": "t1", "name": "Table 1", "status": "occupied"}})"));
        f.event(J(
            R"({"event": "KITCHEN_ORDER_NEW", "payload": {"id": "k1", "order_number": "12", "items": []}})"));
        // The general signal still fires once per event, while the groups stay at zero: they
        // follow what the kiosk shows, not the traffic that reaches it.
        QCOMPARE(spies.changed.size(), 2);
        QCOMPARE(spies.groups(), (QList<int>{0, 0, 0, 0, 0}));
        for (const RowSignals* model : {&dishes, &categories, &cart, &banners})
            QCOMPARE(model->changed.size() + model->structural(), 0);

        // A choice of category changes the catalogue group and two category rows.
        const QString other = f.flow->availableCategories().constLast();
        f.flow->selectCategory(other);
        QCOMPARE(spies.groups(), (QList<int>{0, 0, 1, 0, 0}));
        QCOMPARE(categories.changed.size(), 2);
    }
};

// Runs the tests with a core application and no GUI, which is enough for models, signals and
// QColor values, so no display is needed.
QTEST_GUILESS_MAIN(TestKioskFlowModels)
#include "tst_kiosk_flow_models.moc"
