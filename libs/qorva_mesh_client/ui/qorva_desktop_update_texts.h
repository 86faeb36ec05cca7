#pragma once

// The texts of the update pill and the update dialog. French only: these views have no Arabic
// form.

#include <QString>

namespace qorva {

struct QorvaDesktopUpdateTexts {
    QorvaDesktopUpdateTexts() = delete;

    // "MàJ v2.2.0".
    static QString pillLabel(const QString& version);
    // "Qorva Kiosk v2.2.0".
    static QString heading(const QString& displayName, const QString& version);
    // "Version actuelle : v2.1.5 (Build 88)".
    static QString currentVersionLine(const QString& version, qint64 buildNumber);
    static QString later();
    static QString install();
    static QString installing();
    static QString downloadStarting();
    // "Téléchargement : 42%": the fraction times 100 to the nearest integer, halves away from zero.
    static QString downloadProgress(double fraction);
    static QString restarting();
    // When the updater gives no status line of its own after a failed download.
    static QString downloadFailed();
};

} // namespace qorva
