// UDP discovery beacons: each record of the input (separated by the byte 0x1E) is one datagram,
// then the sorted list the pairing screen reads. Nothing is sent or received on a socket.
#include "fuzz_client.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qorva::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qorva;
    fuzz::Rig rig;
    const QHostAddress sender(QStringLiteral("127.0.0.1"));
    for (const QByteArray& datagram : fuzz::bytes(data, size).split('\x1e'))
        rig->_handleUdpDatagram(datagram, sender);
    for (const DiscoveredMasterPos& master : rig->discoveredMasters()) {
        // Only addresses the client could connect to are ever listed.
        if (!QorvaSatelliteClient::isAcceptableHost(master.ip) || master.port < 1 || master.port > 65535 ||
            !QorvaSatelliteClient::_baseUrlFor(master.ip, master.port))
            __builtin_trap();
        (void)master.toJson();
    }
    fuzz::drain();
    return 0;
}
