#pragma once

// The order in which the client handles what the master sends. A large input (a snapshot) is
// read on a worker thread; whatever arrives while it is read waits behind it, so the client's
// state goes through the same steps, in the same order, as if every input had been handled on
// its arrival.
//
// Each input takes a place: `reserve` for one still being read (filled later with the work that
// applies it), `runInOrder` for one that is ready. A place's work runs on the thread of the
// owner once every place before it has run or was given up.

#include <QtGlobal>

#include <deque>
#include <functional>
#include <memory>

namespace qorva {

class InboundOrder {
public:
    using Ticket = quint64;
    using Work = std::function<void()>;

    InboundOrder() = default;
    InboundOrder(const InboundOrder&) = delete;
    InboundOrder& operator=(const InboundOrder&) = delete;
    // Gives up every place left (their `dropped` callbacks run).
    ~InboundOrder();

    // A place for an input still being read.
    Ticket reserve();
    // The work of a reserved place; it runs at once when no place before it waits. `dropped`
    // runs instead when the place is given up before its turn. A ticket given up already, or
    // unknown, is ignored.
    void fill(Ticket ticket, Work run, Work dropped = {});
    // The place is given up; the places behind it run as soon as they can.
    void drop(Ticket ticket);
    // Runs `run` now when no place waits, else behind the last place.
    void runInOrder(Work run);
    // Gives up every place (on dispose).
    void clear();

    // True while some place has not run yet.
    bool waiting() const { return !_places.empty(); }
    qsizetype size() const { return static_cast<qsizetype>(_places.size()); }

private:
    struct Place {
        Ticket ticket = 0;
        bool ready = false;
        Work run;
        Work dropped;
    };
    void _drain();

    std::deque<Place> _places;
    Ticket _next = 1;
    bool _draining = false;
    // Cleared when the owner goes away inside a place's work.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace qorva
