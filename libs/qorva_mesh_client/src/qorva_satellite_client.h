#pragma once

// The kiosk's one link to the master point-of-sale application: connection, lease, the master's
// catalogue and settings, live events, orders with an offline outbox, discovery and demo mode.
//
// The implementation is split by concern over several files:
//   qorva_satellite_client.cpp           construction, init, persistence, disconnect, dispose,
//                                        the HTTP exchange and answer bodies
//   qorva_satellite_client_auth.cpp      authentication, lease, rejections
//   qorva_satellite_client_snapshot.cpp  snapshot application and catalogue state
//   qorva_satellite_client_mirror.cpp    mirrored kitchen orders, tables, open tabs, billiards
//   qorva_satellite_client_ws.cpp        the WebSocket's opening, closing and end
//   qorva_satellite_client_events.cpp    event dispatch
//   qorva_satellite_client_link.cpp      heartbeat, reconnection, standby failover
//   qorva_satellite_client_live.cpp      live catalogue patches and effective prices
//   qorva_satellite_client_rpc.cpp       RPC posts, offline outbox, kiosk order, supervisor PIN
//   qorva_satellite_client_discovery.cpp discovery and subnet scan
//   qorva_satellite_client_pairing.cpp   pairing payloads
//   qorva_satellite_client_demo.cpp      demo mode and the demo restaurant

#include "credential_store.h"
#include "http_exchange.h"
#include "inbound_order.h"
#include "media_asset_ref.h"
#include "preferences_store.h"
#include "product_index.h"
#include "qorva_media_cache_service.h"
#include "snapshot_read_ahead.h"

#include "models/cart_item.h"
#include "models/combo_menu.h"
#include "models/discovered_master_pos.h"
#include "models/lan_lease_token.h"
#include "models/modifier_group.h"
#include "models/pricing_rule.h"
#include "models/product.h"
#include "models/restaurant/billiard_session.h"
#include "models/restaurant/kitchen_order.h"
#include "models/restaurant/restaurant_table.h"
#include "models/restaurant/table_access_config.h"
#include "models/restaurant/waiter_pay_config.h"
#include "models/restaurant_visual_identity.h"
#include "models/satellite_app_type.h"
#include "time/scheduler.h"
#include "utils/awaitables.h"
#include "utils/enum_text.h"
#include "utils/json.h"
#include "utils/qorva_change_notifier.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUdpSocket>
#include <QUrl>
#include <QWebSocket>

#include <chrono>
#include <coroutine>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qorva {

enum class SatelliteConnectionState {
    disconnected,
    discovering,
    authenticating,
    connected,
    pairingRequired,
    revoked
};

template <> struct EnumInfo<SatelliteConnectionState> {
    static constexpr std::string_view typeName = "SatelliteConnectionState";
    static constexpr std::array<std::string_view, 6> names = {
        "disconnected", "discovering", "authenticating", "connected", "pairingRequired", "revoked"};
};

// The IPv4 addresses of this machine's network interfaces (loopback and link-local excluded).
class NetworkInterfaceProvider {
public:
    virtual ~NetworkInterfaceProvider() = default;
    // Throws std::runtime_error when the interfaces cannot be listed.
    virtual QStringList ipv4Addresses() const = 0;
    // The address a subnet health probe for `host` is sent to: the host itself, except in tests,
    // which keep every probe on loopback.
    virtual QString probeAddress(const QString& host) const { return host; }
};

class SystemNetworkInterfaceProvider final : public NetworkInterfaceProvider {
public:
    QStringList ipv4Addresses() const override;
};

// The platform layers the client works through. Anything left empty gets the real one.
struct SatelliteClientEnvironment {
    std::shared_ptr<PreferencesStore> preferences;
    std::shared_ptr<CredentialStore> credentials;
    std::shared_ptr<NetworkInterfaceProvider> interfaces;
    Scheduler* scheduler = nullptr;
    // Folder under which the media cache directory is created; empty: the application-support
    // directory.
    QString mediaCacheBaseDirectory;
    // Ports (tests move them to free ports).
    quint16 discoveryPort = 8090;
    quint16 healthProbePort = 8089;
    // The scheduler must outlive every request the client makes (the system one does).
};

