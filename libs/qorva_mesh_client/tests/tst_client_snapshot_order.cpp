// Snapshots read off the UI thread: what the master sends is still applied in arrival order,
// a read that comes late for a master the kiosk has left is dropped, and a client that goes
// away while a snapshot is read does not crash. On a client that talks to nobody; the worker
// threads are real.
#include "client_rig.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace qorva;
using namespace qorva::testing;

namespace {

using Fixture = ClientRig;

// A snapshot of `count` products (ids from 1, references "R-<id>") named `store`; large enough
// from a few hundred products on to be read on a worker thread.
Json snapshotOf(int count, const char* store) {
    Json products = Json::array();
    for (int i = 1; i <= count; ++i)
        products.push_back({{"id", i},
                            {"ref", "R-" + std::to_string(i)},
                            {"label", "Plat numéro " + std::to_string(i)},
                            {"category", "Plats"},
                            {"price_ttc", 10.5},
                            {"stock_reel", 20}});
    return Json{{"store_name", store}, {"products", products}};
}

QString message(const char* event, const Json& payload) {
    return text(Json{{"event", event}, {"payload", payload}});
}

QString snapshotSync(int count, const char* store) {
    const QString m = message("SNAPSHOT_SYNC", snapshotOf(count, store));
    // The rule under test: a message this size is read on a worker thread.
    if (m.size() <= QorvaSatelliteClient::kInlineMessageChars)
        qFatal("the fixture snapshot is too small to be read off the UI thread");
    return m;
}

QString stock(qint64 id, double value) {
    return message("STOCK_UPDATED", Json{{"productId", id}, {"stockReel", value}});
}

// Until every worker is done and what they handed back has run on this thread.
void settle() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestClientSnapshotOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The order itself: places run in the order they were taken, a place given up lets the
    // ones behind it go, work that takes a place while running goes behind the others, and the
    // places left at the end are given up with their `dropped` called.
    void inboundOrderRunsPlacesInTheirOrder() {
        QStringList ran;
        auto order = std::make_unique<InboundOrder>();
        const InboundOrder::Ticket first = order->reserve();
        const InboundOrder::Ticket second = order->reserve();
        order->runInOrder([&] { ran << QStringLiteral("c"); });
        const InboundOrder::Ticket fourth = order->reserve();
        order->runInOrder([&] {
            ran << QStringLiteral("e");
            order->runInOrder([&] { ran << QStringLiteral("g"); });
        });
        order->runInOrder([&] { ran << QStringLiteral("f"); });
        order->fill(second, [&] { ran << QStringLiteral("b"); });
        QVERIFY(ran.isEmpty());
        order->drop(first);
        QCOMPARE(ran, QStringList({QStringLiteral("b"), QStringLiteral("c")}));
        order->fill(first, [&] { ran << QStringLiteral("a"); }); // given up already: ignored
        QCOMPARE(order->size(), 3);
        order->fill(fourth, [&] { ran << QStringLiteral("d"); });
        QCOMPARE(ran.join(QString()), QStringLiteral("bcdefg"));
        QVERIFY(!order->waiting());
        order->runInOrder([&] { ran << QStringLiteral("h"); });
        QCOMPARE(ran.constLast(), QStringLiteral("h"));

        int dropped = 0;
        const InboundOrder::Ticket left = order->reserve();
        const InboundOrder::Ticket filled = order->reserve();
        order->fill(
            filled, [&] { ran << QStringLiteral("never"); }, [&] { ++dropped; });
        order->runInOrder([&] { ran << QStringLiteral("never"); });
        Q_UNUSED(left);
        order.reset();
        QCOMPARE(dropped, 1);
        QVERIFY(!ran.contains(QStringLiteral("never")));
    }

