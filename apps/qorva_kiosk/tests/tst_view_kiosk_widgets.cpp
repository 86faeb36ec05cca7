// The house's visual pieces in a window: the brand logo in each frame style, a missing image
// falling back, the dish artwork and category thumbnail, the animated title's last frame for
// each entrance, the promo slideshow advancing in virtual time with its dots and banner tap, and
// the tactile card's press.
#include "theme/kiosk_theme_tokens.h"
#include "utils/kiosk_qml_module.h"
#include "view_harness.h"
#include "widgets/kiosk_brand_logo_rules.h"
#include "widgets/kiosk_diaporama_state.h"
#include "widgets/kiosk_image_view.h"
#include "widgets/kiosk_motion_title_rules.h"
#include "widgets/kiosk_record_values.h"

#include "qorva_reduced_motion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// Fills the image with the flat colour and puts a white ellipse in its left part: x from 10% to
// 30% of the width, y from 20% to 80% of the height. In the 400 x 100 logo that is x 40 to 120 and
// y 20 to 80, so a sample taken right of the centre meets the flat colour.
QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRectF(size.width() * 0.1, size.height() * 0.2, size.width() * 0.2, size.height() * 0.6));
    return image;
}

// The QML of a test, from tests/qml beside this file. The compiler may name this file relative to
// the build tree's root (two folders above the test's own, build/<preset>/apps/qorva_kiosk).
QByteArray fixture(const char* name) {
    const QFileInfo source(QString::fromUtf8(__FILE__));
    const QDir folder =
        source.isAbsolute()
            ? source.dir()
            : QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../..")).filePath(source.path());
    QFile file(folder.filePath(QStringLiteral("qml/%1.qml").arg(QLatin1String(name))));
    // qFatal ends the whole run, so a missing fixture shows up by name here instead of as an empty
    // view that fails some later check.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing QML fixture %s", name);
    return file.readAll();
}

// Builds an identity as the QVariant a fixture's property takes. A logo of std::nullopt means that
// no logo is set, which is a different case from a path that leads to no file. The brand name is
// fixed so that brandLogo() can compare the accessible name with it.
QVariant identityValue(const QString& frame, std::optional<QString> logo, const QString& background) {
    RestaurantVisualIdentity identity;
    identity.logoFrameStyle = frame;
    identity.logoPath = logo;
    identity.backgroundStyle = background;
    identity.brandName = QStringLiteral("Chez Nour");
    return QVariant::fromValue(KioskIdentityValue(identity));
}

} // namespace

// Each test builds its own ViewHarness and loads one QML document into it. What the tests share is
// the pair of images written by initTestCase() and the reduced-motion override, which belongs to a
// process-wide instance, so a test that changes the override has to set it back to false for those
// that follow.
class TestViewKioskWidgets : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    QString _logo;
    QString _photo;