// What a pairing payload names.
struct PairingPayload {
    QString host;                       // never empty; an IPv6 literal without brackets
    qint64 port = 8089;                 // 1..65535
    std::optional<QString> pairingCode; // trimmed, never empty when present
    std::optional<QString> storeName;   // trimmed, never empty when present
};

// The named options of enterDemoMode.
struct DemoModeOptions {
    bool kioskTpeEnabled = false;
    bool kioskAllowCounterPay = true;
    bool kioskRequireTentNumber = false;
    qint64 kdsWarningMinutes = 8;                       // clamped to 1..120
    qint64 kioskAutoResetSeconds = 45;                  // clamped to 10..3600
    std::optional<TableAccessConfig> tableAccessConfig; // none: the built-in default
    std::optional<WaiterPayConfig> waiterPayConfig;     // none: the built-in default
};

// The answer of a supervisor-PIN check.
struct SupervisorPinResult {
    QString message; // never empty
    bool success = false;
    std::optional<QString> supervisorName; // never empty when present
};

class QorvaSatelliteClient : public qorva::QorvaChangeNotifier {
    Q_OBJECT
public:
    explicit QorvaSatelliteClient(SatelliteClientEnvironment environment = {}, QObject* parent = nullptr);
    ~QorvaSatelliteClient() override;

    // ---------------------------------------------------------------- core
    QCoro::Task<> init();
    QCoro::Task<> disconnect();
    // dispose() and isDisposed() come with the notifier base; this closes sockets, timers and
    // streams.
    void _onDispose() override;

    std::optional<QString> masterBaseUrl() const;
    // An answer body as a map: an empty map for a blank body, a non-object or text that is not
    // JSON. The byte form takes UTF-8 text.
    static Json _tryDecodeMap(const QString& body);
    static Json _tryDecodeMap(const QByteArray& utf8);
    // JSON text from outside: parseJson, which refuses text too deep or too long for the readers.
    static std::optional<Json> _parseUntrustedJson(const QByteArray& utf8) { return parseJson(utf8); }
    // An answer's bytes as UTF-8 text, read in the charset its Content-Type names:
    // "application/json" without a charset is UTF-8, anything else without a known charset
    // Latin-1. Bytes that are not valid in that charset give none (the request failed).
    static std::optional<QByteArray> _bodyAsUtf8(const QByteArray& body, const QByteArray& contentType);
    // An answer body read off the UI thread: its charset, its JSON, and the long lists of the
    // snapshot it carries (its `snapshot` object, or the answer itself when `snapshotAtTop`).
    struct ReadAnswer {
        bool readable = false; // false: the bytes are not valid in their charset
        Json map = Json::object();
        std::optional<SnapshotReadAhead> snapshot;
    };
    enum class SnapshotPlace { none, inner, innerOrTop };
    static std::shared_ptr<ReadAnswer> _readAnswer(const QByteArray& body, const QByteArray& contentType,
                                                   SnapshotPlace place);
    // The same on a worker thread; it resumes on the UI thread.
    static QFuture<std::shared_ptr<ReadAnswer>> _startReadingAnswer(const HttpOutcome& outcome,
                                                                    SnapshotPlace place);
    static QCoro::Task<std::shared_ptr<ReadAnswer>> _readAnswerOffThread(HttpOutcome outcome,
                                                                         SnapshotPlace place);

