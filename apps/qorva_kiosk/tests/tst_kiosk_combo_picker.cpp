// The set-menu picker's state on the demo restaurant's catalogue: the candidates of a slot, the
// choices and when they can be confirmed, the one answer it gives, and the availability it reads
// live while it is open.
#include "screens/kiosk_combo_picker_state.h"

#include "client_rig.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace qorva;
using namespace qorva::testing;

namespace {

// Demo restaurant dishes.
constexpr qint64 kCesar = 1001;    // "Entrées"
constexpr qint64 kBurrata = 1002;  // "Entrées"
constexpr qint64 kBurger = 1003;   // "Burgers & Grill"
// The three drinks stand in this order in the catalogue, so they are rows 0, 1 and 2 of a slot
// that allows "Boissons". The tests below use those row numbers directly.
constexpr qint64 kLemonade = 1006; // "Boissons"
constexpr qint64 kOrange = 1007;   // "Boissons"
constexpr qint64 kEspresso = 1008; // "Boissons"

// A slot offers either the listed ids or the dishes of its category; with ids given, the category
// plays no part. std::nullopt as category, with no ids, offers every dish. Slots are required
// unless the caller says otherwise.
ComboSlot slotOf(const char* name, std::optional<QString> category, QList<qint64> ids = {},
                 bool required = true) {
    ComboSlot slot;
    slot.name = QString::fromUtf8(name);
    slot.allowedCategory = std::move(category);
    slot.allowedProductIds = std::move(ids);
    slot.isRequired = required;
    return slot;
}

// The price of 99 matches no sum of dishes and is what headerTexts() expects to read. A parameter
// called slots compiles only with Qt's keyword macros turned off, as slots would otherwise expand
// to nothing.
ComboMenu menuOf(QList<ComboSlot> slots) {
    ComboMenu menu;
    menu.id = QStringLiteral("menu_midi");
    menu.name = QStringLiteral("Menu Midi");
    menu.priceTtc = 99;
    menu.slots = std::move(slots);
    return menu;
}

// Keeps order and duplicates, since both matter in the comparisons: answers come in slot order and
// one dish may fill two slots.
QList<qint64> idsOf(const QList<Product>& products) {
    QList<qint64> ids;
    for (const Product& p : products)
        ids.append(p.id);
    return ids;
}

// A client on the demo restaurant, with helpers to open a picker on it and to send it live events.
// Pickers returned by open() refer to this client, so the tests declare the fixture first and it
// outlives them.
struct Fixture : ClientRig {
    Fixture() { client->enterDemoMode(); }

