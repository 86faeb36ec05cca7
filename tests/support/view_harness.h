#pragma once

// ViewHarness: one QML view in a window of a given size, for the view tests (offscreen, or under
// Xvfb with QT_QPA_PLATFORM=xcb where an effect needs OpenGL).
//
//   ViewHarness h(QSize(1280, 800));
//   QQuickItem* screen = h.load("Qorva.MeshClient", "QorvaPairingScreen", {{"client",
//   QVariant::fromValue(obj)}}); QVERIFY(h.tap("qorva_subnet_scan_btn"));              // a real press and
//   release at its centre QTRY_VERIFY(h.findByText("1 caisse détectée sur le réseau LAN."));
//   h.grab("scan_done");                                   // <QORVA_TEST_SHOTS>/<test>_scan_done.png
//
// Items are found by objectName or by their `text`, in the view and in the popups of the window's
// overlay, visible ones first. A tap first scrolls the item into view in the Flickables around it,
// then checks that the item (or an item inside it) is what would receive a press at its centre, so
// a control hidden under another, disabled or off screen fails the tap instead of passing it.
//
// Any QML or JavaScript warning (binding loops, type errors, unknown properties, console.warn)
// while the harness lives fails the running test when the harness goes away; `warnings()` tells
// them earlier. The first harness prepares the toolkit as the application does
// (QorvaToolkit::prepare: native text rendering, the application's Controls style and its fonts).

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace qorva::testing {

class ViewHarness : public QObject {
    Q_OBJECT
public:
    // Before the first window (the constructor calls it): QorvaToolkit::prepare. Later calls do
    // nothing.
    static void prepareToolkit();

    explicit ViewHarness(QSize windowSize = QSize(1280, 800), QObject* parent = nullptr);
    ~ViewHarness() override;

    QQmlEngine* engine() const { return _engine.get(); }
    QQuickWindow* window() const { return _window.get(); }
    // The loaded view; null before load.
    QQuickItem* view() const { return _view; }

    // Makes `typeName` of the module `uri` with `inputs` as its initial properties, fills the
    // window with it, shows the window and waits for its first frame. Null (the test then fails)
    // when the view cannot be made. A second load replaces the first view.
    QQuickItem* load(const QString& uri, const QString& typeName, const QVariantMap& inputs = {});
    // The same from QML source text (imports included).
    QQuickItem* loadData(const QByteArray& qml, const QVariantMap& inputs = {});

    // Resizes the window and the view, then lets the layouts settle.
    void resize(QSize size);

    // By objectName: the first visible match (else the first match), popups included.
    QQuickItem* find(const QString& objectName) const;
    QList<QQuickItem*> findAll(const QString& objectName) const;
    // The first visible item whose `text` property is exactly `text` (a button, a label, a
    // field); the outermost one when a control and its label both match.
    QQuickItem* findByText(const QString& text) const;
    // Whether `item` and every item above it are visible.
    static bool isShown(const QQuickItem* item);

    // A press and release of the left button at the item's centre, after scrolling it into view.
    // The press must reach the item, an item inside it, or the control the item belongs to (the
    // nearest item around it that takes presses: a card around its label). False, with the
    // reason in lastError(), when the item is missing, hidden, disabled, off screen or covered.
    bool tap(QQuickItem* item);
    bool tap(const QString& objectName);
    bool tapText(const QString& text);
    // The item a press at `scenePos` would reach first: the topmost enabled, visible item there
    // that takes mouse or touch input or holds a pointer handler.
    QQuickItem* receiverAt(QPointF scenePos) const;
    // Scrolls the Flickables around `item` so that its centre is inside each of them.
    void scrollIntoView(QQuickItem* item);
    QString lastError() const { return _lastError; }

    // Types `text` into the item that has the keyboard focus, key by key.
    void type(const QString& text);
    // Sends one key press and release to the focused item.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Lets pending layouts settle and renders a frame (a tap does this first).
    void settle();

    // Runs the event loop until `condition` holds or `timeoutMs` has passed.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

    // Renders the window and answers the image; when QORVA_TEST_SHOTS names a folder, also writes
    // it there as <test function>[_<data tag>]_<name>.png.
    QImage grab(const QString& name);

    // The QML warnings so far.
    QStringList warnings() const { return _warnings; }
    void clearWarnings() { _warnings.clear(); }

    // Used by the message handler.
    void _recordWarning(const QString& text);

private:
    QQuickItem* _place(QObject* created, const QString& what, const QString& errors);

    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    QPointer<QQuickItem> _view;
    QStringList _warnings;
    QString _lastError;
    QSize _size;
};

} // namespace qorva::testing
