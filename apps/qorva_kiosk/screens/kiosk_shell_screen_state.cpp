/*
 * Joins a client, a flow controller and the step views: client notifications go down to the
 * controller, and the controller's changes come back up as this object's own signals. Most
 * readings are computed on demand from the client and controller, so one changed() refreshes them
 * together and they fall back to defaults while either is absent. Setting a client builds the
 * controller, and dispose() ends the shell for good. Actions that reach the controller test
 * alive() first, which also guards against a null controller.
 */
#include "screens/kiosk_shell_screen_state.h"

#include "qorva_satellite_client.h"
#include "qorva_sound_cue.h"
#include "screens/kiosk_shell_layout.h"
#include "utils/hospitality_routing.h"
#include "widgets/kiosk_record_values.h"

#include <QScopeGuard>

#include <algorithm>

namespace qorva {

KioskShellScreenState::KioskShellScreenState(QObject* parent) : QObject(parent) {
    connect(&_logoTaps, &KioskLogoTapCounter::supervisorRequested, this, [this] {
        if (alive())
            Q_EMIT supervisorRequested();
    });
}

KioskShellScreenState::~KioskShellScreenState() {
    dispose();
}

QObject* KioskShellScreenState::clientObject() const {
    return _client.data();
}

void KioskShellScreenState::setClientObject(QObject* object) {
    auto* client = qobject_cast<QorvaSatelliteClient*>(object);
    // Giving the same client again keeps the running order; a disposed shell takes no client any
    // more.
    if (_disposed || client == _client)
        return;
    QObject::disconnect(_clientListener);
    _client = client;
    _logoTaps.setClientObject(client);
    // The controller reads the catalogue and sends the order through its own client: another
    // client gets a new order.
    if (_controller) {
        _controller->dispose();
        // Deletion waits for the event loop, so a call made from one of the controller's own
        // signals does not destroy it while it is still emitting.
        _controller->deleteLater();
        _controller = nullptr;
    }
    if (client) {
        _controller = new KioskFlowController(*client, client->kioskAutoResetSeconds(), this);
        connect(_controller, &KioskFlowController::changed, this,
                &KioskShellScreenState::_onControllerChanged);
        // These signals raise the flag outside product patches too, so its value means something
        // only after the reset in _onClientSnapshotChanged.
        const auto moved = [this] { _orderMovedInPatch = true; };
        connect(_controller, &KioskFlowController::navigationChanged, this, moved);
        connect(_controller, &KioskFlowController::countdownChanged, this, moved);
        _patchWatch.lookedNow(*client);
        _clientListener = connect(client, &QorvaSatelliteClient::changed, this,
                                  &KioskShellScreenState::_onClientSnapshotChanged);
    }
    // Emitted once client and controller are both replaced, so no listener sees the new client
    // with the old order. With a null client the controller is null here and alive() is false.
    Q_EMIT clientChanged();
    Q_EMIT controllerChanged();
    Q_EMIT changed();
}

void KioskShellScreenState::_onClientSnapshotChanged() {
    if (!alive() || !_client)
        return;
    // The controller's changed() is held back during a patch by _onControllerChanged; a single
    // changed() follows if navigation or countdown moved meanwhile, for example when the patch
    // sends the order to another step.
    if (_patchWatch.onlyProductPatches(*_client)) {
        // Stock or prices of some dishes: the controller refreshes their rows, and nothing the
        // shell itself shows (identity, texts, settings) can have moved.
        _inProductPatch = true;
        // Must be cleared before onCatalogUpdated(), or a move made earlier would count as part of
        // this patch.
        _orderMovedInPatch = false;
        // Lowers the flag on every way out; left raised, it would silence all later controller
        // changes.
        const auto done = qScopeGuard([this] { _inProductPatch = false; });
        _controller->onCatalogUpdated();
        if (_orderMovedInPatch)
            Q_EMIT changed();
        return;
    }
    _controller->updateIdleTimeoutSeconds(_client->kioskAutoResetSeconds());
    _controller->onCatalogUpdated();
    // Sent even if the controller reported nothing, since the brand, currency or demo mode may
    // have changed in the client alone.
    Q_EMIT changed();
}

void KioskShellScreenState::_onControllerChanged() {
    if (!_inProductPatch)
        Q_EMIT changed();
}

void KioskShellScreenState::dispose() {
    if (_disposed)
        return;
    // Set before the signals below, so a listener that calls dispose() again returns at once. The
    // controller pointer is kept, and alive() turns false through this flag, hence
    // controllerChanged.
    _disposed = true;
    QObject::disconnect(_clientListener);
    if (_controller)
        _controller->dispose();
    Q_EMIT controllerChanged();
}

void KioskShellScreenState::setLocale(const QString& locale) {
    if (locale == _locale)
        return;
    _locale = locale;
    Q_EMIT changed();
}

// Compares only the part before the underscore, so "ar_MA", "AR" and "ar" are Arabic and "fr_FR"
// is not.
bool KioskShellScreenState::isArabic() const {
    return _locale.section(u'_', 0, 0).compare(u"ar", Qt::CaseInsensitive) == 0;
}

KioskStep KioskShellScreenState::step() const {
    return _controller ? _controller->step() : KioskStep::attract;
}

QString KioskShellScreenState::stepName() const {
    return enumName(step());
}

KioskThemeTokens KioskShellScreenState::tokens() const {
    const RestaurantVisualIdentity identity =
        _client ? _client->visualIdentity() : RestaurantVisualIdentity{};
    return KioskThemeTokens::from(identity, isArabic(), demoMode());
}

KioskStrings KioskShellScreenState::strings() const {
    if (!_client)
        return KioskStrings::of(isArabic());
    return KioskStrings::of(isArabic(), _client->visualIdentity());
}

bool KioskShellScreenState::demoMode() const {
    return _client && _client->demoMode();
}

QString KioskShellScreenState::currencySymbol() const {
    return _client ? _client->currencySymbol() : QString();
}

QString KioskShellScreenState::storeName() const {
    if (!_client)
        return {};
    const QString brand = _client->visualIdentity().brandName.trimmed();
    return brand.isEmpty() ? _client->storeName() : brand;
}

QString KioskShellScreenState::slogan() const {
    return _client ? _client->visualIdentity().brandSlogan.trimmed() : QString();
}

int KioskShellScreenState::idleSeconds() const {
    return KioskIdleCount::shownSeconds(_controller ? _controller->idleWarningSecondsLeft() : 0);
}

double KioskShellScreenState::idleProgress() const {
    return KioskIdleCount::ringProgress(_controller ? _controller->idleWarningSecondsLeft() : 0);
}

namespace {

// A product value is used as it was passed, without a lookup in the catalogue. Anything else must
// convert to a number, so 42 and "42" both look up id 42, while an undefined value gives no
// product.
std::optional<Product> productOf(const QVariant& value, const QorvaSatelliteClient& client) {
    if (value.metaType() == QMetaType::fromType<KioskProductValue>())
        return value.value<KioskProductValue>().product();
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // The local list keeps both iterators on the same container.
    const QList<Product> products = client.products();
    const auto found =
        std::find_if(products.cbegin(), products.cend(), [id](const Product& p) { return p.id == id; });
    if (found == products.cend())
        return std::nullopt;
    return *found;
}

} // namespace

// False covers both a product just added and one refused, so the caller can act only on true.
bool KioskShellScreenState::productAction(const QVariant& value, bool forceCustomize) {
    if (!alive() || !_client)
        return false;
    const std::optional<Product> product = productOf(value, *_client);
    if (!product)
        return false;
    if (!forceCustomize && !_controller->hasRequiredModifiers(*product)) {
        _controller->addProductDirect(*product);
        return false;
    }
    return true;
}

QVariant KioskShellScreenState::promoBannerTap(const QVariant& value) {
    if (!alive() || !_client || value.metaType() != QMetaType::fromType<KioskPromoBannerValue>())
        return {};
    // The whole route is decided before the controller is touched, so it rests on the step where
    // the tap happened, not the one startOrder() leads to.
    const KioskBannerRoute route =
        routePromoBanner(value.value<KioskPromoBannerValue>().banner(), _client->products(),
                         _controller->availableCategories(), _controller->step());
    if (route.category)
        _controller->selectCategory(*route.category);
    if (route.startOrder)
        _controller->startOrder();
    // Nothing is added here: the caller hands this value to productAction, which decides on the
    // modifier dialog.
    if (route.product)
        return QVariant::fromValue(KioskProductValue(*route.product));
    return {};
}

void KioskShellScreenState::brandLogoTap() {
    if (alive())
        _logoTaps.tap();
}

// Needs no controller, so it tests only for disposal and works before a client is given.
void KioskShellScreenState::toggleLowReach() {
    if (_disposed)
        return;
    QorvaSoundCue::tapWithHaptic();
    _lowReach = !_lowReach;
    Q_EMIT changed();
}

bool KioskShellScreenState::requestAbandon() {
    if (!alive())
        return false;
    switch (abandonAction(_controller->isSubmitting(), _controller->isCartEmpty())) {
    case KioskAbandonAction::nothing:
        return false;
    case KioskAbandonAction::resetNow:
        _controller->resetToAttract();
        return false;
    case KioskAbandonAction::confirm:
        return true;
    }
    return false;
}

// The dialog may close after the shell was disposed, so life is tested again here; a "no" leaves
// the order as it is.
void KioskShellScreenState::answerAbandon(bool yes) {
    if (yes && alive())
        _controller->resetToAttract();
}

void KioskShellScreenState::setScreenSize(QSizeF size) {
    if (size == _screenSize)
        return;
    _screenSize = size;
    Q_EMIT changed();
}

KioskTopBarLayout KioskShellScreenState::topBar() const {
    const bool hasTent = _controller && _controller->tableTentNumber().has_value();
    return KioskTopBarLayout::of(_screenSize.width(), _screenSize.height(), step(), hasTent,
                                 !slogan().isEmpty());
}

double KioskShellScreenState::lowReachSpacer() const {
    return KioskShellLayout::lowReachSpacerHeight(_lowReach, _screenSize.width(), _screenSize.height(),
                                                  step());
}

// Without a controller the channel counts as dineIn, so the target is takeaway.
QString KioskShellScreenState::channelSwitchTarget() const {
    const bool dineIn = !_controller || _controller->orderType() == HospitalityServiceChannel::dineIn;
    return enumName(dineIn ? HospitalityServiceChannel::takeaway : HospitalityServiceChannel::dineIn);
}

bool KioskShellScreenState::channelSwitchEnabled() const {
    // alive() comes first because it guards the controller call at the end; step() copes with a
    // null controller by itself.
    return alive() && stepPillIndex(step()) >= 0 && !_controller->isSubmitting();
}

} // namespace qorva
