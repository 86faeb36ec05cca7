/*
 * Runs callbacks once or repeatedly, either on Qt timers driven by the event loop or on a virtual
 * clock moved by hand. Both schedulers hand out increasing ids and keep pending timers in a map,
 * and a timer counts as active exactly while its entry exists. A one-shot entry is removed before
 * its callback runs, so the callback sees its own id as inactive and may arm or cancel timers.
 */
#include "time/scheduler.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <unordered_map>

namespace qorva {

Scheduler& Scheduler::system() {
    static QtScheduler instance;
    return instance;
}

struct QtScheduler::Impl {
    TimerId nextId = 1;
    // A QPointer turns null if its timer is deleted elsewhere, hence the check in `cancel`.
    std::unordered_map<TimerId, QPointer<QTimer>> timers;
};

QtScheduler::QtScheduler() : _impl(std::make_unique<Impl>()) {}

QtScheduler::~QtScheduler() {
    // Deleting a timer drops its connection, whose lambda holds `this`.
    for (auto& [id, timer] : _impl->timers)
        delete timer.data();
}

DateTime QtScheduler::now() const {
    return DateTime::now();
}

Scheduler::TimerId QtScheduler::start(Duration interval, bool repeat, std::function<void()> callback) {
    const TimerId id = _impl->nextId++;
    auto* timer = new QTimer();
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeat);
    // Truncates to whole milliseconds: 1500 microseconds become 1 ms, and 900 become 0.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(interval).count();
    timer->setInterval(static_cast<int>(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
    // The timer is also the context object, so the connection ends with it.
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, repeat, cb = std::move(callback)]() {
        if (!repeat) {
            auto it = _impl->timers.find(id);
            if (it != _impl->timers.end()) {
                // This runs inside the timer's own signal, so deletion must wait for the event
                // loop.
                it->second->deleteLater();
                _impl->timers.erase(it);
            }
        }
        cb();
    });
    _impl->timers.emplace(id, timer);
    timer->start();
    return id;
}

Scheduler::TimerId QtScheduler::singleShot(Duration delay, std::function<void()> callback) {
    return start(delay, false, std::move(callback));
}

Scheduler::TimerId QtScheduler::periodic(Duration period, std::function<void()> callback) {
    return start(period, true, std::move(callback));
}

void QtScheduler::cancel(TimerId id) {
    auto it = _impl->timers.find(id);
    if (it == _impl->timers.end())
        return;
    if (it->second) {
        // Stops at once, since `deleteLater` takes effect only later.
        it->second->stop();
        it->second->deleteLater();
    }
    _impl->timers.erase(it);
}

bool QtScheduler::isActive(TimerId id) const {
    return _impl->timers.count(id) != 0;
}

ManualScheduler::ManualScheduler(DateTime start) : _now(start) {}

Scheduler::TimerId ManualScheduler::singleShot(Duration delay, std::function<void()> callback) {
    const TimerId id = _nextId++;
    // A negative delay counts as zero: the timer is due now but waits for the next `advance`, even
    // one of zero length.
    _timers.emplace(id, Timer{_now.microsSinceEpoch() + std::max<qint64>(0, delay.count()), delay, false,
                              std::move(callback)});
    return id;
}

Scheduler::TimerId ManualScheduler::periodic(Duration period, std::function<void()> callback) {
    const TimerId id = _nextId++;
    // A zero period would never move `due` forward and `advance` would loop forever, so the
    // minimum is 1 microsecond.
    const Duration p = period.count() > 0 ? period : Duration(1);
    _timers.emplace(id, Timer{_now.microsSinceEpoch() + p.count(), p, true, std::move(callback)});
    return id;
}

void ManualScheduler::cancel(TimerId id) {
    _timers.erase(id);
}

bool ManualScheduler::isActive(TimerId id) const {
    return _timers.count(id) != 0;
}

void ManualScheduler::advance(Duration by) {
    const qint64 target = _now.microsSinceEpoch() + std::max<qint64>(0, by.count());
    for (;;) {
        // Earliest due timer; ties go to the lower (earlier armed) id.
        auto next = _timers.end();
        // Searched afresh each round, because the last callback may have added or removed timers.
        for (auto it = _timers.begin(); it != _timers.end(); ++it)
            if (it->second.due <= target && (next == _timers.end() || it->second.due < next->second.due))
                next = it;
        if (next == _timers.end())
            break;
        // The callback sees its due time as now, and timers it arms count from there. With period
        // 3, advancing by 10 from 0 fires at 3, 6 and 9 and leaves the clock at 10.
        _now = DateTime::fromMicrosSinceEpoch(next->second.due, _now.isUtc());
        // Copied because the entry may be erased before or during the call.
        std::function<void()> callback = next->second.callback;
        if (next->second.repeat)
            next->second.due += next->second.period.count();
        else
            _timers.erase(next);
        callback();
    }
    _now = DateTime::fromMicrosSinceEpoch(target, _now.isUtc());
}

} // namespace qorva
