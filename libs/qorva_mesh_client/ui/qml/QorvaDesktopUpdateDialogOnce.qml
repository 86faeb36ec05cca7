import QtQuick
import Qorva.MeshClient

// One opening of the update dialog: it opens once made and goes once closed. The host makes it
// from this file, so the dialog and the toolkit's controls load only when it first opens.
QorvaDesktopUpdateDialog {
    Component.onCompleted: open()
    onClosed: destroy()
}
