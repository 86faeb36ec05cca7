/*
 * Runs one customer's order, from the attract step through order type, catalogue, cart review and
 * payment to success, and returns to attract when nobody acts. A typical action checks that it is
 * allowed, changes the state, restarts the idle timer and then notifies; `_beforeNotify` brings
 * the list models up to date for the groups concerned. `submitOrder` sends a copy of the cart to
 * the master. While it waits, `_orderGeneration` tells whether the order on screen is still the
 * same one, and `_orderRevision` whether its content is.
 */
#include "controllers/kiosk_flow_controller.h"

#include "models/kiosk_order_answer.h"
#include "qorva_sound_cue.h"
#include "utils/qorva_currency.h"
#include "utils/reading_rules.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <QVariantMap>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace qorva {

// Texts the customer reads when an order does not go through. The first three come from checks
// made before anything is sent; the last three describe the outcome of the exchange with the
// master.
const QString KioskFlowController::kCounterDisabledText = QStringLiteral(
    "Le paiement au comptoir est désactivé sur cette borne. Veuillez régler par carte bancaire.");
const QString KioskFlowController::kCardDisabledText =
    QStringLiteral("Paiement Carte TPE non configuré — Réglez au comptoir.");
const QString KioskFlowController::kTentRequiredText =
    QStringLiteral("Veuillez choisir votre numéro de chevalet avant de valider votre commande Sur Place.");
const QString KioskFlowController::kItemsUnavailableText =
    QStringLiteral("Certains articles ne sont plus disponibles. Le menu vient d'être actualisé.");
const QString KioskFlowController::kRefusedText =
    QStringLiteral("Impossible d'enregistrer votre commande sur la caisse principale. Veuillez réessayer.");
const QString KioskFlowController::kCommunicationText =
    QStringLiteral("Erreur de communication avec la caisse principale. Veuillez réessayer.");

namespace {

using namespace std::chrono_literals;

// The clamp runs on the 64-bit value, before the cast, so a huge or negative setting ends at a
// bound instead of wrapping into an int.
int clampIdleSeconds(qint64 seconds) {
    return static_cast<int>(std::clamp<qint64>(seconds, KioskFlowController::kMinIdleSeconds,
                                               KioskFlowController::kMaxIdleSeconds));
}

// Halves away from zero, clamped to the int range.
qint64 roundedUnits(double quantity) {
    // A quantity of 2.5 counts as 3 units and 0.4 as none.
    return rules::truncateToInt64(std::round(quantity));
}

} // namespace

// ==================================================================== free function

qint64 deterministicComboProductId(const QString& text) {
    // An FNV-1a hash of the text, so the same menu id gives the same product id on every run,
    // which lets cart lines be matched by it.
    quint32 h = 2166136261u;
    constexpr quint32 prime = 16777619u;
    for (const QChar c : text) {
        const quint32 u = c.unicode();
        h = (h ^ (u & 0xFFu)) * prime;
        // The high byte is mixed in only when it is not zero, so plain ASCII text takes one step
        // per character.
        if (u > 0xFFu)
            h = (h ^ ((u >> 8) & 0xFFu)) * prime;
    }
    // The remainder lies between 0 and 799999, so ids run from -20000 down to -819999: negative,
    // and therefore apart from any positive product id.
    return -(20000 + static_cast<qint64>(h % 800000u));
}

// ==================================================================== construction

KioskFlowController::KioskFlowController(QorvaSatelliteClient& client, qint64 kioskAutoResetSeconds,
                                         QObject* parent)
    : QorvaChangeNotifier(parent), _client(&client), _scheduler(client.scheduler()),
      _kioskAutoResetSeconds(clampIdleSeconds(kioskAutoResetSeconds)),
      _seenClientNotification(client.notificationSerial()) {
    // The order matters: the category is chosen first, then the models are filled from it, and the
    // notify groups are added once there is a complete state to read.
    _syncSelectedCategory();
    _beforeNotify(kAllGroups);
    _addNotifyGroups();
}

KioskFlowController::~KioskFlowController() {
    dispose();
}

// The scheduler belongs to the client and may outlive this object, so pending timers are cancelled
// here instead of being left to fire.
void KioskFlowController::_onDispose() {
    _cancelTimer(_idleTimer);
    _cancelTimer(_idleWarningTimer);
    _cancelTimer(_successTimer);
}

// Each group ties a signal to a closure that reads the group's current values. The closures
// capture `this` and call the getters, so they give the state at the time of the call, not that of
// construction.
void KioskFlowController::_addNotifyGroups() {
    _addNotifyGroup(navigationGroup, &KioskFlowController::navigationChanged, [this] {
        return QVariantList{stepIndex(),
                            orderTypeName(),
                            tableTentNumberText(),
                            isTentNumberRequired(),
                            isMissingRequiredTent(),
                            _isSubmitting,
                            hasSubmitError(),
                            submitErrorText(),
                            _lastOrderNumber,
                            lastBarcodeText(),
                            lastPaymentMethodName(),
                            _totalTtc};
    });
    _addNotifyGroup(cartGroup, &KioskFlowController::cartChanged, [this] {
        return QVariantList{totalItemCount(), subtotalTtc(), subtotalText(), isCartEmpty()};
    });
    _addNotifyGroup(catalogGroup, &KioskFlowController::catalogChanged, [this] {
        return QVariantList{availableCategories(), effectiveSelectedCategoryText()};
    });
    _addNotifyGroup(countdownGroup, &KioskFlowController::countdownChanged, [this] {
        return QVariantList{_idleWarningVisible, _idleWarningSecondsLeft, _successSecondsLeft};
    });
    _addNotifyGroup(settingsGroup, &KioskFlowController::settingsChanged, [this] {
        return QVariantList{_kioskAutoResetSeconds, isCardPaymentEnabled(), isCounterPaymentEnabled()};
    });
}

