import QtQuick

// The vertical scroll bar of one of the screen's Flickables, which it lies over, along its right
// edge, once given it. The layouts make it only while the Flickable's content is taller than the
// Flickable. The thumb shows while the view moves or the bar is hovered or held and fades out
// 2.45 s after; dragging it scrolls, and a press on the track brings the thumb's middle there.
Item {
    id: bar

    property Flickable flickable
    // The thumb's colours, at rest, hovered and held.
    property color thumbColor: "#40000000"
    property color hoveredThumbColor: "#60000000"
    property color pressedThumbColor: "#80000000"
    readonly property real size: flickable ? flickable.visibleArea.heightRatio : 1
    readonly property real position: flickable ? flickable.visibleArea.yPosition : 0
    readonly property bool pressed: drag.pressed
    readonly property bool hovered: hover.hovered
    readonly property bool active: (flickable && flickable.moving) || hovered || pressed
    // The thumb is at least as tall as the bar is wide.
    readonly property real minimumSize: track.height > 0 ? width / track.height : 0
    readonly property real visualSize: Math.min(1, Math.max(size, minimumSize))
    readonly property real visualPosition: size >= 1 ? 0 : Math.max(0, Math.min(1 - visualSize, position * (1 - visualSize) / (1 - size)))

    // Scrolls so the thumb starts at `value` (0 to 1 - size) of the track.
    function scrollTo(value) {
        const clamped = Math.max(0, Math.min(1 - size, value));
        flickable.contentY = flickable.originY + clamped * flickable.contentHeight;
    }

    parent: flickable
    x: flickable ? flickable.width - width : 0
    width: 16
    height: flickable ? flickable.height : 0
    z: 1

    Rectangle {
        id: background

        anchors.fill: parent
        color: "#0e000000"
        opacity: 0
    }
    Item {
        id: track

        anchors.fill: parent
        anchors.margins: 1

        Rectangle {
            id: thumb

            width: parent.width
            y: bar.visualPosition * track.height
            height: bar.visualSize * track.height
            color: bar.pressed ? bar.pressedThumbColor : bar.hovered ? bar.hoveredThumbColor : bar.thumbColor
            opacity: 0
        }
    }
    HoverHandler {
        id: hover
    }
    MouseArea {
        id: drag

        // Where the press took the thumb, as a share of the track.
        property real offset: 0

        function positionAt(y) {
            return (y - track.y) / Math.max(1, track.height);
        }

        anchors.fill: parent
        preventStealing: true
        onPressed: mouse => {
            const at = positionAt(mouse.y);
            offset = at - bar.position;
            if (offset < 0 || offset > bar.size)
                offset = bar.size / 2;
            bar.scrollTo(at - offset);
        }
        onPositionChanged: mouse => {
            if (pressed)
                bar.scrollTo(positionAt(mouse.y) - offset);
        }
    }

    states: State {
        name: "active"
        when: bar.active && bar.size < 1
    }
    transitions: [
        Transition {
            to: "active"

            NumberAnimation {
                targets: [thumb, background]
                property: "opacity"
                to: 1
            }
        },
        Transition {
            from: "active"

            SequentialAnimation {
                PropertyAction {
                    targets: [thumb, background]
                    property: "opacity"
                    value: 1
                }
                PauseAnimation {
                    duration: 2450
                }
                NumberAnimation {
                    targets: [thumb, background]
                    property: "opacity"
                    to: 0
                }
            }
        }
    ]
}
