#pragma once

// The state of the set-menu picker: the customer fills each slot of a set menu with one dish, and
// confirms once every required slot has its dish. The candidates of each slot are fixed when the
// picker opens (the catalogue as it was then, in its order), but whether a dish is sold out is
// read live from the client: a dish that runs out while the picker is open turns to sold out on
// its chip, cannot be chosen, and loses its place as a slot's choice.
//
// The picker answers exactly once: `answered` with the chosen dishes in slot order (slots without
// a choice left out) when the customer confirms, or `dismissed` when it is closed without an
// answer (its close button, a tap outside it, or the order being reset under it). After that
// every operation does nothing and `open` is false.

#include "models/combo_menu.h"
#include "models/product.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qorva {

class QorvaSatelliteClient;
class KioskComboPickerState;

// The chips of one slot, in the order of the catalogue.
//
// | role       | type         | value                                         |
// |------------|--------------|-----------------------------------------------|
// | productId  | int          | the dish's id                                 |
// | label      | string       | its label                                     |
// | product    | kioskProduct | the dish, for its artwork                     |
// | isSoldOut  | bool         | sold out now (the chip takes no tap)          |
// | isChosen   | bool         | the slot's choice has this id                 |
class KioskComboCandidateListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Role { ProductIdRole = Qt::UserRole + 1, LabelRole, ProductRole, IsSoldOutRole, IsChosenRole };

    KioskComboCandidateListModel(const KioskComboPickerState& picker, int slotIndex,
                                 QList<Product> candidates, QObject* parent);

    int count() const { return static_cast<int>(_candidates.size()); }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Product>& candidates() const { return _candidates; }
    // dataChanged on the rows whose sold-out or chosen flag differs from what they showed.
    void refresh();
    // The same, on the rows of these products only.
    void refreshProducts(const QList<qint64>& productIds);

private:
    void _refreshRow(int row, const std::optional<qint64>& chosen);

    const KioskComboPickerState& _picker;
    int _slotIndex = 0;
    QList<Product> _candidates;
    QList<bool> _shownSoldOut;
    QList<bool> _shownChosen;
    // The rows of each product id.
    QMultiHash<qint64, int> _rowsOfId;
};

// The slots of the set menu, in order.
//
// | role              | type   | value                                                  |
// |-------------------|--------|--------------------------------------------------------|
// | slotIndex         | int    | the slot's position, from 0                            |
// | number            | int    | slotIndex + 1, shown in its circle while it has no dish |
// | name              | string | the slot's name                                        |
// | isRequired        | bool   | the slot must be filled                                |
// | hasChoice         | bool   | a dish is chosen (the circle shows a check)            |
// | showsRequiredPill | bool   | required and not chosen yet                            |
// | candidates        | object | the slot's KioskComboCandidateListModel                |
class KioskComboSlotListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Role {
        SlotIndexRole = Qt::UserRole + 1,
        NumberRole,
        NameRole,
        IsRequiredRole,
        HasChoiceRole,
        ShowsRequiredPillRole,
        CandidatesRole,
    };

    explicit KioskComboSlotListModel(const KioskComboPickerState& picker, QObject* parent = nullptr);
    // Makes the chips of every slot; once, before the model is shown.
    void build();

    int count() const { return static_cast<int>(_candidates.size()); }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    KioskComboCandidateListModel* candidatesOf(int slotIndex) const;
    // dataChanged on the slots whose choice flag changed, then on their changed chips.
    void refresh();
    // No choice changed: dataChanged on the changed chips of these products.
    void refreshProducts(const QList<qint64>& productIds);

private:
    const KioskComboPickerState& _picker;
    QList<KioskComboCandidateListModel*> _candidates;
    QList<bool> _shownChoice;
};

