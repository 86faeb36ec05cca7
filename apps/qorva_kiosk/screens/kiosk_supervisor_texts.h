#pragma once

// The texts of the supervisor sheet. French only, whatever the kiosk's language: the sheet is for
// staff.

#include "models/lan_lease_token.h"
#include "time/date_time.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

class KioskSupervisorTexts {
    Q_GADGET
    QML_VALUE_TYPE(kioskSupervisorTexts)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString closeTooltip READ closeTooltip CONSTANT)
    Q_PROPERTY(QString pinGateNotice READ pinGateNotice CONSTANT)
    Q_PROPERTY(QString pinFieldLabel READ pinFieldLabel CONSTANT)
    Q_PROPERTY(QString pinFieldHint READ pinFieldHint CONSTANT)
    Q_PROPERTY(QString unlockButton READ unlockButton CONSTANT)
    Q_PROPERTY(QString masterRowLabel READ masterRowLabel CONSTANT)
    Q_PROPERTY(QString leaseRowLabel READ leaseRowLabel CONSTANT)
    Q_PROPERTY(QString mediaRowLabel READ mediaRowLabel CONSTANT)
    Q_PROPERTY(QString catalogRowLabel READ catalogRowLabel CONSTANT)
    Q_PROPERTY(QString syncButton READ syncButton CONSTANT)
    Q_PROPERTY(QString switchMasterButton READ switchMasterButton CONSTANT)

public:
    static QString title();
    static QString closeTooltip();
    static QString pinGateNotice();
    static QString pinFieldLabel();
    static QString pinFieldHint();
    static QString emptyPin();
    // What a check that could not even be asked answers (no client): refused.
    static QString pinRefused();
    static QString unlockButton();
    static QString masterRowLabel();
    static QString leaseRowLabel();
    static QString mediaRowLabel();
    static QString catalogRowLabel();
    static QString syncButton();
    static QString syncNote();
    static QString switchMasterButton();

    // Locked: "Vérification PIN superviseur · " and the device name. Unlocked: "Accès
    // superviseur", the supervisor's name in brackets when there is one, " · " and the device name.
    static QString subtitle(bool unlocked, const std::optional<QString>& supervisorName,
                            const QString& deviceName);
    // "192.168.1.20:8089", or "Non configurée" without an address (blank counts as none).
    static QString masterValue(const std::optional<QString>& masterIp, qint64 masterPort);
    // "Aucune session active", "Expiré — reconnexion requise", or the time left and the local time
    // of the end: "5h 07m (jusqu'à 18:42)".
    static QString leaseValue(const std::optional<LanLeaseToken>& lease, const DateTime& now);
    // "12 fichiers" without a manifest, "12 / 15 fichiers" with one.
    static QString mediaValue(qsizetype cachedEntries, qsizetype manifestEntries);
    // "24 articles · 6 catégories".
    static QString catalogValue(qsizetype products, qsizetype categories);
};

} // namespace qorva
