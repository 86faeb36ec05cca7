/*
 * Runs one opening of the modifier dialog after another. Opening gathers the inputs and resets
 * selection, note and quantity; each user action then changes that state, rebuilds the affected
 * rows and emits signals. _close ends an opening and delivers a result or an empty value through
 * resolved. addToCart is a separate later step: it accepts the last result once, and only while
 * the controller has stayed on the step where the dialog opened. A refused confirm sets
 * _confirmAttempted, which turns unmet groups from required to missing.
 */
#include "screens/kiosk_modifier_dialog_state.h"

#include "controllers/kiosk_flow_controller.h"
#include "qorva_sound_cue.h"
#include "utils/qorva_color_utils.h"
#include "utils/qorva_currency.h"

#include <QGuiApplication>
#include <QInputMethod>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qorva {

using namespace Qt::StringLiterals;

namespace {

// These names are also the keys of the rows that _refreshGroups builds, so the two have to change
// together. The same holds for the option roles and, with _refreshQuickNotes, for the quick note
// roles.
const QList<QByteArray> kGroupRoles = {
    "groupId",   "name",      "position", "look",        "badgeText",       "singleChoice",
    "satisfied", "options",   "cardFill", "cardBorder",  "cardBorderWidth", "markerFill",
    "markerInk", "badgeFill", "badgeInk", "badgeBorder",
};
const QList<QByteArray> kOptionRoles = {
    "modifierId", "key",         "name",        "selected",  "iconName",   "iconColor",
    "fill",       "borderColor", "borderWidth", "priceText", "fontWeight",
};
const QList<QByteArray> kQuickNoteRoles = {
    "text",     "selected",  "fill",      "borderColor", "borderWidth",
    "iconName", "iconColor", "textColor", "fontWeight",
};

// Replaces the alpha outright, unlike kioskWithOpacity, which multiplies the one already there.
QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// Splits at commas, trims and drops empty pieces: " a, ,b" gives a and b. Typed text and quick
// notes share one string, so a comma typed by hand separates parts too.
QStringList noteParts(const QString& note) {
    QStringList parts;
    for (const QString& part : note.split(u','))
        if (const QString trimmed = part.trimmed(); !trimmed.isEmpty())
            parts.append(trimmed);
    return parts;
}

} // namespace

// Each text is both the row's label and what is written into the note. It must hold no comma, or
// noteParts would split it and it would never be found as selected.
QStringList KioskModifierDialogState::quickNoteTexts(bool isArabic) {
    if (isArabic)
        return {u"بدون بصل"_s, u"بدون صلصة"_s, u"مطهو جيداً"_s, u"الصلصة جانباً"_s};
    return {u"Sans oignon"_s, u"Sans sauce"_s, u"Bien cuit"_s, u"Sauce à part"_s};
}

KioskModifierDialogState::KioskModifierDialogState(QObject* parent)
    : QObject(parent), _groupsModel(new KioskRowsModel(kGroupRoles, this)),
      _quickNotesModel(new KioskRowsModel(kQuickNoteRoles, this)) {
    if (QInputMethod* input = QGuiApplication::inputMethod())
        connect(input, &QInputMethod::keyboardRectangleChanged, this,
                &KioskModifierDialogState::keyboardInsetChanged);
}

double KioskModifierDialogState::keyboardInset() const {
    // Visibility is tested first, so a rectangle reported for a hidden keyboard counts as 0.
    const QInputMethod* input = QGuiApplication::inputMethod();
    return input && input->isVisible() ? input->keyboardRectangle().height() : 0;
}

KioskModifierDialogState::~KioskModifierDialogState() {
    // QObject's own destructor would cut these connections only after this class's members are
    // gone. Cutting them here keeps a controller signal from reaching destroyed members.
    QObject::disconnect(_controllerConnection);
    QObject::disconnect(_controllerGoneConnection);
}

// ==================================================================== opening

