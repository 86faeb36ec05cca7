#pragma once

// KioskImageView: one image drawn into its box by a fit and an alignment, optionally clipped to
// rounded corners or to an oval (anti-aliased, without shaders). Decoding runs off the UI
// thread, at the size the box needs (never above the image's own); a download goes through the
// QML engine's network access. When the source changes, the previous image stays on screen
// until the new one is decoded. Animated media (GIF, animated WebP) plays its frames.

#include "widgets/kiosk_media_rules.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QMovie;
class QNetworkReply;
class QBuffer;

namespace qorva {

class KioskImageView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // qrc:, file: or http(s): URL; empty shows nothing.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    // "contain", "cover", "fill", "fitWidth", "fitHeight".
    Q_PROPERTY(QString fit READ fit WRITE setFit NOTIFY fitChanged)
    // Qt alignment flags; centred by default.
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    // Rounded corners of this radius (limited to half the shorter side); 0: square.
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    // Clipped to the oval inscribed in the box (wins over cornerRadius).
    Q_PROPERTY(bool oval READ oval WRITE setOval NOTIFY ovalChanged)
    // Plays the frames of animated media.
    Q_PROPERTY(bool animated READ animated WRITE setAnimated NOTIFY animatedChanged)
    // A motion drawn inside the clip: the picture scaled about the box's centre, then shifted
    // to the right (1 and 0: none).
    Q_PROPERTY(double contentScale READ contentScale WRITE setContentScale NOTIFY contentMotionChanged)
    Q_PROPERTY(double contentShiftX READ contentShiftX WRITE setContentShiftX NOTIFY contentMotionChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // The image's own size once known (0 x 0 before).
    Q_PROPERTY(QSizeF naturalSize READ naturalSize NOTIFY naturalSizeChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit KioskImageView(QQuickItem* parent = nullptr);
    ~KioskImageView() override;

    QUrl source() const { return _source; }
    void setSource(const QUrl& source);
    QString fit() const { return _fitName; }
    void setFit(const QString& fit);
    int alignment() const { return _alignment; }
    void setAlignment(int alignment);
    double cornerRadius() const { return _cornerRadius; }
    void setCornerRadius(double radius);
    bool oval() const { return _oval; }
    void setOval(bool oval);
    bool animated() const { return _animated; }
    void setAnimated(bool animated);
    double contentScale() const { return _contentScale; }
    void setContentScale(double scale);
    double contentShiftX() const { return _contentShiftX; }
    void setContentShiftX(double shift);
    Status status() const { return _status; }
    QSizeF naturalSize() const { return _naturalSize; }
    // The image on screen (the current frame of animated media).
    QImage currentImage() const { return _image; }

    void paint(QPainter* painter) override;

    // Draws `image` into `bounds` as the item does.
    static void paintImage(QPainter& painter, const QImage& image, const QRectF& bounds, KioskImageFit fit,
                           QPointF alignment, double cornerRadius, bool oval, double contentScale = 1,
                           double contentShiftX = 0);

Q_SIGNALS:
    void sourceChanged();
    void fitChanged();
    void alignmentChanged();
    void cornerRadiusChanged();
    void ovalChanged();
    void animatedChanged();
    void contentMotionChanged();
    void statusChanged();
    void naturalSizeChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void _scheduleLoad();
    void _load();
    void _decode(QByteArray bytes, QString fileName);
    void _deliver(quint64 generation, QImage image, QSize original);
    void _fail(quint64 generation);
    void _startMovie(QByteArray bytes, QString fileName);
    void _stopTransfers();
    void _setStatus(Status status);
    void _setNaturalSize(QSizeF size);
    QSizeF _boxInDevicePixels() const;
    bool _needsSharperDecode() const;

    QUrl _source;
    QString _fitName = QStringLiteral("contain");
    KioskImageFit _fit = KioskImageFit::contain;
    int _alignment = Qt::AlignCenter;
    double _cornerRadius = 0;
    bool _oval = false;
    bool _animated = false;
    double _contentScale = 1;
    double _contentShiftX = 0;
    Status _status = Status::Null;
    QSizeF _naturalSize;
    QImage _image;
    QUrl _imageSource;       // the source the image on screen came from
    QByteArray _sourceBytes; // a downloaded file, kept to decode it sharper later
    quint64 _generation = 0;
    bool _loadScheduled = false;
    QPointer<QNetworkReply> _reply;
    std::unique_ptr<QMovie> _movie;
    std::unique_ptr<QBuffer> _movieBuffer;
};

} // namespace qorva
