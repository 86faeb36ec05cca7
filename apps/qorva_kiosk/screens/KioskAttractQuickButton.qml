import QtQuick
import Qorva.Ui
import Qorva.Kiosk

// KioskAttractQuickButton: a button that starts an order straight for eating in or taking away.
// Without a subtitle a pill with the icon before the label; with one (the editorial layout) a
// card: the icon in a soft accent circle, the label and the subtitle below it.
//   tokens: kioskThemeTokens
//   chip: kioskAttractChipStyle   its colours on its background (dark or light)
//   icon: kioskIcon, label: string, subtitle: string (blank: none)
//   compact, withSubtitle: bool
//   minHeight: real
//   signal tapped()
KioskTactileCard {
    id: button

    property kioskThemeTokens tokens
    property kioskAttractChipStyle chip
    property kioskIcon icon
    property string label
    property string subtitle
    property bool compact: false
    property bool withSubtitle: false
    property real minHeight: 56
    readonly property real iconSize: compact ? 20 : 24
    readonly property real labelSize: compact ? 14.5 : 17
    readonly property real innerWidth: width - leftPadding - rightPadding
    readonly property Item activeContent: withSubtitle ? cardContent : pillContent

    radius: withSubtitle ? tokens.cardRadius : height / 2
    color: chip.fill
    borderColor: chip.borderColor
    borderWidth: chip.borderWidth
    shadows: chip.shadows
    leftPadding: withSubtitle ? 14 : (compact ? 16 : 22)
    rightPadding: leftPadding
    topPadding: withSubtitle ? 12 : 0
    bottomPadding: topPadding
    implicitWidth: (withSubtitle ? cardLabel.implicitWidth : iconSize + pillContent.spacing + pillLabel.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(minHeight, activeContent.implicitHeight + topPadding + bottomPadding + (withSubtitle ? 0 : 16))

    Row {
        id: pillContent

        visible: !button.withSubtitle
        anchors.centerIn: parent
        spacing: 8

        KioskIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: button.icon
            size: button.iconSize
            color: button.chip.icon
        }
        KioskScreenText {
            id: pillLabel

            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, button.innerWidth - button.iconSize - pillContent.spacing))
            maximumLineCount: 1
            text: button.label
            textStyle: button.tokens.titleStyle(700, button.labelSize, {
                    "color": button.chip.text
                })
        }
    }

    Column {
        id: cardContent

        visible: button.withSubtitle
        width: button.innerWidth
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: button.iconSize * 2
            height: width
            radius: width / 2
            color: button.chip.iconCircle

            KioskIcon {
                anchors.centerIn: parent
                icon: button.icon
                size: button.iconSize
                color: button.tokens.accent
            }
        }
        KioskScreenText {
            id: cardLabel

            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            text: button.label
            textStyle: button.tokens.titleStyle(800, button.labelSize, {
                    "color": button.chip.text
                })
        }
        KioskScreenText {
            visible: text !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            text: button.subtitle
            textStyle: button.tokens.bodyStyle(button.compact ? 12 : 13.5, {
                    "color": button.chip.secondaryText
                })
        }
    }
}
