/*
 * The seed decides the accents, while the surface, page, card and divider colours are constants
 * that stay the same for each seed. QorvaPalette serves C++ and QorvaPaletteQml offers the same
 * calls to QML under the name QorvaPalette.
 */
#pragma once

// The application's two base themes, each from one seed colour, and a shortcut to the
// tabular-figures text style.

#include "qorva_text_style.h"
#include "qorva_theme_data.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

struct QorvaPalette {
    QorvaPalette() = delete;

    // Surface and card share one value in each brightness, so a card stands out against the page
    // background but not against a surface.
    static constexpr quint32 lightSurface = 0xFFFFFFFF;
    static constexpr quint32 lightPageBackground = 0xFFF1F5F9;
    static constexpr quint32 lightCard = 0xFFFFFFFF;
    static constexpr quint32 lightDivider = 0xFFE2E8F0;
    static constexpr quint32 darkSurface = 0xFF141C27;
    static constexpr quint32 darkPageBackground = 0xFF0B0F17;
    static constexpr quint32 darkCard = 0xFF141C27;
    static constexpr quint32 darkDivider = 0xFF263345;

    static QorvaThemeData lightTheme(const QColor& seed);
    static QorvaThemeData darkTheme(const QColor& seed);

    static QorvaTextStyle tabularFigures(const QColor& color, int fontWeight, double fontSize,
                                         std::optional<double> letterSpacing = std::nullopt);
};

// QorvaPalette for QML.
class QorvaPaletteQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(QorvaPalette)
    QML_SINGLETON
public:
    using QObject::QObject;
    // The return type is spelled with its namespace because moc records type names as written, and
    // the meta-type lookup needs the qualified name.
    Q_INVOKABLE qorva::QorvaThemeData lightTheme(const QColor& seed) const;
    Q_INVOKABLE qorva::QorvaThemeData darkTheme(const QColor& seed) const;
    // `options`: letterSpacing.
    Q_INVOKABLE qorva::QorvaTextStyle tabularFigures(const QColor& color, int fontWeight, double fontSize,
                                                     const QVariantMap& options = {}) const;
};

} // namespace qorva
