#pragma once

// Work run on a worker thread of the global pool, awaited from the UI thread: `co_await
// runOffThread(work)` resumes on the awaiting thread with work's result. The work must touch
// nothing that the UI thread changes meanwhile: it takes its inputs by value.

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

namespace qorva {

template <class Work> QFuture<std::invoke_result_t<Work&>> runOffThread(Work work) {
    using Result = std::invoke_result_t<Work&>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

// Lets go of `value` on a worker thread: the last reference to a large document is released
// there, so its destruction does not hold up the UI thread.
template <class T> void releaseOffThread(std::shared_ptr<T> value) {
    if (!value || value.use_count() > 1)
        return;
    QThreadPool::globalInstance()->start([value = std::move(value)]() mutable { value.reset(); });
}

} // namespace qorva
