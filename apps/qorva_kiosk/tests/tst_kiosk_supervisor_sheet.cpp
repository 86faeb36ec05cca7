// The supervisor sheet's state on a real client in demo mode (nothing is sent): the PIN gate with
// the demo rules, the diagnostics, the actions, closing, and the sheet's texts, colours and size.
#include "screens/kiosk_supervisor_sheet_state.h"
#include "screens/kiosk_supervisor_style.h"
#include "screens/kiosk_supervisor_texts.h"

#include "client_rig.h"

#include <QSignalSpy>
#include <QTest>

// QTest passes data-table values as QVariant, so a column type must be known to the meta-type
// system. leaseValue_data has two DateTime columns. The macro specialises a global template, so it
// has to stay outside the namespaces and ahead of the first addColumn<DateTime>.
Q_DECLARE_METATYPE(qorva::DateTime)

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// Shared by the rows for 3 digits, 9 digits, a letter and non-ASCII digits. Empty and blank input
// get a different text, because there nothing was typed at all.
const QString kDemoRefusal =
    QStringLiteral("Code PIN superviseur invalide (4 chiffres requis en mode démo).");

// A client in demo mode with a sheet attached to it. The sheet is a member of the derived struct,
// so it is destroyed before the rig's own members, and the client outlives it.
struct Fixture : ClientRig {
    KioskSupervisorSheetState sheet;

    // The order matters: the sheet takes its colours from the identity it finds in setClient, so
    // demo mode has to be on by then. The device name is the one that ends the expected subtitles.
    Fixture() {
        client->_deviceName = QStringLiteral("Borne Entrée");
        client->enterDemoMode();
        sheet.setClient(client.get());
    }
    // Types a PIN and runs the verification to its end. waitFor keeps an event loop running until
    // the coroutine finishes, so a caller can check the final state on its next line.
    void enter(const QString& pin) {
        sheet.setPinText(pin);
        QCoro::waitFor(sheet._handleVerifyPin());
    }
    // A master this kiosk was paired with before demo mode: in the preferences and the
    // credential store, and the lease in memory.
    void storePairedMaster() {
        // Written straight under the client's own keys, with no pairing exchange.
        // demoSwitchKeepsThePairedMaster reads the same keys back.
        prefs->setString(QorvaSatelliteClient::_kMasterIp(), QStringLiteral("192.168.1.42"));
        prefs->setInt(QorvaSatelliteClient::_kMasterPort(), 8089);
        credentials->setStored(QStringLiteral("tok"));
        client->_leaseToken = QStringLiteral("tok");
        LanLeaseToken lease;
        // One hour (3600 * 1000 ms) after the rig's scheduler clock, not the system clock, so the
        // lease is still running whatever the real time is.
        lease.validUntilMs = scheduler.nowMillis() + 3600 * 1000;
        client->_lease = lease;
    }
};

LanLeaseToken leaseUntil(const DateTime& end) {
    LanLeaseToken lease;
    lease.validUntilMs = end.millisSinceEpoch();
    return lease;
}

// Built from local fields because the lease text prints its end as wall-clock time: an end of
// 18:42 must read "18:42" in whatever time zone the tests run.
DateTime local(int day, int hour, int minute, int second = 0) {
    return DateTime::fromLocalFields(2026, 3, day, hour, minute, second).value();
}

} // namespace

class TestKioskSupervisorSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---------------------------------------------------------------- PIN gate (demo mode)

    void demoPin_data() {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<QString>("error");
        QTest::newRow("four digits") << "1234" << true << "";
        // Blanks are trimmed before the digits are counted: 10 characters typed, 8 digits counted,
        // accepted.
        QTest::newRow("eight digits, blanks around") << " 12345678 " << true << "";
        // With the accepted rows of 4 and 8 digits, the refusals at 3 and 9 pin both ends of the
        // allowed length.
        QTest::newRow("three digits") << "123" << false << kDemoRefusal;
        QTest::newRow("nine digits") << "123456789" << false << kDemoRefusal;
        QTest::newRow("a letter") << "12a4" << false << kDemoRefusal;
        // QChar::isDigit accepts these four characters, so a check built on it would unlock the
        // sheet. The rule must compare with '0' to '9'.
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("١٢٣٤") << false << kDemoRefusal;
        QTest::newRow("empty") << "" << false << "Veuillez saisir le code PIN superviseur.";
        QTest::newRow("blank") << "   " << false << "Veuillez saisir le code PIN superviseur.";
    }
    // One new Fixture for each row, so no row inherits an unlocked sheet or an old error. The
    // subtitle is checked before and after the PIN, as it depends on the lock state.
    void demoPin() {
        QFETCH(QString, pin);
        QFETCH(bool, unlocked);
        QFETCH(QString, error);
        Fixture f;
        QCOMPARE(f.sheet.subtitle(), QStringLiteral("Vérification PIN superviseur · Borne Entrée"));
        f.enter(pin);
        QCOMPARE(f.sheet.isUnlocked(), unlocked);
        QVERIFY(!f.sheet.isVerifying());
        QCOMPARE(f.sheet.pinErrorText(), error);
        // In this table a row either unlocks or carries a message, so the error flag must be the
        // exact opposite of the unlocked flag.
        QCOMPARE(f.sheet.hasPinError(), !unlocked);
        // The field keeps what was typed.
        QCOMPARE(f.sheet.pinText(), pin);
        // The supervisor's name appears in the subtitle only once the PIN is accepted; a refused
        // PIN leaves the subtitle as it was at the opening.
        QCOMPARE(f.sheet.subtitle(),
                 unlocked ? QStringLiteral("Accès superviseur (Superviseur Démo) · Borne Entrée")
                          : QStringLiteral("Vérification PIN superviseur · Borne Entrée"));
    }

    // A wrong PIN, then the right one: the error goes.
    void errorClearsOnSuccess() {
        Fixture f;
        f.enter(QStringLiteral("12"));
        QVERIFY(f.sheet.hasPinError());
        // Not the 1234 used elsewhere: demo mode judges the form of the PIN and compares it with
        // no fixed code.
        f.enter(QStringLiteral("2580"));
        QVERIFY(f.sheet.isUnlocked());
        QVERIFY(!f.sheet.hasPinError());
        QCOMPARE(f.sheet.supervisorNameText(), QStringLiteral("Superviseur Démo"));
    }

    // Without a client nothing can say yes: refused.
    void noClientRefuses() {
        // Built without the Fixture, so setClient is never called. 1234 would pass in demo mode,
        // which leaves the absent client as the reason for the refusal; the text is the general
        // one, without the demo hint about 4 digits.
        KioskSupervisorSheetState sheet;
        sheet.setPinText(QStringLiteral("1234"));
        QCoro::waitFor(sheet._handleVerifyPin());
        QVERIFY(!sheet.isUnlocked());
        QCOMPARE(sheet.pinErrorText(), QStringLiteral("Code PIN superviseur invalide."));
    }

    // ---------------------------------------------------------------- closing

    // Closing forgets: the PIN is released, and nothing the sheet does afterwards changes it.
    void closingReleasesThePin() {
        Fixture f;
        f.enter(QStringLiteral("1234"));
        QVERIFY(f.sheet.isUnlocked());
        // Attached after the PIN was typed, so the count covers the closing alone: the field is
        // emptied with exactly one signal.
        QSignalSpy pinChanged(&f.sheet, &KioskSupervisorSheetState::pinTextChanged);
        f.sheet.close();
        QVERIFY(!f.sheet.isShown());
        QVERIFY(f.sheet.pinText().isEmpty());
        QCOMPARE(pinChanged.count(), 1);

        // Attached after close(), so it counts only late activity. The setter and the three
        // handlers must each return without announcing a change, and demo mode must still be on,
        // since a working change of master would have left it.
        QSignalSpy changed(&f.sheet, &KioskSupervisorSheetState::changed);
        f.sheet.setPinText(QStringLiteral("9999"));
        QCoro::waitFor(f.sheet._handleVerifyPin());
        QCoro::waitFor(f.sheet._handleSync());
        QCoro::waitFor(f.sheet._handleSwitchMaster());
        QCOMPARE(changed.count(), 0);
        QVERIFY(f->demoMode());

        // The next opening is a new sheet: the PIN is asked again.
        KioskSupervisorSheetState next;
        // The same client is used again, so this shows that the unlocking belongs to the sheet
        // object and is not remembered by the client.
        next.setClient(f.client.get());
        QVERIFY(!next.isUnlocked());
    }

    // ---------------------------------------------------------------- diagnostics and actions

    void demoDiagnostics() {
        Fixture f;
        f.enter(QStringLiteral("1234"));
        QCOMPARE(f.sheet.masterValue(), QStringLiteral("demo.qorva.local:8089"));
        QCOMPARE(f.sheet.leaseValue(), QStringLiteral("Aucune session active"));
        // No " / total" part: mediaValue leaves it out when the total is 0, as rowTexts checks
        // with 12 and 0.
        QCOMPARE(f.sheet.mediaValue(), QStringLiteral("0 fichiers"));
        QCOMPARE(f.sheet.catalogValue(),
                 QStringLiteral("10 articles · %1 catégories").arg(f->categories().size()));
        // The expected text above takes its category count from the client, so it would also match
        // with no categories; this check rules that out.
        QVERIFY(f->categories().size() > 0);
    }

    // The note shows after the refresh, whatever it found.
    void syncShowsItsNote() {
        Fixture f;
        f.enter(QStringLiteral("1234"));
        QSignalSpy changed(&f.sheet, &KioskSupervisorSheetState::changed);
        QCoro::waitFor(f.sheet._handleSync());
        QVERIFY(!f.sheet.isSyncing());
        QCOMPARE(f.sheet.syncNoteText(), QStringLiteral("Catalogue et identité synchronisés."));
        // Exactly two signals for a whole refresh. An announcement added to or dropped from
        // _handleSync fails here even when the final state is right.
        QCOMPARE(changed.count(), 2);
    }

    // A locked sheet offers no action.
    void lockedSheetHasNoActions() {
        // No PIN is entered, so both handlers must give up at the lock: no note appears and the
        // client stays in demo mode.
        Fixture f;
        QCoro::waitFor(f.sheet._handleSync());
        QCoro::waitFor(f.sheet._handleSwitchMaster());
        QVERIFY(!f.sheet.hasSyncNote());
        QVERIFY(f->demoMode());
    }

    // In demo mode the change of master leaves demo mode for the pairing screen and forgets no
    // real master: its address, port and lease stay stored.
    void demoSwitchKeepsThePairedMaster() {
        Fixture f;
        // Planted after the Fixture has entered demo mode, so entering it cannot have touched
        // these values; only the change of master can.
        f.storePairedMaster();
        f.enter(QStringLiteral("1234"));
        QSignalSpy closeRequested(&f.sheet, &KioskSupervisorSheetState::closeRequested);

        QCoro::waitFor(f.sheet._handleSwitchMaster());

        // The sheet does not close itself here: it asks through closeRequested, and asks once.
        QCOMPARE(closeRequested.count(), 1);
        QVERIFY(!f->demoMode());
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        QCOMPARE(f.prefs->getString(QorvaSatelliteClient::_kMasterIp()),
                 std::optional<QString>(QStringLiteral("192.168.1.42")));
        QCOMPARE(f.prefs->getInt(QorvaSatelliteClient::_kMasterPort()), std::optional<qint64>(8089));
        QCOMPARE(f.credentials->stored(), std::optional<QString>(QStringLiteral("tok")));
        // The test wrote the address to the preferences alone, so the client must have picked it
        // up from there. The lease was set in memory and is checked there.
        QCOMPARE(f->masterIp(), std::optional<QString>(QStringLiteral("192.168.1.42")));
        QVERIFY(f->lease().has_value());
    }

    // The sheet takes its colours from the identity of its opening, not from later changes.
    void identityOfTheOpening() {
        Fixture f;
        const QColor before = f.sheet.style().sheetBackground;
        RestaurantVisualIdentity light;
        light.backgroundStyle = QStringLiteral("light");
        f->_visualIdentity = light;
        // Makes the open sheet announce a redraw after the identity was swapped under it. The
        // colours must still be the first ones, while a second sheet on the same client gets the
        // white background of "light".
        f.sheet.redraw();
        QCOMPARE(f.sheet.style().sheetBackground, before);
        KioskSupervisorSheetState next;
        next.setClient(f.client.get());
        QCOMPARE(next.style().sheetBackground, QColor(0xFFFFFFFFu));
    }

    // ---------------------------------------------------------------- texts

    void leaseValue_data() {
        QTest::addColumn<bool>("hasLease");
        QTest::addColumn<DateTime>("now");
        QTest::addColumn<DateTime>("end");
        QTest::addColumn<QString>("text");
        // "now" equals "end" here: were the missing lease treated as one ending now, the text
        // would be the expired one.
        QTest::newRow("none") << false << local(14, 12, 0) << local(14, 12, 0) << "Aucune session active";
        QTest::newRow("5 h 07 left") << true << local(14, 13, 35) << local(14, 18, 42)
                                     << "5h 07m (jusqu'à 18:42)";
        // Hours are not folded into days: from noon on the 14th to 18:05 on the 15th is 24 h + 6 h
        // 05, so "30h 05m". The end is shown without its date.
        QTest::newRow("more than a day")
            << true << local(14, 12, 0) << local(15, 18, 5) << "30h 05m (jusqu'à 18:05)";
        // 30 seconds are left. Minutes are rounded down to 0, yet the lease still counts as
        // running.
        QTest::newRow("under a minute")
            << true << local(14, 8, 59, 30) << local(14, 9, 0) << "0h 00m (jusqu'à 09:00)";
        // The limit belongs to the expired side: with exactly 0 ms left the text already asks for
        // a new connection.
        QTest::newRow("ends now") << true << local(14, 12, 0) << local(14, 12, 0)
                                  << "Expiré — reconnexion requise";
        QTest::newRow("ended") << true << local(14, 12, 0) << local(13, 12, 0)
                               << "Expiré — reconnexion requise";
    }
    void leaseValue() {
        QFETCH(bool, hasLease);
        QFETCH(DateTime, now);
        QFETCH(DateTime, end);
        QFETCH(QString, text);
        const std::optional<LanLeaseToken> lease = hasLease ? std::optional(leaseUntil(end)) : std::nullopt;
        QCOMPARE(KioskSupervisorTexts::leaseValue(lease, now), text);
    }

    void rowTexts() {
        QCOMPARE(KioskSupervisorTexts::masterValue(QStringLiteral("192.168.1.42"), 8089),
                 QStringLiteral("192.168.1.42:8089"));
        // Without an address the port is not shown either, and an address made only of blanks
        // counts as none.
        QCOMPARE(KioskSupervisorTexts::masterValue(std::nullopt, 8089), QStringLiteral("Non configurée"));
        QCOMPARE(KioskSupervisorTexts::masterValue(QStringLiteral("  "), 8089),
                 QStringLiteral("Non configurée"));
        QCOMPARE(KioskSupervisorTexts::mediaValue(12, 15), QStringLiteral("12 / 15 fichiers"));
        QCOMPARE(KioskSupervisorTexts::mediaValue(12, 0), QStringLiteral("12 fichiers"));
        QCOMPARE(KioskSupervisorTexts::catalogValue(24, 6), QStringLiteral("24 articles · 6 catégories"));
        // Unlocked but with no name known: the brackets go together with the name.
        QCOMPARE(KioskSupervisorTexts::subtitle(true, std::nullopt, QStringLiteral("Borne 2")),
                 QStringLiteral("Accès superviseur · Borne 2"));
    }

    // ---------------------------------------------------------------- colours and size

    void colours_data() {
        QTest::addColumn<QString>("backgroundStyle");
        QTest::addColumn<QList<quint32>>("look"); // background, borders, fill, title, explanatory
        QTest::addColumn<quint32>("label");
        QTest::addColumn<quint32>("value");
        // Each list follows the order in which colours() reads it by index, so the two must change
        // together. In these rows the label equals the explanatory colour and the value equals the
        // title colour.
        const QList<quint32> light{0xFFFFFFFF, 0xFFE2E8F0, 0xFFF8FAFC, 0xFF0F172A, 0xFF475569};
        const QList<quint32> warm{0xFF1C1715, 0xFF2E2623, 0xFF161210, 0xFFF8FAFC, 0xFF94A3B8};
        const QList<quint32> dark{0xFF141C27, 0xFF263345, 0xFF0E141D, 0xFFF8FAFC, 0xFF94A3B8};
        QTest::newRow("light") << "light" << light << 0xFF475569u << 0xFF0F172Au;
        QTest::newRow("warm_dark") << "warm_dark" << warm << 0xFF94A3B8u << 0xFFF8FAFCu;
        QTest::newRow("dark") << "dark" << dark << 0xFF94A3B8u << 0xFFF8FAFCu;
        // The match is exact, with neither trimming nor case folding, and anything else falls to
        // the dark look. KioskThemeTokens differs: it trims, so " light " is light there and dark
        // here.
        QTest::newRow("compared exactly: Light") << "Light" << dark << 0xFF94A3B8u << 0xFFF8FAFCu;
        QTest::newRow("compared exactly: blanks") << " light " << dark << 0xFF94A3B8u << 0xFFF8FAFCu;
    }
    void colours() {
        QFETCH(QString, backgroundStyle);
        QFETCH(QList<quint32>, look);
        QFETCH(quint32, label);
        QFETCH(quint32, value);
        RestaurantVisualIdentity identity;
        identity.backgroundStyle = backgroundStyle;
        const KioskSupervisorStyle style = KioskSupervisorStyle::forIdentity(identity);
        QCOMPARE(style.sheetBackground, QColor::fromRgba(look[0]));
        QCOMPARE(style.border, QColor::fromRgba(look[1]));
        QCOMPARE(style.fill, QColor::fromRgba(look[2]));
        QCOMPARE(style.titleText, QColor::fromRgba(look[3]));
        QCOMPARE(style.explanatoryText, QColor::fromRgba(look[4]));
        QCOMPARE(style.rowLabel, QColor::fromRgba(label));
        QCOMPARE(style.rowValue, QColor::fromRgba(value));
        QCOMPARE(style.action, QColor(0xFF2563EBu));
        QCOMPARE(style.danger, QColor(0xFFDC2626u));
        QCOMPARE(style.success, QColor(0xFF059669u));
        // Compared as rounded percentages, since QColor stores alpha as an integer and 0.14 does
        // not come back exactly.
        QCOMPARE(qRound(KioskSupervisorStyle::tintFill(style.danger).alphaF() * 100), 14);
        QCOMPARE(qRound(KioskSupervisorStyle::tintBorder(style.danger).alphaF() * 100), 45);
    }

    // Demo mode forces the kiosk's theme light; the sheet still follows the identity's style.
    void demoModeSheetFollowsTheIdentity() {
        Fixture f;
        QCOMPARE(f->visualIdentity().backgroundStyle, QStringLiteral("warm_dark"));
        // 0xFF1C1715 is the warm sheet background of colours_data; a sheet that followed the
        // forced theme would be white.
        QCOMPARE(f.sheet.style().sheetBackground, QColor(0xFF1C1715u));
    }

    void size_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("keyboard");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("maxHeight");
        // Both limits apply: the width stops at 620 and the height at 900, although 90 % of 1920
        // would be 1728.
        QTest::newRow("portrait totem") << QSize(1080, 1920) << 0.0 << 620.0 << 900.0;
        QTest::newRow("landscape") << QSize(1280, 800) << 0.0 << 620.0 << 720.0;
        // The keyboard is taken off first: 90 % of (800 - 300) is 450. Without it the same window
        // gives 720.
        QTest::newRow("keyboard up") << QSize(1280, 800) << 300.0 << 620.0 << 450.0;
        // 90 % of (500 - 300) is 180, so the minimum of 240 takes over, even though only 200 are
        // free above the keyboard.
        QTest::newRow("small, at least 240") << QSize(400, 500) << 300.0 << 376.0 << 240.0;
    }
    void size() {
        QFETCH(QSize, window);
        QFETCH(double, keyboard);
        QFETCH(double, width);
        QFETCH(double, maxHeight);
        QCOMPARE(KioskSupervisorSheetState::sheetWidth(window.width()), width);
        QCOMPARE(KioskSupervisorSheetState::sheetMaxHeight(window.height(), keyboard), maxHeight);
    }
};

// Only a core application is created: the sheet's state, texts and QColor values need no window or
// display. The .moc include that follows is needed because the Q_OBJECT class is defined in this
// .cpp.
QTEST_GUILESS_MAIN(TestKioskSupervisorSheet)
#include "tst_kiosk_supervisor_sheet.moc"
