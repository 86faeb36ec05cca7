/*
 * Draws the shadows of a rounded box from blurred images. layoutFor decides for one shadow where
 * its image goes and whether a small tile can be stretched, and takes the image from a cache
 * shared by all items. updatePaintNode turns these layouts into scene graph nodes, or into a
 * single image made by render under the software renderer. The setters and size changes mark the
 * item dirty and request an update; the nodes are rebuilt at the next updatePaintNode call.
 */
#include "widgets/kiosk_box_shadows.h"

#include "widgets/kiosk_blur.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNinePatchNode>
#include <QSGRendererInterface>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace qorva {

namespace {

// The shape (a rounded rectangle of `shape` at `origin`) in `color`, blurred by `sigma`, on an
// image of `size`.
QImage blurredShape(QSize size, QRectF shape, double radius, double sigma, QColor color) {
    QImage mask(size, QImage::Format_Alpha8);
    // A new QImage has undefined contents, so the mask must be cleared before drawing.
    mask.fill(0);
    {
        // The block ends the painter before the mask is read by the blur.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 255));
        p.drawRoundedRect(shape, radius, radius);
    }
    return KioskBlur::colorize(KioskBlur::blurAlpha(mask, sigma), color);
}

// Guards the cache: updatePaintNode may run on a render thread, and several windows can have one
// each.
QMutex cacheMutex;
// The budget is counted in bytes, 8 MiB, since each entry is inserted with its image's size as its
// cost.
QCache<QString, QImage>& imageCache() {
    static QCache<QString, QImage> cache(8 * 1024 * 1024);
    return cache;
}

QImage cachedBlurredShape(QSize size, QRectF shape, double radius, double sigma, QColor color) {
    // The key holds each argument blurredShape depends on. An argument added there must be added
    // here, or different shadows would share an image.
    const QString key = QStringLiteral("%1x%2/%3,%4,%5x%6/%7/%8/%9")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(shape.x())
                            .arg(shape.y())
                            .arg(shape.width())
                            .arg(shape.height())
                            .arg(radius)
                            .arg(sigma)
                            .arg(color.rgba(), 8, 16);
    // Held while the image is drawn as well, so two threads do not render the same shape twice.
    QMutexLocker lock(&cacheMutex);
    // The cache owns the object and may delete it at a later insert, so a QImage is returned by
    // value; this shares the pixels and copies none.
    if (const QImage* hit = imageCache().object(key))
        return *hit;
    QImage image = blurredShape(size, shape, radius, sigma, color);
    const qsizetype cost = std::max<qsizetype>(1, image.sizeInBytes());
    // The cache takes ownership and deletes an entry at once if it exceeds the whole budget. That
    // is why the local image is returned and not the inserted pointer.
    imageCache().insert(key, new QImage(image), cost);
    return image;
}

// The shadows' nodes; each owns its texture (a nine-patch node takes the texture it is given).
class ShadowRootNode : public QSGNode {};

} // namespace

KioskBoxShadowsItem::KioskBoxShadowsItem(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag the scene graph does not call updatePaintNode.
    setFlag(ItemHasContents);
}

QVariantList KioskBoxShadowsItem::shadowValues() const {
    QVariantList values;
    for (const KioskBoxShadow& shadow : _shadows)
        values.append(QVariant::fromValue(shadow));
    return values;
}

void KioskBoxShadowsItem::setShadowValues(const QVariantList& values) {
    QList<KioskBoxShadow> shadows;
    // Entries of another type are skipped, so the stored list can be shorter than the one given.
    for (const QVariant& value : values)
        if (value.metaType() == QMetaType::fromType<KioskBoxShadow>())
            shadows.append(value.value<KioskBoxShadow>());
    setShadows(shadows);
}

void KioskBoxShadowsItem::setShadows(const QList<KioskBoxShadow>& shadows) {
    _shadows = shadows;
    _dirty = true;
    Q_EMIT shadowsChanged();
    update();
}

