#pragma once

// The state of one customer's order on the kiosk, from the attract screen to the ticket: the
// step, the order channel, the selected category, the cart and its prices, the table-tent
// number, the idle and success countdowns and the order submission.
//
// Every operation runs in the same order: its guard (a refused call changes nothing, plays
// nothing and notifies nothing), the sound cue, the effect, the restart of the idle timer, and
// one `changed()`. After `dispose` every operation and timer callback does nothing.

#include "controllers/kiosk_step.h"

#include "models/cart_item.h"
#include "models/combo_menu.h"
#include "models/modifier_group.h"
#include "models/product.h"
#include "models/restaurant_visual_identity.h"
#include "qorva_satellite_client.h"
#include "time/scheduler.h"
#include "utils/hospitality_routing.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

// The catalogue id of the product that stands for a set menu in the cart: -20000 down to
// -819999, from the 32-bit FNV-1a hash of the menu id's UTF-16 code units (low byte, then the
// high byte when there is one).
qint64 deterministicComboProductId(const QString& text);

class KioskFlowController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskFlowController)
    QML_UNCREATABLE("The kiosk shell creates the flow controller.")

    Q_PROPERTY(qorva::QorvaSatelliteClient* client READ clientPointer CONSTANT)
    Q_PROPERTY(int kioskAutoResetSeconds READ kioskAutoResetSeconds NOTIFY changed)
    // Step and channel by member name ("attract", "cartReview", "dineIn"); QML cannot name
    // lower-case enumerators.
    Q_PROPERTY(QString step READ stepName NOTIFY changed)
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY changed)
    Q_PROPERTY(QString orderType READ orderTypeName NOTIFY changed)
    Q_PROPERTY(bool isDineIn READ isDineIn NOTIFY changed)
    // Empty when there is none.
    Q_PROPERTY(QString tableTentNumber READ tableTentNumberText NOTIFY changed)
    Q_PROPERTY(QStringList availableCategories READ availableCategories NOTIFY changed)
    Q_PROPERTY(QString effectiveSelectedCategory READ effectiveSelectedCategoryText NOTIFY changed)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY changed)
    Q_PROPERTY(QString submitError READ submitErrorText NOTIFY changed)
    Q_PROPERTY(bool hasSubmitError READ hasSubmitError NOTIFY changed)
    Q_PROPERTY(QString lastOrderNumber READ lastOrderNumber NOTIFY changed)
    Q_PROPERTY(QString lastBarcode READ lastBarcodeText NOTIFY changed)
    Q_PROPERTY(QString lastPaymentMethod READ lastPaymentMethodName NOTIFY changed)
    Q_PROPERTY(double totalTtc READ totalTtc NOTIFY changed)
    Q_PROPERTY(bool idleWarningVisible READ idleWarningVisible NOTIFY changed)
    Q_PROPERTY(int idleWarningSecondsLeft READ idleWarningSecondsLeft NOTIFY changed)
    Q_PROPERTY(int successSecondsLeft READ successSecondsLeft NOTIFY changed)
    Q_PROPERTY(bool isCartEmpty READ isCartEmpty NOTIFY changed)
    Q_PROPERTY(int totalItemCount READ totalItemCount NOTIFY changed)
    Q_PROPERTY(double subtotalTtc READ subtotalTtc NOTIFY changed)
    // One map per cart line: index, productId, label, category, imagePath, quantity (whole),
    // unitPriceTtc, lineTotalTtc, note, modifierNames, isComboMenu.
    Q_PROPERTY(QVariantList cartLines READ cartLines NOTIFY changed)
    Q_PROPERTY(bool isCardPaymentEnabled READ isCardPaymentEnabled NOTIFY changed)
    Q_PROPERTY(bool isCounterPaymentEnabled READ isCounterPaymentEnabled NOTIFY changed)
    Q_PROPERTY(bool isTentNumberRequired READ isTentNumberRequired NOTIFY changed)
    Q_PROPERTY(bool isMissingRequiredTent READ isMissingRequiredTent NOTIFY changed)

