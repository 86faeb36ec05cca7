import QtQuick

// Stands for the modifier dialog while it is not part of the kiosk: it never opens, so a dish
// with a required group is not added.
Item {
    function show(product, controller, tokens, isArabic) {
        return false;
    }
}
