// Finding masters on the local network: UDP beacons and the subnet scan of the local /24s.
#include "qorva_satellite_client.h"

#include "utils/reading_rules.h"

#include <QByteArrayView>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

#include <algorithm>
#include <stdexcept>
#include <vector>

#ifdef Q_OS_UNIX
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace qorva {

namespace {

// Finds masters in two ways that feed one shared map, _discovered, keyed by address and port. The
// beacon listener takes in UDP announcements and drops entries not heard from lately, while the
// subnet scan asks each host of the local networks for its health page over HTTP. Both check an
// entry before storing it, and each change to the map discards the cached sorted list that callers
// read. After a suspension that could outlive the client, the coroutines test a QPointer before
// they touch any member.
constexpr std::chrono::seconds kSweepPeriod{5};
// Checked at each sweep, so an entry disappears between 25 and about 30 seconds after it was last
// heard.
constexpr std::chrono::seconds kMaxBeaconAge{25};
constexpr std::chrono::milliseconds kHealthProbeLimit{450};
// Two prefixes give 508 hosts, which makes 16 batches. With every batch running to the 450 ms
// limit, a full scan takes about 7.2 seconds.
constexpr int kProbeBatch = 32;
constexpr int kMaxPrefixes = 2;

// Compares exactly and in lower case, so callers have to lower-case the name first.
bool isMasterServiceName(const QString& name) {
    return name == u"qorva_pos_mesh" || name == u"dravik_pos_mesh" || name == u"qorva_pos_master";
}

QString keyOf(const DiscoveredMasterPos& master) {
    // The port is part of the key, so two masters on one address stay separate, while a repeated
    // beacon replaces its earlier entry.
    return master.ip + u':' + QString::number(master.port);
}

// An entry that may be offered to the user: an address the client can reach and a usable port.
bool isUsableEntry(const DiscoveredMasterPos& master) {
    return QorvaSatelliteClient::isAcceptableHost(master.ip) && master.port >= 1 && master.port <= 65535;
}

// A UDP socket bound to the IPv4 wildcard on `port` with address reuse and a time-to-live of 1,
// with port reuse when `reusePort`. Null with `error` set when the bind fails.
QUdpSocket* bindDiscoverySocket(quint16 port, bool reusePort, QObject* parent, QString& error) {
#ifdef Q_OS_UNIX
    // The reuse options take effect only when set before bind, so the descriptor is prepared by
    // hand and given to Qt once it is bound.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    const int one = 1;
    const int ttl = 1;
    // Each later step runs only if the previous ones succeeded, so a failed option also prevents
    // the bind.
    bool ok = ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) == 0;
#ifdef SO_REUSEPORT
    if (ok && reusePort)
        ok = ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one) == 0;
#else
    if (reusePort)
        ok = false;
#endif
    if (ok)
        ok = ::setsockopt(fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) == 0;
    if (ok) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    if (!ok) {
        // The error text is read before close, which may overwrite errno.
        error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    auto* socket = new QUdpSocket(parent);
    // BoundState tells Qt that the descriptor is already bound. On success the QUdpSocket owns and
    // closes it; on failure it is released here.
    if (!socket->setSocketDescriptor(fd, QAbstractSocket::BoundState, QIODevice::ReadWrite)) {
        error = socket->errorString();
        delete socket;
        ::close(fd);
        return nullptr;
    }
    return socket;
#else
    auto* socket = new QUdpSocket(parent);
    QAbstractSocket::BindMode mode = QAbstractSocket::ShareAddress;
    if (reusePort)
        mode |= QAbstractSocket::ReuseAddressHint;
    if (!socket->bind(QHostAddress::AnyIPv4, port, mode)) {
        error = socket->errorString();
        delete socket;
        return nullptr;
    }
    // Set after the bind, because the option needs an existing native socket. A time-to-live of 1
    // keeps sent datagrams from crossing a router; it does not limit what is received.
    socket->setSocketOption(QAbstractSocket::TtlOption, 1);
    return socket;
#endif
}

} // namespace

// ------------------------------------------------------------------------------ interfaces

QStringList SystemNetworkInterfaceProvider::ipv4Addresses() const {
    QStringList addresses;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // Loopback and link-local addresses do not lead to a network worth scanning, and the
            // scan works with IPv4 only.
            if (ip.protocol() != QAbstractSocket::IPv4Protocol || ip.isLoopback() || ip.isLinkLocal())
                continue;
            addresses.append(ip.toString());
        }
    }
    return addresses;
}

// ------------------------------------------------------------------------------ beacon listener

