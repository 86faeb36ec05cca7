/*
 * Checks, without drawing anything, the pure rules behind an animated title: easing curves, a
 * layout computed from height and texts, and an animation frame computed from an effect name and a
 * progress value. Qt Test runs each private slot, and a slot with a matching _data slot runs once
 * per row, fetching the columns by name. The curve checks come first because the effect rows take
 * their expected values from the same curves, so those rows test how a curve is used and not its
 * shape. No state is shared between slots, so each can run alone.
 */
#include "models/kiosk_promo_banner.h"
#include "widgets/kiosk_easing.h"
#include "widgets/kiosk_motion_title_rules.h"

#include <QTest>

#include <cmath>

using namespace qorva;

// The animated title's size steps and its entrance effects, and the curves they run on.
class TestKioskMotionTitle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void curves() {
        // Out-of-range and NaN progress must land on the start of the curve. QCOMPARE on doubles
        // is a relative comparison, so an expected 0.0 matches only an exact zero, not a tiny
        // remainder.
        for (const KioskCurve* curve :
             {&KioskEasing::easeOut, &KioskEasing::easeOutCubic, &KioskEasing::easeInCubic,
              &KioskEasing::easeInOutSine, &KioskEasing::easeOutBack}) {
            QCOMPARE(curve->transform(0), 0.0);
            QCOMPARE(curve->transform(1), 1.0);
            QCOMPARE(curve->transform(-1), 0.0);
            QCOMPARE(curve->transform(std::nan("")), 0.0);
        }
        // Each is close to its analytic form halfway.
        QVERIFY(std::abs(KioskEasing::easeOutCubic.transform(0.5) - 0.875) < 0.02);
        // The cubic forms at 0.5 give 0.5^3 = 0.125 for ease-in and 1 - 0.125 = 0.875 for
        // ease-out. The tolerances leave room for curves that only approximate these forms.
        QVERIFY(std::abs(KioskEasing::easeInCubic.transform(0.5) - 0.125) < 0.03);
        QVERIFY(std::abs(KioskEasing::easeInOutSine.transform(0.5) - 0.5) < 0.01);
        // The midpoint alone would also pass for a straight line. At 0.25 the sine form gives
        // about 0.146, well away from the linear 0.25.
        QVERIFY(std::abs(KioskEasing::easeInOutSine.transform(0.25) - (1 - std::cos(M_PI / 4)) / 2) < 0.02);
        // The back curve overshoots 1 before settling.
        double peak = 0;
        for (int i = 0; i <= 100; ++i)
            peak = std::max(peak, KioskEasing::easeOutBack.transform(i / 100.0));
        QVERIFY(peak > 1.05);
        // Monotonic curves stay monotonic.
        double last = 0;
        for (int i = 0; i <= 100; ++i) {
            const double v = KioskEasing::easeOutCubic.transform(i / 100.0);
            // Equal neighbours are accepted, so a flat stretch passes but any dip between two of
            // the 101 samples fails.
            QVERIFY(v >= last);
            last = v;
        }
    }

    void sizeSteps_data() {
        QTest::addColumn<bool>("compact");
        // A negative height stands for "no limit" because the column holds a plain double;
        // sizeSteps() turns it into an empty optional.
        QTest::addColumn<double>("height"); // below 0: unbounded
        QTest::addColumn<double>("titleSize");
        QTest::addColumn<int>("titleLines");
        QTest::addColumn<bool>("pills");
        QTest::addColumn<bool>("subtitle");
        QTest::addColumn<double>("subtitleSize");
        // Heights sit close to the steps so that a moved threshold shows up. 209 and 210 pin the
        // compact switch exactly, while 64 and 60 only show that the pills disappear somewhere
        // between them.
        QTest::newRow("unbounded") << false << -1.0 << 32.0 << 4 << true << true << 16.0;
        QTest::newRow("unbounded compact") << true << -1.0 << 14.5 << 4 << true << true << 9.5;
        QTest::newRow("tall") << false << 400.0 << 32.0 << 4 << true << true << 16.0;
        // The compact flag is false here, yet the sizes equal those of the unbounded compact row:
        // a low height alone is enough to get them.
        QTest::newRow("209 is compact") << false << 209.0 << 14.5 << 4 << true << true << 9.5;
        QTest::newRow("210 is not") << false << 210.0 << 32.0 << 4 << true << true << 16.0;
        QTest::newRow("129 small") << false << 129.0 << 14.0 << 4 << true << true << 9.5;
        QTest::newRow("89 hides the subtitle") << false << 89.0 << 14.0 << 4 << true << false << 9.5;
        QTest::newRow("80 tiny") << false << 80.0 << 13.0 << 2 << true << false << 9.5;
        QTest::newRow("64 keeps pills") << false << 64.0 << 13.0 << 2 << true << false << 9.5;
        QTest::newRow("60 hides pills") << false << 60.0 << 13.0 << 2 << false << false << 9.5;
    }
    void sizeSteps() {
        QFETCH(bool, compact);
        QFETCH(double, height);
        QFETCH(double, titleSize);
        QFETCH(int, titleLines);
        QFETCH(bool, pills);
        QFETCH(bool, subtitle);
        QFETCH(double, subtitleSize);
        // All three texts are filled in, so a hidden pill row or subtitle can only come from the
        // height.
        const auto l = KioskMotionTitleRules::layout(
            compact, height < 0 ? std::nullopt : std::optional<double>(height), QStringLiteral("NOUVEAU"),
            QStringLiteral("49 DH"), QStringLiteral("Le sous-titre"));
        QCOMPARE(l.titleSize, titleSize);
        QCOMPARE(l.titleMaxLines, titleLines);
        QCOMPARE(l.pillsShown, pills);
        QCOMPARE(l.subtitleShown, subtitle);
        QCOMPARE(l.subtitleSize, subtitleSize);
    }

    void pillsAndTexts() {
        // No badge and no price: no pill row at any height.
        QVERIFY(!KioskMotionTitleRules::layout(false, std::nullopt, {}, {}, QStringLiteral("x")).pillsShown);
        // A price alone shows its pill.
        auto price = KioskMotionTitleRules::layout(false, std::nullopt, {}, QStringLiteral("12 DH"), {});
        QVERIFY(price.pillsShown && price.priceShown && !price.badgeShown);
        // A subtitle of blanks is hidden.
        QVERIFY(
            !KioskMotionTitleRules::layout(false, std::nullopt, {}, {}, QStringLiteral("   ")).subtitleShown);
        // The cleaned badge text of emoji and blanks is empty: no badge pill.
        KioskPromoBanner banner{.id = QStringLiteral("b"),
                                .badgeText = QStringLiteral(" 🔥✨ "),
                                .priceText = QStringLiteral("9 DH")};
        // The badge goes through cleanBadgeText() before the layout sees it, so the layout's own
        // test for an empty text is what drops the pill. The price still shows.
        const auto l =
            KioskMotionTitleRules::layout(false, std::nullopt, banner.cleanBadgeText(), banner.priceText, {});
        QVERIFY(!l.badgeShown);
        QVERIFY(l.priceShown);
        // Small steps of the pills.
        const auto small = KioskMotionTitleRules::layout(false, 120.0, QStringLiteral("A"), {}, {});
        QCOMPARE(small.pillsGap, 3.0);
        QCOMPARE(small.pillPaddingV, 2.0);
        QCOMPARE(small.subtitleMaxLines, 2);
    }

    void effects_data() {
        QTest::addColumn<QString>("animation");
        QTest::addColumn<double>("v");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("translateY");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("sweep");
        // Expected values are read from the curves themselves, not from the analytic forms. The
        // rows are compared to within 1e-9, far tighter than the 0.02 or so by which a curve may
        // differ from its formula.
        const double outCubicHalf = KioskEasing::easeOutCubic.transform(0.5);
        const double outHalf = KioskEasing::easeOut.transform(0.5);
        QTest::newRow("slideUp 0") << "slideUp" << 0.0 << false << 0.0 << 22.0 << 1.0 << 0.0;
        // The offset shrinks as the opacity grows, both on one curve: with an eased value near
        // 0.875, about 0.125 * 22 = 2.75 remains.
        QTest::newRow("slideUp 0.5") << "slideUp" << 0.5 << false << outCubicHalf << (1 - outCubicHalf) * 22
                                     << 1.0 << 0.0;
        QTest::newRow("slideUp 0 compact") << "slideUp" << 0.0 << true << 0.0 << 10.0 << 1.0 << 0.0;
        QTest::newRow("slideUp 1") << "slideUp" << 1.0 << false << 1.0 << 0.0 << 1.0 << 0.0;
        QTest::newRow("fade 0") << "fade" << 0.0 << false << 0.0 << 0.0 << 1.0 << 0.0;
        QTest::newRow("fade 0.5") << "fade" << 0.5 << false << outHalf << 0.0 << 1.0 << 0.0;
        QTest::newRow("popImpact 0") << "popImpact" << 0.0 << false << 0.0 << 0.0 << 0.88 << 0.0;
        // Opacity runs ahead of the scale: at progress 0.5 it is already read at 0.7. The scale
        // starts at 0.88 and adds 0.12 times the back curve, so it can pass 1 before settling
        // there.
        QTest::newRow("popImpact 0.5") << "popImpact" << 0.5 << false << KioskEasing::easeOut.transform(0.7)
                                       << 0.0 << 0.88 + 0.12 * KioskEasing::easeOutBack.transform(0.5) << 0.0;
        QTest::newRow("popImpact 1") << "popImpact" << 1.0 << false << 1.0 << 0.0 << 1.0 << 0.0;
        // The sweep is faint at both ends, 0.28 * 0.2 = 0.056, and reaches its full 0.28 halfway.
        QTest::newRow("shimmer 0") << "shimmer" << 0.0 << false << 0.0 << 18.0 << 1.0 << 0.28 * 0.2;
        QTest::newRow("shimmer 0.5") << "shimmer" << 0.5 << true << outCubicHalf << (1 - outCubicHalf) * 8
                                     << 1.0 << 0.28;
        QTest::newRow("shimmer 1") << "shimmer" << 1.0 << false << 1.0 << 0.0 << 1.0 << 0.28 * 0.2;
        QTest::newRow("SlideUp is the default") << "SlideUp" << 0.0 << false << 0.0 << 22.0 << 1.0 << 0.0;
        // Names are case-sensitive. The compact offset of 10 and the zero sweep show the slideUp
        // fallback; the real shimmer would give 8 and 0.056.
        QTest::newRow("Shimmer is the default") << "Shimmer" << 0.0 << true << 0.0 << 10.0 << 1.0 << 0.0;
        QTest::newRow("unknown") << "bounce" << 0.0 << false << 0.0 << 22.0 << 1.0 << 0.0;
    }
    void effects() {
        QFETCH(QString, animation);
        QFETCH(double, v);
        QFETCH(bool, compact);
        QFETCH(double, opacity);
        QFETCH(double, translateY);
        QFETCH(double, scale);
        QFETCH(double, sweep);
        const auto f = KioskMotionTitleRules::frame(animation, v, compact, false);
        QVERIFY2(std::abs(f.opacity - opacity) < 1e-9, qPrintable(QString::number(f.opacity)));
        QVERIFY2(std::abs(f.translateY - translateY) < 1e-9, qPrintable(QString::number(f.translateY)));
        QVERIFY2(std::abs(f.scale - scale) < 1e-9, qPrintable(QString::number(f.scale)));
        QVERIFY2(std::abs(f.sweepOpacity - sweep) < 1e-9, qPrintable(QString::number(f.sweepOpacity)));
        // The centre runs from -0.6 at progress 0 to 1.6 at progress 1, passing 0.5 halfway. Other
        // effects leave it unchecked.
        if (animation == QLatin1String("shimmer"))
            QVERIFY(std::abs(f.sweepCenter - (2.2 * v - 0.6)) < 1e-9);
    }

    void reducedMotionIsTheLastFrame() {
        for (const char* animation : {"slideUp", "fade", "popImpact", "shimmer"}) {
            // Progress is 0, where these effects would otherwise be fully transparent, so the
            // visible result must come from the last argument. For shimmer this differs from
            // progress 1, which still has a sweep of 0.056.
            const auto f = KioskMotionTitleRules::frame(QString::fromLatin1(animation), 0.0, false, true);
            QCOMPARE(f, KioskMotionTitleFrame{});
            QCOMPARE(f.opacity, 1.0);
            QCOMPARE(f.sweepOpacity, 0.0);
        }
    }

    void replayRule() {
        // Each call compares two id and animation pairs. Changing either half alone is enough to
        // replay, and an identical pair must not.
        QVERIFY(!KioskMotionTitleRules::replays("b_0", "fade", "b_0", "fade"));
        QVERIFY(KioskMotionTitleRules::replays("b_0", "fade", "b_1", "fade"));
        QVERIFY(KioskMotionTitleRules::replays("b_0", "fade", "b_0", "shimmer"));
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display. The moc output is
// included below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestKioskMotionTitle)
#include "tst_kiosk_motion_title.moc"
