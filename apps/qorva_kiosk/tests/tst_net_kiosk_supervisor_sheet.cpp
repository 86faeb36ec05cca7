// The supervisor sheet against the fake master: the master's verdict on the PIN (fail closed),
// a master that does not answer, a sheet closed while it waits, the refresh and the change of
// master outside demo mode.
#include "screens/kiosk_supervisor_sheet_state.h"

#include "client_rig.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

const QString kPin = QStringLiteral("/api/kiosk/verify-supervisor-pin");
const QString kSnapshot = QStringLiteral("/api/snapshot");

// Turns the check into a task with a value, so that keepResult has something to store. The true
// says only that _handleVerifyPin has returned, not that the PIN was accepted.
QCoro::Task<bool> verified(KioskSupervisorSheetState* sheet) {
    co_await sheet->_handleVerifyPin();
    co_return true;
}

// A kiosk connected to the fake master, with a sheet bound to its client. The sheet is a member
// and the client belongs to the base, so on destruction the sheet goes first and its client
// outlives it.
struct Fixture : ClientRig {
    KioskSupervisorSheetState sheet;

    Fixture() : ClientRig({.withMaster = true}) {
        Json auth = accepted(lease(QStringLiteral("Chez Nour")));
        // The catalogue starts empty, both in the authentication answer and on the snapshot route,
        // so any article counted later can only come from a refresh.
        auth["snapshot"] = J(R"({"products":[],"categories":[]})");
        master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(auth));
        master.setResponse(kSnapshot, FakeHttpResponse::json(auth["snapshot"]));
        // A failed connection is only logged here; the test body still runs, and its own checks
        // are what fail.
        if (!connect())
            qWarning("the kiosk did not connect");
        sheet.setClient(client.get());
    }
    // Blocks until the check has ended: QCoro::waitFor runs an event loop meanwhile, so on return
    // the verdict can be read from the sheet at once.
    void enter(const QString& pin) {
        sheet.setPinText(pin);
        QCoro::waitFor(sheet._handleVerifyPin());
    }
};

} // namespace

