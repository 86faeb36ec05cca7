#pragma once

// The state of one shown kiosk shell: it owns the customer's flow controller (made when the
// client is first given, disposed with the shell), forwards the client's notifications to it,
// and answers the actions the step views send back: a product to add, a promo banner, the
// logo taps, the low-reach and language switches and the abandon button. Once disposed, every
// late answer (a dialog closing after the shell was replaced) changes nothing.

#include "controllers/kiosk_flow_controller.h"
#include "l10n/kiosk_strings.h"
#include "screens/kiosk_logo_tap_window.h"
#include "screens/kiosk_shell_rules.h"
#include "screens/kiosk_shell_texts.h"
#include "theme/kiosk_theme_tokens.h"
#include "widgets/kiosk_media_rules.h"

#include "client_patch_watch.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class QorvaSatelliteClient;

class KioskShellScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The QorvaSatelliteClient, owned by the root.
    Q_PROPERTY(QObject* client READ clientObject WRITE setClientObject NOTIFY clientChanged)
    // The UI locale, "fr_FR" or "ar_MA".
    Q_PROPERTY(QString locale READ locale WRITE setLocale NOTIFY changed)
    Q_PROPERTY(bool isArabic READ isArabic NOTIFY changed)
    Q_PROPERTY(qorva::KioskFlowController* controller READ controller NOTIFY controllerChanged)
    Q_PROPERTY(bool alive READ alive NOTIFY controllerChanged)
    Q_PROPERTY(QString step READ stepName NOTIFY changed)
    Q_PROPERTY(qorva::KioskThemeTokens tokens READ tokens NOTIFY changed)
    Q_PROPERTY(qorva::KioskStrings strings READ strings NOTIFY changed)
    Q_PROPERTY(qorva::KioskShellTexts texts READ texts NOTIFY changed)
    Q_PROPERTY(bool demoMode READ demoMode NOTIFY changed)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY changed)
    // The brand name trimmed, else the client's store name.
    Q_PROPERTY(QString storeName READ storeName NOTIFY changed)
    // The identity's slogan, trimmed.
    Q_PROPERTY(QString slogan READ slogan NOTIFY changed)
    Q_PROPERTY(bool lowReach READ lowReach NOTIFY changed)
    // The client's media paths, for the logos.
    Q_PROPERTY(qorva::KioskMediaResolver mediaResolver READ mediaResolver NOTIFY clientChanged)
    // The idle warning's seconds within 0 .. 15 and its ring's share.
    Q_PROPERTY(int idleSeconds READ idleSeconds NOTIFY changed)
    Q_PROPERTY(double idleProgress READ idleProgress NOTIFY changed)
    // The shell's size in logical pixels, given by the view; the measures below follow it.
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY changed)
    Q_PROPERTY(qorva::KioskTopBarLayout topBar READ topBar NOTIFY changed)
    Q_PROPERTY(double lowReachSpacer READ lowReachSpacer NOTIFY changed)
    Q_PROPERTY(int pillIndex READ pillIndex NOTIFY changed)
    Q_PROPERTY(QString channelSwitchTarget READ channelSwitchTarget NOTIFY changed)
    Q_PROPERTY(bool channelSwitchEnabled READ channelSwitchEnabled NOTIFY changed)

public:
    explicit KioskShellScreenState(QObject* parent = nullptr);
    ~KioskShellScreenState() override;

    QObject* clientObject() const;
    void setClientObject(QObject* client);
    QorvaSatelliteClient* client() const { return _client; }
    const QString& locale() const { return _locale; }
    void setLocale(const QString& locale);
    bool isArabic() const;
    KioskFlowController* controller() const { return _controller; }
    bool alive() const { return _controller && !_disposed; }
    QString stepName() const;
    KioskStep step() const;
    KioskThemeTokens tokens() const;
    KioskStrings strings() const;
    KioskShellTexts texts() const { return KioskShellTexts::of(isArabic()); }
    bool demoMode() const;
    QString currencySymbol() const;
    QString storeName() const;
    QString slogan() const;
    bool lowReach() const { return _lowReach; }
    KioskMediaResolver mediaResolver() const { return KioskMediaResolver::forClient(_client); }
    int idleSeconds() const;
    double idleProgress() const;

    // The logo taps' clock (tests); otherwise the client's.
    void setScheduler(Scheduler* scheduler) { _logoTaps.setScheduler(scheduler); }

    // Stops listening to the client and disposes the controller; once.
    Q_INVOKABLE void dispose();

    // A product to add (a kioskProduct value or a catalogue id): without a required group (and
    // not forced) it goes straight into the cart and the answer is false; true means the
    // modifier dialog must open for it. A dead shell or an unknown product answers false.
    Q_INVOKABLE bool productAction(const QVariant& product, bool forceCustomize);
    // A tapped promo banner: the category selected, the order started on the attract step; the
    // kioskProduct to run through productAction in the catalogue, else undefined.
    Q_INVOKABLE QVariant promoBannerTap(const QVariant& banner);
    // A tap on a brand logo; the fifth within 3000 ms emits supervisorRequested.
    Q_INVOKABLE void brandLogoTap();
    Q_INVOKABLE void toggleLowReach();
    // The abandon button: true when the confirmation must be asked; with an empty cart the order
    // is reset at once.
    Q_INVOKABLE bool requestAbandon();
    // The confirmation's answer: yes resets the order while the shell lives.
    Q_INVOKABLE void answerAbandon(bool yes);

    QSizeF screenSize() const { return _screenSize; }
    void setScreenSize(QSizeF size);
    KioskTopBarLayout topBar() const;
    double lowReachSpacer() const;
    int pillIndex() const { return stepPillIndex(step()); }
    // The channel the chip switches to: takeaway from dineIn, dineIn from any other.
    QString channelSwitchTarget() const;
    // The chip works on the three ordering steps while no order is being submitted.
    bool channelSwitchEnabled() const;

Q_SIGNALS:
    void clientChanged();
    void controllerChanged();
    void changed();
    // Open the supervisor sheet (five logo taps).
    void supervisorRequested();

private:
    void _onClientSnapshotChanged();
    void _onControllerChanged();

    // Set while the controller handles a client notification that only patched products: the
    // shell shows none of them, so it notifies only if the order's navigation or countdown moved.
    bool _inProductPatch = false;
    bool _orderMovedInPatch = false;
    ClientPatchWatch _patchWatch;

    QPointer<QorvaSatelliteClient> _client;
    QPointer<KioskFlowController> _controller;
    QMetaObject::Connection _clientListener;
    QString _locale = QStringLiteral("fr_FR");
    bool _lowReach = false;
    QSizeF _screenSize;
    bool _disposed = false;
    KioskLogoTapCounter _logoTaps;
};

} // namespace qorva
