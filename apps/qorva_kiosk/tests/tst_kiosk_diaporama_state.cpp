/*
 * Runs a slideshow state on a hand-driven clock, so rotation, duration limits and animation rules
 * are checked to the millisecond without real waiting. Most timeline tests build a scheduler and a
 * state together, give it banners, call start(), then advance the clock to one millisecond before
 * a change and one past it. start() arms the first timer, and the timers, goToSlide() and
 * setBanners() then decide which slide is current. The remaining tests call the stateless rule
 * functions directly with plain values and compare the slide texts, paddings and opacities they
 * return.
 */
#include "widgets/kiosk_diaporama_state.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace qorva;
using namespace std::chrono_literals;

// The promo slideshow's timeline in virtual time, its rebuild rule, Ken Burns eligibility and
// layout numbers.
class TestKioskDiaporamaState : public QObject {
    Q_OBJECT

    static KioskPromoBanner
    banner(const QString& id, qint64 seconds = 6, const QString& transition = "kenBurns",
           std::optional<QString> image = QStringLiteral("https://cdn.example/a.jpg")) {
        // Only these four fields are set; the rest, such as the title and the fit, keep the
        // defaults of the banner type until a test changes them.
        return KioskPromoBanner{
            .id = id, .imagePath = image, .transitionStyle = transition, .durationSeconds = seconds};
    }