void KioskFlowController::_beforeNotify(Groups groups) {
    // A full dish sync also sets the quantities, which is why the cheaper `syncQuantities` runs
    // only when the catalogue is not concerned. The cart model is handled separately, as both
    // groups may be set at once.
    if (groups & catalogGroup) {
        _categoryModel.sync(*this);
        _dishModel.sync(*this);
        _bannerModel.sync(*this);
        _comboModel.sync(*this);
    } else if (groups & cartGroup) {
        _dishModel.syncQuantities(*this);
    }
    if (groups & cartGroup)
        _cartModel.sync(*this);
}

// An id of 0 means no timer. The caller's variable is cleared through the reference, so cancelling
// twice is harmless and the callbacks can cancel their own timer.
void KioskFlowController::_cancelTimer(Scheduler::TimerId& id) {
    if (id != 0)
        _scheduler.cancel(id);
    id = 0;
}

// A cue is started and never awaited; whatever it meets is not the order's concern.
void KioskFlowController::_tap() {
    try {
        QorvaSoundCue::tapWithHaptic();
    } catch (...) {
    }
}

void KioskFlowController::_click() {
    try {
        QorvaSoundCue::click();
    } catch (...) {
    }
}

void KioskFlowController::_setStep(KioskStep step) {
    // The success countdown belongs to the success step: leaving it ends the countdown.
    if (_step == KioskStep::success && step != KioskStep::success)
        _cancelTimer(_successTimer);
    _step = step;
}

// Empties everything that belongs to one customer; the order type and the selected category stay.
// The higher generation makes `submitOrder` drop an answer still on its way for the previous
// order, which is why `_isSubmitting` can be cleared here.
void KioskFlowController::_clearOrder() {
    _cart.clear();
    _tableTentNumber.reset();
    _submitError.reset();
    _isSubmitting = false;
    _orderContentChanged();
    ++_orderGeneration;
}

// Called when the lines or the channel change. The pending key stands for one exact order, so it
// must go: sending new content under it could be taken for a repeat of the old order.
void KioskFlowController::_orderContentChanged() {
    ++_orderRevision;
    _pendingOrderKey.reset();
}

// ==================================================================== navigation

void KioskFlowController::startOrder() {
    if (_disposed)
        return;
    _tap();
    _clearOrder();
    _syncSelectedCategory();
    _setStep(KioskStep::orderType);
    _restartIdleTimer();
    _safeNotifyListeners();
}

void KioskFlowController::startWithOrderType(HospitalityServiceChannel channel) {
    if (_disposed)
        return;
    _tap();
    _clearOrder();
    _orderType = channel;
    _syncSelectedCategory();
    _setStep(KioskStep::catalog);
    _restartIdleTimer();
    _safeNotifyListeners();
}

void KioskFlowController::selectOrderType(HospitalityServiceChannel channel) {
    if (_disposed)
        return;
    _tap();
    // Choosing the same type again leaves the content as it was, so a key kept for a retry
    // survives.
    if (channel != _orderType)
        _orderContentChanged();
    _orderType = channel;
    // A tent number only has meaning at a table; another channel must not keep one from an earlier
    // choice.
    if (channel != HospitalityServiceChannel::dineIn)
        _tableTentNumber.reset();
    _syncSelectedCategory();
    _setStep(KioskStep::catalog);
    _restartIdleTimer();
    _safeNotifyListeners();
}

void KioskFlowController::switchOrderType(HospitalityServiceChannel channel) {
    // Unlike `selectOrderType`, this stays on the current step and keeps the cart, and choosing
    // the present type does nothing at all.
    if (_disposed || channel == _orderType)
        return;
    _tap();
    _orderContentChanged();
    _orderType = channel;
    if (channel != HospitalityServiceChannel::dineIn)
        _tableTentNumber.reset();
    _submitError.reset();
    _restartIdleTimer();
    _safeNotifyListeners(kOrderGroups);
}

void KioskFlowController::startWithOrderType(const QString& channel) {
    // An unknown name gives no value and the call is ignored. The same holds for the two overloads
    // below.
    if (const auto value = enumByName<HospitalityServiceChannel>(channel))
        startWithOrderType(*value);
}

void KioskFlowController::selectOrderType(const QString& channel) {
    if (const auto value = enumByName<HospitalityServiceChannel>(channel))
        selectOrderType(*value);
}

void KioskFlowController::switchOrderType(const QString& channel) {
    if (const auto value = enumByName<HospitalityServiceChannel>(channel))
        switchOrderType(*value);
}

