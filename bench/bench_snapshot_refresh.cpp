// A snapshot refresh as the UI thread lives it: the longest stretch during which its event loop
// could run nothing else (no frame drawn, no touch handled), from the snapshot's arrival to the
// listeners' notification that it is applied.
//
// Two roads, at three catalogue sizes:
//   ws    the SNAPSHOT_SYNC event: the message's text handed to the client as the socket gives it
//   http  refreshSnapshot against a small local server answering GET /api/snapshot (the server
//         runs on the same thread, so its writes count in the figures; the answer carries no
//         media manifest, whose downloads are not part of a refresh)
//
// The probe runs the event loop in short turns and times each one; the hand-over itself is the
// first turn. Counters: "block_ms" the longest turn (target: under 16 ms at 5,000 products, one
// frame at 60 Hz; the median over the runs, "block_max_ms" the worst), "total_ms" arrival to notification,
// "turns" the turns it took.
#include "bench_client.h"

#include <benchmark/benchmark.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <memory>
#include <vector>

using namespace qorva;
using namespace qorva::bench;

namespace {

// Answers every GET /api/snapshot with `body`, anything else with 404; keeps connections open.
class SnapshotServer : public QObject {
public:
    explicit SnapshotServer(QByteArray answer) : _body(std::move(answer)) {
        _server.listen(QHostAddress::LocalHost, 0);
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                auto pending = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pending] {
                    pending->append(socket->readAll());
                    for (qsizetype end = pending->indexOf("\r\n\r\n"); end >= 0;
                         end = pending->indexOf("\r\n\r\n")) {
                        const bool snapshot = pending->startsWith("GET /api/snapshot ");
                        pending->remove(0, end + 4);
                        const QByteArray& body = snapshot ? _body : _notFound;
                        socket->write(
                            QByteArray(snapshot ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                            "Content-Type: application/json\r\nContent-Length: " +
                            QByteArray::number(body.size()) + "\r\n\r\n");
                        socket->write(body);
                    }
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return _server.serverPort(); }

private:
    QTcpServer _server;
    QByteArray _body;
    QByteArray _notFound = "{}";
};

struct Turns {
    double longestMs = 0;
    int count = 0;
    template <class Work> void time(Work work) {
        const auto start = Clock::now();
        work();
        longestMs = std::max(longestMs, elapsedNs(start) / 1e6);
        ++count;
    }
};

enum class Road { ws, http };

void runRefresh(benchmark::State& state, Road road) {
    const int productCount = static_cast<int>(state.range(0));
    Json snapshot = generatedSnapshot(productCount);
    if (road == Road::http)
        snapshot.erase("media_manifest");
    const QByteArray text = dumpJsonUtf8(snapshot);
    const QString message =
        QString::fromUtf8(dumpJsonUtf8(Json{{"event", "SNAPSHOT_SYNC"}, {"payload", snapshot}}));
    snapshot = Json();

    BenchClient bench;
    std::unique_ptr<SnapshotServer> server;
    if (road == Road::http) {
        server = std::make_unique<SnapshotServer>(text);
        bench.client->_masterIp = QStringLiteral("127.0.0.1");
        bench.client->_masterPort = server->port();
    }
    int notifications = 0;
    QObject::connect(bench.client.get(), &QorvaChangeNotifier::changed,
                     [&notifications] { ++notifications; });

    std::vector<double> longest;
    double total = 0;
    double turns = 0;
    for (auto _ : state) {
        const int before = notifications;
        Turns probe;
        const auto start = Clock::now();
        probe.time([&] {
            if (road == Road::ws) {
                bench.client->_handleWsMessage(message);
            } else {
                [[maybe_unused]] QCoro::Task<> refresh = bench.client->refreshSnapshot();
            }
        });
        while (notifications == before && elapsedNs(start) < 10e9)
            probe.time([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
        total += elapsedNs(start) / 1e6;
        longest.push_back(probe.longestMs);
        turns += probe.count;
        // Whatever the refresh left behind (a document released on a worker) settles untimed.
        state.PauseTiming();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.ResumeTiming();
    }
    if (bench.client->products().size() != productCount)
        state.SkipWithError("the snapshot was not applied");
    const double n = static_cast<double>(state.iterations());
    std::sort(longest.begin(), longest.end());
    state.counters["block_ms"] = longest.empty() ? 0 : longest[longest.size() / 2];
    state.counters["block_max_ms"] = longest.empty() ? 0 : longest.back();
    state.counters["total_ms"] = total / n;
    state.counters["turns"] = turns / n;
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void BM_SnapshotRefreshBlock_Ws(benchmark::State& state) {
    runRefresh(state, Road::ws);
}
void BM_SnapshotRefreshBlock_Http(benchmark::State& state) {
    runRefresh(state, Road::http);
}

} // namespace

BENCHMARK(BM_SnapshotRefreshBlock_Ws)
    ->Arg(200)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SnapshotRefreshBlock_Http)
    ->Arg(200)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
