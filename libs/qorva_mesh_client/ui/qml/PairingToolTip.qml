import QtQuick
import QtQuick.Controls

// The tooltip of an icon-only control, over the item it fills; made only while it shows.
Item {
    id: holder

    property string text

    anchors.fill: parent

    ToolTip {
        parent: holder
        visible: true
        text: holder.text
    }
}
