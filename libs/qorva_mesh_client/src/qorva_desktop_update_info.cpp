/*
 * Turns an update manifest in JSON into one offer for the given application. Missing fields get
 * defaults, containers of the wrong type throw, and a URL or digest that cannot be used is left
 * empty without failing the rest. The macOS entry is accepted in two layouts. The digest is only
 * normalised while reading; its form is checked by isSha256Hex(), through hasArchiveDigest().
 */
#include "qorva_desktop_update_info.h"

#include "utils/reading_rules.h"

namespace qorva {

QString desktopAppKey(QorvaDesktopAppId) {
    return QStringLiteral("kiosk");
}

QString desktopAppDisplayName(QorvaDesktopAppId) {
    return QStringLiteral("Qorva Kiosk");
}

QString desktopAppBundleName(QorvaDesktopAppId) {
    return QStringLiteral("Qorva Kiosk.app");
}

namespace {

// An object under `key`, an empty object when missing or null; any other type is an error.
const Json& objectOrEmpty(const Json& map, std::string_view key) {
    // Static, so that the returned reference stays valid after the call; otherwise the result
    // refers into `map` and must not outlive it.
    static const Json empty = Json::object();
    const Json* v = rules::find(map, key);
    if (rules::isMissing(v))
        return empty;
    if (!v->is_object())
        throw DomainTypeError("update manifest: '" + std::string(key) + "' is not an object");
    return *v;
}

const Json* firstPresent(const Json& map, std::initializer_list<std::string_view> keys) {
    for (const auto key : keys) {
        const Json* v = rules::find(map, key);
        if (!rules::isMissing(v))
            return v;
    }
    return nullptr;
}

// An integer as it is; any other value's text read as a whole number; 1 otherwise.
qint64 readBuildNumber(const Json* v) {
    return rules::optLenientInt(v).value_or(1);
}

} // namespace

std::optional<QString> QorvaDesktopUpdateInfo::cleanUrl(const Json* value) {
    if (rules::isMissing(value))
        return std::nullopt;
    const QString text = rules::textOf(*value).trimmed();
    if (text.startsWith(QStringLiteral("http://")) || text.startsWith(QStringLiteral("https://")))
        return text;
    return std::nullopt;
}

std::optional<QString> QorvaDesktopUpdateInfo::cleanHex(const Json* value) {
    if (rules::isMissing(value))
        return std::nullopt;
    const QString text = rules::textOf(*value).trimmed().toLower();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Upper-case digits are refused, so the text has to pass through cleanHex() first, as
// fromManifest() does.
bool QorvaDesktopUpdateInfo::isSha256Hex(const QString& text) {
    if (text.size() != 64)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}

QorvaDesktopUpdateInfo QorvaDesktopUpdateInfo::fromManifest(const Json& manifest, QorvaDesktopAppId app) {
    if (!manifest.is_object())
        throw DomainTypeError("update manifest: not an object");
    QorvaDesktopUpdateInfo info;

    const Json* version = rules::find(manifest, "version");
    info.version = rules::isMissing(version) ? QStringLiteral("1.0.0") : rules::textOf(*version).trimmed();

    info.buildNumber = readBuildNumber(firstPresent(manifest, {"buildNumber", "build_number"}));

    const Json* title = rules::find(manifest, "title");
    const QString titleText = rules::isMissing(title) ? QString() : rules::textOf(*title).trimmed();
    // The default title also replaces a blank one, while the default version above applies only
    // when the field is missing.
    info.title = titleText.isEmpty() ? QStringLiteral("Mise à jour ") + desktopAppDisplayName(app) +
                                           QStringLiteral(" disponible")
                                     : titleText;

    const Json* changelog = rules::find(manifest, "changelog");
    if (!rules::isMissing(changelog)) {
        if (!changelog->is_array())
            throw DomainTypeError("update manifest: 'changelog' is not a list");
        for (const auto& line : *changelog) {
            const QString text = rules::textOf(line);
            // Trimming serves only to detect blank lines; a kept line retains its own spaces.
            if (!text.trimmed().isEmpty())
                info.changelog.append(text);
        }
    }

    info.mandatory = rules::trueOnlyFlag(manifest, "mandatory");

    // A missing suite or application becomes an empty object, so the lookups below find nothing
    // and the offer ends up without URL and digest instead of throwing.
    const Json& suite = objectOrEmpty(manifest, "suite");
    const Json& application = objectOrEmpty(suite, desktopAppKey(app).toStdString());
    const Json* macos = rules::find(application, "macos");
    // In the first layout "macos" is an object holding its own URL and "sha256". In the second it
    // is the URL text itself, and the digest stands beside it in the application object.
    if (macos != nullptr && macos->is_object()) {
        info.downloadUrl = cleanUrl(firstPresent(*macos, {"url", "zipUrl", "dmgUrl"}));
        info.sha256 = cleanHex(rules::find(*macos, "sha256"));
    } else {
        info.downloadUrl = cleanUrl(macos);
        // Tried when "macos" is missing and also when its text is not an http or https URL.
        if (!info.downloadUrl)
            info.downloadUrl = cleanUrl(rules::find(application, "macosDmg"));
        info.sha256 = cleanHex(firstPresent(application, {"macosSha256", "macos_sha256"}));
    }
    return info;
}

} // namespace qorva
