/*
 * Checks how a beacon map becomes a DiscoveredMasterPos and goes back to JSON, and how device
 * codes become a SatelliteAppType. fromJson takes the map, a fallback address and optionally a
 * time; unusable fields get defaults instead of failing the read. toJson then writes the known
 * fields in a fixed order, with the time that was passed in and not the one in the map. Most slots
 * pass a fixed time to make results comparable, and the last one leaves it out to check that the
 * clock is read.
 */
#include "models/discovered_master_pos.h"
#include "models/satellite_app_type.h"

#include <QTest>

using namespace qorva;

// Lets the enum travel through the table's columns, which hold their values as QVariant. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(qorva::SatelliteAppType)

namespace {

// value() throws when the text is refused, so a typing error in a row's JSON stops the test
// instead of passing for an empty map.
Json parse(const QString& text) {
    return parseJson(text.toStdString()).value();
}

// A local time, like the one fromJson takes by itself. The microseconds are a parameter because
// toJson writes them in two lengths.
DateTime fixedTime(int microsecond = 0) {
    return DateTime::fromLocalFields(2024, 5, 3, 18, 42, 7, microsecond).value();
}

// Differs from each address used in the maps, so a result shows which source it came from.
const QString fallback = QStringLiteral("192.0.2.20");

} // namespace

