/*
 * Shows a still or animated picture from a file, a Qt resource or an http(s) address. Changes to
 * the source, the animation flag or the needed resolution queue one _load(), which raises
 * _generation, stops running work and chooses a route: download if needed, then _decode() on the
 * thread pool or _startMovie() on the item's own thread. Results land in _image, which paint()
 * draws with the current fit, shape and motion. Each result carries the generation it was started
 * for, and late ones are dropped. Stills are decoded near the box's size in device pixels, so a
 * growing box can cause another load.
 */
#include "widgets/kiosk_image_view.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QMovie>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThreadPool>

namespace qorva {

namespace {

// Turns qrc:/a/b.png into :/a/b.png, the form Qt's file classes open. A URL that is not a local
// file gives an empty name, and loading it then ends in Error.
QString fileNameOf(const QUrl& url) {
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.toLocalFile();
}

bool isDownload(const QUrl& url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

} // namespace

KioskImageView::KioskImageView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

KioskImageView::~KioskImageView() {
    _stopTransfers();
}

void KioskImageView::setSource(const QUrl& source) {
    if (source == _source)
        return;
    _source = source;
    // The cached download belongs to the old source; kept, it would be shown for the new address.
    _sourceBytes.clear();
    Q_EMIT sourceChanged();
    _scheduleLoad();
}

void KioskImageView::setFit(const QString& fit) {
    if (fit == _fitName)
        return;
    _fitName = fit;
    _fit = KioskMediaRules::fitFromName(fit);
    Q_EMIT fitChanged();
    // The new fit may need more pixels than were decoded. The repaint below shows the present
    // image in the new fit meanwhile.
    if (_needsSharperDecode())
        _scheduleLoad();
    update();
}

void KioskImageView::setAlignment(int alignment) {
    if (alignment == _alignment)
        return;
    _alignment = alignment;
    Q_EMIT alignmentChanged();
    update();
}

void KioskImageView::setCornerRadius(double radius) {
    // qFuzzyCompare does not work against 0, so both sides are moved up by 1.
    if (qFuzzyCompare(radius + 1, _cornerRadius + 1))
        return;
    _cornerRadius = radius;
    Q_EMIT cornerRadiusChanged();
    update();
}

void KioskImageView::setOval(bool oval) {
    if (oval == _oval)
        return;
    _oval = oval;
    Q_EMIT ovalChanged();
    update();
}

void KioskImageView::setAnimated(bool animated) {
    if (animated == _animated)
        return;
    _animated = animated;
    Q_EMIT animatedChanged();
    // Stills and movies take different routes, so the source is loaded again; a finished download
    // is reused from _sourceBytes.
    _scheduleLoad();
}

void KioskImageView::setContentScale(double scale) {
    if (scale == _contentScale)
        return;
    _contentScale = scale;
    Q_EMIT contentMotionChanged();
    update();
}

void KioskImageView::setContentShiftX(double shift) {
    if (shift == _contentShiftX)
        return;
    _contentShiftX = shift;
    Q_EMIT contentMotionChanged();
    update();
}

void KioskImageView::componentComplete() {
    QQuickPaintedItem::componentComplete();
    // Requests made while QML was still assigning properties were ignored, so the first load
    // starts here.
    _scheduleLoad();
}

void KioskImageView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    update();
    // True when _load() stopped for lack of a size. A still being decoded also has status Loading
    // without reply or movie, but its old geometry was not empty, so resizing does not restart it.
    const bool waitingForSize = _status == Status::Loading && !_reply && !_movie && oldGeometry.isEmpty();
    if (waitingForSize || (_status == Status::Ready && _needsSharperDecode()))
        _scheduleLoad();
}

void KioskImageView::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    // Moving to a screen with a higher pixel ratio needs more pixels for the same box.
    if (change == ItemDevicePixelRatioHasChanged && _status == Status::Ready && _needsSharperDecode())
        _scheduleLoad();
}

// Queues _load() for the next turn of the event loop, so several property changes in a row cause
// one load. The flag is cleared at the start of _load(), so a change made during loading can queue
// another.
void KioskImageView::_scheduleLoad() {
    if (!isComponentComplete() || _loadScheduled)
        return;
    _loadScheduled = true;
    QMetaObject::invokeMethod(this, &KioskImageView::_load, Qt::QueuedConnection);
}

QSizeF KioskImageView::_boxInDevicePixels() const {
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return QSizeF(width() * dpr, height() * dpr);
}

bool KioskImageView::_needsSharperDecode() const {
    if (_animated || _image.isNull() || _naturalSize.isEmpty())
        return false;
    const QSize needed = KioskMediaRules::decodeSize(_fit, _boxInDevicePixels(), _naturalSize.toSize());
    // The 15 % margin avoids a new decode for each small resize: an image 400 wide still serves a
    // need of 450, but not one of 480. A smaller box does not trigger a decode.
    return needed.width() > _image.width() * 1.15 || needed.height() > _image.height() * 1.15;
}

