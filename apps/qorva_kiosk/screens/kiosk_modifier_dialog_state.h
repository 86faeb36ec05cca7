#pragma once

// The state of the modifier dialog for one opening: the dish, the groups offered, the options
// chosen, the kitchen note, the quantity and whether a refused confirmation turned the warning
// looks on; and everything the dialog draws from it (texts, colours, the line total). The dialog
// answers once per opening, through `resolved`: a KioskCustomizationResult, or nothing when the
// customer closed it or the order it was opened for is gone.
//
// Opened for a flow controller (`open`), the dialog follows that controller: it closes without a
// result when the controller leaves the step it was opened on (an idle reset, a start over) or
// is disposed, and `addToCart` adds a result only while that step is still shown.

#include "screens/kiosk_customization_result.h"
#include "screens/kiosk_modifier_dialog_metrics.h"
#include "screens/kiosk_rows_model.h"

#include "controllers/kiosk_step.h"
#include "l10n/kiosk_strings.h"
#include "models/modifier_group.h"
#include "models/product.h"
#include "models/restaurant_visual_identity.h"
#include "theme/kiosk_theme_tokens.h"
#include "widgets/kiosk_media_rules.h"
#include "widgets/kiosk_record_values.h"

#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace qorva {

class KioskFlowController;

class KioskModifierDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openChanged)
    Q_PROPERTY(bool isArabic READ isArabic NOTIFY inputsChanged)
    Q_PROPERTY(bool demoMode READ demoMode NOTIFY inputsChanged)
    Q_PROPERTY(qorva::KioskThemeTokens tokens READ tokens WRITE setTokens NOTIFY inputsChanged)
    // The height of the on-screen keyboard, which the dialog keeps clear of.
    Q_PROPERTY(double keyboardInset READ keyboardInset NOTIFY keyboardInsetChanged)
    // The text-compact breakpoint, which chooses the short badge texts; set by the view.
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY inputsChanged)

    // The dish, and what its artwork needs.
    Q_PROPERTY(qorva::KioskProductValue product READ productValue NOTIFY inputsChanged)
    Q_PROPERTY(qorva::KioskMediaResolver mediaResolver READ mediaResolver NOTIFY inputsChanged)
    Q_PROPERTY(qint64 productId READ productId NOTIFY inputsChanged)
    Q_PROPERTY(QString productLabel READ productLabel NOTIFY inputsChanged)
    Q_PROPERTY(QString productCategory READ productCategory NOTIFY inputsChanged)
    Q_PROPERTY(QString productCategoryUpper READ productCategoryUpper NOTIFY inputsChanged)
    // Empty when it has none.
    Q_PROPERTY(QString productImagePath READ productImagePath NOTIFY inputsChanged)
    Q_PROPERTY(bool hasBadge READ hasBadge NOTIFY inputsChanged)
    Q_PROPERTY(QString badgeLabel READ badgeLabel NOTIFY inputsChanged)
    Q_PROPERTY(QColor badgeColor READ badgeColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor badgeInk READ badgeInk NOTIFY inputsChanged)

    // Rows of the group cards, each with its own `options` model; the quick-note chips.
    Q_PROPERTY(QAbstractItemModel* groups READ groupsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* quickNotes READ quickNotesModel CONSTANT)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY inputsChanged)

    Q_PROPERTY(QString noteText READ noteText WRITE setNoteText NOTIFY noteChanged)
    Q_PROPERTY(double quantity READ quantity NOTIFY quantityChanged)
    Q_PROPERTY(int quantityFigure READ quantityFigure NOTIFY quantityChanged)
    Q_PROPERTY(bool canDecrement READ canDecrement NOTIFY quantityChanged)
    Q_PROPERTY(bool confirmAttempted READ confirmAttempted NOTIFY selectionChanged)
    Q_PROPERTY(bool hasMissingRequired READ hasMissingRequired NOTIFY selectionChanged)
    // The confirm button's fill: the accent, at 72 % while a required group is missing (it still
    // takes taps).
    Q_PROPERTY(QColor confirmFill READ confirmFill NOTIFY selectionChanged)
    // The footer's warning; empty while it is not shown. Its strip is filled with a tint of the
    // danger colour.
    Q_PROPERTY(QString warningText READ warningText NOTIFY selectionChanged)
    Q_PROPERTY(QColor warningFill READ warningFill NOTIFY inputsChanged)

    // Prices, as charged: the client's effective price of the dish plus the options.
    Q_PROPERTY(QString basePriceText READ basePriceText NOTIFY priceChanged)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY priceChanged)

    // The dialog's own texts.
    Q_PROPERTY(QString infoText READ infoText NOTIFY inputsChanged)
    Q_PROPERTY(QString kitchenTitle READ kitchenTitle NOTIFY inputsChanged)
    Q_PROPERTY(QString noteHint READ noteHint NOTIFY inputsChanged)
    Q_PROPERTY(QString closeTooltip READ closeTooltip NOTIFY inputsChanged)

    // Fixed colours of the dialog: the barrier, the hero header's shade stops and its close button.
    Q_PROPERTY(QColor barrierColor READ barrierColor CONSTANT)
    Q_PROPERTY(QColor heroShadeTop READ heroShadeTop CONSTANT)
    Q_PROPERTY(QColor heroShadeMiddle READ heroShadeMiddle CONSTANT)
    Q_PROPERTY(QColor heroShadeBottom READ heroShadeBottom CONSTANT)
    Q_PROPERTY(QColor heroCloseFill READ heroCloseFill CONSTANT)
    Q_PROPERTY(QColor heroInk READ heroInk CONSTANT)