void KioskBoxShadowsItem::setRadius(double radius) {
    // qFuzzyCompare is relative and unusable around 0; adding 1 to both sides makes a radius of 0
    // comparable.
    if (qFuzzyCompare(radius + 1, _radius + 1))
        return;
    _radius = radius;
    _dirty = true;
    Q_EMIT radiusChanged();
    update();
}

void KioskBoxShadowsItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone needs no new images, as the layouts are in the item's own coordinates.
    if (newGeometry.size() != oldGeometry.size()) {
        _dirty = true;
        update();
    }
}

double KioskBoxShadowsItem::sigmaForBlurRadius(double blurRadius) {
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0;
}

KioskBoxShadowsItem::Layout KioskBoxShadowsItem::layoutFor(const KioskBoxShadow& shadow, QSizeF boxSize,
                                                           double radius) {
    Layout layout;
    // The offset moves the box's rectangle and the spread grows it on all sides; a negative spread
    // shrinks it and can leave nothing.
    const QRectF shape =
        QRectF(QPointF(shadow.offsetX, shadow.offsetY), boxSize)
            .adjusted(-shadow.spreadRadius, -shadow.spreadRadius, shadow.spreadRadius, shadow.spreadRadius);
    // The layout returned here has a null image, which the callers take as nothing to draw.
    if (shape.width() <= 0 || shape.height() <= 0 || shadow.color.alpha() == 0)
        return layout;
    const double r =
        std::clamp(radius + shadow.spreadRadius, 0.0, std::min(shape.width(), shape.height()) / 2);
    const double sigma = sigmaForBlurRadius(shadow.blurRadius);
    // Beyond three sigma a Gaussian is practically zero, so this margin holds the visible blur. A
    // blur radius of 24 gives sigma 14.36 and a margin of 44.
    const int margin = static_cast<int>(std::ceil(3 * sigma));
    const int corner = static_cast<int>(std::ceil(r)) + margin; // from the shape's edge inwards
    // Two corners plus one pixel. With r 20 and margin 44, corner is 64 and tileShape 129; the
    // tile becomes 217 wide with padding 108, leaving one middle pixel to stretch.
    const int tileShape = 2 * corner + 1;
    layout.bounds = shape.adjusted(-margin, -margin, margin, margin);
    // The shape must be large enough for the blurred corners not to meet. The tile does not depend
    // on the box's size, so boxes of different sizes with the same r and shadow share one cached
    // image.
    if (shape.width() >= tileShape && shape.height() >= tileShape) {
        const int tile = tileShape + 2 * margin;
        layout.image = cachedBlurredShape(QSize(tile, tile), QRectF(margin, margin, tileShape, tileShape), r,
                                          sigma, shadow.color);
        layout.ninePatch = true;
        layout.padding = corner + margin;
        return layout;
    }
    // A smaller shape gets an image of its own, rounded up to whole pixels and cached for that
    // size.
    const QSize size(static_cast<int>(std::ceil(layout.bounds.width())),
                     static_cast<int>(std::ceil(layout.bounds.height())));
    layout.image = cachedBlurredShape(size, QRectF(margin, margin, shape.width(), shape.height()), r, sigma,
                                      shadow.color);
    return layout;
}

QImage KioskBoxShadowsItem::render(const QList<KioskBoxShadow>& shadows, QSizeF boxSize, double radius,
                                   QPointF boxOrigin, QSize canvas) {
    QImage out(canvas, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const KioskBoxShadow& shadow : shadows) {
        const Layout layout = layoutFor(shadow, boxSize, radius);
        if (layout.image.isNull())
            continue;
        const QRectF target = layout.bounds.translated(boxOrigin);
        if (!layout.ninePatch) {
            painter.drawImage(target, layout.image);
            continue;
        }
        // The nine pieces: corners as they are, edges and middle stretched.
        const double p = layout.padding;
        const double tw = layout.image.width();
        const double th = layout.image.height();
        // For a 300 x 200 box with offset 0, margin 44 and padding 108, xs is -44, 64, 236, 344
        // with the box at the origin, and us is 0, 108, 109, 217.
        const double xs[4] = {target.left(), target.left() + p, target.right() - p, target.right()};
        const double ys[4] = {target.top(), target.top() + p, target.bottom() - p, target.bottom()};
        const double us[4] = {0, p, tw - p, tw};
        const double vs[4] = {0, p, th - p, th};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                painter.drawImage(QRectF(QPointF(xs[i], ys[j]), QPointF(xs[i + 1], ys[j + 1])), layout.image,
                                  QRectF(QPointF(us[i], vs[j]), QPointF(us[i + 1], vs[j + 1])));
    }
    return out;
}

