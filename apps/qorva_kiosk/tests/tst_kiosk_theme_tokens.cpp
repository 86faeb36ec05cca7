/*
 * Checks how a restaurant's visual identity becomes the kiosk's colours, radii, shadows and text
 * styles, and how these pass into the Qorva theme data. The tests build their tokens with
 * from(identity, arabic, forceLight), changing one or two inputs and leaving the rest of the
 * identity at its defaults. Colours and shadows are turned into text before comparison, so a
 * failure shows readable values. The expected values are written out in full, apart from the base
 * theme in themeData, which is built again from the same accent.
 */
#include "theme/kiosk_theme_tokens.h"

#include "qorva_palette.h"

#include <QTest>

using namespace qorva;

namespace {

// Alpha comes first, as AARRGGBB. The zero padding matters for faint colours: an alpha of 0x0D
// must give "0D181411", not seven digits.
QString hex(const QColor& c) {
    return QStringLiteral("%1").arg(static_cast<quint32>(c.rgba()), 8, 16, QLatin1Char('0')).toUpper();
}

// Only the background style is set, so the accent stays the built-in one; palettes() relies on
// this when it expects FFE11D48 in each row.
RestaurantVisualIdentity identityWithStyle(const QString& backgroundStyle) {
    RestaurantVisualIdentity identity;
    identity.backgroundStyle = backgroundStyle;
    return identity;
}

// One line for each shadow: colour, offsets, blur, spread. Comparing the whole list also checks
// how many shadows there are and in what order.
QStringList shadowTexts(const QList<KioskBoxShadow>& shadows) {
    QStringList texts;
    for (const KioskBoxShadow& s : shadows)
        texts.append(QStringLiteral("%1 (%2, %3) %4 %5")
                         .arg(hex(s.color))
                         .arg(s.offsetX)
                         .arg(s.offsetY)
                         .arg(s.blurRadius)
                         .arg(s.spreadRadius));
    return texts;
}

} // namespace

