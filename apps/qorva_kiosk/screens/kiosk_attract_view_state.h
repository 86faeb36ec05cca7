#pragma once

// The attract screen's backend: from the client (store name, demo flag, media resolver), the
// restaurant's identity, the theme tokens, the language and the sizes of the view and of the
// whole screen, everything the three layouts draw: the chosen layout and its metrics, the brand
// title, the banners and whether the carousel shows, the static hero banner, the backdrop, the
// texts, and the looks of every control. The view binds these and reports the taps.

#include "l10n/kiosk_strings.h"
#include "screens/kiosk_attract_metrics.h"
#include "screens/kiosk_attract_rules.h"
#include "theme/kiosk_theme_tokens.h"
#include "widgets/kiosk_media_rules.h"
#include "widgets/kiosk_record_values.h"

#include "client_patch_watch.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class QorvaSatelliteClient;

class KioskAttractViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Inputs.
    Q_PROPERTY(QObject* client READ client WRITE setClient NOTIFY inputsChanged)
    Q_PROPERTY(qorva::KioskIdentityValue identity READ identity WRITE setIdentity NOTIFY inputsChanged)
    Q_PROPERTY(qorva::KioskThemeTokens tokens READ tokens WRITE setTokens NOTIFY inputsChanged)
    Q_PROPERTY(bool isArabic READ isArabic WRITE setIsArabic NOTIFY inputsChanged)
    // The space given to the view, and the whole screen (portrait is told from the screen).
    Q_PROPERTY(QSizeF areaSize READ areaSize WRITE setAreaSize NOTIFY inputsChanged)
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY inputsChanged)

    // What the view draws.
    Q_PROPERTY(QString layout READ layoutName NOTIFY changed)
    Q_PROPERTY(qorva::KioskAttractMetrics metrics READ metrics NOTIFY changed)
    Q_PROPERTY(qorva::KioskStrings strings READ strings NOTIFY changed)
    Q_PROPERTY(qorva::KioskAttractTexts texts READ texts NOTIFY changed)
    Q_PROPERTY(QString brandTitle READ brandTitle NOTIFY changed)
    Q_PROPERTY(bool showBrandName READ showBrandName NOTIFY changed)
    Q_PROPERTY(QString brandNameText READ brandNameText NOTIFY changed)
    Q_PROPERTY(bool hasBrandNameLetterSpacing READ hasBrandNameLetterSpacing NOTIFY changed)
    Q_PROPERTY(double brandNameLetterSpacing READ brandNameLetterSpacing NOTIFY changed)
    // The slogan when it is not blank, else empty.
    Q_PROPERTY(QString slogan READ slogan NOTIFY changed)
    Q_PROPERTY(QVariantList banners READ banners NOTIFY changed)
    Q_PROPERTY(bool showCarousel READ showCarousel NOTIFY changed)
    Q_PROPERTY(qorva::KioskPromoBannerValue heroBanner READ heroBanner NOTIFY changed)
    Q_PROPERTY(bool hasCustomBackground READ hasCustomBackground NOTIFY changed)
    // The cinematic layout without slideshow nor picture of its own on the light palette stands
    // on the hero banner's gradient poster: its white texts would not read on the light page.
    Q_PROPERTY(bool heroPoster READ heroPoster NOTIFY changed)
    Q_PROPERTY(QString backgroundPath READ backgroundPath NOTIFY changed)
    Q_PROPERTY(double overlayOpacity READ overlayOpacity NOTIFY changed)
    // Black at the overlay opacity, over a custom background.
    Q_PROPERTY(QColor veilColor READ veilColor NOTIFY changed)
    // The cinematic shades, from the screen's edge inwards: black at 64 %, 22 %, transparent at
    // the top; black at 78 %, 34 %, transparent at the bottom.
    Q_PROPERTY(QVariantList topShadeColors READ topShadeColors CONSTANT)
    Q_PROPERTY(QVariantList bottomShadeColors READ bottomShadeColors CONSTANT)
    // The minimal poster's slideshow frame: white at 22 % on a custom background, else the outline.
    Q_PROPERTY(QColor framedSlideshowBorder READ framedSlideshowBorder NOTIFY changed)
    Q_PROPERTY(qorva::KioskMediaResolver mediaResolver READ mediaResolver NOTIFY changed)
    Q_PROPERTY(qorva::KioskAttractDarkStyles dark READ dark NOTIFY changed)
    Q_PROPERTY(qorva::KioskAttractTextColors textColors READ textColors NOTIFY changed)
    Q_PROPERTY(qorva::KioskAttractCtaStyle cta READ cta NOTIFY changed)
    Q_PROPERTY(qorva::KioskAttractChipStyle quickStyle READ quickStyle NOTIFY changed)
    Q_PROPERTY(qorva::KioskAttractChipStyle utilityStyle READ utilityStyle NOTIFY changed)
    // The title block of a full-screen or media-side slideshow: Qt alignment flags and the text
    // alignment (left means the leading edge), and its padding (null: the slideshow's own).
    Q_PROPERTY(int slideshowAlignment READ slideshowAlignment NOTIFY changed)
    Q_PROPERTY(int slideshowTextAlign READ slideshowTextAlign NOTIFY changed)
    Q_PROPERTY(QVariant slideshowPadding READ slideshowPadding NOTIFY changed)
    Q_PROPERTY(qorva::KioskIconValue ctaIcon READ ctaIcon CONSTANT)
    Q_PROPERTY(qorva::KioskIconValue dineInIcon READ dineInIcon CONSTANT)
    Q_PROPERTY(qorva::KioskIconValue takeawayIcon READ takeawayIcon CONSTANT)
    Q_PROPERTY(qorva::KioskIconValue lowReachIcon READ lowReachIcon CONSTANT)
    Q_PROPERTY(qorva::KioskIconValue languageIcon READ languageIcon CONSTANT)

