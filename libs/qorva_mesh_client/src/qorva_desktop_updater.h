#pragma once

#include "installer_script.h"
#include "qorva_desktop_update_info.h"

#include "utils/qorva_change_notifier.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QNetworkReply;
class QUrl;

namespace qorva {

class PreferencesStore;
class ProcessControl;
class Scheduler;

// What the updater is built on. Every member left empty takes the program's own: the system
// scheduler, the application's preferences, the real process control, the vendor's host and the
// platform's temporary directory.
struct QorvaDesktopUpdaterOptions {
    Scheduler* scheduler = nullptr;
    std::shared_ptr<PreferencesStore> preferences;
    std::shared_ptr<ProcessControl> processControl;
    // Scheme and host (and port) of the manifest endpoint; the path "/qorva/pos/version.json" is
    // appended.
    QString manifestBaseUrl;
    QString temporaryDirectory;
    // Test setting: plain HTTP is then accepted for the manifest and the archive, but only to a
    // loopback host (127.0.0.0/8, localhost, ::1). The program never sets it: HTTPS only.
    bool allowLoopbackHttpForTests = false;
    // The tools the installer script reaches by path (tests point them at stubs).
    installer_script::Tools installerTools;
};

// Keeps the installed application current and hands over to the installer script that replaces
// it. A change notifier: `changed()` is the NOTIFY of every property.
class QorvaDesktopUpdater : public qorva::QorvaChangeNotifier {
    Q_OBJECT
    Q_PROPERTY(QString appDisplayName READ appDisplayName CONSTANT)
    Q_PROPERTY(QString currentVersion READ currentVersion NOTIFY changed)
    Q_PROPERTY(qint64 currentBuildNumber READ currentBuildNumber NOTIFY changed)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY changed)
    Q_PROPERTY(bool isDownloading READ isDownloading NOTIFY changed)
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY changed)
    Q_PROPERTY(QString downloadedFilePath READ downloadedFilePathText NOTIFY changed)
    Q_PROPERTY(QVariant availableUpdate READ availableUpdateValue NOTIFY changed)
    Q_PROPERTY(QString statusMessage READ statusMessageText NOTIFY changed)
    Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY changed)
    Q_PROPERTY(bool shouldShowBanner READ shouldShowBanner NOTIFY changed)

public:
    static constexpr const char* kPreferenceKey = "qorva_desktop_auto_check_updates";
    // The signing team an update must come from, for a build that is not team-signed itself;
    // when it is not set, the team is read from the running bundle's own signature.
    static constexpr const char* kTeamPreferenceKey = "qorva_desktop_update_team_id";
    static constexpr const char* kCodesignTool = "/usr/bin/codesign";
    static constexpr const char* kManifestPath = "/qorva/pos/version.json";
    static constexpr const char* kVendorBaseUrl = "https://updates.qorva.app";
    static constexpr const char* kBuiltInVersion = "2.1.5";
    static constexpr qint64 kBuiltInBuildNumber = 88;

    explicit QorvaDesktopUpdater(QObject* parent = nullptr);
    explicit QorvaDesktopUpdater(QorvaDesktopUpdaterOptions options, QObject* parent = nullptr);
    ~QorvaDesktopUpdater() override;

    QorvaDesktopAppId appId() const { return _appId; }
    QString appDisplayName() const { return desktopAppDisplayName(_appId); }
    QString manifestUrl() const { return _manifestUrl; }
    QString currentVersion() const { return _currentVersion; }
    qint64 currentBuildNumber() const { return _currentBuildNumber; }
    bool isChecking() const { return _isChecking; }
    bool isDownloading() const { return _isDownloading; }
    double downloadProgress() const { return _downloadProgress; }
    const std::optional<QString>& downloadedFilePath() const { return _downloadedFilePath; }
    const std::optional<QorvaDesktopUpdateInfo>& availableUpdate() const { return _availableUpdate; }
    const std::optional<QString>& statusMessage() const { return _statusMessage; }
    bool isStarted() const { return _started; }

    // Acts once: adopts the installed bundle's version, then (unless the preference is false)
    // schedules the first check 4 s later and the periodic checks every 4 hours from now.
    Q_INVOKABLE void start();
    // One manifest check; the offer after it.
    QCoro::Task<std::optional<QorvaDesktopUpdateInfo>> checkForUpdates();
    // 1, 0 or -1: a newer, equal or older than b (the first three numeric parts).
    static int compareSemver(const QString& a, const QString& b);

    bool hasUpdate() const;
    bool shouldShowBanner() const;
    Q_INVOKABLE void dismissBanner();

    // Downloads the offered archive into the temporary directory and verifies it; true when it
    // is ready at `downloadedFilePath`.
    QCoro::Task<bool> downloadUpdate(std::function<void(double)> onProgress = {});
    // The file's SHA-256 against the expected text (trimmed, any case); true for an empty text.
    static QCoro::Task<bool> verifyFileSha256(QString filePath, QString expected);
    // Writes and starts the installer script, then ends the program. Refused (logged, nothing
    // written) while the signing team is unknown.
    QCoro::Task<> restartToUpdate();

    // dispose() (with the notifier base) stops the timers and the running manifest request;
    // nothing is notified afterwards.
    void _onDispose() override;

    // A URL the updater may fetch: HTTPS, or with the test setting plain HTTP to a loopback host.
    static bool isAllowedUrl(const QUrl& url, bool allowLoopbackHttp);
    // The archive's file name from the last segment of the URL's path (decoded), "update.zip"
    // when there is none. Characters other than ASCII letters, digits, '.', '-', '_' and '+' are
    // written as '_', and the name is kept to its last 120 characters, so that it stays one plain
    // file name inside the temporary directory.
    static QString archiveFileName(const QUrl& url);

    QVariant availableUpdateValue() const;
    QString downloadedFilePathText() const { return _downloadedFilePath.value_or(QString()); }
    QString statusMessageText() const { return _statusMessage.value_or(QString()); }

private:
    void _loadMacBundleVersion();
    void _cancelTimers();
    // The team whose signature an update must carry: the setting when it holds a team
    // identifier, else the TeamIdentifier of the running bundle's signature (`codesign -dv`);
    // none for an ad-hoc or unsigned build without the setting. Kept once found.
    QCoro::Task<std::optional<QString>> _resolveSigningTeam();
    // A debug line, written once per process for the same text (a refusal repeats at every check).
    void _logOnce(const QString& line);

    QorvaDesktopAppId _appId = QorvaDesktopAppId::kiosk;
    Scheduler* _scheduler = nullptr;
    std::shared_ptr<PreferencesStore> _preferences;
    std::shared_ptr<ProcessControl> _process;
    QString _manifestUrl;
    QString _temporaryDirectory;
    bool _allowLoopbackHttp = false;
    installer_script::Tools _installerTools;

    QString _currentVersion = QString::fromLatin1(kBuiltInVersion);
    qint64 _currentBuildNumber = kBuiltInBuildNumber;
    bool _started = false;
    bool _isChecking = false;
    bool _isDownloading = false;
    double _downloadProgress = 0;
    std::optional<QString> _downloadedFilePath;
    std::optional<QorvaDesktopUpdateInfo> _availableUpdate;
    std::optional<QString> _dismissedKey;
    std::optional<QString> _statusMessage;
    quint64 _firstCheckTimer = 0;
    quint64 _periodicCheckTimer = 0;
    quint64 _checkDeadline = 0;
    QPointer<QNetworkReply> _checkReply;
    std::optional<QString> _signingTeam;
    QSet<QString> _loggedOnce;
};

} // namespace qorva
