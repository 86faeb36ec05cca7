#pragma once

#include "utils/json.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace qorva {

// The desktop applications of the suite that share one update manifest; this program holds
// only its own.
enum class QorvaDesktopAppId { kiosk };

// The entry under `suite` and the names of the temporary files ("kiosk").
QString desktopAppKey(QorvaDesktopAppId id);
// "Qorva Kiosk".
QString desktopAppDisplayName(QorvaDesktopAppId id);
// "Qorva Kiosk.app".
QString desktopAppBundleName(QorvaDesktopAppId id);

// One offered build, read from the update manifest.
struct QorvaDesktopUpdateInfo {
    Q_GADGET
    Q_PROPERTY(QString version MEMBER version CONSTANT)
    Q_PROPERTY(qint64 buildNumber MEMBER buildNumber CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QStringList changelog MEMBER changelog CONSTANT)
    Q_PROPERTY(QString downloadUrl READ downloadUrlText CONSTANT)
    Q_PROPERTY(QString sha256 READ sha256Text CONSTANT)
    Q_PROPERTY(bool mandatory MEMBER mandatory CONSTANT)
    Q_PROPERTY(QString key READ key CONSTANT)

public:
    QString version = QStringLiteral("1.0.0");
    qint64 buildNumber = 1;
    QString title;
    QStringList changelog;
    std::optional<QString> downloadUrl;
    std::optional<QString> sha256;
    bool mandatory = false;

    // Reads the manifest for `app`. A `suite`, application object or `changelog` of the wrong
    // type raises DomainTypeError (the whole manifest is unreadable).
    static QorvaDesktopUpdateInfo fromManifest(const Json& manifest,
                                               QorvaDesktopAppId app = QorvaDesktopAppId::kiosk);

    // The version, "+" and the build number (2.2.0+91).
    QString key() const { return version + u'+' + QString::number(buildNumber); }
    QString downloadUrlText() const { return downloadUrl.value_or(QString()); }
    QString sha256Text() const { return sha256.value_or(QString()); }
    // The manifest gives the archive's SHA-256 as 64 hexadecimal digits: only such an offer is
    // ever downloaded.
    bool hasArchiveDigest() const { return sha256 && isSha256Hex(*sha256); }

    bool operator==(const QorvaDesktopUpdateInfo&) const = default;

    // `_cleanUrl`: the text, trimmed, kept only when it begins with "http://" or "https://".
    static std::optional<QString> cleanUrl(const Json* value);
    // `_cleanHex`: the text, trimmed and lower-cased; none when empty.
    static std::optional<QString> cleanHex(const Json* value);
    // Exactly 64 lower-case hexadecimal digits (ASCII).
    static bool isSha256Hex(const QString& text);
};

} // namespace qorva

Q_DECLARE_METATYPE(qorva::QorvaDesktopUpdateInfo)
