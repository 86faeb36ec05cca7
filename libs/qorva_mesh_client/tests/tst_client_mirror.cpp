// The mirrored kitchen tickets, tables, open tabs and billiard sessions, and the broadcast streams.
#include "client_rig.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;

namespace {

// Adds a record of both kitchen streams to the client rig. Tests reach the rig's own members with
// f. and the client's with f->.
struct Fixture : ClientRig {
    // What the streams delivered, in order: "new:<id>", "ready:<id>".
    QStringList delivered;
    // Whole orders from the ready stream, for tests that check more than the id. drain() does not
    // clear this list, so its indexes count from the start of the test.
    QList<KitchenOrder> readyOrders;

    // The lambdas capture this, so a fixture must stay where it was constructed. The client is
    // sender and context at once, which ends the connections with it.
    Fixture() {
        QObject::connect(client.get(), &QorvaSatelliteClient::newKitchenOrder, client.get(),
                         [this](const KitchenOrder& o) { delivered << QStringLiteral("new:") + o.id; });
        QObject::connect(client.get(), &QorvaSatelliteClient::readyKitchenOrder, client.get(),
                         [this](const KitchenOrder& o) {
                             delivered << QStringLiteral("ready:") + o.id;
                             readyOrders << o;
                         });
    }
    // Runs the event loop so that queued stream elements are delivered.
    QStringList drain() {
        QCoreApplication::processEvents();
        // Hands over the record and leaves it empty, so each call reports just what arrived since
        // the one before.
        return std::exchange(delivered, {});
    }
    // An unknown id yields a default-constructed order, so check kitchenOrders() as well where
    // presence matters. With duplicate ids the first one wins.
    KitchenOrder order(const QString& id) {
        for (const KitchenOrder& o : client->kitchenOrders())
            if (o.id == id)
                return o;
        return {};
    }
};

// Sets id, status and station; the other fields keep the defaults of KitchenOrderItem.
KitchenOrderItem item(const char* id, KitchenStatus status,
                      KitchenStation station = KitchenStation::hotKitchen) {
    KitchenOrderItem i;
    i.id = QString::fromLatin1(id);
    i.status = status;
    i.station = station;
    return i;
}

// Keeps the order of the items, so expected lists are compared position by position.
QList<KitchenStatus> itemStatuses(const KitchenOrder& order) {
    QList<KitchenStatus> out;
    for (const KitchenOrderItem& i : order.items)
        out << i.status;
    return out;
}

} // namespace

// The macro specialises a template and has to stand at global scope, hence the qualified name. It
// lets the list travel through addColumn and QFETCH.
Q_DECLARE_METATYPE(QList<qorva::KitchenStatus>)

