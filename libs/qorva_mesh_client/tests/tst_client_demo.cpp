// Demo mode on a client that talks to nobody: the demo restaurant, its options, and the demo
// answers of the kiosk order and the supervisor PIN.
#include "client_rig.h"

#include "utils/qorva_currency.h"

#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <memory>

using namespace qorva;
using namespace qorva::testing;

namespace {

// Adds a blocking order call to the rig: QCoro::waitFor runs the event loop until the coroutine
// has its answer, so tests can read the JSON straight away. Leaving out `tent` passes no tent
// number at all, which is different from passing a blank one.
struct Fixture : ClientRig {
    Json order(const QList<CartItem>& items, const QString& type, const QString& method,
               std::optional<QString> tent = std::nullopt) {
        return QCoro::waitFor(client->submitKioskOrder(items, type, method, std::move(tent)));
    }
};

// Gives null when no order has the id; the test checks for that before it reads the ticket.
const KitchenOrder* orderById(const QList<KitchenOrder>& orders, const QString& id) {
    for (const KitchenOrder& o : orders)
        if (o.id == id)
            return &o;
    return nullptr;
}

// Collects the ids in the order of the client's group list, so a test can compare the whole result
// and catch a missing, extra or misplaced group at once.
QStringList groupsMatching(const QorvaSatelliteClient& client, const Product& product) {
    QStringList ids;
    for (const ModifierGroup& g : client.modifierGroups())
        if (g.matchesProduct(product.category, product.id))
            ids.append(g.id);
    return ids;
}

// Comparing JSON as text makes the type count as well as the value: the number 400 dumps as 400,
// the string as "400" with its quotes.
QString dumpOf(const Json& value) {
    return QString::fromStdString(value.dump());
}
// A missing key gives a marker instead of an exception. The marker cannot be mistaken for a value,
// since a JSON string would be dumped with quotes around it.
QString dumpAt(const Json& map, const char* key) {
    return map.contains(key) ? dumpOf(map.at(key)) : QStringLiteral("<absent>");
}

} // namespace

