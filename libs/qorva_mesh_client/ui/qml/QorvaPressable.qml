import QtQuick

// What makes an item a button on plain Qt Quick items: a click when a press is released inside
// it, or when Space (or Select) is released while it has the keyboard focus, which it takes from
// Tab only; hovered while a mouse is over it; an accessible button named by its text.
Item {
    id: control

    property string text
    property bool hoverEnabled: true
    readonly property bool hovered: hoverEnabled && hover.hovered
    readonly property bool pressed: tap.pressed || keyPressed
    property bool keyPressed: false

    signal clicked

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: control.clicked()
    Keys.onPressed: event => {
        if ((event.key === Qt.Key_Space || event.key === Qt.Key_Select) && !event.isAutoRepeat) {
            control.keyPressed = true;
            event.accepted = true;
        }
    }
    Keys.onReleased: event => {
        if ((event.key === Qt.Key_Space || event.key === Qt.Key_Select) && control.keyPressed && !event.isAutoRepeat) {
            control.keyPressed = false;
            event.accepted = true;
            control.clicked();
        }
    }
    onActiveFocusChanged: {
        if (!activeFocus)
            keyPressed = false;
    }
    onEnabledChanged: {
        if (!enabled)
            keyPressed = false;
    }

    HoverHandler {
        id: hover

        enabled: control.hoverEnabled
    }
    // Released inside, like a button (a Flickable around it still takes a drag over).
    TapHandler {
        id: tap

        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: control.clicked()
    }
}
