#pragma once

// The painted pieces of the tactile primitives: the countdown ring's arc and track, and the
// dashed divider. Each draws with QPainter (testable into a QImage) and repaints on any change
// of what it draws.

#include <QColor>
#include <QLineF>
#include <QList>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace qorva {

// The tactile card's press rules.
struct KioskTactileCardRules {
    KioskTactileCardRules() = delete;
    static constexpr double pressedScale = 0.968;
    static constexpr int scaleMs = 110;
    static constexpr int surfaceMs = 200;
    // 1 when animations are disabled, the card is not pressed or has no action; else `pressedScale`.
    static double scale(bool pressed, bool interactive, bool animationsDisabled, double pressedScale);
    // The press highlight on a fill: the fill's contrast ink at 10 %.
    static QColor highlightOn(QColor fill);
};

class KioskTactileRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskTactileRules)
    QML_SINGLETON
    Q_PROPERTY(double pressedScale READ pressedScale CONSTANT)
    Q_PROPERTY(int scaleMs READ scaleMs CONSTANT)
    Q_PROPERTY(int surfaceMs READ surfaceMs CONSTANT)
public:
    using QObject::QObject;
    double pressedScale() const { return KioskTactileCardRules::pressedScale; }
    int scaleMs() const { return KioskTactileCardRules::scaleMs; }
    int surfaceMs() const { return KioskTactileCardRules::surfaceMs; }
    Q_INVOKABLE double cardScale(bool pressed, bool interactive, bool animationsDisabled,
                                 double pressedScale) const {
        return KioskTactileCardRules::scale(pressed, interactive, animationsDisabled, pressedScale);
    }
    Q_INVOKABLE QColor highlightOn(const QColor& fill) const {
        return KioskTactileCardRules::highlightOn(fill);
    }
    Q_INVOKABLE double clampProgress(double progress) const;
};

struct KioskRingGeometry {
    QPointF centre;
    double radius = 0;
    double sweepDegrees = 0; // clockwise from twelve o'clock; 0: no arc
    bool drawsTrack = false;
};

struct KioskCountdownRingRules {
    KioskCountdownRingRules() = delete;
    // A progress that is not a number counts as 0; it is limited to 0..1. A stroke wider than the
    // ring (a radius of 0 or less) draws nothing.
    static double clampProgress(double progress);
    static KioskRingGeometry geometry(QSizeF size, double strokeWidth, double progress);
    static void paint(QPainter& painter, QSizeF size, double progress, QColor color, QColor trackColor,
                      double strokeWidth);
};

// The ring and arc of KioskCountdownRing.qml.
class KioskCountdownRingPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY changed)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY changed)

public:
    explicit KioskCountdownRingPainter(QQuickItem* parent = nullptr);
    double progress() const { return _progress; }
    void setProgress(double progress);
    QColor color() const { return _color; }
    void setColor(const QColor& color);
    QColor trackColor() const { return _trackColor; }
    void setTrackColor(const QColor& color);
    double strokeWidth() const { return _strokeWidth; }
    void setStrokeWidth(double width);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    double _progress = 0;
    QColor _color;
    QColor _trackColor;
    double _strokeWidth = 3;
};

struct KioskDashedDividerRules {
    KioskDashedDividerRules() = delete;
    // The dashes' start and end x along a width: from 0 every dash + gap while x < width, each
    // cut at the width. A dash length of 0 or less, or a period of 0 or less, gives none.
    static QList<QLineF> dashes(double width, double height, double dashLength, double gapLength);
    static void paint(QPainter& painter, QSizeF size, QColor color, double dashLength, double gapLength,
                      double thickness);
};

// A horizontal dashed line as wide as it is laid out and `thickness` high.
class KioskDashedDivider : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double dashLength READ dashLength WRITE setDashLength NOTIFY changed)
    Q_PROPERTY(double gapLength READ gapLength WRITE setGapLength NOTIFY changed)
    Q_PROPERTY(double thickness READ thickness WRITE setThickness NOTIFY changed)

public:
    explicit KioskDashedDivider(QQuickItem* parent = nullptr);
    QColor color() const { return _color; }
    void setColor(const QColor& color);
    double dashLength() const { return _dashLength; }
    void setDashLength(double length);
    double gapLength() const { return _gapLength; }
    void setGapLength(double length);
    double thickness() const { return _thickness; }
    void setThickness(double thickness);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QColor _color;
    double _dashLength = 6;
    double _gapLength = 5;
    double _thickness = 1.4;
};

} // namespace qorva
