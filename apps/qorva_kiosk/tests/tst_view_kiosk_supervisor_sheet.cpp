// The supervisor sheet as staff use it: opened over a screen on a real client in demo mode,
// with real taps and typing, offscreen; grabs of the locked and unlocked sheet in each look and
// in both directions.
#include "screens/kiosk_supervisor_sheet_state.h"
#include "utils/kiosk_qml_module.h"

#include "client_rig.h"
#include "view_harness.h"

#include <QQuickWindow>
#include <QTest>

using namespace qorva;
using namespace qorva::testing;

namespace {

// A screen that opens one sheet per opening, as the shell does.
const QByteArray kHost = R"(
import QtQuick
import Qorva.Kiosk

Item {
    id: host

    required property QtObject client
    property bool isArabic: false
    readonly property bool sheetOpen: sheetLoader.item !== null
    property bool sheetOpened: false

    function openSheet() {
        sheetLoader.active = true;
    }

    Rectangle {
        anchors.fill: parent
        color: "#3b4252"
    }
    Loader {
        id: sheetLoader

        active: false
        sourceComponent: KioskSupervisorSheet {
            client: host.client
            isArabic: host.isArabic
            onOpened: host.sheetOpened = true
            onClosed: {
                host.sheetOpened = false;
                sheetLoader.active = false;
            }
            Component.onCompleted: open()
        }
    }
}
)";

// Holds the client, the window and the host item of one test. The host loads the sheet on demand
// and drops it on close, so each opening gets a new sheet. Members are destroyed in reverse order,
// which takes the harness down before the client its items refer to.
struct SheetView {
    ClientRig rig;
    ViewHarness h;
    QQuickItem* host = nullptr;

    explicit SheetView(QSize size = QSize(1280, 800), bool arabic = false,
                       const QString& backgroundStyle = QStringLiteral("warm_dark"))
        : h(size) {
        // The name is set on the client before anything is loaded; the tests find it again in the
        // sheet's headings, after the middle dot.
        rig->_deviceName = QStringLiteral("Borne Entrée");
        rig->enterDemoMode();
        rig->_visualIdentity.backgroundStyle = backgroundStyle;
        host = h.loadData(kHost, {{QStringLiteral("client"), QVariant::fromValue<QObject*>(rig.client.get())},
                                  {QStringLiteral("isArabic"), arabic}});
        if (!host)
            qWarning("%s", qPrintable(h.lastError()));
    }
    // Waits for two things: the PIN gate is shown and the sheet has sent its opened signal. The
    // host clears sheetOpened on close, so a second call waits for the new sheet and cannot pass
    // on the old value.
    bool open() {
        QMetaObject::invokeMethod(host, "openSheet");
        return h.waitFor([this] {
            return item("kiosk_supervisor_pin_gate") != nullptr && host->property("sheetOpened").toBool();
        });
    }
    // True while the loader holds a sheet, so false means it is destroyed, not just hidden.
    bool sheetOpen() const { return host->property("sheetOpen").toBool(); }
    // Gives null both for an item that does not exist and for one that is not shown, so one check
    // covers either way of leaving something out.
    QQuickItem* item(const char* key) const {
        QQuickItem* found = h.find(QString::fromLatin1(key));
        return found && ViewHarness::isShown(found) ? found : nullptr;
    }
    // The tap gives the field focus before the keys are sent. Text is added to what the field
    // already holds; nothing is cleared here.
    void typePin(const QString& pin) {
        QVERIFY2(h.tap(QStringLiteral("kiosk_supervisor_pin_field")), qPrintable(h.lastError()));
        h.type(pin);
    }
    // Measures in window coordinates, so items with different parents can be compared, and
    // mirroring is included.
    QRectF sceneRect(QQuickItem* i) const { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); }
};

} // namespace

class TestViewKioskSupervisorSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The host text imports Qorva.Kiosk, so the module has to be registered before the first load.
    void initTestCase() { registerKioskQmlModules(); }

    // Locked, refused, then unlocked with the demo PIN, in each look and size.
    void unlockWithTheDemoPin_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("backgroundStyle");
        QTest::newRow("landscape warm dark") << QSize(1280, 800) << "warm_dark";
        QTest::newRow("portrait light") << QSize(1080, 1920) << "light";
        QTest::newRow("narrow dark") << QSize(420, 800) << "dark";
    }
    void unlockWithTheDemoPin() {
        QFETCH(QSize, size);
        QFETCH(QString, backgroundStyle);
        SheetView v(size, false, backgroundStyle);
        QVERIFY(v.open());
        QQuickItem* card = v.item("kiosk_supervisor_diagnostics_sheet");
        QVERIFY(card);
        const QRectF rect = v.sceneRect(card);
        // The card is 620 wide at most and keeps 12 on each side of a narrow screen: 1280 and 1080
        // give 620, while 420 gives 420 - 24 = 396.
        QCOMPARE(rect.width(), std::min(620.0, size.width() - 24.0));
        QCOMPARE(rect.center().x(), size.width() / 2.0);
        // The card sits 12 above the lower edge: at 788 on a screen 800 high, at 1908 on one of
        // 1920.
        QCOMPARE(rect.bottom(), size.height() - 12.0);
        QVERIFY(v.h.findByText(QStringLiteral("Vérification PIN superviseur · Borne Entrée")));
        v.h.grab(QStringLiteral("locked"));

        // Nothing has been typed yet: an empty PIN has its own message, different from the one for
        // a wrong PIN below.
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_supervisor_unlock_btn")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.item("kiosk_supervisor_pin_error"));
        QVERIFY(v.h.findByText(QStringLiteral("Veuillez saisir le code PIN superviseur.")));

        // Three characters with a letter among them break the rule of four digits. The field still
        // takes the letter, and displayText shows one dot for each character.
        v.typePin(QStringLiteral("12a"));
        QCOMPARE(v.h.find(QStringLiteral("kiosk_supervisor_pin_field"))->property("displayText").toString(),
                 QStringLiteral("•••"));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_supervisor_unlock_btn")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.h.findByText(
            QStringLiteral("Code PIN superviseur invalide (4 chiffres requis en mode démo).")));
        v.h.grab(QStringLiteral("refused"));

        // The field kept "12a": clear it and type the PIN.
        v.h.key(Qt::Key_A, Qt::ControlModifier);
        v.h.key(Qt::Key_Backspace);
        v.h.type(QStringLiteral("2580"));
        // Return in the field submits as well; the refusals above went through the button.
        v.h.key(Qt::Key_Return);
        QTRY_VERIFY(v.item("kiosk_supervisor_sync_btn"));
        // Unlocking swaps the gate for the diagnostics, so the two must not be shown together.
        QVERIFY(!v.item("kiosk_supervisor_pin_gate"));
        QVERIFY(v.h.findByText(QStringLiteral("Accès superviseur (Superviseur Démo) · Borne Entrée")));
        QVERIFY(v.h.findByText(QStringLiteral("demo.qorva.local:8089")));
        QVERIFY(v.h.findByText(QStringLiteral("Aucune session active")));
        QVERIFY(v.item("kiosk_supervisor_switch_master_btn"));
        // The card grew within the screen, its bottom still above the edge.
        QTRY_COMPARE(v.sceneRect(card).bottom(), size.height() - 12.0);
        QVERIFY(v.sceneRect(card).top() >= 0);
        v.h.grab(QStringLiteral("unlocked"));

        QVERIFY2(v.h.tap(QStringLiteral("kiosk_supervisor_sync_btn")), qPrintable(v.h.lastError()));
        // The note appears only after the sync has run, so it is waited for before its text is
        // looked up.
        QTRY_VERIFY(v.item("kiosk_supervisor_sync_note"));
        QVERIFY(v.h.findByText(QStringLiteral("Catalogue et identité synchronisés.")));
        v.h.grab(QStringLiteral("synced"));
    }

    // In Arabic the sheet stays French and runs right to left: the tile on the right.
    void arabicMirrors() {
        SheetView v(QSize(1080, 1920), true);
        QVERIFY(v.open());
        // Demo mode takes this PIN as well as the 2580 used above.
        v.typePin(QStringLiteral("1234"));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_supervisor_unlock_btn")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.item("kiosk_supervisor_sync_btn"));
        QQuickItem* close = v.h.find(QStringLiteral("kiosk_supervisor_close_btn"));
        QQuickItem* title = v.h.findByText(QStringLiteral("Diagnostic & Réseau Borne"));
        QVERIFY(close && title);
        // Compares edges, not centres: the whole close button must lie left of where the title
        // begins.
        QVERIFY(v.sceneRect(close).right() < v.sceneRect(title).left());
        QQuickItem* label = v.h.findByText(QStringLiteral("Caisse Master POS"));
        QQuickItem* value = v.h.findByText(QStringLiteral("demo.qorva.local:8089"));
        QVERIFY(label && value);
        // The rows mirror too, with the value ending before its label starts.
        QVERIFY(v.sceneRect(value).right() < v.sceneRect(label).left());
        v.h.grab(QStringLiteral("unlocked_rtl"));
    }

    // Closing forgets the unlocked state: the next opening asks for the PIN again, with an
    // empty field. A tap on the backdrop closes it too.
    void closingAsksThePinAgain() {
        SheetView v;
        QVERIFY(v.open());
        v.typePin(QStringLiteral("1234"));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_supervisor_unlock_btn")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.item("kiosk_supervisor_sync_btn"));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_supervisor_close_btn")), qPrintable(v.h.lastError()));
        // Waits until the loader is empty. Opening sets active to true, which would change nothing
        // while the old sheet is still loaded.
        QTRY_VERIFY(!v.sheetOpen());

        QVERIFY(v.open());
        QVERIFY(!v.item("kiosk_supervisor_sync_btn"));
        QCOMPARE(v.h.find(QStringLiteral("kiosk_supervisor_pin_field"))->property("text").toString(),
                 QString());

        // The card is 620 wide and centred in 1280, so it starts at x = 330; a click at 20, 20
        // lands on the backdrop.
        QTest::mouseClick(v.h.window(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QTRY_VERIFY(!v.sheetOpen());
    }

    // In demo mode the change of master leaves demo mode and closes the sheet.
    void demoChangeOfMaster() {
        SheetView v;
        QVERIFY(v.open());
        v.typePin(QStringLiteral("1234"));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_supervisor_unlock_btn")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.item("kiosk_supervisor_switch_master_btn"));
        QVERIFY2(v.h.tap(QStringLiteral("kiosk_supervisor_switch_master_btn")), qPrintable(v.h.lastError()));
        // Nothing else closes the sheet here: the tap on the change of master must do it, and only
        // then is the client's state checked.
        QTRY_VERIFY(!v.sheetOpen());
        QVERIFY(!v.rig->demoMode());
        QCOMPARE(v.rig->connectionState(), SatelliteConnectionState::disconnected);
    }
};

QTEST_MAIN(TestViewKioskSupervisorSheet)
#include "tst_view_kiosk_supervisor_sheet.moc"
