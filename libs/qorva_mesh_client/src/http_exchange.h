#pragma once

// One HTTP exchange, the way the master link, the media cache and the updater all make theirs:
// the request on a network manager of the caller's, an inactivity limit and a total limit on
// the Scheduler, no redirect unless the request asks for some, and a cap on the body that holds
// while it arrives (an announced length over it fails at once, so does the first byte past it).
//
// The body is taken from the reply as it arrives, into the exchange's own state, and the
// reply is released as soon as it ends: a caller may read the body piece by piece
// (`waitForData`, `takeBody`) or wait for the end and read the outcome (`perform`). Whoever
// waits touches only the exchange after its wait, never the manager, so the owner of the manager
// may go meanwhile: its replies go with it and the exchange ends as abandoned. The limits'
// timers are cancelled the moment the exchange ends, whichever way; the scheduler must outlive
// the manager.

#include "time/scheduler.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace qorva {

// Request headers, name and value, in the order they are sent.
using HttpHeaders = QList<QPair<QString, QString>>;

// What one exchange sends, and the limits it runs under.
struct HttpRequest {
    QByteArray verb = QByteArrayLiteral("GET");
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    // The whole exchange, from the request to the body's last byte; none: no total limit.
    std::optional<Scheduler::Duration> totalLimit;
    // The longest wait for the next piece of the body (the first one included); none: no limit.
    std::optional<Scheduler::Duration> inactivityLimit;
    // Redirects followed, never to a less safe scheme; 0: a 3xx is the answer.
    int maxRedirects = 0;
    // The most body bytes taken; none: no cap.
    std::optional<qint64> maxBodyBytes;
};

// How one exchange ended.
struct HttpOutcome {
    enum class Kind {
        answered, // a status line and the whole body
        timedOut, // the total limit ran out
        stalled,  // the inactivity limit ran out
        failed,   // no complete answer: refused, cut, cancelled, abandoned, over the cap
    };
    Kind kind = Kind::failed;
    int status = 0;         // when answered
    QByteArray body;        // when answered: what was not taken piece by piece
    QByteArray contentType; // the answer's Content-Type header
    QString error;          // when not answered
    // When answered: the network layer's complaint about an answer it read to its end (Qt
    // restates an error status this way), empty when it had none.
    QString replyError;
    bool answered() const { return kind == Kind::answered; }
};

namespace detail {
struct HttpTransfer;
}

class HttpExchange {
public:
    // No exchange: ended, failed.
    HttpExchange();

    // Sends the request on `manager` and starts its limits on `scheduler`. An invalid URL ends
    // it at once (failed, "invalid address").
    static HttpExchange start(QNetworkAccessManager& manager, Scheduler& scheduler, HttpRequest request);
    // One exchange waited to its end. Never throws.
    static QCoro::Task<HttpOutcome> perform(QNetworkAccessManager& manager, Scheduler& scheduler,
                                            HttpRequest request);
    // Ends every exchange still running on `manager` (as cancelled).
    static void abortAll(QNetworkAccessManager& manager);

    // Resumes once body bytes are waiting to be taken or the exchange has ended (at once when
    // either already holds), from the event loop.
    QCoro::Task<> waitForData() const;
    // Resumes once the exchange has ended, from the event loop.
    QCoro::Task<> waitForEnd() const;

    bool ended() const;
    // The status line and the headers have arrived; the status is 0 before.
    int status() const;
    QByteArray contentType() const;
    // The announced Content-Length; none without one.
    std::optional<qint64> contentLength() const;
    // The body bytes that arrived since the last call.
    QByteArray takeBody();
    // How it ended; a default failed outcome while it runs.
    HttpOutcome outcome() const;
    // Ends it now (as cancelled) unless it has ended.
    void abort();

private:
    explicit HttpExchange(std::shared_ptr<detail::HttpTransfer> transfer);
    std::shared_ptr<detail::HttpTransfer> _transfer;
};

} // namespace qorva
