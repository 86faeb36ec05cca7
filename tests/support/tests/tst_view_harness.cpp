// The view harness itself: warnings are caught, taps reach only what a finger would reach,
// popups are searched, grabs are written.
#include "view_harness.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace qorva::testing;

namespace {

// The MouseArea is declared after "covered" with the same z, so it lies over that button's centre
// at (70, 30). "far" has its centre at content y 1520, well below the 200 pixel viewport, so it
// can be tapped only after scrolling.
const QByteArray kScene = R"(
import QtQuick
import QtQuick.Controls

Item {
    property int taps: 0
    property int coveredTaps: 0
    property alias popup: popup

    Button { objectName: "covered"; x: 10; y: 10; width: 120; height: 40; text: "Dessous"; onClicked: coveredTaps++ }
    MouseArea { x: 0; y: 0; width: 200; height: 60 }
    Button { objectName: "off"; x: 10; y: 80; width: 120; height: 40; text: "Inactif"; enabled: false }
    Flickable {
        objectName: "list"
        x: 0; y: 140; width: 300; height: 200
        clip: true
        contentHeight: 2000
        Button { objectName: "far"; y: 1500; width: 200; height: 40; text: "Loin"; onClicked: taps++ }
    }
    Popup {
        id: popup
        x: 400; y: 100; width: 200; height: 120
        Button { objectName: "inPopup"; text: "Dans la fenêtre"; onClicked: popup.close() }
    }
}
)";

} // namespace

class TestViewHarness : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An unknown name is no compile error: the component loads, and the binding warns when it is
    // evaluated.
    void qmlWarningsAreRecorded() {
        ViewHarness h(QSize(300, 200));
        QVERIFY(h.loadData("import QtQuick\nItem { width: missingName }\n"));
        QTRY_VERIFY(!h.warnings().isEmpty());
        QVERIFY(h.warnings().join(u'\n').contains(QStringLiteral("missingName")));
        h.clearWarnings(); // the harness would fail this test otherwise
    }

    void tapsReachOnlyWhatIsOnTop() {
        ViewHarness h(QSize(800, 600));
        QQuickItem* view = h.loadData(kScene);
        QVERIFY2(view, qPrintable(h.lastError()));

        // Each refusal comes from a different check in tap(): the receiver at the centre, the
        // enabled state, then the lookup by name.
        QVERIFY(!h.tap(QStringLiteral("covered")));
        QVERIFY(h.lastError().contains(QStringLiteral("covered by")));
        QVERIFY(!h.tap(QStringLiteral("off")));
        QVERIFY(h.lastError().contains(QStringLiteral("disabled")));
        QVERIFY(!h.tap(QStringLiteral("nothing")));
        QCOMPARE(view->property("coveredTaps").toInt(), 0);

        // Scrolled into view first, then tapped for real.
        QVERIFY2(h.tap(QStringLiteral("far")), qPrintable(h.lastError()));
        QCOMPARE(view->property("taps").toInt(), 1);
        // With contentY at 0 the centre is 1520 down the viewport, so scrollIntoView asks for 0 +
        // 1520 - 100 = 1420, within the limit of 1800.
        QVERIFY(h.find(QStringLiteral("list"))->property("contentY").toDouble() > 1000);
        // By its text, the label inside the button counting as the button.
        QVERIFY2(h.tapText(QStringLiteral("Loin")), qPrintable(h.lastError()));
        QCOMPARE(view->property("taps").toInt(), 2);
    }

    void popupsAreSearchedAndTapped() {
        ViewHarness h(QSize(800, 600));
        QQuickItem* view = h.loadData(kScene);
        QVERIFY(view);
        // findByText answers shown items only, so the text of a closed popup is not found.
        QVERIFY(!h.findByText(QStringLiteral("Dans la fenêtre")));
        QObject* popup = view->property("popup").value<QObject*>();
        QMetaObject::invokeMethod(popup, "open");
        // find() falls back to a match that is not shown, so finding the button does not prove the
        // popup is open; isShown must be asked too.
        QTRY_VERIFY(h.find(QStringLiteral("inPopup")) &&
                    ViewHarness::isShown(h.find(QStringLiteral("inPopup"))));
        QVERIFY(h.findByText(QStringLiteral("Dans la fenêtre")));
        QVERIFY2(h.tap(QStringLiteral("inPopup")), qPrintable(h.lastError()));
        // Closing may run an exit transition before visible turns false, hence the polling.
        QTRY_VERIFY(!popup->property("visible").toBool());
    }

    void grabsAreWrittenWhereAsked() {
        QTemporaryDir dir;
        // grab() reads the variable at each call, so it only has to be set before the grab, not
        // before the harness is made.
        qputenv("QORVA_TEST_SHOTS", dir.path().toUtf8());
        ViewHarness h(QSize(200, 100));
        QVERIFY(h.loadData("import QtQuick\nRectangle { color: \"#ff0000\" }\n"));
        const QImage image = h.grab(QStringLiteral("red"));
        // Unset before the checks, because a failing QCOMPARE returns from the function at once
        // and would leave it set for later tests.
        qunsetenv("QORVA_TEST_SHOTS");
        // The image is in device pixels: at a ratio of 2, a 200x100 window gives 400x200.
        QCOMPARE(image.size(), QSize(200, 100) * h.window()->devicePixelRatio());
        QCOMPARE(QColor(image.pixel(50, 50)), QColor(0xff, 0, 0));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("grabsAreWrittenWhereAsked_red.png"))));
    }
};

QTEST_MAIN(TestViewHarness)
#include "tst_view_harness.moc"
