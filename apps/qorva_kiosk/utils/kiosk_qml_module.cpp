/*
 * Registers both QML modules through a function-local static, whose initialiser runs at the first
 * call and not again.
 */
#include "utils/kiosk_qml_module.h"

#include "qorva_ui_module.h"

#include <QtGlobal>

void qml_register_types_Qorva_Kiosk();

namespace qorva {

void registerKioskQmlModules() {
    static const bool registered = [] {
        registerQorvaUiModule();
        qml_register_types_Qorva_Kiosk();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace qorva
