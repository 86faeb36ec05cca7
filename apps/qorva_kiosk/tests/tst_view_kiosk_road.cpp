// The whole customer road through the kiosk shell on the demo restaurant, with real taps only:
// attract, order type, catalogue, a dish with a required group through the modifier dialog, a set
// menu through its picker, the cart, payment at the counter with a tent number typed on the
// keypad, the ticket and back to attract by its countdown in virtual time; each step grabbed in
// French and Arabic, portrait and landscape. Then the idle warning over each of the dialogs that
// open above the shell: it takes its own taps, "continue" leaves the dialog as it was, and the
// reset closes the dialog without a result.
#include "kiosk_road_rig.h"

#include <QTest>

#include <functional>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

constexpr qint64 kBurger = 1003;   // a required cooking group, "Saignant" by default
constexpr qint64 kLemonade = 1006; // no group
const QString kGrill = QStringLiteral("Burgers & Grill");
const QString kMenuCard = QStringLiteral("kiosk_combo_card_menu_burger");

// The demo restaurant has no set menus of its own; a snapshot applied before demo mode keeps
// its set menus there.
Json setMenus() {
    return J(R"({"combo_menus": [
        {"id": "menu_burger", "name": "Menu Burger", "price_ttc": 99.0, "category": "Menus & Formules",
         "is_active": 1, "slots": [
            {"name": "Burger", "allowed_product_ids": [1003, 1004], "is_required": true},
            {"name": "Boisson", "allowed_category": "Boissons", "is_required": true}]}]})");
}

struct DemoRoad : KioskRoadRig {
    explicit DemoRoad(QSize size, const QString& locale = QStringLiteral("fr_FR")) {
        client->_applySnapshot(setMenus());
        client->enterDemoMode(DemoModeOptions{.kioskRequireTentNumber = true});
        show(size, locale);
    }
    // From the attract screen to the catalogue of the grill, eating in.
    bool toCatalog() {
        return waitReachable(QStringLiteral("kiosk_attract_start_cta")) &&
               tap(QStringLiteral("kiosk_attract_start_cta")) && waitForStep(QStringLiteral("orderType")) &&
               tap(QStringLiteral("kiosk_order_type_dine_in")) && waitForStep(QStringLiteral("catalog")) &&
               tapCategory(kGrill) && waitShown(QStringLiteral("kiosk_dish_card_1003"));
    }
    // The warning comes only for an order with something in it: a lemonade first.
    bool addLemonade() {
        return tapCategory(QStringLiteral("Boissons")) && waitShown(QStringLiteral("kiosk_dish_card_1006")) &&
               tap(QStringLiteral("kiosk_dish_card_1006")) && tapCategory(kGrill) &&
               waitShown(QStringLiteral("kiosk_dish_card_1003"));
    }
    bool toPayment() {
        return tap(QStringLiteral("kiosk_view_cart_cta")) && waitForStep(QStringLiteral("cartReview")) &&
               tap(QStringLiteral("kiosk_proceed_payment_cta")) && waitForStep(QStringLiteral("payment"));
    }
};

QStringList modifierNames(const CartItem& line) {
    QStringList names;
    for (const ProductModifier& m : line.selectedModifiers())
        names.append(m.name);
    return names;
}

// One dialog above the shell: how it is opened from the catalogue, something chosen in it, and
// how it is finished; what the finished dialog left in the order.
struct DialogCase {
    QString key; // the dialog's objectName
    std::function<bool(DemoRoad&)> open;
    std::function<bool(DemoRoad&)> choose;
    std::function<bool(DemoRoad&)> finish;
    std::function<bool(DemoRoad&)> finished; // the choice made before the warning is in the order
};

DialogCase modifierDialog() {
    return {QStringLiteral("kiosk_modifier_dialog"),
            [](DemoRoad& r) { return r.tap(QStringLiteral("kiosk_dish_card_1003")); },
            [](DemoRoad& r) { return r.tap(QStringLiteral("kiosk_modifier_opt_demo_m_biencuit")); },
            [](DemoRoad& r) { return r.tap(QStringLiteral("kiosk_modifier_confirm_btn")); },
            [](DemoRoad& r) {
                const QList<CartItem> cart = r.flow()->cartItems();
                return cart.size() == 2 && cart[1].product().id == kBurger &&
                       modifierNames(cart[1]) == QStringList{QStringLiteral("Bien cuit")};
            }};
}

