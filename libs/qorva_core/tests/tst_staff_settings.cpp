/*
 * Checks how two staff settings records are read from a JSON map, written back and compared. Most
 * cases build a small map from JSON text, pass it to fromMap and look at the resulting fields. The
 * later cases start from a record, send it through toMap, sometimes lay a partial snapshot over
 * the result, and read it again. Together they fix three rules: a missing or unrecognised value
 * falls back to a default, a written record reads back equal, and equal records hash alike.
 */
#include "models/restaurant/table_access_config.h"
#include "models/restaurant/waiter_pay_config.h"

#include <QSet>
#include <QTest>

using namespace qorva;

namespace {

// Unwraps the parse result without checking it, so the text passed in must be valid JSON. A bare
// literal such as 0 or "no" in quotes is a whole document here, not just an object.
Json parse(const QString& text) {
    return parseJson(text.toStdString()).value();
}

// A map holding `literal` (JSON text) under `key`; "<absent>" leaves the map empty.
Json holding(const QString& key, const QString& literal) {
    // Starting from an explicit object means the absent case yields {} rather than a null value.
    // Absent and null stay separate inputs: "null" gives a map that has the key with a null value.
    Json map = Json::object();
    if (literal != u"<absent>")
        map[key.toStdString()] = parse(literal);
    return map;
}

// The keys of `map` in order.
QStringList keysOf(const Json& map) {
    // The order is whatever the map iterates in. The key lists expected further down are not
    // alphabetical, so they match only while Json keeps insertion order.
    QStringList keys;
    for (const auto& [key, value] : map.items())
        keys << QString::fromStdString(key);
    return keys;
}

// The snapshot's values of `overlay` put over `base`.
Json merged(Json base, const Json& overlay) {
    // The merge is shallow: each overlay value replaces the whole value under its key, and a null
    // would be stored as null rather than remove the key. The base is taken by value, so the
    // caller's map is untouched.
    for (const auto& [key, value] : overlay.items())
        base[key] = value;
    return base;
}

} // namespace

// Qt Test runs each private slot as a test, and calls a slot once per row when a slot of the same
// name ending in _data exists. The class has no fields, so no test relies on what another left
// behind.
class TestStaffSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyMapGivesBuiltInDefaults() {
        const TableAccessConfig access = TableAccessConfig::fromMap(Json::object());
        QCOMPARE(access.waiterTableAccessMode, WaiterTableAccessMode::allAccess);
        QVERIFY(access.allowOpenUnassignedTables);
        QVERIFY(access.hideOtherWaitersAmounts);
        QVERIFY(access.allowManagerOverrideLockedTable);
        // Ties the fallbacks used by fromMap to the values of a default-constructed record. If a
        // default is changed in one place only, this comparison fails even when the single checks
        // above are adjusted.
        QVERIFY(access == TableAccessConfig());

