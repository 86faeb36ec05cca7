// Authentication against the fake master: the lease, the master's refusals, time limits,
// overlapping attempts, disconnect and the end of the link.
#include "client_rig.h"

#include "utils/base64url.h"
#include "utils/qorva_currency.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QWebSocket>

#include <memory>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

struct Fixture : ClientRig {
    Fixture() : ClientRig({.withMaster = true}) {}

    // A lease in euros.
    LanLeaseToken lease(const QString& clientName = QStringLiteral("Chez Lease")) const {
        LanLeaseToken l = ClientRig::lease(clientName);
        l.currencySymbol = QStringLiteral("€");
        return l;
    }
    Json lastAuthBody() const {
        return master.lastRequest(QStringLiteral("/api/mesh/auth")).value().json().value_or(Json());
    }
};

// A JSON text value as text; anything else in its JSON form between angle brackets.
QString textValue(const Json& value) {
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return u'<' + QString::fromStdString(dumpJson(value)) + u'>';
}

} // namespace

class TestNetClientAuth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QorvaCurrency::currentSymbol() = QStringLiteral("DH"); }

    void acceptedAuthenticationConnects() {
        Fixture f;
        const LanLeaseToken lease = f.lease();
        Json answer = f.accepted(lease);
        answer["store_name"] = "  Chez Nour ";
        answer["currency_symbol"] = " MAD ";
        answer["snapshot"] = J(R"({"products": [{"id": 1, "label": "Tajine"}], "kiosk_tpe_enabled": 1})");
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(answer));
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);

        QVERIFY(QCoro::waitFor(f->connectToMaster(QStringLiteral(" 127.0.0.1 "), f.master.port())));
        QCOMPARE(f->connectionState(), SatelliteConnectionState::connected);
        QCOMPARE(f->lastErrorCode(), std::nullopt);
        QCOMPARE(f->masterIp(), std::optional<QString>(QStringLiteral("127.0.0.1")));
        QCOMPARE(f->storeName(), QStringLiteral("Chez Nour"));
        QCOMPARE(f->currencySymbol(), QStringLiteral("MAD"));
        QCOMPARE(QorvaCurrency::currentSymbol(), QStringLiteral("MAD"));
        QCOMPARE(f->products().size(), 1);
        QCOMPARE(f->kioskTpeEnabled(), true);
        QCOMPARE(f->lease()->clientName, QStringLiteral("Chez Lease"));
        QCOMPARE(changed.size(), 2); // authenticating, connected

        // Persisted: the token in the credential store only, the master in the preferences.
        QCOMPARE(f.credentials->stored(), std::optional<QString>(lease.encodeToken()));
        QCOMPARE(f.prefs->getString(QStringLiteral("qorva_mesh_kiosk_master_ip")),
                 QStringLiteral("127.0.0.1"));
        QCOMPARE(f.prefs->getInt(QStringLiteral("qorva_mesh_kiosk_master_port")), qint64(f.master.port()));
        QVERIFY(!f.prefs->contains(QStringLiteral("qorva_mesh_kiosk_lease_token")));

        // What the kiosk sent.
        const FakeHttpRequest auth = f.master.lastRequest(QStringLiteral("/api/mesh/auth")).value();
        QCOMPARE(auth.method, QByteArray("POST"));
        QCOMPARE(auth.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(!auth.hasHeader("Authorization"));
        const Json body = auth.json().value();
        QCOMPARE(keysOf(body), QStringList({QStringLiteral("device_id"), QStringLiteral("device_name"),
                                            QStringLiteral("app_type"), QStringLiteral("pairing_code"),
                                            QStringLiteral("station_filter")}));
        QCOMPARE(QString::fromStdString(body["device_id"].get<std::string>()), f->deviceId());
        QCOMPARE(textValue(body["device_name"]), QStringLiteral("Borne Qorva"));
        QCOMPARE(textValue(body["app_type"]), QStringLiteral("kiosk"));
        QVERIFY(body["pairing_code"].is_null());
        QVERIFY(body["station_filter"].is_null());

        // The WebSocket carries the lease in its query only.
        QCOMPARE(f.master.webSocketClientCount(), 1);
        const FakeHttpRequest ws = f.master.webSocketHandshakes().value(0);
        QCOMPARE(ws.path, QStringLiteral("/ws"));
        QVERIFY(!ws.hasHeader("Authorization"));
        QCOMPARE(ws.query, QStringLiteral("token=") +
                               QString::fromLatin1(QUrl::toPercentEncoding(lease.encodeToken())) +
                               QStringLiteral("&app_type=kiosk&device_id=") + f->deviceId() +
                               QStringLiteral("&device_name=Borne+Qorva"));
    }

    // The kitchen-station filter rides in the WebSocket query too, form-encoded, last.
    void webSocketQueryCarriesTheStationFilter() {
        Fixture f;
        f->_stationFilter = QStringLiteral("bar & grill");
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(f.accepted(f.lease())));
        QVERIFY(f.connectAndLink());
        const QString query = f.master.webSocketHandshakes().value(0).query;
        QVERIFY2(query.endsWith(QStringLiteral("&device_name=Borne+Qorva&station_filter=bar+%26+grill")),
                 qPrintable(query));
        // No message of the master may be larger than an HTTP answer.
        QCOMPARE(f->_webSocket->maxAllowedIncomingMessageSize(),
                 quint64(QorvaSatelliteClient::kMaxAnswerBytes));
        QCOMPARE(f->_webSocket->maxAllowedIncomingFrameSize(),
                 quint64(QorvaSatelliteClient::kMaxAnswerBytes));
    }

    // A lease token whose JSON nests millions deep (5 MB) is not a lease: the client reads it
    // without going down its brackets.
    void deeplyNestedLeaseTokenIsNoLease() {
        Fixture f;
        const int depth = 2'500'000;
        QByteArray json = "{\"device_id\":";
        json += QByteArray(depth, '[') + QByteArray(depth, ']') + '}';
        Json answer = Json::object();
        answer["lease_token"] = base64UrlEncode(json).toStdString();
        // An unreadable snapshot ends the attempt before the link opens (with that token in
        // its address).
        answer["snapshot"] = J(R"({"kiosk_auto_reset_seconds": "60"})");
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(answer));
        QStringList lines;
        LogCapture capture(lines, QStringLiteral("[QorvaSatelliteClient] Auth connection error"), false);
        QVERIFY(!f.connect());
        QCOMPARE(f->lease(), std::nullopt);
        QCOMPARE(f->lastErrorCode(), QStringLiteral("NETWORK_ERROR"));
        QCOMPARE(lines.size(), 1);
    }

    // A preferences file that cannot be written: the accepted lease stays in memory and the
    // failure is logged.
    void persistingToAnUnwritableFileIsLogged() {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ClientRig f(
            {.preferencesFile = dir.filePath(QStringLiteral("blocker/prefs.ini")), .withMaster = true});
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(ClientRig::accepted(
                                                                   f.lease(QStringLiteral("Chez Nour")))));
        QStringList lines;
        LogCapture capture(lines, QStringLiteral("[QorvaSatelliteClient] Failed persisting lease: "));
        QVERIFY(f.connect());
        QCOMPARE(lines, QStringList{QStringLiteral("[QorvaSatelliteClient] Failed persisting lease: the "
                                                   "preferences file could not be written")});
        QVERIFY(f->lease().has_value());
        // Nothing after the failed write was stored: the credential store stays empty.
        QCOMPARE(f.credentials->stored(), std::nullopt);
    }

    void authBody_data() {
        QTest::addColumn<QString>("pairingCode");
        QTest::addColumn<bool>("giveCode");
        QTest::addColumn<QString>("sentCode");
        QTest::addColumn<QString>("heldToken");
        QTest::newRow("no code") << "" << false << ""
                                 << "";
        QTest::newRow("blank code") << "   " << true << ""
                                    << "";
        QTest::newRow("six digits") << " 123456 " << true << "123456"
                                    << "";
        QTest::newRow("held lease") << "" << false << ""
                                    << "old-token";
    }
    void authBody() {
        QFETCH(QString, pairingCode);
        QFETCH(bool, giveCode);
        QFETCH(QString, sentCode);
        QFETCH(QString, heldToken);
        Fixture f;
        if (!heldToken.isEmpty())
            f->_leaseToken = heldToken;
        f->_stationFilter = QStringLiteral("bar");
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::empty(500));
        f.connect(giveCode ? std::optional<QString>(pairingCode) : std::nullopt);
        const Json body = f.lastAuthBody();
        if (sentCode.isEmpty())
            QVERIFY(body.at("pairing_code").is_null());
        else
            QCOMPARE(textValue(body.at("pairing_code")), sentCode);
        QCOMPARE(textValue(body.at("station_filter")), QStringLiteral("bar"));
        QCOMPARE(body.contains("existing_lease_token"), !heldToken.isEmpty());
        if (!heldToken.isEmpty())
            QCOMPARE(textValue(body.at("existing_lease_token")), heldToken);
    }

    // 201 is 200; an answer without a lease connects without one and leaves the stored token.
    void answerWithoutLease() {
        Fixture f;
        f.credentials->setStored(QStringLiteral("stored-before"));
        f->_leaseToken = QStringLiteral("stored-before");
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(Json::object(), 201));
        QVERIFY(f.connect());
        QCOMPARE(f->connectionState(), SatelliteConnectionState::connected);
        QCOMPARE(f->lease(), std::nullopt);
        QCOMPARE(f->_leaseToken, std::nullopt);
        QCOMPARE(f.credentials->stored(), std::optional<QString>(QStringLiteral("stored-before")));
        QCOMPARE(f.master.lastWebSocketQuery().queryItemValue(QStringLiteral("token")), QString());
        QVERIFY(f.master.lastWebSocketQuery().hasQueryItem(QStringLiteral("token")));
    }

    // The lease comes from the object; the bearer is the token text the master sent.
    void leaseObjectAndOpaqueTokenText() {
        Fixture f;
        Json answer = Json::object();
        answer["lease_token"] = "  opaque-token ";
        answer["lease"] = f.lease(QStringLiteral("Objet")).toJson();
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(answer));
        f.master.setResponse(QStringLiteral("/api/snapshot"), FakeHttpResponse::json(Json::object()));
        QVERIFY(f.connect());
        QCOMPARE(f->lease()->clientName, QStringLiteral("Objet"));
        QCOMPARE(f->storeName(), QStringLiteral("Objet"));
        QCOMPARE(f->currencySymbol(), QStringLiteral("€"));
        QCOMPARE(f.credentials->stored(), std::optional<QString>(QStringLiteral("opaque-token")));
        QCOMPARE(f.master.lastWebSocketQuery().queryItemValue(QStringLiteral("token")),
                 QStringLiteral("opaque-token"));

        QCoro::waitFor(f->refreshSnapshot());
        const FakeHttpRequest snapshot = f.master.lastRequest(QStringLiteral("/api/snapshot")).value();
        QCOMPARE(snapshot.header("Authorization"), QByteArray("Bearer opaque-token"));
        QCOMPARE(snapshot.header("X-Qorva-App-Type"), QByteArray("kiosk"));
        QCOMPARE(snapshot.header("X-Qorva-Device-Id"), f->deviceId().toUtf8());
        QCOMPARE(snapshot.header("Content-Type"), QByteArray("application/json"));
    }

    void refusals_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<SatelliteConnectionState>("state");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        using S = SatelliteConnectionState;
        QTest::newRow("401 empty body") << 401 << QByteArray() << S::disconnected << "HTTP_401"
                                        << "Accès refusé par la caisse principale (HTTP 401).";
        QTest::newRow("403 pairing, lower case")
            << 403 << QByteArray(R"({"error_code": " pairing_required "})") << S::pairingRequired
            << "PAIRING_REQUIRED"
            << "Code d'appairage requis par la caisse principale. Saisissez le code à 6 chiffres affiché "
               "dans Qorva POS.";
        QTest::newRow("401 code after null error_code")
            << 401 << QByteArray(R"({"error_code": null, "code": "INVALID_PAIRING_CODE"})")
            << S::pairingRequired << "INVALID_PAIRING_CODE"
            << "Code d'appairage incorrect ou expiré. Vérifiez le code affiché sur la caisse principale.";
        QTest::newRow("403 error key with the master's text")
            << 403 << QByteArray(R"({"error": "LOCKED", "error_message": "Caisse fermée"})")
            << S::disconnected << "LOCKED"
            << "Caisse fermée";
        QTest::newRow("empty message hides error_message")
            << 401 << QByteArray(R"({"code": "X", "message": "", "error_message": "caché"})")
            << S::disconnected << "X"
            << "Accès refusé par la caisse principale (HTTP 401).";
        QTest::newRow("500 with a message")
            << 500 << QByteArray(R"({"message": " Maintenance "})") << S::disconnected << "HTTP_500"
            << "Maintenance";
        QTest::newRow("404 without message")
            << 404 << QByteArray("<html>nope</html>") << S::disconnected << "HTTP_404"
            << "Réponse inattendue de la caisse principale (HTTP 404).";
    }
    void refusals() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(SatelliteConnectionState, state);
        QFETCH(QString, code);
        QFETCH(QString, message);
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::jsonText(body, status));
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        QVERIFY(!f.connect());
        QCOMPARE(f->connectionState(), state);
        QCOMPARE(f->lastErrorCode(), std::optional<QString>(code));
        QCOMPARE(f->lastErrorMessage(), std::optional<QString>(message));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(f.master.webSocketConnectionCount(), 0);
        QVERIFY(!f.prefs->contains(QStringLiteral("qorva_mesh_kiosk_master_ip")));
    }

    void deviceRevokedKeepsTheTokenInMemoryOnly() {
        Fixture f;
        f.credentials->setStored(QStringLiteral("revoked-token"));
        f->_leaseToken = QStringLiteral("revoked-token");
        f.master.setResponse(QStringLiteral("/api/mesh/auth"),
                             FakeHttpResponse::json(J(R"({"error_code": "DEVICE_REVOKED"})"), 403));
        QSignalSpy revocations(f.client.get(), &QorvaSatelliteClient::revocationMessage);
        QVERIFY(!f.connect());
        QCOMPARE(f->connectionState(), SatelliteConnectionState::revoked);
        QCOMPARE(f->lastErrorMessage(),
                 std::optional<QString>(QStringLiteral("Cet appareil a été révoqué par la caisse principale. "
                                                       "Demandez une réautorisation dans Qorva POS.")));
        QCOMPARE(f.credentials->stored(), std::nullopt);
        QCOMPARE(f->_leaseToken, std::optional<QString>(QStringLiteral("revoked-token")));
        QTRY_COMPARE(revocations.size(), 1);
        QCOMPARE(revocations[0][0].toString(), *f->lastErrorMessage());

        // The retry presents the token still held in memory.
        f.connect();
        QCOMPARE(textValue(f.lastAuthBody().at("existing_lease_token")), QStringLiteral("revoked-token"));
    }

    void noAnswerTimesOutAtEightSeconds() {
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::noAnswer());
        QCoro::Task<bool> attempt = f->connectToMaster(QStringLiteral(" 127.0.0.1"), f.master.port());
        QVERIFY(f.master.waitForRequests(QStringLiteral("/api/mesh/auth")));
        f.scheduler.advance(7999ms);
        QTest::qWait(50);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::authenticating);
        f.scheduler.advance(1ms);
        QVERIFY(!QCoro::waitFor(attempt));
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        QCOMPARE(f->lastErrorCode(), std::optional<QString>(QStringLiteral("TIMEOUT")));
        QCOMPARE(f->lastErrorMessage(),
                 std::optional<QString>(
                     QStringLiteral("Délai dépassé en contactant la caisse principale (127.0.0.1:") +
                     QString::number(f.master.port()) +
                     QStringLiteral("). Vérifiez que Qorva POS est ouvert.")));
    }

    // A body that stops half-way is part of the 8 s too.
    void stalledBodyTimesOut() {
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/mesh/auth"),
                             FakeHttpResponse::json(f.accepted(f.lease())).stalledAfter(10));
        QCoro::Task<bool> attempt = f.client->connectToMaster(FakeMaster::host(), f.master.port());
        QVERIFY(f.master.waitForRequests(QStringLiteral("/api/mesh/auth")));
        QTest::qWait(100);
        f.scheduler.advance(8s);
        QVERIFY(!QCoro::waitFor(attempt));
        QCOMPARE(f->lastErrorCode(), std::optional<QString>(QStringLiteral("TIMEOUT")));
        QCOMPARE(f->lease(), std::nullopt);
    }

    void networkFailures_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("nobody listening") << "stopped";
        QTest::newRow("connection closed") << "closed";
        QTest::newRow("invalid utf-8") << "charset";
        QTest::newRow("announced body too large") << "huge";
    }
    void networkFailures() {
        QFETCH(QString, kind);
        Fixture f;
        const quint16 port = f.master.port();
        if (kind == u"stopped")
            f.master.stop();
        else if (kind == u"closed")
            f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::closeConnection());
        else if (kind == u"charset")
            f.master.setResponse(QStringLiteral("/api/mesh/auth"),
                                 FakeHttpResponse::jsonText(QByteArray("{\"store_name\": \"caf\xE9\"}")));
        else
            f.master.setResponse(
                QStringLiteral("/api/mesh/auth"),
                FakeHttpResponse::jsonText("{}").withHeader("Content-Length", "100000000000"));
        QTest::ignoreMessage(
            QtDebugMsg,
            QRegularExpression(
                QStringLiteral("^\\[QorvaSatelliteClient\\] Auth connection error \\(127\\.0\\.0\\.1:%1\\): ")
                    .arg(port)));
        QVERIFY(!QCoro::waitFor(f->connectToMaster(FakeMaster::host(), port)));
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        QCOMPARE(f->lastErrorCode(), std::optional<QString>(QStringLiteral("NETWORK_ERROR")));
        QCOMPARE(
            f->lastErrorMessage(),
            std::optional<QString>(QStringLiteral("Impossible de joindre la caisse principale (127.0.0.1:") +
                                   QString::number(port) +
                                   QStringLiteral("). Vérifiez le réseau local Wi-Fi / Ethernet.")));
        QCOMPARE(f->storeName(), QStringLiteral("Qorva POS"));
    }

    // The lease is kept; the link is not opened.
    void unreadableSnapshotInTheAnswer() {
        Fixture f;
        Json answer = f.accepted(f.lease());
        answer["snapshot"] =
            J(R"({"store_name": "Avant", "modifier_groups": [{"id": "g", "is_required": "oui"}]})");
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(answer));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("Auth connection error")));
        QVERIFY(!f.connect());
        QCOMPARE(f->lastErrorCode(), std::optional<QString>(QStringLiteral("NETWORK_ERROR")));
        QCOMPARE(f->storeName(), QStringLiteral("Avant"));
        QVERIFY(f->lease().has_value());
        QVERIFY(f.credentials->stored().has_value());
        QCOMPARE(f.master.webSocketConnectionCount(), 0);
    }

    // A redirect would carry the pairing code to another host.
    void redirectIsNotFollowed() {
        Fixture f;
        FakeMaster elsewhere;
        QVERIFY(elsewhere.start());
        elsewhere.setResponse(QStringLiteral("/api/mesh/auth"),
                              FakeHttpResponse::json(f.accepted(f.lease())));
        f.master.setResponse(QStringLiteral("/api/mesh/auth"),
                             FakeHttpResponse::empty(307).withHeader(
                                 "Location", elsewhere.url(QStringLiteral("/api/mesh/auth")).toEncoded()));
        QVERIFY(!f.connect(QStringLiteral("123456")));
        QCOMPARE(f->lastErrorCode(), std::optional<QString>(QStringLiteral("HTTP_307")));
        QTest::qWait(50);
        QCOMPARE(elsewhere.requestCount(), 0);
    }

    void refusedHostsNeverReachAUrl_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("blank") << "   ";
        QTest::newRow("path") << "127.0.0.1/api";
        QTest::newRow("credentials") << "user@127.0.0.1";
        QTest::newRow("space") << "caisse principale";
        QTest::newRow("bad dotted") << "127.0.0.300";
        QTest::newRow("octal-looking dotted") << "010.0.0.1";
        QTest::newRow("hex part") << "0x7f.1";
        QTest::newRow("empty label") << "pos..local";
    }
    void refusedHostsNeverReachAUrl() {
        QFETCH(QString, address);
        Fixture f;
        QVERIFY(!QCoro::waitFor(f->connectToMaster(address, f.master.port())));
        QCOMPARE(f->lastErrorCode(), std::optional<QString>(QStringLiteral("INVALID_IP")));
        QCOMPARE(f->lastErrorMessage(),
                 std::optional<QString>(
                     QStringLiteral("Veuillez saisir une adresse IP valide pour la caisse principale.")));
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        QCOMPARE(f.master.requestCount(), 0);
    }

    void webSocketRefused() {
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(f.accepted(f.lease())));
        f.master.setWebSocketRefusal(FakeHttpResponse::empty(403));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("WebSocket connect failed: ")));
        QVERIFY(!f.connect());
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        QCOMPARE(f->lastErrorCode(), std::optional<QString>(QStringLiteral("WS_CONNECT_FAILED")));
        QCOMPARE(f->lastErrorMessage(),
                 std::optional<QString>(
                     QStringLiteral(
                         "Authentification réussie mais impossible d'ouvrir la liaison temps réel WebSocket "
                         "(127.0.0.1:") +
                     QString::number(f.master.port()) + QStringLiteral(").")));
        QVERIFY(f.credentials->stored().has_value());
    }

    void webSocketTimesOutAtEightSeconds() {
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(f.accepted(f.lease())));
        f.master.setWebSocketRefusal(FakeHttpResponse::noAnswer());
        QCoro::Task<bool> attempt = f->connectToMaster(FakeMaster::host(), f.master.port());
        QVERIFY(f.master.waitForRequests(QStringLiteral("/ws")));
        f.scheduler.advance(7999ms);
        QTest::qWait(50);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::authenticating);
        f.scheduler.advance(1ms);
        QVERIFY(!QCoro::waitFor(attempt));
        QCOMPARE(f->lastErrorCode(), std::optional<QString>(QStringLiteral("WS_CONNECT_FAILED")));
    }

    // The later attempt wins: an answer for an older one changes no state, token or preference.
    void laterAttemptWins() {
        Fixture f;
        FakeMaster second;
        QVERIFY(second.start());
        const LanLeaseToken firstLease = f.lease(QStringLiteral("Premier"));
        const LanLeaseToken secondLease = f.lease(QStringLiteral("Second"));
        f.master.setResponse(QStringLiteral("/api/mesh/auth"),
                             FakeHttpResponse::json(f.accepted(firstLease)).withDelay(300ms));
        second.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(f.accepted(secondLease)));

        QCoro::Task<bool> first = f->connectToMaster(FakeMaster::host(), f.master.port());
        QVERIFY(f.master.waitForRequests(QStringLiteral("/api/mesh/auth")));
        QVERIFY(QCoro::waitFor(f->connectToMaster(FakeMaster::host(), second.port())));
        QVERIFY(!QCoro::waitFor(first));
        QTest::qWait(100);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::connected);
        QCOMPARE(f->masterPort(), qint64(second.port()));
        QCOMPARE(f->lease()->clientName, QStringLiteral("Second"));
        QCOMPARE(f.credentials->stored(), std::optional<QString>(secondLease.encodeToken()));
        QCOMPARE(f.prefs->getInt(QStringLiteral("qorva_mesh_kiosk_master_port")), qint64(second.port()));
        QCOMPARE(f.master.webSocketConnectionCount(), 0);
    }

    void disconnectDuringAnAttempt() {
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/mesh/auth"),
                             FakeHttpResponse::json(f.accepted(f.lease())).withDelay(200ms));
        QCoro::Task<bool> attempt = f->connectToMaster(FakeMaster::host(), f.master.port());
        QVERIFY(f.master.waitForRequests(QStringLiteral("/api/mesh/auth")));
        QCoro::waitFor(f->disconnect());
        QVERIFY(!QCoro::waitFor(attempt));
        QTest::qWait(100);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        QCOMPARE(f->lease(), std::nullopt);
        QCOMPARE(f.credentials->stored(), std::nullopt);
        QCOMPARE(f->masterIp(), std::nullopt);
    }

    void disconnectWhileConnected() {
        Fixture f;
        Json answer = f.accepted(f.lease());
        answer["snapshot"] =
            J(R"({"store_name": "Chez Nour", "products": [{"id": 1}], "kiosk_tpe_enabled": true,
            "kiosk_allow_counter_pay": false, "kiosk_require_tent_number": false, "kiosk_auto_reset_seconds": 60,
            "open_table_versions": {"T1": 2}})");
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(answer));
        QVERIFY(f.connect());
        f->_lastRpcError = QStringLiteral("old");
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);

        QCoro::waitFor(f->disconnect());
        QCOMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f->lastErrorCode(), std::nullopt);
        QCOMPARE(f->lastRpcError(), std::nullopt);
        QCOMPARE(f->kioskTpeEnabled(), false);
        QCOMPARE(f->kioskAllowCounterPay(), true);
        QCOMPARE(f->kioskRequireTentNumber(), true);
        QCOMPARE(f->masterIp(), std::nullopt);
        QCOMPARE(f->masterPort(), 8089);
        QCOMPARE(f->lease(), std::nullopt);
        QVERIFY(f->openTableVersions().isEmpty());
        QVERIFY(!f.prefs->contains(QStringLiteral("qorva_mesh_kiosk_master_ip")));
        QVERIFY(!f.prefs->contains(QStringLiteral("qorva_mesh_kiosk_master_port")));
        QCOMPARE(f.credentials->stored(), std::nullopt);
        // Kept: the catalogue, the store name, the auto-reset delay; the device identity.
        QCOMPARE(f->products().size(), 1);
        QCOMPARE(f->storeName(), QStringLiteral("Chez Nour"));
        QCOMPARE(f->kioskAutoResetSeconds(), 60);
        QVERIFY(f.prefs->contains(QStringLiteral("qorva_mesh_kiosk_device_id")));
        QTRY_COMPARE(f.master.webSocketClientCount(), 0);
        QVERIFY(f->_webSocket.isNull());
    }

    void masterClosingTheLink() {
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(f.accepted(f.lease())));
        QVERIFY(f.connect());
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        f.master.closeWebSockets();
        QTRY_COMPARE(f->connectionState(), SatelliteConnectionState::disconnected);
        QTest::qWait(50);
        QCOMPARE(changed.size(), 1);
        QVERIFY(f->_webSocket.isNull());
        QCOMPARE(f->_heartbeatTimer, Scheduler::TimerId(0));
    }

    void lostLinkAfterARejectionKeepsTheState() {
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(f.accepted(f.lease())));
        QVERIFY(f.connect());
        f->_connectionState = SatelliteConnectionState::pairingRequired;
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        f.master.dropWebSockets();
        QTRY_VERIFY(f->_webSocket.isNull());
        QCOMPARE(f->connectionState(), SatelliteConnectionState::pairingRequired);
        QCOMPARE(changed.size(), 0);
    }

    void sessionRevoked() {
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(f.accepted(f.lease())));
        QVERIFY(f.connect());
        QSignalSpy revocations(f.client.get(), &QorvaSatelliteClient::revocationMessage);

        QCoro::waitFor(f->_applySessionRevoked(J(R"({"device_id": "another-kiosk"})")));
        QCOMPARE(f->connectionState(), SatelliteConnectionState::connected);
        QVERIFY(f->lease().has_value());

        QCoro::waitFor(f->_applySessionRevoked(Json::object()));
        QCOMPARE(f->connectionState(), SatelliteConnectionState::revoked);
        QCOMPARE(f->lastErrorCode(), std::optional<QString>(QStringLiteral("DEVICE_REVOKED")));
        QCOMPARE(f->lastErrorMessage(), std::optional<QString>(QStringLiteral(
                                            "Session révoquée par la caisse principale Qorva POS.")));
        QCOMPARE(f->lease(), std::nullopt);
        QCOMPARE(f->_leaseToken, std::nullopt);
        QCOMPARE(f.credentials->stored(), std::nullopt);
        QCOMPARE(f->masterIp(), std::optional<QString>(FakeMaster::host()));
        QTRY_COMPARE(f.master.webSocketClientCount(), 0);
        QTRY_COMPARE(revocations.size(), 1);

        // The next authentication presents no lease.
        f.connect();
        QVERIFY(!f.lastAuthBody().contains("existing_lease_token"));
    }

    void leaseRefreshed() {
        Fixture f;
        LanLeaseToken renewed = f.lease(QStringLiteral("Renouvelé"));
        renewed.validUntilMs += 1000;
        const QString token = renewed.encodeToken();
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        Json payload = Json::object();
        payload["lease_token"] = jsonText(QStringLiteral(" ") + token + QStringLiteral("\n"));
        QCoro::waitFor(f->_applyLeaseRefreshed(payload));
        QCOMPARE(f->lease()->validUntilMs, renewed.validUntilMs);
        QCOMPARE(f.credentials->stored(), std::optional<QString>(token));
        QCOMPARE(f->storeName(), QStringLiteral("Renouvelé"));
        QCOMPARE(changed.size(), 1);

        // A lease that cannot be read changes nothing.
        QCoro::waitFor(f->_applyLeaseRefreshed(J(R"({"lease_token": "not a lease"})")));
        QCOMPARE(f->lease()->validUntilMs, renewed.validUntilMs);
        QCOMPARE(changed.size(), 1);
    }

    void disposeWhileTheLinkOpens() {
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::json(f.accepted(f.lease())));
        f.master.setWebSocketRefusal(FakeHttpResponse::noAnswer());
        QCoro::Task<bool> attempt = f->connectToMaster(FakeMaster::host(), f.master.port());
        QVERIFY(f.master.waitForRequests(QStringLiteral("/ws")));
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        f->dispose();
        QVERIFY(!QCoro::waitFor(attempt));
        QTest::qWait(50);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(f->connectionState(), SatelliteConnectionState::authenticating);
    }

    void disposeWhileAuthenticating() {
        Fixture f;
        f.master.setResponse(QStringLiteral("/api/mesh/auth"), FakeHttpResponse::noAnswer());
        QCoro::Task<bool> attempt = f->connectToMaster(FakeMaster::host(), f.master.port());
        QVERIFY(f.master.waitForRequests(QStringLiteral("/api/mesh/auth")));
        QSignalSpy changed(f.client.get(), &QorvaSatelliteClient::changed);
        f->dispose();
        QVERIFY(!QCoro::waitFor(attempt));
        QCOMPARE(changed.size(), 0);
        QVERIFY(!QCoro::waitFor(f->connectToMaster(FakeMaster::host(), f.master.port())));
        QCOMPARE(f.master.requestCount(QStringLiteral("/api/mesh/auth")), 1);
    }

    void authHeaders() {
        Fixture f;
        auto names = [](const HttpHeaders& headers) {
            QStringList out;
            for (const auto& h : headers)
                out << h.first;
            return out;
        };
        QCOMPARE(names(f->_authHeaders(false)),
                 QStringList({QStringLiteral("X-Qorva-Device-Id"), QStringLiteral("X-Qorva-App-Type")}));
        f->_leaseToken = QStringLiteral("tok");
        const HttpHeaders all = f->_authHeaders();
        QCOMPARE(names(all),
                 QStringList({QStringLiteral("Content-Type"), QStringLiteral("X-Qorva-Device-Id"),
                              QStringLiteral("X-Qorva-App-Type"), QStringLiteral("Authorization")}));
        QCOMPARE(all[3].second, QStringLiteral("Bearer tok"));
        QCOMPARE(all[2].second, QStringLiteral("kiosk"));
    }
};

QTEST_GUILESS_MAIN(TestNetClientAuth)
#include "tst_net_client_auth.moc"