public:
    static constexpr int kMinIdleSeconds = 10;
    static constexpr int kMaxIdleSeconds = 3600;
    static constexpr int kIdleWarningSeconds = 15;
    static constexpr int kShortestDelayWithWarning = 25;
    static constexpr int kSuccessSeconds = 12;

    // The controller reads the catalogue, prices and settings from `client`, sends the order
    // through it and runs its timers on the client's scheduler. The client outlives it.
    KioskFlowController(QorvaSatelliteClient& client, qint64 kioskAutoResetSeconds,
                        QObject* parent = nullptr);
    ~KioskFlowController() override;

    Q_INVOKABLE void dispose();
    bool isDisposed() const { return _disposed; }

    // ---------------------------------------------------------------- state
    QorvaSatelliteClient& client() const { return *_client; }
    QorvaSatelliteClient* clientPointer() const { return _client; }
    int kioskAutoResetSeconds() const { return _kioskAutoResetSeconds; }
    KioskStep step() const { return _step; }
    QString stepName() const { return enumName(_step); }
    int stepIndex() const { return static_cast<int>(_step); }
    HospitalityServiceChannel orderType() const { return _orderType; }
    QString orderTypeName() const { return enumName(_orderType); }
    bool isDineIn() const { return _orderType == HospitalityServiceChannel::dineIn; }
    const std::optional<QString>& tableTentNumber() const { return _tableTentNumber; }
    QString tableTentNumberText() const { return _tableTentNumber.value_or(QString()); }
    bool isSubmitting() const { return _isSubmitting; }
    const std::optional<QString>& submitError() const { return _submitError; }
    QString submitErrorText() const { return _submitError.value_or(QString()); }
    bool hasSubmitError() const { return _submitError.has_value(); }
    const QString& lastOrderNumber() const { return _lastOrderNumber; }
    const std::optional<QString>& lastBarcode() const { return _lastBarcode; }
    QString lastBarcodeText() const { return _lastBarcode.value_or(QString()); }
    KioskPaymentMethod lastPaymentMethod() const { return _lastPaymentMethod; }
    QString lastPaymentMethodName() const { return enumName(_lastPaymentMethod); }
    double totalTtc() const { return _totalTtc; }
    bool idleWarningVisible() const { return _idleWarningVisible; }
    int idleWarningSecondsLeft() const { return _idleWarningSecondsLeft; }
    int successSecondsLeft() const { return _successSecondsLeft; }
    // The idempotency key of the last attempt at this cart when the master may have it (queued,
    // unreadable or lost answers), reused by the next submission of the same cart; none after
    // an accepted order, a definite refusal or a change of cart or channel.
    const std::optional<QString>& pendingOrderKey() const { return _pendingOrderKey; }

    // ---------------------------------------------------------------- navigation
    Q_INVOKABLE void startOrder();
    void startWithOrderType(HospitalityServiceChannel channel);
    void selectOrderType(HospitalityServiceChannel channel);
    void switchOrderType(HospitalityServiceChannel channel);
    // By member name ("dineIn", "takeaway"); an unknown name is refused.
    Q_INVOKABLE void startWithOrderType(const QString& channel);
    Q_INVOKABLE void selectOrderType(const QString& channel);
    Q_INVOKABLE void switchOrderType(const QString& channel);
    Q_INVOKABLE void goToCatalog();
    Q_INVOKABLE void goToCartReview();
    Q_INVOKABLE void goToPayment();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void resetToAttract();
    Q_INVOKABLE void selectCategory(const QString& name);
    Q_INVOKABLE void onCatalogUpdated();

    // ---------------------------------------------------------------- catalogue views
    QStringList availableCategories() const;
    std::optional<QString> effectiveSelectedCategory() const;
    QString effectiveSelectedCategoryText() const { return effectiveSelectedCategory().value_or(QString()); }
    QList<Product> filteredProducts() const;
    QList<ComboMenu> activeCombos() const;

    // ---------------------------------------------------------------- cart
    void addProductDirect(const Product& product);
    void addCustomizedItem(const Product& product, double quantity,
                           const std::vector<ProductModifier>& modifiers, const std::optional<QString>& note);
    void addComboMenu(const ComboMenu& menu, const QList<Product>& chosenProducts);
    Q_INVOKABLE void updateItemQuantity(int index, double delta);
    Q_INVOKABLE void adjustProductQuantity(qint64 productId, double delta);
    Q_INVOKABLE void removeItem(int index);
    Q_INVOKABLE int quantityForProduct(qint64 productId) const;
    int totalItemCount() const;
    double subtotalTtc() const;
    bool isCartEmpty() const { return _cart.isEmpty(); }
    QList<CartItem> cartItems() const { return _cart; }
    QVariantList cartLines() const;
    QList<ModifierGroup> modifierGroupsForProduct(const Product& product) const;
    bool hasRequiredModifiers(const Product& product) const;
    QList<Product> computeUpsellProducts(const RestaurantVisualIdentity& identity) const;
    // The set menu's stand-in product for the cart (never in the catalogue).
    static Product _comboProduct(const ComboMenu& menu);

    // ---------------------------------------------------------------- timers
    Q_INVOKABLE void registerUserActivity();
    Q_INVOKABLE void dismissIdleWarning();
    Q_INVOKABLE void updateIdleTimeoutSeconds(qint64 seconds);

    // ---------------------------------------------------------------- submission
    // True when the master accepted the order and the step is now `success`.
    QCoro::Task<bool> submitOrder(KioskPaymentMethod method);
    // By member name ("card", "counter"), started and not awaited; an unknown name is refused.
    Q_INVOKABLE void submitOrder(const QString& method);
    bool isCardPaymentEnabled() const;
    bool isCounterPaymentEnabled() const;
    bool isTentNumberRequired() const;
    bool isMissingRequiredTent() const;
    Q_INVOKABLE void setTableTentNumber(const QString& text);
    Q_INVOKABLE void clearSubmitError();
    static QString _buildFallbackCounterBarcode(const QString& orderNumber);

    // The controller's sentences for a refused or failed order.
    static const QString kCounterDisabledText;
    static const QString kCardDisabledText;
    static const QString kTentRequiredText;
    static const QString kItemsUnavailableText;
    static const QString kRefusedText;
    static const QString kCommunicationText;

