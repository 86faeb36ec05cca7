#pragma once

// The state of the pairing screen: its fields, the pairing-code panel, its own messages and the
// flows that drive the satellite client (a listed master, the subnet scan, a typed address, a
// pasted or typed pairing payload, the pairing code, retry and change of master after a
// revocation, demo mode). It keeps no connection state of its own: everything it shows of the
// connection is read from the client when the client notifies. A change notifier: `changed()` is
// the NOTIFY of every property; `dispose` stops it listening to the client.

#include "client_patch_watch.h"
#include "qorva_discovered_masters_model.h"
#include "qorva_satellite_client.h"

#include "utils/qorva_change_notifier.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QAbstractItemModel;

namespace qorva {

class QorvaPairingScreenState : public qorva::QorvaChangeNotifier {
    Q_OBJECT
    QML_ELEMENT
    // The client, owned by the root; a QorvaSatelliteClient (anything else counts as none).
    Q_PROPERTY(QObject* client READ clientObject WRITE setClientObject NOTIFY changed)

    // The screen's title and subtitle inputs, read trimmed.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY changed)

    // The four editable texts.
    Q_PROPERTY(QString ipText READ ipText WRITE setIpText NOTIFY changed)
    Q_PROPERTY(QString portText READ portText WRITE setPortText NOTIFY changed)
    Q_PROPERTY(QString pinText READ pinText WRITE setPinText NOTIFY changed)
    Q_PROPERTY(QString payloadText READ payloadText WRITE setPayloadText NOTIFY changed)

    Q_PROPERTY(bool pinRequested READ pinRequested NOTIFY changed)
    Q_PROPERTY(QString targetMasterLabel READ targetMasterLabelText NOTIFY changed)
    Q_PROPERTY(QString localError READ localErrorText NOTIFY changed)
    Q_PROPERTY(QString scanStatus READ scanStatusText NOTIFY changed)

    // Derived on every read.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool showPinPanel READ showPinPanel NOTIFY changed)
    Q_PROPERTY(bool scanning READ scanning NOTIFY changed)
    Q_PROPERTY(bool scanEnabled READ scanEnabled NOTIFY changed)
    Q_PROPERTY(bool revoked READ revoked NOTIFY changed)
    Q_PROPERTY(QString connectionState READ connectionStateName NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    // "muted", "accent", "success", "warning" or "danger".
    Q_PROPERTY(QString statusRole READ statusRole NOTIFY changed)
    Q_PROPERTY(bool statusPulsing READ statusPulsing NOTIFY changed)
    // The client's message in an error notice of its own (not while revoked or asked for a code).
    Q_PROPERTY(QString clientErrorNotice READ clientErrorNotice NOTIFY changed)
    Q_PROPERTY(QString revocationMessage READ revocationMessage NOTIFY changed)
    Q_PROPERTY(QString pinPanelTitle READ pinPanelTitle NOTIFY changed)
    Q_PROPERTY(QString pinPanelMessage READ pinPanelMessage NOTIFY changed)
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY changed)
    Q_PROPERTY(QString deviceIdShort READ deviceIdShort NOTIFY changed)
    Q_PROPERTY(QString storeName READ storeName NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* masters READ mastersModel CONSTANT)
    Q_PROPERTY(bool hasMasters READ hasMasters NOTIFY changed)

public:
    static constexpr qint64 kDefaultPort = 8089;
    static constexpr int kPinLength = 6;

    explicit QorvaPairingScreenState(QObject* parent = nullptr);
    ~QorvaPairingScreenState() override;

    QorvaSatelliteClient* client() const { return _client; }
    // A new client moves the listener to it; the fields keep their text. The first client also
    // gives the address and port fields their initial text (its masterIp and masterPort).
    void setClient(QorvaSatelliteClient* client);
    QObject* clientObject() const;
    void setClientObject(QObject* client);

    QString title() const { return _title.trimmed(); }
    QString subtitle() const { return _subtitle.trimmed(); }
    void setTitle(const QString& text);
    void setSubtitle(const QString& text);

