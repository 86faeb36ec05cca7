// The installer script, generated and run under bash with stub macOS tools.
//
// The stubs stand where the script looks for them: hdiutil, ditto, unzip, codesign, xattr and mv
// by name on the PATH the script sets (the generator's PATH is pointed at the stub folder first),
// osascript and open at the paths the generator writes. Each stub appends its name and arguments,
// tab-separated, to calls.log and answers as the test arranges. An "archive" is a small text file
// naming a fixture folder: the extracting stubs (ditto -x -k, unzip, hdiutil attach) copy that
// folder's content, so each test chooses exactly what the zip or the disk image holds. A bundle's
// signature is the file Contents/STUB_SIGNATURE the test writes into it, which the codesign stub
// reads: "team <ID>", "adhoc", or no file for an unsigned bundle.

#include "installer_script.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace qorva;

namespace {

// Start of every stub. The body is appended to it, so the interpreter line stays the first bytes
// of the file and STUB_DIR is set before the body needs it. The braces gather the pieces into one
// redirection, which appends one line per call: "open -n /x" is logged as open, tab, -n, tab, /x.
// The call is recorded before the body runs, so a call that then fails is still counted.
const char* const kRecord = R"STUB(#!/bin/bash
STUB_DIR="$(cd "$(dirname "$0")" && pwd)"
{ printf '%s' "$(basename "$0")"; for a in "$@"; do printf '\t%s' "$a"; done; printf '\n'; } >>"$STUB_DIR/calls.log"
)STUB";

// Three uses, told apart by the arguments. For "-x -k ARCHIVE DEST", $3 is the text file naming
// the fixture and $4 the destination; the "/." makes cp take the folder's content, hidden entries
// included. A plain "SRC DEST" copies a bundle. With the failure flag, only a destination ending
// in .qorva_new is refused, and a PARTIAL file is left there so that the script has a half-made
// copy to clear away.
const char* const kDitto = R"STUB(
if [ "$1" = "-x" ] && [ "$2" = "-k" ]; then
    [ -f "$STUB_DIR/ditto_extract_fails" ] && exit 1
    mkdir -p "$4" && cp -R "$(cat "$3")"/. "$4"/
    exit $?
fi
# With stage_copy_fails, a copy to a staging folder (*.qorva_new) stops half-way, as on a full disk.
if [ -f "$STUB_DIR/stage_copy_fails" ]; then
    case "$2" in
        *.qorva_new) mkdir -p "$2" && echo partial >"$2/PARTIAL"; echo "ditto: No space left on device" >&2; exit 1 ;;
    esac
fi
mkdir -p "$2" && cp -R "$1"/. "$2"/
)STUB";

// Arguments are read by position, so the script must keep this exact order: $3 is the archive and
// $5 the destination. The failure flag is tested before the folder is made, so a failed call
// leaves nothing behind.
const char* const kUnzip = R"STUB(
# unzip -q -o ARCHIVE -d DEST
[ -f "$STUB_DIR/unzip_fails" ] && exit 9
mkdir -p "$5" && cp -R "$(cat "$3")"/. "$5"/
)STUB";

// For "attach ARCHIVE -mountpoint DIR", $4 is the mount folder, which the script must already have
// made since cp does not create it here. Detaching succeeds without removing the copied files,
// unlike a real unmount, so the folder still has content when the script comes to delete it.
const char* const kHdiutil = R"STUB(
if [ "$1" = "attach" ]; then
    [ -f "$STUB_DIR/attach_fails" ] && exit 1
    cp -R "$(cat "$2")"/. "$4"/
    exit $?
fi
exit 0
)STUB";

// The empty loop leaves the last argument, the bundle path, in "last"; the second loop picks the
// word that follows -R. For "team QORVA12345", stripping "team " gives QORVA12345, and the
// requirement must equal the text built around it character for character, so a change of wording
// in the generator fails here. Anything else with a requirement, ad-hoc included, ends in exit 3.
// The echoed line lets a test check that the tool's output is kept out of the log.
const char* const kCodesign = R"STUB(
# codesign --verify ... [-R =REQUIREMENT] BUNDLE, answering as the real tool would: an unsigned
# bundle never verifies; an ad-hoc one verifies unless a requirement is given; a requirement
# passes only for a team signature whose team it names, under Apple's anchor.
for last in "$@"; do :; done
echo "codesign output that must not reach the log"
sig="$(cat "$last/Contents/STUB_SIGNATURE" 2>/dev/null)"
req=""
prev=""
for a in "$@"; do
    [ "$prev" = "-R" ] && req="$a"
    prev="$a"
done
[ -z "$sig" ] && exit 1
[ -z "$req" ] && exit 0
case "$sig" in
    "team "*)
        [ "$req" = '=anchor apple generic and certificate leaf[subject.OU] = "'"${sig#team }"'"' ] && exit 0 ;;
esac
exit 3
)STUB";

// The -F and -x options compare the whole path as plain text, so dots or brackets in it are not
// taken as a pattern. The real tool is called by its absolute path, as a plain "mv" would find
// this stub again, and exec hands its exit status straight back.
const char* const kMv = R"STUB(
# Fails for a source listed in mv_fails (one path a line), else moves for real.
if [ -f "$STUB_DIR/mv_fails" ] && grep -Fxq -- "$1" "$STUB_DIR/mv_fails"; then
    echo "mv: stub refuses $1" >&2
    exit 1
fi
exec /bin/mv "$@"
)STUB";

// The last three arguments are the installed path, the new bundle and the shell text; the space
// before each minus sign is needed, or bash would read ":-" as a default value. The shell text
// then gets them in the other order, new bundle as $1 and installed path as $2, with qorva_swap as
// $0. It inherits the script's PATH, so its ditto and mv calls can reach the stubs and be logged
// too. With no mode file the answer is a refusal.
const char* const kOsascript = R"STUB(
# The administrator's command: approved (its shell text run as do shell script would, with the new
# bundle and the installed one as $1 and $2) or declined.
target="${@: -3:1}"
source="${@: -2:1}"
swap="${@: -1}"
if [ "$(cat "$STUB_DIR/osascript_mode" 2>/dev/null)" = "approve" ]; then
    /bin/sh -c "$swap" qorva_swap "$source" "$target"
    exit $?
fi
echo "execution error: User canceled. (-128)" >&2
exit 1
)STUB";

// With the flag set, only a call whose first argument is -n succeeds, which forces the script onto
// its second way of opening the application.
const char* const kOpen = R"STUB(
if [ -f "$STUB_DIR/open_fails_plain" ] && [ "$1" != "-n" ]; then
    exit 1
fi
exit 0
)STUB";

// Put in place only by the test that counts polls. Elsewhere the real sleep is found further along
// the PATH, so waits take their true time.
const char* const kSleep = R"STUB(
exit 0
)STUB";

// The one AppleScript line that holds the privileged command, as the generator must write it. Each
// value goes through "quoted form of", so quotes, spaces and dollar signs in a path reach the
// shell as plain text. The order turns round here: the script's arguments are target, source, swap
// text, while the shell receives source as $1 and target as $2.
const char* const kAppleScript =
    "do shell script \"/bin/sh -c \" & quoted form of swapScript & \" qorva_swap \" & "
    "quoted form of sourcePath & \" \" & quoted form of targetPath "
    "with administrator privileges";

// This ID and the signature below must name the same team, or each test that expects an
// installation would be refused by the codesign stub.
const QString kTeam = QStringLiteral("QORVA12345");
const QByteArray kVendorSignature = "team QORVA12345";

// Makes the parent folders first, so a test can name a deep path directly. An existing file is
// emptied before writing, and a short write counts as failure.
bool writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(content) == content.size();
}

