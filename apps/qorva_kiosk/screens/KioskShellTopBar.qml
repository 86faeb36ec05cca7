import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qorva.Kiosk

// The header above every step but the attract screen: back, the brand logo (one of the hidden
// supervisor triggers), the store name or the step pills, the order channel, the table-tent
// number, the low-reach and language switches and the abandon button. Its measures come from
// the window's size classes; it keeps no state.
Rectangle {
    id: bar

    required property KioskShellScreenState shellState

    signal brandLogoTapped
    signal lowReachToggled
    signal localeToggled
    signal abandonRequested

    readonly property KioskFlowController controller: shellState.controller
    readonly property kioskThemeTokens tokens: shellState.tokens
    readonly property kioskShellTexts texts: shellState.texts
    readonly property kioskStrings strings: shellState.strings
    readonly property kioskTopBarLayout layout: shellState.topBar
    readonly property bool submitting: controller ? controller.isSubmitting : false
    readonly property string tentNumber: controller ? controller.tableTentNumber : ""
    readonly property string channel: controller ? controller.orderType : "dineIn"

    height: {
        const natural = layout.controlSize + 2 * layout.verticalMargin;
        return layout.barMaxHeight > 0 ? Math.min(natural, layout.barMaxHeight) : natural;
    }
    color: tokens.surface2

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: bar.tokens.outline
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.layout.sideMargin
        anchors.rightMargin: bar.layout.sideMargin
        anchors.topMargin: bar.layout.verticalMargin
        anchors.bottomMargin: bar.layout.verticalMargin
        spacing: bar.layout.gap

        KioskTopBarRoundButton {
            objectName: "kiosk_header_back_btn"
            visible: bar.layout.showBack
            enabled: !bar.submitting
            size: bar.layout.controlSize
            tokens: bar.tokens
            iconName: "arrow_back"
            iconSize: bar.layout.backIconSize
            iconColor: bar.tokens.textPrimary
            // The arrow points to the start of the reading direction.
            iconMirrored: bar.shellState.isArabic
            tooltip: bar.texts.backTooltip
            onClicked: bar.controller.goBack()
        }

        Item {
            objectName: "kiosk_brand_logo_trigger"
            Layout.preferredWidth: logo.width
            Layout.preferredHeight: logo.height
            Layout.leftMargin: bar.layout.logoGap - bar.layout.gap
            Layout.rightMargin: bar.layout.logoGap - bar.layout.gap

            KioskBrandLogo {
                id: logo

                identity: bar.tokens.identity
                brandName: bar.shellState.storeName
                size: bar.layout.logoSize
                applyLogoScale: false
                maxAspect: bar.layout.logoMaxAspect
                mediaPathResolver: bar.shellState.mediaResolver
            }
            Binding {
                target: logo
                property: "onDark"
                value: !bar.tokens.isLight
            }
            MouseArea {
                anchors.fill: parent
                onClicked: bar.brandLogoTapped()
            }
        }

        // The free width: the store name, and the step pills beside it with twice its share.
        Item {
            id: middle

            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                id: nameColumn

                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: bar.layout.showPills ? parent.width / 3 : parent.width
                spacing: 1

                Text {
                    objectName: "kiosk_header_store_name"
                    width: parent.width
                    visible: !bar.layout.storeNameHidden
                    textFormat: Text.PlainText
                    text: bar.shellState.storeName
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                    color: bar.tokens.textPrimary
                    font: bar.tokens.displayStyle(bar.layout.storeNameSize).font
                }
                Text {
                    objectName: "kiosk_header_slogan"
                    width: parent.width
                    visible: !bar.layout.storeNameHidden && bar.layout.showSlogan
                    textFormat: Text.PlainText
                    text: bar.shellState.slogan
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                    color: bar.tokens.textSecondary
                    font: bar.tokens.bodyStyle(13).font
                }
            }

            Item {
                visible: bar.layout.showPills
                anchors.left: nameColumn.right
                anchors.right: parent.right
                height: parent.height

                KioskStepPills {
                    anchors.centerIn: parent
                    scale: Math.min(1, parent.width / Math.max(1, implicitWidth))
                    current: bar.shellState.pillIndex
                    tokens: bar.tokens
                    texts: bar.texts
                    isArabic: bar.shellState.isArabic
                    height: bar.layout.controlSize
                }
            }
        }

        AbstractButton {
            id: channelChip

            readonly property bool usable: bar.shellState.channelSwitchEnabled

            objectName: "kiosk_channel_switch_btn"
            visible: bar.layout.showChannel
            Layout.preferredHeight: bar.layout.controlSize
            leftPadding: 12
            rightPadding: 12
            focusPolicy: Qt.TabFocus
            onClicked: {
                if (usable)
                    bar.controller.switchOrderType(bar.shellState.channelSwitchTarget);
            }

            background: Rectangle {
                radius: height / 2
                color: bar.tokens.accentSoft
                border.width: 1
                border.color: Qt.rgba(bar.tokens.accent.r, bar.tokens.accent.g, bar.tokens.accent.b, 0.3)
                opacity: channelChip.down && channelChip.usable ? 0.8 : 1
            }
            contentItem: Row {
                spacing: 6

                KioskIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: KioskIcons.named(bar.channel === "takeaway" ? "shopping_bag" : bar.channel === "delivery" ? "delivery_dining" : "table_restaurant")
                    size: 20
                    color: bar.tokens.accent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: bar.layout.channelLabelShown
                    textFormat: Text.PlainText
                    text: bar.strings.channelLabel(bar.channel)
                    color: bar.tokens.textPrimary
                    font: bar.tokens.labelStyle(15, {
                            "fontWeight": 700
                        }).font
                }
                KioskIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: bar.layout.channelLabelShown && channelChip.usable
                    icon: KioskIcons.named("swap_horiz")
                    size: 16
                    color: bar.tokens.textMuted
                }
            }
        }

        Rectangle {
            objectName: "kiosk_header_tent_chip"
            visible: bar.tentNumber !== "" && bar.shellState.step !== "orderType"
            Layout.preferredHeight: bar.layout.controlSize
            Layout.preferredWidth: tentText.implicitWidth + 24
            radius: height / 2
            color: bar.tokens.surfaceAlt
            border.width: 1
            border.color: bar.tokens.outline

            Text {
                id: tentText

                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: bar.texts.tentChip(bar.tentNumber, bar.layout.compact)
                color: bar.tokens.textPrimary
                font: bar.tokens.priceStyle(16, {
                        "fontWeight": 800
                    }).font
            }
        }

        KioskTopBarRoundButton {
            objectName: "kiosk_low_reach_toggle_btn"
            visible: bar.layout.showLowReachSwitch
            size: bar.layout.controlSize
            tokens: bar.tokens
            iconName: "accessibility_new"
            active: bar.shellState.lowReach
            tooltip: bar.texts.lowReachTooltip
            onClicked: bar.lowReachToggled()
        }

        KioskTopBarLanguageToggle {
            Layout.preferredHeight: bar.layout.languageHeight
            layout: bar.layout
            tokens: bar.tokens
            texts: bar.texts
            isArabic: bar.shellState.isArabic
            onClicked: bar.localeToggled()
        }

        KioskTopBarRoundButton {
            objectName: "kiosk_header_abandon_btn"
            visible: bar.layout.showAbandon && bar.layout.abandonAsIcon
            enabled: !bar.submitting
            size: bar.layout.controlSize
            tokens: bar.tokens
            iconName: "close"
            tooltip: bar.texts.abandonTooltip
            onClicked: bar.abandonRequested()
        }

        AbstractButton {
            id: abandonPill

            objectName: "kiosk_header_abandon_btn"
            visible: bar.layout.showAbandon && !bar.layout.abandonAsIcon
            enabled: !bar.submitting
            Layout.preferredHeight: bar.layout.controlSize
            leftPadding: 14
            rightPadding: 14
            focusPolicy: Qt.TabFocus
            onClicked: bar.abandonRequested()

            background: Rectangle {
                radius: height / 2
                color: bar.tokens.surfaceAlt
                border.width: 1
                border.color: bar.tokens.outline
                opacity: abandonPill.enabled ? (abandonPill.down ? 0.8 : 1) : 0.45
            }
            contentItem: Row {
                spacing: 6
                opacity: abandonPill.enabled ? 1 : 0.45

                KioskIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: KioskIcons.named("restart_alt")
                    size: 18
                    color: bar.tokens.textSecondary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: bar.layout.compact ? bar.texts.abandonShort : bar.texts.abandonLong
                    color: bar.tokens.textSecondary
                    font: bar.tokens.labelStyle(15, {
                            "fontWeight": 700
                        }).font
                }
            }
        }
    }
}
