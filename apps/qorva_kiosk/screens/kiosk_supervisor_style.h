#pragma once

// The supervisor sheet's own look. It takes none of the kiosk's theme tokens: a light or a dark
// look chosen by the identity's background style (compared exactly), the identity's text colours
// for the rows and the subtitle, and fixed colours for the meanings (action, danger, success).

#include "models/restaurant_visual_identity.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class KioskSupervisorStyle {
    Q_GADGET
    QML_VALUE_TYPE(kioskSupervisorStyle)
    Q_PROPERTY(QColor sheetBackground MEMBER sheetBackground CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor titleText MEMBER titleText CONSTANT)
    Q_PROPERTY(QColor explanatoryText MEMBER explanatoryText CONSTANT)
    Q_PROPERTY(QColor rowLabel MEMBER rowLabel CONSTANT)
    Q_PROPERTY(QColor rowValue MEMBER rowValue CONSTANT)
    Q_PROPERTY(QColor action MEMBER action CONSTANT)
    Q_PROPERTY(QColor onAction MEMBER onAction CONSTANT)
    Q_PROPERTY(QColor danger MEMBER danger CONSTANT)
    Q_PROPERTY(QColor success MEMBER success CONSTANT)
    Q_PROPERTY(QColor shadow MEMBER shadow CONSTANT)
    Q_PROPERTY(QColor clear MEMBER clear CONSTANT)

public:
    static constexpr quint32 kAction = 0xFF2563EB;
    static constexpr quint32 kOnAction = 0xFFFFFFFF;
    static constexpr quint32 kDanger = 0xFFDC2626;
    static constexpr quint32 kSuccess = 0xFF059669;
    static constexpr quint32 kShadow = 0x33000000;
    // Tinted boxes: the meaning's colour at 14 %, ringed with it at 45 %.
    static constexpr double kTintOpacity = 0.14;
    static constexpr double kTintBorderOpacity = 0.45;

    QColor sheetBackground;
    QColor border;
    QColor fill;
    QColor titleText;
    QColor explanatoryText;
    QColor rowLabel;
    QColor rowValue;
    QColor action = QColor::fromRgba(kAction);
    QColor onAction = QColor::fromRgba(kOnAction);
    QColor danger = QColor::fromRgba(kDanger);
    QColor success = QColor::fromRgba(kSuccess);
    QColor shadow = QColor::fromRgba(kShadow);
    QColor clear = QColor(Qt::transparent);

    // The look of the built-in identity.
    KioskSupervisorStyle();
    static KioskSupervisorStyle forIdentity(const RestaurantVisualIdentity& identity);

    // A tinted box of `color`: its fill and its ring.
    static QColor tintFill(const QColor& color);
    static QColor tintBorder(const QColor& color);
    // The sheet's font ("PlusJakartaSans"), with `tabular` in tabular figures.
    static QFont font(double pixelSize, int weight = 400, bool tabular = false, double letterSpacing = 0);
    static QString iconFontFamily();
    // The glyph of one of the sheet's icons for the icon font; empty for a name it does not use.
    static QString icon(const QString& name);

private:
    void _apply(const RestaurantVisualIdentity& identity);
};

// The style's helpers for QML (a value type's methods would write the value back to the property
// they are called on).
class KioskSupervisorTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)

public:
    using QObject::QObject;

    static QString iconFontFamily() { return KioskSupervisorStyle::iconFontFamily(); }
    Q_INVOKABLE static QColor tintFill(const QColor& color) { return KioskSupervisorStyle::tintFill(color); }
    Q_INVOKABLE static QColor tintBorder(const QColor& color) {
        return KioskSupervisorStyle::tintBorder(color);
    }
    Q_INVOKABLE static QFont font(double pixelSize, int weight = 400, bool tabular = false,
                                  double letterSpacing = 0) {
        return KioskSupervisorStyle::font(pixelSize, weight, tabular, letterSpacing);
    }
    Q_INVOKABLE static QString icon(const QString& name) { return KioskSupervisorStyle::icon(name); }
};

} // namespace qorva
