import QtQuick
import Qorva.MeshClient

// The pairing screen's compact layout: an accent bar across the top, then one scrolling column.
Item {
    id: layout

    required property QorvaPairingScreenState pairing
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool narrow: QorvaPairingTheme.isNarrow(windowWidth)

    Rectangle {
        id: topBar

        width: parent.width
        height: 3
        color: QorvaPairingTheme.accent
    }
    Flickable {
        id: compactFlick

        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentHeight: compactColumn.implicitHeight + 2 * compactColumn.y
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        contentWidth: width
        onMovementStarted: layout.pairing.hideKeyboard()

        // The scroll bar, made only while the content is taller than the view.
        Loader {
            id: compactFlickBar

            active: compactFlick.contentHeight > compactFlick.height
            source: "PairingScrollBar.qml"
        }
        Binding {
            target: compactFlickBar.item
            property: "flickable"
            value: compactFlick
            when: compactFlickBar.item !== null
        }

        Column {
            id: compactColumn

            readonly property real margin: layout.narrow ? 12 : 18

            x: margin
            y: margin
            width: compactFlick.width - 2 * margin
            spacing: 18

            PairingCompactHeader {
                width: parent.width
                pairing: layout.pairing
            }
            PairingStage {
                id: compactStage

                width: parent.width
                pairing: layout.pairing
                narrow: layout.narrow
                windowWidth: layout.windowWidth
            }
        }
    }
}