    // The scheduler is declared first, so it is destroyed last. The state holds a pointer to it
    // and cancels its timer when it is destroyed, so the opposite order would leave it calling a
    // dead scheduler.
    struct Rig {
        ManualScheduler scheduler;
        KioskDiaporamaState state;
        // The state gets the manual clock before any test can start it, so advance() is what moves
        // its timers.
        Rig() { state.setSchedulerRef(KioskSchedulerRef{&scheduler}); }
    };

private Q_SLOTS:
    void builtInBannersRotate() {
        Rig rig;
        // The tester listens to the dots model for the whole test and reports inconsistent signals
        // or indexes as test failures, here while the active dot moves from slide to slide.
        QAbstractItemModelTester tester(rig.state.dots(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // No banners were set, so these three come with the state itself.
        QCOMPARE(rig.state.slideCount(), 3);
        QCOMPARE(rig.state.activeBanner().id(), QStringLiteral("promo_signature_menu"));
        QCOMPARE(rig.state.advanceTimer(), Scheduler::TimerId(0)); // nothing before it is on screen
        rig.state.start();
        QVERIFY(!rig.state.currentSlide().kenBurns); // posters without media do not move
        QStringList seen;
        // Each round stops at 5999 ms with the same slide and adds the last millisecond of its 6
        // s. The fourth round is needed to show the wrap from the third slide back to the first.
        for (int i = 0; i < 4; ++i) {
            seen << rig.state.activeBanner().id();
            rig.scheduler.advance(5999ms);
            QCOMPARE(rig.state.activeBanner().id(), seen.last());
            rig.scheduler.advance(1ms);
        }
        QCOMPARE(seen, QStringList({"promo_signature_menu", "promo_chef_special", "promo_fast_pickup",
                                    "promo_signature_menu"}));
        // Four changes have passed, and each one has to replace the previous timer rather than add
        // to it.
        QCOMPARE(rig.scheduler.pendingCount(), 1); // at most one timer
    }

    // One banner has nothing to rotate to, so no timer is armed, yet its zoom still runs over its
    // own duration: 8 s gives 8000 ms.
    void singleSlide() {
        Rig rig;
        rig.state.setBanners({banner("solo", 8)});
        rig.state.start();
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        QVERIFY(rig.state.kenBurnsRunning());
        QCOMPARE(rig.state.kenBurnsDurationMs(), 8000);
        rig.scheduler.advance(60s);
        QCOMPARE(rig.state.currentIndex(), 0);
        QCOMPARE(rig.state.dots()->rowCount(), 1);
    }

    // The shown time is limited to 3 to 20 seconds; a value inside that range, such as 7, is used
    // as it is.
    void durationsAreClamped_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("shown");
        QTest::newRow("1 s shows 3 s") << qint64(1) << 3;
        QTest::newRow("60 s shows 20 s") << qint64(60) << 20;
        QTest::newRow("7 s") << qint64(7) << 7;
    }
    void durationsAreClamped() {
        QFETCH(qint64, seconds);
        QFETCH(int, shown);
        Rig rig;
        // A second banner is needed, because a single one gets no timer and the index would stay
        // at 0 whatever the duration.
        rig.state.setBanners({banner("a", seconds), banner("b")});
        rig.state.start();
        // For the 60 s row this is 19999 ms, still on the first slide; the next millisecond
        // reaches 20 s and moves on.
        rig.scheduler.advance(std::chrono::milliseconds(shown * 1000 - 1));
        QCOMPARE(rig.state.currentIndex(), 0);
        rig.scheduler.advance(1ms);
        QCOMPARE(rig.state.currentIndex(), 1);
    }

    void goToSlideRestartsTheTimer() {
        Rig rig;
        rig.state.setBanners({banner("a", 5), banner("b", 9), banner("c", 4)});
        rig.state.start();
        rig.scheduler.advance(4s);
        // Banner a has used 4 of its 5 s. If its timer survived the jump, it would fire one second
        // later and cut b short; instead b gets its whole 9 s.
        rig.state.goToSlide(1);
        QCOMPARE(rig.state.currentIndex(), 1);
        QCOMPARE(rig.scheduler.pendingCount(), 1);
        rig.scheduler.advance(8999ms);
        QCOMPARE(rig.state.currentIndex(), 1);
        rig.scheduler.advance(1ms);
        QCOMPARE(rig.state.currentIndex(), 2);
        // With three slides, -1 wraps to 2, which is where the show already stands. A bare % in
        // C++ would give -1 here.
        rig.state.goToSlide(-1); // modulo, never negative
        QCOMPARE(rig.state.currentIndex(), 2);
        // 7 modulo 3 is 1.
        rig.state.goToSlide(7);
        QCOMPARE(rig.state.currentIndex(), 1);
        QCOMPARE(rig.scheduler.pendingCount(), 1);
    }

    void rebuildRule() {
        Rig rig;
        rig.state.setBanners({banner("a", 5), banner("b")});
        rig.state.start();
        // The run number identifies one playing of the zoom. It stays equal as long as the
        // animation is not restarted, so it is kept for the comparison after the banners are
        // replaced.
        const int run = rig.state.kenBurnsRun();
        rig.scheduler.advance(3s);
        // Same length, equal first banner (texts may differ): the slide goes on.
        KioskPromoBanner retitled = banner("a", 5);
        retitled.title = QStringLiteral("Nouveau titre");
        rig.state.setBanners({retitled, banner("b")});
        QCOMPARE(rig.state.kenBurnsRun(), run);
        QCOMPARE(rig.state.activeBanner().title(), QStringLiteral("Nouveau titre"));
        // 3 s before the replacement and 2 s after it make the 5 s of banner a, so the timer armed
        // at the start was kept.
        rig.scheduler.advance(2s);
        QCOMPARE(rig.state.currentIndex(), 1);
        // One banner more restarts the current slide's duration.
        rig.scheduler.advance(3s);
        rig.state.setBanners({banner("a", 5), banner("b"), banner("c")});
        QCOMPARE(rig.state.currentIndex(), 1);
        // Banner b had already been shown for 3 s of its 6 when the list grew. It still stands
        // after another 5999 ms, so it is on screen for 9 s in total.
        rig.scheduler.advance(5999ms);
        QCOMPARE(rig.state.currentIndex(), 1);
        rig.scheduler.advance(1ms);
        QCOMPARE(rig.state.currentIndex(), 2);
        // Shrinking below the current index continues at the first slide.
        rig.state.setBanners({banner("x", 4)});
        // Index 2 does not exist in a list of one, so the show goes to 0, and with a single slide
        // it has no timer left.
        QCOMPARE(rig.state.currentIndex(), 0);
        QCOMPARE(rig.state.activeBanner().id(), QStringLiteral("x"));
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        QCOMPARE(rig.state.dots()->rowCount(), 1);
    }

    void keepsRunningSlide_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("same") << 0 << true;
        QTest::newRow("other id") << 1 << false;
        QTest::newRow("other raw duration") << 2 << false;
        QTest::newRow("other fit") << 3 << false;
        QTest::newRow("other transition") << 4 << false;
        // The image is not part of the comparison, so a new picture for the first banner does not
        // interrupt its running time.
        QTest::newRow("other image") << 5 << true;
    }
    void keepsRunningSlide() {
        QFETCH(int, change);
        QFETCH(bool, keeps);
        const QList<KioskPromoBanner> before{banner("a", 30), banner("b")};
        // Starts equal to the old first banner; each row then changes at most one field, so a
        // wrong result points to that field.
        KioskPromoBanner first = banner("a", 30);
        if (change == 1)
            first.id = QStringLiteral("z");
        if (change == 2)
            first.durationSeconds = 40; // both show 20 s, but the raw values differ
        if (change == 3)
            first.mediaFit = QStringLiteral("contain");
        if (change == 4)
            first.transitionStyle = QStringLiteral("fade");
        if (change == 5)
            first.imagePath = QStringLiteral("other.jpg");
        QCOMPARE(KioskDiaporamaRules::keepsRunningSlide(before, {first, banner("b")}), keeps);
        // Two empty lists count as unchanged, so the rule may not read a first banner without
        // checking that there is one.
        QVERIFY(KioskDiaporamaRules::keepsRunningSlide({}, {}));
    }

