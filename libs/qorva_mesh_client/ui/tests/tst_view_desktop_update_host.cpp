// The update host over a screen, with the updater offering an update from a server on loopback:
// the pill, its close cross, the dialog with real taps, a mandatory offer, and grabs in the light
// and dark themes and right to left.
#include "qorva_mesh_client_ui_module.h"
#include "update_fixture.h"
#include "view_harness.h"

#include <QQuickWindow>
#include <QTest>

#include <cmath>

using namespace qorva;
using namespace qorva::testing;

namespace {

const QByteArray kHost = R"(
import QtQuick
import Qorva.MeshClient

QorvaDesktopUpdateHost {
    id: host

    Rectangle {
        objectName: "screen_under_the_pill"
        anchors.fill: parent
        color: host.darkTheme ? "#111827" : "#f1f5f9"

        Text {
            anchors.centerIn: parent
            text: "Écran de la borne"
            font.pixelSize: 28
            color: host.darkTheme ? "#e5e7eb" : "#1f2937"
        }
    }
}
)";

struct HostView {
    UpdateFixture f;
    ViewHarness h;
    QQuickItem* host = nullptr;

    explicit HostView(QSize size = QSize(1280, 800), bool dark = false, bool arabic = false) : h(size) {
        host = h.loadData(kHost, {{QStringLiteral("updater"), QVariant::fromValue<QObject*>(f.updater.get())},
                                  {QStringLiteral("darkTheme"), dark},
                                  {QStringLiteral("isArabic"), arabic}});
        if (!host)
            qWarning("%s", qPrintable(h.lastError()));
    }
    QQuickItem* shown(const char* key) const {
        QQuickItem* item = h.find(QString::fromLatin1(key));
        return item && ViewHarness::isShown(item) ? item : nullptr;
    }
    QRectF sceneRect(QQuickItem* i) const { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); }
    bool dialogOpen() const { return h.findByText(QStringLiteral("Qorva Kiosk v2.2.0")) != nullptr; }
    // Open, its entrance over: fully opaque and at its full size. The entrance's easing can end a
    // hair below 1 (0.9999999999998), which draws the same.
    bool dialogSettled() const {
        QQuickItem* card = shown("qorva_desktop_update_dialog");
        const auto whole = [](qreal v) { return std::abs(v - 1.0) < 1e-6; };
        for (QQuickItem* i = card; i; i = i->parentItem())
            if (!whole(i->opacity()) || !whole(i->scale()))
                return false;
        return card != nullptr;
    }
    void grabSettled(const QString& name) {
        QTRY_VERIFY_WITH_TIMEOUT(dialogSettled(), 15000);
        h.grab(name);
    }
};

} // namespace

class TestViewDesktopUpdateHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerQorvaMeshClientUiModule(); }

    // No offer: the screen alone. An offer: the pill in the top-right corner, in either direction.
    void pillInTheCorner_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("light") << false << false;
        QTest::newRow("dark") << true << false;
        QTest::newRow("arabic") << false << true;
    }
    void pillInTheCorner() {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        HostView v(QSize(1280, 800), dark, arabic);
        QVERIFY(v.shown("screen_under_the_pill"));
        QVERIFY(!v.shown("qorva_desktop_update_pill"));
        QVERIFY(v.f.offerArchive());
        QTRY_VERIFY(v.shown("qorva_desktop_update_pill"));
        v.h.settle();
        const QRectF pill = v.sceneRect(v.shown("qorva_desktop_update_pill"));
        QCOMPARE(pill.top(), 8.0);
        QCOMPARE(pill.right(), 1280.0 - 12);
        QVERIFY(v.h.findByText(QStringLiteral("MàJ v2.2.0")));
        QQuickItem* cross = v.shown("qorva_desktop_update_dismiss");
        QVERIFY(cross);
        // The cross ends the row: on the right, or on the left in Arabic.
        const QRectF label = v.sceneRect(v.h.findByText(QStringLiteral("MàJ v2.2.0")));
        QCOMPARE(v.sceneRect(cross).left() > label.left(), !arabic);
        v.h.grab(QStringLiteral("pill"));

        QVERIFY2(v.h.tap(QStringLiteral("qorva_desktop_update_pill")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.dialogOpen());
        QVERIFY(v.h.findByText(QStringLiteral("Version actuelle : v2.1.5 (Build 88)")));
        QVERIFY(v.h.findByText(QStringLiteral("Nouvelle version de la borne")));
        // A manifest's text is shown as it stands, markup included.
        QVERIFY(v.h.findByText(QStringLiteral("Corrections <b>diverses</b>")));
        QVERIFY(v.shown("qorva_desktop_update_changelog"));
        QVERIFY(v.h.findByText(QStringLiteral("Plus tard")));
        QVERIFY(v.shown("qorva_desktop_update_install_btn"));
        v.grabSettled(QStringLiteral("dialog"));

        QVERIFY2(v.h.tapText(QStringLiteral("Plus tard")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(!v.dialogOpen());
        QVERIFY(v.shown("qorva_desktop_update_pill"));
    }

    // The cross hides the pill without opening the dialog, until another build is offered.
    void dismissHidesThePill() {
        HostView v;
        QVERIFY(v.f.offerArchive());
        QTRY_VERIFY(v.shown("qorva_desktop_update_dismiss"));
        QVERIFY2(v.h.tap(QStringLiteral("qorva_desktop_update_dismiss")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(!v.shown("qorva_desktop_update_pill"));
        QVERIFY(!v.dialogOpen());
        QVERIFY(v.shown("screen_under_the_pill"));
    }

    // Mandatory: no cross, no "Plus tard", and a tap outside does not close the dialog.
    void mandatoryOffer() {
        HostView v;
        QVERIFY(v.f.offerArchive(true));
        QTRY_VERIFY(v.shown("qorva_desktop_update_pill"));
        QVERIFY(!v.shown("qorva_desktop_update_dismiss"));
        QVERIFY2(v.h.tap(QStringLiteral("qorva_desktop_update_pill")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.dialogOpen());
        QVERIFY(!v.h.findByText(QStringLiteral("Plus tard")));
        QTest::mouseClick(v.h.window(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 700));
        QTest::qWait(50);
        QVERIFY(v.dialogOpen());
        v.grabSettled(QStringLiteral("mandatory"));
    }

    // An empty change list shows no change area; a tap outside closes an optional offer's
    // dialog.
    void emptyChangeList() {
        HostView v(QSize(420, 800), true);
        QVERIFY(v.f.offer(FakeHttpResponse::bytes(UpdateFixture::archiveBytes()), false, {}, Json::array()));
        QTRY_VERIFY(v.shown("qorva_desktop_update_pill"));
        QVERIFY2(v.h.tap(QStringLiteral("qorva_desktop_update_pill")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.dialogOpen());
        QVERIFY(!v.shown("qorva_desktop_update_changelog"));
        v.grabSettled(QStringLiteral("no_changes"));
        QTest::mouseClick(v.h.window(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 790));
        QTRY_VERIFY(!v.dialogOpen());
    }

    // The install button downloads with its bar and line, then restarts.
    void installFromTheDialog() {
        HostView v;
        QVERIFY(v.f.offer(FakeHttpResponse::bytes(UpdateFixture::archiveBytes()).stalledAfter(20000)));
        QTRY_VERIFY(v.shown("qorva_desktop_update_pill"));
        QVERIFY2(v.h.tap(QStringLiteral("qorva_desktop_update_pill")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.dialogOpen());
        QVERIFY2(v.h.tap(QStringLiteral("qorva_desktop_update_install_btn")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.h.findByText(QStringLiteral("Téléchargement : 31%")));
        QVERIFY(v.shown("qorva_desktop_update_progress"));
        QVERIFY(!v.h.findByText(QStringLiteral("Plus tard")));
        QVERIFY(!v.h.find(QStringLiteral("qorva_desktop_update_install_btn"))->isEnabled());
        QVERIFY(v.h.findByText(QStringLiteral("Installation…")));
        v.grabSettled(QStringLiteral("downloading"));
        // Closing it now: the pill stays and nothing restarts.
        QTest::mouseClick(v.h.window(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 700));
        QTRY_VERIFY(!v.dialogOpen());
        QVERIFY(v.shown("qorva_desktop_update_pill"));
        QCOMPARE(v.f.exits(), 0);

        // Again, with an archive that arrives whole: the restart follows.
        v.f.server.setResponse(UpdateFixture::kArchive,
                               FakeHttpResponse::bytes(UpdateFixture::archiveBytes()));
        QVERIFY2(v.h.tap(QStringLiteral("qorva_desktop_update_pill")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.dialogOpen());
        QVERIFY2(v.h.tap(QStringLiteral("qorva_desktop_update_install_btn")), qPrintable(v.h.lastError()));
        QTRY_VERIFY(v.h.findByText(QStringLiteral("Installation & redémarrage automatique…")));
        v.grabSettled(QStringLiteral("restarting"));
        // 450 ms later the installer script is started; the updater then ends the program.
        QTRY_COMPARE(v.f.process->calls.size(), std::size_t(2));
        v.f.scheduler.advance(std::chrono::seconds(1));
        QTRY_COMPARE(v.f.exits(), 1);
    }
};

QTEST_MAIN(TestViewDesktopUpdateHost)
#include "tst_view_desktop_update_host.moc"
