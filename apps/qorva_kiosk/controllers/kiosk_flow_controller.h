#pragma once

// The state of one customer's order on the kiosk, from the attract screen to the ticket: the
// step, the order channel, the selected category, the cart and its prices, the table-tent
// number, the idle and success countdowns and the order submission.
//
// Every operation runs in the same order: its guard (a refused call changes nothing, plays
// nothing and notifies nothing), the sound cue, the effect, the restart of the idle timer, and
// one `changed()`. After `dispose` every operation and timer callback does nothing.
//
// QML binds to finer signals, one per group of properties that change together, each emitted
// with `changed()` only when the group's values moved: `navigationChanged` (step, channel,
// table-tent number, submission and the last order), `cartChanged` (counts and totals),
// `catalogChanged` (categories and selection), `countdownChanged` (the idle warning and the
// success countdown) and `settingsChanged` (the master's kiosk settings). A countdown tick
// therefore re-evaluates the countdown's bindings only. The lists a screen shows are models the
// controller owns and syncs row by row: `dishModel`, `categoryModel`, `cartModel`, `bannerModel`
// and `comboModel`.

#include "controllers/kiosk_banner_list_model.h"
#include "controllers/kiosk_cart_line_list_model.h"
#include "controllers/kiosk_category_list_model.h"
#include "controllers/kiosk_combo_menu_list_model.h"
#include "controllers/kiosk_dish_list_model.h"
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
#include "utils/qorva_change_notifier.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

// The catalogue id of the product that stands for a set menu in the cart: -20000 down to
// -819999, from the 32-bit FNV-1a hash of the menu id's UTF-16 code units (low byte, then the
// high byte when there is one).
qint64 deterministicComboProductId(const QString& text);

class KioskFlowController : public qorva::QorvaChangeNotifier {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskFlowController)
    QML_UNCREATABLE("The kiosk shell creates the flow controller.")

    Q_PROPERTY(qorva::QorvaSatelliteClient* client READ clientPointer CONSTANT)

    // Step and navigation. Step and channel by member name ("attract", "cartReview", "dineIn");
    // QML cannot name lower-case enumerators.
    Q_PROPERTY(QString step READ stepName NOTIFY navigationChanged)
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY navigationChanged)
    Q_PROPERTY(QString orderType READ orderTypeName NOTIFY navigationChanged)
    Q_PROPERTY(bool isDineIn READ isDineIn NOTIFY navigationChanged)
    // Empty when there is none.
    Q_PROPERTY(QString tableTentNumber READ tableTentNumberText NOTIFY navigationChanged)
    Q_PROPERTY(bool isTentNumberRequired READ isTentNumberRequired NOTIFY navigationChanged)
    Q_PROPERTY(bool isMissingRequiredTent READ isMissingRequiredTent NOTIFY navigationChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY navigationChanged)
    Q_PROPERTY(QString submitError READ submitErrorText NOTIFY navigationChanged)
    Q_PROPERTY(bool hasSubmitError READ hasSubmitError NOTIFY navigationChanged)
    Q_PROPERTY(QString lastOrderNumber READ lastOrderNumber NOTIFY navigationChanged)
    Q_PROPERTY(QString lastBarcode READ lastBarcodeText NOTIFY navigationChanged)
    Q_PROPERTY(QString lastPaymentMethod READ lastPaymentMethodName NOTIFY navigationChanged)
    Q_PROPERTY(double totalTtc READ totalTtc NOTIFY navigationChanged)

    // Cart.
    Q_PROPERTY(bool isCartEmpty READ isCartEmpty NOTIFY cartChanged)
    Q_PROPERTY(int totalItemCount READ totalItemCount NOTIFY cartChanged)
    Q_PROPERTY(double subtotalTtc READ subtotalTtc NOTIFY cartChanged)
    // `subtotalTtc` in the client's currency.
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY cartChanged)

    // Catalogue.
    Q_PROPERTY(QStringList availableCategories READ availableCategories NOTIFY catalogChanged)
    Q_PROPERTY(QString effectiveSelectedCategory READ effectiveSelectedCategoryText NOTIFY catalogChanged)

    // Countdowns.
    Q_PROPERTY(bool idleWarningVisible READ idleWarningVisible NOTIFY countdownChanged)
    Q_PROPERTY(int idleWarningSecondsLeft READ idleWarningSecondsLeft NOTIFY countdownChanged)
    Q_PROPERTY(int successSecondsLeft READ successSecondsLeft NOTIFY countdownChanged)

    // Settings.
    Q_PROPERTY(int kioskAutoResetSeconds READ kioskAutoResetSeconds NOTIFY settingsChanged)
    Q_PROPERTY(bool isCardPaymentEnabled READ isCardPaymentEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool isCounterPaymentEnabled READ isCounterPaymentEnabled NOTIFY settingsChanged)

    // The lists; their roles are described in each model's header.
    Q_PROPERTY(qorva::KioskDishListModel* dishModel READ dishModel CONSTANT)
    Q_PROPERTY(qorva::KioskCategoryListModel* categoryModel READ categoryModel CONSTANT)
    Q_PROPERTY(qorva::KioskCartLineListModel* cartModel READ cartModel CONSTANT)
    Q_PROPERTY(qorva::KioskBannerListModel* bannerModel READ bannerModel CONSTANT)
    Q_PROPERTY(qorva::KioskComboMenuListModel* comboModel READ comboModel CONSTANT)

