/*
 * Lays text out into lines that are measured once and then drawn by hand, with a blurred shadow
 * beneath and a light band across the glyphs. A setter that changes the measurements runs
 * _relayout(), which refills _lines, the text size, _margin and the implicit size; the other
 * setters only ask for a repaint. paint() reads those results without laying out again, so
 * _relayout() must have run after the last change of font, text or limits. It draws the glyphs
 * into a transparent image first, because both the sweep and the shadow are derived from that
 * image's alpha.
 */
#include "widgets/kiosk_shadow_text.h"

#include "widgets/kiosk_blur.h"
#include "widgets/kiosk_box_shadows.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace qorva {

// Laying out here gives the item a margin and an implicit size that match its defaults even if no
// setter is ever called.
KioskShadowText::KioskShadowText(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    _relayout();
}

// Generates one setter per property. An unchanged value returns early, so nothing is emitted or
// repainted. The layout runs before the signal, so that handlers reading textHeight, margin or
// lineCount get the new values.
#define QORVA_SETTER(name, member, type, signal, relayout)                                                   \
    void KioskShadowText::name(type value) {                                                                 \
        if (member == value)                                                                                 \
            return;                                                                                          \
        member = value;                                                                                      \
        if (relayout)                                                                                        \
            _relayout();                                                                                     \
        Q_EMIT signal();                                                                                     \
        update();                                                                                            \
    }

// The last argument says whether the value affects measurement. Colours and the sweep do not, so
// animating sweepCenter costs a repaint but no layout. The shadow's offset and blur do, because
// _margin is computed from them.
QORVA_SETTER(setText, _text, const QString&, layoutChanged, true)
QORVA_SETTER(setFont, _font, const QFont&, layoutChanged, true)
QORVA_SETTER(setColor, _color, const QColor&, appearanceChanged, false)
QORVA_SETTER(setHorizontalAlignment, _alignment, int, layoutChanged, true)
QORVA_SETTER(setRightToLeft, _rtl, bool, layoutChanged, true)
QORVA_SETTER(setTextWidth, _textWidth, double, layoutChanged, true)
QORVA_SETTER(setMaximumLineCount, _maxLines, int, layoutChanged, true)
QORVA_SETTER(setMaximumHeight, _maxHeight, double, layoutChanged, true)
QORVA_SETTER(setLineHeight, _lineHeight, double, layoutChanged, true)
QORVA_SETTER(setShadowColor, _shadowColor, const QColor&, appearanceChanged, false)
QORVA_SETTER(setShadowOffsetY, _shadowOffsetY, double, layoutChanged, true)
QORVA_SETTER(setShadowBlur, _shadowBlur, double, layoutChanged, true)
QORVA_SETTER(setSweepCenter, _sweepCenter, double, appearanceChanged, false)
QORVA_SETTER(setSweepOpacity, _sweepOpacity, double, appearanceChanged, false)
#undef QORVA_SETTER

QStringList KioskShadowText::lineTexts() const {
    QStringList texts;
    for (const Line& line : _lines)
        texts.append(line.text);
    return texts;
}

void KioskShadowText::_relayout() {
    const QFontMetricsF metrics(_font);
    // pixelSize() is -1 for a font sized in points, so the size is then converted at 96 dots per
    // inch: 12 pt gives 16 px.
    const double pixelSize = _font.pixelSize() > 0 ? _font.pixelSize() : _font.pointSizeF() * 96.0 / 72.0;
    _lineAdvance = _lineHeight > 0 ? _lineHeight * pixelSize : metrics.lineSpacing();
    // The tighter of the two limits wins, and a height limit still leaves at least one line. With
    // an advance of 24, a maximum height of 80 allows 3 lines; the small addend keeps an exact fit
    // such as 72 / 24 from rounding down to 2.
    int allowed = _maxLines > 0 ? _maxLines : INT_MAX;
    if (_maxHeight > 0)
        allowed =
            std::min(allowed, std::max(1, static_cast<int>(std::floor(_maxHeight / _lineAdvance + 1e-6))));
    // Without a text width the lines get a width so large that in practice only explicit line
    // breaks split the text.
    const double width = _textWidth > 0 ? _textWidth : 1e6;

    QString text = _text;
    // QTextLayout breaks lines at the Unicode line separator, not at '\n'. The spans below index
    // this converted copy, so the pieces must be cut from it as well.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, _font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(_rtl ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<std::pair<int, int>> spans;
    // Every line is created, even those beyond the limit, because the total number is what decides
    // whether the text is truncated.
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        spans.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();

    _lines.clear();
    _truncated = static_cast<int>(spans.size()) > allowed;
    const int count = std::min(static_cast<int>(spans.size()), allowed);
    _contentWidth = 0;
    for (int i = 0; i < count; ++i) {
        Line line;
        if (_truncated && i == count - 1) {
            // The last kept line takes all the remaining text, not just its own span, so that the
            // elision has the overflow to cut. Separators become spaces because this must stay a
            // single line.
            QString rest = text.mid(spans[i].first);
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            line.text = metrics.elidedText(rest.trimmed(), Qt::ElideRight, width);
        } else {
            line.text = text.mid(spans[i].first, spans[i].second);
            line.text.remove(QChar::LineSeparator);
            // The layout counts the spaces at a wrap point as part of the line. Dropping them
            // keeps them out of line.width, which would otherwise shift right-aligned and centred
            // lines.
            while (line.text.endsWith(QLatin1Char(' ')))
                line.text.chop(1);
        }
        line.y = i * _lineAdvance;
        line.width = metrics.horizontalAdvance(line.text);
        _contentWidth = std::max(_contentWidth, line.width);
        _lines.push_back(line);
    }
    // QTextLayout yields one empty line even for empty text, so the height is set to 0 explicitly
    // in that case.
    _textHeight = _text.isEmpty() ? 0 : count * _lineAdvance;
    const double sigma = KioskBoxShadowsItem::sigmaForBlurRadius(_shadowBlur);
    // Three sigmas cover nearly all of a Gaussian blur. A sigma of 4 with an offset of 2 gives a
    // margin of 14. The offset counts by its absolute value, since the margin is the same on every
    // side.
    _margin = std::ceil(3 * sigma + std::abs(_shadowOffsetY));
    setImplicitSize((_textWidth > 0 ? _textWidth : _contentWidth) + 2 * _margin, _textHeight + 2 * _margin);
}