        const WaiterPayConfig pay = WaiterPayConfig::fromMap(Json::object());
        QVERIFY(!pay.waiterPayEnabled);
        QVERIFY(pay.waiterPayAllowCash);
        QVERIFY(pay.waiterPayAllowCard);
        QVERIFY(pay.waiterPayAllowMixed);
        QVERIFY(pay.waiterPayAutoPrintReceipt);
        QVERIFY(pay.waiterPayRequireOpenShift);
        QVERIFY(!pay.waiterPayEnableTips);
        QVERIFY(!pay.waiterPayAllowAllWaiters);
        QVERIFY(pay == WaiterPayConfig());
    }

    // One flag whose default is true and one whose default is false, through the parsed flag rule.
    void parsedFlags_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<bool>("defaultTrueFlag");
        QTest::addColumn<bool>("defaultFalseFlag");
        // The two result columns together tell parsing from falling back. Equal results mean the
        // literal was understood; true followed by false means it was ignored and each flag kept
        // its own default.
        QTest::newRow("absent") << "<absent>" << true << false;
        QTest::newRow("null") << "null" << true << false;
        QTest::newRow("false") << "false" << false << false;
        QTest::newRow("true") << "true" << true << true;
        QTest::newRow("0") << "0" << false << false;
        QTest::newRow("0.0") << "0.0" << false << false;
        QTest::newRow("2") << "2" << true << true;
        // A fraction counts as non-zero. Cutting the number down to an integer first would turn
        // -0.5 into 0 and give false.
        QTest::newRow("-0.5") << "-0.5" << true << true;
        // Text is matched without regard to case or surrounding spaces, but only true, false, 1
        // and 0 are recognised. Words such as yes and no, and even "2", give the default, although
        // the number 2 means true.
        QTest::newRow("text FALSE padded") << R"("  FALSE ")" << false << false;
        QTest::newRow("text 0") << R"("0")" << false << false;
        QTest::newRow("text 1") << R"("1")" << true << true;
        QTest::newRow("text True") << R"("True")" << true << true;
        QTest::newRow("text no") << R"("no")" << true << false;
        QTest::newRow("text yes") << R"("yes")" << true << false;
        QTest::newRow("text 2") << R"("2")" << true << false;
        // Containers are not searched for a flag: neither the 0 in the list nor the false in the
        // map has an effect.
        QTest::newRow("list") << "[0]" << true << false;
        QTest::newRow("map") << R"({"v": false})" << true << false;
    }
    void parsedFlags() {
        QFETCH(QString, literal);
        QFETCH(bool, defaultTrueFlag);
        QFETCH(bool, defaultFalseFlag);
        // The same literal goes through both records, so their flag rules cannot drift apart
        // unnoticed.
        QCOMPARE(TableAccessConfig::fromMap(holding("allow_open_unassigned_tables", literal))
                     .allowOpenUnassignedTables,
                 defaultTrueFlag);
        QCOMPARE(WaiterPayConfig::fromMap(holding("waiter_pay_allow_card", literal)).waiterPayAllowCard,
                 defaultTrueFlag);
        QCOMPARE(WaiterPayConfig::fromMap(holding("waiter_pay_enabled", literal)).waiterPayEnabled,
                 defaultFalseFlag);
    }

    // Because each value is the opposite of the default, a key that fromMap misspelt or left out
    // would leave its field at the default and fail here. The values also mix booleans, numbers
    // and text.
    void eachKeyReachesItsField() {
        // Every flag turned away from its default, one key each.
        const TableAccessConfig access = TableAccessConfig::fromMap(parse(R"({
            "waiter_table_access_mode": "hide_others", "allow_open_unassigned_tables": false,
            "hide_other_waiters_amounts": 0, "allow_manager_override_locked_table": "false"})"));
        QCOMPARE(access.waiterTableAccessMode, WaiterTableAccessMode::hideOthers);
        QVERIFY(!access.allowOpenUnassignedTables);
        QVERIFY(!access.hideOtherWaitersAmounts);
        QVERIFY(!access.allowManagerOverrideLockedTable);

        const WaiterPayConfig pay = WaiterPayConfig::fromMap(parse(R"({"waiter_pay_enabled": true,
            "waiter_pay_allow_cash": false, "waiter_pay_allow_card": 0, "waiter_pay_allow_mixed": "0",
            "waiter_pay_auto_print_receipt": false, "waiter_pay_require_open_shift": false,
            "waiter_pay_enable_tips": 1, "waiter_pay_allow_all_waiters": "TRUE"})"));
        QVERIFY(pay.waiterPayEnabled);
        QVERIFY(!pay.waiterPayAllowCash);
        QVERIFY(!pay.waiterPayAllowCard);
        QVERIFY(!pay.waiterPayAllowMixed);
        QVERIFY(!pay.waiterPayAutoPrintReceipt);
        QVERIFY(!pay.waiterPayRequireOpenShift);
        QVERIFY(pay.waiterPayEnableTips);
        QVERIFY(pay.waiterPayAllowAllWaiters);
    }

    void accessModeFromString_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("expected");
        // Expected values are the text from enumDebugText, the type name, a dot and the
        // enumerator, so a failing row shows readable names. Absent, null, unknown text and
        // numbers all give allAccess.
        QTest::newRow("absent") << "<absent>"
                                << "WaiterTableAccessMode.allAccess";
        QTest::newRow("null") << "null"
                              << "WaiterTableAccessMode.allAccess";
        QTest::newRow("allAccess") << R"("allAccess")"
                                   << "WaiterTableAccessMode.allAccess";
        QTest::newRow("unknown") << R"("everyone")"
                                 << "WaiterTableAccessMode.allAccess";
        QTest::newRow("number") << "2"
                                << "WaiterTableAccessMode.allAccess";
        // Each of the other modes accepts several spellings, with and without underscores, and
        // older-style aliases such as locked lead to the same enumerator. Case and outer spaces do
        // not matter, as the last row shows.
        QTest::newRow("visibleLocked") << R"("visibleLocked")"
                                       << "WaiterTableAccessMode.visibleLocked";
        QTest::newRow("visible_locked") << R"("visible_locked")"
                                        << "WaiterTableAccessMode.visibleLocked";
        QTest::newRow("locked") << R"("locked")"
                                << "WaiterTableAccessMode.visibleLocked";
        QTest::newRow("hideOthers") << R"("hideOthers")"
                                    << "WaiterTableAccessMode.hideOthers";
        QTest::newRow("hide_others") << R"("hide_others")"
                                     << "WaiterTableAccessMode.hideOthers";
        QTest::newRow("AssignedOnlyHidden") << R"("AssignedOnlyHidden")"
                                            << "WaiterTableAccessMode.hideOthers";
        QTest::newRow("assigned_only_hidden") << R"("assigned_only_hidden")"
                                              << "WaiterTableAccessMode.hideOthers";
        QTest::newRow("ownOrdersOnly") << R"("ownOrdersOnly")"
                                       << "WaiterTableAccessMode.ownOrdersOnly";
        QTest::newRow("own_orders_only") << R"("own_orders_only")"
                                         << "WaiterTableAccessMode.ownOrdersOnly";
        QTest::newRow("privateorders") << R"("privateorders")"
                                       << "WaiterTableAccessMode.ownOrdersOnly";
        QTest::newRow("Private_Orders padded") << R"(" Private_Orders ")"
                                               << "WaiterTableAccessMode.ownOrdersOnly";
    }
    void accessModeFromString() {
        QFETCH(QString, literal);
        QFETCH(QString, expected);
        const auto mode =
            TableAccessConfig::fromMap(holding("waiter_table_access_mode", literal)).waiterTableAccessMode;
        QCOMPARE(enumDebugText(mode), expected);
    }

    void tipsFallBackToTheOlderKey_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<bool>("tips");
        // The tips flag has two possible keys. waiter_pay_enable_tips decides whenever it holds a
        // recognised flag, even false; otherwise enable_tips is tried, and if that is unusable too
        // the result is the default, false.
        QTest::newRow("neither") << "{}" << false;
        QTest::newRow("enable_tips alone") << R"({"enable_tips": true})" << true;
        QTest::newRow("enable_tips as text 1") << R"({"enable_tips": "1"})" << true;
        QTest::newRow("own key false wins")
            << R"({"enable_tips": true, "waiter_pay_enable_tips": false})" << false;
        QTest::newRow("own key true wins")
            << R"({"enable_tips": false, "waiter_pay_enable_tips": true})" << true;
        // Being present is not enough to win: "maybe" and null are not flags, so the true under
        // enable_tips is used.
        QTest::newRow("own key unrecognised")
            << R"({"enable_tips": true, "waiter_pay_enable_tips": "maybe"})" << true;
        QTest::newRow("own key null") << R"({"enable_tips": true, "waiter_pay_enable_tips": null})" << true;
        QTest::newRow("both unrecognised")
            << R"({"enable_tips": "maybe", "waiter_pay_enable_tips": []})" << false;
    }
    void tipsFallBackToTheOlderKey() {
        QFETCH(QString, map);
        QFETCH(bool, tips);
        QCOMPARE(WaiterPayConfig::fromMap(parse(map)).waiterPayEnableTips, tips);
    }

    void toMapWritesTheKeysInOrder() {
        QCOMPARE(keysOf(TableAccessConfig().toMap()),
                 QStringList({"waiter_table_access_mode", "allow_open_unassigned_tables",
                              "hide_other_waiters_amounts", "allow_manager_override_locked_table"}));
        // Compares the full text, which also fixes the values: the mode is written as its
        // enumerator name and the flags as JSON booleans.
        QCOMPARE(
            dumpJson(TableAccessConfig().toMap()),
            std::string(R"({"waiter_table_access_mode":"allAccess","allow_open_unassigned_tables":true,)"
                        R"("hide_other_waiters_amounts":true,"allow_manager_override_locked_table":true})"));

        WaiterPayConfig pay;
        // Tips are off by default, so turning them on shows that toMap writes the field's value
        // and not a constant. The key list below has no enable_tips: that key is read but not
        // written.
        pay.waiterPayEnableTips = true;
        const Json map = pay.toMap();
        QCOMPARE(keysOf(map), QStringList({"waiter_pay_enabled", "waiter_pay_allow_cash",
                                           "waiter_pay_allow_card", "waiter_pay_allow_mixed",
                                           "waiter_pay_auto_print_receipt", "waiter_pay_require_open_shift",
                                           "waiter_pay_enable_tips", "waiter_pay_allow_all_waiters"}));
        for (const auto& [key, value] : map.items())
            QVERIFY2(value.is_boolean(), key.c_str());
        // The const map cannot insert a missing key, so this lookup needs the key to exist. The
        // key comparison above leaves the slot on failure, so the line is reached only when it
        // does.
        QVERIFY(map["waiter_pay_enable_tips"].get<bool>());
    }

    void accessRoundTrip_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("flags");
        // Makes 4 × 5 = 20 rows. The cast relies on the four modes having the values 0 to 3, so a
        // new mode needs a higher limit here to be covered.
        for (int mode = 0; mode < 4; ++mode)
            for (int flags : {0, 0b001, 0b010, 0b100, 0b111})
                QTest::addRow("%s flags %d", qPrintable(enumName(static_cast<WaiterTableAccessMode>(mode))),
                              flags)
                    << mode << flags;
    }
    void accessRoundTrip() {
        QFETCH(int, mode);
        QFETCH(int, flags);
        TableAccessConfig c;
        c.waiterTableAccessMode = static_cast<WaiterTableAccessMode>(mode);
        // Each flag takes one bit, and any non-zero result becomes true. For flags 0b100 the
        // record has only allowManagerOverrideLockedTable on, since 4 & 4 is 4 while the other two
        // masks give 0.
        c.allowOpenUnassignedTables = flags & 0b001;
        c.hideOtherWaitersAmounts = flags & 0b010;
        c.allowManagerOverrideLockedTable = flags & 0b100;
        const TableAccessConfig back = TableAccessConfig::fromMap(c.toMap());
        // The flags default to true, so rows with false flags show that a written false survives
        // the trip and is not replaced by the default.
        QVERIFY(back == c);
        QCOMPARE(qHash(back), qHash(c));
        QCOMPARE(dumpJson(back.toMap()), dumpJson(c.toMap()));
    }

    void payRoundTrip_data() {
        QTest::addColumn<int>("flags");
        QTest::newRow("all off") << 0;
        QTest::newRow("all on") << 0xFF;
        // Single-bit rows reveal two fields that share a key, because they would read back with
        // the same value. The inverted rows do the same from the other side: for bit 2, 0xFF & ~4
        // is 0xFB, everything on but waiterPayAllowCard.
        for (int bit = 0; bit < 8; ++bit)
            QTest::addRow("only bit %d", bit) << (1 << bit);
        for (int bit = 0; bit < 8; ++bit)
            QTest::addRow("all but bit %d", bit) << (0xFF & ~(1 << bit));
    }
    void payRoundTrip() {
        QFETCH(int, flags);
        WaiterPayConfig c;
        // Position in the array is the bit number, from bit 0 for waiterPayEnabled to bit 7 for
        // waiterPayAllowAllWaiters. The pointers refer into c, so the loop fills the record before
        // toMap reads it. A new flag needs an entry here and wider limits in both loops and the
        // data rows.
        bool* fields[] = {&c.waiterPayEnabled,    &c.waiterPayAllowCash,        &c.waiterPayAllowCard,
                          &c.waiterPayAllowMixed, &c.waiterPayAutoPrintReceipt, &c.waiterPayRequireOpenShift,
                          &c.waiterPayEnableTips, &c.waiterPayAllowAllWaiters};
        for (int bit = 0; bit < 8; ++bit)
            *fields[bit] = flags & (1 << bit);
        const WaiterPayConfig back = WaiterPayConfig::fromMap(c.toMap());
        QVERIFY(back == c);
        QCOMPARE(qHash(back), qHash(c));
    }

    void snapshotMergeKeepsOtherValues() {
        // As the client merges a snapshot that carries only some of the keys.
        const WaiterPayConfig current;
        // The snapshot is laid over the written current record because fromMap knows nothing of
        // earlier state: given the snapshot alone, it would set every missing key to its default.
        const WaiterPayConfig next =
            WaiterPayConfig::fromMap(merged(current.toMap(), parse(R"({"waiter_pay_allow_cash": false})")));
        WaiterPayConfig expected;
        expected.waiterPayAllowCash = false;
        QVERIFY(next == expected);
        // Both operators are called on purpose, to check that == and != agree.
        QVERIFY(!(next == current));
        QVERIFY(next != current);

        // The older tips key in a later snapshot loses to the written waiter_pay_enable_tips.
        WaiterPayConfig tipsOff;
        // toMap has already written waiter_pay_enable_tips as false, and a recognised value there
        // beats enable_tips. The merged map holds both keys, yet tips stay off.
        QVERIFY(WaiterPayConfig::fromMap(merged(tipsOff.toMap(), parse(R"({"enable_tips": true})"))) ==
                tipsOff);

        TableAccessConfig access;
        // A mode other than the default makes the check meaningful: had the merge lost the current
        // value, the result would be allAccess.
        access.waiterTableAccessMode = WaiterTableAccessMode::ownOrdersOnly;
        const TableAccessConfig nextAccess = TableAccessConfig::fromMap(
            merged(access.toMap(), parse(R"({"hide_other_waiters_amounts": "0"})")));
        QCOMPARE(nextAccess.waiterTableAccessMode, WaiterTableAccessMode::ownOrdersOnly);
        QVERIFY(!nextAccess.hideOtherWaitersAmounts);
        QVERIFY(nextAccess.allowOpenUnassignedTables);
        QVERIFY(nextAccess != access);
    }

    void equalityAndHash() {
        // Read from flags written differently, the records are equal and hash alike.
        const auto a =
            WaiterPayConfig::fromMap(parse(R"({"waiter_pay_enabled": true, "waiter_pay_allow_cash": 0})"));
        const auto b = WaiterPayConfig::fromMap(
            parse(R"({"waiter_pay_enabled": 1, "waiter_pay_allow_cash": " false"})"));
        QVERIFY(a == b);
        QCOMPARE(qHash(a), qHash(b));
        // Equal records must also hash alike under a non-zero seed, as hash containers may pass
        // one.
        QCOMPARE(qHash(a, 17), qHash(b, 17));

        const auto c = TableAccessConfig::fromMap(parse(R"({"waiter_table_access_mode": "LOCKED",
            "allow_open_unassigned_tables": true})"));
        const auto d = TableAccessConfig::fromMap(parse(R"({"waiter_table_access_mode": "visibleLocked",
            "allow_open_unassigned_tables": "1"})"));
        QVERIFY(c == d);
        QCOMPARE(qHash(c), qHash(d));

        // Every field takes part: a change in any one breaks equality.
        const WaiterPayConfig base;
        bool WaiterPayConfig::*payFields[] = {
            &WaiterPayConfig::waiterPayEnabled,          &WaiterPayConfig::waiterPayAllowCash,
            &WaiterPayConfig::waiterPayAllowCard,        &WaiterPayConfig::waiterPayAllowMixed,
            &WaiterPayConfig::waiterPayAutoPrintReceipt, &WaiterPayConfig::waiterPayRequireOpenShift,
            &WaiterPayConfig::waiterPayEnableTips,       &WaiterPayConfig::waiterPayAllowAllWaiters};
        // The set starts with the base record, and each pass adds a copy with exactly one flag
        // flipped. A field left out of == would make its copy equal to the base and fail the check
        // inside the loop.
        QSet<WaiterPayConfig> distinctPay{base};
        for (auto field : payFields) {
            WaiterPayConfig changed = base;
            changed.*field = !(base.*field);
            QVERIFY(changed != base);
            distinctPay.insert(changed);
        }
        // The base plus eight single-flag variants gives 9. This also shows that the variants
        // differ from one another, not just from the base. Colliding hashes alone would not lower
        // the count, since the set also compares with ==.
        QCOMPARE(distinctPay.size(), 9);

        const TableAccessConfig accessBase;
        bool TableAccessConfig::*accessFields[] = {&TableAccessConfig::allowOpenUnassignedTables,
                                                   &TableAccessConfig::hideOtherWaitersAmounts,
                                                   &TableAccessConfig::allowManagerOverrideLockedTable};
        QSet<TableAccessConfig> distinctAccess{accessBase};
        for (auto field : accessFields) {
            TableAccessConfig changed = accessBase;
            changed.*field = !(accessBase.*field);
            QVERIFY(changed != accessBase);
            distinctAccess.insert(changed);
        }
        // The mode is not a bool and so cannot go through the member pointer array; it is changed
        // separately. The set then holds the base, three flag variants and this one, 5 in all.
        TableAccessConfig otherMode = accessBase;
        otherMode.waiterTableAccessMode = WaiterTableAccessMode::hideOthers;
        QVERIFY(otherMode != accessBase);
        distinctAccess.insert(otherMode);
        QCOMPARE(distinctAccess.size(), 5);
    }
};

// Generates a main function with a core application only, so the tests run without a display. The
// moc output is included after the class because Q_OBJECT is used in a source file and the
// generated code needs the full class definition.
QTEST_GUILESS_MAIN(TestStaffSettings)
#include "tst_staff_settings.moc"
