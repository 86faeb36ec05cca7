// Snapshot application and the catalogue state, on a client that talks to nobody.
#include "client_rig.h"

#include "utils/qorva_currency.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;

namespace {

using Fixture = ClientRig;

// Ids come back in catalogue order with duplicates kept, so comparing the result with a list
// checks order and count as well as membership.
QList<qint64> productIds(const QorvaSatelliteClient& client) {
    QList<qint64> ids;
    for (const Product& p : client.products())
        ids.append(p.id);
    return ids;
}

} // namespace

// Slots build their own ClientRig, so client state does not pass from one test to the next. Many
// reach into underscore members to apply a snapshot directly or to prepare a state. A slot ending
// in _data runs first and fills the table from which its namesake is then run once per row.
class TestClientSnapshot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The symbol sits behind a static accessor, outside any client, so a fresh fixture does not
    // reset it. Qt calls init() before each test function and each data row. Without it, the EUR
    // left by textAutoResetStopsAfterTheOverlays() could reach a later test that expects DH.
    void init() { QorvaCurrency::currentSymbol() = QStringLiteral("DH"); }

    // With no key present nothing is overlaid, so these are the values a new client starts with.
    // Other tests lean on them: 45 seconds is also what must remain when a bad auto-reset value is
    // refused.
    void emptySnapshotChangesNothing() {
        Fixture f;
        f->_applySnapshot(Json::object());
        QCOMPARE(f->products().size(), 0);
        QCOMPARE(f->categories(), QStringList());
        QCOMPARE(f->kioskAutoResetSeconds(), 45);
        QCOMPARE(f->kioskRequireTentNumber(), true);
        QCOMPARE(f->kioskAllowCounterPay(), true);
        QCOMPARE(f->kioskTpeEnabled(), false);
        QCOMPARE(f->storeName(), QStringLiteral("Qorva POS"));
        QCOMPARE(f->currencySymbol(), QStringLiteral("DH"));
    }

    void autoResetSeconds_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("expected");
        // A value under ten is ignored, not raised to ten: 5 leaves the earlier 30. Too large a
        // value is treated differently, since 9999 is cut down to 3600.
        QTest::newRow("below ten keeps") << "5" << qint64(30);
        QTest::newRow("capped") << "9999" << qint64(3600);
        QTest::newRow("truncated") << "45.9" << qint64(45);
        QTest::newRow("null keeps") << "null" << qint64(30);
        QTest::newRow("ten") << "10" << qint64(10);
    }
    void autoResetSeconds() {
        QFETCH(QString, value);
        QFETCH(qint64, expected);
        Fixture f;
        // Seeds a value other than the default 45, so the rows that keep it show that the earlier
        // setting survives and is not put back to the default.
        f->_applySnapshot(J(R"({"kiosk_auto_reset_seconds": 30})"));
        QCOMPARE(f->kioskAutoResetSeconds(), 30);
        // The value is pasted in as a bare JSON token, so null arrives as a real null and 45.9 as
        // a number, not as texts. The temporary string lives until the end of the full expression,
        // so c_str() stays valid during the call.
        f->_applySnapshot(J(("{\"kiosk_auto_reset_seconds\": " + value.toStdString() + "}").c_str()));
        QCOMPARE(f->kioskAutoResetSeconds(), expected);
    }

    // Unlike the auto-reset test there is no seeding snapshot: the 8 in the first two rows is a
    // new client's own value. Zero and negatives leave it alone, 500 is cut to 120, and 12.7 loses
    // its fraction.
    void kdsWarningMinutes_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("zero keeps") << "0" << qint64(8);
        QTest::newRow("negative keeps") << "-3" << qint64(8);
        QTest::newRow("capped") << "500" << qint64(120);
        QTest::newRow("taken") << "12.7" << qint64(12);
    }
    void kdsWarningMinutes() {
        QFETCH(QString, value);
        QFETCH(qint64, expected);
        Fixture f;
        f->_applySnapshot(J(("{\"kds_warning_minutes\": " + value.toStdString() + "}").c_str()));
        QCOMPARE(f->kdsWarningMinutes(), expected);
    }

    // A text under a number key is a type error: what came before it stays, nothing after it.
    void textAutoResetStopsAfterTheOverlays() {
        Fixture f;
        const Json snapshot = J(R"({
            "store_name": "  Chez Nour ", "currency_symbol": " EUR ", "kiosk_tpe_enabled": 1,
            "kiosk_allow_counter_pay": false, "kiosk_require_tent_number": 0, "kds_warning_minutes": 15,
            "hide_other_waiters_amounts": false, "waiter_pay_enabled": true,
            "kiosk_auto_reset_seconds": "60",
            "standby_secondary_host_url": "192.168.1.30",
            "visual_identity": {"brand_name": "Nour"},
            "products": [{"id": 1, "label": "Tajine"}]
        })");
        // Applying a snapshot is not all or nothing. The exception leaves the client partly
        // updated, and the checks below mark where it stopped.
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, f->_applySnapshot(snapshot));
        QCOMPARE(f->storeName(), QStringLiteral("Chez Nour"));
        QCOMPARE(f->currencySymbol(), QStringLiteral("EUR"));
        // The trimmed symbol is written to two places, the client and the static QorvaCurrency,
        // and both must agree.
        QCOMPARE(QorvaCurrency::currentSymbol(), QStringLiteral("EUR"));
        QCOMPARE(f->kioskTpeEnabled(), true);
        QCOMPARE(f->kioskAllowCounterPay(), false);
        QCOMPARE(f->kioskRequireTentNumber(), false);
        QCOMPARE(f->kdsWarningMinutes(), 15);
        QCOMPARE(f->tableAccessConfig().hideOtherWaitersAmounts, false);
        QCOMPARE(f->waiterPayConfig().waiterPayEnabled, true);
        // The text "60" is not converted: the default 45 is still there. The three checks after
        // this one cover keys that come later and so must be untouched.
        QCOMPARE(f->kioskAutoResetSeconds(), 45);
        QVERIFY(f->_standbyMasterUrls.isEmpty());
        QCOMPARE(f->visualIdentity().brandName, QString());
        QCOMPARE(f->products().size(), 0);
    }

    void paymentFlags_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("one") << "1" << true;
        QTest::newRow("true") << "true" << true;
        // A text does not raise here, unlike under the number keys; it simply reads as off. So
        // does null, which therefore differs from leaving the key out.
        QTest::newRow("text true") << "\"true\"" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("null") << "null" << false;
    }
    void paymentFlags() {
        QFETCH(QString, value);
        QFETCH(bool, expected);
        Fixture f;
        // Both flags are first turned on, so a false result must come from the second snapshot. A
        // new client already has the card terminal flag off, and without this step the false rows
        // would prove nothing for it.
        f->_applySnapshot(J(R"({"kiosk_tpe_enabled": true, "kiosk_require_tent_number": true})"));
        f->_applySnapshot(J(("{\"kiosk_tpe_enabled\": " + value.toStdString() +
                             ", \"kiosk_require_tent_number\": " + value.toStdString() + "}")
                                .c_str()));
        QCOMPARE(f->kioskTpeEnabled(), expected);
        QCOMPARE(f->kioskRequireTentNumber(), expected);
        // Absent: unchanged.
        f->_applySnapshot(J(R"({"store_name": "x"})"));
        QCOMPARE(f->kioskTpeEnabled(), expected);
    }

    void settingsOverlayKeepsTheKeysLeftOut() {
        Fixture f;
        f->_applySnapshot(J(R"({"hide_other_waiters_amounts": false, "waiter_pay_allow_cash": false})"));
        // Starts from a default config and changes one field. Comparing whole structs then shows
        // that the snapshot left the other compared fields at their defaults.
        TableAccessConfig access;
        access.hideOtherWaitersAmounts = false;
        QCOMPARE(f->tableAccessConfig(), access);
        QCOMPARE(f->waiterPayConfig().waiterPayAllowCash, false);
        QCOMPARE(f->waiterPayConfig().waiterPayAllowCard, true);

        // A later snapshot that names another key keeps this one; null falls back to the default.
        f->_applySnapshot(J(R"({"allow_open_unassigned_tables": false})"));
        QCOMPARE(f->tableAccessConfig().hideOtherWaitersAmounts, false);
        QCOMPARE(f->tableAccessConfig().allowOpenUnassignedTables, false);
        // Null resets only the key it stands under: the first flag returns to true while the other
        // keeps the false set by the previous snapshot.
        f->_applySnapshot(J(R"({"hide_other_waiters_amounts": null})"));
        QCOMPARE(f->tableAccessConfig().hideOtherWaitersAmounts, true);
        QCOMPARE(f->tableAccessConfig().allowOpenUnassignedTables, false);
    }

    void categoryNamesFromTextsThenRecords() {
        Fixture f;
        f->_applySnapshot(J(R"({"categories": [" Pizzas ", "Boissons", "Pizzas", 7,
            {"name": "Desserts", "display_order": 2}, {"name": "Entrées", "display_order": 1},
            {"name": "Boissons", "display_order": 0}]})"));
        // Texts come first, trimmed and without repeats: Pizzas, Boissons. Records follow by
        // display_order, skipping names already present: Boissons (0) is skipped, then Entrées (1)
        // and Desserts (2) are added. The 7 is neither text nor record and is ignored.
        QCOMPARE(f->categories(), QStringList({QStringLiteral("Pizzas"), QStringLiteral("Boissons"),
                                               QStringLiteral("Entrées"), QStringLiteral("Desserts")}));
        QCOMPARE(f->posCategories().size(), 3);
        QCOMPARE(f->posCategories().first().name, QStringLiteral("Boissons"));

        // Texts only: names replaced, records kept.
        f->_applySnapshot(J(R"({"categories": ["Menus"]})"));
        QCOMPARE(f->categories(), QStringList{QStringLiteral("Menus")});
        QCOMPARE(f->posCategories().size(), 3);
        // An empty list is a real value and clears the names, whereas a snapshot without the key
        // leaves them as they are.
        f->_applySnapshot(J(R"({"categories": []})"));
        QCOMPARE(f->categories(), QStringList());
    }

    void categoryNamesDerivedFromProductsOnlyWhenNoneYet() {
        Fixture f;
        f->_applySnapshot(
            J(R"({"products": [{"id": 1, "category": " Pizzas"}, {"id": 2, "category": "Boissons"},
            {"id": 3, "category": "Pizzas"}, {"id": 4, "category": ""}]})"));
        QCOMPARE(f->categories(), QStringList({QStringLiteral("Pizzas"), QStringLiteral("Boissons")}));

        // The products are replaced, but names exist by now, so Glaces is not added to them. The
        // ids below confirm that the product list itself did change.
        f->_applySnapshot(J(R"({"products": [{"id": 5, "category": "Glaces"}]})"));
        QCOMPARE(f->categories(), QStringList({QStringLiteral("Pizzas"), QStringLiteral("Boissons")}));
        QCOMPARE(productIds(*f.client), QList<qint64>{5});
    }

    // A record of the wrong type midway: everything before it stays applied, its member keeps
    // its earlier list, and no key after it is applied. (Product and category readers never
    // raise; a modifier group is the first catalogue record that can.)
    void badRecordStopsTheRestOfTheSnapshot() {
        Fixture f;
        // Fills the lists that the next snapshot will try to change. Group g0 and menu m1 are the
        // witnesses: they must still be there after the failure.
        f->_applySnapshot(J(R"({"products": [{"id": 1, "label": "Ancien"}], "categories": ["Avant"],
            "modifier_groups": [{"id": "g0"}], "pricing_rules": [],
            "combo_menus": [{"id": "m1", "name": "Menu"}]})"));
        QCOMPARE(f->comboMenus().size(), 1);

        const Json snapshot = J(R"({
            "store_name": "Chez Nour", "kiosk_auto_reset_seconds": 90,
            "standby_secondary_host_url": "192.168.1.30",
            "visual_identity": {"brand_name": "Nour"},
            "tables": [{"id": "T1", "number_or_name": "1"}],
            "products": [{"id": 2, "label": "Neuf"}, {"id": 3, "label": "Aussi"}],
            "categories": ["Après"],
            "modifier_groups": [{"id": "g1", "name": "Sauces"}, {"id": "g2", "is_required": "1"}],
            "kitchen_orders": [{"id": "k1"}],
            "open_order_tabs": [{"table_id": "T1"}],
            "billiard_sessions": [{"id": "b1"}],
            "combo_menus": [],
            "pricing_rules": [{"discount_type": "percent", "discount_value": 10}],
            "media_manifest": [{"filename": "a.jpg"}]
        })");
        // The text in g2's is_required raises. Group g1 was readable, but the list is only swapped
        // in once complete, so g0 stays. Keys handled earlier, products and categories among them,
        // keep their new values, so the client ends up with a mix of both snapshots.
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, f->_applySnapshot(snapshot));
        QCOMPARE(f->storeName(), QStringLiteral("Chez Nour"));
        QCOMPARE(f->kioskAutoResetSeconds(), 90);
        QCOMPARE(f->_standbyMasterUrls, QStringList{QStringLiteral("http://192.168.1.30:8089")});
        QCOMPARE(f->visualIdentity().brandName, QStringLiteral("Nour"));
        QCOMPARE(f->tables().size(), 1);
        QCOMPARE(productIds(*f.client), (QList<qint64>{2, 3}));
        QCOMPARE(f->categories(), QStringList{QStringLiteral("Après")});
        QCOMPARE(f->modifierGroups().size(), 1);
        QCOMPARE(f->modifierGroups()[0].id, QStringLiteral("g0"));
        QCOMPARE(f->kitchenOrders().size(), 0);
        QVERIFY(f->openTabItems().isEmpty());
        QCOMPARE(f->billiardSessions().size(), 0);
        // The failing snapshot carries an empty combo_menus, which would have cleared this list.
        // Finding m1 still there shows the key was never reached.
        QCOMPARE(f->comboMenus().size(), 1);
        QCOMPARE(f->pricingRules().size(), 0);
        QCOMPARE(f->mediaManifest().size(), 0);
    }

    void badVisualIdentityIsGuardedByItself() {
        Fixture f;
        f->_applySnapshot(J(R"({"visual_identity": {"brand_name": "Nour"}})"));
        // The expected message has to be registered before the call that logs it. Qt Test also
        // fails the test if the message never comes, so this line checks the logging too.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                                             "^\\[QorvaSatelliteClient\\] visual_identity parse error: ")));
        f->_applySnapshot(J(R"({"visual_identity": {"brand_name": "Autre", "card_border_radius": "20"},
            "products": [{"id": 9}]})"));
        // The new brand name was valid on its own, but the text radius rejects the whole identity,
        // so Nour stays. The error is caught within that key, which is why product 9 is still
        // applied.
        QCOMPARE(f->visualIdentity().brandName, QStringLiteral("Nour"));
        QCOMPARE(productIds(*f.client), QList<qint64>{9});
    }

    void modifierBooleansAreReadAsIntegerFlags() {
        Fixture f;
        f->_applySnapshot(J(R"({"modifier_groups": [{"id": "g1", "name": "Cuisson", "is_required": true,
            "modifiers": [{"id": "m1", "name": "Saignant", "is_default": false},
                          {"id": "m2", "name": "À point", "is_default": true}, "x"]}, 5]})"));
        const QList<ModifierGroup> groups = f->modifierGroups();
        // Entries that are not objects are skipped without an error: the 5 among the groups and
        // the "x" among the modifiers do not count.
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0].isRequired, true);
        QCOMPARE(groups[0].modifiers.size(), std::size_t(2));
        QCOMPARE(groups[0].modifiers[0].isDefault, false);
        QCOMPARE(groups[0].modifiers[1].isDefault, true);

        // The master's integer form still reads; a text is a type error.
        QVERIFY_THROWS_EXCEPTION(
            DomainTypeError,
            f->_applySnapshot(J(R"({"modifier_groups": [{"id": "g2", "is_required": "1"}]})")));
        QCOMPARE(f->modifierGroups().size(), 1);
    }

    // Three cases are kept apart: a text replaces the single standby address instead of adding to
    // it, an absent key keeps it, and null clears both the list and the stored host.
    void standbyHostFollowsTheLastSnapshot() {
        Fixture f;
        f->_applySnapshot(J(R"({"standby_secondary_host_url": "192.168.1.30"})"));
        QCOMPARE(f->_standbyMasterUrls, QStringList{QStringLiteral("http://192.168.1.30:8089")});
        f->_applySnapshot(J(R"({"standby_secondary_host_url": "192.168.1.31:9000"})"));
        QCOMPARE(f->_standbyMasterUrls, QStringList{QStringLiteral("http://192.168.1.31:9000")});
        f->_applySnapshot(J(R"({"store_name": "x"})"));
        QCOMPARE(f->_standbyMasterUrls, QStringList{QStringLiteral("http://192.168.1.31:9000")});
        f->_applySnapshot(J(R"({"standby_secondary_host_url": null})"));
        QVERIFY(f->_standbyMasterUrls.isEmpty());
        QCOMPARE(f->_standbyHostUrl, std::nullopt);
    }

    // Values are JSON source, quotes included, so the null row becomes a real null. An empty
    // expectation stands for a refused address.
    void normalizeFailoverUrl_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare address") << "\"192.168.1.20\""
                                      << "http://192.168.1.20:8089";
        // A missing port becomes 8089 whatever the scheme, not the usual 443. An explicit 80 on
        // http, in the next row, ends the same way.
        QTest::newRow("https default port") << "\"https://192.168.1.20\""
                                            << "https://192.168.1.20:8089";
        QTest::newRow("http port 80") << "\"http://192.168.1.20:80\""
                                      << "http://192.168.1.20:8089";
        QTest::newRow("path dropped") << "\" 192.168.1.20:9000/x?y=1 \""
                                      << "http://192.168.1.20:9000";
        QTest::newRow("host lower-cased") << "\"Caisse-2.local:8090\""
                                          << "http://caisse-2.local:8090";
        QTest::newRow("blank") << "\"   \""
                               << "";
        QTest::newRow("null") << "null"
                              << "";
        QTest::newRow("no host") << "\"http://\""
                                 << "";
        // A port outside the valid range refuses the address outright; it does not fall back to
        // 8089 as a missing port does.
        QTest::newRow("port zero") << "\"192.168.1.20:0\""
                                   << "";
        QTest::newRow("port too high") << "\"192.168.1.20:70000\""
                                       << "";
        QTest::newRow("unsafe host") << "\"http://a b\""
                                     << "";
    }
    void normalizeFailoverUrl() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const Json json = Json::parse(value.toStdString());
        const std::optional<QString> got = QorvaSatelliteClient::_normalizeFailoverUrl(&json);
        QCOMPARE(got.value_or(QString()), expected);
    }

    void openTableVersionsKeepOnlyPositiveIntegers() {
        Fixture f;
        f->_applySnapshot(J(R"({"open_table_versions": {" T1 ": 3, "T2": "4", "T3": 0, "": 5, "T4": 2.5,
            "T5": null, "T6": true}})"));
        // " T1 " is trimmed and the text "4" is read as a number. The rest is dropped without an
        // error: zero, an empty table id, a fraction, null and a boolean.
        QCOMPARE(f->openTableVersions(),
                 (QMap<QString, qint64>{{QStringLiteral("T1"), 3}, {QStringLiteral("T2"), 4}}));
        // Tables the object does not name keep their versions; the tabs key comes first.
        f->_applySnapshot(J(R"({"open_order_tabs": [{"table_id": "T9", "tab_version": 7}],
            "open_table_versions": {"T9": 8}})"));
        // T1 and T2 are gone because the list of open tabs replaces the versions as well. T9 gets
        // 7 from its tab, then 8 from the versions object, which is why the order of the two keys
        // matters.
        QCOMPARE(f->openTableVersions(), (QMap<QString, qint64>{{QStringLiteral("T9"), 8}}));
    }

    void openTabsAreReplacedAndAnErrorKeepsTheOnesBefore() {
        Fixture f;
        f->_applySnapshot(J(R"({"open_order_tabs": [{"table_id": "T1", "items": []}]})"));
        QVERIFY(f->openTabItems().contains(QStringLiteral("T1")));
        const Json bad = J(R"({"open_order_tabs": [{"table_id": "T2", "items": []},
            {"table_id": "T3", "items": [{"product_id": 42, "vat_rate": "10", "unit_price_ttc": 5}]},
            {"table_id": "T4"}], "billiard_sessions": [{"id": "b1"}]})");
        // Tabs are replaced one at a time, unlike modifier groups: T1 is already gone and T2 is in
        // when the text vat_rate of T3 raises. T4 and the billiard sessions are never reached.
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, f->_applySnapshot(bad));
        QCOMPARE(f->openTabItems().keys(), QStringList{QStringLiteral("T2")});
        QCOMPARE(f->billiardSessions().size(), 0);
    }

    void kitchenOrdersNarrowTheReadyTables() {
        Fixture f;
        // Set by hand because a snapshot can only shrink this set. T1 stays, its order being
        // ready; T2 is still preparing and T3 has no order, so both leave. T9 is ready but was not
        // in the set, so it is not added.
        f->_readyTableIds = {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")};
        f->_applySnapshot(J(R"({"kitchen_orders": [{"id": "a", "status": "ready", "table_id": " T1 "},
            {"id": "b", "status": "preparing", "table_id": "T2"}, {"id": "c", "status": "ready", "table_id": "T9"}]})"));
        QCOMPARE(f->kitchenOrders().size(), 3);
        QCOMPARE(f->readyTableIds(), QSet<QString>{QStringLiteral("T1")});
    }

    void mediaManifestDropsNamelessEntries() {
        Fixture f;
        f->_applySnapshot(J(R"({"media_manifest": [{"filename": "a.jpg"}, {"original_path": "x/b.png"}]})"));
        QCOMPARE(f->mediaManifest().size(), 2);
        // An entry needs a filename or an original path that is not blank; a checksum alone is not
        // enough. With nothing usable left, the new empty list still replaces the earlier two
        // entries.
        f->_applySnapshot(
            J(R"({"media_manifest": [{"filename": "  ", "original_path": ""}, {"sha256": "ab"}, 3]})"));
        QCOMPARE(f->mediaManifest().size(), 0);
    }

    // Walks up the order of preference from the bottom: built-in name, lease client name, brand
    // name, store name. A blank store name counts as none, so the brand shows through.
    void storeNameFallbacks() {
        Fixture f;
        QCOMPARE(f->storeName(), QStringLiteral("Qorva POS"));
        LanLeaseToken lease;
        lease.clientName = QString();
        f->_lease = lease;
        QCOMPARE(f->storeName(), QString()); // a lease's client name, even empty
        f->_applySnapshot(J(R"({"visual_identity": {"brand_name": "Nour"}})"));
        QCOMPARE(f->storeName(), QStringLiteral("Nour"));
        f->_applySnapshot(J(R"({"store_name": "   "})"));
        QCOMPARE(f->storeName(), QStringLiteral("Nour"));
        f->_applySnapshot(J(R"({"store_name": "Chez Nour"})"));
        QCOMPARE(f->storeName(), QStringLiteral("Chez Nour"));
    }

    void gettersHandOutCopies() {
        Fixture f;
        f->_applySnapshot(J(R"({"products": [{"id": 1}], "categories": ["A"]})"));
        QList<Product> products = f->products();
        products.clear();
        QStringList names = f->categories();
        names.append(QStringLiteral("B"));
        QCOMPARE(f->products().size(), 1);
        QCOMPARE(f->categories(), QStringList{QStringLiteral("A")});
    }

    void refreshInDemoModeOnlyNotifies() {
        Fixture f;
        f->_demoMode = true;
        // Gives the client an address where a request would fail, so that skipping the demo check
        // would not pass unnoticed.
        f->_masterIp = QStringLiteral("127.0.0.1");
        f->_masterPort = 1; // nothing listens there; a request would fail and log
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        // Runs the event loop until the coroutine has finished; only then is the number of
        // notifications final.
        QCoro::waitFor(f->refreshSnapshot());
        QCOMPARE(changed.size(), 1);
    }

    // ------------------------------------------------------------------ answer bodies

    void tryDecodeMap_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray("{}");
        QTest::newRow("blanks") << QByteArray(" \n\t ") << QByteArray("{}");
        QTest::newRow("list") << QByteArray("[1,2]") << QByteArray("{}");
        QTest::newRow("scalar") << QByteArray("42") << QByteArray("{}");
        QTest::newRow("not json") << QByteArray("<html>") << QByteArray("{}");
        QTest::newRow("truncated") << QByteArray("{\"a\": [1,") << QByteArray("{}");
        QTest::newRow("object") << QByteArray("{\"a\":1}") << QByteArray("{\"a\":1}");
        QTest::newRow("too deep") << QByteArray(300, '[').prepend("{\"a\":") << QByteArray("{}");
        // The same 300 brackets, but inside a text, where they add no nesting. A depth check that
        // counted raw brackets would wrongly refuse this body.
        QTest::newRow("brackets in text") << (QByteArray("{\"a\":\"") + QByteArray(300, '[') + "\"}")
                                          << (QByteArray("{\"a\":\"") + QByteArray(300, '[') + "\"}");
    }
    void tryDecodeMap() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        QCOMPARE(dumpJsonUtf8(QorvaSatelliteClient::_tryDecodeMap(body)), expected);
        // The overload taking text must agree with the one taking bytes on each row.
        QCOMPARE(dumpJsonUtf8(QorvaSatelliteClient::_tryDecodeMap(QString::fromUtf8(body))), expected);
    }

    void bodyCharset_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QByteArray>("utf8");
        // The same letter in two encodings. The single byte E9 is é in Latin-1 but invalid alone
        // in UTF-8, so what becomes of it tells which decoding was used.
        const QByteArray e9("\xE9");
        const QByteArray eAcute("\xC3\xA9");
        QTest::newRow("json is utf-8") << QByteArray("application/json") << eAcute << true << eAcute;
        QTest::newRow("json bad utf-8") << QByteArray("application/json") << e9 << false << QByteArray();
        QTest::newRow("declared utf-8 quoted")
            << QByteArray("application/json; charset=\"UTF-8\"") << e9 << false << QByteArray();
        QTest::newRow("declared latin-1")
            << QByteArray("application/json;charset=ISO-8859-1") << e9 << true << eAcute;
        // Without a charset, only the JSON type is held to UTF-8; plain text or no type at all is
        // read as Latin-1. An unknown charset also falls back to Latin-1, even on JSON.
        QTest::newRow("text without charset") << QByteArray("text/plain") << e9 << true << eAcute;
        QTest::newRow("no content type") << QByteArray() << e9 << true << eAcute;
        QTest::newRow("unknown charset")
            << QByteArray("application/json; charset=klingon") << e9 << true << eAcute;
        QTest::newRow("ascii refuses high bytes")
            << QByteArray("text/html; charset=us-ascii") << e9 << false << QByteArray();
    }
    void bodyCharset() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, readable);
        QFETCH(QByteArray, utf8);
        const std::optional<QByteArray> text = QorvaSatelliteClient::_bodyAsUtf8(body, contentType);
        QCOMPARE(text.has_value(), readable);
        // An unreadable body gives an empty optional, and dereferencing that would be undefined
        // behaviour.
        if (readable)
            QCOMPARE(*text, utf8);
    }
};

// Creates a QCoreApplication without any GUI, which gives the coroutine test its event loop and
// lets the suite run without a display.
QTEST_GUILESS_MAIN(TestClientSnapshot)
#include "tst_client_snapshot.moc"
