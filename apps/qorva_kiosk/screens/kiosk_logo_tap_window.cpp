/*
 * Counts logo taps in a sliding window and requests the supervisor sheet once enough fall inside
 * it. The counter picks a clock, passes its current time to the window and emits the request when
 * the window reports completion.
 */
#include "kiosk_logo_tap_window.h"

#include "qorva_satellite_client.h"

namespace qorva {

bool KioskLogoTapWindow::registerTap(const DateTime& now) {
    const qint64 nowMicros = now.microsSinceEpoch();
    // Integer division drops the fraction: a tap 3000.9 ms old counts as 3000 and stays, one 3001
    // ms old goes.
    _taps.removeIf([nowMicros](const DateTime& tap) {
        // Whole milliseconds, as a duration's millisecond count.
        return (nowMicros - tap.microsSinceEpoch()) / 1000 > kWindowMs;
    });
    _taps.append(now);
    if (_taps.size() < kTapsToOpen)
        return false;
    _taps.clear();
    return true;
}

KioskLogoTapCounter::KioskLogoTapCounter(QObject* parent) : QObject(parent) {}

QObject* KioskLogoTapCounter::clientObject() const {
    return _client.data();
}

void KioskLogoTapCounter::setClientObject(QObject* client) {
    // An object of another type casts to null and so clears the client.
    auto* typed = qobject_cast<QorvaSatelliteClient*>(client);
    if (_client == typed)
        return;
    _client = typed;
    Q_EMIT clientChanged();
}

Scheduler& KioskLogoTapCounter::_clock() const {
    if (_scheduler)
        return *_scheduler;
    if (_client)
        return _client->scheduler();
    return Scheduler::system();
}

bool KioskLogoTapCounter::tap() {
    if (!_window.registerTap(_clock().now()))
        return false;
    Q_EMIT supervisorRequested();
    return true;
}

} // namespace qorva
