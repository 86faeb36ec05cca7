// The shell's rules that compare times or measure the screen: the five logo taps within 3000 ms,
// the rhythm of move reports and the low-reach spacer.
#include "controllers/kiosk_step.h"
#include "screens/kiosk_activity_observer.h"
#include "screens/kiosk_logo_tap_window.h"
#include "screens/kiosk_shell_layout.h"

#include "time/scheduler.h"

#include <QSignalSpy>
#include <QTest>

using namespace qorva;
using namespace std::chrono_literals;

namespace {

// A fixed start keeps the tests independent of the real clock. Only differences from this moment
// matter to the checks.
const DateTime kStart = DateTime::fromLocalFields(2026, 3, 14, 12, 0, 0).value();

// DateTime counts in microseconds here, hence the factor: at(3001) is 3 001 000 microseconds after
// the start.
DateTime at(qint64 ms) {
    return kStart.addMicros(ms * 1000);
}

} // namespace

class TestKioskShellRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---------------------------------------------------------------- logo taps

    // Tap times in ms; the tap that opens the sheet, or -1.
    void logoTaps_data() {
        QTest::addColumn<QList<qint64>>("taps");
        // An index into the list of taps, not a time: 4 stands for the fifth tap.
        QTest::addColumn<int>("opensAt");
        QTest::newRow("five quick taps") << QList<qint64>{0, 100, 200, 300, 400} << 4;
        QTest::newRow("fifth at 3000 ms") << QList<qint64>{0, 1000, 2000, 2500, 3000} << 4;
        // Together with the row before it this fixes the limit: a span of exactly 3000 ms still
        // opens, one millisecond more doesn't.
        QTest::newRow("fifth at 3001 ms") << QList<qint64>{0, 1000, 2000, 2500, 3001} << -1;
        QTest::newRow("four, a pause of 3.5 s, one") << QList<qint64>{0, 100, 200, 300, 3800} << -1;
        // Shows that the window slides. At 3001 the tap at 0 is too old, leaving 2000, 2100, 2200
        // and 3001. The tap at 3002 is then the fifth within 1002 ms. Starting over from zero at
        // 3001 would never open here.
        QTest::newRow("the first dropped, the sixth opens")
            << QList<qint64>{0, 2000, 2100, 2200, 3001, 3002} << 5;
        QTest::newRow("four taps") << QList<qint64>{0, 1, 2, 3} << -1;
    }
    void logoTaps() {
        QFETCH(QList<qint64>, taps);
        QFETCH(int, opensAt);
        KioskLogoTapWindow window;
        int opened = -1;
        for (int i = 0; i < taps.size(); ++i) {
            if (window.registerTap(at(taps[i]))) {
                // Fails if a second tap in the same list reports an opening, which the final
                // comparison alone would not show.
                QCOMPARE(opened, -1);
                opened = i;
            }
        }
        QCOMPARE(opened, opensAt);
    }

    // 3000.999 ms is 3000 whole milliseconds: still inside the window.
    void logoTapWindowInWholeMilliseconds() {
        KioskLogoTapWindow window;
        for (qint64 ms : {0, 1000, 2000, 2500})
            QVERIFY(!window.registerTap(at(ms)));
        // The span is cut down to whole milliseconds before it is compared. Comparing microseconds
        // would put this tap 999 past the limit.
        QVERIFY(window.registerTap(kStart.addMicros(3000999)));
    }

    // Five taps open once; the count then starts from zero.
    void logoTapsStartAgainAfterOpening() {
        ManualScheduler clock(kStart);
        KioskLogoTapCounter counter;
        counter.setScheduler(&clock);
        QSignalSpy requested(&counter, &KioskLogoTapCounter::supervisorRequested);
        for (int i = 0; i < 5; ++i) {
            clock.advance(100ms);
            QCOMPARE(counter.tap(), i == 4);
        }
        QCOMPARE(requested.count(), 1);
        // Without a fresh count the sixth tap would open again at once, since the four before it
        // are only 400 ms old. So four taps must pass quietly and the fifth opens.
        for (int i = 0; i < 4; ++i) {
            clock.advance(100ms);
            QVERIFY(!counter.tap());
        }
        QCOMPARE(requested.count(), 1);
        clock.advance(100ms);
        QVERIFY(counter.tap());
        QCOMPARE(requested.count(), 2);
    }

    // ---------------------------------------------------------------- move reports

    // Moves every 200 ms from 0 to 3000 ms, the first move of the shell at 0: reports at 0,
    // 1000, 2000 and 3000 only.
    void movesAtMostOncePerSecond() {
        KioskMoveThrottle throttle;
        QList<qint64> reported;
        for (qint64 ms = 0; ms <= 3000; ms += 200)
            if (throttle.acceptMove(at(ms)))
                reported.append(ms);
        QCOMPARE(reported, (QList<qint64>{0, 1000, 2000, 3000}));
    }

    // 999.999 ms counts as 999 whole milliseconds and is refused. The refused move must not become
    // the new reference: if it did, the move at 1000 ms would come one microsecond after it and be
    // refused too.
    void moveIntervalInWholeMilliseconds() {
        KioskMoveThrottle throttle;
        QVERIFY(throttle.acceptMove(at(0)));
        QVERIFY(!throttle.acceptMove(kStart.addMicros(999999)));
        QVERIFY(throttle.acceptMove(at(1000)));
        QCOMPARE(throttle.lastReport(), at(1000));
    }

    // ---------------------------------------------------------------- low-reach spacer

    void lowReachSpacer_data() {
        QTest::addColumn<bool>("lowReach");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("step");
        QTest::addColumn<double>("height");
        // The spacer is 26 % of the screen height with a cap of 380. Here 1920 × 0.26 = 499.2 is
        // cut to 380, while 1200 gives 312 and 720 gives 187.2.
        QTest::newRow("portrait totem, clamped to 380") << true << QSize(1080, 1920) << "catalog" << 380.0;
        QTest::newRow("off") << false << QSize(1080, 1920) << "catalog" << 0.0;
        QTest::newRow("attract step") << true << QSize(1080, 1920) << "attract" << 0.0;
        QTest::newRow("success step") << true << QSize(1080, 1920) << "success" << 380.0;
        QTest::newRow("landscape") << true << QSize(1920, 1080) << "payment" << 0.0;
        // The height has to be greater than the width; equal sides get no spacer.
        QTest::newRow("square is not portrait") << true << QSize(900, 900) << "catalog" << 0.0;
        QTest::newRow("720 high") << true << QSize(600, 720) << "orderType" << 187.2;
        // 720 is the smallest height with a spacer. One less drops it to 0 rather than to a
        // slightly smaller value.
        QTest::newRow("below 720") << true << QSize(500, 719) << "orderType" << 0.0;
        QTest::newRow("share within range") << true << QSize(800, 1200) << "cartReview" << 312.0;
        // A step name that isn't recognised gives 0, even though the switch and the screen would
        // qualify.
        QTest::newRow("unknown step") << true << QSize(1080, 1920) << "nowhere" << 0.0;
    }
    void lowReachSpacer() {
        QFETCH(bool, lowReach);
        QFETCH(QSize, screen);
        QFETCH(QString, step);
        QFETCH(double, height);
        QCOMPARE(KioskShellLayout::lowReachSpacerHeight(lowReach, screen.width(), screen.height(), step),
                 height);
    }
};

QTEST_GUILESS_MAIN(TestKioskShellRules)
#include "tst_kiosk_shell_rules.moc"