void KioskFlowController::goToCatalog() {
    if (_disposed || _isSubmitting)
        return;
    _submitError.reset();
    _setStep(KioskStep::catalog);
    _restartIdleTimer();
    _safeNotifyListeners(kOrderGroups);
}

void KioskFlowController::goToCartReview() {
    // An empty cart cannot reach review or payment, and while an order is being sent the step
    // stays where the answer will find it.
    if (_disposed || _isSubmitting || _cart.isEmpty())
        return;
    _tap();
    _submitError.reset();
    _setStep(KioskStep::cartReview);
    _restartIdleTimer();
    _safeNotifyListeners(kOrderGroups);
}

void KioskFlowController::goToPayment() {
    if (_disposed || _isSubmitting || _cart.isEmpty())
        return;
    _tap();
    _submitError.reset();
    _setStep(KioskStep::payment);
    _restartIdleTimer();
    _safeNotifyListeners(kOrderGroups);
}

void KioskFlowController::goBack() {
    if (_disposed || _isSubmitting)
        return;
    _click();
    _submitError.reset();
    switch (_step) {
    case KioskStep::catalog:
        _setStep(KioskStep::orderType);
        break;
    case KioskStep::cartReview:
        _setStep(KioskStep::catalog);
        break;
    case KioskStep::payment:
        _setStep(KioskStep::cartReview);
        break;
    case KioskStep::attract:
    case KioskStep::orderType:
    case KioskStep::success:
        resetToAttract();
        // `resetToAttract` has already stopped the timers, cleared the order and notified, so the
        // shared ending below is skipped.
        return;
    }
    _restartIdleTimer();
    _safeNotifyListeners(kOrderGroups);
}

// Also the end of the idle and success countdowns. It does not check `_isSubmitting`: a reset
// during a submission goes ahead, and the later answer is ignored through the generation.
void KioskFlowController::resetToAttract() {
    if (_disposed)
        return;
    _cancelIdleTimers();
    _idleWarningVisible = false;
    _idleWarningSecondsLeft = kIdleWarningSeconds;
    _cancelTimer(_successTimer);
    _setStep(KioskStep::attract);
    _clearOrder();
    _safeNotifyListeners(kOrderGroups);
}

void KioskFlowController::selectCategory(const QString& name) {
    if (_disposed)
        return;
    const QString trimmed = name.trimmed();
    // A blank name or the present choice changes nothing and does not count as activity. A name
    // missing from the catalogue is stored, but `effectiveSelectedCategory` then shows the first
    // one.
    if (trimmed.isEmpty() || trimmed == _selectedCategory)
        return;
    _selectedCategory = trimmed;
    _restartIdleTimer();
    _safeNotifyListeners();
}

void KioskFlowController::onCatalogUpdated() {
    if (_disposed)
        return;
    // The client's next notification reports live patches of some products and nothing else:
    // their dish rows are all that can have changed. The categories, the cart (its lines keep the
    // price they were added at), the banners and set menus (the identity's and the master's
    // menus, none of a product's values) and every other group stay as they are.
    const quint64 serial = _client->notificationSerial();
    // The quick path needs exactly the next serial. With 7 seen, 8 may be handled as a patch; 9
    // means notification 8 went unseen and could have changed anything, so a full sync follows.
    // The serial is recorded in both cases, or every later call would look like a gap.
    const bool next = serial == _seenClientNotification + 1;
    _seenClientNotification = serial;
    if (next) {
        if (const std::optional<QList<qint64>> patched = _client->productPatchOf(serial);
            patched && _dishModel.syncPatched(*this, *patched)) {
            // No group is named: `syncPatched` has already updated the rows and announced their
            // changes itself.
            _safeNotifyListeners(0);
            return;
        }
    }
    // The chosen category may have vanished with the update, so it is settled before the models
    // are synced.
    _syncSelectedCategory();
    _safeNotifyListeners();
}

// ==================================================================== catalogue views

QStringList KioskFlowController::availableCategories() const {
    // Two passes give the order: first the client's own list, without blanks, repeats and names no
    // product uses, then names found only on products. With "Tous", "Pizza" and "Vide" listed and
    // products in Pizza and Dessert, the result is Tous, Pizza, Dessert.
    const QList<Product> products = _client->products();
    QSet<QString> used;
    for (const Product& product : products) {
        const QString name = product.category.trimmed();
        if (!name.isEmpty())
            used.insert(name);
    }
    // `listed` mirrors `result`, so that a large catalogue is not compared name by name.
    QStringList result;
    QSet<QString> listed;
    const QString all = QStringLiteral("Tous");
    for (const QString& category : _client->categories()) {
        const QString name = category.trimmed();
        if (name.isEmpty() || listed.contains(name))
            continue;
        // If no product carries a category, the client's list is kept whole; "Tous" is kept
        // regardless, as no product needs to bear that name.
        if (used.isEmpty() || name == all || used.contains(name)) {
            result.append(name);
            listed.insert(name);
        }
    }
    for (const Product& product : products) {
        const QString name = product.category.trimmed();
        if (!name.isEmpty() && !listed.contains(name)) {
            result.append(name);
            listed.insert(name);
        }
    }
    return result;
}