QSGNode* KioskBoxShadowsItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    auto* root = static_cast<ShadowRootNode*>(oldNode);
    // An unchanged item keeps its nodes and textures, so nothing is uploaded again.
    if (root && !_dirty)
        return root;
    _dirty = false;
    QQuickWindow* win = window();
    // The software scene graph draws nodes added under a node that is already on screen once
    // more at the window's origin, where they stay: there, the shadows are one image node made
    // once, whose texture is replaced in place.
    if (win && win->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        if (!root)
            root = new ShadowRootNode;
        QRectF area;
        for (const KioskBoxShadow& shadow : _shadows) {
            const Layout layout = layoutFor(shadow, size(), _radius);
            if (!layout.image.isNull())
                area |= layout.bounds;
        }
        // Widened to whole pixels so that the image is drawn at its own size, without resampling.
        QRect canvas = area.toAlignedRect();
        // With nothing to draw, a transparent pixel takes the place of the previous shadow, so the
        // node stays and the old image disappears. Otherwise the box is shifted by the canvas
        // corner: a canvas starting at (-44, -36) puts it at (44, 36).
        QImage image = canvas.isEmpty()
                           ? QImage(1, 1, QImage::Format_ARGB32_Premultiplied)
                           : render(_shadows, size(), _radius, -QPointF(canvas.topLeft()), canvas.size());
        if (canvas.isEmpty()) {
            image.fill(Qt::transparent);
            canvas = QRect(0, 0, 1, 1);
        }
        QSGTexture* texture = win->createTextureFromImage(image);
        if (!texture)
            return root;
        auto* node = static_cast<QSGImageNode*>(root->firstChild());
        if (!node) {
            node = win->createImageNode();
            // As owner, the node deletes the old texture when setTexture replaces it on a later
            // pass.
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Linear);
            root->appendChildNode(node);
        }
        node->setTexture(texture);
        node->setRect(canvas);
        return root;
    }
    if (!root)
        root = new ShadowRootNode;
    // Other renderers get fresh children at each change. A child is detached before it is deleted,
    // and its texture goes with it.
    while (QSGNode* child = root->firstChild()) {
        root->removeChildNode(child);
        delete child;
    }
    if (!win)
        return root;
    for (const KioskBoxShadow& shadow : _shadows) {
        const Layout layout = layoutFor(shadow, size(), _radius);
        if (layout.image.isNull())
            continue;
        QSGTexture* texture = win->createTextureFromImage(layout.image);
        if (!texture)
            continue;
        texture->setFiltering(QSGTexture::Linear);
        if (layout.ninePatch) {
            QSGNinePatchNode* node = win->createNinePatchNode();
            node->setTexture(texture);
            node->setBounds(layout.bounds);
            // One image pixel equals one unit of the item, so the padding measured in the tile
            // also holds for the bounds.
            node->setDevicePixelRatio(1.0);
            node->setPadding(layout.padding, layout.padding, layout.padding, layout.padding);
            // The node builds its geometry here, so this has to follow the setters above.
            node->update();
            root->appendChildNode(node);
        } else {
            QSGImageNode* node = win->createImageNode();
            node->setTexture(texture);
            node->setOwnsTexture(true);
            node->setRect(layout.bounds);
            node->setFiltering(QSGTexture::Linear);
            root->appendChildNode(node);
        }
    }
    return root;
}

} // namespace qorva
