/*
 * Checks what the widgets draw on: theme colours, text styles, sound cues and the reduced-motion
 * setting. Themes are compared with a freshly generated scheme, with a few fixed colours laid over
 * it. Sound and motion are process-wide, so their tests put a recorder, throwing callbacks or a
 * fixed source in place of the platform. The slots run in declaration order, which matters for the
 * test that expects Qt Multimedia not to be loaded yet.
 */
#include "color/qorva_color_scheme.h"
#include "qorva_palette.h"
#include "qorva_reduced_motion.h"
#include "qorva_sound_cue.h"
#include "qorva_typography.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <stdexcept>
#include <utility>

using namespace qorva;

namespace {

// Eight upper-case digits with alpha first and no prefix, the form the expected strings below are
// written in: opaque white is "FFFFFFFF".
QString hex(const QColor& c) {
    return QStringLiteral("%1").arg(static_cast<quint32>(c.rgba()), 8, 16, QLatin1Char('0')).toUpper();
}

// Whether Qt Multimedia is mapped into this process.
bool multimediaLoaded() {
    // Linux lists the files mapped into a process here, shared libraries included. If the list
    // cannot be opened, the answer is false, the same as not loaded.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia.so");
}

// Gives a constant answer, so the override test does not depend on the environment or desktop
// settings of the machine.
class FixedMotion final : public QorvaMotionPreferenceSource {
public:
    explicit FixedMotion(bool disabled) : _disabled(disabled) {}
    bool animationsDisabled() const override { return _disabled; }

private:
    bool _disabled;
};

} // namespace

