/*
 * Feeds the update pill from a QorvaDesktopUpdater without keeping a copy of its values: the
 * getters ask the updater at each read, and its changed signal is passed on as this object's own.
 * The updater is held by a QPointer, which turns null when the updater is destroyed; from then on
 * the pill reads as hidden, unlabelled and not dismissible.
 */
#include "qorva_desktop_update_banner.h"

#include "qorva_desktop_update_texts.h"
#include "qorva_desktop_updater.h"

namespace qorva {

QorvaDesktopUpdateBanner::QorvaDesktopUpdateBanner(QObject* parent) : QObject(parent) {}

QorvaDesktopUpdateBanner::~QorvaDesktopUpdateBanner() {
    QObject::disconnect(_listener);
}

void QorvaDesktopUpdateBanner::setUpdater(QorvaDesktopUpdater* updater) {
    if (_updater == updater)
        return;
    // Otherwise the former updater would go on triggering changed().
    QObject::disconnect(_listener);
    _updater = updater;
    if (updater)
        _listener = connect(updater, &QorvaDesktopUpdater::changed, this, &QorvaDesktopUpdateBanner::changed);
    Q_EMIT changed();
}

QObject* QorvaDesktopUpdateBanner::updaterObject() const {
    return _updater.data();
}

void QorvaDesktopUpdateBanner::setUpdaterObject(QObject* updater) {
    setUpdater(qobject_cast<QorvaDesktopUpdater*>(updater));
}

bool QorvaDesktopUpdateBanner::isVisible() const {
    return _updater && _updater->shouldShowBanner();
}

QString QorvaDesktopUpdateBanner::label() const {
    if (!_updater || !_updater->availableUpdate())
        return QString();
    return QorvaDesktopUpdateTexts::pillLabel(_updater->availableUpdate()->version);
}

bool QorvaDesktopUpdateBanner::isDismissible() const {
    return _updater && _updater->availableUpdate() && !_updater->availableUpdate()->mandatory;
}

void QorvaDesktopUpdateBanner::dismiss() {
    if (_updater)
        _updater->dismissBanner();
}

} // namespace qorva
