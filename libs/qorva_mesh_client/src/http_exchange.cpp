/*
 * Carries one HTTP request from sending to a single recorded ending, driven by the event loop.
 * `start` builds the shared transfer, connects the reply's signals to it and arms the limits; the
 * signals then move body bytes from the reply into `pending`, and the first way of ending is the
 * one kept. The handles read that state or wait on its latch, so they stay usable after the reply
 * is deleted. The reply's connections share ownership of the transfer, while the timers hold it
 * weakly.
 */
#include "http_exchange.h"

#include "utils/awaitables.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <chrono>
#include <utility>

namespace qorva {

namespace detail {

// The state of one exchange, shared by its handles and by the reply's connections.
struct HttpTransfer {
    enum class Ending { running, invalid, finished, deadline, stalled, tooLarge, abandoned };

    Scheduler* scheduler = nullptr;
    // Turns null when the reply is destroyed, by its manager or after `onFinished`, so the
    // handlers test it before they touch the reply.
    QPointer<QNetworkReply> reply;
    std::optional<qint64> cap;
    std::optional<Scheduler::Duration> totalLimit;
    std::optional<Scheduler::Duration> inactivityLimit;
    // 0 means that no timer is pending; a timer's callback sets its id back to 0 before it ends
    // the exchange, so a fired timer is not cancelled.
    Scheduler::TimerId deadlineTimer = 0;
    Scheduler::TimerId inactivityTimer = 0;

    Ending ending = Ending::running;
    QByteArray pending; // arrived, not taken
    // Counts the whole body, including bytes `takeBody` has already removed, so the cap applies to
    // the total and not to what is waiting.
    qint64 received = 0;
    bool statusKnown = false;
    int status = 0;
    QByteArray contentType;
    std::optional<qint64> contentLength;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    QString errorText;

    // The one coroutine waiting, and whether body bytes wake it or only the end.
    std::shared_ptr<WaitLatch> waiter;
    bool waiterWantsData = false;

    bool ended() const { return ending != Ending::running; }

    // The latch is moved out before it fires: it fires once, and the slot is free for the next
    // wait.
    void wake() {
        if (waiter && (ended() || (waiterWantsData && !pending.isEmpty())))
            std::exchange(waiter, {})->fire();
    }

    // The scheduler is touched for a pending timer only; an exchange made without `start` has a
    // null scheduler and both ids at 0.
    void cancelTimers() {
        for (Scheduler::TimerId* timer : {&deadlineTimer, &inactivityTimer}) {
            if (*timer != 0)
                scheduler->cancel(*timer);
            *timer = 0;
        }
    }

    // The first way of ending wins; the timers go at once.
    void end(Ending how) {
        if (ended())
            return;
        // Set before `wake`, which looks at `ended()` to decide whether a coroutine waiting for
        // the end may resume.
        ending = how;
        cancelTimers();
        wake();
    }

    // Ends it for `how` and stops the transfer.
    void stop(Ending how) {
        if (ended())
            return;
        // The ending is recorded before the abort, because `abort` makes the reply emit
        // `finished`. `onFinished` then finds the exchange ended and only releases the reply; in
        // the other order a deadline would be reported as a cancelled transfer.
        end(how);
        if (reply && reply->isRunning())
            reply->abort();
    }

    // Needs a live reply. It runs when the headers arrive and again at the end, since a transfer
    // that fails early may never announce headers; the status then stays unknown and reads 0.
    void readHead() {
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        statusKnown = code.isValid();
        status = statusKnown ? code.toInt() : 0;
        contentType = reply->rawHeader("Content-Type");
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        contentLength = length.isValid() ? std::optional<qint64>(length.toLongLong()) : std::nullopt;
    }

    // Takes what the reply holds, at most one byte past the cap; true when it stays within it.
    bool readBody() {
        if (!reply->isOpen()) // aborted: nothing more to read
            return !cap || received <= *cap;
        // The extra byte is what reveals an overrun. With a cap of 100 and 90 bytes received it
        // asks for 11: if 10 come the total is 100 and passes, if 11 come it is 101 and fails.
        const QByteArray chunk = cap ? reply->read(*cap + 1 - received) : reply->readAll();
        pending += chunk;
        received += chunk.size();
        return !cap || received <= *cap;
    }

    // Called once at the start and again after each arrival of bytes, so the limit measures the
    // gap between pieces and not the whole transfer.
    void restartInactivity(const std::weak_ptr<HttpTransfer>& self) {
        if (!inactivityLimit)
            return;
        if (inactivityTimer != 0)
            scheduler->cancel(inactivityTimer);
        inactivityTimer = scheduler->singleShot(*inactivityLimit, [self] {
            if (const auto transfer = self.lock()) {
                transfer->inactivityTimer = 0;
                transfer->stop(Ending::stalled);
            }
        });
    }

