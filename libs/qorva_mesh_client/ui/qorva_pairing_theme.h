#pragma once

// The pairing screen's own look: a fixed dark palette (it follows neither the restaurant's
// branding nor the kiosk's theme, so it looks the same before any master was ever reached), the
// width classes that choose its layouts, its fonts and the glyphs of its icons.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class QorvaPairingTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor page READ page CONSTANT)
    Q_PROPERTY(QColor rail READ rail CONSTANT)
    Q_PROPERTY(QColor panel READ panel CONSTANT)
    Q_PROPERTY(QColor field READ field CONSTANT)
    Q_PROPERTY(QColor line READ line CONSTANT)
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor accentInk READ accentInk CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor dangerInk READ dangerInk CONSTANT)
    Q_PROPERTY(QColor highlightedCard READ highlightedCard CONSTANT)
    Q_PROPERTY(QColor scrollThumb READ scrollThumb CONSTANT)
    Q_PROPERTY(QColor scrollThumbHovered READ scrollThumbHovered CONSTANT)
    Q_PROPERTY(QColor scrollThumbPressed READ scrollThumbPressed CONSTANT)
    Q_PROPERTY(QColor scrollTrack READ scrollTrack CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)

public:
    static constexpr quint32 kPage = 0xFF090D14;
    static constexpr quint32 kRail = 0xFF0F1520;
    static constexpr quint32 kPanel = 0xFF151D2B;
    static constexpr quint32 kField = 0xFF0D131D;
    static constexpr quint32 kLine = 0xFF243146;
    static constexpr quint32 kText = 0xFFF8FAFC;
    static constexpr quint32 kSecondary = 0xFFA9B8CE;
    static constexpr quint32 kMuted = 0xFF8395B0;
    static constexpr quint32 kAccent = 0xFFE11D48;
    static constexpr quint32 kSuccess = 0xFF10B981;
    static constexpr quint32 kWarning = 0xFFF59E0B;
    static constexpr quint32 kDanger = 0xFFEF4444;
    static constexpr quint32 kHighlightedCard = 0xFF1C2638;
    // The scroll bar's thumb at rest, hovered and held, and its track while it shows.
    static constexpr quint32 kScrollThumb = 0x40000000;
    static constexpr quint32 kScrollThumbHovered = 0x60000000;
    static constexpr quint32 kScrollThumbPressed = 0x80000000;
    static constexpr quint32 kScrollTrack = 0x0E000000;

    static constexpr double kWideMinWidth = 860;
    static constexpr double kCapMinWidth = 1440;
    static constexpr double kCappedWidth = 1320;
    static constexpr double kNarrowBelow = 420;
    static constexpr double kCompactCardWindowBelow = 440;
    static constexpr double kCompactCardBelow = 400;

    using QObject::QObject;

    static QColor page() { return QColor::fromRgba(kPage); }
    static QColor rail() { return QColor::fromRgba(kRail); }
    static QColor panel() { return QColor::fromRgba(kPanel); }
    static QColor field() { return QColor::fromRgba(kField); }
    static QColor line() { return QColor::fromRgba(kLine); }
    static QColor text() { return QColor::fromRgba(kText); }
    static QColor secondary() { return QColor::fromRgba(kSecondary); }
    static QColor muted() { return QColor::fromRgba(kMuted); }
    static QColor accent() { return QColor::fromRgba(kAccent); }
    // The ink on the accent and on the danger colour (QorvaColorUtils::contrastInkOn).
    static QColor accentInk();
    static QColor success() { return QColor::fromRgba(kSuccess); }
    static QColor warning() { return QColor::fromRgba(kWarning); }
    static QColor danger() { return QColor::fromRgba(kDanger); }
    static QColor dangerInk();
    static QColor highlightedCard() { return QColor::fromRgba(kHighlightedCard); }
    static QColor scrollThumb() { return QColor::fromRgba(kScrollThumb); }
    static QColor scrollThumbHovered() { return QColor::fromRgba(kScrollThumbHovered); }
    static QColor scrollThumbPressed() { return QColor::fromRgba(kScrollThumbPressed); }
    static QColor scrollTrack() { return QColor::fromRgba(kScrollTrack); }
    // The family of the text font ("PlusJakartaSans") and of the icons (Material Icons Round).
    static QString fontFamily();
    static QString iconFontFamily();

    // Width classes, in logical pixels. Wide layout: the width available to the screen is at least
    // 860; from 1440 on, the wide content stops at 1320 and stays centred.
    Q_INVOKABLE static bool isWide(double availableWidth);
    Q_INVOKABLE static bool isCapped(double availableWidth);
    // The width of the wide content within `availableWidth`.
    Q_INVOKABLE static double wideContentWidth(double availableWidth);
    // Tighter form and code panel, icon-only paste button: a window narrower than 420.
    Q_INVOKABLE static bool isNarrow(double windowWidth);
    // A master card takes its compact form in a window narrower than 440 or when the card itself
    // is narrower than 400.
    Q_INVOKABLE static bool isCompactCard(double windowWidth, double cardWidth);

    // `color` at `opacity` (0..1) of its alpha.
    Q_INVOKABLE static QColor tint(const QColor& color, double opacity);
    // The text font at a pixel size and weight; with `tabular`, in tabular figures
    // (QorvaTypography::tabularFigures), with `letterSpacing` pixels between letters.
    Q_INVOKABLE static QFont font(double pixelSize, int weight = 400, bool tabular = false,
                                  double letterSpacing = 0);
    // The glyph of one of the screen's icons ("touch_app", "radar", ...) as a one-character text
    // for the icon font; empty for a name it does not use.
    Q_INVOKABLE static QString icon(const QString& name);
    // The milliseconds between two blinks of a text field's cursor (half the platform's flash
    // time; 0 when the cursor does not blink).
    Q_INVOKABLE static int cursorBlinkInterval();

    // A scroll bar over a view whose visible part is `size` of its content (0 to 1), starting at
    // `position` of it (0 to 1 - size); shares of the track's length.
    // The thumb's length: at least the bar's width, at most the whole track.
    Q_INVOKABLE static double scrollThumbSize(double size, double trackLength, double barWidth);
    // Where the thumb of length `thumbSize` starts.
    Q_INVOKABLE static double scrollThumbPosition(double position, double size, double thumbSize);
    // A press at `at` of the track: where under it the view's start stays held while dragging —
    // the grabbed spot of a press on the thumb, or the thumb's middle for a press beside it.
    Q_INVOKABLE static double scrollGrabOffset(double at, double position, double size);
    // Where the view starts when its start is dragged to `value`: within 0 and 1 - size.
    Q_INVOKABLE static double scrollStartAt(double value, double size);
};

} // namespace qorva
