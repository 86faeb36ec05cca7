#pragma once

// ClientRig: a real satellite client for the tests, on virtual time, with its preferences in a
// QSettings file of a temporary folder, an in-memory credential store and, when asked, a fake
// master on a loopback port. Beside it, the small helpers the client's tests share: JSON
// literals, leases a master would hand out, a fixed interface list for discovery, a free UDP
// port and a capture of log lines.
//
// Typical use:
//
//   ClientRig f({.withMaster = true});
//   const Json answer = f.accepted(f.lease(QStringLiteral("Chez Nour")));
//   f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(answer));
//   QVERIFY(f.connect());
//   QCOMPARE(f->connectionState(), SatelliteConnectionState::connected);
//
// A test's own fixture derives from ClientRig and adds what only it needs.

#include "fake_master.h"
#include "qorva_satellite_client.h"

#include "models/lan_lease_token.h"
#include "utils/reading_rules.h"

#include <QHostAddress>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace qorva::testing {

// ------------------------------------------------------------------------------ JSON

// A JSON literal; the text must parse.
inline Json J(const char* text) {
    return Json::parse(text);
}
inline Json J(const QString& text) {
    return Json::parse(text.toStdString());
}

// The compact text of `json`, so that two maps compare with their key order.
inline QString text(const Json& json) {
    return QString::fromUtf8(dumpJsonUtf8(json));
}

