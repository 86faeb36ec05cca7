/*
 * Turns the attract screen's inputs into values a view can bind to. Each setter stores its input,
 * lets _recompute() rebuild the stored metrics, brand title and banners and emit changed(), then
 * emits inputsChanged(). The other getters work out their answer on each read from those results
 * and the current identity, tokens and language, so a binding stays right only because changed()
 * follows every input. A change reported by the client takes the same path, without
 * inputsChanged().
 */
#include "screens/kiosk_attract_view_state.h"

#include "qorva_satellite_client.h"

namespace qorva {

// The default tokens give the colour getters a palette before the view sets one. The first
// _recompute() runs without a client and with default QSizeF values, which are -1 by -1, so the
// metrics must accept such sizes.
KioskAttractViewState::KioskAttractViewState(QObject* parent)
    : QObject(parent), _tokens(KioskThemeTokens::from(RestaurantVisualIdentity::defaults(), false, false)) {
    _recompute();
}

QObject* KioskAttractViewState::client() const {
    // The client is not owned: the QPointer turns null once the object is destroyed.
    return _client.data();
}

// Null when the client is unset, destroyed or of another type; _recompute() then takes an empty
// store name and no demo mode.
QorvaSatelliteClient* KioskAttractViewState::_satellite() const {
    return qobject_cast<QorvaSatelliteClient*>(_client.data());
}

void KioskAttractViewState::setClient(QObject* client) {
    if (client == _client)
        return;
    // The old connection goes first, or a replaced client would keep triggering rebuilds. On the
    // first call there is none, and disconnecting an empty handle does nothing.
    QObject::disconnect(_clientConnection);
    _client = client;
    // The store name and the demo flag follow the client between rebuilds of the view.
    if (auto* satellite = _satellite())
        _clientConnection = connect(satellite, &QorvaSatelliteClient::changed, this, [this] {
            // Stock or prices of some dishes: neither the store name nor the banners moved.
            if (const QorvaSatelliteClient* current = _satellite();
                current && _patchWatch.onlyProductPatches(*current))
                return;
            _recompute();
        });
    _recompute();
    Q_EMIT inputsChanged();
}

// Does not compare with the old value, unlike the setters for the language and sizes: setting an
// equal identity still rebuilds and emits both signals.
void KioskAttractViewState::setIdentity(const KioskIdentityValue& identity) {
    _identity = identity;
    _recompute();
    Q_EMIT inputsChanged();
}

void KioskAttractViewState::setTokens(const KioskThemeTokens& tokens) {
    _tokens = tokens;
    // None of the stored results depends on the tokens; the call matters for its changed(), which
    // makes the colour and style properties be read again.
    _recompute();
    Q_EMIT inputsChanged();
}

void KioskAttractViewState::setIsArabic(bool isArabic) {
    if (isArabic == _isArabic)
        return;
    _isArabic = isArabic;
    _recompute();
    Q_EMIT inputsChanged();
}

void KioskAttractViewState::setAreaSize(const QSizeF& size) {
    if (size == _areaSize)
        return;
    _areaSize = size;
    _recompute();
    Q_EMIT inputsChanged();
}

void KioskAttractViewState::setScreenSize(const QSizeF& size) {
    if (size == _screenSize)
        return;
    _screenSize = size;
    _recompute();
    Q_EMIT inputsChanged();
}

void KioskAttractViewState::_recompute() {
    const RestaurantVisualIdentity& identity = _identity.identity();
    const QorvaSatelliteClient* satellite = _satellite();
    if (satellite)
        _patchWatch.lookedNow(*satellite);
    const KioskAttractLayoutMode mode = KioskLayoutResolver::resolveAttractLayout(identity.attractLayout);
    _metrics = KioskAttractMetrics::compute(mode, _areaSize, _screenSize);
    // Without a client the fallback name is empty, so the title can end up empty, and
    // showBrandName() then answers false.
    _brandTitle = KioskAttractRules::brandTitle(identity, satellite ? satellite->storeName() : QString());
    _banners = KioskAttractRules::banners(identity, satellite && satellite->demoMode());
    // Emitted last because direct slots read the getters at once and must find metrics, title and
    // banners from the same inputs.
    Q_EMIT changed();
}

bool KioskAttractViewState::showBrandName() const {
    return KioskAttractRules::showsBrandName(_identity.identity(), _brandTitle);
}

QString KioskAttractViewState::brandNameText() const {
    return KioskAttractRules::brandNameText(_metrics.layout, _brandTitle);
}

// Tells "no spacing set" from a spacing of 0, which brandNameLetterSpacing() alone cannot: the
// editorial layout gives true and 2.2 in French, but false and 0 in Arabic.
bool KioskAttractViewState::hasBrandNameLetterSpacing() const {
    return KioskAttractRules::brandNameLetterSpacing(_metrics.layout, _isArabic).has_value();
}

double KioskAttractViewState::brandNameLetterSpacing() const {
    return KioskAttractRules::brandNameLetterSpacing(_metrics.layout, _isArabic).value_or(0);
}

QString KioskAttractViewState::slogan() const {
    const QString& slogan = _identity.identity().brandSlogan;
    // Trimming serves the blank test only: three spaces give an empty string, while a slogan with
    // spaces around it is returned with them.
    return slogan.trimmed().isEmpty() ? QString() : slogan;
}

bool KioskAttractViewState::showCarousel() const {
    return KioskAttractRules::showsCarousel(_identity.identity(), _banners);
}

KioskPromoBannerValue KioskAttractViewState::heroBanner() const {
    KioskPromoBanner hero;
    hero.id = QStringLiteral("static_hero");
    hero.title = strings().welcomeHeadline(_identity.identity());
    hero.subtitle = _identity.identity().brandSlogan;
    hero.badgeText = _brandTitle;
    hero.priceText = QString();
    hero.gradientStartHex = QStringLiteral("#B91C1C");
    hero.gradientEndHex = QStringLiteral("#7F1D1D");
    hero.mediaType = QStringLiteral("auto");
    hero.transitionStyle = QStringLiteral("kenBurns");
    hero.titleAnimation = QStringLiteral("slideUp");
    hero.durationSeconds = 6;
    hero.overlayDarkness = 0.48;
    hero.mediaFit = QStringLiteral("cover");
    hero.mediaAlignment = QStringLiteral("center");
    hero.badgeIcon = QStringLiteral("auto");
    hero.priceIcon = QStringLiteral("none");
    return KioskPromoBannerValue(std::move(hero));
}

bool KioskAttractViewState::hasCustomBackground() const {
    return _identity.identity().hasCustomAttractBackground();
}

bool KioskAttractViewState::heroPoster() const {
    return _metrics.layout == KioskAttractLayoutMode::cinematicFullBleed && !showCarousel() &&
           !hasCustomBackground() && _tokens.isLight;
}

QString KioskAttractViewState::backgroundPath() const {
    // The path is dereferenced only after hasCustomBackground() has answered true; keep the check
    // in front.
    return hasCustomBackground() ? _identity.identity().attractBackgroundImagePath->trimmed() : QString();
}

double KioskAttractViewState::overlayOpacity() const {
    return _identity.identity().clampedAttractOverlayOpacity();
}

QColor KioskAttractViewState::veilColor() const {
    // QColor takes alpha from 0 to 255, so an opacity of 0.5 becomes qRound(127.5), which is 128.
    return QColor(0, 0, 0, qRound(overlayOpacity() * 255));
}

QVariantList KioskAttractViewState::topShadeColors() {
    // The alphas come out as 163, 56 and 0.
    return {QColor(0, 0, 0, qRound(0.64 * 255)), QColor(0, 0, 0, qRound(0.22 * 255)), QColor(0, 0, 0, 0)};
}

QVariantList KioskAttractViewState::bottomShadeColors() {
    return {QColor(0, 0, 0, qRound(0.78 * 255)), QColor(0, 0, 0, qRound(0.34 * 255)), QColor(0, 0, 0, 0)};
}

QColor KioskAttractViewState::framedSlideshowBorder() const {
    return hasCustomBackground() ? QColor(255, 255, 255, qRound(0.22 * 255)) : _tokens.outline;
}

KioskMediaResolver KioskAttractViewState::mediaResolver() const {
    return KioskMediaResolver::forClient(_satellite());
}

KioskAttractDarkStyles KioskAttractViewState::dark() const {
    return KioskAttractRules::darkStyles(_metrics.layout, _identity.identity(), _tokens, _metrics.portrait);
}

KioskAttractTextColors KioskAttractViewState::textColors() const {
    return KioskAttractRules::textColors(_metrics.layout, _identity.identity(), _tokens);
}

KioskAttractCtaStyle KioskAttractViewState::cta() const {
    // The dark flag is taken from dark() on each read, so the button's look cannot drift from the
    // styles reported for the rest of the layout.
    return KioskAttractRules::ctaStyle(_identity.identity(), _tokens, dark().cta, _metrics.ctaCompact);
}

KioskAttractChipStyle KioskAttractViewState::quickStyle() const {
    return KioskAttractRules::chipStyle(_tokens, dark().quick);
}

KioskAttractChipStyle KioskAttractViewState::utilityStyle() const {
    return KioskAttractRules::chipStyle(_tokens, dark().utilities);
}

int KioskAttractViewState::slideshowAlignment() const {
    // Centred in a cinematic portrait; elsewhere at the bottom of the leading edge (the left in
    // French, the right under the shell's right-to-left layout in Arabic). The minimal poster's
    // framed slideshow keeps it on the left in both languages by laying itself out left to right.
    if (_metrics.layout == KioskAttractLayoutMode::cinematicFullBleed && _metrics.titleCentred)
        return Qt::AlignBottom | Qt::AlignHCenter;
    return Qt::AlignBottom | Qt::AlignLeft;
}

int KioskAttractViewState::slideshowTextAlign() const {
    // Derived from the block's alignment so that the two agree: AlignBottom with AlignHCenter is
    // 0x44, which holds the 0x4 tested here, while AlignBottom with AlignLeft is 0x41 and does
    // not.
    return (slideshowAlignment() & Qt::AlignHCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
}

QVariant KioskAttractViewState::slideshowPadding() const {
    // The invalid QVariant means "no padding given", which differs from a map of zeros.
    if (_metrics.layout != KioskAttractLayoutMode::cinematicFullBleed)
        return {};
    return QVariantMap{{QStringLiteral("start"), _metrics.titlePaddingSides},
                       {QStringLiteral("end"), _metrics.titlePaddingSides},
                       {QStringLiteral("top"), _metrics.titlePaddingTop},
                       {QStringLiteral("bottom"), _metrics.titlePaddingBottom}};
}

} // namespace qorva