void KioskModifierDialogState::begin(Inputs inputs) {
    // A dialog that is still open is first answered as dismissed, so its resolved signal goes out
    // before its state is overwritten.
    if (_isOpen)
        _close(std::nullopt);
    // Drops the previous controller. When begin is called directly there is none, and addToCart
    // then refuses the answer.
    _watch(nullptr);
    _inputs = std::move(inputs);
    _badge = _inputs.identity.badgeForProduct(_inputs.product.id);
    _selected = initialSelection(_inputs.groups);
    _note.clear();
    _quantity = 1;
    _confirmAttempted = false;
    // The new number is carried by this opening's result, which lets addToCart tell it from a
    // result of an earlier opening.
    ++_session;
    _lastResult.reset();
    _lastResultApplied = false;
    _isOpen = true;
    // Rows are rebuilt before the first signal below, so a slot that reads this object sees the
    // complete new opening.
    _refreshGroups();
    _refreshQuickNotes();
    Q_EMIT inputsChanged();
    Q_EMIT selectionChanged();
    Q_EMIT noteChanged();
    Q_EMIT quantityChanged();
    Q_EMIT priceChanged();
    Q_EMIT openChanged();
}

bool KioskModifierDialogState::open(KioskFlowController* controller, const Product& product,
                                    const KioskThemeTokens& tokens, bool isArabic) {
    // A refusal here leaves a dialog that is already open untouched.
    if (!controller || controller->isDisposed())
        return false;
    QorvaSatelliteClient& client = controller->client();
    Inputs inputs;
    inputs.product = product;
    const QList<ModifierGroup> groups = controller->modifierGroupsForProduct(product);
    inputs.groups.assign(groups.begin(), groups.end());
    inputs.identity = client.visualIdentity();
    inputs.tokens = tokens;
    inputs.isArabic = isArabic;
    inputs.demoMode = client.demoMode();
    inputs.currencySymbol = client.currencySymbol();
    inputs.mediaResolver = KioskMediaResolver::forClient(&client);
    // The price is asked for at each read, so a pricing rule that starts or ends while the dialog
    // is open takes effect. The guarded pointer falls back to the product's own price once the
    // client is gone.
    inputs.effectivePrice = [guard = QPointer<QorvaSatelliteClient>(&client)](const Product& p) {
        return guard ? guard->effectivePriceForProduct(p) : p.priceTtc;
    };
    begin(std::move(inputs));
    // This must follow begin, which removes any watched controller.
    _watch(controller);
    return true;
}

bool KioskModifierDialogState::open(KioskFlowController* controller, const QVariant& product,
                                    const KioskThemeTokens& tokens, bool isArabic) {
    if (!controller || controller->isDisposed())
        return false;
    // QML may pass the product value or just its id. Anything that converts to an integer, such as
    // 12 or "12", is looked up among the client's products; an unknown id or other content returns
    // false.
    if (product.metaType() == QMetaType::fromType<KioskProductValue>())
        return open(controller, product.value<KioskProductValue>().product(), tokens, isArabic);
    bool ok = false;
    const qint64 id = product.toLongLong(&ok);
    if (!ok)
        return false;
    for (const Product& candidate : controller->client().products())
        if (candidate.id == id)
            return open(controller, candidate, tokens, isArabic);
    return false;
}

void KioskModifierDialogState::_watch(KioskFlowController* controller) {
    // The old connections go first, even for a null controller, so a previous controller can no
    // longer close this dialog.
    QObject::disconnect(_controllerConnection);
    QObject::disconnect(_controllerGoneConnection);
    _controller = controller;
    _leftOpeningStep = false;
    if (!controller)
        return;
    _openedOnStep = controller->step();
    _controllerConnection = connect(controller, &KioskFlowController::changed, this,
                                    &KioskModifierDialogState::_onControllerChanged);
    // A destroyed controller counts as having left the step: an open dialog closes without a
    // result and its answer can no longer be added.
    _controllerGoneConnection = connect(controller, &QObject::destroyed, this, [this] {
        _leftOpeningStep = true;
        if (_isOpen)
            _close(std::nullopt);
    });
}

