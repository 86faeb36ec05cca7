/*
 * Sends each cue to the player in g_player or, while that is null, to a system player built on
 * first use. The system player splits a cue into guarded sound and haptic requests; with no
 * platform sound function it falls back to two effects created through QML. Those effects hang off
 * the application object and are reached through g_effects, so creating, playing and waiting for
 * them all work on the same pair. A recorder takes over by swapping g_player and puts the old
 * value back afterwards.
 */
#include "qorva_sound_cue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QThread>
#include <QUrl>

namespace qorva {

namespace {

// Not owned. Null stands for the system player, so setPlayer can hand out null and later take it
// back to restore the default.
QorvaSoundCuePlayer* g_player = nullptr;

QorvaSoundCuePlayer& systemPlayer() {
    static QorvaSystemSoundCuePlayer player;
    return player;
}

// The sound effects are Qt Multimedia's, made through its QML type, so that the program loads that
// library only when the first cue is prepared, not at start. They live in an engine of their own
// under the application object, which deletes them (effects first) before static destruction.
class QorvaSoundEffects final : public QObject {
public:
    // Qt Multimedia's SoundEffect.status values.
    enum Status { nullStatus = 0, loadingStatus = 1, readyStatus = 2, errorStatus = 3 };

    explicit QorvaSoundEffects(QCoreApplication* app) : QObject(app), _engine(new QQmlEngine) {
        QQmlComponent component(_engine);
        // The import is resolved here, at run time. If it fails, the component holds the error and
        // both effects stay null.
        component.setData("import QtMultimedia\nSoundEffect { volume: 0.6 }\n", QUrl());
        const auto make = [&component](const char* url) -> QObject* {
            QObject* effect = component.createWithInitialProperties(
                {{QStringLiteral("source"), QUrl(QString::fromLatin1(url))}});
            // The effects have no parent, so without this the QML garbage collector could delete
            // them while _click and _alert still point to them.
            if (effect != nullptr)
                QQmlEngine::setObjectOwnership(effect, QQmlEngine::CppOwnership);
            return effect;
        };
        _click = make(QorvaSoundCue::clickSource);
        _alert = make(QorvaSoundCue::alertSource);
        if (_click == nullptr || _alert == nullptr)
            qWarning("[QorvaSoundCue] the sound effects are not available: %s",
                     qPrintable(component.errorString()));
    }
    ~QorvaSoundEffects() override {
        // The engine goes last because the effects were created in its context.
        delete _click;
        delete _alert;
        delete _engine;
    }

    QObject* effect(QorvaSystemSound sound) const {
        return sound == QorvaSystemSound::click ? _click : _alert;
    }

    void play(QorvaSystemSound sound) const {
        QObject* e = effect(sound);
        // Only an effect that failed to load is skipped; one still loading is asked to play as
        // well.
        if (e != nullptr && e->property("status").toInt() != errorStatus)
            QMetaObject::invokeMethod(e, "play");
    }

    bool loading() const {
        // A missing or failed effect does not count as loading, so a wait on this also ends when
        // loading fails.
        for (const QObject* e : {_click, _alert})
            if (e != nullptr && e->property("status").toInt() == loadingStatus)
                return true;
        return false;
    }

private:
    QQmlEngine* _engine;
    QObject* _click = nullptr;
    QObject* _alert = nullptr;
};

// Becomes null by itself when the application object deletes the effects, so later calls see that
// they are gone instead of using a dangling pointer.
QPointer<QorvaSoundEffects> g_effects;

// The application's sound effects, made at the first call; null without an application.
QorvaSoundEffects* soundEffects() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return nullptr;
    if (g_effects.isNull())
        g_effects = new QorvaSoundEffects(app);
    return g_effects.data();
}

} // namespace

QorvaSystemSoundCuePlayer::QorvaSystemSoundCuePlayer(Platform platform) : _platform(std::move(platform)) {}

void QorvaSystemSoundCuePlayer::play(QorvaSoundCueKind cue) {
    const auto sound = [this](QorvaSystemSound s) {
        _request([this, s] {
            if (_platform.playSound)
                _platform.playSound(s);
            else
                _playEffect(s);
        });
    };
    switch (cue) {
    case QorvaSoundCueKind::click:
        sound(QorvaSystemSound::click);
        break;
    case QorvaSoundCueKind::alert:
        sound(QorvaSystemSound::alert);
        break;
    // Two separate requests, so a sound that throws does not stop the haptic.
    case QorvaSoundCueKind::tapWithHaptic:
        sound(QorvaSystemSound::click);
        _request([this] {
            if (_platform.selectionHaptic)
                _platform.selectionHaptic();
        });
        break;
    }
}

// Runs the request before returning, so the lambdas in play() may capture `this` and their locals.
void QorvaSystemSoundCuePlayer::_request(const std::function<void()>& request) {
    try {
        request();
    } catch (...) {
        // No sound device, no haptics: the cue completes all the same.
    }
}

void QorvaSystemSoundCuePlayer::_playEffect(QorvaSystemSound sound) {
    if (QorvaSoundEffects* effects = soundEffects())
        effects->play(sound);
}

// Answers the library's effect even when the platform has its own playSound.
QObject* QorvaSystemSoundCuePlayer::effect(QorvaSystemSound sound) {
    QorvaSoundEffects* effects = soundEffects();
    return effects != nullptr ? effects->effect(sound) : nullptr;
}

void QorvaSoundCue::prepare() {
    // With another player installed nothing is made, so a test that records cues does not load Qt
    // Multimedia here.
    if (g_player == nullptr)
        soundEffects();
}

void QorvaSoundCue::settleBeforeExit(int timeoutMs) {
    // Looks at g_effects rather than calling soundEffects(), so that waiting does not itself
    // create the effects.
    if (g_effects.isNull())
        return;
    const QDeadlineTimer deadline(timeoutMs);
    // g_effects is tested on each pass because handling events may delete the effects. A timeout
    // of 0 has already expired and skips the loop.
    while (g_effects && g_effects->loading() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents returns early when nothing is pending; the short sleep keeps the loop from
        // spinning.
        QThread::msleep(2);
    }
}

QorvaSoundCueRecorder::QorvaSoundCueRecorder() : _previous(QorvaSoundCue::setPlayer(this)) {}

// Nested recorders must go in reverse order of creation: with A then B, B puts A back and A puts
// back what came before it.
QorvaSoundCueRecorder::~QorvaSoundCueRecorder() {
    QorvaSoundCue::setPlayer(_previous);
}

QStringList QorvaSoundCueRecorder::cueNames() const {
    QStringList names;
    for (QorvaSoundCueKind cue : _cues)
        names.append(enumName(cue));
    return names;
}

void QorvaSoundCue::click() {
    player().play(QorvaSoundCueKind::click);
}

void QorvaSoundCue::alert() {
    player().play(QorvaSoundCueKind::alert);
}

void QorvaSoundCue::tapWithHaptic() {
    player().play(QorvaSoundCueKind::tapWithHaptic);
}

QorvaSoundCuePlayer& QorvaSoundCue::player() {
    return g_player != nullptr ? *g_player : systemPlayer();
}

// The player must stay alive until it is replaced, since player() dereferences the stored pointer.
QorvaSoundCuePlayer* QorvaSoundCue::setPlayer(QorvaSoundCuePlayer* player) {
    QorvaSoundCuePlayer* previous = g_player;
    g_player = player;
    return previous;
}

} // namespace qorva