class TestDiscoveredMaster : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<SatelliteAppType>("type");
        // Codes are matched whole, after trimming and without regard to case, as "  Borne  " and
        // "SERVEUR" show. Separators count: tv_browser is known, while tv-browser, tvBrowser and
        // "kiosk client" are not. Unknown and empty codes end as kds, so a misspelt code gives a
        // kitchen type and no error.
        const QList<std::pair<const char*, SatelliteAppType>> rows = {
            {"kds", SatelliteAppType::kds},
            {"KdsCuisine", SatelliteAppType::kds},
            {"cuisine", SatelliteAppType::kds},
            {"kiosk", SatelliteAppType::kiosk},
            {"KioskClient", SatelliteAppType::kiosk},
            {"  Borne  ", SatelliteAppType::kiosk},
            {"tv", SatelliteAppType::tv},
            {"OrderCallingScreen", SatelliteAppType::tv},
            {"calling", SatelliteAppType::tv},
            {"tv_browser", SatelliteAppType::tvBrowser},
            {"Smart_TV", SatelliteAppType::tvBrowser},
            {"web_tv", SatelliteAppType::tvBrowser},
            {"waiter", SatelliteAppType::waiter},
            {"WaiterTablet", SatelliteAppType::waiter},
            {"SERVEUR", SatelliteAppType::waiter},
            {"tv-browser", SatelliteAppType::kds},
            {"tvBrowser", SatelliteAppType::kds},
            {"kiosk client", SatelliteAppType::kds},
            {"", SatelliteAppType::kds},
        };
        // The empty code points at its closing NUL, so *code is zero and the row gets a visible
        // name.
        for (const auto& [code, type] : rows)
            QTest::newRow(*code ? code : "<empty>") << QString::fromUtf8(code) << type;
    }
    void fromCode() {
        QFETCH(QString, code);
        QFETCH(SatelliteAppType, type);
        QCOMPARE(satelliteAppTypeFromCode(code), type);
        // The generic reader has to follow the same rules as the named function, fallback
        // included.
        QCOMPARE(fromString<SatelliteAppType>(code), type);
    }

    void codesAndNames() {
        // No code at all is treated like an unknown one.
        QCOMPARE(satelliteAppTypeFromCode(std::nullopt), SatelliteAppType::kds);
        const QList<std::pair<SatelliteAppType, const char*>> codes = {
            {SatelliteAppType::kds, "kds"},
            {SatelliteAppType::kiosk, "kiosk"},
            {SatelliteAppType::tv, "tv"},
            {SatelliteAppType::tvBrowser, "tv_browser"},
            {SatelliteAppType::waiter, "waiter"}};
        for (const auto& [type, code] : codes) {
            QCOMPARE(wireCode(type), QString::fromLatin1(code));
            // The wire code must read back to its own type. For tvBrowser that holds for
            // tv_browser but not for the name enumName gives, which reads as kds, so the two texts
            // must not be exchanged.
            QCOMPARE(satelliteAppTypeFromCode(wireCode(type)), type);
        }
        QCOMPARE(enumDebugText(SatelliteAppType::kiosk), QStringLiteral("SatelliteAppType.kiosk"));
        QCOMPARE(enumDebugText(SatelliteAppType::tvBrowser), QStringLiteral("SatelliteAppType.tvBrowser"));
        QCOMPARE(enumName(SatelliteAppType::tvBrowser), QStringLiteral("tvBrowser"));
    }

    void emptyMapGivesDefaults() {
        // Each key is missing here, so this slot pins the full set of defaults.
        const DiscoveredMasterPos m = DiscoveredMasterPos::fromJson(Json::object(), fallback, fixedTime());
        QCOMPARE(m.ip, fallback);
        QCOMPARE(m.port, 8089);
        QCOMPARE(m.storeName, QStringLiteral("Qorva POS (Caisse Principale)"));
        QCOMPARE(m.masterHwid, QString());
        QCOMPARE(m.tenantSlug, QStringLiteral("default"));
        QVERIFY(!m.pairingCodeRequired);
        QCOMPARE(m.currencySymbol, QStringLiteral("DH"));
        QCOMPARE(m.version, QStringLiteral("1.1.0"));
        QCOMPARE(m.discoveredAt, fixedTime());
    }

    void readsBeacon_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("ip");
        // The rows write qint64(8089) because a bare 8089 is an int, and Qt Test requires the
        // streamed type to match the column's.
        QTest::addColumn<qint64>("port");
        QTest::addColumn<QString>("storeName");
        QTest::addColumn<bool>("pairing");
        const QString defaultName = QStringLiteral("Qorva POS (Caisse Principale)");
        QTest::newRow("trimmed ip and name")
            << R"({"ip": "  192.0.2.7 ", "store_name": " Chez Lina ", "port": 8089})"
            << "192.0.2.7" << qint64(8089) << "Chez Lina" << false;
        QTest::newRow("empty ip and name")
            << R"({"ip": "", "store_name": ""})" << fallback << qint64(8089) << defaultName << false;
        // A text that is blank after trimming counts as missing, so it gives way to the fallback
        // or the default name.
        QTest::newRow("blank ip and name")
            << R"({"ip": "   ", "store_name": "  "})" << fallback << qint64(8089) << defaultName << false;
        QTest::newRow("null ip") << R"({"ip": null})" << fallback << qint64(8089) << defaultName << false;
        // Digits in a text are accepted as a port, but the next row's 8090.0 is not: a JSON double
        // gives the default 8089 even when its value is whole.
        QTest::newRow("port text") << R"({"port": "8090"})" << fallback << qint64(8090) << defaultName
                                   << false;
        QTest::newRow("port double") << R"({"port": 8090.0})" << fallback << qint64(8089) << defaultName
                                     << false;
        QTest::newRow("port x") << R"({"port": "x"})" << fallback << qint64(8089) << defaultName << false;
        QTest::newRow("pairing true")
            << R"({"pairing_code_required": true})" << fallback << qint64(8089) << defaultName << true;
        // The flag is on for the JSON literal true alone; the number 1 and the text "true" both
        // leave it off.
        QTest::newRow("pairing 1") << R"({"pairing_code_required": 1})" << fallback << qint64(8089)
                                   << defaultName << false;
        QTest::newRow("pairing text")
            << R"({"pairing_code_required": "true"})" << fallback << qint64(8089) << defaultName << false;
    }
    void readsBeacon() {
        QFETCH(QString, map);
        QFETCH(QString, ip);
        QFETCH(qint64, port);
        QFETCH(QString, storeName);
        QFETCH(bool, pairing);
        const DiscoveredMasterPos m = DiscoveredMasterPos::fromJson(parse(map), fallback, fixedTime());
        QCOMPARE(m.ip, ip);
        QCOMPARE(m.port, port);
        QCOMPARE(m.storeName, storeName);
        QCOMPARE(m.pairingCodeRequired, pairing);
    }

    void otherTextsAreNotTrimmed() {
        // Trimming is limited to ip and store_name. The four texts here keep their blanks, and so
        // does the fallback address, because it is not read from the map.
        const DiscoveredMasterPos m = DiscoveredMasterPos::fromJson(
            parse(
                R"({"master_hwid": " HW ", "tenant_slug": " t ", "currency_symbol": " € ", "version": " 2.0 "})"),
            QStringLiteral(" 192.0.2.9 "), fixedTime());
        QCOMPARE(m.masterHwid, QStringLiteral(" HW "));
        QCOMPARE(m.tenantSlug, QStringLiteral(" t "));
        QCOMPARE(m.currencySymbol, QStringLiteral(" € "));
        QCOMPARE(m.version, QStringLiteral(" 2.0 "));
        QCOMPARE(m.ip, QStringLiteral(" 192.0.2.9 ")); // the fallback is taken unchanged
    }

    void writesMapInOrder() {
        // The input differs from the expected output in three ways: the port is a text, service is
        // a key that is not kept, and discovered_at holds another time. Writing must give the
        // number 8090, drop service and use the time passed to fromJson.
        const Json read =
            parse(R"({"ip": "192.0.2.7", "port": "8090", "store_name": "Chez Lina", "master_hwid": "HW",
            "tenant_slug": "lina", "pairing_code_required": true, "currency_symbol": "€", "version": "1.2.0",
            "service": "qorva-pos", "discovered_at": "2000-01-01T00:00:00.000"})");
        const Json written = DiscoveredMasterPos::fromJson(read, fallback, fixedTime()).toJson();
        const Json expected = parse(R"({"ip": "192.0.2.7", "port": 8090, "store_name": "Chez Lina",
            "master_hwid": "HW", "tenant_slug": "lina", "pairing_code_required": true, "currency_symbol": "€",
            "version": "1.2.0", "discovered_at": "2024-05-03T18:42:07.000"})");
        // Compared as text so that the order of the keys counts along with their values.
        QCOMPARE(QString::fromStdString(dumpJson(written)), QString::fromStdString(dumpJson(expected)));

        // Microseconds that are not whole milliseconds are written with six digits: 250123 gives
        // .250123. With 250000 the last three would be zeros, so .250 is enough, and zero gives
        // .000.
        DiscoveredMasterPos precise = DiscoveredMasterPos::fromJson(read, fallback, fixedTime(250123));
        QCOMPARE(precise.toJson().at("discovered_at").get<std::string>(),
                 std::string("2024-05-03T18:42:07.250123"));
        precise.discoveredAt = fixedTime(250000);
        QCOMPARE(precise.toJson().at("discovered_at").get<std::string>(),
                 std::string("2024-05-03T18:42:07.250"));
    }

    void eachReadTakesItsOwnTime() {
        const Json beacon = parse(R"({"ip": "192.0.2.7"})");
        // Brackets both reads between two clock readings, since the exact time fromJson takes
        // cannot be known.
        const DateTime before = DateTime::now();
        const DiscoveredMasterPos first = DiscoveredMasterPos::fromJson(beacon, fallback);
        // The pause keeps the two times apart even on a coarse clock; without it the strict
        // comparison below could meet equal values.
        QTest::qWait(5);
        const DiscoveredMasterPos second = DiscoveredMasterPos::fromJson(beacon, fallback);
        const DateTime after = DateTime::now();
        QVERIFY(!first.discoveredAt.isUtc());
        QVERIFY(before.microsSinceEpoch() <= first.discoveredAt.microsSinceEpoch());
        QVERIFY(first.discoveredAt.microsSinceEpoch() < second.discoveredAt.microsSinceEpoch());
        QVERIFY(second.discoveredAt.microsSinceEpoch() <= after.microsSinceEpoch());
    }
};

QTEST_GUILESS_MAIN(TestDiscoveredMaster)
#include "tst_discovered_master.moc"
