import QtQuick
import QtQuick.Controls

// The vertical scroll bar of one of the screen's Flickables. The layouts make it only while the
// Flickable's content is taller than the Flickable (it would not show otherwise).
ScrollBar {
    required property Flickable flickable

    Component.onCompleted: flickable.ScrollBar.vertical = this
}