    // Read-only state.
    SatelliteAppType appType() const { return _appType; }
    SatelliteConnectionState connectionState() const { return _connectionState; }
    const std::optional<QString>& lastErrorCode() const { return _lastErrorCode; }
    const std::optional<QString>& lastErrorMessage() const { return _lastErrorMessage; }
    const std::optional<QString>& lastRpcError() const { return _lastRpcError; }
    const QString& deviceId() const { return _deviceId; }
    const QString& deviceName() const { return _deviceName; }
    const std::optional<QString>& stationFilter() const { return _stationFilter; }
    const std::optional<QString>& masterIp() const { return _masterIp; }
    qint64 masterPort() const { return _masterPort; }
    const std::optional<LanLeaseToken>& lease() const { return _lease; }
    bool isScanningSubnet() const { return _isScanningSubnet; }
    bool demoMode() const { return _demoMode; }
    const QString& currencySymbol() const { return _currencySymbol; }
    const RestaurantVisualIdentity& visualIdentity() const { return _visualIdentity; }
    bool kioskTpeEnabled() const { return _kioskTpeEnabled; }
    bool kioskAllowCounterPay() const { return _kioskAllowCounterPay; }
    bool kioskRequireTentNumber() const { return _kioskRequireTentNumber; }
    qint64 kdsWarningMinutes() const { return _kdsWarningMinutes; }
    qint64 kioskAutoResetSeconds() const { return _kioskAutoResetSeconds; }
    const TableAccessConfig& tableAccessConfig() const { return _tableAccessConfig; }
    const WaiterPayConfig& waiterPayConfig() const { return _waiterPayConfig; }
    QorvaMediaCacheService& mediaCache() { return *_mediaCache; }
    quint16 discoveryPort() const { return _discoveryPort; }
    const QString& deviceLabel() const { return _deviceLabel; }
    Scheduler& scheduler() const { return *_scheduler; }

    // The media path resolver handed to the views; reads masterBaseUrl at each call.
    std::optional<QString> resolveMediaPath(const std::optional<QString>& path) const;

    // ---------------------------------------------------------------- authentication
    QCoro::Task<bool> connectToMaster(QString address, qint64 port, std::optional<QString> pairingCode = {});

    // ---------------------------------------------------------------- snapshot and catalogue
    QCoro::Task<> refreshSnapshot();
    QList<Product> products() const;
    // The product with this id, when exactly one product has it.
    std::optional<Product> uniqueProduct(qint64 id) const;
    QStringList categories() const;
    QList<PosCategory> posCategories() const;
    QList<ModifierGroup> modifierGroups() const;
    QList<ComboMenu> comboMenus() const;
    QList<PricingRule> pricingRules() const;
    QList<MediaAssetRef> mediaManifest() const;
    QString storeName() const;

    // ---------------------------------------------------------------- live patches
    double effectivePriceForProduct(const Product& product) const;
    // The pricing rules in force at `time`. They start and end on whole minutes, so a caller
    // pricing many products within one minute filters them once and prices with
    // `effectivePriceAmong`.
    QList<PricingRule> pricingRulesActiveAt(const DateTime& time) const;
    // The price `effectivePriceForProduct` gives when `activeRules` are the rules in force.
    static double effectivePriceAmong(const Product& product, const QList<PricingRule>& activeRules);
    // The number of notifications so far: each one bumps it before its listeners run.
    quint64 notificationSerial() const { return _notificationSerial; }
    // The ids of the products that live patches changed, when notification `serial` followed
    // those patches and nothing else changed since the notification before it (so a listener
    // that saw that one needs to look at these products only); none for any other notification.
    std::optional<QList<qint64>> productPatchOf(quint64 serial) const;

    // ---------------------------------------------------------------- mirrored state
    QList<KitchenOrder> kitchenOrders() const;
    QList<RestaurantTable> tables() const;
    QList<BilliardSession> billiardSessions() const;
    QSet<QString> readyTableIds() const;
    QMap<QString, QList<CartItem>> openTabItems() const { return _openTabItems; }
    // Table id to the tab's own map, in the order the tabs were first stored.
    Json openTabMeta() const { return _openTabMeta; }
    QMap<QString, qint64> openTableVersions() const { return _openTableVersions; }

    // ---------------------------------------------------------------- RPC, outbox, orders
    // The order answer map; never throws. `idempotencyKey` reuses the key of an order that
    // was queued before, so a retry never makes a second order.
    QCoro::Task<Json> submitKioskOrder(QList<CartItem> items, QString orderType, QString paymentMethod,
                                       std::optional<QString> tableTentNumber,
                                       std::optional<QString> idempotencyKey = {});
    QCoro::Task<int> flushOfflineOutbox();
    int offlineOutboxSize() const { return static_cast<int>(_offlineOutbox.size()); }
    // Unlocks only when the master's own answer says so; never throws.
    QCoro::Task<SupervisorPinResult> verifySupervisorPin(QString pin);

