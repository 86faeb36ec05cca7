/*
 * Turns the flow controller's order into the texts, flags and suggestion rows that the cart review
 * page binds to. Each change of the controller either rebuilds the suggestions or, when it is
 * shown to concern unrelated products, is dropped without a signal. The text and flag getters keep
 * no copy and read the controller at each call, so the page is current only if the right signal is
 * sent. The suggestion list and the row model are filled together in the same order, which lets a
 * row number serve as an index into the list.
 */
#include "screens/kiosk_cart_review_state.h"

#include "screens/kiosk_modifier_dialog_state.h"

#include "controllers/kiosk_flow_controller.h"
#include "l10n/kiosk_strings.h"
#include "utils/qorva_currency.h"

#include <QRegularExpression>

namespace qorva {

using namespace Qt::StringLiterals;

namespace {

// The maps built in _refresh use these same names as keys, so a role has to be added or renamed in
// both places.
const QList<QByteArray> kUpsellRoles = {"productId", "label",   "category", "imagePath",
                                        "priceText", "cardKey", "addKey"};

} // namespace

// The model is created once and owned through its parent, which is why the upsell property can be
// constant: later updates replace its rows, never the model.
KioskCartReviewState::KioskCartReviewState(QObject* parent)
    : QObject(parent), _upsellModel(new KioskRowsModel(kUpsellRoles, this)) {}

// Cuts the link while the members still exist; QObject's own destructor would do it only after
// they are gone.
KioskCartReviewState::~KioskCartReviewState() {
    QObject::disconnect(_connection);
}

// The old controller is disconnected before the new one is stored, so it can no longer trigger a
// refresh here. With null, _refresh empties the strip.
void KioskCartReviewState::setController(KioskFlowController* controller) {
    if (_controller == controller)
        return;
    QObject::disconnect(_connection);
    _controller = controller;
    if (controller)
        _connection = connect(controller, &KioskFlowController::changed, this,
                              &KioskCartReviewState::_onControllerChanged);
    _refresh();
    Q_EMIT controllerChanged();
}

// The item count, checkout label and suggestions heading are worded by language but notify through
// orderChanged, so both signals are needed. The rows hold no text chosen by language and are not
// rebuilt.
void KioskCartReviewState::setIsArabic(bool isArabic) {
    if (_isArabic == isArabic)
        return;
    _isArabic = isArabic;
    Q_EMIT textsChanged();
    Q_EMIT orderChanged();
}

QString KioskCartReviewState::pageTitle() const {
    return _isArabic ? u"مراجعة طلبك"_s : u"Vérifiez votre commande"_s;
}

QString KioskCartReviewState::continueLabel() const {
    return _isArabic ? u"إضافة أطباق أخرى"_s : u"Compléter ma sélection"_s;
}

QString KioskCartReviewState::removeTooltip() const {
    return _isArabic ? u"حذف"_s : u"Supprimer"_s;
}

QString KioskCartReviewState::addTooltip() const {
    return _isArabic ? u"إضافة"_s : u"Ajouter"_s;
}

QString KioskCartReviewState::upsellAddLabel() const {
    return _isArabic ? u"إضافة"_s : u"Ajouter"_s;
}

QString KioskCartReviewState::itemCountText() const {
    return KioskStrings::of(_isArabic).itemCount(_controller ? _controller->totalItemCount() : 0);
}

QString KioskCartReviewState::checkoutLabel() const {
    return KioskStrings::of(_isArabic).proceedPaymentCta(
        _format(_controller ? _controller->subtotalTtc() : 0));
}

// No controller, a disposed one and an empty cart all give false.
bool KioskCartReviewState::canCheckout() const {
    return _controller && !_controller->isDisposed() && !_controller->isCartEmpty();
}

// Without a controller there is no client to ask, so the default identity words the heading.
QString KioskCartReviewState::upsellHeading() const {
    if (!_controller)
        return KioskStrings::of(_isArabic).upsellHeading(RestaurantVisualIdentity::defaults());
    return KioskStrings::of(_isArabic).upsellHeading(_controller->client().visualIdentity());
}

QString KioskCartReviewState::lineNoteText(const QString& note) {
    // A set menu's note ends with the ids of its dishes, for the master; the customer reads only
    // the dishes' names.
    static const QRegularExpression comboTag(QStringLiteral("\\s*\\[COMBO_IDS:[^\\]]*\\]\\s*$"));
    // The pattern is anchored to the end, so a tag in the middle of a note stays. "Pizza, Cola
    // [COMBO_IDS:12,15]" becomes "« Pizza, Cola »", and a note made of the tag alone becomes
    // empty, without quotes around nothing.
    const QString trimmed = QString(note).remove(comboTag).trimmed();
    return trimmed.isEmpty() ? QString() : u"« "_s + trimmed + u" »"_s;
}

bool KioskCartReviewState::demoMode() const {
    return _controller && _controller->client().demoMode();
}

KioskMediaResolver KioskCartReviewState::mediaResolver() const {
    return _controller ? KioskMediaResolver::forClient(&_controller->client()) : KioskMediaResolver();
}

KioskProductValue KioskCartReviewState::upsellProduct(int row) const {
    return row >= 0 && row < _upsell.size() ? KioskProductValue(_upsell.at(row)) : KioskProductValue();
}

// The index follows the controller's cart order at the moment of the call, not a stored copy, so
// it must come from the current lines.
KioskProductValue KioskCartReviewState::lineProduct(int index) const {
    if (!_controller)
        return {};
    const QList<CartItem> lines = _controller->cartItems();
    return index >= 0 && index < lines.size() ? KioskProductValue(lines.at(index).product())
                                              : KioskProductValue();
}

KioskIconValue KioskCartReviewState::modifierIcon(const QString& name) {
    return KioskIconValue::of(RestaurantVisualIdentity::iconForModifier(name));
}

qint64 KioskCartReviewState::upsellProductId(int row) const {
    return row >= 0 && row < _upsell.size() ? _upsell.at(row).id : 0;
}

QString KioskCartReviewState::_format(double amount) const {
    if (!_controller)
        return QorvaCurrency::format(amount);
    return QorvaCurrency::format(amount, _controller->client().currencySymbol());
}

// Ids come in cart order with repeats kept: two lines of product 7 give 7 twice. Comparing two
// such lists therefore notices a reordering, but not a quantity.
QList<qint64> KioskCartReviewState::_cartProductIds() const {
    QList<qint64> ids;
    if (_controller)
        for (const CartItem& line : _controller->cartItems())
            ids.append(line.product().id);
    return ids;
}

// Answers true only when every doubt is ruled out; any false leads to a full refresh, which costs
// work but cannot leave the strip stale.
bool KioskCartReviewState::_isUnrelatedPatch() {
    if (!_controller || _controller->isDisposed())
        return false;
    const QorvaSatelliteClient& client = _controller->client();
    const quint64 serial = client.notificationSerial();
    // The client must be exactly one notification further on. After a refresh at 41, serial 42 may
    // be skipped; 43 means one was not examined, and 41 means the change did not come from a new
    // client notification.
    if (!_upsellNotification || serial != *_upsellNotification + 1 || _cartProductIds() != _upsellCartIds)
        return false;
    const std::optional<QList<qint64>> patched = client.productPatchOf(serial);
    if (!patched)
        return false;
    const RestaurantVisualIdentity& identity = client.visualIdentity();
    // Each patched product must be absent from the strip and unable to enter it. One that the
    // client cannot resolve counts as related.
    for (const qint64 id : *patched) {
        for (const Product& shown : std::as_const(_upsell))
            if (shown.id == id)
                return false;
        const std::optional<Product> product = client.uniqueProduct(id);
        if (!product || _controller->isUpsellCandidate(*product, identity))
            return false;
    }
    // Moves the baseline forward, so that after skipping 42 the patch at 43 is again one step away
    // and can be skipped too.
    _upsellNotification = serial;
    return true;
}

void KioskCartReviewState::_onControllerChanged() {
    if (!_isUnrelatedPatch())
        _refresh();
}

// Everything is cleared first, so a missing or disposed controller leaves an empty strip and no
// baseline, and _isUnrelatedPatch then cannot skip the next change.
void KioskCartReviewState::_refresh() {
    _upsell.clear();
    _upsellNotification.reset();
    _upsellCartIds.clear();
    if (_controller && !_controller->isDisposed()) {
        // The serial and the cart ids are recorded together with the list they describe;
        // _isUnrelatedPatch compares against both.
        _upsellNotification = _controller->client().notificationSerial();
        _upsellCartIds = _cartProductIds();
        _upsell = _controller->computeUpsellProducts(_controller->client().visualIdentity());
    }
    QList<KioskRowsModel::Row> rows;
    for (const Product& product : std::as_const(_upsell)) {
        const QString id = QString::number(product.id);
        // The controller needs no check here, because the list has products only if the branch
        // above ran with one.
        const double price = KioskModifierDialogState::chargedBasePrice(
            product, _controller->client().effectivePriceForProduct(product));
        rows.append({id,
                     {
                         {u"productId"_s, product.id},
                         {u"label"_s, product.label},
                         {u"category"_s, product.category},
                         {u"imagePath"_s, product.imagePath.value_or(QString())},
                         {u"priceText"_s, u"+"_s + _format(price)},
                         {u"cardKey"_s, u"kiosk_upsell_card_"_s + id},
                         {u"addKey"_s, u"kiosk_upsell_add_"_s + id},
                     }});
    }
    // The signal goes out even when the rows are the same, since the count, subtotal and checkout
    // flag may have changed without them.
    _upsellModel->setRows(rows);
    Q_EMIT orderChanged();
}

} // namespace qorva