QCoro::Task<> QorvaSatelliteClient::startDiscovery() {
    if (_disposed)
        co_return;
    // The client may be destroyed while the coroutine is suspended. The pointer then becomes null,
    // and it has to be tested before _disposed, which is itself a member.
    QPointer<QorvaSatelliteClient> self(this);
    // Releases an earlier socket and sweep timer first, so a second start does not leave two
    // listeners running.
    co_await stopDiscovery();
    if (!self || _disposed)
        co_return;

    // Only an idle client changes to discovering; listening during a connection leaves its state
    // as it is.
    if (_connectionState == SatelliteConnectionState::disconnected ||
        _connectionState == SatelliteConnectionState::discovering) {
        _connectionState = SatelliteConnectionState::discovering;
        _safeNotifyListeners();
    }

    QString error;
    // Port reuse is tried first, so that other programs using the same option can listen on this
    // port too. Where that fails, a second attempt is made without it.
    QUdpSocket* socket = bindDiscoverySocket(_discoveryPort, true, this, error);
    if (!socket)
        socket = bindDiscoverySocket(_discoveryPort, false, this, error);
    if (!socket) {
        _log(QStringLiteral("Unable to bind UDP :") + QString::number(_discoveryPort) + QStringLiteral(": ") +
             error);
        co_return;
    }
    _udpSocket = socket;
    QObject::connect(socket, &QUdpSocket::readyRead, this, [this, socket] {
        // Reads until nothing is pending, because Qt does not signal readyRead again while a
        // datagram is left unread. The disposed flag is tested on each turn, as handling a beacon
        // notifies listeners, and they may dispose of the client.
        while (!_disposed && socket->hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket->receiveDatagram();
            if (!datagram.isValid())
                break;
            _handleUdpDatagram(datagram.data(), datagram.senderAddress());
        }
    });
    QObject::connect(socket, &QUdpSocket::errorOccurred, this, [this, socket] {
        if (!_disposed)
            _log(QStringLiteral("UDP discovery error: ") + socket->errorString());
    });

    _discoverySweepTimer = _scheduler->periodic(kSweepPeriod, [this] {
        if (_disposed)
            return;
        const qint64 oldest = _scheduler->now().microsSinceEpoch() -
                              std::chrono::duration_cast<Scheduler::Duration>(kMaxBeaconAge).count();
        const std::size_t before = _discovered.size();
        // An entry exactly 25 seconds old is kept. Masters found by the scan sit in the same map
        // and age in the same way, so one that sends no beacons drops out while discovery runs.
        std::erase_if(_discovered, [oldest](const auto& entry) {
            return entry.second.discoveredAt.microsSinceEpoch() < oldest;
        });
        if (_discovered.size() != before) {
            _sortedDiscovered.reset();
            _safeNotifyListeners();
        }
    });
}

QCoro::Task<> QorvaSatelliteClient::stopDiscovery() {
    // Can be called repeatedly: without a socket only the timer part has any effect.
    _scheduler->cancel(_discoverySweepTimer);
    _discoverySweepTimer = 0;
    if (QUdpSocket* socket = _udpSocket) {
        // Disconnected before closing, so no late signal reaches the client. The deletion is
        // deferred because this may run inside a slot called by that very socket.
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->close();
        socket->deleteLater();
    }
    _udpSocket = nullptr;
    co_return;
}

void QorvaSatelliteClient::_handleUdpDatagram(const QByteArray& datagram, const QHostAddress& sender) {
    if (_disposed)
        return;
    try {
        // Bytes that are not valid UTF-8 are dropped before parsing, along with anything that is
        // not a JSON object or does not name a known service.
        if (!QByteArrayView(datagram).isValidUtf8())
            return;
        const std::optional<Json> beacon = parseJson(datagram);
        if (!beacon || !beacon->is_object())
            return;
        const QString service = rules::optText(*beacon, "service").value_or(QString()).trimmed().toLower();
        if (!isMasterServiceName(service))
            return;
        QHostAddress from = sender;
        bool mapped = false;
        const quint32 ipv4 = from.toIPv4Address(&mapped);
        if (mapped)
            from = QHostAddress(ipv4);
        DiscoveredMasterPos master =
            DiscoveredMasterPos::fromJson(*beacon, from.toString(), _scheduler->now());
        if (master.ip.isEmpty() || !isUsableEntry(master))
            return;
        _rememberDiscovered(std::move(master));
        _safeNotifyListeners();
    } catch (const std::exception&) {
        // A malformed beacon is dropped.
    }
}