// Falls back without storing anything, so it is right even before `_syncSelectedCategory` has
// replaced a stale choice. It is empty only when there are no categories at all.
std::optional<QString> KioskFlowController::effectiveSelectedCategory() const {
    const QStringList available = availableCategories();
    if (available.isEmpty())
        return std::nullopt;
    if (_selectedCategory && available.contains(*_selectedCategory))
        return _selectedCategory;
    return available.first();
}

QList<Product> KioskFlowController::filteredProducts() const {
    const std::optional<QString> category = effectiveSelectedCategory();
    const QList<Product> products = _client->products();
    // "Tous" stands for the whole catalogue, and so does the lack of any category; otherwise
    // products without one could not be shown.
    if (!category || *category == u"Tous")
        return products;
    QList<Product> result;
    for (const Product& product : products)
        if (product.category.trimmed() == *category)
            result.append(product);
    return result;
}

QList<ComboMenu> KioskFlowController::activeCombos() const {
    QList<ComboMenu> result;
    for (const ComboMenu& menu : _client->comboMenus())
        if (menu.isActive)
            result.append(menu);
    return result;
}

void KioskFlowController::_syncSelectedCategory() {
    const QStringList available = availableCategories();
    // With no categories, perhaps because the catalogue has not arrived, the earlier choice is
    // kept and applies again if its name returns.
    if (available.isEmpty())
        return;
    if (_selectedCategory && available.contains(*_selectedCategory))
        return;
    _selectedCategory = available.first();
}

// ==================================================================== cart

// Sold out on the card the customer tapped, or since then by a live change of the catalogue.
bool KioskFlowController::_isSoldOut(const Product& product) const {
    if (product.is86)
        return true;
    for (const Product& current : _client->products())
        if (current.id == product.id)
            return current.is86;
    return false;
}

void KioskFlowController::addProductDirect(const Product& product) {
    if (_disposed || _isSoldOut(product))
        return;
    _tap();
    const double price = _client->effectivePriceForProduct(product);
    CartItemOptions options;
    // The override is set only when a pricing rule really moved the price, by more than half a
    // cent; otherwise the line keeps to the product's own price.
    if (std::abs(price - product.priceTtc) > 0.005)
        options.customUnitPriceTtc = price;
    const CourseType course = HospitalityRouting::inferCourseForProduct(product);
    _mergeOrAppendCartItem(CartItem(product, 1, course, std::move(options)));
    _orderContentChanged();
    _restartIdleTimer();
    _safeNotifyListeners(kOrderGroups);
}

void KioskFlowController::addCustomizedItem(const Product& product, double quantity,
                                            const std::vector<ProductModifier>& modifiers,
                                            const std::optional<QString>& note) {
    // Written as `!(quantity > 0)` so that NaN is refused along with zero and negative amounts;
    // infinity needs the separate test.
    if (_disposed || !(quantity > 0) || !std::isfinite(quantity) || _isSoldOut(product))
        return;
    _tap();
    const QString trimmedNote = note.value_or(QString()).trimmed();
    const double price = _client->effectivePriceForProduct(product);
    double deltas = 0;
    for (const ProductModifier& modifier : modifiers)
        deltas += modifier.priceDelta;
    CartItemOptions options;
    // An override replaces the whole unit price, so the modifiers' extras have to be added in: a
    // rule price of 8.00 with extras of 1.50 gives 9.50. Without a rule no override is set, and
    // the extras travel only with `selectedModifiers`.
    if (std::abs(price - product.priceTtc) > 0.005)
        options.customUnitPriceTtc = price + deltas;
    options.selectedModifiers = modifiers;
    if (!trimmedNote.isEmpty())
        options.note = trimmedNote;
    const CourseType course = HospitalityRouting::inferCourseForProduct(product);
    _mergeOrAppendCartItem(CartItem(product, quantity, course, std::move(options)));
    _orderContentChanged();
    _restartIdleTimer();
    _safeNotifyListeners(kOrderGroups);
}

// Stands in for a catalogue product so that a set menu can be an ordinary cart line. Its id is
// derived from the menu's id, so `quantityForProduct` and `adjustProductQuantity` work on it as on
// any other.
Product KioskFlowController::_comboProduct(const ComboMenu& menu) {
    Product product;
    product.id = deterministicComboProductId(menu.id);
    product.ref = QStringLiteral("FORMULE-") + menu.id.toUpper();
    product.label = menu.name;
    product.priceTtc = menu.priceTtc;
    // The price without tax is worked back from the price with tax: 110 at 10 % gives 100. A rate
    // of zero or less leaves the price as it is.
    product.priceHt = menu.vatRate > 0 ? menu.priceTtc / (menu.vatRate / 100 + 1) : menu.priceTtc;
    product.vatRate = menu.vatRate;
    product.costPriceHt = 0;
    product.stockReel = 999;
    product.isService = 1;
    product.category = menu.category;
    product.imagePath = menu.imagePath;
    product.is86 = false;
    product.minStockAlert = 0;
    product.priceWholesale = 0;
    product.packQty = 0;
    product.packPriceTtc = 0;
    product.trackImei = false;
    product.trackLots = false;
    product.hasVariants = false;
    return product;
}

