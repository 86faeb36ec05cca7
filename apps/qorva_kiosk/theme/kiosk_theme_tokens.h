#pragma once

// The design values of one rebuild, derived from the restaurant's visual identity, the display
// language and demo mode: colour roles, shadows, radii and the five text styles, and from them
// the application theme.

#include "models/restaurant_visual_identity.h"
#include "qorva_text_style.h"
#include "qorva_theme_data.h"
#include "widgets/kiosk_record_values.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace qorva {

// One box shadow: spread 0, normal blur.
struct KioskBoxShadow {
    Q_GADGET
    QML_VALUE_TYPE(kioskBoxShadow)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(double offsetX MEMBER offsetX CONSTANT)
    Q_PROPERTY(double offsetY MEMBER offsetY CONSTANT)
    Q_PROPERTY(double blurRadius MEMBER blurRadius CONSTANT)
    Q_PROPERTY(double spreadRadius MEMBER spreadRadius CONSTANT)

public:
    QColor color;
    double offsetX = 0;
    double offsetY = 0;
    double blurRadius = 0;
    double spreadRadius = 0;
};

class KioskThemeTokens {
    Q_GADGET
    QML_VALUE_TYPE(kioskThemeTokens)
    Q_PROPERTY(bool isArabic MEMBER isArabic CONSTANT)
    Q_PROPERTY(bool isLight MEMBER isLight CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor surfaceAlt MEMBER surfaceAlt CONSTANT)
    Q_PROPERTY(QColor surface2 MEMBER surface2 CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary CONSTANT)
    Q_PROPERTY(QColor textMuted MEMBER textMuted CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor onAccent MEMBER onAccent CONSTANT)
    Q_PROPERTY(QColor accentSoft MEMBER accentSoft CONSTANT)
    Q_PROPERTY(QColor success MEMBER success CONSTANT)
    Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
    Q_PROPERTY(QColor danger MEMBER danger CONSTANT)
    Q_PROPERTY(QVariantList cardShadows READ cardShadowValues CONSTANT)
    Q_PROPERTY(QVariantList dockShadows READ dockShadowValues CONSTANT)
    Q_PROPERTY(QVariantList accentGlow READ accentGlowValues CONSTANT)
    Q_PROPERTY(double cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(double buttonRadius READ buttonRadius CONSTANT)
    // The identity the tokens were built from, and the text family of the language.
    Q_PROPERTY(qorva::KioskIdentityValue identity READ identityValue CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    bool isArabic = false;
    bool isLight = false;
    QColor background;
    QColor surface;
    QColor surfaceAlt;
    QColor surface2;
    QColor outline;
    QColor textPrimary;
    QColor textSecondary;
    QColor textMuted;
    QColor accent;
    QColor onAccent;
    QColor accentSoft;
    QColor success;
    QColor warning;
    QColor danger;
    QList<KioskBoxShadow> cardShadows;
    QList<KioskBoxShadow> dockShadows;
    QList<KioskBoxShadow> accentGlow;

    // `forceLight`: the client's demo flag; demo mode always takes the light palette.
    static KioskThemeTokens from(const RestaurantVisualIdentity& identity, bool isArabic, bool forceLight);

    // The identity the tokens were built from (the built-in one for default-built tokens).
    const RestaurantVisualIdentity& identity() const;
    KioskIdentityValue identityValue() const;

    // The identity's cardBorderRadius within 14..24.
    double cardRadius() const;
    // cardRadius x 0.72 within 12..18.
    double buttonRadius() const;

    // The optional, named parameters of the text styles; each style reads only its own.
    struct StyleOptions {
        std::optional<QColor> color;
        std::optional<QorvaTextDecoration> decoration;
        std::optional<double> height;
        std::optional<int> fontWeight;
        std::optional<double> letterSpacing;
    };

    // Options: color, decoration, height.
    QorvaTextStyle titleStyle(int fontWeight, double size, const StyleOptions& options) const;
    // Options: color, fontWeight.
    QorvaTextStyle bodyStyle(double size, const StyleOptions& options) const;
    // Options: color.
    QorvaTextStyle displayStyle(double size, const StyleOptions& options) const;
    // Options: color, decoration, fontWeight, height, letterSpacing.
    QorvaTextStyle priceStyle(double size, const StyleOptions& options) const;
    // Options: color, fontWeight, letterSpacing.
    QorvaTextStyle labelStyle(double size, const StyleOptions& options) const;

    // The same for QML, the options as an object: `tokens.priceStyle(16, {fontWeight: 900})`.
    // A colour is any colour value, a decoration its name ("lineThrough", "underline", ...).
    Q_INVOKABLE qorva::QorvaTextStyle titleStyle(int fontWeight, double size) const;
    Q_INVOKABLE qorva::QorvaTextStyle titleStyle(int fontWeight, double size,
                                                 const QVariantMap& options) const;
    Q_INVOKABLE qorva::QorvaTextStyle bodyStyle(double size) const;
    Q_INVOKABLE qorva::QorvaTextStyle bodyStyle(double size, const QVariantMap& options) const;
    Q_INVOKABLE qorva::QorvaTextStyle displayStyle(double size) const;
    Q_INVOKABLE qorva::QorvaTextStyle displayStyle(double size, const QVariantMap& options) const;
    Q_INVOKABLE qorva::QorvaTextStyle priceStyle(double size) const;
    Q_INVOKABLE qorva::QorvaTextStyle priceStyle(double size, const QVariantMap& options) const;
    Q_INVOKABLE qorva::QorvaTextStyle labelStyle(double size) const;
    Q_INVOKABLE qorva::QorvaTextStyle labelStyle(double size, const QVariantMap& options) const;

    // The application theme: the base theme of the accent with these tokens' page background,
    // card, divider, text colour and font.
    Q_INVOKABLE qorva::QorvaThemeData toThemeData() const;

    // "Cairo" in Arabic, "PlusJakartaSans" otherwise.
    QString fontFamily() const;

    static StyleOptions styleOptionsFromMap(const QVariantMap& options);

private:
    QVariantList cardShadowValues() const { return _values(cardShadows); }
    QVariantList dockShadowValues() const { return _values(dockShadows); }
    QVariantList accentGlowValues() const { return _values(accentGlow); }
    static QVariantList _values(const QList<KioskBoxShadow>& shadows);

    std::shared_ptr<const RestaurantVisualIdentity> _identity;
};

} // namespace qorva
