// WebSocket messages from the master. Each line of the input is one text frame: through the
// client's dispatcher (_handleWsMessage), or, for a line starting with '#' and a selector byte,
// the rest of the line as the payload handed straight to that event's handler, where only the
// domain readers' DomainTypeError may come out (the dispatcher would hide anything else).
#include "fuzz_client.h"

#include <functional>

namespace {

using qorva::Json;
using qorva::QorvaSatelliteClient;

struct Handler {
    bool needsObject;
    std::function<void(QorvaSatelliteClient&, const Json&)> run;
};

const std::vector<Handler>& handlers() {
    using C = QorvaSatelliteClient;
    static const std::vector<Handler> table = {
        {true, [](C& c, const Json& p) { c._applySnapshot(p); }},
        {false, [](C& c, const Json& p) { c._applyTableUpdated(p); }},
        {true, [](C& c, const Json& p) { c._upsertOpenTab(p); }},
        {true, [](C& c, const Json& p) { c._deleteOpenTab(p); }},
        {false, [](C& c, const Json& p) { c._applyModifiersUpdated(p); }},
        {true, [](C& c, const Json& p) { c._applyKitchenOrderNew(p); }},
        {true, [](C& c, const Json& p) { c._applyKitchenOrderBumped(p); }},
        {true, [](C& c, const Json& p) { c._applyKitchenItemToggled(p); }},
        {true, [](C& c, const Json& p) { c._applyKitchenOrderRecalled(p); }},
        {false, [](C& c, const Json& p) { c._applyOrderCallingUpdate(p); }},
        {true, [](C& c, const Json& p) { c._applyStockUpdated(p); }},
        {true, [](C& c, const Json& p) { c._applyProduct86Updated(p); }},
        {true, [](C&, const Json& p) { (void)qorva::RestaurantVisualIdentity::fromMap(p); }},
        {false, [](C& c, const Json& p) { c._applyBilliardUpdated(p); }},
        {true, [](C& c, const Json& p) { c._applyWaiterTableReadyAlert(p); }},
    };
    return table;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qorva::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qorva;
    fuzz::Rig rig;
    const QList<QByteArray> lines = fuzz::bytes(data, size).split('\n');
    for (const QByteArray& line : lines) {
        if (line.size() >= 2 && line[0] == '#') {
            const Handler& handler = handlers()[static_cast<unsigned char>(line[1]) % handlers().size()];
            const std::optional<Json> payload = parseJson(line.mid(2));
            if (!payload || (handler.needsObject && !payload->is_object()))
                continue;
            try {
                handler.run(*rig.client, *payload);
            } catch (const DomainTypeError&) {
            }
        } else {
            rig->_handleWsMessage(QString::fromUtf8(line));
        }
        fuzz::drain();
    }
    rig.exercise();
    return 0;
}