    std::unique_ptr<KioskComboPickerState> open(const ComboMenu& menu, bool live = true) {
        auto picker = std::make_unique<KioskComboPickerState>(
            menu, client->products(), live ? client.get() : nullptr, false, client->currencySymbol());
        // Watches the model for the whole life of the picker and turns a broken model rule, such
        // as a wrong index in a signal, into a test failure. The picker is its parent and deletes
        // it.
        new QAbstractItemModelTester(picker->slotModel(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, picker.get());
        // Each slot has a candidate model of its own, so each gets its own tester.
        for (int i = 0; i < picker->slotModel()->count(); ++i)
            new QAbstractItemModelTester(picker->slotModel()->candidatesOf(i),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest,
                                         picker.get());
        return picker;
    }
    // A live event of the master, as the WebSocket delivers it (the client notifies).
    void event(const char* name, const Json& payload) {
        client->_handleWsMessage(
            QString::fromUtf8(dumpJsonUtf8(Json{{"event", name}, {"payload", payload}})));
    }
    // Goes through the same message handler as a real event, so the product is patched and an open
    // picker is told before the call returns.
    void setSoldOut(qint64 id, bool soldOut) {
        event("PRODUCT_86_UPDATED", Json{{"product_id", id}, {"is_86", soldOut}});
    }
};

// Reads a cell by role name, as a view would. QHash::key() gives 0 for a name it does not find, so
// a misspelt role reads the display role instead of failing at once.
QVariant role(const QAbstractItemModel* model, int row, const char* name) {
    const QHash<int, QByteArray> roles = model->roleNames();
    return model->data(model->index(row, 0), roles.key(name));
}

} // namespace

class TestKioskComboPicker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void candidatesOfASlot_data() {
        QTest::addColumn<ComboSlot>("slot");
        QTest::addColumn<QList<qint64>>("expected");
        // The slot's category is "Desserts" but both dishes found are drinks: listed ids take the
        // place of the category. They are given as 1007, 99, 1006 and come back as 1006, 1007, and
        // 99 is dropped without an error.
        QTest::newRow("listed ids, in catalogue order; an id without a product has no chip")
            << slotOf("Boisson", QStringLiteral("Desserts"), {kOrange, 99, kLemonade})
            << QList<qint64>{kLemonade, kOrange};
        QTest::newRow("category in other case and with spaces")
            << slotOf("Boisson", QStringLiteral("  BOISSONS "))
            << QList<qint64>{kLemonade, kOrange, kEspresso};
        QTest::newRow("unknown category: no chip")
            << slotOf("Boisson", QStringLiteral("Vins")) << QList<qint64>{};
        QTest::newRow("no category: every dish")
            << slotOf("Au choix", std::nullopt)
            << QList<qint64>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010};
        // A category of spaces is empty once trimmed and then counts as no category. It must not
        // be taken for an unknown one, which would leave the slot without chips.
        QTest::newRow("blank category: every dish")
            << slotOf("Au choix", QStringLiteral("  "))
            << QList<qint64>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010};
    }
    void candidatesOfASlot() {
        QFETCH(ComboSlot, slot);
        QFETCH(QList<qint64>, expected);
        Fixture f;
        // The candidates are worked out from the slot and the products alone, so no picker is
        // needed here.
        QCOMPARE(idsOf(KioskComboPickerState::candidatesForSlot(slot, f.client->products())), expected);
    }

    // A required first slot and an optional second: the answer only once the first is chosen, in
    // slot order.
    void requiredSlotsGateTheAnswer() {
        Fixture f;
        auto picker = f.open(menuOf({slotOf("Entrée", QStringLiteral("Entrées")),
                                     slotOf("Boisson", QStringLiteral("Boissons"), {}, false)}));
        QSignalSpy answered(picker.get(), &KioskComboPickerState::answered);
        QVERIFY(!picker->canConfirm());
        // The optional slot is filled first on purpose. It does not make the picker confirmable,
        // and the answer must still list slot 0 before slot 1 and not follow the order of the
        // taps.
        QVERIFY(picker->choose(1, kOrange));
        QVERIFY(!picker->canConfirm());
        QVERIFY(!picker->confirm());
        QCOMPARE(answered.count(), 0);
        // A refused confirm() leaves the picker open with its choices, so the customer can go on
        // and fill the missing slot.
        QVERIFY(picker->isOpen());
        QVERIFY(picker->choose(0, kBurrata));
        QVERIFY(picker->canConfirm());
        QCOMPARE(role(picker->slotModel(), 0, "hasChoice").toBool(), true);
        QCOMPARE(role(picker->slotModel(), 0, "showsRequiredPill").toBool(), false);

        QVERIFY(picker->confirm());
        QCOMPARE(answered.count(), 1);
        QCOMPARE(idsOf(answered.at(0).at(0).value<QList<Product>>()), (QList<qint64>{kBurrata, kOrange}));
        QVERIFY(!picker->isOpen());
    }

    void menusWithoutRequiredSlots_data() {
        QTest::addColumn<QList<ComboSlot>>("slots");
        QTest::newRow("no slot") << QList<ComboSlot>{};
        QTest::newRow("optional slots only")
            << QList<ComboSlot>{slotOf("Boisson", QStringLiteral("Boissons"), {}, false),
                                slotOf("Dessert", QStringLiteral("Desserts"), {}, false)};
    }
    // They can be confirmed at once, with an empty answer.
    void menusWithoutRequiredSlots() {
        // No required slot means that nothing is left to wait for, even with no slot at all. The
        // answer is still sent, with an empty list, and it is for the receiver to decide what that
        // means.
        QFETCH(QList<ComboSlot>, slots);
        Fixture f;
        auto picker = f.open(menuOf(slots));
        QSignalSpy answered(picker.get(), &KioskComboPickerState::answered);
        QVERIFY(picker->canConfirm());
        QVERIFY(picker->confirm());
        QCOMPARE(answered.count(), 1);
        QVERIFY(answered.at(0).at(0).value<QList<Product>>().isEmpty());
    }

    // A second chip moves the slot's choice: the old chip and the new one change, the slot's
    // check stays; the same dish may fill two slots.
    void choosingReplacesAndRepeats() {
        Fixture f;
        auto picker = f.open(menuOf({slotOf("Boisson 1", QStringLiteral("Boissons")),
                                     slotOf("Boisson 2", QStringLiteral("Boissons"))}));
        KioskComboCandidateListModel* drinks = picker->slotModel()->candidatesOf(0);
        QVERIFY(picker->choose(0, kLemonade));
        // Both spies start after the first choice, so they count only the move from lemonade to
        // espresso: one signal for row 0 losing the mark and one for row 2 gaining it.
        QSignalSpy chips(drinks, &QAbstractItemModel::dataChanged);
        QSignalSpy slots(picker->slotModel(), &QAbstractItemModel::dataChanged);
        QVERIFY(picker->choose(0, kEspresso));
        QCOMPARE(chips.count(), 2);
        // hasChoice was true before and remains true, so the slot's own row must not be announced
        // as changed.
        QCOMPARE(slots.count(), 0);
        QCOMPARE(role(drinks, 0, "isChosen").toBool(), false);
        QCOMPARE(role(drinks, 2, "isChosen").toBool(), true);
        QCOMPARE(role(picker->slotModel(), 0, "hasChoice").toBool(), true);
        QCOMPARE(picker->chosenProductId(0), std::optional<qint64>(kEspresso));

        QVERIFY(picker->choose(1, kEspresso));
        QCOMPARE(idsOf(picker->chosenProducts()), (QList<qint64>{kEspresso, kEspresso}));
    }

    void refusedChoices() {
        Fixture f;
        // Sold out before the picker opens, so the mark has to come from the catalogue it is given
        // and not from a later event.
        f.setSoldOut(kBurrata, true);
        auto picker = f.open(menuOf({slotOf("Entrée", QStringLiteral("Entrées"))}));
        QSignalSpy changed(picker.get(), &KioskComboPickerState::choiceChanged);
        QVERIFY(!picker->choose(0, kBurrata)); // sold out
        QVERIFY(!picker->choose(0, kBurger));  // not a candidate of the slot
        QVERIFY(!picker->choose(1, kCesar));   // no such slot
        // Negative indexes are refused like those past the end. A refusal of any kind changes
        // nothing and sends no choiceChanged.
        QVERIFY(!picker->choose(-1, kCesar));  //
        QCOMPARE(changed.count(), 0);
        QCOMPARE(role(picker->slotModel()->candidatesOf(0), 1, "isSoldOut").toBool(), true);
        QVERIFY(!picker->canConfirm());
    }

    // A required slot whose every candidate is sold out cannot be filled.
    void requiredSlotAllSoldOut() {
        Fixture f;
        f.setSoldOut(kCesar, true);
        f.setSoldOut(kBurrata, true);
        auto picker = f.open(menuOf({slotOf("Entrée", QStringLiteral("Entrées"))}));
        QVERIFY(!picker->choose(0, kCesar));
        QVERIFY(!picker->choose(0, kBurrata));
        QVERIFY(!picker->canConfirm());
        QVERIFY(!picker->confirm());
    }

    // One answer: a confirmed picker no longer dismisses, a dismissed one no longer confirms.
    void answersOnce() {
        // The first call that closes a picker decides its outcome. Later calls to confirm() return
        // false, dismiss() does nothing, and choose() is refused even for a drink that is
        // available.
        Fixture f;
        const ComboMenu menu = menuOf({slotOf("Boisson", QStringLiteral("Boissons"), {}, false)});
        auto confirmed = f.open(menu);
        QSignalSpy answered(confirmed.get(), &KioskComboPickerState::answered);
        QSignalSpy dismissed(confirmed.get(), &KioskComboPickerState::dismissed);
        QSignalSpy open(confirmed.get(), &KioskComboPickerState::openChanged);
        QVERIFY(confirmed->confirm());
        QVERIFY(!confirmed->confirm());
        confirmed->dismiss();
        QVERIFY(!confirmed->choose(0, kOrange));
        QCOMPARE(answered.count(), 1);
        QCOMPARE(dismissed.count(), 0);
        // openChanged is sent once, for the change from open to closed; the later calls must not
        // repeat it.
        QCOMPARE(open.count(), 1);

        auto closed = f.open(menu);
        QSignalSpy closedAnswered(closed.get(), &KioskComboPickerState::answered);
        QSignalSpy closedDismissed(closed.get(), &KioskComboPickerState::dismissed);
        closed->dismiss();
        closed->dismiss();
        QVERIFY(!closed->confirm());
        QCOMPARE(closedDismissed.count(), 1);
        QCOMPARE(closedAnswered.count(), 0);
    }

    // A dish that runs out while the picker is open turns to sold out on its chip and leaves the
    // slot it filled; one that comes back can be chosen again. The answer carries the dishes as
    // the catalogue has them now.
    void availabilityIsLive() {
        Fixture f;
        auto picker = f.open(menuOf({slotOf("Boisson", QStringLiteral("Boissons"))}));
        KioskComboCandidateListModel* drinks = picker->slotModel()->candidatesOf(0);
        QVERIFY(picker->choose(0, kOrange));
        QVERIFY(picker->canConfirm());

        // The spies start once the orange juice is chosen. When it sells out, its chip changes in
        // two ways, sold out and no longer chosen, and both must be covered by a single signal for
        // row 1.
        QSignalSpy chips(drinks, &QAbstractItemModel::dataChanged);
        QSignalSpy changed(picker.get(), &KioskComboPickerState::choiceChanged);
        f.setSoldOut(kOrange, true);
        QCOMPARE(chips.count(), 1);
        QCOMPARE(chips.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(role(drinks, 1, "isSoldOut").toBool(), true);
        QCOMPARE(role(drinks, 1, "isChosen").toBool(), false);
        QCOMPARE(changed.count(), 1);
        // Losing its only dish makes the required slot empty again, so confirming is blocked and
        // the required mark returns.
        QVERIFY(!picker->canConfirm());
        QCOMPARE(role(picker->slotModel(), 0, "showsRequiredPill").toBool(), true);
        QVERIFY(!picker->choose(0, kOrange));
        // A dish of no slot sold out: no chip moves.
        f.setSoldOut(kBurger, true);
        QCOMPARE(chips.count(), 1);

        // The sold-out mark goes when the dish comes back, and the test then chooses it again
        // before confirming.
        f.setSoldOut(kOrange, false);
        QCOMPARE(role(drinks, 1, "isSoldOut").toBool(), false);
        QVERIFY(picker->choose(0, kOrange));
        // The label changes after the choice was made. The answer must carry the new one, so a
        // picker cannot simply hand over a copy taken at the moment of choosing.
        f.event("STOCK_UPDATED", Json{{"product_id", kOrange}, {"label", "Orange pressée"}});
        QSignalSpy answered(picker.get(), &KioskComboPickerState::answered);
        QVERIFY(picker->confirm());
        QCOMPARE(answered.at(0).at(0).value<QList<Product>>().value(0).label,
                 QStringLiteral("Orange pressée"));

        // After those patches, a whole new catalogue is read whole: the dish it sells out shows so.
        auto reopened = f.open(menuOf({slotOf("Boisson", QStringLiteral("Boissons"))}));
        KioskComboCandidateListModel* again = reopened->slotModel()->candidatesOf(0);
        // Changes nothing about the dish but sends the newly opened picker a patch first, so the
        // snapshot that follows has to replace what patches left behind.
        f.setSoldOut(kOrange, false);
        // Builds the new catalogue from the current products and changes only the lemonade, so
        // that it differs from the old one in availability alone.
        Json products = Json::array();
        for (const Product& p : f.client->products())
            products.push_back(p.toMap());
        for (Json& p : products)
            if (p["id"] == kLemonade)
                p["is_86"] = true;
        f.client->_applySnapshot(Json{{"products", products}});
        f.client->_safeNotifyListeners();
        // The row is looked up by id, as the test does not rely on the order after a new
        // catalogue. The -1 stands for not found and is checked before it is used as a row.
        int lemonade = -1;
        for (int row = 0; row < again->count(); ++row)
            if (role(again, row, "productId").toLongLong() == kLemonade)
                lemonade = row;
        QVERIFY(lemonade >= 0);
        QCOMPARE(role(again, lemonade, "isSoldOut").toBool(), true);

        // Closed, it no longer follows the catalogue.
        QSignalSpy after(drinks, &QAbstractItemModel::dataChanged);
        // The first picker was confirmed above but is still alive, so its chips can be watched. A
        // picker that still listened would see the lemonade come back and send a signal.
        f.setSoldOut(kLemonade, false);
        QCOMPARE(after.count(), 0);
    }

    void headerTexts() {
        Fixture f;
        auto picker = f.open(menuOf({}));
        QCOMPARE(picker->priceText(), QStringLiteral("99,00 DH"));
        QCOMPARE(picker->confirmLabel(), QStringLiteral("Ajouter la formule · 99,00 DH"));
        // Built directly, without products or a client, to show that the texts need neither. The
        // fourth argument switches to Arabic; the amount keeps the same format with a decimal
        // comma.
        KioskComboPickerState arabic(menuOf({}), {}, nullptr, true, QStringLiteral("DH"));
        QCOMPARE(arabic.confirmLabel(), QStringLiteral("إضافة الباقة · 99,00 DH"));
        QCOMPARE(arabic.requiredLabel(), QStringLiteral("إلزامي"));
    }
};

// The picker is tested through its models and signals, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestKioskComboPicker)
#include "tst_kiosk_combo_picker.moc"
