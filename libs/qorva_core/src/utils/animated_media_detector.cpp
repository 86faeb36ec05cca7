/*
 * Judges whether a media path is animated, going from cheap tests to costly ones. The extension
 * settles GIFs and everything that is not WebP; remote and bundled WebP files are judged by words
 * in the path, and only the remaining WebP paths are opened and their header searched.
 */
#include "utils/animated_media_detector.h"

#include <QFile>
#include <QFileInfo>

namespace qorva {

namespace {

// Does no bounds check: the caller must ensure that `offset + 4` is within `bytes`. The array size
// of 5 is four characters plus the terminator.
bool hasTagAt(QByteArrayView bytes, qsizetype offset, const char (&tag)[5]) {
    return bytes[offset] == tag[0] && bytes[offset + 1] == tag[1] && bytes[offset + 2] == tag[2] &&
           bytes[offset + 3] == tag[3];
}

// The first 512 bytes of a local file; none when it does not exist or cannot be read.
std::optional<QByteArray> readHeader(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes(AnimatedMediaDetector::headerBytes, Qt::Uninitialized);
    qsizetype total = 0;
    // A read may return fewer bytes than asked for, so it repeats until the buffer is full or the
    // file ends.
    while (total < bytes.size()) {
        const qint64 n = file.read(bytes.data() + total, bytes.size() - total);
        if (n < 0) {
            file.close();
            return std::nullopt;
        }
        if (n == 0)
            break;
        total += n;
    }
    file.close();
    // Cuts off the uninitialised tail when the file is shorter than the buffer.
    bytes.truncate(total);
    return bytes;
}

} // namespace

bool AnimatedMediaDetector::hasAnimatedWebpHeader(QByteArrayView bytes) {
    // The 12-byte RIFF header plus one four-byte tag.
    if (bytes.size() < 16)
        return false;
    if (!hasTagAt(bytes, 0, "RIFF") || !hasTagAt(bytes, 8, "WEBP"))
        return false;
    // Steps byte by byte instead of walking chunks; with 512 bytes the last offset tried is 508.
    for (qsizetype offset = 12; offset <= bytes.size() - 4; ++offset)
        if (hasTagAt(bytes, offset, "ANIM") || hasTagAt(bytes, offset, "ANMF"))
            return true;
    return false;
}

bool AnimatedMediaDetector::isAnimatedMediaPath(const std::optional<QString>& path) {
    return path ? isAnimatedMediaPath(QStringView(*path)) : false;
}

bool AnimatedMediaDetector::isAnimatedMediaPath(QStringView path) {
    const QStringView trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QString lower = trimmed.toString().toLower();
    if (lower.endsWith(u".gif") || lower.contains(u".gif?"))
        return true;
    if (!lower.endsWith(u".webp") && !lower.contains(u".webp?"))
        return false;
    // These are not opened: "assets/promo_clip.webp" counts as animated, "assets/promo.webp" does
    // not.
    if (trimmed.startsWith(u"http://") || trimmed.startsWith(u"https://") || trimmed.startsWith(u"assets/"))
        return lower.contains(u"anim") || lower.contains(u"video") || lower.contains(u"clip");
    const auto header = readHeader(trimmed.toString());
    return header && hasAnimatedWebpHeader(*header);
}

} // namespace qorva
