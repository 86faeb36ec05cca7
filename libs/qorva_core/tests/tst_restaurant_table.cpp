/*
 * Pins down how restaurant tables and floors are built from JSON maps: the defaults, the accepted
 * spellings and the inputs that raise an error. Most tests parse a JSON literal, pass the map to
 * fromMap and compare the resulting fields, often with one key set so that the others take their
 * defaults. Three attitudes to bad input are kept apart: numeric keys throw DomainTypeError,
 * waiter ids and the seating time become empty, and enumerations fall back to a default value. The
 * _data slots supply rows to the slots of the same name.
 */
#include "models/restaurant/restaurant_table.h"

#include <QTest>

using namespace qorva;

// Both optionals are used as column types below, and Qt Test needs them declared as meta types at
// global scope first.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<DateTime>)

namespace {

Json parse(const QString& text) {
    return parseJson(text.toStdString()).value();
}

// A map holding `literal` (JSON text) under `key`; "<absent>" leaves the map empty.
Json holding(const QString& key, const QString& literal) {
    // The map starts as an empty object, so "<absent>" tests a missing key while the literal
    // "null" tests a present key without a value.
    Json map = Json::object();
    if (literal != u"<absent>")
        map[key.toStdString()] = parse(literal);
    return map;
}

} // namespace

class TestRestaurantTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both rows feed the same assertions, which fixes the rule that an explicit null means the
    // same as a missing key.
    void emptyMapGivesDefaults_data() {
        QTest::addColumn<QString>("map");
        QTest::newRow("empty map") << "{}";
        QTest::newRow("all null") << R"({"id": null, "floor_id": null, "number_or_name": null, "seats": null,
            "shape": null, "pos_x": null, "pos_y": null, "width": null, "height": null, "status": null,
            "active_order_id": null, "active_order_number": null, "waiter_name": null,
            "active_waiter_id": null, "assigned_waiter_id": null, "assigned_waiter_name": null,
            "seated_at": null, "total_amount": null, "guest_count": null, "notes": null,
            "table_kind": null, "billiard_billing_mode": null, "hourly_rate": null,
            "night_hourly_rate": null, "per_game_rate": null, "relay_type": null, "relay_host": null,
            "relay_channel": null, "relay_trigger_mode": null})";
    }
    // The identifiers default to empty text, while the optional fields stay nullopt, so a caller
    // can tell an unset waiter or note from an empty one.
    void emptyMapGivesDefaults() {
        QFETCH(QString, map);
        const RestaurantTable t = RestaurantTable::fromMap(parse(map));
        QCOMPARE(t.id, QString());
        QCOMPARE(t.floorId, QString());
        // A table without a name still gets a visible label.
        QCOMPARE(t.numberOrName, QStringLiteral("T1"));
        QCOMPARE(t.seats, 4);
        QCOMPARE(t.shape, TableShape::square);
        QCOMPARE(t.posX, 100.0);
        QCOMPARE(t.posY, 100.0);
        QCOMPARE(t.width, 110.0);
        QCOMPARE(t.height, 110.0);
        QCOMPARE(t.status, TableStatus::free);
        QCOMPARE(t.activeOrderId, std::nullopt);
        QCOMPARE(t.activeOrderNumber, std::nullopt);
        QCOMPARE(t.waiterName, std::nullopt);
        QCOMPARE(t.activeWaiterId, std::nullopt);
        QCOMPARE(t.assignedWaiterId, std::nullopt);
        QCOMPARE(t.assignedWaiterName, std::nullopt);
        QVERIFY(!t.seatedAt);
        QCOMPARE(t.totalAmount, 0.0);
        QCOMPARE(t.guestCount, 0);
        QCOMPARE(t.notes, std::nullopt);
        QCOMPARE(t.tableKind, TableKind::dining);
        QCOMPARE(t.billiardBillingMode, BilliardBillingMode::hourly);
        // The rates have non-zero defaults except the night rate, so a map without prices still
        // yields an hourly rate of 60 and a per-game rate of 10.
        QCOMPARE(t.hourlyRate, 60.0);
        QCOMPARE(t.nightHourlyRate, 0.0);
        QCOMPARE(t.perGameRate, 10.0);
        QCOMPARE(t.relayType, BilliardRelayType::none);
        QCOMPARE(t.relayHost, std::nullopt);
        QCOMPARE(t.relayChannel, 1);
        QCOMPARE(t.relayTriggerMode, BilliardRelayTriggerMode::lampOnOff);
    }

    // Each value here differs from the field's default, so a key that is skipped or misspelled in
    // fromMap shows up as a failed comparison.
    void readsEveryKey() {
        const RestaurantTable t = RestaurantTable::fromMap(parse(R"({"id": 12, "floor_id": "f2",
            "number_or_name": " B3 ", "seats": 6.9, "shape": "Banquette", "pos_x": 12, "pos_y": 40.5,
            "width": 220, "height": 90.25, "status": "OCCUPEE", "active_order_id": 501,
            "active_order_number": "A-17", "waiter_name": "Samir", "active_waiter_id": "12",
            "assigned_waiter_id": 8.0, "assigned_waiter_name": "Lina",
            "seated_at": "2024-05-01T19:45:00Z", "total_amount": 348.5, "guest_count": 5,
            "notes": "anniversaire", "table_kind": " billiard ", "billiard_billing_mode": "Partie",
            "hourly_rate": 70, "night_hourly_rate": 90.5, "per_game_rate": 15,
            "relay_type": "HTTP", "relay_host": "192.0.2.10", "relay_channel": 3,
            "relay_trigger_mode": "Pulse"})"));
        // Identifiers are kept as text whatever their JSON type, so the number 12 becomes "12";
        // the order id 501 below is treated the same way.
        QCOMPARE(t.id, QStringLiteral("12"));
        QCOMPARE(t.floorId, QStringLiteral("f2"));
        // The spaces around the name are data and must be kept, unlike those around the table kind
        // further down.
        QCOMPARE(t.numberOrName, QStringLiteral(" B3 "));
        // Numeric fields that hold integers cut the fraction, so 6.9 gives 6 and not 7.
        QCOMPARE(t.seats, 6);
        QCOMPARE(t.shape, TableShape::booth);
        QCOMPARE(t.posX, 12.0);
        QCOMPARE(t.posY, 40.5);
        QCOMPARE(t.width, 220.0);
        QCOMPARE(t.height, 90.25);
        QCOMPARE(t.status, TableStatus::occupied);
        QCOMPARE(t.activeOrderId, QStringLiteral("501"));
        QCOMPARE(t.activeOrderNumber, QStringLiteral("A-17"));
        QCOMPARE(t.waiterName, QStringLiteral("Samir"));
        // The waiter id arrives as the text "12" and is still read as a number; seats given as
        // text would throw instead.
        QCOMPARE(t.activeWaiterId, 12);
        QCOMPARE(t.assignedWaiterId, 8);
        QCOMPARE(t.assignedWaiterName, QStringLiteral("Lina"));
        // The trailing Z makes this a UTC time, so the expected value is built from UTC fields and
        // does not depend on the machine's time zone.
        QCOMPARE(t.seatedAt, DateTime::fromUtcFields(2024, 5, 1, 19, 45));
        QCOMPARE(t.totalAmount, 348.5);
        QCOMPARE(t.guestCount, 5);
        QCOMPARE(t.notes, QStringLiteral("anniversaire"));
        // The text is " billiard " with spaces, so the match depends on trimming first.
        QCOMPARE(t.tableKind, TableKind::billiardPool);
        // The French word "Partie", capital included, selects billing per game.
        QCOMPARE(t.billiardBillingMode, BilliardBillingMode::perGame);
        QCOMPARE(t.hourlyRate, 70.0);
        QCOMPARE(t.nightHourlyRate, 90.5);
        QCOMPARE(t.perGameRate, 15.0);
        QCOMPARE(t.relayType, BilliardRelayType::customHttp);
        QCOMPARE(t.relayHost, QStringLiteral("192.0.2.10"));
        QCOMPARE(t.relayChannel, 3);
        QCOMPARE(t.relayTriggerMode, BilliardRelayTriggerMode::coinPulse);
    }

    // Numeric keys do no conversion: text that looks like a number is as wrong as a list, and it
    // raises an error instead of quietly using the default.
    void numericKeyOfWrongTypeRaises_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("seats as numeric text") << "seats"
                                               << R"("6")";
        QTest::newRow("pos_x as boolean") << "pos_x"
                                          << "true";
        QTest::newRow("pos_y as list") << "pos_y"
                                       << "[1]";
        QTest::newRow("width as map") << "width"
                                      << R"({"v": 1})";
        QTest::newRow("height as text") << "height"
                                        << R"("110")";
        QTest::newRow("total_amount as text") << "total_amount"
                                              << R"("12.5")";
        // False is not taken as 0; a boolean is a wrong type here even where its value would match
        // the default guest count.
        QTest::newRow("guest_count as boolean") << "guest_count"
                                                << "false";
        QTest::newRow("hourly_rate as text") << "hourly_rate"
                                             << R"("60")";
        QTest::newRow("night_hourly_rate as text") << "night_hourly_rate"
                                                   << R"("0")";
        QTest::newRow("per_game_rate as list") << "per_game_rate"
                                               << "[]";
        QTest::newRow("relay_channel as text") << "relay_channel"
                                               << R"("1")";
    }
    void numericKeyOfWrongTypeRaises() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The map holds just this one key, and missing keys are known to give defaults, so the
        // exception can come only from the key in the row.
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, RestaurantTable::fromMap(holding(key, value)));
    }

    void firstBrokenKeyEndsTheRead() {
        // Both keys are wrong; the one read first is the one reported.
        const Json map = parse(R"({"relay_channel": "x", "seats": "6"})");
        // The exception's message has to be inspected, which the throw macro used above does not
        // allow. relay_channel comes first in the JSON text, yet the message must name seats, so
        // the order is set by how fromMap reads its fields. Moving those reads around can change
        // the reported key.
        try {
            RestaurantTable::fromMap(map);
            QFAIL("expected a type error");
        } catch (const DomainTypeError& e) {
            // Passing the message as the description shows which key was reported when the check
            // fails.
            QVERIFY2(QByteArray(e.what()).contains("seats"), e.what());
        }
    }

    // Waiter ids follow a looser rule than the other numbers: what cannot be read gives an empty
    // optional and never an exception in these rows.
    void looseOptionalWaiterIds_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<std::optional<qint64>>("expected");
        QTest::newRow("integer") << "12" << std::optional<qint64>(12);
        QTest::newRow("whole double") << "12.0" << std::optional<qint64>(12);
        QTest::newRow("fraction truncated") << "12.9" << std::optional<qint64>(12);
        // Truncation goes toward zero, so -12.9 gives -12; rounding down would give -13.
        QTest::newRow("negative fraction truncated") << "-12.9" << std::optional<qint64>(-12);
        QTest::newRow("text") << R"("12")" << std::optional<qint64>(12);
        QTest::newRow("text with sign and spaces") << R"(" -7 ")" << std::optional<qint64>(-7);
        // Text must be a whole number with no decimal point, so "12.0" is refused although the
        // JSON number 12.0 gives 12.
        QTest::newRow("text with a point") << R"("12.0")" << std::optional<qint64>();
        QTest::newRow("text abc") << R"("abc")" << std::optional<qint64>();
        // True is not converted to 1; it leaves the id empty.
        QTest::newRow("boolean") << "true" << std::optional<qint64>();
        QTest::newRow("null") << "null" << std::optional<qint64>();
        QTest::newRow("absent") << "<absent>" << std::optional<qint64>();
    }
    void looseOptionalWaiterIds() {
        QFETCH(QString, literal);
        QFETCH(std::optional<qint64>, expected);
        // Both waiter keys run against the same rows, so the two must keep the same reading rule.
        QCOMPARE(RestaurantTable::fromMap(holding("active_waiter_id", literal)).activeWaiterId, expected);
        QCOMPARE(RestaurantTable::fromMap(holding("assigned_waiter_id", literal)).assignedWaiterId, expected);
    }

    void seatedAt_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<std::optional<DateTime>>("expected");
        QTest::newRow("UTC") << R"("2024-05-01T12:30:05Z")" << DateTime::fromUtcFields(2024, 5, 1, 12, 30, 5);
        // Taking two hours off 14:30:05 gives 12:30:05 UTC, the same instant as in the row above.
        QTest::newRow("offset is UTC")
            << R"("2024-05-01T14:30:05+02:00")" << DateTime::fromUtcFields(2024, 5, 1, 12, 30, 5);
        // Without a zone the time is local. The last argument is in microseconds, so the .250 of a
        // second is 250000.
        QTest::newRow("no zone is local")
            << R"("2024-05-01T12:30:05.250")" << DateTime::fromLocalFields(2024, 5, 1, 12, 30, 5, 250000);
        // An unreadable time leaves the table without a seating time and does not stop the rest of
        // the map from being read.
        QTest::newRow("garbage") << R"("tomorrow")" << std::optional<DateTime>();
        QTest::newRow("empty text") << R"("")" << std::optional<DateTime>();
        QTest::newRow("list") << "[1]" << std::optional<DateTime>();
    }
    void seatedAt() {
        QFETCH(QString, literal);
        QFETCH(std::optional<DateTime>, expected);
        const auto seatedAt = RestaurantTable::fromMap(holding("seated_at", literal)).seatedAt;
        // Presence is compared first, because the text comparison below dereferences both
        // optionals.
        QCOMPARE(seatedAt.has_value(), expected.has_value());
        // The written form separates UTC from local time by its Z suffix, and a mismatch here is
        // printed as readable text.
        if (expected)
            QCOMPARE(seatedAt->toIso8601(), expected->toIso8601());
        QVERIFY(seatedAt == expected);
    }

    // "<none>" stands for no text at all.
    void enumerationsFromString_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // addRow formats the row name from the type and the text, so a failure identifies the
        // exact spelling. Qt Test stores a streamed const char* as a QString, which matches the
        // column types.
        auto row = [](const char* type, const QString& text, const char* expected) {
            QTest::addRow("%s '%s'", type, qPrintable(text)) << type << text << expected;
        };
        row("TableShape", "<none>", "TableShape.square");
        row("TableShape", "round", "TableShape.round");
        // French and English spellings lead to the same shape, and letter case is ignored.
        row("TableShape", "Ronde", "TableShape.round");
        row("TableShape", "RECTANGLE", "TableShape.rectangle");
        row("TableShape", "rectangulaire", "TableShape.rectangle");
        row("TableShape", "Banquette", "TableShape.booth");
        row("TableShape", "booth", "TableShape.booth");
        // Shapes are matched without trimming, so one leading space is enough to lose the match
        // and give square.
        row("TableShape", " round", "TableShape.square");
        row("TableShape", "oval", "TableShape.square");

        row("TableStatus", "<none>", "TableStatus.free");
        row("TableStatus", "free", "TableStatus.free");
        row("TableStatus", "OCCUPEE", "TableStatus.occupied");
        row("TableStatus", "occupied", "TableStatus.occupied");
        // Status text is not trimmed either: " occupied" becomes free. Adding trimming would
        // change which state such a table is read as.
        row("TableStatus", " occupied", "TableStatus.free");
        // This status is accepted in camel case, in snake case and as a French word.
        row("TableStatus", "kitchenSent", "TableStatus.kitchenSent");
        row("TableStatus", "kitchen_sent", "TableStatus.kitchenSent");
        row("TableStatus", "EnCuisine", "TableStatus.kitchenSent");
        row("TableStatus", "billRequested", "TableStatus.billRequested");
        row("TableStatus", "bill_requested", "TableStatus.billRequested");
        row("TableStatus", "Addition", "TableStatus.billRequested");
        row("TableStatus", "paidCleaning", "TableStatus.paidCleaning");
        row("TableStatus", "cleaning", "TableStatus.paidCleaning");
        row("TableStatus", "cleaning ", "TableStatus.free");

        row("TableKind", "<none>", "TableKind.dining");
        // Blank text is treated like missing text and gives the default kind.
        row("TableKind", "  ", "TableKind.dining");
        row("TableKind", "dining", "TableKind.dining");
        row("TableKind", "billiardPool", "TableKind.billiardPool");
        row("TableKind", "billiard_pool", "TableKind.billiardPool");
        // Table kinds, unlike shapes and statuses, are trimmed before matching.
        row("TableKind", " billiard ", "TableKind.billiardPool");
        row("TableKind", "Billard", "TableKind.billiardPool");
        row("TableKind", "pool", "TableKind.billiardPool");
        row("TableKind", "SNOOKER", "TableKind.snooker");
        row("TableKind", "consoleVip", "TableKind.consoleVip");
        row("TableKind", "console_vip", "TableKind.consoleVip");
        // Several words share one kind: "PS5", "vip" and "console" all mean consoleVip.
        row("TableKind", "PS5", "TableKind.consoleVip");
        row("TableKind", "vip", "TableKind.consoleVip");
        row("TableKind", "console", "TableKind.consoleVip");
        row("TableKind", "darts", "TableKind.dining");

        row("BilliardRelayType", "<none>", "BilliardRelayType.none");
        row("BilliardRelayType", "", "BilliardRelayType.none");
        row("BilliardRelayType", "shellyHttp", "BilliardRelayType.shellyHttp");
        // Relay types ignore both outer spaces and letter case.
        row("BilliardRelayType", " Shelly ", "BilliardRelayType.shellyHttp");
        row("BilliardRelayType", "shelly_http", "BilliardRelayType.shellyHttp");
        row("BilliardRelayType", "modbusTcp", "BilliardRelayType.modbusTcp");
        row("BilliardRelayType", "modbus", "BilliardRelayType.modbusTcp");
        row("BilliardRelayType", "modbus_tcp", "BilliardRelayType.modbusTcp");
        row("BilliardRelayType", "customHttp", "BilliardRelayType.customHttp");
        row("BilliardRelayType", "custom_http", "BilliardRelayType.customHttp");
        row("BilliardRelayType", "HTTP", "BilliardRelayType.customHttp");
        // The whole word has to match: "https" begins with the accepted "http" but still gives
        // none.
        row("BilliardRelayType", "https", "BilliardRelayType.none");

        row("BilliardRelayTriggerMode", "<none>", "BilliardRelayTriggerMode.lampOnOff");
        row("BilliardRelayTriggerMode", "lampOnOff", "BilliardRelayTriggerMode.lampOnOff");
        row("BilliardRelayTriggerMode", "coinPulse", "BilliardRelayTriggerMode.coinPulse");
        row("BilliardRelayTriggerMode", "coin_pulse", "BilliardRelayTriggerMode.coinPulse");
        row("BilliardRelayTriggerMode", " PULSE ", "BilliardRelayTriggerMode.coinPulse");
        // "coin" alone is not an accepted short form, although "pulse" is, so it falls back to the
        // lamp mode.
        row("BilliardRelayTriggerMode", "coin", "BilliardRelayTriggerMode.lampOnOff");
    }
    void enumerationsFromString() {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // A default-built view is null, which stands for no text, while a view of an empty string
        // is not null. The view only points into text, which stays alive until the comparison.
        const QStringView view = text == u"<none>" ? QStringView() : QStringView(text);
        QString actual;
        // The enumeration is a template argument fixed at compile time, so the type name from the
        // row has to be mapped to a call by hand. The last branch takes any name not matched
        // before it; a further type needs its own branch ahead of that one.
        if (type == u"TableShape")
            actual = enumDebugText(fromString<TableShape>(view));
        else if (type == u"TableStatus")
            actual = enumDebugText(fromString<TableStatus>(view));
        else if (type == u"TableKind")
            actual = enumDebugText(fromString<TableKind>(view));
        else if (type == u"BilliardRelayType")
            actual = enumDebugText(fromString<BilliardRelayType>(view));
        else
            actual = enumDebugText(fromString<BilliardRelayTriggerMode>(view));
        // The debug text includes the type name, so the check covers both the chosen enumeration
        // and its value.
        QCOMPARE(actual, expected);
    }

    // No error is raised here, in contrast to the numeric keys: a value of another type is turned
    // into text, finds no match and gives the default.
    void enumerationKeysOfOtherTypesFallBack() {
        // Enumeration keys accept any value through its text form.
        const RestaurantTable t = RestaurantTable::fromMap(parse(R"({"shape": 3, "status": true,
            "table_kind": ["pool"], "relay_type": 1.5, "relay_trigger_mode": {"a": 1}})"));
        QCOMPARE(t.shape, TableShape::square);
        QCOMPARE(t.status, TableStatus::free);
        // The list is matched as a whole, brackets included, so the accepted word "pool" inside it
        // does not count.
        QCOMPARE(t.tableKind, TableKind::dining);
        QCOMPARE(t.relayType, BilliardRelayType::none);
        QCOMPARE(t.relayTriggerMode, BilliardRelayTriggerMode::lampOnOff);
    }

    // An empty object is enough to build a usable floor, with a name, a grid size and the active
    // state.
    void floorDefaults() {
        const Floor f = Floor::fromMap(Json::object());
        QCOMPARE(f.id, QString());
        QCOMPARE(f.name, QStringLiteral("Salle"));
        QCOMPARE(f.orderIndex, 0);
        QCOMPARE(f.gridWidth, 1200.0);
        QCOMPARE(f.gridHeight, 800.0);
        QCOMPARE(f.colorHex, std::nullopt);
        // A floor is active unless its map says otherwise, so data without the key does not hide
        // it.
        QVERIFY(f.isActive);
    }

    void floorReadsEveryKey() {
        Json map = parse(R"({"id": 3, "name": "Terrasse", "order_index": 2.7, "grid_width": 1500,
            "grid_height": 640.5, "is_active": 0})");
        map["color_hex"] = "#FF8800"; // moc misreads this text inside a raw string literal
        const Floor f = Floor::fromMap(map);
        // As with tables, a numeric id is kept as text.
        QCOMPARE(f.id, QStringLiteral("3"));
        QCOMPARE(f.name, QStringLiteral("Terrasse"));
        // The order index is cut toward zero, so 2.7 gives 2.
        QCOMPARE(f.orderIndex, 2);
        QCOMPARE(f.gridWidth, 1500.0);
        QCOMPARE(f.gridHeight, 640.5);
        QCOMPARE(f.colorHex, QStringLiteral("#FF8800"));
        // The number 0 switches the floor off, against the default of true.
        QVERIFY(!f.isActive);
    }

    // The key is read as an integer flag: missing and null mean active, and of the integers listed
    // only 0 means inactive.
    void floorIsActive_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<bool>("active");
        QTest::newRow("absent") << "<absent>" << true;
        QTest::newRow("null") << "null" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("2") << "2" << true;
        // A negative number also counts as active, so the test is for non-zero and not for greater
        // than zero.
        QTest::newRow("-1") << "-1" << true;
    }
    void floorIsActive() {
        QFETCH(QString, literal);
        QFETCH(bool, active);
        QCOMPARE(Floor::fromMap(holding("is_active", literal)).isActive, active);
    }

    void floorWrongTypeRaises_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // A JSON boolean is a type error for this key, even though the field it fills is a bool.
        QTest::newRow("is_active true") << "is_active"
                                        << "true";
        QTest::newRow("is_active false") << "is_active"
                                         << "false";
        // A double is refused although it is whole, while order_index accepts 2.7 and truncates
        // it; the flag demands an integer.
        QTest::newRow("is_active 1.0") << "is_active"
                                       << "1.0";
        QTest::newRow("is_active text") << "is_active"
                                        << R"("1")";
        QTest::newRow("order_index text") << "order_index"
                                          << R"("2")";
        QTest::newRow("grid_width boolean") << "grid_width"
                                            << "true";
        QTest::newRow("grid_height list") << "grid_height"
                                          << "[800]";
    }
    void floorWrongTypeRaises() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The error must leave fromMap itself, so a caller gets no half-filled floor.
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, Floor::fromMap(holding(key, value)));
    }
};

// The tests need no window system, so this main sets up a core application only. The moc include
// below it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestRestaurantTable)
#include "tst_restaurant_table.moc"
