import QtQuick
import Qorva.MeshClient

// Wraps the screen that the root shows and, while the updater offers an update, floats the
// update pill over its top-right corner; a tap on the pill opens the update dialog, which is
// loaded only then.
Item {
    id: host

    // The QorvaDesktopUpdater, owned by the root.
    required property QtObject updater
    // Right to left: the pill's row and the dialog mirror; the pill keeps its corner.
    property bool isArabic: false
    // The application theme: its brightness and accent.
    property bool darkTheme: false
    property color accent: QorvaDesktopUpdateTheme.fallbackAccent

    // The screen shown under the pill.
    default property alias content: childArea.data
    // The dialog's type, loaded from its file at the first opening.
    property Component dialogComponent: null

    // Opens the update dialog over the current screen.
    function openDialog() {
        if (dialogComponent === null)
            dialogComponent = Qt.createComponent("QorvaDesktopUpdateDialogOnce.qml");
        if (dialogComponent.status !== Component.Ready) {
            console.warn("The update dialog did not load: " + dialogComponent.errorString());
            return;
        }
        dialogComponent.createObject(host, {
                "updater": host.updater,
                "isArabic": host.isArabic,
                "darkTheme": host.darkTheme,
                "accent": host.accent
            });
    }

    Item {
        id: childArea

        anchors.fill: parent
    }

    QorvaDesktopUpdateBanner {
        id: banner

        updater: host.updater
    }

    QorvaPressable {
        id: pill

        readonly property real leftPadding: 12
        readonly property real rightPadding: banner.dismissible ? 6 : 12
        readonly property real topPadding: 6
        readonly property real bottomPadding: 6

        objectName: "qorva_desktop_update_pill"
        visible: banner.visible
        // 8 below the top edge, 12 from the right edge, in either direction.
        x: host.width - width - 12
        y: 8
        z: 1
        implicitWidth: pillRow.implicitWidth + leftPadding + rightPadding
        implicitHeight: pillRow.implicitHeight + topPadding + bottomPadding
        // The row mirrors; the pill keeps its corner (x is not mirrored) and its paddings.
        LayoutMirroring.enabled: host.isArabic
        LayoutMirroring.childrenInherit: true
        Accessible.name: banner.label
        onClicked: host.openDialog()

        Item {
            anchors.fill: parent
            // A soft shadow of two layers under the capsule.
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 2
                anchors.bottomMargin: -5
                anchors.leftMargin: -2
                anchors.rightMargin: -2
                radius: height / 2
                color: QorvaDesktopUpdateTheme.tint(QorvaDesktopUpdateTheme.shadow, 0.45)
            }
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 1
                anchors.bottomMargin: -2
                radius: height / 2
                color: QorvaDesktopUpdateTheme.shadow
            }
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: QorvaDesktopUpdateTheme.pillFill(host.darkTheme)
                border.color: QorvaDesktopUpdateTheme.pillOutline
                border.width: 1
            }
        }

        Row {
            id: pillRow

            x: pill.leftPadding
            y: pill.topPadding
            spacing: 8

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: QorvaDesktopUpdateTheme.pillDot
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: banner.label
                color: QorvaDesktopUpdateTheme.pillInk
                font: QorvaDesktopUpdateTheme.font(12.5, 700)
            }
            QorvaPressable {
                objectName: "qorva_desktop_update_dismiss"
                anchors.verticalCenter: parent.verticalCenter
                visible: banner.dismissible
                width: 22
                height: 22
                onClicked: banner.dismiss()

                Text {
                    anchors.fill: parent
                    textFormat: Text.PlainText
                    text: QorvaDesktopUpdateTheme.icon("close")
                    color: QorvaDesktopUpdateTheme.pillInk
                    font.family: QorvaDesktopUpdateTheme.iconFontFamily
                    font.pixelSize: 15
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
