#include "qorva_sound_cue.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

namespace qorva {

namespace {

QorvaSoundCuePlayer* g_player = nullptr;

QorvaSoundCuePlayer& systemPlayer() {
    static QorvaSystemSoundCuePlayer player;
    return player;
}

} // namespace

// The effects live under the application object, which deletes them before static destruction.
struct QorvaSystemSoundCuePlayer::Effects {
    QPointer<QSoundEffect> click;
    QPointer<QSoundEffect> alert;
    bool created = false;
};

QorvaSystemSoundCuePlayer::QorvaSystemSoundCuePlayer(Platform platform)
    : _platform(std::move(platform)), _effects(std::make_unique<Effects>()) {}

QorvaSystemSoundCuePlayer::~QorvaSystemSoundCuePlayer() = default;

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
    case QorvaSoundCueKind::tapWithHaptic:
        sound(QorvaSystemSound::click);
        _request([this] {
            if (_platform.selectionHaptic)
                _platform.selectionHaptic();
        });
        break;
    }
}

void QorvaSystemSoundCuePlayer::_request(const std::function<void()>& request) {
    try {
        request();
    } catch (...) {
        // No sound device, no haptics: the cue completes all the same.
    }
}

void QorvaSystemSoundCuePlayer::_playEffect(QorvaSystemSound sound) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    if (!_effects->created) {
        _effects->created = true;
        const auto make = [app](const char* url) {
            auto* effect = new QSoundEffect(app);
            effect->setSource(QUrl(QString::fromLatin1(url)));
            effect->setVolume(0.6f);
            return effect;
        };
        _effects->click = make("qrc:/qorva/sounds/click.wav");
        _effects->alert = make("qrc:/qorva/sounds/alert.wav");
    }
    QSoundEffect* effect = sound == QorvaSystemSound::click ? _effects->click.data() : _effects->alert.data();
    if (effect != nullptr && effect->status() != QSoundEffect::Error)
        effect->play();
}

void QorvaSoundCue::settleBeforeExit(int timeoutMs) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    const auto loading = [app] {
        const QList<QSoundEffect*> effects = app->findChildren<QSoundEffect*>(Qt::FindDirectChildrenOnly);
        return std::any_of(effects.begin(), effects.end(),
                           [](const QSoundEffect* e) { return e->status() == QSoundEffect::Loading; });
    };
    const QDeadlineTimer deadline(timeoutMs);
    while (loading() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

QorvaSoundCueRecorder::QorvaSoundCueRecorder() : _previous(QorvaSoundCue::setPlayer(this)) {}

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

QorvaSoundCuePlayer* QorvaSoundCue::setPlayer(QorvaSoundCuePlayer* player) {
    QorvaSoundCuePlayer* previous = g_player;
    g_player = player;
    return previous;
}

} // namespace qorva
