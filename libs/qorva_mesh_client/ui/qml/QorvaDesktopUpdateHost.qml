import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qorva.MeshClient

// Wraps the screen that the root shows and, while the updater offers an update, floats the
// update pill over its top-right corner; a tap on the pill opens the update dialog.
Item {
    id: host

    // The QorvaDesktopUpdater, owned by the root.
    required property QtObject updater
    // Right to left: the pill's row and the dialog mirror; the pill keeps its corner.
    property bool isArabic: false
    // The application theme: its brightness and accent.
    property bool darkTheme: Material.theme === Material.Dark
    property color accent: Material.accent

    // The screen shown under the pill.
    default property alias content: childArea.data

    // Opens the update dialog over the current screen.
    function openDialog() {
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

    AbstractButton {
        id: pill

        objectName: "qorva_desktop_update_pill"
        visible: banner.visible
        // 8 below the top edge, 12 from the right edge, in either direction.
        x: host.width - width - 12
        y: 8
        z: 1
        focusPolicy: Qt.TabFocus
        // The row mirrors, and its paddings with it; the pill keeps its corner (x is not mirrored).
        LayoutMirroring.enabled: host.isArabic
        LayoutMirroring.childrenInherit: true
        leftPadding: 12
        rightPadding: banner.dismissible ? 6 : 12
        topPadding: 6
        bottomPadding: 6
        Accessible.role: Accessible.Button
        Accessible.name: banner.label
        onClicked: host.openDialog()

        background: Item {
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

        contentItem: Row {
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
            AbstractButton {
                objectName: "qorva_desktop_update_dismiss"
                anchors.verticalCenter: parent.verticalCenter
                visible: banner.dismissible
                width: 22
                height: 22
                focusPolicy: Qt.TabFocus
                onClicked: banner.dismiss()

                contentItem: Text {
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

    // One dialog per opening: it opens once made and goes once closed.
    Component {
        id: dialogComponent

        QorvaDesktopUpdateDialog {
            Component.onCompleted: open()
            onClosed: destroy()
        }
    }
}
