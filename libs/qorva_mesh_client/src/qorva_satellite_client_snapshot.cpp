// The master's snapshot: its application, the catalogue getters and the on-demand refresh.
#include "qorva_satellite_client.h"

#include "off_thread.h"
#include "utils/reading_rules.h"

#include <QWebSocket>

#include <algorithm>
#include <utility>

namespace qorva {

namespace {

bool isPresent(const Json& map, std::string_view key) {
    return rules::find(map, key) != nullptr;
}

const Json* listAt(const Json& map, std::string_view key) {
    const Json* value = rules::find(map, key);
    return value && value->is_array() ? value : nullptr;
}

const Json* objectAt(const Json& map, std::string_view key) {
    const Json* value = rules::find(map, key);
    return value && value->is_object() ? value : nullptr;
}

// The objects of a list read by `read`; the result replaces its member only once it is whole.
template <class T, class Read> QList<T> readObjects(const Json& list, Read read) {
    QList<T> out;
    out.reserve(static_cast<qsizetype>(list.size()));
    for (const Json& element : list)
        if (element.is_object())
            out.append(read(element));
    return out;
}

// A settings record that the snapshot gives as loose keys (table access, waiter payment): the
// current record's map form with the snapshot's keys put over it, read back; unchanged when the
// snapshot has none of the keys.
template <class Config>
void overlaySettings(Config& config, const Json& snapshot, std::initializer_list<std::string_view> keys) {
    bool any = false;
    for (const std::string_view key : keys)
        any = any || isPresent(snapshot, key);
    if (!any)
        return;
    Json merged = config.toMap();
    for (const std::string_view key : keys)
        if (const Json* value = rules::find(snapshot, key))
            merged[std::string(key)] = *value;
    config = Config::fromMap(merged);
}

// The category names of the snapshot's list, in order and without repeats: its plain names
// first, then the names of its records by display order; and those records (none when it has no
// record, so the current ones stay).
struct SnapshotCategories {
    QStringList names;
    std::optional<QList<PosCategory>> records;
};

SnapshotCategories readCategories(const Json& list) {
    SnapshotCategories read;
    QSet<QString> seen;
    const auto add = [&read, &seen](const QString& name) {
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            read.names.append(name);
        }
    };
    QList<PosCategory> records;
    for (const Json& element : list) {
        if (element.is_string())
            add(rules::textOf(element).trimmed());
        else if (element.is_object())
            records.append(PosCategory::fromMap(element));
    }
    if (records.isEmpty())
        return read;
    std::stable_sort(records.begin(), records.end(), [](const PosCategory& a, const PosCategory& b) {
        return a.displayOrder < b.displayOrder;
    });
    for (const PosCategory& record : std::as_const(records))
        add(record.name.trimmed());
    read.records = std::move(records);
    return read;
}

// The categories the products name, in the order they first appear.
QStringList categoriesOfProducts(const QList<Product>& products) {
    QStringList names;
    QSet<QString> seen;
    for (const Product& product : products) {
        const QString name = product.category.trimmed();
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

// The open-table versions of the snapshot's map: table id to a version above 0, given as a whole
// number or as its text; anything else is skipped.
QMap<QString, qint64> readTableVersions(const Json& versions) {
    QMap<QString, qint64> read;
    for (auto it = versions.begin(); it != versions.end(); ++it) {
        const QString table = QString::fromStdString(it.key()).trimmed();
        const std::optional<qint64> version =
            it->is_number_integer() ? rules::optLenientInt(&*it)
                                    : rules::parseWholeNumber(it->is_null() ? QString() : rules::textOf(*it));
        if (!table.isEmpty() && version && *version > 0)
            read.insert(table, *version);
    }
    return read;
}

} // namespace

// ------------------------------------------------------------------------------ getters

QList<Product> QorvaSatelliteClient::products() const {
    return _products;
}
std::optional<Product> QorvaSatelliteClient::uniqueProduct(qint64 id) const {
    const QList<qsizetype> positions = _productIndex.positionsOfId(id);
    if (positions.size() != 1)
        return std::nullopt;
    return _products.at(positions.constFirst());
}
QStringList QorvaSatelliteClient::categories() const {
    return _categoryNames;
}
QList<PosCategory> QorvaSatelliteClient::posCategories() const {
    return _posCategories;
}
QList<ModifierGroup> QorvaSatelliteClient::modifierGroups() const {
    return _modifierGroups;
}
QList<ComboMenu> QorvaSatelliteClient::comboMenus() const {
    return _comboMenus;
}
QList<PricingRule> QorvaSatelliteClient::pricingRules() const {
    return _pricingRules;
}
QList<MediaAssetRef> QorvaSatelliteClient::mediaManifest() const {
    return _mediaManifest;
}

QString QorvaSatelliteClient::storeName() const {
    if (!_storeName.isEmpty())
        return _storeName;
    if (!_visualIdentity.brandName.isEmpty())
        return _visualIdentity.brandName;
    if (_lease)
        return _lease->clientName;
    return QStringLiteral("Qorva POS");
}

void QorvaSatelliteClient::_setProducts(QList<Product> products, std::optional<ProductIndex> index) {
    _wholeChangeSinceNotify = true;
    // The catalogue replaced is freed on a worker thread: thousands of products and their index
    // would otherwise hold up the UI thread. Whoever still shares the old list keeps it.
    releaseOffThread(std::make_shared<std::pair<QList<Product>, ProductIndex>>(std::move(_products),
                                                                               std::move(_productIndex)));
    _products = std::move(products);
    _productIndex = index && index->size() == _products.size() ? std::move(*index) : ProductIndex(_products);
}

// ------------------------------------------------------------------------------ helpers

Json QorvaSatelliteClient::_normalizeBoolInts(const Json& map, const QStringList& keys) {
    Json copy = map;
    if (!copy.is_object())
        return copy;
    for (const QString& key : keys) {
        auto it = copy.find(key.toStdString());
        if (it != copy.end() && it->is_boolean())
            *it = it->get<bool>() ? 1 : 0;
    }
    return copy;
}

QList<ModifierGroup> QorvaSatelliteClient::_parseModifierGroups(const Json& list) const {
    QList<ModifierGroup> groups;
    if (!list.is_array())
        return groups;
    static const QStringList requiredKey = {QStringLiteral("is_required")};
    static const QStringList defaultKey = {QStringLiteral("is_default")};
    for (const Json& element : list) {
        if (!element.is_object())
            continue;
        const Json group = _normalizeBoolInts(element, requiredKey);
        std::vector<ProductModifier> modifiers;
        if (const Json* items = listAt(group, "modifiers")) {
            for (const Json& item : *items)
                if (item.is_object())
                    modifiers.push_back(ProductModifier::fromMap(_normalizeBoolInts(item, defaultKey)));
        }
        groups.append(ModifierGroup::fromMap(group, std::move(modifiers)));
    }
    return groups;
}

std::optional<QString> QorvaSatelliteClient::_normalizeFailoverUrl(const Json* value) {
    QString text = rules::isMissing(value) ? QString() : rules::textOf(*value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (!text.startsWith(QLatin1String("http://")) && !text.startsWith(QLatin1String("https://")))
        text.prepend(QLatin1String("http://"));
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return std::nullopt;
    const QString host = url.host().trimmed();
    if (host.isEmpty() || !isAcceptableHost(host))
        return std::nullopt;
    const QString scheme = url.scheme();
    int port = url.port(-1);
    if ((scheme == u"http" && port == 80) || (scheme == u"https" && port == 443))
        port = -1;
    if (port == -1)
        port = 8089;
    if (port < 1 || port > 65535)
        return std::nullopt;
    const QString shownHost = host.contains(u':') ? u'[' + host + u']' : host;
    return scheme + QStringLiteral("://") + shownHost + u':' + QString::number(port);
}

// ------------------------------------------------------------------------------ application

void QorvaSatelliteClient::_applySnapshot(const Json& snapshot) {
    _applySnapshot(snapshot, nullptr);
}

void QorvaSatelliteClient::_applySnapshot(const Json& snapshot, SnapshotReadAhead* ahead) {
    if (!snapshot.is_object())
        return;
    _wholeChangeSinceNotify = true;
    // A key that is absent leaves its state as it was; the parts go in this order because the
    // category fallback reads the products just applied.
    _applySnapshotSettings(snapshot);
    _applySnapshotIdentity(snapshot);
    _applySnapshotFloorPlan(snapshot);
    _applySnapshotCatalogue(snapshot, ahead);
    _applySnapshotServiceState(snapshot);
    _applySnapshotOffers(snapshot);
    if (ahead && ahead->mediaManifest) {
        if (ahead->mediaManifestError)
            std::rethrow_exception(ahead->mediaManifestError);
        _setAndSyncMediaManifest(std::move(*ahead->mediaManifest));
    } else if (const Json* manifest = listAt(snapshot, "media_manifest")) {
        _parseAndSyncMediaManifest(*manifest);
    }
}

void QorvaSatelliteClient::_applySnapshotSettings(const Json& snapshot) {
    // The store's name and currency, when they are not blank.
    if (auto name = rules::optText(snapshot, "store_name"); name && !name->trimmed().isEmpty())
        _storeName = name->trimmed();
    if (auto symbol = rules::optText(snapshot, "currency_symbol"); symbol && !symbol->trimmed().isEmpty())
        _setCurrencySymbol(symbol->trimmed());

    // The kiosk's payment and table-tent switches.
    if (const Json* v = rules::find(snapshot, "kiosk_tpe_enabled"))
        _kioskTpeEnabled = rules::oneOrTrueFlag(v);
    if (const Json* v = rules::find(snapshot, "kiosk_allow_counter_pay"))
        _kioskAllowCounterPay = rules::oneOrTrueFlag(v);
    if (const Json* v = rules::find(snapshot, "kiosk_require_tent_number"))
        _kioskRequireTentNumber = rules::oneOrTrueFlag(v);

    // The kitchen display's warning delay, capped at two hours; its urgent delay is read for its
    // errors only.
    if (auto minutes = rules::optStrictInt(snapshot, "kds_warning_minutes"); minutes && *minutes >= 1)
        _kdsWarningMinutes = std::min<qint64>(*minutes, 120);
    (void)rules::optStrictInt(snapshot, "kds_urgent_minutes");

    // Table access and waiter payment, each a record of loose keys.
    overlaySettings(_tableAccessConfig, snapshot,
                    {"waiter_table_access_mode", "allow_open_unassigned_tables", "hide_other_waiters_amounts",
                     "allow_manager_override_locked_table"});
    overlaySettings(_waiterPayConfig, snapshot,
                    {"waiter_pay_enabled", "waiter_pay_allow_cash", "waiter_pay_allow_card",
                     "waiter_pay_allow_mixed", "waiter_pay_auto_print_receipt",
                     "waiter_pay_require_open_shift", "waiter_pay_enable_tips",
                     "waiter_pay_allow_all_waiters"});

    // The idle delay after which the kiosk starts over: 10 s to an hour.
    if (auto seconds = rules::optStrictInt(snapshot, "kiosk_auto_reset_seconds"); seconds && *seconds >= 10)
        _kioskAutoResetSeconds = std::min<qint64>(*seconds, 3600);

    // The standby master the snapshot names replaces the one it named before in the failover list.
    if (const Json* standby = rules::find(snapshot, "standby_secondary_host_url")) {
        const std::optional<QString> url = _normalizeFailoverUrl(standby);
        if (_standbyHostUrl && _standbyHostUrl != url)
            _standbyMasterUrls.removeAll(*_standbyHostUrl);
        _standbyHostUrl = url;
        if (url && !_standbyMasterUrls.contains(*url))
            _standbyMasterUrls.append(*url);
    }
}

void QorvaSatelliteClient::_applySnapshotIdentity(const Json& snapshot) {
    // Under its own guard: a broken identity keeps the current one and spoils nothing else.
    if (const Json* identity = objectAt(snapshot, "visual_identity")) {
        try {
            _visualIdentity = RestaurantVisualIdentity::fromMap(*identity, *_scheduler);
        } catch (const std::exception& e) {
            _log(QStringLiteral("visual_identity parse error: ") + QString::fromUtf8(e.what()));
        }
    }
}

void QorvaSatelliteClient::_applySnapshotFloorPlan(const Json& snapshot) {
    // Floors are read for their errors only; the kiosk keeps no floors.
    if (const Json* floors = listAt(snapshot, "floors")) {
        static const QStringList activeKey = {QStringLiteral("is_active")};
        for (const Json& element : *floors)
            if (element.is_object())
                (void)Floor::fromMap(_normalizeBoolInts(element, activeKey));
    }
    if (const Json* tables = listAt(snapshot, "tables"))
        _tables =
            readObjects<RestaurantTable>(*tables, [](const Json& m) { return RestaurantTable::fromMap(m); });
}

void QorvaSatelliteClient::_applySnapshotCatalogue(const Json& snapshot, SnapshotReadAhead* ahead) {
    // The products as read ahead on the worker thread (with their index), or read here.
    if (ahead && ahead->products) {
        if (ahead->productsError)
            std::rethrow_exception(ahead->productsError);
        _setProducts(std::move(*ahead->products), std::move(ahead->productIndex));
    } else if (const Json* products = listAt(snapshot, "products")) {
        _setProducts(readSnapshotProducts(*products));
    }

    // The category list as the snapshot gives it; without one, and with none known yet, the
    // categories the products name.
    if (const Json* categories = listAt(snapshot, "categories")) {
        SnapshotCategories read = readCategories(*categories);
        if (read.records)
            _posCategories = std::move(*read.records);
        _categoryNames = std::move(read.names);
    } else if (_categoryNames.isEmpty() && !_products.isEmpty()) {
        _categoryNames = categoriesOfProducts(_products);
    }

    if (const Json* groups = listAt(snapshot, "modifier_groups"))
        _modifierGroups = _parseModifierGroups(*groups);
}

void QorvaSatelliteClient::_applySnapshotServiceState(const Json& snapshot) {
    // The kitchen's orders; a table stays marked ready only while one of its orders is.
    if (const Json* orders = listAt(snapshot, "kitchen_orders")) {
        const DateTime now = _scheduler->now();
        _kitchenOrders = readObjects<KitchenOrder>(
            *orders, [&now](const Json& m) { return KitchenOrder::fromMap(m, now); });
        QSet<QString> readyTables;
        for (const KitchenOrder& order : std::as_const(_kitchenOrders))
            if (order.status == KitchenStatus::ready && order.tableId)
                readyTables.insert(order.tableId->trimmed());
        _readyTableIds.intersect(readyTables);
    }

    // The open tabs replace every tab known, with their versions; the version map that follows
    // adds to those.
    if (const Json* tabs = listAt(snapshot, "open_order_tabs")) {
        _openTabItems.clear();
        _openTabMeta = Json::object();
        _openTableVersions.clear();
        for (const Json& tab : *tabs)
            if (tab.is_object())
                _upsertOpenTab(tab);
    }
    if (const Json* versions = objectAt(snapshot, "open_table_versions")) {
        const QMap<QString, qint64> read = readTableVersions(*versions);
        for (auto it = read.begin(); it != read.end(); ++it)
            _openTableVersions.insert(it.key(), it.value());
    }

    if (const Json* sessions = listAt(snapshot, "billiard_sessions"))
        _billiardSessions = readObjects<BilliardSession>(
            *sessions, [](const Json& m) { return BilliardSession::fromMap(m); });
}

void QorvaSatelliteClient::_applySnapshotOffers(const Json& snapshot) {
    if (const Json* menus = listAt(snapshot, "combo_menus"))
        _comboMenus = readObjects<ComboMenu>(*menus, [](const Json& m) { return ComboMenu::fromMap(m); });
    if (const Json* pricing = listAt(snapshot, "pricing_rules"))
        _pricingRules =
            readObjects<PricingRule>(*pricing, [](const Json& m) { return PricingRule::fromMap(m); });
}

void QorvaSatelliteClient::_parseAndSyncMediaManifest(const Json& list) {
    _setAndSyncMediaManifest(readMediaManifest(list));
}

void QorvaSatelliteClient::_setAndSyncMediaManifest(QList<MediaAssetRef> manifest) {
    // Like the catalogue, the manifest replaced is freed on a worker thread.
    releaseOffThread(std::make_shared<QList<MediaAssetRef>>(std::exchange(_mediaManifest, manifest)));
    const std::optional<QString> base = masterBaseUrl();
    if (!manifest.isEmpty() && base && !base->isEmpty())
        _syncMediaManifestInBackground(std::move(manifest), *base);
}

QCoro::Task<> QorvaSatelliteClient::_syncMediaManifestInBackground(QList<MediaAssetRef> manifest,
                                                                   QString baseUrl) {
    if (_disposed)
        co_return;
    QPointer<QorvaSatelliteClient> self(this);
    try {
        const int count = co_await _mediaCache->syncManifest(manifest, _authHeaders(false), baseUrl);
        if (self && !_disposed && count > 0)
            _safeNotifyListeners();
    } catch (const std::exception& e) {
        if (self && !_disposed)
            _log(QStringLiteral("Media sync failed: ") + QString::fromUtf8(e.what()));
    }
}

// ------------------------------------------------------------------------------ refresh

void QorvaSatelliteClient::_requestSnapshotOverWebSocket() {
    if (!_webSocket || _webSocket->state() != QAbstractSocket::ConnectedState)
        return;
    Json message = Json::object();
    message["event"] = "SNAPSHOT_SYNC";
    message["device_id"] = jsonText(_deviceId);
    message["timestamp"] = jsonText(_scheduler->now().toIso8601());
    _webSocket->sendTextMessage(QString::fromUtf8(dumpJsonUtf8(message)));
}

std::optional<QCoro::Task<>>
QorvaSatelliteClient::_applySnapshotAnswer(const std::shared_ptr<ReadAnswer>& read, int status) {
    if (status != 200)
        return _handleAuthRejection(read->map, status);
    try {
        const Json* inner = objectAt(read->map, "snapshot");
        _applySnapshot(inner ? *inner : read->map, read->snapshot ? &*read->snapshot : nullptr);
    } catch (const std::exception& e) {
        _log(QStringLiteral("HTTP snapshot refresh failed: ") + QString::fromUtf8(e.what()));
        _requestSnapshotOverWebSocket();
        return std::nullopt;
    }
    _safeNotifyListeners();
    _flushOutboxWhileConnected();
    return std::nullopt;
}

QCoro::Task<> QorvaSatelliteClient::refreshSnapshot() {
    if (_disposed)
        co_return;
    if (_demoMode) {
        _safeNotifyListeners();
        co_return;
    }
    QPointer<QorvaSatelliteClient> self(this);
    // An answer that comes after a new connection attempt, a disconnect or demo mode belongs to
    // a master the kiosk has left: it is not applied.
    const quint64 generation = _connectionGeneration;
    if (const std::optional<QString> base = masterBaseUrl(); base && !base->isEmpty()) {
        try {
            const HttpOutcome outcome =
                co_await _send(QByteArrayLiteral("GET"), QUrl(*base + QStringLiteral("/api/snapshot")),
                               _authHeaders(), QByteArray(), kRequestLimit);
            if (!self || _disposed || generation != _connectionGeneration)
                co_return;
            if (!outcome.answered())
                throw std::runtime_error(outcome.error.toStdString());
            const int status = outcome.status;
            if (status == 200 || status == 401 || status == 403) {
                // The answer takes its place among the master's inputs now, as it arrives; the
                // events that come while its body is read on a worker thread wait behind it.
                const InboundOrder::Ticket ticket = _inbound.reserve();
                std::shared_ptr<ReadAnswer> read = co_await _readAnswerOffThread(
                    outcome, status == 200 ? SnapshotPlace::innerOrTop : SnapshotPlace::none);
                if (!self || _disposed)
                    co_return;
                if (generation != _connectionGeneration || !read->readable) {
                    _inbound.drop(ticket);
                    if (generation != _connectionGeneration)
                        co_return;
                    throw std::runtime_error("answer body is not valid in its charset");
                }
                // Applied in its turn; the caller resumes once it was (or was given up).
                auto turn = std::make_shared<WaitLatch>();
                std::optional<QCoro::Task<>> rejection;
                _inbound.fill(
                    ticket,
                    [this, read, status, generation, turn, &rejection] {
                        if (generation == _connectionGeneration)
                            rejection = _applySnapshotAnswer(read, status);
                        turn->fire();
                    },
                    [turn] { turn->fire(); });
                co_await turn->wait();
                if (rejection)
                    co_await std::move(*rejection);
                releaseOffThread(std::move(read));
                co_return;
            }
        } catch (const std::exception& e) {
            if (!self || _disposed)
                co_return;
            _log(QStringLiteral("HTTP snapshot refresh failed: ") + QString::fromUtf8(e.what()));
        }
    }
    if (!self || _disposed)
        co_return;
    _requestSnapshotOverWebSocket();
}

} // namespace qorva
