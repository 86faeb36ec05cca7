/*
 * Runs the QML module's type registration once per process, guarded by a static local's
 * initialiser.
 */
#include "qorva_ui_module.h"

#include <QtGlobal>

void qml_register_types_Qorva_Ui();

namespace qorva {

void registerQorvaUiModule() {
    static const bool registered = [] {
        qml_register_types_Qorva_Ui();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace qorva
