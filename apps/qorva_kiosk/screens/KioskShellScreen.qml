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
    id: shellRoot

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
        shellRoot.modifierDialog = modifierDialogComponent.createObject(shellRoot);
        if (!shellRoot.modifierDialog)
            return;
        if (!shellRoot.modifierDialog.show(product, shellRoot.controller, shellRoot.tokens, shellRoot.isArabic)) {
            shellRoot.modifierDialog.destroy();
            shellRoot.modifierDialog = null;
        }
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
        shellRoot.toggleLocale();
    }
    function confirmAbandonOrder() {
        if (!stateObject.requestAbandon())
            return;
        shellRoot.abandonDialog = abandonDialogComponent.createObject(shellRoot);
        shellRoot.abandonDialog.open();
    }
    function openSupervisorSheet() {
        if (shellRoot.supervisorSheet)
            return;
        shellRoot.supervisorSheet = supervisorSheetComponent.createObject(shellRoot, {
                "client": shellRoot.client,
                "isArabic": shellRoot.isArabic
            });
        shellRoot.supervisorSheet.open();
    }

    LayoutMirroring.enabled: isArabic
    LayoutMirroring.childrenInherit: true
    Component.onDestruction: stateObject.dispose()

    KioskShellScreenState {
        id: stateObject

        client: shellRoot.client
        locale: shellRoot.locale
        screenSize: Qt.size(shellRoot.width, shellRoot.height)
        onSupervisorRequested: shellRoot.openSupervisorSheet()
    }

    // A reset (idle, abandon, a new order) closes every kiosk dialog of the order without an answer.
    // The step moves with the navigation group only, so a live patch of the catalogue runs nothing
    // here.
    Connections {
        target: shellRoot.controller

        function onNavigationChanged() {
            if (shellRoot.controller.step === "attract" && shellRoot.abandonDialog)
                shellRoot.abandonDialog.close();
        }
    }

    KioskActivityObserver {
        target: shellRoot
        controller: shellRoot.controller
    }

    Rectangle {
        anchors.fill: parent
        color: shellRoot.tokens.background
    }

    Column {
        id: column

        anchors.fill: parent

        KioskLowReachSpacer {
            id: spacer

            width: parent.width
            targetHeight: stateObject.lowReachSpacer
            tokens: shellRoot.tokens
            texts: shellRoot.texts
            animationsDisabled: shellRoot.animationsDisabled
            onCloseRequested: shellRoot.handleToggleLowReach()
        }

        KioskShellTopBar {
            id: topBar

            width: parent.width
            visible: shellRoot.step !== "attract"
            shellState: stateObject
            onBrandLogoTapped: shellRoot.handleBrandLogoTap()
            onLowReachToggled: shellRoot.handleToggleLowReach()
            onLocaleToggled: shellRoot.handleToggleLocale()
            onAbandonRequested: shellRoot.confirmAbandonOrder()
        }

        KioskStepEntranceFrame {
            id: stepFrame

            width: parent.width
            height: parent.height - spacer.height - (topBar.visible ? topBar.height : 0)
            step: shellRoot.step
            isArabic: shellRoot.isArabic
            animationsDisabled: shellRoot.animationsDisabled
            sourceComponent: {
                switch (shellRoot.step) {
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
        shellState: stateObject
    }

    // The step views and dialogs read this file's ids: Qt 6.4 refuses bound components inside a
    // Loader, so the lint's unqualified-access check is off for them.
    // qmllint disable unqualified
    Component {
        id: attractStep

        KioskAttractView {
            client: shellRoot.client
            identity: shellRoot.tokens.identity
            tokens: shellRoot.tokens
            isArabic: shellRoot.isArabic
            lowReachActive: stateObject.lowReach
            onStartOrder: shellRoot.controller.startOrder()
            onSelectOrderType: channel => shellRoot.controller.startWithOrderType(channel)
            onPromoBannerTap: banner => shellRoot.handlePromoBannerTap(banner)
            onBrandLogoTap: shellRoot.handleBrandLogoTap()
            onToggleLocale: shellRoot.handleToggleLocale()
            onToggleLowReach: shellRoot.handleToggleLowReach()
        }
    }
    Component {
        id: orderTypeStep

        KioskOrderTypeView {
            identity: shellRoot.tokens.identity
            tokens: shellRoot.tokens
            isArabic: shellRoot.isArabic
            onSelect: channel => shellRoot.controller.selectOrderType(channel)
        }
    }
    Component {
        id: catalogStep

        KioskCatalogView {
            controller: shellRoot.controller
            tokens: shellRoot.tokens
            isArabic: shellRoot.isArabic
            onProductAction: (product, forceCustomize) => shellRoot.handleProductAction(product, forceCustomize)
            onPromoBannerTap: banner => shellRoot.handlePromoBannerTap(banner)
        }
    }
    Component {
        id: cartReviewStep

        KioskCartReviewView {
            controller: shellRoot.controller
            tokens: shellRoot.tokens
            isArabic: shellRoot.isArabic
            onProductTapped: product => shellRoot.handleProductAction(product, false)
        }
    }
    Component {
        id: paymentStep

        KioskPaymentView {
            controller: shellRoot.controller
            tokens: shellRoot.tokens
            isArabic: shellRoot.isArabic
            currencySymbol: stateObject.currencySymbol
        }
    }
    Component {
        id: successStep

        KioskSuccessView {
            controller: shellRoot.controller
            tokens: shellRoot.tokens
            isArabic: shellRoot.isArabic
            currencySymbol: stateObject.currencySymbol
        }
    }

    Component {
        id: modifierDialogComponent

        KioskModifierDialog {
            id: modifierDialog

            // A dismissed dialog, or one whose order is gone, answers null and adds nothing.
            onResolved: result => {
                if (result && stateObject.alive)
                    modifierDialog.addToCart(result);
            }
            onClosed: {
                if (shellRoot.modifierDialog === modifierDialog)
                    shellRoot.modifierDialog = null;
                modifierDialog.destroy();
            }
        }
    }
    Component {
        id: abandonDialogComponent

        KioskAbandonDialog {
            shellState: stateObject
            onAnswered: yes => {
                stateObject.answerAbandon(yes);
            }
            onClosed: {
                if (shellRoot.abandonDialog === this)
                    shellRoot.abandonDialog = null;
                destroy();
            }
        }
    }
    Component {
        id: supervisorSheetComponent

        KioskSupervisorSheet {
            onClosed: {
                if (shellRoot.supervisorSheet === this)
                    shellRoot.supervisorSheet = null;
                destroy();
            }
        }
    }
}
