// The update dialog's install-and-restart against an update server on loopback: the download's
// progress and result, the pause before the restart, failures and another try, and a dialog
// closed while it runs, which never restarts the program.
#include "qorva_desktop_update_dialog_state.h"
#include "update_fixture.h"

#include "client_rig.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

struct Fixture : UpdateFixture {
    QorvaDesktopUpdateDialogState dialog;

    Fixture() {
        dialog.setScheduler(&scheduler);
        dialog.setUpdater(updater.get());
    }
    // Runs the install button's action until the download has ended (or the dialog gave up).
    void install() { QCoro::waitFor(dialog._installAndRestart()); }
};

QCoro::Task<bool> installed(QorvaDesktopUpdateDialogState* dialog) {
    co_await dialog->_installAndRestart();
    co_return true;
}

} // namespace

class TestNetDesktopUpdateDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What the dialog shows of the offer, and whether the barrier closes it.
    void offerAsShown_data() {
        QTest::addColumn<bool>("mandatory");
        QTest::newRow("optional") << false;
        QTest::newRow("mandatory") << true;
    }
    void offerAsShown() {
        QFETCH(bool, mandatory);
        Fixture f;
        QVERIFY(f.offerArchive(mandatory));
        f.dialog.open();
        QVERIFY(f.dialog.hasOffer());
        QCOMPARE(f.dialog.heading(), QStringLiteral("Qorva Kiosk v2.2.0"));
        QCOMPARE(f.dialog.currentVersionLine(), QStringLiteral("Version actuelle : v2.1.5 (Build 88)"));
        QCOMPARE(f.dialog.title(), QStringLiteral("Nouvelle version de la borne"));
        QCOMPARE(f.dialog.changelog().size(), 2);
        QCOMPARE(f.dialog.barrierDismissible(), !mandatory);
        QCOMPARE(f.dialog.showLater(), !mandatory);
        QVERIFY(f.dialog.installEnabled());
        QCOMPARE(f.dialog.installLabel(), QStringLiteral("Installer & Redémarrer"));
        QVERIFY(!f.dialog.hasMessage());
    }

    // The whole road: download with progress, the final message, 450 ms, then the restart.
    void installsThenRestarts() {
        Fixture f;
        QVERIFY(f.offerArchive());
        f.dialog.open();
        QList<QString> messages;
        connect(&f.dialog, &QorvaDesktopUpdateDialogState::changed, &f.dialog,
                [&] { messages.append(f.dialog.messageText()); });

        auto done = std::make_shared<std::optional<bool>>();
        keepResult(installed(&f.dialog), done);
        QVERIFY(f.dialog.installing());
        QVERIFY(!f.dialog.showLater());
        QVERIFY(!f.dialog.installEnabled());
        QCOMPARE(f.dialog.installLabel(), QStringLiteral("Installation…"));
        QCOMPARE(f.dialog.messageText(), QStringLiteral("Téléchargement de la mise à jour…"));
        QVERIFY(f.dialog.indeterminate());

        QTRY_COMPARE(f.dialog.messageText(), QStringLiteral("Installation & redémarrage automatique…"));
        QCOMPARE(f.dialog.progress(), 1.0);
        QVERIFY(f.dialog.installing());
        QVERIFY(messages.contains(QStringLiteral("Téléchargement : 100%")));
        QVERIFY(QFile::exists(f.updater->downloadedFilePathText()));

        f.scheduler.advance(449ms);
        QTest::qWait(20);
        QVERIFY(f.process->calls.empty());
        f.scheduler.advance(1ms);
        // The installer script is written and started, then the program ends.
        QTRY_COMPARE(f.process->calls.size(), std::size_t(2));
        f.scheduler.advance(1s);
        QTRY_COMPARE(f.exits(), 1);
        QTRY_VERIFY(done->has_value());
        QCOMPARE(f.server.requestCount(UpdateFixture::kArchive), 1);
    }

    // A second tap while it runs starts nothing.
    void secondTapIsIgnored() {
        Fixture f;
        QVERIFY(f.offer(FakeHttpResponse::bytes(UpdateFixture::archiveBytes()).withDelay(100ms)));
        f.dialog.open();
        auto done = std::make_shared<std::optional<bool>>();
        keepResult(installed(&f.dialog), done);
        f.dialog.installAndRestart();
        QTRY_COMPARE(f.dialog.progress(), 1.0);
        f.dialog.close();
        f.scheduler.advance(1s);
        QTRY_VERIFY(done->has_value());
        QCOMPARE(f.server.requestCount(UpdateFixture::kArchive), 1);
    }

    // A failed download: the updater's text in the error colour, "Plus tard" back, and another
    // try possible.
    void failureAllowsAnotherTry_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("badDigest");
        QTest::addColumn<QString>("message");
        QTest::newRow("digest mismatch")
            << 200 << true << "Échec de vérification d'intégrité (SHA-256 invalide).";
        QTest::newRow("not found") << 404 << false << "Échec du téléchargement : ";
    }
    void failureAllowsAnotherTry() {
        QFETCH(int, status);
        QFETCH(bool, badDigest);
        QFETCH(QString, message);
        Fixture f;
        const QByteArray bytes = UpdateFixture::archiveBytes();
        QVERIFY(f.offer(FakeHttpResponse::bytes(bytes, "application/zip", status), false,
                        badDigest ? UpdateFixture::sha256("other") : QString()));
        f.dialog.open();
        f.install();
        QVERIFY(!f.dialog.installing());
        QVERIFY(f.dialog.isError());
        QVERIFY2(f.dialog.messageText().startsWith(message), qPrintable(f.dialog.messageText()));
        if (status == 404)
            QVERIFY(f.dialog.messageText().contains(QStringLiteral("404")));
        QVERIFY(f.dialog.showLater());
        QVERIFY(f.dialog.installEnabled());

        f.server.setResponse(UpdateFixture::kArchive, FakeHttpResponse::bytes(bytes));
        if (badDigest)
            QVERIFY(f.offer(FakeHttpResponse::bytes(bytes), false, UpdateFixture::sha256(bytes)));
        auto done = std::make_shared<std::optional<bool>>();
        keepResult(installed(&f.dialog), done);
        QTRY_COMPARE(f.dialog.messageText(), QStringLiteral("Installation & redémarrage automatique…"));
        QVERIFY(!f.dialog.isError());
        f.scheduler.advance(450ms);
        QTRY_COMPARE(f.process->calls.size(), std::size_t(2));
        f.scheduler.advance(1s);
        QTRY_VERIFY(done->has_value());
        QCOMPARE(f.exits(), 1);
    }

    // Closed while the download runs: the download ends in the background, the dialog is left
    // as it was, and nothing restarts.
    void closedDuringTheDownload() {
        Fixture f;
        QVERIFY(f.offer(FakeHttpResponse::bytes(UpdateFixture::archiveBytes()).withDelay(150ms)));
        f.dialog.open();
        auto done = std::make_shared<std::optional<bool>>();
        keepResult(installed(&f.dialog), done);
        QVERIFY(f.updater->isDownloading());
        f.dialog.close();
        QTRY_VERIFY(done->has_value());
        QVERIFY(!f.updater->isDownloading());
        QVERIFY(QFile::exists(f.updater->downloadedFilePathText()));
        QCOMPARE(f.dialog.messageText(), QStringLiteral("Téléchargement de la mise à jour…"));
        f.scheduler.advance(10s);
        QTest::qWait(20);
        QCOMPARE(f.exits(), 0);
        QVERIFY(f.updater->shouldShowBanner());
    }

    // Closed during the pause before the restart: no restart either.
    void closedDuringThePause() {
        Fixture f;
        QVERIFY(f.offerArchive());
        f.dialog.open();
        auto done = std::make_shared<std::optional<bool>>();
        keepResult(installed(&f.dialog), done);
        QTRY_COMPARE(f.dialog.progress(), 1.0);
        f.dialog.close();
        f.scheduler.advance(1s);
        QTRY_VERIFY(done->has_value());
        QCOMPARE(f.exits(), 0);
        QVERIFY(f.process->calls.empty());
    }

    // The archive gone by the time of the restart: the program goes on, and the dialog keeps its
    // restarting look with the install button disabled.
    void restartThatComesBack() {
        Fixture f;
        QVERIFY(f.offerArchive());
        f.dialog.open();
        auto done = std::make_shared<std::optional<bool>>();
        keepResult(installed(&f.dialog), done);
        QTRY_COMPARE(f.dialog.progress(), 1.0);
        QVERIFY(QFile::remove(f.updater->downloadedFilePathText()));
        f.scheduler.advance(450ms);
        QTRY_VERIFY(done->has_value());
        QCOMPARE(f.exits(), 0);
        QVERIFY(f.dialog.installing());
        QVERIFY(!f.dialog.installEnabled());
        QVERIFY(!f.dialog.showLater());
        QCOMPARE(f.dialog.messageText(), QStringLiteral("Installation & redémarrage automatique…"));
    }

    // Without an offer the dialog shows nothing, and installs nothing.
    void noOffer() {
        Fixture f;
        f.dialog.open();
        QVERIFY(!f.dialog.hasOffer());
        QVERIFY(f.dialog.barrierDismissible());
        f.install();
        QVERIFY(f.dialog.isError());
        QCOMPARE(f.dialog.messageText(),
                 QStringLiteral("Aucun lien de téléchargement disponible pour cette plateforme."));
        QCOMPARE(f.exits(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNetDesktopUpdateDialog)
#include "tst_net_desktop_update_dialog.moc"
