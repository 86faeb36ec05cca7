/*
 * Runs log lines through QorvaSatelliteClient::_maskCredentialPatterns and compares the whole
 * result, so a surviving token and an over-eager replacement both fail. The data function builds
 * one lease token and puts it in a URL query, a bearer header and plain prose; two more rows must
 * come back unchanged. Qt Test calls the test body once per row, and the body fetches its columns
 * by the names declared there.
 */
#include "models/lan_lease_token.h"
#include "qorva_satellite_client.h"

#include <QTest>

using namespace qorva;

class TestClientLogRedaction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secretsNeverReachALogLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        LanLeaseToken lease;
        lease.deviceId = QStringLiteral("kiosk-1");
        lease.clientName = QStringLiteral("Chez Nous");
        lease.validUntilMs = 1893456000000;
        // Taken from the real encoder, so a change of token format that the mask does not follow
        // shows up here.
        const QString token = lease.encodeToken();
        QTest::newRow("websocket url")
            << QStringLiteral("WebSocket error: ws://10.0.0.2:8089/ws?token=%1&app_type=kiosk").arg(token)
            << QStringLiteral("WebSocket error: ws://10.0.0.2:8089/ws?token=***&app_type=kiosk");
        QTest::newRow("header") << QStringLiteral("sent Authorization: Bearer %1").arg(token)
                                << QStringLiteral("sent Authorization: Bearer ***");
        // No key or scheme announces the token in this row.
        QTest::newRow("bare token") << QStringLiteral("lease %1 refused").arg(token)
                                    << QStringLiteral("lease *** refused");
        QTest::newRow("paths and device ids kept")
            << QStringLiteral("cache at /home/kiosk/.local/share/Qorva/QorvaKiosk/qorva_media_cache for "
                              "9b2f4c1e-3d5a-4f6b-8c7d-0e1f2a3b4c5d")
            << QStringLiteral("cache at /home/kiosk/.local/share/Qorva/QorvaKiosk/qorva_media_cache for "
                              "9b2f4c1e-3d5a-4f6b-8c7d-0e1f2a3b4c5d");
        QTest::newRow("ordinary text kept")
            << QStringLiteral("Auth connection error (192.168.1.20:8089): Connection refused")
            << QStringLiteral("Auth connection error (192.168.1.20:8089): Connection refused");
    }
    void secretsNeverReachALogLine() {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(QorvaSatelliteClient::_maskCredentialPatterns(line), expected);
    }
};

QTEST_GUILESS_MAIN(TestClientLogRedaction)
#include "tst_client_log_redaction.moc"
