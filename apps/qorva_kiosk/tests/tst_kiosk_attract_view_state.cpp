// The attract screen's backend on the real client in demo mode: the layout the identity's key
// chooses, the brand title from the client, the carousel's banners, the static hero banner and
// the looks that follow the client, the identity and the sizes.
#include "screens/kiosk_attract_view_state.h"
#include "screens/kiosk_order_type_view_state.h"

#include "client_rig.h"

#include <QSignalSpy>
#include <QTest>

using namespace qorva;
using namespace qorva::testing;

namespace {

// Starts from a default identity and lets the caller change just the fields its test is about. The
// change is made before the identity is wrapped, so the state receives it complete.
KioskIdentityValue identityWith(const std::function<void(RestaurantVisualIdentity&)>& change) {
    RestaurantVisualIdentity identity;
    change(identity);
    return KioskIdentityValue(identity);
}

} // namespace

class TestKioskAttractViewState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutFromTheIdentityKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("layout");
        QTest::newRow("built-in") << "cinemaFullscreen"
                                  << "cinematicFullBleed";
        // Spaces around the key are ignored, so this still selects the split layout.
        QTest::newRow(" splitShowcase ") << " splitShowcase "
                                         << "editorialSplit";
        QTest::newRow("minimalLuxury") << "minimalLuxury"
                                       << "minimalPoster";
        // Case does count: with a capital S the key is treated like an unknown one and falls back
        // to the cinematic layout.
        QTest::newRow("SplitShowcase") << "SplitShowcase"
                                       << "cinematicFullBleed";
        QTest::newRow("unknown") << "grid"
                                 << "cinematicFullBleed";
    }
    void layoutFromTheIdentityKey() {
        QFETCH(QString, key);
        KioskAttractViewState state;
        state.setAreaSize(QSizeF(1080, 1920));
        state.setScreenSize(QSizeF(1080, 1920));
        state.setIdentity(identityWith([&](RestaurantVisualIdentity& i) { i.attractLayout = key; }));
        QTEST(state.layoutName(), "layout");
        // The metrics carry their own layout name, so both are compared with the row's value; a
        // mismatch would mean sizes computed for another layout.
        QTEST(state.metrics().layoutName(), "layout");
        QVERIFY(state.metrics().portrait);
        QCOMPARE(state.metrics().showLowReachToggle, true);
    }

    void brandTitleFollowsTheClient() {
        ClientRig rig;
        KioskAttractViewState state;
        // A brand name of spaces counts as none, which makes the title fall back to the client's
        // store name. With a real name here, the client's changes would not show in the title.
        state.setIdentity(
            identityWith([](RestaurantVisualIdentity& i) { i.brandName = QStringLiteral("  "); }));
        state.setClient(rig.client.get());
        // Kept from before demo mode, so that the later comparison proves the store name really
        // moved and the title did not match by chance.
        const QString before = rig->storeName();
        QCOMPARE(state.brandTitle(), before);
        // Connected after the identity and the client are set, so it records only what the client
        // causes from here on.
        QSignalSpy changed(&state, &KioskAttractViewState::changed);
        rig->enterDemoMode();
        // Only asks for at least one change: how many notifications demo mode sends is not part of
        // this test.
        QVERIFY(!changed.isEmpty());
        QVERIFY(rig->storeName() != before);
        QCOMPARE(state.brandTitle(), rig->storeName().trimmed());
        QVERIFY(state.showBrandName());
        // Demo mode gives the slides the built-in photographs.
        QCOMPARE(state.bannerList().first().imagePath,
                 std::optional<QString>(QStringLiteral("assets/demo_food/hero_attract.jpg")));
        QVERIFY(state.mediaResolver().isValid());
        // A live patch of a dish moves neither the store name nor the slides: no change; the
        // next whole notification is read again.
        changed.clear();
        rig->_handleWsMessage(QStringLiteral(
            R"({"event": "STOCK_UPDATED", "payload": {"productId": 1007, "priceTtc": 31.5}})"));
        QCOMPARE(changed.size(), 0);
        // Applying the snapshot and notifying must together give exactly one change, and the title
        // then reads the new store name.
        rig->_applySnapshot(J(R"({"store_name": "Chez Rami"})"));
        rig->_safeNotifyListeners();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(state.brandTitle(), QStringLiteral("Chez Rami"));
        // A client that goes away leaves the store name out.
        rig.client.reset();
        // Setting the state's own identity again asks for the title once the client is destroyed.
        // With a blank brand name and no store name left it is empty, and the name is hidden. The
        // state must not follow its old client pointer here.
        state.setIdentity(state.identity());
        QCOMPARE(state.brandTitle(), QString());
        QVERIFY(!state.showBrandName());
    }

    void heroBanner() {
        KioskAttractViewState state;
        state.setIdentity(identityWith([](RestaurantVisualIdentity& i) {
            i.brandName = QStringLiteral("Chez Nour");
            i.welcomeHeadline = QStringLiteral("Marhaba");
            i.brandSlogan = QStringLiteral("Tout est fait maison");
        }));
        // Held in a local so that whatever banner() refers to outlives the checks that follow.
        const KioskPromoBannerValue heroValue = state.heroBanner();
        const KioskPromoBanner& hero = heroValue.banner();
        QCOMPARE(hero.id, QStringLiteral("static_hero"));
        // The headline becomes the title, the slogan the subtitle and the brand name the badge.
        // The values after these are the banner's fixed ones, since the identity above sets
        // nothing for them.
        QCOMPARE(hero.title, QStringLiteral("Marhaba"));
        QCOMPARE(hero.subtitle, QStringLiteral("Tout est fait maison"));
        QCOMPARE(hero.badgeText, QStringLiteral("Chez Nour"));
        QCOMPARE(hero.priceText, QString());
        QCOMPARE(hero.gradientStartHex, QStringLiteral("#B91C1C"));
        QCOMPARE(hero.gradientEndHex, QStringLiteral("#7F1D1D"));
        QCOMPARE(hero.titleAnimation, QStringLiteral("slideUp"));
        QCOMPARE(hero.durationSeconds, 6);
        QCOMPARE(hero.overlayDarkness, 0.48);
        QCOMPARE(hero.badgeIcon, QStringLiteral("auto"));
        QCOMPARE(hero.priceIcon, QStringLiteral("none"));
        state.setIsArabic(true);
        // The restaurant's own headline is kept in Arabic too. The built-in Arabic welcome appears
        // only after the identity is replaced by a default one.
        QCOMPARE(state.heroBanner().banner().title, QStringLiteral("Marhaba"));
        state.setIdentity(KioskIdentityValue());
        QCOMPARE(state.heroBanner().banner().title, QStringLiteral("مرحباً بكم"));
    }

    void heroPosterOnlyWhereWhiteWouldNotRead_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("carousel");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<QString>("background");
        QTest::addColumn<bool>("poster");
        // The one row that expects the poster. Each row after it changes a single condition, the
        // background, the slideshow, the picture or the layout, and that alone is enough to remove
        // it.
        QTest::newRow("light, no slideshow") << "cinemaFullscreen" << false << false << "light" << true;
        QTest::newRow("dark, no slideshow") << "cinemaFullscreen" << false << false << "warm_dark" << false;
        QTest::newRow("light, slideshow") << "cinemaFullscreen" << true << false << "light" << false;
        QTest::newRow("light, own picture") << "cinemaFullscreen" << false << true << "light" << false;
        QTest::newRow("editorial") << "editorialSplit" << false << false << "light" << false;
    }
    void heroPosterOnlyWhereWhiteWouldNotRead() {
        QFETCH(QString, layout);
        QFETCH(bool, carousel);
        QFETCH(bool, custom);
        QFETCH(QString, background);
        RestaurantVisualIdentity identity;
        identity.attractLayout = layout;
        identity.showAttractCarousel = carousel;
        identity.backgroundStyle = background;
        // The spaces around the path are deliberate: backgroundPath() must return it trimmed.
        if (custom)
            identity.attractBackgroundImagePath = QStringLiteral(" salle.jpg ");
        KioskAttractViewState state;
        state.setIdentity(KioskIdentityValue(identity));
        // The tokens come from the same identity, so the background style they carry agrees with
        // the one the state was given.
        state.setTokens(KioskThemeTokens::from(identity, false, false));
        QTEST(state.heroPoster(), "poster");
        QCOMPARE(state.showCarousel(), carousel);
        QCOMPARE(state.backgroundPath(), custom ? QStringLiteral("salle.jpg") : QString());
        // Black at 45 percent: 0.45 * 255 = 114.75, rounded to an alpha of 115.
        QCOMPARE(state.veilColor(), QColor(0, 0, 0, qRound(0.45 * 255)));
    }

    void slideshowTitlePlacement_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("padded");
        // The flags are held as int to match the column type and the value slideshowAlignment() is
        // compared with.
        const int start = Qt::AlignBottom | Qt::AlignLeft;
        const int centre = Qt::AlignBottom | Qt::AlignHCenter;
        // Only the cinematic layout in portrait centres the title; turned to landscape it moves to
        // the left but keeps its padding.
        QTest::newRow("cinematic portrait") << "cinemaFullscreen" << QSizeF(1080, 1920) << centre << true;
        QTest::newRow("cinematic landscape") << "cinemaFullscreen" << QSizeF(1920, 1080) << start << true;
        // This row and the next use the layout's own name as the key, where the first test uses
        // names such as "splitShowcase". Both forms are accepted.
        QTest::newRow("editorial portrait") << "editorialSplit" << QSizeF(1080, 1920) << start << false;
        QTest::newRow("minimal") << "minimalPoster" << QSizeF(1920, 1080) << start << false;
    }
    void slideshowTitlePlacement() {
        QFETCH(QString, layout);
        QFETCH(QSizeF, size);
        QFETCH(int, alignment);
        QFETCH(bool, padded);
        KioskAttractViewState state;
        state.setIdentity(identityWith([&](RestaurantVisualIdentity& i) { i.attractLayout = layout; }));
        // Area and screen get the same size, so the orientation is the same whichever of them the
        // metrics read.
        state.setAreaSize(size);
        state.setScreenSize(size);
        QCOMPARE(state.slideshowAlignment(), alignment);
        // The expected text alignment is the horizontal part of the block's alignment, so lines
        // are centred exactly when the block is.
        QCOMPARE(state.slideshowTextAlign(),
                 (alignment & Qt::AlignHCenter) ? int(Qt::AlignHCenter) : int(Qt::AlignLeft));
        // An invalid variant means that the state gives no padding of its own, so the map is read
        // only in the padded rows.
        QCOMPARE(state.slideshowPadding().isValid(), padded);
        if (padded) {
            const QVariantMap padding = state.slideshowPadding().toMap();
            QCOMPARE(padding.value(QStringLiteral("top")).toDouble(), state.metrics().topBand);
            // The title keeps 24 more than the bottom band, while at the top the band alone is
            // enough.
            QCOMPARE(padding.value(QStringLiteral("bottom")).toDouble(), state.metrics().bottomBand + 24);
        }
    }

    void orderTypeTexts() {
        KioskOrderTypeViewState state;
        // The titles come in upper and in lower case to show that both are brought to initial
        // capitals, the accented "à" included. The empty subtitle falls back to the built-in text.
        state.setIdentity(identityWith([](RestaurantVisualIdentity& i) {
            i.dineInTitle = QStringLiteral("SUR PLACE");
            i.takeawayTitle = QStringLiteral("à emporter");
            i.takeawaySubtitle = QString();
        }));
        state.setAreaSize(QSizeF(500, 800));
        QCOMPARE(state.dineInTitle(), QStringLiteral("Sur Place"));
        QCOMPARE(state.takeawayTitle(), QStringLiteral("À Emporter"));
        QCOMPARE(state.takeawaySubtitle(), QStringLiteral("Commande soigneusement emballée prête à partir"));
        QVERIFY(state.metrics().horizontal);
        QCOMPARE(state.arrowIcon().name, QStringLiteral("arrow_forward"));
        QSignalSpy changed(&state, &KioskOrderTypeViewState::changed);
        // The switch must give a single change although titles, labels and arrow all follow it.
        // The restaurant's French title gives way to the built-in Arabic one, unlike the hero
        // headline, and the arrow turns round for right-to-left reading.
        state.setIsArabic(true);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(state.dineInTitle(), QStringLiteral("في المحل"));
        QCOMPARE(state.texts().actionLabel, QStringLiteral("اختيار"));
        QCOMPARE(state.arrowIcon().name, QStringLiteral("arrow_back"));
        QVERIFY(state.arrowIcon().isValid());
        state.setCardRadius(14);
        // The radius is not taken over unchanged: 14 set on the state comes out of the metrics as
        // 18.
        QCOMPARE(state.metrics().cardRadius, 18.0);
    }
};

QTEST_MAIN(TestKioskAttractViewState)
#include "tst_kiosk_attract_view_state.moc"
