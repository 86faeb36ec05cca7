import QtQuick
import Qorva.MeshClient

// Every text of the pairing screen: plain text (no markup is ever interpreted), in the
// screen's font and main text colour unless told otherwise.
Text {
    textFormat: Text.PlainText
    color: QorvaPairingTheme.text
    font: QorvaPairingTheme.font(14, 400)
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
}
