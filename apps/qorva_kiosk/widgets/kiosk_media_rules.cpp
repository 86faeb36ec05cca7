/*
 * Turns a configured media path into something a view can show, and works out where and how large
 * an image is drawn. A path is trimmed, offered to the caller's resolver, then sorted into a kind
 * with a URL; text that can't be used ends as the fallback kind. For drawing, the fit gives a
 * painted size, the alignment places it, and that same size limits the decode. The rules keep no
 * state between calls, but sorting a local path reads the file system.
 */
#include "widgets/kiosk_media_rules.h"

#include "qorva_satellite_client.h"
#include "utils/animated_media_detector.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace qorva {

KioskMediaResolver KioskMediaResolver::forClient(const QorvaSatelliteClient* client) {
    // The closure holds a weak pointer, so a resolver may outlive the client: it then answers none
    // and the path is used as configured. The pointer doesn't keep the client alive, so calls
    // belong on the thread that destroys it.
    QPointer<const QorvaSatelliteClient> guard(client);
    return KioskMediaResolver([guard](const QString& path) -> std::optional<QString> {
        if (!guard)
            return std::nullopt;
        return guard->resolveMediaPath(path);
    });
}

std::optional<QString> KioskMediaResolver::resolve(const QString& path) const {
    if (!_resolve)
        return std::nullopt;
    return _resolve(path);
}

QVariant KioskMediaResolver::resolveMediaPath(const QString& path) const {
    const std::optional<QString> resolved = resolve(path);
    // A null variant reaches QML as null; a default-built QVariant would arrive there as
    // undefined.
    return resolved ? QVariant(*resolved) : QVariant::fromValue(nullptr);
}

QString KioskMediaSource::kindName() const {
    switch (kind) {
    case Kind::fallback:
        return QStringLiteral("fallback");
    case Kind::asset:
        return QStringLiteral("asset");
    case Kind::network:
        return QStringLiteral("network");
    case Kind::localFile:
        return QStringLiteral("localFile");
    }
    return QString();
}

QString KioskMediaRules::resolveEffectivePath(const std::optional<QString>& path,
                                              const KioskMediaPathResolver& resolver) {
    const QString trimmed = path.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return QString();
    // No answer and an empty answer differ: none falls through to the trimmed path, while a blank
    // text is returned as "" and classify then gives the fallback.
    if (resolver) {
        if (const std::optional<QString> resolved = resolver(trimmed))
            return resolved->trimmed();
    }
    return trimmed;
}

// The kind starts as fallback and changes only once a branch has accepted the path, so each early
// return gives a fallback with an empty url that still carries effectivePath.
KioskMediaSource KioskMediaRules::classify(const QString& effectivePath) {
    KioskMediaSource source;
    source.effectivePath = effectivePath;
    if (effectivePath.isEmpty())
        return source;
    if (effectivePath.startsWith(QLatin1String("assets/"))) {
        source.kind = KioskMediaSource::Kind::asset;
        source.url = QUrl(QStringLiteral("qrc:/") + effectivePath);
        source.animated = AnimatedMediaDetector::isAnimatedMediaPath(effectivePath);
        return source;
    }
    if (effectivePath.startsWith(QLatin1String("http://")) ||
        effectivePath.startsWith(QLatin1String("https://"))) {
        const QUrl url(effectivePath);
        if (!url.isValid())
            return source;
        source.kind = KioskMediaSource::Kind::network;
        source.url = url;
        source.animated = AnimatedMediaDetector::isAnimatedMediaPath(effectivePath);
        return source;
    }
    QString localPath = effectivePath;
    if (effectivePath.startsWith(QLatin1String("file://"))) {
        const QUrl url(effectivePath, QUrl::StrictMode);
        if (!url.isValid() || !url.isLocalFile())
            return source;
        localPath = url.toLocalFile();
        if (localPath.isEmpty())
            return source;
    }
    const QFileInfo info(localPath);
    if (!info.exists() || !info.isFile())
        return source;
    source.kind = KioskMediaSource::Kind::localFile;
    source.url = QUrl::fromLocalFile(info.absoluteFilePath());
    source.animated = AnimatedMediaDetector::isAnimatedMediaPath(localPath);
    return source;
}

bool KioskMediaRules::isAssetPath(const QString& path) {
    return path.trimmed().startsWith(QLatin1String("assets/"));
}

KioskImageFit KioskMediaRules::fitFromName(const QString& name) {
    if (name == QLatin1String("cover"))
        return KioskImageFit::cover;
    if (name == QLatin1String("fill"))
        return KioskImageFit::fill;
    if (name == QLatin1String("fitWidth"))
        return KioskImageFit::fitWidth;
    if (name == QLatin1String("fitHeight"))
        return KioskImageFit::fitHeight;
    return KioskImageFit::contain;
}