    void onHead() {
        if (ended() || !reply)
            return;
        readHead();
        // Compares the announced length before the body is read, so an oversized answer is stopped
        // without taking it in.
        if (cap && contentLength && *contentLength > *cap)
            stop(Ending::tooLarge);
    }

    void onData(const std::weak_ptr<HttpTransfer>& self) {
        if (ended() || !reply)
            return;
        const qint64 before = received;
        if (!readBody()) {
            stop(Ending::tooLarge);
            return;
        }
        // A signal that brought no bytes is not progress: it neither extends the inactivity limit
        // nor wakes the waiter.
        if (received == before)
            return;
        restartInactivity(self);
        wake();
    }

    // Reached after a normal end, a network failure and an abort alike. If a limit or the cap has
    // already ended the exchange, the recorded ending stands and only the reply is released.
    void onFinished() {
        if (!reply)
            return;
        if (!ended()) {
            readHead();
            // Drains what is left before the ending is set, since the reply is about to be deleted
            // and later reads would find nothing.
            const bool withinCap = readBody();
            networkError = reply->error();
            errorText = reply->errorString();
            end(withinCap ? Ending::finished : Ending::tooLarge);
        }
        // Deferred because this usually runs inside one of the reply's own signals. The
        // `destroyed` signal that follows calls `end` again, which changes nothing by then.
        reply->deleteLater();
    }

    // `kind` starts as failed, so the branches that set only `error` are failures. The limits and
    // the cap are dereferenced without a test because each of those endings can arise only when
    // its value was set.
    HttpOutcome outcome() const {
        HttpOutcome outcome;
        const auto ms = [](Scheduler::Duration d) {
            return QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
        };
        switch (ending) {
        case Ending::running:
            outcome.error = QStringLiteral("the exchange is still running");
            break;
        case Ending::invalid:
            outcome.error = QStringLiteral("invalid address");
            break;
        case Ending::deadline:
            outcome.kind = HttpOutcome::Kind::timedOut;
            outcome.error = QStringLiteral("no complete answer within %1 ms").arg(ms(*totalLimit));
            break;
        case Ending::stalled:
            outcome.kind = HttpOutcome::Kind::stalled;
            outcome.error = QStringLiteral("nothing received for %1 ms").arg(ms(*inactivityLimit));
            break;
        case Ending::tooLarge:
            outcome.error = QStringLiteral("answer larger than %1 bytes").arg(*cap);
            break;
        case Ending::abandoned:
            outcome.error = QStringLiteral("request abandoned");
            break;
        case Ending::finished: {
            const int code = static_cast<int>(networkError);
            // 1..199: transport and proxy failures (refused, closed before the end, cancelled);
            // the higher codes only restate the HTTP status.
            if (!statusKnown || (code > 0 && code < 200)) {
                outcome.error = errorText;
                break;
            }
            // A 404 comes with network error 203, so it counts as answered with status 404 and the
            // text in `replyError`. A connection closed early is error 2 and fails, even if a 200
            // status line had arrived.
            outcome.kind = HttpOutcome::Kind::answered;
            outcome.status = status;
            outcome.body = pending;
            outcome.contentType = contentType;
            if (code != 0)
                outcome.replyError = errorText;
            break;
        }
        }
        return outcome;
    }
};

} // namespace detail

using detail::HttpTransfer;

// Marked as ended from the outset, so waits return at once and `abort` does nothing, though there
// is no reply or scheduler behind it.
HttpExchange::HttpExchange() : _transfer(std::make_shared<HttpTransfer>()) {
    _transfer->ending = HttpTransfer::Ending::invalid;
}

HttpExchange::HttpExchange(std::shared_ptr<HttpTransfer> transfer) : _transfer(std::move(transfer)) {}

HttpExchange HttpExchange::start(QNetworkAccessManager& manager, Scheduler& scheduler, HttpRequest request) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->scheduler = &scheduler;
    transfer->cap = request.maxBodyBytes;
    transfer->totalLimit = request.totalLimit;
    transfer->inactivityLimit = request.inactivityLimit;
    // Checked before anything is sent: no reply and no timer exist for an invalid address.
    if (!request.url.isValid()) {
        transfer->ending = HttpTransfer::Ending::invalid;
        return HttpExchange(std::move(transfer));
    }

