#pragma once

// What the coroutines wait on besides QCoro's own awaitables: a one-shot latch that a signal or
// a timer fires, and a delay on the Scheduler.

#include "time/scheduler.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <utility>

namespace qorva {

// A one-shot wake-up for a coroutine (`co_await latch->wait()`): the first `fire` resumes the
// waiter from the event loop, never from inside the signal that fired it. Held in a shared_ptr
// by the waiting frame and by the connections that fire it, so that either may outlive the
// other.
class WaitLatch {
public:
    WaitLatch() = default;
    WaitLatch(const WaitLatch&) = delete;
    WaitLatch& operator=(const WaitLatch&) = delete;

    void fire() {
        if (_fired)
            return;
        _fired = true;
        if (auto handle = std::exchange(_waiter, {}))
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    bool fired() const { return _fired; }

    // The awaiter refers to the latch (QCoro copies what it awaits).
    struct Awaiter {
        WaitLatch* latch;
        bool await_ready() const noexcept { return latch->_fired; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { latch->_waiter = handle; }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{this}; }

private:
    bool _fired = false;
    std::coroutine_handle<> _waiter;
};

// Resumes the awaiting coroutine once `delay` has passed on `scheduler`, from the scheduler's
// own timer: from the event loop under QtScheduler, inside `advance` under ManualScheduler. The
// scheduler must outlive the wait.
class SchedulerDelay {
public:
    SchedulerDelay(Scheduler* scheduler, Scheduler::Duration delay) : _scheduler(scheduler), _delay(delay) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        _scheduler->singleShot(_delay, [handle]() { handle.resume(); });
    }
    void await_resume() const noexcept {}

private:
    Scheduler* _scheduler;
    Scheduler::Duration _delay;
};

} // namespace qorva
