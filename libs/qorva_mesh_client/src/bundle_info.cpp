/*
 * Leads from an executable's path to the version its bundle declares, and separately picks the
 * signing team out of codesign's output. bundlePathFromExecutable gives the bundle from which
 * infoPlistPath builds the file's path; readInfoPlistVersion checks and reads that file and hands
 * the bytes to parseInfoPlistVersion. Only that reading step touches the disk, and nothing is kept
 * between calls.
 */
#include "bundle_info.h"

#include "utils/reading_rules.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace qorva::bundle_info {

namespace {
const QString kMarker = QStringLiteral(".app/Contents/MacOS/");
} // namespace

std::optional<QString> bundlePathFromExecutable(const QString& executablePath) {
    const qsizetype at = executablePath.indexOf(kMarker);
    if (at < 0)
        return std::nullopt;
    // For "/Apps/Q.app/Contents/MacOS/q" the marker starts at 7, so the first 11 characters
    // remain: "/Apps/Q.app".
    return executablePath.left(at + 4); // up to and including ".app"
}

QString infoPlistPath(const QString& bundlePath) {
    return bundlePath + QStringLiteral("/Contents/Info.plist");
}

PlistVersion parseInfoPlistVersion(const QByteArray& xml) {
    PlistVersion out;
    bool haveVersion = false;
    bool haveBuild = false;
    QXmlStreamReader reader(xml);
    // The key whose value the next element may be: 1 version, 2 build, 0 none.
    int pending = 0;
    while (!reader.atEnd() && !(haveVersion && haveBuild)) {
        const auto token = reader.readNext();
        if (token != QXmlStreamReader::StartElement) {
            // Only white space (or a comment) may stand between a key and its string.
            if (token == QXmlStreamReader::EndElement ||
                (token == QXmlStreamReader::Characters && !reader.isWhitespace()))
                pending = 0;
            continue;
        }
        const QStringView name = reader.name();
        if (pending != 0 && name == u"string") {
            const int which = pending;
            pending = 0;
            // This reads through to the closing tag, so the loop never sees the end of this
            // string. On an error the partial text is dropped, and values found earlier stay in
            // the result.
            const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
            if (reader.hasError())
                break;
            if (which == 1 && !haveVersion) {
                out.version = text.trimmed();
                haveVersion = true;
            } else if (which == 2 && !haveBuild) {
                // Set before the text is parsed: the first build entry counts even when it is not
                // a number, and a later one cannot replace it.
                haveBuild = true;
                out.build = rules::parseWholeNumber(text);
            }
            continue;
        }
        pending = 0;
        if (name == u"key") {
            const QString key = reader.readElementText(QXmlStreamReader::SkipChildElements);
            if (reader.hasError())
                break;
            if (key == u"CFBundleShortVersionString" && !haveVersion)
                pending = 1;
            else if (key == u"CFBundleVersion" && !haveBuild)
                pending = 2;
        }
    }
    return out;
}

std::optional<PlistVersion> readInfoPlistVersion(const QString& plistPath, qint64 maxBytes) {
    const QFileInfo info(plistPath);
    if (!info.exists() || !info.isFile() || info.size() > maxBytes)
        return std::nullopt;
    QFile file(plistPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The file may have grown since its size was checked. Asking for one byte more than allowed
    // reveals that without reading the rest.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maxBytes)
        return std::nullopt;
    return parseInfoPlistVersion(bytes);
}

bool isTeamIdentifier(const QString& text) {
    if (text.size() != 10)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')))
            return false;
    }
    return true;
}

std::optional<QString> teamIdentifierFromCodesignDisplay(const QByteArray& output) {
    std::optional<QString> team;
    int teamLines = 0;
    for (QByteArray line : output.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line == "Signature=adhoc")
            return std::nullopt;
        if (line.startsWith("TeamIdentifier=")) {
            // Lines are counted so that a second one makes the result none instead of silently
            // winning. The prefix is 15 characters long, hence mid(15).
            ++teamLines;
            team = QString::fromLatin1(line.mid(15));
        }
    }
    if (teamLines != 1 || !team || !isTeamIdentifier(*team))
        return std::nullopt;
    return team;
}

} // namespace qorva::bundle_info