public:
    // The look of a group card.
    enum class GroupLook { missing, satisfied, required, optional };

    // The quick notes, in the order of their chips.
    static QStringList quickNoteTexts(bool isArabic);

    explicit KioskModifierDialogState(QObject* parent = nullptr);
    ~KioskModifierDialogState() override;

    // ------------------------------------------------------------------ opening
    struct Inputs {
        Product product;
        std::vector<ModifierGroup> groups;
        RestaurantVisualIdentity identity;
        KioskThemeTokens tokens;
        bool isArabic = false;
        bool demoMode = false;
        // The client's media paths, for the artwork; invalid: paths as they are.
        KioskMediaResolver mediaResolver;
        // None: the process's current symbol.
        std::optional<QString> currencySymbol;
        // The price the cart charges for the dish before its options; none: its own priceTtc.
        std::function<double(const Product&)> effectivePrice;
    };
    // Starts a new opening from the defaults, an empty note and quantity 1. An opening still
    // pending answers nothing first.
    void begin(Inputs inputs);

    // Opens the dialog for `product` on `controller`: the groups, identity, currency, demo flag
    // and prices come from the controller and its client. Refused (false, nothing opens) when the
    // controller is missing or disposed.
    bool open(KioskFlowController* controller, const Product& product, const KioskThemeTokens& tokens,
              bool isArabic);
    // QML: a kioskProduct value, or a catalogue id (false when the client's catalogue has no such
    // product).
    Q_INVOKABLE bool open(qorva::KioskFlowController* controller, const QVariant& product,
                          const qorva::KioskThemeTokens& tokens, bool isArabic);

    bool isOpen() const { return _isOpen; }
    KioskFlowController* controller() const { return _controller; }

    // ------------------------------------------------------------------ rules
    // What must be chosen in `group`: its minSelections when 1 or more, else 1 when it is
    // required, else 0; never more than the group allows (its maximum when that is 1 or more,
    // and its number of options).
    static int requiredCount(const ModifierGroup& group);
    // maxSelections 1.
    static bool isSingleChoice(const ModifierGroup& group) { return group.maxSelections == 1; }
    // The most that can be chosen: maxSelections when 1 or more, else every option.
    static int choiceLimit(const ModifierGroup& group);
    // The defaults of each group in order, no more per group than its maximum above 0.
    static std::vector<ProductModifier> initialSelection(const std::vector<ModifierGroup>& groups);
    // The note's quick-note parts: split on ",", trimmed, empty parts dropped.
    static bool hasQuickNote(const QString& note, const QString& text);
    static QString toggledQuickNote(const QString& note, const QString& text);
    // The dish's price before its options as the cart charges it: the effective price when it
    // differs from the dish's own by more than half a cent (a price that is not a number counts as
    // no difference).
    static double chargedBasePrice(const Product& product, double effectivePrice);
    // The cart's unit price of the dish with `modifiers`, from its effective price (as
    // addCustomizedItem builds the line).
    static double unitPriceTtc(const Product& product, double effectivePrice,
                               const std::vector<ProductModifier>& modifiers);

    const Product& product() const { return _inputs.product; }
    const std::vector<ModifierGroup>& groups() const { return _inputs.groups; }
    const std::vector<ProductModifier>& selectedModifiers() const { return _selected; }
    // Entries of the selection whose groupId is the group's id.
    int selectedCount(const ModifierGroup& group) const;
    bool isSelected(const ProductModifier& modifier) const;
    GroupLook groupLook(const ModifierGroup& group) const;
    QString groupBadge(const ModifierGroup& group) const;
    // The required groups still short of their count, in `groups` order.
    QList<ModifierGroup> _missingRequiredGroups() const;

    // Click, then the toggle rules.
    void _toggleModifier(const ProductModifier& modifier, const ModifierGroup& group);
    // A refused confirmation plays the alert and turns the warning looks on; otherwise the
    // dialog closes with its result. False when refused or not open.
    bool _confirm();
    bool _hasQuickNote(const QString& text) const { return hasQuickNote(_note, text); }
    void _toggleQuickNote(const QString& text);

    // The answer this opening would give now.
    KioskCustomizationResult result() const;
    // The last answer given (none after a dismissal or before any).
    const std::optional<KioskCustomizationResult>& lastResult() const { return _lastResult; }

    double effectiveBasePrice() const;
    double unitPriceTtc() const { return unitPriceTtc(_inputs.product, effectiveBasePrice(), _selected); }
    double lineTotalTtc() const { return unitPriceTtc() * _quantity; }

    // ------------------------------------------------------------------ QML
    Q_INVOKABLE void toggleModifier(int groupIndex, int modifierIndex);
    Q_INVOKABLE bool confirm() { return _confirm(); }
    Q_INVOKABLE void toggleQuickNote(const QString& text) { _toggleQuickNote(text); }
    Q_INVOKABLE void increment();
    Q_INVOKABLE void decrement();
    // Closes the opening without a result (the barrier, the close buttons); nothing when closed.
    Q_INVOKABLE void dismiss();
    // Adds `result` to the cart of the controller the dialog was opened for: only the last
    // answer of this dialog, once, and only while that controller lives and shows the step it
    // was opened on. True when the controller was asked to add it.
    Q_INVOKABLE bool addToCart(const qorva::KioskCustomizationResult& result);
    Q_INVOKABLE qorva::KioskModifierDialogMetrics metricsFor(double width, double height, double safeTop,
                                                             double safeBottom, double keyboardInset) const;

    bool isArabic() const { return _inputs.isArabic; }
    bool demoMode() const { return _inputs.demoMode; }
    const KioskThemeTokens& tokens() const { return _inputs.tokens; }
    void setTokens(const KioskThemeTokens& tokens);
    bool compact() const { return _compact; }
    void setCompact(bool compact);
    double keyboardInset() const;
    KioskProductValue productValue() const { return KioskProductValue(_inputs.product); }
    const KioskMediaResolver& mediaResolver() const { return _inputs.mediaResolver; }
    qint64 productId() const { return _inputs.product.id; }
    QString productLabel() const { return _inputs.product.label; }
    QString productCategory() const { return _inputs.product.category; }
    QString productCategoryUpper() const { return _inputs.product.category.toUpper(); }
    QString productImagePath() const { return _inputs.product.imagePath.value_or(QString()); }
    bool hasBadge() const { return _badge.has_value(); }
    QString badgeLabel() const;
    QColor badgeColor() const;
    QColor badgeInk() const;
    QAbstractItemModel* groupsModel() const { return _groupsModel; }
    QAbstractItemModel* quickNotesModel() const { return _quickNotesModel; }
    // The options model of group `index`; null out of range.
    KioskRowsModel* optionsModel(int index) const;
    bool hasGroups() const { return !_inputs.groups.empty(); }
    const QString& noteText() const { return _note; }
    void setNoteText(const QString& text);
    double quantity() const { return _quantity; }
    int quantityFigure() const;
    bool canDecrement() const { return _quantity > 1; }
    bool confirmAttempted() const { return _confirmAttempted; }
    bool hasMissingRequired() const { return !_missingRequiredGroups().isEmpty(); }
    QColor confirmFill() const;
    QString warningText() const;
    QColor warningFill() const;
    QString basePriceText() const;
    QString confirmLabel() const;
    QString infoText() const;
    QString kitchenTitle() const;
    QString noteHint() const;
    QString closeTooltip() const;
    static QColor barrierColor() { return QColor::fromRgbF(0, 0, 0, 0.56f); }
    static QColor heroShadeTop() { return QColor::fromRgbF(0, 0, 0, 0.14f); }
    static QColor heroShadeMiddle() { return QColor::fromRgbF(0, 0, 0, 0.25f); }
    static QColor heroShadeBottom() { return QColor::fromRgbF(0, 0, 0, 0.78f); }
    static QColor heroCloseFill() { return QColor::fromRgbF(0, 0, 0, 0.56f); }
    static QColor heroInk() { return QColor(Qt::white); }

