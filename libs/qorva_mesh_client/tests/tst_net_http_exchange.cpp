// The HTTP exchange against the fake master: its two time limits on virtual time, redirects,
// the body cap while the body arrives, reading piece by piece, and its end when the manager goes.
#include "fake_master.h"
#include "http_exchange.h"
#include "time/scheduler.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

struct Fixture {
    ManualScheduler scheduler;
    FakeMaster master;
    std::unique_ptr<QNetworkAccessManager> manager = std::make_unique<QNetworkAccessManager>();

    Fixture() {
        if (!master.start())
            qFatal("the fake master did not start");
    }
    HttpRequest get(const QString& path) const {
        HttpRequest request;
        request.url = master.url(path);
        return request;
    }
    HttpExchange start(HttpRequest request) {
        return HttpExchange::start(*manager, scheduler, std::move(request));
    }
};

// Runs the event loop until body bytes wait in the exchange or it ended.
bool waitForData(const HttpExchange& exchange) {
    QCoro::Task<> wait = exchange.waitForData();
    return QTest::qWaitFor([&] { return wait.isReady(); }, 5000);
}

} // namespace

class TestNetHttpExchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The total limit counts from the request; the inactivity limit from the last piece of the
    // body. A first piece that comes 3 s in ends the first at 5 s and the second only at 8 s.
    void limitsCountFromTheirOwnStart_data() {
        QTest::addColumn<bool>("total");
        QTest::addColumn<int>("endsAt"); // seconds
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("total limit") << true << 5 << int(HttpOutcome::Kind::timedOut)
                                     << "no complete answer within 5000 ms";
        QTest::newRow("inactivity limit")
            << false << 8 << int(HttpOutcome::Kind::stalled) << "nothing received for 5000 ms";
    }
    void limitsCountFromTheirOwnStart() {
        QFETCH(bool, total);
        QFETCH(int, endsAt);
        QFETCH(int, kind);
        QFETCH(QString, error);
        Fixture f;
        f.master.setResponse(QStringLiteral("/slow"),
                             FakeHttpResponse::bytes(QByteArray(100, 'x')).withDelay(100ms).stalledAfter(10));
        HttpRequest request = f.get(QStringLiteral("/slow"));
        (total ? request.totalLimit : request.inactivityLimit) = 5s;
        HttpExchange exchange = f.start(std::move(request));
        f.scheduler.advance(3s); // before the first piece arrives
        QVERIFY(waitForData(exchange));
        QCOMPARE(exchange.takeBody(), QByteArray(10, 'x'));
        QCOMPARE(exchange.status(), 200);
        QCOMPARE(exchange.contentLength(), std::optional<qint64>(100));

        f.scheduler.advance(std::chrono::seconds(endsAt) - 3s - 1ms);
        QTest::qWait(20);
        QVERIFY(!exchange.ended());
        f.scheduler.advance(1ms);
        QVERIFY(exchange.ended()); // at once, from the timer
        QCOMPARE(f.scheduler.pendingCount(), 0);
        const HttpOutcome outcome = exchange.outcome();
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(outcome.error, error);
    }

    void redirectsOnlyWhenAsked_data() {
        QTest::addColumn<int>("maxRedirects");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("none asked: the 3xx is the answer") << 0 << 302 << QByteArray();
        QTest::newRow("followed when asked") << 5 << 200 << QByteArray("moved here");
    }
    void redirectsOnlyWhenAsked() {
        QFETCH(int, maxRedirects);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Fixture f;
        f.master.setResponse(QStringLiteral("/old"),
                             FakeHttpResponse::empty(302).withHeader("Location", "/new"));
        f.master.setResponse(QStringLiteral("/new"), FakeHttpResponse::bytes("moved here"));
        HttpRequest request = f.get(QStringLiteral("/old"));
        request.maxRedirects = maxRedirects;
        const HttpOutcome outcome = QCoro::waitFor(HttpExchange::perform(*f.manager, f.scheduler, request));
        QVERIFY2(outcome.answered(), qPrintable(outcome.error));
        QCOMPARE(outcome.status, status);
        QCOMPARE(outcome.body, body);
        QCOMPARE(f.master.requestCount(QStringLiteral("/new")), maxRedirects > 0 ? 1 : 0);
    }

    // An answer over the cap fails as soon as its length is announced or its bytes pass the cap,
    // though the transfer itself never ends.
    void capHoldsWhileTheBodyArrives_data() {
        QTest::addColumn<FakeHttpResponse>("response");
        QTest::addColumn<bool>("answered");
        QTest::newRow("announced over the cap")
            << FakeHttpResponse::bytes(QByteArray(1000, 'v')).stalledAfter(0) << false;
        QTest::newRow("past the cap without a length")
            << FakeHttpResponse::bytes(QByteArray(1000, 'v')).withoutContentLength().stalledAfter(1000)
            << false;
        QTest::newRow("exactly the cap") << FakeHttpResponse::bytes(QByteArray(100, 'v')) << true;
    }
    void capHoldsWhileTheBodyArrives() {
        QFETCH(FakeHttpResponse, response);
        QFETCH(bool, answered);
        Fixture f;
        f.master.setResponse(QStringLiteral("/big"), response);
        HttpRequest request = f.get(QStringLiteral("/big"));
        request.maxBodyBytes = 100;
        QCoro::Task<HttpOutcome> task = HttpExchange::perform(*f.manager, f.scheduler, request);
        QTRY_VERIFY(task.isReady());
        const HttpOutcome outcome = QCoro::waitFor(task);
        QCOMPARE(outcome.answered(), answered);
        if (answered)
            QCOMPARE(outcome.body, QByteArray(100, 'v'));
        else
            QCOMPARE(outcome.error, QStringLiteral("answer larger than 100 bytes"));
    }

    // Taken piece by piece, the body is whole; the outcome holds only what was not taken.
    void pieceByPiece() {
        Fixture f;
        QByteArray served;
        for (int i = 0; i < 200000; ++i)
            served.append(char('a' + i % 26));
        f.master.setResponse(QStringLiteral("/file"), FakeHttpResponse::bytes(served));
        HttpExchange exchange = f.start(f.get(QStringLiteral("/file")));
        QByteArray taken;
        while (!exchange.ended()) {
            QVERIFY(waitForData(exchange));
            taken += exchange.takeBody();
        }
        taken += exchange.takeBody();
        QCOMPARE(taken, served);
        const HttpOutcome outcome = exchange.outcome();
        QVERIFY(outcome.answered());
        QCOMPARE(outcome.body, QByteArray());
        QCOMPARE(outcome.contentType, QByteArray("application/octet-stream"));
    }

    // The manager's owner going, or closing it, ends every exchange on it at once, timers
    // included, and the one waiting is resumed.
    void endsWithItsManager_data() {
        QTest::addColumn<bool>("destroyed");
        QTest::addColumn<QString>("error");
        QTest::newRow("manager destroyed") << true << "request abandoned";
        QTest::newRow("all aborted") << false << "Operation canceled";
    }
    void endsWithItsManager() {
        QFETCH(bool, destroyed);
        QFETCH(QString, error);
        Fixture f;
        f.master.setResponse(QStringLiteral("/never"), FakeHttpResponse::noAnswer());
        HttpRequest request = f.get(QStringLiteral("/never"));
        request.totalLimit = 8s;
        request.inactivityLimit = 5s;
        QCoro::Task<HttpOutcome> task = HttpExchange::perform(*f.manager, f.scheduler, request);
        QVERIFY(f.master.waitForRequests(QStringLiteral("/never")));
        QCOMPARE(f.scheduler.pendingCount(), 2);
        if (destroyed)
            f.manager.reset();
        else
            HttpExchange::abortAll(*f.manager);
        QCOMPARE(f.scheduler.pendingCount(), 0);
        QTRY_VERIFY(task.isReady());
        const HttpOutcome outcome = QCoro::waitFor(task);
        QCOMPARE(int(outcome.kind), int(HttpOutcome::Kind::failed));
        QCOMPARE(outcome.error, error);
    }

    void invalidAddressSendsNothing() {
        Fixture f;
        HttpRequest request;
        request.url = QUrl(QStringLiteral("http://exa mple/"), QUrl::StrictMode);
        request.totalLimit = 1s;
        HttpExchange exchange = f.start(request);
        QVERIFY(exchange.ended());
        QCOMPARE(exchange.outcome().error, QStringLiteral("invalid address"));
        QCOMPARE(f.scheduler.pendingCount(), 0);
        QCOMPARE(f.master.requestCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNetHttpExchange)
#include "tst_net_http_exchange.moc"