// A file that cannot be opened reads as empty, so a missing bundle gives a marker equal to neither
// "old" nor "new" and the comparison fails instead of crashing.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What one run of the script left to check. The exit code is -1 when no script could be built or
// when bash was ended by a signal. Each entry of calls is a tool's name followed by its arguments,
// in the order the calls were made. The time covers bash alone, not the setup before it.
struct RunResult {
    int exitCode = -1;
    QList<QStringList> calls;
    QString log;
    qint64 elapsedMs = 0;
};

// One test's world: stubs, TMPDIR, an installed application, fixtures and the archive.
class Sandbox {
public:
    // Sets up a working world with nothing installed and no archive yet; tests add those, and
    // change inputs before they do. No target pid is chosen here: run() starts a short-lived
    // process when it finds 0.
    Sandbox() {
        stubs = dir.filePath(QStringLiteral("stubs"));
        tmp = dir.filePath(QStringLiteral("tmp"));
        QDir().mkpath(stubs);
        QDir().mkpath(tmp);
        stub(QStringLiteral("ditto"), kDitto);
        stub(QStringLiteral("unzip"), kUnzip);
        stub(QStringLiteral("hdiutil"), kHdiutil);
        stub(QStringLiteral("codesign"), kCodesign);
        stub(QStringLiteral("xattr"), "\nexit 0\n");
        stub(QStringLiteral("mv"), kMv);
        stub(QStringLiteral("osascript"), kOsascript);
        stub(QStringLiteral("open"), kOpen);
        inputs.appDefaultName = QStringLiteral("Qorva Kiosk.app");
        inputs.appBundlePath = dir.filePath(QStringLiteral("Applications/Qorva Kiosk.app"));
        inputs.archivePath =
            dir.filePath(QStringLiteral("tmp/qorva_kiosk_update_1700000000000_kiosk-2.2.0.zip"));
        inputs.logFile = dir.filePath(QStringLiteral("tmp/qorva_kiosk_macos_updater.log"));
        inputs.teamId = kTeam;
        // The stub folder comes first, so its tools hide the real ones, while cat, cp, grep and
        // the like still come from the system folders. The two tools below are called by full
        // path, so the PATH alone would not redirect them.
        tools.pathValue = stubs + QStringLiteral(":/usr/bin:/bin");
        tools.osascript = stubs + QStringLiteral("/osascript");
        tools.open = stubs + QStringLiteral("/open");
    }

    // Calling this again with the same name replaces the stub, which is how a test swaps in its
    // own behaviour. The owner's execute permission is needed for bash to run the file when it
    // finds it on the PATH.
    void stub(const QString& name, const char* body) {
        const QString path = QDir(stubs).filePath(name);
        writeFile(path, QByteArray(kRecord) + body);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Most flags work by merely existing, as the stubs test them with -f. For osascript_mode and
    // mv_refuses the content matters: it is the answer to give or the path to refuse.
    void flag(const QString& name, const QByteArray& content = "1\n") {
        writeFile(QDir(stubs).filePath(name), content);
    }

    // A bundle folder whose executable holds `marker`, signed as `signature` says (null: unsigned).
    static void makeBundle(const QString& bundlePath, const QByteArray& marker,
                           const QByteArray& signature = kVendorSignature) {
        writeFile(bundlePath + QStringLiteral("/Contents/MacOS/Qorva Kiosk"), marker);
        writeFile(bundlePath + QStringLiteral("/Contents/Info.plist"), "<plist/>");
        // The test is for null, not for empty: only a default-constructed array leaves the
        // signature file out. An empty file would be read by the codesign stub as unsigned as
        // well.
        if (!signature.isNull())
            writeFile(bundlePath + QStringLiteral("/Contents/STUB_SIGNATURE"), signature);
    }
    // A fixture folder (what the archive holds) and the archive naming it.
    QString fixture(const QString& name) { return dir.filePath(QStringLiteral("fixtures/") + name); }
    // Writes to the archive path as it stands now, so a test that wants another name or extension
    // must set it first. The fixture folder is named, not copied, so it can still be filled after
    // this call, up to the moment the script extracts it. No newline is added.
    void makeArchive(const QString& fixtureName) {
        QDir().mkpath(fixture(fixtureName));
        writeFile(inputs.archivePath, fixture(fixtureName).toUtf8());
    }
    // Uses the bundle path of the moment, so a test that changes the install location must do so
    // before this. The old bundle carries the vendor signature too, which matters where an archive
    // links to it.
    void installOld() { makeBundle(inputs.appBundlePath, "old"); }
    QByteArray installedMarker() const {
        return readFile(inputs.appBundlePath + QStringLiteral("/Contents/MacOS/Qorva Kiosk"));
    }
    // The two names the script uses beside the installed bundle: the old application set aside,
    // and the new one staged. Sharing the bundle's parent folder, they can change places with it
    // by rename instead of by copy.
    QString backupPath() const { return inputs.appBundlePath + QStringLiteral(".qorva_bak"); }
    QString stagePath() const { return inputs.appBundlePath + QStringLiteral(".qorva_new"); }
    // Matches the script's temporary folders, both qorva_suite_ext_ and qorva_suite_dmg_. The
    // archive, the script and the log also live in tmp but have other names, so they are not
    // counted.
    QStringList leftovers() const {
        return QDir(tmp).entryList({QStringLiteral("qorva_suite_*")},
                                   QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // Goes from inputs to results: find a target process, build the script for its pid, write it
    // to tmp, run it under bash, then read calls.log and the log file. Both files are appended to
    // and never cleared here, so a second run in the same sandbox returns the lines of both runs.
    RunResult run() {
        // The application: a short-lived child of ours, so the pid the script polls is never another
        // process's.
        QProcess app;
        // A test that watches its own process has set the pid already, and that one is kept.
        // Otherwise a process lasting 0.1 s plays the application. This must come before build(),
        // which writes the pid into the script.
        if (inputs.targetPid == 0) {
            app.start(QStringLiteral("/bin/sleep"), {QStringLiteral("0.1")});
            app.waitForStarted();
            inputs.targetPid = app.processId();
        }
        const auto script = installer_script::build(inputs, tools);
        RunResult result;
        if (!script)
            return result;
        const QString scriptPath = installer_script::scriptPath(tmp, QStringLiteral("kiosk"));
        writeFile(scriptPath, script->toUtf8());
        QProcess bash;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The script makes its temporary folders under TMPDIR. Pointing it at the sandbox keeps
        // them off the real system and puts them where leftovers() looks.
        env.insert(QStringLiteral("TMPDIR"), tmp);
        bash.setProcessEnvironment(env);
        bash.setWorkingDirectory(tmp);
        // Connected before bash starts, so the end of a very short run cannot be missed.
        QSignalSpy finished(&bash, &QProcess::finished);
        QElapsedTimer clock;
        clock.start();
        bash.start(QStringLiteral("/bin/bash"), {scriptPath});
        // Wait with the event loop running, so a target process of ours is reaped when it ends.
        if (!finished.wait(60000))
            bash.kill();
        result.elapsedMs = clock.elapsed();
        // The exit code means something only for a normal end; after a signal, -1 stands in for
        // it, a value no script can return.
        result.exitCode = bash.exitStatus() == QProcess::NormalExit ? bash.exitCode() : -1;
        for (const QString& line :
             QString::fromUtf8(readFile(QDir(stubs).filePath(QStringLiteral("calls.log")))).split(u'\n'))
            if (!line.isEmpty())
                result.calls.append(line.split(u'\t'));
        // Read through the path the script was given, so a test on links sees whatever now stands
        // there.
        result.log = QString::fromUtf8(readFile(inputs.logFile));
        if (app.processId() != 0 && inputs.targetPid == app.processId())
            inputs.targetPid = 0;
        return result;
    }

    // Deletes the whole world, installed application included, when the sandbox goes out of scope.
    QTemporaryDir dir;
    QString stubs;
    QString tmp;
    installer_script::Inputs inputs;
    installer_script::Tools tools;
};

// Keeps the calls to one tool, in order, and drops the name: the entry mv, A, B becomes A, B. A
// tool that was never called gives an empty list, so a size of 0 is the way to check that a step
// was skipped.
QList<QStringList> callsOf(const RunResult& r, const QString& tool) {
    QList<QStringList> out;
    for (const auto& c : r.calls)
        if (c.value(0) == tool)
            out.append(c.mid(1));
    return out;
}

// The text is joined to the command unescaped on purpose: bash itself has to parse the quoting
// under test. printf %s adds no newline, so the output can be compared with the original value
// exactly.
QString bashPrint(const QString& quoted) {
    QProcess p;
    p.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), QStringLiteral("printf %s ") + quoted});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The first tests check the text the generator returns; the later ones run the script in a fresh
// Sandbox and judge it by the calls made, the files left and the log. Qt Test calls each slot as a
// test, and a slot ending in _data fills the table of rows for the slot of the same name.
class TestScriptInstaller : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shellQuoteIsTakenLiterally_data() {
        // An empty "quoted" column means that the exact form is not checked for that row, only
        // that bash reads the value back unchanged.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << QStringLiteral("/Applications/Qorva Kiosk.app")
                               << QStringLiteral("'/Applications/Qorva Kiosk.app'");
        // Inside single quotes bash has no escape, so each quote becomes four characters: close,
        // backslash, quote, reopen. Thus it's turns into 'it'\''s'.
        QTest::newRow("single quote") << QStringLiteral("/tmp/it's") << QStringLiteral("'/tmp/it'\\''s'");
        // The opening quote, the four-character form twice, then the closing quote: neighbouring
        // quotes are not merged or shortened.
        QTest::newRow("two quotes") << QStringLiteral("''") << QStringLiteral("''\\'''\\'''");
        // An empty value must still give a pair of quotes, or the word would vanish from the
        // command line and later arguments would move up by one.
        QTest::newRow("empty") << QString() << QStringLiteral("''");
        QTest::newRow("expansions") << QStringLiteral(
                                           "$(touch /tmp/x) `id` $HOME ${PATH} * ? ~ \\ \" ; & | > <")
                                    << QString();
        QTest::newRow("newline") << QStringLiteral("a\nb'\n'c") << QString();
        QTest::newRow("non-ASCII") << QStringLiteral("/Users/Zoé/Café نفد.app") << QString();
    }
    void shellQuoteIsTakenLiterally() {
        QFETCH(QString, value);
        QFETCH(QString, quoted);
        const auto q = installer_script::shellQuote(value);
        QVERIFY(q.has_value());
        if (!quoted.isEmpty())
            QCOMPARE(*q, quoted);
        QCOMPARE(bashPrint(*q), value);
    }

