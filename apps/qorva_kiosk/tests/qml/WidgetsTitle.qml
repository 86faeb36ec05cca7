import QtQuick
import Qorva.Kiosk

Rectangle {
    id: root
    property kioskPromoBanner banner
    property kioskIdentity identity
    color: "#3b2a20"
    KioskMotionTitle {
        objectName: "title"
        x: 30
        y: 30
        width: 700
        availableHeight: 260
        motionKey: "promo_0"
        banner: root.banner
        identity: root.identity
    }
}