// Each test builds its own Fixture, so client, preferences and credentials start fresh; the
// currency symbol is shared by the whole process and is reset in init(). Many checks read or seed
// the client's underscore members directly, to set up a state without a master.
class TestClientDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Without it the "DH" that
    // enterDemoMode sets would still be there for the next test.
    void init() { QorvaCurrency::currentSymbol() = QStringLiteral("€"); }

    // Seeds errors, a pairing state and table entries first, so that the checks below prove they
    // were cleared and do not just see the values of a new client.
    void entersConnectedWithTheDemoSettings() {
        Fixture f;
        f->_lastErrorCode = QStringLiteral("TIMEOUT");
        f->_lastErrorMessage = QStringLiteral("old");
        f->_lastRpcError = QStringLiteral("old");
        f->_connectionState = SatelliteConnectionState::pairingRequired;
        f->_openTableVersions.insert(QStringLiteral("t"), 3);
        f->_readyTableIds.insert(QStringLiteral("t"));
        // _openWebSocket compares its own copy of this number after its wait. Raising it on entry
        // makes a connection attempt still under way give up its socket.
        const quint64 generation = f->_connectionGeneration;
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);

        f->enterDemoMode();

        // Many fields change, but listeners are told once.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::connected);
        QVERIFY(f->demoMode());
        // With this flag set, _handleWsClosed returns before it schedules a reconnect, so a
        // closing link cannot pull the client out of the demo.
        QVERIFY(f->_manualStop);
        QVERIFY(f->_connectionGeneration > generation);
        QCOMPARE(f->masterIp(), std::optional<QString>(QStringLiteral("demo.qorva.local")));
        QCOMPARE(f->masterPort(), 8089);
        QCOMPARE(f->storeName(), QStringLiteral("Bistro Qorva Démo"));
        QCOMPARE(f->currencySymbol(), QStringLiteral("DH"));
        // The symbol is checked in the client and in the process-wide QorvaCurrency, because
        // format() takes no client and can only use the latter.
        QCOMPARE(QorvaCurrency::currentSymbol(), QStringLiteral("DH"));
        QCOMPARE(QorvaCurrency::format(12.5), QStringLiteral("12,50 DH"));
        QVERIFY(!f->lastErrorCode());
        QVERIFY(!f->lastErrorMessage());
        QVERIFY(!f->lastRpcError());
        QVERIFY(f->openTableVersions().isEmpty());
        QVERIFY(f->readyTableIds().isEmpty());
        // These are the values for a call without options; the options test below sets the three
        // switches to their opposites.
        QCOMPARE(f->kioskTpeEnabled(), false);
        QCOMPARE(f->kioskAllowCounterPay(), true);
        QCOMPARE(f->kioskRequireTentNumber(), false);
        QCOMPARE(f->kdsWarningMinutes(), 8);
        QCOMPARE(f->kioskAutoResetSeconds(), 45);
        QCOMPARE(f->tableAccessConfig(), TableAccessConfig{});
        QCOMPARE(f->waiterPayConfig(), WaiterPayConfig{});
        // No discovery runs in the demo: there is no UDP socket, and timer id 0 means that no
        // sweep is scheduled.
        QVERIFY(!f->_udpSocket);
        QCOMPARE(f->_discoverySweepTimer, Scheduler::TimerId(0));
        // The counter holds the number the next kiosk order will get; the first accepted order is
        // "#107".
        QCOMPARE(f->_demoOrderCounter, 107);
    }

    // The rows pin the accepted ranges: 1 to 120 for the warning minutes and 10 to 3600 for the
    // auto-reset seconds. A value outside takes the nearest end, so 500 becomes 120 and 5 becomes
    // 10, while 12 and 90 pass unchanged.
    void options_data() {
        QTest::addColumn<qint64>("warning");
        QTest::addColumn<qint64>("autoReset");
        QTest::addColumn<qint64>("expectedWarning");
        QTest::addColumn<qint64>("expectedAutoReset");
        QTest::newRow("below the floors") << qint64(0) << qint64(5) << qint64(1) << qint64(10);
        QTest::newRow("above the ceilings") << qint64(500) << qint64(4000) << qint64(120) << qint64(3600);
        QTest::newRow("inside") << qint64(12) << qint64(90) << qint64(12) << qint64(90);
        QTest::newRow("negative") << qint64(-3) << qint64(-1) << qint64(1) << qint64(10);
    }
    void options() {
        QFETCH(qint64, warning);
        QFETCH(qint64, autoReset);
        QFETCH(qint64, expectedWarning);
        QFETCH(qint64, expectedAutoReset);
        Fixture f;
        // Both configs are given values of their own, so a client that ignored the options and
        // kept its defaults would fail the comparisons at the end.
        TableAccessConfig access;
        access.waiterTableAccessMode = WaiterTableAccessMode::ownOrdersOnly;
        access.allowOpenUnassignedTables = false;
        WaiterPayConfig pay;
        pay.waiterPayEnabled = true;
        pay.waiterPayEnableTips = true;
        // Designated initializers must follow the order in which the struct declares its fields; a
        // field left out keeps its default.
        f->enterDemoMode({.kioskTpeEnabled = true,
                          .kioskAllowCounterPay = false,
                          .kioskRequireTentNumber = true,
                          .kdsWarningMinutes = warning,
                          .kioskAutoResetSeconds = autoReset,
                          .tableAccessConfig = access,
                          .waiterPayConfig = pay});
        QCOMPARE(f->kdsWarningMinutes(), expectedWarning);
        QCOMPARE(f->kioskAutoResetSeconds(), expectedAutoReset);
        QCOMPARE(f->kioskTpeEnabled(), true);
        QCOMPARE(f->kioskAllowCounterPay(), false);
        QCOMPARE(f->kioskRequireTentNumber(), true);
        QCOMPARE(f->tableAccessConfig(), access);
        QCOMPARE(f->waiterPayConfig(), pay);
    }

    // Checks the demo menu from the list order down to single fields, then how the modifier groups
    // attach to products. The ids and texts are fixed data, so a change to the demo catalogue has
    // to be made here too.
    void catalogue() {
        Fixture f;
        f->enterDemoMode();
        const QList<Product> products = f->products();
        QList<qint64> ids;
        for (const Product& p : products)
            ids.append(p.id);
        // The comparison covers the order as well as the ids. The outer parentheses keep the
        // commas of the braced list from splitting the macro's arguments.
        QCOMPARE(ids, (QList<qint64>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010}));
        QCOMPARE(f->categories(), (QStringList{QStringLiteral("Entrées"), QStringLiteral("Burgers & Grill"),
                                               QStringLiteral("Boissons"), QStringLiteral("Desserts")}));
        const QList<PosCategory> categories = f->posCategories();
        QCOMPARE(categories.size(), 4);
        QCOMPARE(categories[3].name, QStringLiteral("Desserts"));
        // The display order counts from zero, so the fourth category has 3.
        QCOMPARE(categories[3].displayOrder, 3);

        const Product& entrecote = productById(products, 1004);
        QCOMPARE(entrecote.ref, QStringLiteral("BRG-02"));
        QCOMPARE(entrecote.label, QStringLiteral("Entrecôte Grillée 300g & Frites Maison"));
        QCOMPARE(entrecote.priceTtc, 145.0);
        // The net price is the gross price without 10 % VAT, rounded to cents: 145.00 / 1.10 =
        // 131.818, stored as 131.82. The unrounded quotient would fail this comparison.
        QCOMPARE(entrecote.priceHt, 131.82);
        QCOMPARE(entrecote.vatRate, 10.0);
        QCOMPARE(entrecote.stockReel, 25.0);
        QCOMPARE(entrecote.kitchenStation, std::optional<QString>(QStringLiteral("grill")));
        QCOMPARE(entrecote.defaultCourse, std::optional<QString>(QStringLiteral("main")));
        QVERIFY(!entrecote.is86);
        QVERIFY(!entrecote.imagePath);
        QCOMPARE(productById(products, 1007).label, QStringLiteral("Jus d'Orange Pressé Minute"));

        // A burger meets all three demo groups through their category filters; a starter only the
        // sauces; a drink none.
        const QStringList all{QStringLiteral("demo_group_cuisson"), QStringLiteral("demo_group_sauces"),
                              QStringLiteral("demo_group_supplements")};
        QCOMPARE(groupsMatching(*f.client, productById(products, 1003)), all);
        QCOMPARE(groupsMatching(*f.client, productById(products, 1001)),
                 QStringList{QStringLiteral("demo_group_sauces")});
        QCOMPARE(groupsMatching(*f.client, productById(products, 1006)), QStringList());

        // The indexes follow the order of `all` above: 0 is the cooking level, 1 the sauces, 2 the
        // supplements.
        const QList<ModifierGroup> groups = f->modifierGroups();
        // The cooking level must be chosen, at least once; the sauces allow up to two choices and
        // the supplements up to three.
        QCOMPARE(groups[0].isRequired, true);
        QCOMPARE(groups[0].minSelections, 1);
        QCOMPARE(groups[1].maxSelections, 2);
        QCOMPARE(groups[2].maxSelections, 3);
        QCOMPARE(groups[0].modifiers.size(), std::size_t(4));
        QCOMPARE(groups[0].modifiers[1].name, QStringLiteral("Saignant"));
        // Counts the preselected modifiers across all groups. Together with the check after the
        // loop, a total of 1 shows that "Saignant" is the only one.
        int defaults = 0;
        for (const ModifierGroup& g : groups)
            for (const ProductModifier& m : g.modifiers)
                defaults += m.isDefault ? 1 : 0;
        QCOMPARE(defaults, 1);
        QVERIFY(groups[0].modifiers[1].isDefault);
        QCOMPARE(groups[2].modifiers[0].priceDelta, 8.0);
        QCOMPARE(groups[2].modifiers[1].name, QStringLiteral("+ Oignons Caramélisés"));
    }

    // The demo sets its own name, slogan, colours, ticker and banners on top of the built-in
    // identity; the fields compared with `builtIn` must come through untouched.
    void identityAndBanners() {
        Fixture f;
        f->enterDemoMode();
        const RestaurantVisualIdentity& identity = f->visualIdentity();
        // Comparing with defaults() instead of literal texts lets the built-in values change
        // without breaking this test.
        const RestaurantVisualIdentity& builtIn = RestaurantVisualIdentity::defaults();
        QCOMPARE(identity.brandName, QStringLiteral("Bistro Qorva Démo"));
        QCOMPARE(identity.brandSlogan,
                 QStringLiteral("Cuisine fraîche à la minute · Mode aperçu hors ligne"));
        QCOMPARE(identity.primaryColorHex, QStringLiteral("#D97706"));
        QCOMPARE(identity.secondaryColorHex, QStringLiteral("#10B981"));
        QCOMPARE(
            identity.tvTickerMessage,
            QStringLiteral(
                "Bienvenue au Bistro Qorva Démo · Retirez votre commande dès affichage de votre numéro"));
        QCOMPARE(identity.welcomeHeadline, builtIn.welcomeHeadline);
        QCOMPARE(identity.backgroundStyle, builtIn.backgroundStyle);
        QCOMPARE(identity.presetId, builtIn.presetId);

        QCOMPARE(identity.promoBanners.size(), 2);
        const KioskPromoBanner& first = identity.promoBanners[0];
        QCOMPARE(first.id, QStringLiteral("demo_banner_1"));
        QCOMPARE(first.title, QStringLiteral("MENU SMASH SIGNATURE"));
        QCOMPARE(first.badgeText, QStringLiteral("BEST-SELLER"));
        QCOMPARE(first.priceText, QStringLiteral("109,00 DH"));
        // This banner leads to a category only; it has neither a linked product nor an image.
        QCOMPARE(first.linkedCategory, std::optional<QString>(QStringLiteral("Burgers & Grill")));
        QCOMPARE(first.durationSeconds, 6);
        QCOMPARE(first.overlayDarkness, 0.48);
        QVERIFY(!first.imagePath);
        QVERIFY(!first.linkedProductId);
        const KioskPromoBanner& second = identity.promoBanners[1];
        QCOMPARE(second.title, QStringLiteral("PAUSE CAFÉ & GOURMANDISE"));
        QCOMPARE(second.priceText, QStringLiteral("59,00 DH"));
        QCOMPARE(second.gradientStartHex, QStringLiteral("#047857"));
        QCOMPARE(second.gradientEndHex, QStringLiteral("#064E3B"));
        QCOMPARE(second.badgeIcon, QStringLiteral("auto"));
        QCOMPARE(second.priceIcon, QStringLiteral("none"));
    }

    // Checks that the parts of the demo floor agree with each other: tables, open tabs, their
    // metadata and the kitchen tickets refer to the same orders and waiters.
    void operationalState() {
        Fixture f;
        // Read before entry and compared exactly below, which relies on the rig's clock standing
        // still while the demo is built.
        const DateTime now = f.scheduler.now();
        f->enterDemoMode();
        // One minute in microseconds, 60,000,000, the unit addMicros takes; "22 minutes ago" is
        // thus an offset of -1,320,000,000.
        constexpr qint64 minute = 60LL * 1000 * 1000;

        const QList<RestaurantTable> tables = f->tables();
        QCOMPARE(tables.size(), 8);
        QCOMPARE(tables[1].id, QStringLiteral("demo_t2"));
        QCOMPARE(tables[1].status, TableStatus::kitchenSent);
        // This table points at a kitchen ticket by id, and its number "#101" is that of the first
        // kitchen order checked further down.
        QCOMPARE(tables[1].activeOrderId, std::optional<QString>(QStringLiteral("demo_ko_1")));
        QCOMPARE(tables[1].activeOrderNumber, std::optional<QString>(QStringLiteral("#101")));
        QCOMPARE(tables[1].seatedAt, std::optional<DateTime>(now.addMicros(-22 * minute)));
        // This table shows an order number without a link to a ticket, so a reader of the number
        // cannot assume that the id is there.
        QCOMPARE(tables[2].activeOrderId, std::nullopt);
        QCOMPARE(tables[2].activeOrderNumber, std::optional<QString>(QStringLiteral("#102")));
        QCOMPARE(tables[3].status, TableStatus::free);
        // A free table has neither a waiter nor a seating time.
        QVERIFY(!tables[3].waiterName);
        QVERIFY(!tables[3].seatedAt);
        QCOMPARE(tables[4].tableKind, TableKind::billiardPool);
        QCOMPARE(tables[4].hourlyRate, 70.0);
        QCOMPARE(tables[4].width, 180.0);
        QCOMPARE(tables[7].shape, TableShape::booth);
        QCOMPARE(tables[7].floorId, QStringLiteral("demo_floor_terrasse"));
        // Two waiters share these four tables. Comparing the tables with each other checks that
        // without fixing the names here.
        QCOMPARE(tables[0].waiterName, tables[2].waiterName);
        QCOMPARE(tables[1].waiterName, tables[7].waiterName);
        QVERIFY(tables[0].waiterName != tables[1].waiterName);

        const QMap<QString, QList<CartItem>> tabs = f->openTabItems();
        // QMap returns its keys sorted, so this is the order of the ids and not of insertion.
        // Tables that are not listed have no open tab.
        QCOMPARE(tabs.keys(),
                 (QStringList{QStringLiteral("demo_t1"), QStringLiteral("demo_t2"), QStringLiteral("demo_t3"),
                              QStringLiteral("demo_t5"), QStringLiteral("demo_t7")}));
        const QList<CartItem>& t2 = tabs[QStringLiteral("demo_t2")];
        QCOMPARE(t2.size(), 3);
        QCOMPARE(t2[0].product().ref, QStringLiteral("BRG-02"));
        // The three lines of this tab cover different cases: one already sent to the kitchen, one
        // starter ordered twice, and one held back with nothing sent.
        QCOMPARE(t2[0].sentToKitchenQty(), 1.0);
        QCOMPARE(t2[1].quantity, 2.0);
        QCOMPARE(t2[1].course(), CourseType::starter);
        QCOMPARE(t2[2].isHeld(), true);
        QCOMPARE(t2[2].sentToKitchenQty(), 0.0);
        // The catalogue price of BRG-02, 145.0, with nothing added for modifiers.
        QCOMPARE(t2[0].unitPriceTtc(), 145.0);

        const Json meta = f->openTabMeta();
        // Each open tab has a metadata entry and there are no others; the order must match too.
        QCOMPARE(keysOf(meta), tabs.keys());
        const Json& t3 = meta["demo_t3"];
        // These keys are not in alphabetical order, so the check also relies on the JSON object
        // keeping them as they were inserted.
        QCOMPARE(keysOf(t3), (QStringList{QStringLiteral("table_id"), QStringLiteral("table_name"),
                                          QStringLiteral("guest_count"), QStringLiteral("waiter_name")}));
        QCOMPARE(t3["guest_count"].get<int>(), 4);
        // The third table's waiter, read from the first table, which was shown above to have the
        // same one.
        QCOMPARE(QString::fromStdString(t3["waiter_name"].get<std::string>()), *tables[0].waiterName);

        QCOMPARE(f->billiardSessions().size(), 1);
        QCOMPARE(f->billiardSessions()[0].id, QStringLiteral("demo_billiard_1"));

        const QList<KitchenOrder> orders = f->kitchenOrders();
        QCOMPARE(orders.size(), 4);
        QCOMPARE(orders[0].orderNumber, QStringLiteral("#101"));
        QCOMPARE(orders[0].floorName, std::optional<QString>(QStringLiteral("Salle Principale")));
        QCOMPARE(orders[0].createdAt, now.addMicros(-3 * minute));
        // The modifier names keep their order on the ticket, so the whole vector is compared.
        QCOMPARE(orders[0].items[0].modifiers,
                 (std::vector<QString>{QStringLiteral("Saignant"), QStringLiteral("Sauce Poivre Vert")}));
        QCOMPARE(orders[0].items[1].station, KitchenStation::coldKitchen);
        QCOMPARE(orders[1].tentNumber, std::optional<QString>(QStringLiteral("14")));
        QCOMPARE(orders[1].serverName, QStringLiteral("Borne 1"));
        QCOMPARE(orders[1].items[1].status, KitchenStatus::ready);
        QCOMPARE(orders[2].orderType, QStringLiteral("takeaway"));
        QCOMPARE(orders[3].status, KitchenStatus::ready);
        // The finished order carries a preparation time, here the moment of entry; the item of the
        // order before it has none yet.
        QCOMPARE(orders[3].items[0].preparedAt, std::optional<DateTime>(now));
        QCOMPARE(orders[2].items[0].preparedAt, std::nullopt);
    }

    // Set menus, pricing rules and the manifest of an earlier snapshot stay; the catalogue goes.
    void keepsWhatTheDemoDoesNotReplace() {
        // Seeds one item of each kind, enters the demo and checks what is left. The lease token
        // and station filter are set directly on the client, so no pairing has to be played
        // through.
        Fixture f;
        // The real product is there to be replaced: with the ten of the demo the count below must
        // be 10, not 11.
        f->_applySnapshot(Json::parse(R"({"products":[{"id":1,"label":"Real","price_ttc":3}],
            "combo_menus":[{"id":"m1","name":"Menu midi","price_ttc":99}],
            "pricing_rules":[{"id":"r1","discount_type":"percent","discount_value":10}]})"));
        QCOMPARE(f->comboMenus().size(), 1);
        f.credentials->setStored(QStringLiteral("tok"));
        f->_leaseToken = QStringLiteral("tok");
        f->_stationFilter = QStringLiteral("bar");
        // An entry found by discovery before the demo must still be listed afterwards.
        f->_discovered.insert_or_assign(QStringLiteral("10.0.0.2:8089"), DiscoveredMasterPos{});
        const QString deviceId = f->deviceId();

        f->enterDemoMode();

        QCOMPARE(f->comboMenus().size(), 1);
        QCOMPARE(f->comboMenus()[0].name, QStringLiteral("Menu midi"));
        QCOMPARE(f->pricingRules().size(), 1);
        QCOMPARE(f->products().size(), 10);
        // The token is checked in memory here and in the credential store below, since either copy
        // could be lost without the other.
        QCOMPARE(f->_leaseToken, std::optional<QString>(QStringLiteral("tok")));
        QCOMPARE(f->deviceId(), deviceId);
        QCOMPARE(f->stationFilter(), std::optional<QString>(QStringLiteral("bar")));
        QCOMPARE(f->_discovered.size(), std::size_t(1));
        // Demo mode persists nothing: its host never becomes the stored master.
        QCOMPARE(f.credentials->stored(), std::optional<QString>(QStringLiteral("tok")));
        QVERIFY(!f.prefs->contains(QorvaSatelliteClient::_kMasterIp()));
        QVERIFY(!f.prefs->contains(QorvaSatelliteClient::_kMasterPort()));
    }

    // Entering the demo on a disposed client changes nothing and tells nobody.
    void afterDisposeNothingHappens() {
        Fixture f;
        f->dispose();
        // Created after dispose(), so that a signal from disposing would not be counted.
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        f->enterDemoMode();
        QVERIFY(!f->demoMode());
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        QCOMPARE(f->products().size(), 0);
        QCOMPARE(changed.count(), 0);
    }

    // Leaving demo mode forgets nothing: the stored master and the lease come back for the
    // pairing screen and the next start.
    void leavingKeepsTheStoredMasterAndLease() {
        Fixture f;
        // The stored port differs from 8089, which the demo and an unset client both use, so
        // finding 9090 afterwards proves that it was read back from the preferences.
        f.prefs->setString(QorvaSatelliteClient::_kMasterIp(), QStringLiteral("192.168.1.42"));
        f.prefs->setInt(QorvaSatelliteClient::_kMasterPort(), 9090);
        f.credentials->setStored(QStringLiteral("tok"));
        f->_leaseToken = QStringLiteral("tok");
        LanLeaseToken lease;
        // The lease runs for an hour past the rig's clock, 3,600,000 ms, so it is still valid when
        // the demo is left.
        lease.validUntilMs = f.scheduler.nowMillis() + 3600 * 1000;
        f->_lease = lease;
        f->enterDemoMode();
        QCOMPARE(f->masterIp(), std::optional<QString>(QStringLiteral("demo.qorva.local")));
        // Taken after entry, so leaving has to raise the generation itself and cannot pass on the
        // strength of the rise made by entering.
        const quint64 generation = f->_connectionGeneration;
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);

        f->leaveDemoMode();

        QCOMPARE(changed.count(), 1);
        QVERIFY(!f->demoMode());
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        QVERIFY(f->_connectionGeneration > generation);
        QCOMPARE(f->masterIp(), std::optional<QString>(QStringLiteral("192.168.1.42")));
        QCOMPARE(f->masterPort(), 9090);
        QVERIFY(f->lease().has_value());
        QCOMPARE(f->_leaseToken, std::optional<QString>(QStringLiteral("tok")));
        QCOMPARE(f.credentials->stored(), std::optional<QString>(QStringLiteral("tok")));
        QCOMPARE(f.prefs->getString(QorvaSatelliteClient::_kMasterIp()),
                 std::optional<QString>(QStringLiteral("192.168.1.42")));
        // The demo restaurant's settings go with it.
        QVERIFY(f->kioskRequireTentNumber());
        // This switch is off in the demo as well; the tent-number rule above, which the demo turns
        // off, is the one that shows the settings were reset.
        QVERIFY(!f->kioskTpeEnabled());

        // Outside demo mode it does nothing.
        f->leaveDemoMode();
        // Still the one signal from the first call.
        QCOMPARE(changed.count(), 1);
    }

    // With nothing stored, the demo host must not linger as the address. The port alone would
    // prove little, since the demo uses 8089 too.
    void leavingWithoutAStoredMasterLeavesNoAddress() {
        Fixture f;
        f->enterDemoMode();
        f->leaveDemoMode();
        QVERIFY(!f->masterIp());
        QCOMPARE(f->masterPort(), 8089);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
    }

    // ---------------------------------------------------------------- demo orders

    void ordersAreNumberedAndRefusalsUseNoNumber() {
        Fixture f;
        // The terminal is enabled and a tent number required so that both refusals below can be
        // reached; paying at the counter stays allowed by default.
        f->enterDemoMode({.kioskTpeEnabled = true, .kioskRequireTentNumber = true});
        const QList<Product> products = f->products();
        const QList<CartItem> cart{CartItem(productById(products, 1003), 1, CourseType::main)};

        const Json first = f.order(cart, QStringLiteral("takeaway"), QStringLiteral("counter"));
        // An accepted order answers with exactly these keys, in this order, and none of the error
        // fields.
        QCOMPARE(keysOf(first), (QStringList{QStringLiteral("success"), QStringLiteral("order_id"),
                                             QStringLiteral("order_number"), QStringLiteral("barcode"),
                                             QStringLiteral("demo_mode")}));
        QCOMPARE(dumpAt(first, "success"), dumpOf(Json(true)));
        // One counter value appears in three forms: the order id, the number shown to the guest
        // and the barcode.
        QCOMPARE(dumpAt(first, "order_id"), dumpOf(Json("demo_kiosk_107")));
        QCOMPARE(dumpAt(first, "order_number"), dumpOf(Json("#107")));
        QCOMPARE(dumpAt(first, "barcode"), dumpOf(Json("QRVDEMO107")));
        QCOMPARE(dumpAt(first, "demo_mode"), dumpOf(Json(true)));

        const Json noTent =
            f.order(cart, QStringLiteral(" DineIn "), QStringLiteral("counter"), QStringLiteral("  "));
        // " DineIn " counts as dine-in despite its case and blanks, and a tent number of blanks
        // counts as none, so the order is refused with 400.
        QCOMPARE(dumpAt(noTent, "success"), dumpOf(Json(false)));
        QCOMPARE(dumpAt(noTent, "status_code"), dumpOf(Json(400)));
        QCOMPARE(dumpAt(noTent, "code"), dumpOf(Json("TENT_NUMBER_REQUIRED")));
        // A refusal carries its code under two keys, "code" and "error_code", and its text under
        // "message" and "error"; a reader may use either of each pair.
        QCOMPARE(dumpAt(noTent, "error_code"), dumpOf(Json("TENT_NUMBER_REQUIRED")));
        const QString tentText =
            QStringLiteral("Un numéro de chevalet est obligatoire pour une commande Sur Place.");
        QCOMPARE(dumpAt(noTent, "message"), dumpOf(Json(tentText.toStdString())));
        QCOMPARE(dumpAt(noTent, "error"), dumpOf(Json(tentText.toStdString())));
        // The refusal text also stays on the client as the last error, until the next accepted
        // order clears it.
        QCOMPARE(f->lastRpcError(), std::optional<QString>(tentText));

        // A card is refused even with the terminal enabled.
        const Json card = f.order(cart, QStringLiteral("takeaway"), QStringLiteral(" Card "));
        // " Card " is recognised despite its case and blanks.
        QCOMPARE(dumpAt(card, "status_code"), dumpOf(Json(402)));
        QCOMPARE(dumpAt(card, "code"), dumpOf(Json("TPE_AUTH_REQUIRED")));
        QCOMPARE(keysOf(card), (QStringList{QStringLiteral("success"), QStringLiteral("status_code"),
                                            QStringLiteral("code"), QStringLiteral("error_code"),
                                            QStringLiteral("error"), QStringLiteral("message")}));

        const Json second =
            f.order(cart, QStringLiteral("dine_in"), QStringLiteral("counter"), QStringLiteral("12"));
        // Two refusals came between the orders, yet the number goes from 107 to 108: a number is
        // used only when an order is accepted.
        QCOMPARE(dumpAt(second, "order_number"), dumpOf(Json("#108")));
        QVERIFY(!f->lastRpcError());

        // A method other than counter gets no barcode.
        const Json other = f.order(cart, QStringLiteral("takeaway"), QStringLiteral("voucher"));
        QCOMPARE(dumpAt(other, "order_number"), dumpOf(Json("#109")));
        QVERIFY(!other.contains("barcode"));

        // Entering the demo again starts the numbering over.
        f->enterDemoMode();
        // The counter goes back to 107 even though 109 was the last number given out.
        QCOMPARE(dumpAt(f.order(cart, QStringLiteral("takeaway"), QStringLiteral("counter")), "order_number"),
                 dumpOf(Json("#107")));
    }

    // With counter payment off, such an order is refused with 403 and leaves no trace in the
    // kitchen.
    void counterPayDisabled() {
        Fixture f;
        f->enterDemoMode({.kioskAllowCounterPay = false});
        const QList<CartItem> cart{CartItem(f->products()[0], 1, CourseType::starter)};
        const Json answer = f.order(cart, QStringLiteral("takeaway"), QStringLiteral("counter"));
        QCOMPARE(dumpAt(answer, "status_code"), dumpOf(Json(403)));
        QCOMPARE(dumpAt(answer, "code"), dumpOf(Json("COUNTER_PAY_DISABLED")));
        QCOMPARE(
            dumpAt(answer, "message"),
            dumpOf(Json("Le paiement au comptoir est désactivé sur Qorva POS. Utilisez la carte bancaire.")));
        // Still the four tickets the demo started with.
        QCOMPARE(f->kitchenOrders().size(), 4);
        // The counter switch has no bearing on cards, which get their own refusal, 402.
        QCOMPARE(dumpAt(f.order(cart, QStringLiteral("takeaway"), QStringLiteral("card")), "status_code"),
                 dumpOf(Json(402)));
    }

    // The rows cover how a ticket gets its type and server name. "TakeAway " is trimmed and
    // lower-cased, "dineIn" becomes the ticket type "kiosk", and an empty device name is replaced
    // by "Borne Démo".
    void acceptedOrderBecomesAKitchenTicket_data() {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("deviceName");
        QTest::addColumn<QString>("expectedType");
        QTest::addColumn<QString>("expectedServer");
        QTest::newRow("takeaway, any case") << "TakeAway "
                                            << "Borne entrée"
                                            << "takeaway"
                                            << "Borne entrée";
        QTest::newRow("dine-in is a kiosk ticket") << "dineIn"
                                                   << "Borne entrée"
                                                   << "kiosk"
                                                   << "Borne entrée";
        QTest::newRow("no device name") << "takeaway"
                                        << ""
                                        << "takeaway"
                                        << "Borne Démo";
    }
    // Follows one order from the cart to the kitchen ticket and the signal that announces it, with
    // one item that has modifiers and a note and one without a usable station.
    void acceptedOrderBecomesAKitchenTicket() {
        QFETCH(QString, orderType);
        QFETCH(QString, deviceName);
        QFETCH(QString, expectedType);
        QFETCH(QString, expectedServer);
        Fixture f;
        f->enterDemoMode();
        f->_deviceName = deviceName;
        // Both spies start after entry, so they count only what the order itself sets off.
        QSignalSpy newOrders(f.client.get(), &QorvaSatelliteClient::newKitchenOrder);
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        const QList<Product> products = f->products();
        Product noStation = productById(products, 1006);
        // A station of blanks must be treated as no station; the last item check below expects the
        // hot kitchen for it.
        noStation.kitchenStation = QStringLiteral("  ");
        const ModifierGroup cuisson = f->modifierGroups()[0];
        CartItem::Options burgerOptions;
        // Modifiers from two different groups, so the ticket has to merge them into one list in
        // the order they were chosen.
        burgerOptions.selectedModifiers = {cuisson.modifiers[2], f->modifierGroups()[2].modifiers[0]};
        burgerOptions.note = QStringLiteral("sans oignon");
        const QList<CartItem> cart{CartItem(productById(products, 1003), 2, CourseType::main, burgerOptions),
                                   CartItem(noStation, 1, CourseType::drinks)};

        const Json answer = f.order(cart, orderType, QStringLiteral("counter"), QStringLiteral(" 7 "));
        QCOMPARE(dumpAt(answer, "success"), dumpOf(Json(true)));
        QCOMPARE(changed.count(), 1);

        const KitchenOrder* ticket = orderById(f->kitchenOrders(), QStringLiteral("demo_kiosk_107"));
        QVERIFY(ticket);
        // The four demo tickets plus the new one.
        QCOMPARE(f->kitchenOrders().size(), 5);
        QCOMPARE(ticket->orderNumber, QStringLiteral("#107"));
        QCOMPARE(ticket->orderType, expectedType);
        QCOMPARE(ticket->serverName, expectedServer);
        QCOMPARE(ticket->createdAt, f.scheduler.now());
        QCOMPARE(ticket->status, KitchenStatus::pending);
        // The tent number was passed as " 7 " and is stored trimmed, for takeaway orders as well.
        QCOMPARE(ticket->tentNumber, std::optional<QString>(QStringLiteral("7")));
        // A kiosk order belongs to no table, so it has no guest count and no table id.
        QCOMPARE(ticket->guestCount, 0);
        QVERIFY(!ticket->tableId);
        QCOMPARE(ticket->items.size(), std::size_t(2));
        const KitchenOrderItem& burger = ticket->items[0];
        // An item id is the order id, "_it_" and the position in the cart, counted from zero.
        QCOMPARE(burger.id, QStringLiteral("demo_kiosk_107_it_0"));
        QCOMPARE(burger.kitchenOrderId, QStringLiteral("demo_kiosk_107"));
        QCOMPARE(burger.productId, 1003);
        QCOMPARE(burger.productRef, QStringLiteral("BRG-01"));
        QCOMPARE(burger.quantity, 2.0);
        QCOMPARE(burger.modifiers,
                 (std::vector<QString>{QStringLiteral("À point"), QStringLiteral("+ Double Cheddar")}));
        QCOMPARE(burger.notes, std::optional<QString>(QStringLiteral("sans oignon")));
        QCOMPARE(burger.station, KitchenStation::grill);
        QCOMPARE(burger.status, KitchenStatus::pending);
        QVERIFY(!burger.preparedAt);
        QCOMPARE(ticket->items[1].id, QStringLiteral("demo_kiosk_107_it_1"));
        QCOMPARE(ticket->items[1].course, CourseType::drinks);
        QCOMPARE(ticket->items[1].station, KitchenStation::hotKitchen);

        // The signal may come later than the answer, so this runs the event loop and retries until
        // it has arrived or the macro's time limit is reached.
        QTRY_COMPARE(newOrders.count(), 1);
        // The first index picks the emission, the second its argument: the signal carries the
        // whole ticket.
        QCOMPARE(newOrders[0][0].value<KitchenOrder>().id, QStringLiteral("demo_kiosk_107"));
    }

    // ---------------------------------------------------------------- supervisor PIN

    void supervisorPin_data() {
        // The rows sit on both sides of the length limits, 4 and 8 digits accepted, 3 and 9
        // refused, and add input that has the right length but is not made of plain digits.
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        const QString ok = QStringLiteral("Accès superviseur autorisé (Démo).");
        const QString bad = QStringLiteral("Code PIN superviseur invalide (4 chiffres requis en mode démo).");
        QTest::newRow("four digits") << "1234" << true << ok;
        // The blanks are not counted: ten characters come in, eight digits remain after trimming.
        QTest::newRow("eight digits, blanks around") << " 12345678 " << true << ok;
        QTest::newRow("three digits") << "123" << false << bad;
        QTest::newRow("nine digits") << "123456789" << false << bad;
        QTest::newRow("a letter") << "12a4" << false << bad;
        // QChar::isDigit() is true for these characters, so a check built on it would let them
        // through; only 0 to 9 may count.
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("١٢٣٤") << false << bad;
        // A PIN that is empty after trimming gets a prompt to enter one, not the message for an
        // invalid PIN.
        QTest::newRow("only blanks") << "   " << false << "Veuillez saisir le code PIN superviseur.";
    }
    void supervisorPin() {
        QFETCH(QString, pin);
        QFETCH(bool, success);
        QFETCH(QString, message);
        Fixture f;
        f->enterDemoMode();
        const SupervisorPinResult result = QCoro::waitFor(f->verifySupervisorPin(pin));
        QCOMPARE(result.success, success);
        QCOMPARE(result.message, message);
        // The name is present only on success; after a refusal it must be absent and not merely
        // empty.
        QCOMPARE(result.supervisorName,
                 success ? std::optional<QString>(QStringLiteral("Superviseur Démo")) : std::nullopt);
    }
};

// Runs on a QCoreApplication without a GUI, which still gives the event loop that QCoro::waitFor
// and QTRY_COMPARE need. The moc file is included below because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestClientDemo)
#include "tst_client_demo.moc"