void KioskImageView::_stopTransfers() {
    if (_reply) {
        QNetworkReply* reply = _reply;
        // The order matters: abort() emits finished() at once, so the member is cleared and the
        // handler disconnected first.
        _reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (_movie) {
        _movie->disconnect(this);
        _movie->stop();
        _movie.reset();
    }
    // The movie reads from this buffer, so the buffer goes after it.
    _movieBuffer.reset();
}

void KioskImageView::_load() {
    _loadScheduled = false;
    // From here on, results of earlier decodes, downloads and movies no longer match and are
    // ignored.
    ++_generation;
    _stopTransfers();
    if (_source.isEmpty()) {
        _image = QImage();
        _imageSource = QUrl();
        _setNaturalSize(QSizeF());
        _setStatus(Status::Null);
        update();
        return;
    }
    // Reloading the same source for more pixels keeps the status and the picture, so nothing
    // flickers. For a new source the status changes, while _image keeps the old pixels until a
    // result or a failure replaces them.
    if (_image.isNull() || _imageSource != _source)
        _setStatus(Status::Loading);
    if (width() <= 0 || height() <= 0) {
        _setStatus(Status::Loading); // decoded once the box has a size
        return;
    }
    if (!isDownload(_source)) {
        if (_animated)
            _startMovie({}, fileNameOf(_source));
        else
            _decode({}, fileNameOf(_source));
        return;
    }
    // Reuses the finished download when only the size, fit or animation flag changed.
    if (!_sourceBytes.isEmpty()) {
        if (_animated)
            _startMovie(_sourceBytes, {});
        else
            _decode(_sourceBytes, {});
        return;
    }
    QQmlEngine* engine = qmlEngine(this);
    // An item created outside a QML engine has no network manager, and its downloads end in Error.
    QNetworkAccessManager* network = engine ? engine->networkAccessManager() : nullptr;
    if (!network) {
        _fail(_generation);
        return;
    }
    QNetworkRequest request(_source);
    // Redirects are followed except from https to http; a refused one arrives as a reply error.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network->get(request);
    _reply = reply;
    const quint64 generation = _generation;
    connect(reply, &QNetworkReply::finished, this, [this, reply, generation] {
        reply->deleteLater();
        if (_reply == reply)
            _reply = nullptr;
        if (generation != _generation)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A reply without a status code reads as 0 and is judged by error() alone.
        if (reply->error() != QNetworkReply::NoError || (status != 0 && (status < 200 || status >= 300))) {
            _fail(generation);
            return;
        }
        _sourceBytes = reply->readAll();
        if (_animated)
            _startMovie(_sourceBytes, {});
        else
            _decode(_sourceBytes, {});
    });
}

// Copies what the worker needs before starting it, so the worker does not touch the item. The item
// may be destroyed meanwhile: guard is tested only after the result is back on the application's
// thread.
void KioskImageView::_decode(QByteArray bytes, QString fileName) {
    const quint64 generation = _generation;
    const KioskImageFit fit = _fit;
    const QSizeF box = _boxInDevicePixels();
    QPointer<KioskImageView> guard(this);
    QThreadPool::globalInstance()->start(
        [guard, generation, fit, box, bytes = std::move(bytes), fileName = std::move(fileName)] {
            QBuffer buffer;
            QImageReader reader;
            if (!bytes.isEmpty()) {
                buffer.setData(bytes);
                buffer.open(QIODevice::ReadOnly);
                reader.setDevice(&buffer);
            } else {
                reader.setFileName(fileName);
            }
            reader.setAutoTransform(true);
            QSize original = reader.size();
            if (original.isValid()) {
                // The size usually comes from the header, so a large photo can be scaled while it
                // is read instead of being held in full.
                const QSize target = KioskMediaRules::decodeSize(fit, box, original);
                if (target.isValid() && target != original)
                    reader.setScaledSize(target);
            }
            QImage image = reader.read();
            // Some formats cannot tell their size beforehand; they are read unscaled and measured
            // afterwards.
            if (!original.isValid())
                original = image.size();
            // Converted on the worker because this is the format QPainter draws fastest, which
            // spares the painting thread the work.
            if (!image.isNull())
                image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // The application object is the receiver because it outlives the item; the queued call
            // brings the result to its thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard, generation, image = std::move(image), original] {
                    if (guard)
                        guard->_deliver(generation, image, original);
                },
                Qt::QueuedConnection);
        });
}

