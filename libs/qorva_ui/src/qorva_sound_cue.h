#pragma once

// The kiosk's three feedback cues. Callers start a cue and go on at once; a cue never fails in a
// way the caller sees. The cues go to one process-wide player: the system one in the program,
// a recorder in tests.

#include "utils/enum_text.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace qorva {

enum class QorvaSoundCueKind { click, alert, tapWithHaptic };

template <> struct EnumInfo<QorvaSoundCueKind> {
    static constexpr std::string_view typeName = "QorvaSoundCueKind";
    static constexpr std::array<std::string_view, 3> names = {"click", "alert", "tapWithHaptic"};
};

enum class QorvaSystemSound { click, alert };

class QorvaSoundCuePlayer {
public:
    virtual ~QorvaSoundCuePlayer() = default;
    virtual void play(QorvaSoundCueKind cue) = 0;
};

// Plays a cue through the platform: its click or alert sound, and for tapWithHaptic the click
// followed by the selection haptic. Each platform request is guarded: one that throws is ignored
// and the cue goes on. On the desktop the sounds are short effects of the library's own and the
// haptic does nothing. The effects are made at the first sound (or by QorvaSoundCue::prepare()),
// once for the whole application, and loaded then: Qt Multimedia is not loaded before.
class QorvaSystemSoundCuePlayer final : public QorvaSoundCuePlayer {
public:
    struct Platform {
        std::function<void(QorvaSystemSound)> playSound; // empty: the library's sound effects
        std::function<void()> selectionHaptic;           // empty: nothing (no haptics here)
    };

    explicit QorvaSystemSoundCuePlayer(Platform platform = {});

    void play(QorvaSoundCueKind cue) override;

    // The application's sound effect (a Qt Multimedia SoundEffect) for a sound, made now if it
    // was not; null without an application or where Qt Multimedia cannot be loaded.
    static QObject* effect(QorvaSystemSound sound);

private:
    void _request(const std::function<void()>& request);
    void _playEffect(QorvaSystemSound sound);

    Platform _platform;
};

// Records the cues played while it is alive, in order. Installs itself as the player on
// construction and puts the previous one back when destroyed.
class QorvaSoundCueRecorder final : public QorvaSoundCuePlayer {
public:
    QorvaSoundCueRecorder();
    ~QorvaSoundCueRecorder() override;
    QorvaSoundCueRecorder(const QorvaSoundCueRecorder&) = delete;
    QorvaSoundCueRecorder& operator=(const QorvaSoundCueRecorder&) = delete;

    void play(QorvaSoundCueKind cue) override { _cues.append(cue); }

    const QList<QorvaSoundCueKind>& cues() const { return _cues; }
    // "click", "alert", "tapWithHaptic", in order.
    QStringList cueNames() const;
    void clear() { _cues.clear(); }

private:
    QorvaSoundCuePlayer* _previous = nullptr;
    QList<QorvaSoundCueKind> _cues;
};

struct QorvaSoundCue {
    QorvaSoundCue() = delete;

    static void click();
    static void alert();
    static void tapWithHaptic();

    // The current player; the system player until another is set.
    static QorvaSoundCuePlayer& player();
    // Sets the player (none: the system player again) and answers the one it replaces, or
    // nullptr when that was the system player. The caller keeps ownership.
    static QorvaSoundCuePlayer* setPlayer(QorvaSoundCuePlayer* player);

    // The sound files of the system player's click and alert.
    static constexpr const char* clickSource = "qrc:/qorva/sounds/click.wav";
    static constexpr const char* alertSource = "qrc:/qorva/sounds/alert.wav";

    // While the system player is the player: makes its sound effects and starts loading them, so
    // that the first cue sounds at once. The program calls it once its first frame is out.
    static void prepare();

    // Waits, handling events, until no sound effect of the system player is still loading (at
    // most timeoutMs). Call it before the application object goes: Qt Multimedia's sample cache
    // deadlocks at process exit when its loader thread is still decoding a sound.
    static void settleBeforeExit(int timeoutMs = 2000);
};

// QorvaSoundCue for QML.
class QorvaSoundCueQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(QorvaSoundCue)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE void click() const { QorvaSoundCue::click(); }
    Q_INVOKABLE void alert() const { QorvaSoundCue::alert(); }
    Q_INVOKABLE void tapWithHaptic() const { QorvaSoundCue::tapWithHaptic(); }
};

} // namespace qorva