// Left wins over right and top over bottom when both flags are set; an axis with neither is
// centred. AlignLeft with AlignVCenter gives (-1, 0).
QPointF KioskMediaRules::alignmentPoint(int qtAlignment) {
    const auto a = Qt::Alignment(qtAlignment);
    double x = 0;
    double y = 0;
    if (a & Qt::AlignLeft)
        x = -1;
    else if (a & Qt::AlignRight)
        x = 1;
    if (a & Qt::AlignTop)
        y = -1;
    else if (a & Qt::AlignBottom)
        y = 1;
    return {x, y};
}

// The empty check also keeps the divisions below from a zero side. A 400 x 100 image in a 200 x
// 100 box has sx 0.5 and sy 1: contain and fitWidth give 200 x 50, cover and fitHeight 400 x 100.
QSizeF KioskMediaRules::paintedSize(KioskImageFit fit, QSizeF box, QSizeF image) {
    if (box.isEmpty() || image.isEmpty())
        return QSizeF(0, 0);
    const double sx = box.width() / image.width();
    const double sy = box.height() / image.height();
    double scale = 1;
    switch (fit) {
    case KioskImageFit::fill:
        return box;
    case KioskImageFit::contain:
        scale = std::min(sx, sy);
        break;
    case KioskImageFit::cover:
        scale = std::max(sx, sy);
        break;
    case KioskImageFit::fitWidth:
        scale = sx;
        break;
    case KioskImageFit::fitHeight:
        scale = sy;
        break;
    }
    return QSizeF(image.width() * scale, image.height() * scale);
}

// The free space is split by the alignment mapped from -1..1 to 0..1. When the image is larger,
// that space is negative: 400 wide in a box of 200 starts at 0 for left, -100 for centre and -200
// for right.
QRectF KioskMediaRules::paintedRect(KioskImageFit fit, QPointF alignment, QSizeF box, QSizeF image) {
    const QSizeF size = paintedSize(fit, box, image);
    const double x = (box.width() - size.width()) * (alignment.x() + 1) / 2;
    const double y = (box.height() - size.height()) * (alignment.y() + 1) / 2;
    return QRectF(QPointF(x, y), size);
}

QSize KioskMediaRules::decodeSize(KioskImageFit fit, QSizeF box, QSize original) {
    if (box.isEmpty() || original.isEmpty())
        return original;
    const QSizeF painted = paintedSize(fit, box, QSizeF(original));
    // Fill limits each side on its own, so the decoded shape may match neither the box nor the
    // original: 200 x 100 in a 300 x 50 box decodes at 200 x 50.
    if (fit == KioskImageFit::fill)
        return QSize(std::clamp(static_cast<int>(std::ceil(painted.width())), 1, original.width()),
                     std::clamp(static_cast<int>(std::ceil(painted.height())), 1, original.height()));
    // The other fits keep the aspect ratio: one factor for both sides, never above 1.
    const double scale = std::min(1.0, painted.width() / original.width());
    // Sides round up so the decode isn't smaller than what is painted. The tiny subtraction
    // absorbs floating-point noise, which would otherwise turn a result just above 200 into 201.
    return QSize(std::max(1, static_cast<int>(std::ceil(original.width() * scale - 1e-9))),
                 std::max(1, static_cast<int>(std::ceil(original.height() * scale - 1e-9))));
}

KioskMediaPathResolver KioskMediaRulesQml::resolverOf(const QJSValue& resolver) {
    if (resolver.isCallable()) {
        return [resolver](const QString& path) -> std::optional<QString> {
            // The call enters the JavaScript engine, so the returned function must run on that
            // engine's thread. A result that isn't a string, such as null, undefined or a thrown
            // error, counts as no answer.
            QJSValue fn = resolver;
            const QJSValue result = fn.call({QJSValue(path)});
            if (result.isString())
                return result.toString();
            return std::nullopt;
        };
    }
    const QVariant variant = resolver.toVariant();
    // The type must match exactly. Anything else gives an empty function, which
    // resolveEffectivePath skips.
    if (variant.metaType() == QMetaType::fromType<KioskMediaResolver>())
        return variant.value<KioskMediaResolver>().function();
    return {};
}

KioskMediaSource KioskMediaRulesQml::source(const QString& path, const QJSValue& resolver) const {
    return KioskMediaRules::sourceFor(path, resolverOf(resolver));
}

} // namespace qorva