DialogCase setMenuPicker() {
    return {QStringLiteral("kiosk_combo_picker"), [](DemoRoad& r) { return r.tap(kMenuCard); },
            [](DemoRoad& r) { return r.tap(QStringLiteral("kiosk_combo_chip_0_1004")); },
            [](DemoRoad& r) {
                return r.tap(QStringLiteral("kiosk_combo_chip_1_1008")) &&
                       r.tap(QStringLiteral("kiosk_combo_confirm_cta"));
            },
            [](DemoRoad& r) {
                const QList<CartItem> cart = r.flow()->cartItems();
                return cart.size() == 2 && cart[1].product().label == u"Menu Burger" &&
                       cart[1].note().value_or(QString()).contains(QStringLiteral("Entrecôte"));
            }};
}

DialogCase tentKeypad() {
    return {QStringLiteral("kiosk_chevalet_dialog"),
            [](DemoRoad& r) { return r.toPayment() && r.tap(QStringLiteral("kiosk_chevalet_picker_btn")); },
            [](DemoRoad& r) { return r.tap(QStringLiteral("kiosk_tent_digit_4")); },
            [](DemoRoad& r) {
                return r.tap(QStringLiteral("kiosk_tent_digit_2")) &&
                       r.tap(r.keyBesideZero(+1), "keypad confirm");
            },
            [](DemoRoad& r) { return r.flow()->tableTentNumberText() == u"42"; }};
}

} // namespace

Q_DECLARE_METATYPE(DialogCase)

class TestViewKioskRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ViewHarness::prepareToolkit(); }

    void wholeRoad_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("locale");
        QTest::newRow("portrait_fr") << QSize(1080, 1920) << "fr_FR";
        QTest::newRow("portrait_ar") << QSize(1080, 1920) << "ar_MA";
        QTest::newRow("landscape_fr") << QSize(1920, 1080) << "fr_FR";
        QTest::newRow("landscape_ar") << QSize(1920, 1080) << "ar_MA";
    }
    void wholeRoad() {
        QFETCH(QSize, size);
        QFETCH(QString, locale);
        DemoRoad r(size, locale);
        QVERIFY(r.view);
        QCOMPARE(r.step(), QStringLiteral("attract"));
        r.grab(QStringLiteral("1_attract"));

        QVERIFY(r.tap(QStringLiteral("kiosk_attract_start_cta")));
        QVERIFY(r.waitForStep(QStringLiteral("orderType")));
        r.grab(QStringLiteral("2_orderType"));
        QVERIFY(r.tap(QStringLiteral("kiosk_order_type_dine_in")));
        QVERIFY(r.waitForStep(QStringLiteral("catalog")));
        QCOMPARE(r.flow()->orderTypeName(), QStringLiteral("dineIn"));
        QVERIFY(r.tapCategory(kGrill));
        QVERIFY(r.waitShown(QStringLiteral("kiosk_dish_card_1003")));
        r.grab(QStringLiteral("3_catalog"));

        // The burger has a required group: its card opens the dialog, with the default chosen.
        QVERIFY(r.tap(QStringLiteral("kiosk_dish_card_1003")));
        QVERIFY(r.waitShown(QStringLiteral("kiosk_modifier_dialog")));
        QVERIFY(r.flow()->isCartEmpty());
        QVERIFY(r.tap(QStringLiteral("kiosk_modifier_opt_demo_m_apoint")));
        QVERIFY(r.tap(QStringLiteral("kiosk_modifier_opt_demo_m_bbq")));
        QVERIFY(r.tap(QStringLiteral("kiosk_modifier_qty_plus")));
        r.grab(QStringLiteral("4_modifier_dialog"));
        QVERIFY(r.tap(QStringLiteral("kiosk_modifier_confirm_btn")));
        QVERIFY(r.waitShown(QStringLiteral("kiosk_modifier_dialog"), false));
        QCOMPARE(r.flow()->cartItems().size(), 1);
        QCOMPARE(modifierNames(r.flow()->cartItems()[0]),
                 QStringList({QStringLiteral("À point"), QStringLiteral("Sauce Barbecue Maison")}));
        QCOMPARE(r.flow()->cartItems()[0].quantity, 2.0);
        QTRY_VERIFY(r.shown(QStringLiteral("kiosk_dish_qty_badge_1003")));

        // The set menu: its confirm waits for every required slot.
        QVERIFY(r.tap(kMenuCard));
        QVERIFY(r.waitShown(QStringLiteral("kiosk_combo_picker")));
        QVERIFY(!r.enabled(QStringLiteral("kiosk_combo_confirm_cta")));
        QVERIFY(r.tap(QStringLiteral("kiosk_combo_chip_0_1003")));
        QVERIFY(!r.enabled(QStringLiteral("kiosk_combo_confirm_cta")));
        QVERIFY(r.tap(QStringLiteral("kiosk_combo_chip_1_1006")));
        QTRY_VERIFY(r.enabled(QStringLiteral("kiosk_combo_confirm_cta")));
        r.grab(QStringLiteral("5_set_menu_picker"));
        QVERIFY(r.tap(QStringLiteral("kiosk_combo_confirm_cta")));
        QVERIFY(r.waitShown(QStringLiteral("kiosk_combo_picker"), false));
        QCOMPARE(r.flow()->cartItems().size(), 2);
        QCOMPARE(r.flow()->cartItems()[1].product().label, QStringLiteral("Menu Burger"));
        QCOMPARE(r.flow()->totalItemCount(), 3);
        r.grab(QStringLiteral("6_catalog_with_cart"));

        // The cart: one more set menu, then one less burger.
        QVERIFY(r.tap(QStringLiteral("kiosk_view_cart_cta")));
        QVERIFY(r.waitForStep(QStringLiteral("cartReview")));
        QVERIFY(r.tap(QStringLiteral("kiosk_cart_qty_plus_1")));
        QTRY_COMPARE(r.flow()->cartItems()[1].quantity, 2.0);
        QVERIFY(r.tap(QStringLiteral("kiosk_cart_qty_minus_0")));
        QTRY_COMPARE(r.flow()->cartItems()[0].quantity, 1.0);
        QCOMPARE(r.flow()->totalItemCount(), 3);
        // 85 + 0 (cooking and sauce) for the burger, 2 x 99 for the set menus.
        QCOMPARE(r.flow()->subtotalTtc(), 283.0);
        r.grab(QStringLiteral("7_cartReview"));

        // Payment at the counter; the tent number is required, typed on the keypad.
        QVERIFY(r.tap(QStringLiteral("kiosk_proceed_payment_cta")));
        QVERIFY(r.waitForStep(QStringLiteral("payment")));
        QVERIFY(r.shown(QStringLiteral("kiosk_tent_required_badge")));
        r.grab(QStringLiteral("8_payment"));
        QVERIFY(r.tap(QStringLiteral("kiosk_chevalet_picker_btn")));
        QVERIFY(r.waitShown(QStringLiteral("kiosk_chevalet_dialog")));
        QVERIFY(r.tap(QStringLiteral("kiosk_tent_digit_1")));
        QVERIFY(r.tap(QStringLiteral("kiosk_tent_digit_4")));
        r.grab(QStringLiteral("9_keypad"));
        QVERIFY(r.tap(r.keyBesideZero(+1), "keypad confirm"));
        QVERIFY(r.waitShown(QStringLiteral("kiosk_chevalet_dialog"), false));
        QCOMPARE(r.flow()->tableTentNumberText(), QStringLiteral("14"));
        QVERIFY(!r.shown(QStringLiteral("kiosk_tent_required_badge")));
        QVERIFY(r.tap(QStringLiteral("kiosk_pay_counter_btn")));

        // The ticket, and its countdown back to the attract screen.
        QVERIFY(r.waitForStep(QStringLiteral("success")));
        QTRY_COMPARE(r.text(QStringLiteral("kiosk_success_order_number")), QStringLiteral("N° 107"));
        QCOMPARE(r.text(QStringLiteral("kiosk_success_barcode_text")), QStringLiteral("QRVDEMO107"));
        QVERIFY(r.text(QStringLiteral("kiosk_success_countdown_text")).endsWith(QStringLiteral("12s")));
        r.grab(QStringLiteral("10_success"));
        // The demo kitchen received the order as the cart held it.
        const QList<KitchenOrder> kitchen = r.client->kitchenOrders();
        const auto placed = std::find_if(kitchen.begin(), kitchen.end(),
                                         [](const KitchenOrder& o) { return o.orderNumber == u"#107"; });
        QVERIFY(placed != kitchen.end());
        QCOMPARE(placed->tentNumber, std::optional<QString>(QStringLiteral("14")));
        QCOMPARE(placed->items.size(), std::size_t(2));
        QCOMPARE(placed->items[0].productId, kBurger);
        QCOMPARE(placed->items[1].quantity, 2.0);

        r.scheduler.advance(11s);
        QTRY_VERIFY(r.text(QStringLiteral("kiosk_success_countdown_text")).endsWith(QStringLiteral(" 1s")));
        QCOMPARE(r.step(), QStringLiteral("success"));
        r.scheduler.advance(1s);
        QVERIFY(r.waitForStep(QStringLiteral("attract")));
        QVERIFY(r.flow()->isCartEmpty());
        QCOMPARE(r.flow()->tableTentNumberText(), QString());
        QVERIFY(r.shown(QStringLiteral("kiosk_attract_start_cta")));
        r.grab(QStringLiteral("11_attract_again"));
        QVERIFY(r.h->warnings().isEmpty());
    }

    // The warning stands above the open dialog and takes the tap: "continue" keeps the dialog
    // and what was chosen in it; the reset, by a tap or by the countdown running out, closes it
    // without a result, and nothing of it reaches the next order.
    void idleWarningAboveADialog_data() {
        QTest::addColumn<DialogCase>("dialog");
        QTest::addColumn<bool>("byCountdown");
        QTest::newRow("modifier dialog, reset tapped") << modifierDialog() << false;
        QTest::newRow("modifier dialog, countdown") << modifierDialog() << true;
        QTest::newRow("set-menu picker, reset tapped") << setMenuPicker() << false;
        QTest::newRow("set-menu picker, countdown") << setMenuPicker() << true;
        QTest::newRow("tent keypad, reset tapped") << tentKeypad() << false;
        QTest::newRow("tent keypad, countdown") << tentKeypad() << true;
    }
    void idleWarningAboveADialog() {
        QFETCH(DialogCase, dialog);
        QFETCH(bool, byCountdown);
        DemoRoad r(QSize(1080, 1920));
        QVERIFY(r.view);
        QVERIFY(r.toCatalog());
        QVERIFY(r.addLemonade());
        QVERIFY(dialog.open(r));
        QVERIFY(r.waitShown(dialog.key));
        QVERIFY(dialog.choose(r));
        const QList<CartItem> before = r.flow()->cartItems();

        // Touches on the dialog do not hold the idle timer: the warning comes on time.
        r.advanceToIdleWarning();
        QVERIFY(r.waitShown(QStringLiteral("kiosk_idle_warning_overlay")));
        QVERIFY(r.shown(dialog.key));
        r.grab(QStringLiteral("warning_over_dialog"));
        QVERIFY(r.tap(QStringLiteral("kiosk_idle_continue_btn")));
        QVERIFY(r.waitShown(QStringLiteral("kiosk_idle_warning_overlay"), false));
        QVERIFY(r.shown(dialog.key));
        QCOMPARE(r.flow()->cartItems().size(), before.size());
        QVERIFY(dialog.finish(r));
        QVERIFY(r.waitShown(dialog.key, false));
        QVERIFY(dialog.finished(r));

        // Once more, and this time the order is reset under the open dialog.
        QVERIFY(r.tap(QStringLiteral("kiosk_header_abandon_btn")));
        QVERIFY(r.tap(QStringLiteral("kiosk_abandon_confirm_btn")));
        QVERIFY(r.waitForStep(QStringLiteral("attract")));
        QVERIFY(r.toCatalog());
        QVERIFY(r.addLemonade());
        QVERIFY(dialog.open(r));
        QVERIFY(r.waitShown(dialog.key));
        QVERIFY(dialog.choose(r));
        r.advanceToIdleWarning();
        QVERIFY(r.waitShown(QStringLiteral("kiosk_idle_warning_overlay")));
        if (byCountdown) {
            r.scheduler.advance(std::chrono::seconds(KioskFlowController::kIdleWarningSeconds));
        } else {
            QVERIFY(r.tap(QStringLiteral("kiosk_idle_reset_btn")));
        }
        QVERIFY(r.waitForStep(QStringLiteral("attract")));
        QVERIFY(r.waitShown(dialog.key, false));
        QVERIFY(!r.shown(QStringLiteral("kiosk_idle_warning_overlay")));
        QVERIFY(r.flow()->isCartEmpty());
        r.grab(QStringLiteral("reset_under_dialog"));
        // The next customer starts clean: the attract screen takes the tap, nothing was added.
        QVERIFY(r.tap(QStringLiteral("kiosk_attract_start_cta")));
        QVERIFY(r.waitForStep(QStringLiteral("orderType")));
        QVERIFY(r.flow()->isCartEmpty());
        QCOMPARE(r.flow()->tableTentNumberText(), QString());
        QVERIFY(r.h->warnings().isEmpty());
    }
};

QTEST_MAIN(TestViewKioskRoad)
#include "tst_view_kiosk_road.moc"
