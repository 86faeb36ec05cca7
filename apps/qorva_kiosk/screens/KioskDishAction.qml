import QtQuick
import Qorva.Kiosk

// KioskDishAction: the action at the end of a dish card, as its look says: the sold-out chip,
// the "Choisir" button (forced product action), the stepper (minus adjusts by -1, plus is the
// plain product action) or the round add button (plain product action).
//   look: kioskDishCardLook   which action, and its sizes
//   tokens: kioskThemeTokens; texts: kioskCatalogTexts; textScale: real
//   productId: int; quantity: int (shown in the stepper)
//   signal productAction(bool forceCustomize)
//   signal adjust(real delta)
Item {
    id: action

    property kioskDishCardLook look
    property kioskThemeTokens tokens
    property kioskCatalogTexts texts
    property real textScale: 1
    property real productId: 0
    property int quantity: 0

    signal productAction(bool forceCustomize)
    signal adjust(real delta)

    readonly property Item shown: look.action === "soldOutChip" ? soldOutChip : look.action === "choose" ? chooseButton : look.action === "stepper" ? stepper : look.action === "add" ? addButton : null

    implicitWidth: shown ? shown.width : 0
    implicitHeight: shown ? shown.height : 0
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        id: soldOutChip

        visible: action.shown === soldOutChip
        width: soldOutText.implicitWidth + 20
        height: 30
        radius: height / 2
        color: action.tokens.surfaceAlt

        Text {
            id: soldOutText

            anchors.centerIn: parent
            text: action.texts.soldOut
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
            color: action.tokens.textMuted
            font: action.tokens.labelStyle(11 * action.textScale, {
                    "fontWeight": 800
                }).font
        }
    }

    Rectangle {
        id: chooseButton

        objectName: "kiosk_dish_customize_" + action.productId
        visible: action.shown === chooseButton
        width: chooseText.implicitWidth + 28
        height: Math.max(action.look.chooseMinHeight, chooseText.implicitHeight + 12)
        radius: height / 2
        color: action.tokens.accentSoft
        Accessible.role: Accessible.Button
        Accessible.name: action.texts.choose

        Text {
            id: chooseText

            anchors.centerIn: parent
            text: action.texts.choose
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
            color: action.tokens.accent
            font: action.tokens.labelStyle(14 * action.textScale, {
                    "fontWeight": 800,
                    "color": action.tokens.accent
                }).font
        }

        MouseArea {
            anchors.fill: parent
            onClicked: action.productAction(true)
        }
    }

    Rectangle {
        id: stepper

        visible: action.shown === stepper
        width: 2 * action.look.stepperButtonWidth + quantityText.implicitWidth + 12
        height: action.look.stepperHeight
        radius: height / 2
        color: action.tokens.accent

        Row {
            anchors.centerIn: parent

            Item {
                objectName: "kiosk_dish_dec_" + action.productId
                width: action.look.stepperButtonWidth
                height: action.look.stepperHeight
                Accessible.role: Accessible.Button

                KioskIcon {
                    anchors.centerIn: parent
                    icon: KioskIcons.named("remove")
                    size: 18
                    color: action.tokens.onAccent
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: action.adjust(-1)
                }
            }

            Text {
                id: quantityText

                width: Math.max(implicitWidth, 12)
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                text: action.quantity
                textFormat: Text.PlainText
                color: action.tokens.onAccent
                font: action.tokens.priceStyle(15 * action.textScale, {
                        "color": action.tokens.onAccent
                    }).font
            }

            Item {
                objectName: "kiosk_dish_add_" + action.productId
                width: action.look.stepperButtonWidth
                height: action.look.stepperHeight
                Accessible.role: Accessible.Button

                KioskIcon {
                    anchors.centerIn: parent
                    icon: KioskIcons.named("add")
                    size: 18
                    color: action.tokens.onAccent
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: action.productAction(false)
                }
            }
        }
    }

    Rectangle {
        id: addButton

        objectName: "kiosk_dish_add_" + action.productId
        visible: action.shown === addButton
        width: action.look.addButtonSize
        height: width
        radius: width / 2
        color: action.tokens.accent
        Accessible.role: Accessible.Button

        KioskIcon {
            anchors.centerIn: parent
            icon: KioskIcons.named("add")
            size: action.look.addButtonSize * 0.55
            color: action.tokens.onAccent
        }

        MouseArea {
            anchors.fill: parent
            onClicked: action.productAction(false)
        }
    }
}
