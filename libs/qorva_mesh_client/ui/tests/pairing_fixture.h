#pragma once

// A satellite client on a fake master over loopback, for the pairing screen's tests: beacons to a
// free UDP port, a subnet scan whose every probe goes to 127.0.0.x, virtual time.

#include "client_rig.h"

#include <QCoreApplication>
#include <QHostAddress>

#include <memory>

namespace qorva::testing {

struct PairingFixture : ClientRig {
    std::shared_ptr<LoopbackInterfaces> interfaces;

    PairingFixture() : PairingFixture(std::make_shared<LoopbackInterfaces>()) {}
    explicit PairingFixture(std::shared_ptr<LoopbackInterfaces> list)
        : ClientRig({.discoveryPort = freeUdpPort(),
                     .interfaces = list,
                     .withMaster = true,
                     .healthProbesToMaster = true}),
          interfaces(std::move(list)) {}
    // A request still under way finishes from the event loop once the client is gone, and still
    // reaches the scheduler: let it run while the scheduler lives.
    ~PairingFixture() {
        client.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    qint64 port() const { return master.port(); }
    QString portText() const { return QString::number(master.port()); }

    // The master accepts this kiosk with a lease naming `storeName`.
    void acceptAuthentication(const QString& storeName = QStringLiteral("Chez Nour")) {
        Json answer = accepted(lease(storeName));
        answer["store_name"] = jsonText(storeName);
        master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(answer));
    }
    // The master refuses with an error code (PAIRING_REQUIRED, DEVICE_REVOKED, ...).
    void refuseAuthentication(const char* code, int status = 401) {
        Json answer = Json::object();
        answer["error_code"] = code;
        master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(answer, status));
    }
    // The master answers subnet probes.
    void answerHealth(const QString& storeName = QStringLiteral("Bistro du Port")) {
        Json answer = Json::object();
        answer["app"] = "qorva_pos";
        answer["port"] = static_cast<std::int64_t>(master.port());
        answer["store_name"] = jsonText(storeName);
        master.setResponse(QStringLiteral("/api/health"), FakeHttpResponse::json(answer));
    }
    // A beacon for a master at `ip`, delivered to the client as if it came from the network.
    void seeBeacon(const QString& ip, const QString& storeName, bool pairingCodeRequired, qint64 port = 0) {
        Json beacon = Json::object();
        beacon["service"] = "qorva_pos_mesh";
        beacon["ip"] = jsonText(ip);
        beacon["port"] = static_cast<std::int64_t>(port > 0 ? port : master.port());
        beacon["store_name"] = jsonText(storeName);
        beacon["pairing_code_required"] = pairingCodeRequired;
        client->_handleUdpDatagram(dumpJsonUtf8(beacon), QHostAddress(ip));
    }
    int authRequests() const { return master.requestCount(QStringLiteral("/api/mesh/auth")); }
    // The pairing code the last authentication sent; "<none>" for none.
    QString lastPairingCode() const {
        const auto request = master.lastRequest(QStringLiteral("/api/mesh/auth"));
        if (!request)
            return QStringLiteral("<no request>");
        const Json body = request->json().value_or(Json::object());
        const auto it = body.find("pairing_code");
        if (it == body.end() || !it->is_string())
            return QStringLiteral("<none>");
        return QString::fromStdString(it->get<std::string>());
    }
};

} // namespace qorva::testing
