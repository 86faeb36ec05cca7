import QtQuick
import QtQuick.Controls
import Qorva.MeshClient

// The update dialog: the offered version and its change lines, then the download with its
// progress and the restart into the installer. A modal dialog on the window's overlay; a tap
// outside closes it unless the offer is mandatory.
Popup {
    id: dialog

    // The QorvaDesktopUpdater, owned by the root.
    required property QtObject updater
    property bool isArabic: false
    property bool darkTheme: false
    property color accent: QorvaDesktopUpdateTheme.fallbackAccent
    readonly property QorvaDesktopUpdateDialogState dialogState: dialogStateObject
    readonly property color ink: QorvaDesktopUpdateTheme.ink(darkTheme)
    readonly property color muted: QorvaDesktopUpdateTheme.muted(darkTheme)

    parent: Overlay.overlay
    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(460, Math.max(0, (parent ? parent.width : 460) - 32))
    padding: 22
    closePolicy: dialogStateObject.barrierDismissible ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : Popup.NoAutoClose
    onAboutToShow: dialogStateObject.open()
    onClosed: dialogStateObject.close()

    QorvaDesktopUpdateDialogState {
        id: dialogStateObject

        updater: dialog.updater
    }

    background: Rectangle {
        objectName: "qorva_desktop_update_dialog"
        visible: dialogStateObject.hasOffer
        radius: 18
        color: QorvaDesktopUpdateTheme.surface(dialog.darkTheme)
    }

    Column {
        width: parent.width
        visible: dialogStateObject.hasOffer
        spacing: 14
        LayoutMirroring.enabled: dialog.isArabic
        LayoutMirroring.childrenInherit: true

        // Heading: the icon tile, the offered version and the running one.
        Row {
            width: parent.width
            spacing: 12

            Rectangle {
                width: 42
                height: 42
                radius: 12
                color: QorvaDesktopUpdateTheme.tint(dialog.accent, 0.14)

                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: QorvaDesktopUpdateTheme.icon("system_update")
                    color: dialog.accent
                    font.family: QorvaDesktopUpdateTheme.iconFontFamily
                    font.pixelSize: 24
                }
            }
            Column {
                width: parent.width - 42 - parent.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    text: dialogStateObject.heading
                    color: dialog.ink
                    font: QorvaDesktopUpdateTheme.font(17, 800)
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    text: dialogStateObject.currentVersionLine
                    color: dialog.muted
                    font: QorvaDesktopUpdateTheme.font(12.5, 500)
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
            }
        }

        Text {
            width: parent.width
            textFormat: Text.PlainText
            text: dialogStateObject.title
            color: dialog.ink
            font: QorvaDesktopUpdateTheme.font(14, 700)
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }

        // The change lines, scrolling past 180.
        Flickable {
            objectName: "qorva_desktop_update_changelog"
            visible: dialogStateObject.changelog.length > 0
            width: parent.width
            height: Math.min(180, changeLines.implicitHeight)
            contentHeight: changeLines.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: changeLines

                width: parent.width
                spacing: 6

                Repeater {
                    model: dialogStateObject.changelog

                    // The component reads this file's ids: Qt 6.4 refuses bound components inside a Loader, so
                    // the lint's unqualified-access check is off for it.
                    // qmllint disable unqualified
                    delegate: Row {
                        id: changeRow

                        required property string modelData

                        width: parent ? parent.width : 0
                        spacing: 10

                        Rectangle {
                            y: 7
                            width: 6
                            height: 6
                            radius: 3
                            color: dialog.accent
                        }
                        Text {
                            width: changeRow.width - 6 - changeRow.spacing
                            textFormat: Text.PlainText
                            text: changeRow.modelData
                            color: dialog.muted
                            font: QorvaDesktopUpdateTheme.font(13, 400)
                            lineHeight: 1.35
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }

        // The download: its bar while installing, and the line under it.
        Column {
            visible: dialogStateObject.installing || dialogStateObject.hasMessage
            width: parent.width
            spacing: 8

            Rectangle {
                id: progressTrack

                objectName: "qorva_desktop_update_progress"
                visible: dialogStateObject.installing
                width: parent.width
                height: 7
                radius: 3.5
                clip: true
                color: QorvaDesktopUpdateTheme.tint(dialog.accent, 0.18)

                Rectangle {
                    visible: !dialogStateObject.indeterminate
                    width: progressTrack.width * Math.max(0, Math.min(1, dialogStateObject.progress))
                    height: parent.height
                    radius: parent.radius
                    color: dialog.accent
                }
                Rectangle {
                    id: sweep

                    visible: dialogStateObject.indeterminate
                    width: progressTrack.width * 0.3
                    height: parent.height
                    radius: parent.radius
                    color: dialog.accent

                    NumberAnimation on x  {
                        from: -sweep.width
                        to: progressTrack.width
                        duration: 1200
                        loops: Animation.Infinite
                        running: sweep.visible && progressTrack.visible
                    }
                }
            }
            Text {
                objectName: "qorva_desktop_update_message"
                visible: dialogStateObject.hasMessage
                width: parent.width
                textFormat: Text.PlainText
                text: dialogStateObject.message
                color: dialogStateObject.isError ? QorvaDesktopUpdateTheme.error : dialog.muted
                font: QorvaDesktopUpdateTheme.font(12.5, 500)
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
            }
        }

        // The buttons, at the end of the row.
        Row {
            anchors.right: parent.right
            spacing: 8

            Button {
                id: laterButton

                visible: dialogStateObject.showLater
                flat: true
                text: dialogStateObject.laterLabel
                focusPolicy: Qt.TabFocus
                onClicked: dialog.close()

                contentItem: Text {
                    textFormat: Text.PlainText
                    text: laterButton.text
                    color: dialog.muted
                    font: QorvaDesktopUpdateTheme.font(14, 700)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
            Button {
                id: installButton

                objectName: "qorva_desktop_update_install_btn"
                enabled: dialogStateObject.installEnabled
                text: dialogStateObject.installLabel
                focusPolicy: Qt.TabFocus
                topInset: 0
                bottomInset: 0
                leftPadding: 18
                rightPadding: 18
                implicitHeight: 44
                onClicked: dialogStateObject.installAndRestart()

                background: Rectangle {
                    implicitHeight: 44
                    radius: 12
                    color: dialog.accent
                    opacity: installButton.enabled ? (installButton.down ? 0.85 : 1) : 0.6
                }
                contentItem: Row {
                    spacing: 8

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: QorvaDesktopUpdateTheme.icon("restart_alt")
                        color: QorvaDesktopUpdateTheme.onAccent
                        font.family: QorvaDesktopUpdateTheme.iconFontFamily
                        font.pixelSize: 18
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: installButton.text
                        color: QorvaDesktopUpdateTheme.onAccent
                        font: QorvaDesktopUpdateTheme.font(14, 700)
                    }
                }
            }
        }
    }
}
