/*
 * Compares each named group's current values with the ones last announced, and emits signals for
 * the groups that differ.
 */
#include "utils/qorva_change_notifier.h"

namespace qorva {

QorvaChangeNotifier::QorvaChangeNotifier(QObject* parent) : QObject(parent) {}

QorvaChangeNotifier::~QorvaChangeNotifier() = default;

void QorvaChangeNotifier::dispose() {
    if (_disposed)
        return;
    // Set before the hook runs, so a dispose or a notification from inside the hook returns at
    // once.
    _disposed = true;
    _onDispose();
}

void QorvaChangeNotifier::_addGroup(Groups bit, std::function<void()> emit,
                                    std::function<QVariantList()> read) {
    Group group;
    group.bit = bit;
    group.emit = std::move(emit);
    // This first reading is the baseline, so adding a group emits nothing.
    group.last = read();
    group.read = std::move(read);
    _groups.push_back(std::move(group));
}

void QorvaChangeNotifier::_safeNotifyListeners(Groups groups) {
    if (_disposed)
        return;
    _beforeNotify(groups);
    // By index: a listener may notify again from inside a signal.
    for (std::size_t i = 0; i < _groups.size(); ++i) {
        if ((_groups[i].bit & groups) == 0)
            continue;
        QVariantList now = _groups[i].read();
        if (now == _groups[i].last)
            continue;
        // Stored before the emit: a listener that notifies again then compares against the new
        // values and does not repeat this signal.
        _groups[i].last = std::move(now);
        _groups[i].emit();
        // A listener may have disposed the notifier during the emit; neither the later groups nor
        // changed() may follow.
        if (_disposed)
            return;
    }
    Q_EMIT changed();
}

} // namespace qorva