void KioskFlowController::addComboMenu(const ComboMenu& menu, const QList<Product>& chosenProducts) {
    if (_disposed)
        return;
    // All choices are checked before anything changes, so one sold-out dish refuses the whole menu
    // and leaves the cart alone.
    for (const Product& product : chosenProducts)
        if (_isSoldOut(product))
            return;
    _tap();
    QStringList names;
    QStringList ids;
    for (const Product& product : chosenProducts) {
        names.append(product.label);
        ids.append(QString::number(product.id));
    }
    const QString joinedNames = names.join(QStringLiteral(" + "));
    // The ids go into the note in the order chosen: a burger with id 12 and a cola with id 34 give
    // "Burger + Cola [COMBO_IDS:12,34]". Changing this form affects whatever reads the tag.
    const QString tag = QStringLiteral("[COMBO_IDS:") + ids.join(u',') + u']';
    CartItemOptions options;
    options.customUnitPriceTtc = menu.priceTtc;
    options.note = joinedNames.isEmpty() ? tag : joinedNames + u' ' + tag;
    _mergeOrAppendCartItem(CartItem(_comboProduct(menu), 1, CourseType::main, std::move(options)));
    _orderContentChanged();
    _restartIdleTimer();
    _safeNotifyListeners(kOrderGroups);
}

// Only the quantity of the new line is used when the signatures match; the line already in the
// cart keeps its place and its price. Otherwise the new line goes to the end, so the cart stays in
// the order things were added.
void KioskFlowController::_mergeOrAppendCartItem(CartItem line) {
    const QString signature = line.hospitalitySignature();
    for (CartItem& existing : _cart) {
        if (existing.hospitalitySignature() == signature) {
            existing.quantity += line.quantity;
            return;
        }
    }
    _cart.append(std::move(line));
}

// Review and payment make no sense without lines. Callers run this after removing one and before
// `_restartIdleTimer`, which looks at the step and the cart.
void KioskFlowController::_leaveCartStepsIfEmpty() {
    if (_cart.isEmpty() && (_step == KioskStep::cartReview || _step == KioskStep::payment))
        _setStep(KioskStep::catalog);
}

void KioskFlowController::updateItemQuantity(int index, double delta) {
    if (_disposed || index < 0 || index >= _cart.size() || !std::isfinite(delta))
        return;
    // Only an increase is refused for a sold-out product; the customer can still lower or remove
    // it. A product no longer in the catalogue, or a set menu's derived one, is not found and
    // passes.
    if (delta > 0) {
        const qint64 id = _cart.at(index).product().id;
        for (const Product& product : _client->products()) {
            if (product.id == id) {
                if (product.is86)
                    return;
                break;
            }
        }
    }
    _click();
    CartItem& line = _cart[index];
    line.quantity += delta;
    // From quantity 1, a delta of -1 removes the line. `line` refers into the list and must not be
    // used after the removal.
    if (line.quantity <= 0)
        _cart.removeAt(index);
    _leaveCartStepsIfEmpty();
    if (delta != 0)
        _orderContentChanged();
    _restartIdleTimer();
    _safeNotifyListeners(kOrderGroups);
}

void KioskFlowController::adjustProductQuantity(qint64 productId, double delta) {
    if (_disposed || delta == 0 || !std::isfinite(delta))
        return;
    // One product can have several lines with different modifiers or notes. The search runs from
    // the end, so the line added last is the one adjusted.
    for (qsizetype i = _cart.size() - 1; i >= 0; --i) {
        if (_cart.at(i).product().id == productId) {
            updateItemQuantity(static_cast<int>(i), delta);
            return;
        }
    }
}

void KioskFlowController::removeItem(int index) {
    if (_disposed || index < 0 || index >= _cart.size())
        return;
    _click();
    _cart.removeAt(index);
    _leaveCartStepsIfEmpty();
    _orderContentChanged();
    _restartIdleTimer();
    _safeNotifyListeners(kOrderGroups);
}

// Each line is rounded before adding, so two lines of 0.5 count as 2 units. The sum is kept in 64
// bits and brought into int range at the end.
int KioskFlowController::quantityForProduct(qint64 productId) const {
    qint64 units = 0;
    for (const CartItem& line : _cart)
        if (line.product().id == productId)
            units += roundedUnits(line.quantity);
    return rules::clampToInt(units);
}

int KioskFlowController::totalItemCount() const {
    qint64 units = 0;
    for (const CartItem& line : _cart)
        units += roundedUnits(line.quantity);
    return rules::clampToInt(units);
}

double KioskFlowController::subtotalTtc() const {
    double total = 0;
    for (const CartItem& line : _cart)
        total += line.unitPriceDiscountedTtc() * line.quantity;
    return total;
}

QString KioskFlowController::subtotalText() const {
    return QorvaCurrency::format(subtotalTtc(), _client->currencySymbol());
}

// A group without modifiers offers nothing to choose, so it does not make a product customisable.
// The dish rows use this same test, so card and dialog agree.
bool KioskFlowController::modifierGroupAppliesTo(const ModifierGroup& group, const Product& product) {
    return !group.modifiers.empty() && group.matchesProduct(product.category, product.id);
}

