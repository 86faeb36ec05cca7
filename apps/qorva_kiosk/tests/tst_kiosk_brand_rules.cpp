/*
 * Checks the calculations of KioskBrandLogoRules by value, without drawing anything.
 * identityWith() builds the input; metrics() combines it with a given name, a size, a scale
 * switch, a dark switch and an optional width limit, and the slots compare different fields of the
 * result. unframedLogoWidth() needs such a result plus the image's natural size, so metrics() runs
 * first there, while poster() takes a banner instead. A slot with a _data twin runs once per row
 * of its table. The slots share no state and don't depend on their order.
 */
#include "widgets/kiosk_brand_logo_rules.h"

#include <QTest>

using namespace qorva;

// The brand logo's size, frame and colours, and the promo poster's layers.
class TestKioskBrandRules : public QObject {
    Q_OBJECT

    static RestaurantVisualIdentity identityWith(const QString& frame, bool logo,
                                                 const QString& scale = "large") {
        // Fields not set here keep their defaults. A test that depends on the background style or
        // the brand name assigns it on the returned copy before calling metrics().
        RestaurantVisualIdentity identity;
        identity.logoFrameStyle = frame;
        identity.logoScale = scale;
        // A missing logoPath is what makes hasLogo false in the expected results. The test creates
        // no such image, so the rules are expected to decide from the path alone.
        if (logo)
            identity.logoPath = QStringLiteral("logo.png");
        identity.primaryColorHex = QStringLiteral("#2563EB");
        return identity;
    }

private Q_SLOTS:
    // Matching is case-sensitive and unknown values fall back to the large factor. "Large" would
    // give 1.22 either way, so the "Small" row is the one that proves case matters: 1.22, not
    // 0.78.
    void scaleFactor_data() {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<double>("factor");
        QTest::newRow("small") << "small" << 0.78;
        QTest::newRow("medium") << "medium" << 1.0;
        QTest::newRow("xl") << "xl" << 1.48;
        QTest::newRow("large") << "large" << 1.22;
        QTest::newRow("Large") << "Large" << 1.22;
        QTest::newRow("Small is not small") << "Small" << 1.22;
        QTest::newRow("empty") << "" << 1.22;
    }
    void scaleFactor() {
        QFETCH(QString, scale);
        QFETCH(double, factor);
        QCOMPARE(KioskBrandLogoRules::logoScaleFactor(scale), factor);
        // The fourth argument turns scaling on: a size of 100 becomes a side of 78 for "small" and
        // 148 for "xl".
        const auto scaled =
            KioskBrandLogoRules::metrics(identityWith("none", true, scale), {}, 100, true, false, {});
        QCOMPARE(scaled.side, 100 * factor);
        // With the switch off the same identity must leave the side at 100, whatever its scale
        // says.
        const auto plain =
            KioskBrandLogoRules::metrics(identityWith("none", true, scale), {}, 100, false, false, {});
        QCOMPARE(plain.side, 100.0);
    }

