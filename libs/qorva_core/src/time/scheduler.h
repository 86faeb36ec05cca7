#pragma once

#include "time/date_time.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace qorva {

// The one seam through which code reads the clock and arms timers. The program uses
// QtScheduler; tests use ManualScheduler and advance virtual time.
class Scheduler {
public:
    using TimerId = quint64;
    using Duration = std::chrono::microseconds;

    virtual ~Scheduler() = default;

    // Current local time.
    virtual DateTime now() const = 0;
    qint64 nowMillis() const { return now().millisSinceEpoch(); }

    // Runs `callback` once after `delay`. The id is never 0.
    virtual TimerId singleShot(Duration delay, std::function<void()> callback) = 0;
    // Runs `callback` every `period`, first after one period.
    virtual TimerId periodic(Duration period, std::function<void()> callback) = 0;
    // Cancels a timer; an unknown or already fired id is ignored.
    virtual void cancel(TimerId id) = 0;
    virtual bool isActive(TimerId id) const = 0;

    // The process-wide real scheduler.
    static Scheduler& system();
};

class QtScheduler final : public Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;
    DateTime now() const override;
    TimerId singleShot(Duration delay, std::function<void()> callback) override;
    TimerId periodic(Duration period, std::function<void()> callback) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;

private:
    TimerId start(Duration interval, bool repeat, std::function<void()> callback);
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Virtual time: nothing fires until `advance` moves the clock past a timer's due time.
// Timers due at the same moment fire in the order they were armed.
class ManualScheduler final : public Scheduler {
public:
    explicit ManualScheduler(DateTime start = DateTime::fromLocalFields(2026, 3, 14, 12, 0, 0).value());

    DateTime now() const override { return _now; }
    TimerId singleShot(Duration delay, std::function<void()> callback) override;
    TimerId periodic(Duration period, std::function<void()> callback) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;

    // Moves time forward, firing every timer that falls due on the way, in time order.
    void advance(Duration by);
    // Sets the wall clock without firing anything (a clock jump).
    void setNow(DateTime t) { _now = t; }
    int pendingCount() const { return static_cast<int>(_timers.size()); }

private:
    struct Timer {
        qint64 due;
        Duration period;
        bool repeat;
        std::function<void()> callback;
    };
    TimerId _nextId = 1;
    DateTime _now;
    std::map<TimerId, Timer> _timers;
};

} // namespace qorva