bool KioskFlowController::isRequiredModifierGroup(const ModifierGroup& group) {
    // The flag decides only when no minimum is set; a minimum of one or more makes the group
    // required by itself.
    return group.minSelections >= 1 || (group.minSelections < 1 && group.isRequired);
}

QList<ModifierGroup> KioskFlowController::modifierGroupsForProduct(const Product& product) const {
    std::vector<ModifierGroup> matching;
    for (const ModifierGroup& group : _client->modifierGroups())
        if (modifierGroupAppliesTo(group, product))
            matching.push_back(group);
    const std::vector<ModifierGroup> sorted =
        ModifierGroup::sortForProduct(matching, product.category, product.id);
    return QList<ModifierGroup>(sorted.begin(), sorted.end());
}

bool KioskFlowController::hasRequiredModifiers(const Product& product) const {
    const QList<ModifierGroup> groups = modifierGroupsForProduct(product);
    return std::any_of(groups.begin(), groups.end(), isRequiredModifierGroup);
}

namespace {

// The kind of product suggested: of `wanted` (trimmed, lower case) when the identity names a
// category, else a drink, dessert or side by its course or its category's words.
bool isUpsellKind(const Product& product, const QString& wanted) {
    // A named category is the sole criterion: if no product matches it, nothing is suggested, and
    // the word list is not tried.
    if (!wanted.isEmpty())
        return product.category.trimmed().toLower() == wanted;
    static const QStringList keywords = {
        QStringLiteral("boisson"), QStringLiteral("soda"),           QStringLiteral("dessert"),
        QStringLiteral("frite"),   QStringLiteral("accompagnement"), QStringLiteral("glace"),
        QStringLiteral("café"),    QStringLiteral("cafe"),           QStringLiteral("jus")};
    const CourseType course = HospitalityRouting::inferCourseForProduct(product);
    // The words are searched inside the lower-cased name, so "Boissons froides" matches "boisson".
    // Accents count, which is why both "café" and "cafe" are listed.
    const QString category = product.category.toLower();
    return course == CourseType::drinks || course == CourseType::dessert || course == CourseType::side ||
           std::any_of(keywords.begin(), keywords.end(),
                       [&category](const QString& word) { return category.contains(word); });
}

QString upsellCategoryOf(const RestaurantVisualIdentity& identity) {
    return identity.upsellCategory.value_or(QString()).trimmed().toLower();
}

} // namespace

// Takes the first six matches in catalogue order, leaving out sold-out products and those already
// in the cart.
QList<Product> KioskFlowController::computeUpsellProducts(const RestaurantVisualIdentity& identity) const {
    QList<Product> result;
    if (!identity.upsellEnabled)
        return result;
    QSet<qint64> inCart;
    for (const CartItem& line : _cart)
        inCart.insert(line.product().id);
    const QString wanted = upsellCategoryOf(identity);
    for (const Product& product : _client->products()) {
        if (result.size() == 6)
            break;
        if (product.is86 || inCart.contains(product.id))
            continue;
        if (isUpsellKind(product, wanted))
            result.append(product);
    }
    return result;
}

// The same test as `computeUpsellProducts` for a single product, without the limit of six; a
// change to one rule belongs in both.
bool KioskFlowController::isUpsellCandidate(const Product& product,
                                            const RestaurantVisualIdentity& identity) const {
    if (!identity.upsellEnabled || product.is86)
        return false;
    for (const CartItem& line : _cart)
        if (line.product().id == product.id)
            return false;
    return isUpsellKind(product, upsellCategoryOf(identity));
}

// ==================================================================== timers

void KioskFlowController::_cancelIdleTimers() {
    _cancelTimer(_idleTimer);
    _cancelTimer(_idleWarningTimer);
}

void KioskFlowController::_restartIdleTimer() {
    _cancelIdleTimers();
    // Any action that restarts the timer also takes the warning down. It does not notify, so
    // callers that need the change shown do so themselves.
    if (_idleWarningVisible) {
        _idleWarningVisible = false;
        _idleWarningSecondsLeft = kIdleWarningSeconds;
    }
    // No idle timer runs on the attract and success steps or during a submission, so a slow answer
    // cannot be cut off by a reset. Callers must therefore set the step and `_isSubmitting` first.
    if (_disposed || _step == KioskStep::attract || _step == KioskStep::success || _isSubmitting)
        return;
    const int delay = clampIdleSeconds(_kioskAutoResetSeconds);
    QPointer<KioskFlowController> self(this);
    // The warning takes its seconds out of the delay, so the reset still comes after about the
    // full delay. An empty cart has nothing to lose and is reset without warning, as is a delay
    // too short to hold one.
    if (!_cart.isEmpty() && delay >= kShortestDelayWithWarning) {
        _idleTimer = _scheduler.singleShot(std::chrono::seconds(delay - kIdleWarningSeconds), [self] {
            if (!self || self->_disposed)
                return;
            // A single shot that has fired is finished; clearing its id keeps a later cancel from
            // using it.
            self->_idleTimer = 0;
            self->_startIdleWarningCountdown();
        });
    } else {
        _idleTimer = _scheduler.singleShot(std::chrono::seconds(delay), [self] {
            if (!self || self->_disposed)
                return;
            self->_idleTimer = 0;
            self->resetToAttract();
        });
    }
}