class TestSurfaceTokens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void themesKeepTheirFixedValuesWhateverTheSeed_data() {
        QTest::addColumn<QColor>("seed");
        QTest::newRow("rose") << QColor(0xFFE11D48u);
        QTest::newRow("amber") << QColor(0xFFF59E0Bu);
        // Black and white are the extremes: they have almost no chroma to build a palette from,
        // yet the fixed colours must come out the same.
        QTest::newRow("black") << QColor(0xFF000000u);
        QTest::newRow("white") << QColor(0xFFFFFFFFu);
        QTest::newRow("translucent teal") << QColor(0x800D9488u);
    }
    void themesKeepTheirFixedValuesWhateverTheSeed() {
        QFETCH(QColor, seed);
        const QorvaThemeData light = QorvaPalette::lightTheme(seed);
        QVERIFY(light.useMaterial3);
        QVERIFY(!light.isDark);
        QVERIFY(!light.colorScheme.isDark);
        QCOMPARE(light.brightness(), QStringLiteral("light"));
        // The surface sits inside the generated scheme but is one of the fixed values. A generated
        // light surface is usually slightly off white, such as 0xFFFDFCFF for a mid blue seed, so
        // pure white shows that it was replaced.
        QCOMPARE(hex(light.colorScheme.surface), QStringLiteral("FFFFFFFF"));
        QCOMPARE(hex(light.scaffoldBackgroundColor), QStringLiteral("FFF1F5F9"));
        QCOMPARE(hex(light.cardColor), QStringLiteral("FFFFFFFF"));
        QCOMPARE(hex(light.dividerColor), QStringLiteral("FFE2E8F0"));

        const QorvaThemeData dark = QorvaPalette::darkTheme(seed);
        QVERIFY(dark.useMaterial3);
        QVERIFY(dark.isDark);
        QVERIFY(dark.colorScheme.isDark);
        QCOMPARE(dark.brightness(), QStringLiteral("dark"));
        QCOMPARE(hex(dark.colorScheme.surface), QStringLiteral("FF141C27"));
        QCOMPARE(hex(dark.scaffoldBackgroundColor), QStringLiteral("FF0B0F17"));
        QCOMPARE(hex(dark.cardColor), QStringLiteral("FF141C27"));
        QCOMPARE(hex(dark.dividerColor), QStringLiteral("FF263345"));

        // Everything else is the seed's generated scheme.
        const quint32 opaque = static_cast<quint32>(seed.rgba()) | 0xFF000000u;
        QCOMPARE(hex(light.colorScheme.primary), hex(QorvaColorScheme::light(opaque).primary));
        QCOMPARE(hex(light.colorScheme.onSurface), hex(QorvaColorScheme::light(opaque).onSurface));
        // Body text follows the generated onSurface colour, although the surface below it is
        // fixed.
        QCOMPARE(hex(light.textTheme.bodyColor), hex(light.colorScheme.onSurface));
        QCOMPARE(hex(dark.colorScheme.primary), hex(QorvaColorScheme::dark(opaque).primary));
        // Unlike the surface, the scheme's background stays as generated. The page colour checked
        // above is a separate member of the theme.
        QCOMPARE(hex(dark.colorScheme.background), hex(QorvaColorScheme::dark(opaque).background));
        QVERIFY(!light.textTheme.fontFamily.has_value());
    }

    void themeCopyReplacesOnlyWhatIsGiven() {
        const QorvaThemeData base = QorvaPalette::lightTheme(QColor(0xFFE11D48u));
        // Members not named in the initializer keep their defaults, which copyWith takes as "keep
        // the base value". The checks below cover that for the neighbouring colours and the
        // scheme.
        const QorvaThemeData copy = base.copyWith({.cardColor = QColor(0xFF123456u)});
        QCOMPARE(hex(copy.cardColor), QStringLiteral("FF123456"));
        QCOMPARE(hex(copy.scaffoldBackgroundColor), hex(base.scaffoldBackgroundColor));
        QCOMPARE(hex(copy.dividerColor), hex(base.dividerColor));
        QCOMPARE(hex(copy.colorScheme.primary), hex(base.colorScheme.primary));
    }

    void tabularFiguresSetsOnlyWhatIsGiven() {
        const QorvaTextStyle plain = QorvaTypography::tabularFigures(QColor(0xFF0F172Au), 14.5);
        QCOMPARE(hex(plain.colorValue()), QStringLiteral("FF0F172A"));
        QCOMPARE(plain.fontSize, std::optional<double>(14.5));
        // An empty optional means "not given", which differs from any real value: it lets fontOver
        // leave the surrounding font's setting alone.
        QVERIFY(!plain.fontWeight.has_value());
        QVERIFY(!plain.letterSpacing.has_value());
        QVERIFY(!plain.fontFamily.has_value());
        QVERIFY(!plain.height.has_value());
        QVERIFY(!plain.italic.has_value());
        QVERIFY(!plain.decoration.has_value());
        // tnum is the OpenType feature for figures of equal width.
        QCOMPARE(plain.fontFeatureTexts(), QStringList{QStringLiteral("tnum=1")});
        QVERIFY(plain.tabularFigures());

        // Applied over a surrounding font, it keeps that font's family, weight and spacing.
        QFont surrounding(QStringLiteral("Cairo"));
        surrounding.setWeight(QFont::DemiBold);
        surrounding.setLetterSpacing(QFont::AbsoluteSpacing, 1.25);
        const QFont applied = plain.fontOver(surrounding);
        QCOMPARE(applied.families(), surrounding.families());
        QCOMPARE(applied.weight(), QFont::DemiBold);
        QCOMPARE(applied.letterSpacing(), 1.25);
        // QFont holds its pixel size as an integer, so 14.5 comes out as 15.
        QCOMPARE(applied.pixelSize(), 15);

        const QorvaTextStyle full = QorvaTypography::tabularFigures(QColor(Qt::white), 22, 800, 0.5);
        QCOMPARE(full.fontWeight, std::optional<int>(800));
        QCOMPARE(full.letterSpacing, std::optional<double>(0.5));
        const QFont fullFont = full.fontOver(surrounding);
        // Given values win over the surrounding font: weight 800 is ExtraBold and replaces
        // DemiBold, and 0.5 replaces the spacing of 1.25.
        QCOMPARE(fullFont.weight(), QFont::ExtraBold);
        QCOMPARE(fullFont.letterSpacing(), 0.5);
        QCOMPARE(fullFont.letterSpacingType(), QFont::AbsoluteSpacing);
    }

    void paletteShortcutPassesItsArgumentsOn() {
        // The shortcut takes the weight before the size, while QorvaTypography takes the size
        // first. 900 and 12.5 are far enough apart for a swap to show.
        const QorvaTextStyle s = QorvaPalette::tabularFigures(QColor(0xFFE11D48u), 900, 12.5);
        QCOMPARE(hex(s.colorValue()), QStringLiteral("FFE11D48"));
        QCOMPARE(s.fontWeight, std::optional<int>(900));
        QCOMPARE(s.fontSize, std::optional<double>(12.5));
        QVERIFY(!s.letterSpacing.has_value());
        QVERIFY(s.tabularFigures());
        QCOMPARE(QorvaPalette::tabularFigures(QColor(Qt::black), 800, 13, 0.2).letterSpacing,
                 std::optional<double>(0.2));
    }

    void recorderKeepsTheCuesInOrder() {
        // Taken before the recorder exists, so that the end of the test can tell whether the same
        // player came back.
        QorvaSoundCuePlayer* before = &QorvaSoundCue::player();
        {
            // Constructing the recorder installs it as the current player and destroying it brings
            // the previous one back. The inner block exists to end its lifetime before the last
            // check.
            QorvaSoundCueRecorder recorder;
            QCOMPARE(&QorvaSoundCue::player(), static_cast<QorvaSoundCuePlayer*>(&recorder));
            QorvaSoundCue::tapWithHaptic();
            QorvaSoundCue::click();
            // The repeated click has to appear twice, since cues are recorded one by one and equal
            // neighbours are not merged.
            QorvaSoundCue::click();
            QorvaSoundCue::alert();
            QCOMPARE(recorder.cueNames(),
                     (QStringList{QStringLiteral("tapWithHaptic"), QStringLiteral("click"),
                                  QStringLiteral("click"), QStringLiteral("alert")}));
        }
        QCOMPARE(&QorvaSoundCue::player(), before);
    }

    // The system player asks for the click, then the haptic; neither failure reaches the caller
    // nor stops the other request.
    void systemPlayerIgnoresPlatformFailures_data() {
        QTest::addColumn<bool>("soundThrows");
        QTest::addColumn<bool>("hapticThrows");
        QTest::newRow("all fine") << false << false;
        QTest::newRow("no sound device") << true << false;
        QTest::newRow("no haptics") << false << true;
        QTest::newRow("neither") << true << true;
    }
    void systemPlayerIgnoresPlatformFailures() {
        QFETCH(bool, soundThrows);
        QFETCH(bool, hapticThrows);
        QStringList requests;
        // The callbacks capture the list and flags by reference, so those have to be declared
        // before the player and outlive it.
        QorvaSystemSoundCuePlayer player({
            .playSound =
                [&](QorvaSystemSound sound) {
                    // Recorded before the throw, so a failed request still leaves its entry. That
                    // is why one expected list fits all four rows.
                    requests.append(sound == QorvaSystemSound::click ? QStringLiteral("click sound")
                                                                     : QStringLiteral("alert sound"));
                    if (soundThrows)
                        throw std::runtime_error("no audio device");
                },
            .selectionHaptic =
                [&] {
                    requests.append(QStringLiteral("haptic"));
                    if (hapticThrows)
                        throw std::runtime_error("no haptics");
                },
        });
        player.play(QorvaSoundCueKind::tapWithHaptic);
        player.play(QorvaSoundCueKind::alert);
        player.play(QorvaSoundCueKind::click);
        // tapWithHaptic yields the first two entries, alert the third and click the last. A plain
        // click asks for no haptic.
        QCOMPARE(requests, (QStringList{QStringLiteral("click sound"), QStringLiteral("haptic"),
                                        QStringLiteral("alert sound"), QStringLiteral("click sound")}));
    }

    // The real sound effects, on a machine that may have no audio device at all. Qt Multimedia
    // comes in with the first sound, not with the program.
    void systemSoundsPlayWithoutAnAudioDevice() {
        for (const char* path : {":/qorva/sounds/click.wav", ":/qorva/sounds/alert.wav"}) {
            QFile sound(QString::fromLatin1(path));
            QVERIFY2(sound.open(QIODevice::ReadOnly), path);
            // A WAV file starts with "RIFF", four bytes of size and "WAVE", which makes twelve
            // bytes. The size check then rules out a file that is little more than a header.
            const QByteArray header = sound.read(12);
            QVERIFY(header.startsWith("RIFF") && header.endsWith("WAVE"));
            QVERIFY(sound.size() > 400);
        }
        // Has to stay ahead of the first real sound in this process. The earlier tests use the
        // recorder or their own callbacks; one that played through the default player before this
        // point would make the check fail.
        QVERIFY(!multimediaLoaded());
        QorvaSystemSoundCuePlayer player;
        player.play(QorvaSoundCueKind::click);
        player.play(QorvaSoundCueKind::tapWithHaptic);
        player.play(QorvaSoundCueKind::alert);
        QVERIFY(multimediaLoaded());
        for (const auto& [sound, source] : {std::pair{QorvaSystemSound::click, QorvaSoundCue::clickSource},
                                            std::pair{QorvaSystemSound::alert, QorvaSoundCue::alertSource}}) {
            QObject* effect = QorvaSystemSoundCuePlayer::effect(sound);
            QVERIFY(effect != nullptr);
            // The class is checked by name, and source and status are read as properties, so the
            // test needs no Qt Multimedia type. Linking the library for one could map it at
            // program start and break the check above.
            QVERIFY(effect->inherits("QSoundEffect"));
            QCOMPARE(effect->property("source").toUrl(), QUrl(QString::fromLatin1(source)));
            // Decoded and ready to sound (status Ready).
            QTRY_COMPARE_WITH_TIMEOUT(effect->property("status").toInt(), 2, 5000);
        }
        // The test binary exits next: no sound may still be loading then.
        QorvaSoundCue::settleBeforeExit(5000);
    }

    void reducedMotionEnvironmentValues_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected"); // -1: not a truth value
        QTest::newRow("1") << "1" << 1;
        // Surrounding spaces and letter case are ignored.
        QTest::newRow("TRUE padded") << " TRUE " << 1;
        QTest::newRow("yes") << "yes" << 1;
        QTest::newRow("on") << "On" << 1;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("false") << "false" << 0;
        QTest::newRow("no") << "no" << 0;
        QTest::newRow("off") << "OFF" << 0;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("other") << "maybe" << -1;
    }
    void reducedMotionEnvironmentValues() {
        QFETCH(QString, value);
        QFETCH(int, expected);
        const auto parsed = QorvaSystemMotionPreference::parseEnvironmentValue(value);
        // Folds the three outcomes into one int: true is 1, false is 0 and no value is -1. This
        // keeps "off" apart from text that is not understood.
        QCOMPARE(parsed.has_value() ? int(*parsed) : -1, expected);
    }

    void reducedMotionReadsTheVariable() {
        const QByteArray saved = qgetenv("QORVA_REDUCED_MOTION");
        // Created once, before the variable changes. The differing answers below show that it is
        // read on each call and not remembered from construction.
        QorvaSystemMotionPreference system;
        qputenv("QORVA_REDUCED_MOTION", "1");
        QVERIFY(system.animationsDisabled());
        qputenv("QORVA_REDUCED_MOTION", "0");
        QVERIFY(!system.animationsDisabled());
        qunsetenv("QORVA_REDUCED_MOTION");
        QVERIFY(!system.animationsDisabled()); // no platform setting here
        // A null array means the variable did not exist, and it is already unset by now. One that
        // was set to an empty text is not null and is put back.
        if (!saved.isNull())
            qputenv("QORVA_REDUCED_MOTION", saved);
    }

    void reducedMotionOverrideAndSource() {
        QorvaReducedMotion* motion = QorvaReducedMotion::instance();
        // Attached before the first change so that no signal is missed.
        QSignalSpy spy(motion, &QorvaReducedMotion::changed);
        motion->setSource(std::make_shared<FixedMotion>(true));
        QVERIFY(motion->animationsDisabled());
        QCOMPARE(motion->duration(520), 0);
        // An override beats the source in either direction; clearing it with nullopt lets the
        // source answer again. The duration follows: 520 stays 520 with animations on and becomes
        // 0 with them off.
        motion->setOverride(false);
        QVERIFY(!motion->animationsDisabled());
        QCOMPARE(motion->duration(520), 520);
        motion->setOverride(std::nullopt);
        QVERIFY(motion->animationsDisabled());
        motion->setSource(nullptr);
        // Two source changes and two override changes give one signal each, so a setter that
        // stayed silent or signalled twice would fail here.
        QCOMPARE(spy.count(), 4);
    }
};

QTEST_GUILESS_MAIN(TestSurfaceTokens)
#include "tst_surface_tokens.moc"
