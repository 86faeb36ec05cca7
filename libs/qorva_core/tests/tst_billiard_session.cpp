/*
 * Checks how a billiard session is read from JSON and how its billing mode and status are read
 * from text. The session tests build a JSON map and pass it to BilliardSession::fromMap, looking
 * either at the resulting id or at the exception raised for a badly typed number. The enum tests
 * run loosely written words through fromString and compare the debug text of the member they
 * reach. Together they fix a contrast: an unknown word quietly becomes a default member, while a
 * number of the wrong type is refused.
 */
#include "models/restaurant/billiard_session.h"

#include <QTest>

using namespace qorva;

namespace {

// Also used for single values such as "60" in quotes, true or [60], so the parser has to accept
// any JSON value at the top level, not just an object.
Json parse(const QString& text) {
    return parseJson(text.toStdString()).value();
}

} // namespace

class TestBilliardSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A missing id and a null id both read as empty text, and a number becomes its digits, 7
    // giving "7". Text is kept as it stands, outer blanks included, unlike the enum words below,
    // which are trimmed.
    void readsId_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("id");
        QTest::newRow("empty map") << "{}"
                                   << "";
        QTest::newRow("null id") << R"({"id": null})"
                                 << "";
        QTest::newRow("numeric id") << R"({"id": 7})"
                                    << "7";
        QTest::newRow("text id kept untrimmed") << R"({"id": " s-12 "})"
                                                << " s-12 ";
        // A full session as the master sends it: every other key accepted, none kept.
        QTest::newRow("full session") << R"({"id": "s1", "table_id": 3, "table_name": "B1",
            "floor_name": "Salle", "table_kind": 42, "billing_mode": "Forfait", "status": "whatever",
            "started_at": "garbage", "paused_at": "2024-05-01T12:00:00Z", "ended_at": null,
            "paused_total_seconds": 30, "prepaid_minutes": 60.5, "games_count": 2,
            "hourly_rate": 60, "night_hourly_rate": 80.5, "night_start_hour": 22,
            "per_game_rate": 10, "min_charge_minutes": 15, "rounding_minutes": 5,
            "manual_adjustment": -5.5, "computed_amount": 120, "operator_name": ["x"],
            "supervisor_name": {"a": 1}, "cancel_reason": false, "sale_ref": 9, "notes": "n",
            "updated_at": 12})"
                                      << "s1";
        // Null is allowed for numeric keys; it is a value of another type that raises, as the next
        // test shows.
        QTest::newRow("numeric keys null") << R"({"id": "s2", "hourly_rate": null, "games_count": null,
            "computed_amount": null})"
                                           << "s2";
    }
    void readsId() {
        QFETCH(QString, map);
        QFETCH(QString, id);
        QCOMPARE(BilliardSession::fromMap(parse(map)).id, id);
    }

    void numericKeyOfWrongTypeRaises_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const QStringList keys = {"paused_total_seconds", "prepaid_minutes",    "games_count",
                                  "hourly_rate",          "night_hourly_rate",  "night_start_hour",
                                  "per_game_rate",        "min_charge_minutes", "rounding_minutes",
                                  "manual_adjustment",    "computed_amount"};
        // The raw literal keeps its quotes, so the value parsed is the JSON text "60" and not the
        // number 60. Text that looks like a number is still refused, for each of the eleven keys.
        for (const QString& key : keys)
            QTest::newRow(qPrintable(key + " as numeric text")) << key << R"("60")";
        QTest::newRow("games_count as true") << "games_count"
                                             << "true";
        QTest::newRow("hourly_rate as list") << "hourly_rate"
                                             << "[60]";
        QTest::newRow("computed_amount as map") << "computed_amount"
                                                << R"({"v": 1})";
    }
    void numericKeyOfWrongTypeRaises() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The id is valid and one other key is set, so the exception can be traced to the key
        // under test.
        Json map = Json::object();
        map["id"] = "s1";
        map[key.toStdString()] = parse(value);
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, BilliardSession::fromMap(map));
    }

    // Several words lead to one member: "Partie" and " GAME " give perGame, "Forfait" and
    // "package" give prepaid. Case and outer blanks are ignored, but inner spelling counts:
    // "per_game" is known, while "per game" with a blank falls back to hourly.
    void billingModeFromString_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no text") << QString() << true << "BilliardBillingMode.hourly";
        QTest::newRow("blank") << "   " << false << "BilliardBillingMode.hourly";
        QTest::newRow("hourly") << "hourly" << false << "BilliardBillingMode.hourly";
        QTest::newRow("member name perGame") << "perGame" << false << "BilliardBillingMode.perGame";
        QTest::newRow("per_game") << "per_game" << false << "BilliardBillingMode.perGame";
        QTest::newRow("Partie") << "Partie" << false << "BilliardBillingMode.perGame";
        QTest::newRow("game padded") << " GAME " << false << "BilliardBillingMode.perGame";
        QTest::newRow("Forfait") << "Forfait" << false << "BilliardBillingMode.prepaid";
        QTest::newRow("prepaid") << "prepaid" << false << "BilliardBillingMode.prepaid";
        QTest::newRow("package") << "package" << false << "BilliardBillingMode.prepaid";
        QTest::newRow("unknown") << "per game" << false << "BilliardBillingMode.hourly";
    }
    void billingModeFromString() {
        QFETCH(QString, text);
        QFETCH(bool, isNull);
        QFETCH(QString, expected);
        // The flag asks for a null view explicitly, so the absent text is told apart from a blank
        // one in the rows.
        const QStringView view = isNull ? QStringView() : QStringView(text);
        QCOMPARE(enumDebugText(fromString<BilliardBillingMode>(view)), expected);
    }

    // "PAID" and "closed" both mean billed, and cancelled is accepted with one or two l's. Empty,
    // absent or unknown text such as "running" falls back to active, so an unrecognised status
    // reads as a session still going on.
    void sessionStatusFromString_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no text") << QString() << true << "BilliardSessionStatus.active";
        QTest::newRow("empty") << "" << false << "BilliardSessionStatus.active";
        QTest::newRow("active") << "active" << false << "BilliardSessionStatus.active";
        QTest::newRow("Paused") << "Paused" << false << "BilliardSessionStatus.paused";
        QTest::newRow("billed") << "billed" << false << "BilliardSessionStatus.billed";
        QTest::newRow("PAID padded") << "  PAID " << false << "BilliardSessionStatus.billed";
        QTest::newRow("closed") << "closed" << false << "BilliardSessionStatus.billed";
        QTest::newRow("cancelled") << "cancelled" << false << "BilliardSessionStatus.cancelled";
        QTest::newRow("Canceled") << "Canceled" << false << "BilliardSessionStatus.cancelled";
        QTest::newRow("unknown") << "running" << false << "BilliardSessionStatus.active";
    }
    void sessionStatusFromString() {
        QFETCH(QString, text);
        QFETCH(bool, isNull);
        QFETCH(QString, expected);
        const QStringView view = isNull ? QStringView() : QStringView(text);
        QCOMPARE(enumDebugText(fromString<BilliardSessionStatus>(view)), expected);
    }

    // Guards the round trip through enumName. It matters most for perGame, whose name holds a
    // capital that a case-insensitive match must still recognise. The members are listed by hand,
    // so a new one has to be added to these loops.
    void membersTravelByName() {
        // The member names read back to their members.
        for (auto m :
             {BilliardBillingMode::hourly, BilliardBillingMode::perGame, BilliardBillingMode::prepaid})
            QCOMPARE(fromString<BilliardBillingMode>(enumName(m)), m);
        for (auto s : {BilliardSessionStatus::active, BilliardSessionStatus::paused,
                       BilliardSessionStatus::billed, BilliardSessionStatus::cancelled})
            QCOMPARE(fromString<BilliardSessionStatus>(enumName(s)), s);
    }
};

QTEST_GUILESS_MAIN(TestBilliardSession)
#include "tst_billiard_session.moc"