void QorvaSatelliteClient::_rememberDiscovered(DiscoveredMasterPos master) {
    // std::move is only a cast here. The entry is moved inside insert_or_assign, after keyOf has
    // read it, so the order of the arguments does no harm.
    _discovered.insert_or_assign(keyOf(master), std::move(master));
    // A flood of beacons (one sender naming ever new addresses) keeps the most recently heard.
    while (_discovered.size() > kMaxDiscovered) {
        const auto oldest =
            std::min_element(_discovered.begin(), _discovered.end(), [](const auto& a, const auto& b) {
                return a.second.discoveredAt.microsSinceEpoch() < b.second.discoveredAt.microsSinceEpoch();
            });
        _discovered.erase(oldest);
    }
    // The cached list no longer matches the map. Any other code that changes _discovered has to
    // reset it too, as the sweep does.
    _sortedDiscovered.reset();
}

QList<DiscoveredMasterPos> QorvaSatelliteClient::discoveredMasters() const {
    // Sorted once per change: the pairing screen reads the list at every notification.
    if (!_sortedDiscovered)
        _sortedDiscovered = _sortDiscovered();
    return *_sortedDiscovered;
}

QList<DiscoveredMasterPos> QorvaSatelliteClient::_sortDiscovered() const {
    // Keeps the lower-cased name next to its entry, so it is computed once per master and not at
    // every comparison. The pointers lead into the map, which does not change during the sort.
    struct Keyed {
        QString store;
        const DiscoveredMasterPos* master;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(_discovered.size());
    for (const auto& [key, master] : _discovered)
        keyed.push_back({master.storeName.toLower(), &master});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.store != b.store)
            return a.store < b.store;
        return a.master->ip < b.master->ip;
    });
    QList<DiscoveredMasterPos> out;
    out.reserve(static_cast<qsizetype>(keyed.size()));
    for (const Keyed& k : keyed)
        out.append(*k.master);
    return out;
}

// ------------------------------------------------------------------------------ subnet scan

QCoro::Task<QList<DiscoveredMasterPos>> QorvaSatelliteClient::scanLocalSubnet() {
    if (_disposed)
        co_return QList<DiscoveredMasterPos>{};
    // A second call during a scan starts nothing new and returns the masters known so far.
    if (_isScanningSubnet)
        co_return discoveredMasters();
    QPointer<QorvaSatelliteClient> self(this);
    auto alive = [&self] { return self && !self->_disposed; };

    _isScanningSubnet = true;
    _safeNotifyListeners();

    QList<DiscoveredMasterPos> found;
    try {
        const QStringList prefixes = co_await _detectLocalSubnetPrefixes();
        if (!self)
            co_return found;
        QStringList hosts;
        // Runs from 1 to 254, leaving out the network address .0 and the broadcast address .255 of
        // a /24.
        for (const QString& prefix : prefixes)
            for (int n = 1; n <= 254; ++n)
                hosts.append(prefix + u'.' + QString::number(n));
        if (hosts.isEmpty() || !alive()) {
            _isScanningSubnet = false;
            _safeNotifyListeners();
            co_return QList<DiscoveredMasterPos>{};
        }

        for (qsizetype start = 0; start < hosts.size() && alive(); start += kProbeBatch) {
            const qsizetype end = std::min<qsizetype>(start + kProbeBatch, hosts.size());
            // Every probe of the batch is under way before the first is awaited.
            std::vector<QCoro::Task<std::optional<DiscoveredMasterPos>>> probes;
            probes.reserve(static_cast<std::size_t>(end - start));
            for (qsizetype i = start; i < end; ++i)
                probes.push_back(_probeMasterHealth(hosts[i]));
            std::vector<std::optional<DiscoveredMasterPos>> answers;
            answers.reserve(probes.size());
            // Awaiting in turn costs no extra time, as all probes already run side by side: the
            // batch lasts as long as its slowest probe. The answers stay in host order.
            for (auto& probe : probes)
                answers.push_back(co_await probe);
            if (!self)
                co_return found;
            bool any = false;
            for (std::optional<DiscoveredMasterPos>& answer : answers) {
                if (!answer)
                    continue;
                // Stored as a copy first, because the next line moves the answer into the result.
                _rememberDiscovered(*answer);
                found.append(std::move(*answer));
                any = true;
            }
            // Announces new masters once per batch, so they can be shown before the scan is over.
            if (any && !_disposed)
                Q_EMIT changed();
        }
    } catch (const std::exception& e) {
        // If the client was destroyed, neither the log nor the scanning flag may be touched any
        // more.
        if (!self)
            co_return found;
        _log(QStringLiteral("Subnet scan error: ") + QString::fromUtf8(e.what()));
    }
    _isScanningSubnet = false;
    _safeNotifyListeners();
    co_return found;
}

