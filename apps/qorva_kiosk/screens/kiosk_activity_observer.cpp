/*
 * Filters the events of the window holding the target and turns those that land on the shell into
 * activity reports. `setTarget` and the window listener keep the filter on the right window;
 * `eventFilter` then sorts each event by type, asks `landsOnShell` where it fell, and calls
 * `_report`. Moves must also pass the throttle, whose last time is shared by mouse and touch.
 */
#include "kiosk_activity_observer.h"

#include "controllers/kiosk_flow_controller.h"

#include <QEvent>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QTouchEvent>
#include <QWheelEvent>

namespace qorva {

namespace {

// The window's popup layer (Qt Quick Controls puts every popup there); none before the first
// popup.
QQuickItem* overlayOf(const QQuickWindow* window) {
    if (!window || !window->contentItem())
        return nullptr;
    // The overlay is looked up by class name among the direct children at each call, since it can
    // appear after the filter is installed.
    const QList<QQuickItem*> children = window->contentItem()->childItems();
    for (QQuickItem* child : children) {
        if (child->inherits("QQuickOverlay"))
            return child;
    }
    return nullptr;
}

// The popup that an item of the popup layer belongs to, if any.
QObject* popupOf(QObject* item) {
    // Climbs QObject parents, not visual parents: a popup is no visual item, but it is found as
    // the owner of the item it shows.
    for (QObject* o = item; o; o = o->parent()) {
        if (o->inherits("QQuickPopup"))
            return o;
    }
    return nullptr;
}

// A mouse event that stands for a touch the filter already saw.
bool fromTouch(const QMouseEvent* event) {
    // Qt can make mouse events out of touches and keeps the touch screen as their device; without
    // this test one tap could be reported twice.
    const QPointingDevice* device = event->pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

} // namespace

bool KioskMoveThrottle::acceptMove(const DateTime& now) {
    // The division drops the part below a millisecond: 999999 microseconds give 999 and are
    // refused, 1000000 give 1000 and pass. A refused move leaves the last time alone, so steady
    // dragging still gets reported.
    if ((now.microsSinceEpoch() - _lastReport.microsSinceEpoch()) / 1000 < kIntervalMs)
        return false;
    _lastReport = now;
    return true;
}

KioskActivityObserver::KioskActivityObserver(QObject* parent) : QObject(parent) {}

KioskActivityObserver::~KioskActivityObserver() {
    _watch(nullptr);
}

void KioskActivityObserver::setTarget(QQuickItem* target) {
    if (_target == target)
        return;
    // The old target's listener goes first; otherwise a window change of that item would move the
    // filter away from the new target's window.
    QObject::disconnect(_windowListener);
    _target = target;
    if (target) {
        // The target may have no window yet, or change window later; this signal moves the filter
        // along, while the call below handles the window it has now.
        _windowListener = connect(target, &QQuickItem::windowChanged, this,
                                  [this](QQuickWindow* window) { _watch(window); });
        _watch(target->window());
    } else {
        _watch(nullptr);
    }
    Q_EMIT targetChanged();
}

void KioskActivityObserver::setController(KioskFlowController* controller) {
    if (_controller == controller)
        return;
    _controller = controller;
    Q_EMIT controllerChanged();
}

void KioskActivityObserver::_watch(QQuickWindow* window) {
    if (_window == window)
        return;
    // The filter leaves the old window before it goes on the new one, so one window at most is
    // watched. `_window` is a QPointer and reads null once its window is destroyed.
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    if (window)
        window->installEventFilter(this);
}

// Chosen again at each use, so a controller set later brings its clock with it; with neither a
// scheduler nor a controller, the system one serves.
Scheduler& KioskActivityObserver::_clock() const {
    if (_scheduler)
        return *_scheduler;
    if (_controller)
        return _controller->client().scheduler();
    return Scheduler::system();
}

bool KioskActivityObserver::landsOnShell(QPointF scenePos) const {
    if (!_target || !_target->isVisible() || !_target->window())
        return false;
    // `contains` works in the item's own coordinates, hence the mapping from the scene.
    if (!_target->contains(_target->mapFromScene(scenePos)))
        return false;
    QQuickItem* overlay = overlayOf(_target->window());
    if (!overlay || !overlay->isVisible())
        return true;
    const QList<QQuickItem*> layer = overlay->childItems();
    for (QQuickItem* item : layer) {
        if (!item->isVisible())
            continue;
        // A visible modal popup refuses the point wherever it falls, even far from the popup; a
        // non-modal one refuses only the points inside its item.
        if (QObject* popup = popupOf(item); popup && popup->property("modal").toBool())
            return false;
        // A popup's own area, or the dimmed backdrop of one.
        if (item->contains(item->mapFromScene(scenePos)))
            return false;
    }
    return true;
}

void KioskActivityObserver::_report() {
    if (_controller)
        _controller->registerUserActivity();
    Q_EMIT activityReported();
}

bool KioskActivityObserver::eventFilter(QObject* watched, QEvent* event) {
    if (watched != _window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!fromTouch(mouse) && landsOnShell(mouse->scenePosition()))
            _report();
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // `acceptMove` stays last because it records the time: called earlier, a hover or a move
        // over a popup would use up the second and hold back a real one.
        if (mouse->buttons() != Qt::NoButton && !fromTouch(mouse) && landsOnShell(mouse->scenePosition()) &&
            _moves.acceptMove(_clock().now()))
            _report();
        break;
    }
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (landsOnShell(wheel->scenePosition()))
            _report();
        break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        bool pressed = false;
        bool moved = false;
        for (const QEventPoint& point : touch->points()) {
            // Each finger is judged alone: one resting on a popup does not hide another on the
            // shell.
            if (!landsOnShell(point.scenePosition()))
                continue;
            pressed = pressed || point.state() == QEventPoint::Pressed;
            moved = moved || point.state() == QEventPoint::Updated;
        }
        // A press wins over a move in the same event, and it leaves the throttle untouched. A
        // second finger going down arrives in a TouchUpdate, which is why both event types share
        // this code.
        if (pressed)
            _report();
        else if (moved && _moves.acceptMove(_clock().now()))
            _report();
        break;
    }
    default:
        break;
    }
    // Never consumed.
    return false;
}

} // namespace qorva
