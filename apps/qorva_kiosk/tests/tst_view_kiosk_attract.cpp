// The attract screen in its three layouts, on the real client in demo mode and its flow
// controller, laid out right to left in Arabic as the shell does: real taps on every control,
// the hidden logo, the toggles and the background, and grabs of every layout.
#include "controllers/kiosk_flow_controller.h"
#include "l10n/kiosk_strings.h"
#include "qorva_reduced_motion.h"
#include "theme/kiosk_theme_tokens.h"
#include "widgets/kiosk_diaporama_state.h"
#include "widgets/kiosk_record_values.h"

#include "client_rig.h"
#include "view_harness.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::testing;

namespace {

// The shell's part: the view under the shell's direction, its signals to the flow controller and
// counters for the shell's own handlers.
const QByteArray kShell = R"(
import QtQuick
import Qorva.Kiosk

Item {
    id: shell

    property QtObject client
    property KioskFlowController flow
    property kioskIdentity identity
    property kioskThemeTokens tokens
    property kioskScheduler scheduler
    property bool isArabic: false
    property bool lowReachActive: false
    property int logoTaps: 0
    property int localeToggles: 0
    property int lowReachToggles: 0
    property var tappedBanners: []

    LayoutMirroring.enabled: isArabic
    LayoutMirroring.childrenInherit: true

    KioskAttractView {
        objectName: "attract"
        anchors.fill: parent
        client: shell.client
        identity: shell.identity
        tokens: shell.tokens
        scheduler: shell.scheduler
        isArabic: shell.isArabic
        lowReachActive: shell.lowReachActive
        onStartOrder: shell.flow.startOrder()
        onSelectOrderType: channel => shell.flow.startWithOrderType(channel)
        onPromoBannerTap: banner => shell.tappedBanners = shell.tappedBanners.concat([banner.id])
        onBrandLogoTap: shell.logoTaps++
        onToggleLocale: shell.localeToggles++
        onToggleLowReach: shell.lowReachToggles++
    }
}
)";

// One attract screen on a demo client. Taps go through the harness to the QML shell, which either
// calls the flow controller or raises one of its own counters; tests then read step() for the
// first and the shell's properties for the second.
struct Attract : ClientRig {
    std::unique_ptr<KioskFlowController> flow;
    std::unique_ptr<ViewHarness> h;
    QQuickItem* shell = nullptr;

    // The identity comes in from outside and is handed to the view alone; the client keeps its
    // own. The order matters: demo mode first, then the flow on that client, then the view that
    // needs both.
    Attract(QSize size, RestaurantVisualIdentity identity, bool arabic = false, bool lowReach = false) {
        client->enterDemoMode();
        flow = std::make_unique<KioskFlowController>(*client, 45);
        h = std::make_unique<ViewHarness>(size);
        // Wraps the rig's scheduler so that it fits in a QVariant for the shell's typed property.
        // It is driven by hand, and no test here advances it.
        KioskSchedulerRef clock;
        clock.scheduler = &scheduler;
        // The keys must match the properties declared in the shell, and each variant must hold the
        // declared type: the client goes in as a plain QObject pointer, the identity and the clock
        // in their QML value types.
        shell = h->loadData(
            kShell, {{QStringLiteral("client"), QVariant::fromValue<QObject*>(client.get())},
                     {QStringLiteral("flow"), QVariant::fromValue(flow.get())},
                     {QStringLiteral("identity"), QVariant::fromValue(KioskIdentityValue(identity))},
                     {QStringLiteral("tokens"),
                      QVariant::fromValue(KioskThemeTokens::from(identity, arabic, client->demoMode()))},
                     {QStringLiteral("scheduler"), QVariant::fromValue(clock)},
                     {QStringLiteral("isArabic"), arabic},
                     {QStringLiteral("lowReachActive"), lowReach}});
    }
    // The view goes first because its handlers call the flow, then the flow because it was built
    // on the client. Client and scheduler belong to the base and are destroyed after this body.
    ~Attract() {
        h.reset();
        flow.reset();
    }

    // The demo restaurant's identity in a layout, optionally without slideshow or with a
    // background of its own.
    static RestaurantVisualIdentity identity(QorvaSatelliteClient& client, const QString& layout,
                                             bool carousel = true, bool customBackground = false) {
        // A copy: the changes below never reach the client. Tests that read visualIdentity() from
        // the client therefore get the demo texts and banners, with the client's own layout.
        RestaurantVisualIdentity id = client.visualIdentity();
        id.attractLayout = layout;
        id.showAttractCarousel = carousel;
        if (customBackground)
            id.attractBackgroundImagePath = QStringLiteral("assets/demo_food/hero_attract.jpg");
        return id;
    }

