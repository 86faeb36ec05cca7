#pragma once

// The root of the application: it owns the satellite client, the desktop updater and the locale
// notifier for the whole run, restores the UI language, derives the theme from the master's
// branding, and shows the pairing screen or the connected kiosk in its window.
//
// A change notifier: `changed()` follows every notification of the client and the locale
// notifier, and QML binds to three finer signals, each emitted only when its values moved:
// `localeChanged` (locale, Arabic flag), `connectionChanged` (connected, store name) and
// `appearanceChanged` (demo flag, theme tokens, theme, texts). The tokens, theme and texts are
// rebuilt only when the identity, the language or the demo flag changed, so a kitchen ticket or
// a table event of the master rebuilds nothing, and a live patch of some products (stock,
// prices) is not even compared: it emits `changed()` alone.

#include "kiosk_locale_notifier.h"
#include "l10n/kiosk_strings.h"
#include "theme/kiosk_theme_tokens.h"

#include "client_patch_watch.h"
#include "qorva_desktop_updater.h"
#include "qorva_satellite_client.h"
#include "qorva_theme_data.h"

#include "utils/json.h"
#include "utils/qorva_change_notifier.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QTranslator;

namespace qorva {

class PreferencesStore;

// What the root is built on; everything left empty takes the program's own.
struct QorvaKioskAppOptions {
    // The store of `pos_app_locale`, also given to the client and the updater when their own
    // options name none. None: the application's settings.
    std::shared_ptr<PreferencesStore> preferences;
    // The root's clock and timers, also given to the client and the updater when their own
    // options name none. None: the system scheduler.
    Scheduler* scheduler = nullptr;
    SatelliteClientEnvironment client;
    QorvaDesktopUpdaterOptions updater;
};

class QorvaKioskApp : public qorva::QorvaChangeNotifier {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application's root is made by main.")
    // The QorvaSatelliteClient and the QorvaDesktopUpdater, for the views.
    Q_PROPERTY(QObject* client READ clientObject CONSTANT)
    Q_PROPERTY(QObject* updater READ updaterObject CONSTANT)
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)
    Q_PROPERTY(bool isArabic READ isArabic NOTIFY localeChanged)
    Q_PROPERTY(bool connected READ connected NOTIFY connectionChanged)
    Q_PROPERTY(QString storeName READ storeName NOTIFY connectionChanged)
    Q_PROPERTY(bool demoMode READ demoMode NOTIFY appearanceChanged)
    Q_PROPERTY(qorva::KioskThemeTokens tokens READ tokens NOTIFY appearanceChanged)
    Q_PROPERTY(qorva::QorvaThemeData theme READ theme NOTIFY appearanceChanged)
    Q_PROPERTY(qorva::KioskStrings strings READ strings NOTIFY appearanceChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString pairingSubtitle READ pairingSubtitle CONSTANT)

public:
    enum Group : Groups {
        localeGroup = 1u << 0,
        connectionGroup = 1u << 1,
        appearanceGroup = 1u << 2,
    };

    static constexpr const char* localePreferenceKey = "pos_app_locale";
    static constexpr const char* applicationTitle = "Qorva Kiosk";

    // Before the first window, once a QGuiApplication exists: the toolkit's rendering settings
    // (QorvaToolkit::prepare) and the QML modules. Later calls do nothing more.
    static void prepareToolkit();
    // As prepareToolkit(), with only the fonts of the pairing screen, for a quicker first frame:
    // show() registers the others once the window's first frame is out, and the kiosk shell is
    // never shown before they are.
    static void prepareToolkitForStartup();

    // Starts up at once: the locale notifier in French, the stored language read in the
    // background, the updater and the client created, the client's `init` and the updater's
    // `start` begun; nothing of it is awaited.
    explicit QorvaKioskApp(QorvaKioskAppOptions options = {}, QObject* parent = nullptr);
    // Removes the views, then disposes the updater, the locale notifier and the client, in this
    // order.
    ~QorvaKioskApp() override;

    // Opens the application's window, full screen; null (logged) when its document does not load.
    QQuickWindow* show();
    QQuickWindow* window() const { return _window; }
    QQmlEngine* engine() const { return _engine.get(); }

    QorvaSatelliteClient* client() const { return _client.get(); }
    QorvaDesktopUpdater* updater() const { return _updater.get(); }
    KioskLocaleNotifier* localeNotifier() const { return _localeNotifier.get(); }
    bool ownsClient() const { return _ownsClient; }
    QObject* clientObject() const { return _client.get(); }
    QObject* updaterObject() const { return _updater.get(); }

    QString locale() const { return _localeNotifier->locale(); }
    bool isArabic() const { return _localeNotifier->isArabic(); }
    bool connected() const;
    bool demoMode() const { return _client->demoMode(); }
    QString storeName() const { return _client->storeName(); }
    const KioskThemeTokens& tokens() const { return _tokens; }
    const QorvaThemeData& theme() const { return _theme; }
    const KioskStrings& strings() const { return _strings; }
    static QString title() { return QString::fromLatin1(applicationTitle); }
    static QString pairingSubtitle();

    // Switches between French and Arabic and stores the choice (not awaited).
    Q_INVOKABLE void toggleLocale();

    // dispose() (with the notifier base) disposes the three owned objects, in the order updater,
    // locale notifier, client; once.

    QCoro::Task<> _loadPersistedLocale();
    QCoro::Task<> _persistLocale(QString locale);

Q_SIGNALS:
    void localeChanged();
    void connectionChanged();
    void appearanceChanged();

protected:
    void _onDispose() override;

private:
    // The client or the locale notifier notified: the theme and texts when their inputs changed,
    // then one notification.
    void _rebuild();
    void _onClientChanged();
    void _rebuildAppearance();
    void _applyToolkitLocale();

    std::shared_ptr<PreferencesStore> _preferences;
    Scheduler* _scheduler = nullptr;
    std::unique_ptr<KioskLocaleNotifier> _localeNotifier;
    std::unique_ptr<QorvaDesktopUpdater> _updater;
    std::unique_ptr<QorvaSatelliteClient> _client;
    bool _ownsClient = false;
    KioskThemeTokens _tokens;
    QorvaThemeData _theme;
    KioskStrings _strings;
    // What the theme and texts were built from, and a count of the rebuilds.
    Json _appearanceIdentity;
    bool _appearanceArabic = false;
    bool _appearanceDemo = false;
    quint64 _appearanceRevision = 0;
    ClientPatchWatch _patchWatch;
    std::unique_ptr<QQmlEngine> _engine;
    QPointer<QQuickWindow> _window;
    std::unique_ptr<QTranslator> _toolkitTranslator;
};

} // namespace qorva
