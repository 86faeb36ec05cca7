#pragma once

// KioskRoadRig: the kiosk shell in a window on a real client (the demo restaurant or the fake
// master), driven the way a customer drives it: every step is a real tap on an item found by its
// objectName, and time moves only when the test advances the rig's virtual clock.
//
//   KioskRoadRig road;
//   road.client->enterDemoMode(DemoModeOptions{});
//   QVERIFY(road.show(QSize(1080, 1920), QStringLiteral("fr_FR")));
//   QVERIFY(road.tap("kiosk_attract_start_cta"));
//   QVERIFY(road.waitForStep("orderType"));

#include "controllers/kiosk_flow_controller.h"

#include "client_rig.h"
#include "qorva_sound_cue.h"
#include "view_harness.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>

#include <memory>

namespace qorva::testing {

struct KioskRoadRig : ClientRig {
    QorvaSoundCueRecorder cues;
    std::unique_ptr<ViewHarness> h;
    QQuickItem* view = nullptr;
    bool arabic = false;

    explicit KioskRoadRig(ClientRigOptions options = {}) : ClientRig(std::move(options)) {}
    ~KioskRoadRig() {
        close();
        h.reset();
    }
    KioskRoadRig(const KioskRoadRig&) = delete;
    KioskRoadRig& operator=(const KioskRoadRig&) = delete;

    // Mounts the shell on the rig's client as the root does.
    bool show(QSize size, const QString& locale) {
        arabic = locale.startsWith(QStringLiteral("ar"));
        h = std::make_unique<ViewHarness>(size);
        view = h->load(QStringLiteral("Qorva.Kiosk"), QStringLiteral("KioskShellScreen"),
                       {{QStringLiteral("client"), QVariant::fromValue<QObject*>(client.get())},
                        {QStringLiteral("locale"), locale}});
        if (!view)
            qWarning("%s", qPrintable(h->lastError()));
        return view != nullptr;
    }
    // Removes the shell (its controller goes with it).
    void close() {
        delete view;
        view = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    KioskFlowController* flow() const {
        return view ? view->property("controller").value<KioskFlowController*>() : nullptr;
    }
    QString step() const { return flow() ? flow()->stepName() : QString(); }
    bool waitForStep(const QString& name) {
        const bool reached = h->waitFor([&] { return step() == name; });
        if (!reached)
            qWarning("step %s, not %s", qPrintable(step()), qPrintable(name));
        h->settle();
        return reached;
    }

    // A real tap at the item's centre; the reason goes to the log when it cannot be made.
    bool tap(const QString& objectName) {
        waitReachable(objectName, 2000);
        if (h->tap(objectName))
            return true;
        qWarning("tap %s: %s", qPrintable(objectName), qPrintable(h->lastError()));
        return false;
    }
    bool tap(QQuickItem* item, const char* what) {
        if (h->tap(item))
            return true;
        qWarning("tap %s: %s", what, qPrintable(h->lastError()));
        return false;
    }
    bool shown(const QString& objectName) const { return ViewHarness::isShown(h->find(objectName)); }
    bool waitShown(const QString& objectName, bool wanted = true) {
        return h->waitFor([&] { return shown(objectName) == wanted; });
    }
    // Waits until a press at the item's centre would reach it: a dialog that just closed may
    // still be fading its veil out above it.
    bool waitReachable(const QString& objectName, int timeoutMs = 5000) {
        return h->waitFor(
            [&] {
                QQuickItem* item = h->find(objectName);
                if (!ViewHarness::isShown(item))
                    return false;
                QQuickItem* receiver =
                    h->receiverAt(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
                return receiver &&
                       (receiver == item || item->isAncestorOf(receiver) || receiver->isAncestorOf(item));
            },
            timeoutMs);
    }
    bool enabled(const QString& objectName) const {
        QQuickItem* item = h->find(objectName);
        return item && item->isEnabled();
    }
    QString text(const QString& objectName) const {
        QQuickItem* item = h->find(objectName);
        return item ? item->property("text").toString() : QString();
    }
    void grab(const QString& name) { h->grab(name); }

    // The catalogue's category control, pill or rail, whichever the layout shows.
    bool tapCategory(const QString& name) {
        const QString pill = QStringLiteral("kiosk_cat_pill_") + name;
        return tap(shown(pill) ? pill : QStringLiteral("kiosk_cat_rail_") + name);
    }

    // The keypad's keys without a name of their own stand beside the 0 key: backspace before it
    // (-1), confirm after it (+1), reading from the left in both languages.
    QQuickItem* keyBesideZero(int direction) {
        QQuickItem* zero = h->find(QStringLiteral("kiosk_tent_digit_0"));
        if (!zero)
            return nullptr;
        h->scrollIntoView(zero);
        h->settle();
        const QPointF centre = zero->mapToScene(QPointF(zero->width() / 2, zero->height() / 2));
        return h->receiverAt(centre + QPointF(direction * (zero->width() + 10), 0));
    }
    // Opens the keypad from the payment step, types `digits` and confirms them.
    bool typeTentNumber(const QString& digits) {
        if (!tap(QStringLiteral("kiosk_chevalet_picker_btn")) ||
            !waitShown(QStringLiteral("kiosk_chevalet_dialog")))
            return false;
        for (QChar digit : digits)
            if (!tap(QStringLiteral("kiosk_tent_digit_") + digit))
                return false;
        return tap(keyBesideZero(+1), "keypad confirm") &&
               waitShown(QStringLiteral("kiosk_chevalet_dialog"), false);
    }

    // Virtual time up to the idle warning of an order that has been left alone since its last
    // touch.
    void advanceToIdleWarning() {
        scheduler.advance(
            std::chrono::seconds(flow()->kioskAutoResetSeconds() - KioskFlowController::kIdleWarningSeconds));
        h->settle();
    }
};

} // namespace qorva::testing
