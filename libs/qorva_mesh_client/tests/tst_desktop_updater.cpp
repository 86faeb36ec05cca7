// The desktop updater without sockets: version rules, the manifest reader, the Info.plist, the
// start-up schedule and the guards of each operation.

#include "bundle_info.h"
#include "preferences_store.h"
#include "process_control.h"
#include "qorva_desktop_updater.h"
#include "time/scheduler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <stdexcept>

using namespace qorva;
using namespace std::chrono_literals;

namespace {

// Takes the shared pointer by value, so the coroutine frame owns a share of the slot. A task that
// resumes after its caller has given up waiting still writes into live memory.
template <typename T> QCoro::Task<> storeResult(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out) {
    *out = co_await std::move(task);
}

// Runs a task to its end on the event loop (at most `ms`); none when it did not end.
template <typename T> std::optional<T> finish(QCoro::Task<T> task, int ms = 5000) {
    // The result lives on the heap, not on this stack frame, because the wait below can end before
    // the task does. T may itself be an optional, as with checkForUpdates(): the outer level then
    // says whether the task ended, the inner one what it answered.
    auto out = std::make_shared<std::optional<T>>();
    // The returned task is dropped on purpose. A QCoro coroutine starts running when it is called
    // and goes on after its Task object is gone, so the wait below just has to spin the event
    // loop.
    storeResult(std::move(task), out);
    if (!QTest::qWaitFor([&]() { return out->has_value(); }, ms))
        qWarning("task did not finish in time");
    // After a timeout this is an empty optional. Callers compare with std::optional<bool>(false),
    // so a task that hangs fails the comparison instead of passing for an answer of false.
    return *out;
}

// Counterpart of storeResult for tasks without a value, where there is nothing to store but the
// fact that they ended. The flag is shared for the same reason: the coroutine may outlive the test
// function.
QCoro::Task<> markDone(QCoro::Task<> task, std::shared_ptr<bool> done) {
    co_await std::move(task);
    *done = true;
}

// Creates the parent directories first, since QFile::open does not. A failed mkpath is not
// reported by itself; it shows up as a failed open and so as false.
bool writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

// Builds an XML property list in which a null argument and an empty one differ: null leaves the
// key out, while "" writes the key with an empty string element. The texts are inserted as they
// are, so a caller that wants an ampersand must pass it already escaped.
QByteArray plist(const QByteArray& version, const QByteArray& build) {
    QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n"
                      "\t<key>CFBundleExecutable</key>\n\t<string>Qorva Kiosk</string>\n";
    if (!version.isNull())
        body += "\t<key>CFBundleShortVersionString</key>\n\t<string>" + version + "</string>\n";
    if (!build.isNull())
        body += "\t<key>CFBundleVersion</key>\n\t<string>" + build + "</string>\n";
    return body + "</dict>\n</plist>\n";
}

// A store whose reads all throw and whose writes all report failure. It stands for preferences
// that cannot be read, to show that start() copes with the exception and still arms its timers.
class ThrowingPreferences final : public PreferencesStore {
public:
    std::optional<QString> getString(const QString&) const override {
        throw std::runtime_error("unreadable");
    }
    std::optional<qint64> getInt(const QString&) const override { throw std::runtime_error("unreadable"); }
    std::optional<bool> getBool(const QString&) const override { throw std::runtime_error("unreadable"); }
    bool contains(const QString&) const override { throw std::runtime_error("unreadable"); }
    bool setString(const QString&, const QString&) override { return false; }
    bool setInt(const QString&, qint64) override { return false; }
    bool setBool(const QString&, bool) override { return false; }
    bool remove(const QString&) override { return false; }
};

// An updater on virtual time, real preferences in a temporary file, recorded process control
// and an endpoint that cannot be requested (these tests open no socket).
struct Fixture {
    // Declared first because the initializer of prefs asks it for a path. Members are destroyed in
    // reverse order, so the fixture gives up its store before the directory is removed.
    QTemporaryDir dir;
    ManualScheduler scheduler;
    std::shared_ptr<SettingsPreferencesStore> prefs =
        std::make_shared<SettingsPreferencesStore>(dir.filePath(QStringLiteral("prefs.ini")));
    std::shared_ptr<RecordingProcessControl> process = std::make_shared<RecordingProcessControl>();

    // Without an argument the updater gets the file-backed store. The options carry the bare
    // address of the scheduler, so a Fixture must be declared before the updater that uses it and
    // thus outlive it.
    QorvaDesktopUpdaterOptions options(std::shared_ptr<PreferencesStore> p = {}) {
        QorvaDesktopUpdaterOptions o;
        o.scheduler = &scheduler;
        o.preferences = p ? p : prefs;
        o.processControl = process;
        o.manifestBaseUrl = QStringLiteral("no scheme here");
        o.temporaryDirectory = dir.path();
        // A side effect on the shared recorder: each call resets the executable to a path outside
        // any .app bundle. A test that needs a bundle must set its own path after calling
        // options().
        process->executable = dir.filePath(QStringLiteral("bin/qorva_kiosk"));
        return o;
    }
};

} // namespace

