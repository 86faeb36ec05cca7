#pragma once

// What the fuzz targets share: one Qt application, quiet logs, and a satellite client that can
// reach nobody (no master address, timers that never fire, and an HTTP client that answers every
// request from a data: URL inside the process).

#include "qorva_satellite_client.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QThreadPool>

#include <memory>
#include <vector>

namespace qorva::fuzz {

class NoNetworkAccessManager final : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest&, QIODevice* data) override {
        return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl(QStringLiteral("data:,"))),
                                                    data);
    }
};

inline void dropMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(text));
        abort();
    }
}

// Call once from LLVMFuzzerInitialize.
inline void setUp() {
    static int argc = 1;
    static char name[] = "qorva_fuzz";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    qInstallMessageHandler(dropMessages);
}

// Runs what the client queued (stream emissions, deferred deletes, the continuations of a
// message read on a worker thread) so nothing piles up.
inline void drain() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Rig {
    ManualScheduler scheduler;
    std::unique_ptr<QorvaSatelliteClient> client;

    Rig() {
        static QTemporaryDir dir;
        static const auto prefs =
            std::make_shared<SettingsPreferencesStore>(dir.filePath(QStringLiteral("prefs.ini")));
        SatelliteClientEnvironment env;
        env.preferences = prefs;
        env.credentials = std::make_shared<MemoryCredentialStore>();
        env.scheduler = &scheduler;
        env.mediaCacheBaseDirectory = dir.filePath(QStringLiteral("support"));
        client = std::make_unique<QorvaSatelliteClient>(env);
        delete client->_http;
        client->_http = new NoNetworkAccessManager(client.get());
        client->_http->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    ~Rig() {
        client->dispose();
        drain();
        client.reset();
        drain();
    }
    QorvaSatelliteClient* operator->() const { return client.get(); }

    // Reads back what the kiosk reads of the state, running the computations on fuzzed records.
    void exercise() const {
        const QorvaSatelliteClient& c = *client;
        const QList<ModifierGroup> groups = c.modifierGroups();
        const std::vector<ModifierGroup> groupList(groups.cbegin(), groups.cend());
        for (const Product& product : c.products()) {
            (void)c.effectivePriceForProduct(product);
            (void)ModifierGroup::sortForProduct(groupList, product.category, product.id);
            (void)c.resolveMediaPath(product.imagePath);
            (void)c.visualIdentity().badgeForProduct(product.id);
        }
        for (const KitchenOrder& order : c.kitchenOrders())
            (void)order.resolvedStation();
        for (const KioskPromoBanner& banner : c.visualIdentity().activePromoBanners()) {
            (void)banner.resolvedBadgeIcon();
            (void)banner.clampedDurationSeconds();
        }
        for (const QString& category : c.categories())
            (void)c.visualIdentity().iconForCategory(category);
        (void)c.comboMenus();
        (void)c.pricingRules();
        (void)c.mediaManifest();
        (void)c.storeName();
        (void)c.tables();
        (void)c.openTabItems();
        (void)c.readyTableIds();
    }
};

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace qorva::fuzz
