// The update views' texts that carry numbers.
#include "qorva_desktop_update_texts.h"

#include <QTest>

using namespace qorva;

class TestDesktopUpdateTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void downloadProgress_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.4") << 0.4 << "Téléchargement : 40%";
        QTest::newRow("0.996 rounds up") << 0.996 << "Téléchargement : 100%";
        // 0.125 has an exact binary form, so the product is exactly 12.5 and the row really tests
        // a tie: rounding away from zero gives 13, rounding to even would give 12.
        QTest::newRow("a half rounds away from zero") << 0.125 << "Téléchargement : 13%";
        QTest::newRow("0.004 rounds down") << 0.004 << "Téléchargement : 0%";
        QTest::newRow("done") << 1.0 << "Téléchargement : 100%";
    }
    void downloadProgress() {
        QFETCH(double, fraction);
        QFETCH(QString, text);
        QCOMPARE(QorvaDesktopUpdateTexts::downloadProgress(fraction), text);
    }

    // The version strings go in without their "v", which each text adds itself; the build number
    // 88 is passed apart from the version.
    void versionLines() {
        QCOMPARE(QorvaDesktopUpdateTexts::pillLabel(QStringLiteral("2.2.0")), QStringLiteral("MàJ v2.2.0"));
        QCOMPARE(QorvaDesktopUpdateTexts::heading(QStringLiteral("Qorva Kiosk"), QStringLiteral("2.2.0")),
                 QStringLiteral("Qorva Kiosk v2.2.0"));
        QCOMPARE(QorvaDesktopUpdateTexts::currentVersionLine(QStringLiteral("2.1.5"), 88),
                 QStringLiteral("Version actuelle : v2.1.5 (Build 88)"));
    }
};

// Text formatting needs no window system, so a QCoreApplication is enough to run these tests.
QTEST_GUILESS_MAIN(TestDesktopUpdateTexts)
#include "tst_desktop_update_texts.moc"
