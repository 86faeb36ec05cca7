import QtQuick
import Qorva.Kiosk

// KioskAttractSecretLogo: the brand logo as the hidden staff entrance. Every tap reports
// `tapped` once; nothing visible happens and nothing below it receives the tap.
//   backend: KioskAttractViewState   identity, brand title and resolver
//   size: real, applyLogoScale: bool   as for KioskBrandLogo
//   darkStyle: bool            the logo's dark style (KioskBrandLogo's onDark)
//   signal tapped()
Item {
    id: target

    property KioskAttractViewState backend
    property real size: 64
    property bool applyLogoScale: false
    property bool darkStyle: false

    signal tapped

    objectName: "kiosk_brand_logo_trigger"
    implicitWidth: logo.implicitWidth
    implicitHeight: logo.implicitHeight

    KioskBrandLogo {
        id: logo

        anchors.fill: parent
        identity: target.backend.identity
        brandName: target.backend.brandTitle
        size: target.size
        applyLogoScale: target.applyLogoScale
        mediaPathResolver: target.backend.mediaResolver
    }

    Binding {
        target: logo
        property: "onDark"
        value: target.darkStyle
    }

    MouseArea {
        anchors.fill: parent
        onClicked: target.tapped()
    }
}
