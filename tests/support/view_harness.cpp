/*
 * Hosts one QML view in a window, drives it with synthetic mouse and key events, and turns QML
 * warnings into test failures. Both loading paths end in _place, which swaps the view in, shows
 * the window and settles it. Lookups walk the item tree from the window's content item; tap() then
 * scrolls the match into view and asks the same tree which item would receive the press before
 * sending a click. Failures leave their reason in _lastError. A process-wide message handler feeds
 * warnings to the live harness from its construction until its destructor has torn the view,
 * window and engine down.
 */
#include "view_harness.h"

#include "qorva_sound_cue.h"
#include "qorva_toolkit.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace qorva::testing {

namespace {

// Qt's message handler is a plain function without a context pointer, so it reaches the harness
// through this global. The pair holds the state of one harness: harnesses must follow one another,
// not overlap.
ViewHarness* g_current = nullptr;
QtMessageHandler g_previousHandler = nullptr;

// The category may be null. The message text is searched as well, so a warning logged under
// another category still counts when it names a QML file or a qrc URL.
bool isQmlMessage(const QMessageLogContext& context, const QString& message) {
    const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
    return category == "qml" || category == "js" || category.startsWith("qt.qml") ||
           category.startsWith("qt.quick") || message.contains(QLatin1String(".qml:")) ||
           message.contains(QLatin1String("qrc:/"));
}

void recordingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_current && (type == QtWarningMsg || type == QtCriticalMsg) && isQmlMessage(context, message))
        g_current->_recordWarning(message);
    // Forwards every message, recorded or not, so the usual test output keeps them.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Takes a press: mouse buttons, touch, or a pointer handler other than a hover handler.
bool takesPress(const QQuickItem* item) {
    if (item->acceptedMouseButtons() & Qt::LeftButton)
        return true;
    if (item->acceptTouchEvents())
        return true;
    // Pointer handlers are not items: they are found among the QObject children, not in
    // childItems(). Matching by class name avoids needing Qt's private headers.
    for (const QObject* child : item->children()) {
        if (child->inherits("QQuickPointerHandler") && !child->inherits("QQuickHoverHandler"))
            return true;
    }
    return false;
}

// Walks the tree from the front to the back and answers the first item that takes a press. A
// hidden or disabled item rules out its whole subtree.
QQuickItem* deepestReceiver(QQuickItem* item, QPointF scenePos) {
    if (!item->isVisible() || !item->isEnabled())
        return nullptr;
    const QPointF local = item->mapFromScene(scenePos);
    // Only a clipping item cuts off its children here; without clip, a child may stick out of its
    // parent and still be hit.
    if (item->clip() && !item->contains(local))
        return nullptr;
    QList<QQuickItem*> children = item->childItems();
    // A stable sort keeps the sibling order for equal z, and the reverse walk then starts with the
    // topmost. Siblings A, B, C with z 0, 1, 0 sort to A, C, B and are visited as B, C, A.
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QQuickItem* hit = deepestReceiver(*it, scenePos))
            return hit;
    }
    return takesPress(item) && item->contains(local) ? item : nullptr;
}

// Depth first, each parent before its children, so results come in tree order and find() can take
// the first one that fits.
void collect(QQuickItem* item, const std::function<bool(QQuickItem*)>& match, QList<QQuickItem*>& out) {
    if (match(item))
        out.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, match, out);
}

QString describe(const QQuickItem* item) {
    if (!item)
        return QStringLiteral("nothing");
    QString text = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty())
        text += QStringLiteral(" \"") + item->objectName() + u'"';
    const QVariant label = item->property("text");
    if (label.isValid() && !label.toString().isEmpty())
        text += QStringLiteral(" text \"") + label.toString() + u'"';
    return text;
}

// Each run of other characters becomes a single underscore: "red (1)" gives "red_1_".
QString fileSafe(QString text) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]+"));
    return text.replace(unsafe, QStringLiteral("_"));
}

} // namespace

void ViewHarness::prepareToolkit() {
    QorvaToolkit::prepare();
}

// The toolkit is prepared before the window exists. The handler goes in before the engine is made,
// so warnings from the engine's first moments are recorded too.
ViewHarness::ViewHarness(QSize windowSize, QObject* parent) : QObject(parent), _size(windowSize) {
    prepareToolkit();
    g_current = this;
    g_previousHandler = qInstallMessageHandler(recordingHandler);
    _engine = std::make_unique<QQmlEngine>();
    _engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    _window = std::make_unique<QQuickWindow>();
    _window->resize(windowSize);
    _window->setColor(Qt::black);
}

ViewHarness::~ViewHarness() {
    // A tap may have started loading the system sounds; the test binary may exit next.
    QorvaSoundCue::settleBeforeExit();
    // The view goes first, while its window and engine still exist. The handler is removed only
    // afterwards, so warnings raised during teardown also fail the test.
    delete _view.data();
    _window.reset();
    _engine.reset();
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    if (g_current == this)
        g_current = nullptr;
    if (!_warnings.isEmpty()) {
        const QString text = QStringLiteral("QML warnings:\n") + _warnings.join(u'\n');
        QTest::qFail(qPrintable(text), __FILE__, __LINE__);
    }
}