void KioskModifierDialogState::_onControllerChanged() {
    // The flag stays set until the next _watch. A controller that moves to another step and comes
    // back has still ended this opening, and addToCart keeps refusing.
    if (!_controller || _controller->isDisposed() || _controller->step() != _openedOnStep)
        _leftOpeningStep = true;
    if (_leftOpeningStep) {
        if (_isOpen)
            _close(std::nullopt);
        return;
    }
    // A pricing rule may have started or ended.
    Q_EMIT priceChanged();
}

void KioskModifierDialogState::_close(std::optional<KioskCustomizationResult> result) {
    // All state is written before the signals, so a slot on resolved can call addToCart at once,
    // and one that calls dismiss finds the dialog already closed.
    _isOpen = false;
    _lastResult = std::move(result);
    _lastResultApplied = false;
    Q_EMIT openChanged();
    // An invalid QVariant tells the receiver that the dialog closed without an answer.
    Q_EMIT resolved(_lastResult ? QVariant::fromValue(*_lastResult) : QVariant());
}

void KioskModifierDialogState::dismiss() {
    if (_isOpen)
        _close(std::nullopt);
}

bool KioskModifierDialogState::addToCart(const KioskCustomizationResult& result) {
    // The result must be the latest answer and not yet used. One from an earlier opening carries
    // another session number and is refused, as is a second call for the same answer.
    if (!_lastResult || _lastResultApplied || result.session() != _lastResult->session())
        return false;
    if (!_controller || _controller->isDisposed() || _leftOpeningStep || _controller->step() != _openedOnStep)
        return false;
    // Marked before the controller is called, so a call that arrives while the item is being added
    // cannot add it twice.
    _lastResultApplied = true;
    // The argument serves only to identify the answer; what is added is the stored one. It is
    // copied because a new opening started during the call would reset _lastResult.
    const KioskCustomizationResult answer = *_lastResult;
    _controller->addCustomizedItem(answer.product(), answer.quantity(), answer.modifiers(), answer.note());
    return true;
}

// ==================================================================== rules

int KioskModifierDialogState::requiredCount(const ModifierGroup& group) {
    // An explicit minimum wins over the required flag, which alone means 1. The caps by maximum
    // and by number of options keep the requirement reachable: minimum 3, maximum 2 and five
    // options give 2, and a required group without options gives 0.
    qint64 count = group.minSelections >= 1 ? group.minSelections : group.isRequired ? 1 : 0;
    if (group.maxSelections >= 1)
        count = std::min(count, group.maxSelections);
    count = std::min<qint64>(count, static_cast<qint64>(group.modifiers.size()));
    return static_cast<int>(count);
}

int KioskModifierDialogState::choiceLimit(const ModifierGroup& group) {
    // A maximum below 1 means the group sets no limit, so the number of options serves as one. The
    // cap at the largest int keeps the cast from overflowing.
    if (group.maxSelections >= 1)
        return static_cast<int>(std::min<qint64>(group.maxSelections, std::numeric_limits<int>::max()));
    return static_cast<int>(group.modifiers.size());
}

std::vector<ProductModifier>
KioskModifierDialogState::initialSelection(const std::vector<ModifierGroup>& groups) {
    std::vector<ProductModifier> selection;
    // Defaults are taken in the group's own order up to its maximum: three defaults with a maximum
    // of 2 preselect the first two. A maximum of 0 or less takes them all.
    for (const ModifierGroup& group : groups) {
        qint64 taken = 0;
        for (const ProductModifier& modifier : group.modifiers) {
            if (group.maxSelections > 0 && taken >= group.maxSelections)
                break;
            if (!modifier.isDefault)
                continue;
            selection.push_back(modifier);
            ++taken;
        }
    }
    return selection;
}