    QNetworkRequest sent(request.url);
    if (request.maxRedirects > 0) {
        sent.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::NoLessSafeRedirectPolicy);
        sent.setMaximumRedirectsAllowed(request.maxRedirects);
    } else {
        // A redirect would carry the request's headers to another host: a 3xx is the answer.
        sent.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    }
    for (const auto& [name, value] : std::as_const(request.headers))
        sent.setRawHeader(name.toUtf8(), value.toUtf8());

    QNetworkReply* reply = request.verb == "GET" && request.body.isEmpty()
                               ? manager.get(sent)
                               : manager.sendCustomRequest(sent, request.verb, request.body);
    transfer->reply = reply;
    const std::weak_ptr<HttpTransfer> weak = transfer;
    // These lambdas keep the transfer alive for as long as the reply exists, so an exchange goes
    // on even if its handle is dropped. The transfer points back only through a QPointer, which
    // avoids an ownership cycle.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [transfer] { transfer->onHead(); });
    QObject::connect(reply, &QIODevice::readyRead, reply, [transfer, weak] { transfer->onData(weak); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [transfer] { transfer->onFinished(); });
    // Covers a manager deleted in mid-transfer: its replies go with it, and whoever waits is woken
    // with the abandoned ending.
    QObject::connect(reply, &QObject::destroyed,
                     [transfer] { transfer->end(HttpTransfer::Ending::abandoned); });
    if (request.totalLimit)
        transfer->deadlineTimer = scheduler.singleShot(*request.totalLimit, [weak] {
            if (const auto t = weak.lock()) {
                t->deadlineTimer = 0;
                t->stop(HttpTransfer::Ending::deadline);
            }
        });
    transfer->restartInactivity(weak);
    // A reply that finished before the connections were made will not signal again, so its end is
    // taken here.
    if (reply->isFinished())
        transfer->onFinished();
    return HttpExchange(std::move(transfer));
}

// QCoro tasks start eagerly, so the request goes out on the call itself. The manager and the
// scheduler are used only before the first suspension, and the handle lives in the coroutine's
// frame.
QCoro::Task<HttpOutcome> HttpExchange::perform(QNetworkAccessManager& manager, Scheduler& scheduler,
                                               HttpRequest request) {
    const HttpExchange exchange = start(manager, scheduler, std::move(request));
    co_await exchange.waitForEnd();
    co_return exchange.outcome();
}

// Works on all replies that are children of the manager, whoever started them. The list is taken
// first, as an abort runs handlers while the loop is under way.
void HttpExchange::abortAll(QNetworkAccessManager& manager) {
    const QList<QNetworkReply*> replies = manager.findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies)
        if (reply->isRunning())
            reply->abort();
}

// One coroutine may wait at a time: a new wait takes over the single waiter slot. The local copy
// of the pointer keeps the transfer alive even if the handle goes during the wait.
QCoro::Task<> HttpExchange::waitForData() const {
    const std::shared_ptr<HttpTransfer> transfer = _transfer;
    if (transfer->ended() || !transfer->pending.isEmpty())
        co_return;
    auto latch = std::make_shared<WaitLatch>();
    transfer->waiter = latch;
    transfer->waiterWantsData = true;
    co_await latch->wait();
}

QCoro::Task<> HttpExchange::waitForEnd() const {
    const std::shared_ptr<HttpTransfer> transfer = _transfer;
    if (transfer->ended())
        co_return;
    auto latch = std::make_shared<WaitLatch>();
    transfer->waiter = latch;
    // Arriving bytes do not wake this wait; they collect in `pending` until the end.
    transfer->waiterWantsData = false;
    co_await latch->wait();
}

bool HttpExchange::ended() const {
    return _transfer->ended();
}

int HttpExchange::status() const {
    return _transfer->status;
}

QByteArray HttpExchange::contentType() const {
    return _transfer->contentType;
}

std::optional<qint64> HttpExchange::contentLength() const {
    return _transfer->contentLength;
}

// Leaves `pending` empty, so the next `waitForData` suspends until new bytes arrive or the
// exchange ends.
QByteArray HttpExchange::takeBody() {
    return std::exchange(_transfer->pending, {});
}

HttpOutcome HttpExchange::outcome() const {
    return _transfer->outcome();
}

// Goes through the reply and not through `stop`, so the exchange ends by way of `onFinished` with
// Qt's cancellation error and its text. Without a running reply there is no such signal, and the
// ending is set directly.
void HttpExchange::abort() {
    if (_transfer->ended())
        return;
    if (_transfer->reply && _transfer->reply->isRunning())
        _transfer->reply->abort();
    else
        _transfer->end(HttpTransfer::Ending::abandoned);
}

} // namespace qorva