// Each test, and each data row, builds its own Fixture, so request counts, stored lease and
// unlocked state start afresh every time.
class TestNetKioskSupervisorSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What the master answers, and what the sheet makes of it.
    void mastersVerdict_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("accepted with a name")
            << 200 << QByteArray(R"({"success":true,"authorized":true,"supervisor_name":"Samira"})") << true
            << ""
            << "Accès superviseur (Samira) · Borne Caisse";
        QTest::newRow("accepted without a name") << 200 << QByteArray(R"({"success":true})") << true << ""
                                                 << "Accès superviseur · Borne Caisse";
        // Read with the row above: a missing "authorized" does not stop an accepted PIN, but an
        // explicit false outweighs "success": true.
        QTest::newRow("success but not authorized")
            << 200 << QByteArray(R"({"success":true,"authorized":false})") << false
            << "Code PIN superviseur invalide."
            << "Vérification PIN superviseur · Borne Caisse";
        QTest::newRow("wrong PIN") << 401
                                   << QByteArray(
                                          R"({"success":false,"message":"Code PIN superviseur invalide."})")
                                   << false << "Code PIN superviseur invalide."
                                   << "Vérification PIN superviseur · Borne Caisse";
        // Not the master's answer: a failed request, and the sheet stays locked.
        QTest::newRow("a 2xx without a body")
            << 204 << QByteArray() << false
            << "Erreur réseau lors de la communication avec la caisse principale."
            << "Vérification PIN superviseur · Borne Caisse";
    }
    void mastersVerdict() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, unlocked);
        QFETCH(QString, error);
        QFETCH(QString, subtitle);
        Fixture f;
        // The expected subtitles end with the device name, so it is fixed here rather than left to
        // the rig.
        f->_deviceName = QStringLiteral("Borne Caisse");
        // Only the 204 row has an empty answer and takes the response without a body; the others
        // send their JSON with the row's status.
        f.master.setResponse(kPin, answer.isEmpty() ? FakeHttpResponse::empty(status)
                                                    : FakeHttpResponse::jsonText(answer, status));

        // The capture opens after the fixture has connected and stops before the checks, so it
        // holds what was logged while the PIN was being verified.
        QStringList lines;
        LogCapture capture(lines);
        f.enter(QStringLiteral(" 73915 "));
        capture.stop();

        QCOMPARE(f.master.requestCount(kPin), 1);
        // text() gives the value as JSON, hence the inner quotes: the PIN must travel as a string,
        // not as the number 73915, and without the blanks typed around it.
        QCOMPARE(text(f.master.lastRequest(kPin)->json().value()["pin"]), QStringLiteral("\"73915\""));
        QCOMPARE(f.sheet.isUnlocked(), unlocked);
        QCOMPARE(f.sheet.pinErrorText(), error);
        QCOMPARE(f.sheet.subtitle(), subtitle);
        for (const QString& line : std::as_const(lines))
            QVERIFY2(!line.contains(QStringLiteral("73915")), qPrintable(line));
    }

    // An empty field asks nothing of the master.
    void emptyPinSendsNothing() {
        Fixture f;
        // Two blanks rather than an empty string: the input is trimmed before it is judged empty.
        f.enter(QStringLiteral("  "));
        QCOMPARE(f.master.requestCount(kPin), 0);
        QCOMPARE(f.sheet.pinErrorText(), QStringLiteral("Veuillez saisir le code PIN superviseur."));
    }

    // The master does not answer: refused with the client's sentence; the PIN in no log line.
    void masterDown() {
        Fixture f;
        // Set after the fixture has connected, so only the PIN request meets a dropped connection.
        f.master.setResponse(kPin, FakeHttpResponse::closeConnection());
        QStringList lines;
        LogCapture capture(lines);
        f.enter(QStringLiteral("55821"));
        capture.stop();
        QVERIFY(!f.sheet.isUnlocked());
        QCOMPARE(f.sheet.pinErrorText(),
                 QStringLiteral("Erreur réseau lors de la communication avec la caisse principale."));
        // Without at least one captured line the loop below would pass with nothing to look at.
        QVERIFY(!lines.isEmpty());
        for (const QString& line : std::as_const(lines))
            QVERIFY2(!line.contains(QStringLiteral("55821")), qPrintable(line));
    }

    // A second tap while the check runs sends nothing more; a sheet closed meanwhile is left
    // as it was.
    void closedWhileVerifying() {
        Fixture f;
        // The delay keeps the first request in flight while the second check and the close take
        // place.
        f.master.setResponse(kPin, FakeHttpResponse::json(Json{{"success", true}}).withDelay(150ms));
        f.sheet.setPinText(QStringLiteral("1234"));
        // Shared, so that the slot for the result still exists if a failed check leaves this
        // function before the coroutine ends.
        auto done = std::make_shared<std::optional<bool>>();
        keepResult(verified(&f.sheet), done);
        QVERIFY(f.sheet.isVerifying());
        // This second call ends while the first still waits; the count of one request below shows
        // that it sent nothing.
        QCoro::waitFor(f.sheet._handleVerifyPin());
        f.sheet.close();
        QTRY_VERIFY(done->has_value());
        QCOMPARE(f.master.requestCount(kPin), 1);
        QVERIFY(!f.sheet.isUnlocked());
        // Still verifying, although the answer has arrived: after close() the coroutine writes
        // nothing to the sheet, not even the end of its own check.
        QVERIFY(f.sheet.isVerifying());
    }

    // The refresh asks the master for a snapshot; the note shows whether it answered or not.
    void syncAsksTheMaster_data() {
        QTest::addColumn<bool>("answers");
        QTest::newRow("answered") << true;
        QTest::newRow("no answer") << false;
    }
    void syncAsksTheMaster() {
        QFETCH(bool, answers);
        Fixture f;
        f.master.setResponse(kPin, FakeHttpResponse::json(Json{{"success", true}}));
        f.master.setResponse(
            kSnapshot,
            answers ? FakeHttpResponse::json(J(
                          R"({"products":[{"id":1,"label":"Thé","price_ttc":2}],"categories":["Boissons"]})"))
                    : FakeHttpResponse::empty(503));
        f.enter(QStringLiteral("1234"));
        // Counted after connecting and unlocking, so snapshots fetched by then are left out and
        // the refresh must add exactly one.
        const int before = f.master.requestCount(kSnapshot);
        QCoro::waitFor(f.sheet._handleSync());
        QCOMPARE(f.master.requestCount(kSnapshot), before + 1);
        QCOMPARE(f.sheet.syncNoteText(), QStringLiteral("Catalogue et identité synchronisés."));
        // One product and one category give "1 articles · 1 catégories"; the fixture's empty
        // catalogue could not.
        if (answers)
            QCOMPARE(f.sheet.catalogValue(), QStringLiteral("1 articles · 1 catégories"));
    }

    // Outside demo mode the change of master forgets it: address, port and lease, in memory and
    // stored; then the sheet asks to close.
    void switchForgetsTheMaster() {
        Fixture f;
        f.master.setResponse(kPin, FakeHttpResponse::json(Json{{"success", true}}));
        f.enter(QStringLiteral("1234"));
        QVERIFY(f.sheet.isUnlocked());
        // Address and lease must be stored beforehand, or their absence after the switch would
        // prove nothing.
        QVERIFY(f.prefs->contains(QorvaSatelliteClient::_kMasterIp()));
        QVERIFY(f.credentials->stored().has_value());
        QCOMPARE(f.sheet.leaseValue().endsWith(u')'), true);
        // A spy counts only from its creation, and the signal is emitted while the switch below is
        // being awaited.
        QSignalSpy closeRequested(&f.sheet, &KioskSupervisorSheetState::closeRequested);

        QCoro::waitFor(f.sheet._handleSwitchMaster());

        QCOMPARE(closeRequested.count(), 1);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        QVERIFY(!f->masterIp());
        QVERIFY(!f->lease());
        QVERIFY(!f.prefs->contains(QorvaSatelliteClient::_kMasterIp()));
        QVERIFY(!f.credentials->stored().has_value());
        QCOMPARE(f.sheet.masterValue(), QStringLiteral("Non configurée"));
        QCOMPARE(f.sheet.leaseValue(), QStringLiteral("Aucune session active"));
    }
};

// No window is needed: the sheet's state object is driven directly, so a core application with an
// event loop is enough.
QTEST_GUILESS_MAIN(TestNetKioskSupervisorSheet)
#include "tst_net_kiosk_supervisor_sheet.moc"
