// The pairing screen as staff use it: offscreen, with real taps and typing, on a real client
// against the fake master over loopback.
#include "pairing_fixture.h"
#include "qorva_mesh_client_ui_module.h"
#include "qorva_reduced_motion.h"
#include "view_harness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// Both the text given to the screen and the text looked for in layouts(), which expects it in the
// wide layout alone.
const QString kSubtitle = QStringLiteral("La borne de commande en libre-service de votre caisse principale.");

// Whether `item` is an instance of the screen's QML type `typeName` (or of a type made from it).
bool isA(const QQuickItem* item, const char* typeName) {
    // QML names the class of a type written in a .qml file after the file plus a generated suffix,
    // such as PairingField_QMLTYPE_12, and the number is not fixed. Matching up to and including
    // "_QMLTYPE_" accepts any number yet keeps a longer name such as PairingFieldGroup_QMLTYPE_3
    // out. Climbing the superclasses finds types derived from it as well.
    for (const QMetaObject* type = item->metaObject(); type; type = type->superClass()) {
        const QByteArray name(type->className());
        if (name == typeName || name.startsWith(QByteArray(typeName) + "_QMLTYPE_"))
            return true;
    }
    return false;
}

// One loaded screen with the client and fake master behind it. The order of the members matters:
// `h` is declared after `f`, so the window and its items are destroyed before the client they were
// given.
struct PairingView {
    PairingFixture f;
    ViewHarness h;
    QQuickItem* screen = nullptr;

    explicit PairingView(QSize size = QSize(1280, 800)) : h(size) {
        // The spaces around the title are deliberate: layouts() looks for the trimmed "Qorva
        // Kiosk". The client goes in as a plain QObject pointer and stays owned by the fixture.
        screen = h.load(QStringLiteral("Qorva.MeshClient"), QStringLiteral("QorvaPairingScreen"),
                        {{QStringLiteral("client"), QVariant::fromValue<QObject*>(f.client.get())},
                         {QStringLiteral("title"), QStringLiteral(" Qorva Kiosk ")},
                         {QStringLiteral("subtitle"), kSubtitle}});
        // A failed load leaves `screen` null and logs the reason. Tests therefore check v.screen
        // first, because state() and the property reads go through it unguarded.
        if (!screen)
            qWarning("%s", qPrintable(h.lastError()));
    }
    // The object behind the screen's `pairing` property, whose portText, payloadText and ipText
    // the tests compare with what the fields show.
    QObject* state() const { return screen->property("pairing").value<QObject*>(); }
    QString stateText(const char* name) const { return state()->property(name).toString(); }
    bool shows(const QString& text) const { return h.findByText(text) != nullptr; }
    QQuickItem* item(const char* key) const { return h.find(QString::fromLatin1(key)); }
    SatelliteConnectionState clientState() const { return f.client->connectionState(); }
    // The card of a listed master, found by its store name.
    QQuickItem* card(const QString& storeName) const {
        // The store name is a label somewhere inside the card, so the search goes up from the
        // label to the first PairingMasterCard. The result is null when the name is not shown or
        // stands outside a card, which lets tests wait for a card to come or go with QTRY_VERIFY.
        QQuickItem* label = h.findByText(storeName);
        while (label && !isA(label, "PairingMasterCard"))
            label = label->parentItem();
        return label;
    }
    // Accepts null because fieldWithHint() and item() may find nothing; the check then fails
    // instead of crashing.
    bool focusIsIn(QQuickItem* field) const { return field && field->hasActiveFocus(); }
    // Taps a text field, empties it and types `text`.
    void typeInto(QQuickItem* field, const QString& text) {
        // A failed QVERIFY2 returns from this helper alone: the test is marked as failed but its
        // following lines still run.
        QVERIFY2(h.tap(field), qPrintable(h.lastError()));
        // Select all and delete first, since a field may start filled: the port field holds 8089,
        // and typing 70000 straight in would add to it instead of replacing it.
        h.key(Qt::Key_A, Qt::ControlModifier);
        h.key(Qt::Key_Backspace);
        h.type(text);
    }
};

// The text fields of the manual form, in order: payload, address, port.
QList<QQuickItem*> formFields(const ViewHarness& h) {
    QList<QQuickItem*> fields;
    // A std::function so that the lambda can call itself. A parent is visited before its children
    // and children in their stacking list's order, which gives the fields in the order of the
    // form. Hidden fields are left out, but the walk still goes down through them.
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (isA(item, "PairingField") && ViewHarness::isShown(item))
            fields.append(item);
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    walk(h.window()->contentItem());
    return fields;
}

// The field whose placeholder is `placeholder`.
QQuickItem* fieldWithHint(const ViewHarness& h, const QString& placeholder) {
    for (QQuickItem* field : formFields(h)) {
        if (field->property("placeholderText").toString() == placeholder)
            return field;
    }
    return nullptr;
}

