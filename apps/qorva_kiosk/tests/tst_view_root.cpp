// The application's root: its language, its theme and the screen it shows for the client's
// state, on a real client against the fake master.
#include "app/qorva_kiosk_app.h"

#include "client_rig.h"
#include "credential_store.h"
#include "preferences_store.h"
#include "view_harness.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// Everything one application needs in a test: a temporary folder, virtual time, a fake master and
// the preferences. The app is declared last, as it uses the others, and the options passed to it
// point into this struct, so a Root must outlive its app.
struct Root {
    QTemporaryDir dir;
    ManualScheduler scheduler;
    FakeMaster master;
    // An ini file in the temporary folder, so the preferences of the user running the tests are
    // not touched. The store is shared with the app, which lets a test read back what the app has
    // written.
    std::shared_ptr<SettingsPreferencesStore> prefs =
        std::make_shared<SettingsPreferencesStore>(dir.filePath(QStringLiteral("prefs.ini")));
    std::unique_ptr<QorvaKioskApp> app;

    // The preferences are filled before the app is created, because the app reads its stored
    // language after starting. With std::nullopt the key is not written at all, which differs from
    // a blank value.
    explicit Root(std::optional<QString> storedLocale = std::nullopt) {
        if (!master.start())
            qFatal("the fake master did not start");
        if (storedLocale)
            prefs->setString(QStringLiteral("pos_app_locale"), *storedLocale);
        prefs->setBool(QStringLiteral("qorva_desktop_auto_check_updates"), false);
        QorvaKioskAppOptions options;
        options.preferences = prefs;
        // Credentials live in memory and are new for each Root, so no test finds a master that an
        // earlier one had stored.
        options.client.credentials = std::make_shared<MemoryCredentialStore>();
        // The client and the updater share one manual scheduler, so their timers fire when a test
        // calls advance() and not with real time.
        options.client.scheduler = &scheduler;
        options.client.mediaCacheBaseDirectory = dir.filePath(QStringLiteral("support"));
        options.client.discoveryPort = freeUdpPort();
        options.updater.scheduler = &scheduler;
        options.updater.temporaryDirectory = dir.path();
        app = std::make_unique<QorvaKioskApp>(std::move(options));
    }
    // The app goes first, while the scheduler and the master it points to still exist. The events
    // its end left in the queue are then handled before those members are destroyed in turn.
    ~Root() {
        app.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QorvaSatelliteClient* client() const { return app->client(); }

    // Prepares the master's answer to an authentication; it must be called before connecting. The
    // lease is made for this client and this master, on the scheduler's time, and the store name
    // goes into both the lease and the answer.
    void acceptAuthentication(const QString& storeName) {
        Json answer = acceptedAnswer(kioskLease(*client(), master, scheduler, storeName));
        answer["store_name"] = jsonText(storeName);
        master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(answer));
    }
};

// Adds a window to Root. As the base is built first, the app exists when the view receives it. In
// the other direction the harness is destroyed before ~Root() runs, so the view is gone before the
// app it shows.
struct RootView : Root {
    ViewHarness h{QSize(1080, 1920)};
    QQuickItem* view = nullptr;

    // A view that fails to load leaves the pointer null and prints the reason, so tests check
    // r.view before they go on.
    RootView() {
        view = h.load(QStringLiteral("Qorva.Kiosk"), QStringLiteral("QorvaKioskAppView"),
                      {{QStringLiteral("app"), QVariant::fromValue<QObject*>(app.get())}});
        if (!view)
            qWarning("%s", qPrintable(h.lastError()));
    }
    // The pairing screen is recognised by its demo button, the shell by its own object name. Both
    // are looked up afresh at each call, so the answers follow the screen now shown.
    bool showsPairing() const { return h.find(QStringLiteral("qorva_demo_mode_btn")) != nullptr; }
    QQuickItem* shell() const { return h.find(QStringLiteral("kiosk_shell_screen")); }
    // The store name the shown shell gives its top bar.
    QString shellStoreName() const {
        // Without a shell, or with a shell that has no state, the result is an empty string and
        // not a crash, so the method may be called on the pairing screen.
        QObject* state = shell() ? shell()->property("shellState").value<QObject*>() : nullptr;
        return state ? state->property("storeName").toString() : QString();
    }
};

} // namespace