void KioskImageView::_startMovie(QByteArray bytes, QString fileName) {
    QSize original;
    if (!bytes.isEmpty()) {
        _movieBuffer = std::make_unique<QBuffer>();
        _movieBuffer->setData(bytes);
        _movieBuffer->open(QIODevice::ReadOnly);
        original = QImageReader(_movieBuffer.get()).size();
        // Reading the size moved the buffer's position, and the movie must start from the first
        // byte.
        _movieBuffer->seek(0);
        _movie = std::make_unique<QMovie>(_movieBuffer.get());
    } else {
        original = QImageReader(fileName).size();
        _movie = std::make_unique<QMovie>(fileName);
    }
    if (!_movie->isValid()) {
        _stopTransfers();
        _fail(_generation);
        return;
    }
    if (original.isValid()) {
        const QSize target = KioskMediaRules::decodeSize(_fit, _boxInDevicePixels(), original);
        if (target.isValid() && target != original)
            _movie->setScaledSize(target);
    }
    // Frames are decoded again on each loop instead of being kept, trading processor time for
    // memory.
    _movie->setCacheMode(QMovie::CacheNone);
    const quint64 generation = _generation;
    connect(_movie.get(), &QMovie::frameChanged, this, [this, generation, original] {
        if (!_movie || generation != _generation)
            return;
        const QImage frame = _movie->currentImage();
        if (frame.isNull())
            return;
        _image = frame;
        _imageSource = _source;
        // Reports the size before scaling, or the frame's own size if the format did not tell it.
        _setNaturalSize(original.isValid() ? QSizeF(original) : QSizeF(frame.size()));
        _setStatus(Status::Ready);
        update();
    });
    connect(_movie.get(), &QMovie::error, this, [this, generation] {
        // An error after the first frame leaves the last good frame on show.
        if (generation == _generation && _status != Status::Ready)
            _fail(generation);
    });
    _movie->start();
}

void KioskImageView::_deliver(quint64 generation, QImage image, QSize original) {
    if (generation != _generation)
        return;
    if (image.isNull()) {
        _fail(generation);
        return;
    }
    _image = std::move(image);
    _imageSource = _source;
    // _naturalSize keeps the original size, not the decoded one, because _needsSharperDecode()
    // computes from it.
    _setNaturalSize(QSizeF(original));
    _setStatus(Status::Ready);
    update();
}

void KioskImageView::_fail(quint64 generation) {
    if (generation != _generation)
        return;
    // Clearing _imageSource as well makes a later load of the same source start from Loading
    // again.
    _image = QImage();
    _imageSource = QUrl();
    _setNaturalSize(QSizeF());
    _setStatus(Status::Error);
    update();
}

void KioskImageView::_setStatus(Status status) {
    if (status == _status)
        return;
    _status = status;
    Q_EMIT statusChanged();
}

void KioskImageView::_setNaturalSize(QSizeF size) {
    if (size == _naturalSize)
        return;
    _naturalSize = size;
    Q_EMIT naturalSizeChanged();
}

void KioskImageView::paint(QPainter* painter) {
    paintImage(*painter, _image, boundingRect(), _fit, KioskMediaRules::alignmentPoint(_alignment),
               _cornerRadius, _oval, _contentScale, _contentShiftX);
}

void KioskImageView::paintImage(QPainter& painter, const QImage& image, const QRectF& bounds,
                                KioskImageFit fit, QPointF alignment, double cornerRadius, bool oval,
                                double contentScale, double contentShiftX) {
    if (image.isNull() || bounds.isEmpty())
        return;
    QRectF rect = KioskMediaRules::paintedRect(fit, alignment, bounds.size(), QSizeF(image.size()))
                      .translated(bounds.topLeft());
    if (contentScale != 1 || contentShiftX != 0) {
        const QPointF c = bounds.center();
        // Scales about the box's centre, then shifts. For a 200 x 100 box filled by the picture,
        // scale 1.1 gives a top left of (-10, -5) and a size of 220 x 110; a shift of 6 moves the
        // left edge to -4.
        rect = QRectF(c + (rect.topLeft() - c) * contentScale, rect.size() * contentScale)
                   .translated(contentShiftX, 0);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Filling a path with the picture as its brush lets antialiasing smooth the curved edge.
    if (oval || cornerRadius > 0) {
        QPainterPath shape;
        if (oval) {
            shape.addEllipse(bounds);
        } else {
            // Half the shorter side is the limit: a radius of 50 in a 200 x 60 box becomes 30,
            // giving round ends.
            const double r = std::min(cornerRadius, std::min(bounds.width(), bounds.height()) / 2);
            shape.addRoundedRect(bounds, r, r);
        }
        // An image brush repeats beyond its edges, so where the picture does not cover the box the
        // shape is cut down to it; otherwise copies would fill the gaps.
        if (!rect.contains(bounds)) {
            QPainterPath picture;
            picture.addRect(rect);
            shape = shape.intersected(picture);
        }
        QBrush brush(image);
        QTransform transform;
        transform.translate(rect.x(), rect.y());
        // Maps image pixels onto rect: an 800 pixel wide image drawn 200 wide is scaled by 0.25,
        // then moved to rect's corner.
        transform.scale(rect.width() / image.width(), rect.height() / image.height());
        brush.setTransform(transform);
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        painter.drawPath(shape);
    } else {
        // The picture can be larger than the box, through its fit or contentScale. Intersecting
        // respects a clip the caller has already set.
        painter.setClipRect(bounds, Qt::IntersectClip);
        painter.drawImage(rect, image);
    }
    painter.restore();
}

} // namespace qorva
