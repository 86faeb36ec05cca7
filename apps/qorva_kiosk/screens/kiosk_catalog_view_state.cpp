/*
 * Keeps the catalogue page's identity, strings and promo banners in step with the client, and
 * manages the combo pickers opened from the page. Changes of the controller and of its client both
 * lead to a refresh, which compares against stored copies and signals only what differs. Pickers
 * are created here, tracked in a list while open, and dismissed once the flow leaves the catalogue
 * step. A picker's answer goes back to the controller only if that step is still current.
 */
#include "screens/kiosk_catalog_view_state.h"

#include "controllers/kiosk_flow_controller.h"
#include "utils/kiosk_demo_media.h"
#include "utils/kiosk_layout_resolver.h"

#include "qorva_satellite_client.h"

#include <QQmlEngine>

namespace qorva {

namespace {

// The serialised form serves as a fingerprint: _refresh compares it with the previous one to tell
// whether any banner changed.
QByteArray bannersJson(const QList<KioskPromoBanner>& banners) {
    Json list = Json::array();
    for (const KioskPromoBanner& banner : banners)
        list.push_back(banner.toMap());
    return dumpJsonUtf8(list);
}

} // namespace

KioskCatalogViewState::KioskCatalogViewState(QObject* parent) : QObject(parent) {}

// The pickers are children, deleted by QObject's destructor after this class's members are gone.
// Disconnecting first keeps a late signal from reaching the handlers that use the list.
KioskCatalogViewState::~KioskCatalogViewState() {
    for (const QPointer<KioskComboPickerState>& picker : std::as_const(_pickers))
        if (picker)
            disconnect(picker, nullptr, this, nullptr);
}

void KioskCatalogViewState::setController(KioskFlowController* controller) {
    if (_controller == controller)
        return;
    for (const QMetaObject::Connection& c : std::as_const(_connections))
        disconnect(c);
    _connections.clear();
    _controller = controller;
    // Forgets what was noted for the previous controller's client before the first refresh with
    // the new one.
    _patchWatch.reset();
    _mediaResolver = KioskMediaResolver::forClient(controller ? controller->clientPointer() : nullptr);
    if (controller) {
        // Pickers are closed before the refresh, so a step change ends them even when the refresh
        // returns early.
        _connections.append(connect(controller, &KioskFlowController::changed, this, [this] {
            _closePickersUnlessOnCatalog();
            _refresh();
        }));
        _connections.append(connect(controller->clientPointer(), &QorvaSatelliteClient::changed, this,
                                    &KioskCatalogViewState::_refresh));
        // Clearing the pointer first makes the next call see no controller and dismiss every open
        // picker. No refresh follows, so the last identity and banners stay.
        _connections.append(connect(controller, &QObject::destroyed, this, [this] {
            _controller = nullptr;
            _closePickersUnlessOnCatalog();
        }));
    }
    // With null this returns at once and keeps the last appearance; controllerChanged is still
    // sent.
    _refresh();
    Q_EMIT controllerChanged();
}

// Rebuilds the strings from the stored identity, so it works without a controller.
void KioskCatalogViewState::setIsArabic(bool isArabic) {
    if (_isArabic == isArabic)
        return;
    _isArabic = isArabic;
    _strings = KioskStrings::of(_isArabic, _identity.identity());
    Q_EMIT languageChanged();
    Q_EMIT stringsChanged();
}

void KioskCatalogViewState::_refresh() {
    if (!_controller || _controller->isDisposed())
        return;
    const QorvaSatelliteClient& client = _controller->client();
    // Nothing computed below depends on the product list, so changes limited to products end here.
    if (_patchWatch.onlyProductPatches(client))
        return;
    const RestaurantVisualIdentity& identity = client.visualIdentity();

    // Collects identity and demo mode changes so that appearanceChanged goes out at most once per
    // refresh.
    bool appearance = false;
    const QByteArray identityJson = dumpJsonUtf8(identity.toMap());
    if (identityJson != _identityJson) {
        _identityJson = identityJson;
        _identity = KioskIdentityValue(identity);
        _menuLayout = enumName(KioskLayoutResolver::resolveMenuLayout(identity.kioskMenuLayout));
        _strings = KioskStrings::of(_isArabic, identity);
        appearance = true;
        Q_EMIT stringsChanged();
    }
    if (client.demoMode() != _demoMode) {
        _demoMode = client.demoMode();
        appearance = true;
    }
    if (appearance)
        Q_EMIT appearanceChanged();

    // Recomputed outside the identity comparison because demo mode also shapes the list and can
    // change while the identity stays the same.
    const QList<KioskPromoBanner> banners =
        KioskDemoMedia::enrichDemoBanners(identity.activePromoBanners(), client.demoMode());
    const QByteArray json = bannersJson(banners);
    const bool shows = identity.showCatalogTopBanner && !banners.isEmpty();
    // Both parts are needed: switching showCatalogTopBanner off leaves the banners identical but
    // must still hide the strip.
    if (json != _bannersJson || shows != _showsPromoStrip) {
        _bannersJson = json;
        _banners = KioskPromoBannerValue::listOf(banners);
        _showsPromoStrip = shows;
        Q_EMIT bannersChanged();
    }
}

// An unknown id gives a default value; hasProduct tells the two cases apart.
KioskProductValue KioskCatalogViewState::product(qint64 productId) const {
    if (_controller)
        for (const Product& p : _controller->client().products())
            if (p.id == productId)
                return KioskProductValue(p);
    return KioskProductValue();
}

// Hands out the address of the client's own scheduler, so the reference must not be used after the
// client is gone. Without a controller it keeps its default.
KioskSchedulerRef KioskCatalogViewState::scheduler() const {
    KioskSchedulerRef ref;
    if (_controller)
        ref.scheduler = &_controller->client().scheduler();
    return ref;
}

QString KioskCatalogViewState::categorySubtitle(const QString& category) const {
    const auto subtitle = _identity.identity().categorySubtitles.value(category);
    return subtitle.value_or(QString()).trimmed();
}

bool KioskCatalogViewState::hasProduct(qint64 productId) const {
    if (_controller)
        for (const Product& p : _controller->client().products())
            if (p.id == productId)
                return true;
    return false;
}

// Returns null off the catalogue step or when no active combo has this id, so the caller has to
// check.
KioskComboPickerState* KioskCatalogViewState::openComboPicker(const QString& comboId) {
    if (!_controller || _controller->isDisposed() || _controller->step() != KioskStep::catalog)
        return nullptr;
    std::optional<ComboMenu> menu;
    for (const ComboMenu& m : _controller->activeCombos())
        if (m.id == comboId) {
            // Copied so that the menu outlives the list being looped over.
            menu = m;
            break;
        }
    if (!menu)
        return nullptr;
    QorvaSatelliteClient* client = _controller->clientPointer();
    auto* picker = new KioskComboPickerState(*menu, client->products(), client, _isArabic,
                                             client->currencySymbol(), this);
    // Keeps the QML engine from collecting the picker while it is still tracked here;
    // releasePicker deletes it, or this object does as its parent.
    QQmlEngine::setObjectOwnership(picker, QQmlEngine::CppOwnership);
    connect(picker, &KioskComboPickerState::answered, this,
            [this, picker, m = *menu](const QList<Product>& products) {
                // Forgotten before the answer is applied: if adding the menu moves the flow to
                // another step, the closing pass no longer finds this picker.
                _forgetPicker(picker);
                applyComboAnswer(m, products);
            });
    connect(picker, &KioskComboPickerState::dismissed, this, [this, picker] { _forgetPicker(picker); });
    _pickers.append(picker);
    Q_EMIT openPickerCountChanged();
    return picker;
}

// Pickers with another parent are ignored, as this object does not own them.
void KioskCatalogViewState::releasePicker(KioskComboPickerState* picker) {
    if (!picker || picker->parent() != this)
        return;
    picker->dismiss();
    // Covers a picker whose dismissal sends no signal; if it has already left the list, nothing is
    // signalled twice.
    _forgetPicker(picker);
    // Deferred, because the call may come from one of the picker's own handlers.
    picker->deleteLater();
}

// The step is tested again since the flow may have moved on after the picker opened. An empty
// answer adds nothing.
void KioskCatalogViewState::applyComboAnswer(const ComboMenu& menu, const QList<Product>& products) {
    if (products.isEmpty() || !_controller || _controller->isDisposed() ||
        _controller->step() != KioskStep::catalog)
        return;
    _controller->addComboMenu(menu, products);
}

void KioskCatalogViewState::_closePickersUnlessOnCatalog() {
    if (_controller && !_controller->isDisposed() && _controller->step() == KioskStep::catalog)
        return;
    // Dismissing removes the picker from the list.
    const QList<QPointer<KioskComboPickerState>> open = _pickers;
    // The null test runs for each entry because dismissing one picker may lead to another being
    // deleted.
    for (const QPointer<KioskComboPickerState>& picker : open)
        if (picker)
            picker->dismiss();
}

// Also drops entries whose picker was deleted elsewhere. The count signal is sent once however
// many go, and not at all if none do.
void KioskCatalogViewState::_forgetPicker(KioskComboPickerState* picker) {
    const qsizetype before = _pickers.size();
    _pickers.removeIf([picker](const QPointer<KioskComboPickerState>& p) { return !p || p == picker; });
    if (_pickers.size() != before)
        Q_EMIT openPickerCountChanged();
}

} // namespace qorva
