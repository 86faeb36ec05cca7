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
#include <memory>

class QSoundEffect;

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
// haptic does nothing.
class QorvaSystemSoundCuePlayer final : public QorvaSoundCuePlayer {
public:
    struct Platform {
        std::function<void(QorvaSystemSound)> playSound; // empty: the library's sound effects
        std::function<void()> selectionHaptic;           // empty: nothing (no haptics here)
    };

    explicit QorvaSystemSoundCuePlayer(Platform platform = {});
    ~QorvaSystemSoundCuePlayer() override;

    void play(QorvaSoundCueKind cue) override;

private:
    void _request(const std::function<void()>& request);
    void _playEffect(QorvaSystemSound sound);

    Platform _platform;
    struct Effects;
    std::unique_ptr<Effects> _effects;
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

    // Waits, handling events, until no sound effect of the application is still loading (at most
    // timeoutMs). Call it before the application object goes: Qt Multimedia's sample cache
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