public:
    // The groups of properties, for `_safeNotifyListeners`.
    enum Group : Groups {
        navigationGroup = 1u << 0,
        cartGroup = 1u << 1,
        catalogGroup = 1u << 2,
        countdownGroup = 1u << 3,
        settingsGroup = 1u << 4,
    };
    // What an operation on the order may change: everything but the catalogue.
    static constexpr Groups kOrderGroups = navigationGroup | cartGroup | countdownGroup | settingsGroup;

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

    // dispose() and isDisposed() come with the notifier base; disposal cancels the timers.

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
    QString subtotalText() const;
    QList<CartItem> cartItems() const { return _cart; }
    QList<ModifierGroup> modifierGroupsForProduct(const Product& product) const;
    bool hasRequiredModifiers(const Product& product) const;
    // A group with at least one modifier whose filters take the product.
    static bool modifierGroupAppliesTo(const ModifierGroup& group, const Product& product);
    // A group the customer must choose from.
    static bool isRequiredModifierGroup(const ModifierGroup& group);
    QList<Product> computeUpsellProducts(const RestaurantVisualIdentity& identity) const;
    // Whether `product` may be suggested now (in stock, not in the cart, of a suggested kind):
    // one product that is not, and was not suggested, leaves the suggestions as they are.
    bool isUpsellCandidate(const Product& product, const RestaurantVisualIdentity& identity) const;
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

    // ---------------------------------------------------------------- lists
    KioskDishListModel* dishModel() { return &_dishModel; }
    KioskCategoryListModel* categoryModel() { return &_categoryModel; }
    KioskCartLineListModel* cartModel() { return &_cartModel; }
    KioskBannerListModel* bannerModel() { return &_bannerModel; }
    KioskComboMenuListModel* comboModel() { return &_comboModel; }
    const KioskDishListModel& dishList() const { return _dishModel; }
    const KioskCategoryListModel& categoryList() const { return _categoryModel; }
    const KioskCartLineListModel& cartLineList() const { return _cartModel; }
    const KioskBannerListModel& bannerList() const { return _bannerModel; }
    const KioskComboMenuListModel& comboList() const { return _comboModel; }

Q_SIGNALS:
    void navigationChanged();
    void cartChanged();
    void catalogChanged();
    void countdownChanged();
    void settingsChanged();

protected:
    void _onDispose() override;
    // The lists follow the groups named: the catalogue's lists with the catalogue, the cart's
    // (and the dishes' quantities) with the cart.
    void _beforeNotify(Groups groups) override;

private:
    void _addNotifyGroups();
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
    // The client's notification that onCatalogUpdated last saw.
    quint64 _seenClientNotification = 0;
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
    KioskDishListModel _dishModel;
    KioskCategoryListModel _categoryModel;
    KioskCartLineListModel _cartModel;
    KioskBannerListModel _bannerModel;
    KioskComboMenuListModel _comboModel;
};

} // namespace qorva
