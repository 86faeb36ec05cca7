/*
 * Produces the text of a bash script that waits for the application to end, verifies a downloaded
 * bundle, swaps it in and reopens the application. Nothing here writes or runs the script. `build`
 * refuses inputs it cannot embed, writes them as shell variables at the head and appends the fixed
 * body, which reads those variables and so must come after them. The path helpers and
 * `launchCommand` give the places and the shell line for using the result.
 */
#include "installer_script.h"

#include "bundle_info.h"

#include <QDir>

namespace qorva::installer_script {

namespace {

// Ends in a slash because the bundle name is appended to it directly.
const QString kApplicationsDir = QStringLiteral("/Applications/");

// The fixed body after the head. @OPEN@ and @OSASCRIPT@ are replaced by the quoted tool paths. Every value is
// used inside double quotes, so a path is always one literal word; nothing from the archive or the manifest
// is executed, and the new bundle replaces the installed one only once its signature names the team.
const char* const kBody = R"SCRIPT(
# The log is appended to, never through a link planted at its name: a link (or anything that is
# not a plain file) there is removed, a missing log is created exclusively, and what was opened
# must be that plain file itself; otherwise this run's output is discarded.
open_log() {
    if [ -L "$LOG_FILE" ] || { [ -e "$LOG_FILE" ] && [ ! -f "$LOG_FILE" ]; }; then
        rm -f "$LOG_FILE" 2>/dev/null
    fi
    if [ ! -e "$LOG_FILE" ] && [ ! -L "$LOG_FILE" ]; then
        (set -C; : >"$LOG_FILE") 2>/dev/null
    fi
    if [ -f "$LOG_FILE" ] && [ ! -L "$LOG_FILE" ] && exec >>"$LOG_FILE" 2>&1; then
        if [ -L "$LOG_FILE" ] || ! [ /dev/fd/1 -ef "$LOG_FILE" ]; then
            exec >/dev/null 2>&1
        fi
    else
        exec >/dev/null 2>&1
    fi
}

# From here on all output of the script and of the commands it runs goes to the log.
open_log
echo "=== [Qorva Suite Updater macOS] Starting at $(date) (PID=$TARGET_PID) ==="

OPEN_TOOL=@OPEN@
OSASCRIPT_TOOL=@OSASCRIPT@
# Only a bundle signed by the installed application's team, under Apple's root, may replace it.
CODE_REQUIREMENT="=anchor apple generic and certificate leaf[subject.OU] = \"$TEAM_ID\""

# The replacement with administrator rights, run by /bin/sh with the new bundle as $1 and the
# installed one as $2: the copy is made beside the installed bundle first, and only once it is
# complete is the installed bundle moved aside and the copy renamed into its place; any failure
# leaves the installed bundle where it was.
ADMIN_SWAP='src="$1"; dst="$2"; stage="$dst.qorva_new"; bak="$dst.qorva_bak"
rm -rf "$stage" || exit 1
if ! ditto "$src" "$stage"; then rm -rf "$stage"; exit 1; fi
xattr -cr "$stage"
if [ -e "$dst" ] || [ -L "$dst" ]; then
    if ! { rm -rf "$bak" && mv "$dst" "$bak"; }; then rm -rf "$stage"; exit 1; fi
fi
if mv "$stage" "$dst"; then rm -rf "$bak"; exit 0; fi
if [ -d "$bak" ] && [ ! -e "$dst" ]; then mv "$bak" "$dst"; fi
rm -rf "$stage"
exit 1'

open_app() {
    "$OPEN_TOOL" "$APP_BUNDLE_PATH" || "$OPEN_TOOL" -n "$APP_BUNDLE_PATH"
}

path_exists() {
    [ -e "$1" ] || [ -L "$1" ]
}

first_bundle_in() {
    find "$1" -maxdepth 2 -name '*.app' -not -path '*/__MACOSX/*' | head -n 1
}

# Nothing has been replaced yet: drop the download, reopen the installed application, stop.
refuse_install() {
    echo "ERROR: $1"
    rm -rf "$TMP_EXTRACT" || true
    rm -f "$ARCHIVE_PATH" || true
    open_app
    exit 1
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
    LINKED_APP=""
    if [ -n "$TMP_EXTRACT" ] && [ -d "$TMP_EXTRACT" ]; then
        ARCHIVE_LOWER="$(printf '%s' "$ARCHIVE_PATH" | tr '[:upper:]' '[:lower:]')"
        case "$ARCHIVE_LOWER" in
            *.dmg)
                MOUNT_DIR="$(mktemp -d "${TMPDIR:-/tmp}/qorva_suite_dmg_XXXXXX")"
                if [ -n "$MOUNT_DIR" ] && [ -d "$MOUNT_DIR" ]; then
                    if hdiutil attach "$ARCHIVE_PATH" -mountpoint "$MOUNT_DIR" -nobrowse -readonly -quiet; then
                        SOURCE_APP="$(first_bundle_in "$MOUNT_DIR")"
                        if [ -n "$SOURCE_APP" ] && [ -L "$SOURCE_APP" ]; then
                            LINKED_APP="$SOURCE_APP"
                        elif [ -n "$SOURCE_APP" ]; then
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

