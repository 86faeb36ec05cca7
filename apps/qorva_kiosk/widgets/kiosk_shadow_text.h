#pragma once

// KioskShadowText: a block of text with a blurred drop shadow and an optional light sweep,
// drawn without shaders. It wraps at `textWidth`, keeps at most `maximumLineCount` lines (and
// no more than fit in `maximumHeight`) and ends a cut text with an ellipsis. The item is larger
// than the text by `margin` on every side, so that the shadow is not cut: place it `margin`
// up and to the left of where the text goes (KioskTitleText.qml does).
//
// The sweep is a band of white across the glyphs only (composed over them), from
// (sweepCenter - 0.35, -0.3) to (sweepCenter + 0.35, 0.3) in the text box's alignment
// coordinates (-1..1), transparent, white at `sweepOpacity`, transparent.

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class KioskShadowText : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY layoutChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY layoutChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    // Qt.AlignLeft, Qt.AlignHCenter or Qt.AlignRight (mirrored when rightToLeft).
    Q_PROPERTY(
        int horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment NOTIFY layoutChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY layoutChanged)
    Q_PROPERTY(double textWidth READ textWidth WRITE setTextWidth NOTIFY layoutChanged)
    Q_PROPERTY(int maximumLineCount READ maximumLineCount WRITE setMaximumLineCount NOTIFY layoutChanged)
    // 0 or below: no limit.
    Q_PROPERTY(double maximumHeight READ maximumHeight WRITE setMaximumHeight NOTIFY layoutChanged)
    // Line height as a multiple of the font's pixel size; 0: the font's own.
    Q_PROPERTY(double lineHeight READ lineHeight WRITE setLineHeight NOTIFY layoutChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY appearanceChanged)
    Q_PROPERTY(double shadowOffsetY READ shadowOffsetY WRITE setShadowOffsetY NOTIFY appearanceChanged)
    Q_PROPERTY(double shadowBlur READ shadowBlur WRITE setShadowBlur NOTIFY layoutChanged)
    Q_PROPERTY(double sweepCenter READ sweepCenter WRITE setSweepCenter NOTIFY appearanceChanged)
    // 0: no sweep.
    Q_PROPERTY(double sweepOpacity READ sweepOpacity WRITE setSweepOpacity NOTIFY appearanceChanged)
    // The laid-out text's size.
    Q_PROPERTY(double textHeight READ textHeight NOTIFY layoutChanged)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY layoutChanged)
    Q_PROPERTY(double margin READ margin NOTIFY layoutChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY layoutChanged)
    Q_PROPERTY(bool truncated READ truncated NOTIFY layoutChanged)

public:
    explicit KioskShadowText(QQuickItem* parent = nullptr);

    QString text() const { return _text; }
    void setText(const QString& text);
    QFont font() const { return _font; }
    void setFont(const QFont& font);
    QColor color() const { return _color; }
    void setColor(const QColor& color);
    int horizontalAlignment() const { return _alignment; }
    void setHorizontalAlignment(int alignment);
    bool rightToLeft() const { return _rtl; }
    void setRightToLeft(bool rtl);
    double textWidth() const { return _textWidth; }
    void setTextWidth(double width);
    int maximumLineCount() const { return _maxLines; }
    void setMaximumLineCount(int lines);
    double maximumHeight() const { return _maxHeight; }
    void setMaximumHeight(double height);
    double lineHeight() const { return _lineHeight; }
    void setLineHeight(double height);
    QColor shadowColor() const { return _shadowColor; }
    void setShadowColor(const QColor& color);
    double shadowOffsetY() const { return _shadowOffsetY; }
    void setShadowOffsetY(double offset);
    double shadowBlur() const { return _shadowBlur; }
    void setShadowBlur(double blur);
    double sweepCenter() const { return _sweepCenter; }
    void setSweepCenter(double center);
    double sweepOpacity() const { return _sweepOpacity; }
    void setSweepOpacity(double opacity);

    double textHeight() const { return _textHeight; }
    double contentWidth() const { return _contentWidth; }
    double margin() const { return _margin; }
    int lineCount() const { return static_cast<int>(_lines.size()); }
    bool truncated() const { return _truncated; }
    // The lines as laid out (an elided last line ends with "…").
    QStringList lineTexts() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void layoutChanged();
    void appearanceChanged();

private:
    struct Line {
        QString text;
        double y = 0; // top, in the text box
        double width = 0;
    };
    void _relayout();
    void _changed();
    QFont _font;
    QString _text;
    QColor _color = Qt::white;
    int _alignment = Qt::AlignLeft;
    bool _rtl = false;
    double _textWidth = 0;
    int _maxLines = 4;
    double _maxHeight = 0;
    double _lineHeight = 0;
    QColor _shadowColor = Qt::transparent;
    double _shadowOffsetY = 0;
    double _shadowBlur = 0;
    double _sweepCenter = 0;
    double _sweepOpacity = 0;
    std::vector<Line> _lines;
    double _lineAdvance = 0;
    double _textHeight = 0;
    double _contentWidth = 0;
    double _margin = 0;
    bool _truncated = false;
};

} // namespace qorva