void KioskFlowController::_startIdleWarningCountdown() {
    _cancelTimer(_idleWarningTimer);
    _idleWarningVisible = true;
    _idleWarningSecondsLeft = kIdleWarningSeconds;
    _safeNotifyListeners(countdownGroup);
    QPointer<KioskFlowController> self(this);
    _idleWarningTimer = _scheduler.periodic(1s, [self] {
        if (!self)
            return;
        if (self->_disposed) {
            self->_cancelTimer(self->_idleWarningTimer);
            return;
        }
        // The reset comes on the tick that reaches zero, so zero itself is not announced here. The
        // timer is cancelled first because it repeats.
        self->_idleWarningSecondsLeft -= 1;
        if (self->_idleWarningSecondsLeft > 0) {
            self->_safeNotifyListeners(countdownGroup);
            return;
        }
        self->_cancelTimer(self->_idleWarningTimer);
        self->resetToAttract();
    });
}

// Called after the step has become success. `_setStep` stops this countdown when the step is left
// early, and `resetToAttract` clears the order when it runs out.
void KioskFlowController::_startSuccessCountdown() {
    _cancelTimer(_successTimer);
    _cancelIdleTimers();
    _idleWarningVisible = false;
    _successSecondsLeft = kSuccessSeconds;
    QPointer<KioskFlowController> self(this);
    _successTimer = _scheduler.periodic(1s, [self] {
        if (!self)
            return;
        if (self->_disposed) {
            self->_cancelTimer(self->_successTimer);
            return;
        }
        self->_successSecondsLeft -= 1;
        if (self->_successSecondsLeft > 0) {
            self->_safeNotifyListeners(countdownGroup);
            return;
        }
        self->_cancelTimer(self->_successTimer);
        self->resetToAttract();
    });
}

void KioskFlowController::registerUserActivity() {
    // While the warning shows, plain activity does not count: it takes `dismissIdleWarning` or an
    // order action to stop the countdown.
    if (_disposed || _idleWarningVisible)
        return;
    _restartIdleTimer();
}

void KioskFlowController::dismissIdleWarning() {
    if (_disposed)
        return;
    _cancelTimer(_idleWarningTimer);
    const bool wasShowing = _idleWarningVisible;
    if (wasShowing) {
        _idleWarningVisible = false;
        _idleWarningSecondsLeft = kIdleWarningSeconds;
    }
    _restartIdleTimer();
    if (wasShowing)
        _safeNotifyListeners(countdownGroup);
}

void KioskFlowController::updateIdleTimeoutSeconds(qint64 seconds) {
    if (_disposed)
        return;
    const int clamped = clampIdleSeconds(seconds);
    // Compared after clamping, so two settings beyond the same bound count as equal and do not
    // restart the wait.
    if (clamped == _kioskAutoResetSeconds)
        return;
    _kioskAutoResetSeconds = clamped;
    _restartIdleTimer();
}

// ==================================================================== submission

bool KioskFlowController::isCardPaymentEnabled() const {
    return _client->kioskTpeEnabled();
}

bool KioskFlowController::isCounterPaymentEnabled() const {
    return _client->kioskAllowCounterPay();
}

bool KioskFlowController::isTentNumberRequired() const {
    return _orderType == HospitalityServiceChannel::dineIn && _client->kioskRequireTentNumber();
}

bool KioskFlowController::isMissingRequiredTent() const {
    // Blank counts as missing, though `setTableTentNumber` already stores no blank text.
    return isTentNumberRequired() && _tableTentNumber.value_or(QString()).trimmed().isEmpty();
}

void KioskFlowController::setTableTentNumber(const QString& text) {
    if (_disposed)
        return;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        _tableTentNumber.reset();
    else
        _tableTentNumber = trimmed;
    // Choosing a number answers the complaint about a missing one, so the message goes; clearing
    // the number leaves it standing.
    if (_tableTentNumber)
        _submitError.reset();
    _restartIdleTimer();
    _safeNotifyListeners(kOrderGroups);
}

void KioskFlowController::clearSubmitError() {
    if (_disposed || !_submitError)
        return;
    _submitError.reset();
    _safeNotifyListeners(kOrderGroups);
}

// Keeps only ASCII letters and digits and makes sure of a leading K: "#042" gives "K042" and "k-7"
// gives "K7". A number with nothing usable gives "K001".
QString KioskFlowController::_buildFallbackCounterBarcode(const QString& orderNumber) {
    static const QRegularExpression notAlphanumeric(QStringLiteral("[^A-Za-z0-9]"));
    QString cleaned = orderNumber;
    cleaned.remove(notAlphanumeric);
    if (cleaned.isEmpty())
        return QStringLiteral("K001");
    const QString upper = cleaned.toUpper();
    if (upper.startsWith(u'K'))
        return upper;
    return u'K' + cleaned;
}

void KioskFlowController::_refuseSubmission(const QString& text) {
    // Cleared before the timer is restarted, since `_restartIdleTimer` starts nothing during a
    // submission.
    _isSubmitting = false;
    _submitError = text;
    _restartIdleTimer();
    _safeNotifyListeners(kOrderGroups);
}

