#pragma once

// An updater on the fake master over loopback, for the update views' tests: a manifest and an
// archive served from 127.0.0.1, virtual time for its schedule, the installer's process calls
// recorded instead of run.

#include "fake_master.h"
#include "preferences_store.h"
#include "process_control.h"
#include "qorva_desktop_updater.h"
#include "time/scheduler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace qorva::testing {

struct UpdateFixture {
    static inline const QString kManifest = QStringLiteral("/qorva/pos/version.json");
    static inline const QString kArchive = QStringLiteral("/dl/kiosk-2.2.0.zip");

    QTemporaryDir dir;
    ManualScheduler scheduler;
    FakeMaster server;
    std::shared_ptr<SettingsPreferencesStore> prefs =
        std::make_shared<SettingsPreferencesStore>(dir.filePath(QStringLiteral("prefs.ini")));
    std::shared_ptr<RecordingProcessControl> process = std::make_shared<RecordingProcessControl>();
    std::unique_ptr<QorvaDesktopUpdater> updater;

    UpdateFixture() {
        if (!server.start())
            qFatal("the update server did not start");
        QDir().mkpath(tempDir());
        process->executable = dir.filePath(QStringLiteral("Apps/Qorva Kiosk.app/Contents/MacOS/Qorva Kiosk"));
        QorvaDesktopUpdaterOptions o;
        o.scheduler = &scheduler;
        o.preferences = prefs;
        o.processControl = process;
        o.manifestBaseUrl = server.baseUrl();
        o.temporaryDirectory = tempDir();
        o.allowLoopbackHttpForTests = true;
        // The installed build's signing team, as a build that is not team-signed gives it.
        prefs->setString(QStringLiteral("qorva_desktop_update_team_id"), QStringLiteral("QORVA12345"));
        updater = std::make_unique<QorvaDesktopUpdater>(o);
    }
    ~UpdateFixture() {
        // A download still running ends from the event loop.
        updater.reset();
        QCoreApplication::processEvents();
    }

    QString tempDir() const { return dir.filePath(QStringLiteral("tmp")); }

    static QByteArray archiveBytes(int size = 64 * 1024) {
        QByteArray out(size, '\0');
        for (int i = 0; i < size; ++i)
            out[i] = char((i * 31 + 7) % 251);
        return out;
    }
    static QString sha256(const QByteArray& bytes) {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }

    // Offers 2.2.0 build 91 with its archive (answered by `archive`) and lets the updater check.
    // `digest`: the manifest's SHA-256 of it (that of `archiveBytes()` when empty).
    bool
    offer(FakeHttpResponse archive, bool mandatory = false, const QString& digest = {},
          Json changelog = Json::array({"Paiement par carte plus rapide", "Corrections <b>diverses</b>"})) {
        server.setResponse(kArchive, std::move(archive));
        Json macos = Json::object();
        macos["url"] = server.url(kArchive).toString().toStdString();
        macos["sha256"] = (digest.isEmpty() ? sha256(archiveBytes()) : digest).toStdString();
        Json manifest = Json::object();
        manifest["version"] = "2.2.0";
        manifest["buildNumber"] = 91;
        manifest["title"] = "Nouvelle version de la borne";
        manifest["changelog"] = std::move(changelog);
        manifest["mandatory"] = mandatory;
        manifest["suite"]["kiosk"]["macos"] = std::move(macos);
        server.setResponse(kManifest, FakeHttpResponse::json(manifest));
        return QCoro::waitFor(updater->checkForUpdates()).has_value();
    }
    bool offerArchive(bool mandatory = false) {
        return offer(FakeHttpResponse::bytes(archiveBytes()), mandatory, sha256(archiveBytes()));
    }
    int exits() const { return process->exitCount(); }
};

} // namespace qorva::testing
