import QtQuick
import Qorva.Kiosk

Rectangle {
    id: root
    property string photo
    property string path: "/missing/picture.jpg"
    color: "black"
    Component {
        id: fallback
        Rectangle {
            objectName: "fallback"
            color: "#ff00ff"
        }
    }
    KioskMediaSurface {
        objectName: "surface"
        x: 20
        y: 20
        width: 260
        height: 260
        path: root.path
        fit: "cover"
        cornerRadius: 24
        fallback: fallback
    }
    KioskMediaSurface {
        objectName: "corrupt"
        x: 320
        y: 20
        width: 260
        height: 260
        path: "file:///dev/null"
        fallback: fallback
    }
}
