/*
 * Checks that a settings store backed by an INI file keeps typed values across instances and
 * reports truthfully whether a write reached the disk. The first test fills one store, lets it go
 * out of scope and reads the same path through a second, so the values can only come from the
 * file. The second makes writing impossible, expects false from the setters, then makes it
 * possible again and expects true from the same store object. Both work in temporary folders, so
 * no real user settings are touched.
 */
#include "preferences_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qorva;

class TestPreferencesStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedValuesSurviveAReopen() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        {
            // This inner scope ends before the second store is built on the same path, so nothing
            // held in memory by the first can satisfy the reads below.
            SettingsPreferencesStore store(path);
            store.setString(QStringLiteral("qorva_mesh_kiosk_master_ip"), QStringLiteral("192.168.1.20"));
            store.setInt(QStringLiteral("qorva_mesh_kiosk_master_port"), 8089);
            store.setBool(QStringLiteral("qorva_desktop_auto_check_updates"), false);
            // Looks like a number but is stored as text: after the reopen, getInt must give
            // nullopt for it, not 42.
            store.setString(QStringLiteral("numeric_text"), QStringLiteral("42"));
            QVERIFY(store.setStrings(
                {{QStringLiteral("qorva_mesh_kiosk_device_id"), QStringLiteral("id-1")},
                 {QStringLiteral("qorva_mesh_kiosk_device_name"), QStringLiteral("Borne")}}));
        }
        SettingsPreferencesStore store(path);
        QCOMPARE(store.getString(QStringLiteral("qorva_mesh_kiosk_master_ip")),
                 QStringLiteral("192.168.1.20"));
        QCOMPARE(store.getInt(QStringLiteral("qorva_mesh_kiosk_master_port")), 8089);
        QCOMPARE(store.getBool(QStringLiteral("qorva_desktop_auto_check_updates")), false);
        // A value of another type reads as absent, not converted.
        QCOMPARE(store.getInt(QStringLiteral("numeric_text")), std::nullopt);
        QCOMPARE(store.getString(QStringLiteral("qorva_mesh_kiosk_master_port")), std::nullopt);
        QCOMPARE(store.getBool(QStringLiteral("missing")), std::nullopt);
        QCOMPARE(store.getString(QStringLiteral("qorva_mesh_kiosk_device_id")), QStringLiteral("id-1"));
        QCOMPARE(store.getString(QStringLiteral("qorva_mesh_kiosk_device_name")), QStringLiteral("Borne"));
        store.remove(QStringLiteral("qorva_mesh_kiosk_master_ip"));
        QVERIFY(!store.contains(QStringLiteral("qorva_mesh_kiosk_master_ip")));
        QCOMPARE(store.getString(QStringLiteral("qorva_mesh_kiosk_master_ip")), std::nullopt);
    }

    void aWriteThatCannotReachTheDiskSaysSo() {
        QTemporaryDir dir;
        // The parent of the settings file is a plain file: nothing can be created below it.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SettingsPreferencesStore store(dir.filePath(QStringLiteral("blocker/prefs.ini")));
        QVERIFY(!store.setString(QStringLiteral("qorva_satellite_outbox_v1"), QStringLiteral("[]")));
        QVERIFY(!store.setInt(QStringLiteral("k"), 1));
        QVERIFY(!store.setStrings(
            {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}}));

        // Once the folder can be written again, the next write reaches the disk and says so.
        QVERIFY(blocker.remove());
        // A folder now stands where the plain file was, so blocker/prefs.ini can be created. The
        // store is not rebuilt: it must recover from its three failed writes by itself.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("blocker")));
        QVERIFY(store.setString(QStringLiteral("qorva_mesh_kiosk_master_ip"), QStringLiteral("10.0.0.2")));
        // Removing a key that was never set counts as success.
        QVERIFY(store.remove(QStringLiteral("absent")));
        // The later write is on disk.
        const SettingsPreferencesStore reopened(dir.filePath(QStringLiteral("blocker/prefs.ini")));
        // The first store is still alive here, so the value was written by setString itself and
        // not by a destructor.
        QCOMPARE(reopened.getString(QStringLiteral("qorva_mesh_kiosk_master_ip")),
                 QStringLiteral("10.0.0.2"));

        SettingsPreferencesStore writable(dir.filePath(QStringLiteral("prefs.ini")));
        QVERIFY(writable.setString(QStringLiteral("qorva_satellite_outbox_v1"), QStringLiteral("[]")));
        QVERIFY(writable.remove(QStringLiteral("qorva_satellite_outbox_v1")));
    }
};

QTEST_GUILESS_MAIN(TestPreferencesStore)
#include "tst_preferences_store.moc"