public:
    explicit KioskAttractViewState(QObject* parent = nullptr);

    QObject* client() const;
    void setClient(QObject* client);
    const KioskIdentityValue& identity() const { return _identity; }
    void setIdentity(const KioskIdentityValue& identity);
    const KioskThemeTokens& tokens() const { return _tokens; }
    void setTokens(const KioskThemeTokens& tokens);
    bool isArabic() const { return _isArabic; }
    void setIsArabic(bool isArabic);
    QSizeF areaSize() const { return _areaSize; }
    void setAreaSize(const QSizeF& size);
    QSizeF screenSize() const { return _screenSize; }
    void setScreenSize(const QSizeF& size);

    KioskAttractLayoutMode layoutMode() const { return _metrics.layout; }
    QString layoutName() const { return _metrics.layoutName(); }
    const KioskAttractMetrics& metrics() const { return _metrics; }
    KioskStrings strings() const { return KioskStrings::of(_isArabic, _identity.identity()); }
    KioskAttractTexts texts() const { return KioskAttractTexts::of(_isArabic); }
    const QString& brandTitle() const { return _brandTitle; }
    bool showBrandName() const;
    QString brandNameText() const;
    bool hasBrandNameLetterSpacing() const;
    double brandNameLetterSpacing() const;
    QString slogan() const;
    QVariantList banners() const { return KioskPromoBannerValue::listOf(_banners); }
    const QList<KioskPromoBanner>& bannerList() const { return _banners; }
    bool showCarousel() const;
    // The banner of the static hero title: the welcome headline under the brand name's badge.
    KioskPromoBannerValue heroBanner() const;
    bool hasCustomBackground() const;
    bool heroPoster() const;
    QString backgroundPath() const;
    double overlayOpacity() const;
    QColor veilColor() const;
    static QVariantList topShadeColors();
    static QVariantList bottomShadeColors();
    QColor framedSlideshowBorder() const;
    KioskMediaResolver mediaResolver() const;
    KioskAttractDarkStyles dark() const;
    KioskAttractTextColors textColors() const;
    KioskAttractCtaStyle cta() const;
    KioskAttractChipStyle quickStyle() const;
    KioskAttractChipStyle utilityStyle() const;
    int slideshowAlignment() const;
    int slideshowTextAlign() const;
    QVariant slideshowPadding() const;
    static KioskIconValue ctaIcon() { return {QStringLiteral("touch_app"), false}; }
    static KioskIconValue dineInIcon() { return {QStringLiteral("restaurant"), false}; }
    static KioskIconValue takeawayIcon() { return {QStringLiteral("shopping_bag"), true}; }
    static KioskIconValue lowReachIcon() { return {QStringLiteral("accessibility_new"), false}; }
    static KioskIconValue languageIcon() { return {QStringLiteral("language"), false}; }

Q_SIGNALS:
    void inputsChanged();
    void changed();

private:
    void _recompute();
    QorvaSatelliteClient* _satellite() const;

    QPointer<QObject> _client;
    QMetaObject::Connection _clientConnection;
    ClientPatchWatch _patchWatch;
    KioskIdentityValue _identity;
    KioskThemeTokens _tokens;
    bool _isArabic = false;
    QSizeF _areaSize;
    QSizeF _screenSize;

    KioskAttractMetrics _metrics;
    QString _brandTitle;
    QList<KioskPromoBanner> _banners;
};

} // namespace qorva
