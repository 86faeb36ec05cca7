import QtQuick
import Qorva.Kiosk

// KioskDishPill: a small rounded label on a dish card's artwork (sold out, badge, discount,
// quantity): one line of text on a fill.
//   text: string; fill: color; ink: color; font: font; shadows: var (a list of kioskBoxShadow)
Rectangle {
    id: pill

    property string text
    property color fill
    property color ink
    property font font
    property var shadows: []

    width: label.implicitWidth + 16
    height: label.implicitHeight + 8
    radius: height / 2
    color: fill

    KioskBoxShadows {
        z: -1
        anchors.fill: parent
        shadows: pill.shadows
        radius: pill.radius
    }

    Text {
        id: label

        anchors.centerIn: parent
        text: pill.text
        horizontalAlignment: Text.AlignLeft
        textFormat: Text.PlainText
        color: pill.ink
        font: pill.font
        maximumLineCount: 1
    }
}