Q_SIGNALS:
    void changed();

private:
    void _safeNotify();
    void _setStep(KioskStep step);
    // Empties the order for a new start: cart, table-tent number, submit error, submission.
    void _clearOrder();
    // The cart or the channel changed: a queued order's key no longer stands for it.
    void _orderContentChanged();
    void _syncSelectedCategory();
    bool _isSoldOut(const Product& product) const;
    void _mergeOrAppendCartItem(CartItem line);
    void _leaveCartStepsIfEmpty();
    void _restartIdleTimer();
    void _cancelIdleTimers();
    void _startIdleWarningCountdown();
    void _startSuccessCountdown();
    void _cancelTimer(Scheduler::TimerId& id);
    void _refuseSubmission(const QString& text);
    static void _tap();
    static void _click();

    QorvaSatelliteClient* const _client;
    Scheduler& _scheduler;
    int _kioskAutoResetSeconds = 45;
    bool _disposed = false;
    KioskStep _step = KioskStep::attract;
    HospitalityServiceChannel _orderType = HospitalityServiceChannel::dineIn;
    std::optional<QString> _tableTentNumber;
    std::optional<QString> _selectedCategory;
    QList<CartItem> _cart;
    bool _isSubmitting = false;
    std::optional<QString> _submitError;
    QString _lastOrderNumber = QStringLiteral("001");
    std::optional<QString> _lastBarcode;
    KioskPaymentMethod _lastPaymentMethod = KioskPaymentMethod::counter;
    double _totalTtc = 0;
    Scheduler::TimerId _idleTimer = 0;
    Scheduler::TimerId _idleWarningTimer = 0;
    Scheduler::TimerId _successTimer = 0;
    bool _idleWarningVisible = false;
    int _idleWarningSecondsLeft = kIdleWarningSeconds;
    int _successSecondsLeft = kSuccessSeconds;
    std::optional<QString> _pendingOrderKey;
    // Bumped by every change of the cart or the channel.
    quint64 _orderRevision = 0;
    // Bumped by every start-over: an answer to an order sent before it is not this order's.
    quint64 _orderGeneration = 0;
};

} // namespace qorva