void KioskShadowText::paint(QPainter* painter) {
    if (_lines.empty() || width() <= 0 || height() <= 0)
        return;
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The layer is sized in physical pixels, rounded up so that a fractional size loses no edge;
    // setting its device pixel ratio lets the drawing below stay in item coordinates.
    const QSize pixels(static_cast<int>(std::ceil(width() * dpr)),
                       static_cast<int>(std::ceil(height() * dpr)));
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    // Must match the width used for the implicit size in _relayout(), or aligned lines would not
    // sit evenly between the margins.
    const double boxWidth = _textWidth > 0 ? _textWidth : _contentWidth;
    {
        // This painter lives in its own block so that it has finished with the layer before the
        // layer is blurred and drawn.
        QPainter p(&layer);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::Antialiasing);
        p.setLayoutDirection(_rtl ? Qt::RightToLeft : Qt::LeftToRight);
        p.setFont(_font);
        p.setPen(_color);
        const QFontMetricsF metrics(_font);
        int align = _alignment & Qt::AlignHorizontal_Mask;
        // Left and right swap for right-to-left text, while centred text stays as it is.
        if (_rtl && (align & Qt::AlignLeft))
            align = Qt::AlignRight;
        else if (_rtl && (align & Qt::AlignRight))
            align = Qt::AlignLeft;
        for (const Line& line : _lines) {
            double x = _margin;
            if (align & Qt::AlignRight)
                x += boxWidth - line.width;
            else if (align & Qt::AlignHCenter)
                x += (boxWidth - line.width) / 2;
            // Centres the font's height within the line advance. With an advance of 24, a height
            // of 20 and an ascent of 16, the baseline lies 2 + 16 = 18 below the line's top. An
            // advance smaller than the font height makes the first term negative, which moves the
            // glyphs up evenly.
            const double baseline =
                _margin + line.y + (_lineAdvance - metrics.height()) / 2 + metrics.ascent();
            p.drawText(QPointF(x, baseline), line.text);
        }
        if (_sweepOpacity > 0) {
            const double h = _textHeight;
            // Maps alignment coordinates to the text box inside the margin: -1 is the left or top
            // edge, 0 the middle, 1 the right or bottom edge. In a box 200 wide, 0.35 lies 135
            // from its left edge.
            auto at = [&](double ax, double ay) {
                return QPointF(_margin + (ax + 1) / 2 * boxWidth, _margin + (ay + 1) / 2 * h);
            };
            QLinearGradient band(at(_sweepCenter - 0.35, -0.3), at(_sweepCenter + 0.35, 0.3));
            QColor white(255, 255, 255, 0);
            band.setColorAt(0, white);
            white.setAlphaF(static_cast<float>(std::clamp(_sweepOpacity, 0.0, 1.0)));
            band.setColorAt(0.5, white);
            white.setAlpha(0);
            band.setColorAt(1, white);
            // SourceAtop paints only where the layer already has coverage and keeps its alpha. The
            // band therefore stays on the glyphs, and the shadow made from that alpha does not
            // change as the sweep moves.
            p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            p.fillRect(QRectF(0, 0, width(), height()), band);
        }
    }
    if (_shadowColor.alpha() > 0) {
        // The blur works on the layer's physical pixels, so sigma is scaled by the device pixel
        // ratio: 4 becomes 8 at a ratio of 2. The shadow is drawn before the layer so that the
        // text lies on top.
        QImage shadow = KioskBlur::colorize(
            KioskBlur::blurAlpha(layer, KioskBoxShadowsItem::sigmaForBlurRadius(_shadowBlur) * dpr),
            _shadowColor);
        shadow.setDevicePixelRatio(dpr);
        painter->drawImage(QPointF(0, _shadowOffsetY), shadow);
    }
    painter->drawImage(QPointF(0, 0), layer);
}

} // namespace qorva
