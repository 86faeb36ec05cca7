// The kiosk shell's decisions without a window: banner routing, the abandon button, the top
// bar's size classes, the entrance motion and the idle count; then the shell's state on the demo
// restaurant: the product action, banners, abandon, logo taps and a disposed shell.
#include "screens/kiosk_shell_rules.h"
#include "screens/kiosk_shell_screen_state.h"
#include "screens/kiosk_shell_texts.h"

#include "client_rig.h"
#include "models/kiosk_promo_banner.h"
#include "qorva_sound_cue.h"
#include "widgets/kiosk_record_values.h"

#include <QSignalSpy>
#include <QTest>

using namespace qorva;
using namespace qorva::testing;
using namespace std::chrono_literals;

namespace {

// Demo restaurant dishes.
constexpr qint64 kBurger = 1003;   // "Burgers & Grill", a required cooking choice
constexpr qint64 kLemonade = 1006; // "Boissons", no required group

// Fills only what the routing checks look at: id, label and category.
Product dish(qint64 id, const char* category) {
    Product p;
    p.id = id;
    p.label = QStringLiteral("Plat %1").arg(id);
    p.category = QString::fromUtf8(category);
    return p;
}

// A banner with nothing but its two links, either of which may be absent, because the route is
// decided from these.
KioskPromoBanner banner(std::optional<qint64> productId, std::optional<QString> category) {
    KioskPromoBanner b;
    b.id = QStringLiteral("promo");
    b.linkedProductId = productId;
    b.linkedCategory = std::move(category);
    return b;
}

// The shell's state on the demo client, with a clock that moves only when a test advances it. The
// clock is declared before the state because the state keeps a pointer to it and is destroyed
// first. Disposing in the destructor happens while the client, held by the base class, is still
// there.
struct Shell : ClientRig {
    QorvaSoundCueRecorder cues;
    ManualScheduler taps;
    KioskShellScreenState state;

    Shell() {
        client->enterDemoMode(DemoModeOptions{});
        state.setScheduler(&taps);
        state.setClientObject(client.get());
    }
    ~Shell() { state.dispose(); }
    // Dereferences without a check. It can still be used after dispose(): several tests read the
    // controller then to show that nothing changed.
    KioskFlowController& flow() const { return *state.controller(); }
    // Packs a demo dish in the wrapper type that productAction() accepts. The action also takes a
    // bare id.
    QVariant product(qint64 id) const {
        return QVariant::fromValue(KioskProductValue(productById(client->products(), id)));
    }
};

} // namespace

// Needed so that these types can be data columns and come back through QFETCH; they must be
// declared at global scope before the class uses them.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(qorva::KioskStep)
Q_DECLARE_METATYPE(qorva::KioskAbandonAction)

class TestKioskShellScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---------------------------------------------------------------- banner routing

    void bannerRoute_data() {
        // Each row sets the two links of a banner and the current step, then states the three
        // outcomes: which category gets selected, whether an order starts, and which product is
        // handed on for the product action.
        QTest::addColumn<std::optional<qint64>>("productId");
        QTest::addColumn<std::optional<QString>>("category");
        QTest::addColumn<KioskStep>("step");
        QTest::addColumn<std::optional<QString>>("selects");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<qint64>("actsOn"); // 0: no product action
        const auto none = std::optional<qint64>();
        const auto noText = std::optional<QString>();
        const auto desserts = std::optional<QString>(QStringLiteral("Desserts"));
        const auto drinks = std::optional<QString>(QStringLiteral("Boissons"));
        // The banner also links "Boissons", but the category of the linked product wins, hence
        // "Desserts". On the attract step no product is handed on, because the customer has yet to
        // choose the order type.
        QTest::newRow("product, attract: its category, the order starts")
            << std::optional<qint64>(7) << drinks << KioskStep::attract << desserts << true << qint64(0);
        QTest::newRow("product, catalogue: its category and the product action")
            << std::optional<qint64>(7) << noText << KioskStep::catalog << desserts << false << qint64(7);
        QTest::newRow("product, cart: its category, nothing more")
            << std::optional<qint64>(7) << noText << KioskStep::cartReview << desserts << false << qint64(0);
        // No product has id 12, so the route falls back to the category on the banner. The product
        // link is ignored instead of stopping the tap.
        QTest::newRow("unknown product 12, listed category, attract")
            << std::optional<qint64>(12) << drinks << KioskStep::attract << drinks << true << qint64(0);
        // The linked category is trimmed before it is looked up, and the listed spelling without
        // spaces is what gets selected.
        QTest::newRow("category in spaces, catalogue")
            << none << std::optional<QString>(QStringLiteral("  Boissons ")) << KioskStep::catalog << drinks
            << false << qint64(0);
        // "Pizzas" is not among the categories, so nothing is selected. Selecting it anyway would
        // ask the catalogue for a category it doesn't list. Starting the order doesn't depend on a
        // match.
        QTest::newRow("unlisted category, attract: the order starts all the same")
            << none << std::optional<QString>(QStringLiteral("Pizzas")) << KioskStep::attract << noText
            << true << qint64(0);
        QTest::newRow("no link, catalogue: nothing")
            << none << noText << KioskStep::catalog << noText << false << qint64(0);
        QTest::newRow("blank category, attract") << none << std::optional<QString>(QStringLiteral("   "))
                                                 << KioskStep::attract << noText << true << qint64(0);
    }
    void bannerRoute() {
        QFETCH(std::optional<qint64>, productId);
        QFETCH(std::optional<QString>, category);
        QFETCH(KioskStep, step);
        QFETCH(std::optional<QString>, selects);
        QFETCH(bool, starts);
        QFETCH(qint64, actsOn);
        // Id 7 appears twice with different categories on purpose: the result must come from the
        // first entry, "Desserts".
        const QList<Product> products = {dish(5, "Boissons"), dish(7, "Desserts"), dish(7, "Boissons")};
        const QStringList categories = {QStringLiteral("Boissons"), QStringLiteral("Desserts")};
        const KioskBannerRoute route =
            routePromoBanner(banner(productId, category), products, categories, step);
        QCOMPARE(route.category, selects);
        QCOMPARE(route.startOrder, starts);
        // 0 stands for "no product", which works because the listed dishes have ids 5 and 7.
        QCOMPARE(route.product ? route.product->id : 0, actsOn);
        if (route.product) // the first product with the id
            QCOMPARE(route.product->category, QStringLiteral("Desserts"));
    }

    void abandon_data() {
        QTest::addColumn<bool>("submitting");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<KioskAbandonAction>("action");
        // While an order is being submitted, the button does nothing, whatever the cart holds. The
        // state of the cart only matters once submitting is false.
        QTest::newRow("submitting, items") << true << false << KioskAbandonAction::nothing;
        QTest::newRow("submitting, empty") << true << true << KioskAbandonAction::nothing;
        QTest::newRow("empty cart") << false << true << KioskAbandonAction::resetNow;
        QTest::newRow("items") << false << false << KioskAbandonAction::confirm;
    }
    void abandon() {
        QFETCH(bool, submitting);
        QFETCH(bool, empty);
        QFETCH(KioskAbandonAction, action);
        QCOMPARE(abandonAction(submitting, empty), action);
    }

    // ---------------------------------------------------------------- top bar

    // Flags: c compact, n narrow, s short, w wide, p pills, g slogan, h store name hidden,
    // l low-reach switch, b back, a abandon.
    void topBarClasses_data() {
        // The rows mostly come in pairs around a limit: 880 for compact, 980 for wide, 460 high
        // for short. The flag string holds only what is on, so a flag that appears without being
        // listed fails the row as well.
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<KioskStep>("step");
        QTest::addColumn<bool>("tent");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<double>("control");
        QTest::newRow("1280x800 catalogue: pills, no slogan")
            << QSizeF(1280, 800) << KioskStep::catalog << false << "wpba" << 46.0;
        // Pills and slogan exclude one another: the order type step has no pill, which makes room
        // for the slogan. The catalogue at the same size has pills and no slogan.
        QTest::newRow("1280x800 order type: no pills, the slogan")
            << QSizeF(1280, 800) << KioskStep::orderType << false << "wgba" << 46.0;
        QTest::newRow("900x1600 cart: slogan and low reach")
            << QSizeF(900, 1600) << KioskStep::cartReview << false << "glba" << 46.0;
        QTest::newRow("979 wide: no pills")
            << QSizeF(979, 700) << KioskStep::payment << false << "gba" << 46.0;
        QTest::newRow("980 wide: pills") << QSizeF(980, 700) << KioskStep::payment << false << "wpba" << 46.0;
        // Below 880 the bar is compact and the slogan disappears, although there are no pills
        // either. At 880 it comes back.
        QTest::newRow("879 wide: compact")
            << QSizeF(879, 700) << KioskStep::catalog << false << "cba" << 46.0;
        QTest::newRow("880 wide: not compact")
            << QSizeF(880, 700) << KioskStep::catalog << false << "gba" << 46.0;
        QTest::newRow("559 wide: narrow")
            << QSizeF(559, 700) << KioskStep::catalog << false << "cnba" << 44.0;
        QTest::newRow("420x800 order type, no tent: the name shows")
            << QSizeF(420, 800) << KioskStep::orderType << false << "cnba" << 44.0;
        // On the order type step the store name gives way only when there is a tent number to
        // show. The catalogue row at the same size hides it without one.
        QTest::newRow("420x800 order type with a tent: hidden")
            << QSizeF(420, 800) << KioskStep::orderType << true << "cnhba" << 44.0;
        QTest::newRow("420x800 catalogue: hidden")
            << QSizeF(420, 800) << KioskStep::catalog << false << "cnhba" << 44.0;
        QTest::newRow("459 tall: no low reach (too narrow)")
            << QSizeF(459, 1000) << KioskStep::catalog << false << "cnba" << 44.0;
        // Low reach needs a width of 460, a height of 720 and a portrait shape. This row meets the
        // first two exactly.
        QTest::newRow("460 wide 720 high: low reach")
            << QSizeF(460, 720) << KioskStep::catalog << false << "cnlba" << 44.0;
        QTest::newRow("1000x459: short")
            << QSizeF(1000, 459) << KioskStep::catalog << false << "swpba" << 44.0;
        QTest::newRow("1000x460: not short")
            << QSizeF(1000, 460) << KioskStep::catalog << false << "wpba" << 46.0;
        // The screen is tall enough for low reach and a tent is set, yet the success step removes
        // back, abandon and the low-reach switch. Having no pill, it shows the slogan.
        QTest::newRow("success: no back, abandon or low reach")
            << QSizeF(1080, 1920) << KioskStep::success << true << "wg" << 46.0;
        QTest::newRow("square 800: no low reach (not portrait)")
            << QSizeF(800, 800) << KioskStep::catalog << false << "cba" << 46.0;
    }
    void topBarClasses() {
        QFETCH(QSizeF, size);
        QFETCH(KioskStep, step);
        QFETCH(bool, tent);
        QFETCH(QString, flags);
        QFETCH(double, control);
        // The last argument says that a slogan exists. topBarMeasures() passes false there and
        // expects none to be shown, whatever the width.
        const KioskTopBarLayout l = KioskTopBarLayout::of(size.width(), size.height(), step, tent, true);
        QString got;
        // The order of this table decides the order of the letters in the result, so the expected
        // strings in the rows have to follow it: "wpba" would not match "bawp".
        const std::pair<char, bool> all[] = {
            {'c', l.compact},   {'n', l.narrow},     {'s', l.isShort},         {'w', l.wide},
            {'p', l.showPills}, {'g', l.showSlogan}, {'h', l.storeNameHidden}, {'l', l.showLowReachSwitch},
            {'b', l.showBack},  {'a', l.showAbandon}};
        for (const auto& [flag, on] : all)
            if (on)
                got += QLatin1Char(flag);
        QCOMPARE(got, flags);
        QCOMPARE(l.controlSize, control);
        // These three are derived from the row instead of having columns of their own: the abandon
        // button shrinks to an icon when narrow, the channel loses its label when compact, and the
        // channel is absent only on the order type step.
        QCOMPARE(l.abandonAsIcon, l.narrow);
        QCOMPARE(l.channelLabelShown, !l.compact);
        QCOMPARE(l.showChannel, step != KioskStep::orderType);
    }

    void topBarMeasures_data() {
        // Nine values per row, in the order of the list built in topBarMeasures(); "gaps" covers
        // two of them, the logo gap and the general one.
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QList<double>>(
            "values"); // logo, aspect, name, side, vertical, gaps, language max, height cap
        QTest::newRow("wide") << QSizeF(1280, 800) << QList<double>{40, 2.2, 18.5, 22, 10, 10, 8, 156, 0};
        QTest::newRow("compact") << QSizeF(700, 800) << QList<double>{40, 2.2, 16, 14, 10, 10, 8, 124, 0};
        QTest::newRow("narrow") << QSizeF(500, 800) << QList<double>{28, 1.4, 14, 8, 10, 6, 4, 88, 0};
        // A low window reduces the logo to 34 and the vertical margin to 4 and sets a height cap
        // of 54. In the rows that aren't short the cap is 0. Widths and side margins stay those of
        // a wide bar.
        QTest::newRow("short") << QSizeF(1280, 400) << QList<double>{34, 2.2, 18.5, 22, 4, 10, 8, 156, 54};
        // Shows which rule wins when both apply: the logo takes the narrow 28 rather than the
        // short 34, while the vertical margin and the cap come from the short rule.
        QTest::newRow("narrow and short")
            << QSizeF(500, 400) << QList<double>{28, 1.4, 14, 8, 4, 6, 4, 88, 54};
    }
    void topBarMeasures() {
        QFETCH(QSizeF, size);
        QFETCH(QList<double>, values);
        const KioskTopBarLayout l =
            KioskTopBarLayout::of(size.width(), size.height(), KioskStep::catalog, false, false);
        const QList<double> got = {l.logoSize,   l.logoMaxAspect,    l.storeNameSize,
                                   l.sideMargin, l.verticalMargin,   l.logoGap,
                                   l.gap,        l.languageMaxWidth, l.barMaxHeight};
        QCOMPARE(got, values);
        // Depends on the height only. This differs from the control size in topBarClasses(), which
        // also drops to 44 in a narrow window of normal height.
        QCOMPARE(l.languageHeight, l.isShort ? 44.0 : 46.0);
        QVERIFY(!l.showSlogan); // no slogan set
    }

    // Only the three steps between the order type and the success screen have a pill. The others
    // give -1, which must not be used as an index.
    void stepPills() {
        QCOMPARE(stepPillIndex(KioskStep::catalog), 0);
        QCOMPARE(stepPillIndex(KioskStep::cartReview), 1);
        QCOMPARE(stepPillIndex(KioskStep::payment), 2);
        for (KioskStep s : {KioskStep::attract, KioskStep::orderType, KioskStep::success})
            QCOMPARE(stepPillIndex(s), -1);
    }

    void texts() {
        const KioskShellTexts fr = KioskShellTexts::of(false);
        const KioskShellTexts ar = KioskShellTexts::of(true);
        QCOMPARE(ar.tentChip(QStringLiteral("12"), false), QStringLiteral("طاولة 12"));
        // The flag asks for the short form, which drops the word for the table and so carries no
        // language.
        QCOMPARE(ar.tentChip(QStringLiteral("12"), true), QStringLiteral("#12"));
        QCOMPARE(fr.tentChip(QStringLiteral("7"), false), QStringLiteral("Chevalet 7"));
        QCOMPARE(fr.idleSeconds(9), QStringLiteral("9s"));
        // Pill labels use the indexes from stepPillIndex(): 1 is the cart and 2 is the payment.
        QCOMPARE(fr.pillLabel(1), QStringLiteral("Mon Plateau"));
        QCOMPARE(ar.pillLabel(2), QStringLiteral("الدفع"));
    }

    // ---------------------------------------------------------------- entrance and idle count

    void entrance_data() {
        // The shift runs from 14 to 0 as the opacity runs from 0 to 1, with the sign reversed in
        // Arabic so that the step enters from the other side. Halfway that is 14 × (1 − 0.5) = 7.
        // Values of t outside 0 to 1 are clamped first, so an overshooting curve can't push the
        // step past its place.
        QTest::addColumn<double>("t");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("shift");
        QTest::newRow("start, French") << 0.0 << false << 0.0 << 14.0;
        QTest::newRow("start, Arabic") << 0.0 << true << 0.0 << -14.0;
        QTest::newRow("half, French") << 0.5 << false << 0.5 << 7.0;
        QTest::newRow("end, Arabic") << 1.0 << true << 1.0 << 0.0;
        QTest::newRow("overshoot clamped") << 1.2 << false << 1.0 << 0.0;
        QTest::newRow("below zero clamped") << -0.3 << true << 0.0 << -14.0;
    }
    void entrance() {
        QFETCH(double, t);
        QFETCH(bool, arabic);
        QFETCH(double, opacity);
        QFETCH(double, shift);
        QCOMPARE(KioskStepEntrance::opacity(t), opacity);
        // Adding 0.0 turns a negative zero, which the mirrored shift can give at the end of the
        // motion, into a plain zero before the comparison.
        QCOMPARE(KioskStepEntrance::shift(t, arabic) + 0.0, shift);
        QCOMPARE(KioskStepEntrance::kDurationMs, 220);
    }

    void idleCount_data() {
        // The count works on a scale of 15 seconds: 9 left gives 9 / 15 = 0.6 of the ring. Above
        // 15 the ring stays full and shows 15; below zero it stays empty and shows 0.
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("shown");
        QTest::addColumn<double>("progress");
        QTest::newRow("15") << 15 << 15 << 1.0;
        QTest::newRow("9") << 9 << 9 << 0.6;
        QTest::newRow("0") << 0 << 0 << 0.0;
        QTest::newRow("above 15") << 40 << 15 << 1.0;
        QTest::newRow("negative") << -2 << 0 << 0.0;
    }
    void idleCount() {
        QFETCH(int, left);
        QFETCH(int, shown);
        QFETCH(double, progress);
        QCOMPARE(KioskIdleCount::shownSeconds(left), shown);
        QCOMPARE(KioskIdleCount::ringProgress(left), progress);
    }

    // ---------------------------------------------------------------- the shell's state

    void ownsOneControllerOnTheClient() {
        Shell s;
        QVERIFY(s.state.controller());
        QCOMPARE(s.flow().clientPointer(), s.client.get());
        QCOMPARE(s.flow().kioskAutoResetSeconds(), s.client->kioskAutoResetSeconds());
        QCOMPARE(s.state.step(), KioskStep::attract);
        // A QPointer turns null when its object is destroyed, so reading it after dispose() also
        // shows that the controller still exists and is merely marked as disposed.
        QPointer<KioskFlowController> flow = s.state.controller();
        // Setting the same client again must not build a new controller, because that would throw
        // away the customer's current order.
        s.state.setClientObject(s.client.get()); // the same client: the same order
        QCOMPARE(s.state.controller(), flow.data());
        s.state.dispose();
        QVERIFY(flow->isDisposed());
        QVERIFY(!s.state.alive());
    }

    void clientNotificationsReachTheController() {
        Shell s;
        // The field is written directly, which tells nobody. Only the notification on the next
        // line can bring the 90 to the controller.
        s.client->_kioskAutoResetSeconds = 90;
        s.client->_safeNotifyListeners();
        QCOMPARE(s.flow().kioskAutoResetSeconds(), 90);
    }

    // A live patch of a dish changes that dish's row and nothing the shell's bindings read; the
    // notifications after it that change the identity or the settings still reach everything.
    void productPatchTellsTheShellNothing() {
        Shell s;
        s.flow().startWithOrderType(HospitalityServiceChannel::takeaway);
        // Puts the drinks in the dish model, so that the patches below concern a row that is
        // present. The spies are created afterwards and don't count the signals of this setup.
        s.flow().selectCategory(QStringLiteral("Boissons"));
        QSignalSpy changed(&s.state, &KioskShellScreenState::changed);
        QSignalSpy rows(s.flow().dishModel(), &QAbstractItemModel::dataChanged);
        // Feeds raw messages through the client's own message handler, so that parsing and
        // notification are part of what is tested.
        const auto event = [&](const char* json) { s.client->_handleWsMessage(QString::fromUtf8(json)); };

        // One event spells the id "productId" and the next "product_id". Both have to find the
        // dish, giving one changed row each and no signal from the shell.
        event(R"({"event": "STOCK_UPDATED", "payload": {"productId": 1006, "priceTtc": 12.25}})");
        event(R"({"event": "PRODUCT_86_UPDATED", "payload": {"product_id": 1006, "is_86": true}})");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(s.flow().step(), KioskStep::catalog);

        event(
            R"({"event": "VISUAL_IDENTITY_UPDATED", "payload": {"brand_name": "Chez Nour", "brand_slogan": " Du four à la table "}})");
        QVERIFY(changed.size() > 0);
        // The slogan arrives with spaces at both ends and is expected without them.
        QCOMPARE(s.state.storeName(), QStringLiteral("Chez Nour"));
        QCOMPARE(s.state.slogan(), QStringLiteral("Du four à la table"));

        // A patch directly before a settings change: keeping quiet about the patch must not
        // swallow the notification that follows. The spy is cleared after the patch so that only
        // the later signal counts.
        event(R"({"event": "STOCK_UPDATED", "payload": {"productId": 1006, "priceTtc": 13}})");
        changed.clear();
        s.client->_kioskAutoResetSeconds = 90;
        s.client->_safeNotifyListeners();
        QCOMPARE(s.flow().kioskAutoResetSeconds(), 90);
        QVERIFY(changed.size() > 0);
    }

    // The return value tells the caller whether to open the customisation dialog. False means that
    // nothing is left to ask: either the dish went into the cart or the request was ignored.
    void productAction() {
        Shell s;
        s.flow().startWithOrderType(QStringLiteral("dineIn"));
        // Only optional groups: straight into the cart.
        QVERIFY(!s.state.productAction(s.product(kLemonade), false));
        QCOMPARE(s.flow().quantityForProduct(kLemonade), 1);
        // A required group: the dialog, nothing added yet.
        QVERIFY(s.state.productAction(s.product(kBurger), false));
        // The dish must not be added yet, otherwise confirming the dialog would leave two in the
        // cart.
        QCOMPARE(s.flow().quantityForProduct(kBurger), 0);
        // Forced customisation always asks, by value or by id.
        QVERIFY(s.state.productAction(QVariant::fromValue(kLemonade), true));
        // Still the one from the first tap: forcing the dialog skips the direct route into the
        // cart, even for a dish without required groups.
        QCOMPARE(s.flow().quantityForProduct(kLemonade), 1);
        // Unknown products and dead shells answer nothing.
        QVERIFY(!s.state.productAction(QVariant::fromValue(qint64(999999)), true));
        // A variant that is neither a product nor an id is turned down like an unknown id, even
        // with customisation forced.
        QVERIFY(!s.state.productAction(QVariant(QStringLiteral("x")), true));
        s.state.dispose();
        QVERIFY(!s.state.productAction(s.product(kLemonade), false));
        // The quantity is read from the disposed shell's controller to show that the last tap
        // added nothing.
        QCOMPARE(s.flow().quantityForProduct(kLemonade), 1);
    }

    // The same banner is tapped twice, on two different steps. An invalid variant means there is
    // no product for the caller to act on; a valid one is meant to be passed on to
    // productAction().
    void promoBannerOnAttractAndInTheCatalogue() {
        Shell s;
        const Product lemonade = productById(s.client->products(), kLemonade);
        const QVariant b = QVariant::fromValue(KioskPromoBannerValue(banner(kLemonade, std::nullopt)));
        // Attract: the order starts with the category selected; nothing is added.
        QVERIFY(!s.state.promoBannerTap(b).isValid());
        QCOMPARE(s.state.step(), KioskStep::orderType);
        // The category chosen by the banner is kept while the customer is still picking the order
        // type, so the catalogue opens on it.
        QCOMPARE(s.flow().effectiveSelectedCategory(), std::optional<QString>(lemonade.category));
        QVERIFY(s.flow().isCartEmpty());
        // Catalogue: the product comes back for the product action.
        s.flow().selectOrderType(QStringLiteral("takeaway"));
        QCOMPARE(s.state.step(), KioskStep::catalog);
        const QVariant back = s.state.promoBannerTap(b);
        QCOMPARE(back.value<KioskProductValue>().id(), kLemonade);
    }

    // requestAbandon() returns true only when a confirmation has to be shown, and answerAbandon()
    // then carries the reply. With an empty cart there is nothing to lose, so the reset happens
    // without a question.
    void abandonFromTheState() {
        Shell s;
        s.flow().startWithOrderType(QStringLiteral("dineIn"));
        QVERIFY(!s.state.requestAbandon()); // empty cart: reset at once
        QCOMPARE(s.state.step(), KioskStep::attract);
        s.flow().startWithOrderType(QStringLiteral("dineIn"));
        s.state.productAction(s.product(kLemonade), false);
        QVERIFY(s.state.requestAbandon());
        // A "no" leaves the order where it was, on the catalogue.
        s.state.answerAbandon(false);
        QCOMPARE(s.state.step(), KioskStep::catalog);
        s.state.answerAbandon(true);
        QCOMPARE(s.state.step(), KioskStep::attract);
        // A late yes after the shell went changes nothing.
        s.flow().startWithOrderType(QStringLiteral("dineIn"));
        s.state.dispose();
        s.state.answerAbandon(true);
        // The step is read from the controller itself, which a reply after dispose() must leave
        // alone.
        QCOMPARE(s.flow().step(), KioskStep::catalog);
    }

    // The taps fall at 0, 100, 200 and 300 ms, and the next at 3900. By then the first four are
    // older than 3000 ms, so it counts as one. Four more at the same moment make five and open the
    // sheet.
    void logoTapsShareOneCount() {
        Shell s;
        QSignalSpy opened(&s.state, &KioskShellScreenState::supervisorRequested);
        for (int i = 0; i < 4; ++i) {
            s.state.brandLogoTap();
            s.taps.advance(100ms);
        }
        s.taps.advance(3500ms);
        s.state.brandLogoTap();
        QCOMPARE(opened.count(), 0);
        for (int i = 0; i < 4; ++i)
            s.state.brandLogoTap();
        QCOMPARE(opened.count(), 1);
        // Had the five taps not been used up, this sixth one at the same instant would open the
        // sheet a second time.
        s.state.brandLogoTap(); // the count started again
        QCOMPARE(opened.count(), 1);
    }

    // The switch belongs to the shell, not to the order: it can be set on the attract step, takes
    // effect once an order starts, and survives a reset. The spacer is worked out again from the
    // step and the screen whenever it is read here.
    void lowReachLivesWithTheShell() {
        Shell s;
        s.state.setScreenSize(QSizeF(1080, 1920));
        s.state.toggleLowReach();
        QCOMPARE(s.cues.cueNames(), QStringList{QStringLiteral("tapWithHaptic")});
        QCOMPARE(s.state.lowReachSpacer(), 0.0); // not on attract
        s.flow().startOrder();
        // 26 % of 1920 is 499.2, which the cap cuts to 380.
        QCOMPARE(s.state.lowReachSpacer(), 380.0);
        s.flow().resetToAttract();
        s.flow().startOrder();
        QCOMPARE(s.state.lowReachSpacer(), 380.0); // a reset keeps it
        s.state.setScreenSize(QSizeF(1920, 1080));
        // The switch is still on; a landscape screen alone brings the spacer to 0.
        QCOMPARE(s.state.lowReachSpacer(), 0.0);
    }
};

// Unlike the other two test programs, this one starts a full application object instead of a core
// one.
QTEST_MAIN(TestKioskShellScreen)
#include "tst_kiosk_shell_screen.moc"
