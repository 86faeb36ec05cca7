import QtQuick
import Qorva.Ui
import Qorva.Kiosk

// KioskTactileCard: a rounded card that shrinks slightly while a finger presses it (to 96.8 %,
// over 110 ms, about its centre; never under reduced motion or without an action), with its
// shadows, border and the press highlight. Its content goes inside the padding; the card's size
// is the content's plus the padding unless the caller sizes it.
//   interactive: bool        the card has an action (default true); false: inert, no press effect
//   radius: real             corner radius
//   color: color             fill
//   borderColor: color, borderWidth: real   outline (0: none)
//   shadows: var             a list of kioskBoxShadow (tokens.cardShadows, tokens.accentGlow)
//   pressedScale: real       scale while pressed (default 0.968)
//   padding: real, leftPadding, rightPadding, topPadding, bottomPadding: real
//   highlightColor: color    the press highlight (default: the fill's ink at 10 %)
//   readonly pressed: bool
//   signal tapped()
//   default property: the content
Item {
    id: card

    default property alias content: contentBox.data
    property bool interactive: true
    property real radius: 0
    property color color: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property var shadows: []
    property real pressedScale: KioskTactileRules.pressedScale
    property real padding: 0
    property real leftPadding: padding
    property real rightPadding: padding
    property real topPadding: padding
    property real bottomPadding: padding
    property color highlightColor: KioskTactileRules.highlightOn(color)
    readonly property bool pressed: area.pressed && interactive

    signal tapped

    implicitWidth: contentBox.childrenRect.width + leftPadding + rightPadding
    implicitHeight: contentBox.childrenRect.height + topPadding + bottomPadding
    scale: KioskTactileRules.cardScale(area.pressed, interactive, QorvaReducedMotion.animationsDisabled, pressedScale)
    Accessible.role: interactive ? Accessible.Button : Accessible.Grouping
    Accessible.onPressAction: if (card.interactive)
        card.tapped()

    Behavior on scale  {
        NumberAnimation {
            duration: KioskTactileRules.scaleMs
            easing.type: Easing.BezierSpline
            easing.bezierCurve: KioskEasing.easeOutCubic
        }
    }

    KioskBoxShadows {
        anchors.fill: parent
        shadows: card.shadows
        radius: card.radius
    }

    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: card.color
        border.color: card.borderColor
        border.width: card.borderWidth

        Behavior on color  {
            ColorAnimation {
                duration: KioskTactileRules.surfaceMs
            }
        }
    }

    Item {
        id: contentBox

        anchors.fill: parent
        anchors.leftMargin: card.leftPadding
        anchors.rightMargin: card.rightPadding
        anchors.topMargin: card.topPadding
        anchors.bottomMargin: card.bottomPadding
    }

    KioskPressHighlight {
        anchors.fill: parent
        radius: card.radius
        color: card.highlightColor
        pressed: card.pressed
    }

    MouseArea {
        id: area

        anchors.fill: parent
        enabled: card.interactive
        onClicked: card.tapped()
    }
}