// Finds items by a property that their type declares; one merely set at run time is not in the
// meta-object and does not count. Hidden items are included, so callers that care about visibility
// must check isShown() themselves.
QList<QQuickItem*> itemsWithProperty(QQuickItem* root, const char* name) {
    QList<QQuickItem*> found;
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (item->metaObject()->indexOfProperty(name) >= 0)
            found.append(item);
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    walk(root);
    return found;
}

} // namespace

// Each test builds its own PairingView, so no client, master or window is shared between tests.
// The clipboard and the reduced-motion override belong to the whole process and are reset in
// init(). Notices are compared word for word, so a change to the screen's French texts needs the
// same change here.
class TestViewPairingScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Has to run before the first PairingView, which loads QorvaPairingScreen from the module by
    // name.
    void initTestCase() { registerQorvaMeshClientUiModule(); }
    // Runs before each test function and before each data row. The empty clipboard is what
    // revocationBanner() relies on for its "Le presse-papiers est vide." notice, and the override
    // keeps motion on whatever the machine's own setting, also after a test that turned it off.
    void init() {
        QGuiApplication::clipboard()->clear();
        QorvaReducedMotion::instance()->setOverride(false);
    }
    // An empty optional removes the override altogether, where false would go on forcing motion
    // on.
    void cleanupTestCase() { QorvaReducedMotion::instance()->setOverride(std::nullopt); }

    // ---------------------------------------------------------------- layouts

    void layouts_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<bool>("compactCard");
        QTest::addColumn<double>("railX"); // where the rail's heading starts; -1 without a rail
        // The widths sit on both sides of each limit: 860 is wide and 859 is not, 420 is not
        // narrow and 419 is. At 439 the cards are compact although the screen is not narrow, so
        // `compactCard` follows a limit of its own between 439 and 859.
        QTest::newRow("desktop") << QSize(1280, 800) << true << false << false << 40.0;
        QTest::newRow("860 is wide") << QSize(860, 1000) << true << false << false << 40.0;
        // With the same inset of 40 as in the other wide rows, 340 leaves 300 free at each side,
        // which is a block 1320 wide centred in 1920.
        QTest::newRow("capped and centred") << QSize(1920, 1080) << true << false << false << 340.0;
        QTest::newRow("portrait totem") << QSize(1080, 1920) << true << false << false << 40.0;
        QTest::newRow("859 is compact") << QSize(859, 1000) << false << false << false << -1.0;
        QTest::newRow("phone") << QSize(439, 900) << false << false << true << -1.0;
        QTest::newRow("420 is not narrow") << QSize(420, 900) << false << false << true << -1.0;
        QTest::newRow("narrow") << QSize(419, 900) << false << true << true << -1.0;
    }
    void layouts() {
        QFETCH(QSize, size);
        QFETCH(bool, wide);
        QFETCH(bool, narrow);
        QFETCH(bool, compactCard);
        QFETCH(double, railX);
        PairingView v(size);
        QVERIFY(v.screen);
        // The fourth argument says whether the master wants a pairing code, so this lays out one
        // card of each kind.
        v.f.seeBeacon(QStringLiteral("192.168.1.20"), QStringLiteral("Bistro du Port"), true, 8089);
        v.f.seeBeacon(QStringLiteral("192.168.1.21"), QStringLiteral("Le Zinc"), false, 8089);
        v.h.settle();
        QCOMPARE(v.screen->property("wide").toBool(), wide);
        QCOMPARE(v.screen->property("narrow").toBool(), narrow);

        QQuickItem* heading = v.h.findByText(QStringLiteral("QORVA SUITE · RÉSEAU LOCAL"));
        // The heading belongs to the rail, which exists in the wide layout alone; elsewhere the
        // lookup gives null and there is no position to compare.
        QCOMPARE(heading != nullptr, wide);
        if (heading)
            QCOMPARE(heading->mapToScene(QPointF(0, 0)).x(), railX);
        QCOMPARE(v.shows(QStringLiteral("Qorva Kiosk")), true); // the title, trimmed
        QCOMPARE(v.shows(kSubtitle), wide);
        QVERIFY(v.shows(QStringLiteral("En attente de connexion")));

        QQuickItem* paste = v.item("qorva_paste_pairing_code_btn");
        QVERIFY(paste);
        // Below 420 the paste button drops its text and becomes a 48 by 48 square; the tooltip
        // test covers how the text is still reached.
        QCOMPARE(paste->property("iconOnly").toBool(), narrow);
        if (narrow) {
            QCOMPARE(paste->width(), 48.0);
            QCOMPARE(paste->height(), 48.0);
        }
        QVERIFY(v.card(QStringLiteral("Le Zinc")));
        QCOMPARE(v.card(QStringLiteral("Le Zinc"))->property("compact").toBool(), compactCard);
        QVERIFY(v.shows(QStringLiteral("192.168.1.21:8089")));
        QVERIFY(!v.shows(QStringLiteral("Écoute du réseau local en cours…")));
        // Every key is there once.
        for (const char* key : {"qorva_subnet_scan_btn", "qorva_pairing_payload_field",
                                "qorva_paste_pairing_code_btn", "qorva_demo_mode_btn"})
            QCOMPARE(v.h.findAll(QString::fromLatin1(key)).size(), 1);
        v.h.grab(QStringLiteral("pairing"));
    }

    // Resizes a screen that is already loaded, down past the 860 limit and back up, so a layout
    // chosen once at load would fail here.
    void layoutFollowsTheWidth() {
        PairingView v(QSize(1280, 800));
        QVERIFY(v.screen);
        v.h.resize(QSize(600, 900));
        QVERIFY(!v.screen->property("wide").toBool());
        QVERIFY(!v.shows(QStringLiteral("QORVA SUITE · RÉSEAU LOCAL")));
        v.h.resize(QSize(1000, 900));
        QVERIFY(v.shows(QStringLiteral("QORVA SUITE · RÉSEAU LOCAL")));
    }

    // ---------------------------------------------------------------- discovery

    void beaconBecomesACardThatConnects() {
        PairingView v;
        QVERIFY(v.screen);
        QVERIFY(v.shows(QStringLiteral("Écoute du réseau local en cours…")));
        // The answer to the authentication request is put in place before the tap that triggers
        // it.
        v.f.acceptAuthentication(QStringLiteral("Bistro du Port"));
        // startDiscovery() is a coroutine, so the test blocks until it has finished; a beacon sent
        // sooner might find nobody listening on discoveryPort().
        QCoro::waitFor(v.f.client->startDiscovery());
        // The beacon names the fake master's own address and port, so the card made from it leads
        // to a server that really answers.
        Json beacon = Json::object();
        beacon["service"] = "qorva_pos_mesh";
        beacon["ip"] = "127.0.0.1";
        beacon["port"] = static_cast<std::int64_t>(v.f.port());
        beacon["store_name"] = "Bistro du Port";
        QVERIFY(v.f.master.sendBeacon(v.f.client->discoveryPort(), beacon));
        // The beacon travels over loopback and is handled by the event loop, hence a retrying
        // check instead of an immediate one.
        QTRY_VERIFY(v.card(QStringLiteral("Bistro du Port")));
        QVERIFY(v.shows(QStringLiteral("127.0.0.1:") + v.f.portText()));
        QVERIFY(!v.shows(QStringLiteral("Écoute du réseau local en cours…")));
        v.h.grab(QStringLiteral("discovered"));

        QVERIFY2(v.h.tapText(QStringLiteral("Bistro du Port")), qPrintable(v.h.lastError()));
        QTRY_COMPARE(v.clientState(), SatelliteConnectionState::connected);
        QCOMPARE(v.f.lastPairingCode(), QStringLiteral("<none>"));
        QTRY_VERIFY(v.shows(QStringLiteral("Connecté à Bistro du Port")));
    }

    void silentMastersLeaveAndTheEmptyCardReturns() {
        PairingView v;
        QVERIFY(v.screen);
        QCoro::waitFor(v.f.client->startDiscovery());
        v.f.seeBeacon(QStringLiteral("192.168.1.20"), QStringLiteral("Bistro du Port"), false, 8089);
        QVERIFY(v.card(QStringLiteral("Bistro du Port")));
        // The fixture's scheduler is moved on by hand, so thirty seconds without a new beacon pass
        // without a real wait. The card then goes, and the listening notice comes back with the
        // list empty.
        v.f.scheduler.advance(30s);
        QTRY_VERIFY(!v.card(QStringLiteral("Bistro du Port")));
        QVERIFY(v.shows(QStringLiteral("Écoute du réseau local en cours…")));
    }

    void subnetScanAgainstLoopback() {
        PairingView v;
        QVERIFY(v.screen);
        v.f.interfaces->addresses = {QStringLiteral("192.168.1.5")};
        Json health = Json::object();
        health["app"] = "qorva_pos";
        health["port"] = static_cast<std::int64_t>(v.f.port());
        health["store_name"] = "Bistro du Port";
        // The delay keeps the scan running while the button's busy text, its disabled state and
        // the notice are checked and grabbed; an immediate answer could end it before that.
        v.f.master.setResponse(QStringLiteral("/api/health"),
                               FakeHttpResponse::json(health).withDelay(300ms));

        QVERIFY2(v.h.tap("qorva_subnet_scan_btn"), qPrintable(v.h.lastError()));
        QQuickItem* scan = v.item("qorva_subnet_scan_btn");
        QCOMPARE(scan->property("text").toString(), QStringLiteral("Scan LAN (/24)…"));
        QVERIFY(!scan->isEnabled());
        QVERIFY(v.shows(QStringLiteral("Analyse du sous-réseau LAN (/24) en cours…")));
        v.h.grab(QStringLiteral("scanning"));

        // Counts the one master found, in the singular, and the button gets its first text back
        // and can be pressed again.
        QTRY_VERIFY(v.shows(QStringLiteral("1 caisse détectée sur le réseau LAN.")));
        QVERIFY(v.card(QStringLiteral("Bistro du Port")));
        QVERIFY(v.shows(QStringLiteral("192.168.1.1:") + v.f.portText()));
        QCOMPARE(scan->property("text").toString(), QStringLiteral("Scan réseau LAN (/24)"));
        QVERIFY(scan->isEnabled());
        v.h.grab(QStringLiteral("scanned"));
    }

    // ---------------------------------------------------------------- manual form

    void typedAddressConnects() {
        PairingView v;
        QVERIFY(v.screen);
        v.f.acceptAuthentication();
        QQuickItem* address = fieldWithHint(v.h, QStringLiteral("192.168.1.42"));
        QQuickItem* port = fieldWithHint(v.h, QStringLiteral("8089"));
        QVERIFY(address && port);
        QCOMPARE(port->property("text").toString(), QStringLiteral("8089"));
        v.typeInto(address, QStringLiteral("127.0.0.1"));
        v.h.key(Qt::Key_Return); // the address field's next action
        QVERIFY(v.focusIsIn(port));
        // The first two characters are Arabic-Indic digits, which Unicode classes as digits too,
        // so a filter built on QChar::isDigit() would let them through. For a port of 50123 the
        // typed text is those two, 50123 and an x, and 50123 must remain.
        v.typeInto(port, QStringLiteral("٨٠") + v.f.portText() + QStringLiteral("x"));
        QCOMPARE(port->property("text").toString(), v.f.portText()); // ASCII digits only
        QCOMPARE(v.stateText("portText"), v.f.portText());
        v.h.key(Qt::Key_Return); // the port field submits
        QTRY_COMPARE(v.clientState(), SatelliteConnectionState::connected);
        QCOMPARE(v.f.client->masterIp(), std::optional<QString>(FakeMaster::host()));
    }

    void formErrorsShowAsNotices() {
        PairingView v(QSize(420, 900));
        QVERIFY(v.screen);
        // Submits the form as it was loaded, with no address: that error is reported before the
        // port is looked at.
        QVERIFY2(v.h.tapText(QStringLiteral("Connecter à la caisse")), qPrintable(v.h.lastError()));
        QVERIFY(v.shows(
            QStringLiteral("Saisissez l'adresse IP locale de la caisse principale (ex. 192.168.1.42).")));
        v.typeInto(fieldWithHint(v.h, QStringLiteral("192.168.1.42")), QStringLiteral("192.168.1.42"));
        // 70000 is all digits, so the field takes it, but it lies above 65535 and is refused on
        // submit. The new notice replaces the earlier one about the address.
        v.typeInto(fieldWithHint(v.h, QStringLiteral("8089")), QStringLiteral("70000"));
        QVERIFY2(v.h.tapText(QStringLiteral("Connecter à la caisse")), qPrintable(v.h.lastError()));
        QVERIFY(v.shows(QStringLiteral("Le port réseau doit être compris entre 1 et 65535.")));
        QVERIFY(!v.shows(
            QStringLiteral("Saisissez l'adresse IP locale de la caisse principale (ex. 192.168.1.42).")));
        // Both errors are caught in the form, before any request goes out.
        QCOMPARE(v.f.authRequests(), 0);
        v.h.grab(QStringLiteral("port_error"));
    }

    void pastedPayload_data() {
        QTest::addColumn<QString>("clipboard"); // %1: the fake master's port
        QTest::addColumn<QString>("afterPaste");
        QTest::addColumn<QString>("afterConnect");
        QTest::addColumn<bool>("connects");
        // An empty `afterPaste` means that no notice is checked after pasting, and `afterConnect`
        // is not read in a row that connects.
        QTest::newRow("pairing link") << "qorva://pair?ip=127.0.0.1&port=%1&store=Chez%20Nour"
                                      << ""
                                      << "" << true;
        // The same text gives two different notices, one on pasting and one on connecting, so both
        // are listed.
        QTest::newRow("unrecognised")
            << "bonjour tout le monde"
            << "Format de code de jumelage non reconnu. Collez le JSON Qorva ou une adresse IP:Port."
            << "Code de jumelage invalide. Collez le code JSON Qorva, un lien qorva://pair ou une adresse "
               "IP:Port."
            << false;
        // The JSON is well formed, so pasting raises no notice. The failure comes on connecting,
        // as nothing is expected to listen on port 1 of loopback.
        QTest::newRow("unreachable master")
            << "{\"ip\":\"127.0.0.1\",\"port\":1}"
            << ""
            << "Impossible de joindre la caisse principale (127.0.0.1:1). Vérifiez "
               "le réseau local Wi-Fi / Ethernet."
            << false;
    }
    void pastedPayload() {
        QFETCH(QString, clipboard);
        QFETCH(QString, afterPaste);
        QFETCH(QString, afterConnect);
        QFETCH(bool, connects);
        PairingView v;
        QVERIFY(v.screen);
        v.f.acceptAuthentication();
        // The port is known once the fixture runs, so it is filled in here and not in the table.
        // replace() leaves rows without %1 as they are, where arg() would warn about a missing
        // marker, and the %20 in the link stays untouched.
        const QString text = QString(clipboard).replace(QStringLiteral("%1"), v.f.portText());
        QGuiApplication::clipboard()->setText(text);
        QVERIFY2(v.h.tap("qorva_paste_pairing_code_btn"), qPrintable(v.h.lastError()));
        QCOMPARE(v.item("qorva_pairing_payload_field")->property("text").toString(), text);
        if (!afterPaste.isEmpty())
            QVERIFY(v.shows(afterPaste));
        // Gives a request started by mistake the time to reach the master; a count of zero taken
        // at once would prove little.
        QTest::qWait(50);
        QCOMPARE(v.f.authRequests(), 0); // pasting never connects

        QVERIFY2(v.h.tapText(QStringLiteral("Connecter à la caisse")), qPrintable(v.h.lastError()));
        if (connects) {
            QTRY_COMPARE(v.clientState(), SatelliteConnectionState::connected);
        } else {
            QTRY_VERIFY(v.shows(afterConnect));
            QCOMPARE(v.clientState(), SatelliteConnectionState::disconnected);
        }
        v.h.grab(QStringLiteral("pasted"));
    }

    void typedPayloadSubmitsFromItsField() {
        PairingView v;
        QVERIFY(v.screen);
        v.f.acceptAuthentication();
        // Types the bare IP:Port form, a third format beside the link and the JSON; Return in this
        // field does the work of the connect button.
        v.typeInto(v.item("qorva_pairing_payload_field"), FakeMaster::host() + u':' + v.f.portText());
        v.h.key(Qt::Key_Return);
        QTRY_COMPARE(v.clientState(), SatelliteConnectionState::connected);
    }

    // ---------------------------------------------------------------- keyboard and pointer

    // With a keyboard: Tab walks the fields and buttons, Space presses the focused button or card,
    // Ctrl+V pastes into a field. A tap on a button leaves the keyboard focus where it was.
    void keyboardDrivesFieldsButtonsAndCards() {
        PairingView v;
        QVERIFY(v.screen);
        v.f.acceptAuthentication(QStringLiteral("Bistro du Port"));
        QQuickItem* payload = v.item("qorva_pairing_payload_field");
        QQuickItem* paste = v.item("qorva_paste_pairing_code_btn");
        QQuickItem* address = fieldWithHint(v.h, QStringLiteral("192.168.1.42"));
        QVERIFY(payload && paste && address);
        const QString code = QStringLiteral("192.168.1.42:8089");
        QGuiApplication::clipboard()->setText(code);

        QVERIFY2(v.h.tap(payload), qPrintable(v.h.lastError()));
        QVERIFY(v.focusIsIn(payload));
        // The Tab order is payload, paste button, address. Pressing the button with Space leaves
        // the focus on it, so the next Tab goes on from there.
        v.h.key(Qt::Key_Tab);
        QVERIFY(paste->hasActiveFocus());
        v.h.grab(QStringLiteral("paste_focused"));
        v.h.key(Qt::Key_Space);
        QCOMPARE(payload->property("text").toString(), code);
        QCOMPARE(v.stateText("payloadText"), code);
        v.h.key(Qt::Key_Tab);
        QVERIFY(v.focusIsIn(address));
        // A different text from the first paste, so the check can tell that Ctrl+V went into the
        // address field.
        QGuiApplication::clipboard()->setText(QStringLiteral("10.0.0.7"));
        v.h.key(Qt::Key_A, Qt::ControlModifier);
        v.h.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(address->property("text").toString(), QStringLiteral("10.0.0.7"));
        QCOMPARE(v.stateText("ipText"), QStringLiteral("10.0.0.7"));
        v.h.key(Qt::Key_Backtab);
        QVERIFY(paste->hasActiveFocus());

        // Puts the focus in the address field first, so that the tap on the paste button has a
        // focus it could wrongly take.
        QVERIFY2(v.h.tap(address), qPrintable(v.h.lastError()));
        QVERIFY2(v.h.tap(paste), qPrintable(v.h.lastError()));
        QVERIFY(v.focusIsIn(address));
        QVERIFY(!paste->hasActiveFocus());

        v.f.seeBeacon(FakeMaster::host(), QStringLiteral("Bistro du Port"), false);
        QQuickItem* card = nullptr;
        // The inner parentheses mark the assignment as intended. Each retry looks the card up
        // again, and the last result is used below.
        QTRY_VERIFY((card = v.card(QStringLiteral("Bistro du Port"))));
        // Qt Controls show a visible focus for focus that came by Tab, Backtab or a shortcut, so
        // the reason given here stands in for reaching the card by keyboard.
        card->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(card->property("highlighted").toBool());
        v.h.key(Qt::Key_Space);
        QTRY_COMPARE(v.clientState(), SatelliteConnectionState::connected);
    }

    // Narrow, the paste button is an icon whose text shows as a tooltip under the pointer.
    void iconOnlyButtonShowsItsTextOnHover() {
        PairingView v(QSize(419, 900));
        QVERIFY(v.screen);
        QQuickItem* paste = v.item("qorva_paste_pairing_code_btn");
        QVERIFY(paste);
        QVERIFY(paste->property("iconOnly").toBool());
        // A shown text "Coller" outside the button.
        const auto toolTip = [&]() -> QQuickItem* {
            // Searches afresh on each call, since the tooltip comes and goes. The button and the
            // items inside it are skipped because they may carry the same text, and value(0) gives
            // null when nothing is left.
            QList<QQuickItem*> all;
            const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
                if (item->property("text").toString() == QStringLiteral("Coller") && item != paste &&
                    !paste->isAncestorOf(item) && ViewHarness::isShown(item))
                    all.append(item);
                for (QQuickItem* child : item->childItems())
                    walk(child);
            };
            walk(v.h.window()->contentItem());
            return all.value(0);
        };
        QVERIFY(!toolTip());
        // The form can be taller than the window, and a pointer position worked out for a button
        // out of view would miss it.
        v.h.scrollIntoView(paste);
        QTest::mouseMove(v.h.window(),
                         paste->mapToScene(QPointF(paste->width() / 2, paste->height() / 2)).toPoint());
        QTRY_VERIFY(toolTip());
        const QPointF tip = toolTip()->mapToScene(QPointF(0, 0));
        const QPointF button = paste->mapToScene(QPointF(0, 0));
        QVERIFY(tip.y() < button.y()); // above the button
        QTest::qWait(600);             // its fade-in
        v.h.grab(QStringLiteral("paste_tooltip"));
        QTest::mouseMove(v.h.window(), QPoint(2, 2));
        QTRY_VERIFY(!toolTip());
    }

    // ---------------------------------------------------------------- pairing code

    void codePanel() {
        PairingView v;
        QVERIFY(v.screen);
        v.f.acceptAuthentication();
        v.f.seeBeacon(FakeMaster::host(), QStringLiteral("Le Zinc"), true);
        QVERIFY(v.card(QStringLiteral("Le Zinc")));
        QVERIFY(!v.shows(QStringLiteral("Valider le code et connecter")));

        // This master was announced as wanting a code, so the tap opens the panel and, as the
        // request count shows, sends nothing yet.
        QVERIFY2(v.h.tap(v.card(QStringLiteral("Le Zinc"))), qPrintable(v.h.lastError()));
        QVERIFY(v.shows(QStringLiteral("Appairage sécurisé · Le Zinc")));
        QCOMPARE(v.f.authRequests(), 0);
        QQuickItem* code = fieldWithHint(v.h, QStringLiteral("000000"));
        QTRY_VERIFY(v.focusIsIn(code));
        // The letter and the Arabic-Indic three are dropped, which leaves 12345: one digit short
        // of six, so submitting must be refused with the notice below.
        v.h.type(QStringLiteral("12a٣345"));
        QCOMPARE(code->property("text").toString(), QStringLiteral("12345"));
        QVERIFY2(v.h.tapText(QStringLiteral("Valider le code et connecter")), qPrintable(v.h.lastError()));
        QVERIFY(
            v.shows(QStringLiteral("Saisissez les 6 chiffres du code d'appairage affiché sur Qorva POS.")));
        // The tap on the submit button must not leave the user outside the field: after a refused
        // code the focus is in it, ready for a correction.
        QTRY_VERIFY(v.focusIsIn(code));
        v.h.grab(QStringLiteral("code_panel"));

        QVERIFY2(v.h.tapText(QStringLiteral("Annuler")), qPrintable(v.h.lastError()));
        QVERIFY(!v.shows(QStringLiteral("Valider le code et connecter")));
        QVERIFY(
            !v.shows(QStringLiteral("Saisissez les 6 chiffres du code d'appairage affiché sur Qorva POS.")));

        QVERIFY2(v.h.tap(v.card(QStringLiteral("Le Zinc"))), qPrintable(v.h.lastError()));
        // Looked up again instead of reusing the earlier pointer, because closing the panel may
        // have destroyed that field. The digits typed before cancelling must be gone.
        code = fieldWithHint(v.h, QStringLiteral("000000"));
        QCOMPARE(code->property("text").toString(), QString());
        QTRY_VERIFY(v.focusIsIn(code));
        // A seventh digit is ignored, so 1234567 leaves 123456, and Return submits it as the
        // button would.
        v.h.type(QStringLiteral("1234567"));
        QCOMPARE(code->property("text").toString(), QStringLiteral("123456"));
        v.h.key(Qt::Key_Return);
        QTRY_COMPARE(v.clientState(), SatelliteConnectionState::connected);
        QCOMPARE(v.f.lastPairingCode(), QStringLiteral("123456"));
    }

    void masterAskingForACode() {
        PairingView v;
        QVERIFY(v.screen);
        // The master asks for a code only in its answer, with no beacon beforehand. No store name
        // is known then, so the panel's heading shows the address.
        v.f.refuseAuthentication("INVALID_PAIRING_CODE");
        v.typeInto(fieldWithHint(v.h, QStringLiteral("192.168.1.42")), FakeMaster::host());
        v.typeInto(fieldWithHint(v.h, QStringLiteral("8089")), v.f.portText());
        QVERIFY2(v.h.tapText(QStringLiteral("Connecter à la caisse")), qPrintable(v.h.lastError()));
        const QString message = QStringLiteral(
            "Code d'appairage incorrect ou expiré. Vérifiez le code affiché sur la caisse principale.");
        QTRY_VERIFY(v.shows(message));
        QVERIFY(v.shows(QStringLiteral("Appairage sécurisé · ") + FakeMaster::host()));
        QVERIFY(v.shows(QStringLiteral("Code d'appairage requis")));
        // The message stands once, inside the panel.
        int shown = 0;
        // findByText() would be satisfied with one match and could not reveal a second copy, so
        // all shown items with this text are counted.
        for (QQuickItem* item : itemsWithProperty(v.h.window()->contentItem(), "text"))
            shown += item->property("text").toString() == message && ViewHarness::isShown(item) ? 1 : 0;
        QCOMPARE(shown, 1);
        v.h.grab(QStringLiteral("pairing_required"));
    }

    // ---------------------------------------------------------------- busy, revoked, demo

    void busyDisablesTheFlows() {
        PairingView v;
        QVERIFY(v.screen);
        // A request that is never answered holds the client in `authenticating`, so the busy state
        // lasts through all the checks.
        v.f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::noAnswer());
        v.f.seeBeacon(QStringLiteral("192.168.1.20"), QStringLiteral("Bistro du Port"), false, 8089);
        v.typeInto(fieldWithHint(v.h, QStringLiteral("192.168.1.42")), FakeMaster::host());
        v.typeInto(fieldWithHint(v.h, QStringLiteral("8089")), v.f.portText());
        QVERIFY2(v.h.tapText(QStringLiteral("Connecter à la caisse")), qPrintable(v.h.lastError()));
        QTRY_COMPARE(v.clientState(), SatelliteConnectionState::authenticating);
        QVERIFY(v.shows(QStringLiteral("Connexion en cours…")));
        for (const char* key :
             {"qorva_subnet_scan_btn", "qorva_paste_pairing_code_btn", "qorva_demo_mode_btn"}) {
            QVERIFY2(!v.item(key)->isEnabled(), key);
            // The harness refuses to tap a disabled item and returns false. The demo button is
            // among them, and the last line confirms that demo mode did not start.
            QVERIFY(!v.h.tap(v.item(key)));
        }
        // isEnabled() takes the parents into account, so asking the label also tells whether the
        // button around it is disabled.
        QVERIFY(!v.h.findByText(QStringLiteral("Actualiser"))->isEnabled());
        QVERIFY(!v.h.findByText(QStringLiteral("Connexion en cours…"))->isEnabled());
        QVERIFY(!v.card(QStringLiteral("Bistro du Port"))->isEnabled());
        // The text fields stay enabled while connecting, unlike the buttons and the cards.
        for (QQuickItem* field : formFields(v.h))
            QVERIFY(field->isEnabled());
        v.h.grab(QStringLiteral("busy"));
        QVERIFY(!v.f.client->demoMode());
    }

    void revocationBanner() {
        PairingView v;
        QVERIFY(v.screen);
        v.f.refuseAuthentication("DEVICE_REVOKED", 403);
        v.typeInto(fieldWithHint(v.h, QStringLiteral("192.168.1.42")), FakeMaster::host());
        v.typeInto(fieldWithHint(v.h, QStringLiteral("8089")), v.f.portText());
        QVERIFY2(v.h.tapText(QStringLiteral("Connecter à la caisse")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.shows(QStringLiteral("Appareil révoqué par la caisse principale")));
        const QString message = QStringLiteral("Cet appareil a été révoqué par la caisse principale. "
                                               "Demandez une réautorisation dans Qorva POS.");
        QVERIFY(v.shows(message));
        QVERIFY(v.shows(QStringLiteral("Terminal révoqué par la caisse")));
        // A message of the screen's own still shows below the banner.
        QVERIFY2(v.h.tap("qorva_paste_pairing_code_btn"), qPrintable(v.h.lastError()));
        // Comes from the clipboard that init() emptied.
        QVERIFY(v.shows(QStringLiteral("Le presse-papiers est vide.")));
        v.h.grab(QStringLiteral("revoked"));

        QVERIFY2(v.h.tapText(QStringLiteral("Changer de caisse")), qPrintable(v.h.lastError()));
        // Changing master goes back to discovery, forgets the stored address, and clears both the
        // banner and the screen's own notice.
        QTRY_COMPARE(v.clientState(), SatelliteConnectionState::discovering);
        QVERIFY(!v.shows(QStringLiteral("Appareil révoqué par la caisse principale")));
        QVERIFY(!v.shows(QStringLiteral("Le presse-papiers est vide.")));
        QCOMPARE(v.f.client->masterIp(), std::nullopt);
    }

    void demoModeConnects() {
        PairingView v;
        QVERIFY(v.screen);
        QVERIFY2(v.h.tap("qorva_demo_mode_btn"), qPrintable(v.h.lastError()));
        // Compared without retrying: demo mode connects within the tap and needs no answer from a
        // master.
        QCOMPARE(v.clientState(), SatelliteConnectionState::connected);
        QVERIFY(v.f.client->demoMode());
        QCOMPARE(v.f.client->kioskRequireTentNumber(), false);
    }

    // ---------------------------------------------------------------- motion

    void pulseHonoursReducedMotionButCardsStillAnimate() {
        PairingView v;
        QVERIFY(v.screen);
        QCoro::waitFor(v.f.client->startDiscovery());
        // Finding exactly one item with this property makes sure that the checks below watch the
        // right dot.
        const QList<QQuickItem*> dots = itemsWithProperty(v.h.window()->contentItem(), "pulsing");
        QCOMPARE(dots.size(), 1);
        QQuickItem* dot = dots.first();
        QVERIFY(dot->property("pulsing").toBool());
        const double start = dot->property("progress").toDouble();
        QTRY_VERIFY(dot->property("progress").toDouble() != start);

        // Switched while the pulse is running: it has to stop and return to 0 at once, and the
        // wait that follows shows that it does not start again.
        QorvaReducedMotion::instance()->setOverride(true);
        QVERIFY(!dot->property("pulsing").toBool());
        QCOMPARE(dot->property("progress").toDouble(), 0.0);
        QTest::qWait(100);
        QCOMPARE(dot->property("progress").toDouble(), 0.0);

        // The card's border still takes its 120 ms to turn accent under the pointer.
        v.f.seeBeacon(QStringLiteral("192.168.1.20"), QStringLiteral("Bistro du Port"), false, 8089);
        v.h.settle();
        QQuickItem* card = v.card(QStringLiteral("Bistro du Port"));
        QVERIFY(card);
        // `border` is a grouped property of the background rectangle, an object of its own, so the
        // colour is read in steps: card, background, border, colour.
        auto* border = card->property("background").value<QQuickItem*>();
        QVERIFY(border);
        QObject* edge = border->property("border").value<QObject*>();
        QVERIFY(edge);
        const QRgb rest = edge->property("color").value<QColor>().rgba();
        // The accent at 55 % opacity. rgba() rounds to 8 bits a channel, 0.55 giving an alpha of
        // 140, so tiny differences in precision do not fail the comparison.
        QColor target = QColor::fromRgba(0xFFE11D48);
        target.setAlphaF(0.55f);
        QTest::mouseMove(v.h.window(),
                         card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint());
        QVERIFY(card->property("hovered").toBool());
        // Must follow the pointer move directly, as any wait in between would let the colour
        // change begin. Reduced motion is still forced on here, which shows that this transition
        // does not depend on it.
        QCOMPARE(edge->property("color").value<QColor>().rgba(), rest);              // not at once ...
        QTRY_COMPARE(edge->property("color").value<QColor>().rgba(), target.rgba()); // ... but soon
    }
};

// The test class is defined in this .cpp, so its generated moc code is included below, after the
// class.
QTEST_MAIN(TestViewPairingScreen)
#include "tst_view_pairing_screen.moc"
