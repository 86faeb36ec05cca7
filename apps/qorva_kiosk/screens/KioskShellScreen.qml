import QtQuick
import QtQuick.Controls
import Qorva.Ui
import Qorva.Kiosk

// KioskShellScreen: the screen of a paired kiosk. It owns the customer's flow controller (through
// its state), shows the current step's view below the top bar, reports touches to the idle timer
// and answers the step views: a product to add, a promo banner, the logo taps, the language and
// low-reach switches and the abandon button. Over everything, the idle warning.
//   client: the QorvaSatelliteClient; locale: "fr_FR" or "ar_MA"
//   signal toggleLocale   the root's language switch
Item {
    id: shell

    required property QtObject client
    property string locale: "fr_FR"

    readonly property KioskShellScreenState shellState: stateObject
    readonly property KioskFlowController controller: stateObject.controller
    readonly property bool isArabic: stateObject.isArabic
    readonly property kioskThemeTokens tokens: stateObject.tokens
    readonly property kioskShellTexts texts: stateObject.texts
    readonly property string step: stateObject.step
    readonly property bool animationsDisabled: QorvaReducedMotion.animationsDisabled
    // The open modifier dialog, abandon confirmation and supervisor sheet, if any.
    property var modifierDialog: null
    property var abandonDialog: null
    property var supervisorSheet: null

    signal toggleLocale

    objectName: "kiosk_shell_screen"
    // A product from a dish card, the cart or a banner: into the cart, or through the dialog.
    function handleProductAction(product, forceCustomize) {
        if (!stateObject.productAction(product, forceCustomize === true))
            return;
        const dialog = modifierDialogComponent.createObject(shell);
        if (!dialog || !dialog.show(product, shell.controller, shell.tokens, shell.isArabic)) {
            if (dialog)
                dialog.destroy();
            return;
        }
        shell.modifierDialog = dialog;
    }
    function handlePromoBannerTap(banner) {
        const product = stateObject.promoBannerTap(banner);
        if (product !== undefined && product !== null)
            handleProductAction(product, false);
    }
    function handleBrandLogoTap() {
        stateObject.brandLogoTap();
    }
    function handleToggleLowReach() {
        stateObject.toggleLowReach();
    }
    function handleToggleLocale() {
        shell.toggleLocale();
    }
    function confirmAbandonOrder() {
        if (!stateObject.requestAbandon())
            return;
        shell.abandonDialog = abandonDialogComponent.createObject(shell);
        shell.abandonDialog.open();
    }
    function openSupervisorSheet() {
        if (shell.supervisorSheet)
            return;
        shell.supervisorSheet = supervisorSheetComponent.createObject(shell, {
                "client": shell.client,
                "isArabic": shell.isArabic
            });
        shell.supervisorSheet.open();
    }

    LayoutMirroring.enabled: isArabic
    LayoutMirroring.childrenInherit: true
    Component.onDestruction: stateObject.dispose()

    KioskShellScreenState {
        id: stateObject

        client: shell.client
        locale: shell.locale
        screenSize: Qt.size(shell.width, shell.height)
        onSupervisorRequested: shell.openSupervisorSheet()
    }

    // A reset (idle, abandon, a new order) closes every kiosk dialog of the order without an answer.
    Connections {
        target: shell.controller

        function onChanged() {
            if (shell.step === "attract" && shell.abandonDialog)
                shell.abandonDialog.close();
        }
    }

    KioskActivityObserver {
        target: shell
        controller: shell.controller
    }

    Rectangle {
        anchors.fill: parent
        color: shell.tokens.background
    }

    Column {
        id: column

        anchors.fill: parent

        KioskLowReachSpacer {
            id: spacer

            width: parent.width
            targetHeight: stateObject.lowReachSpacer
            tokens: shell.tokens
            texts: shell.texts
            animationsDisabled: shell.animationsDisabled
            onCloseRequested: shell.handleToggleLowReach()
        }

        KioskShellTopBar {
            id: topBar

            width: parent.width
            visible: shell.step !== "attract"
            shell: shell
        }

        KioskStepEntranceFrame {
            id: stepFrame

            width: parent.width
            height: parent.height - spacer.height - (topBar.visible ? topBar.height : 0)
            step: shell.step
            isArabic: shell.isArabic
            animationsDisabled: shell.animationsDisabled
            sourceComponent: {
                switch (shell.step) {
                case "orderType":
                    return orderTypeStep;
                case "catalog":
                    return catalogStep;
                case "cartReview":
                    return cartReviewStep;
                case "payment":
                    return paymentStep;
                case "success":
                    return successStep;
                default:
                    return attractStep;
                }
            }
        }
    }

    KioskIdleWarningOverlay {
        shell: shell
    }

    Component {
        id: attractStep

        KioskStepPlaceholder {
            shell: shell
        }
    }
    Component {
        id: orderTypeStep

        KioskStepPlaceholder {
            shell: shell
        }
    }
    Component {
        id: catalogStep

        KioskStepPlaceholder {
            shell: shell
        }
    }
    Component {
        id: cartReviewStep

        KioskStepPlaceholder {
            shell: shell
        }
    }
    Component {
        id: paymentStep

        KioskStepPlaceholder {
            shell: shell
        }
    }
    Component {
        id: successStep

        KioskStepPlaceholder {
            shell: shell
        }
    }

    Component {
        id: modifierDialogComponent

        Item {
            function show(product, controller, tokens, isArabic) {
                return false;
            }
        }
    }
    Component {
        id: abandonDialogComponent

        KioskAbandonDialog {
            shell: shell
            onAnswered: yes => {
                stateObject.answerAbandon(yes);
            }
            onClosed: {
                if (shell.abandonDialog === this)
                    shell.abandonDialog = null;
                destroy();
            }
        }
    }
    Component {
        id: supervisorSheetComponent

        KioskSupervisorSheet {
            onClosed: {
                if (shell.supervisorSheet === this)
                    shell.supervisorSheet = null;
                destroy();
            }
        }
    }
}
