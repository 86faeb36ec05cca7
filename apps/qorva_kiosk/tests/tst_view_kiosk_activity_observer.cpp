// The activity observer around a shell with real controls, with real mouse, wheel and touch
// input: every control still gets its events, presses and scrolls are reported, moves once a
// second, and nothing on a popup above the shell or outside it counts.
#include "controllers/kiosk_flow_controller.h"
#include "screens/kiosk_activity_observer.h"
#include "utils/kiosk_qml_module.h"

#include "client_rig.h"
#include "view_harness.h"

#include <QPointingDevice>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// A shell below a 100-high strip that is not part of it, with a button, a text field, a list
// that scrolls and two popups: one modal, one not.
const QByteArray kScene = R"(
import QtQuick
import QtQuick.Controls

Item {
    id: root

    property int clicks: 0
    property int popupClicks: 0
    property alias modalPopup: modal
    property alias plainPopup: plain

    Rectangle {
        objectName: "outside"
        width: parent.width
        height: 100
        color: "#334155"
    }
    Item {
        objectName: "shell"
        y: 100
        width: parent.width
        height: parent.height - 100

        Button {
            objectName: "button"
            x: 20; y: 20; width: 200; height: 60
            text: "Appuyer"
            onClicked: root.clicks++
        }
        TextField {
            objectName: "field"
            x: 20; y: 100; width: 300; height: 50
        }
        ListView {
            objectName: "list"
            x: 360; y: 20; width: 300; height: 400
            clip: true
            model: 60
            delegate: Rectangle {
                required property int index
                width: 300; height: 50
                color: index % 2 ? "#e2e8f0" : "#f8fafc"
            }
        }
    }
    Popup {
        id: modal
        modal: true
        x: 400; y: 500; width: 300; height: 200
        Button {
            objectName: "modal_button"
            anchors.centerIn: parent
            text: "Dans la fenêtre"
            onClicked: root.popupClicks++
        }
    }
    Popup {
        id: plain
        modal: false
        closePolicy: Popup.NoAutoClose
        x: 400; y: 500; width: 300; height: 200
        Button {
            objectName: "plain_button"
            anchors.centerIn: parent
            text: "Au-dessus"
            onClicked: root.popupClicks++
        }
    }
}
)";

struct Scene {
    ViewHarness h{QSize(800, 800)};
    ManualScheduler clock;
    KioskActivityObserver observer;
    QQuickItem* root = nullptr;
    std::unique_ptr<QSignalSpy> reports;

