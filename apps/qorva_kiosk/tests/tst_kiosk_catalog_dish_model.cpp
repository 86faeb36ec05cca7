// The dish list the catalogue's grid shows, on the real client: the rows of a category in the
// catalogue's order, a live stock patch that changes its one row and nothing else, and a
// category switch that resets the list (the grid starts the new category from its top).
#include "controllers/kiosk_flow_controller.h"
#include "widgets/kiosk_record_values.h"

#include "client_rig.h"
#include "qorva_sound_cue.h"
#include "utils/qorva_currency.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace qorva;
using namespace qorva::testing;

namespace {

Json catalogue() {
    return J(R"({
        "products": [
            {"id": 1, "ref": "PLT-1", "label": "Tajine poulet", "category": "Plats", "price_ttc": 12.0},
            {"id": 2, "ref": "BOI-1", "label": "Thé à la menthe", "category": "Boissons", "price_ttc": 2.0},
            {"id": 3, "ref": "PLT-2", "label": "Couscous", "category": " Plats ", "price_ttc": 14.0},
            {"id": 4, "ref": "PLT-3", "label": "Pastilla", "category": "Plats", "price_ttc": 16.0,
             "image_path": "uploads/pastilla.jpg"}],
        "categories": ["Plats", "Boissons"]
    })");
}

struct Fixture : ClientRig {
    QorvaSoundCueRecorder cues;
    std::unique_ptr<KioskFlowController> flow;

    Fixture() {
        client->_applySnapshot(catalogue());
        flow = std::make_unique<KioskFlowController>(*client, 45);
        QObject::connect(client.get(), &QorvaSatelliteClient::changed, flow.get(),
                         &KioskFlowController::onCatalogUpdated);
        flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        new QAbstractItemModelTester(flow->dishModel(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, flow.get());
    }
    ~Fixture() {
        flow.reset();
        client.reset();
    }
    void event(const char* name, const Json& payload) {
        client->_handleWsMessage(
            QString::fromUtf8(dumpJsonUtf8(Json{{"event", name}, {"payload", payload}})));
    }
    QList<qint64> ids() const {
        QList<qint64> out;
        for (const KioskDishRow& row : flow->dishList().rows())
            out.append(row.productId);
        return out;
    }
    QVariant role(int row, const char* name) const {
        const KioskDishListModel* model = flow->dishModel();
        return model->data(model->index(row), model->roleNames().key(name));
    }
};

} // namespace

class TestKioskCatalogDishModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsOfTheSelectedCategory() {
        Fixture f;
        QCOMPARE(f.ids(), (QList<qint64>{1, 3, 4}));
        QCOMPARE(f.role(1, "name").toString(), QStringLiteral("Couscous"));
        QCOMPARE(f.role(1, "priceText").toString(), QorvaCurrency::format(14.0, f.client->currencySymbol()));
        // The artwork's product: the dish as the card draws it, its picture already chosen.
        const auto artwork = f.role(2, "product").value<KioskProductValue>();
        QCOMPARE(artwork.id(), 4);
        QCOMPARE(artwork.label(), QStringLiteral("Pastilla"));
        QCOMPARE(artwork.imagePath(), QStringLiteral("uploads/pastilla.jpg"));
        QVERIFY(f.role(0, "product").value<KioskProductValue>().imagePath().isEmpty());
    }

    // One STOCK_UPDATED from the master: one dataChanged on that dish's row, no reset, no row
    // moved, added or removed.
    void liveStockPatchChangesItsRowOnly() {
        Fixture f;
        QAbstractItemModel* model = f.flow->dishModel();
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
        f.event("STOCK_UPDATED", Json{{"productId", 3}, {"price_ttc", 13.5}, {"stockReel", 4}});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 1);
        QCOMPARE(reset.count() + inserted.count() + removed.count() + moved.count(), 0);
        QCOMPARE(f.role(1, "priceText").toString(), QorvaCurrency::format(13.5, f.client->currencySymbol()));

        // A dish of another category changes nothing shown.
        f.event("STOCK_UPDATED", Json{{"productId", 2}, {"price_ttc", 2.5}});
        QCOMPARE(changed.count(), 1);
    }

    // After each live patch the rows are what a full reading of the catalogue gives, and a price
    // that goes back shows its old text again.
    void patchedRowsEqualAFullReading() {
        Fixture f;
        const struct {
            const char* event;
            Json payload;
        } steps[] = {
            {"STOCK_UPDATED", Json{{"productId", 3}, {"price_ttc", 13.5}}},
            {"STOCK_UPDATED", Json{{"productId", 3}, {"price_ttc", 14.0}}},
            {"PRODUCT_86_UPDATED", Json{{"product_id", 4}, {"is_86", true}}},
            {"STOCK_UPDATED", Json{{"productId", 1}, {"label", "Tajine kefta"}, {"stockReel", 2}}},
            {"PRODUCT_86_UPDATED", Json{{"product_id", 4}, {"is_86", false}}},
        };
        for (const auto& step : steps) {
            f.event(step.event, step.payload);
            KioskFlowController fresh(*f.client, 45);
            fresh.startWithOrderType(HospitalityServiceChannel::takeaway);
            QVERIFY2(f.flow->dishList().rows() == fresh.dishList().rows(), step.event);
        }
        QCOMPARE(f.role(1, "priceText").toString(), QorvaCurrency::format(14.0, f.client->currencySymbol()));
        QCOMPARE(f.role(0, "name").toString(), QStringLiteral("Tajine kefta"));
    }

    // Another category is another list: one reset, the new rows in order.
    void categorySwitchResets() {
        Fixture f;
        QAbstractItemModel* model = f.flow->dishModel();
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        f.flow->selectCategory(QStringLiteral("Boissons"));
        QCOMPARE(reset.count(), 1);
        QCOMPARE(f.ids(), (QList<qint64>{2}));
        // The same selection again, or a notification of the client: no reset.
        f.flow->selectCategory(QStringLiteral("Boissons"));
        f.event("STOCK_UPDATED", Json{{"productId", 1}, {"stockReel", 3}});
        QCOMPARE(reset.count(), 1);
        QCOMPARE(changed.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestKioskCatalogDishModel)
#include "tst_kiosk_catalog_dish_model.moc"
