// The cart review's texts, breakpoints and suggestions strip, read from a real flow controller
// on a client given its catalogue as the master's snapshot.
#include "screens/kiosk_cart_review_state.h"

#include "controllers/kiosk_flow_controller.h"

#include "client_rig.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace qorva;
using namespace qorva::testing;

namespace {

// A main dish, two drinks (one on a fixed-price rule now) and a dessert.
Json catalogue(bool upsell = true) {
    // The tests count on these prices: suggestions() expects product 2 at the rule's 2.5 instead
    // of its listed 3, so the rule must be in force at the client's time.
    Json snapshot = J(R"({
        "currency_symbol": "DH",
        "products": [
            {"id": 1, "label": "Tajine", "category": "Plats", "price_ttc": 12.5, "default_course": "main"},
            {"id": 2, "label": "Thé à la menthe", "category": "Boissons", "price_ttc": 3},
            {"id": 3, "label": "Jus pressé", "category": "Boissons", "price_ttc": 4},
            {"id": 4, "label": "Glace", "category": "Desserts", "price_ttc": 4.5}
        ],
        "pricing_rules": [{"discount_type": "fixed_price", "discount_value": 2.5, "target_scope": "product",
                           "target_product_id": 2, "start_time": "11:00", "end_time": "15:00"}]
    })");
    // Set after parsing because the switch varies by test; the products stay the same, so an empty
    // strip can be put down to the switch.
    snapshot["visual_identity"] = Json{{"upsell_enabled", upsell}, {"upsell_title", ""}};
    return snapshot;
}

// A client with the catalogue loaded and a takeaway order already started. Catalogue changes are
// not connected to the flow here; livePatches() makes that connection itself.
struct Rig : ClientRig {
    std::unique_ptr<KioskFlowController> flow;
    explicit Rig(bool upsell = true) {
        // The snapshot goes in before the flow is built, so the flow finds the products when the
        // order starts.
        client->_applySnapshot(catalogue(upsell));
        flow = std::make_unique<KioskFlowController>(*client, 45);
        flow->startWithOrderType(HospitalityServiceChannel::takeaway);
    }
    ~Rig() {
        // The flow was built on a reference to the client, so it has to go first. Resetting the
        // client here also ends it before the other members of ClientRig.
        flow.reset();
        client.reset();
    }
    Product product(qint64 id) const { return productById(client->products(), id); }
};

// Reads the ids by role name, in row order, so a comparison checks the strip's order as well as
// its contents.
QStringList upsellIds(const KioskCartReviewState& s) {
    QStringList ids;
    for (int row = 0; row < s.upsellModel()->count(); ++row)
        ids << s.upsellModel()->value(row, "productId").toString();
    return ids;
}

} // namespace

