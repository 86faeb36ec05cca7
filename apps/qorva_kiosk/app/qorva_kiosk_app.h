#pragma once

// The root of the application: it owns the satellite client, the desktop updater and the locale
// notifier for the whole run, restores the UI language, derives the theme from the master's
// branding on every change, and shows the pairing screen or the connected kiosk in its window.

#include "kiosk_locale_notifier.h"
#include "theme/kiosk_theme_tokens.h"

#include "qorva_desktop_updater.h"
#include "qorva_satellite_client.h"
#include "qorva_theme_data.h"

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
    SatelliteClientEnvironment client;
    QorvaDesktopUpdaterOptions updater;
};

class QorvaKioskApp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application's root is made by main.")
    // The QorvaSatelliteClient and the QorvaDesktopUpdater, for the views.
    Q_PROPERTY(QObject* client READ clientObject CONSTANT)
    Q_PROPERTY(QObject* updater READ updaterObject CONSTANT)
    Q_PROPERTY(QString locale READ locale NOTIFY changed)
    Q_PROPERTY(bool isArabic READ isArabic NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(bool demoMode READ demoMode NOTIFY changed)
    Q_PROPERTY(QString storeName READ storeName NOTIFY changed)
    Q_PROPERTY(qorva::KioskThemeTokens tokens READ tokens NOTIFY changed)
    Q_PROPERTY(qorva::QorvaThemeData theme READ theme NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString pairingSubtitle READ pairingSubtitle CONSTANT)

public:
    static constexpr const char* localePreferenceKey = "pos_app_locale";
    static constexpr const char* applicationTitle = "Qorva Kiosk";
    static constexpr const char* controlsStyle = "Material";

    // Before the first window, once a QGuiApplication exists: native text rendering, the Controls
    // style, the fonts and the QML modules. Later calls do nothing.
    static void prepareToolkit();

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
    static QString title() { return QString::fromLatin1(applicationTitle); }
    static QString pairingSubtitle();

    // Switches between French and Arabic and stores the choice (not awaited).
    Q_INVOKABLE void toggleLocale();

    // The three owned objects' dispose, in the order updater, locale notifier, client; once.
    void dispose();
    bool isDisposed() const { return _disposed; }

    QCoro::Task<> _loadPersistedLocale();
    QCoro::Task<> _persistLocale(QString locale);

Q_SIGNALS:
    // The client or the locale notifier notified: every property may have changed.
    void changed();

private:
    void _rebuild();
    void _applyToolkitLocale();

    std::shared_ptr<PreferencesStore> _preferences;
    std::unique_ptr<KioskLocaleNotifier> _localeNotifier;
    std::unique_ptr<QorvaDesktopUpdater> _updater;
    std::unique_ptr<QorvaSatelliteClient> _client;
    bool _ownsClient = false;
    bool _disposed = false;
    KioskThemeTokens _tokens;
    QorvaThemeData _theme;
    std::unique_ptr<QQmlEngine> _engine;
    QPointer<QQuickWindow> _window;
    std::unique_ptr<QTranslator> _toolkitTranslator;
};

} // namespace qorva
