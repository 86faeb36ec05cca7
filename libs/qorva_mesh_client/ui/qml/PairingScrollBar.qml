import QtQuick
import Qorva.MeshClient

// The vertical scroll bar of one of the screen's Flickables, which it lies over, along its right
// edge, once given it. The layouts make it only while the Flickable's content is taller than the
// Flickable. The thumb shows while the view moves or the bar is hovered or held and fades out
// 2.45 s after; dragging it scrolls, and a press on the track brings the thumb's middle there.
Item {
    id: bar

    property Flickable flickable
    readonly property real size: flickable ? flickable.visibleArea.heightRatio : 1
    readonly property real position: flickable ? flickable.visibleArea.yPosition : 0
    readonly property bool pressed: drag.pressed
    readonly property bool hovered: hover.hovered
    readonly property bool active: (flickable && flickable.moving) || hovered || pressed
    readonly property real visualSize: QorvaPairingTheme.scrollThumbSize(size, track.height, width)
    readonly property real visualPosition: QorvaPairingTheme.scrollThumbPosition(position, size, visualSize)

    // Scrolls so the thumb starts at `value` (0 to 1 - size) of the track.
    function scrollTo(value) {
        flickable.contentY = flickable.originY + QorvaPairingTheme.scrollStartAt(value, size) * flickable.contentHeight;
    }

    parent: flickable
    x: flickable ? flickable.width - width : 0
    width: 16
    height: flickable ? flickable.height : 0
    z: 1

    Rectangle {
        id: background

        anchors.fill: parent
        color: QorvaPairingTheme.scrollTrack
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
            color: bar.pressed ? QorvaPairingTheme.scrollThumbPressed : bar.hovered ? QorvaPairingTheme.scrollThumbHovered : QorvaPairingTheme.scrollThumb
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
            offset = QorvaPairingTheme.scrollGrabOffset(at, bar.position, bar.size);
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
