/*
 * Builds the French wording of the update pill and dialog from plain values, without any state.
 * Versions are inserted as given after a "v", so callers pass them without that prefix.
 */
#include "qorva_desktop_update_texts.h"

#include <cmath>

namespace qorva {

QString QorvaDesktopUpdateTexts::pillLabel(const QString& version) {
    return QStringLiteral("MàJ v") + version;
}

QString QorvaDesktopUpdateTexts::heading(const QString& displayName, const QString& version) {
    return displayName + QStringLiteral(" v") + version;
}

QString QorvaDesktopUpdateTexts::currentVersionLine(const QString& version, qint64 buildNumber) {
    return QStringLiteral("Version actuelle : v") + version + QStringLiteral(" (Build ") +
           QString::number(buildNumber) + u')';
}

QString QorvaDesktopUpdateTexts::later() {
    return QStringLiteral("Plus tard");
}

QString QorvaDesktopUpdateTexts::install() {
    return QStringLiteral("Installer & Redémarrer");
}

QString QorvaDesktopUpdateTexts::installing() {
    return QStringLiteral("Installation…");
}

QString QorvaDesktopUpdateTexts::downloadStarting() {
    return QStringLiteral("Téléchargement de la mise à jour…");
}

QString QorvaDesktopUpdateTexts::downloadProgress(double fraction) {
    // NaN and infinity count as 0, since std::lround has no defined result for them. Finite values
    // are not clamped: 0.125 gives 12.5 and shows "13%", and 1.2 shows "120%".
    const double percent = std::isfinite(fraction) ? fraction * 100.0 : 0.0;
    // std::lround rounds halves away from zero.
    return QStringLiteral("Téléchargement : ") + QString::number(std::lround(percent)) + u'%';
}

QString QorvaDesktopUpdateTexts::restarting() {
    return QStringLiteral("Installation & redémarrage automatique…");
}

QString QorvaDesktopUpdateTexts::downloadFailed() {
    return QStringLiteral("Échec du téléchargement de la mise à jour.");
}

} // namespace qorva
