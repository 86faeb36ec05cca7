import QtQuick
import Qorva.Kiosk

Item {
    id: root
    property var banners
    property kioskIdentity identity
    property kioskScheduler scheduler
    property var tapped: []
    KioskDiaporamaPlayer {
        objectName: "player"
        anchors.fill: parent
        banners: root.banners
        identity: root.identity
        scheduler: root.scheduler
        onBannerTapped: banner => root.tapped = root.tapped.concat([banner.id])
    }
}
