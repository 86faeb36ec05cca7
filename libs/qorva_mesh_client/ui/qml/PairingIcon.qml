import QtQuick
import Qorva.MeshClient

// One Material icon by name ("touch_app", "radar", ...).
Text {
    property string name
    property real size: 20

    text: QorvaPairingTheme.icon(name)
    textFormat: Text.PlainText
    color: QorvaPairingTheme.accent
    font.family: QorvaPairingTheme.iconFontFamily
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
