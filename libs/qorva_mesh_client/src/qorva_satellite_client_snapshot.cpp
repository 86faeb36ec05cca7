// The master's snapshot: its application, the catalogue getters and the on-demand refresh.
#include "qorva_satellite_client.h"

#include "utils/reading_rules.h"

#include <QWebSocket>

#include <algorithm>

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

// The settings overlay of keys 8 and 9: the current map form, the snapshot's keys put over it.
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

} // namespace

// ------------------------------------------------------------------------------ getters

QList<Product> QorvaSatelliteClient::products() const {
    return _products;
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

void QorvaSatelliteClient::_setProducts(QList<Product> products) {
    _products = std::move(products);
    _productIndexById.clear();
    _productIndexById.reserve(_products.size());
    for (qsizetype i = 0; i < _products.size(); ++i)
        _productIndexById.insert(_products[i].id, i);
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
    if (!snapshot.is_object())
        return;

    // 1, 2
    if (auto name = rules::optText(snapshot, "store_name"); name && !name->trimmed().isEmpty())
        _storeName = name->trimmed();
    if (auto symbol = rules::optText(snapshot, "currency_symbol"); symbol && !symbol->trimmed().isEmpty())
        _setCurrencySymbol(symbol->trimmed());

    // 3-5
    if (const Json* v = rules::find(snapshot, "kiosk_tpe_enabled"))
        _kioskTpeEnabled = rules::oneOrTrueFlag(v);
    if (const Json* v = rules::find(snapshot, "kiosk_allow_counter_pay"))
        _kioskAllowCounterPay = rules::oneOrTrueFlag(v);
    if (const Json* v = rules::find(snapshot, "kiosk_require_tent_number"))
        _kioskRequireTentNumber = rules::oneOrTrueFlag(v);

    // 6, 7
    if (auto minutes = rules::optStrictInt(snapshot, "kds_warning_minutes"); minutes && *minutes >= 1)
        _kdsWarningMinutes = std::min<qint64>(*minutes, 120);
    (void)rules::optStrictInt(snapshot, "kds_urgent_minutes");

    // 8, 9
    overlaySettings(_tableAccessConfig, snapshot,
                    {"waiter_table_access_mode", "allow_open_unassigned_tables", "hide_other_waiters_amounts",
                     "allow_manager_override_locked_table"});
    overlaySettings(_waiterPayConfig, snapshot,
                    {"waiter_pay_enabled", "waiter_pay_allow_cash", "waiter_pay_allow_card",
                     "waiter_pay_allow_mixed", "waiter_pay_auto_print_receipt",
                     "waiter_pay_require_open_shift", "waiter_pay_enable_tips",
                     "waiter_pay_allow_all_waiters"});

    // 10
    if (auto seconds = rules::optStrictInt(snapshot, "kiosk_auto_reset_seconds"); seconds && *seconds >= 10)
        _kioskAutoResetSeconds = std::min<qint64>(*seconds, 3600);

    // 11
    if (const Json* standby = rules::find(snapshot, "standby_secondary_host_url")) {
        const std::optional<QString> url = _normalizeFailoverUrl(standby);
        if (_standbyHostUrl && _standbyHostUrl != url)
            _standbyMasterUrls.removeAll(*_standbyHostUrl);
        _standbyHostUrl = url;
        if (url && !_standbyMasterUrls.contains(*url))
            _standbyMasterUrls.append(*url);
    }

    // 12, under its own guard
    if (const Json* identity = objectAt(snapshot, "visual_identity")) {
        try {
            _visualIdentity = RestaurantVisualIdentity::fromMap(*identity, *_scheduler);
        } catch (const std::exception& e) {
            _log(QStringLiteral("visual_identity parse error: ") + QString::fromUtf8(e.what()));
        }
    }

    // 13: read for their errors only; the kiosk keeps no floors.
    if (const Json* floors = listAt(snapshot, "floors")) {
        static const QStringList activeKey = {QStringLiteral("is_active")};
        for (const Json& element : *floors)
            if (element.is_object())
                (void)Floor::fromMap(_normalizeBoolInts(element, activeKey));
    }

    // 14, 15
    if (const Json* tables = listAt(snapshot, "tables"))
        _tables =
            readObjects<RestaurantTable>(*tables, [](const Json& m) { return RestaurantTable::fromMap(m); });
    if (const Json* products = listAt(snapshot, "products"))
        _setProducts(readObjects<Product>(*products, [](const Json& m) { return Product::fromMap(m); }));

    // 16
    if (const Json* categories = listAt(snapshot, "categories")) {
        QStringList names;
        QList<PosCategory> records;
        for (const Json& element : *categories) {
            if (element.is_string()) {
                const QString name = rules::textOf(element).trimmed();
                if (!name.isEmpty() && !names.contains(name))
                    names.append(name);
            } else if (element.is_object()) {
                records.append(PosCategory::fromMap(element));
            }
        }
        if (!records.isEmpty()) {
            std::stable_sort(records.begin(), records.end(), [](const PosCategory& a, const PosCategory& b) {
                return a.displayOrder < b.displayOrder;
            });
            for (const PosCategory& record : std::as_const(records)) {
                const QString name = record.name.trimmed();
                if (!name.isEmpty() && !names.contains(name))
                    names.append(name);
            }
            _posCategories = std::move(records);
        }
        _categoryNames = std::move(names);
    } else if (_categoryNames.isEmpty() && !_products.isEmpty()) {
        QStringList names;
        QSet<QString> seen;
        for (const Product& product : std::as_const(_products)) {
            const QString name = product.category.trimmed();
            if (!name.isEmpty() && !seen.contains(name)) {
                seen.insert(name);
                names.append(name);
            }
        }
        _categoryNames = std::move(names);
    }

    // 17
    if (const Json* groups = listAt(snapshot, "modifier_groups"))
        _modifierGroups = _parseModifierGroups(*groups);

    // 18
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

    // 19
    if (const Json* tabs = listAt(snapshot, "open_order_tabs")) {
        _openTabItems.clear();
        _openTabMeta = Json::object();
        _openTableVersions.clear();
        for (const Json& tab : *tabs)
            if (tab.is_object())
                _upsertOpenTab(tab);
    }

    // 20
    if (const Json* versions = objectAt(snapshot, "open_table_versions")) {
        for (auto it = versions->begin(); it != versions->end(); ++it) {
            const QString table = QString::fromStdString(it.key()).trimmed();
            const std::optional<qint64> version =
                it->is_number_integer()
                    ? rules::optLenientInt(&*it)
                    : rules::parseWholeNumber(it->is_null() ? QString() : rules::textOf(*it));
            if (!table.isEmpty() && version && *version > 0)
                _openTableVersions.insert(table, *version);
        }
    }

    // 21-23
    if (const Json* sessions = listAt(snapshot, "billiard_sessions"))
        _billiardSessions = readObjects<BilliardSession>(
            *sessions, [](const Json& m) { return BilliardSession::fromMap(m); });
    if (const Json* menus = listAt(snapshot, "combo_menus"))
        _comboMenus = readObjects<ComboMenu>(*menus, [](const Json& m) { return ComboMenu::fromMap(m); });
    if (const Json* pricing = listAt(snapshot, "pricing_rules"))
        _pricingRules =
            readObjects<PricingRule>(*pricing, [](const Json& m) { return PricingRule::fromMap(m); });

    // 24
    if (const Json* manifest = listAt(snapshot, "media_manifest"))
        _parseAndSyncMediaManifest(*manifest);
}

void QorvaSatelliteClient::_parseAndSyncMediaManifest(const Json& list) {
    QList<MediaAssetRef> manifest;
    for (const Json& element : list) {
        if (!element.is_object())
            continue;
        MediaAssetRef entry = MediaAssetRef::fromJson(element);
        if (entry.filename.trimmed().isEmpty() && entry.originalPath.trimmed().isEmpty())
            continue;
        manifest.append(std::move(entry));
    }
    _mediaManifest = manifest;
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
                const std::optional<QByteArray> text = _bodyAsUtf8(outcome.body, outcome.contentType);
                if (!text)
                    throw std::runtime_error("answer body is not valid in its charset");
                const Json answer = _tryDecodeMap(*text);
                if (status != 200) {
                    co_await _handleAuthRejection(answer, status);
                    co_return;
                }
                const Json* inner = objectAt(answer, "snapshot");
                _applySnapshot(inner ? *inner : answer);
                _safeNotifyListeners();
                _flushOutboxWhileConnected();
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
    if (_webSocket && _webSocket->state() == QAbstractSocket::ConnectedState) {
        Json message = Json::object();
        message["event"] = "SNAPSHOT_SYNC";
        message["device_id"] = jsonText(_deviceId);
        message["timestamp"] = jsonText(_scheduler->now().toIso8601());
        _webSocket->sendTextMessage(QString::fromUtf8(dumpJsonUtf8(message)));
    }
}

} // namespace qorva