    const QString& ipText() const { return _ipText; }
    const QString& portText() const { return _portText; }
    const QString& pinText() const { return _pinText; }
    const QString& payloadText() const { return _payloadText; }
    void setIpText(const QString& text);
    // The port field keeps ASCII digits only; the code field at most 6 of them.
    void setPortText(const QString& text);
    void setPinText(const QString& text);
    void setPayloadText(const QString& text);

    bool pinRequested() const { return _pinRequested; }
    const std::optional<QString>& targetMasterLabel() const { return _targetMasterLabel; }
    const std::optional<QString>& localError() const { return _localError; }
    const std::optional<QString>& scanStatus() const { return _scanStatus; }
    QString targetMasterLabelText() const { return _targetMasterLabel.value_or(QString()); }
    QString localErrorText() const { return _localError.value_or(QString()); }
    QString scanStatusText() const { return _scanStatus.value_or(QString()); }

    bool busy() const;
    bool showPinPanel() const;
    bool scanning() const;
    bool scanEnabled() const { return !busy() && !scanning(); }
    bool revoked() const;
    QString connectionStateName() const;
    QString statusText() const;
    QString statusRole() const;
    bool statusPulsing() const;
    QString clientErrorNotice() const;
    QString revocationMessage() const;
    QString pinPanelTitle() const;
    QString pinPanelMessage() const;
    QString deviceName() const;
    QString deviceIdShort() const;
    QString storeName() const;
    QorvaDiscoveredMastersModel* masters() { return &_masters; }
    QAbstractItemModel* mastersModel() { return &_masters; }
    bool hasMasters() const { return _masters.count() > 0; }

    // A port field read as a decimal number of ASCII digits; none when it is empty or holds
    // anything else. A number too long for an integer reads as one above every port.
    static std::optional<qint64> readPort(const QString& text);
    // "1 caisse détectée sur le réseau LAN.", "2 caisses détectées ...", or the none-found text.
    static QString scanResultText(qsizetype found);

    // The flows, for the view (not awaited) ...
    Q_INVOKABLE void submitManualConnection(bool requirePin = false);
    Q_INVOKABLE void pastePairingPayload();
    Q_INVOKABLE void connectToDiscovered(int row);
    Q_INVOKABLE void runSubnetScan();
    Q_INVOKABLE void retryCurrentMaster();
    Q_INVOKABLE void resetAndSearchAgain();
    Q_INVOKABLE void cancelPinPanel();
    Q_INVOKABLE void refreshDiscovery();
    Q_INVOKABLE void enterDemoMode();
    // Hides the on-screen keyboard (the form scrolls away from the field being typed in).
    Q_INVOKABLE void hideKeyboard();

    // ... and the same as tasks, which tests await.
    QCoro::Task<> _submitManualConnection(bool requirePin = false);
    void _pastePairingPayload();
    QCoro::Task<> _connectToDiscovered(DiscoveredMasterPos master);
    QCoro::Task<> _runSubnetScan();
    QCoro::Task<> _retryCurrentMaster();
    QCoro::Task<> _resetAndSearchAgain();

Q_SIGNALS:
    // A flow asks for the pairing code: the view gives the code field the keyboard focus.
    void pinFocusRequested();

private:
    void _onClientChanged();
    // Fills the fields from a parsed payload; the master label too when `withLabel`.
    void _fillFromPayload(const PairingPayload& payload, bool withLabel);
    QorvaSatelliteClient* _usableClient() const;
    void _onDispose() override;

    QPointer<QorvaSatelliteClient> _client;
    QMetaObject::Connection _listener;
    ClientPatchWatch _patchWatch;
    bool _fieldsInitialised = false;
    QString _title;
    QString _subtitle;
    QString _ipText;
    QString _portText;
    QString _pinText;
    QString _payloadText;
    bool _pinRequested = false;
    std::optional<QString> _targetMasterLabel;
    std::optional<QString> _localError;
    std::optional<QString> _scanStatus;
    QorvaDiscoveredMastersModel _masters;
};

} // namespace qorva
