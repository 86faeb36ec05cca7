#pragma once

// The application theme: the Material Design 3 colour scheme of a seed and the few theme values
// that the kiosk sets itself. The root view applies it to the window and the Controls style.

#include "color/qorva_color_scheme.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

// Font and colours of the theme's text; the body and display styles take these colours.
struct QorvaTextTheme {
    Q_GADGET
    QML_VALUE_TYPE(qorvaTextTheme)
    Q_PROPERTY(QString fontFamily READ fontFamilyValue CONSTANT)
    Q_PROPERTY(QColor bodyColor MEMBER bodyColor CONSTANT)
    Q_PROPERTY(QColor displayColor MEMBER displayColor CONSTANT)

public:
    std::optional<QString> fontFamily; // none: the platform's default font
    QColor bodyColor;
    QColor displayColor;

    QString fontFamilyValue() const { return fontFamily.value_or(QString()); }
};

struct QorvaThemeData {
    Q_GADGET
    QML_VALUE_TYPE(qorvaThemeData)
    Q_PROPERTY(bool useMaterial3 MEMBER useMaterial3 CONSTANT)
    Q_PROPERTY(bool isDark MEMBER isDark CONSTANT)
    Q_PROPERTY(QString brightness READ brightness CONSTANT)
    Q_PROPERTY(qorva::QorvaColorScheme colorScheme MEMBER colorScheme CONSTANT)
    Q_PROPERTY(QColor scaffoldBackgroundColor MEMBER scaffoldBackgroundColor CONSTANT)
    Q_PROPERTY(QColor cardColor MEMBER cardColor CONSTANT)
    Q_PROPERTY(QColor dividerColor MEMBER dividerColor CONSTANT)
    Q_PROPERTY(qorva::QorvaTextTheme textTheme MEMBER textTheme CONSTANT)

public:
    bool useMaterial3 = true;
    bool isDark = false;
    QorvaColorScheme colorScheme;
    QColor scaffoldBackgroundColor; // page background
    QColor cardColor;
    QColor dividerColor;
    QorvaTextTheme textTheme;

    // "light" or "dark".
    QString brightness() const;

    // The toolkit's theme of a colour scheme: page background and cards on the scheme's
    // background and surface, dividers in its outline variant, text in its onSurface.
    static QorvaThemeData fromColorScheme(const QorvaColorScheme& scheme);

    struct Changes {
        std::optional<QColor> scaffoldBackgroundColor;
        std::optional<QColor> cardColor;
        std::optional<QColor> dividerColor;
        std::optional<QorvaTextTheme> textTheme;
    };
    QorvaThemeData copyWith(const Changes& changes) const;
};

} // namespace qorva