    // Events that come while a snapshot is read are applied after it, as if it had been applied
    // on arrival: a patch of a product of the new catalogue lands on the new catalogue.
    void eventsDuringAReadWaitBehindIt() {
        Fixture f;
        f->_applySnapshot(snapshotOf(3, "Avant"));
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        f->_handleWsMessage(snapshotSync(800, "Après"));
        f->_handleWsMessage(stock(700, 3));
        f->_handleWsMessage(message("PRODUCT_86_UPDATED", Json{{"product_id", 2}, {"is_86", 1}}));
        // Nothing yet: the snapshot is being read and the events wait behind it.
        QCOMPARE(f->storeName(), QStringLiteral("Avant"));
        QCOMPARE(f->products().size(), 3);
        QCOMPARE(changed.size(), 0);

        QTRY_COMPARE(changed.size(), 3);
        QCOMPARE(f->storeName(), QStringLiteral("Après"));
        const QList<Product> products = f->products();
        QCOMPARE(products.size(), 800);
        QCOMPARE(products[699].stockReel, 3.0);
        QCOMPARE(products[698].stockReel, 20.0);
        QVERIFY(products[1].is86);
        // Once the queue is empty, a small event is handled at once again.
        f->_handleWsMessage(stock(1, 0));
        QCOMPARE(f->products()[0].stockReel, 0.0);
        QCOMPARE(changed.size(), 4);
    }

    // Two snapshots read at the same time are applied in the order they came, whichever read
    // ends first: the large first one never overwrites the small second one.
    void snapshotsAreAppliedInArrivalOrder() {
        Fixture f;
        QStringList applied;
        QObject::connect(f.client.get(), &QorvaSatelliteClient::changed, f.client.get(),
                         [&] { applied << f->storeName(); });
        f->_handleWsMessage(snapshotSync(4000, "Premier"));
        f->_handleWsMessage(snapshotSync(400, "Second"));
        QTRY_COMPARE(applied.size(), 2);
        QCOMPARE(applied, QStringList({QStringLiteral("Premier"), QStringLiteral("Second")}));
        QCOMPARE(f->products().size(), 400);
    }

    // A large message that is not JSON is logged and dropped; the events behind it still run.
    void anUnreadableMessageDoesNotHoldBackTheOthers() {
        Fixture f;
        QStringList lines;
        LogCapture capture(lines, QStringLiteral("[QorvaSatelliteClient]"));
        f->_applySnapshot(snapshotOf(3, "Avant"));
        QString broken = snapshotSync(800, "Cassé");
        broken.chop(1);
        f->_handleWsMessage(broken);
        f->_handleWsMessage(stock(2, 7));
        QCOMPARE(f->products()[1].stockReel, 20.0);
        QTRY_COMPARE(f->products()[1].stockReel, 7.0);
        QCOMPARE(f->storeName(), QStringLiteral("Avant"));
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith(QLatin1String("[QorvaSatelliteClient] Failed parsing WS message: ")));
    }

    // The kiosk left the master (here for demo mode) while its snapshot was read: neither the
    // snapshot nor the events behind it reach the demo restaurant.
    void aReadForALeftMasterIsDropped() {
        Fixture f;
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        f->_handleWsMessage(snapshotSync(800, "Ancien"));
        f->_handleWsMessage(stock(1, 99));
        f->enterDemoMode();
        const QString demoStore = f->storeName();
        const QList<Product> demo = f->products();
        const qsizetype notified = changed.size();
        settle();
        QCOMPARE(changed.size(), notified);
        QCOMPARE(f->storeName(), demoStore);
        QCOMPARE(f->products().size(), demo.size());
        for (const Product& product : f->products())
            QVERIFY(product.stockReel != 99.0);
        QVERIFY(demoStore != QStringLiteral("Ancien"));
    }

    // The client goes away, or is disposed, while a snapshot is read, with events waiting
    // behind it: the read ends unseen.
    void clientGoneDuringARead_data() {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("destroyed") << true;
        QTest::newRow("disposed") << false;
    }
    void clientGoneDuringARead() {
        QFETCH(bool, destroy);
        Fixture f;
        f->_applySnapshot(snapshotOf(3, "Avant"));
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        f->_handleWsMessage(snapshotSync(3000, "Trop tard"));
        f->_handleWsMessage(stock(1, 5));
        if (destroy) {
            f.client.reset();
            settle();
            return;
        }
        f->dispose();
        settle();
        QCOMPARE(changed.size(), 0);
        QCOMPARE(f->storeName(), QStringLiteral("Avant"));
        QCOMPARE(f->products()[0].stockReel, 20.0);
    }
};

QTEST_GUILESS_MAIN(TestClientSnapshotOrder)
#include "tst_client_snapshot_order.moc"
