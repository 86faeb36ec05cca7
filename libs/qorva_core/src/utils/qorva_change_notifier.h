#pragma once

// The base of every observable object: listeners get one `changed()` per change, and QML
// bindings listen to finer signals, one per group of properties that change together.
//
//   class Cart : public qorva::QorvaChangeNotifier {
//       Q_OBJECT
//       Q_PROPERTY(int count READ count NOTIFY linesChanged)
//       Q_PROPERTY(int seconds READ seconds NOTIFY countdownChanged)
//   public:
//       enum Group : Groups { linesGroup = 1u << 0, countdownGroup = 1u << 1 };
//       Cart() {
//           _addNotifyGroup(linesGroup, &Cart::linesChanged, [this] { return QVariantList{count()}; });
//           _addNotifyGroup(countdownGroup, &Cart::countdownChanged, [this] { return QVariantList{seconds()};
//           });
//       }
//       void tick() { --_seconds; _safeNotifyListeners(countdownGroup); }
//   Q_SIGNALS:
//       void linesChanged();
//       void countdownChanged();
//   };
//
// `_safeNotifyListeners` compares the values of the groups it is given with those of the last
// notification and emits the signal of each group whose values differ, then `changed()`; after
// `dispose` it does nothing. A caller that knows only some groups can have changed (a countdown
// tick) names them, so the others are not even read.

#include <QObject>
#include <QVariantList>

#include <functional>
#include <vector>

namespace qorva {

class QorvaChangeNotifier : public QObject {
    Q_OBJECT

public:
    // One bit per group of a notifier.
    using Groups = quint32;
    static constexpr Groups kAllGroups = 0xFFFFFFFFu;

    explicit QorvaChangeNotifier(QObject* parent = nullptr);
    ~QorvaChangeNotifier() override;

    // Marks the notifier disposed, then runs `_onDispose` (timers, sockets, streams); once. No
    // notification follows it.
    Q_INVOKABLE void dispose();
    bool isDisposed() const { return _disposed; }

    // The one notification: unless disposed, `_beforeNotify(groups)`, then the signal of every
    // group among `groups` whose values changed since it was last emitted (in the order the
    // groups were added), then `changed()`. Public so that tests can drive a notifier.
    void _safeNotifyListeners(Groups groups = kAllGroups);

    // Set by `dispose`; every continuation of an asynchronous operation checks it. Only dispose
    // writes it; it is public for the free helpers and tests of a notifier, as `isDisposed` is.
    bool _disposed = false;

Q_SIGNALS:
    // Every property may have changed.
    void changed();

protected:
    // Declares a group named by `bit`: `read` answers the values its properties show, and
    // `signal` is emitted when they differ from those of the last emission. The values at this
    // call are the starting point, so declare the groups once the state is set up.
    template <class Self>
    void _addNotifyGroup(Groups bit, void (Self::*signal)(), std::function<QVariantList()> read) {
        Self* self = static_cast<Self*>(this);
        // Emits the group's signal.
        _addGroup(
            bit, [self, signal] { std::invoke(signal, self); }, std::move(read));
    }

    // What `dispose` cancels; called once, with the disposed flag already set.
    virtual void _onDispose() {}
    // Called by every notification before any signal: state that is derived from the groups
    // named (list models, caches) is brought up to date here.
    virtual void _beforeNotify(Groups groups) { Q_UNUSED(groups); }

private:
    struct Group {
        Groups bit = 0;
        std::function<void()> emit;
        std::function<QVariantList()> read;
        QVariantList last;
    };
    void _addGroup(Groups bit, std::function<void()> emit, std::function<QVariantList()> read);

    std::vector<Group> _groups;
};

} // namespace qorva