class TestViewRoot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Called once, before a test creates an app.
    void initTestCase() { QorvaKioskApp::prepareToolkit(); }

    void startsOnThePairingScreenInFrench() {
        RootView r;
        QVERIFY(r.view);
        QVERIFY(r.app->ownsClient());
        QCOMPARE(r.app->locale(), QStringLiteral("fr_FR"));
        QVERIFY(r.showsPairing());
        QVERIFY(r.h.findByText(QStringLiteral("Qorva Kiosk")));
        QVERIFY(r.h.findByText(QorvaKioskApp::pairingSubtitle()));
        QVERIFY(!r.shell());
        // init ran: no stored master, so the client searches.
        QTRY_COMPARE(r.client()->connectionState(), SatelliteConnectionState::discovering);
        r.h.grab(QStringLiteral("pairing"));
    }

    // Follows one client through connection, a dropped link, reconnection and a wanted
    // disconnection, and checks the screen at each stage.
    void followsTheLink() {
        RootView r;
        QVERIFY(r.view);
        r.acceptAuthentication(QStringLiteral("Chez Nour"));
        // waitFor() runs an event loop until the coroutine has finished, so the exchange with the
        // fake master can take place meanwhile, and then returns its result.
        QVERIFY(QCoro::waitFor(r.client()->connectToMaster(FakeMaster::host(), r.master.port())));
        QTRY_VERIFY(r.shell());
        QCOMPARE(r.shellStoreName(), QStringLiteral("Chez Nour"));
        QVERIFY(!r.showsPairing());
        r.h.grab(QStringLiteral("connected"));

        // A lost link: the pairing screen while the client reconnects, then a new shell.
        QPointer<QQuickItem> firstScreen = r.shell();
        r.master.dropWebSockets();
        QTRY_VERIFY(r.showsPairing());
        // A QPointer becomes null when its object is deleted, so this proves that the old shell
        // was destroyed and not merely hidden.
        QVERIFY(!firstScreen);
        // The delay before reconnecting is counted in virtual time, so nothing reconnects until
        // the clock is moved.
        r.scheduler.advance(4s);
        QTRY_COMPARE(r.client()->connectionState(), SatelliteConnectionState::connected);
        QTRY_VERIFY(r.shell());
        QVERIFY(r.shell() != firstScreen);
        // One request for the first connection and one for the reconnection: a restored link
        // authenticates again.
        QCOMPARE(r.master.requestCount(QStringLiteral("/api/mesh/auth")), 2);

        // Leaving the master brings the pairing screen back.
        r.client()->disconnect();
        QTRY_VERIFY(r.showsPairing());
        // Unlike a lost link, a wanted disconnection also makes the client forget the master's
        // address.
        QCOMPARE(r.client()->masterIp(), std::nullopt);
    }

    void demoModeFromThePairingScreen() {
        RootView r;
        QVERIFY(r.view);
        QVERIFY2(r.h.tap(QStringLiteral("qorva_demo_mode_btn")), qPrintable(r.h.lastError()));
        QTRY_VERIFY(r.shell());
        QVERIFY(r.app->demoMode());
        QVERIFY(!r.shellStoreName().isEmpty());
        // A language change reaches the same shell.
        QPointer<QQuickItem> shell = r.shell();
        r.app->toggleLocale();
        QTRY_COMPARE(shell->property("locale").toString(), QStringLiteral("ar_MA"));
        // Comparing the pointers shows that the change of language updated the existing shell. If
        // the screen had been rebuilt, the QPointer would be null here.
        QCOMPARE(r.shell(), shell.data());
        r.app->toggleLocale();
        QVERIFY(r.app->tokens().isLight);
        // Light whatever the identity says while in demo mode.
        r.client()->_visualIdentity.backgroundStyle = QStringLiteral("dark");
        // Writing the field tells nobody, so the listeners are notified by hand. Outside demo mode
        // KioskThemeTokens::from() would give the cool dark palette for "dark", since that is
        // neither "light" nor "warm_dark".
        r.client()->_safeNotifyListeners();
        QVERIFY(r.app->tokens().isLight);
        r.h.grab(QStringLiteral("demo"));
        r.client()->disconnect();
        QTRY_VERIFY(r.showsPairing());
        QVERIFY(!r.app->tokens().isLight);
    }

    // The rows fix how a stored value is read: surrounding spaces and letter case do not matter,
    // "arabic" is accepted for ar_MA, and a missing, blank or other language ends at French.
    void storedLanguage_data() {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("locale");
        QTest::newRow("none") << std::optional<QString>() << "fr_FR";
        QTest::newRow("blank") << std::optional<QString>(QStringLiteral("   ")) << "fr_FR";
        QTest::newRow("AR_MA in spaces") << std::optional<QString>(QStringLiteral("  AR_MA ")) << "ar_MA";
        QTest::newRow("arabic") << std::optional<QString>(QStringLiteral("arabic")) << "ar_MA";
        QTest::newRow("fr_FR") << std::optional<QString>(QStringLiteral("fr_FR")) << "fr_FR";
        QTest::newRow("another language") << std::optional<QString>(QStringLiteral("en_US")) << "fr_FR";
    }
    void storedLanguage() {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, locale);
        Root r(stored);
        QCOMPARE(r.app->locale(), QStringLiteral("fr_FR")); // the first frames are French
        // The stored value is read asynchronously; this wait lets the event loop deliver it.
        QTest::qWait(50);
        QCOMPARE(r.app->locale(), locale);
        QCOMPARE(r.app->isArabic(), locale == QLatin1String("ar_MA"));
        QCOMPARE(r.app->tokens().isArabic, r.app->isArabic());
        // The application's language also becomes Qt's default locale, which code that builds a
        // plain QLocale() picks up.
        QCOMPARE(QLocale().name(), locale);
    }

    void toggleSwitchesAndStores() {
        Root r(QStringLiteral("fr_FR"));
        // Lets the stored language be read before the toggle, so that the two do not mix.
        QTest::qWait(50);
        r.app->toggleLocale();
        QCOMPARE(r.app->locale(), QStringLiteral("ar_MA"));
        QVERIFY(r.app->tokens().isArabic);
        QTRY_COMPARE(r.prefs->getString(QStringLiteral("pos_app_locale")),
                     std::optional<QString>(QStringLiteral("ar_MA")));
        r.app->toggleLocale();
        QCOMPARE(r.app->locale(), QStringLiteral("fr_FR"));
        QTRY_COMPARE(r.prefs->getString(QStringLiteral("pos_app_locale")),
                     std::optional<QString>(QStringLiteral("fr_FR")));
    }

    // Counts signals to show that each notification announces no more than what it changed. A
    // signal sent too often would rebuild screens for nothing.
    void notificationsRebuildOnlyWhatChanged() {
        Root r;
        // Starting up changes the connection state too, so the spies are created after the client
        // has begun its search.
        QTRY_COMPARE(r.client()->connectionState(), SatelliteConnectionState::discovering);
        QTest::qWait(50); // the stored language (none) has been read
        QSignalSpy changed(r.app.get(), &QorvaKioskApp::changed);
        QSignalSpy locale(r.app.get(), &QorvaKioskApp::localeChanged);
        QSignalSpy connection(r.app.get(), &QorvaKioskApp::connectionChanged);
        QSignalSpy appearance(r.app.get(), &QorvaKioskApp::appearanceChanged);
        // The totals, in the order language, connection, appearance. They are never cleared, so
        // each expected list below includes what the earlier steps added.
        const auto counts = [&] {
            return QList<qsizetype>{locale.size(), connection.size(), appearance.size()};
        };

        // A notification that changes nothing the root shows (a kitchen ticket, a table).
        r.client()->_safeNotifyListeners();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(counts(), (QList<qsizetype>{0, 0, 0}));

        r.app->toggleLocale();
        // The language alone also renews the appearance, because the theme tokens carry isArabic
        // and choose fonts and spacing by it.
        QCOMPARE(counts(), (QList<qsizetype>{1, 0, 1}));
        QVERIFY(r.app->strings().isArabic());
        QVERIFY(r.app->tokens().isArabic);

        r.client()->enterDemoMode();
        // Entering demo mode changes the screen shown and forces the light theme, hence one more
        // connection signal and one more for the appearance.
        QCOMPARE(counts(), (QList<qsizetype>{1, 1, 2}));
        QVERIFY(r.app->tokens().isLight);

        // A live patch of a dish: nothing the root shows follows it, only `changed()` tells of it.
        changed.clear();
        // The message is given straight to the client's handler, so no socket or waiting is
        // involved and the signals can be counted at once.
        r.client()->_handleWsMessage(QStringLiteral(
            R"({"event": "STOCK_UPDATED", "payload": {"productId": 1006, "priceTtc": 12.25}})"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(counts(), (QList<qsizetype>{1, 1, 2}));

        // A new identity rebuilds the theme; the same identity again does not.
        r.client()->_visualIdentity.primaryColorHex = QStringLiteral("#0EA5E9");
        r.client()->_safeNotifyListeners();
        QCOMPARE(counts(), (QList<qsizetype>{1, 1, 3}));
        r.client()->_safeNotifyListeners();
        QCOMPARE(counts(), (QList<qsizetype>{1, 1, 3}));
    }

    void disposeEndsTheOwnedObjects() {
        Root r;
        QTRY_COMPARE(r.client()->connectionState(), SatelliteConnectionState::discovering);
        QSignalSpy changed(r.app.get(), &QorvaKioskApp::changed);
        // The app object stays alive after dispose(), which is what allows the calls below: on a
        // disposed app and client they must neither change the language nor emit anything.
        r.app->dispose();
        QVERIFY(r.app->updater()->isDisposed());
        QVERIFY(r.app->localeNotifier()->isDisposed());
        QVERIFY(r.client()->isDisposed());
        r.app->toggleLocale();
        r.client()->enterDemoMode();
        QCOMPARE(r.app->locale(), QStringLiteral("fr_FR"));
        QCOMPARE(changed.count(), 0);
    }
};

QTEST_MAIN(TestViewRoot)
#include "tst_view_root.moc"
