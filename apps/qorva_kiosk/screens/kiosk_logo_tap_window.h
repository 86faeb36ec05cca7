#pragma once

// The hidden staff access: five taps on the brand logo (the attract screen's and the top bar's
// count together), the first no more than 3000 ms before the fifth, open the supervisor sheet.
// Times are compared when a tap arrives; there is no timer.

#include "time/date_time.h"
#include "time/scheduler.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class QorvaSatelliteClient;

// The rule itself, on times given by the caller.
class KioskLogoTapWindow {
public:
    static constexpr int kTapsToOpen = 5;
    static constexpr qint64 kWindowMs = 3000;

    // Notes a tap at `now`: taps more than 3000 ms (whole milliseconds) before it are dropped,
    // then it is added. True when five or more taps remain; the count then starts again.
    bool registerTap(const DateTime& now);
    int pendingTaps() const { return static_cast<int>(_taps.size()); }

private:
    QList<DateTime> _taps;
};

// The count for the shell's logos, on the client's clock.
class KioskLogoTapCounter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The QorvaSatelliteClient whose scheduler gives the time; without one, the system clock.
    Q_PROPERTY(QObject* client READ clientObject WRITE setClientObject NOTIFY clientChanged)

public:
    explicit KioskLogoTapCounter(QObject* parent = nullptr);

    QObject* clientObject() const;
    void setClientObject(QObject* client);
    // A clock of its own (tests); it wins over the client's.
    void setScheduler(Scheduler* scheduler) { _scheduler = scheduler; }

    // A tap on a brand logo; true (and supervisorRequested) when it completes the five.
    Q_INVOKABLE bool tap();

Q_SIGNALS:
    void clientChanged();
    // Open the supervisor sheet.
    void supervisorRequested();

private:
    Scheduler& _clock() const;

    QPointer<QorvaSatelliteClient> _client;
    Scheduler* _scheduler = nullptr;
    KioskLogoTapWindow _window;
};

} // namespace qorva
