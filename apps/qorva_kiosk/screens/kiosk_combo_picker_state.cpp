/*
 * Holds a customer's choices for one set menu and keeps the chips in step with the client's live
 * stock. The picker owns the state: choices by slot index and live products by id. The two list
 * models hold a const reference to it and remember the flags their rows last showed, so a refresh
 * signals just the rows that differ. A tap or a client notification changes the picker first; it
 * then refreshes the slot model, which passes the refresh on to the chips. The live products must
 * be read before the slots are built, because the chips take their first sold-out flags from them.
 */
#include "screens/kiosk_combo_picker_state.h"

#include "l10n/kiosk_strings.h"
#include "widgets/kiosk_record_values.h"

#include "qorva_satellite_client.h"
#include "utils/qorva_currency.h"

#include <QQmlEngine>
#include <QSet>

namespace qorva {

// ==================================================================== candidates of one slot

KioskComboCandidateListModel::KioskComboCandidateListModel(const KioskComboPickerState& picker, int slotIndex,
                                                           QList<Product> candidates, QObject* parent)
    : QAbstractListModel(parent), _picker(picker), _slotIndex(slotIndex), _candidates(std::move(candidates)) {
    // Both lists run parallel to the candidates, one entry per row. Chosen starts false everywhere
    // because the rows are made while the picker is being constructed, before a choice can exist.
    _shownSoldOut.reserve(_candidates.size());
    _shownChosen.reserve(_candidates.size());
    for (int row = 0; row < count(); ++row) {
        _shownSoldOut.append(_picker.isSoldOut(_candidates.at(row)));
        _shownChosen.append(false);
        _rowsOfId.insert(_candidates.at(row).id, row);
    }
}

int KioskComboCandidateListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

// The two flags come from what was last announced, not from the picker, so a view never reads a
// value that no dataChanged has told it about.
QVariant KioskComboCandidateListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.parent().isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const int row = index.row();
    const Product& product = _candidates.at(row);
    switch (role) {
    case ProductIdRole:
        return product.id;
    case Qt::DisplayRole:
    case LabelRole:
        return product.label;
    case ProductRole:
        return QVariant::fromValue(KioskProductValue(product));
    case IsSoldOutRole:
        return _shownSoldOut.at(row);
    case IsChosenRole:
        return _shownChosen.at(row);
    default:
        return {};
    }
}

QHash<int, QByteArray> KioskComboCandidateListModel::roleNames() const {
    return {{ProductIdRole, "productId"},
            {LabelRole, "label"},
            {ProductRole, "product"},
            {IsSoldOutRole, "isSoldOut"},
            {IsChosenRole, "isChosen"}};
}

// The flags are stored before the signal, since a view reads data() again while handling
// dataChanged. The comparison is by id, so two rows with the same id are both marked as chosen.
void KioskComboCandidateListModel::_refreshRow(int row, const std::optional<qint64>& chosen) {
    const Product& product = _candidates.at(row);
    const bool soldOut = _picker.isSoldOut(product);
    const bool isChosen = chosen && *chosen == product.id;
    if (soldOut == _shownSoldOut.at(row) && isChosen == _shownChosen.at(row))
        return;
    _shownSoldOut[row] = soldOut;
    _shownChosen[row] = isChosen;
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {IsSoldOutRole, IsChosenRole});
}

void KioskComboCandidateListModel::refresh() {
    const std::optional<qint64> chosen = _picker.chosenProductId(_slotIndex);
    for (int row = 0; row < count(); ++row)
        _refreshRow(row, chosen);
}

// Equal keys sit next to each other in a QMultiHash, so the walk starts at the first entry of the
// id and stops when the key changes. If id 7 has rows 0 and 4, both are checked; an id without a
// row here is skipped.
void KioskComboCandidateListModel::refreshProducts(const QList<qint64>& productIds) {
    const std::optional<qint64> chosen = _picker.chosenProductId(_slotIndex);
    for (const qint64 id : productIds)
        for (auto it = _rowsOfId.constFind(id); it != _rowsOfId.cend() && it.key() == id; ++it)
            _refreshRow(it.value(), chosen);
}

// ==================================================================== slots

KioskComboSlotListModel::KioskComboSlotListModel(const KioskComboPickerState& picker, QObject* parent)
    : QAbstractListModel(parent), _picker(picker) {}

// Rows are appended without insert signals and a second call would add them twice. Each slot's
// candidates land at the slot's own index, which the other methods rely on when they use a row as
// a slot index.
void KioskComboSlotListModel::build() {
    const QList<ComboSlot>& slots = _picker.menu().slots;
    for (int i = 0; i < slots.size(); ++i) {
        auto* candidates = new KioskComboCandidateListModel(
            _picker, i, KioskComboPickerState::candidatesForSlot(slots.at(i), _picker.products()), this);
        // The slot model is the parent and deletes these objects; explicit C++ ownership keeps the
        // QML engine from collecting one it received through CandidatesRole.
        QQmlEngine::setObjectOwnership(candidates, QQmlEngine::CppOwnership);
        _candidates.append(candidates);
        _shownChoice.append(false);
    }
}

int KioskComboSlotListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant KioskComboSlotListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.parent().isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const int row = index.row();
    const ComboSlot& slot = _picker.menu().slots.at(row);
    const bool hasChoice = _shownChoice.at(row);
    switch (role) {
    case SlotIndexRole:
        return row;
    case NumberRole:
        return row + 1;
    case Qt::DisplayRole:
    case NameRole:
        return slot.name;
    case IsRequiredRole:
        return slot.isRequired;
    case HasChoiceRole:
        return hasChoice;
    case ShowsRequiredPillRole:
        return slot.isRequired && !hasChoice;
    case CandidatesRole:
        return QVariant::fromValue(static_cast<QObject*>(_candidates.at(row)));
    default:
        return {};
    }
}

QHash<int, QByteArray> KioskComboSlotListModel::roleNames() const {
    return {{SlotIndexRole, "slotIndex"},
            {NumberRole, "number"},
            {NameRole, "name"},
            {IsRequiredRole, "isRequired"},
            {HasChoiceRole, "hasChoice"},
            {ShowsRequiredPillRole, "showsRequiredPill"},
            {CandidatesRole, "candidates"}};
}

KioskComboCandidateListModel* KioskComboSlotListModel::candidatesOf(int slotIndex) const {
    return slotIndex >= 0 && slotIndex < count() ? _candidates.at(slotIndex) : nullptr;
}

// The chips are refreshed even when the slot's own flag stands: replacing dish 4 by dish 9 leaves
// hasChoice true but moves the chosen mark between two chips.
void KioskComboSlotListModel::refresh() {
    for (int row = 0; row < count(); ++row) {
        const bool hasChoice = _picker.chosenProductId(row).has_value();
        if (hasChoice != _shownChoice.at(row)) {
            _shownChoice[row] = hasChoice;
            const QModelIndex at = index(row);
            Q_EMIT dataChanged(at, at, {HasChoiceRole, ShowsRequiredPillRole});
        }
        _candidates.at(row)->refresh();
    }
}

void KioskComboSlotListModel::refreshProducts(const QList<qint64>& productIds) {
    for (KioskComboCandidateListModel* candidates : std::as_const(_candidates))
        candidates->refreshProducts(productIds);
}

// ==================================================================== picker

KioskComboPickerState::KioskComboPickerState(ComboMenu menu, QList<Product> products,
                                             QorvaSatelliteClient* client, bool isArabic,
                                             const QString& currencySymbol, QObject* parent)
    : QObject(parent), _menu(std::move(menu)), _products(std::move(products)), _client(client),
      _isArabic(isArabic), _priceText(QorvaCurrency::format(_menu.priceTtc, currencySymbol)),
      _slotModel(*this) {
    // The order matters: build() calls isSoldOut(), which looks in `_live`. With an empty `_live`,
    // the chips would start from the flags of the opening catalogue.
    _readLiveCatalogue();
    _slotModel.build();
    if (_client)
        connect(_client, &QorvaSatelliteClient::changed, this, &KioskComboPickerState::refreshAvailability);
}

KioskComboPickerState::~KioskComboPickerState() = default;

QString KioskComboPickerState::confirmLabel() const {
    return KioskStrings(_isArabic).addFormulaCta(_priceText);
}

QString KioskComboPickerState::closeLabel() const {
    return _isArabic ? QStringLiteral("إغلاق") : QStringLiteral("Fermer");
}

QString KioskComboPickerState::requiredLabel() const {
    return _isArabic ? QStringLiteral("إلزامي") : QStringLiteral("Obligatoire");
}

QString KioskComboPickerState::soldOutLabel() const {
    return _isArabic ? QStringLiteral("نفد") : QStringLiteral("ÉPUISÉ");
}

// Walking the products rather than the slot's ids keeps the catalogue's order: ids 9 and 4 over
// products 4, 7, 9 give 4, then 9. Listed ids win over a category, and a category of blanks counts
// as none.
QList<Product> KioskComboPickerState::candidatesForSlot(const ComboSlot& slot,
                                                        const QList<Product>& products) {
    QList<Product> result;
    if (!slot.allowedProductIds.isEmpty()) {
        const QSet<qint64> ids(slot.allowedProductIds.cbegin(), slot.allowedProductIds.cend());
        for (const Product& product : products)
            if (ids.contains(product.id))
                result.append(product);
        return result;
    }
    const QString wanted = slot.allowedCategory.value_or(QString()).trimmed().toLower();
    if (wanted.isEmpty())
        return products;
    for (const Product& product : products)
        if (product.category.trimmed().toLower() == wanted)
            result.append(product);
    return result;
}

