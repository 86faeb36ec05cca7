// The notifier base: one `changed()` per notification, group signals only for the groups whose
// values moved, nothing after dispose.
#include "utils/qorva_change_notifier.h"

#include <QSignalSpy>
#include <QTest>

using namespace qorva;

namespace {

// A minimal notifier with two watched values. Its counters and its list of masks record how often
// the base class calls back and with which groups.
class Probe final : public qorva::QorvaChangeNotifier {
    Q_OBJECT
public:
    // One bit per group, so that several can be combined in one mask.
    enum Group : Groups { countGroup = 1u << 0, labelGroup = 1u << 1 };

    // Each group pairs a signal with a reader of its current value; the base calls the reader to
    // find out whether the value moved. The label's reader also counts its calls, which shows when
    // a group was skipped.
    Probe() {
        _addNotifyGroup(countGroup, &Probe::countChanged, [this] { return QVariantList{count}; });
        _addNotifyGroup(labelGroup, &Probe::labelChanged, [this] {
            ++labelReads;
            return QVariantList{label};
        });
    }
    // Disposing here, while the object is still a Probe, lets the virtual _onDispose reach the
    // override. From the base destructor it no longer would.
    ~Probe() override { dispose(); }

    int count = 0;
    QString label;
    int labelReads = 0;
    int disposals = 0;
    QList<Groups> prepared;

Q_SIGNALS:
    void countChanged();
    void labelChanged();

protected:
    void _onDispose() override { ++disposals; }
    void _beforeNotify(Groups groups) override { prepared.append(groups); }
};

} // namespace

class TestChangeNotifier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupsFollowTheirValues() {
        Probe p;
        QSignalSpy changed(&p, &QorvaChangeNotifier::changed);
        QSignalSpy count(&p, &Probe::countChanged);
        QSignalSpy label(&p, &Probe::labelChanged);

        // Nothing moved: only the listener notification.
        p._safeNotifyListeners();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(count.size(), 0);
        QCOMPARE(label.size(), 0);

        p.count = 2;
        p._safeNotifyListeners();
        QCOMPARE(changed.size(), 2);
        QCOMPARE(count.size(), 1);
        QCOMPARE(label.size(), 0);

        // A value that goes and comes back between two notifications is no change.
        p.label = QStringLiteral("a");
        // The comparison is with the value at the previous notification, so the "a" in between is
        // never seen.
        p.label.clear();
        p._safeNotifyListeners();
        QCOMPARE(label.size(), 0);

        // Naming the groups that may have changed leaves the others unread.
        p.label = QStringLiteral("b");
        p.count = 3;
        const int readsBefore = p.labelReads;
        p._safeNotifyListeners(Probe::countGroup);
        QCOMPARE(p.labelReads, readsBefore);
        QCOMPARE(count.size(), 2);
        QCOMPARE(label.size(), 0);
        QCOMPARE(p.prepared.last(), QorvaChangeNotifier::Groups(Probe::countGroup));
        // The next full notification catches the label up.
        p._safeNotifyListeners();
        QCOMPARE(label.size(), 1);
        // One `changed()` for each of the five calls, whether or not a group moved.
        QCOMPARE(changed.size(), 5);
    }

    // Listeners of `changed()` can thus rely on the group signals having gone out already.
    void groupSignalsComeBeforeChanged() {
        Probe p;
        QStringList order;
        connect(&p, &Probe::countChanged, this, [&] { order.append(QStringLiteral("count")); });
        connect(&p, &QorvaChangeNotifier::changed, this, [&] { order.append(QStringLiteral("changed")); });
        p.count = 1;
        p._safeNotifyListeners();
        QCOMPARE(order, (QStringList{QStringLiteral("count"), QStringLiteral("changed")}));
    }

    void disposeSilencesOnce() {
        Probe p;
        QSignalSpy changed(&p, &QorvaChangeNotifier::changed);
        QSignalSpy count(&p, &Probe::countChanged);
        p.dispose();
        p.dispose();
        QVERIFY(p.isDisposed());
        // The second call has no effect, so the hook runs once.
        QCOMPARE(p.disposals, 1);
        p.count = 9;
        p._safeNotifyListeners();
        QCOMPARE(changed.size(), 0);
        QCOMPARE(count.size(), 0);
        // After dispose even the preparation hook is not reached.
        QVERIFY(p.prepared.isEmpty());
    }

    void listenerMayDisposeDuringANotification() {
        Probe p;
        QSignalSpy changed(&p, &QorvaChangeNotifier::changed);
        // The count group is registered first, so its signal disposes the probe while the label
        // change is still waiting. The running notification must then stop, sending neither the
        // label signal nor `changed()`.
        connect(&p, &Probe::countChanged, this, [&p] { p.dispose(); });
        p.count = 1;
        p.label = QStringLiteral("x");
        QSignalSpy label(&p, &Probe::labelChanged);
        p._safeNotifyListeners();
        QCOMPARE(label.size(), 0);
        QCOMPARE(changed.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestChangeNotifier)
#include "tst_change_notifier.moc"