    // The zoom needs the kenBurns transition, a fit of cover or fitWidth, an image that does not
    // move by itself, and motion allowed. Each row that expects false breaks one of these
    // conditions.
    void kenBurnsEligibility_data() {
        QTest::addColumn<QString>("transition");
        QTest::addColumn<QString>("fit");
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<bool>("runs");
        QTest::newRow("photo") << "kenBurns"
                               << "cover"
                               << "https://cdn.example/a.jpg" << false << true;
        QTest::newRow("fitWidth") << "kenBurns"
                                  << "fitWidth"
                                  << "https://cdn.example/a.jpg" << false << true;
        QTest::newRow("contain") << "kenBurns"
                                 << "contain"
                                 << "https://cdn.example/a.jpg" << false << false;
        QTest::newRow("gif") << "kenBurns"
                             << "cover"
                             << "https://cdn.example/a.gif" << false << false;
        QTest::newRow("fade") << "fade"
                              << "cover"
                              << "https://cdn.example/a.jpg" << false << false;
        QTest::newRow("reduced motion") << "kenBurns"
                                        << "cover"
                                        << "https://cdn.example/a.jpg" << true << false;
    }
    void kenBurnsEligibility() {
        QFETCH(QString, transition);
        QFETCH(QString, fit);
        QFETCH(QString, image);
        QFETCH(bool, reduced);
        QFETCH(bool, runs);
        Rig rig;
        KioskPromoBanner b = banner("a", 6, transition, image);
        b.mediaFit = fit;
        // Set before the banners and start(), so the first slide is already judged with it.
        rig.state.setAnimationsDisabled(reduced);
        rig.state.setBanners({b, banner("b")});
        rig.state.start();
        QCOMPARE(rig.state.kenBurnsRunning(), runs);
        QCOMPARE(rig.state.currentSlide().kenBurns, runs);
        // Slides still advance on their timers under reduced motion.
        rig.scheduler.advance(6s);
        QCOMPARE(rig.state.currentIndex(), 1);
    }

