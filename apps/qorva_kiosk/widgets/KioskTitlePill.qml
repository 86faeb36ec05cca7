import QtQuick
import Qorva.Kiosk

// KioskTitlePill: one pill of the animated title's row (the badge or the price): an optional icon
// and one line of text cut with an ellipsis, on a rounded fill. The light sweep of the "shimmer"
// entrance crosses it from left to right.
//   metrics: kioskMotionTitleLayout   radius, inner space, icon size
//   fill, borderColor: color; icon: kioskIcon (not valid: none); iconColor; iconGap: real
//   text: string; textColor: color; font: font; maximumWidth: real
//   frame: kioskMotionTitleFrame      the entrance's sweep
Rectangle {
    id: pill

    property kioskMotionTitleLayout metrics
    property color fill
    property color borderColor: "transparent"
    property kioskIcon icon
    property color iconColor
    property real iconGap: 0
    property string text
    property color textColor
    property font font
    property real maximumWidth: 10000
    property kioskMotionTitleFrame frame

    readonly property real naturalWidth: (icon.isValid ? metrics.pillIconSize + iconGap : 0) + label.implicitWidth + 2 * metrics.pillPaddingH

    width: Math.min(naturalWidth, maximumWidth)
    height: Math.max(label.implicitHeight, icon.isValid ? metrics.pillIconSize : 0) + 2 * metrics.pillPaddingV
    radius: metrics.pillRadius
    color: fill
    border.color: borderColor
    border.width: borderColor.a > 0 ? 1 : 0

    Row {
        x: pill.metrics.pillPaddingH
        anchors.verticalCenter: parent.verticalCenter
        spacing: pill.iconGap

        KioskIcon {
            visible: pill.icon.isValid
            anchors.verticalCenter: parent.verticalCenter
            icon: pill.icon
            size: pill.metrics.pillIconSize
            color: pill.iconColor
        }

        Text {
            id: label

            width: Math.min(implicitWidth, pill.maximumWidth - 2 * pill.metrics.pillPaddingH - (pill.icon.isValid ? pill.metrics.pillIconSize + pill.iconGap : 0))
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            textFormat: Text.PlainText
            color: pill.textColor
            font: pill.font
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: pill.frame.sweepOpacity > 0
        radius: pill.radius
        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop {
                position: Math.max(0, Math.min(1, (pill.frame.sweepCenter - 0.35 + 1) / 2))
                color: "transparent"
            }
            GradientStop {
                position: Math.max(0, Math.min(1, (pill.frame.sweepCenter + 1) / 2))
                color: Qt.rgba(1, 1, 1, pill.frame.sweepOpacity)
            }
            GradientStop {
                position: Math.max(0, Math.min(1, (pill.frame.sweepCenter + 0.35 + 1) / 2))
                color: "transparent"
            }
        }
    }
}
