// The pairing screen's state and flows on a real client against the fake master over loopback.
#include "pairing_fixture.h"
#include "qorva_pairing_screen_state.h"
#include "qorva_pairing_theme.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// The data tables name these messages as expected results, and kPinIncomplete also decides whether
// a row expects the focus to move to the code field, so they must match the screen's wording
// exactly.
const QString kInvalidPayload = QStringLiteral(
    "Code de jumelage invalide. Collez le code JSON Qorva, un lien qorva://pair ou une adresse IP:Port.");
const QString kAddressMissing =
    QStringLiteral("Saisissez l'adresse IP locale de la caisse principale (ex. 192.168.1.42).");
const QString kPortOutOfRange = QStringLiteral("Le port réseau doit être compris entre 1 et 65535.");
const QString kPinIncomplete =
    QStringLiteral("Saisissez les 6 chiffres du code d'appairage affiché sur Qorva POS.");

// The order of the members matters: the screen state holds a plain pointer to the fixture's
// client, so it is declared after the fixture and is therefore destroyed before it. In the tests,
// s-> reaches the screen state, while s.f reaches the fake master and the client.
struct Screen {
    PairingFixture f;
    std::unique_ptr<QorvaPairingScreenState> state = std::make_unique<QorvaPairingScreenState>();
    Screen() { state->setClient(f.client.get()); }
    QorvaPairingScreenState* operator->() { return state.get(); }
    SatelliteConnectionState clientState() const { return f.client->connectionState(); }
    // Gives the screen a message of its own (pasting from an empty clipboard).
    void raiseLocalError() {
        // The clipboard is cleared here too, so the result is kClipboardEmpty even when the test
        // put text there earlier. The tests use this message as a marker: an action that resets
        // the local error removes it, and one that is ignored leaves it standing.
        QGuiApplication::clipboard()->clear();
        state->pastePairingPayload();
    }
};

const QString kClipboardEmpty = QStringLiteral("Le presse-papiers est vide.");

} // namespace

