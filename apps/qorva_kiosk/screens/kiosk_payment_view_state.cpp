/*
 * Turns the controller's order, the language and the window size into what the payment step shows,
 * and passes taps back to the controller. Values are computed at each read, so a change only has
 * to emit one signal for bindings to read again. Reads of the controller fall back to zero, empty
 * or false when there is none. The keypad flag ties a result to its opening: a text that arrives
 * without an open keypad is dropped.
 */
#include "screens/kiosk_payment_view_state.h"

#include "l10n/kiosk_strings.h"
#include "utils/qorva_currency.h"

#include <algorithm>
#include <utility>

namespace qorva {

using namespace Qt::StringLiterals;

KioskPaymentViewState::KioskPaymentViewState(QObject* parent) : QObject(parent) {}

void KioskPaymentViewState::setController(KioskFlowController* controller) {
    if (controller == _controller)
        return;
    // The old controller's connections go first, so its later signals no longer reach this object.
    for (const QMetaObject::Connection& listener : std::as_const(_listeners))
        QObject::disconnect(listener);
    _listeners.clear();
    _controller = controller;
    // A keypad opened for the previous controller must not write to the new one; with the flag
    // cleared, finishTentPicker drops its late result.
    _tentPickerOpen = false;
    if (controller)
        for (auto group : {&KioskFlowController::navigationChanged, &KioskFlowController::cartChanged,
                           &KioskFlowController::settingsChanged})
            _listeners.append(connect(controller, group, this, &KioskPaymentViewState::_onControllerChanged));
    Q_EMIT changed();
}

void KioskPaymentViewState::setIsArabic(bool value) {
    if (value == _isArabic)
        return;
    _isArabic = value;
    Q_EMIT changed();
}

void KioskPaymentViewState::setCurrencySymbol(const QString& symbol) {
    if (symbol == _currencySymbol)
        return;
    _currencySymbol = symbol;
    Q_EMIT changed();
}

void KioskPaymentViewState::setWindowWidth(double width) {
    if (width == _windowWidth)
        return;
    _windowWidth = width;
    Q_EMIT changed();
}

void KioskPaymentViewState::setWindowHeight(double height) {
    if (height == _windowHeight)
        return;
    _windowHeight = height;
    Q_EMIT changed();
}

void KioskPaymentViewState::_onControllerChanged() {
    // The flag is cleared before the signal, so a slot that answers by calling finishTentPicker
    // finds the keypad closed and its text is not applied.
    if (_tentPickerOpen && !_onPaymentStep()) {
        _tentPickerOpen = false;
        Q_EMIT tentPickerCancelled();
    }
    Q_EMIT changed();
}

bool KioskPaymentViewState::_onPaymentStep() const {
    // The null test must come first, as it guards the two calls after it; the QPointer also turns
    // null once the controller is destroyed.
    return _controller && !_controller->isDisposed() && _controller->step() == KioskStep::payment;
}

// ------------------------------------------------------------------------------------ layout

double KioskPaymentViewState::pageWidth() const {
    // A window of 1000 leaves 952, cut to 880; one of 400 leaves 368. At the initial width of 0
    // the result would be -32, so the lower bound keeps it at 0.
    return std::clamp(_windowWidth - 2 * pagePadding(), 0.0, kPageMaxWidth);
}

double KioskPaymentViewState::titleSize() const {
    // Narrow is tested first because medium() is also true below 420. After it, a window 1000 wide
    // but 400 high still gets 25, since being short is enough.
    if (narrow())
        return 22;
    return medium() || isShort() ? 25 : 32;
}

double KioskPaymentViewState::amountSize() const {
    if (narrow())
        return 16;
    return medium() || isShort() ? 18 : 21;
}

double KioskPaymentViewState::tentIllustrationSide() const {
    // Narrow wins over short: a window of 400 by 400 gets 52, while one 1000 wide and as high gets
    // 46.
    if (narrow())
        return 52;
    return isShort() ? 46 : 58;
}

double KioskPaymentViewState::cardMinHeight() const {
    // Here short wins over stacked: a window of 600 by 400 has a page 552 wide, which stacks, yet
    // the height is 152 and not 176.
    if (isShort())
        return 152;
    return stacked() ? 176 : 272;
}

double KioskPaymentViewState::cardDrawingSide() const {
    if (isShort())
        return 68;
    return stacked() ? 84 : 108;
}

// ------------------------------------------------------------------------------------ order

QString KioskPaymentViewState::amountText() const {
    const double due = _controller ? _controller->subtotalTtc() : 0;
    return KioskStrings(_isArabic).amountDueLabel(QorvaCurrency::format(due, _currencySymbol));
}

QString KioskPaymentViewState::tentNumber() const {
    // Trimming makes a number of only spaces count as none, for hasTent() and the texts that
    // depend on it.
    return _controller ? _controller->tableTentNumberText().trimmed() : QString();
}

// ------------------------------------------------------------------------------------ texts

QString KioskPaymentViewState::title() const {
    return _isArabic ? u"كيف تود الدفع؟"_s : u"Choisissez votre mode de paiement"_s;
}

QString KioskPaymentViewState::tentTitle() const {
    const QString tent = tentNumber();
    return KioskStrings(_isArabic).tentTitle(tent.isEmpty() ? std::nullopt : std::optional<QString>(tent),
                                             tentRequired());
}

QString KioskPaymentViewState::tentSentence() const {
    // A number already entered wins over the requirement, so the sentences asking for one appear
    // only while there is none.
    if (hasTent())
        return _isArabic ? u"سنوصل طلبك مباشرة إلى طاولتك"_s
                         : u"Votre commande sera apportée directement à votre table"_s;
    if (tentRequired())
        return _isArabic ? u"خذ حاملاً مرقماً وأدخل رقمه للخدمة على الطاولة"_s
                         : u"Prenez un chevalet et saisissez son numéro pour le service à table"_s;
    return _isArabic ? u"أدخل رقم حامل الطاولة للخدمة السريعة"_s
                     : u"Saisissez le numéro de chevalet pour le service à table"_s;
}

QString KioskPaymentViewState::tentButtonLabel() const {
    if (_isArabic)
        return hasTent() ? u"تعديل الرقم"_s : u"اختيار الرقم"_s;
    // Only the French label depends on the width: a narrow window gets the longer wording, which
    // names the tent number.
    if (narrow())
        return hasTent() ? u"Modifier le N° de chevalet"_s : u"Choisir N° de chevalet"_s;
    return hasTent() ? u"Modifier"_s : u"Choisir N°"_s;
}

QString KioskPaymentViewState::requiredBadge() const {
    return _isArabic ? u"إلزامي"_s : u"OBLIGATOIRE"_s;
}

QString KioskPaymentViewState::closeTooltip() const {
    return _isArabic ? u"إغلاق"_s : u"Fermer"_s;
}

QString KioskPaymentViewState::submittingTitle() const {
    return _isArabic ? u"جاري تأكيد الطلب…"_s : u"Validation en cours…"_s;
}

QString KioskPaymentViewState::submittingBody() const {
    return _isArabic ? u"نرسل طلبك بشكل آمن إلى الصندوق والمطبخ."_s
                     : u"Transmission sécurisée de votre commande à la caisse principale."_s;
}

QString KioskPaymentViewState::chooseLabel() const {
    return _isArabic ? u"اختيار"_s : u"Choisir"_s;
}

QString KioskPaymentViewState::forwardArrowIcon() const {
    return _isArabic ? u"arrow_back"_s : u"arrow_forward"_s;
}

QString KioskPaymentViewState::counterTitle() const {
    return _isArabic ? u"الدفع عند الصندوق"_s : u"Payer au Comptoir"_s;
}

QString KioskPaymentViewState::counterDescription() const {
    if (counterAvailable())
        return _isArabic
                   ? u"احصل على رقمك والباركود للدفع نقداً أو بالبطاقة عند الصندوق"_s
                   : u"Obtenez votre numéro et code-barres K… pour régler en espèces ou par carte à la caisse"_s;
    return _isArabic ? u"الدفع عند الصندوق غير مفعل — يرجى الدفع بالبطاقة البنكية"_s
                     : u"Paiement au comptoir désactivé — Réglez par carte bancaire"_s;
}

QString KioskPaymentViewState::cardTitle() const {
    return _isArabic ? u"الدفع بالبطاقة البنكية"_s : u"Payer par Carte Bancaire"_s;
}

QString KioskPaymentViewState::cardDescription() const {
    if (cardAvailable())
        return _isArabic ? u"دفع فوري بالبطاقة أو اللاتلامسي · إرسال مباشر للمطبخ"_s
                         : u"Règlement immédiat par carte ou sans contact · Envoi direct en cuisine"_s;
    return _isArabic ? u"جهاز الدفع بالبطاقة غير مهيأ — يرجى الدفع عند الصندوق"_s
                     : u"Paiement Carte TPE non configuré — Réglez au comptoir"_s;
}

QString KioskPaymentViewState::_badge(bool available, bool recommended) const {
    // With both methods enabled neither is recommended, so both badges are empty. With only the
    // card enabled, it gets the recommended badge and the counter the unavailable one.
    if (!available)
        return _isArabic ? u"غير متاح"_s : u"INDISPONIBLE"_s;
    if (recommended)
        return _isArabic ? u"موصى به"_s : u"PAIEMENT PRINCIPAL"_s;
    return QString();
}

// ------------------------------------------------------------------------------------ actions

// The controller refuses a second order while one is on its way; once it is accepted the cart
// stays until the kiosk starts over, so a tap that arrives after the step moved on is refused here.
void KioskPaymentViewState::payAtCounter() {
    // counterAvailable() is false without a controller, so the pointer is set by the time the
    // order is sent.
    if (counterAvailable() && !isSubmitting() && _onPaymentStep())
        _controller->submitOrder(u"counter"_s);
}

void KioskPaymentViewState::payByCard() {
    if (cardAvailable() && !isSubmitting() && _onPaymentStep())
        _controller->submitOrder(u"card"_s);
}

void KioskPaymentViewState::clearSubmitError() {
    if (_controller)
        _controller->clearSubmitError();
}

QString KioskPaymentViewState::beginTentPicker() {
    // Away from the payment step the flag becomes false: the current number is still returned, but
    // a later result will be dropped.
    _tentPickerOpen = _onPaymentStep();
    Q_EMIT changed();
    return tentNumber();
}

void KioskPaymentViewState::finishTentPicker(bool hasResult, const QString& text) {
    // Reading and clearing in one step lets an opening deliver one result at most. It also comes
    // before the call to the controller, so a notification during that call cannot emit
    // tentPickerCancelled.
    const bool stillOpen = std::exchange(_tentPickerOpen, false);
    // When the result is dropped the controller is not called, so changed() is emitted here to
    // announce the closed keypad.
    if (hasResult && stillOpen && _onPaymentStep())
        _controller->setTableTentNumber(text);
    else
        Q_EMIT changed();
}

} // namespace qorva
