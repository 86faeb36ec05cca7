#pragma once

// Reports the customer's touches on the kiosk shell to the flow controller's idle timer. It
// watches the shell's window and consumes nothing: every event goes on to the controls as if it
// were not there.
//
// - A press (mouse button, a touch point going down) and a wheel or scroll event are reported
//   every time.
// - A move (a pointer in contact that moves) is reported when at least 1000 ms (whole
//   milliseconds) have passed since the last reported move; the first one always is. Presses
//   and wheel events do not shift that rhythm.
// - Only what lands on the shell counts: nothing outside its bounds, and nothing on a popup above
//   it (the modifier dialog, the set-menu picker, the tent keypad, the abandon confirmation, the
//   supervisor sheet); while a modal popup is open, nothing at all.

#include "controllers/kiosk_flow_controller.h"
#include "time/date_time.h"
#include "time/scheduler.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace qorva {

// The rhythm of move reports, on times given by the caller.
class KioskMoveThrottle {
public:
    static constexpr qint64 kIntervalMs = 1000;

    // A move at `now`: true, and `now` becomes the last report, when at least 1000 ms (whole
    // milliseconds) have passed since the last report (the epoch before the first).
    bool acceptMove(const DateTime& now);
    const DateTime& lastReport() const { return _lastReport; }

private:
    DateTime _lastReport = DateTime::fromMicrosSinceEpoch(0);
};

class KioskActivityObserver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The shell: the area whose touches count.
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    // Told of every report (registerUserActivity); its client's scheduler is the clock.
    Q_PROPERTY(
        qorva::KioskFlowController* controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit KioskActivityObserver(QObject* parent = nullptr);
    ~KioskActivityObserver() override;

    QQuickItem* target() const { return _target; }
    void setTarget(QQuickItem* target);
    KioskFlowController* controller() const { return _controller; }
    void setController(KioskFlowController* controller);
    // A clock of its own (tests); it wins over the controller's.
    void setScheduler(Scheduler* scheduler) { _scheduler = scheduler; }

    // Whether a press at `scenePos` of the target's window lands on the shell: inside the target,
    // with no popup above it there and no modal popup open.
    bool landsOnShell(QPointF scenePos) const;

Q_SIGNALS:
    void targetChanged();
    void controllerChanged();
    // One report, after the controller was told.
    void activityReported();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _watch(QQuickWindow* window);
    void _report();
    Scheduler& _clock() const;

    QPointer<QQuickItem> _target;
    QPointer<KioskFlowController> _controller;
    QPointer<QQuickWindow> _window;
    QMetaObject::Connection _windowListener;
    Scheduler* _scheduler = nullptr;
    KioskMoveThrottle _moves;
};

} // namespace qorva