    QString step() const { return flow->stepName(); }
    // The item is on screen and a press at its centre reaches it.
    bool reachable(const QString& name) const {
        QQuickItem* item = h->find(name);
        if (!item || !ViewHarness::isShown(item))
            return false;
        // Compared in scene coordinates, since the item may sit deep inside a mirrored or scrolled
        // parent.
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // The whole box must fit: a control cut by the window's edge fails even when its centre
        // could be pressed.
        const QRectF window(QPointF(0, 0), QSizeF(h->window()->size()));
        if (!window.contains(box))
            return false;
        // The receiver of a press is often a child of the control, so the walk goes up through the
        // parents until it meets the item. If something else covers the centre, the walk climbs
        // another branch, ends at null and gives false.
        for (QQuickItem* at = h->receiverAt(box.center()); at; at = at->parentItem())
            if (at == item)
                return true;
        return false;
    }
    // The control shows `text` whole, inside its own box.
    bool showsWhole(const QString& name, const QString& text) const {
        QQuickItem* control = h->find(name);
        if (!control)
            return false;
        // Looks for a descendant with exactly this text, passing over hidden ones; the first one
        // shown decides the result.
        for (QQuickItem* label : control->findChildren<QQuickItem*>()) {
            if (label->property("text").toString() != text || !ViewHarness::isShown(label))
                continue;
            const QRectF outer = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
            const QRectF inner = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
            // Both tests are needed: a shortened label stays inside its box but loses letters,
            // while an unshortened one may run over the edge. An item without a "truncated"
            // property counts as not truncated.
            return !label->property("truncated").toBool() && outer.contains(inner);
        }
        return false;
    }
};

// A fresh client each time: the demo identity is read from it.
RestaurantVisualIdentity demoIdentity(const QString& layout, bool carousel = true, bool custom = false) {
    // Attract needs the identity as a constructor argument, before its own client exists, so a
    // short-lived rig supplies it. It is returned by value and outlives that rig.
    ClientRig rig;
    rig->enterDemoMode();
    return Attract::identity(*rig.client, layout, carousel, custom);
}

// This list, kLayoutKeys and the names in grabs_data are parallel: the data rows carry only an
// index, 0, 1 or 2, so a new layout must take the same place in all three.
const QStringList kLayouts = {QStringLiteral("cinemaFullscreen"), QStringLiteral("splitShowcase"),
                              QStringLiteral("minimalLuxury")};
const QStringList kLayoutKeys = {QStringLiteral("kiosk_attract_cinematic_full_bleed"),
                                 QStringLiteral("kiosk_attract_editorial_split"),
                                 QStringLiteral("kiosk_attract_minimal_poster")};

} // namespace

