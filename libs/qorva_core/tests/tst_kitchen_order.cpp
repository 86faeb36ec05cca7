/*
 * Checks how kitchen tickets and their items are read from JSON maps, written back and copied. The
 * first tests cover the words accepted for stations and statuses, then the station a ticket
 * resolves to from its own value and its items. The reader tests call KitchenOrder::fromMap, which
 * reads nested items too, mostly with a fixed time in place of the clock so that the creation time
 * can be predicted. The writer tests compare toMap, which leaves the items out, with toNetworkMap,
 * which adds them, and a round trip ties reading and writing together.
 */
#include "models/restaurant/kitchen_order.h"
#include "time/date_time.h"
#include "utils/json.h"

#include <QTest>

using namespace qorva;

namespace {

// JSON written with ' for " (moc misreads raw string literals).
Json json(const char* text) {
    // Every ' becomes ", so a value given here cannot contain an apostrophe. Text that does not
    // parse throws from value() and fails the test.
    return parseJson(QString::fromUtf8(text).replace(u'\'', u'"').toStdString()).value();
}

Json json(const QString& text) {
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // for the whole call.
    return json(text.toUtf8().constData());
}

// Comparing the dumped text makes the order of the keys count as well as their values, and a
// failing check prints both maps.
QString dumped(const Json& value) {
    return QString::fromStdString(dumpJson(value));
}

// Gives the keys in the order the map yields them, so that the writers' key order can be checked
// by itself.
QStringList keysOf(const Json& map) {
    QStringList keys;
    for (const auto& [key, value] : map.items())
        keys << QString::fromStdString(key);
    return keys;
}

// The other fields keep their defaults, since the tests that use this look at stations or at the
// number of items.
KitchenOrderItem itemAt(KitchenStation station) {
    KitchenOrderItem item;
    item.station = station;
    return item;
}

// Handed to fromMap as the current time. It is a local time unlike the dates in the test maps, so
// finding it in createdAt shows that the fallback was taken.
const DateTime fixedNow = DateTime::fromLocalFields(2024, 3, 9, 8, 15, 0).value();

} // namespace

class TestKitchenOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Station words are matched in French and English, without regard to case and with outer
    // spaces removed. Unknown, blank and empty texts fall back to hotKitchen.
    void stationFromString_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Toutes Stations") << "Toutes Stations"
                                         << "all";
        QTest::newRow("toutes") << "toutes"
                                << "all";
        QTest::newRow("HOT_KITCHEN") << "HOT_KITCHEN"
                                     << "hotKitchen";
        QTest::newRow("cuisine") << "Cuisine"
                                 << "hotKitchen";
        // Trimming applies to stations; the status reader below does not do it.
        QTest::newRow("Garde-Manger trimmed") << " Garde-Manger "
                                              << "coldKitchen";
        QTest::newRow("froid") << "froid"
                               << "coldKitchen";
        QTest::newRow("boissons") << "Boissons"
                                  << "bar";
        QTest::newRow("drinks") << "drinks"
                                << "bar";
        QTest::newRow("four") << "FOUR"
                              << "pizza";
        QTest::newRow("rotisserie") << "rotisserie"
                                    << "grill";
        QTest::newRow("pastry") << "Pastry"
                                << "dessert";
        QTest::newRow("desserts") << "desserts"
                                  << "dessert";
        QTest::newRow("unknown") << "sushi"
                                 << "hotKitchen";
        QTest::newRow("blank") << "   "
                               << "hotKitchen";
        QTest::newRow("empty") << ""
                               << "hotKitchen";
    }
    void stationFromString() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(enumName(fromString<KitchenStation>(text)), expected);
    }

    // Status words ignore case but are otherwise matched as written, and a text that matches none
    // becomes pending.
    void statusFromString_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Pret") << "Pret"
                              << "ready";
        // The known word is the unaccented "pret", so the accented spelling falls back to pending
        // instead of ready.
        QTest::newRow("prêt with accent") << "prêt"
                                          << "pending";
        // Shows that outer spaces are kept here: " ready" is not "ready" and falls back to
        // pending.
        QTest::newRow("ready with a leading space") << " ready"
                                                    << "pending";
        QTest::newRow("ON_HOLD") << "ON_HOLD"
                                 << "held";
        QTest::newRow("suite") << "suite"
                               << "held";
        QTest::newRow("En_Preparation") << "En_Preparation"
                                        << "preparing";
        QTest::newRow("preparation") << "preparation"
                                     << "preparing";
        QTest::newRow("servi") << "Servi"
                               << "served";
        QTest::newRow("annule") << "annule"
                                << "cancelled";
        QTest::newRow("unknown") << "done"
                                 << "pending";
    }
    void statusFromString() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(enumName(fromString<KitchenStatus>(text)), expected);
    }

    void namesReadBack() {
        // Casting the index works because the enumerators count up from 0 in the order of the
        // names array. A new enumerator needs its name at the same position, or the read back
        // below gives another value.
        for (int i = 0; i < int(EnumInfo<KitchenStation>::names.size()); ++i) {
            const auto station = static_cast<KitchenStation>(i);
            QCOMPARE(fromString<KitchenStation>(enumName(station)), station);
        }
        for (int i = 0; i < int(EnumInfo<KitchenStatus>::names.size()); ++i) {
            const auto status = static_cast<KitchenStatus>(i);
            QCOMPARE(fromString<KitchenStatus>(enumName(status)), status);
        }
        // A null view gives the same fallbacks as an unknown word, pending and hotKitchen.
        QCOMPARE(fromString<KitchenStatus>(QStringView()), KitchenStatus::pending);
        QCOMPARE(fromString<KitchenStation>(QStringView()), KitchenStation::hotKitchen);
        QCOMPARE(enumDebugText(KitchenStatus::ready), QStringLiteral("KitchenStatus.ready"));
        QCOMPARE(enumDebugText(KitchenStation::hotKitchen), QStringLiteral("KitchenStation.hotKitchen"));
    }

    // A ticket's own station wins unless it is absent or all. Then the items decide: one shared
    // station is taken, while mixed stations or no items at all give all.
    void resolvedStation_data() {
        QTest::addColumn<std::optional<KitchenStation>>("station");
        QTest::addColumn<QList<KitchenStation>>("items");
        QTest::addColumn<KitchenStation>("expected");
        using S = KitchenStation;
        // Two grill items and one bar item have no station in common, so the ticket goes to all
        // even though grill has more items.
        QTest::newRow("mixed items") << std::optional<S>() << QList<S>{S::grill, S::grill, S::bar} << S::all;
        QTest::newRow("shared item station")
            << std::optional<S>() << QList<S>{S::grill, S::grill} << S::grill;
        QTest::newRow("own station wins")
            << std::optional<S>(S::bar) << QList<S>{S::grill, S::pizza} << S::bar;
        QTest::newRow("no items, no station") << std::optional<S>() << QList<S>{} << S::all;
        // S::all on the ticket is treated like no station, so its single pizza item makes it a
        // pizza ticket.
        QTest::newRow("station all defers to items")
            << std::optional<S>(S::all) << QList<S>{S::pizza} << S::pizza;
        QTest::newRow("own station without items")
            << std::optional<S>(S::dessert) << QList<S>{} << S::dessert;
    }
    void resolvedStation() {
        QFETCH(std::optional<KitchenStation>, station);
        QFETCH(QList<KitchenStation>, items);
        QFETCH(KitchenStation, expected);
        KitchenOrder order;
        order.station = station;
        for (KitchenStation s : items)
            order.items.push_back(itemAt(s));
        // The order is built by hand instead of read from a map, so this tests the choice of
        // station apart from the parsing of station words.
        QCOMPARE(order.resolvedStation(), expected);
    }

    void ticketStationFromMap() {
        QCOMPARE(KitchenOrder::fromMap(json("{'station': 'Toutes Stations'}"), fixedNow).station,
                 std::optional<KitchenStation>(KitchenStation::all));
        // An unknown word still sets a station, hotKitchen. Unlike a blank one, it therefore takes
        // precedence over the items' stations.
        QCOMPARE(KitchenOrder::fromMap(json("{'station': 'sushi'}"), fixedNow).station,
                 std::optional<KitchenStation>(KitchenStation::hotKitchen));
        // A blank station must stay absent although the word reader maps blank text to hotKitchen;
        // otherwise the ticket would ignore its items. Here "grill" and "Rotisserie" both read as
        // grill, so the ticket resolves to grill.
        const KitchenOrder blank = KitchenOrder::fromMap(
            json("{'station': '   ', 'items': [{'station': 'grill'}, {'station': 'Rotisserie'}]}"), fixedNow);
        QVERIFY(!blank.station);
        QCOMPARE(blank.resolvedStation(), KitchenStation::grill);
        QVERIFY(!KitchenOrder::fromMap(json("{'station': null}"), fixedNow).station);
    }

    void ticketDefaults() {
        // An empty map is a valid ticket: missing keys give defaults, with createdAt taken from
        // the time passed in.
        const KitchenOrder order = KitchenOrder::fromMap(Json::object(), fixedNow);
        QCOMPARE(order.id, QString());
        QCOMPARE(order.orderNumber, QStringLiteral("#01"));
        QCOMPARE(order.orderType, QStringLiteral("dineIn"));
        QCOMPARE(order.serverName, QStringLiteral("Serveur"));
        QCOMPARE(order.createdAt, fixedNow);
        QCOMPARE(order.status, KitchenStatus::pending);
        QVERIFY(order.items.empty());
        QCOMPARE(order.guestCount, 0);
        // These optionals stay empty when their key is missing, so an absent daily call number can
        // be told from one that is 0.
        QVERIFY(!order.station && !order.tableId && !order.tentNumber && !order.dailyCallNumber);
        QVERIFY(!order.isVoidNotice && !order.isPaid && !order.showOnTv);

        // Without a time given, the reader takes the clock.
        const DateTime before = DateTime::now();
        // "yesterday" is not a readable date and no time is passed, so createdAt comes from the
        // clock. Its exact value is unknown, hence the check that it lies between a reading taken
        // before the call and one taken after.
        const KitchenOrder clocked = KitchenOrder::fromMap(json("{'created_at': 'yesterday'}"));
        QVERIFY(!clocked.createdAt.isUtc());
        QVERIFY(clocked.createdAt.microsSinceEpoch() >= before.microsSinceEpoch());
        QVERIFY(clocked.createdAt.microsSinceEpoch() <= DateTime::now().microsSinceEpoch());
    }

    void ticketFields() {
        // Mixes value types on purpose: a numeric id, a fractional guest count, flags given as a
        // boolean, a number and a text, and a list of items with stray entries.
        const KitchenOrder order = KitchenOrder::fromMap(
            json("{'id': 42, 'order_number': '#17', 'order_type': 'takeaway', 'table_id': 't1', "
                 "'table_name': 'T1', 'floor_name': 'Salle', 'server_name': 'Sam', 'status': 'Pret', "
                 "'tent_number': '12', 'general_notes': 'vite', 'guest_count': 2.9, 'is_void_notice': true, "
                 "'void_reason': 'erreur', 'is_paid': '1', 'sale_id': 's9', 'daily_call_number': 31, "
                 "'show_on_tv': 1, 'created_at': '2024-05-01 12:30:05.25', "
                 "'items': [{'id': 'a'}, 3, {'id': 'b'}, 'x']}"),
            fixedNow);
        // A numeric id is read as text, 42 becoming "42".
        QCOMPARE(order.id, QStringLiteral("42"));
        QCOMPARE(order.orderNumber, QStringLiteral("#17"));
        QCOMPARE(order.orderType, QStringLiteral("takeaway"));
        QCOMPARE(order.tableName, std::optional<QString>(QStringLiteral("T1")));
        QCOMPARE(order.status, KitchenStatus::ready);
        // The fraction is cut off, not rounded: 2.9 guests become 2.
        QCOMPARE(order.guestCount, 2);
        QVERIFY(order.isVoidNotice);
        // The text '1' does not mark a ticket as paid. The number 1 and the boolean true do, as
        // the two single-field maps further down show.
        QVERIFY(!order.isPaid);
        QVERIFY(order.showOnTv);
        QCOMPARE(order.dailyCallNumber, std::optional<qint64>(31));
        // A space is accepted between date and time, and .25 seconds is 250000 microseconds.
        QCOMPARE(order.createdAt, DateTime::fromLocalFields(2024, 5, 1, 12, 30, 5, 250000).value());
        // The list holds four entries, but 3 and 'x' are not maps and are skipped, so "b" moves up
        // to index 1.
        QCOMPARE(order.items.size(), size_t(2));
        QCOMPARE(order.items[1].id, QStringLiteral("b"));

        QVERIFY(KitchenOrder::fromMap(json("{'is_paid': 1}"), fixedNow).isPaid);
        QVERIFY(KitchenOrder::fromMap(json("{'is_paid': true}"), fixedNow).isPaid);
        // A map where the list of items should be is read as no items and does not raise.
        QVERIFY(KitchenOrder::fromMap(json("{'items': {'id': 'a'}}"), fixedNow).items.empty());
    }

    // A time with Z or an offset is read as UTC, and one without either as local time. The UTC
    // rows name the same instant in three spellings: 12:00 at +02:00 is 10:00Z, or 1714557600
    // seconds after the epoch.
    void times_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utc");
        QTest::addColumn<qint64>("utcMicros"); // checked for UTC times only
        // The 0 is a filler: the epoch value of a local time depends on the machine's time zone,
        // so this row is compared by its date and time fields instead.
        QTest::newRow("local") << "2024-05-01T12:30:05.250" << false << qint64(0);
        QTest::newRow("Z") << "2024-05-01T10:00:00Z" << true << qint64(1714557600000000);
        QTest::newRow("offset converted") << "2024-05-01T12:00:00+02:00" << true << qint64(1714557600000000);
        QTest::newRow("compact") << "20240501T100000Z" << true << qint64(1714557600000000);
    }
    void times() {
        QFETCH(QString, text);
        QFETCH(bool, utc);
        QFETCH(qint64, utcMicros);
        // arg() replaces both %1 markers with the same text, so the ticket's time and the item's
        // time go through the same spelling.
        const KitchenOrder order = KitchenOrder::fromMap(
            json(QStringLiteral("{'created_at': '%1', 'items': [{'prepared_at': '%1'}]}").arg(text)),
            fixedNow);
        QCOMPARE(order.createdAt.isUtc(), utc);
        // QVERIFY leaves the function when it fails, so the dereference on the next line is not
        // reached with an empty optional.
        QVERIFY(order.items[0].preparedAt);
        QCOMPARE(*order.items[0].preparedAt, order.createdAt);
        if (utc)
            QCOMPARE(order.createdAt.microsSinceEpoch(), utcMicros);
        else
            QCOMPARE(order.createdAt, DateTime::fromLocalFields(2024, 5, 1, 12, 30, 5, 250000).value());
    }

    // An unreadable time does not raise. The ticket must have a creation time and takes the one
    // passed in, while an item's preparation time may be absent and becomes none.
    void unreadableTimes() {
        const KitchenOrder order = KitchenOrder::fromMap(
            json("{'created_at': 'not a date', 'items': [{'prepared_at': 'soon'}]}"), fixedNow);
        QCOMPARE(order.createdAt, fixedNow);
        QVERIFY(!order.items[0].preparedAt);
    }

    // These fields take JSON numbers and do not convert texts or booleans. A missing key still
    // gives the default, unlike a value of the wrong type.
    void strictNumbersRaise_data() {
        QTest::addColumn<QString>("map");
        QTest::newRow("guest_count text") << "{'guest_count': '2'}";
        QTest::newRow("daily_call_number boolean") << "{'daily_call_number': true}";
        QTest::newRow("item product_id text") << "{'items': [{'product_id': '1'}]}";
        // The first item is empty and valid, the second is not: one bad item makes the reading of
        // the whole ticket raise instead of being skipped.
        QTest::newRow("item quantity text") << "{'items': [{}, {'quantity': '2'}]}";
    }
    void strictNumbersRaise() {
        QFETCH(QString, map);
        // The exception type matters: a row that is not valid JSON would throw something else from
        // json() and fail the check.
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, KitchenOrder::fromMap(json(map), fixedNow));
    }

    void itemReader() {
        // A missing quantity means one piece, not zero, and the missing modifiers, notes and
        // preparation time leave their fields empty.
        const KitchenOrderItem defaults = KitchenOrderItem::fromMap(Json::object());
        QCOMPARE(defaults.quantity, 1.0);
        QCOMPARE(defaults.productId, 0);
        QCOMPARE(defaults.course, CourseType::main);
        QCOMPARE(defaults.status, KitchenStatus::pending);
        QCOMPARE(defaults.station, KitchenStation::hotKitchen);
        QVERIFY(defaults.modifiers.empty());
        QVERIFY(!defaults.notes && !defaults.preparedAt);

        // modifiers_json is JSON inside a JSON string. In the C++ source \\' stands for \', which
        // json() turns into \", so the inner quotes arrive escaped.
        const KitchenOrderItem item = KitchenOrderItem::fromMap(
            json("{'id': 'i1', 'kitchen_order_id': 'k1', 'product_id': 7.9, 'product_ref': 'R', "
                 "'product_label': 'Steak', 'quantity': 2, 'course': 'Dessert', 'status': 'servi', "
                 "'notes': 'sans sel', 'station': 'Garde-Manger', "
                 "'modifiers_json': '[\\'Saignant\\', 2, 1.5, 3.0, true, null]'}"));
        // product_id is cut to a whole number, 7.9 giving 7, as with guest_count. The quantity is
        // kept as a double, so a fraction there would survive.
        QCOMPARE(item.productId, 7);
        QCOMPARE(item.quantity, 2.0);
        QCOMPARE(item.course, CourseType::dessert);
        QCOMPARE(item.status, KitchenStatus::served);
        QCOMPARE(item.station, KitchenStation::coldKitchen);
        // Modifiers that are not texts are turned into text instead of being dropped. 2 and 3.0
        // keep their own forms, and true and null become words.
        QCOMPARE(QStringList(item.modifiers.begin(), item.modifiers.end()),
                 QStringList({"Saignant", "2", "1.5", "3.0", "true", "null"}));

        // Broken inner JSON, or inner JSON that is not a list, gives no modifiers and does not
        // raise, so the rest of the item can still be read.
        QVERIFY(KitchenOrderItem::fromMap(json("{'modifiers_json': '[oops'}")).modifiers.empty());
        QVERIFY(KitchenOrderItem::fromMap(json("{'modifiers_json': '{}'}")).modifiers.empty());
        QCOMPARE(KitchenOrderItem::fromMap(json("{'station': 'sushi'}")).station, KitchenStation::hotKitchen);
    }

    // Sets a few fields and leaves the rest at their defaults, so the expected maps also show how
    // unset values are written.
    void writers() {
        KitchenOrder order;
        order.id = QStringLiteral("k1");
        order.createdAt = DateTime::fromLocalFields(2024, 5, 1, 12, 30, 5, 250000).value();
        order.status = KitchenStatus::preparing;
        order.isPaid = true;
        // Names just the id; the members left out of a designated initialiser take their default
        // values.
        order.items.push_back(KitchenOrderItem{.id = QStringLiteral("i1")});

        const Json map = order.toMap();
        // The key order is part of the check. The items have no key here: toMap covers the
        // ticket's own fields.
        QCOMPARE(keysOf(map),
                 QStringList({"id", "order_number", "order_type", "table_id", "table_name", "floor_name",
                              "server_name", "created_at", "status", "tent_number", "general_notes",
                              "guest_count", "station", "is_void_notice", "void_reason", "is_paid", "sale_id",
                              "daily_call_number", "show_on_tv"}));
        // Unset optionals are written as null instead of being left out, and flags are written as
        // 0 or 1. The local time has no Z, and its 250000 microseconds come out as three digits,
        // .250.
        QCOMPARE(dumped(map),
                 dumped(json("{'id': 'k1', 'order_number': '#01', 'order_type': 'dineIn', 'table_id': null, "
                             "'table_name': null, 'floor_name': null, 'server_name': 'Serveur', "
                             "'created_at': '2024-05-01T12:30:05.250', 'status': 'preparing', "
                             "'tent_number': null, 'general_notes': null, 'guest_count': 0, 'station': null, "
                             "'is_void_notice': 0, 'void_reason': null, 'is_paid': 1, 'sale_id': null, "
                             "'daily_call_number': null, 'show_on_tv': 0}")));

        const Json network = order.toNetworkMap();
        // toNetworkMap gives the same keys in the same order and appends items at the end.
        QCOMPARE(keysOf(network), keysOf(map) << QStringLiteral("items"));
        // Even an item with nothing but an id writes its full set of keys. Its modifiers go out as
        // the text '[]', not as a nested list, which matches what the item reader expects.
        QCOMPARE(dumped(network.at("items")),
                 dumped(json("[{'id': 'i1', 'kitchen_order_id': '', 'product_id': 0, "
                             "'product_ref': '', 'product_label': '', 'quantity': 1.0, "
                             "'course': 'main', 'status': 'pending', "
                             "'modifiers_json': '[]', 'notes': null, "
                             "'station': 'hotKitchen', 'prepared_at': null}]")));
        // A ticket without items still writes an empty list, not null.
        QCOMPARE(dumped(KitchenOrder{}.toNetworkMap().at("items")), QStringLiteral("[]"));
    }

    // Gives each of the ticket's fields a value other than its default, so a field lost in writing
    // or reading shows up as a difference instead of being hidden by a default.
    void roundTrip() {
        KitchenOrder order;
        order.id = QStringLiteral("demo_kiosk_3");
        order.orderNumber = QStringLiteral("#3");
        order.orderType = QStringLiteral("kiosk");
        order.tableId = QStringLiteral("t2");
        order.tableName = QStringLiteral("Table 2");
        order.floorName = QStringLiteral("Terrasse");
        order.serverName = QStringLiteral("Borne Démo");
        // The microseconds do not end in zeros, so a loss of precision on the way would show in
        // the comparison of createdAt below.
        order.createdAt = DateTime::fromLocalFields(2024, 12, 31, 23, 59, 58, 123456).value();
        order.status = KitchenStatus::held;
        order.tentNumber = QStringLiteral("12");
        order.generalNotes = QStringLiteral("Allergie: noix");
        order.guestCount = 4;
        order.station = KitchenStation::bar;
        order.isVoidNotice = true;
        order.voidReason = QStringLiteral("client parti");
        order.isPaid = true;
        order.saleId = QStringLiteral("s1");
        order.dailyCallNumber = 77;
        order.showOnTv = true;
        // The first item is filled in completely and uses a UTC time, while the ticket's is local,
        // so both kinds pass through one round trip. The second item keeps its defaults.
        order.items.push_back(
            KitchenOrderItem{.id = QStringLiteral("i1"),
                             .kitchenOrderId = order.id,
                             .productId = 9,
                             .productRef = QStringLiteral("STK"),
                             .productLabel = QStringLiteral("Steak"),
                             .quantity = 1.5,
                             .course = CourseType::side,
                             .status = KitchenStatus::ready,
                             .modifiers = {QStringLiteral("Saignant"), QStringLiteral("Poivre")},
                             .notes = QStringLiteral("sans sel"),
                             .station = KitchenStation::grill,
                             .preparedAt = DateTime::fromUtcFields(2024, 1, 2, 3, 4, 5, 6).value()});
        order.items.push_back(KitchenOrderItem{.id = QStringLiteral("i2")});

        const Json written = order.toNetworkMap();
        // The time passed in differs from the one set above, so a createdAt that failed to parse
        // would not match.
        const KitchenOrder back = KitchenOrder::fromMap(written, fixedNow);
        // Compares the written form of both tickets, which covers the nested items in one check.
        QCOMPARE(dumped(back.toNetworkMap()), dumped(written));
        QCOMPARE(back.createdAt, order.createdAt);
        QCOMPARE(back.items[0].preparedAt, order.items[0].preparedAt);
        // The Z in the text has to bring the time back as UTC; read as local, it would be another
        // instant on most machines.
        QVERIFY(back.items[0].preparedAt->isUtc());
        // Six digits are written when three cannot hold the fraction: 6 microseconds become
        // .000006, whereas 250000 gave .250 in the writers test.
        QCOMPARE(QString::fromStdString(written.at("items").at(0).at("prepared_at").get<std::string>()),
                 QStringLiteral("2024-01-02T03:04:05.000006Z"));
        QCOMPARE(back.items[0].modifiers, order.items[0].modifiers);
        QCOMPARE(back.station, order.station);

        // The ticket's own map reads back without its items.
        QVERIFY(KitchenOrder::fromMap(order.toMap(), fixedNow).items.empty());
        // Without items the ticket still round trips through toMap, so the missing key does not
        // disturb the other fields.
        QCOMPARE(dumped(KitchenOrder::fromMap(order.toMap(), fixedNow).toMap()), dumped(order.toMap()));
    }

    void copies() {
        KitchenOrder order;
        order.items = {itemAt(KitchenStation::bar)};
        // Only the status is named in the change, so the single item is carried over and order
        // itself keeps its own status.
        const KitchenOrder ready = order.copyWith({.status = KitchenStatus::ready});
        QCOMPARE(ready.status, KitchenStatus::ready);
        QCOMPARE(ready.items.size(), size_t(1));
        // An empty list counts as a change and clears the items, which differs from not naming
        // them, as in the copy above.
        const KitchenOrder emptied = order.copyWith({.items = std::vector<KitchenOrderItem>{}});
        QVERIFY(emptied.items.empty());
        // Still pending, because the copy is made from order, which the earlier copy to ready did
        // not touch.
        QCOMPARE(emptied.status, KitchenStatus::pending);

        const DateTime earlier = DateTime::fromLocalFields(2024, 5, 1, 12, 0, 0).value();
        const DateTime later = DateTime::fromLocalFields(2024, 5, 1, 12, 5, 0).value();
        KitchenOrderItem item;
        item.preparedAt = earlier;
        // With no time given the existing preparation time is kept; the calls below show a given
        // time replacing it, and an item without one staying without.
        const KitchenOrderItem kept = item.copyWith(KitchenStatus::ready);
        QCOMPARE(kept.status, KitchenStatus::ready);
        QCOMPARE(kept.preparedAt, std::optional<DateTime>(earlier));
        QCOMPARE(item.copyWith(KitchenStatus::served, later).preparedAt, std::optional<DateTime>(later));
        QVERIFY(!KitchenOrderItem{}.copyWith(KitchenStatus::preparing).preparedAt);
    }
};

// Runs without a GUI application, which is enough for these tests of values and text.
QTEST_GUILESS_MAIN(TestKitchenOrder)
#include "tst_kitchen_order.moc"
