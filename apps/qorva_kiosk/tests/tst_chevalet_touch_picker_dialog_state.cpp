// The table-tent keypad's input rules: what each key does to the digits and which keys click.
#include "screens/chevalet_touch_picker_dialog_state.h"

#include "qorva_sound_cue.h"

#include <QSignalSpy>
#include <QTest>

using namespace qorva;

// Drives the keypad state directly, with no dialog. Each test function, and each data row, makes
// its own state, so no digits carry over from one to the next.
class TestChevaletTouchPickerDialogState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // `keys`: the presses in order, "<" for backspace; `clicks`: the presses that were taken.
    void keypad_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<int>("clicks");
        QTest::newRow("12, then 3 and 4") << "12" << QStringList{"3", "4"} << "1234" << 2;
        // The 3 and 4 fill the four places, so the 5 changes nothing and adds no click: three
        // presses, two taken.
        QTest::newRow("a fifth digit is ignored") << "12" << QStringList{"3", "4", "5"} << "1234" << 2;
        QTest::newRow("backspace on an empty display") << "" << QStringList{"<"} << "" << 0;
        QTest::newRow("backspace then a digit") << "1234" << QStringList{"<", "9"} << "1239" << 2;
        QTest::newRow("trimmed when it opens") << " 7 " << QStringList{} << "7" << 0;
        QTest::newRow("leading zeros stay") << "" << QStringList{"0", "0", "7"} << "007" << 3;
        QTest::newRow("0 alone") << "" << QStringList{"0"} << "0" << 1;
        QTest::newRow("longer than 4: shown whole, no digit added")
            << "123456" << QStringList{"7"} << "123456" << 0;
        // Traced: 12345, then 7 refused at five digits, then 1234, 123 and 1237. Four of the five
        // presses are taken.
        QTest::newRow("longer than 4: backspace until below 4")
            << "123456" << QStringList{"<", "7", "<", "<", "7"} << "1237" << 4;
        // Refused in turn: a letter, two digits in one key, an empty key and an Arabic-Indic
        // three. The last is a digit in Unicode, so a general digit test would wrongly let it in.
        QTest::newRow("not a digit key")
            << "1" << QStringList{"a", "12", "", QString(QChar(0x0663))} << "1" << 0;
        // Two rounds of three digits and three backspaces make 12 presses, and the last four
        // digits bring it to 16. The backspaces are needed because only four digits fit.
        QTest::newRow("every digit key")
            << ""
            << QStringList{"1", "2", "3", "<", "<", "<", "4", "5", "6", "<", "<", "<", "7", "8", "9", "0"}
            << "7890" << 16;
    }
    void keypad() {
        QFETCH(QString, initial);
        QFETCH(QStringList, keys);
        QFETCH(QString, buffer);
        QFETCH(int, clicks);
        QorvaSoundCueRecorder cues;
        ChevaletTouchPickerDialogState state;
        state.begin(initial);
        // The spy starts after begin(), so a signal from opening is not counted. The cue recorder
        // already exists by then, so a click made by opening would fail the comparison below.
        QSignalSpy changed(&state, &ChevaletTouchPickerDialogState::changed);
        for (const QString& key : keys) {
            if (key == u"<")
                state._backspace();
            else
                state._appendDigit(key);
        }
        QCOMPARE(state.buffer(), buffer);
        // The expected list is "click" repeated once per taken press, so this checks the kind of
        // cue as well as the number.
        QCOMPARE(cues.cueNames(), QStringList(clicks, QStringLiteral("click")));
        // A refused key redraws nothing.
        QCOMPARE(changed.size(), clicks);
    }

    void display() {
        QorvaSoundCueRecorder cues;
        ChevaletTouchPickerDialogState state;
        state.begin(QString());
        // The dash is display text only: hasDigits() still reports nothing typed.
        QCOMPARE(state.displayText(), QStringLiteral("N° —"));
        QVERIFY(!state.hasDigits());
        QCOMPARE(state.displayBorderWidth(), 1.2);
        state._appendDigit(QStringLiteral("5"));
        QCOMPARE(state.displayText(), QStringLiteral("5"));
        QCOMPARE(state.displayBorderWidth(), 1.8);
        // A new opening starts from its own number.
        state.begin(QStringLiteral("42"));
        // The same state is opened again with the 5 still in it; the new number replaces it and
        // does not become "542".
        QCOMPARE(state.buffer(), QStringLiteral("42"));
    }

    void layout_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("isShort");
        QTest::addColumn<double>("keyHeight");
        QTest::addColumn<double>("displayHeight");
        QTest::addColumn<double>("displayFont");
        QTest::addColumn<double>("titleSize");
        // The two rows sit on either side of the limit: 479 is still short, and 480 already gets
        // the full layout.
        QTest::newRow("479") << 479.0 << true << 44.0 << 46.0 << 22.0 << 18.0;
        QTest::newRow("480") << 480.0 << false << 58.0 << 62.0 << 30.0 << 22.0;
    }
    void layout() {
        QFETCH(double, height);
        QFETCH(bool, isShort);
        QFETCH(double, keyHeight);
        QFETCH(double, displayHeight);
        QFETCH(double, displayFont);
        QFETCH(double, titleSize);
        ChevaletTouchPickerDialogState state;
        // Only the height is given, without begin(), since the sizes do not depend on the digits.
        state.setWindowHeight(height);
        QCOMPARE(state.isShort(), isShort);
        QCOMPARE(state.showIllustration(), !isShort);
        QCOMPARE(state.showSubtitle(), !isShort);
        QCOMPARE(state.keyHeight(), keyHeight);
        QCOMPARE(state.displayHeight(), displayHeight);
        QCOMPARE(state.displayFontSize(), displayFont);
        QCOMPARE(state.titleSize(), titleSize);
    }
};

// Runs with a core application only, so the state must keep working without a GUI application.
QTEST_GUILESS_MAIN(TestChevaletTouchPickerDialogState)
#include "tst_chevalet_touch_picker_dialog_state.moc"
