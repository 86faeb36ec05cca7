import QtQuick
import Qorva.Kiosk

Rectangle {
    id: root
    property color backdrop
    property kioskIdentity withLogo0
    property kioskIdentity withLogo1
    property kioskIdentity withLogo2
    property kioskIdentity without0
    property kioskIdentity without1
    property kioskIdentity without2
    property kioskIdentity broken0
    property kioskIdentity broken1
    property kioskIdentity broken2
    color: backdrop
    Grid {
        x: 24
        y: 24
        columns: 3
        spacing: 40
        KioskBrandLogo {
            objectName: "logo_none"
            identity: root.withLogo0
            size: 100
        }
        KioskBrandLogo {
            objectName: "logo_circle"
            identity: root.withLogo1
            size: 100
        }
        KioskBrandLogo {
            objectName: "logo_square"
            identity: root.withLogo2
            size: 100
            applyLogoScale: true
        }
        KioskBrandLogo {
            objectName: "emblem_none"
            identity: root.without0
            size: 100
        }
        KioskBrandLogo {
            identity: root.without1
            size: 100
        }
        KioskBrandLogo {
            identity: root.without2
            size: 100
        }
        KioskBrandLogo {
            objectName: "broken_none"
            identity: root.broken0
            size: 100
        }
        KioskBrandLogo {
            objectName: "broken_circle"
            identity: root.broken1
            size: 100
            onDark: true
        }
        KioskBrandLogo {
            identity: root.broken2
            size: 100
            onDark: true
        }
    }
}