Q_SIGNALS:
    void openChanged();
    void inputsChanged();
    void selectionChanged();
    void noteChanged();
    void quantityChanged();
    void priceChanged();
    void keyboardInsetChanged();
    // Once per opening: a kioskCustomizationResult, or an invalid value for no result.
    void resolved(const QVariant& result);

private:
    void _close(std::optional<KioskCustomizationResult> result);
    void _watch(KioskFlowController* controller);
    void _onControllerChanged();
    void _refreshGroups();
    void _refreshQuickNotes();
    void _selectionChanged();
    KioskStrings _strings() const { return KioskStrings::of(_inputs.isArabic); }
    QString _format(double amount) const;
    static void _click();

    Inputs _inputs;
    std::optional<ProductVisualBadge> _badge;
    std::vector<ProductModifier> _selected;
    QString _note;
    double _quantity = 1;
    bool _confirmAttempted = false;
    bool _compact = false;
    bool _isOpen = false;
    quint64 _session = 0;
    std::optional<KioskCustomizationResult> _lastResult;
    bool _lastResultApplied = false;

    QPointer<KioskFlowController> _controller;
    QMetaObject::Connection _controllerConnection;
    QMetaObject::Connection _controllerGoneConnection;
    KioskStep _openedOnStep = KioskStep::catalog;
    // The controller left that step since the opening.
    bool _leftOpeningStep = false;

    KioskRowsModel* _groupsModel;
    KioskRowsModel* _quickNotesModel;
    QList<KioskRowsModel*> _optionModels;
};

} // namespace qorva
