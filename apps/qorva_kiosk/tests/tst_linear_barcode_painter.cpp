// The ticket's bar pattern: module widths from the barcode text's code units, and the bars that
// a canvas of a given size gets, always from the left edge.
#include "screens/linear_barcode_painter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <numeric>

using namespace qorva;

using Bars = QList<QPair<int, int>>; // start and width, in modules
Q_DECLARE_METATYPE(Bars)

class TestLinearBarcodePainter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moduleWidths_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("widths");
        const QList<int> guard = {2, 1, 1, 2};
        // K is 75: 75 & 3 = 3, bit 2 clear, bit 3 set, bit 5 clear; 0 (48) and 1 (49) have bit 5.
        QTest::newRow("K001") << "K001"
                              << guard + QList<int>{4, 1, 2, 1, 1, 1, 1, 2, 1, 1, 1, 2, 2, 1, 1, 2} + guard;
        // 4 is 52 (bit 2 set), 2 is 50 (50 & 3 = 2).
        QTest::newRow("K42") << "K42" << guard + QList<int>{4, 1, 2, 1, 1, 2, 1, 2, 3, 1, 1, 2} + guard;
        QTest::newRow("empty: the guards alone") << "" << guard + guard;
        // P is 80: only bits 4 and 6, which play no part.
        QTest::newRow("bits 4 and 6 ignored") << "P" << guard + QList<int>{1, 1, 1, 1} + guard;
        // U+062C (1580 = 0b11000101100): & 3 = 0, bit 2 set, bit 3 set, bit 5 set.
        QTest::newRow("Arabic letter") << QString(QChar(0x062C)) << guard + QList<int>{1, 2, 2, 2} + guard;
        // A character outside the BMP is two code units (0xD83D 0xDE00).
        QTest::newRow("surrogate pair")
            << QString::fromUcs4(U"\U0001F600") << guard + QList<int>{2, 2, 2, 2, 1, 1, 1, 1} + guard;
    }
    void moduleWidths() {
        QFETCH(QString, code);
        QFETCH(QList<int>, widths);
        QCOMPARE(LinearBarcodePainter::moduleWidths(code), widths);
    }

    void moduleTotals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("modules");
        QTest::addColumn<int>("bars");
        QTest::newRow("K001") << "K001" << 36 << 12;
        QTest::newRow("K42") << "K42" << 33 << 10;
    }
    void moduleTotals() {
        QFETCH(QString, code);
        QFETCH(int, modules);
        QFETCH(int, bars);
        const QList<int> widths = LinearBarcodePainter::moduleWidths(code);
        QCOMPARE(std::accumulate(widths.begin(), widths.end(), 0), modules);
        QCOMPARE(LinearBarcodePainter::barRects(code, QSizeF(230, 46)).size(), bars);
    }

    void barRectsAtTicketWidth_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("modules");
        QTest::addColumn<Bars>("bars");
        QTest::newRow("K001") << "K001" << 36 << Bars{{0, 2},  {3, 1},  {6, 4},  {11, 2}, {14, 1}, {16, 1},
                                                      {19, 1}, {21, 1}, {24, 2}, {27, 1}, {30, 2}, {33, 1}};
        QTest::newRow("K42") << "K42" << 33 << Bars{{0, 2},  {3, 1},  {6, 4},  {11, 2}, {14, 1},
                                                    {17, 1}, {20, 3}, {24, 1}, {27, 2}, {30, 1}};
    }
    void barRectsAtTicketWidth() {
        QFETCH(QString, code);
        QFETCH(int, modules);
        QFETCH(Bars, bars);
        const double module = 230.0 / modules;
        const QList<QRectF> rects = LinearBarcodePainter::barRects(code, QSizeF(230, 46));
        QCOMPARE(rects.size(), bars.size());
        for (qsizetype i = 0; i < rects.size(); ++i) {
            QCOMPARE(rects[i].x(), bars[i].first * module);
            QCOMPARE(rects[i].width(), bars[i].second * module);
            QCOMPARE(rects[i].y(), 0.0);
            QCOMPARE(rects[i].height(), 46.0);
        }
        // The pattern ends with a space of 2 modules at the right edge.
        QCOMPARE(rects.last().right(), 230 - 2 * module);
    }

    void emptyCanvasHasNoBars() {
        QVERIFY(LinearBarcodePainter::barRects(QStringLiteral("K001"), QSizeF(0, 46)).isEmpty());
        QVERIFY(LinearBarcodePainter::barRects(QStringLiteral("K001"), QSizeF(230, 0)).isEmpty());
    }

    // What the item paints: the dark bars at the left, nothing in the closing space.
    void paintsLeftToRight() {
        LinearBarcodePainter item;
        item.setCode(QStringLiteral("K001"));
        item.setSize(QSizeF(360, 46)); // 10 pixels a module
        QImage image(360, 46, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        item.paint(&painter);
        painter.end();
        const QRgb bar = LinearBarcodePainter::kBarColor;
        for (int y : {0, 23, 45}) {
            QCOMPARE(image.pixel(5, y), bar);           // start guard bar, modules 0-1
            QCOMPARE(image.pixel(25, y), 0xFFFFFFFFu);  // space, module 2
            QCOMPARE(image.pixel(75, y), bar);          // K's 4-wide bar, modules 6-9
            QCOMPARE(image.pixel(335, y), bar);         // last bar, module 33
            QCOMPARE(image.pixel(345, y), 0xFFFFFFFFu); // closing space
            QCOMPARE(image.pixel(355, y), 0xFFFFFFFFu);
        }
    }
};

QTEST_MAIN(TestLinearBarcodePainter)
#include "tst_linear_barcode_painter.moc"
