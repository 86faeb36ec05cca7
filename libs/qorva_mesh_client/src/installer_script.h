#pragma once

#include <QString>

#include <optional>

namespace qorva {

// The macOS installer script that replaces the application bundle, and the rules that place it.
namespace installer_script {

// The tools the script reaches by path, and the PATH it sets. The defaults are the macOS ones; tests
// point them at stub executables (the other tools are called by name through PATH).
struct Tools {
    QString pathValue = QStringLiteral("/usr/bin:/bin:/usr/sbin:/sbin:/opt/homebrew/bin:/usr/local/bin");
    QString osascript = QStringLiteral("/usr/bin/osascript");
    QString open = QStringLiteral("/usr/bin/open");
};

// The values written at the script's head, in this order.
struct Inputs {
    qint64 targetPid = 0;
    QString archivePath;
    QString appBundlePath;
    QString appDefaultName;
    QString logFile;
    // The signing team the new bundle's signature must name (bundle_info::isTeamIdentifier).
    QString teamId;
};

// The text between single quotes for the shell, every single quote inside written as '\''.
// None for a text the shell cannot hold (a NUL character).
std::optional<QString> shellQuote(const QString& value);

// The installed bundle for a resolved executable path: the bundle holding the executable, else
// "/Applications/" + `bundleName`; a translocated copy ("/AppTranslocation/") or one on a mounted
// volume ("/Volumes/...") is replaced by "/Applications/" + `bundleName` too.
QString installedBundlePath(const QString& executablePath, const QString& bundleName);

// "<tempDir>/qorva_<key>_macos_updater.sh" and ".log".
QString scriptPath(const QString& tempDir, const QString& appKey);
QString logPath(const QString& tempDir, const QString& appKey);

// The whole script: the head (shebang, PATH, the six values) and the fixed body. None when a
// value cannot be quoted, when the pid is not positive, when a path is not absolute, or when the
// team is not a team identifier.
std::optional<QString> build(const Inputs& inputs, const Tools& tools = {});

// The command text that `/bin/sh -c` runs to start the script in the background: its $1 is the
// script path.
QString launchCommand();

} // namespace installer_script
} // namespace qorva