class TestKioskCartReviewState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts_data() {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QStringList>("expected"); // title, count, checkout, heading
        QTest::newRow("french") << false
                                << QStringList{"Vérifiez votre commande", "2 articles",
                                               "Passer au paiement · 25,00 DH", "Envie d'un petit plus ?"};
        QTest::newRow("arabic") << true
                                << QStringList{"مراجعة طلبك", "2 أطباق", "الانتقال للدفع · 25,00 DH",
                                               "أكمل وجبتك بلمسة لذيذة"};
    }
    void texts() {
        QFETCH(bool, arabic);
        QFETCH(QStringList, expected);
        Rig f;
        // The same dish twice must count as 2 articles and cost 2 × 12.5 = 25,00.
        f.flow->addProductDirect(f.product(1));
        f.flow->addProductDirect(f.product(1));
        KioskCartReviewState s;
        s.setIsArabic(arabic);
        s.setController(f.flow.get());
        // The extra parentheses keep the commas of the braced list from being taken as separate
        // macro arguments.
        QCOMPARE((QStringList{s.pageTitle(), s.itemCountText(), s.checkoutLabel(), s.upsellHeading()}),
                 expected);
        QVERIFY(s.canCheckout());
    }

    void checkoutFollowsTheCart() {
        Rig f;
        KioskCartReviewState s;
        s.setController(f.flow.get());
        // An empty cart blocks the checkout, but the label still has a total to show.
        QVERIFY(!s.canCheckout());
        QCOMPARE(s.checkoutLabel(), QStringLiteral("Passer au paiement · 0,00 DH"));
        // Attached after setController(), so what that call emits isn't counted and the one signal
        // below belongs to the added dish.
        QSignalSpy changes(&s, &KioskCartReviewState::orderChanged);
        f.flow->addProductDirect(f.product(1));
        QCOMPARE(changes.count(), 1);
        QVERIFY(s.canCheckout());
        QCOMPARE(s.checkoutLabel(), QStringLiteral("Passer au paiement · 12,50 DH"));
        QCOMPARE(s.itemCountText(), QStringLiteral("1 article"));
    }

    void lineNote_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("shown");
        QTest::newRow("trimmed, one space inside each guillemet")
            << QStringLiteral("   sans sel  ") << QStringLiteral("« sans sel »");
        QTest::newRow("blank") << QStringLiteral(" \t ") << QString();
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("set menu: names without the ids tag")
            << QStringLiteral("Burger + Citronnade [COMBO_IDS:1003,1006]")
            << QStringLiteral("« Burger + Citronnade »");
        // When removing the tag leaves nothing, the note is empty, not a pair of empty guillemets.
        QTest::newRow("set menu without names") << QStringLiteral("[COMBO_IDS:7]") << QString();
        // The tag is dropped at the end of a note only; followed by other text it counts as part
        // of what was written.
        QTest::newRow("a tag inside the text stays")
            << QStringLiteral("[COMBO_IDS:7] extra") << QStringLiteral("« [COMBO_IDS:7] extra »");
    }
    void lineNote() {
        QFETCH(QString, note);
        QFETCH(QString, shown);
        QCOMPARE(KioskCartReviewState::lineNoteText(note), shown);
    }

    // The strip shows the charged price, and a product added from it leaves it as one removed row.
    void suggestions() {
        Rig f;
        f.flow->addProductDirect(f.product(1));
        KioskCartReviewState s;
        s.setController(f.flow.get());
        // The tester follows the model's signals through the changes below and fails the test if
        // they contradict its rows. It is declared after the state, so it is destroyed before the
        // model it watches.
        QAbstractItemModelTester tester(s.upsellModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The cart holds the main dish, which leaves both drinks and the dessert, in catalogue
        // order.
        QCOMPARE(upsellIds(s), QStringList({"2", "3", "4"}));
        QVERIFY(s.hasUpsell());
        QCOMPARE(s.upsellModel()->value(0, "priceText").toString(), QStringLiteral("+2,50 DH"));
        QCOMPARE(s.upsellModel()->value(1, "priceText").toString(), QStringLiteral("+4,00 DH"));
        QCOMPARE(s.upsellModel()->value(1, "cardKey").toString(), QStringLiteral("kiosk_upsell_card_3"));
        QCOMPARE(s.upsellModel()->value(1, "addKey").toString(), QStringLiteral("kiosk_upsell_add_3"));
        QCOMPARE(s.upsellProductId(2), qint64(4));
        // The strip has rows 0 to 2; a row past the end gives 0 instead of a product id.
        QCOMPARE(s.upsellProductId(3), qint64(0));

        // Both spies start once the strip is filled, so they see only what adding product 3 does.
        QSignalSpy removed(s.upsellModel(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(s.upsellModel(), &QAbstractItemModel::modelReset);
        f.flow->addProductDirect(f.product(3));
        QCOMPARE(upsellIds(s), QStringList({"2", "4"}));
        QCOMPARE(removed.count(), 1);
        // The second argument of rowsRemoved is the first removed row: product 3 stood at row 1,
        // between 2 and 4.
        QCOMPARE(removed.at(0).at(1).toInt(), 1);
        QCOMPARE(reset.count(), 0);
        // The added drink is charged what its card showed.
        f.flow->addProductDirect(f.product(2));
        // 12.5 for the dish, 4 for the juice and the rule's 2.5 for the tea make 19; the listed
        // price of 3 would give 19.5.
        QCOMPARE(f.flow->subtotalTtc(), 12.5 + 4 + 2.5);
    }

    // A live patch reaches the strip only when it moves what the strip shows; the strip then is
    // what a fresh reading gives.
    void livePatches_data() {
        QTest::addColumn<bool>("drinkSoldOutBefore");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("notified");
        // Product 1 is in the cart and not in the strip, so its new price must cause no
        // notification.
        QTest::newRow("main dish repriced")
            << false << "STOCK_UPDATED"
            << R"({"productId": 1, "price_ttc": 13})" << QStringList{"2", "3", "4"} << false;
        QTest::newRow("sold-out drink restocked, still sold out")
            << true << "STOCK_UPDATED"
            << R"({"productId": 3, "stockReel": 5})" << QStringList{"2", "4"} << false;
        // The ids stay the same here and the price text alone changes, so comparing ids would not
        // be enough to detect it.
        QTest::newRow("suggested drink repriced")
            << false << "STOCK_UPDATED"
            << R"({"productId": 3, "price_ttc": 5})" << QStringList{"2", "3", "4"} << true;
        QTest::newRow("suggested drink sold out")
            << false << "PRODUCT_86_UPDATED"
            << R"({"product_id": 3, "is_86": true})" << QStringList{"2", "4"} << true;
        QTest::newRow("drink back in stock")
            << true << "PRODUCT_86_UPDATED"
            << R"({"product_id": 3, "is_86": false})" << QStringList{"2", "3", "4"} << true;
    }
    void livePatches() {
        QFETCH(bool, drinkSoldOutBefore);
        QFETCH(QString, event);
        QFETCH(QString, payload);
        QFETCH(QStringList, ids);
        QFETCH(bool, notified);
        Rig f;
        // Carries the client's changes to the flow. With the flow as context object, the
        // connection ends when the flow is destroyed.
        QObject::connect(f.client.get(), &QorvaSatelliteClient::changed, f.flow.get(),
                         &KioskFlowController::onCatalogUpdated);
        // The snapshot's own notification, so that the next one is a patch alone.
        f.client->_safeNotifyListeners();
        // Wraps the body in the event and payload envelope and hands it over as message text, so
        // parsing and dispatch are tested along with the patch.
        const auto send = [&f](const QString& name, const QString& body) {
            f.client->_handleWsMessage(
                QString::fromUtf8(dumpJsonUtf8(Json{{"event", name.toStdString()}, {"payload", J(body)}})));
        };
        f.flow->addProductDirect(f.product(1));
        KioskCartReviewState s;
        s.setController(f.flow.get());
        // Sent before the spies exist, so marking the drink sold out is part of the setup and
        // isn't counted.
        if (drinkSoldOutBefore)
            send(QStringLiteral("PRODUCT_86_UPDATED"), QStringLiteral(R"({"product_id": 3, "is_86": true})"));
        QSignalSpy order(&s, &KioskCartReviewState::orderChanged);
        QSignalSpy rows(s.upsellModel(), &QAbstractItemModel::dataChanged);
        // Nothing waits after this call: the strip must be up to date as soon as the message has
        // been handled.
        send(event, payload);
        QCOMPARE(upsellIds(s), ids);
        // Checks whether a notification came, not how many, so several signals for one patch are
        // accepted.
        QCOMPARE(order.count() > 0, notified);
        if (!notified)
            QCOMPARE(rows.count(), 0);
        // A state built after the patch reads everything anew and serves as the reference for the
        // one that was updated in place.
        KioskCartReviewState fresh;
        fresh.setController(f.flow.get());
        QCOMPARE(upsellIds(fresh), ids);
        for (int row = 0; row < ids.size(); ++row)
            QCOMPARE(s.upsellModel()->value(row, "priceText"), fresh.upsellModel()->value(row, "priceText"));
    }

    void noSuggestionsWhenSwitchedOff() {
        Rig f(false);
        // The same cart gives three suggestions in suggestions(), so the empty strip comes from
        // the switch.
        f.flow->addProductDirect(f.product(1));
        KioskCartReviewState s;
        s.setController(f.flow.get());
        QVERIFY(!s.hasUpsell());
        QCOMPARE(s.upsellModel()->count(), 0);
    }

    void metrics_data() {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<QString>("flags");
        // margin, title, upsell card width, list height, image height, checkout height, continue height
        QTest::addColumn<QList<double>>("sizes");
        // Width and height act separately. Below 720 wide the margin, title and cards shrink and
        // the dock stacks; below 460 high the title goes and the list, image and checkout button
        // get lower. The rows at 720 x 460 and at 459 high pin both edges.
        QTest::newRow("700 wide stacks the dock")
            << QSizeF(700, 1000) << QStringLiteral("narrow title stacked")
            << QList<double>{14, 22, 166, 230, 96, 62, 46};
        QTest::newRow("1280 x 800 shares one row")
            << QSizeF(1280, 800) << QStringLiteral("title") << QList<double>{28, 28, 186, 230, 96, 62, 62};
        QTest::newRow("720 is wide") << QSizeF(720, 460) << QStringLiteral("title")
                                     << QList<double>{28, 28, 186, 230, 96, 62, 62};
        QTest::newRow("short") << QSizeF(1280, 459) << QStringLiteral("short")
                               << QList<double>{28, 28, 186, 196, 70, 52, 52};
        // Both limits apply together. The continue button is 46 high whenever the dock is stacked;
        // otherwise it matches the checkout button, 62 or 52.
        QTest::newRow("narrow and short") << QSizeF(600, 400) << QStringLiteral("narrow short stacked")
                                          << QList<double>{14, 22, 166, 196, 70, 52, 46};
    }
    void metrics() {
        QFETCH(QSizeF, screen);
        QFETCH(QString, flags);
        QFETCH(QList<double>, sizes);
        const auto m = KioskCartReviewMetrics::of(screen.width(), screen.height());
        // The flags are joined in this fixed order, so the table has to list them as narrow,
        // short, title, stacked.
        QStringList got;
        if (m.narrow)
            got << QStringLiteral("narrow");
        if (m.isShort)
            got << QStringLiteral("short");
        if (m.showTitle)
            got << QStringLiteral("title");
        if (m.stackedDock)
            got << QStringLiteral("stacked");
        QCOMPARE(got.join(u' '), flags);
        QCOMPARE((QList<double>{m.pageMargin, m.titleSize, m.upsellCardWidth, m.upsellListHeight,
                                m.upsellImageHeight, m.checkoutHeight, m.continueHeight}),
                 sizes);
    }
};

QTEST_MAIN(TestKioskCartReviewState)
#include "tst_kiosk_cart_review_state.moc"
