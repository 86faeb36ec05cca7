/*
 * Works out what the pairing screen cannot take as a plain constant: inks that contrast with the
 * accent and danger colours, fonts, icon glyphs, width classes and scroll bar geometry. The
 * functions are static and keep no state, so a view can call them in bindings with its current
 * sizes. In the scroll bar maths, the result of `scrollThumbSize` feeds `scrollThumbPosition`,
 * while the grab and start functions work on the view's own share.
 */
#include "qorva_pairing_theme.h"

#include "qorva_fonts.h"
#include "qorva_typography.h"
#include "utils/qorva_color_utils.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>
#include <array>
#include <string_view>

namespace qorva {

namespace {

struct Glyph {
    std::string_view name;
    char32_t codepoint;
};

// Code points of the Material Icons fonts (node_modules/material-icons/css/_codepoints.scss).
constexpr std::array kGlyphs = {
    Glyph{"arrow_forward", 0xe5c8}, Glyph{"content_paste", 0xe14f},
    Glyph{"gpp_bad", 0xf012},       Glyph{"lan", 0xeb2f},
    Glyph{"link", 0xe157},          Glyph{"lock", 0xe897},
    Glyph{"lock_open", 0xe898},     Glyph{"pin", 0xf045},
    Glyph{"play_arrow", 0xe037},    Glyph{"point_of_sale", 0xf17e},
    Glyph{"qr_code", 0xef6b},       Glyph{"radar", 0xf04e},
    Glyph{"refresh", 0xe5d5},       Glyph{"touch_app", 0xe913},
    Glyph{"wifi_off", 0xe648},      Glyph{"wifi_tethering", 0xe1e2},
};

} // namespace

QColor QorvaPairingTheme::accentInk() {
    return QColor::fromRgba(QorvaColorUtils::contrastInkOn(kAccent));
}

QColor QorvaPairingTheme::dangerInk() {
    return QColor::fromRgba(QorvaColorUtils::contrastInkOn(kDanger));
}

QString QorvaPairingTheme::fontFamily() {
    return QorvaFonts::familyFor(QString::fromLatin1(QorvaFonts::plusJakartaSans));
}

QString QorvaPairingTheme::iconFontFamily() {
    return QString::fromLatin1(QorvaFonts::materialIconsRound);
}

bool QorvaPairingTheme::isWide(double availableWidth) {
    return availableWidth >= kWideMinWidth;
}

bool QorvaPairingTheme::isCapped(double availableWidth) {
    return availableWidth >= kCapMinWidth;
}

// A negative width counts as 0. The content narrows at the threshold: 1439 gives 1439, but 1440
// gives 1320.
double QorvaPairingTheme::wideContentWidth(double availableWidth) {
    const double width = std::max(0.0, availableWidth);
    return isCapped(width) ? std::min(width, kCappedWidth) : width;
}

bool QorvaPairingTheme::isNarrow(double windowWidth) {
    return windowWidth < kNarrowBelow;
}

bool QorvaPairingTheme::isCompactCard(double windowWidth, double cardWidth) {
    return windowWidth < kCompactCardWindowBelow || cardWidth < kCompactCardBelow;
}

// Scales the colour's existing alpha, so the result is never more opaque than the input: 0.5 of a
// half-transparent colour gives about 0.25.
QColor QorvaPairingTheme::tint(const QColor& color, double opacity) {
    QColor c = color;
    c.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0) * color.alphaF()));
    return c;
}

QFont QorvaPairingTheme::font(double pixelSize, int weight, bool tabular, double letterSpacing) {
    QFont base;
    base.setFamilies({fontFamily()});
    // QFont rejects pixel sizes of 0 or less, so 0.3 becomes 1 rather than rounding to 0.
    base.setPixelSize(qMax(1, qRound(pixelSize)));
    base.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    if (letterSpacing != 0)
        base.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    if (!tabular)
        return base;
    return QorvaTypography::tabularFigures(QColor(), pixelSize, weight).fontOver(base);
}

QString QorvaPairingTheme::icon(const QString& name) {
    const QByteArray key = name.toLatin1();
    // `wanted` only views the bytes of `key`, which must therefore outlive the loop.
    const std::string_view wanted(key.constData(), static_cast<std::size_t>(key.size()));
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.name == wanted)
            return QString::fromUcs4(&glyph.codepoint, 1);
    }
    return QString();
}

int QorvaPairingTheme::cursorBlinkInterval() {
    return QGuiApplication::styleHints()->cursorFlashTime() / 2;
}

double QorvaPairingTheme::scrollThumbSize(double size, double trackLength, double barWidth) {
    // An unlaid-out track of length 0 would divide by zero. A 10 pixel bar on a 400 pixel track
    // gives a minimum of 0.025.
    const double minimum = trackLength > 0 ? barWidth / trackLength : 0;
    return std::min(1.0, std::max(size, minimum));
}

double QorvaPairingTheme::scrollThumbPosition(double position, double size, double thumbSize) {
    // With everything visible, 1 - size below would be 0 or negative.
    if (size >= 1)
        return 0;
    // A thumb drawn longer than the visible share travels a shorter track.
    return std::clamp(position * (1 - thumbSize) / (1 - size), 0.0, std::max(0.0, 1 - thumbSize));
}

// With position 0.4 and size 0.2, a press at 0.45 gives 0.05, and one at 0.9 gives 0.1.
double QorvaPairingTheme::scrollGrabOffset(double at, double position, double size) {
    const double offset = at - position;
    return offset < 0 || offset > size ? size / 2 : offset;
}

// The inner max keeps the upper bound at 0 or more, as `std::clamp` requires, even when size
// exceeds 1.
double QorvaPairingTheme::scrollStartAt(double value, double size) {
    return std::clamp(value, 0.0, std::max(0.0, 1 - size));
}

} // namespace qorva