// The keys of a map, in order.
inline QStringList keysOf(const Json& map) {
    QStringList keys;
    for (auto it = map.begin(); it != map.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

// The idempotency key of an outbox record or a request body; empty when it has none.
inline QString keyOf(const Json& map) {
    return rules::text(map, "idempotency_key", QString());
}

// ------------------------------------------------------------------------------ tasks

// Keeps a task's result once it completes, for tasks the test does not wait on at once.
template <class T> QCoro::Task<> keepResult(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out) {
    *out = co_await task;
}

// ------------------------------------------------------------------------------ catalogue

// The product with `id`; the test stops when there is none.
inline const Product& productById(const QList<Product>& products, qint64 id) {
    for (const Product& p : products)
        if (p.id == id)
            return p;
    qFatal("no product %lld", static_cast<long long>(id));
}

// ------------------------------------------------------------------------------ leases

// The lease `master` hands this kiosk: signed, issued now on `scheduler` and valid for a day.
inline LanLeaseToken kioskLease(const QorvaSatelliteClient& client, const FakeMaster& master,
                                const Scheduler& scheduler, const QString& clientName) {
    LanLeaseToken lease;
    lease.deviceId = client.deviceId();
    lease.deviceName = client.deviceName();
    lease.appType = SatelliteAppType::kiosk;
    lease.clientName = clientName;
    lease.masterIp = FakeMaster::host();
    lease.masterPort = master.port();
    lease.issuedAtMs = scheduler.nowMillis();
    lease.validUntilMs = scheduler.nowMillis() + 24LL * 3600 * 1000;
    lease.signature = QStringLiteral("sig");
    return lease;
}

// A master's answer to an accepted authentication: the lease as a token and as a map.
inline Json acceptedAnswer(const LanLeaseToken& lease) {
    Json answer = Json::object();
    answer["lease_token"] = jsonText(lease.encodeToken());
    answer["lease"] = lease.toJson();
    return answer;
}

// ------------------------------------------------------------------------------ network

// A UDP port nobody listens on at the time of the call.
inline quint16 freeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// Interfaces given by the test. A probe for a.b.c.N is sent to 127.0.0.N, so nothing leaves
// this machine whatever the listed addresses are.
class LoopbackInterfaces final : public NetworkInterfaceProvider {
public:
    QStringList addresses;
    // The listing throws, as when the system has no interface list.
    bool fail = false;
    // Every host a probe was asked for, in order.
    mutable QStringList probed;

    QStringList ipv4Addresses() const override {
        if (fail)
            throw std::runtime_error("no interface list");
        return addresses;
    }
    QString probeAddress(const QString& host) const override {
        probed.append(host);
        return QStringLiteral("127.0.0.") + host.section(u'.', -1);
    }
};

// ------------------------------------------------------------------------------ log lines

// Appends every log line that begins with `prefix` to `into` from construction to stop() (or
// destruction); with `forward`, each line still reaches the handler that was installed before.
class LogCapture {
public:
    explicit LogCapture(QStringList& into, QString prefix = {}, bool forward = true)
        : _into(into), _prefix(std::move(prefix)), _forward(forward), _outer(current()) {
        current() = this;
        _previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { stop(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void stop() {
        if (!_active)
            return;
        _active = false;
        qInstallMessageHandler(_previous);
        current() = _outer;
    }

private:
    static LogCapture*& current() {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        LogCapture* self = current();
        if (!self)
            return;
        if (message.startsWith(self->_prefix))
            self->_into.append(message);
        if (self->_forward && self->_previous)
            self->_previous(type, context, message);
    }

    QStringList& _into;
    QString _prefix;
    bool _forward;
    LogCapture* _outer;
    QtMessageHandler _previous = nullptr;
    bool _active = true;
};

// ------------------------------------------------------------------------------ the rig

struct ClientRigOptions {
    // The preferences file; empty: a new one in the rig's folder. The file of an earlier rig
    // gives the client what that rig's client stored.
    QString preferencesFile;
    // The client's credential store; none: the rig's own `credentials`.
    std::shared_ptr<CredentialStore> credentials;
    // Discovery's UDP port; none: the client's own default. A test that listens takes
    // freeUdpPort() (or 0).
    std::optional<quint16> discoveryPort;
    // The interface list of the subnet scan; none: the system's.
    std::shared_ptr<NetworkInterfaceProvider> interfaces;
    // `master` listens on a free loopback port before the client is made.
    bool withMaster = false;
    // Subnet health probes go to the master's port.
    bool healthProbesToMaster = false;
    // The client is made with the rig; without, the test makes it with makeClient().
    bool withClient = true;
};

struct ClientRig {
    QTemporaryDir dir;
    ManualScheduler scheduler;
    // Listening only with ClientRigOptions::withMaster.
    FakeMaster master;
    std::shared_ptr<SettingsPreferencesStore> prefs;
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    std::unique_ptr<QorvaSatelliteClient> client;

    explicit ClientRig(ClientRigOptions options = {}) : _options(std::move(options)) {
        if (_options.withMaster && !master.start())
            qFatal("the fake master did not start");
        prefs = std::make_shared<SettingsPreferencesStore>(_options.preferencesFile.isEmpty()
                                                               ? dir.filePath(QStringLiteral("prefs.ini"))
                                                               : _options.preferencesFile);
        if (_options.withClient)
            client = makeClient();
    }
    ClientRig(const ClientRig&) = delete;
    ClientRig& operator=(const ClientRig&) = delete;

    QorvaSatelliteClient* operator->() { return client.get(); }

    // A new client on the rig's preferences and scheduler, its media cache below "support" in
    // the rig's folder; `store`: its credential store instead of the options' one.
    std::unique_ptr<QorvaSatelliteClient> makeClient(std::shared_ptr<CredentialStore> store = {}) {
        SatelliteClientEnvironment env;
        env.preferences = prefs;
        env.credentials = store                  ? std::move(store)
                          : _options.credentials ? _options.credentials
                                                 : credentials;
        env.interfaces = _options.interfaces;
        env.scheduler = &scheduler;
        env.mediaCacheBaseDirectory = dir.filePath(QStringLiteral("support"));
        if (_options.discoveryPort)
            env.discoveryPort = *_options.discoveryPort;
        if (_options.healthProbesToMaster)
            env.healthProbePort = master.port();
        return std::make_unique<QorvaSatelliteClient>(env);
    }

    // The client calls `on` for its master, as if it had connected to it before.
    void pointAt(const FakeMaster& on) {
        client->_masterIp = FakeMaster::host();
        client->_masterPort = on.port();
    }

    // The lease the rig's master hands this kiosk, and the answer that carries it.
    LanLeaseToken lease(const QString& clientName) const {
        return kioskLease(*client, master, scheduler, clientName);
    }
    static Json accepted(const LanLeaseToken& lease) { return acceptedAnswer(lease); }

    // Authenticates with the rig's master, answered as the test arranged.
    bool connect(std::optional<QString> pairingCode = {}) {
        return QCoro::waitFor(
            client->connectToMaster(FakeMaster::host(), master.port(), std::move(pairingCode)));
    }
    // connect(), then waits until the master holds the client's WebSocket.
    bool connectAndLink() { return connect() && master.waitForWebSocketClient(); }

    // Disposes of the client and lets the requests it ends finish, while the scheduler that
    // their continuations reach still lives; then drops it.
    void disposeClient() {
        client->dispose();
        QTest::qWait(20);
        client.reset();
    }

private:
    ClientRigOptions _options;
};

} // namespace qorva::testing
