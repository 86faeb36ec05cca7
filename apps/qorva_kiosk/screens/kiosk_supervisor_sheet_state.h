#pragma once

// The state of one opening of the supervisor sheet: the PIN gate, which the master verifies (in
// demo mode the client itself), then the link diagnostics and the two actions, a snapshot refresh
// and the change of master. Nothing of it is kept: every opening asks for the PIN again, and the
// typed PIN is released when the sheet closes. The PIN is never written to a log line.
//
// The sheet does not follow the client's notifications: it reads the diagnostics again after
// each of its own actions and when the view asks (a change of the screen or keyboard size).

#include "kiosk_supervisor_style.h"
#include "kiosk_supervisor_texts.h"

#include "models/restaurant_visual_identity.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

class QorvaSatelliteClient;

class KioskSupervisorSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The client, owned by the root; a QorvaSatelliteClient (anything else counts as none). The
    // first client also fixes the identity of the opening, which sets the sheet's colours.
    Q_PROPERTY(QObject* client READ clientObject WRITE setClientObject NOTIFY changed)
    // The PIN field's text. Released by close().
    Q_PROPERTY(QString pinText READ pinText WRITE setPinText NOTIFY pinTextChanged)

    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    Q_PROPERTY(bool unlocked READ isUnlocked NOTIFY changed)
    Q_PROPERTY(bool verifying READ isVerifying NOTIFY changed)
    Q_PROPERTY(QString pinError READ pinErrorText NOTIFY changed)
    Q_PROPERTY(bool hasPinError READ hasPinError NOTIFY changed)
    Q_PROPERTY(QString supervisorName READ supervisorNameText NOTIFY changed)
    Q_PROPERTY(bool syncing READ isSyncing NOTIFY changed)
    Q_PROPERTY(bool switching READ isSwitching NOTIFY changed)
    Q_PROPERTY(QString syncNote READ syncNoteText NOTIFY changed)
    Q_PROPERTY(bool hasSyncNote READ hasSyncNote NOTIFY changed)

    // Read from the client at each redraw.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString masterValue READ masterValue NOTIFY changed)
    Q_PROPERTY(QString leaseValue READ leaseValue NOTIFY changed)
    Q_PROPERTY(QString mediaValue READ mediaValue NOTIFY changed)
    Q_PROPERTY(QString catalogValue READ catalogValue NOTIFY changed)

    // The height of the on-screen keyboard while it shows, else 0.
    Q_PROPERTY(double keyboardHeight READ keyboardHeight NOTIFY keyboardChanged)
    Q_PROPERTY(qorva::KioskSupervisorStyle style READ style NOTIFY changed)
    Q_PROPERTY(qorva::KioskSupervisorTexts texts READ texts CONSTANT)

public:
    static constexpr double kMaxWidth = 620;
    static constexpr double kSideMargin = 12;
    static constexpr double kBottomMargin = 12;
    static constexpr double kMinHeight = 240;
    static constexpr double kMaxHeight = 900;
    static constexpr double kHeightShare = 0.9;

    explicit KioskSupervisorSheetState(QObject* parent = nullptr);
    ~KioskSupervisorSheetState() override;

    QorvaSatelliteClient* client() const { return _client; }
    void setClient(QorvaSatelliteClient* client);
    QObject* clientObject() const;
    void setClientObject(QObject* client);
    // The identity whose background style sets the colours (the client's, when it was given).
    void setIdentity(const RestaurantVisualIdentity& identity);

    const QString& pinText() const { return _pinText; }
    void setPinText(const QString& text);

    bool isShown() const { return _shown; }
    bool isUnlocked() const { return _unlocked; }
    bool isVerifying() const { return _verifying; }
    const std::optional<QString>& pinError() const { return _pinError; }
    QString pinErrorText() const { return _pinError.value_or(QString()); }
    bool hasPinError() const { return _pinError.has_value(); }
    const std::optional<QString>& supervisorName() const { return _supervisorName; }
    QString supervisorNameText() const { return _supervisorName.value_or(QString()); }
    bool isSyncing() const { return _syncing; }
    bool isSwitching() const { return _switching; }
    const std::optional<QString>& syncNote() const { return _syncNote; }
    QString syncNoteText() const { return _syncNote.value_or(QString()); }
    bool hasSyncNote() const { return _syncNote.has_value(); }

    QString subtitle() const;
    QString masterValue() const;
    QString leaseValue() const;
    QString mediaValue() const;
    QString catalogValue() const;

    static double keyboardHeight();
    const KioskSupervisorStyle& style() const { return _style; }
    static KioskSupervisorTexts texts() { return {}; }

    // The card's width in a window of `windowWidth`: at most 620, inside side margins.
    Q_INVOKABLE static double sheetWidth(double windowWidth);
    // The card's greatest height: 0.9 x (window height - keyboard height), within 240 .. 900.
    Q_INVOKABLE static double sheetMaxHeight(double windowHeight, double keyboardHeight);

    // The view's actions (not awaited) ...
    Q_INVOKABLE void verifyPin();
    Q_INVOKABLE void sync();
    Q_INVOKABLE void switchMaster();
    // The sheet has closed: nothing still running changes it any more, and the PIN is released.
    Q_INVOKABLE void close();
    // Reads the diagnostics again (the screen or the keyboard changed size).
    Q_INVOKABLE void redraw() { Q_EMIT changed(); }

    // ... and the same as tasks, which tests await.
    QCoro::Task<> _handleVerifyPin();
    QCoro::Task<> _handleSync();
    QCoro::Task<> _handleSwitchMaster();

Q_SIGNALS:
    void changed();
    void pinTextChanged();
    void keyboardChanged();
    // The sheet is to close (after a change of master).
    void closeRequested();

private:
    void _releasePin();

    QPointer<QorvaSatelliteClient> _client;
    bool _identityGiven = false;
    KioskSupervisorStyle _style;
    QString _pinText;
    bool _shown = true;
    bool _unlocked = false;
    bool _verifying = false;
    std::optional<QString> _pinError;
    std::optional<QString> _supervisorName;
    bool _syncing = false;
    bool _switching = false;
    std::optional<QString> _syncNote;
};

} // namespace qorva
