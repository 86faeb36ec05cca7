#pragma once

// What a media surface shows for a configured media path: the effective path (through the
// caller's resolver), its kind (an application asset, a download, a local file) and whether it
// plays as animated media; and how an image fills its box for each fit.

#include <QJSValue>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace qorva {

class QorvaSatelliteClient;

// Turns a configured media path into a displayable one; none leaves the path as it is.
using KioskMediaPathResolver = std::function<std::optional<QString>(const QString&)>;

// A media resolver as a QML value; the kiosk hands the views the client's `resolveMediaPath`.
class KioskMediaResolver {
    Q_GADGET
    QML_VALUE_TYPE(kioskMediaResolver)
    Q_PROPERTY(bool isValid READ isValid CONSTANT)

public:
    KioskMediaResolver() = default;
    explicit KioskMediaResolver(KioskMediaPathResolver resolve) : _resolve(std::move(resolve)) {}
    // The client's resolveMediaPath; answers none once the client is gone.
    static KioskMediaResolver forClient(const QorvaSatelliteClient* client);

    bool isValid() const { return static_cast<bool>(_resolve); }
    std::optional<QString> resolve(const QString& path) const;
    const KioskMediaPathResolver& function() const { return _resolve; }

    // For QML: the resolved text, or null.
    Q_INVOKABLE QVariant resolveMediaPath(const QString& path) const;

    friend bool operator==(const KioskMediaResolver&, const KioskMediaResolver&) { return false; }

private:
    KioskMediaPathResolver _resolve;
};

// What one media path gives.
struct KioskMediaSource {
    Q_GADGET
    QML_VALUE_TYPE(kioskMediaSource)
    Q_PROPERTY(bool showsFallback READ showsFallback CONSTANT)
    Q_PROPERTY(QString kind READ kindName CONSTANT)
    Q_PROPERTY(QUrl url MEMBER url CONSTANT)
    Q_PROPERTY(bool animated MEMBER animated CONSTANT)
    Q_PROPERTY(QString effectivePath MEMBER effectivePath CONSTANT)

public:
    enum class Kind { fallback, asset, network, localFile };
    Kind kind = Kind::fallback;
    QUrl url;              // qrc:/assets/..., http(s)://..., file:///...
    bool animated = false; // a GIF or animated WebP: its frames play
    QString effectivePath;

    bool showsFallback() const { return kind == Kind::fallback; }
    QString kindName() const;

    friend bool operator==(const KioskMediaSource&, const KioskMediaSource&) = default;
};

// How an image fills its box (the media surface's `fit`).
enum class KioskImageFit { contain, cover, fill, fitWidth, fitHeight };

struct KioskMediaRules {
    KioskMediaRules() = delete;

    // The trimmed path; "" for none or blanks (the resolver is then not called); else what the
    // resolver gives, trimmed, when it gives a text.
    static QString resolveEffectivePath(const std::optional<QString>& path,
                                        const KioskMediaPathResolver& resolver);
    // The kind of an effective path, tested in order with exact, case-sensitive prefixes:
    // empty: fallback; "assets/": an application asset; "http://", "https://": a download;
    // anything else a local file ("file://" URIs converted), checked for existence now.
    static KioskMediaSource classify(const QString& effectivePath);
    static KioskMediaSource sourceFor(const std::optional<QString>& path,
                                      const KioskMediaPathResolver& resolver) {
        return classify(resolveEffectivePath(path, resolver));
    }
    // Begins with "assets/" after trimming: names an image of the application.
    static bool isAssetPath(const QString& path);

    // "contain", "cover", "fill", "fitWidth", "fitHeight"; any other name is contain.
    static KioskImageFit fitFromName(const QString& name);
    // Qt alignment flags as (-1..1, -1..1), left/top -1, centre 0.
    static QPointF alignmentPoint(int qtAlignment);
    // The size an image of `image` size is drawn at in a box of `box` size.
    static QSizeF paintedSize(KioskImageFit fit, QSizeF box, QSizeF image);
    // Where it is drawn: the painted size placed by the alignment (it may overhang the box,
    // which clips it).
    static QRectF paintedRect(KioskImageFit fit, QPointF alignment, QSizeF box, QSizeF image);
    // The size to decode an image of `original` size at for a box of `box` device pixels: the
    // painted size, never above the original; the original when either size is empty.
    static QSize decodeSize(KioskImageFit fit, QSizeF box, QSize original);
};

// The rules for QML.
class KioskMediaRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskMediaRules)
    QML_SINGLETON
public:
    using QObject::QObject;
    // `resolver`: a kioskMediaResolver, a function from a path to a text (or null/undefined), or
    // nothing.
    Q_INVOKABLE qorva::KioskMediaSource source(const QString& path, const QJSValue& resolver) const;
    Q_INVOKABLE bool isAssetPath(const QString& path) const { return KioskMediaRules::isAssetPath(path); }

    static KioskMediaPathResolver resolverOf(const QJSValue& resolver);
};

} // namespace qorva
