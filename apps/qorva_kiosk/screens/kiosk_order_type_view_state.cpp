/*
 * Stores the inputs and announces an accepted change with two signals, one for the inputs and one
 * for what is computed from them. Nothing derived is cached: each read works from the current
 * inputs, so a setter must store its value before it notifies.
 */
#include "screens/kiosk_order_type_view_state.h"

namespace qorva {

void KioskOrderTypeViewState::_changed() {
    Q_EMIT inputsChanged();
    Q_EMIT changed();
}

void KioskOrderTypeViewState::setIdentity(const KioskIdentityValue& identity) {
    // There is no equality test here, so setting the same identity again still emits both signals.
    _identity = identity;
    _changed();
}

void KioskOrderTypeViewState::setIsArabic(bool isArabic) {
    if (isArabic == _isArabic)
        return;
    _isArabic = isArabic;
    _changed();
}

void KioskOrderTypeViewState::setCardRadius(double radius) {
    // qFuzzyCompare does not work when one value is 0, so both sides are shifted by 1.
    if (qFuzzyCompare(radius + 1, _cardRadius + 1))
        return;
    _cardRadius = radius;
    _changed();
}

void KioskOrderTypeViewState::setAreaSize(const QSizeF& size) {
    if (size == _areaSize)
        return;
    _areaSize = size;
    _changed();
}

QString KioskOrderTypeViewState::dineInTitle() const {
    return _strings().channelLabel(_identity.identity(), HospitalityServiceChannel::dineIn);
}

QString KioskOrderTypeViewState::dineInSubtitle() const {
    return _strings().channelSubtitle(_identity.identity(), HospitalityServiceChannel::dineIn);
}

QString KioskOrderTypeViewState::takeawayTitle() const {
    return _strings().channelLabel(_identity.identity(), HospitalityServiceChannel::takeaway);
}

QString KioskOrderTypeViewState::takeawaySubtitle() const {
    return _strings().channelSubtitle(_identity.identity(), HospitalityServiceChannel::takeaway);
}

} // namespace qorva
