#include "installer_script.h"

#include <QDir>

namespace qorva::installer_script {

namespace {

const QString kApplicationsDir = QStringLiteral("/Applications/");

// The fixed body after the head. @OPEN@ and @OSASCRIPT@ are replaced by the quoted tool paths. Every value is
// used inside double quotes, so a path is always one literal word; nothing from the archive or the manifest
// is executed.
const char* const kBody = R"SCRIPT(
# From here on all output of the script and of the commands it runs goes to the log.
exec >>"$LOG_FILE" 2>&1 || true
echo "=== [Qorva Suite Updater macOS] Starting at $(date) (PID=$TARGET_PID) ==="

OPEN_TOOL=@OPEN@
OSASCRIPT_TOOL=@OSASCRIPT@

open_app() {
    "$OPEN_TOOL" "$APP_BUNDLE_PATH" || "$OPEN_TOOL" -n "$APP_BUNDLE_PATH"
}

path_exists() {
    [ -e "$1" ] || [ -L "$1" ]
}

first_bundle_in() {
    find "$1" -maxdepth 2 -name '*.app' -not -path '*/__MACOSX/*' | head -n 1
}

# Wait for the application to end: 75 polls of 0.2 s at most, then force it.
WAIT_COUNT=0
while kill -0 "$TARGET_PID" 2>/dev/null; do
    sleep 0.2
    WAIT_COUNT=$((WAIT_COUNT + 1))
    if [ "$WAIT_COUNT" -ge 75 ]; then
        kill -9 "$TARGET_PID" 2>/dev/null || true
        break
    fi
done
sleep 0.4

if [ -f "$ARCHIVE_PATH" ]; then
    TMP_EXTRACT="$(mktemp -d "${TMPDIR:-/tmp}/qorva_suite_ext_XXXXXX")"
    FOUND_APP=""
    if [ -n "$TMP_EXTRACT" ] && [ -d "$TMP_EXTRACT" ]; then
        ARCHIVE_LOWER="$(printf '%s' "$ARCHIVE_PATH" | tr '[:upper:]' '[:lower:]')"
        case "$ARCHIVE_LOWER" in
            *.dmg)
                MOUNT_DIR="$(mktemp -d "${TMPDIR:-/tmp}/qorva_suite_dmg_XXXXXX")"
                if [ -n "$MOUNT_DIR" ] && [ -d "$MOUNT_DIR" ]; then
                    if hdiutil attach "$ARCHIVE_PATH" -mountpoint "$MOUNT_DIR" -nobrowse -readonly -quiet; then
                        SOURCE_APP="$(first_bundle_in "$MOUNT_DIR")"
                        if [ -n "$SOURCE_APP" ]; then
                            if ditto "$SOURCE_APP" "$TMP_EXTRACT/$APP_DEFAULT_NAME"; then
                                FOUND_APP="$TMP_EXTRACT/$APP_DEFAULT_NAME"
                            fi
                        fi
                        hdiutil detach "$MOUNT_DIR" -force -quiet 2>/dev/null || true
                    fi
                    rm -rf "$MOUNT_DIR"
                fi
                ;;
            *)
                if ! ditto -x -k "$ARCHIVE_PATH" "$TMP_EXTRACT" 2>/dev/null; then
                    unzip -q -o "$ARCHIVE_PATH" -d "$TMP_EXTRACT" || true
                fi
                FOUND_APP="$(first_bundle_in "$TMP_EXTRACT")"
                ;;
        esac
    fi

    if [ -n "$FOUND_APP" ] && [ -d "$FOUND_APP" ]; then
        if ! codesign --verify --deep --strict "$FOUND_APP" >/dev/null 2>&1; then
            echo "ERROR: codesign verification failed for $FOUND_APP"
            rm -rf "$TMP_EXTRACT" || true
            rm -f "$ARCHIVE_PATH" || true
            open_app
            exit 1
        fi
        xattr -cr "$FOUND_APP" || true

        BACKUP_PATH="${APP_BUNDLE_PATH}.qorva_bak"
        rm -rf "$BACKUP_PATH" || true
        INSTALLED=0
        if path_exists "$APP_BUNDLE_PATH"; then
            mv "$APP_BUNDLE_PATH" "$BACKUP_PATH" || true
        fi
        if ! path_exists "$APP_BUNDLE_PATH"; then
            if mv "$FOUND_APP" "$APP_BUNDLE_PATH" 2>/dev/null || ditto "$FOUND_APP" "$APP_BUNDLE_PATH" 2>/dev/null; then
                INSTALLED=1
            fi
        fi

        if [ "$INSTALLED" = "1" ]; then
            xattr -cr "$APP_BUNDLE_PATH" || true
            rm -rf "$BACKUP_PATH" || true
        else
            if [ -d "$BACKUP_PATH" ] && ! path_exists "$APP_BUNDLE_PATH"; then
                mv "$BACKUP_PATH" "$APP_BUNDLE_PATH" || true
            fi
            # The copy with administrator rights: both paths reach the privileged shell command as
            # AppleScript's own shell quoting of the run handler's arguments, never as script text.
            "$OSASCRIPT_TOOL" \
                -e 'on run argv' \
                -e 'set targetPath to item 1 of argv' \
                -e 'set sourcePath to item 2 of argv' \
                -e 'do shell script "rm -rf " & quoted form of targetPath & " && ditto " & quoted form of sourcePath & " " & quoted form of targetPath & " && xattr -cr " & quoted form of targetPath with administrator privileges' \
                -e 'end run' \
                "$APP_BUNDLE_PATH" "$FOUND_APP" || true
        fi
    fi

    if [ -n "$TMP_EXTRACT" ]; then
        rm -rf "$TMP_EXTRACT" || true
    fi
    rm -f "$ARCHIVE_PATH" || true
