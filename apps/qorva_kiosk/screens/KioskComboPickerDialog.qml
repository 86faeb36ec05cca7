import QtQuick
import QtQuick.Controls
import Qorva.Kiosk

// KioskComboPickerDialog: the set-menu picker, a modal dialog on the window's overlay. A header
// with the set menu's name and price and the close button, one section per slot (its check or
// number, its name, "Obligatoire" while a required slot is empty, and its dishes as chips), and
// the confirm button ("kiosk_combo_confirm_cta"), enabled once every required slot is filled.
// It lays itself out right to left in Arabic (the overlay does not follow the screen's
// mirroring). Its state answers once; the dialog closes when it has answered, also when the
// order is reset under it, and goes away once closed.
//   picker: KioskComboPickerState; tokens: kioskThemeTokens; textScale: real
//   mediaPathResolver: var; demoMode: bool
//   signal released()     the dialog is going away (its state may be deleted)
Popup {
    id: dialog

    property KioskComboPickerState picker
    property kioskThemeTokens tokens
    property real textScale: 1
    property var mediaPathResolver: null
    property bool demoMode: false

    readonly property real maximumHeight: Math.min(720, Math.max(220, (parent ? parent.height : 0) - 28))
    readonly property real bodyHeight: Math.max(0, Math.min(sections.implicitHeight + 2 * 18, maximumHeight - header.height - footer.height))

    signal released

    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 0
    width: Math.min(620, (parent ? parent.width : 0) - 28)
    height: header.height + bodyHeight + footer.height
    x: ((parent ? parent.width : 0) - width) / 2
    y: ((parent ? parent.height : 0) - height) / 2
    onClosed: {
        dialog.picker.dismiss();
        dialog.destroy();
    }
    Component.onDestruction: dialog.released()

    Connections {
        target: dialog.picker

        function onOpenChanged() {
            if (!dialog.picker.open)
                dialog.close();
        }
    }

    background: Rectangle {
        radius: 22
        color: dialog.tokens.surface
        border.color: dialog.tokens.outline
        border.width: 1
    }

    // The content's ids make it built at once rather than deferred, as it is shown at once anyway.
    // qmllint disable deferred-property-id
    contentItem: Item {
        objectName: "kiosk_combo_picker"
        LayoutMirroring.enabled: dialog.picker.isArabic
        LayoutMirroring.childrenInherit: true

        // Header: the meal icon, the name and price, the close button.
        Item {
            id: header

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: Math.max(44, titles.height) + 2 * 16

            Rectangle {
                anchors.fill: parent
                anchors.margins: 1
                radius: 21
                color: dialog.tokens.surface2
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 1
                anchors.rightMargin: 1
                height: parent.height / 2
                color: dialog.tokens.surface2
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: dialog.tokens.outline
            }

            Rectangle {
                id: mealIcon

                anchors.left: parent.left
                anchors.leftMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                width: 42
                height: 42
                radius: 21
                color: dialog.tokens.accentSoft

                KioskIcon {
                    anchors.centerIn: parent
                    icon: KioskIcons.named("restaurant")
                    size: 22
                    color: dialog.tokens.accent
                }
            }

            Column {
                id: titles

                anchors.left: mealIcon.right
                anchors.leftMargin: 12
                anchors.right: closeButton.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    width: parent.width
                    text: dialog.picker.menuName
                    horizontalAlignment: Text.AlignLeft
                    textFormat: Text.PlainText
                    color: dialog.tokens.textPrimary
                    font: dialog.tokens.displayStyle(21 * dialog.textScale).font
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }

                Text {
                    width: parent.width
                    text: dialog.picker.priceText
                    horizontalAlignment: Text.AlignLeft
                    textFormat: Text.PlainText
                    color: dialog.tokens.accent
                    font: dialog.tokens.priceStyle(16 * dialog.textScale, {
                            "color": dialog.tokens.accent
                        }).font
                    maximumLineCount: 1
                }
            }

            MouseArea {
                id: closeButton

                objectName: "kiosk_combo_close"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: dialog.picker.closeLabel
                ToolTip.text: dialog.picker.closeLabel
                ToolTip.visible: containsMouse
                ToolTip.delay: 600
                onClicked: dialog.picker.dismiss()

                KioskIcon {
                    anchors.centerIn: parent
                    icon: KioskIcons.named("close")
                    size: 24
                    color: dialog.tokens.textSecondary
                }
            }
        }

        // Body: the slots.
        Flickable {
            id: body

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            height: dialog.bodyHeight
            clip: true
            contentWidth: width
            contentHeight: sections.implicitHeight + 2 * 18
            boundsBehavior: Flickable.DragAndOvershootBounds

            Column {
                id: sections

                x: 18
                y: 18
                width: body.width - 36
                spacing: 18

                Repeater {
                    model: dialog.picker.slotModel

                    // The delegate reads this file's ids, so the lint's unqualified-access check is off for it.
                    // qmllint disable unqualified
                    delegate: Column {
                        id: section

                        required property int slotIndex
                        required property int number
                        required property string name
                        required property bool hasChoice
                        required property bool showsRequiredPill
                        required property var candidates

                        width: sections.width
                        spacing: 10

                        Item {
                            width: parent.width
                            height: Math.max(26, slotName.implicitHeight, requiredPill.height)

                            Rectangle {
                                id: marker

                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                width: 26
                                height: 26
                                radius: 13
                                color: section.hasChoice ? dialog.tokens.success : dialog.tokens.accentSoft

                                KioskIcon {
                                    anchors.centerIn: parent
                                    visible: section.hasChoice
                                    icon: KioskIcons.named("check")
                                    size: 17
                                    color: "white"
                                }

                                Text {
                                    anchors.centerIn: parent
                                    visible: !section.hasChoice
                                    text: section.number
                                    horizontalAlignment: Text.AlignLeft
                                    textFormat: Text.PlainText
                                    color: dialog.tokens.accent
                                    font: dialog.tokens.priceStyle(13 * dialog.textScale, {
                                            "color": dialog.tokens.accent
                                        }).font
                                }
                            }

                            Text {
                                id: slotName

                                anchors.left: marker.right
                                anchors.leftMargin: 10
                                anchors.right: requiredPill.visible ? requiredPill.left : parent.right
                                anchors.rightMargin: requiredPill.visible ? 10 : 0
                                anchors.verticalCenter: parent.verticalCenter
                                text: section.name
                                horizontalAlignment: Text.AlignLeft
                                textFormat: Text.PlainText
                                color: dialog.tokens.textPrimary
                                font: dialog.tokens.titleStyle(800, 16 * dialog.textScale).font
                                maximumLineCount: 1
                                elide: Text.ElideRight
                            }

                            Rectangle {
                                id: requiredPill

                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                visible: section.showsRequiredPill
                                width: requiredText.implicitWidth + 16
                                height: requiredText.implicitHeight + 6
                                radius: height / 2
                                color: dialog.tokens.accentSoft

                                Text {
                                    id: requiredText

                                    anchors.centerIn: parent
                                    text: dialog.picker.requiredLabel
                                    horizontalAlignment: Text.AlignLeft
                                    textFormat: Text.PlainText
                                    color: dialog.tokens.accent
                                    font: dialog.tokens.labelStyle(11.5 * dialog.textScale, {
                                            "color": dialog.tokens.accent,
                                            "fontWeight": 800
                                        }).font
                                }
                            }
                        }

                        Flow {
                            width: parent.width
                            spacing: 8

                            Repeater {
                                model: section.candidates

                                delegate: Item {
                                    id: chip

                                    required property real productId
                                    required property string label
                                    required property var product
                                    required property bool isSoldOut
                                    required property bool isChosen

                                    objectName: "kiosk_combo_chip_" + section.slotIndex + "_" + productId
                                    width: Math.min(chipRow.implicitWidth + 20, sections.width)
                                    height: Math.max(48, chipRow.implicitHeight + 12)
                                    enabled: !isSoldOut
                                    Accessible.role: Accessible.Button
                                    Accessible.name: label

                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: dialog.picker.choose(section.slotIndex, chip.productId)
                                    }

                                    Rectangle {
                                        anchors.fill: parent
                                        radius: 14
                                        color: chip.isChosen ? dialog.tokens.accentSoft : dialog.tokens.background
                                        border.color: chip.isChosen ? dialog.tokens.accent : dialog.tokens.outline
                                        border.width: chip.isChosen ? 1.8 : 1
                                    }

                                    Row {
                                        id: chipRow

                                        anchors.left: parent.left
                                        anchors.leftMargin: 9
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: 9

                                        KioskDishArtwork {
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: 30
                                            height: 30
                                            product: chip.product
                                            tokens: dialog.tokens
                                            mediaPathResolver: dialog.mediaPathResolver
                                            demoMode: dialog.demoMode
                                            compact: true
                                            cornerRadius: 8
                                        }

                                        Text {
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: Math.min(implicitWidth, sections.width - 20 - 30 - 9 - (soldOutText.visible ? soldOutText.implicitWidth + 9 : 0) - 9)
                                            text: chip.label
                                            horizontalAlignment: Text.AlignLeft
                                            textFormat: Text.PlainText
                                            color: chip.isSoldOut ? dialog.tokens.textMuted : dialog.tokens.textPrimary
                                            font: dialog.tokens.titleStyle(chip.isChosen ? 800 : 600, 14 * dialog.textScale).font
                                            maximumLineCount: 1
                                            elide: Text.ElideRight
                                        }

                                        Text {
                                            id: soldOutText

                                            anchors.verticalCenter: parent.verticalCenter
                                            visible: chip.isSoldOut
                                            text: dialog.picker.soldOutLabel
                                            horizontalAlignment: Text.AlignLeft
                                            textFormat: Text.PlainText
                                            color: dialog.tokens.danger
                                            font: dialog.tokens.labelStyle(11.5 * dialog.textScale, {
                                                    "color": dialog.tokens.danger,
                                                    "fontWeight": 800
                                                }).font
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        // Footer: the confirm button.
        Item {
            id: footer

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 54 + 2 * 16

            Rectangle {
                anchors.fill: parent
                anchors.margins: 1
                radius: 21
                color: dialog.tokens.surface2
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.leftMargin: 1
                anchors.rightMargin: 1
                height: parent.height / 2
                color: dialog.tokens.surface2
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: 1
                color: dialog.tokens.outline
            }

            Item {
                id: confirm

                readonly property color ink: enabled ? dialog.tokens.onAccent : dialog.tokens.textMuted

                objectName: "kiosk_combo_confirm_cta"
                anchors.fill: parent
                anchors.margins: 16
                enabled: dialog.picker.canConfirm
                Accessible.role: Accessible.Button
                Accessible.name: dialog.picker.confirmLabel

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: confirm.enabled ? dialog.tokens.accent : dialog.tokens.surfaceAlt
                }

                Row {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 24)
                    spacing: 10

                    KioskIcon {
                        id: checkIcon

                        anchors.verticalCenter: parent.verticalCenter
                        icon: KioskIcons.named("check_circle")
                        size: 22
                        color: confirm.ink
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, confirm.width - 24 - checkIcon.width - 10)
                        text: dialog.picker.confirmLabel
                        horizontalAlignment: Text.AlignLeft
                        textFormat: Text.PlainText
                        color: confirm.ink
                        font: dialog.tokens.titleStyle(800, 16.5 * dialog.textScale, {
                                "color": confirm.ink
                            }).font
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: dialog.picker.confirm()
                }
            }
        }
    }
}
