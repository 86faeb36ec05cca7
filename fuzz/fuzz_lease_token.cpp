// The lease token text (base64url of the lease's JSON), and a lease object as the authentication
// answer carries it when the input is a JSON object. A token that decodes survives its own
// encoding.
#include "fuzz_client.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qorva::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qorva;
    const QByteArray input = fuzz::bytes(data, size);
    std::optional<LanLeaseToken> lease;
    if (input.startsWith('{')) {
        const std::optional<Json> map = parseJson(input);
        if (!map || !map->is_object())
            return 0;
        try {
            lease = LanLeaseToken::fromJson(*map);
        } catch (const DomainTypeError&) {
            return 0;
        }
    } else {
        lease = LanLeaseToken::decodeToken(QString::fromUtf8(input));
    }
    if (!lease)
        return 0;
    (void)lease->isValidAt(0);
    (void)lease->remainingDurationAt(0);
    const std::optional<LanLeaseToken> again = LanLeaseToken::decodeToken(lease->encodeToken());
    if (!again || again->toJson() != lease->toJson())
        __builtin_trap();
    return 0;
}