    // ---------------------------------------------------------------- discovery
    QCoro::Task<> startDiscovery();
    QCoro::Task<> stopDiscovery();
    QList<DiscoveredMasterPos> discoveredMasters() const;
    QCoro::Task<QList<DiscoveredMasterPos>> scanLocalSubnet();

    // ---------------------------------------------------------------- pairing payloads
    // A JSON object, a qorva:// or http(s) link, host:port or a bare host; none when the text is
    // not an accepted payload.
    static std::optional<PairingPayload> parsePairingPayload(const QString& text);
    QCoro::Task<bool> connectFromPairingPayload(QString text);

    // ---------------------------------------------------------------- demo mode
    // Runs the built-in demo restaurant offline; nothing is sent or persisted.
    void enterDemoMode(const DemoModeOptions& options = {});
    // Leaves demo mode for the disconnected state. Unlike disconnect, it forgets nothing: the
    // master address and port stored in the preferences (demo mode never wrote them) come back,
    // and the lease stays, in memory and in the credential store. Nothing outside demo mode.
    void leaveDemoMode();

Q_SIGNALS:
    // changed(), the one change notification, comes with the notifier base.
    // Broadcast streams (queued; never emitted after dispose).
    void newKitchenOrder(const qorva::KitchenOrder& order);
    void readyKitchenOrder(const qorva::KitchenOrder& order);
    void revocationMessage(const QString& message);

public:
    // ================================================================= internals
    // Members below are the client's own; they are public only so that the client's tests can
    // drive one step at a time.

    // Debug line "[QorvaSatelliteClient] " + text.
    static void _log(const QString& text);
    // Every log line: anything that looks like a lease token or bearer credential replaced.
    static QString _maskCredentialPatterns(QString text);
    // One HTTP exchange (HttpExchange) with a total time limit on the client's scheduler;
    // redirects are never followed and an answer larger than kMaxAnswerBytes fails. Never throws.
    // Touches nothing of the client after its first wait, so it is safe when the client goes away
    // meanwhile.
    QCoro::Task<HttpOutcome> _send(QByteArray verb, QUrl url, HttpHeaders headers, QByteArray body,
                                   std::chrono::milliseconds limit);
    static constexpr qint64 kMaxAnswerBytes = 64LL * 1024 * 1024;
    static constexpr std::chrono::milliseconds kRequestLimit{8000};
    // "http://host:port" built from validated parts (an IPv6 literal in brackets); none for a
    // host that isAcceptableHost refuses or a port outside 1..65535.
    static std::optional<QString> _baseUrlFor(const QString& host, qint64 port);
    // Preference keys.
    static QString _prefsPrefix();
    static QString _kDeviceId();
    static QString _kDeviceName();
    static QString _kStationFilter();
    static QString _kMasterIp();
    static QString _kMasterPort();
    static QString _kLeaseToken();
    // True when `self` still lives, is not disposed, and no newer connection attempt,
    // disconnect or demo mode started since `generation`.
    static bool _stillCurrent(const QPointer<QorvaSatelliteClient>& self, quint64 generation);
    QCoro::Task<> _persistConnectionState();
    QCoro::Task<> _clearPersistedLease();
    QCoro::Task<> _clearPersistedMasterAndLease();
    void _setCurrencySymbol(const QString& symbol);
    // A dotted IPv4, an IPv6 literal or a host name of [A-Za-z0-9._-] that a URL keeps unchanged;
    // anything else is refused before it reaches a URL.
    static bool isAcceptableHost(const QString& host);

    // authentication
    HttpHeaders _authHeaders(bool includeJsonContentType = true) const;
    QCoro::Task<> _handleAuthRejection(Json answer, int status);
    QCoro::Task<> _applyLeaseRefreshed(Json payload);
    QCoro::Task<> _applySessionRevoked(Json payload);

