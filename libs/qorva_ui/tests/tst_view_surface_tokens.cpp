/*
 * Runs small QML documents against the registered module and reads the results back as properties,
 * so type conversion, optional arguments and singletons are exercised as QML code meets them. One
 * test covers theme, typography, motion and sound together; the other checks the style that the Qt
 * Quick controls pick up. Registration comes first, and the style has to be named before the
 * controls are imported.
 */
#include "qorva_reduced_motion.h"
#include "qorva_sound_cue.h"
#include "qorva_toolkit.h"
#include "qorva_ui_module.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTest>

using namespace qorva;

// What the QML module Qorva.Ui shows of the surface tokens.
class TestViewSurfaceTokens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerQorvaUiModule(); }

    void singletonsAndValuesReachQml() {
        // Forces reduced motion on, so the expected values do not depend on the machine. The end
        // of the test clears it again for whatever runs next.
        QorvaReducedMotion::instance()->setOverride(true);
        // Installed before the QML runs, so the cues it triggers are recorded and not played.
        QorvaSoundCueRecorder recorder;
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QList<QQmlError> warnings;
        // A binding that fails at run time does not make create() fail; it reports a warning.
        // Collecting these lets the test notice such errors.
        connect(&engine, &QQmlEngine::warnings, this, [&](const QList<QQmlError>& w) { warnings += w; });
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Qorva.Ui
            QtObject {
                readonly property var light: QorvaPalette.lightTheme("#E11D48")
                readonly property color card: light.cardColor
                readonly property color darkPage: QorvaPalette.darkTheme("#E11D48").scaffoldBackgroundColor
                readonly property color schemeSurface: light.colorScheme.surface
                readonly property bool tabular: QorvaTypography.tabularFigures("#0F172A", 14).tabularFigures
                readonly property int weight: QorvaPalette.tabularFigures("red", 800, 12, {letterSpacing: 0.5}).fontWeight
                readonly property real spacing: QorvaTypography.tabularFigures("red", 12, {letterSpacing: 0.5}).letterSpacing
                readonly property bool reduced: QorvaReducedMotion.animationsDisabled
                readonly property int duration: QorvaReducedMotion.duration(520)
                Component.onCompleted: { QorvaSoundCue.click(); QorvaSoundCue.tapWithHaptic() }
            }
        )",
                          QUrl(QStringLiteral("qrc:/test.qml")));
        // The object is declared after the engine and so destroyed before it. create() returns
        // null on an error, and on success Component.onCompleted has already run, so both cues are
        // recorded by the time it returns.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("card").value<QColor>(), QColor(Qt::white));
        QCOMPARE(root->property("darkPage").value<QColor>(), QColor(0xFF0B0F17u));
        QCOMPARE(root->property("schemeSurface").value<QColor>(), QColor(Qt::white));
        QCOMPARE(root->property("tabular").toBool(), true);
        QCOMPARE(root->property("weight").toInt(), 800);
        QCOMPARE(root->property("spacing").toDouble(), 0.5);
        QCOMPARE(root->property("reduced").toBool(), true);
        QCOMPARE(root->property("duration").toInt(), 0);
        QCOMPARE(recorder.cueNames(),
                 (QStringList{QStringLiteral("click"), QStringLiteral("tapWithHaptic")}));
        // value(0) gives a default error when the list is empty, where at(0) would be out of
        // range.
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
        QorvaReducedMotion::instance()->setOverride(std::nullopt);
    }

    // The toolkit names the controls' style without the program linking them: the first import
    // of the controls takes it.
    void controlsTakeTheToolkitsStyle() {
        // Has to come before the engine loads the controls, because Qt Quick Controls settles on
        // its style at the first import.
        QorvaToolkit::prepareForStartup();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick.Controls\nButton { text: \"OK\" }\n", QUrl());
        std::unique_ptr<QObject> button(component.create());
        QVERIFY2(button, qPrintable(component.errorString()));
        QCOMPARE(QQuickStyle::name(), QString::fromLatin1(QorvaToolkit::controlsStyle));
    }
};

QTEST_MAIN(TestViewSurfaceTokens)
#include "tst_view_surface_tokens.moc"
