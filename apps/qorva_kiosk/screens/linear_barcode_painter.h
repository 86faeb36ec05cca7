#pragma once

// The bar pattern of the success ticket: a pattern of the kiosk's own (no standard symbology)
// drawn from the barcode text. Each UTF-16 code unit gives four module widths from its bits
// (c & 3, bit 2, bit 3 and bit 5, each plus one), between a start and an end guard of 2, 1, 1, 2;
// entries at even positions are bars, odd ones spaces. The pattern is always drawn from the left
// edge, in either language, dark on the ticket's white box.

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class LinearBarcodePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The barcode text, already trimmed by the caller.
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    // The same dark ink in every palette.
    Q_PROPERTY(QColor barColor READ barColor CONSTANT)

public:
    // 0xFF181411 in every palette.
    static constexpr QRgb kBarColor = 0xFF181411;
    // The guards and the smallest sum the module width is divided by.
    static constexpr int kMinModuleSum = 12;

    explicit LinearBarcodePainter(QQuickItem* parent = nullptr);

    const QString& code() const { return _code; }
    void setCode(const QString& code);
    static QColor barColor() { return QColor::fromRgba(kBarColor); }

    // The module widths (each 1 to 4) of `code`, guards included, from the left.
    static QList<int> moduleWidths(const QString& code);
    // The bars of `code` on a canvas of `canvas` size, from the left edge, each from the top to
    // the bottom of the canvas. None for an empty canvas.
    static QList<QRectF> barRects(const QString& code, const QSizeF& canvas);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void codeChanged();

private:
    QString _code;
};

} // namespace qorva
