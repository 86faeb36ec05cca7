#pragma once

// The fixed look of the update pill and the update dialog: the pill's dark capsule (a shade
// apart in the light and the dark theme), the dialog's light or dark surface and inks, the error
// colour, the font and the icon glyphs. The accent comes from the application's theme.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class QorvaDesktopUpdateTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor pillOutline READ pillOutline CONSTANT)
    Q_PROPERTY(QColor pillDot READ pillDot CONSTANT)
    Q_PROPERTY(QColor pillInk READ pillInk CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(QColor onAccent READ onAccent CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor fallbackAccent READ fallbackAccent CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)

public:
    static constexpr quint32 kPillOnLight = 0xFF0F172A;
    static constexpr quint32 kPillOnDark = 0xFF1E293B;
    static constexpr quint32 kPillOutline = 0x8C93C5FD;
    static constexpr quint32 kPillDot = 0xFF22C55E;
    static constexpr quint32 kPillInk = 0xFFFFFFFF;
    static constexpr quint32 kShadow = 0x47000000;
    static constexpr quint32 kSurfaceLight = 0xFFFFFFFF;
    static constexpr quint32 kSurfaceDark = 0xFF1A2230;
    static constexpr quint32 kInkLight = 0xFF0F172A;
    static constexpr quint32 kInkDark = 0xFFF8FAFC;
    static constexpr quint32 kMutedLight = 0xFF64748B;
    static constexpr quint32 kMutedDark = 0xFF94A3B8;
    static constexpr quint32 kError = 0xFFDC2626;
    static constexpr quint32 kOnAccent = 0xFFFFFFFF;
    static constexpr quint32 kFallbackAccent = 0xFF2563EB;

    using QObject::QObject;

    // The capsule's fill under a light or a dark application theme.
    Q_INVOKABLE static QColor pillFill(bool darkTheme);
    static QColor pillOutline() { return QColor::fromRgba(kPillOutline); }
    static QColor pillDot() { return QColor::fromRgba(kPillDot); }
    static QColor pillInk() { return QColor::fromRgba(kPillInk); }
    static QColor shadow() { return QColor::fromRgba(kShadow); }
    static QColor onAccent() { return QColor::fromRgba(kOnAccent); }
    static QColor error() { return QColor::fromRgba(kError); }
    // The accent when the view is given none.
    static QColor fallbackAccent() { return QColor::fromRgba(kFallbackAccent); }
    // The dialog's surface, main ink and muted ink.
    Q_INVOKABLE static QColor surface(bool darkTheme);
    Q_INVOKABLE static QColor ink(bool darkTheme);
    Q_INVOKABLE static QColor muted(bool darkTheme);
    // `color` at `opacity` (0..1) of its alpha.
    Q_INVOKABLE static QColor tint(const QColor& color, double opacity);

    // The text font ("PlusJakartaSans") at a pixel size and weight.
    Q_INVOKABLE static QFont font(double pixelSize, int weight = 400);
    static QString iconFontFamily();
    // The glyph of one of the views' icons ("system_update", "restart_alt", "close") for the icon
    // font; empty for a name they do not use.
    Q_INVOKABLE static QString icon(const QString& name);
};

} // namespace qorva