class TestClientMirror : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows fix how item statuses combine: a cancelled item does not hold back a ready one,
    // served needs every item served, and ready beside pending counts as preparing.
    void deriveStatus_data() {
        QTest::addColumn<QList<KitchenStatus>>("items");
        QTest::addColumn<KitchenStatus>("expected");
        using S = KitchenStatus;
        QTest::newRow("ready and cancelled") << QList<S>{S::ready, S::cancelled} << S::ready;
        QTest::newRow("all served") << QList<S>{S::served, S::served} << S::served;
        QTest::newRow("ready and served") << QList<S>{S::ready, S::served} << S::ready;
        QTest::newRow("pending and ready") << QList<S>{S::pending, S::ready} << S::preparing;
        QTest::newRow("held and preparing") << QList<S>{S::held, S::preparing} << S::preparing;
        QTest::newRow("pending and held") << QList<S>{S::pending, S::held} << S::held;
        QTest::newRow("no items") << QList<S>{} << S::held;
        QTest::newRow("only cancelled") << QList<S>{S::cancelled} << S::held;
    }
    void deriveStatus() {
        QFETCH(QList<KitchenStatus>, items);
        QFETCH(KitchenStatus, expected);
        std::vector<KitchenOrderItem> list;
        for (KitchenStatus s : items)
            list.push_back(item("i", s));
        // The second argument is what comes back when the items decide nothing, as with an empty
        // or wholly cancelled list. A row that expects held therefore cannot tell a derived status
        // from this fallback.
        QCOMPARE(QorvaSatelliteClient::_deriveOrderStatusFromItems(list, KitchenStatus::held), expected);
    }

    // Ids are compared trimmed, so "A ", " A" and "A" are one order. The snapshot leaves A, B and
    // a second A; the event replaces the first A in its place and removes the other, so three
    // entries become two.
    void newOrderReplacesTheFirstAndDropsDuplicates() {
        Fixture f;
        f->_applySnapshot(J(R"({"kitchen_orders": [
            {"id": "A", "order_number": "N1", "items": [{"id": "a1"}, {"id": "a2"}]},
            {"id": "B"}, {"id": "A ", "order_number": "Ndup"}]})"));
        // Discards whatever the snapshot queued, so that the last check speaks for the event
        // alone.
        f.drain();
        f->_applyKitchenOrderNew(J(R"({"order": {"id": " A", "order_number": "N2", "items": []}})"));
        const QList<KitchenOrder> orders = f->kitchenOrders();
        QCOMPARE(orders.size(), 2);
        QCOMPARE(orders[0].orderNumber, QStringLiteral("N2"));
        QCOMPARE(orders[0].items.size(), std::size_t(2)); // the known items stay
        QCOMPARE(orders[1].id, QStringLiteral("B"));
        // The id was already known, so the replacement is not announced as a new order.
        QCOMPARE(f.drain(), QStringList());
    }

    // A kitchen ticket whose modifiers text holds thousands of nested brackets, in a snapshot
    // or a KITCHEN_ORDER_NEW event: the ticket is kept, the text is not read as JSON.
    void deeplyNestedModifiersText_data() {
        QTest::addColumn<bool>("asEvent");
        QTest::newRow("snapshot") << false;
        QTest::newRow("event") << true;
    }
    void deeplyNestedModifiersText() {
        QFETCH(bool, asEvent);
        Fixture f;
        // 3520 opening and 3520 closing brackets balance, so depth alone sets this text apart from
        // readable JSON.
        const std::string nested = std::string(3520, '[') + std::string(3520, ']');
        Json ticket =
            J(R"({"id": "K1", "status": "pending", "items": [{"id": "I1", "product_label": "Tajine"}]})");
        // Assigned as a string after the ticket was parsed, so the brackets remain one text value
        // and do not become nested arrays of the ticket itself.
        ticket["items"][0]["modifiers_json"] = nested;
        QStringList lines;
        // Has to be in place before the ticket is applied. The list must stay empty: the modifiers
        // are passed over without a log line from the client.
        LogCapture capture(lines, QStringLiteral("[QorvaSatelliteClient] "));
        // Goes in through the message handler, so the event envelope and its dispatch are
        // exercised along with the order handling.
        if (asEvent) {
            f->_handleWsMessage(text(Json{{"event", "KITCHEN_ORDER_NEW"}, {"payload", ticket}}));
        } else {
            Json snapshot = Json::object();
            snapshot["kitchen_orders"] = Json::array({ticket});
            f->_applySnapshot(snapshot);
        }
        QCOMPARE(lines, QStringList());
        QCOMPARE(f->kitchenOrders().size(), 1);
        const KitchenOrder order = f.order(QStringLiteral("K1"));
        QCOMPARE(order.items.size(), std::size_t(1));
        QCOMPARE(order.items[0].productLabel, QStringLiteral("Tajine"));
        QVERIFY(order.items[0].modifiers.empty());
    }

    void newOrderStreams() {
        Fixture f;
        // The payload itself is the order; one that arrives ready is new, then ready.
        f->_applyKitchenOrderNew(J(R"({"id": "K1", "status": "ready"})"));
        QCOMPARE(f.delivered, QStringList()); // delivered after the handler returned
        // The order matters to listeners: a ticket is introduced as new before it is called ready.
        QCOMPARE(f.drain(), QStringList({QStringLiteral("new:K1"), QStringLiteral("ready:K1")}));
        // A ready version of an order already ready: neither stream.
        f->_applyKitchenOrderNew(J(R"({"id": "K1", "status": "ready", "order_number": "N9"})"));
        QCOMPARE(f.drain(), QStringList());
        // Silent streams do not mean the event was ignored; the newer version is stored all the
        // same.
        QCOMPARE(f.order(QStringLiteral("K1")).orderNumber, QStringLiteral("N9"));
        // A blank id changes nothing.
        f->_applyKitchenOrderNew(J(R"({"id": "  "})"));
        // Still K1 alone: an id of two spaces is empty once trimmed, and no order is filed under
        // it.
        QCOMPARE(f->kitchenOrders().size(), 1);
    }

    // A bump is limited to the items of its station. If none match, the order's own status must
    // not move either, although the message says ready.
    void bumpForAnotherStationChangesNothing() {
        Fixture f;
        f->_applySnapshot(J(R"({"kitchen_orders": [{"id": "K1", "station": "hot", "status": "preparing",
            "items": [{"id": "i1", "station": "hot"}, {"id": "i2", "station": "cuisine"}]}]})"));
        // The items belong to "hot" and "cuisine", so "bar" touches neither. They carry no status
        // in the snapshot and are read as pending.
        f->_applyKitchenOrderBumped(J(R"({"order_id": "K1", "status": "ready", "station": "bar"})"));
        QCOMPARE(f.order(QStringLiteral("K1")).status, KitchenStatus::preparing);
        QCOMPARE(itemStatuses(f.order(QStringLiteral("K1"))),
                 (QList<KitchenStatus>{KitchenStatus::pending, KitchenStatus::pending}));
        QCOMPARE(f.drain(), QStringList());

        // Without a station (or with "toutes"), every item and the order take the bump's status.
        f->_applyKitchenOrderBumped(J(R"({"order_id": " K1 ", "status": "ready", "station": "Toutes"})"));
        // The bump named its order " K1 " and its station "Toutes", so the id is trimmed and the
        // station word is matched whatever its case.
        const KitchenOrder bumped = f.order(QStringLiteral("K1"));
        QCOMPARE(bumped.status, KitchenStatus::ready);
        QCOMPARE(itemStatuses(bumped), (QList<KitchenStatus>{KitchenStatus::ready, KitchenStatus::ready}));
        // Items turned ready are stamped with the rig's scheduler time, not the system clock,
        // which allows an exact comparison.
        QCOMPARE(bumped.items[0].preparedAt, std::optional<DateTime>(f.scheduler.now()));
        QCOMPARE(f.drain(), QStringList{QStringLiteral("ready:K1")});
    }

    // With a station, the bump's status goes to the matching items and the order's status is
    // worked out from all its items afterwards.
    void bumpForOneStationDerivesTheOrderStatus() {
        Fixture f;
        f->_applySnapshot(J(R"({"kitchen_orders": [
            {"id": "K1", "status": "pending", "items": [{"id": "i1", "station": "bar"}, {"id": "i2", "station": "grill"}]},
            {"id": "K2", "status": "held"}]})"));
        // "boissons" stands for the bar, so i1 turns ready while i2 at the grill stays pending.
        // Ready beside pending gives preparing for the order.
        f->_applyKitchenOrderBumped(J(R"({"order_id": "K1", "status": "ready", "station": "boissons"})"));
        const KitchenOrder k1 = f.order(QStringLiteral("K1"));
        QCOMPARE(itemStatuses(k1), (QList<KitchenStatus>{KitchenStatus::ready, KitchenStatus::pending}));
        QCOMPARE(k1.status, KitchenStatus::preparing);
        // No items: derived from nothing, the status stays.
        f->_applyKitchenOrderBumped(J(R"({"order_id": "K2", "status": "ready", "station": "bar"})"));
        QCOMPARE(f.order(QStringLiteral("K2")).status, KitchenStatus::held);
        // order_status wins.
        f->_applyKitchenOrderBumped(J(R"({"order_id": "K2", "status": "ready", "order_status": "servi"})"));
        // "servi" is read as served. Ready here would mean that the plain status field had been
        // used.
        QCOMPARE(f.order(QStringLiteral("K2")).status, KitchenStatus::served);
    }

    void bumpCases() {
        Fixture f;
        f->_applySnapshot(J(R"({"kitchen_orders": [{"id": "K1", "table_id": "T1"}, {"id": "K2"}, {"id": "K1"},
            {"id": "K3", "table_id": " T3 ", "items": [{"id": "x1", "status": "pending"}]}]})"));
        // Set directly, so the test starts with marked tables without having to send ready events
        // first.
        f->_readyTableIds = {QStringLiteral("T1"), QStringLiteral("T3")};
        f->_applyKitchenOrderBumped(J(R"({"deleted_order_id": "K1"})"));
        // Both entries with id K1 go, so the four orders of the snapshot become K2 and K3.
        QCOMPARE(f->kitchenOrders().size(), 2);
        // The item form of a bump is a toggle.
        f->_applyKitchenOrderBumped(J(R"({"item_id": "x1", "status": "ready"})"));
        // x1 is the sole item of K3, so once it is ready the derived order status is ready too,
        // and the ready stream fires.
        QCOMPARE(f.order(QStringLiteral("K3")).status, KitchenStatus::ready);
        QCOMPARE(f.drain(), QStringList{QStringLiteral("ready:K3")});
        // A served bump lets the (trimmed) table go.
        f->_applyKitchenOrderBumped(J(R"({"order_id": "K3", "status": "served"})"));
        // T1 is still marked although its order was deleted above: deletion through a bump leaves
        // the table marks alone, a served bump clears them.
        QCOMPARE(f->readyTableIds(), QSet<QString>{QStringLiteral("T1")});
        // Missing keys and unknown ids change nothing.
        const QList<KitchenOrder> before = f->kitchenOrders();
        // Has an order but no status, so there is nothing to apply; the next call has a status but
        // no matching order.
        f->_applyKitchenOrderBumped(J(R"({"order_id": "K2"})"));
        f->_applyKitchenOrderBumped(J(R"({"order_id": "nope", "status": "ready"})"));
        QCOMPARE(f->kitchenOrders().size(), before.size());
        QCOMPARE(f.order(QStringLiteral("K2")).status, KitchenStatus::pending);
    }

    // Item ids may repeat across orders. Without an order_id the search stops at the first order
    // that holds the item; with one, that order is the target.
    void toggleFindsTheFirstOrderHoldingTheItem() {
        Fixture f;
        f->_applySnapshot(J(R"({"kitchen_orders": [
            {"id": "K1", "status": "preparing", "items": [{"id": "i1"}, {"id": "shared", "status": "ready"}]},
            {"id": "K2", "items": [{"id": "shared"}]}]})"));
        // In K1 the statuses become pending and served, which derives to preparing. The item of
        // the same id in K2 must stay pending.
        f->_applyKitchenItemToggled(J(R"({"item_id": "shared", "status": "served"})"));
        QCOMPARE(itemStatuses(f.order(QStringLiteral("K1"))),
                 (QList<KitchenStatus>{KitchenStatus::pending, KitchenStatus::served}));
        QCOMPARE(f.order(QStringLiteral("K1")).status, KitchenStatus::preparing);
        QCOMPARE(itemStatuses(f.order(QStringLiteral("K2"))), QList<KitchenStatus>{KitchenStatus::pending});

        // The order_id leads past K1, which also holds "shared". It is the sole item of K2, so K2
        // becomes ready.
        f->_applyKitchenItemToggled(J(R"({"item_id": "shared", "status": "ready", "order_id": "K2"})"));
        QCOMPARE(f.order(QStringLiteral("K2")).status, KitchenStatus::ready);
        QCOMPARE(f.order(QStringLiteral("K2")).items[0].preparedAt,
                 std::optional<DateTime>(f.scheduler.now()));
        // Covers both toggles: K1 never became ready, so K2 alone was announced.
        QCOMPARE(f.drain(), QStringList{QStringLiteral("ready:K2")});
    }

    // A recall sets the order and its items to the same status: the one it names, or preparing if
    // it names none.
    void recallWithoutStatusGoesBackToPreparing() {
        Fixture f;
        f->_applySnapshot(J(R"({"kitchen_orders": [{"id": "K1", "status": "served",
            "items": [{"id": "i1", "status": "served", "prepared_at": "2026-03-14T11:00:00"}]}]})"));
        f->_applyKitchenOrderRecalled(J(R"({"order_id": "K1"})"));
        const KitchenOrder k1 = f.order(QStringLiteral("K1"));
        QCOMPARE(k1.status, KitchenStatus::preparing);
        QCOMPARE(itemStatuses(k1), QList<KitchenStatus>{KitchenStatus::preparing});
        // The recall does not clear the preparation time, even though the item is being prepared
        // again.
        QVERIFY(k1.items[0].preparedAt.has_value());
        f->_applyKitchenOrderRecalled(J(R"({"order_id": "K1", "status": "held"})"));
        QCOMPARE(f.order(QStringLiteral("K1")).status, KitchenStatus::held);
        QCOMPARE(f.drain(), QStringList());
    }

    void orderCallingUpdate() {
        Fixture f;
        f->_applySnapshot(J(R"({"kitchen_orders": [{"id": "K1"}]})"));
        // A bare array is ignored here, unlike a bare array given to _applyBilliardUpdated.
        f->_applyOrderCallingUpdate(J(R"([{"id": "X"}])"));
        QCOMPARE(f->kitchenOrders().size(), 1);
        f->_applyOrderCallingUpdate(J(R"({"order": {"id": "K2", "status": "ready"}})"));
        QCOMPARE(f->kitchenOrders().size(), 2);
        // K2 was unknown, yet it is not announced as new: this route feeds the ready stream alone.
        QCOMPARE(f.drain(), QStringList{QStringLiteral("ready:K2")});
        // A kitchen_orders list replaces the whole mirror, so an empty list removes K1 and K2.
        f->_applyOrderCallingUpdate(J(R"({"kitchen_orders": []})"));
        QCOMPARE(f->kitchenOrders().size(), 0);
        QCOMPARE(f.drain(), QStringList());
    }

    // "annule" is read as cancelled, and "  T4 " has to be trimmed to match the marked table. The
    // order need not have been known before.
    void upsertedCancelledOrderLetsItsTableGo() {
        Fixture f;
        f->_readyTableIds = {QStringLiteral("T4")};
        f->_replaceOrderAndNotifyReady(
            KitchenOrder::fromMap(J(R"({"id": "K", "table_id": "  T4 ", "status": "annule"})")));
        QVERIFY(f->readyTableIds().isEmpty());
    }

    // A quantity given as text is a type error in a kitchen item, while a cart line accepts it.
    // The order must be read in full before the mirror is touched, so that a throw leaves neither
    // a stored order nor a queued element.
    void aTypeErrorStoresNothing() {
        Fixture f;
        f->_applySnapshot(J(R"({"kitchen_orders": [{"id": "K1"}]})"));
        QVERIFY_THROWS_EXCEPTION(
            DomainTypeError,
            f->_applyKitchenOrderNew(J(R"({"id": "K2", "items": [{"id": "i", "quantity": "2"}]})")));
        QCOMPARE(f->kitchenOrders().size(), 1);
        QCOMPARE(f.drain(), QStringList());
    }

    // ------------------------------------------------------------------ tables, tabs, billiards

    void openTabKeysAndDeletion() {
        Fixture f;
        // Without a table_id the id serves as the key, giving T7. The next tab has both, and there
        // the trimmed table_id wins over "tab-8".
        f->_upsertOpenTab(J(R"({"id": "T7", "note": "fenêtre", "items": []})"));
        f->_upsertOpenTab(J(R"({"table_id": " T8 ", "id": "tab-8", "items": null, "items_json": "[]"})"));
        QCOMPARE(f->openTabItems().keys(), QStringList({QStringLiteral("T7"), QStringLiteral("T8")}));
        const Json meta = f->openTabMeta();
        QCOMPARE(QString::fromStdString(meta.at("T7").at("note").get<std::string>()),
                 QStringLiteral("fenêtre"));
        // The lines are kept apart in openTabItems(), so both of their source keys are dropped
        // from the metadata, while fields such as the note stay.
        QVERIFY(!meta.at("T8").contains("items_json"));
        QVERIFY(!meta.at("T8").contains("items"));

        f->_readyTableIds = {QStringLiteral("T7"), QStringLiteral("T8")};
        // Recorded by hand so that the deletion has a version to remove along with the tab.
        f->_openTableVersions.insert(QStringLiteral("T8"), 4);
        f->_deleteOpenTab(J(R"({"id": "tab-8"})")); // found through the tab's own id
        QCOMPARE(f->openTabItems().keys(), QStringList{QStringLiteral("T7")});
        QVERIFY(!f->openTableVersions().contains(QStringLiteral("T8")));
        f->_deleteOpenTab(J(R"({"id": " T7 "})"));
        QVERIFY(f->openTabItems().isEmpty());
        QVERIFY(f->openTabMeta().empty());
        QVERIFY(f->readyTableIds().isEmpty());
        // Passes by not throwing: deleting a tab that is not there is allowed.
        f->_deleteOpenTab(J(R"({"id": "unknown"})"));
    }

    // The version column holds raw JSON that is spliced into the message, so 5 arrives as a number
    // and "3" in quotes as text. T1 starts at 2, and anything but a positive whole number leaves
    // it there.
    void openTabVersions_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << "5" << qint64(5);
        QTest::newRow("text") << "\"3\"" << qint64(3);
        QTest::newRow("zero keeps") << "0" << qint64(2);
        QTest::newRow("negative keeps") << "-1" << qint64(2);
        QTest::newRow("fraction keeps") << "2.5" << qint64(2);
        QTest::newRow("word keeps") << "\"trois\"" << qint64(2);
    }
    void openTabVersions() {
        QFETCH(QString, version);
        QFETCH(qint64, expected);
        Fixture f;
        f->_upsertOpenTab(J(R"({"table_id": "T1", "tab_version": 2})"));
        f->_upsertOpenTab(J(("{\"table_id\": \"T1\", \"tab_version\": " + version.toStdString() +
                             ", \"open_table_versions\": {\" T2 \": \"6\", \"T3\": 0}}")
                                .c_str()));
        QCOMPARE(f->openTableVersions().value(QStringLiteral("T1")), expected);
        // The versions map follows the same rules: " T2 " is trimmed and the text "6" becomes 6,
        // while the zero for T3 creates no entry.
        QCOMPARE(f->openTableVersions().value(QStringLiteral("T2")), 6);
        QVERIFY(!f->openTableVersions().contains(QStringLiteral("T3")));
    }

    void unreadableItemsJsonGivesNoLinesButKeepsTheTab() {
        Fixture f;
        Json tab = J(R"({"table_id": "T1"})");
        // Stored as text that contains JSON, not as an array, which is the form items_json takes.
        tab["items_json"] = R"([{"product_id": 1, "unit_price_ttc": 3}])";
        f->_upsertOpenTab(tab);
        // Shows that the text form is read at all, so the zero further down is a real replacement
        // of one line by none.
        QCOMPARE(f->openTabItems().value(QStringLiteral("T1")).size(), 1);
        f->_upsertOpenTab(J(R"({"table_id": "T1", "items_json": "pas du json", "tab_version": 9})"));
        QCOMPARE(f->openTabItems().value(QStringLiteral("T1")).size(), 0);
        QCOMPARE(f->openTableVersions().value(QStringLiteral("T1")), 9);
        QVERIFY(f->openTabMeta().contains("T1"));
    }

    // The catalogue is empty here, so a product is made up from the line: its id also gives the
    // reference ITEM-42, and the other fields take fixed defaults. The quantity falls back to 1
    // and the price to 0.
    void linesForAProductMissingFromTheCatalogue() {
        Fixture f;
        const QList<CartItem> lines = f->_parseCartItemsList(J(R"([{"product_id": 42}])"));
        QCOMPARE(lines.size(), 1);
        const Product& p = lines[0].product();
        QCOMPARE(p.id, 42);
        QCOMPARE(p.ref, QStringLiteral("ITEM-42"));
        QCOMPARE(p.label, QStringLiteral("Article"));
        QCOMPARE(p.category, QStringLiteral("Général"));
        QCOMPARE(p.priceTtc, 0.0);
        QCOMPARE(p.vatRate, 0.0);
        QCOMPARE(p.isService, 1);
        QCOMPARE(lines[0].quantity, 1.0);
        QCOMPARE(lines[0].unitPriceTtc(), 0.0);
    }

    // Cart lines are read leniently: numeric text is converted, with blanks around it allowed, and
    // a word falls back to quantity 1 or price 0. The product_id 1.9 is cut to 1 and still finds
    // the product.
    void lineQuantities_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("unitPrice");
        QTest::newRow("number") << R"({"product_id": 1, "quantity": 3, "unit_price_ttc": 2.5})" << 3.0 << 2.5;
        QTest::newRow("numeric texts")
            << R"({"product_id": "1", "quantity": "2", "unit_price_ttc": " 4.5 "})" << 2.0 << 4.5;
        QTest::newRow("word") << R"({"product_id": 1.9, "quantity": "two", "unit_price_ttc": "cher"})" << 1.0
                              << 0.0;
    }
    void lineQuantities() {
        QFETCH(QString, line);
        QFETCH(double, quantity);
        QFETCH(double, unitPrice);
        Fixture f;
        // The catalogue price of 9 is expected in no row, so a line that took its price from the
        // catalogue would be noticed. For the unreadable price the answer is 0, not 9.
        f->_applySnapshot(J(R"({"products": [{"id": 1, "label": "Thé", "price_ttc": 9}]})"));
        const QList<CartItem> lines = f->_parseCartItemsList(Json::array({Json::parse(line.toStdString())}));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].quantity, quantity);
        QCOMPARE(lines[0].unitPriceTtc(), unitPrice);
        QCOMPARE(lines[0].product().label, QStringLiteral("Thé")); // the catalogue's product
    }

    void strictLineKeysAbortTheTabAndBadLinesAreSkipped() {
        Fixture f;
        f->_upsertOpenTab(
            J(R"({"table_id": "T1", "tab_version": 1, "items": [{"product_id": 5, "unit_price_ttc": 2}]})"));
        // A numeric text under vat_rate for a product the catalogue lacks: the whole update fails.
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, f->_upsertOpenTab(J(R"({"table_id": "T1", "tab_version": 2,
                                     "items": [{"product_id": 6, "unit_price_ttc": 1, "vat_rate": "10"}]})")));
        // The earlier line and version 1 both stand, so the lines have to be read before any part
        // of the tab is stored.
        QCOMPARE(f->openTabItems().value(QStringLiteral("T1")).size(), 1);
        QCOMPARE(f->openTableVersions().value(QStringLiteral("T1")), 1);

        // A line the cart reader refuses is skipped with a line; the others stay.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                                             "^\\[QorvaSatelliteClient\\] CartItem parse skipped: ")));
        // The text seat_number makes the first line refused, and "x" is not an object, so product
        // 7 alone remains. The message expected above must appear during this call, or Qt Test
        // fails the test.
        f->_upsertOpenTab(
            J(R"({"table_id": "T1", "items": [{"product_id": 5, "unit_price_ttc": 2, "seat_number": "3"},
            {"product_id": 7, "unit_price_ttc": 1}, "x"]})"));
        QCOMPARE(f->openTabItems().value(QStringLiteral("T1")).size(), 1);
        QCOMPARE(f->openTabItems().value(QStringLiteral("T1"))[0].product().id, 7);
    }

    void tableUpdates() {
        Fixture f;
        f->_applyTableUpdated(
            J(R"({"tables": [{"id": "T1", "status": "occupied"}, {"id": "T2"}], "store_name": "X"})"));
        QCOMPARE(f->tables().size(), 2);
        QCOMPARE(f->storeName(), QStringLiteral("X")); // applied as a snapshot
        f->_readyTableIds = {QStringLiteral("T1")};
        // An occupied table keeps its ready mark; the mark goes once the table is reported free,
        // as the next update does.
        f->_applyTableUpdated(J(R"({"table": {"id": "T1", "status": "occupied", "number_or_name": "Un"}})"));
        QCOMPARE(f->tables()[0].numberOrName, QStringLiteral("Un"));
        QCOMPARE(f->readyTableIds().size(), 1);
        f->_applyTableUpdated(J(R"({"id": "T1", "status": "free"})"));
        QVERIFY(f->readyTableIds().isEmpty());
        // An unknown id is appended, so the two tables become three.
        f->_applyTableUpdated(J(R"({"id": "T3"})"));
        QCOMPARE(f->tables().size(), 3);
        // Neither this bare array nor the object without an id below may add a table, so the count
        // stays at three.
        f->_applyTableUpdated(J(R"([{"id": "T4"}])"));
        f->_applyTableUpdated(J(R"({"number_or_name": "sans id"})"));
        QCOMPARE(f->tables().size(), 3);
    }

    void billiardUpdates() {
        Fixture f;
        // A bare array replaces the whole list. The entry 3 is not an object and is skipped, and
        // the numeric id 2 is kept as text.
        f->_applyBilliardUpdated(J(R"([{"id": "b1"}, {"id": 2}, 3])"));
        QCOMPARE(f->billiardSessions().size(), 2);
        QCOMPARE(f->billiardSessions()[1].id, QStringLiteral("2"));
        f->_applyBilliardUpdated(J(R"({"session": {"id": "b3"}})"));
        // b1 is known and is updated in place, so two sessions plus the added b3 make three.
        f->_applyBilliardUpdated(J(R"({"id": "b1", "status": "paused"})"));
        QCOMPARE(f->billiardSessions().size(), 3);
        f->_applyBilliardUpdated(J(R"({"billiard_sessions": [{"id": "z"}]})"));
        QCOMPARE(f->billiardSessions().size(), 1);
        f->_applyBilliardUpdated(J(R"([])"));
        QCOMPARE(f->billiardSessions().size(), 0);
        // Passes by not throwing: a payload that is neither object nor array is tolerated.
        f->_applyBilliardUpdated(J(R"("x")"));
    }

    // With no order to point to, the alert makes one up from fixed texts and the current time,
    // sends it on the ready stream and marks the trimmed table.
    void readyAlertWithOnlyATable() {
        Fixture f;
        f->_applyWaiterTableReadyAlert(J(R"({"table_id": " T5 "})"));
        QCOMPARE(f->readyTableIds(), QSet<QString>{QStringLiteral("T5")});
        QCOMPARE(f.drain().size(), 1);
        QCOMPARE(f.readyOrders.size(), 1);
        const KitchenOrder alert = f.readyOrders[0];
        // The id is built from the scheduler's milliseconds, so this holds only while the rig's
        // clock stands still between the alert and the check.
        QCOMPARE(alert.id, QStringLiteral("alert_") + QString::number(f.scheduler.nowMillis()));
        QCOMPARE(alert.orderNumber, QStringLiteral("#PRETS"));
        QCOMPARE(alert.serverName, QStringLiteral("Cuisine"));
        QCOMPARE(alert.tableId, std::optional<QString>(QStringLiteral("T5")));
        QCOMPARE(alert.status, KitchenStatus::ready);
        QCOMPARE(alert.createdAt, f.scheduler.now());
        // The made order exists on the stream alone and must not appear among the kitchen tickets.
        QVERIFY(f->kitchenOrders().isEmpty());

        // The tab is opened first so that there is one to delete; closing it takes the table's
        // ready mark away.
        f->_upsertOpenTab(J(R"({"table_id": "T5"})"));
        f->_deleteOpenTab(J(R"({"table_id": "T5"})"));
        QVERIFY(f->readyTableIds().isEmpty());
    }

    void readyAlertForAnOrder() {
        Fixture f;
        f->_applySnapshot(
            J(R"({"kitchen_orders": [{"id": "K1", "status": "preparing", "items": [{"id": "i"}]}]})"));
        f->_applyWaiterTableReadyAlert(J(R"({"order_id": "K1"})"));
        QCOMPARE(f.order(QStringLiteral("K1")).status, KitchenStatus::ready);
        // The alert sets the order's status directly. It is not derived, so the item is still
        // pending under a ready order.
        QCOMPARE(itemStatuses(f.order(QStringLiteral("K1"))), QList<KitchenStatus>{KitchenStatus::pending});
        // An order object is emitted whatever its status.
        f->_applyWaiterTableReadyAlert(J(R"({"order": {"id": "K2", "status": "pending"}})"));
        // An unknown order id: a made order with that id, kept nowhere.
        f->_applyWaiterTableReadyAlert(
            J(R"({"order_id": "K9", "order_number": "N12", "waiter_name": "Sami"})"));
        QCOMPARE(f.drain(), QStringList({QStringLiteral("ready:K1"), QStringLiteral("ready:K2"),
                                         QStringLiteral("ready:K9")}));
        QCOMPARE(f.readyOrders[2].orderNumber, QStringLiteral("N12"));
        QCOMPARE(f.readyOrders[2].serverName, QStringLiteral("Sami"));
        // K1 and K2 are stored; K9 was merely announced.
        QCOMPARE(f->kitchenOrders().size(), 2);
    }

    void streamsStopAtDispose() {
        Fixture f;
        f->_applyKitchenOrderNew(J(R"({"id": "K1", "status": "ready"})"));
        // Must come before drain(): the elements of K1 are still queued, and dispose has to drop
        // them as well as silence the alert that follows.
        f->dispose(); // before the queued elements were delivered
        f->_applyWaiterTableReadyAlert(J(R"({"table_id": "T1"})"));
        QCOMPARE(f.drain(), QStringList());
    }
};

// Creates a QCoreApplication without a GUI, whose event loop drain() relies on. The moc include
// below is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestClientMirror)
#include "tst_client_mirror.moc"
