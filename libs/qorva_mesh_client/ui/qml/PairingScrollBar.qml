import QtQuick
import QtQuick.Controls

// The vertical scroll bar of one of the screen's Flickables, which it attaches to once given it.
// The layouts make it only while the Flickable's content is taller than the Flickable (it would
// not show otherwise).
ScrollBar {
    property Flickable flickable

    onFlickableChanged: {
        if (flickable)
            flickable.ScrollBar.vertical = this;
    }
}