private Q_SLOTS:
    // Runs once before the tests. The QML modules are registered first because the documents
    // loaded later import them, and the folder is checked before paths are built in it.
    void initTestCase() {
        registerKioskQmlModules();
        QVERIFY(_dir.isValid());
        _logo = _dir.filePath(QStringLiteral("logo.png"));
        _photo = _dir.filePath(QStringLiteral("photo.jpg"));
        // QImage::save() picks the format from the file's extension. The logo is a PNG, which is
        // lossless, so brandLogo() can compare a drawn pixel with 0x2563EB exactly; a JPEG could
        // shift the colour.
        QVERIFY(solid(QSize(400, 100), QColor(0x2563EB)).save(_logo));
        // The photo is far larger than the window it is shown in, which lets
        // missingImageFallsBack() tell an image decoded at the box's size from one decoded at the
        // file's size.
        QVERIFY(solid(QSize(1600, 900), QColor(0x8B5A2B)).save(_photo));
        // Motion is forced on, so the scale and progress animations that the tests wait for do not
        // depend on the settings of the machine.
        QorvaReducedMotion::instance()->setOverride(false);
    }
    void cleanupTestCase() { QorvaReducedMotion::instance()->setOverride(std::nullopt); }

    void brandLogo_data() {
        QTest::addColumn<QString>("background");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "warm_dark";
    }
    // Shows the three frame styles in three cases each: a logo that loads, no logo, and a path
    // that fails. The sizes are checked first, then one pixel of the drawn window.
    void brandLogo() {
        QFETCH(QString, background);
        ViewHarness h(QSize(900, 420));
        // The backdrop and the identity's background style change together, so the logo is drawn
        // on a colour that suits the style it was given.
        const bool light = background == QLatin1String("light");
        QVariantMap inputs;
        inputs[QStringLiteral("backdrop")] = light ? QColor(0xFBF9F6) : QColor(0x12100E);
        int i = 0;
        for (const QString& frame :
             {QStringLiteral("none"), QStringLiteral("circle"), QStringLiteral("square")}) {
            // The index i ties a frame to its inputs: 0 is none, 1 is circle and 2 is square. The
            // loop thus fills withLogo0 to withLogo2, without0 to without2 and broken0 to broken2,
            // nine identities in total, under the names the fixture expects.
            inputs[QStringLiteral("withLogo%1").arg(i)] = identityValue(frame, _logo, background);
            inputs[QStringLiteral("without%1").arg(i)] = identityValue(frame, std::nullopt, background);
            inputs[QStringLiteral("broken%1").arg(i)] =
                identityValue(frame, QStringLiteral("/missing/logo.png"), background);
            ++i;
        }
        QQuickItem* view = h.loadData(fixture("WidgetsLogos"), inputs);
        QVERIFY(view);
        QQuickItem* none = h.find(QStringLiteral("logo_none"));
        QVERIFY(none);
        // The 4:1 logo is 2.3 x S wide, once its size is known.
        QTRY_COMPARE(none->width(), 230.0);
        QCOMPARE(none->height(), 100.0);
        QCOMPARE(h.find(QStringLiteral("logo_square"))->width(), 122.0); // large: 1.22
        QCOMPARE(h.find(QStringLiteral("emblem_none"))->width(), 100.0);
        QCOMPARE(h.find(QStringLiteral("broken_none"))->width(), 100.0); // the fallback box
        // The logo's metrics carry the identity's brand name as the accessible name, so the
        // picture has a text equivalent.
        QCOMPARE(none->property("metrics").value<KioskBrandLogoMetrics>().accessibleName,
                 QStringLiteral("Chez Nour"));
        h.settle();
        const QImage shot = h.grab(QStringLiteral("logos"));
        // The framed circle shows the logo's blue inside; the broken circle shows the emblem, not blue.
        const QQuickItem* circle = h.find(QStringLiteral("logo_circle"));
        // The point lies 20 units right of the circle's centre, away from the white ellipse in the
        // left part of the logo, and is mapped to the scene because the grabbed image covers the
        // whole window.
        const QPointF centre = circle->mapToScene(QPointF(circle->width() / 2 + 20, circle->height() / 2));
        QCOMPARE(QColor(shot.pixel(centre.toPoint())).rgb(), QColor(0x2563EB).rgb());
        QVERIFY(h.warnings().isEmpty());
    }

    // Takes one surface through three states: the fallback, a loaded photo, then the fallback
    // again. Going through a loaded photo matters, since an old image left on screen could only be
    // noticed after one had been there.
    void missingImageFallsBack() {
        ViewHarness h(QSize(600, 300));
        // The photo's URL is handed over under its own property and does not reach `path` until
        // the fallback has been seen, so the first state is reached without it.
        QVariantMap inputs{{QStringLiteral("photo"), QUrl::fromLocalFile(_photo).toString()}};
        QQuickItem* view = h.loadData(fixture("WidgetsMedia"), inputs);
        QVERIFY(view);
        QQuickItem* surface = h.find(QStringLiteral("surface"));
        QTRY_VERIFY(surface->property("showingFallback").toBool());
        QVERIFY(h.find(QStringLiteral("fallback")));
        // A real photo replaces the fallback; then a path that fails keeps nothing stale.
        view->setProperty("path", view->property("photo"));
        QTRY_VERIFY(!surface->property("showingFallback").toBool());
        // The status is awaited separately from the fallback's disappearance, and the decoded
        // image is read only once the status is Ready.
        auto* image = surface->findChild<KioskImageView*>();
        QVERIFY(image);
        QTRY_COMPARE(image->status(), KioskImageView::Ready);
        // Decoded at the box's size, not the file's.
        QVERIFY(image->currentImage().height() <= 262);
        // The natural size still reports the file's 1600 x 900 although the decoded image is at
        // most 262 high. Layout that needs the photo's proportions can rely on it whatever the
        // decoding size.
        QCOMPARE(image->naturalSize(), QSizeF(1600, 900));
        h.grab(QStringLiteral("photo"));
        // The scheme is in upper case on purpose: a remote path written this way must also end at
        // the fallback, and the photo that was Ready a moment ago must give way to it.
        view->setProperty("path", QStringLiteral("HTTPS://example/a.jpg"));
        QTRY_VERIFY(surface->property("showingFallback").toBool());
        QTRY_VERIFY(h.find(QStringLiteral("corrupt"))->property("showingFallback").toBool());
        h.grab(QStringLiteral("fallback"));
        QVERIFY(h.warnings().isEmpty());
    }

    // Two rows cover both values of both flags: light with a left-to-right language, dark with
    // Arabic. The two other pairs are not run.
    void artworkAndThumbnail_data() {
        QTest::addColumn<bool>("light");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("light") << true << false;
        QTest::newRow("dark arabic") << false << true;
    }
    void artworkAndThumbnail() {
        QFETCH(bool, light);
        QFETCH(bool, arabic);
        RestaurantVisualIdentity identity;
        identity.backgroundStyle = light ? QStringLiteral("light") : QStringLiteral("warm_dark");
        // The last argument, forceLight, is false, so the identity's background style decides the
        // palette.
        const KioskThemeTokens tokens = KioskThemeTokens::from(identity, arabic, false);
        Product pizza;
        pizza.label = QStringLiteral("Pizza Margherita");
        pizza.category = QStringLiteral("Général");
        Product burger;
        burger.label = QStringLiteral("Smash burger");
        burger.category = QStringLiteral("Burgers");
        // The copy differs from the burger by its image path alone. When it ends on the plate, the
        // cause can only be the image that fails to load, not its label or its category.
        Product broken = burger;
        broken.imagePath = QStringLiteral("/missing/burger.jpg");
        ViewHarness h(QSize(760, 340));
        QQuickItem* view =
            h.loadData(fixture("WidgetsArtwork"),
                       {{QStringLiteral("tokens"), QVariant::fromValue(tokens)},
                        {QStringLiteral("pizza"), QVariant::fromValue(KioskProductValue(pizza))},
                        {QStringLiteral("burger"), QVariant::fromValue(KioskProductValue(burger))},
                        {QStringLiteral("broken"), QVariant::fromValue(KioskProductValue(broken))}});
        QVERIFY(view);
        // This check does not wait: the plate has to be there as soon as the view is loaded. The
        // two that follow wait, because their outcome depends on an image that loads or fails
        // later.
        QVERIFY(h.find(QStringLiteral("plate"))->property("showingPlate").toBool());
        QTRY_VERIFY(!h.find(QStringLiteral("demo"))->property("showingPlate").toBool());
        QTRY_VERIFY(h.find(QStringLiteral("broken"))->property("showingPlate").toBool());
        auto* demoImage = h.find(QStringLiteral("demo"))->findChild<KioskImageView*>();
        QTRY_COMPARE(demoImage->status(), KioskImageView::Ready);
        h.settle();
        h.grab(QStringLiteral("artwork"));
        QVERIFY(h.warnings().isEmpty());
    }

    void motionTitleFinalFrames_data() {
        QTest::addColumn<QString>("animation");
        QTest::newRow("slideUp") << "slideUp";
        QTest::newRow("fade") << "fade";
        QTest::newRow("popImpact") << "popImpact";
        QTest::newRow("shimmer") << "shimmer";
    }
    // Waits for the entrance to reach progress 1.0 and then checks that the frame is neutral:
    // fully opaque, not moved, not scaled. An entrance that stopped short, for example at scale
    // 1.02, would leave the title misplaced for as long as the banner is shown.
    void motionTitleFinalFrames() {
        QFETCH(QString, animation);
        KioskPromoBanner banner{.id = QStringLiteral("promo"),
                                .title = QStringLiteral("Le menu signature du chef"),
                                .subtitle =
                                    QStringLiteral("Burger maison, frites fraîches et boisson au choix"),
                                .badgeText = QStringLiteral("🔥 Nouveau"),
                                .priceText = QStringLiteral("89,00 DH"),
                                .titleAnimation = animation,
                                .priceIcon = QStringLiteral("local_offer")};
        ViewHarness h(QSize(760, 320));
        QQuickItem* view =
            h.loadData(fixture("WidgetsTitle"),
                       {{QStringLiteral("banner"), QVariant::fromValue(KioskPromoBannerValue(banner))},
                        {QStringLiteral("identity"), QVariant::fromValue(KioskIdentityValue())}});
        QVERIFY(view);
        QQuickItem* title = h.find(QStringLiteral("title"));
        QTRY_COMPARE(title->property("progress").toDouble(), 1.0);
        // The frame is read after the wait above, because before progress 1.0 its opacity, offset
        // and scale may still be those of the entrance.
        const auto frame = title->property("frame").value<KioskMotionTitleFrame>();
        QCOMPARE(frame.opacity, 1.0);
        QCOMPARE(frame.translateY, 0.0);
        QCOMPARE(frame.scale, 1.0);
        h.grab(QStringLiteral("final"));
        // The same key and animation does not replay; a new key replays from transparent.
        view->setProperty("banner", QVariant::fromValue(KioskPromoBannerValue(banner)));
        // A plain QCOMPARE is used on purpose. QTRY_COMPARE would wait for a replay to finish and
        // pass all the same, whereas this sees a progress that has been sent back to the start.
        QCOMPARE(title->property("progress").toDouble(), 1.0);
        title->setProperty("motionKey", QStringLiteral("promo_1"));
        // The progress must have dropped by the time setProperty() returns. The limit of 0.2
        // instead of 0 leaves room for a little progress already made.
        QVERIFY(title->property("progress").toDouble() < 0.2);
        QTRY_COMPARE(title->property("progress").toDouble(), 1.0);
        QVERIFY(h.warnings().isEmpty());
    }

    // Two clocks run here. The slide durations follow the ManualScheduler and move on advance(),
    // while the QML transitions run in real time, which is why the test uses both advance() and
    // qWait().
    void slideshow() {
        // Declared before the harness so that it is destroyed after it: the view holds a pointer
        // to this scheduler.
        ManualScheduler scheduler;
        // The first slide has a real photo and lasts 5 s; the second has a missing image, another
        // transition and another title entrance, and lasts 8 s. The different durations show whose
        // time is being counted.
        QList<KioskPromoBanner> banners{
            KioskPromoBanner{.id = QStringLiteral("photo"),
                             .title = QStringLiteral("Nos burgers du moment"),
                             .subtitle = QStringLiteral("Pain brioché, cheddar affiné"),
                             .priceText = QStringLiteral("69,00 DH"),
                             .imagePath = QUrl::fromLocalFile(_photo).toString(),
                             .durationSeconds = 5,
                             .linkedProductId = 12},
            KioskPromoBanner{.id = QStringLiteral("poster"),
                             .title = QStringLiteral("Retrait express au comptoir"),
                             .badgeText = QStringLiteral("Rapide"),
                             .imagePath = QStringLiteral("/missing/slide.jpg"),
                             .transitionStyle = QStringLiteral("slide"),
                             .titleAnimation = QStringLiteral("popImpact"),
                             .durationSeconds = 8}};
        ViewHarness h(QSize(1080, 720));
        QQuickItem* view =
            h.loadData(fixture("WidgetsSlideshow"),
                       {{QStringLiteral("banners"), KioskPromoBannerValue::listOf(banners)},
                        {QStringLiteral("identity"), QVariant::fromValue(KioskIdentityValue())},
                        {QStringLiteral("scheduler"), QVariant::fromValue(KioskSchedulerRef{&scheduler})}});
        QVERIFY(view);
        auto* state = h.find(QStringLiteral("player"))->findChild<KioskDiaporamaState*>();
        QVERIFY(state);
        QVERIFY(state->started());
        QCOMPARE(state->currentIndex(), 0);
        QVERIFY(state->kenBurnsRunning());
        // 700 ms of real time let the entrance play before the picture is taken. The slide's own 5
        // s do not run down meanwhile, as the virtual clock stands still.
        QTest::qWait(700);
        h.grab(QStringLiteral("first"));
        // Exactly the first slide's duration, so the change to index 1 falls due at this instant.
        scheduler.advance(5s);
        QCOMPARE(state->currentIndex(), 1);
        QTest::qWait(700);
        h.grab(QStringLiteral("second_poster"));
        // The slide whose media is missing shows its poster; the dots stay.
        QVERIFY(h.find(QStringLiteral("kiosk_diaporama_dot_1")));
        // A dot tap goes to its slide and does not also report the banner.
        QVERIFY2(h.tap(QStringLiteral("kiosk_diaporama_dot_0")), qPrintable(h.lastError()));
        QCOMPARE(state->currentIndex(), 0);
        QVERIFY(view->property("tapped").toList().isEmpty());
        // The tap on the dot starts the first slide's 5 s afresh. After 4999 ms it is still on
        // screen, and the single millisecond advanced below makes 5000 and brings index 1.
        scheduler.advance(4999ms);
        QCOMPARE(state->currentIndex(), 0);
        // A tap elsewhere reports the banner on screen.
        QVERIFY(h.tap(QStringLiteral("kiosk_diaporama_tap")));
        // The list holds one entry, the first banner's id, which confirms again that the earlier
        // tap on the dot added nothing.
        QCOMPARE(view->property("tapped").toStringList(), QStringList({QStringLiteral("photo")}));
        scheduler.advance(1ms);
        QCOMPARE(state->currentIndex(), 1);
        QVERIFY(h.warnings().isEmpty());
    }

    // Presses the card in three conditions: motion allowed, motion reduced, and the card inert.
    // Press and release are sent separately so that the scale can be read while the button is
    // down.
    void tactileCard() {
        ViewHarness h(QSize(420, 260));
        const KioskThemeTokens tokens = KioskThemeTokens::from(RestaurantVisualIdentity(), false, true);
        QQuickItem* view =
            h.loadData(fixture("WidgetsTactile"), {{QStringLiteral("tokens"), QVariant::fromValue(tokens)}});
        QVERIFY(view);
        QQuickItem* card = h.find(QStringLiteral("card"));
        // Computed once, while the card is at scale 1, and used for each press. mapToScene() takes
        // the item's own scale into account, so a point computed during a press would land
        // slightly elsewhere.
        const QPoint centre = card->mapToScene(QPointF(110, 60)).toPoint();
        QTest::mousePress(h.window(), Qt::LeftButton, {}, centre);
        QTRY_COMPARE(card->scale(), 0.968);
        h.grab(QStringLiteral("pressed"));
        QTest::mouseRelease(h.window(), Qt::LeftButton, {}, centre);
        QTRY_COMPARE(card->scale(), 1.0);
        QCOMPARE(view->property("taps").toInt(), 1);
        // Under reduced motion the pressed card keeps its size.
        QorvaReducedMotion::instance()->setOverride(true);
        QTest::mousePress(h.window(), Qt::LeftButton, {}, centre);
        // A fixed wait is needed because the expected scale is also the starting one: QTRY_COMPARE
        // would pass at once, before a shrink had the time to show.
        QTest::qWait(200);
        QCOMPARE(card->scale(), 1.0);
        QTest::mouseRelease(h.window(), Qt::LeftButton, {}, centre);
        // Motion is allowed again before the inert card is tried. Otherwise reduced motion alone
        // would keep the scale at 1.0 and the check below would prove nothing.
        QorvaReducedMotion::instance()->setOverride(false);
        // An inert card never shrinks.
        card->setProperty("interactive", false);
        QTest::mousePress(h.window(), Qt::LeftButton, {}, centre);
        QTest::qWait(200);
        QCOMPARE(card->scale(), 1.0);
        QTest::mouseRelease(h.window(), Qt::LeftButton, {}, centre);
        // One tap came from the first press and one from the press under reduced motion, which
        // still counts as a tap. The press on the inert card added none.
        QCOMPARE(view->property("taps").toInt(), 2);
        h.grab(QStringLiteral("released"));
        QVERIFY(h.warnings().isEmpty());
    }

    // Shadows that change on screen (a card taking the accent glow) are drawn where the item
    // stands, and nowhere else: no copy is left at the window's origin.
    void changedShadowsLeaveNothingBehind() {
        // The box covers x 200 to 360 and y 120 to 220 on a white window. A copy left at the
        // origin would cover x 0 to 160 and y 0 to 100, so the points (60, 50) and (150, 90) lie
        // inside such a copy and outside the real box.
        ViewHarness h(QSize(420, 260));
        const KioskThemeTokens tokens = KioskThemeTokens::from(RestaurantVisualIdentity(), false, true);
        QQuickItem* view = h.loadData(R"(
import QtQuick
import Qorva.Kiosk
Rectangle {
    id: root
    required property kioskThemeTokens tokens
    property bool glow: false
    color: "#ffffff"
    KioskBoxShadows {
        x: 200; y: 120; width: 160; height: 100; radius: 16
        shadows: root.glow ? root.tokens.accentGlow : root.tokens.cardShadows
    }
})",
                                      {{QStringLiteral("tokens"), QVariant::fromValue(tokens)}});
        QVERIFY(view);
        const qreal dpr = h.window()->effectiveDevicePixelRatio();
        // Positions are given in the window's logical units and the grabbed image is in device
        // pixels, hence the factor: at a ratio of 2, (60, 50) is read at pixel (120, 100).
        const auto at = [dpr](const QImage& shot, int x, int y) {
            return shot.pixel(QPoint(qRound(x * dpr), qRound(y * dpr)));
        };
        // The first picture is the reference: the point is white before the shadows change, so a
        // coloured pixel found later would come from the change.
        QCOMPARE(at(h.grab(QStringLiteral("card")), 60, 50), 0xFFFFFFFFu);
        // In the light theme this replaces the two card shadows by the single accent glow, so both
        // the number of shadows and their colour change in a live item.
        view->setProperty("glow", true);
        h.settle();
        const QImage glowing = h.grab(QStringLiteral("glow"));
        QCOMPARE(at(glowing, 60, 50), 0xFFFFFFFFu);
        QCOMPARE(at(glowing, 150, 90), 0xFFFFFFFFu);
        // The light theme's glow is moved down by 8, so its shape spans y 128 to 228. The point at
        // y 224 is below the box, which ends at 220, and still within the glow. It shows that the
        // new shadow really is drawn, without which the white pixels above would prove little.
        QVERIFY(at(glowing, 280, 224) != 0xFFFFFFFFu); // the glow below the box
        QVERIFY(h.warnings().isEmpty());
    }
};

// Supplies main(). The .moc file included after it is needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestViewKioskWidgets)
#include "tst_view_kiosk_widgets.moc"