    # The application must be a folder of its own: a link could name the installed bundle itself.
    if [ -z "$LINKED_APP" ] && [ -n "$FOUND_APP" ] && [ -L "$FOUND_APP" ]; then
        LINKED_APP="$FOUND_APP"
    fi
    if [ -n "$LINKED_APP" ]; then
        refuse_install "the archive's application is a symbolic link, not a bundle: $LINKED_APP"
    fi

    if [ -n "$FOUND_APP" ] && [ -d "$FOUND_APP" ]; then
        if ! codesign --verify --deep --strict -R "$CODE_REQUIREMENT" "$FOUND_APP" >/dev/null 2>&1; then
            refuse_install "codesign verification failed for $FOUND_APP"
        fi
        # Signed by the team: only now is the quarantine lifted.
        xattr -cr "$FOUND_APP" || true

        BACKUP_PATH="${APP_BUNDLE_PATH}.qorva_bak"
        STAGE_PATH="${APP_BUNDLE_PATH}.qorva_new"
        # A run stopped midway may have left the application only at the backup: put it back.
        if ! path_exists "$APP_BUNDLE_PATH" && [ -d "$BACKUP_PATH" ] && [ ! -L "$BACKUP_PATH" ]; then
            mv "$BACKUP_PATH" "$APP_BUNDLE_PATH" || true
        fi
        rm -rf "$STAGE_PATH" || true
        INSTALLED=0
        # Staged beside the installed bundle, on its volume, then swapped in by two renames.
        if ! path_exists "$STAGE_PATH" && ditto "$FOUND_APP" "$STAGE_PATH" 2>/dev/null; then
            if ! path_exists "$APP_BUNDLE_PATH"; then
                if mv "$STAGE_PATH" "$APP_BUNDLE_PATH" 2>/dev/null; then
                    INSTALLED=1
                fi
            else
                rm -rf "$BACKUP_PATH" || true
                if ! path_exists "$BACKUP_PATH" && mv "$APP_BUNDLE_PATH" "$BACKUP_PATH"; then
                    if mv "$STAGE_PATH" "$APP_BUNDLE_PATH" 2>/dev/null; then
                        INSTALLED=1
                    else
                        echo "ERROR: the new bundle could not take its place; the installed one is put back"
                        if ! path_exists "$APP_BUNDLE_PATH"; then
                            mv "$BACKUP_PATH" "$APP_BUNDLE_PATH" || true
                        fi
                    fi
                fi
            fi
        fi
        rm -rf "$STAGE_PATH" || true

