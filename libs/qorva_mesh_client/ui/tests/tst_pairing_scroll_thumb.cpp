#include "qorva_pairing_theme.h"

#include <QTest>

using qorva::QorvaPairingTheme;

// The pairing screen's scroll bar: the thumb's length and place over its track, and where a press
// or a drag takes the view.
class TestPairingScrollThumb : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thumb_data() {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("trackLength");
        QTest::addColumn<double>("thumbSize");
        QTest::addColumn<double>("thumbPosition");
        // A 16 wide bar over a 400 long track: the thumb is never shorter than 16 / 400.
        QTest::newRow("half shown, at the top") << 0.5 << 0.0 << 400.0 << 0.5 << 0.0;
        QTest::newRow("half shown, at the end") << 0.5 << 0.5 << 400.0 << 0.5 << 0.5;
        QTest::newRow("a sliver shown, at its middle") << 0.01 << 0.495 << 400.0 << 0.04 << 0.48;
        QTest::newRow("a sliver shown, at the end") << 0.01 << 0.99 << 400.0 << 0.04 << 0.96;
        QTest::newRow("overscrolled past the end") << 0.5 << 0.7 << 400.0 << 0.5 << 0.5;
        QTest::newRow("overscrolled past the top") << 0.5 << -0.2 << 400.0 << 0.5 << 0.0;
        QTest::newRow("all shown") << 1.0 << 0.0 << 400.0 << 1.0 << 0.0;
        QTest::newRow("content shorter than the view") << 1.4 << 0.3 << 400.0 << 1.0 << 0.0;
        QTest::newRow("a track shorter than the bar is wide") << 0.2 << 0.4 << 10.0 << 1.0 << 0.0;
        QTest::newRow("no track yet") << 0.2 << 0.4 << 0.0 << 0.2 << 0.4;
    }
    void thumb() {
        QFETCH(double, size);
        QFETCH(double, position);
        QFETCH(double, trackLength);
        QFETCH(double, thumbSize);
        QFETCH(double, thumbPosition);
        const double shownSize = QorvaPairingTheme::scrollThumbSize(size, trackLength, 16);
        QCOMPARE(shownSize, thumbSize);
        QVERIFY(qAbs(QorvaPairingTheme::scrollThumbPosition(position, size, shownSize) - thumbPosition) <
                1e-9);
    }

    void pressAndDrag_data() {
        QTest::addColumn<double>("at");
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("grab");
        QTest::addColumn<double>("start");
        // On the thumb: the spot pressed stays under the finger, so the view does not move.
        QTest::newRow("on the thumb") << 0.3 << 0.2 << 0.25 << 0.1 << 0.2;
        // Beside it: the thumb's middle comes under the finger.
        QTest::newRow("below the thumb") << 0.8 << 0.2 << 0.25 << 0.125 << 0.675;
        QTest::newRow("above the thumb") << 0.1 << 0.5 << 0.25 << 0.125 << 0.0;
        QTest::newRow("near the end") << 0.99 << 0.2 << 0.25 << 0.125 << 0.75;
    }
    void pressAndDrag() {
        QFETCH(double, at);
        QFETCH(double, position);
        QFETCH(double, size);
        QFETCH(double, grab);
        QFETCH(double, start);
        const double offset = QorvaPairingTheme::scrollGrabOffset(at, position, size);
        QVERIFY(qAbs(offset - grab) < 1e-9);
        QVERIFY(qAbs(QorvaPairingTheme::scrollStartAt(at - offset, size) - start) < 1e-9);
    }

    void dragBeyondTheTrack() {
        QCOMPARE(QorvaPairingTheme::scrollStartAt(-0.3, 0.25), 0.0);
        QCOMPARE(QorvaPairingTheme::scrollStartAt(0.9, 0.25), 0.75);
        // Nothing to scroll: the view stays at its start.
        QCOMPARE(QorvaPairingTheme::scrollStartAt(0.4, 1.2), 0.0);
    }
};

QTEST_MAIN(TestPairingScrollThumb)
#include "tst_pairing_scroll_thumb.moc"