bool KioskModifierDialogState::hasQuickNote(const QString& note, const QString& text) {
    // Whole parts are compared without regard to case: "sans sauce" typed by hand matches the
    // quick note, "Sans sauce piquante" does not.
    const QString wanted = text.toLower();
    for (const QString& part : noteParts(note))
        if (part.toLower() == wanted)
            return true;
    return false;
}

QString KioskModifierDialogState::toggledQuickNote(const QString& note, const QString& text) {
    // The note is rebuilt from its parts, so hand-typed spacing is evened out: toggling c in "a
    // ,b" gives "a, b, c". One call removes only the first match.
    QStringList parts = noteParts(note);
    const QString wanted = text.toLower();
    const auto found = std::find_if(parts.begin(), parts.end(),
                                    [&wanted](const QString& part) { return part.toLower() == wanted; });
    if (found != parts.end())
        parts.erase(found);
    else
        parts.append(text);
    return parts.join(u", "_s);
}

double KioskModifierDialogState::chargedBasePrice(const Product& product, double effectivePrice) {
    // A difference of 0.005 or less is ignored: with a list price of 9.50, an effective 9.504
    // charges 9.50 and an effective 9.00 charges 9.00.
    return std::abs(effectivePrice - product.priceTtc) > 0.005 ? effectivePrice : product.priceTtc;
}

double KioskModifierDialogState::unitPriceTtc(const Product& product, double effectivePrice,
                                              const std::vector<ProductModifier>& modifiers) {
    // A pricing rule changes only the base, never the options: list price 10, effective price 8
    // and deltas of 1.5 and 0.5 give 10.
    double deltas = 0;
    for (const ProductModifier& modifier : modifiers)
        deltas += modifier.priceDelta;
    return chargedBasePrice(product, effectivePrice) + deltas;
}

double KioskModifierDialogState::effectiveBasePrice() const {
    // Inputs without a price function use the product's list price.
    const double effective =
        _inputs.effectivePrice ? _inputs.effectivePrice(_inputs.product) : _inputs.product.priceTtc;
    return chargedBasePrice(_inputs.product, effective);
}

int KioskModifierDialogState::selectedCount(const ModifierGroup& group) const {
    // The selection is one flat list across the groups, so a group's share is found by group id.
    return static_cast<int>(
        std::count_if(_selected.begin(), _selected.end(),
                      [&group](const ProductModifier& m) { return m.groupId == group.id; }));
}

bool KioskModifierDialogState::isSelected(const ProductModifier& modifier) const {
    // Matches on the option id alone, which relies on ids being unique across the dish's groups.
    return std::any_of(_selected.begin(), _selected.end(),
                       [&modifier](const ProductModifier& m) { return m.id == modifier.id; });
}

KioskModifierDialogState::GroupLook KioskModifierDialogState::groupLook(const ModifierGroup& group) const {
    // A group that requires nothing stays optional however many options are chosen. Required and
    // missing are the same unmet condition, before and after a refused confirm.
    const int required = requiredCount(group);
    if (required == 0)
        return GroupLook::optional;
    if (selectedCount(group) >= required)
        return GroupLook::satisfied;
    return _confirmAttempted ? GroupLook::missing : GroupLook::required;
}

QString KioskModifierDialogState::groupBadge(const ModifierGroup& group) const {
    const KioskStrings strings = _strings();
    // An unmet group is counted against its requirement, a satisfied one against its limit: with 2
    // required and a maximum of 4, two choices are shown against 4.
    switch (groupLook(group)) {
    case GroupLook::missing:
    case GroupLook::required:
        return strings.groupRequiredBadge(selectedCount(group), requiredCount(group), _compact);
    case GroupLook::satisfied:
        return strings.groupSatisfiedBadge(selectedCount(group), choiceLimit(group), _compact);
    case GroupLook::optional:
        break;
    }
    return strings.groupOptionalBadge(choiceLimit(group), _compact);
}