    // A NUL cannot be part of a shell word or a process argument, so there is no correct quoting
    // to return. build() must pass that refusal on instead of writing a script with a shortened
    // path.
    void shellQuoteRejectsNul() {
        QCOMPARE(installer_script::shellQuote(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")),
                 std::nullopt);
        installer_script::Inputs in{42,
                                    QStringLiteral("/tmp/a"),
                                    QStringLiteral("/Applications/Qorva Kiosk.app"),
                                    QStringLiteral("Qorva Kiosk.app"),
                                    QStringLiteral("/tmp/log"),
                                    kTeam};
        // The same inputs are accepted first, so the refusal below can only come from the added
        // NUL.
        QVERIFY(installer_script::build(in));
        in.archivePath += QChar(u'\0');
        QCOMPARE(installer_script::build(in), std::nullopt);
    }

    void buildRefusesValuesThatAreNotSafe_data() {
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("team");
        // Each row takes a valid set of values and spoils one of them, so a row that fails points
        // to the check that is missing.
        const QString app = QStringLiteral("Qorva Kiosk.app");
        const QString zip = QStringLiteral("/tmp/a.zip");
        QTest::newRow("pid 0") << qint64(0) << zip << app << kTeam;
        QTest::newRow("negative pid") << qint64(-1) << zip << app << kTeam;
        QTest::newRow("relative archive") << qint64(7) << QStringLiteral("a.zip") << app << kTeam;
        // An absolute path begins with a slash, so a tool that receives it cannot take it for an
        // option; this name could be.
        QTest::newRow("option-like archive") << qint64(7) << QStringLiteral("-rf") << app << kTeam;
        QTest::newRow("name with slash") << qint64(7) << zip << QStringLiteral("../x.app") << kTeam;
        QTest::newRow("name dot-dot") << qint64(7) << zip << QStringLiteral("..") << kTeam;
        QTest::newRow("no team") << qint64(7) << zip << app << QString();
        // Nine characters, where the valid QORVA12345 has ten.
        QTest::newRow("team too short") << qint64(7) << zip << app << QStringLiteral("QORVA1234");
        QTest::newRow("team in lower case") << qint64(7) << zip << app << QStringLiteral("qorva12345");
        // A team is written into a code requirement: nothing but letters and digits reaches it.
        QTest::newRow("team closing the requirement")
            << qint64(7) << zip << app << QStringLiteral("A\" or 1=1");
    }
    void buildRefusesValuesThatAreNotSafe() {
        QFETCH(qint64, pid);
        QFETCH(QString, archive);
        QFETCH(QString, name);
        QFETCH(QString, team);
        installer_script::Inputs in{pid,
                                    archive,
                                    QStringLiteral("/Applications/Qorva Kiosk.app"),
                                    name,
                                    QStringLiteral("/tmp/qorva_kiosk_macos_updater.log"),
                                    team};
        // The bundle path and log path are valid in every row, so neither can be the cause of the
        // refusal.
        QCOMPARE(installer_script::build(in), std::nullopt);
    }

    // Pins the first eight lines: interpreter, PATH, then the six inputs as assignments. The pid
    // is a bare number, while the other values are quoted; the home folder o'neil shows the
    // quoting at work inside an assignment. Called without tools, build() must use its own PATH.
    void headHoldsTheValuesInOrder() {
        installer_script::Inputs in{31337,
                                    QStringLiteral("/var/folders/T/qorva_kiosk_update_1_kiosk-2.2.0.zip"),
                                    QStringLiteral("/Users/o'neil/Apps/Qorva Kiosk.app"),
                                    QStringLiteral("Qorva Kiosk.app"),
                                    QStringLiteral("/var/folders/T/qorva_kiosk_macos_updater.log"),
                                    kTeam};
        const auto script = installer_script::build(in);
        QVERIFY(script);
        const QStringList lines = script->split(u'\n');
        QCOMPARE(
            lines.mid(0, 8),
            (QStringList{QStringLiteral("#!/bin/bash"),
                         QStringLiteral(
                             "export PATH='/usr/bin:/bin:/usr/sbin:/sbin:/opt/homebrew/bin:/usr/local/bin'"),
                         QStringLiteral("TARGET_PID=31337"),
                         QStringLiteral("ARCHIVE_PATH='/var/folders/T/qorva_kiosk_update_1_kiosk-2.2.0.zip'"),
                         QStringLiteral("APP_BUNDLE_PATH='/Users/o'\\''neil/Apps/Qorva Kiosk.app'"),
                         QStringLiteral("APP_DEFAULT_NAME='Qorva Kiosk.app'"),
                         QStringLiteral("LOG_FILE='/var/folders/T/qorva_kiosk_macos_updater.log'"),
                         QStringLiteral("TEAM_ID='QORVA12345'")}));
        // The macOS tool paths by default.
        QVERIFY(script->contains(QStringLiteral("OPEN_TOOL='/usr/bin/open'")));
        QVERIFY(script->contains(QStringLiteral("OSASCRIPT_TOOL='/usr/bin/osascript'")));
        // The default script is valid bash.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.sh"));
        QVERIFY(writeFile(path, script->toUtf8()));
        QProcess bash;
        // With -n bash only parses the file and runs none of it. That matters here, since this
        // script names the real tool paths and not the stubs.
        bash.start(QStringLiteral("/bin/bash"), {QStringLiteral("-n"), path});
        QVERIFY(bash.waitForFinished());
        QCOMPARE(bash.exitCode(), 0);
    }

    // The bundle is the .app folder that holds Contents/MacOS, under whatever name and wherever it
    // lies. Where that place cannot be the lasting one, or there is no bundle at all, the answer
    // is the default name in /Applications.
    void installedBundlePath_data() {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("bundle");
        const QString def = QStringLiteral("/Applications/Qorva Kiosk.app");
        QTest::newRow("in place") << QStringLiteral(
                                         "/Applications/Qorva Kiosk.app/Contents/MacOS/Qorva Kiosk")
                                  << def;
        QTest::newRow("other folder")
            << QStringLiteral("/Users/kiosk/Desktop/Qorva Kiosk.app/Contents/MacOS/Qorva Kiosk")
            << QStringLiteral("/Users/kiosk/Desktop/Qorva Kiosk.app");
        // The real folder name wins over the default one, so a renamed application is replaced
        // where it is and no second copy appears beside it.
        QTest::newRow("renamed bundle")
            << QStringLiteral("/Users/k/Kiosk Beta.app/Contents/MacOS/Qorva Kiosk")
            << QStringLiteral("/Users/k/Kiosk Beta.app");
        // macOS may run a quarantined application from a temporary read-only location; replacing
        // that copy would leave the one the user keeps unchanged.
        QTest::newRow("translocated") << QStringLiteral("/private/var/folders/x/T/AppTranslocation/1A2B/d/"
                                                        "Qorva Kiosk.app/Contents/MacOS/Qorva Kiosk")
                                      << def;
        // Started straight from its disk image, the application has no installed copy to update,
        // and the image may be read-only or ejected.
        QTest::newRow("mounted volume")
            << QStringLiteral("/Volumes/Qorva Kiosk/Qorva Kiosk.app/Contents/MacOS/Qorva Kiosk") << def;
        QTest::newRow("no bundle") << QStringLiteral("/usr/local/bin/qorva_kiosk") << def;
    }
    void installedBundlePath() {
        QFETCH(QString, executable);
        QFETCH(QString, bundle);
        QCOMPARE(installer_script::installedBundlePath(executable, QStringLiteral("Qorva Kiosk.app")),
                 bundle);
    }

    void scriptAndLogNames() {
        QCOMPARE(installer_script::scriptPath(QStringLiteral("/tmp"), QStringLiteral("kiosk")),
                 QStringLiteral("/tmp/qorva_kiosk_macos_updater.sh"));
        QCOMPARE(installer_script::logPath(QStringLiteral("/tmp"), QStringLiteral("kiosk")),
                 QStringLiteral("/tmp/qorva_kiosk_macos_updater.log"));
    }

    // The normal path from end to end, and the reference for the other tests: extract, check the
    // signature, clear the extended attributes, stage, swap by two renames, reopen. It checks the
    // exact arguments of each tool, so a change to any command line in the generator shows here
    // first.
    void zipArchiveReplacesTheBundleInPlace() {
        Sandbox s;
        s.installOld();
        s.makeArchive(QStringLiteral("zip"));
        Sandbox::makeBundle(s.fixture(QStringLiteral("zip/Qorva Kiosk.app")), "new");
        const RunResult r = s.run();
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(s.installedMarker(), QByteArray("new"));
        QVERIFY(!QFileInfo::exists(s.backupPath()));
        QVERIFY(!QFileInfo::exists(s.inputs.archivePath));
        QCOMPARE(s.leftovers(), QStringList());

        const auto ditto = callsOf(r, QStringLiteral("ditto"));
        // One call extracts the archive, the other copies the checked bundle to its staging place.
        QCOMPARE(ditto.size(), 2);
        QCOMPARE(ditto[0].mid(0, 3),
                 (QStringList{QStringLiteral("-x"), QStringLiteral("-k"), s.inputs.archivePath}));
        const QString extractDir = ditto[0].value(3);
        QVERIFY(extractDir.startsWith(s.tmp + QStringLiteral("/qorva_suite_ext_")));
        // The last six characters are random, so only the prefix and the total length can be
        // compared.
        QCOMPARE(extractDir.size(), (s.tmp + QStringLiteral("/qorva_suite_ext_XXXXXX")).size());
        const QString found = extractDir + QStringLiteral("/Qorva Kiosk.app");
        QCOMPARE(callsOf(r, QStringLiteral("unzip")).size(), 0);
        QCOMPARE(callsOf(r, QStringLiteral("hdiutil")).size(), 0);
        // The signature must name the installed application's team.
        QCOMPARE(
            callsOf(r, QStringLiteral("codesign")),
            (QList<QStringList>{
                {QStringLiteral("--verify"), QStringLiteral("--deep"), QStringLiteral("--strict"),
                 QStringLiteral("-R"),
                 QStringLiteral("=anchor apple generic and certificate leaf[subject.OU] = \"QORVA12345\""),
                 found}}));
        // The attributes, quarantine among them, are cleared on the extracted bundle and again on
        // the installed one. As the refusal tests find no xattr call at all, this has to stay
        // behind the signature check.
        QCOMPARE(callsOf(r, QStringLiteral("xattr")),
                 (QList<QStringList>{{QStringLiteral("-cr"), found},
                                     {QStringLiteral("-cr"), s.inputs.appBundlePath}}));
        // Staged beside the installed bundle, then two renames: the old one aside, the new one in.
        QCOMPARE(ditto[1], (QStringList{found, s.stagePath()}));
        QCOMPARE(callsOf(r, QStringLiteral("mv")),
                 (QList<QStringList>{{s.inputs.appBundlePath, s.backupPath()},
                                     {s.stagePath(), s.inputs.appBundlePath}}));
        QVERIFY(!QFileInfo::exists(s.stagePath()));
        // Both renames succeeded, so nobody may be asked for an administrator's password.
        QCOMPARE(callsOf(r, QStringLiteral("osascript")).size(), 0);
        QCOMPARE(callsOf(r, QStringLiteral("open")), (QList<QStringList>{{s.inputs.appBundlePath}}));

        const QStringList logLines = r.log.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!logLines.isEmpty());
        // The date varies and is matched loosely, but the pid must be that of the process this run
        // waited for.
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^=== \\[Qorva Suite Updater macOS\\] Starting at .+ \\(PID=%1\\) ===$")
                         .arg(s.inputs.targetPid))
                     .match(logLines.first())
                     .hasMatch(),
                 qPrintable(logLines.first()));
        // codesign's own output is discarded.
        QVERIFY(!r.log.contains(QStringLiteral("must not reach the log")));
    }

    // When ditto cannot read the zip, unzip gets the same archive and the same destination, and
    // the rest goes on as usual.
    void unzipIsTheFallbackOfDitto() {
        Sandbox s;
        s.installOld();
        s.makeArchive(QStringLiteral("zip"));
        Sandbox::makeBundle(s.fixture(QStringLiteral("zip/Qorva Kiosk.app")), "new");
        s.flag(QStringLiteral("ditto_extract_fails"));
        const RunResult r = s.run();
        QCOMPARE(r.exitCode, 0);
        const auto unzip = callsOf(r, QStringLiteral("unzip"));
        QCOMPARE(unzip.size(), 1);
        QCOMPARE(unzip[0].mid(0, 4), (QStringList{QStringLiteral("-q"), QStringLiteral("-o"),
                                                  s.inputs.archivePath, QStringLiteral("-d")}));
        // The fourth argument of the failed ditto call is the extraction folder, so this shows
        // that unzip filled that very folder and not a new one.
        QCOMPARE(unzip[0].value(4), callsOf(r, QStringLiteral("ditto")).value(0).value(3));
        QCOMPARE(s.installedMarker(), QByteArray("new"));
    }

    // With both extractors failing there is no bundle to check, so the script must leave the old
    // application alone, tidy up and reopen it.
    void unreadableArchiveReplacesNothing() {
        Sandbox s;
        s.installOld();
        s.makeArchive(QStringLiteral("zip"));
        Sandbox::makeBundle(s.fixture(QStringLiteral("zip/Qorva Kiosk.app")), "new");
        s.flag(QStringLiteral("ditto_extract_fails"));
        s.flag(QStringLiteral("unzip_fails"));
        const RunResult r = s.run();
        // Having nothing to install is not an error exit: 0 is returned here, while a bundle that
        // is found and then refused gives 1.
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(s.installedMarker(), QByteArray("old"));
        QCOMPARE(callsOf(r, QStringLiteral("codesign")).size(), 0);
        QCOMPARE(callsOf(r, QStringLiteral("mv")).size(), 0);
        // The archive is deleted even though it was not used, so a broken download is not tried
        // again.
        QVERIFY(!QFileInfo::exists(s.inputs.archivePath));
        QCOMPARE(s.leftovers(), QStringList());
        QCOMPARE(callsOf(r, QStringLiteral("open")), (QList<QStringList>{{s.inputs.appBundlePath}}));
    }

    // A bundle counts at the top of the archive or inside one folder, and no deeper. The last row
    // lies within that depth and is still passed over, because of its folder's name alone.
    void bundleDepth_data() {
        QTest::addColumn<QString>("bundleInArchive");
        QTest::addColumn<bool>("installed");
        QTest::newRow("top level") << QStringLiteral("Qorva Kiosk.app") << true;
        QTest::newRow("inside one folder") << QStringLiteral("Qorva Kiosk 2.2.0/Qorva Kiosk.app") << true;
        QTest::newRow("two folders deep") << QStringLiteral("a/b/Qorva Kiosk.app") << false;
        QTest::newRow("only under __MACOSX") << QStringLiteral("__MACOSX/Qorva Kiosk.app") << false;
    }
    void bundleDepth() {
        QFETCH(QString, bundleInArchive);
        QFETCH(bool, installed);
        Sandbox s;
        s.installOld();
        s.makeArchive(QStringLiteral("zip"));
        Sandbox::makeBundle(s.fixture(QStringLiteral("zip/") + bundleInArchive), "new");
        const RunResult r = s.run();
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(s.installedMarker(), installed ? QByteArray("new") : QByteArray("old"));
        // No bundle chosen means no signature check: the search itself came back empty, which
        // differs from a bundle that was found and refused.
        QCOMPARE(callsOf(r, QStringLiteral("codesign")).size(), installed ? 1 : 0);
        if (installed)
            QVERIFY(callsOf(r, QStringLiteral("codesign"))[0].last().endsWith(u'/' + bundleInArchive));
        // These checks hold for all four rows: whether or not a bundle was found, the script
        // cleans up and opens what is installed.
        QVERIFY(!QFileInfo::exists(s.inputs.archivePath));
        QCOMPARE(s.leftovers(), QStringList());
        QCOMPARE(callsOf(r, QStringLiteral("open")), (QList<QStringList>{{s.inputs.appBundlePath}}));
    }

    void macosxFolderIsNeverChosen() {
        Sandbox s;
        s.installOld();
        s.makeArchive(QStringLiteral("zip"));
        // A decoy under __MACOSX, at both depths, beside the real bundle.
        Sandbox::makeBundle(s.fixture(QStringLiteral("zip/__MACOSX/Qorva Kiosk.app")), "decoy");
        // The decoys carry the vendor signature by default, so codesign would not stop them; only
        // the search can. The first lies inside one folder, a depth at which a bundle is normally
        // accepted.
        Sandbox::makeBundle(s.fixture(QStringLiteral("zip/__MACOSX/x/Other.app")), "decoy");
        Sandbox::makeBundle(s.fixture(QStringLiteral("zip/Qorva Kiosk.app")), "new");
        const RunResult r = s.run();
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(s.installedMarker(), QByteArray("new"));
        for (const auto& c : callsOf(r, QStringLiteral("codesign")))
            QVERIFY(!c.last().contains(QStringLiteral("__MACOSX")));
    }

    // The kind of archive is judged by the extension without regard to case. Taken for a zip, the
    // upper-case name would lead to an extraction and no hdiutil call.
    void diskImage_data() {
        QTest::addColumn<QString>("archiveName");
        QTest::newRow("lower-case") << QStringLiteral("qorva_kiosk_update_1_kiosk-2.2.0.dmg");
        QTest::newRow("upper-case extension") << QStringLiteral("qorva_kiosk_update_1_KIOSK-2.2.0.DMG");
    }
    void diskImage() {
        QFETCH(QString, archiveName);
        Sandbox s;
        s.installOld();
        // Must come before makeArchive, which creates the file at this path.
        s.inputs.archivePath = QDir(s.tmp).filePath(archiveName);
        s.makeArchive(QStringLiteral("dmg"));
        // The image's bundle has another name; it is staged and installed under the bundle's own.
        Sandbox::makeBundle(s.fixture(QStringLiteral("dmg/Qorva Kiosk Installer.app")), "new");
        // A hidden folder next to the bundle, as disk images often have, must not confuse the
        // search.
        QDir().mkpath(s.fixture(QStringLiteral("dmg/.background")));
        const RunResult r = s.run();
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(s.installedMarker(), QByteArray("new"));
        QVERIFY(!QFileInfo::exists(s.backupPath()));

        const auto hdiutil = callsOf(r, QStringLiteral("hdiutil"));
        // Exactly one attach and one detach; a missing detach would leave the image mounted after
        // the update.
        QCOMPARE(hdiutil.size(), 2);
        QCOMPARE(hdiutil[0].size(), 7);
        QCOMPARE(hdiutil[0].mid(0, 3), (QStringList{QStringLiteral("attach"), s.inputs.archivePath,
                                                    QStringLiteral("-mountpoint")}));
        const QString mountDir = hdiutil[0][3];
        QVERIFY(mountDir.startsWith(s.tmp + QStringLiteral("/qorva_suite_dmg_")));
        QCOMPARE(hdiutil[0].mid(4), (QStringList{QStringLiteral("-nobrowse"), QStringLiteral("-readonly"),
                                                 QStringLiteral("-quiet")}));
        QCOMPARE(hdiutil[1], (QStringList{QStringLiteral("detach"), mountDir, QStringLiteral("-force"),
                                          QStringLiteral("-quiet")}));

        const auto ditto = callsOf(r, QStringLiteral("ditto"));
        // Both calls are plain copies, as nothing is unpacked: first from the image to the
        // extraction folder, where the bundle takes its own name, then from there to staging.
        QCOMPARE(ditto.size(), 2);
        QCOMPARE(ditto[0].value(0), mountDir + QStringLiteral("/Qorva Kiosk Installer.app"));
        QCOMPARE(ditto[1], (QStringList{ditto[0].value(1), s.stagePath()}));
        QVERIFY(ditto[0].value(1).startsWith(s.tmp + QStringLiteral("/qorva_suite_ext_")));
        QVERIFY(ditto[0].value(1).endsWith(QStringLiteral("/Qorva Kiosk.app")));
        // The signature is checked on the copy, which is also what gets staged, and not on the
        // bundle inside the mounted image.
        QCOMPARE(callsOf(r, QStringLiteral("codesign")).value(0).last(), ditto[0].value(1));
        QCOMPARE(callsOf(r, QStringLiteral("unzip")).size(), 0);
        // Mount point, extraction folder and image are gone.
        QCOMPARE(s.leftovers(), QStringList());
        QVERIFY(!QFileInfo::exists(s.inputs.archivePath));
    }

    // Attaching is the only way into an image: when it fails there is no second extractor to try.
    // The mount folder made beforehand must still be removed, and the old application reopened.
    void diskImageThatDoesNotAttach() {
        Sandbox s;
        s.installOld();
        s.inputs.archivePath = QDir(s.tmp).filePath(QStringLiteral("update.dmg"));
        s.makeArchive(QStringLiteral("dmg"));
        Sandbox::makeBundle(s.fixture(QStringLiteral("dmg/Qorva Kiosk.app")), "new");
        s.flag(QStringLiteral("attach_fails"));
        const RunResult r = s.run();
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(s.installedMarker(), QByteArray("old"));
        QCOMPARE(callsOf(r, QStringLiteral("hdiutil")).size(), 1); // no detach
        QCOMPARE(callsOf(r, QStringLiteral("ditto")).size(), 0);
        QCOMPARE(callsOf(r, QStringLiteral("codesign")).size(), 0);
        QCOMPARE(s.leftovers(), QStringList());
        QVERIFY(!QFileInfo::exists(s.inputs.archivePath));
        QCOMPARE(callsOf(r, QStringLiteral("open")), (QList<QStringList>{{s.inputs.appBundlePath}}));
    }

    // All four bundles are otherwise the same, so the signature alone decides. The ad-hoc row
    // matters most: such a bundle passes a plain verify, and only the requirement that names the
    // team turns it away.
    void onlyTheTeamsSignatureIsInstalled_data() {
        QTest::addColumn<QByteArray>("signature"); // null: unsigned
        QTest::addColumn<bool>("installed");
        QTest::newRow("the installed application's team") << kVendorSignature << true;
        QTest::newRow("ad-hoc") << QByteArray("adhoc") << false;
        QTest::newRow("another team") << QByteArray("team EVIL000001") << false;
        QTest::newRow("unsigned") << QByteArray() << false;
    }
    void onlyTheTeamsSignatureIsInstalled() {
        QFETCH(QByteArray, signature);
        QFETCH(bool, installed);
        Sandbox s;
        s.installOld();
        s.makeArchive(QStringLiteral("zip"));
        Sandbox::makeBundle(s.fixture(QStringLiteral("zip/Qorva Kiosk.app")), "new", signature);
        const RunResult r = s.run();
        QCOMPARE(s.installedMarker(), installed ? QByteArray("new") : QByteArray("old"));
        // A refused signature is the script's own failure and gives 1, although the old
        // application is still reopened.
        QCOMPARE(r.exitCode, installed ? 0 : 1);
        QCOMPARE(callsOf(r, QStringLiteral("codesign")).size(), 1);
        const QString found = callsOf(r, QStringLiteral("codesign"))[0].last();
        // The newline joined to the path makes sure that the message ends with the full bundle
        // path, and the comparison also demands that no such message appears on success.
        QCOMPARE(r.log.contains(QStringLiteral("ERROR: codesign verification failed for ") + found + u'\n'),
                 !installed);
        if (!installed) {
            // Refused before anything was touched: no staging, no move, the quarantine kept.
            QCOMPARE(callsOf(r, QStringLiteral("mv")).size(), 0);
            // Had staging begun, a second ditto call would be listed.
            QCOMPARE(callsOf(r, QStringLiteral("ditto")).size(), 1); // the extraction only
            QCOMPARE(callsOf(r, QStringLiteral("xattr")).size(), 0);
            QCOMPARE(callsOf(r, QStringLiteral("osascript")).size(), 0);
        }
        QVERIFY(!QFileInfo::exists(s.backupPath()));
        QVERIFY(!QFileInfo::exists(s.stagePath()));
        QVERIFY(!QFileInfo::exists(s.inputs.archivePath));
        QCOMPARE(s.leftovers(), QStringList());
        QCOMPARE(callsOf(r, QStringLiteral("open")), (QList<QStringList>{{s.inputs.appBundlePath}}));
    }

    void linkedBundleIsRefused_data() {
        QTest::addColumn<bool>("diskImage");
        QTest::newRow("zip archive") << false;
        QTest::newRow("disk image") << true;
    }
    void linkedBundleIsRefused() {
        // The archive's "bundle" is a link to the installed application itself: followed, it would
        // pass every check and the swap would delete the application with its backup.
        QFETCH(bool, diskImage);
        Sandbox s;
        s.installOld();
        if (diskImage)
            s.inputs.archivePath = QDir(s.tmp).filePath(QStringLiteral("update.dmg"));
        s.makeArchive(QStringLiteral("archive"));
        // The link is made inside the fixture and points at the installed bundle, which is signed
        // by the right team. The extracting stubs copy it as a link, so the script meets it as it
        // would in a real archive.
        QVERIFY(QFile::link(s.inputs.appBundlePath, s.fixture(QStringLiteral("archive/Qorva Kiosk.app"))));
        const RunResult r = s.run();
        QCOMPARE(r.exitCode, 1);
        // The first check alone would also pass for a link to a folder, so the second makes sure
        // that a real folder still stands there.
        QVERIFY(QFileInfo(s.inputs.appBundlePath).isDir());
        QVERIFY(!QFileInfo(s.inputs.appBundlePath).isSymLink());
        QCOMPARE(s.installedMarker(), QByteArray("old"));
        QVERIFY2(r.log.contains(QStringLiteral("ERROR: the archive's application is a symbolic link")),
                 qPrintable(r.log));
        // The link has to be caught before the signature is looked at, since codesign would follow
        // it and approve the application behind it.
        QCOMPARE(callsOf(r, QStringLiteral("codesign")).size(), 0);
        QCOMPARE(callsOf(r, QStringLiteral("mv")).size(), 0);
        QCOMPARE(callsOf(r, QStringLiteral("xattr")).size(), 0);
        QCOMPARE(callsOf(r, QStringLiteral("osascript")).size(), 0);
        if (diskImage) // nothing copied out of the image, which is detached again
            QCOMPARE(callsOf(r, QStringLiteral("ditto")).size(), 0);
        // Refusing the bundle must not skip the detach: attach and detach make two calls for an
        // image, none for a zip.
        QCOMPARE(callsOf(r, QStringLiteral("hdiutil")).size(), diskImage ? 2 : 0);
        QVERIFY(!QFileInfo::exists(s.backupPath()));
        QVERIFY(!QFileInfo::exists(s.inputs.archivePath));
        QCOMPARE(s.leftovers(), QStringList());
        QCOMPARE(callsOf(r, QStringLiteral("open")), (QList<QStringList>{{s.inputs.appBundlePath}}));
    }

    // No archive is made here. The script must notice that before any tool is tried, so the one
    // call in the whole log is the reopening.
    void missingArchiveOnlyReopens() {
        Sandbox s;
        s.installOld();
        const RunResult r = s.run();
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(s.installedMarker(), QByteArray("old"));
        QCOMPARE(r.calls.size(), 1);
        QCOMPARE(callsOf(r, QStringLiteral("open")), (QList<QStringList>{{s.inputs.appBundlePath}}));
        QCOMPARE(s.leftovers(), QStringList());
    }

    void nothingInstalledYet() {
        // No bundle at the install location: the new one is simply moved there.
        Sandbox s;
        s.makeArchive(QStringLiteral("zip"));
        Sandbox::makeBundle(s.fixture(QStringLiteral("zip/Qorva Kiosk.app")), "new");
        // installOld() is not called, so the parent folder has to be made by hand; the staging
        // copy goes beside the bundle that is to come.
        QDir().mkpath(QFileInfo(s.inputs.appBundlePath).absolutePath());
        const RunResult r = s.run();
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(s.installedMarker(), QByteArray("new"));
        // One rename instead of two: with no old bundle there is nothing to set aside.
        QCOMPARE(callsOf(r, QStringLiteral("mv")),
                 (QList<QStringList>{{s.stagePath(), s.inputs.appBundlePath}}));
        QVERIFY(!QFileInfo::exists(s.stagePath()));
    }

    // If the plain open fails, the script tries once more with -n, which asks for a new instance,
    // and that success still counts as exit 0.
    void openIsRetriedWithNewInstance() {
        Sandbox s;
        s.installOld();
        s.flag(QStringLiteral("open_fails_plain"));
        const RunResult r = s.run();
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(
            callsOf(r, QStringLiteral("open")),
            (QList<QStringList>{{s.inputs.appBundlePath}, {QStringLiteral("-n"), s.inputs.appBundlePath}}));
    }

    // Three steps can fail, and each is tried with an administrator who declines and one who
    // approves. The rule behind the expected column is that an application is left in place in
    // every case: the new one if the approved command can finish, otherwise the old one.
    void failedSwapKeepsTheInstalledApplication_data() {
        QTest::addColumn<QString>("failing"); // "stage copy", "move aside", "move in"
        QTest::addColumn<QString>("administrator");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("move in fails, rolled back, administrator declines")
            << QStringLiteral("move in") << QStringLiteral("decline") << QByteArray("old");
        QTest::newRow("move in fails, rolled back, administrator approves")
            << QStringLiteral("move in") << QStringLiteral("approve") << QByteArray("new");
        QTest::newRow("old bundle cannot move aside, administrator declines")
            << QStringLiteral("move aside") << QStringLiteral("decline") << QByteArray("old");
        QTest::newRow("old bundle cannot move aside, administrator approves")
            << QStringLiteral("move aside") << QStringLiteral("approve") << QByteArray("new");
        QTest::newRow("staging copy fails, administrator declines")
            << QStringLiteral("stage copy") << QStringLiteral("decline") << QByteArray("old");
        // The administrator's copy fails the same way: the installed bundle was never touched.
        QTest::newRow("staging copy fails, the administrator's copy too")
            << QStringLiteral("stage copy") << QStringLiteral("approve") << QByteArray("old");
    }
    void failedSwapKeepsTheInstalledApplication() {
        QFETCH(QString, failing);
        QFETCH(QString, administrator);
        QFETCH(QByteArray, expected);
        Sandbox s;
        // Quotes and spaces everywhere, the administrator's command included.
        s.inputs.appBundlePath = s.dir.filePath(QStringLiteral("It's \"my\" $HOME apps/Qorva Kiosk.app"));
        s.inputs.archivePath = QDir(s.tmp).filePath(QStringLiteral("it's the update.zip"));
        s.inputs.logFile = QDir(s.tmp).filePath(QStringLiteral("the 'log'.log"));
        s.installOld();
        s.makeArchive(QStringLiteral("zip"));
        Sandbox::makeBundle(s.fixture(QStringLiteral("zip/Qorva Kiosk.app")), "new");
        // Any content other than "approve" makes the osascript stub answer as if the user had
        // cancelled.
        s.flag(QStringLiteral("osascript_mode"), administrator.toUtf8());
        if (failing == u"stage copy")
            s.flag(QStringLiteral("stage_copy_fails"));
        // A plain move of one path fails; the administrator's own moves are let through.
        if (failing != u"stage copy") {
            // Takes the place of the usual mv stub. It refuses one source path until the file
            // "privileged" exists, which the osascript stub below creates just before it runs the
            // approved command. The same move therefore fails for the script and succeeds for the
            // administrator.
            s.stub(QStringLiteral("mv"), R"STUB(
if [ ! -f "$STUB_DIR/privileged" ] && [ "$1" = "$(cat "$STUB_DIR/mv_refuses")" ]; then
    echo "mv: permission denied" >&2
    exit 1
fi
exec /bin/mv "$@"
)STUB");
            // The source path picks the step that fails: the staging path blocks the move in, the
            // installed path blocks the move aside. The move back starts from the backup path, so
            // it is never refused and the rollback can work.
            s.flag(QStringLiteral("mv_refuses"),
                   (failing == u"move in" ? s.stagePath() : s.inputs.appBundlePath).toUtf8());
        }
        // The approved command runs as the administrator: from then on the stub moves succeed.
        s.stub(QStringLiteral("osascript"),
               QByteArray(kOsascript)
                   .replace("/bin/sh -c", "touch \"$STUB_DIR/privileged\"; /bin/sh -c")
                   .constData());

        const RunResult r = s.run();
        // Exit 0 even when the administrator declines: keeping the old application is an accepted
        // outcome here, unlike a refused signature.
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(s.installedMarker(), expected);
        // In all six rows neither the backup nor the staged copy may remain, the half-made one
        // with its PARTIAL file included.
        QVERIFY(!QFileInfo::exists(s.backupPath()));
        QVERIFY(!QFileInfo::exists(s.stagePath()));

        const auto mv = callsOf(r, QStringLiteral("mv"));
        // Only the first three moves are compared, because an approving administrator adds moves
        // of its own after them.
        if (failing == u"move in") {
            // Moved aside, the move in refused, and moved straight back.
            QVERIFY(mv.size() >= 3);
            QCOMPARE(mv.mid(0, 3), (QList<QStringList>{{s.inputs.appBundlePath, s.backupPath()},
                                                       {s.stagePath(), s.inputs.appBundlePath},
                                                       {s.backupPath(), s.inputs.appBundlePath}}));
            QVERIFY(r.log.contains(QStringLiteral("the installed one is put back")));
        } else if (failing == u"stage copy") {
            QCOMPARE(mv.size(), 0); // nothing moved: the copy never completed
        }

        const auto osa = callsOf(r, QStringLiteral("osascript"));
        // The administrator is asked once, whatever the answer and even if the approved command
        // fails.
        QCOMPARE(osa.size(), 1);
        const QString found = callsOf(r, QStringLiteral("codesign")).value(0).last();
        // Six script lines, each with its own -e, make twelve arguments; the installed path, the
        // new bundle and the swap text bring the total to fifteen. The last one is left out of the
        // comparison below and judged by what it does when run.
        QCOMPARE(osa[0].size(), 15);
        QCOMPARE(osa[0].mid(0, 14),
                 (QStringList{QStringLiteral("-e"), QStringLiteral("on run argv"), QStringLiteral("-e"),
                              QStringLiteral("set targetPath to item 1 of argv"), QStringLiteral("-e"),
                              QStringLiteral("set sourcePath to item 2 of argv"), QStringLiteral("-e"),
                              QStringLiteral("set swapScript to item 3 of argv"), QStringLiteral("-e"),
                              QString::fromLatin1(kAppleScript), QStringLiteral("-e"),
                              QStringLiteral("end run"), s.inputs.appBundlePath, found}));
        if (administrator == u"approve") {
            // The administrator's command copied first, beside the installed bundle.
            const auto ditto = callsOf(r, QStringLiteral("ditto"));
            QCOMPARE(ditto.last(), (QStringList{found, s.stagePath()}));
        }
        QVERIFY(!QFileInfo::exists(s.inputs.archivePath));
        QCOMPARE(s.leftovers(), QStringList());
        QVERIFY(r.log.startsWith(QStringLiteral("=== [Qorva Suite Updater macOS]")));
        QCOMPARE(callsOf(r, QStringLiteral("open")), (QList<QStringList>{{s.inputs.appBundlePath}}));
    }

    // Without this recovery, a run cut off between the two renames would leave the user with no
    // application at the usual place, and a later failure would keep it that way.
    void backupOfAnInterruptedRunIsPutBack_data() {
        QTest::addColumn<bool>("swapFails");
        QTest::newRow("then updated") << false;
        QTest::newRow("then the swap fails") << true;
    }
    void backupOfAnInterruptedRunIsPutBack() {
        // An earlier run stopped after moving the application aside: it lives only at the backup.
        QFETCH(bool, swapFails);
        Sandbox s;
        // installOld() is not called: the install path is empty and the backup is the only copy
        // there is.
        Sandbox::makeBundle(s.backupPath(), "old");
        s.makeArchive(QStringLiteral("zip"));
        Sandbox::makeBundle(s.fixture(QStringLiteral("zip/Qorva Kiosk.app")), "new");
        if (swapFails) {
            s.flag(QStringLiteral("stage_copy_fails"));
            s.flag(QStringLiteral("osascript_mode"), "decline");
        }
        const RunResult r = s.run();
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(s.installedMarker(), swapFails ? QByteArray("old") : QByteArray("new"));
        // Putting the backup back has to be the first move of all. The ordinary swap can then
        // start from a normal state, and a failure later on still leaves the old application in
        // place.
        QCOMPARE(callsOf(r, QStringLiteral("mv")).value(0),
                 (QStringList{s.backupPath(), s.inputs.appBundlePath}));
        QVERIFY(!QFileInfo::exists(s.backupPath()));
        QVERIFY(!QFileInfo::exists(s.stagePath()));
    }

    // The target here outlives the start of the script by about a second, so the script has to
    // poll and must neither give up nor kill it.
    void waitsForTheApplicationToEnd() {
        Sandbox s;
        s.installOld();
        QProcess app;
        app.start(QStringLiteral("/bin/sleep"), {QStringLiteral("1")});
        QVERIFY(app.waitForStarted());
        s.inputs.targetPid = app.processId();
        QElapsedTimer sinceAppStart;
        // Starts once the process is known to run, so it may be slightly behind the real start.
        // The expected total is 1000 + 400 = 1400 ms, and the check allows 100 ms less.
        sinceAppStart.start();
        const RunResult r = s.run();
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(app.state(), QProcess::NotRunning);
        QCOMPARE(app.exitStatus(), QProcess::NormalExit); // it ended by itself, not killed
        // The script ended only after the application did, plus its 0.4 s.
        QVERIFY2(sinceAppStart.elapsed() >= 1300, qPrintable(QString::number(sinceAppStart.elapsed())));
        // Waiting until the forced end would take 75 polls of 0.2 s, or 15 s, so staying below 10
        // s shows that the end was noticed.
        QVERIFY2(r.elapsedMs < 10000, qPrintable(QString::number(r.elapsedMs)));
    }

    void forcesTheApplicationAfter75Polls() {
        Sandbox s;
        s.installOld();
        // Turns the 15 s of polling into almost no time, while each call is still logged and can
        // be counted. The process below is started as /bin/sleep, by full path, so it is the real
        // one and lasts long enough to need killing.
        s.stub(QStringLiteral("sleep"), kSleep); // polls without waiting
        QProcess app;
        app.start(QStringLiteral("/bin/sleep"), {QStringLiteral("120")});
        QVERIFY(app.waitForStarted());
        s.inputs.targetPid = app.processId();
        const RunResult r = s.run();
        QCOMPARE(r.exitCode, 0);
        // The kill may come before Qt has noticed the end of its child, so the state is polled
        // with the event loop running.
        QTRY_COMPARE_WITH_TIMEOUT(app.state(), QProcess::NotRunning, 10000);
        QCOMPARE(app.exitStatus(), QProcess::CrashExit); // killed (-9)
        const auto sleeps = callsOf(r, QStringLiteral("sleep"));
        // 75 polls of 0.2 s and then the single pause of 0.4 s, which is made after a forced end
        // as well. A changed limit or interval in the generator fails here.
        QCOMPARE(sleeps.size(), 76);
        for (int i = 0; i < 75; ++i)
            QCOMPARE(sleeps[i], QStringList{QStringLiteral("0.2")});
        QCOMPARE(sleeps[75], QStringList{QStringLiteral("0.4")});
        QCOMPARE(callsOf(r, QStringLiteral("open")), (QList<QStringList>{{s.inputs.appBundlePath}}));
    }

    // The launching shell must return at once and leave the script running alone, since the
    // application has to quit while the script waits for it. The script path is handed over as $1,
    // with qorva_upd as $0, so the space and the quote in its name are never parsed as shell text.
    void launchCommandRunsTheScriptInTheBackground() {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("it's a script.sh"));
        const QString marker = dir.filePath(QStringLiteral("marker"));
        // Sleeps half a second before it writes, which leaves time to see that the shell has
        // returned first. The marker then holds the script's own path and the bash version. The
        // file is not made executable, so the launch command has to name an interpreter.
        QVERIFY(writeFile(script, "#!/bin/bash\nsleep 0.5\nprintf '%s|%s' \"$0\" \"$BASH_VERSION\" "
                                  ">\"$(dirname \"$0\")/marker\"\n"));
        QProcess sh;
        QElapsedTimer clock;
        clock.start();
        sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), installer_script::launchCommand(),
                                             QStringLiteral("qorva_upd"), script});
        QVERIFY(sh.waitForFinished(5000));
        QCOMPARE(sh.exitCode(), 0);
        // The limit lies below the script's 0.5 s, so a shell that waited for it could not pass.
        QVERIFY(clock.elapsed() < 450); // the shell does not wait for the script
        QVERIFY(sh.readAll().isEmpty());
        // Still absent at this point, which proves that the script is running and has not merely
        // finished quickly.
        QVERIFY(!QFileInfo::exists(marker));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 5000);
        const QList<QByteArray> seen = readFile(marker).split('|');
        QCOMPARE(QString::fromUtf8(seen.value(0)), script); // run by bash, as the script file itself
        // BASH_VERSION is set by bash itself, so a script run by another shell would normally
        // leave this part empty.
        QVERIFY(!seen.value(1).isEmpty());
    }

    // No archive is made, so each run only writes its log and reopens the application. The line
    // written beforehand must stay first, and two start lines must follow.
    void logIsAppendedRunAfterRun() {
        Sandbox s;
        s.installOld();
        writeFile(s.inputs.logFile, "earlier run\n");
        s.run();
        const RunResult r = s.run();
        QVERIFY(r.log.startsWith(QStringLiteral("earlier run\n")));
        QCOMPARE(r.log.count(QStringLiteral("=== [Qorva Suite Updater macOS] Starting at ")), 2);
    }

    // The log has a predictable name in a temporary folder. The second row covers a link whose
    // target does not exist: opening it for writing would create that target, even though there is
    // no content to damage.
    void logIsNeverWrittenThroughALink_data() {
        QTest::addColumn<bool>("victimExists");
        QTest::newRow("link to a file") << true;
        QTest::newRow("link to a file yet to be made") << false;
    }
    void logIsNeverWrittenThroughALink() {
        QFETCH(bool, victimExists);
        Sandbox s;
        s.installOld();
        const QString victim = s.dir.filePath(QStringLiteral("victim"));
        if (victimExists)
            QVERIFY(writeFile(victim, "keep\n"));
        QVERIFY(QFile::link(victim, s.inputs.logFile));
        const RunResult r = s.run();
        QCOMPARE(r.exitCode, 0);
        // In the second row this requires that the target was not created, and in the first that
        // it was not deleted.
        QCOMPARE(QFileInfo::exists(victim), victimExists);
        if (victimExists)
            QCOMPARE(readFile(victim), QByteArray("keep\n"));
        // The link gave way to a log of the script's own.
        const QFileInfo log(s.inputs.logFile);
        // Checked on the path itself: the link has to be gone, replaced by a plain file that holds
        // this run's lines from the first one on.
        QVERIFY(!log.isSymLink());
        QVERIFY(log.isFile());
        QVERIFY(r.log.startsWith(QStringLiteral("=== [Qorva Suite Updater macOS] Starting at ")));
    }
};

// Runs the tests with a core application and no display. The event loop it provides is what lets
// the waits above see a process end, and the moc file is included below because the Q_OBJECT class
// is defined in a source file.
QTEST_GUILESS_MAIN(TestScriptInstaller)
#include "tst_script_installer.moc"
