#pragma once

// KioskBoxShadows: the shadows of a rounded box, drawn without shaders. Lay it over the box that
// casts them (same position and size, below the box); each shadow of the list (the theme's
// `cardShadows`, `dockShadows` or `accentGlow`) is the box's shape moved by its offset, grown
// by its spread and blurred by its blur radius, in its colour. The blurred shape is a small
// cached image stretched as a nine-patch, so a card's shadow costs a few kilobytes whatever its
// size.

#include "theme/kiosk_theme_tokens.h"

#include <QImage>
#include <QList>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class KioskBoxShadowsItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskBoxShadows)
    // A list of kioskBoxShadow values, drawn in order (the first lowest).
    Q_PROPERTY(QVariantList shadows READ shadowValues WRITE setShadowValues NOTIFY shadowsChanged)
    // The box's corner radius (limited to half its shorter side).
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit KioskBoxShadowsItem(QQuickItem* parent = nullptr);

    QVariantList shadowValues() const;
    void setShadowValues(const QVariantList& values);
    const QList<KioskBoxShadow>& shadows() const { return _shadows; }
    void setShadows(const QList<KioskBoxShadow>& shadows);
    double radius() const { return _radius; }
    void setRadius(double radius);

    // The usual conversion of a blur radius to the Gaussian's standard deviation (1/sqrt(3)
    // of the radius plus half a pixel); 0 for no blur.
    static double sigmaForBlurRadius(double blurRadius);

    // How one shadow is drawn for a box of `boxSize`.
    struct Layout {
        QRectF bounds; // where the image goes, in the item's coordinates
        QImage image;  // the blurred shape (a nine-patch tile when `ninePatch`)
        bool ninePatch = false;
        double padding = 0; // the nine-patch border, in image pixels, on all four sides
    };
    static Layout layoutFor(const KioskBoxShadow& shadow, QSizeF boxSize, double radius);

    // The whole shadow of a box as one image with the box at `boxOrigin` (for tests and
    // grabs): every shadow of the list painted as the item would.
    static QImage render(const QList<KioskBoxShadow>& shadows, QSizeF boxSize, double radius,
                         QPointF boxOrigin, QSize canvas);

Q_SIGNALS:
    void shadowsChanged();
    void radiusChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QList<KioskBoxShadow> _shadows;
    double _radius = 0;
    bool _dirty = true;
};

} // namespace qorva