fi

open_app
exit 0
)SCRIPT";

bool isAbsolute(const QString& path) {
    return path.startsWith(u'/');
}

} // namespace

std::optional<QString> shellQuote(const QString& value) {
    if (value.contains(QChar(u'\0')))
        return std::nullopt;
    QString out;
    out.reserve(value.size() + 2);
    out += u'\'';
    for (const QChar c : value) {
        if (c == u'\'')
            out += QStringLiteral("'\\''");
        else
            out += c;
    }
    out += u'\'';
    return out;
}

QString installedBundlePath(const QString& executablePath, const QString& bundleName) {
    const QString fallback = kApplicationsDir + bundleName;
    const QString marker = QStringLiteral(".app/Contents/MacOS/");
    const qsizetype at = executablePath.indexOf(marker);
    if (at < 0)
        return fallback;
    const QString bundle = executablePath.left(at + 4);
    if (bundle.contains(QStringLiteral("/AppTranslocation/")) ||
        bundle.startsWith(QStringLiteral("/Volumes/")))
        return fallback;
    return bundle;
}

QString scriptPath(const QString& tempDir, const QString& appKey) {
    return QDir(tempDir).filePath(QStringLiteral("qorva_") + appKey + QStringLiteral("_macos_updater.sh"));
}

QString logPath(const QString& tempDir, const QString& appKey) {
    return QDir(tempDir).filePath(QStringLiteral("qorva_") + appKey + QStringLiteral("_macos_updater.log"));
}

QString launchCommand() {
    return QStringLiteral("nohup /bin/bash \"$1\" >/dev/null 2>&1 &");
}

std::optional<QString> build(const Inputs& inputs, const Tools& tools) {
    if (inputs.targetPid <= 0)
        return std::nullopt;
    if (!isAbsolute(inputs.archivePath) || !isAbsolute(inputs.appBundlePath) || !isAbsolute(inputs.logFile))
        return std::nullopt;
    if (inputs.appDefaultName.isEmpty() || inputs.appDefaultName.contains(u'/') ||
        inputs.appDefaultName == u"." || inputs.appDefaultName == u"..")
        return std::nullopt;
    const auto path = shellQuote(tools.pathValue);
    const auto archive = shellQuote(inputs.archivePath);
    const auto bundle = shellQuote(inputs.appBundlePath);
    const auto name = shellQuote(inputs.appDefaultName);
    const auto log = shellQuote(inputs.logFile);
    const auto open = shellQuote(tools.open);
    const auto osascript = shellQuote(tools.osascript);
    if (!path || !archive || !bundle || !name || !log || !open || !osascript)
        return std::nullopt;

    QString script;
    script += QStringLiteral("#!/bin/bash\n");
    script += QStringLiteral("export PATH=") + *path + u'\n';
    script += QStringLiteral("TARGET_PID=") + QString::number(inputs.targetPid) + u'\n';
    script += QStringLiteral("ARCHIVE_PATH=") + *archive + u'\n';
    script += QStringLiteral("APP_BUNDLE_PATH=") + *bundle + u'\n';
    script += QStringLiteral("APP_DEFAULT_NAME=") + *name + u'\n';
    script += QStringLiteral("LOG_FILE=") + *log + u'\n';
    QString body = QString::fromUtf8(kBody);
    body.replace(QStringLiteral("@OPEN@"), *open);
    body.replace(QStringLiteral("@OSASCRIPT@"), *osascript);
    script += body;
    return script;
}

} // namespace qorva::installer_script
