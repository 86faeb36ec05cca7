#pragma once

#include <QString>

#include <optional>

namespace qorva {

// The macOS application bundle the program runs from, and the version its Info.plist declares.
namespace bundle_info {

// The bundle of an executable path: when the path holds ".app/Contents/MacOS/", the path up to
// and including the first ".app" of that marker; otherwise none.
std::optional<QString> bundlePathFromExecutable(const QString& executablePath);

// The bundle's "/Contents/Info.plist".
QString infoPlistPath(const QString& bundlePath);

struct PlistVersion {
    // Text of the string element that follows the first key `CFBundleShortVersionString`,
    // trimmed; empty when there is no such pair.
    QString version;
    // The string after the key `CFBundleVersion`, read as a decimal integer; none when absent or
    // not a number.
    std::optional<qint64> build;
};

// Reads the two values from a property list in its XML text form (QXmlStreamReader). A key
// counts only when its element text is exactly the key name (case-sensitive) and the next
// element after it is a `string`. A list that is not XML (a binary plist) gives no match.
// Pairs found before a malformation are kept. The file is read only when it is a regular file
// of at most `maxBytes`; otherwise, or when it cannot be read, the result is none.
std::optional<PlistVersion> readInfoPlistVersion(const QString& plistPath, qint64 maxBytes = 4 * 1024 * 1024);
// The same on text already read.
PlistVersion parseInfoPlistVersion(const QByteArray& xml);

// A signing team identifier as Apple issues them: ten ASCII upper-case letters or digits. Only
// such a text ever reaches a code requirement.
bool isTeamIdentifier(const QString& text);

// The signing team that `codesign -dv` reports for a bundle (it prints to its standard error).
// None unless the output holds exactly one `TeamIdentifier=` line whose value is a team
// identifier and no `Signature=adhoc` line: an ad-hoc signature ("TeamIdentifier=not set"), an
// unsigned bundle ("code object is not signed at all") and an ambiguous output give none.
std::optional<QString> teamIdentifierFromCodesignDisplay(const QByteArray& output);

} // namespace bundle_info
} // namespace qorva