// The flows are started through their coroutine methods where a test has to wait for the end,
// since QCoro::waitFor runs the event loop in which the client and the fake master talk. Each test
// builds its own fixture, so no pairing state passes from one to the next.
class TestNetPairingScreenState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row. The clipboard
    // outlives a fixture, so without it the text pasted by one row would still be there for the
    // next.
    void init() { QGuiApplication::clipboard()->clear(); }

    // ---------------------------------------------------------------- fields and client

    void fieldsStartFromTheClientAndSurviveAClientChange() {
        // A client that has never had a master gives an empty address, and the port field falls
        // back to 8089.
        Screen s;
        QCOMPARE(s->ipText(), QString());
        QCOMPARE(s->portText(), QStringLiteral("8089"));

        // The answer has to be in place before the connection is tried. The second screen state is
        // created only after it succeeds, so its fields can come from nowhere but the client's
        // current master.
        s.f.acceptAuthentication();
        QVERIFY(QCoro::waitFor(s.f.client->connectToMaster(FakeMaster::host(), s.f.port())));
        QorvaPairingScreenState fresh;
        fresh.setClient(s.f.client.get());
        QCOMPARE(fresh.ipText(), FakeMaster::host());
        QCOMPARE(fresh.portText(), s.f.portText());
        QCOMPARE(fresh.statusText(), QStringLiteral("Connecté à Chez Nour"));

        // Another client: the listener moves, the fields keep their text.
        PairingFixture other;
        // The typed address differs from the masters of both clients, so finding it again after
        // the switch shows that setClient fills the fields on the first client only and keeps what
        // the user has typed since.
        fresh.setIpText(QStringLiteral("10.1.2.3"));
        fresh.setClient(other.client.get());
        QCOMPARE(fresh.ipText(), QStringLiteral("10.1.2.3"));
        QSignalSpy changed(&fresh, &QorvaPairingScreenState::changed);
        // The first client changes state here and the spy stays at 0, which shows that the screen
        // stopped listening to it. The discovery on the second client then gives exactly one
        // signal, so the new listener is attached once.
        QCoro::waitFor(s.f.client->disconnect());
        QCOMPARE(changed.count(), 0);
        QCoro::waitFor(other.client->startDiscovery());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(fresh.connectionStateName(), QStringLiteral("discovering"));
    }

    void disposedStateIsSilent() {
        Screen s;
        QSignalSpy changed(s.state.get(), &QorvaPairingScreenState::changed);
        // One notification before the disposal proves that the listener works; without it, the
        // silence checked afterwards would prove nothing.
        s.f.client->_safeNotifyListeners();
        QCOMPARE(changed.size(), 1);
        s->dispose();
        // After dispose a client notification, a field edit and a change of client all leave the
        // count at 1. The last one is ignored altogether: client() still returns the old pointer,
        // not null.
        s.f.client->_safeNotifyListeners();
        s->setIpText(QStringLiteral("192.168.1.9"));
        s->setClient(nullptr);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(s->client(), s.f.client.get());
    }

    // A live patch of the catalogue right after a notification changes nothing the screen shows:
    // it is not handled; the next notification of anything else is.
    void productPatchesAreNotHandled() {
        Screen s;
        // Product 7 must be in the catalogue before the stock event arrives, so that the event has
        // something to patch.
        s.f.client->_applySnapshot(Json{{"products", Json::array({Json{{"id", 7}, {"label", "Thé"}}})}});
        s.f.client->_safeNotifyListeners();
        QSignalSpy changed(s.state.get(), &QorvaPairingScreenState::changed);
        s.f.client->_handleWsMessage(
            QStringLiteral(R"({"event": "STOCK_UPDATED", "payload": {"productId": 7, "stockReel": 3}})"));
        // This shows that the latest notification was indeed a product patch, so the zero on the
        // next line means that the screen skipped it and not that the client kept quiet.
        QVERIFY(s.f.client->productPatchOf(s.f.client->notificationSerial()));
        QCOMPARE(changed.size(), 0);
        s.f.client->_safeNotifyListeners();
        QCOMPARE(changed.size(), 1);
    }

    void fieldsKeepAsciiDigitsOnly() {
        QorvaPairingScreenState state;
        // QChar::isDigit would accept the Arabic-Indic digits in these texts, which is why they
        // are here. The port loses its third character and the letter, leaving 809.
        state.setPortText(QStringLiteral("80٨9a"));
        QCOMPARE(state.portText(), QStringLiteral("809"));
        // Filtering comes before the cut to six. Dropping the two foreign digits and the space
        // leaves 1234567, which is cut to 123456; cutting the raw text to six characters first
        // would have left only 123.
        state.setPinText(QStringLiteral("١٢12 34567"));
        QCOMPARE(state.pinText(), QStringLiteral("123456"));
    }

    // ---------------------------------------------------------------- the form's own checks

    void formChecksStopBeforeTheClient_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("requirePin");
        QTest::addColumn<QString>("message");
        // The address and port fields are valid in this row, so the error shows that a payload
        // that cannot be read stops the submission and does not fall back to the fields.
        QTest::newRow("unparsable payload") << "pas un code"
                                            << "127.0.0.1"
                                            << "8089"
                                            << "" << false << kInvalidPayload;
        // Well-formed JSON is not enough: without a host it gets the same message as plain text,
        // although the address field holds one.
        QTest::newRow("payload without host") << "{\"port\": 9000}"
                                              << "127.0.0.1"
                                              << "8089"
                                              << "" << false << kInvalidPayload;
        // Both fields are wrong here and only the address is reported, which fixes the order of
        // the checks. An address of blanks counts as empty.
        QTest::newRow("empty address, bad port") << ""
                                                 << "  "
                                                 << "0"
                                                 << "" << false << kAddressMissing;
        QTest::newRow("port 0") << ""
                                << "192.168.1.42"
                                << "0"
                                << "" << false << kPortOutOfRange;
        // 65535 is the last valid port. Narrowed to 16 bits without a range check, 65536 would
        // become 0.
        QTest::newRow("port 65536") << ""
                                    << "192.168.1.42"
                                    << "65536"
                                    << "" << false << kPortOutOfRange;
        // These 24 digits fit no built-in integer type, so the conversion itself fails. That
        // failure has to end in the range message and must not be taken for an empty field, which
        // means 8089.
        QTest::newRow("port past any integer") << ""
                                               << "192.168.1.42"
                                               << "123456789012345678901234"
                                               << "" << false << kPortOutOfRange;
        QTest::newRow("code of 5 digits") << ""
                                          << "192.168.1.42"
                                          << "8089"
                                          << "12345" << true << kPinIncomplete;
        // With requirePin set, the payload is not parsed at all: the same text that fails in the
        // first row is passed over here, and the missing code is what gets reported.
        QTest::newRow("code check ignores the payload") << "pas un code"
                                                        << "192.168.1.42"
                                                        << "8089"
                                                        << "" << true << kPinIncomplete;
        // The code is too short as well, but the address is checked first, so the focus stays
        // where it is.
        QTest::newRow("code check after the address") << ""
                                                      << ""
                                                      << "8089"
                                                      << "12345" << true << kAddressMissing;
    }
    void formChecksStopBeforeTheClient() {
        QFETCH(QString, payload);
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(QString, pin);
        QFETCH(bool, requirePin);
        QFETCH(QString, message);
        Screen s;
        s->setPayloadText(payload);
        s->setIpText(address);
        s->setPortText(port);
        s->setPinText(pin);
        // The spy is attached after the fields are filled, so it counts only the requests that
        // come from the submission.
        QSignalSpy focus(s.state.get(), &QorvaPairingScreenState::pinFocusRequested);
        QCoro::waitFor(s->_submitManualConnection(requirePin));
        QCOMPARE(s->localErrorText(), message);
        QCOMPARE(focus.count(), message == kPinIncomplete ? 1 : 0);
        // The rows use fixed addresses and ports, not those of the fake master, so its request
        // count alone could not tell a stopped form from an attempt sent elsewhere. The client's
        // unset master address can.
        QCOMPARE(s.f.client->masterIp(), std::nullopt); // connectToMaster never ran
        QCOMPARE(s.clientState(), SatelliteConnectionState::disconnected);
        QCOMPARE(s.f.authRequests(), 0);
        QCOMPARE(s->payloadText(), payload); // nothing was filled
    }

    // ---------------------------------------------------------------- connecting

    void submitConnects_data() {
        QTest::addColumn<QString>("payload"); // %1: the master's port
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("requirePin");
        QTest::addColumn<QString>("sentCode");
        QTest::addColumn<QString>("pinAfter");
        QTest::addColumn<QString>("label");
        QTest::newRow("address and port") << ""
                                          << "127.0.0.1"
                                          << "%1"
                                          << "" << false << "<none>"
                                          << ""
                                          << "";
        // The blanks around the address do not prevent the connection. Since requirePin is false,
        // the length of the code is not checked, and "42" is sent as typed.
        QTest::newRow("a code of any length goes along") << ""
                                                         << " 127.0.0.1 "
                                                         << "%1"
                                                         << "42" << false << "42"
                                                         << "42"
                                                         << "";
        // The port written in the address beats the 1 in the port field. The submission also
        // splits the text, so afterwards the address field holds the host alone and the port field
        // the real port.
        QTest::newRow("host:port in the address field") << ""
                                                        << "127.0.0.1:%1"
                                                        << "1"
                                                        << "" << false << "<none>"
                                                        << ""
                                                        << "";
        QTest::newRow("payload wins over the fields")
            << "{\"ip\":\"127.0.0.1\",\"port\":%1,\"pin\":\"123456\",\"store\":\"Zinc\"}"
            << "10.0.0.9"
            << "1"
            << "999999" << false << "123456"
            << "123456"
            << "Zinc";
        // A code left in the field belongs to no known payload, so it is neither sent along with
        // this one nor erased: the master receives none and the field still shows 999999.
        QTest::newRow("payload without code sends none") << "qorva://pair?ip=127.0.0.1&port=%1"
                                                         << "10.0.0.9"
                                                         << "1"
                                                         << "999999" << false << "<none>"
                                                         << "999999"
                                                         << "";
        // The word in the payload field could not be parsed, yet the connection succeeds, because
        // validating a code works from the address, port and code fields only.
        QTest::newRow("validating a code") << "ignored"
                                           << "127.0.0.1"
                                           << "%1"
                                           << "654321" << true << "654321"
                                           << "654321"
                                           << "";
    }
    void submitConnects() {
        QFETCH(QString, payload);
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(QString, pin);
        QFETCH(bool, requirePin);
        QFETCH(QString, sentCode);
        QFETCH(QString, pinAfter);
        QFETCH(QString, label);
        Screen s;
        s.f.acceptAuthentication();
        // The master's port is known only once the fixture runs, so the rows carry %1. Unlike
        // QString::arg, replace accepts a text without the marker, as several rows have.
        s->setPayloadText(QString(payload).replace(QStringLiteral("%1"), s.f.portText()));
        s->setIpText(QString(address).replace(QStringLiteral("%1"), s.f.portText()));
        s->setPortText(QString(port).replace(QStringLiteral("%1"), s.f.portText()));
        s->setPinText(pin);
        QCoro::waitFor(s->_submitManualConnection(requirePin));
        QCOMPARE(s.clientState(), SatelliteConnectionState::connected);
        QCOMPARE(s.f.lastPairingCode(), sentCode);
        QCOMPARE(s->localErrorText(), QString());
        // The trim is for the row whose address is typed with blanks around it; the other rows end
        // with the bare host.
        QCOMPARE(s->ipText().trimmed(), FakeMaster::host());
        QCOMPARE(s->portText(), s.f.portText());
        QCOMPARE(s->pinText(), pinAfter);
        QCOMPARE(s->targetMasterLabelText(), label);
    }

    void emptyPortMeans8089() {
        // No answer is prepared and nothing needs to listen on 8089: the test looks only at the
        // port the client was given and at the absence of a form error. An empty port is thus a
        // default, whereas "0" is an error.
        Screen s;
        s->setIpText(QStringLiteral("127.0.0.1"));
        s->setPortText(QString());
        QCoro::waitFor(s->_submitManualConnection());
        QCOMPARE(s.f.client->masterPort(), 8089);
        QCOMPARE(s->localErrorText(), QString());
    }

    void pinPanelStaysOnceAskedFor() {
        Screen s;
        // This refusal stays in force for the whole test, so the submission after the restart
        // meets it again.
        s.f.refuseAuthentication("PAIRING_REQUIRED");
        s->setIpText(FakeMaster::host());
        s->setPortText(s.f.portText());
        QCoro::waitFor(s->_submitManualConnection());
        QCOMPARE(s.clientState(), SatelliteConnectionState::pairingRequired);
        QVERIFY(s->pinRequested());
        QVERIFY(s->showPinPanel());
        QVERIFY(s->pinPanelMessage().startsWith(
            QStringLiteral("Code d'appairage requis par la caisse principale")));
        QCOMPARE(s->clientErrorNotice(), QString()); // the message stands inside the panel

        // A later failure that leaves the client disconnected keeps the panel.
        s->setPinText(QStringLiteral("111111"));
        // The port is noted before the stop so that the master can come back on the same one; the
        // form's fields still point there.
        const quint16 port = s.f.master.port();
        s.f.master.stop();
        // Six digits pass the form's check, so the attempt gets as far as the stopped master and
        // fails there. The client no longer asks for a code, and the panel stays open only because
        // the screen remembers the request.
        QCoro::waitFor(s->_submitManualConnection(true));
        QCOMPARE(s.clientState(), SatelliteConnectionState::disconnected);
        QVERIFY(s->showPinPanel());
        QVERIFY(
            s->clientErrorNotice().startsWith(QStringLiteral("Impossible de joindre la caisse principale")));
        // The client's message is now about the network and stands in the general notice, so the
        // panel goes back to its standing instruction.
        QCOMPARE(
            s->pinPanelMessage(),
            QStringLiteral(
                "Saisissez le code d'appairage à 6 chiffres affiché dans Qorva POS › Écrans Connectés."));
        // Cancelling drops both the remembered request and the typed code. With the client
        // disconnected, nothing else keeps the panel open.
        s->cancelPinPanel();
        QVERIFY(!s->showPinPanel());
        QCOMPARE(s->pinText(), QString());

        // Cancel while the client still asks: the code is emptied, the panel stays.
        QVERIFY(s.f.master.start(port));
        QCoro::waitFor(s->_submitManualConnection());
        QCOMPARE(s.clientState(), SatelliteConnectionState::pairingRequired);
        s->setPinText(QStringLiteral("222222"));
        s->cancelPinPanel();
        QCOMPARE(s->pinText(), QString());
        QVERIFY(s->showPinPanel());
    }

    void tappedMaster_data() {
        QTest::addColumn<bool>("requiresCode");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<QString>("sentCode");
        // The sent code is left empty in the rows that do not connect, because it is compared only
        // after a connection.
        QTest::newRow("code required, none typed") << true << "" << false << "";
        QTest::newRow("code required, 5 typed") << true << "12345" << false << "";
        QTest::newRow("code required, 6 typed") << true << "123456" << true << "123456";
        QTest::newRow("no code required") << false << "" << true << "<none>";
        // A master that asks for no code still receives the one typed, whatever its length; the
        // six-digit rule applies only where the beacon says a code is required.
        QTest::newRow("no code required, a code typed") << false << "77" << true << "77";
    }
    void tappedMaster() {
        QFETCH(bool, requiresCode);
        QFETCH(QString, pin);
        QFETCH(bool, connects);
        QFETCH(QString, sentCode);
        Screen s;
        s.f.acceptAuthentication();
        // With no port given, the beacon carries the fake master's own, so tapping the entry leads
        // to a server that answers.
        s.f.seeBeacon(FakeMaster::host(), QStringLiteral("Le Zinc"), requiresCode);
        QCOMPARE(s->masters()->count(), 1);
        s->setPinText(pin);
        // A message is raised first so that the check after the tap shows it being cleared, even
        // when the tap ends in a request for the code.
        s.raiseLocalError();
        QSignalSpy focus(s.state.get(), &QorvaPairingScreenState::pinFocusRequested);
        QCoro::waitFor(s->_connectToDiscovered(*s->masters()->at(0)));
        QCOMPARE(s->ipText(), FakeMaster::host());
        QCOMPARE(s->portText(), s.f.portText());
        QCOMPARE(s->targetMasterLabelText(), QStringLiteral("Le Zinc"));
        QCOMPARE(s->localErrorText(), QString());
        // A missing or short code stops the tap before any request is sent: the panel opens and
        // takes the focus. The address, port and label are filled in either case, so the user has
        // only the code left to type.
        QCOMPARE(s->pinRequested(), !connects);
        QCOMPARE(focus.count(), connects ? 0 : 1);
        QCOMPARE(s.f.authRequests(), connects ? 1 : 0);
        if (connects) {
            QCOMPARE(s.clientState(), SatelliteConnectionState::connected);
            QCOMPARE(s.f.lastPairingCode(), sentCode);
        } else {
            QCOMPARE(s->pinPanelTitle(), QStringLiteral("Appairage sécurisé · Le Zinc"));
        }
    }

    // ---------------------------------------------------------------- paste

    void pasteFillsButNeverConnects_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("payloadAfter");
        QTest::addColumn<QString>("ipAfter");
        QTest::addColumn<QString>("pinAfter");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << ""
                               << "10.0.0.9"
                               << ""
                               << ""
                               << "Le presse-papiers est vide.";
        QTest::newRow("blank") << "  \n "
                               << ""
                               << "10.0.0.9"
                               << ""
                               << ""
                               << "Le presse-papiers est vide.";
        // Text that is not recognised is still put in the payload field, where the user can
        // correct it, while the address, code and label keep their values.
        QTest::newRow("unrecognised")
            << "bonjour tout le monde"
            << "bonjour tout le monde"
            << "10.0.0.9"
            << ""
            << ""
            << "Format de code de jumelage non reconnu. Collez le JSON Qorva ou une "
               "adresse IP:Port.";
        // The outer blanks are trimmed from the kept payload. This row also covers the key names
        // host, pairing_code and store_name, next to the ip, pin and store used when submitting,
        // and a port given as a string.
        QTest::newRow("JSON payload")
            << " {\"host\":\"127.0.0.1\",\"port\":\"9100\",\"pairing_code\":\"654321\","
               "\"store_name\":\"Zinc\"} "
            << "{\"host\":\"127.0.0.1\",\"port\":\"9100\",\"pairing_code\":\"654321\","
               "\"store_name\":\"Zinc\"}"
            << "127.0.0.1"
            << "654321"
            << "Zinc"
            << "";
        // The code has six characters, but they are Arabic-Indic digits. The payload is accepted
        // without a message and its address is used; only the code field stays empty.
        QTest::newRow("code that is not six digits stays out of the field")
            << "qorva://pair?ip=127.0.0.1&pin=١٢٣٤٥٦"
            << "qorva://pair?ip=127.0.0.1&pin=١٢٣٤٥٦"
            << "127.0.0.1"
            << ""
            << ""
            << "";
    }
    void pasteFillsButNeverConnects() {
        QFETCH(QString, clipboard);
        QFETCH(QString, payloadAfter);
        QFETCH(QString, ipAfter);
        QFETCH(QString, pinAfter);
        QFETCH(QString, label);
        QFETCH(QString, message);
        Screen s;
        s.f.acceptAuthentication();
        // A preset address makes the two outcomes distinct: it survives a paste that yields
        // nothing and is replaced by one that yields a host.
        s->setIpText(QStringLiteral("10.0.0.9"));
        QGuiApplication::clipboard()->setText(clipboard);
        QSignalSpy changed(s.state.get(), &QorvaPairingScreenState::changed);
        s->pastePairingPayload();
        // One paste may fill several fields and set or clear the message, yet it gives a single
        // signal, so listeners see the finished result and no half-filled form.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(s->payloadText(), payloadAfter);
        QCOMPARE(s->ipText(), ipAfter);
        QCOMPARE(s->pinText(), pinAfter);
        QCOMPARE(s->targetMasterLabelText(), label);
        QCOMPARE(s->localErrorText(), message);
        // A connection would go on in the event loop, so the loop runs for 50 ms of real time
        // before the test concludes that none was started.
        QTest::qWait(50);
        QCOMPARE(s.f.authRequests(), 0);
        QCOMPARE(s.clientState(), SatelliteConnectionState::disconnected);
    }

    // ---------------------------------------------------------------- subnet scan

    void scanReportsWhatItFound_data() {
        QTest::addColumn<QStringList>("interfaces");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << QStringList{QStringLiteral("192.168.1.5")}
                             << QStringLiteral("1 caisse détectée sur le réseau LAN.");
        // The two addresses lie in different /24 networks and each yields one entry, which gives
        // the plural form of the message.
        QTest::newRow("two") << QStringList{QStringLiteral("192.168.1.5"), QStringLiteral("10.0.0.5")}
                             << QStringLiteral("2 caisses détectées sur le réseau LAN.");
        QTest::newRow("none") << QStringList{}
                              << QStringLiteral(
                                     "Aucune caisse détectée sur ce sous-réseau. Saisissez son IP ou "
                                     "collez le code de jumelage.");
    }
    void scanReportsWhatItFound() {
        QFETCH(QStringList, interfaces);
        QFETCH(QString, expected);
        Screen s;
        s.f.answerHealth();
        s.f.interfaces->addresses = interfaces;
        s.raiseLocalError();
        // The coroutine runs up to its first wait as soon as it is called, so the cleared error
        // and the scanning state can be checked before anything waits for the task.
        auto scan = s->_runSubnetScan();
        QCOMPARE(s->localErrorText(), QString());
        if (!interfaces.isEmpty()) { // with no subnet to probe the scan ends at once
            QCOMPARE(s->scanStatusText(), QStringLiteral("Analyse du sous-réseau LAN (/24) en cours…"));
            QVERIFY(s->scanning());
            QVERIFY(!s->scanEnabled());

            // A second scan while this one runs changes nothing.
            s.raiseLocalError();
            QCoro::waitFor(s->_runSubnetScan());
            QCOMPARE(s->localErrorText(), kClipboardEmpty);
            QCOMPARE(s->scanStatusText(), QStringLiteral("Analyse du sous-réseau LAN (/24) en cours…"));
        }

        QCoro::waitFor(std::move(scan));
        QCOMPARE(s->scanStatusText(), expected);
        // The fake master answers for each subnet, so the list holds as many entries as there are
        // interfaces: 0, 1 or 2.
        QCOMPARE(s->masters()->count(), interfaces.size());
        QVERIFY(!s->scanning());
    }

    void scanOutlivingTheScreenTouchesNothing() {
        PairingFixture f;
        f.answerHealth();
        f.interfaces->addresses = {QStringLiteral("192.168.1.5")};
        auto state = std::make_unique<QorvaPairingScreenState>();
        state->setClient(f.client.get());
        // This is the form that returns no task, so nothing in the test keeps the scan tied to the
        // screen.
        state->runSubnetScan();
        // The scan must still be under way when the state is destroyed, otherwise the test would
        // pass without exercising anything.
        QVERIFY(f.client->isScanningSubnet());
        state.reset();
        QTRY_VERIFY(!f.client->isScanningSubnet());
        // The client finishes its scan and records the master although the screen that asked for
        // it is gone.
        QCOMPARE(f.client->discoveredMasters().size(), 1);
    }

    // ---------------------------------------------------------------- revocation

    void retryAndChangeOfMaster() {
        Screen s;
        // A revocation is told by its error code and puts the client in a state of its own, with
        // its own message, which is why the general notice stays empty.
        s.f.refuseAuthentication("DEVICE_REVOKED", 403);
        s->setIpText(FakeMaster::host());
        s->setPortText(s.f.portText());
        QCoro::waitFor(s->_submitManualConnection());
        QVERIFY(s->revoked());
        QVERIFY(s->revocationMessage().startsWith(QStringLiteral("Cet appareil a été révoqué")));
        QCOMPARE(s->clientErrorNotice(), QString());

        // Retry with empty fields: the client's master, its port.
        s.f.acceptAuthentication();
        s->setIpText(QString());
        // An empty port does not mean 8089 here: the retry takes both parts from the client's
        // current master, and reaching the fake master proves it.
        s->setPortText(QString());
        QCoro::waitFor(s->_retryCurrentMaster());
        QCOMPARE(s.clientState(), SatelliteConnectionState::connected);
        // One request was refused and one accepted, so the retry sent exactly one.
        QCOMPARE(s.f.authRequests(), 2);

        // Change of master: everything but the address and port is cleared, the client forgets
        // its master and searches again.
        s->setPinText(QStringLiteral("123"));
        s->setPayloadText(QStringLiteral("x"));
        s->setIpText(QStringLiteral("10.0.0.7"));
        s.raiseLocalError();
        s.f.seeBeacon(FakeMaster::host(), QStringLiteral("Zinc"), true);
        QCoro::waitFor(s->_connectToDiscovered(*s->masters()->at(0)));
        QVERIFY(s->pinRequested());
        QCoro::waitFor(s->_resetAndSearchAgain());
        QVERIFY(!s->pinRequested());
        QCOMPARE(s->pinText(), QString());
        QCOMPARE(s->payloadText(), QString());
        QCOMPARE(s->localError(), std::nullopt);
        QCOMPARE(s->scanStatus(), std::nullopt);
        QCOMPARE(s->targetMasterLabel(), std::nullopt);
        QCOMPARE(s->ipText(), FakeMaster::host());
        QCOMPARE(s->portText(), s.f.portText());
        QCOMPARE(s.f.client->masterIp(), std::nullopt);
        QCOMPARE(s.clientState(), SatelliteConnectionState::discovering);
    }

    void retryWithoutAnyAddressSearches() {
        Screen s;
        // Blanks count as no address, and this client has never had a master to fall back on, so
        // the retry turns into a search. The default 8089 in the port field is not enough to try a
        // connection.
        s->setIpText(QStringLiteral("  "));
        QCoro::waitFor(s->_retryCurrentMaster());
        QCOMPARE(s.clientState(), SatelliteConnectionState::discovering);
        QCOMPARE(s.f.authRequests(), 0);
    }

    // ---------------------------------------------------------------- what the screen shows

    void statusOfEachState_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("pulsing");
        QTest::addColumn<bool>("busy");
        using S = SatelliteConnectionState;
        // The state travels as an int and is cast back in the test. Pulsing and busy are separate:
        // both discovering and authenticating pulse, but only authenticating makes the screen
        // busy.
        QTest::newRow("disconnected") << int(S::disconnected) << "En attente de connexion"
                                      << "muted" << false << false;
        QTest::newRow("discovering") << int(S::discovering) << "Recherche des caisses Qorva POS sur le LAN…"
                                     << "accent" << true << false;
        QTest::newRow("authenticating")
            << int(S::authenticating) << "Connexion à la caisse principale en cours…"
            << "accent" << true << true;
        // No lease has named a store in this test, so the text falls back to the product's name;
        // after a real authentication it carries the store's, as in "Connecté à Chez Nour".
        QTest::newRow("connected") << int(S::connected) << "Connecté à Qorva POS"
                                   << "success" << false << false;
        QTest::newRow("pairingRequired") << int(S::pairingRequired) << "Code d'appairage requis"
                                         << "warning" << false << false;
        QTest::newRow("revoked") << int(S::revoked) << "Terminal révoqué par la caisse"
                                 << "danger" << false << false;
    }
    void statusOfEachState() {
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QString, role);
        QFETCH(bool, pulsing);
        QFETCH(bool, busy);
        Screen s;
        // The state and the message are written straight into the client, which allows every state
        // to be shown without an exchange with the master. Both are set before the notification,
        // so listeners see a matching pair.
        s.f.client->_connectionState = static_cast<SatelliteConnectionState>(state);
        s.f.client->_lastErrorMessage = QStringLiteral("Message du client");
        s.f.client->_safeNotifyListeners();
        QCOMPARE(s->statusText(), text);
        QCOMPARE(s->statusRole(), role);
        QCOMPARE(s->statusPulsing(), pulsing);
        QCOMPARE(s->busy(), busy);
        // The pairing and revoked states show the client's message in their own panel, so the
        // general notice must be empty there or the text would appear twice. The other four states
        // show it in the notice.
        const bool ownNotice = role != QLatin1String("warning") && role != QLatin1String("danger");
        QCOMPARE(s->clientErrorNotice(), ownNotice ? QStringLiteral("Message du client") : QString());
        QCOMPARE(s->showPinPanel(), role == QLatin1String("warning"));
    }

    void identityAndPanelTexts() {
        Screen s;
        // An id shorter than eight characters is shown whole, in capitals. The longer one below is
        // cut to its first eight, so 3f2a9c1e-77aa-… becomes 3F2A9C1E.
        s.f.client->_deviceId = QStringLiteral("ab12c");
        s->setTitle(QStringLiteral("  Qorva Kiosk "));
        QCOMPARE(s->title(), QStringLiteral("Qorva Kiosk"));
        QCOMPARE(s->deviceIdShort(), QStringLiteral("AB12C"));
        s.f.client->_deviceId = QStringLiteral("3f2a9c1e-77aa-4bcd-9e01-0123456789ab");
        QCOMPARE(s->deviceIdShort(), QStringLiteral("3F2A9C1E"));
        // The title names the best thing known: the label of a tapped master, as tappedMaster
        // checks, otherwise the trimmed address, otherwise a general phrase.
        QCOMPARE(s->pinPanelTitle(), QStringLiteral("Appairage sécurisé · la caisse principale"));
        s->setIpText(QStringLiteral(" 10.0.0.4 "));
        QCOMPARE(s->pinPanelTitle(), QStringLiteral("Appairage sécurisé · 10.0.0.4"));
        // The client has no error message here, so the screen uses its own revocation text; when
        // the master's refusal has produced one, that is shown instead.
        s.f.client->_connectionState = SatelliteConnectionState::revoked;
        QCOMPARE(s->revocationMessage(),
                 QStringLiteral("Cette borne n'est plus autorisée. Faites-la réautoriser depuis Qorva POS."));
    }

    void widthClasses() {
        QVERIFY(!QorvaPairingTheme::isWide(859));
        QVERIFY(QorvaPairingTheme::isWide(860));
        // The width is passed through up to 1439 and fixed at 1320 from 1440 on. The content
        // therefore becomes narrower by 119 at that step and does not grow any further.
        QCOMPARE(QorvaPairingTheme::wideContentWidth(1439), 1439.0);
        QCOMPARE(QorvaPairingTheme::wideContentWidth(1440), 1320.0);
        QCOMPARE(QorvaPairingTheme::wideContentWidth(2560), 1320.0);
        QVERIFY(QorvaPairingTheme::isNarrow(419));
        QVERIFY(!QorvaPairingTheme::isNarrow(420));
        // Either dimension is enough to make the card compact: a width below 440 or a height below
        // 400. The last line has both exactly at their limits, which no longer counts as compact.
        QVERIFY(QorvaPairingTheme::isCompactCard(439, 800));
        QVERIFY(QorvaPairingTheme::isCompactCard(1200, 399));
        QVERIFY(!QorvaPairingTheme::isCompactCard(440, 400));
    }
};

// The clipboard belongs to QGuiApplication, so this test needs a GUI application object and cannot
// use the guiless main.
QTEST_MAIN(TestNetPairingScreenState)
#include "tst_net_pairing_screen_state.moc"
