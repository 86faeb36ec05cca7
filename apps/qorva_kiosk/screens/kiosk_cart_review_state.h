#pragma once

// What the cart review shows of the flow controller, beside its cart lines: the page's texts,
// the item count, the checkout label with the subtotal, and the suggestions strip as a model
// synced row by row (a product just added leaves the strip at the next change of the order).
// Prices are those the cart charges: a suggestion shows the client's effective price.

#include "screens/kiosk_cart_review_metrics.h"
#include "screens/kiosk_rows_model.h"

#include "models/product.h"
#include "widgets/kiosk_media_rules.h"
#include "widgets/kiosk_record_values.h"

#include <QFont>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

class KioskFlowController;

class KioskCartReviewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        qorva::KioskFlowController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool isArabic READ isArabic WRITE setIsArabic NOTIFY textsChanged)
    // What the artworks need of the client.
    Q_PROPERTY(bool demoMode READ demoMode NOTIFY controllerChanged)
    Q_PROPERTY(qorva::KioskMediaResolver mediaResolver READ mediaResolver NOTIFY controllerChanged)

    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY textsChanged)
    Q_PROPERTY(QString continueLabel READ continueLabel NOTIFY textsChanged)
    Q_PROPERTY(QString removeTooltip READ removeTooltip NOTIFY textsChanged)
    Q_PROPERTY(QString addTooltip READ addTooltip NOTIFY textsChanged)
    Q_PROPERTY(QString upsellAddLabel READ upsellAddLabel NOTIFY textsChanged)

    Q_PROPERTY(QString itemCountText READ itemCountText NOTIFY orderChanged)
    Q_PROPERTY(QString checkoutLabel READ checkoutLabel NOTIFY orderChanged)
    Q_PROPERTY(bool canCheckout READ canCheckout NOTIFY orderChanged)
    Q_PROPERTY(QString upsellHeading READ upsellHeading NOTIFY orderChanged)
    Q_PROPERTY(bool hasUpsell READ hasUpsell NOTIFY orderChanged)
    // Rows: productId, label, category, imagePath, priceText, cardKey, addKey.
    Q_PROPERTY(QAbstractItemModel* upsell READ upsellModel CONSTANT)

public:
    explicit KioskCartReviewState(QObject* parent = nullptr);
    ~KioskCartReviewState() override;

    KioskFlowController* controller() const { return _controller; }
    void setController(KioskFlowController* controller);
    bool isArabic() const { return _isArabic; }
    void setIsArabic(bool isArabic);

    bool demoMode() const;
    KioskMediaResolver mediaResolver() const;

    QString pageTitle() const;
    QString continueLabel() const;
    QString removeTooltip() const;
    QString addTooltip() const;
    QString upsellAddLabel() const;
    QString itemCountText() const;
    QString checkoutLabel() const;
    bool canCheckout() const;
    QString upsellHeading() const;
    bool hasUpsell() const { return !_upsell.isEmpty(); }
    KioskRowsModel* upsellModel() const { return _upsellModel; }
    // The suggested products, in the strip's order.
    const QList<Product>& upsellProducts() const { return _upsell; }

    // A line's kitchen note as shown: "« " + the trimmed note + " »", without a set menu's
    // trailing ids tag; empty for a blank note.
    Q_INVOKABLE static QString lineNoteText(const QString& note);
    Q_INVOKABLE static qorva::KioskCartReviewMetrics metricsFor(double width, double height) {
        return KioskCartReviewMetrics::of(width, height);
    }
    // The suggested product of `row`, for the shell's product action; its id (0 out of range).
    Q_INVOKABLE qorva::KioskProductValue upsellProduct(int row) const;
    Q_INVOKABLE qint64 upsellProductId(int row) const;
    // The product of cart line `index` (a default value out of range).
    Q_INVOKABLE qorva::KioskProductValue lineProduct(int index) const;
    // The icon of a modifier's chip on a line.
    Q_INVOKABLE static qorva::KioskIconValue modifierIcon(const QString& name);
    // `font` in italics (a line's note).
    Q_INVOKABLE static QFont italic(QFont font) {
        font.setItalic(true);
        return font;
    }

Q_SIGNALS:
    void controllerChanged();
    void textsChanged();
    void orderChanged();

private:
    void _onControllerChanged();
    // The controller's change is the client's live patch of products that neither are suggested
    // nor may be, on the cart the suggestions were computed for: nothing shown moves.
    bool _isUnrelatedPatch();
    void _refresh();
    QString _format(double amount) const;
    QList<qint64> _cartProductIds() const;

    QPointer<KioskFlowController> _controller;
    QMetaObject::Connection _connection;
    bool _isArabic = false;
    QList<Product> _upsell;
    // What `_upsell` was computed at: the client's notification and the cart's products.
    std::optional<quint64> _upsellNotification;
    QList<qint64> _upsellCartIds;
    KioskRowsModel* _upsellModel;
};

} // namespace qorva