void ViewHarness::_recordWarning(const QString& text) {
    _warnings.append(text);
}

QQuickItem* ViewHarness::load(const QString& uri, const QString& typeName, const QVariantMap& inputs) {
    const QByteArray source = "import QtQuick\nimport " + uri.toUtf8() + "\n" + typeName.toUtf8() + " {}\n";
    QQmlComponent component(_engine.get());
    // The URL is only a label for the source text, but it appears in messages, and its "qrc:/"
    // makes isQmlMessage recognise them.
    component.setData(source, QUrl(QStringLiteral("qrc:/view_harness/") + typeName + QStringLiteral(".qml")));
    if (!component.isReady()) {
        _lastError = component.errorString();
        return nullptr;
    }
    QObject* created = component.createWithInitialProperties(inputs);
    return _place(created, typeName, component.errorString());
}

QQuickItem* ViewHarness::loadData(const QByteArray& qml, const QVariantMap& inputs) {
    QQmlComponent component(_engine.get());
    component.setData(qml, QUrl(QStringLiteral("qrc:/view_harness/view.qml")));
    // Returning here leaves any earlier view in place, since only _place replaces it.
    if (!component.isReady()) {
        _lastError = component.errorString();
        return nullptr;
    }
    QObject* created = component.createWithInitialProperties(inputs);
    return _place(created, QStringLiteral("view"), component.errorString());
}

// Takes ownership of `created`. A null object or a root that is not an Item fails the cast; the
// object is deleted and the earlier view stays.
QQuickItem* ViewHarness::_place(QObject* created, const QString& what, const QString& errors) {
    auto* item = qobject_cast<QQuickItem*>(created);
    if (!item) {
        delete created;
        _lastError = what + QStringLiteral(" was not made: ") + errors;
        return nullptr;
    }
    delete _view.data();
    _view = item;
    // This sets the visual parent only, not the QObject owner, which is why the harness deletes
    // the view itself.
    item->setParentItem(_window->contentItem());
    item->setSize(_window->size());
    // With the item as context object, the connections end when the view is deleted, so a replaced
    // view is not resized any more.
    connect(_window.get(), &QWindow::widthChanged, item, [this, item] { item->setWidth(_window->width()); });
    connect(_window.get(), &QWindow::heightChanged, item,
            [this, item] { item->setHeight(_window->height()); });
    if (!_window->isVisible()) {
        _window->show();
        if (!QTest::qWaitForWindowExposed(_window.get())) {
            _lastError = QStringLiteral("the window was not exposed");
            return nullptr;
        }
    }
    settle();
    return item;
}

void ViewHarness::resize(QSize size) {
    _size = size;
    _window->resize(size);
    // The platform may report the window's new size later, so the view is sized directly rather
    // than through the signals connected in _place.
    if (_view)
        _view->setSize(size);
    settle();
}

QList<QQuickItem*> ViewHarness::findAll(const QString& objectName) const {
    QList<QQuickItem*> found;
    collect(
        _window->contentItem(), [&](QQuickItem* item) { return item->objectName() == objectName; }, found);
    return found;
}

QQuickItem* ViewHarness::find(const QString& objectName) const {
    const QList<QQuickItem*> found = findAll(objectName);
    for (QQuickItem* item : found) {
        if (isShown(item))
            return item;
    }
    // Falling back to a match that is not shown lets tap() say "is not shown" instead of claiming
    // there is no such item. An empty list gives null.
    return found.value(0);
}

QQuickItem* ViewHarness::findByText(const QString& text) const {
    QList<QQuickItem*> found;
    collect(
        _window->contentItem(),
        [&](QQuickItem* item) {
            const QVariant value = item->property("text");
            return value.isValid() && value.toString() == text && isShown(item);
        },
        found);
    // Outermost first: a button before the label inside it.
    for (QQuickItem* item : found) {
        // A button and its label can both carry the same text; the label has a matching ancestor
        // and is passed over.
        const bool inner = std::any_of(found.begin(), found.end(), [&](QQuickItem* other) {
            return other != item && other->isAncestorOf(item);
        });
        if (!inner)
            return item;
    }
    return nullptr;
}

bool ViewHarness::isShown(const QQuickItem* item) {
    // isVisible() already takes the ancestors into account, while opacity() is the item's own
    // value.
    return item && item->isVisible() && item->window() && item->opacity() > 0;
}

QQuickItem* ViewHarness::receiverAt(QPointF scenePos) const {
    return deepestReceiver(_window->contentItem(), scenePos);
}