// `chosen` is keyed by slot index, so an optional slot without an entry does not block confirming,
// and a menu without slots can be confirmed at once.
bool KioskComboPickerState::canConfirm(const QList<ComboSlot>& slots, const QMap<int, Product>& chosen) {
    for (int i = 0; i < slots.size(); ++i)
        if (slots.at(i).isRequired && !chosen.contains(i))
            return false;
    return true;
}

// A patch can be applied alone only when it directly follows the last read. Having read serial 12,
// serial 13 qualifies; at 14 the changes of 13 would be missed, so everything is read again. A
// first read, or the same serial twice, also takes the full path.
std::optional<QList<qint64>> KioskComboPickerState::_readLiveCatalogue() {
    if (!_client) {
        _live.clear();
        return std::nullopt;
    }
    const quint64 serial = _client->notificationSerial();
    const bool next = _liveNotification && serial == *_liveNotification + 1;
    _liveNotification = serial;
    if (next) {
        if (const std::optional<QList<qint64>> patched = _client->productPatchOf(serial)) {
            // Gathered aside so that `_live` is not half updated: if three ids were patched and
            // only two products are found, the sizes differ and the full read below replaces
            // everything.
            QList<Product> fresh;
            for (const qint64 id : *patched)
                if (std::optional<Product> product = _client->uniqueProduct(id))
                    fresh.append(std::move(*product));
            // An id held by several products is read with the whole catalogue.
            if (fresh.size() == patched->size()) {
                for (Product& product : fresh)
                    _live.insert(product.id, std::move(product));
                return patched;
            }
        }
    }
    _live.clear();
    const QList<Product> products = _client->products();
    _live.reserve(products.size());
    for (const Product& product : products)
        if (!_live.contains(product.id))
            _live.insert(product.id, product);
    return std::nullopt;
}

// A dish the client no longer lists falls back on the flag of the copy passed in, so leaving the
// catalogue does not by itself make it sold out.
bool KioskComboPickerState::isSoldOut(const Product& product) const {
    const auto it = _live.constFind(product.id);
    return it != _live.cend() ? it->is86 : product.is86;
}

std::optional<qint64> KioskComboPickerState::chosenProductId(int slotIndex) const {
    const auto it = _chosen.constFind(slotIndex);
    if (it == _chosen.cend())
        return std::nullopt;
    return it->id;
}

// QMap iterates by ascending key, so choices made in slot 2 and then slot 0 come out as 0, 2. The
// client's current copy is preferred over the one stored at the tap.
QList<Product> KioskComboPickerState::chosenProducts() const {
    QList<Product> result;
    for (auto it = _chosen.cbegin(); it != _chosen.cend(); ++it) {
        const auto live = _live.constFind(it->id);
        result.append(live != _live.cend() ? *live : *it);
    }
    return result;
}

bool KioskComboPickerState::choose(int slotIndex, qint64 productId) {
    if (!_open)
        return false;
    const KioskComboCandidateListModel* candidates = _slotModel.candidatesOf(slotIndex);
    if (!candidates)
        return false;
    for (const Product& product : candidates->candidates()) {
        if (product.id != productId)
            continue;
        if (isSoldOut(product))
            return false;
        // Must be read before the insert overwrites the choice. Tapping the same dish again still
        // returns true, but refreshes nothing and emits nothing.
        const bool unchanged = chosenProductId(slotIndex) == productId;
        _chosen.insert(slotIndex, product);
        if (!unchanged) {
            _slotModel.refresh();
            Q_EMIT choiceChanged();
        }
        return true;
    }
    return false;
}

// The choices are copied and the picker is closed before `answered` goes out, so a listener that
// calls confirm() or dismiss() in return finds it closed and no second answer follows.
bool KioskComboPickerState::confirm() {
    if (!_open || !canConfirm())
        return false;
    const QList<Product> chosen = chosenProducts();
    _close();
    Q_EMIT answered(chosen);
    return true;
}

void KioskComboPickerState::dismiss() {
    if (!_open)
        return;
    _close();
    Q_EMIT dismissed();
}

// Dropping the client connection here ends the live updates with the answer, even if the picker
// object lives on for a while.
void KioskComboPickerState::_close() {
    _open = false;
    if (_client)
        disconnect(_client, nullptr, this, nullptr);
    Q_EMIT openChanged();
}

void KioskComboPickerState::refreshAvailability() {
    if (!_open)
        return;
    const std::optional<QList<qint64>> patched = _readLiveCatalogue();
    bool dropped = false;
    // Sold-out choices go before the models refresh, because the chips ask the picker for its
    // current choice. A dropped choice also changes its slot's row, hence the full refresh in that
    // case.
    for (auto it = _chosen.begin(); it != _chosen.end();) {
        if (isSoldOut(*it)) {
            it = _chosen.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    // Only some products patched and every choice stands: only their chips can have moved.
    if (patched && !dropped)
        _slotModel.refreshProducts(*patched);
    else
        _slotModel.refresh();
    // Emitted once however many slots lost their dish, after the models are up to date; canConfirm
    // is read again on this signal.
    if (dropped)
        Q_EMIT choiceChanged();
}

} // namespace qorva