class TestKioskThemeTokens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Which palette a background style (and demo mode) gives, and every role of it.
    void palettes_data() {
        QTest::addColumn<QString>("backgroundStyle");
        QTest::addColumn<bool>("forceLight");
        QTest::addColumn<QString>("palette");
        QTest::newRow("light") << "light" << false << "light";
        // Surrounding blanks are trimmed but case counts: "Light" is not recognised and gets the
        // cool dark palette, as does any unknown style.
        QTest::newRow("light with spaces") << "  light " << false << "light";
        QTest::newRow("Light capitalised") << "Light" << false << "cool";
        QTest::newRow("warm_dark") << "warm_dark" << false << "warm";
        QTest::newRow("warm_dark with spaces") << " warm_dark\t" << false << "warm";
        QTest::newRow("dark") << "dark" << false << "cool";
        QTest::newRow("unknown") << "neon" << false << "cool";
        // forceLight wins over whatever style the identity asks for.
        QTest::newRow("demo over warm_dark") << "warm_dark" << true << "light";
        QTest::newRow("demo over dark") << "dark" << true << "light";
    }
    void palettes() {
        QFETCH(QString, backgroundStyle);
        QFETCH(bool, forceLight);
        QFETCH(QString, palette);
        const KioskThemeTokens t =
            KioskThemeTokens::from(identityWithStyle(backgroundStyle), false, forceLight);
        // The order is fixed by the expected lists below: background, four surface and outline
        // roles, three text colours, then success, warning and danger. A role added here has to be
        // added in the same place in all three lists.
        const QStringList roles = {hex(t.background),    hex(t.surface),   hex(t.surfaceAlt),
                                   hex(t.surface2),      hex(t.outline),   hex(t.textPrimary),
                                   hex(t.textSecondary), hex(t.textMuted), hex(t.success),
                                   hex(t.warning),       hex(t.danger)};
        if (palette == u"light") {
            QVERIFY(t.isLight);
            QCOMPARE(roles,
                     (QStringList{"FFFBF9F6", "FFFFFFFF", "FFF3EFEA", "FFFFFFFF", "FFE7E0D8", "FF181411",
                                  "FF635B54", "FF7D746C", "FF0E8A49", "FFC26A06", "FFCB2B2B"}));
            // 9 % of the way from white to 0xFFE11D48.
            QCOMPARE(hex(t.accentSoft), QStringLiteral("FFFCEBEF"));
            // Light shadows are tinted with the primary text colour, 181411, at low alpha: 0x0D is
            // 13 of 255, about 5 %. The dark palettes use plain black and a stronger alpha.
            QCOMPARE(shadowTexts(t.cardShadows),
                     (QStringList{"0D181411 (0, 6) 16 0", "06181411 (0, 1) 3 0"}));
            // The negative y offset throws the shadow upwards, over the content above the dock.
            QCOMPARE(shadowTexts(t.dockShadows), QStringList{"16181411 (0, -6) 24 0"});
            // The glow is the accent itself made translucent: 0x47 is about 28 % of 255. On the
            // dark palettes it is 0x52, about 32 %, with a wider blur.
            QCOMPARE(shadowTexts(t.accentGlow), QStringList{"47E11D48 (0, 8) 20 0"});
        } else {
            QVERIFY(!t.isLight);
            if (palette == u"warm") {
                QCOMPARE(roles,
                         (QStringList{"FF12100E", "FF1C1917", "FF171412", "FF181513", "FF2D2723", "FFFAF6F0",
                                      "FFB0A69D", "FF8C8279", "FF22C55E", "FFF59E0B", "FFEF4444"}));
                // 16 % of the way from 0xFF1C1917 to 0xFFE11D48.
                QCOMPARE(hex(t.accentSoft), QStringLiteral("FF3C1A1F"));
            } else {
                QCOMPARE(roles,
                         (QStringList{"FF0C1017", "FF151C27", "FF101620", "FF121923", "FF243042", "FFF8FAFC",
                                      "FFA0AEC0", "FF7D8DA3", "FF22C55E", "FFF59E0B", "FFEF4444"}));
                // Also 16 % towards the accent, here from 0xFF151C27: red goes from 21 to 21 +
                // 0.16 * 204 = 53.6, rounded to 54, which is 0x36.
                QCOMPARE(hex(t.accentSoft), QStringLiteral("FF361C2C"));
            }
            QCOMPARE(shadowTexts(t.cardShadows), QStringList{"38000000 (0, 8) 18 0"});
            QCOMPARE(shadowTexts(t.dockShadows), QStringList{"52000000 (0, -8) 24 0"});
            QCOMPARE(shadowTexts(t.accentGlow), QStringList{"52E11D48 (0, 8) 22 0"});
        }
        // Outside the branches on purpose of the rule it checks: the style and forceLight choose
        // the palette but never alter the accent.
        QCOMPARE(hex(t.accent), QStringLiteral("FFE11D48"));
    }

    void accentAndInk_data() {
        QTest::addColumn<QString>("primaryHex");
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QString>("onAccent");
        QTest::newRow("rose, white ink") << "#E11D48"
                                         << "FFE11D48"
                                         << "FFFFFFFF";
        // The ink follows the accent's brightness: a bright accent gets the dark 0F172A, a deep
        // one gets white.
        QTest::newRow("amber, dark ink") << "#F59E0B"
                                         << "FFF59E0B"
                                         << "FF0F172A";
        // Written without '#', which is accepted as well.
        QTest::newRow("pale yellow, dark ink") << "FDE68A"
                                               << "FFFDE68A"
                                               << "FF0F172A";
        QTest::newRow("navy, white ink") << "#1E3A8A"
                                         << "FF1E3A8A"
                                         << "FFFFFFFF";
        // QColor would understand the name "red", but the tokens read hexadecimal colours only, so
        // this falls back to the built-in accent.
        QTest::newRow("unreadable, the fallback") << "red"
                                                  << "FFE11D48"
                                                  << "FFFFFFFF";
    }
    void accentAndInk() {
        QFETCH(QString, primaryHex);
        QFETCH(QString, accent);
        QFETCH(QString, onAccent);
        RestaurantVisualIdentity identity;
        identity.primaryColorHex = primaryHex;
        const KioskThemeTokens t = KioskThemeTokens::from(identity, false, false);
        QCOMPARE(hex(t.accent), accent);
        QCOMPARE(hex(t.onAccent), onAccent);
    }

    void radii_data() {
        QTest::addColumn<double>("cardBorderRadius");
        QTest::addColumn<double>("card");
        QTest::addColumn<double>("button");
        // The card radius is kept within 14 to 24, and the button takes 0.72 of that result, but
        // at least 12. Here 8 becomes 14, and 0.72 * 14 = 10.08 is raised to 12.
        QTest::newRow("8") << 8.0 << 14.0 << 12.0;
        QTest::newRow("20") << 20.0 << 20.0 << 14.4;
        QTest::newRow("24") << 24.0 << 24.0 << 17.28;
        // The button starts from the limited card radius: 0.72 * 24 = 17.28, not 0.72 * 40 = 28.8.
        QTest::newRow("40") << 40.0 << 24.0 << 17.28;
        QTest::newRow("16") << 16.0 << 16.0 << 12.0;
    }
    void radii() {
        QFETCH(double, cardBorderRadius);
        QFETCH(double, card);
        QFETCH(double, button);
        RestaurantVisualIdentity identity;
        identity.cardBorderRadius = cardBorderRadius;
        const KioskThemeTokens t = KioskThemeTokens::from(identity, false, false);
        QCOMPARE(t.cardRadius(), card);
        QCOMPARE(t.buttonRadius(), button);
    }

    void textStylesInFrench() {
        // Neither Arabic nor forced light. Each style is checked first with its defaults, then
        // with overrides, which must win over those defaults.
        const KioskThemeTokens t = KioskThemeTokens::from(RestaurantVisualIdentity::defaults(), false, false);

        const QorvaTextStyle title = t.titleStyle(800, 22);
        QCOMPARE(title.fontFamily, std::optional<QString>(QStringLiteral("PlusJakartaSans")));
        QCOMPARE(hex(title.colorValue()), hex(t.textPrimary));
        QCOMPARE(title.fontWeight, std::optional<int>(800));
        QCOMPARE(title.fontSize, std::optional<double>(22));
        QCOMPARE(title.letterSpacing, std::optional<double>(-0.2));
        QCOMPARE(title.height, std::optional<double>(1.2));
        QVERIFY(!title.decoration.has_value());
        // The overrides are designated initialisers, which C++ accepts only in the order of the
        // members' declaration: colour, decoration, height, weight, spacing. Naming them in
        // another order does not compile.
        const QorvaTextStyle struck = t.titleStyle(
            700, 13.5, {.color = t.danger, .decoration = QorvaTextDecoration::lineThrough, .height = 1.0});
        QCOMPARE(hex(struck.colorValue()), hex(t.danger));
        QCOMPARE(struck.decoration, std::optional(QorvaTextDecoration::lineThrough));
        QCOMPARE(struck.height, std::optional<double>(1.0));

        const QorvaTextStyle body = t.bodyStyle(15);
        QCOMPARE(hex(body.colorValue()), hex(t.textSecondary));
        QCOMPARE(body.fontWeight, std::optional<int>(500));
        // Left unset, which is not the same as 0: the style states no spacing of its own. The
        // label does the same with its height further down.
        QVERIFY(!body.letterSpacing.has_value());
        QCOMPARE(body.height, std::optional<double>(1.36));
        // Overriding the weight replaces just that default of 500.
        QCOMPARE(t.bodyStyle(15, {.fontWeight = 700}).fontWeight, std::optional<int>(700));

        const QorvaTextStyle price = t.priceStyle(16);
        QCOMPARE(hex(price.colorValue()), hex(t.textPrimary));
        QCOMPARE(price.fontWeight, std::optional<int>(800));
        QCOMPARE(price.letterSpacing, std::optional<double>(-0.35));
        QCOMPARE(price.height, std::optional<double>(1.1));
        // Tabular figures give each digit the same width, so prices line up and do not shift when
        // a digit changes.
        QVERIFY(price.tabularFigures());
        const QorvaTextStyle customPrice = t.priceStyle(30, {.decoration = QorvaTextDecoration::lineThrough,
                                                             .height = 1.0,
                                                             .fontWeight = 900,
                                                             .letterSpacing = 0.5});
        QCOMPARE(customPrice.fontWeight, std::optional<int>(900));
        QCOMPARE(customPrice.letterSpacing, std::optional<double>(0.5));
        QCOMPARE(customPrice.height, std::optional<double>(1.0));
        QCOMPARE(customPrice.decoration, std::optional(QorvaTextDecoration::lineThrough));

        const QorvaTextStyle label = t.labelStyle(10.5);
        QCOMPARE(hex(label.colorValue()), hex(t.textSecondary));
        QCOMPARE(label.fontWeight, std::optional<int>(700));
        QCOMPARE(label.letterSpacing, std::optional<double>(0.35));
        QVERIFY(!label.height.has_value());
        QCOMPARE(
            t.labelStyle(10.5, {.color = t.warning, .fontWeight = 800, .letterSpacing = 0.2}).letterSpacing,
            std::optional<double>(0.2));
    }

    void textStylesInArabic() {
        const KioskThemeTokens t = KioskThemeTokens::from(RestaurantVisualIdentity::defaults(), true, false);
        // One loop over the five kinds of style, because the switch to Cairo must reach each of
        // them; a style left on the Latin family fails here.
        for (const QorvaTextStyle& s :
             {t.titleStyle(700, 14), t.bodyStyle(14), t.displayStyle(30), t.priceStyle(14), t.labelStyle(14)})
            QCOMPARE(s.fontFamily, std::optional<QString>(QStringLiteral("Cairo")));
        // Spacing drops to 0 for titles, prices and labels, since extra or negative spacing
        // disturbs the joins between Arabic letters.
        QCOMPARE(t.titleStyle(700, 14).letterSpacing, std::optional<double>(0.0));
        QCOMPARE(t.titleStyle(700, 14).height, std::optional<double>(1.3));
        // The Arabic line heights are taller, 1.3 against 1.2 for a title, but they are only
        // defaults: a height given by the caller still wins.
        QCOMPARE(t.titleStyle(700, 14, {.height = 1.05}).height, std::optional<double>(1.05));
        QCOMPARE(t.bodyStyle(14).height, std::optional<double>(1.42));
        QCOMPARE(t.priceStyle(14).letterSpacing, std::optional<double>(0.0));
        QCOMPARE(t.labelStyle(14).letterSpacing, std::optional<double>(0.0));
    }

    void displayStyle_data() {
        QTest::addColumn<QString>("typography");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<double>("height");
        // "street" enlarges the requested size by 12 %: 40 * 1.12 = 44.8. The last column is also
        // 1.12, but that is the line height.
        QTest::newRow("street") << "street" << false << "BarlowCondensed" << 44.8 << 800 << 0.4 << 1.12;
        QTest::newRow("bistro") << "bistro" << false << "PlayfairDisplay" << 40.0 << 700 << -0.2 << 1.12;
        QTest::newRow("modern") << "modern" << false << "PlusJakartaSans" << 40.0 << 800 << -0.45 << 1.12;
        // Typography is matched exactly, without the trimming applied to the background style, so
        // " street" with a blank falls to the modern look too.
        QTest::newRow("Street is not street")
            << "Street" << false << "PlusJakartaSans" << 40.0 << 800 << -0.45 << 1.12;
        QTest::newRow("street padded is not street")
            << " street" << false << "PlusJakartaSans" << 40.0 << 800 << -0.45 << 1.12;
        // Arabic is decided before the typography: the family, weight, spacing and height are the
        // same for street and bistro, and the street enlargement does not apply.
        QTest::newRow("arabic ignores street") << "street" << true << "Cairo" << 40.0 << 800 << 0.0 << 1.25;
        QTest::newRow("arabic ignores bistro") << "bistro" << true << "Cairo" << 40.0 << 800 << 0.0 << 1.25;
    }
    void displayStyle() {
        QFETCH(QString, typography);
        QFETCH(bool, arabic);
        QFETCH(QString, family);
        QFETCH(double, size);
        QFETCH(int, weight);
        QFETCH(double, spacing);
        QFETCH(double, height);
        RestaurantVisualIdentity identity;
        identity.typographyStyle = typography;
        const KioskThemeTokens t = KioskThemeTokens::from(identity, arabic, false);
        const QorvaTextStyle s = t.displayStyle(40);
        QCOMPARE(s.fontFamily, std::optional<QString>(family));
        // QVERIFY leaves the test function when it fails, so the size is never read from an empty
        // optional on the next line.
        QVERIFY(s.fontSize.has_value());
        QCOMPARE(*s.fontSize, size);
        QCOMPARE(s.fontWeight, std::optional<int>(weight));
        QCOMPARE(s.letterSpacing, std::optional<double>(spacing));
        QCOMPARE(s.height, std::optional<double>(height));
        QCOMPARE(hex(s.colorValue()), hex(t.textPrimary));
        // A colour given by the caller replaces the primary text colour, which the line above
        // checks as the default.
        QCOMPARE(hex(t.displayStyle(40, {.color = QColor(Qt::white)}).colorValue()),
                 QStringLiteral("FFFFFFFF"));
    }

    void themeData_data() {
        QTest::addColumn<QString>("backgroundStyle");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<bool>("forceLight");
        QTest::newRow("light french") << "light" << false << false;
        QTest::newRow("warm dark arabic") << "warm_dark" << true << false;
        QTest::newRow("cool dark french") << "dark" << false << false;
        // The two flags are independent: forced light changes the colours while Arabic still sets
        // the font.
        QTest::newRow("demo arabic") << "warm_dark" << true << true;
    }
    void themeData() {
        QFETCH(QString, backgroundStyle);
        QFETCH(bool, arabic);
        QFETCH(bool, forceLight);
        const KioskThemeTokens t =
            KioskThemeTokens::from(identityWithStyle(backgroundStyle), arabic, forceLight);
        const QorvaThemeData theme = t.toThemeData();
        // The reference theme, chosen by the same isLight and built from the same accent.
        // toThemeData may replace the background, card, divider and text colours with the tokens',
        // but its colour scheme has to match this one.
        const QorvaThemeData base =
            t.isLight ? QorvaPalette::lightTheme(t.accent) : QorvaPalette::darkTheme(t.accent);
        QCOMPARE(theme.isDark, !t.isLight);
        QCOMPARE(hex(theme.scaffoldBackgroundColor), hex(t.background));
        QCOMPARE(hex(theme.cardColor), hex(t.surface));
        QCOMPARE(hex(theme.dividerColor), hex(t.outline));
        QCOMPARE(hex(theme.textTheme.bodyColor), hex(t.textPrimary));
        QCOMPARE(hex(theme.textTheme.displayColor), hex(t.textPrimary));
        // The theme's font follows the Arabic flag alone, for texts that do not use one of the
        // token styles.
        QCOMPARE(theme.textTheme.fontFamilyValue(),
                 arabic ? QStringLiteral("Cairo") : QStringLiteral("PlusJakartaSans"));
        // The colour scheme is the base theme's, from the accent.
        QCOMPARE(hex(theme.colorScheme.primary), hex(base.colorScheme.primary));
        QCOMPARE(hex(theme.colorScheme.surface), hex(base.colorScheme.surface));
    }

    // Default-built tokens (a QML property before its first value) read the built-in identity.
    void defaultTokensReadTheBuiltInIdentity() {
        const KioskThemeTokens t;
        // 20 is within the 14 to 24 limits, so it is the built-in identity's own radius,
        // unchanged. An identity with a radius of 0 would give 14 here.
        QCOMPARE(t.cardRadius(), 20.0);
        QCOMPARE(t.identity().presetId, RestaurantVisualIdentity::defaults().presetId);
    }
};

// Fonts are compared by family name and never loaded, so these tests need no GUI application or
// display.
QTEST_GUILESS_MAIN(TestKioskThemeTokens)
#include "tst_kiosk_theme_tokens.moc"
