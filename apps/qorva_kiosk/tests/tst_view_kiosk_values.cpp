/*
 * Checks that the C++ values for texts, theme and layout can be read from QML with the types and
 * results the screens expect. One restaurant identity is turned into tokens and texts, which are
 * handed to a small QML object as context properties; its readonly properties call into them and
 * into the layout resolver. The test then reads each property back through the meta-object system
 * and compares it. It runs once in French and once in Arabic, and a QML warning fails it even when
 * the values match.
 */
#include "l10n/kiosk_strings.h"
#include "theme/kiosk_theme_tokens.h"
#include "utils/kiosk_qml_module.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

using namespace qorva;

// What QML reads of the text table, the theme tokens and the layout resolver.
class TestViewKioskValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Must run before the component is compiled, since its text imports the modules and uses their
    // value types as property types.
    void initTestCase() { registerKioskQmlModules(); }

    // Only the texts and the font family differ between the two rows; colours, radii and layout
    // results must be the same in both.
    void valuesReachQml_data() {
        QTest::addColumn<bool>("arabic");
        QTest::newRow("french") << false;
        QTest::newRow("arabic") << true;
    }
    void valuesReachQml() {
        QFETCH(bool, arabic);
        // The identity sets just what the checks below trace: the headline comes back unchanged,
        // the light style gives the pale background, and the radius goes through the token rules.
        RestaurantVisualIdentity identity;
        identity.welcomeHeadline = QStringLiteral("Marhaba");
        identity.backgroundStyle = QStringLiteral("light");
        identity.cardBorderRadius = 8;
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QList<QQmlError> warnings;
        // Connected before the component is created, because its bindings run during creation and
        // their errors arrive as warnings of the engine.
        connect(&engine, &QQmlEngine::warnings, this, [&](const QList<QQmlError>& w) { warnings += w; });
        // Both context properties have to exist before create(): the bindings for tokens and texts
        // look up these names as the object is built.
        engine.rootContext()->setContextProperty(
            QStringLiteral("kioskTokens"),
            QVariant::fromValue(KioskThemeTokens::from(identity, arabic, false)));
        engine.rootContext()->setContextProperty(QStringLiteral("kioskTexts"),
                                                 QVariant::fromValue(KioskStrings::of(arabic, identity)));
        QQmlComponent component(&engine);
        // Covers the forms of call a screen uses: plain values, an entry and the length of a list,
        // methods with and without an options object, and functions called on the resolver by its
        // type name.
        component.setData(R"(
            import QtQuick
            import Qorva.Ui
            import Qorva.Kiosk
            QtObject {
                property kioskThemeTokens tokens: kioskTokens
                property kioskStrings texts: kioskTexts
                readonly property color accent: tokens.accent
                readonly property color background: tokens.background
                readonly property real cardRadius: tokens.cardRadius
                readonly property real buttonRadius: tokens.buttonRadius
                readonly property real cardBlur: tokens.cardShadows[0].blurRadius
                readonly property int shadowCount: tokens.cardShadows.length
                readonly property int priceWeight: tokens.priceStyle(16, {fontWeight: 900}).fontWeight
                readonly property bool priceTabular: tokens.priceStyle(16).tabularFigures
                readonly property color titleColor: tokens.titleStyle(700, 13.5, {color: tokens.danger}).color
                readonly property string struck: tokens.titleStyle(700, 13.5, {decoration: "lineThrough"}).decoration
                readonly property string family: tokens.bodyStyle(14).fontFamily
                readonly property color page: tokens.toThemeData().scaffoldBackgroundColor
                readonly property string welcome: texts.welcomeHeadline
                readonly property string items: texts.itemCount(3)
                readonly property string tent: texts.tentTitle(undefined, true)
                readonly property string takeaway: texts.channelLabel("takeaway")
                readonly property string menu: KioskLayoutResolver.resolveMenuLayout(" topTabsCinema ")
                readonly property int attract: KioskLayoutResolver.attractLayoutIndex("minimalLuxury")
                readonly property bool portrait: KioskLayoutResolver.isPortraitTotem(1080, 1920)
            }
        )",
                          QUrl(QStringLiteral("qrc:/values.qml")));
        std::unique_ptr<QObject> root(component.create());
        // create() returns null when the text does not compile or an import is not found; the
        // error string then says where.
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("accent").value<QColor>(), QColor(0xFFE11D48u));
        QCOMPARE(root->property("background").value<QColor>(), QColor(0xFFFBF9F6u));
        // The identity asks for 8, yet QML reads 14 for cards and 12 for buttons: the tokens do
        // not pass the number straight through.
        QCOMPARE(root->property("cardRadius").toDouble(), 14.0);
        QCOMPARE(root->property("buttonRadius").toDouble(), 12.0);
        QCOMPARE(root->property("cardBlur").toDouble(), 16.0);
        QCOMPARE(root->property("shadowCount").toInt(), 2);
        // The options object sets the weight to 900; the next check calls priceStyle without one
        // and still gets tabular figures.
        QCOMPARE(root->property("priceWeight").toInt(), 900);
        QCOMPARE(root->property("priceTabular").toBool(), true);
        // The colour comes from the options, where the QML passes the danger token, so a colour
        // must survive the way into a method and back.
        QCOMPARE(root->property("titleColor").value<QColor>(), QColor(0xFFCB2B2Bu));
        QCOMPARE(root->property("struck").toString(), QStringLiteral("lineThrough"));
        QCOMPARE(root->property("family").toString(),
                 arabic ? QStringLiteral("Cairo") : QStringLiteral("PlusJakartaSans"));
        // The page colour of the theme data is the same as the background token above.
        QCOMPARE(root->property("page").value<QColor>(), QColor(0xFFFBF9F6u));
        QCOMPARE(root->property("welcome").toString(), QStringLiteral("Marhaba"));
        QCOMPARE(root->property("items").toString(),
                 arabic ? QStringLiteral("3 أطباق") : QStringLiteral("3 articles"));
        // The second argument is true, which adds the word for mandatory in brackets to the title.
        QCOMPARE(root->property("tent").toString(), arabic
                                                        ? QStringLiteral("حامل الطاولة (إلزامي)")
                                                        : QStringLiteral("Chevalet de table (obligatoire)"));
        QCOMPARE(root->property("takeaway").toString(),
                 arabic ? QStringLiteral("سفري") : QStringLiteral("À Emporter"));
        // The name is passed with a space on either side and still resolves, to topPillsGrid.
        QCOMPARE(root->property("menu").toString(), QStringLiteral("topPillsGrid"));
        QCOMPARE(root->property("attract").toInt(), 2);
        QCOMPARE(root->property("portrait").toBool(), true);
        // Comes last, so it covers the creation and all reads above; the message shows the first
        // warning.
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
    }
};

QTEST_MAIN(TestViewKioskValues)
#include "tst_view_kiosk_values.moc"