    // An image name can be turned into a path by a resolver, and the path decides whether the
    // slide is animated, unless the media type already says so.
    void animatedThroughTheResolver() {
        KioskPromoBanner b = banner("a", 6, "kenBurns", QStringLiteral("promo_loop"));
        auto gif = [](const QString&) {
            return std::optional<QString>(QStringLiteral("https://m/promo_loop.gif"));
        };
        // The name promo_loop has no extension, so without a resolver nothing shows that it is a
        // GIF.
        QVERIFY(!KioskDiaporamaRules::isSlideAnimated(b, {}));
        QVERIFY(KioskDiaporamaRules::isSlideAnimated(b, gif));
        // A path of spaces says nothing about the format, so the slide counts as a still one.
        QVERIFY(!KioskDiaporamaRules::isSlideAnimated(
            b, [](const QString&) { return std::optional<QString>(QStringLiteral("   ")); }));
        // An explicit photo type wins over the .gif path, and below an explicit animatedVideo type
        // is enough with no resolver.
        b.mediaType = QStringLiteral("photo");
        QVERIFY(!KioskDiaporamaRules::isSlideAnimated(b, gif));
        b.mediaType = QStringLiteral("animatedVideo");
        QVERIFY(KioskDiaporamaRules::isSlideAnimated(b, {}));
    }

    // Turning animations off stops the running zoom at once, while turning them on again waits for
    // the next slide, so a zoom does not start in the middle of a slide's time.
    void reducedMotionLater() {
        Rig rig;
        rig.state.setBanners({banner("a"), banner("b")});
        rig.state.start();
        QVERIFY(rig.state.kenBurnsRunning());
        rig.state.setAnimationsDisabled(true);
        QVERIFY(!rig.state.kenBurnsRunning());
        rig.state.setAnimationsDisabled(false); // not restarted until the next slide
        QVERIFY(!rig.state.kenBurnsRunning());
        // Both switches left the slide timer alone: 6 s after start() banner b appears and its
        // zoom runs.
        rig.scheduler.advance(6s);
        QVERIFY(rig.state.kenBurnsRunning());
    }

    void stopCancelsTheTimer() {
        Rig rig;
        rig.state.setBanners({banner("a"), banner("b")});
        rig.state.start();
        rig.state.stop();
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        // A stopped show ignores jumps, so the index stays at 0 and no timer is armed.
        rig.state.goToSlide(1);
        QCOMPARE(rig.state.currentIndex(), 0);
        {
            // Goes out of scope with its timer still pending. The destructor has to cancel it, or
            // the shared scheduler would later call into a destroyed object.
            KioskDiaporamaState other;
            other.setSchedulerRef(KioskSchedulerRef{&rig.scheduler});
            other.setBanners({banner("a"), banner("b")});
            other.start();
            QCOMPARE(rig.scheduler.pendingCount(), 1);
        }
        QCOMPARE(rig.scheduler.pendingCount(), 0);
    }

    void slideVisual() {
        KioskPromoBanner b = banner("promo", 6, "slide", QStringLiteral("img.jpg"));
        b.mediaFit = QStringLiteral("fitHeight");
        b.mediaAlignment = QStringLiteral("top");
        auto s = KioskDiaporamaRules::slide(b, 2, false, false);
        // The slide key is built from id, index and image, the title key from id and index. A new
        // image therefore changes the first and leaves the title's key as it was.
        QCOMPARE(s.key, QStringLiteral("promo_2_img.jpg"));
        QCOMPARE(s.titleMotionKey, QStringLiteral("promo_2"));
        QCOMPARE(s.fit, QStringLiteral("fitHeight"));
        // The text names the vertical side alone; horizontally the image stays centred.
        QCOMPARE(s.alignment, int(Qt::AlignTop | Qt::AlignHCenter));
        QVERIFY(s.letterboxed);
        QCOMPARE(s.transition, QStringLiteral("slide"));
        QCOMPARE(KioskDiaporamaRules::slide(b, 2, false, true).transition, QStringLiteral("fade"));
        // A banner without an image keeps the trailing underscore, which gives promo_0_.
        b.imagePath.reset();
        b.transitionStyle = QStringLiteral("zoomFade");
        // An unknown fit falls back to cover, which fills the area and so has no letterbox.
        b.mediaFit = QStringLiteral("weird");
        s = KioskDiaporamaRules::slide(b, 0, false, false);
        QCOMPARE(s.key, QStringLiteral("promo_0_"));
        QCOMPARE(s.fit, QStringLiteral("cover"));
        QVERIFY(!s.letterboxed);
        QCOMPARE(s.transition, QStringLiteral("zoom"));
        // Ken Burns moves the picture within a slide, so the change between two slides is a plain
        // fade.
        b.transitionStyle = QStringLiteral("kenBurns");
        QCOMPARE(KioskDiaporamaRules::slide(b, 0, false, false).transition, QStringLiteral("fade"));
    }

