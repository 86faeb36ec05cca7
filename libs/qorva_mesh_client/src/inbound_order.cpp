/*
 * Runs work strictly in the order of the places: one that is neither filled nor dropped holds up
 * those behind it. `fill`, `drop` and `runInOrder` change the deque and then call `_drain`, whose
 * loop takes each place off the front before running its work, so that work may call back into
 * this object.
 */
#include "inbound_order.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace qorva {

InboundOrder::~InboundOrder() {
    *_alive = false;
    clear();
}

InboundOrder::Ticket InboundOrder::reserve() {
    const Ticket ticket = _next++;
    _places.push_back(Place{ticket, false, {}, {}});
    return ticket;
}

void InboundOrder::fill(Ticket ticket, Work run, Work dropped) {
    const auto it = std::find_if(_places.begin(), _places.end(),
                                 [ticket](const Place& place) { return place.ticket == ticket; });
    if (it == _places.end() || it->ready)
        return;
    it->ready = true;
    it->run = std::move(run);
    it->dropped = std::move(dropped);
    _drain();
}

void InboundOrder::drop(Ticket ticket) {
    const auto it = std::find_if(_places.begin(), _places.end(),
                                 [ticket](const Place& place) { return place.ticket == ticket; });
    if (it == _places.end())
        return;
    Work dropped = std::move(it->dropped);
    _places.erase(it);
    if (dropped)
        dropped();
    _drain();
}

void InboundOrder::runInOrder(Work run) {
    // The deque can be empty while the last place's work is still running, so `_draining` is
    // tested too.
    if (_places.empty() && !_draining) {
        run();
        return;
    }
    _places.push_back(Place{_next++, true, std::move(run), {}});
    _drain();
}

void InboundOrder::clear() {
    // Emptied first, so a callback that adds a place does not disturb this loop.
    std::deque<Place> places = std::exchange(_places, {});
    for (Place& place : places)
        if (place.dropped)
            place.dropped();
}

void InboundOrder::_drain() {
    if (_draining)
        return;
    _draining = true;
    // This copy outlives the object, which a place's work may destroy.
    const std::shared_ptr<bool> alive = _alive;
    // Also when a place's work throws; not when the owner went away inside it.
    const auto done = qScopeGuard([this, &alive] {
        if (*alive)
            _draining = false;
    });
    while (!_places.empty() && _places.front().ready) {
        Work run = std::move(_places.front().run);
        _places.pop_front();
        if (run)
            run();
        if (!*alive)
            return;
    }
}

} // namespace qorva