    Scene() {
        root = h.loadData(kScene);
        observer.setScheduler(&clock);
        observer.setTarget(h.find(QStringLiteral("shell")));
        reports = std::make_unique<QSignalSpy>(&observer, &KioskActivityObserver::activityReported);
    }
    int count() const { return int(reports->count()); }
    QPoint centreOf(const char* name) const {
        QQuickItem* item = h.find(QString::fromLatin1(name));
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void wheel(QPoint at, int delta) {
        QWheelEvent event(at, h.window()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(h.window(), &event);
    }
    void openPopup(const char* name) {
        QMetaObject::invokeMethod(root->property(name).value<QObject*>(), "open");
        h.settle();
    }
};

} // namespace

class TestViewKioskActivityObserver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerKioskQmlModules(); }

    // Taps reach the controls and are reported once each.
    void tapsReachTheControls() {
        Scene s;
        QVERIFY2(s.h.tap(QStringLiteral("button")), qPrintable(s.h.lastError()));
        QVERIFY2(s.h.tap(QStringLiteral("button")), qPrintable(s.h.lastError()));
        QCOMPARE(s.root->property("clicks").toInt(), 2);
        QCOMPARE(s.count(), 2);

        QVERIFY2(s.h.tap(QStringLiteral("field")), qPrintable(s.h.lastError()));
        QVERIFY(s.h.find(QStringLiteral("field"))->hasActiveFocus());
        s.h.type(QStringLiteral("42"));
        QCOMPARE(s.h.find(QStringLiteral("field"))->property("text").toString(), QStringLiteral("42"));
        QCOMPARE(s.count(), 3);
    }

    // A press outside the shell is not its customer's.
    void outsideTheShellIsNotReported() {
        Scene s;
        QTest::mouseClick(s.h.window(), Qt::LeftButton, Qt::NoModifier, s.centreOf("outside"));
        s.wheel(s.centreOf("outside"), -120);
        QCOMPARE(s.count(), 0);
    }

    // A wheel turn scrolls the list and is reported every time.
    void wheelScrollsAndIsReported() {
        Scene s;
        QQuickItem* list = s.h.find(QStringLiteral("list"));
        for (int i = 0; i < 3; ++i)
            s.wheel(s.centreOf("list"), -120);
        QTRY_VERIFY(list->property("contentY").toDouble() > 0);
        QCOMPARE(s.count(), 3);
    }

    // A drag flicks the list; its moves are reported once a second, the press every time.
    void dragFlicksAndMovesAreThrottled() {
        Scene s;
        QQuickItem* list = s.h.find(QStringLiteral("list"));
        const QPoint start = s.centreOf("list");
        QTest::mousePress(s.h.window(), Qt::LeftButton, Qt::NoModifier, start);
        QCOMPARE(s.count(), 1);
        // A move every 200 ms of virtual time for 3 s: reported at 0, 1000, 2000 and 3000 ms.
        for (int step = 0; step <= 15; ++step) {
            QTest::mouseMove(s.h.window(), start - QPoint(0, 12 * (step + 1)), 16);
            s.clock.advance(200ms);
        }
        QTest::mouseRelease(s.h.window(), Qt::LeftButton, Qt::NoModifier, start - QPoint(0, 192));
        QCOMPARE(s.count(), 1 + 4);
        QTRY_VERIFY(list->property("contentY").toDouble() > 50);
        // Hovering without a button is no move of the customer's.
        QTest::mouseMove(s.h.window(), start);
        s.clock.advance(2s);
        QTest::mouseMove(s.h.window(), start + QPoint(5, 5));
        QCOMPARE(s.count(), 5);
    }

    // Touch: a point going down is a press, its moves follow the same rhythm, and the touch
    // still reaches the button.
    void touchIsReported() {
        Scene s;
        QPointingDevice* screen = QTest::createTouchDevice();
        const QPoint at = s.centreOf("button");
        QTest::touchEvent(s.h.window(), screen).press(0, at);
        QTest::touchEvent(s.h.window(), screen).move(0, at + QPoint(1, 0));
        QTest::touchEvent(s.h.window(), screen).move(0, at + QPoint(2, 0));
        QTest::touchEvent(s.h.window(), screen).release(0, at + QPoint(2, 0));
        QCOMPARE(s.count(), 2); // the press and the first move
        QTRY_COMPARE(s.root->property("clicks").toInt(), 1);
    }

    // A modal popup takes every touch: on it and on its backdrop, nothing is reported, and its
    // button still works.
    void modalPopupTouchesAreNotReported() {
        Scene s;
        s.openPopup("modalPopup");
        QVERIFY2(s.h.tap(QStringLiteral("modal_button")), qPrintable(s.h.lastError()));
        QCOMPARE(s.root->property("popupClicks").toInt(), 1);
        QTest::mouseClick(s.h.window(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 700));
        s.wheel(QPoint(100, 700), -120);
        QCOMPARE(s.count(), 0);
    }

    // Above a popup that is not modal, only the popup's own area is excluded.
    void plainPopupExcludesItsOwnArea() {
        Scene s;
        s.openPopup("plainPopup");
        QVERIFY2(s.h.tap(QStringLiteral("plain_button")), qPrintable(s.h.lastError()));
        QCOMPARE(s.root->property("popupClicks").toInt(), 1);
        QCOMPARE(s.count(), 0);
        // The popup layer lies over the whole window, but lets this press through to the shell.
        QTest::mouseClick(s.h.window(), Qt::LeftButton, Qt::NoModifier, s.centreOf("button"));
        QCOMPARE(s.root->property("clicks").toInt(), 1);
        QCOMPARE(s.count(), 1);
    }

    // The reports reach the flow controller: a tap restarts its idle timer.
    void reportsRestartTheIdleTimer() {
        ClientRig rig;
        rig->enterDemoMode();
        KioskFlowController flow(*rig.client, 45);
        Scene s;
        s.observer.setScheduler(nullptr);
        s.observer.setController(&flow);
        flow.startOrder();
        QCOMPARE(flow.step(), KioskStep::orderType);
        rig.scheduler.advance(40s);
        QVERIFY2(s.h.tap(QStringLiteral("button")), qPrintable(s.h.lastError()));
        rig.scheduler.advance(40s);
        QCOMPARE(flow.step(), KioskStep::orderType);
        rig.scheduler.advance(6s);
        QCOMPARE(flow.step(), KioskStep::attract);
        flow.dispose();
    }
};

QTEST_MAIN(TestViewKioskActivityObserver)
#include "tst_view_kiosk_activity_observer.moc"