    void kenBurnsTransform() {
        QCOMPARE(KioskDiaporamaRules::kenBurnsScale(0), 1.0);
        QCOMPARE(KioskDiaporamaRules::kenBurnsScale(1), 1.08);
        // The shift runs from -9 to 9 over the slide; with the flag set it ends at 3 instead.
        QCOMPARE(KioskDiaporamaRules::kenBurnsShift(0, false), -9.0);
        QCOMPARE(KioskDiaporamaRules::kenBurnsShift(1, false), 9.0);
        QCOMPARE(KioskDiaporamaRules::kenBurnsShift(1, true), 3.0);
    }

    void padding_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("slides");
        QTest::addColumn<QVariant>("given"); // QRectF(left, top, right, bottom) or none
        QTest::addColumn<bool>("expectCompact");
        QTest::addColumn<QRectF>("expected"); // left, top, right, bottom
        // With dots the bottom inset is 40, without them it is 34 as in the next row.
        QTest::newRow("full screen, dots")
            << 1080.0 << 1920.0 << false << 3 << QVariant() << false << QRectF(34, 28, 34, 40);
        QTest::newRow("full screen, one slide")
            << 1080.0 << 1920.0 << false << 1 << QVariant() << false << QRectF(34, 28, 34, 34);
        // 220 high is short enough to switch to the compact layout although nobody asked for it; a
        // width of 400 does the same further down.
        QTest::newRow("short strip") << 1000.0 << 220.0 << false << 3 << QVariant() << true
                                     << QRectF(12, 10, 12, 26);
        QTest::newRow("very short") << 1000.0 << 170.0 << false << 1 << QVariant() << true
                                    << QRectF(12, 6, 12, 12);
        QTest::newRow("narrow") << 400.0 << 800.0 << false << 2 << QVariant() << true
                                << QRectF(12, 10, 12, 26);
        QTest::newRow("compact asked")
            << 1000.0 << 800.0 << true << 2 << QVariant() << true << QRectF(12, 10, 12, 26);
        QTest::newRow("given, tall: unchanged")
            << 1000.0 << 800.0 << false << 2 << QVariant(QRectF(2, 3, 50, 90)) << false
            << QRectF(2, 3, 50, 90);
        // In a compact layout given insets are limited. Left and right stay within 10 to 28, so 2
        // becomes 10 and 50 becomes 28. The top is at least 6, so 3 becomes 6, and with dots the
        // bottom stops at 36.
        QTest::newRow("given, short, dots: limited")
            << 1000.0 << 200.0 << false << 2 << QVariant(QRectF(2, 3, 50, 90)) << true
            << QRectF(10, 6, 28, 36);
        // Here the upper limits apply: left 40 becomes 28, while top and bottom 30 become 14, as
        // there are no dots to leave room for. Right 5 is raised to 10.
        QTest::newRow("given, short, no dots")
            << 1000.0 << 100.0 << false << 1 << QVariant(QRectF(40, 30, 5, 30)) << true
            << QRectF(28, 14, 10, 14);
    }
    void padding() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, compact);
        QFETCH(int, slides);
        QFETCH(QVariant, given);
        QFETCH(bool, expectCompact);
        QFETCH(QRectF, expected);
        std::optional<KioskInsets> insets;
        if (given.isValid()) {
            const QRectF r = given.toRectF();
            // The rectangle is just a carrier for four numbers, so width() is the right inset and
            // height() the bottom one, not a size.
            insets = KioskInsets{r.x(), r.y(), r.width(), r.height()};
        }
        const auto l = KioskDiaporamaRules::layout(width, height, compact, true, slides, insets);
        QCOMPARE(l.compact, expectCompact);
        // One slide has nothing to choose from, so dots appear from two slides on.
        QCOMPARE(l.dotsShown, slides >= 2);
        QCOMPARE(QRectF(l.padding.left, l.padding.top, l.padding.right, l.padding.bottom), expected);
        QCOMPARE(l.titleMaxWidth, expectCompact ? 320.0 : 720.0);
        QCOMPARE(l.activeDotWidth, expectCompact ? 18.0 : 30.0);
        QCOMPARE(l.dotHeight, expectCompact ? 4.0 : 6.0);
    }

    void directionalPadding() {
        const QVariantMap padding{{"start", 20}, {"end", 4}, {"top", 8}, {"bottom", 9}};
        QCOMPARE(KioskDiaporamaRulesQml::insetsOf(padding, false)->left, 20.0);
        // In a right-to-left layout start is the right side, so 20 goes to the right and 4 to the
        // left.
        const auto rtl = KioskDiaporamaRulesQml::insetsOf(padding, true);
        QCOMPARE(rtl->left, 4.0);
        QCOMPARE(rtl->right, 20.0);
        QVERIFY(!KioskDiaporamaRulesQml::insetsOf(QVariant(), false));
    }

    // Darkness is scaled by a factor for each band and then limited on both sides, so text stays
    // readable at 0 and the image visible near 1.
    void shade_data() {
        QTest::addColumn<double>("darkness");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("middle");
        QTest::addColumn<double>("bottom");
        QTest::newRow("0") << 0.0 << 0.12 << 0.08 << 0.32;
        QTest::newRow("0.48") << 0.48 << 0.65 * 0.48 << 0.45 * 0.48 << 0.72;
        // The top would be 0.65 * 0.85 = 0.5525 and is cut to 0.55; the middle, 0.45 * 0.85 =
        // 0.3825, is within its limit.
        QTest::newRow("0.85") << 0.85 << 0.55 << 0.3825 << 0.88;
    }
    void shade() {
        QFETCH(double, darkness);
        QFETCH(double, top);
        QFETCH(double, middle);
        QFETCH(double, bottom);
        const auto o = KioskDiaporamaRules::shadeOpacities(darkness);
        // qFuzzyCompare is relative and unsuited to comparing with zero, which is no problem here
        // as each expected value is above it.
        QVERIFY(qFuzzyCompare(o[0], top));
        QVERIFY(qFuzzyCompare(o[1], middle));
        QVERIFY(qFuzzyCompare(o[2], bottom));
    }

    void dots() {
        Rig rig;
        rig.state.setBanners({banner("a"), banner("b"), banner("c")});
        QAbstractItemModelTester tester(rig.state.dots(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModel* model = rig.state.dots();
        QCOMPARE(model->rowCount(), 3);
        const QHash<int, QByteArray> roles = model->roleNames();
        // Finds the role number by its name, as a view does, so the test does not depend on the
        // numbers themselves.
        auto role = [&](const QByteArray& name) { return roles.key(name); };
        // The key counts rows from 0 and the label from 1, so row 2 reads "Diapositive 3".
        QCOMPARE(model->index(2, 0).data(role("key")).toString(), QStringLiteral("kiosk_diaporama_dot_2"));
        QCOMPARE(model->index(2, 0).data(role("label")).toString(), QStringLiteral("Diapositive 3"));
        QVERIFY(model->index(0, 0).data(role("active")).toBool());
        rig.state.start();
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        rig.state.goToSlide(2);
        // Moving the active dot from row 0 to row 2 announces two changes, one for the dot
        // switched off and one for the dot switched on.
        QCOMPARE(changed.count(), 2);
        QVERIFY(!model->index(0, 0).data(role("active")).toBool());
        QVERIFY(model->index(2, 0).data(role("active")).toBool());
    }
};

// Runs on a core application, as nothing here needs a window. The moc include that follows is
// required because the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TestKioskDiaporamaState)
#include "tst_kiosk_diaporama_state.moc"
