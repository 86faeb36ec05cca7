import QtQuick
import QtQuick.Controls
import Qorva.MeshClient

// The pairing screen, shown by the root whenever the client is not connected. Wide (identity
// rail beside the stage) from 860 pixels of available width, compact (a header above it) below.
Item {
    id: screen

    // The client it renders and drives (a QorvaSatelliteClient, owned by the root).
    required property QtObject client
    property string title
    property string subtitle

    readonly property QorvaPairingScreenState pairing: pairingState
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool wide: QorvaPairingTheme.isWide(width)
    readonly property bool narrow: QorvaPairingTheme.isNarrow(windowWidth)

    QorvaPairingScreenState {
        id: pairingState

        client: screen.client
        title: screen.title
        subtitle: screen.subtitle
        onPinFocusRequested: {
            if (layout.item)
                layout.item.stage.pinPanel.codeField.forceActiveFocus();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: QorvaPairingTheme.page
    }

    Loader {
        id: layout

        anchors.fill: parent
        sourceComponent: screen.wide ? wideLayout : compactLayout
    }

    // Wide: a row split 38 to 62, at most 1320 wide and centred from 1440 on.
    Component {
        id: wideLayout

        Item {
            readonly property alias stage: wideStage

            Item {
                width: QorvaPairingTheme.wideContentWidth(screen.width)
                height: parent.height
                anchors.horizontalCenter: parent.horizontalCenter

                Rectangle {
                    id: railBar

                    width: 4
                    height: parent.height
                    color: QorvaPairingTheme.accent
                }
                Rectangle {
                    id: railPanel

                    anchors.left: railBar.right
                    width: parent.width * 0.38 - railBar.width
                    height: parent.height
                    color: QorvaPairingTheme.rail

                    Rectangle {
                        anchors.right: parent.right
                        width: 1
                        height: parent.height
                        color: QorvaPairingTheme.line
                    }
                    Flickable {
                        anchors.fill: parent
                        anchors.rightMargin: 1
                        clip: true
                        contentHeight: rail.implicitHeight + 80
                        boundsBehavior: Flickable.StopAtBounds
                        flickableDirection: Flickable.VerticalFlick
                        contentWidth: width
                        ScrollBar.vertical: ScrollBar {
                        }

                        PairingIdentityRail {
                            id: rail

                            x: 36
                            y: 40
                            width: parent.width - 72
                            pairing: pairingState
                        }
                    }
                }
                Flickable {
                    id: wideStageFlick

                    anchors.left: railPanel.right
                    anchors.right: parent.right
                    height: parent.height
                    clip: true
                    contentHeight: wideStage.implicitHeight + 72
                    boundsBehavior: Flickable.StopAtBounds
                    flickableDirection: Flickable.VerticalFlick
                    contentWidth: width
                    ScrollBar.vertical: ScrollBar {
                    }

                    PairingStage {
                        id: wideStage

                        x: 40
                        y: 36
                        width: wideStageFlick.width - 80
                        pairing: pairingState
                        narrow: screen.narrow
                        windowWidth: screen.windowWidth
                    }
                }
            }
        }
    }

    // Compact: an accent bar across the top, then one scrolling column.
    Component {
        id: compactLayout

        Item {
            readonly property alias stage: compactStage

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
                onMovementStarted: Qt.inputMethod.hide()
                ScrollBar.vertical: ScrollBar {
                }

                Column {
                    id: compactColumn

                    readonly property real margin: screen.narrow ? 12 : 18

                    x: margin
                    y: margin
                    width: compactFlick.width - 2 * margin
                    spacing: 18

                    PairingCompactHeader {
                        width: parent.width
                        pairing: pairingState
                    }
                    PairingStage {
                        id: compactStage

                        width: parent.width
                        pairing: pairingState
                        narrow: screen.narrow
                        windowWidth: screen.windowWidth
                    }
                }
            }
        }
    }
}
