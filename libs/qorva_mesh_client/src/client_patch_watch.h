#pragma once

// One listener's view of the client's notifications: whether, since it last looked, the client
// notified only live patches of some products (stock, price, sold-out flag). A listener whose
// values do not follow single products (the theme, the texts, the top bar) skips its work then;
// the first look, a notification that changed anything else, or a notification it missed means
// "look again".

#include "qorva_satellite_client.h"

#include <optional>

namespace qorva {

class ClientPatchWatch {
public:
    // True when the client has not notified since the last call, or notified once and only
    // patched products; false otherwise. Either way the current notification counts as seen, so
    // a listener reached twice by one notification (directly and through the controller) looks
    // at it once.
    bool onlyProductPatches(const QorvaSatelliteClient& client) {
        const quint64 serial = client.notificationSerial();
        const bool quiet =
            _seen && (serial == *_seen || (serial == *_seen + 1 && client.productPatchOf(serial)));
        _seen = serial;
        return quiet;
    }
    // The listener has just read the client whole: the notifications so far count as seen.
    void lookedNow(const QorvaSatelliteClient& client) { _seen = client.notificationSerial(); }
    // The next call answers false (a new client).
    void reset() { _seen.reset(); }

private:
    std::optional<quint64> _seen;
};

} // namespace qorva
