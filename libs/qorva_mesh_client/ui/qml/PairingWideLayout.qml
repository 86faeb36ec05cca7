import QtQuick
import Qorva.MeshClient

// The pairing screen's wide layout: a row split 38 to 62, at most 1320 wide and centred from
// 1440 on.
Item {
    id: layout

    required property QorvaPairingScreenState pairing
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool narrow: QorvaPairingTheme.isNarrow(windowWidth)

    Item {
        width: QorvaPairingTheme.wideContentWidth(layout.width)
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
                id: railFlick

                anchors.fill: parent
                anchors.rightMargin: 1
                clip: true
                contentHeight: rail.implicitHeight + 80
                boundsBehavior: Flickable.StopAtBounds
                flickableDirection: Flickable.VerticalFlick
                contentWidth: width

                // The scroll bar, made only while the content is taller than the view.
                Loader {
                    id: railFlickBar

                    active: railFlick.contentHeight > railFlick.height
                    source: "PairingScrollBar.qml"
                }
                Binding {
                    target: railFlickBar.item
                    property: "flickable"
                    value: railFlick
                    when: railFlickBar.item !== null
                }

                PairingIdentityRail {
                    id: rail

                    x: 36
                    y: 40
                    width: parent.width - 72
                    pairing: layout.pairing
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

            // The scroll bar, made only while the content is taller than the view.
            Loader {
                id: wideStageFlickBar

                active: wideStageFlick.contentHeight > wideStageFlick.height
                source: "PairingScrollBar.qml"
            }
            Binding {
                target: wideStageFlickBar.item
                property: "flickable"
                value: wideStageFlick
                when: wideStageFlickBar.item !== null
            }

            PairingStage {
                id: wideStage

                x: 40
                y: 36
                width: wideStageFlick.width - 80
                pairing: layout.pairing
                narrow: layout.narrow
                windowWidth: layout.windowWidth
            }
        }
    }
}