void KioskFlowController::submitOrder(const QString& method) {
    if (const auto value = enumByName<KioskPaymentMethod>(method)) {
        // The task is not awaited: the coroutine runs on by itself, and the outcome shows in the
        // step, the error text and the order number.
        [[maybe_unused]] QCoro::Task<bool> started = submitOrder(*value);
    }
}

QCoro::Task<bool> KioskFlowController::submitOrder(KioskPaymentMethod method) {
    // Each refusal comes before `_isSubmitting` is set, so nothing has been sent and the customer
    // can correct the matter and try again. An empty cart or a second tap during a submission is
    // turned away without a message.
    if (_disposed)
        co_return false;
    if (_cart.isEmpty() || _isSubmitting)
        co_return false;
    if (method == KioskPaymentMethod::counter && !_client->kioskAllowCounterPay()) {
        _refuseSubmission(kCounterDisabledText);
        co_return false;
    }
    if (method == KioskPaymentMethod::card && !_client->kioskTpeEnabled()) {
        _refuseSubmission(kCardDisabledText);
        co_return false;
    }
    if (isMissingRequiredTent()) {
        _refuseSubmission(kTentRequiredText);
        co_return false;
    }

    _cancelIdleTimers();
    _idleWarningVisible = false;
    _isSubmitting = true;
    _submitError.reset();
    _safeNotifyListeners(kOrderGroups);

    // Copies are taken because the cart, channel and tent number can change while the answer is
    // awaited; what was sent and its total must belong together.
    const double localTotal = subtotalTtc();
    const QList<CartItem> lines = _cart;
    const QString channelText = enumName(_orderType);
    const QString methodText = enumName(method);
    const std::optional<QString> tent =
        _orderType == HospitalityServiceChannel::dineIn ? _tableTentNumber : std::optional<QString>();
    const quint64 generation = _orderGeneration;
    const quint64 revision = _orderRevision;
    // The guard and the local client pointer exist for the time after the wait: the controller may
    // be gone by then.
    QPointer<KioskFlowController> self(this);
    QorvaSatelliteClient* client = _client;

    // One key for every attempt at this cart until the master's answer settles it, so that a
    // retry after an answer the kiosk could not read never places the order twice.
    const QString orderKey = _pendingOrderKey.value_or(QUuid::createUuid().toString(QUuid::WithoutBraces));
    Json answer = Json::object();
    bool raised = false;
    try {
        answer = co_await client->submitKioskOrder(lines, channelText, methodText, tent, orderKey);
    } catch (...) {
        raised = true;
    }
    // Must stay the first check after the wait; even reading `_orderGeneration` would touch a
    // destroyed object.
    if (!self || self->_disposed)
        co_return false;
    // The customer started over meanwhile: this answer is not about the order now on screen.
    if (generation != _orderGeneration)
        co_return false;

    // What the answer says, read before anything changes: reading it cannot turn an accepted
    // order into a failure (the customer would pay twice).
    std::optional<KioskOrderAnswer> reading;
    if (!raised) {
        try {
            reading = KioskOrderAnswer::fromMap(answer);
        } catch (...) {
        }
    }
    // The key stays for a retry of this same cart and channel until the master has accepted the
    // order or refused it for good.
    if (revision == _orderRevision) {
        if (reading && (reading->accepted || reading->isDefiniteRefusal()))
            _pendingOrderKey.reset();
        else
            _pendingOrderKey = orderKey;
    }

    if (reading && reading->accepted) {
        _lastOrderNumber = reading->orderNumber;
        _lastBarcode = reading->barcode;
        // Only a counter payment needs something to present at the till, so a code is made from
        // the order number when the master sent none.
        if (!_lastBarcode && method == KioskPaymentMethod::counter)
            _lastBarcode = _buildFallbackCounterBarcode(reading->orderNumber);
        _lastPaymentMethod = method;
        // The master's total wins when given, as it is what was recorded; the local one dates from
        // before the wait.
        _totalTtc = reading->totalTtc.value_or(localTotal);
        _isSubmitting = false;
        _submitError.reset();
        // The step changes before the countdown starts. The cart is not emptied here; that happens
        // when the kiosk returns to attract or a new order begins.
        _setStep(KioskStep::success);
        _click();
        _startSuccessCountdown();
        _safeNotifyListeners(kOrderGroups);
        co_return true;
    }
    if (reading) {
        if (reading->itemsUnavailable()) {
            // Started without waiting, so the customer sees the message at once; the newer
            // catalogue arrives through the usual update.
            [[maybe_unused]] QCoro::Task<> refresh = client->refreshSnapshot();
        }
        _isSubmitting = false;
        // The master's own words come first; the built-in texts serve only when it sent none.
        _submitError =
            reading->message.value_or(reading->itemsUnavailable() ? kItemsUnavailableText : kRefusedText);
        _restartIdleTimer();
        _safeNotifyListeners(kOrderGroups);
        co_return false;
    }

    // Reached when the call threw or its answer could not be read. The order may or may not have
    // been recorded, so the key kept above goes along with the next attempt at the same cart.
    _isSubmitting = false;
    _submitError = kCommunicationText;
    _restartIdleTimer();
    _safeNotifyListeners(kOrderGroups);
    co_return false;
}

} // namespace qorva