    void frames_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("logo");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<double>("padding");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("imageRadius");
        QTest::addColumn<double>("border");
        QTest::addColumn<double>("emblem");
        // Both circle rows fit a padding of a tenth of the size with a floor of 3: 100 gives 10,
        // but 20 gives 3 instead of 2. The corner radius stays 0, so the round shape has to be
        // read from the frame value.
        QTest::newRow("circle 100") << "circle" << true << 100.0 << "circle" << 10.0 << 0.0 << 0.0 << 1.5
                                    << 56.0;
        QTest::newRow("circle 20") << "circle" << true << 20.0 << "circle" << 3.0 << 0.0 << 0.0 << 1.5
                                   << 11.2;
        // The three rounded rows fit a padding of 8% held between 3 and 10, and a radius of 22%
        // held between 8 and 26. At 200 these would be 16 and 44, so the caps give 10 and 26. The
        // image's radius is 2 less than the frame's.
        QTest::newRow("rounded 100") << "square" << true << 100.0 << "rounded" << 8.0 << 22.0 << 20.0 << 1.3
                                     << 56.0;
        QTest::newRow("rounded 20") << "square" << true << 20.0 << "rounded" << 3.0 << 8.0 << 6.0 << 1.3
                                    << 11.2;
        QTest::newRow("rounded 200 caps")
            << "square" << true << 200.0 << "rounded" << 10.0 << 26.0 << 24.0 << 1.3 << 112.0;
        // Styles other than the exact "circle" and "none" end up as the rounded frame, as "square"
        // and "x" do in this table.
        QTest::newRow("Circle is a rounded square")
            << "Circle" << true << 100.0 << "rounded" << 8.0 << 22.0 << 20.0 << 1.3 << 56.0;
        QTest::newRow("none with logo")
            << "none" << true << 100.0 << "none" << 0.0 << 0.0 << 0.0 << 0.0 << 56.0;
        // With neither frame nor logo the emblem grows from 0.56 to 0.72 of the size.
        QTest::newRow("none without logo")
            << "none" << false << 100.0 << "none" << 0.0 << 0.0 << 0.0 << 0.0 << 72.0;
        // Without a logo there is no image to inset: padding and image radius are 0 and the border
        // thins to 1.2, while a rounded frame keeps its own radius.
        QTest::newRow("circle without logo")
            << "circle" << false << 100.0 << "circle" << 0.0 << 0.0 << 0.0 << 1.2 << 56.0;
        QTest::newRow("rounded without logo 20")
            << "x" << false << 20.0 << "rounded" << 0.0 << 8.0 << 0.0 << 1.2 << 11.2;
    }
    void frames() {
        QFETCH(QString, style);
        QFETCH(bool, logo);
        QFETCH(double, size);
        QFETCH(QString, frame);
        QFETCH(double, padding);
        QFETCH(double, radius);
        QFETCH(double, imageRadius);
        QFETCH(double, border);
        QFETCH(double, emblem);
        // Scaling is off, so the "large" default of identityWith() doesn't disturb the table's
        // numbers.
        const auto m = KioskBrandLogoRules::metrics(identityWith(style, logo), {}, size, false, false, {});
        QCOMPARE(m.frame, frame);
        QCOMPARE(m.hasLogo, logo);
        QCOMPARE(m.padding, padding);
        QCOMPARE(m.cornerRadius, radius);
        QCOMPARE(m.imageCornerRadius, imageRadius);
        QCOMPARE(m.borderWidth, border);
        // The comparison is relative and would fail between zero and a tiny value, so it relies on
        // the table having no zero emblem.
        QVERIFY(qFuzzyCompare(m.emblemSize, emblem));
    }

    void colours() {
        const QColor primary = QColor::fromRgba(0xFF2563EBu);
        auto circle = identityWith("circle", true);
        circle.backgroundStyle = QStringLiteral("warm_dark");
        const auto light = KioskBrandLogoRules::metrics(circle, {}, 100, false, false, {});
        // rgb() ignores opacity, so colour and alpha are checked separately. The alpha is the
        // rounded fraction of 255: 0.92 gives 234.6, hence 235.
        QCOMPARE(light.fill.rgb(), QColor::fromRgba(0xFF1C1715u).rgb());
        QCOMPARE(light.fill.alpha(), qRound(0.92 * 255));
        QCOMPARE(light.borderColor.rgb(), primary.rgb());
        QCOMPARE(light.borderColor.alpha(), qRound(0.45 * 255));
        QCOMPARE(light.emblemColor, primary);
        // The dark switch overrides both the warm_dark background and the primary colour: black
        // fill at alpha 89, white border at 97, white emblem.
        const auto dark = KioskBrandLogoRules::metrics(circle, {}, 100, false, true, {});
        QCOMPARE(dark.fill.rgba(), QColor(0, 0, 0, qRound(0.35 * 255)).rgba());
        QCOMPARE(dark.borderColor.rgba(), QColor(255, 255, 255, qRound(0.38 * 255)).rgba());
        QCOMPARE(dark.emblemColor.rgba(), QColor(Qt::white).rgba());

        auto rounded = identityWith("rounded", true);
        rounded.backgroundStyle = QStringLiteral("light");
        QCOMPARE(KioskBrandLogoRules::metrics(rounded, {}, 100, false, false, {}).fill.rgba(),
                 QColor(255, 255, 255, qRound(0.92 * 255)).rgba());
        // Background styles are case-sensitive as well: "Light" isn't "light" and gets the dark
        // fill.
        rounded.backgroundStyle = QStringLiteral("Light");
        QCOMPARE(KioskBrandLogoRules::metrics(rounded, {}, 100, false, false, {}).fill.rgb(),
                 QColor::fromRgba(0xFF141C27u).rgb());
        QCOMPARE(KioskBrandLogoRules::metrics(rounded, {}, 100, false, true, {}).fill.rgba(),
                 QColor(0, 0, 0, qRound(0.32 * 255)).rgba());

        const auto bare =
            KioskBrandLogoRules::metrics(identityWith("circle", false), {}, 100, false, false, {});
        // Without a logo the fill is a faint tint of the primary colour, alpha 31, and not the
        // background style's colour.
        QCOMPARE(bare.fill.rgb(), primary.rgb());
        QCOMPARE(bare.fill.alpha(), qRound(0.12 * 255));
        QCOMPARE(bare.borderColor.alpha(), qRound(0.35 * 255));
        const auto bareDark =
            KioskBrandLogoRules::metrics(identityWith("circle", false), {}, 100, false, true, {});
        QCOMPARE(bareDark.fill.rgba(), QColor(255, 255, 255, qRound(0.14 * 255)).rgba());

        auto broken = identityWith("none", false);
        // A colour that can't be parsed must still give a visible emblem, so a fixed fallback
        // replaces it.
        broken.primaryColorHex = QStringLiteral("not a colour");
        QCOMPARE(KioskBrandLogoRules::metrics(broken, {}, 100, false, false, {}).emblemColor,
                 QColor::fromRgba(0xFFE11D48u));
    }

    void unframedWidth() {
        const auto m = KioskBrandLogoRules::metrics(identityWith("none", true), {}, 100, false, false, {});
        // The natural width at a height of 100 is 400, cut to 2.3 times the side. A 150 wide image
        // stays below that limit and keeps its width.
        QCOMPARE(KioskBrandLogoRules::unframedLogoWidth(m, QSizeF(400, 100)), 230.0);
        QCOMPARE(KioskBrandLogoRules::unframedLogoWidth(m, QSizeF(150, 100)), 150.0);
        // A default QSizeF is invalid and has no aspect ratio, so the width falls back to the
        // square side.
        QCOMPARE(KioskBrandLogoRules::unframedLogoWidth(m, QSizeF()), 100.0);
        // The last argument replaces the 2.3 limit: the same 400 wide image may now reach 300.
        const auto wide =
            KioskBrandLogoRules::metrics(identityWith("none", true), {}, 100, false, false, 3.0);
        QCOMPARE(KioskBrandLogoRules::unframedLogoWidth(wide, QSizeF(400, 100)), 300.0);
    }

    void accessibleName_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("identityName");
        QTest::addColumn<QString>("expected");
        // The given name wins over the identity's, and both are trimmed first, so a name of spaces
        // counts as missing.
        QTest::newRow("given") << "  Chez Nour "
                               << "Brand"
                               << "Chez Nour";
        QTest::newRow("identity's") << "   "
                                    << " Brand "
                                    << "Brand";
        QTest::newRow("none") << ""
                              << "  "
                              << "";
    }
    void accessibleName() {
        QFETCH(QString, given);
        QFETCH(QString, identityName);
        QFETCH(QString, expected);
        auto identity = identityWith("none", false);
        identity.brandName = identityName;
        QCOMPARE(KioskBrandLogoRules::metrics(identity, given, 64, false, false, {}).accessibleName,
                 expected);
    }

    void poster() {
        // A black start reduces each middle channel to 0.55 of the end colour's: 200, 100 and 30
        // give 110, 55 and 17 after rounding.
        KioskPromoBanner banner{.id = QStringLiteral("b"),
                                .gradientStartHex = QStringLiteral("#000000"),
                                .gradientEndHex = QStringLiteral("#C8641E")};
        RestaurantVisualIdentity identity;
        auto p = KioskBrandLogoRules::poster(banner, identity, false);
        QCOMPARE(p.middleColor.red(), qRound(0.55 * 0xC8));
        QCOMPARE(p.middleColor.green(), qRound(0.55 * 0x64));
        QCOMPARE(p.middleColor.blue(), qRound(0.55 * 0x1E));
        QCOMPARE(p.emblem, KioskIconValue::of(identity.brandEmblemIcon()));
        QCOMPARE(p.emblemSize, 280.0);
        QCOMPARE(p.emblemTopOverhang, 18.0);
        QCOMPARE(p.emblemRightOverhang, 26.0);
        // A linked category swaps the brand emblem for that category's icon. The third argument,
        // now true, selects the smaller emblem and overhangs.
        banner.linkedCategory = QStringLiteral("Pizzas");
        p = KioskBrandLogoRules::poster(banner, identity, true);
        QCOMPARE(p.emblem, KioskIconValue::of(identity.iconForCategory(QStringLiteral("Pizzas"))));
        // Guards the check above, which would prove nothing if both icons were the same.
        QVERIFY(p.emblem != KioskIconValue::of(identity.brandEmblemIcon()));
        QCOMPARE(p.emblemSize, 110.0);
        QCOMPARE(p.emblemTopOverhang, 10.0);
        QCOMPARE(p.emblemRightOverhang, 14.0);
    }
};

// No GUI application is started, which is enough for colour and size values but not for pixmaps or
// widgets.
QTEST_GUILESS_MAIN(TestKioskBrandRules)
#include "tst_kiosk_brand_rules.moc"
