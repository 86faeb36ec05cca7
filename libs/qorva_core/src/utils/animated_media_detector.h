#pragma once

// Tells animated media (GIF, animated WebP) from still images by the path alone or,
// for a WebP file on the local disk, by its first 512 bytes (read synchronously).

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace qorva {

struct AnimatedMediaDetector {
    static constexpr qsizetype headerBytes = 512;

    // Never raises; a missing or unreadable file is not animated.
    static bool isAnimatedMediaPath(QStringView path);
    static bool isAnimatedMediaPath(const QString& path) { return isAnimatedMediaPath(QStringView(path)); }
    static bool isAnimatedMediaPath(const std::optional<QString>& path);
    // RIFF....WEBP, then ANIM or ANMF at any offset from 12 on.
    static bool hasAnimatedWebpHeader(QByteArrayView bytes);
};

} // namespace qorva
