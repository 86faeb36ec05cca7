pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qorva.Kiosk

// The modifier dialog's kitchen box: its title, the four quick-note chips (wrapping), and the free
// note field. The chips and the field edit the same note: a chip shows chosen while the note holds
// its text, whether tapped or typed.
Rectangle {
    id: box

    required property KioskModifierDialogState dialogState
    required property kioskModifierDialogMetrics metrics

    readonly property kioskThemeTokens tokens: dialogState.tokens

    implicitHeight: column.implicitHeight + 2 * metrics.groupPadding
    radius: tokens.cardRadius
    color: tokens.background
    border.color: tokens.outline
    border.width: 1

    Column {
        id: column

        x: box.metrics.groupPadding
        y: box.metrics.groupPadding
        width: box.width - 2 * box.metrics.groupPadding
        spacing: 12

        RowLayout {
            width: parent.width
            spacing: 10

            KioskIcon {
                icon: KioskIcons.named("edit_note")
                size: 24
                color: box.tokens.accent
            }
            Text {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: box.dialogState.kitchenTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: box.tokens.textPrimary
                font: box.tokens.titleStyle(800, box.metrics.groupTitleSize).font
            }
        }

        Flow {
            width: parent.width
            spacing: 8

            Repeater {
                model: box.dialogState.quickNotes

                delegate: Rectangle {
                    id: quick

                    required property string text
                    required property bool selected
                    required property color fill
                    required property color borderColor
                    required property real borderWidth
                    required property string iconName
                    required property color iconColor
                    required property color textColor
                    required property int fontWeight

                    implicitWidth: Math.min(column.width, quickRow.implicitWidth + 26)
                    implicitHeight: Math.max(44, quickRow.implicitHeight + 12)
                    radius: height / 2
                    color: fill
                    border.color: borderColor
                    border.width: borderWidth
                    Accessible.role: Accessible.CheckBox
                    Accessible.checked: selected
                    Accessible.name: text

                    // The selection transitions always run, reduced motion or not.
                    Behavior on color  {
                        ColorAnimation {
                            duration: 200
                        }
                    }

                    RowLayout {
                        id: quickRow

                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 14
                        spacing: 6

                        KioskIcon {
                            icon: KioskIcons.named(quick.iconName)
                            size: 18
                            color: quick.iconColor
                        }
                        Text {
                            horizontalAlignment: Text.AlignLeft
                            Layout.fillWidth: true
                            text: quick.text
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: quick.textColor
                            font: box.tokens.bodyStyle(14, {
                                    "fontWeight": quick.fontWeight,
                                    "color": quick.textColor
                                }).font
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: box.dialogState.toggleQuickNote(quick.text)
                    }
                }
            }
        }

        TextField {
            id: field

            objectName: "kiosk_modifier_note_field"
            width: parent.width
            text: box.dialogState.noteText
            placeholderText: box.dialogState.noteHint
            color: box.tokens.textPrimary
            placeholderTextColor: box.tokens.textMuted
            selectionColor: box.tokens.accent
            selectedTextColor: box.tokens.onAccent
            font: box.tokens.bodyStyle(15, {
                    "color": box.tokens.textPrimary
                }).font
            leftPadding: 14
            rightPadding: 14
            topPadding: 12
            bottomPadding: 12
            implicitHeight: Math.max(50, contentHeight + topPadding + bottomPadding)
            verticalAlignment: TextInput.AlignVCenter
            onTextEdited: box.dialogState.noteText = text

            background: Rectangle {
                radius: 12
                color: box.tokens.surface
                border.color: field.activeFocus ? box.tokens.accent : box.tokens.outline
                border.width: field.activeFocus ? 1.6 : 1
            }

            // A chip's change puts the cursor at the end of the note.
            Connections {
                target: box.dialogState

                function onNoteChanged() {
                    if (field.text === box.dialogState.noteText && !field.activeFocus)
                        field.cursorPosition = field.text.length;
                }
            }
        }
    }
}
