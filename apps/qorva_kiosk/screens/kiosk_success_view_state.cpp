/*
 * Derives the success ticket's values from the flow controller each time a getter is called, so
 * nothing here can go stale. Setters compare, store and notify, while the controller's own signals
 * are relayed directly to changed() or countdownChanged(). Each getter that reads the controller
 * has a fallback for when there is none. Texts are either chosen here by _isArabic or built by
 * KioskStrings for the same language.
 */
#include "screens/kiosk_success_view_state.h"

#include "l10n/kiosk_strings.h"
#include "utils/qorva_currency.h"

#include <algorithm>

namespace qorva {

using namespace Qt::StringLiterals;

KioskSuccessViewState::KioskSuccessViewState(QObject* parent) : QObject(parent) {}

// Moves the relays from the old controller to the new one. The old connections must go first, or a
// replaced controller that is still alive would keep triggering notifications here.
void KioskSuccessViewState::setController(KioskFlowController* controller) {
    if (controller == _controller)
        return;
    // Only the connections stored in _listeners are cut, so other objects' connections to the old
    // controller stay.
    for (const QMetaObject::Connection& listener : std::as_const(_listeners))
        QObject::disconnect(listener);
    _listeners.clear();
    _controller = controller;
    if (controller) {
        // The three signals can share one loop because their member pointers have the same type.
        // They are connected signal to signal, with no slot between.
        for (auto group : {&KioskFlowController::navigationChanged, &KioskFlowController::cartChanged,
                           &KioskFlowController::settingsChanged})
            _listeners.append(connect(controller, group, this, &KioskSuccessViewState::changed));
        _listeners.append(connect(controller, &KioskFlowController::countdownChanged, this,
                                  &KioskSuccessViewState::countdownChanged));
    }
    // Runs for a null controller too, so that bindings drop the old order and show the fallbacks.
    _notifyAll();
}

void KioskSuccessViewState::_notifyAll() {
    Q_EMIT changed();
    Q_EMIT countdownChanged();
}

// Needs both signals: countdownText depends on the language but is notified by countdownChanged()
// alone, so changed() by itself would leave that sentence in the old language.
void KioskSuccessViewState::setIsArabic(bool value) {
    if (value == _isArabic)
        return;
    _isArabic = value;
    _notifyAll();
}

// No countdown property uses the currency, so changed() is enough; totalText and scanNote are what
// it refreshes.
void KioskSuccessViewState::setCurrencySymbol(const QString& symbol) {
    if (symbol == _currencySymbol)
        return;
    _currencySymbol = symbol;
    Q_EMIT changed();
}

void KioskSuccessViewState::setWindowWidth(double width) {
    if (width == _windowWidth)
        return;
    _windowWidth = width;
    Q_EMIT changed();
}

void KioskSuccessViewState::setWindowHeight(double height) {
    if (height == _windowHeight)
        return;
    _windowHeight = height;
    Q_EMIT changed();
}

// For example " #42 " is trimmed to "#42", loses its mark and becomes "N° 42", while "n° 7" comes
// back unchanged because the prefix is compared in upper case.
QString KioskSuccessViewState::_formattedOrderDisplay(const QString& orderNumber) {
    QString t = orderNumber.trimmed();
    if (t.isEmpty())
        return u"N° 001"_s;
    if (t.toUpper().startsWith(u"N°"_s))
        return t;
    if (t.startsWith(u'#'))
        t = t.mid(1).trimmed();
    // The second empty test is for input such as "#" or "# ", which has nothing left once the mark
    // is removed.
    return t.isEmpty() ? u"N° 001"_s : u"N° "_s + t;
}

QString KioskSuccessViewState::orderDisplay() const {
    return _formattedOrderDisplay(_controller ? _controller->lastOrderNumber() : QString());
}

// Having no controller counts as paying at the counter. showBarcode still stays false then,
// because barcodeText is empty.
bool KioskSuccessViewState::isCounterPayment() const {
    return !_controller || _controller->lastPaymentMethod() == KioskPaymentMethod::counter;
}

// Trimming makes a text of blanks count as empty, which is what showBarcode tests.
QString KioskSuccessViewState::barcodeText() const {
    return _controller ? _controller->lastBarcodeText().trimmed() : QString();
}

QString KioskSuccessViewState::totalText() const {
    return QorvaCurrency::format(_controller ? _controller->totalTtc() : 0, _currencySymbol);
}

bool KioskSuccessViewState::hasTent() const {
    return _controller && _controller->tableTentNumber().has_value();
}

// The hasTent() test also covers the null controller, so the dereference below depends on it.
QString KioskSuccessViewState::tentText() const {
    if (!hasTent())
        return QString();
    return KioskStrings(_isArabic).tentTitle(_controller->tableTentNumber(), false);
}

// The clamp keeps countdownProgress within 0..1: a controller value of -1 reads 0. With no
// controller the countdown reads full.
int KioskSuccessViewState::seconds() const {
    const int left = _controller ? _controller->successSecondsLeft() : kCountdownSeconds;
    return std::clamp(left, 0, kCountdownSeconds);
}

QString KioskSuccessViewState::title() const {
    return _isArabic ? u"تم تأكيد طلبك!"_s : u"Commande confirmée"_s;
}

QString KioskSuccessViewState::subtitle() const {
    if (isCounterPayment())
        return _isArabic ? u"قدّم هذا الرقم أو الباركود عند الصندوق لإتمام الدفع"_s
                         : u"Présentez votre ticket ou votre code au comptoir pour régler"_s;
    return _isArabic ? u"تم الدفع بنجاح · طلبك قيد التحضير الآن في المطبخ"_s
                     : u"Paiement validé · Votre commande est transmise en cuisine"_s;
}

QString KioskSuccessViewState::numberLabel() const {
    return _isArabic ? u"رقم طلبك"_s : u"VOTRE NUMÉRO DE COMMANDE"_s;
}

QString KioskSuccessViewState::cardBlockText() const {
    return _isArabic ? u"تم قبول البطاقة البنكية · بدأ التحضير في المطبخ"_s
                     : u"Carte bancaire acceptée · Préparation lancée en cuisine"_s;
}

QString KioskSuccessViewState::scanNote() const {
    return KioskStrings(_isArabic).scanAtCounterNote(totalText());
}

QString KioskSuccessViewState::countdownText() const {
    return KioskStrings(_isArabic).autoResetCountdown(seconds());
}

QString KioskSuccessViewState::newOrderLabel() const {
    return _isArabic ? u"طلب جديد"_s : u"Nouvelle Commande"_s;
}

void KioskSuccessViewState::startNewOrder() {
    if (_controller)
        _controller->resetToAttract();
}

} // namespace qorva
