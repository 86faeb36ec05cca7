import QtQuick
import QtQuick.Layouts
import Qorva.Kiosk

// One option chip of a modifier group: its radio or check icon, its name and, when it costs more,
// a "+price" pill. A delegate of a group's `options` model; a tap toggles the option.
Rectangle {
    id: chip

    required property KioskModifierDialogState dialogState
    required property kioskModifierDialogMetrics metrics
    required property int groupIndex
    property real maxWidth: 400
    required property int index
    required property string key
    required property string name
    required property bool selected
    required property string iconName
    required property color iconColor
    required property color fill
    required property color borderColor
    required property real borderWidth
    required property string priceText
    required property int fontWeight

    readonly property kioskThemeTokens tokens: dialogState.tokens

    objectName: key
    implicitWidth: Math.min(maxWidth, row.implicitWidth + 28)
    implicitHeight: Math.max(54, row.implicitHeight + 16)
    radius: 16
    color: fill
    border.color: chip.borderColor
    border.width: borderWidth
    Accessible.role: Accessible.CheckBox
    Accessible.checked: selected
    Accessible.name: name

    // The selection transitions always run, reduced motion or not.
    Behavior on color  {
        ColorAnimation {
            duration: 200
        }
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 8

        KioskIcon {
            icon: KioskIcons.named(chip.iconName)
            size: 22
            color: chip.iconColor
        }
        Text {
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            Layout.maximumWidth: chip.maxWidth - 28 - 30 - (pill.visible ? pill.implicitWidth + 8 : 0)
            text: chip.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: chip.tokens.textPrimary
            font: chip.tokens.bodyStyle(chip.metrics.optionTextSize, {
                    "fontWeight": chip.fontWeight,
                    "color": chip.tokens.textPrimary
                }).font
        }
        Rectangle {
            id: pill

            visible: chip.priceText !== ""
            implicitWidth: price.implicitWidth + 14
            implicitHeight: price.implicitHeight + 6
            radius: height / 2
            color: chip.tokens.surfaceAlt
            border.color: chip.tokens.outline
            border.width: 1

            Text {
                id: price

                anchors.centerIn: parent
                text: chip.priceText
                textFormat: Text.PlainText
                color: chip.tokens.textSecondary
                font: chip.tokens.priceStyle(12.5, {
                        "color": chip.tokens.textSecondary
                    }).font
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: chip.dialogState.toggleModifier(chip.groupIndex, chip.index)
    }
}