QList<ModifierGroup> KioskModifierDialogState::_missingRequiredGroups() const {
    // Keeps the order of the groups, since warningText names the first one.
    QList<ModifierGroup> missing;
    for (const ModifierGroup& group : _inputs.groups) {
        const int required = requiredCount(group);
        if (required > 0 && selectedCount(group) < required)
            missing.append(group);
    }
    return missing;
}

void KioskModifierDialogState::_toggleModifier(const ProductModifier& modifier, const ModifierGroup& group) {
    _click();
    // Read before the list changes, because the erase below would make the answer false.
    const bool wasSelected = isSelected(modifier);
    if (isSingleChoice(group)) {
        // The group is emptied and the tapped option put in. Tapping the chosen option again
        // therefore clears it only when the group requires nothing; otherwise it goes straight
        // back in.
        std::erase_if(_selected, [&group](const ProductModifier& m) { return m.groupId == group.id; });
        if (!(wasSelected && requiredCount(group) == 0))
            _selected.push_back(modifier);
    } else if (wasSelected) {
        std::erase_if(_selected, [&modifier](const ProductModifier& m) { return m.id == modifier.id; });
    } else if (group.maxSelections < 1 || selectedCount(group) < group.maxSelections) {
        // Appending keeps the order of choice that the result hands on. At the maximum this is not
        // reached: the tap leaves the selection as it was instead of replacing an earlier option.
        _selected.push_back(modifier);
    }
    // Meeting the last requirement ends the warning state. If an option is removed afterwards, its
    // group shows as required again, not missing, until another confirm is refused.
    if (_confirmAttempted && _missingRequiredGroups().isEmpty())
        _confirmAttempted = false;
    _selectionChanged();
}

bool KioskModifierDialogState::_confirm() {
    if (!_isOpen)
        return false;
    if (!_missingRequiredGroups().isEmpty()) {
        // A sound that cannot be played must not keep the warning from appearing.
        try {
            QorvaSoundCue::alert();
        } catch (...) {
        }
        // Set before the refresh, so the rebuilt rows already show the unmet groups as missing.
        _confirmAttempted = true;
        _selectionChanged();
        return false;
    }
    // The result is built from the live selection, note and quantity before _close changes
    // anything.
    _close(result());
    return true;
}

void KioskModifierDialogState::_toggleQuickNote(const QString& text) {
    _click();
    _note = toggledQuickNote(_note, text);
    _refreshQuickNotes();
    Q_EMIT noteChanged();
}

KioskCustomizationResult KioskModifierDialogState::result() const {
    // A note of spaces alone becomes no note at all, so hasNote is false for it.
    const QString note = _note.trimmed();
    return KioskCustomizationResult(_inputs.product, _selected, _quantity,
                                    note.isEmpty() ? std::nullopt : std::optional<QString>(note), _session);
}

// ==================================================================== QML

void KioskModifierDialogState::toggleModifier(int groupIndex, int modifierIndex) {
    // Indexes refer to the current inputs; a stale or negative one, or a call after closing, is
    // ignored without a click.
    if (!_isOpen || groupIndex < 0 || groupIndex >= static_cast<int>(_inputs.groups.size()))
        return;
    const ModifierGroup& group = _inputs.groups.at(static_cast<size_t>(groupIndex));
    if (modifierIndex < 0 || modifierIndex >= static_cast<int>(group.modifiers.size()))
        return;
    // The group stays in `_inputs` for the whole call; copy the option, which the rules compare.
    const ProductModifier modifier = group.modifiers.at(static_cast<size_t>(modifierIndex));
    _toggleModifier(modifier, group);
}

void KioskModifierDialogState::increment() {
    if (!_isOpen)
        return;
    _click();
    _quantity += 1;
    Q_EMIT quantityChanged();
    Q_EMIT priceChanged();
}