// Qt Test calls each slot once for each row that the slot of the same name ending in _data adds.
// The tests share no members: each builds its own Fixture or temporary directory, so they can run
// alone or in any order. As the class has Q_OBJECT and is defined in a .cpp file, the generated
// .moc file must be included at the end.
class TestDesktopUpdater : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void compareSemver_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        // Compared as text, "2.10.0" would come before "2.9.9", because '1' sorts before '9'. As
        // numbers, 10 is greater than 9.
        QTest::newRow("minor as number") << "2.10.0"
                                         << "2.9.9" << 1;
        QTest::newRow("missing part") << "2.1"
                                      << "2.1.0" << 0;
        QTest::newRow("pre-release ignored") << "2.1.5-beta"
                                             << "2.1.5" << 0;
        QTest::newRow("build metadata ignored") << "2.1.5+99"
                                                << "2.1.5+1" << 0;
        QTest::newRow("fourth part ignored") << "2.1.5.9"
                                             << "2.1.5" << 0;
        // The part "x" counts as 0, so "x.1.0" reads as 0.1.0 and is equal to it. A bad part does
        // not make the whole version invalid.
        QTest::newRow("non-number is 0") << "x.1.0"
                                         << "0.1.0" << 0;
        QTest::newRow("empty is older") << ""
                                        << "0.0.1" << -1;
        QTest::newRow("older patch") << "2.1.4"
                                     << "2.1.5" << -1;
        QTest::newRow("major decides") << "3.0.0"
                                       << "2.99.99" << 1;
        QTest::newRow("spaces around parts") << " 2 . 2 .0 "
                                             << "2.2.0" << 0;
        // U+0662 is the Arabic-Indic digit two. If Unicode digits were accepted, this would read
        // as 2.0.0 and give 1; the expected 0 limits the numbers to ASCII digits.
        QTest::newRow("Arabic-Indic digit is not a number") << QStringLiteral("\u0662.0.0") << "0.0.0" << 0;
    }
    void compareSemver() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        QCOMPARE(QorvaDesktopUpdater::compareSemver(a, b), expected);
        // Swapping the arguments must flip the sign, so each row checks both directions and none
        // has to be written twice. Equal versions stay 0.
        QCOMPARE(QorvaDesktopUpdater::compareSemver(b, a), -expected);
    }

    void manifestReading_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("version");
        QTest::addColumn<qint64>("build");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("changelog");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("sha");
        QTest::addColumn<bool>("mandatory");
        const QString defTitle = QStringLiteral("Mise à jour Qorva Kiosk disponible");
        // Shows how each field is cleaned: version, title and URL are trimmed, and the digest is
        // trimmed and put in lower case. A blank changelog entry is dropped, but "B " keeps its
        // trailing space, so entries are tested for blankness without being rewritten.
        QTest::newRow("full, macos object")
            << R"({"version":" 2.2.0 ","buildNumber":91,"title":" Nouveautés ","changelog":["A"," ","B "],"mandatory":true,"releaseDate":"2026-01-01","suite":{"kiosk":{"macos":{"url":" https://cdn.example/kiosk-2.2.0.zip ","sha256":" ABCDEF "},"windows":"https://cdn.example/x.exe"}}})"
            << "2.2.0" << qint64(91) << "Nouveautés" << QStringList{"A", "B "}
            << "https://cdn.example/kiosk-2.2.0.zip"
            << "abcdef" << true;
        QTest::newRow("empty manifest") << "{}"
                                        << "1.0.0" << qint64(1) << defTitle << QStringList{} << ""
                                        << "" << false;
        // A null counts as absent. The null buildNumber therefore gives way to build_number, whose
        // text "90" is read as a number, and the other fields take their defaults.
        QTest::newRow("nulls")
            << R"({"version":null,"buildNumber":null,"build_number":"90","title":null,"changelog":null,"suite":null})"
            << "1.0.0" << qint64(90) << defTitle << QStringList{} << ""
            << "" << false;
        QTest::newRow("blank title, text build") << R"({"title":"   ","build_number":" 90 "})"
                                                 << "1.0.0" << qint64(90) << defTitle << QStringList{} << ""
                                                 << "" << false;
        // A fractional build is refused, not truncated: 90.5 gives the default 1, not 90. The text
        // "91.0" in the next row is treated in the same way.
        QTest::newRow("build as double") << R"({"buildNumber":90.5})"
                                         << "1.0.0" << qint64(1) << defTitle << QStringList{} << ""
                                         << "" << false;
        QTest::newRow("build as text 91.0") << R"({"buildNumber":"91.0"})"
                                            << "1.0.0" << qint64(1) << defTitle << QStringList{} << ""
                                            << "" << false;
        QTest::newRow("buildNumber wins") << R"({"buildNumber":7,"build_number":8})"
                                          << "1.0.0" << qint64(7) << defTitle << QStringList{} << ""
                                          << "" << false;
        QTest::newRow("numeric version") << R"({"version":3})"
                                         << "3" << qint64(1) << defTitle << QStringList{} << ""
                                         << "" << false;
        // The text "true" does not make an update mandatory; a JSON boolean does, as the first row
        // shows.
        QTest::newRow("mandatory as text") << R"({"mandatory":"true"})"
                                           << "1.0.0" << qint64(1) << defTitle << QStringList{} << ""
                                           << "" << false;
        // Elements that are not texts are turned into text, so 1, true and null become "1", "true"
        // and "null". The empty string is dropped. A null element is thus kept as a word, unlike a
        // null changelog, which gives an empty list.
        QTest::newRow("changelog elements as text")
            << R"({"changelog":[1,true,"",null]})"
            << "1.0.0" << qint64(1) << defTitle << QStringList{"1", "true", "null"} << ""
            << "" << false;
        // An empty url is a value that is present, so the search stops there and no download is
        // offered although zipUrl is usable. In the next row url is null, which counts as absent,
        // and zipUrl is taken.
        QTest::newRow("empty url does not fall back")
            << R"({"suite":{"kiosk":{"macos":{"url":"","zipUrl":"https://a/z.zip"}}}})"
            << "1.0.0" << qint64(1) << defTitle << QStringList{} << ""
            << "" << false;
        QTest::newRow("null url falls back")
            << R"({"suite":{"kiosk":{"macos":{"url":null,"zipUrl":"https://a/z.zip"}}}})"
            << "1.0.0" << qint64(1) << defTitle << QStringList{} << "https://a/z.zip"
            << "" << false;
        // A plain http address passes the reader. Which addresses may be requested is a separate
        // question, answered by isAllowedUrl.
        QTest::newRow("dmgUrl last") << R"({"suite":{"kiosk":{"macos":{"dmgUrl":"http://a/k.dmg"}}}})"
                                     << "1.0.0" << qint64(1) << defTitle << QStringList{} << "http://a/k.dmg"
                                     << "" << false;
        // An ftp address in macos is passed over and the search goes on to macosDmg. The digest
        // has its own fallback: the null macosSha256 gives way to macos_sha256, and "FF" becomes
        // "ff".
        QTest::newRow("macos text, ftp, then macosDmg")
            << R"({"suite":{"kiosk":{"macos":"ftp://a/k.zip","macosDmg":"https://a/k.dmg","macosSha256":null,"macos_sha256":"FF"}}})"
            << "1.0.0" << qint64(1) << defTitle << QStringList{} << "https://a/k.dmg"
            << "ff" << false;
        QTest::newRow("macos text url, empty digest")
            << R"({"suite":{"kiosk":{"macos":"https://a/k.zip","macosSha256":"  "}}})"
            << "1.0.0" << qint64(1) << defTitle << QStringList{} << "https://a/k.zip"
            << "" << false;
        QTest::newRow("url scheme is case-sensitive")
            << R"({"suite":{"kiosk":{"macos":"HTTPS://a/k.zip"}}})"
            << "1.0.0" << qint64(1) << defTitle << QStringList{} << ""
            << "" << false;
        QTest::newRow("other application only") << R"({"suite":{"pos":{"macos":"https://a/pos.zip"}}})"
                                                << "1.0.0" << qint64(1) << defTitle << QStringList{} << ""
                                                << "" << false;
    }
    void manifestReading() {
        QFETCH(QString, json);
        QFETCH(QString, version);
        QFETCH(qint64, build);
        QFETCH(QString, title);
        QFETCH(QStringList, changelog);
        QFETCH(QString, url);
        QFETCH(QString, sha);
        QFETCH(bool, mandatory);
        // The parse result is dereferenced without a check, so the JSON in each row must be well
        // formed. What varies here is the content, not the syntax.
        const auto info = QorvaDesktopUpdateInfo::fromManifest(*parseJson(json.toUtf8()));
        QCOMPARE(info.version, version);
        QCOMPARE(info.buildNumber, build);
        QCOMPARE(info.title, title);
        QCOMPARE(info.changelog, changelog);
        QCOMPARE(info.downloadUrl.value_or(QString()), url);
        // value_or() above cannot tell a missing address from an empty one. This line can: an
        // empty expected text stands for no value at all, and the digest below is checked in the
        // same pair of steps.
        QCOMPARE(info.downloadUrl.has_value(), !url.isEmpty());
        QCOMPARE(info.sha256.value_or(QString()), sha);
        QCOMPARE(info.sha256.has_value(), !sha.isEmpty());
        QCOMPARE(info.mandatory, mandatory);
    }

    // A value of the wrong kind is an error, whereas an absent or null one gives a default. For
    // example, "suite":null reads as a manifest without a download, but "suite":[] throws.
    void manifestOfTheWrongShape_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("suite is a list") << R"({"suite":[]})";
        QTest::newRow("suite is a text") << R"({"suite":"kiosk"})";
        QTest::newRow("application is a text") << R"({"suite":{"kiosk":"https://a/k.zip"}})";
        QTest::newRow("changelog is a text") << R"({"changelog":"one line"})";
        QTest::newRow("not an object") << R"([1,2])";
    }
    void manifestOfTheWrongShape() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(DomainTypeError,
                                 QorvaDesktopUpdateInfo::fromManifest(*parseJson(json.toUtf8())));
    }

    void plistParsing_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("version");
        QTest::addColumn<qint64>("build"); // -1: none
        QTest::newRow("both") << plist("2.2.0", "91") << "2.2.0" << qint64(91);
        QTest::newRow("trimmed") << plist("\n  2.2.0 \n", " 91 ") << "2.2.0" << qint64(91);
        QTest::newRow("no build") << plist("2.2.0", QByteArray()) << "2.2.0" << qint64(-1);
        // The build is dropped as a whole instead of being cut to its leading digits, so "91a"
        // gives none, not 91. The version beside it is still used.
        QTest::newRow("build not a number") << plist("2.2.0", "91a") << "2.2.0" << qint64(-1);
        QTest::newRow("no version") << plist(QByteArray(), "91") << "" << qint64(91);
        QTest::newRow("entity") << plist("2.2.0 &amp; more", "1") << "2.2.0 & more" << qint64(1);
        QTest::newRow("key case differs")
            << QByteArray(
                   "<plist><dict><key>cfbundleshortversionstring</key><string>9.9.9</string></dict></plist>")
            << "" << qint64(-1);
        // The string must directly follow its key. The first key is followed by an integer and
        // yields nothing, but the search goes on and the second key gives 2.3.0.
        QTest::newRow("key followed by another type, then by a string")
            << QByteArray("<plist><dict><key>CFBundleShortVersionString</key><integer>3</integer>"
                          "<key>CFBundleShortVersionString</key><string>2.3.0</string></dict></plist>")
            << "2.3.0" << qint64(-1);
        QTest::newRow("first pair wins")
            << QByteArray("<plist><dict><key>CFBundleVersion</key><string>5</string>"
                          "<key>CFBundleVersion</key><string>6</string></dict></plist>")
            << "" << qint64(5);
        // The key is the last element of the inner dict, and the string after it belongs to the
        // outer one. Pairing them across the closing tag would wrongly give 7.0.0.
        QTest::newRow("key then end of dict")
            << QByteArray("<plist><dict><dict><key>CFBundleShortVersionString</key></dict><string>7.0.0</"
                          "string></dict></plist>")
            << "" << qint64(-1);
        // The key name is a literal of its own because a hex escape takes in all the hex digits
        // that follow: the C and F of the name would otherwise become part of \x1a. Finding that
        // name in the raw bytes must not be enough to yield a version.
        QTest::newRow("binary plist") << QByteArray("bplist00\xd1\x01\x02_\x10\x1a"
                                                    "CFBundleShortVersionString",
                                                    37)
                                      << "" << qint64(-1);
        QTest::newRow("not XML") << QByteArray("CFBundleShortVersionString = 2.2.0") << "" << qint64(-1);
    }
    void plistParsing() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, version);
        QFETCH(qint64, build);
        const auto read = bundle_info::parseInfoPlistVersion(xml);
        // The parser reports no error of its own here: input it cannot use leaves the version
        // empty and the build without a value, which value_or turns into the -1 of the rows.
        QCOMPARE(read.version, version);
        QCOMPARE(read.build.value_or(-1), build);
    }

    // A digest counts as usable when it has exactly 64 hexadecimal digits after trimming. This is
    // stricter than sha256 holding a value: in manifestReading the six characters "abcdef" are
    // stored, yet they would not pass here.
    void archiveDigest_data() {
        QTest::addColumn<bool>("textEntry"); // `macos` as a text, the digest beside it
        QTest::addColumn<QString>("sha");    // null: none given
        QTest::addColumn<bool>("digest");
        const QString hex =
            QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
        QTest::newRow("object, lower case") << false << hex << true;
        QTest::newRow("text entry, upper case, padded") << true << u' ' + hex.toUpper() + u' ' << true;
        QTest::newRow("none") << true << QString() << false;
        QTest::newRow("blank") << false << QStringLiteral(" ") << false;
        QTest::newRow("one digit short") << false << hex.left(63) << false;
        QTest::newRow("one digit more") << false << hex + u'0' << false;
        QTest::newRow("not hexadecimal") << false << hex.left(63) + u'z' << false;
        // 32 digits, a space and the last 31 digits again make 64 characters, so a check of the
        // length alone would accept this. The space replaces a digit and is not trimmed, as it is
        // inside the text.
        QTest::newRow("inner space") << false << hex.left(32) + u' ' + hex.mid(33) << false;
        // U+0663 is a digit to Unicode but not a hexadecimal one. The text is 64 characters long,
        // so the row fails on the character and not on the length.
        QTest::newRow("Arabic-Indic digit") << false << hex.left(63) + QChar(0x0663) << false;
    }
    void archiveDigest() {
        QFETCH(bool, textEntry);
        QFETCH(QString, sha);
        QFETCH(bool, digest);
        Json manifest = Json::object();
        // Indexing creates the nested objects on the way. The reference points into manifest, so
        // what is added through app below is what fromManifest() reads.
        Json& app = manifest["suite"]["kiosk"];
        if (textEntry) {
            app["macos"] = "https://a/k.zip";
            if (!sha.isNull())
                app["macos_sha256"] = sha.toStdString();
        } else {
            // The nested braces build an object with the single key url, to which the digest is
            // then added. In the text form there is no such object, so the digest has to sit
            // beside macos under its own key.
            app["macos"] = {{"url", "https://a/k.zip"}};
            if (!sha.isNull())
                app["macos"]["sha256"] = sha.toStdString();
        }
        const auto info = QorvaDesktopUpdateInfo::fromManifest(manifest);
        QCOMPARE(info.hasArchiveDigest(), digest);
        // The stored text is compared for usable digests alone. For the other rows the test leaves
        // open whether sha256 is empty or holds the malformed text.
        if (digest)
            QCOMPARE(info.sha256, sha.trimmed().toLower());
    }

    void teamOfTheSignature_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("team"); // empty: none
        // Recorded from `codesign -dv` (which writes to its standard error).
        const QByteArray developerId =
            "Executable=/Applications/Qorva Kiosk.app/Contents/MacOS/Qorva Kiosk\n"
            "Identifier=app.qorva.kiosk\n"
            "Format=app bundle with Mach-O universal (x86_64 arm64)\n"
            "CodeDirectory v=20500 size=1401 flags=0x10000(runtime) hashes=33+7 location=embedded\n"
            "Signature size=8989\n"
            "Timestamp=14 Mar 2026 at 12:00:00\n"
            "Info.plist entries=31\n"
            "TeamIdentifier=QORVA12345\n"
            "Runtime Version=14.2.0\n"
            "Sealed Resources version=2 rules=13 files=240\n"
            "Internal requirements count=1 size=212\n";
        // Differs from the first sample in two ways that matter: the signature is marked adhoc,
        // and the team reads "not set", which must not be returned as if it were an identifier.
        const QByteArray adhoc = "Executable=/Users/dev/build/Qorva Kiosk.app/Contents/MacOS/Qorva Kiosk\n"
                                 "Identifier=qorva_kiosk\n"
                                 "Format=app bundle with Mach-O thin (arm64)\n"
                                 "CodeDirectory v=20400 size=1210 flags=0x20002(adhoc,linker-signed) "
                                 "hashes=27+0 location=embedded\n"
                                 "Signature=adhoc\n"
                                 "Info.plist=not bound\n"
                                 "TeamIdentifier=not set\n"
                                 "Sealed Resources=none\n"
                                 "Internal requirements=none\n";
        QTest::newRow("Developer ID") << developerId << "QORVA12345";
        QTest::newRow("Developer ID, CRLF") << QByteArray(developerId).replace("\n", "\r\n") << "QORVA12345";
        QTest::newRow("ad-hoc") << adhoc << "";
        // A team line is not enough. The same text with a well-formed team still gives none,
        // because the signature is marked as ad-hoc.
        QTest::newRow("ad-hoc that names a team")
            << QByteArray(adhoc).replace("TeamIdentifier=not set", "TeamIdentifier=QORVA12345") << "";
        QTest::newRow("unsigned") << QByteArray(
                                         "/Applications/Qorva Kiosk.app: code object is not signed at all\n")
                                  << "";
        QTest::newRow("nothing") << QByteArray() << "";
        // A bundle path holding a line break cannot slip in a team of its own.
        QTest::newRow("second team line from the path")
            << QByteArray("Executable=/x/\nTeamIdentifier=EVIL000001\n/Qorva Kiosk.app/Contents/MacOS/k\n") +
                   developerId.mid(developerId.indexOf("Identifier="))
            << "";
        // The key must stand at the very start of its line. With one leading space it is no longer
        // recognised, and the output counts as naming no team.
        QTest::newRow("indented key")
            << QByteArray(developerId).replace("TeamIdentifier=", " TeamIdentifier=") << "";
        QTest::newRow("lower case team") << QByteArray(developerId).replace("QORVA12345", "qorva12345") << "";
        // A team has ten characters from the upper-case letters and digits, so nine are refused.
        // The next row has ten again, but one is a quotation mark, which shows that the characters
        // are checked as well as the length.
        QTest::newRow("nine characters") << QByteArray(developerId).replace("QORVA12345", "QORVA1234") << "";
        QTest::newRow("quote in team") << QByteArray(developerId).replace("QORVA12345", "QORVA1234\"") << "";
    }
    void teamOfTheSignature() {
        QFETCH(QByteArray, output);
        QFETCH(QString, team);
        QCOMPARE(bundle_info::teamIdentifierFromCodesignDisplay(output).value_or(QString()), team);
    }

    void bundleOfExecutable_data() {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("bundle");
        QTest::newRow("bundle") << "/Applications/Qorva Kiosk.app/Contents/MacOS/Qorva Kiosk"
                                << "/Applications/Qorva Kiosk.app";
        // The path contains two bundles, and the outer one wins: the result ends at the first .app
        // that is followed by Contents/MacOS.
        QTest::newRow("first bundle") << "/x/A.app/Contents/MacOS/B.app/Contents/MacOS/b"
                                      << "/x/A.app";
        QTest::newRow("not in a bundle") << "/usr/bin/qorva_kiosk"
                                         << "";
        QTest::newRow("resources, not MacOS") << "/x/A.app/Contents/Resources/a"
                                              << "";
    }
    void bundleOfExecutable() {
        QFETCH(QString, executable);
        QFETCH(QString, bundle);
        QCOMPARE(bundle_info::bundlePathFromExecutable(executable).value_or(QString()), bundle);
    }

    // The rows expect 2.1.5 and 88 wherever the installed bundle offers nothing better, since
    // these are the values the updater holds before start().
    void startAdoptsTheInstalledVersion_data() {
        QTest::addColumn<QByteArray>("plistText"); // null: no Info.plist
        QTest::addColumn<QString>("version");
        QTest::addColumn<qint64>("build");
        QTest::newRow("no Info.plist") << QByteArray() << "2.1.5" << qint64(88);
        // 0.0.0 is older than 2.1.5, so the whole entry is ignored. The build of 500 is not taken
        // either, because a build has no meaning apart from its version.
        QTest::newRow("0.0.0") << plist("0.0.0", "500") << "2.1.5" << qint64(88);
        QTest::newRow("empty version") << plist("", "500") << "2.1.5" << qint64(88);
        // With equal versions the higher build wins: 90 replaces 88 here, while 80 in the next row
        // does not.
        QTest::newRow("same, higher build") << plist("2.1.5", "90") << "2.1.5" << qint64(90);
        QTest::newRow("same, lower build") << plist("2.1.5", "80") << "2.1.5" << qint64(88);
        // A newer version brings its own build even when that is lower, so 5 replaces 88. Taking
        // the larger number would pair version 2.2.0 with a build it never had.
        QTest::newRow("newer, low build") << plist("2.2.0", "5") << "2.2.0" << qint64(5);
        // A build of 0 is treated like a missing one: the newer version is adopted and the old
        // build 88 stays.
        QTest::newRow("newer, build 0") << plist("2.2.0", "0") << "2.2.0" << qint64(88);
        QTest::newRow("newer, no build") << plist("2.2.0", QByteArray()) << "2.2.0" << qint64(88);
        QTest::newRow("older") << plist("2.1.0", "500") << "2.1.5" << qint64(88);
        // The explicit length of 10 is needed because the data contains a zero byte; without it
        // the array would end after the first eight characters.
        QTest::newRow("binary plist") << QByteArray("bplist00\x00\x01", 10) << "2.1.5" << qint64(88);
    }
    void startAdoptsTheInstalledVersion() {
        QFETCH(QByteArray, plistText);
        QFETCH(QString, version);
        QFETCH(qint64, build);
        Fixture f;
        auto options = f.options();
        const QString bundle = f.dir.filePath(QStringLiteral("Apps/Qorva Kiosk.app"));
        // Must come after options(), which sets a path outside any bundle. The updater finds the
        // Info.plist through this path, so it has to have the Contents/MacOS form.
        f.process->executable = bundle + QStringLiteral("/Contents/MacOS/Qorva Kiosk");
        if (!plistText.isNull())
            QVERIFY(writeFile(bundle + QStringLiteral("/Contents/Info.plist"), plistText));
        // Switches the checks off, so that start() arms no timers and the test sees nothing but
        // the adoption of the version.
        f.prefs->setBool(QStringLiteral("qorva_desktop_auto_check_updates"), false);
        QorvaDesktopUpdater updater(options);
        // Checked before start() as well, to show that constructing the updater does not yet look
        // at the bundle.
        QCOMPARE(updater.currentVersion(), QStringLiteral("2.1.5"));
        QCOMPARE(updater.currentBuildNumber(), 88);
        updater.start();
        QCOMPARE(updater.currentVersion(), version);
        QCOMPARE(updater.currentBuildNumber(), build);
    }

    void startArmsTheChecksUnlessSwitchedOff_data() {
        QTest::addColumn<QString>("stored"); // "", "true", "false", "text false", "unreadable"
        // Two timers are armed when checks are on: one for the first check soon after the start
        // and one for the repeated checks.
        QTest::addColumn<int>("timers");
        QTest::newRow("missing") << "" << 2;
        QTest::newRow("true") << "true" << 2;
        QTest::newRow("false") << "false" << 0;
        // Storing the text "false" does not switch the checks off; that takes a stored boolean. In
        // doubt the updater checks, and the same holds for a store that throws.
        QTest::newRow("stored as text") << "text false" << 2;
        QTest::newRow("unreadable") << "unreadable" << 2;
    }
    void startArmsTheChecksUnlessSwitchedOff() {
        QFETCH(QString, stored);
        QFETCH(int, timers);
        Fixture f;
        const QString key = QStringLiteral("qorva_desktop_auto_check_updates");
        std::shared_ptr<PreferencesStore> prefs = f.prefs;
        if (stored == u"true" || stored == u"false")
            f.prefs->setBool(key, stored == u"true");
        else if (stored == u"text false")
            f.prefs->setString(key, QStringLiteral("false"));
        else if (stored == u"unreadable")
            prefs = std::make_shared<ThrowingPreferences>();
        // The store goes in through the base class pointer, so the same line serves both the real
        // preferences and the throwing ones.
        QorvaDesktopUpdater updater(f.options(prefs));
        QSignalSpy changed(&updater, &QorvaDesktopUpdater::changed);
        updater.start();
        QCOMPARE(f.scheduler.pendingCount(), timers);
        updater.start(); // runs once
        QCOMPARE(f.scheduler.pendingCount(), timers);
        if (timers == 0) {
            // Switched off: nothing ever checks in this process.
            f.scheduler.advance(10h);
            QCOMPARE(changed.count(), 0);
            QVERIFY(!updater.isChecking());
        }
        updater.dispose();
        QCOMPARE(f.scheduler.pendingCount(), 0);
    }

    void theScheduleRunsChecks() {
        // The endpoint here does not parse, so each check ends at once: set, then clear.
        Fixture f;
        QorvaDesktopUpdater updater(f.options());
        QSignalSpy changed(&updater, &QorvaDesktopUpdater::changed);
        updater.start();
        // The first check is due 4 seconds after start(). At 3999 ms nothing has happened; one
        // more millisecond brings two signals, one as the checking flag is set and one as it is
        // cleared. Both arrive inside advance(), with no event loop running.
        f.scheduler.advance(3999ms);
        QCOMPARE(changed.count(), 0);
        f.scheduler.advance(1ms);
        QCOMPARE(changed.count(), 2);
        // The clock stands at 4 s, so this step ends at 4 h minus 1 ms, just before the second
        // check. If the period were counted from the first check, the next millisecond would bring
        // nothing.
        f.scheduler.advance(4h - 4s - 1ms);
        QCOMPARE(changed.count(), 2);
        f.scheduler.advance(1ms); // four hours after start, not after the first check
        QCOMPARE(changed.count(), 4);
        // Reaches 8 h and brings one more pair of signals, so the four-hour timer repeats and is
        // not a single shot.
        f.scheduler.advance(4h);
        QCOMPARE(changed.count(), 6);
        QVERIFY(!updater.isChecking());
    }

    void disposeStopsEverything() {
        Fixture f;
        QorvaDesktopUpdater updater(f.options());
        updater.start();
        QCOMPARE(f.scheduler.pendingCount(), 2);
        // Created after start() and before dispose(), so the final count of 0 also covers
        // dispose() itself: it clears the timers without emitting changed.
        QSignalSpy changed(&updater, &QorvaDesktopUpdater::changed);
        updater.dispose();
        QVERIFY(updater.isDisposed());
        QCOMPARE(f.scheduler.pendingCount(), 0);
        // The short limit is enough because a disposed updater has nothing to wait for. The two
        // checks below separate the levels: the outer value says that the task ended, the empty
        // inner one that it found no update.
        const auto checked = finish(updater.checkForUpdates(), 100);
        QVERIFY(checked.has_value()); // answered at once
        QVERIFY(!checked->has_value());
        // A refusal after dispose() is silent. Without dispose() the same call sets a status
        // message and emits changed once, as downloadWithoutOffer shows; here the message must
        // stay unset.
        QCOMPARE(finish(updater.downloadUpdate(), 100), std::optional<bool>(false));
        updater.dismissBanner();
        f.scheduler.advance(10h);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!updater.statusMessage());
    }

    void downloadWithoutOffer() {
        Fixture f;
        QorvaDesktopUpdater updater(f.options());
        QSignalSpy changed(&updater, &QorvaDesktopUpdater::changed);
        QCOMPARE(finish(updater.downloadUpdate()), std::optional<bool>(false));
        // A single signal, for the message. A download that had really begun would also have to
        // announce its start and its end.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(updater.statusMessage(),
                 QStringLiteral("Aucun lien de téléchargement disponible pour cette plateforme."));
        QVERIFY(!updater.isDownloading());
    }

    void restartWithNothingToInstall() {
        Fixture f;
        QorvaDesktopUpdater updater(f.options());
        auto done = std::make_shared<bool>(false);
        // The task is passed on without being awaited, as a test slot is not a coroutine.
        // QTRY_VERIFY then runs the event loop until the flag is set or its time limit is reached.
        markDone(updater.restartToUpdate(), done);
        QTRY_VERIFY(*done);
        // Moves the virtual clock on before looking at the recorder, so that a quit or launch put
        // off by up to a second would show up in the calls.
        f.scheduler.advance(1s);
        QVERIFY(f.process->calls.empty());
        // options() made this directory the temporary one, so a helper script written by the
        // updater would be found here. No calls and no script together mean that nothing was
        // prepared.
        QVERIFY(!QFileInfo::exists(f.dir.filePath(QStringLiteral("qorva_kiosk_macos_updater.sh"))));
    }

    void verifyFileSha256_data() {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("createFile");
        QTest::addColumn<bool>("result");
        // 3 MiB and 17 bytes is 3145745, an odd number. A reader that takes the file in blocks of
        // a power of two therefore has to hash a short last block too, and the same content is
        // written to disk below.
        const QString digest = QString::fromLatin1(
            QCryptographicHash::hash(QByteArray(3 * 1024 * 1024 + 17, 'q'), QCryptographicHash::Sha256)
                .toHex());
        QTest::newRow("match") << digest << true << true;
        QTest::newRow("match, upper case and spaces") << u' ' + digest.toUpper() + u'\n' << true << true;
        // A blank digest gives true without the file being opened; it does not even exist. So true
        // can mean that there was nothing to compare, and a caller that needs a real match must
        // make sure there is a digest first.
        QTest::newRow("no digest, no file") << "  " << false << true;
        QTest::newRow("missing file") << digest << false << false;
        // Replaces the last digit by one that surely differs: 1 if it was 0, otherwise 0. The text
        // keeps its 64 hexadecimal digits, so the result depends on the comparison and not on the
        // format.
        QTest::newRow("one digit differs")
            << digest.left(63) + (digest.endsWith(u'0') ? u'1' : u'0') << true << false;
        // The first 62 digits are correct, which shows that a matching beginning is not accepted.
        QTest::newRow("shorter") << digest.left(62) << true << false;
        QTest::newRow("not hex") << QString(64, u'z') << true << false;
    }
    void verifyFileSha256() {
        QFETCH(QString, expected);
        QFETCH(bool, createFile);
        QFETCH(bool, result);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("archive.zip"));
        if (createFile)
            QVERIFY(writeFile(path, QByteArray(3 * 1024 * 1024 + 17, 'q')));
        QCOMPARE(finish(QorvaDesktopUpdater::verifyFileSha256(path, expected)), std::optional<bool>(result));
    }

    void archiveFileName_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "https://cdn.example/kiosk/kiosk-2.2.0.zip"
                               << "kiosk-2.2.0.zip";
        // The slash in the query must not count as a path separator, or the name would come out as
        // "2".
        QTest::newRow("query ignored") << "https://cdn.example/k.dmg?sig=1/2"
                                       << "k.dmg";
        QTest::newRow("no segment") << "https://cdn.example/"
                                    << "update.zip";
        QTest::newRow("no path") << "https://cdn.example"
                                 << "update.zip";
        QTest::newRow("decoded space") << "https://cdn.example/Qorva%20Kiosk%202.2.0.dmg"
                                       << "Qorva_Kiosk_2.2.0.dmg";
        // The path is decoded before it is split. The encoded slashes become real ones, and the
        // text after the last of them is the name; splitting first would leave the whole
        // "../../etc/passwd" as one segment.
        QTest::newRow("encoded slashes") << "https://cdn.example/a/..%2F..%2Fetc%2Fpasswd"
                                         << "passwd";
        // Each character outside the permitted set becomes one underscore. Decoded, the name is x,
        // then quote, semicolon, dollar and opening bracket (four underscores), id, then closing
        // bracket, line feed and zero byte (three), and .zip.
        QTest::newRow("shell characters") << "https://cdn.example/x%27%3B%24(id)%0A%00.zip"
                                          << "x____id___.zip";
        QTest::newRow("dot-dot") << "https://cdn.example/%2E%2E"
                                 << "..";
    }
    void archiveFileName() {
        QFETCH(QString, url);
        QFETCH(QString, name);
        const QString got = QorvaDesktopUpdater::archiveFileName(QUrl(url));
        QCOMPARE(got, name);
        // Holds for all rows, whatever name they expect: the result is a single path component.
        QVERIFY(!got.contains(u'/'));
    }

    void longArchiveNameKeepsItsEnd() {
        const QString got = QorvaDesktopUpdater::archiveFileName(
            QUrl(QStringLiteral("https://a/") + QString(300, u'k') + QStringLiteral(".DMG")));
        // The input is 300 letters and ".DMG", 304 characters in all. The cut is made at the
        // front, which leaves 116 letters and the extension; cutting the end would lose the
        // extension.
        QCOMPARE(got.size(), 120);
        QVERIFY(got.endsWith(QStringLiteral(".DMG")));
    }

    void allowedUrls_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("production");
        QTest::addColumn<bool>("withTestSetting");
        QTest::newRow("https") << "https://updates.qorva.app/qorva/pos/version.json" << true << true;
        QTest::newRow("https loopback") << "https://127.0.0.1:8443/x" << true << true;
        QTest::newRow("http loopback") << "http://127.0.0.1:8080/x" << false << true;
        QTest::newRow("http loopback range") << "http://127.9.9.9/x" << false << true;
        QTest::newRow("http localhost") << "http://localhost:1/x" << false << true;
        QTest::newRow("http ::1") << "http://[::1]:1/x" << false << true;
        QTest::newRow("http LAN") << "http://192.168.1.5/x.zip" << false << false;
        QTest::newRow("http look-alike") << "http://127.0.0.1.evil.example/x.zip" << false << false;
        QTest::newRow("http public") << "http://cdn.example/x.zip" << false << false;
        // The test setting relaxes the rule for http alone. Other schemes stay refused even when
        // they point to the loopback address.
        QTest::newRow("ftp") << "ftp://127.0.0.1/x.zip" << false << false;
        QTest::newRow("file") << "file:///tmp/x.zip" << false << false;
        QTest::newRow("no host") << "https:///x" << false << false;
    }
    void allowedUrls() {
        QFETCH(QString, url);
        QFETCH(bool, production);
        QFETCH(bool, withTestSetting);
        // The second argument is the test setting. Each address is tried with both values, so a
        // row also shows what the setting does not open up.
        QCOMPARE(QorvaDesktopUpdater::isAllowedUrl(QUrl(url), false), production);
        QCOMPARE(QorvaDesktopUpdater::isAllowedUrl(QUrl(url), true), withTestSetting);
    }

    void defaultEndpoint() {
        Fixture f;
        auto options = f.options();
        // An empty base address selects the built-in endpoint, unlike the unusable text from the
        // fixture. The updater is never started here, so nothing is requested from it.
        options.manifestBaseUrl.clear();
        QorvaDesktopUpdater updater(options);
        const QUrl url(updater.manifestUrl());
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.path(), QStringLiteral("/qorva/pos/version.json"));
        QVERIFY(!url.host().isEmpty());
    }
};

// Creates a QCoreApplication without a GUI. The application object is needed because finish() and
// QTRY_VERIFY run the event loop.
QTEST_GUILESS_MAIN(TestDesktopUpdater)
#include "tst_desktop_updater.moc"