// Every row loads a new Attract, so the shell's counters start at zero and the flow at the attract
// step.
class TestViewKioskAttract : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Set once, before any view is loaded. The logo test compares two grabs for equality, which
    // any motion between them would upset.
    void initTestCase() { QorvaReducedMotion::instance()->setOverride(true); }

    void controlsStartTheOrder_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("arabic");
        // Three layouts, two orientations and two languages make 12 rows, named like
        // "cinemaFullscreen 1080x1920 fr".
        for (int i = 0; i < 3; ++i)
            for (const QSize size : {QSize(1080, 1920), QSize(1920, 1080)})
                for (bool arabic : {false, true})
                    QTest::addRow("%s %dx%d %s", qPrintable(kLayouts[i]), size.width(), size.height(),
                                  arabic ? "ar" : "fr")
                        << i << size << arabic;
    }
    // Tries the three ways into an order on one loaded view. The start button leads to the choice
    // of order type; the two channel buttons make that choice themselves and land on the
    // catalogue.
    void controlsStartTheOrder() {
        QFETCH(int, layout);
        QFETCH(QSize, size);
        QFETCH(bool, arabic);
        Attract a(size, demoIdentity(kLayouts[layout]), arabic);
        QVERIFY(a.shell);
        QVERIFY2(a.h->find(kLayoutKeys[layout]), "the layout's key");
        // The other two layouts must not be found at all, so exactly one is loaded.
        for (const QString& other : kLayoutKeys)
            if (other != kLayoutKeys[layout])
                QVERIFY(!a.h->find(other));

        QVERIFY2(a.h->tap(QStringLiteral("kiosk_attract_start_cta")), qPrintable(a.h->lastError()));
        QCOMPARE(a.step(), QStringLiteral("orderType"));
        // Puts the flow back to its first step, so that the next comparison shows the effect of
        // the next tap alone. The view stays loaded, as this shell does not follow the step.
        a.flow->resetToAttract();
        QVERIFY2(a.h->tap(QStringLiteral("kiosk_attract_dine_in_btn")), qPrintable(a.h->lastError()));
        QCOMPARE(a.step(), QStringLiteral("catalog"));
        QCOMPARE(a.flow->orderTypeName(), QStringLiteral("dineIn"));
        a.flow->resetToAttract();
        QVERIFY2(a.h->tap(QStringLiteral("kiosk_attract_takeaway_btn")), qPrintable(a.h->lastError()));
        QCOMPARE(a.step(), QStringLiteral("catalog"));
        QCOMPARE(a.flow->orderTypeName(), QStringLiteral("takeaway"));
        // None of the three taps may also have landed on the hidden logo trigger.
        QCOMPARE(a.shell->property("logoTaps").toInt(), 0);
    }

    void logoTapsAreCountedAndInvisible_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("carousel");
        // Both cases count because a tap that leaked through the logo would show differently: as a
        // banner reported with the slideshow, as a started order without it.
        for (int i = 0; i < 3; ++i)
            for (bool carousel : {false, true})
                QTest::addRow("%s %s", qPrintable(kLayouts[i]), carousel ? "slideshow" : "no slideshow")
                    << i << carousel;
    }
    void logoTapsAreCountedAndInvisible() {
        QFETCH(int, layout);
        QFETCH(bool, carousel);
        Attract a(QSize(1080, 1920), demoIdentity(kLayouts[layout], carousel));
        // Taken before the first tap, as the reference for the last check: the trigger may leave
        // no visible trace.
        const QImage before = a.h->grab(QStringLiteral("before"));
        for (int i = 0; i < 5; ++i)
            QVERIFY2(a.h->tap(QStringLiteral("kiosk_brand_logo_trigger")), qPrintable(a.h->lastError()));
        QCOMPARE(a.shell->property("logoTaps").toInt(), 5);
        // Never also a background tap, nor a slide's.
        QCOMPARE(a.step(), QStringLiteral("attract"));
        QVERIFY(a.shell->property("tappedBanners").toList().isEmpty());
        QCOMPARE(a.h->grab(QStringLiteral("after")), before);
    }

    void lowReachToggleOnlyOnTallPortrait_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("shown");
        // Portrait alone is not enough: 1000x1050 is higher than wide and still has no toggle,
        // while 400x900 has one despite its small width.
        for (int i = 0; i < 3; ++i) {
            QTest::addRow("%s 1080x1920", qPrintable(kLayouts[i])) << i << QSize(1080, 1920) << true;
            QTest::addRow("%s 1920x1080", qPrintable(kLayouts[i])) << i << QSize(1920, 1080) << false;
            QTest::addRow("%s 400x900", qPrintable(kLayouts[i])) << i << QSize(400, 900) << true;
            QTest::addRow("%s 1000x1050", qPrintable(kLayouts[i])) << i << QSize(1000, 1050) << false;
        }
    }
    void lowReachToggleOnlyOnTallPortrait() {
        QFETCH(int, layout);
        QFETCH(QSize, size);
        QFETCH(bool, shown);
        // Low reach is already on when the view loads, so the toggle has to stay within reach in
        // that state too.
        Attract a(size, demoIdentity(kLayouts[layout]), false, /*lowReach=*/true);
        // A toggle that is missing, hidden, cut off or covered gives false, so one comparison
        // serves the rows with and without it.
        QCOMPARE(a.reachable(QStringLiteral("kiosk_low_reach_toggle_btn")), shown);
        if (shown) {
            QVERIFY(a.h->tap(QStringLiteral("kiosk_low_reach_toggle_btn")));
            QCOMPARE(a.shell->property("lowReachToggles").toInt(), 1);
            // Narrow: the icon alone.
            QCOMPARE(a.h->findByText(QStringLiteral("Accès bas")) != nullptr, size.width() >= 420);
        }
        // Tapped at every size, with or without the other toggle. The step checked below shows
        // that neither tap also started an order.
        QVERIFY(a.h->tap(QStringLiteral("kiosk_lang_toggle_btn")));
        QCOMPARE(a.shell->property("localeToggles").toInt(), 1);
        QCOMPARE(a.step(), QStringLiteral("attract"));
    }

    void languageToggleShowsBothLanguages_data() {
        QTest::addColumn<bool>("arabic");
        QTest::newRow("fr") << false;
        QTest::newRow("ar") << true;
    }
    void languageToggleShowsBothLanguages() {
        QFETCH(bool, arabic);
        // Both language names are expected whichever is active; only the call to order follows the
        // current language.
        Attract a(QSize(1920, 1080), demoIdentity(kLayouts[0]), arabic);
        QVERIFY(a.h->findByText(QStringLiteral("FR")));
        QVERIFY(a.h->findByText(QStringLiteral("العربية")));
        QVERIFY(a.h->findByText(arabic ? QStringLiteral("المس للطلب")
                                       : QStringLiteral("Toucher pour commander")));
    }

    void backgroundTapWithoutSlideshow_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("step");
        QTest::newRow("cinematic") << 0 << "orderType";
        QTest::newRow("editorial") << 1 << "orderType";
        QTest::newRow("minimal: none") << 2 << "attract";
    }
    void backgroundTapWithoutSlideshow() {
        QFETCH(int, layout);
        QFETCH(QString, step);
        // Without the slideshow, because a slide would take the tap and report its banner instead.
        Attract a(QSize(1920, 1080), demoIdentity(kLayouts[layout], /*carousel=*/false));
        // Low on the start side: the media side of the split, an empty corner elsewhere.
        QTest::mouseClick(a.h->window(), Qt::LeftButton, {}, QPoint(300, 620));
        // Retries while events are processed, so the order may start a little after the click.
        QTRY_COMPARE(a.step(), step);
    }

    void slideTapReportsTheBanner_data() {
        QTest::addColumn<int>("layout");
        QTest::newRow("cinematic") << 0;
        QTest::newRow("editorial") << 1;
        QTest::newRow("minimal") << 2;
    }
    void slideTapReportsTheBanner() {
        QFETCH(int, layout);
        Attract a(QSize(1080, 1920), demoIdentity(kLayouts[layout]));
        QVERIFY2(a.h->tap(QStringLiteral("kiosk_diaporama_tap")), qPrintable(a.h->lastError()));
        // The list must hold exactly one id: one tap, one report, for the first active banner.
        // first() relies on the demo identity having at least one.
        QCOMPARE(a.shell->property("tappedBanners").toStringList(),
                 QStringList{a.client->visualIdentity().activePromoBanners().first().id});
        QCOMPARE(a.step(), QStringLiteral("attract"));
    }

    void grabs_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<bool>("carousel");
        static const char* names[] = {"cinematic", "editorial", "minimal"};
        // 24 rows. The last value is the slideshow: rows with their own background turn it off,
        // demo rows leave it on.
        for (int i = 0; i < 3; ++i)
            for (const QSize size : {QSize(1080, 1920), QSize(1920, 1080)})
                for (bool arabic : {false, true})
                    for (bool custom : {false, true})
                        QTest::addRow("%s_%dx%d_%s_%s", names[i], size.width(), size.height(),
                                      arabic ? "ar" : "fr", custom ? "custom" : "demo")
                            << i << size << arabic << custom << !custom;
        // Three sizes outside the grid. The first, only 480 high, has neither slideshow nor a
        // background of its own.
        QTest::addRow("cinematic_1280x480_fr_hero") << 0 << QSize(1280, 480) << false << false << false;
        QTest::addRow("editorial_1280x800_ar_demo") << 1 << QSize(1280, 800) << true << false << true;
        QTest::addRow("minimal_400x900_fr_demo") << 2 << QSize(400, 900) << false << false << true;
    }
    void grabs() {
        QFETCH(int, layout);
        QFETCH(QSize, size);
        QFETCH(bool, arabic);
        QFETCH(bool, custom);
        QFETCH(bool, carousel);
        Attract a(size, demoIdentity(kLayouts[layout], carousel, custom), arabic);
        // Grabbed before any scrolling, so the picture shows the screen as it first appears.
        a.h->grab(QStringLiteral("attract"));
        for (const char* key :
             {"kiosk_attract_start_cta", "kiosk_attract_dine_in_btn", "kiosk_attract_takeaway_btn",
              "kiosk_brand_logo_trigger", "kiosk_lang_toggle_btn"}) {
            // reachable() wants the whole box inside the window, so a control further down a small
            // screen has to be scrolled to first.
            a.h->scrollIntoView(a.h->find(QString::fromLatin1(key)));
            QVERIFY2(a.reachable(QString::fromLatin1(key)), key);
        }
        // The expected words come from the same strings class the application uses, in the row's
        // language, so this part tests that the labels fit their buttons rather than how they are
        // worded.
        const KioskStrings texts = KioskStrings::of(arabic, a.client->visualIdentity());
        QVERIFY(a.showsWhole(QStringLiteral("kiosk_attract_start_cta"),
                             texts.attractCta(a.client->visualIdentity())));
        QVERIFY(
            a.showsWhole(QStringLiteral("kiosk_attract_dine_in_btn"),
                         texts.channelLabel(a.client->visualIdentity(), HospitalityServiceChannel::dineIn)));
        QVERIFY(a.showsWhole(
            QStringLiteral("kiosk_attract_takeaway_btn"),
            texts.channelLabel(a.client->visualIdentity(), HospitalityServiceChannel::takeaway)));
    }
};

// Unlike the supervisor sheet's test, this one loads QML in a real window and grabs it, so it
// needs the full GUI application.
QTEST_MAIN(TestViewKioskAttract)
#include "tst_view_kiosk_attract.moc"