void KioskModifierDialogState::decrement() {
    // A refused step makes no click and emits nothing.
    if (!_isOpen || !canDecrement())
        return;
    _click();
    _quantity -= 1;
    Q_EMIT quantityChanged();
    Q_EMIT priceChanged();
}

KioskModifierDialogMetrics KioskModifierDialogState::metricsFor(double width, double height, double safeTop,
                                                                double safeBottom,
                                                                double keyboardInset) const {
    return KioskModifierDialogMetrics::of(width, height, safeTop, safeBottom, keyboardInset,
                                          _inputs.tokens.cardRadius());
}

void KioskModifierDialogState::setTokens(const KioskThemeTokens& tokens) {
    // Rows hold finished colours, so both sets are rebuilt for a new theme. Selection, note and
    // quantity are kept, which lets the theme change while the dialog is open.
    _inputs.tokens = tokens;
    _refreshGroups();
    _refreshQuickNotes();
    Q_EMIT inputsChanged();
}

void KioskModifierDialogState::setCompact(bool compact) {
    if (_compact == compact)
        return;
    _compact = compact;
    // In the rows only the group badges depend on compactness, so the quick notes are left alone.
    _refreshGroups();
    Q_EMIT inputsChanged();
}

QString KioskModifierDialogState::badgeLabel() const {
    return _badge ? _badge->label : QString();
}

QColor KioskModifierDialogState::badgeColor() const {
    // Without a badge the colour is invalid, which can be told apart from black.
    return _badge ? QColor::fromRgba(_badge->color) : QColor();
}

QColor KioskModifierDialogState::badgeInk() const {
    return _badge ? QColor::fromRgba(QorvaColorUtils::contrastInkOn(_badge->color)) : QColor();
}

KioskRowsModel* KioskModifierDialogState::optionsModel(int index) const {
    // An index beyond the current groups can still give a model, an emptied one left from a larger
    // dish; only beyond the whole list is it null.
    return index >= 0 && index < _optionModels.size() ? _optionModels.at(index) : nullptr;
}

void KioskModifierDialogState::setNoteText(const QString& text) {
    // An unchanged text stops here, so a text field bound both ways does not echo its own edits.
    if (_note == text)
        return;
    // Stored untrimmed, so a space typed between two words is not lost; result trims at the end.
    _note = text;
    _refreshQuickNotes();
    Q_EMIT noteChanged();
}

int KioskModifierDialogState::quantityFigure() const {
    return static_cast<int>(std::round(_quantity));
}

QString KioskModifierDialogState::warningText() const {
    // Nothing is shown before a confirm has been refused, and then only the first unmet group is
    // named, so several are reported one after another.
    if (!_confirmAttempted)
        return {};
    const QList<ModifierGroup> missing = _missingRequiredGroups();
    return missing.isEmpty() ? QString() : _strings().missingRequiredError(missing.first().name);
}

QColor KioskModifierDialogState::confirmFill() const {
    // The fill only fades while a required group is unmet; the refusal itself is made in _confirm.
    return hasMissingRequired() ? withAlpha(_inputs.tokens.accent, 0.72) : _inputs.tokens.accent;
}

QColor KioskModifierDialogState::warningFill() const {
    return withAlpha(_inputs.tokens.danger, 0.1);
}

QString KioskModifierDialogState::basePriceText() const {
    // The price before options, with an active pricing rule already applied.
    return _strings().basePriceLabel(_format(effectiveBasePrice()));
}

QString KioskModifierDialogState::confirmLabel() const {
    return _strings().addWithPrice(_format(lineTotalTtc()));
}

QString KioskModifierDialogState::infoText() const {
    return _inputs.isArabic ? u"وصفة جاهزة للطلب · يمكنك إضافة ملاحظة للمطبخ إذا رغبت."_s
                            : u"Recette prête à commander · Ajoutez une préférence cuisine si besoin."_s;
}

QString KioskModifierDialogState::kitchenTitle() const {
    return _inputs.isArabic ? u"تفضيلات المطبخ"_s : u"Préférences cuisine"_s;
}