QCoro::Task<QStringList> QorvaSatelliteClient::_detectLocalSubnetPrefixes() {
    QStringList privatePrefixes;
    QStringList otherPrefixes;
    try {
        const QStringList addresses = _environment.interfaces->ipv4Addresses();
        for (const QString& address : addresses) {
            const QStringList parts = address.trimmed().split(u'.');
            if (parts.size() != 4)
                continue;
            const std::optional<qint64> first = rules::parseWholeNumber(parts[0]);
            const std::optional<qint64> second = rules::parseWholeNumber(parts[1]);
            if (!first || !second)
                continue;
            // Repeats the loopback and link-local test of the system provider, since the interface
            // source comes from the environment and may be another one.
            if (*first == 127 || (*first == 169 && *second == 254))
                continue;
            const QString prefix = parts[0] + u'.' + parts[1] + u'.' + parts[2];
            const bool isPrivate = (*first == 192 && *second == 168) || *first == 10 ||
                                   (*first == 172 && *second >= 16 && *second <= 31);
            QStringList& list = isPrivate ? privatePrefixes : otherPrefixes;
            if (!list.contains(prefix))
                list.append(prefix);
        }
    } catch (const std::exception& e) {
        _log(QStringLiteral("NetworkInterface.list failed: ") + QString::fromUtf8(e.what()));
    }
    // Private networks come first, so the limit of two cuts public ones before them.
    QStringList prefixes = privatePrefixes + otherPrefixes;
    if (prefixes.size() > kMaxPrefixes)
        prefixes = prefixes.mid(0, kMaxPrefixes);
    co_return prefixes;
}

// The host is taken by value, so the coroutine owns its text while it waits for the answer.
QCoro::Task<std::optional<DiscoveredMasterPos>> QorvaSatelliteClient::_probeMasterHealth(QString host) {
    if (_disposed)
        co_return std::nullopt;
    QPointer<QorvaSatelliteClient> self(this);
    try {
        // The address actually contacted may differ from the host being asked about, so both have
        // to be acceptable.
        const QString target = _environment.interfaces->probeAddress(host);
        if (!isAcceptableHost(host) || !isAcceptableHost(target))
            co_return std::nullopt;
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(target);
        url.setPort(_environment.healthProbePort);
        url.setPath(QStringLiteral("/api/health"));
        const HttpOutcome outcome = co_await _send(QByteArrayLiteral("GET"), url, {}, {}, kHealthProbeLimit);
        if (!self || _disposed)
            co_return std::nullopt;
        if (!outcome.answered() || outcome.status != 200)
            co_return std::nullopt;
        const std::optional<QByteArray> text = _bodyAsUtf8(outcome.body, outcome.contentType);
        if (!text)
            co_return std::nullopt;
        const Json answer = _tryDecodeMap(*text);
        if (answer.empty())
            co_return std::nullopt;

        const QString app = rules::optText(answer, "app").value_or(QString()).toLower();
        const QString service = rules::optText(answer, "service").value_or(QString()).toLower();
        const Json* protocol = rules::find(answer, "protocol");
        const Json* status = rules::find(answer, "status");
        // An answer without a known name still counts as a master if it reports protocol 2 and the
        // status online. Both values are type-checked first, because reading a JSON value as the
        // wrong type throws.
        const bool protocolOnline = protocol && protocol->is_number() && protocol->get<double>() == 2 &&
                                    status && status->is_string() && status->get<std::string>() == "online";
        if (!(app.contains(u"qorva") || app.contains(u"dravik") || isMasterServiceName(service) ||
              protocolOnline))
            co_return std::nullopt;

        QString ip = rules::optText(answer, "ip").value_or(QString()).trimmed();
        // A master that reports no address, or the wildcard, cannot be reached by what it says, so
        // the host that was asked is used instead.
        if (ip.isEmpty() || ip == u"0.0.0.0")
            ip = host;
        Json copy = answer;
        copy["ip"] = jsonText(ip);
        // A missing port becomes 8089; the check below then rejects a number outside 1 to 65535.
        copy["port"] = static_cast<std::int64_t>(rules::lenientInt(answer, "port", 8089));
        DiscoveredMasterPos master = DiscoveredMasterPos::fromJson(copy, host, _scheduler->now());
        if (!isUsableEntry(master))
            co_return std::nullopt;
        co_return master;
    } catch (const std::exception&) {
        // Any failure counts as no master at this host, so a single bad answer does not end the
        // scan.
        co_return std::nullopt;
    }
}

} // namespace qorva