class KioskComboPickerState : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskComboPickerState)
    QML_UNCREATABLE("The catalogue opens the set-menu picker.")
    Q_PROPERTY(QString menuId READ menuId CONSTANT)
    Q_PROPERTY(QString menuName READ menuName CONSTANT)
    Q_PROPERTY(QString priceText READ priceText CONSTANT)
    Q_PROPERTY(QString confirmLabel READ confirmLabel CONSTANT)
    Q_PROPERTY(QString closeLabel READ closeLabel CONSTANT)
    Q_PROPERTY(QString requiredLabel READ requiredLabel CONSTANT)
    Q_PROPERTY(QString soldOutLabel READ soldOutLabel CONSTANT)
    Q_PROPERTY(bool isArabic READ isArabic CONSTANT)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY choiceChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(qorva::KioskComboSlotListModel* slotModel READ slotModel CONSTANT)

public:
    // `products`: the client's products as the picker opens. `client` (may be null) gives the
    // live availability; the picker listens to it while open.
    KioskComboPickerState(ComboMenu menu, QList<Product> products, QorvaSatelliteClient* client,
                          bool isArabic, const QString& currencySymbol, QObject* parent = nullptr);
    ~KioskComboPickerState() override;

    const ComboMenu& menu() const { return _menu; }
    // The catalogue as it was at opening.
    const QList<Product>& products() const { return _products; }
    QString menuId() const { return _menu.id; }
    QString menuName() const { return _menu.name; }
    const QString& priceText() const { return _priceText; }
    QString confirmLabel() const;
    QString closeLabel() const;
    QString requiredLabel() const;
    QString soldOutLabel() const;
    bool isArabic() const { return _isArabic; }
    bool isOpen() const { return _open; }
    KioskComboSlotListModel* slotModel() { return &_slotModel; }

    // The chips of each slot, in the order of `products`: the listed ids when the slot lists any
    // (an id without a product has no chip); else the products whose category, trimmed and in
    // lower case, is the slot's; else, without a category, every product. Sold-out dishes stay.
    static QList<Product> candidatesForSlot(const ComboSlot& slot, const QList<Product>& products);
    // Every required slot has a choice.
    static bool canConfirm(const QList<ComboSlot>& slots, const QMap<int, Product>& chosen);

    bool canConfirm() const { return canConfirm(_menu.slots, _chosen); }
    // The dish with `productId` is sold out now: as the client says, else as it was at opening.
    bool isSoldOut(const Product& product) const;
    // The choice of a slot; none when it has none.
    std::optional<qint64> chosenProductId(int slotIndex) const;
    // The chosen dishes, slot by slot, without the slots left empty.
    QList<Product> chosenProducts() const;

    // Makes the dish the slot's choice, replacing an earlier one; false (nothing changes) when
    // the picker is closed, the slot or the dish is not one of its candidates, or it is sold out.
    Q_INVOKABLE bool choose(int slotIndex, qint64 productId);
    // Answers with the chosen dishes and closes, when `canConfirm`.
    Q_INVOKABLE bool confirm();
    // Closes without an answer.
    Q_INVOKABLE void dismiss();

    // Reads the availability again (the client notified).
    void refreshAvailability();

Q_SIGNALS:
    void choiceChanged();
    void openChanged();
    void answered(const QList<qorva::Product>& products);
    void dismissed();

private:
    void _close();
    // The client's current products by id (the first of an id). After a notification that only
    // patched some products, only those are read again, and their ids are the answer; none when
    // the whole catalogue was read.
    std::optional<QList<qint64>> _readLiveCatalogue();

    ComboMenu _menu;
    QList<Product> _products;
    QPointer<QorvaSatelliteClient> _client;
    bool _isArabic = false;
    QString _priceText;
    QHash<qint64, Product> _live;
    // The client's notification `_live` was last read at.
    std::optional<quint64> _liveNotification;
    QMap<int, Product> _chosen;
    bool _open = true;
    KioskComboSlotListModel _slotModel;
};

} // namespace qorva