QString KioskModifierDialogState::noteHint() const {
    return _inputs.isArabic ? u"ملاحظة إضافية للمطبخ…"_s : u"Autre précision pour la cuisine…"_s;
}

QString KioskModifierDialogState::closeTooltip() const {
    return _inputs.isArabic ? u"إغلاق"_s : u"Fermer"_s;
}

QString KioskModifierDialogState::_format(double amount) const {
    return QorvaCurrency::format(amount, _inputs.currencySymbol);
}

void KioskModifierDialogState::_click() {
    // A failing click sound must not interrupt the action that follows it.
    try {
        QorvaSoundCue::click();
    } catch (...) {
    }
}

void KioskModifierDialogState::_selectionChanged() {
    // Rows come first, so slots on the signals read current ones. The price is announced too
    // because options carry price deltas.
    _refreshGroups();
    Q_EMIT selectionChanged();
    Q_EMIT priceChanged();
}

// ==================================================================== rows

void KioskModifierDialogState::_refreshGroups() {
    const KioskThemeTokens& t = _inputs.tokens;
    const QColor white(Qt::white);
    QList<KioskRowsModel::Row> groupRows;
    for (size_t g = 0; g < _inputs.groups.size(); ++g) {
        const ModifierGroup& group = _inputs.groups.at(g);
        const int index = static_cast<int>(g);
        // Option models are created on demand, owned by this object and reused by later openings,
        // so pointers already handed to QML stay valid.
        while (_optionModels.size() <= index)
            _optionModels.append(new KioskRowsModel(kOptionRoles, this));
        KioskRowsModel* options = _optionModels.at(index);

        const GroupLook look = groupLook(group);
        QVariantMap row{
            {u"groupId"_s, group.id},
            {u"name"_s, group.name},
            {u"position"_s, index + 1},
            {u"look"_s, QString::fromLatin1(look == GroupLook::missing     ? "missing"
                                            : look == GroupLook::satisfied ? "satisfied"
                                            : look == GroupLook::required  ? "required"
                                                                           : "optional")},
            {u"badgeText"_s, groupBadge(group)},
            {u"singleChoice"_s, isSingleChoice(group)},
            {u"satisfied"_s, look == GroupLook::satisfied},
            {u"options"_s, QVariant::fromValue(static_cast<QObject*>(options))},
        };
        // Each case fills the same eight style keys, so no look leaves a role empty. A new look
        // needs all eight as well.
        switch (look) {
        case GroupLook::missing:
            // The badge border at alpha 0 is invisible; only the optional look draws one.
            row.insert(QVariantMap{{u"cardFill"_s, withAlpha(t.danger, 0.06)},
                                   {u"cardBorder"_s, t.danger},
                                   {u"cardBorderWidth"_s, 1.6},
                                   {u"markerFill"_s, t.danger},
                                   {u"markerInk"_s, white},
                                   {u"badgeFill"_s, withAlpha(t.danger, 0.12)},
                                   {u"badgeInk"_s, t.danger},
                                   {u"badgeBorder"_s, withAlpha(t.danger, 0.0)}});
            break;
        case GroupLook::satisfied:
            row.insert(QVariantMap{{u"cardFill"_s, t.background},
                                   {u"cardBorder"_s, withAlpha(t.success, 0.45)},
                                   {u"cardBorderWidth"_s, 1.2},
                                   {u"markerFill"_s, t.success},
                                   {u"markerInk"_s, white},
                                   {u"badgeFill"_s, withAlpha(t.success, 0.14)},
                                   {u"badgeInk"_s, t.success},
                                   {u"badgeBorder"_s, withAlpha(t.success, 0.0)}});
            break;
        case GroupLook::required:
            row.insert(QVariantMap{{u"cardFill"_s, t.background},
                                   {u"cardBorder"_s, t.outline},
                                   {u"cardBorderWidth"_s, 1.0},
                                   {u"markerFill"_s, t.accent},
                                   {u"markerInk"_s, t.onAccent},
                                   {u"badgeFill"_s, t.accentSoft},
                                   {u"badgeInk"_s, t.accent},
                                   {u"badgeBorder"_s, withAlpha(t.accent, 0.0)}});
            break;
        case GroupLook::optional:
            row.insert(QVariantMap{{u"cardFill"_s, t.background},
                                   {u"cardBorder"_s, t.outline},
                                   {u"cardBorderWidth"_s, 1.0},
                                   {u"markerFill"_s, t.accent},
                                   {u"markerInk"_s, t.onAccent},
                                   {u"badgeFill"_s, t.surface},
                                   {u"badgeInk"_s, t.textSecondary},
                                   {u"badgeBorder"_s, t.outline}});
            break;
        }
        // The position in the key keeps rows distinct even when two groups have the same id, as in
        // 0:a and 1:a.
        groupRows.append({QString::number(index) + u':' + group.id, row});

        QList<KioskRowsModel::Row> optionRows;
        for (const ProductModifier& modifier : group.modifiers) {
            const bool selected = isSelected(modifier);
            const bool single = isSingleChoice(group);
            // Only a positive delta gets a price text. A zero or negative one shows nothing,
            // though unitPriceTtc still adds it.
            optionRows.append(
                {modifier.id,
                 {
                     {u"modifierId"_s, modifier.id},
                     {u"key"_s, u"kiosk_modifier_opt_"_s + modifier.id},
                     {u"name"_s, modifier.name},
                     {u"selected"_s, selected},
                     {u"iconName"_s,
                      single ? (selected ? u"radio_button_checked"_s : u"radio_button_unchecked"_s)
                             : (selected ? u"check_circle"_s : u"radio_button_unchecked"_s)},
                     {u"iconColor"_s, selected ? t.accent : t.textMuted},
                     {u"fill"_s, selected ? t.accentSoft : t.surface},
                     {u"borderColor"_s, selected ? t.accent : t.outline},
                     {u"borderWidth"_s, selected ? 1.8 : 1.0},
                     {u"priceText"_s,
                      modifier.priceDelta > 0 ? u"+"_s + _format(modifier.priceDelta) : QString()},
                     {u"fontWeight"_s, selected ? 800 : 600},
                 }});
        }
        // The options are filled before the group rows are published below, so a new group row
        // finds its list ready.
        options->setRows(optionRows);
    }
    // Models left from a dish with more groups are emptied, not deleted: with five models and two
    // groups, indexes 2 to 4 are cleared.
    for (qsizetype i = static_cast<qsizetype>(_inputs.groups.size()); i < _optionModels.size(); ++i)
        _optionModels.at(i)->setRows({});
    _groupsModel->setRows(groupRows);
}

void KioskModifierDialogState::_refreshQuickNotes() {
    const KioskThemeTokens& t = _inputs.tokens;
    QList<KioskRowsModel::Row> rows;
    for (const QString& text : quickNoteTexts(_inputs.isArabic)) {
        // The note's text is the only record of what is selected, so typing or deleting a quick
        // note by hand changes its row as a tap does.
        const bool selected = _hasQuickNote(text);
        rows.append({text,
                     {
                         {u"text"_s, text},
                         {u"selected"_s, selected},
                         {u"fill"_s, selected ? t.accentSoft : t.surface},
                         {u"borderColor"_s, selected ? t.accent : t.outline},
                         {u"borderWidth"_s, selected ? 1.6 : 1.0},
                         {u"iconName"_s, selected ? u"check"_s : u"add"_s},
                         {u"iconColor"_s, selected ? t.accent : t.textSecondary},
                         {u"textColor"_s, selected ? t.accent : t.textPrimary},
                         {u"fontWeight"_s, selected ? 800 : 600},
                     }});
    }
    _quickNotesModel->setRows(rows);
}

} // namespace qorva
