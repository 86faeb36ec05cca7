// The master's snapshot as the client reads an answer body: its charset, the JSON object, the
// optional "snapshot" wrapper, then _applySnapshot and everything the kiosk reads back.
#include "fuzz_client.h"

#include "utils/reading_rules.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qorva::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qorva;
    if (size == 0)
        return 0;
    static const QByteArray contentTypes[] = {
        QByteArrayLiteral("application/json"),
        QByteArrayLiteral("application/json; charset=utf-8"),
        QByteArrayLiteral("text/plain; charset=ISO-8859-1"),
        QByteArrayLiteral("application/json; charset=\"us-ascii\""),
    };
    const QByteArray contentType = contentTypes[data[0] % 4];
    const QByteArray body = fuzz::bytes(data + 1, size - 1);

    fuzz::Rig rig;
    const std::optional<QByteArray> text = QorvaSatelliteClient::_bodyAsUtf8(body, contentType);
    if (!text)
        return 0;
    const Json answer = QorvaSatelliteClient::_tryDecodeMap(*text);
    const Json* inner = rules::find(answer, "snapshot");
    try {
        rig->_applySnapshot(inner && inner->is_object() ? *inner : answer);
    } catch (const DomainTypeError&) {
        // The client drops the rest of such a snapshot; what was applied stays.
    }
    rig.exercise();
    fuzz::drain();
    return 0;
}
