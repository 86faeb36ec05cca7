#pragma once

// What the update host shows of the updater over its child: whether the pill is up, its label
// and whether it can be dismissed. It follows every notification of the updater.

#include "qorva_desktop_updater.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class QorvaDesktopUpdateBanner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The updater, owned by the root; a QorvaDesktopUpdater (anything else counts as none).
    Q_PROPERTY(QObject* updater READ updaterObject WRITE setUpdaterObject NOTIFY changed)
    // The updater's shouldShowBanner.
    Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
    // "MàJ v" and the offered version.
    Q_PROPERTY(QString label READ label NOTIFY changed)
    // The offer is not mandatory: the pill has its close cross.
    Q_PROPERTY(bool dismissible READ isDismissible NOTIFY changed)

public:
    explicit QorvaDesktopUpdateBanner(QObject* parent = nullptr);
    ~QorvaDesktopUpdateBanner() override;

    QorvaDesktopUpdater* updater() const { return _updater; }
    void setUpdater(QorvaDesktopUpdater* updater);
    QObject* updaterObject() const;
    void setUpdaterObject(QObject* updater);

    bool isVisible() const;
    QString label() const;
    bool isDismissible() const;

    // The close cross: the updater's dismissBanner.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();

private:
    QPointer<QorvaDesktopUpdater> _updater;
    QMetaObject::Connection _listener;
};

} // namespace qorva