    // snapshot
    void _applySnapshot(const Json& snapshot);
    // The same with the long lists read ahead off the UI thread (taken out of `snapshot`).
    void _applySnapshot(const Json& snapshot, SnapshotReadAhead* ahead);
    // The parts of a snapshot, applied in this order.
    void _applySnapshotSettings(const Json& snapshot);
    void _applySnapshotIdentity(const Json& snapshot);
    void _applySnapshotFloorPlan(const Json& snapshot);
    void _applySnapshotCatalogue(const Json& snapshot, SnapshotReadAhead* ahead);
    void _applySnapshotServiceState(const Json& snapshot);
    void _applySnapshotOffers(const Json& snapshot);
    // The refresh's answer, read: applied (200) or handed to the rejection handling (401, 403).
    // Returns the rejection handling when it started one.
    std::optional<QCoro::Task<>> _applySnapshotAnswer(const std::shared_ptr<ReadAnswer>& read, int status);
    // The SNAPSHOT_SYNC request over the open WebSocket, when a refresh could not fetch one.
    void _requestSnapshotOverWebSocket();
    QList<ModifierGroup> _parseModifierGroups(const Json& list) const;
    static Json _normalizeBoolInts(const Json& map, const QStringList& keys);
    void _parseAndSyncMediaManifest(const Json& list);
    void _setAndSyncMediaManifest(QList<MediaAssetRef> manifest);
    QCoro::Task<> _syncMediaManifestInBackground(QList<MediaAssetRef> manifest, QString baseUrl);

    // mirrored state
    void _replaceOrderAndNotifyReady(const KitchenOrder& order, bool forceEmitReady = false);
    void _applyKitchenOrderNew(const Json& payload);
    void _applyKitchenOrderBumped(const Json& payload);
    void _applyKitchenItemToggled(const Json& payload);
    void _applyKitchenOrderRecalled(const Json& payload);
    void _applyOrderCallingUpdate(const Json& payload);
    static KitchenStatus _deriveOrderStatusFromItems(const std::vector<KitchenOrderItem>& items,
                                                     KitchenStatus fallback);
    // The broadcast streams: delivered from the event loop, after the emitting operation has
    // returned, and dropped once the streams are closed.
    void _emitNewOrder(const KitchenOrder& order);
    void _emitReadyOrder(const KitchenOrder& order);
    void _emitRevocation(const QString& message);
    template <class T> void _emitQueued(void (QorvaSatelliteClient::*signal)(const T&), const T& value);
    // Replaces the product list and its index (built here when none is given).
    void _setProducts(QList<Product> products, std::optional<ProductIndex> index = std::nullopt);
    void _applyTableUpdated(const Json& payload);
    void _applyBilliardUpdated(const Json& payload);
    void _upsertOpenTab(const Json& tab);
    void _deleteOpenTab(const Json& payload);
    void _applyWaiterTableReadyAlert(const Json& payload);
    QList<CartItem> _parseCartItemsList(const Json& lines) const;

    // WebSocket, heartbeat, failover
    QCoro::Task<bool> _openWebSocket(QString host, qint64 port);
    // Each message in arrival order: a small one is read and handled at once; a large one (a
    // snapshot) is read on a worker thread, and the messages behind it wait for it.
    void _handleWsMessage(const QString& message);
    static constexpr qsizetype kInlineMessageChars = 32 * 1024;
    // A message read: its event dispatched (`ahead`: the snapshot's lists read with it).
    void _dispatchWsMessage(std::optional<Json> decoded, SnapshotReadAhead* ahead = nullptr);
    // A large message read on a worker thread, then dispatched in its turn.
    QCoro::Task<> _readWsMessageOffThread(QString message);
    void _handleWsClosed();
    QCoro::Task<> _closeWebSocketOnly();
    // Closes a socket the client no longer listens to and waits (at most 2 s) for the close.
    QCoro::Task<> _closeSocket(QPointer<QWebSocket> socket);
    // The /ws address with its query; none for a host or port that cannot be used.
    std::optional<QUrl> _webSocketUrl(const QString& host, qint64 port) const;
    // `text` with the lease token masked, for log lines.
    QString _redactSecrets(const QString& text) const;
    void _startHeartbeat();
    void _scheduleReconnect();
    // connectToMaster on behalf of the reconnection ladder or the failover, which remember the
    // attempt's generation: a later attempt of anyone else overrides them.
    QCoro::Task<bool> _connectForLadder(QString address, qint64 port);
    QCoro::Task<bool> tryFailoverToStandby();
    static std::optional<QString> _normalizeFailoverUrl(const Json* value);

