/*
 * Ties the kiosk's long-lived objects together and keeps the values QML reads in step with them.
 * The constructor builds the locale notifier, the updater and the client around one preferences
 * store, connects their signals, and starts the last two at the end. Client and locale
 * notifications meet in one rebuild, which refreshes the cached theme and texts if their inputs
 * moved and then notifies. A language switch passes through the locale notifier, whose signal also
 * updates Qt's default locale, the translator and the engine. The engine is created on showing the
 * window, so it picks up the language in force at that moment.
 */
#include "qorva_kiosk_app.h"

#include "preferences_store.h"
#include "qorva_fonts.h"
#include "qorva_mesh_client_ui_module.h"
#include "qorva_sound_cue.h"
#include "qorva_toolkit.h"
#include "utils/awaitables.h"
#include "utils/kiosk_qml_module.h"

#include <QDebug>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <chrono>
#include <exception>
#include <memory>

namespace qorva {

namespace {

void log(const QString& text) {
    qDebug().noquote() << QStringLiteral("[QorvaKioskApp] ") + text;
}

void warn(const QString& text) {
    qWarning().noquote() << QStringLiteral("[QorvaKioskApp] ") + text;
}

} // namespace

namespace {

void registerModules() {
    // A function-local static runs its initialiser once per process, so the two prepare functions
    // can both be called, in either order, without registering anything twice.
    static const bool registered = [] {
        QGuiApplication::setApplicationDisplayName(QorvaKioskApp::title());
        registerKioskQmlModules();
        registerQorvaMeshClientUiModule();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

void QorvaKioskApp::prepareToolkit() {
    QorvaToolkit::prepare();
    registerModules();
}

void QorvaKioskApp::prepareToolkitForStartup() {
    QorvaToolkit::prepareForStartup();
    registerModules();
}

QString QorvaKioskApp::pairingSubtitle() {
    return QStringLiteral("La borne de commande en libre-service de votre caisse principale Qorva POS.");
}

QorvaKioskApp::QorvaKioskApp(QorvaKioskAppOptions options, QObject* parent)
    : QorvaChangeNotifier(parent),
      _preferences(options.preferences ? std::move(options.preferences)
                                       : std::make_shared<SettingsPreferencesStore>()),
      _scheduler(options.scheduler ? options.scheduler : &Scheduler::system()) {
    // QML may claim and garbage-collect a parentless object handed to it by a method call.
    // Explicit C++ ownership rules that out here and for the three owned objects below.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    _localeNotifier = std::make_unique<KioskLocaleNotifier>(QString::fromLatin1(KioskLocaleNotifier::french));
    QQmlEngine::setObjectOwnership(_localeNotifier.get(), QQmlEngine::CppOwnership);
    // The toolkit's locale is switched first, so bindings that run again on the rebuild's signals
    // already see the new default locale and translator.
    connect(_localeNotifier.get(), &KioskLocaleNotifier::changed, this, [this] {
        _applyToolkitLocale();
        _rebuild();
    });
    _applyToolkitLocale();
    // Runs up to its first wait and returns. The stored language comes in later through
    // setLocale(), which the connection above picks up.
    _loadPersistedLocale();

    if (!options.updater.preferences)
        options.updater.preferences = _preferences;
    // Passes on the option as it was given: when it is null, the updater gets null, not the system
    // scheduler held in _scheduler.
    if (!options.updater.scheduler)
        options.updater.scheduler = options.scheduler;
    _updater = std::make_unique<QorvaDesktopUpdater>(std::move(options.updater));
    QQmlEngine::setObjectOwnership(_updater.get(), QQmlEngine::CppOwnership);

    if (!options.client.preferences)
        options.client.preferences = _preferences;
    if (!options.client.scheduler)
        options.client.scheduler = options.scheduler;
    _client = std::make_unique<QorvaSatelliteClient>(std::move(options.client));
    _ownsClient = true;
    QQmlEngine::setObjectOwnership(_client.get(), QQmlEngine::CppOwnership);
    connect(_client.get(), &QorvaSatelliteClient::changed, this, &QorvaKioskApp::_onClientChanged);

    // Reads the locale notifier and the client, so both must exist by now; from here on the
    // getters return a built theme and texts.
    _rebuildAppearance();
    _addNotifyGroup(localeGroup, &QorvaKioskApp::localeChanged, [this] { return QVariantList{locale()}; });
    _addNotifyGroup(connectionGroup, &QorvaKioskApp::connectionChanged, [this] {
        return QVariantList{connected(), storeName()};
    });
    // The revision stands in for the tokens, theme and texts: each rebuild raises it, so comparing
    // one number replaces comparing three large values.
    _addNotifyGroup(appearanceGroup, &QorvaKioskApp::appearanceChanged,
                    [this] { return QVariantList{_appearanceRevision}; });

    // Started last, so a notification raised during either call finds the connections, the groups
    // and the first theme in place.
    _client->init();
    _updater->start();
}

QorvaKioskApp::~QorvaKioskApp() {
    // Bindings in the window read this object and the ones it owns, so the window goes first, then
    // its engine, and the notifiers are disposed after that. The QPointer is null if the window is
    // already gone, and deleting null does nothing.
    if (_window)
        _window->hide();
    delete _window.data();
    _engine.reset();
    dispose();
    if (_toolkitTranslator)
        QCoreApplication::removeTranslator(_toolkitTranslator.get());
}

void QorvaKioskApp::_onDispose() {
    _updater->dispose();
    _localeNotifier->dispose();
    if (_ownsClient)
        _client->dispose();
}

bool QorvaKioskApp::connected() const {
    return _client->connectionState() == SatelliteConnectionState::connected;
}

void QorvaKioskApp::_onClientChanged() {
    if (_disposed)
        return;
    // Stock or prices of some products: none of the root's values follows them.
    if (_patchWatch.onlyProductPatches(*_client)) {
        // Returning here also skips the font registration and the identity's toMap() in
        // _rebuild().
        _safeNotifyListeners(0);
        return;
    }
    _rebuild();
}

void QorvaKioskApp::_rebuild() {
    if (_disposed)
        return;
    // The shell draws with every font: they are all in before the views learn of the connection.
    if (connected())
        QorvaFonts::registerAll();
    const RestaurantVisualIdentity& identity = _client->visualIdentity();
    // The two flags are compared before the identity, whose map is built for the comparison and is
    // needed only when both flags are unchanged.
    if (isArabic() != _appearanceArabic || _client->demoMode() != _appearanceDemo ||
        identity.toMap() != _appearanceIdentity)
        _rebuildAppearance();
    // Notifies even when the appearance stayed as it was, because the connection state or the
    // store name may have moved on its own.
    _safeNotifyListeners();
}

// Records the inputs next to what is built from them. _rebuild() compares against these records,
// so a further input of the theme or texts has to be stored here and compared there, or its
// changes would not trigger a rebuild.
void QorvaKioskApp::_rebuildAppearance() {
    _patchWatch.lookedNow(*_client);
    const RestaurantVisualIdentity& identity = _client->visualIdentity();
    _appearanceIdentity = identity.toMap();
    _appearanceArabic = isArabic();
    _appearanceDemo = _client->demoMode();
    _tokens = KioskThemeTokens::from(identity, _appearanceArabic, _appearanceDemo);
    _theme = _tokens.toThemeData();
    _strings = KioskStrings::of(_appearanceArabic, identity);
    ++_appearanceRevision;
}

QCoro::Task<> QorvaKioskApp::_loadPersistedLocale() {
    // The object may be destroyed while the coroutine waits. The QPointer reveals that afterwards,
    // and the shared pointer keeps the store alive meanwhile.
    QPointer<QorvaKioskApp> self(this);
    const std::shared_ptr<PreferencesStore> preferences = _preferences;
    // The store is read from the event loop, after the first frames.
    co_await SchedulerDelay(_scheduler, std::chrono::milliseconds(0));
    // The pointer is tested first: _disposed is a member and must not be read once the object is
    // gone.
    if (!self || _disposed)
        co_return;
    std::optional<QString> stored;
    try {
        stored = preferences->getString(QString::fromLatin1(localePreferenceKey));
    } catch (const std::exception& e) {
        log(QStringLiteral("Reading the locale failed: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    // A missing or blank value leaves the current language alone, and a stored "fr_FR" equal to
    // the current one notifies nobody.
    if (const std::optional<QString> locale = KioskLocaleNotifier::localeFromStoredValue(stored))
        _localeNotifier->setLocale(*locale);
}

QCoro::Task<> QorvaKioskApp::_persistLocale(QString locale) {
    const std::shared_ptr<PreferencesStore> preferences = _preferences;
    // Reduces whatever locale is passed to one of the two supported values, so "ar_EG" would be
    // stored as "ar_MA".
    const QString value =
        QString::fromLatin1(KioskLocaleNotifier::isArabicLocale(locale) ? KioskLocaleNotifier::arabic
                                                                        : KioskLocaleNotifier::french);
    // Nothing in this body suspends, so the write is attempted before the call returns. A failure
    // is logged and the language on screen stays switched.
    try {
        preferences->setString(QString::fromLatin1(localePreferenceKey), value);
    } catch (const std::exception& e) {
        log(QStringLiteral("Storing the locale failed: ") + QString::fromUtf8(e.what()));
    }
    co_return;
}

void QorvaKioskApp::toggleLocale() {
    if (_disposed)
        return;
    const QString next =
        QString::fromLatin1(isArabic() ? KioskLocaleNotifier::french : KioskLocaleNotifier::arabic);
    _localeNotifier->setLocale(next);
    _persistLocale(next);
}

void QorvaKioskApp::_applyToolkitLocale() {
    const QString name = locale();
    QLocale::setDefault(QLocale(name));
    // The old translator is removed before the new one is looked up, so if none loads, no texts of
    // the previous language linger.
    if (_toolkitTranslator) {
        QCoreApplication::removeTranslator(_toolkitTranslator.get());
        _toolkitTranslator.reset();
    }
    // The toolkit's own texts, where its translations are installed.
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QLocale(name), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        _toolkitTranslator = std::move(translator);
    }
    // Before show() there is no engine to update; show() sets the language on the one it creates.
    if (_engine) {
        _engine->setUiLanguage(name);
        _engine->retranslate();
    }
}

QQuickWindow* QorvaKioskApp::show() {
    // A repeated call returns the open window. After a failed call _window is still null, so the
    // next one starts over with a fresh engine.
    if (_window)
        return _window;
    prepareToolkitForStartup();
    _engine = std::make_unique<QQmlEngine>();
    _engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    _engine->setUiLanguage(locale());
    QQmlComponent component(_engine.get(),
                            QUrl(QStringLiteral("qrc:/qt/qml/Qorva/Kiosk/KioskAppWindow.qml")));
    if (!component.isReady()) {
        warn(QStringLiteral("The window did not load: ") + component.errorString());
        return nullptr;
    }
    // Handing over the root as an initial property makes it available when the document's bindings
    // are first evaluated.
    QObject* created =
        component.createWithInitialProperties({{QStringLiteral("app"), QVariant::fromValue(this)}});
    auto* window = qobject_cast<QQuickWindow*>(created);
    if (!window) {
        warn(QStringLiteral("The window is not a window: ") + component.errorString());
        delete created;
        return nullptr;
    }
    _window = window;
    // The fonts the pairing screen does not use and the sound effects, once its first frame is out.
    auto fontsAfterFirstFrame = std::make_shared<QMetaObject::Connection>();
    *fontsAfterFirstFrame = connect(
        window, &QQuickWindow::frameSwapped, this,
        [fontsAfterFirstFrame] {
            // One-shot: the handle is assigned after the lambda is built, hence the shared pointer
            // through which the lambda reaches it. The queued connection matters because
            // frameSwapped can come from the render thread, while this must run on the object's
            // own thread.
            QObject::disconnect(*fontsAfterFirstFrame);
            // Behind whatever else waited for that frame: the fonts, then the feedback sounds.
            QTimer::singleShot(0, [] { QorvaFonts::registerAll(); });
            QTimer::singleShot(0, [] { QorvaSoundCue::prepare(); });
        },
        Qt::QueuedConnection);
    // Sized before it is shown, so the window does not start out at its document's own size.
    if (QScreen* screen = window->screen())
        window->setGeometry(screen->geometry());
    window->showFullScreen();
    return window;
}

} // namespace qorva
