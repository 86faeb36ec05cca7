import QtQuick
import QtQuick.Controls
import Qorva.Kiosk

// The supervisor sheet: a modal bottom sheet on the window's overlay, first the PIN gate, then the
// link diagnostics and the actions. French whatever the kiosk's language; it follows the
// shell's direction through `isArabic` (the overlay does not inherit the shell's mirroring).
// One sheet per opening: make it, open it, and let it go once closed.
Popup {
    id: sheet

    // The QorvaSatelliteClient, owned by the root.
    required property QtObject client
    property bool isArabic: false

    readonly property KioskSupervisorSheetState sheetState: stateObject
    readonly property kioskSupervisorStyle look: stateObject.style
    readonly property kioskSupervisorTexts texts: stateObject.texts
    readonly property real areaWidth: parent ? parent.width : 0
    readonly property real areaHeight: parent ? parent.height : 0
    readonly property real keyboardHeight: stateObject.keyboardHeight
    readonly property real innerWidth: Math.max(0, width - 40)

    parent: Overlay.overlay
    modal: true
    focus: true
    padding: 0
    width: stateObject.sheetWidth(areaWidth)
    height: Math.min(content.implicitHeight, stateObject.sheetMaxHeight(areaHeight, keyboardHeight))
    x: (areaWidth - width) / 2
    y: Math.max(0, areaHeight - keyboardHeight - height - 12)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: stateObject.close()
    onWidthChanged: stateObject.redraw()
    onKeyboardHeightChanged: stateObject.redraw()
    onAreaHeightChanged: stateObject.redraw()

    // A fade; the card keeps its size and place.
    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 150
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: 120
        }
    }

    KioskSupervisorSheetState {
        id: stateObject

        client: sheet.client
        onCloseRequested: sheet.close()
        // The PIN released on close leaves the field too.
        onPinTextChanged: {
            if (pinField.text !== pinText)
                pinField.text = pinText;
        }
    }

    background: Item {
        // A soft shadow under the card.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -6
            anchors.topMargin: -3
            radius: 26
            color: sheet.look.shadow
            opacity: 0.5
        }
        Rectangle {
            objectName: "kiosk_supervisor_diagnostics_sheet"
            anchors.fill: parent
            radius: 20
            color: sheet.look.sheetBackground
            border.color: sheet.look.border
            border.width: 1.2
        }
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        LayoutMirroring.enabled: sheet.isArabic
        LayoutMirroring.childrenInherit: true

        Column {
            id: content

            width: scroller.width
            padding: 20
            spacing: 16

            // Header: the tile, the title and subtitle, the close button.
            Item {
                width: sheet.innerWidth
                height: Math.max(44, titleColumn.implicitHeight)

                Rectangle {
                    id: tile

                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    height: 44
                    radius: 12
                    color: KioskSupervisorTheme.tintFill(sheet.look.action)
                    border.color: KioskSupervisorTheme.tintBorder(sheet.look.action)

                    KioskSupervisorIcon {
                        anchors.centerIn: parent
                        name: stateObject.unlocked ? "admin_panel_settings" : "lock"
                        color: sheet.look.action
                        size: 24
                    }
                }
                Column {
                    id: titleColumn

                    anchors.left: tile.right
                    anchors.leftMargin: 12
                    anchors.right: closeButton.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        width: parent.width
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                        text: sheet.texts.title
                        color: sheet.look.titleText
                        font: KioskSupervisorTheme.font(18, 800)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        objectName: "kiosk_supervisor_subtitle"
                        width: parent.width
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                        text: stateObject.subtitle
                        color: sheet.look.rowLabel
                        font: KioskSupervisorTheme.font(13, 500)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                AbstractButton {
                    id: closeButton

                    objectName: "kiosk_supervisor_close_btn"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    focusPolicy: Qt.TabFocus
                    hoverEnabled: true
                    ToolTip.visible: hovered
                    ToolTip.text: sheet.texts.closeTooltip
                    Accessible.role: Accessible.Button
                    Accessible.name: sheet.texts.closeTooltip
                    onClicked: sheet.close()

                    contentItem: KioskSupervisorIcon {
                        name: "close"
                        color: sheet.look.explanatoryText
                        size: 22
                    }
                }
            }

            // Locked: the PIN gate.
            Column {
                objectName: "kiosk_supervisor_pin_gate"
                visible: !stateObject.unlocked
                width: sheet.innerWidth
                spacing: 12

                Rectangle {
                    width: parent.width
                    height: noticeText.implicitHeight + 28
                    radius: 14
                    color: sheet.look.fill
                    border.color: sheet.look.border

                    KioskSupervisorIcon {
                        id: noticeIcon

                        anchors.left: parent.left
                        anchors.leftMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        name: "lock"
                        color: sheet.look.explanatoryText
                    }
                    Text {
                        id: noticeText

                        anchors.left: noticeIcon.right
                        anchors.leftMargin: 10
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                        text: sheet.texts.pinGateNotice
                        color: sheet.look.explanatoryText
                        font: KioskSupervisorTheme.font(13.5, 500)
                        wrapMode: Text.Wrap
                    }
                }
                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    text: sheet.texts.pinFieldLabel
                    color: sheet.look.explanatoryText
                    font: KioskSupervisorTheme.font(13, 700)
                }
                TextField {
                    id: pinField

                    objectName: "kiosk_supervisor_pin_field"
                    width: parent.width
                    echoMode: TextInput.Password
                    passwordCharacter: "•"
                    placeholderText: sheet.texts.pinFieldHint
                    placeholderTextColor: sheet.look.explanatoryText
                    inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    color: sheet.look.titleText
                    selectionColor: sheet.look.action
                    selectedTextColor: sheet.look.onAction
                    font: KioskSupervisorTheme.font(18, 700, false, 6)
                    leftPadding: 46
                    rightPadding: 14
                    topPadding: 12
                    bottomPadding: 12
                    implicitHeight: 52
                    verticalAlignment: TextInput.AlignVCenter
                    onTextEdited: stateObject.pinText = text
                    onAccepted: stateObject.verifyPin()

                    background: Rectangle {
                        radius: 12
                        color: sheet.look.fill
                        border.color: pinField.activeFocus ? sheet.look.action : sheet.look.border
                        border.width: pinField.activeFocus ? 1.6 : 1.2

                        KioskSupervisorIcon {
                            anchors.left: parent.left
                            anchors.leftMargin: 14
                            anchors.verticalCenter: parent.verticalCenter
                            name: "pin"
                            color: sheet.look.explanatoryText
                        }
                    }
                }
                Rectangle {
                    objectName: "kiosk_supervisor_pin_error"
                    visible: stateObject.hasPinError
                    width: parent.width
                    height: errorText.implicitHeight + 24
                    radius: 12
                    color: KioskSupervisorTheme.tintFill(sheet.look.danger)
                    border.color: KioskSupervisorTheme.tintBorder(sheet.look.danger)

                    KioskSupervisorIcon {
                        id: errorIcon

                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        name: "error_outline"
                        color: sheet.look.danger
                    }
                    Text {
                        id: errorText

                        anchors.left: errorIcon.right
                        anchors.leftMargin: 10
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                        text: stateObject.pinError
                        color: sheet.look.danger
                        font: KioskSupervisorTheme.font(13.5, 600)
                        wrapMode: Text.Wrap
                    }
                }
                KioskSupervisorButton {
                    objectName: "kiosk_supervisor_unlock_btn"
                    width: parent.width
                    look: sheet.look
                    text: sheet.texts.unlockButton
                    iconName: "lock_open"
                    fill: sheet.look.action
                    spinning: stateObject.verifying
                    enabled: !stateObject.verifying
                    onClicked: stateObject.verifyPin()
                }
            }

            // Unlocked: the diagnostics and the actions.
            Column {
                visible: stateObject.unlocked
                width: sheet.innerWidth
                spacing: 12

                Rectangle {
                    width: parent.width
                    height: rows.implicitHeight + 16
                    radius: 14
                    color: sheet.look.fill
                    border.color: sheet.look.border

                    Column {
                        id: rows

                        x: 14
                        y: 8
                        width: parent.width - 28

                        KioskSupervisorDiagnosticRow {
                            width: parent.width
                            look: sheet.look
                            label: sheet.texts.masterRowLabel
                            value: stateObject.masterValue
                        }
                        KioskSupervisorDiagnosticRow {
                            width: parent.width
                            look: sheet.look
                            label: sheet.texts.leaseRowLabel
                            value: stateObject.leaseValue
                        }
                        KioskSupervisorDiagnosticRow {
                            width: parent.width
                            look: sheet.look
                            label: sheet.texts.mediaRowLabel
                            value: stateObject.mediaValue
                        }
                        KioskSupervisorDiagnosticRow {
                            width: parent.width
                            look: sheet.look
                            label: sheet.texts.catalogRowLabel
                            value: stateObject.catalogValue
                        }
                    }
                }
                Rectangle {
                    objectName: "kiosk_supervisor_sync_note"
                    visible: stateObject.hasSyncNote
                    width: parent.width
                    height: noteText.implicitHeight + 24
                    radius: 12
                    color: KioskSupervisorTheme.tintFill(sheet.look.success)
                    border.color: KioskSupervisorTheme.tintBorder(sheet.look.success)

                    KioskSupervisorIcon {
                        id: noteIcon

                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        name: "check_circle"
                        color: sheet.look.success
                    }
                    Text {
                        id: noteText

                        anchors.left: noteIcon.right
                        anchors.leftMargin: 10
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                        text: stateObject.syncNote
                        color: sheet.look.success
                        font: KioskSupervisorTheme.font(13.5, 600)
                        wrapMode: Text.Wrap
                    }
                }
                KioskSupervisorButton {
                    objectName: "kiosk_supervisor_sync_btn"
                    width: parent.width
                    look: sheet.look
                    text: sheet.texts.syncButton
                    iconName: "refresh"
                    fill: sheet.look.action
                    spinning: stateObject.syncing
                    enabled: !stateObject.syncing
                    onClicked: stateObject.sync()
                }
                KioskSupervisorButton {
                    objectName: "kiosk_supervisor_switch_master_btn"
                    width: parent.width
                    look: sheet.look
                    text: sheet.texts.switchMasterButton
                    iconName: "swap_horiz"
                    ink: sheet.look.danger
                    borderColor: sheet.look.danger
                    enabled: !stateObject.switching
                    onClicked: stateObject.switchMaster()
                }
            }
        }
    }
}