    // live patches
    // Every notification: its serial, and whether it reports live patches only.
    void _beforeNotify(Groups groups) override;
    // The products at `positions` were patched in place.
    void _noteProductPatch(const QList<qsizetype>& positions);
    void _applyStockUpdated(const Json& payload);
    void _applyProduct86Updated(const Json& payload);
    void _applyModifiersUpdated(const Json& payload);

    // RPC and outbox
    // A queueable call uses `idempotencyKey` when it is not blank, else a new one.
    QCoro::Task<Json> _postRpc(QString path, Json body, bool queueOnNetworkFailure = false,
                               std::optional<QString> idempotencyKey = {});
    // One posted call: the result map, and the master's status and decoded answer when it
    // answered (status 0 and an empty map otherwise).
    struct RpcExchange {
        Json result = Json::object();
        int status = 0;
        Json answer = Json::object();
    };
    QCoro::Task<RpcExchange> _exchangeRpc(QString path, Json body, bool queueOnNetworkFailure,
                                          std::optional<QString> idempotencyKey);
    // What the master's answer to a posted call comes to: a 2xx is taken (its key leaves the
    // outbox); a server error on a queueable call is kept in the outbox (none when it could not
    // be stored, or when the client went meanwhile); anything else is a refusal (an
    // authentication rejection handled, a final one's key dropped).
    QCoro::Task<RpcExchange> _settleRpcSuccess(std::optional<QString> key, int status, Json answer);
    QCoro::Task<std::optional<RpcExchange>> _queueRpcAfterServerError(QString path, Json sent, QString key,
                                                                      int status, Json answer);
    QCoro::Task<RpcExchange> _settleRpcRefusal(std::optional<QString> key, int status, Json answer);
    QCoro::Task<> loadOfflineOutbox();
    // True when a record with the key is in the outbox and the outbox is persisted; false when
    // the key or path is blank, the outbox is full or the write failed (nothing is kept then).
    QCoro::Task<bool> _enqueueOfflineWrite(QString path, Json body, QString idempotencyKey);
    QCoro::Task<bool> _persistOfflineOutbox();
    // A call that did not reach the master: queued under `key` when there is one and the outbox
    // takes it (`queuedText`), else failed (`failedText`); `_lastRpcError` says which. The result
    // map, or `whenGone` once the client is gone.
    QCoro::Task<Json> _queueOrFail(QString path, Json sent, std::optional<QString> key, QString queuedText,
                                   QString failedText, Json whenGone);
    // The master has answered for `key` for good: its outbox record, if any, goes, so that no
    // replay places it a second time.
    QCoro::Task<> _dropQueuedKey(QString key);
    void _applyOutboxReplayResult(const QString& path, const Json& body, const Json& answer);
    // While connected, records that wait are sent without waiting for the next connection:
    // after each live 2xx answer of the master and at each heartbeat. Starts a flush (not
    // waited for) unless one runs or there is nothing to send.
    void _flushOutboxWhileConnected();
    static constexpr std::size_t kOfflineOutboxLimit = 200;
    // Demo-mode answers (no request is sent); built with the demo restaurant.
    Json _demoKioskOrderAnswer(const QList<CartItem>& items, const QString& orderType,
                               const QString& paymentMethod, const std::optional<QString>& tableTentNumber);
    SupervisorPinResult _demoSupervisorPinAnswer(const QString& trimmedPin);

    // discovery
    void _handleUdpDatagram(const QByteArray& datagram, const QHostAddress& sender);
    // Stores a beacon's or probe's master under its address and port; beyond kMaxDiscovered
    // entries the least recently heard goes.
    void _rememberDiscovered(DiscoveredMasterPos master);
    QList<DiscoveredMasterPos> _sortDiscovered() const;
    static constexpr std::size_t kMaxDiscovered = 256;
    QCoro::Task<QStringList> _detectLocalSubnetPrefixes();
    QCoro::Task<std::optional<DiscoveredMasterPos>> _probeMasterHealth(QString host);