void ViewHarness::scrollIntoView(QQuickItem* item) {
    const QPointF centre(item->width() / 2, item->height() / 2);
    for (QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (!parent->inherits("QQuickFlickable"))
            continue;
        // Mapped afresh at every level, from the inside out, because scrolling an inner Flickable
        // has moved the item within the outer ones.
        const QPointF inFlick = parent->mapFromItem(item, centre);
        const auto adjust = [&](const char* position, const char* origin, const char* extent, double offset,
                                double size) {
            if (offset >= 0 && offset < size)
                return;
            const double start = parent->property(origin).toDouble();
            const double end = start + std::max(0.0, parent->property(extent).toDouble() - size);
            // The offset is measured in the viewport, so the current position is added to get
            // content coordinates, and half the viewport is taken off to centre the item. For a
            // centre at 1980 in 2000 of content and a height of 200, 1880 is wanted and the clamp
            // gives 1800. The max above keeps end from falling below start when the content is
            // smaller than the viewport.
            const double wanted = parent->property(position).toDouble() + offset - size / 2;
            parent->setProperty(position, std::clamp(wanted, start, end));
        };
        adjust("contentY", "originY", "contentHeight", inFlick.y(), parent->height());
        adjust("contentX", "originX", "contentWidth", inFlick.x(), parent->width());
    }
    QCoreApplication::processEvents();
}

bool ViewHarness::tap(QQuickItem* item) {
    if (!item) {
        _lastError = QStringLiteral("no such item");
        return false;
    }
    if (!isShown(item)) {
        _lastError = describe(item) + QStringLiteral(" is not shown");
        return false;
    }
    if (!item->isEnabled()) {
        _lastError = describe(item) + QStringLiteral(" is disabled");
        return false;
    }
    // Positions are reliable only after a layout pass: once before measuring for the scroll, and
    // again before taking the centre, since scrolling moves items.
    settle();
    scrollIntoView(item);
    settle();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(QPointF(0, 0), QSizeF(_window->size())).contains(centre)) {
        _lastError = describe(item) + QStringLiteral(" is off screen");
        return false;
    }
    // For a label inside a button this climbs to the button; it ends null when nothing around the
    // item takes presses.
    QQuickItem* control = item;
    while (control && !takesPress(control))
        control = control->parentItem();
    QQuickItem* receiver = receiverAt(centre);
    // The item itself, its control or something inside it may receive the press. Anything else, or
    // nothing at all, counts as covered.
    if (!receiver || (receiver != item && receiver != control && !item->isAncestorOf(receiver))) {
        _lastError = describe(item) + QStringLiteral(" is covered by ") + describe(receiver);
        return false;
    }
    const QPoint point = centre.toPoint();
    // Moving first gives hover handling the pointer's position before the press arrives.
    QTest::mouseMove(_window.get(), point);
    QTest::mouseClick(_window.get(), Qt::LeftButton, Qt::NoModifier, point);
    QCoreApplication::processEvents();
    // Clears the reason left by an earlier failed tap. True means the click was sent, not that a
    // handler reacted to it.
    _lastError.clear();
    return true;
}

bool ViewHarness::tap(const QString& objectName) {
    QQuickItem* item = find(objectName);
    if (!item) {
        _lastError = QStringLiteral("no item named \"") + objectName + u'"';
        return false;
    }
    return tap(item);
}

bool ViewHarness::tapText(const QString& text) {
    // Only shown items are found, so hidden text is reported as missing rather than as not shown.
    QQuickItem* item = findByText(text);
    if (!item) {
        _lastError = QStringLiteral("no item shows \"") + text + u'"';
        return false;
    }
    return tap(item);
}

void ViewHarness::type(const QString& text) {
    for (const QChar c : text) {
        const QChar upper = c.toUpper();
        // Qt's key codes for ASCII letters and digits equal the upper-case character: 'a' becomes
        // 0x41, Key_A. Others, such as 'é', go as Key_unknown. The text argument carries the
        // original character, and so its case.
        const auto code = upper.unicode() < 0x7f ? static_cast<Qt::Key>(upper.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, _window.get(), code, QString(c), Qt::NoModifier);
    }
    QCoreApplication::processEvents();
}

void ViewHarness::key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(_window.get(), static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
}

void ViewHarness::settle() {
    // Queued events come first, as they may change the layout that the grab then polishes.
    QCoreApplication::processEvents();
    _window->grabWindow(); // polishes every item, then renders
}

bool ViewHarness::waitFor(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

QImage ViewHarness::grab(const QString& name) {
    QCoreApplication::processEvents();
    const QImage image = _window->grabWindow();
    const QString folder = qEnvironmentVariable("QORVA_TEST_SHOTS");
    // The image is returned either way; without a name or a folder nothing is written.
    if (!name.isEmpty() && !folder.isEmpty()) {
        QDir().mkpath(folder);
        QString file =
            QString::fromLatin1(QTest::currentTestFunction() ? QTest::currentTestFunction() : "shot");
        // The tag keeps the rows of a data-driven test from overwriting each other: test "f" with
        // tag "dark" and name "red" gives f_dark_red.png.
        if (const char* tag = QTest::currentDataTag(); tag && *tag)
            file += u'_' + QString::fromUtf8(tag);
        file += u'_' + name;
        image.save(QDir(folder).filePath(fileSafe(file) + QStringLiteral(".png")));
    }
    return image;
}

} // namespace qorva::testing