        if [ "$INSTALLED" = "1" ]; then
            xattr -cr "$APP_BUNDLE_PATH" || true
            rm -rf "$BACKUP_PATH" || true
        else
            # The copy with administrator rights: the paths and the fixed swap text reach the
            # privileged shell as AppleScript's own shell quoting of the run handler's arguments.
            "$OSASCRIPT_TOOL" \
                -e 'on run argv' \
                -e 'set targetPath to item 1 of argv' \
                -e 'set sourcePath to item 2 of argv' \
                -e 'set swapScript to item 3 of argv' \
                -e 'do shell script "/bin/sh -c " & quoted form of swapScript & " qorva_swap " & quoted form of sourcePath & " " & quoted form of targetPath with administrator privileges' \
                -e 'end run' \
                "$APP_BUNDLE_PATH" "$FOUND_APP" "$ADMIN_SWAP" || true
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

// A test of the text alone; an empty path fails it. A relative path would depend on the script's
// working directory, and one that begins with a dash could be read as an option by the tools,
// which a leading slash rules out.
bool isAbsolute(const QString& path) {
    return path.startsWith(u'/');
}

} // namespace

// Inside single quotes the shell expands nothing, so only the single quote itself needs care: it
// closes the string, adds an escaped quote and opens the string again. For example it's becomes
// 'it'\''s', and an empty value becomes '', which is still one word.
std::optional<QString> shellQuote(const QString& value) {
    // A shell word cannot hold a NUL character, so such a value is refused rather than cut short
    // or altered.
    if (value.contains(QChar(u'\0')))
        return std::nullopt;
    QString out;
    // Room for the text and its two outer quotes; each quote inside grows from one character to
    // four, and the string then enlarges itself.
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

// Works on the path's text without looking at the disk. `bundleName` is the complete folder name,
// extension included, because the fallback uses it as it is.
QString installedBundlePath(const QString& executablePath, const QString& bundleName) {
    const QString fallback = kApplicationsDir + bundleName;
    const QString marker = QStringLiteral(".app/Contents/MacOS/");
    const qsizetype at = executablePath.indexOf(marker);
    // The executable does not sit inside a bundle, so the standard place is assumed.
    if (at < 0)
        return fallback;
    // Keeps the four characters of the extension. In /Applications/Foo.app/Contents/MacOS/Foo the
    // marker is found at 17, and the first 21 characters are /Applications/Foo.app.
    const QString bundle = executablePath.left(at + 4);
    // Neither is a place to install to: macOS runs a quarantined application from a temporary
    // translocated path, and a mounted disk image appears under /Volumes. An application kept on
    // another mounted volume is sent to the fallback as well.
    if (bundle.contains(QStringLiteral("/AppTranslocation/")) ||
        bundle.startsWith(QStringLiteral("/Volumes/")))
        return fallback;
    return bundle;
}

// The same folder and key give the same path each time, while different keys keep applications
// apart.
QString scriptPath(const QString& tempDir, const QString& appKey) {
    return QDir(tempDir).filePath(QStringLiteral("qorva_") + appKey + QStringLiteral("_macos_updater.sh"));
}

// The name does not change between runs and the script appends to it, so the output of successive
// updates collects in one file.
QString logPath(const QString& tempDir, const QString& appKey) {
    return QDir(tempDir).filePath(QStringLiteral("qorva_") + appKey + QStringLiteral("_macos_updater.log"));
}

// The script's path is expected as the first positional argument, so it needs no quoting inside
// this text. `nohup` and the background start let the script outlive the application it waits for.
// Output is discarded here because the script opens its own log.
QString launchCommand() {
    return QStringLiteral("nohup /bin/bash \"$1\" >/dev/null 2>&1 &");
}

// Gives either a complete script or nothing: all checks and all quoting come before the first line
// is written.
std::optional<QString> build(const Inputs& inputs, const Tools& tools) {
    // The body passes this number to `kill`, where 0 means the caller's process group and -1 every
    // process it may signal, so only a positive number can stand for the application.
    if (inputs.targetPid <= 0)
        return std::nullopt;
    if (!isAbsolute(inputs.archivePath) || !isAbsolute(inputs.appBundlePath) || !isAbsolute(inputs.logFile))
        return std::nullopt;
    // The team identifier is written below without `shellQuote` and also becomes part of the code
    // signing requirement, so this check decides what may reach both.
    if (!bundle_info::isTeamIdentifier(inputs.teamId))
        return std::nullopt;
    // For a disk image the bundle is copied to this name inside the extraction folder. A slash or
    // two dots could lead out of that folder, and an empty name or a single dot would mean the
    // folder itself.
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
    // Quoting fails only for a value with a NUL character; one such value is enough to give up the
    // whole script.
    if (!path || !archive || !bundle || !name || !log || !open || !osascript)
        return std::nullopt;

    QString script;
    script += QStringLiteral("#!/bin/bash\n");
    // The body calls ditto, codesign, hdiutil and others by bare name, so this value decides where
    // they are found. The open and osascript tools go through variables of their own.
    script += QStringLiteral("export PATH=") + *path + u'\n';
    script += QStringLiteral("TARGET_PID=") + QString::number(inputs.targetPid) + u'\n';
    // The body chooses by the lower-cased extension: Foo.DMG is mounted, anything else is unpacked
    // as a zip. If no file is there, the installation is skipped and the application is just
    // reopened.
    script += QStringLiteral("ARCHIVE_PATH=") + *archive + u'\n';
    // The body appends suffixes to this path for its staging and backup copies, such as
    // /Applications/Foo.app.qorva_new. They then lie beside the bundle, on its volume, where a
    // move is a plain rename; this relies on a path without a trailing slash.
    script += QStringLiteral("APP_BUNDLE_PATH=") + *bundle + u'\n';
    script += QStringLiteral("APP_DEFAULT_NAME=") + *name + u'\n';
    script += QStringLiteral("LOG_FILE=") + *log + u'\n';
    script += QStringLiteral("TEAM_ID='") + inputs.teamId + QStringLiteral("'\n");
    QString body = QString::fromUtf8(kBody);
    // The quoted form goes in, so the line becomes OPEN_TOOL='/usr/bin/open' for that path. The
    // replacement is made on the body before it joins the head, so a path in the head that happens
    // to contain the marker stays as it is.
    body.replace(QStringLiteral("@OPEN@"), *open);
    body.replace(QStringLiteral("@OSASCRIPT@"), *osascript);
    script += body;
    return script;
}

} // namespace qorva::installer_script