    // ---------------------------------------------------------------- fields
    SatelliteClientEnvironment _environment;
    Scheduler* _scheduler = nullptr;
    SatelliteAppType _appType = SatelliteAppType::kiosk;
    QString _deviceLabel = QStringLiteral("Borne Qorva");
    QNetworkAccessManager* _http = nullptr;
    std::unique_ptr<QorvaMediaCacheService> _mediaCache;
    quint16 _discoveryPort = 8090;
    bool _manualStop = false;
    int _reconnectAttempts = 0;
    bool _demoMode = false;
    bool _isScanningSubnet = false;
    int _demoOrderCounter = 107;
    QString _deviceId;
    QString _deviceName;
    std::optional<QString> _stationFilter;
    std::optional<QString> _masterIp;
    qint64 _masterPort = 8089;
    QStringList _standbyMasterUrls;
    std::optional<QString> _standbyHostUrl;
    bool _failoverInProgress = false;
    std::optional<LanLeaseToken> _lease;
    std::optional<QString> _leaseToken;
    QString _storeName;
    QString _currencySymbol;
    SatelliteConnectionState _connectionState = SatelliteConnectionState::disconnected;
    std::optional<QString> _lastErrorCode;
    std::optional<QString> _lastErrorMessage;
    std::optional<QString> _lastRpcError;
    bool _kioskTpeEnabled = false;
    bool _kioskAllowCounterPay = true;
    bool _kioskRequireTentNumber = true;
    qint64 _kdsWarningMinutes = 8;
    TableAccessConfig _tableAccessConfig;
    WaiterPayConfig _waiterPayConfig;
    qint64 _kioskAutoResetSeconds = 45;
    std::optional<DateTime> _lastPongAt;
    QPointer<QUdpSocket> _udpSocket;
    Scheduler::TimerId _discoverySweepTimer = 0;
    QPointer<QWebSocket> _webSocket;
    QList<QMetaObject::Connection> _webSocketSubscription;
    // A socket still opening (dispose aborts it).
    QPointer<QWebSocket> _pendingWebSocket;
    Scheduler::TimerId _heartbeatTimer = 0;
    Scheduler::TimerId _reconnectTimer = 0;
    std::map<QString, DiscoveredMasterPos> _discovered;
    // discoveredMasters() as last sorted; none after a change of _discovered.
    mutable std::optional<QList<DiscoveredMasterPos>> _sortedDiscovered;
    QList<RestaurantTable> _tables;
    QList<Product> _products;
    // Where each product of _products is, by id and by reference.
    ProductIndex _productIndex;
    QStringList _categoryNames;
    QList<PosCategory> _posCategories;
    QList<ModifierGroup> _modifierGroups;
    QList<KitchenOrder> _kitchenOrders;
    QMap<QString, QList<CartItem>> _openTabItems;
    Json _openTabMeta = Json::object(); // insertion-ordered: table id -> tab map
    QMap<QString, qint64> _openTableVersions;
    std::vector<Json> _offlineOutbox;
    bool _flushingOutbox = false;
    QList<BilliardSession> _billiardSessions;
    QList<ComboMenu> _comboMenus;
    QList<PricingRule> _pricingRules;
    RestaurantVisualIdentity _visualIdentity;
    QList<MediaAssetRef> _mediaManifest;
    QSet<QString> _readyTableIds;
    bool _streamsClosed = false;
    // Bumped by every connection attempt, disconnect and demo mode: an answer that arrives for
    // an older generation changes nothing.
    quint64 _connectionGeneration = 0;
    // The generation of the last attempt that the ladder or the failover made itself.
    quint64 _ladderGeneration = 0;
    // What changed since the last notification: patched product ids, or anything else (a
    // snapshot, the currency), which makes the next notification a whole one.
    quint64 _notificationSerial = 0;
    bool _wholeChangeSinceNotify = false;
    QList<qint64> _patchedSinceNotify;
    quint64 _productPatchSerial = 0; // 0: the last notification was not a patch
    QList<qint64> _productPatchIds;
    // The order of the master's inputs while a snapshot is read off the UI thread.
    InboundOrder _inbound;
    // The lists read ahead with the SNAPSHOT_SYNC message being dispatched.
    SnapshotReadAhead* _wsReadAhead = nullptr;
};

} // namespace qorva
